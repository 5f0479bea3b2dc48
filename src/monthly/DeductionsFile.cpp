#include "DeductionsFile.h"

#include "Deductions.h"
#include "PayrollTexts.h"
#include "PayrollWorkbook.h"

#include "core/FileWriter.h"

#include <QFileInfo>
#include <QStringList>

namespace ostrapel {

namespace {

QStringList header() {
    using namespace PayrollTexts;
    return {EmployeeNumber, CustomerNumber, Bsn, Name, Department, Amount};
}

// A field with the separator, a quote or a line end in it is quoted.
QString csvField(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QByteArray DeductionsFile::csv(const Deductions& deductions) {
    QString text = header().join(u';') + QStringLiteral("\r\n");
    for (const EmployeeDeduction& e : deductions.employees) {
        QStringList fields;
        for (const QString& f : {e.employeeNumber, e.customerNumber, e.bsn, e.name, e.department})
            fields << csvField(f);
        fields << plainAmount(e.amount);
        text += fields.join(u';') + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

bool DeductionsFile::isWorkbook(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
}

bool DeductionsFile::isDeductionsFileName(const QString& path) {
    return isWorkbook(path) ||
           QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
}

void DeductionsFile::write(const Deductions& deductions, const QString& path) {
    if (!isWorkbook(path)) {
        FileWriter::writeFile(path, csv(deductions));
        return;
    }
    PayrollWorkbook book(QStringLiteral("Inhoudingen"), header());
    for (const EmployeeDeduction& e : deductions.employees)
        book.addRow({e.employeeNumber, e.customerNumber, e.bsn, e.name, e.department, e.amount});
    book.write(path);
}

} // namespace ostrapel

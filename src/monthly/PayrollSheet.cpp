#include "PayrollSheet.h"

#include "PayrollTexts.h"

#include "core/OstrapelError.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <memory>
#include <optional>
#include <zip.h>

namespace ostrapel {

namespace {

// Payroll's workbooks are small; a part that unpacks larger is no payroll file.
constexpr zip_uint64_t kMaxPart = 64ULL * 1024 * 1024;

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

std::optional<QByteArray> readPart(zip_t* zip, const char* name) {
    zip_stat_t st;
    if (zip_stat(zip, name, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPart)
        return std::nullopt;
    zip_file_t* file = zip_fopen(zip, name, 0);
    if (!file) return std::nullopt;
    QByteArray data(qsizetype(st.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, data.data(), st.size);
    zip_fclose(file);
    if (read != zip_int64_t(st.size)) return std::nullopt;
    return data;
}

// The text of an <si> or <is>: its <t> elements, also those of rich-text runs.
QString elementText(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1StringView("t"))
                text += xml.readElementText();
            else if (xml.name() == QLatin1StringView("rPh")) // the reading aid of East Asian text
                xml.skipCurrentElement();
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

QStringList sharedStrings(const QByteArray& data) {
    QStringList strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1StringView("si")) strings << elementText(xml);
    }
    return strings;
}

// The part of the workbook's first sheet: "xl/worksheets/sheet1.xml" as a rule.
QString firstSheetPart(zip_t* zip) {
    QString id;
    if (const auto book = readPart(zip, "xl/workbook.xml")) {
        QXmlStreamReader xml(*book);
        while (!xml.atEnd() && id.isEmpty()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1StringView("sheet"))
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1StringView("id")) id = a.value().toString();
        }
    }
    if (const auto rels = readPart(zip, "xl/_rels/workbook.xml.rels"); rels && !id.isEmpty()) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1StringView("Relationship") &&
                xml.attributes().value(QLatin1StringView("Id")) == id) {
                QString target = xml.attributes().value(QLatin1StringView("Target")).toString();
                return target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

// "C12" -> 2; -1 when the reference holds no column.
int columnOf(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 || column > 16384 ? -1 : column - 1;
}

} // namespace

PayrollTable PayrollSheet::read(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!zip) throw OstrapelError(PayrollTexts::FileUnreadable.arg(shown));
    const QStringList strings =
        sharedStrings(readPart(zip.get(), "xl/sharedStrings.xml").value_or(QByteArray()));
    const auto sheet = readPart(zip.get(), firstSheetPart(zip.get()).toUtf8().constData());
    if (!sheet) throw OstrapelError(PayrollTexts::NoSheet.arg(shown));

    PayrollTable table;
    QXmlStreamReader xml(*sheet);
    QStringList cells;
    int rowNumber = 0;
    const auto endRow = [&] {
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        if (cells.isEmpty()) return;
        if (table.header.isEmpty()) {
            table.header = cells;
        } else {
            table.rows.append(cells);
            table.lines.append(rowNumber);
        }
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1StringView("row")) endRow();
            continue;
        }
        if (xml.name() == QLatin1StringView("row")) {
            cells.clear();
            const QStringView r = xml.attributes().value(QLatin1StringView("r"));
            rowNumber = r.isEmpty() ? rowNumber + 1 : r.toInt();
        } else if (xml.name() == QLatin1StringView("c")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QString type = a.value(QLatin1StringView("t")).toString();
            int column = columnOf(a.value(QLatin1StringView("r")));
            if (column < 0) column = int(cells.size());
            QString value;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1StringView("v")) {
                    value = xml.readElementText();
                } else if (xml.name() == QLatin1StringView("is")) {
                    value = elementText(xml);
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (type == QLatin1StringView("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                value = ok && index >= 0 && index < strings.size() ? strings[index] : QString();
            }
            while (cells.size() <= column)
                cells << QString();
            cells[column] = value.trimmed();
        }
    }
    if (xml.hasError()) throw OstrapelError(PayrollTexts::FileUnreadable.arg(shown));
    return table;
}

} // namespace ostrapel

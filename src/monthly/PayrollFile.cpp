#include "PayrollFile.h"

#include "PayrollCsv.h"
#include "PayrollSheet.h"
#include "PayrollTexts.h"

#include "core/OstrapelError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ostrapel {

PayrollTable PayrollFile::read(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.isFile()) throw OstrapelError(PayrollTexts::FileUnreadable.arg(shown));
    if (info.size() > MaxSize) throw OstrapelError(PayrollTexts::FileTooLarge.arg(shown));
    PayrollTable table;
    if (info.suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) {
        table = PayrollSheet::read(path);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) throw OstrapelError(PayrollTexts::FileUnreadable.arg(shown));
        const QByteArray bytes = file.read(MaxSize + 1);
        if (bytes.size() > MaxSize) throw OstrapelError(PayrollTexts::FileTooLarge.arg(shown));
        table = PayrollCsv::parse(bytes);
    }
    if (table.header.isEmpty()) throw OstrapelError(PayrollTexts::NoHeader.arg(shown));
    return table;
}

} // namespace ostrapel

#include "PayrollWorkbook.h"

#include "core/FileWriter.h"
#include "core/OstrapelError.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace ostrapel {

void PayrollWorkbook::write(const QString& path) const {
    FileWriter::refuseUnlessRegular(path);
    const QString temporary = path + QStringLiteral(".part");
    const auto notWritten = [&] {
        QFile::remove(temporary);
        return OstrapelError(FileWriterTexts::NotWritten.arg(QDir::toNativeSeparators(path)));
    };
    lxw_workbook* book = workbook_new(QFile::encodeName(temporary).constData());
    if (!book) throw notWritten();
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheet_.toUtf8().constData());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* amount = workbook_add_format(book);
    // Dutch (0x413) separators whatever the language of the spreadsheet program.
    format_set_num_format(amount, "[$-413]#,##0.00");
    std::vector<int> widths(size_t(header_.size()), 8);
    const auto fit = [&](qsizetype c, qsizetype length) {
        if (c < header_.size())
            widths[size_t(c)] = std::max(widths[size_t(c)], int(std::min<qsizetype>(length, 60)));
    };
    for (qsizetype c = 0; c < header_.size(); ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), header_[c].toUtf8().constData(), bold);
        fit(c, header_[c].size() + 2);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    for (qsizetype r = 0; r < rows_.size(); ++r) {
        const auto row = lxw_row_t(r + 1);
        for (qsizetype c = 0; c < rows_[r].size(); ++c) {
            const Cell& cell = rows_[r][c];
            if (const Cents* cents = std::get_if<Cents>(&cell)) {
                worksheet_write_number(sheet, row, lxw_col_t(c), toDouble(*cents), amount);
                fit(c, shownAmount(*cents).size() + 1);
            } else if (const QString& text = std::get<QString>(cell); !text.isEmpty()) {
                worksheet_write_string(sheet, row, lxw_col_t(c), text.toUtf8().constData(), nullptr);
                fit(c, text.size() + 1);
            }
        }
    }
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
    if (workbook_close(book) != LXW_NO_ERROR) throw notWritten();
    FileWriter::placeFile(temporary, path);
}

} // namespace ostrapel

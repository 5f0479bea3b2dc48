#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

namespace ostrapel {

class DataSet;
class RecordCatalogue;

// Writes the visible fields of a data set as a spreadsheet file: the captions
// on the first line, one row per record. The ".xlsx" form is a workbook; any
// other name gets tab-separated Windows-1252 text with CR LF line ends.
class ExportWriter {
public:
    // Called every hundredth record with the rows written so far; false stops the export.
    using Progress = std::function<bool(int processed, int lines)>;

    ExportWriter(const RecordCatalogue& catalogue) : catalogue_(catalogue) {}

    // Writes the whole file; false when stopped. Throws OstrapelError when the
    // file cannot be written, and then places nothing. A workbook goes on to
    // further worksheets, each under the captions, when the rows do not fit
    // one; `sheets` receives how many it holds.
    bool writeText(DataSet& data, const QString& path, const Progress& progress = {}) const;
    bool writeWorkbook(DataSet& data, const QString& path, const Progress& progress = {},
                       int* sheets = nullptr) const;
    bool write(DataSet& data, const QString& path, const Progress& progress = {},
               int* sheets = nullptr) const;

    // Rows a worksheet holds, the captions included: the format's 1,048,576
    // unless set lower (a test's workbook of a few rows per sheet).
    void setSheetRows(qint64 rows) { sheetRows_ = rows; }

private:
    const RecordCatalogue& catalogue_;
    qint64 sheetRows_ = 1048576;
};

} // namespace ostrapel

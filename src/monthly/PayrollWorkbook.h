#pragma once

#include "PayrollAmount.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

namespace ostrapel {

// A small table written as a workbook of one sheet: a bold header row, text
// cells as text (so customer numbers keep their leading zeros) and amounts as
// real numbers with Dutch separators. Written beside the target and put in
// place once whole.
class PayrollWorkbook {
public:
    using Cell = std::variant<QString, Cents>;

    PayrollWorkbook(QString sheetName, QStringList header)
        : sheet_(std::move(sheetName)), header_(std::move(header)) {}
    void addRow(QList<Cell> cells) { rows_.append(std::move(cells)); }
    // Throws OstrapelError when the file cannot be written.
    void write(const QString& path) const;

private:
    QString sheet_;
    QStringList header_;
    QList<QList<Cell>> rows_;
};

} // namespace ostrapel

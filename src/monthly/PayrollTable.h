#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ostrapel {

// Payroll's file as read: its header row and the rows below it, every cell as
// text (a number of a workbook as its digits with a decimal point). `lines`
// holds each row's line or row number in the file, for messages.
struct PayrollTable {
    QStringList header;
    QList<QStringList> rows;
    QList<int> lines;
    QChar separator; // of a text file: ';', ',' or '\t'
};

} // namespace ostrapel

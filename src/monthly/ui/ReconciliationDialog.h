#pragma once

#include "monthly/Deductions.h"
#include "monthly/PayrollColumns.h"
#include "monthly/PayrollTable.h"
#include "monthly/Reconciliation.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ostrapel {

class Connection;
class PrinterService;
class Prompts;
class RecordCatalogue;
class Settings;

// "Afstemmen met salarisadministratie": payroll's file, its first rows with the
// key and amount columns found (to be changed as in a spreadsheet's text
// import), and the differences with the month's deductions with their totals,
// to print or to export. The columns chosen are remembered by their names.
class ReconciliationDialog : public QDialog {
    Q_OBJECT
public:
    ReconciliationDialog(Connection& connection, const RecordCatalogue& catalogue,
                         CollectivityKey collectivity, InsuranceType type, const QStringList& months,
                         Prompts& prompts, PrinterService& printer, Settings& settings,
                         QWidget* parent = nullptr);

    // Asks for payroll's file and reads it.
    void chooseFile();
    void loadFile(const QString& path);
    // Compares with the chosen month and columns; remembers the columns.
    void compare();
    void print();
    void exportDifferences();
    const std::optional<Reconciliation>& result() const { return result_; }

    // Rows of the file shown under its header.
    static constexpr int kPreviewRows = 10;

    QComboBox* cboMaand;
    QPushButton* btnBestand;
    QLabel* lblBestand;
    QTableWidget* grdVoorbeeld;
    QComboBox* cboSleutel;
    QComboBox* cboSleutelkolom;
    QComboBox* cboBedragkolom;
    QTableWidget* grdVerschillen;
    QLabel* lblTotalen;
    QPushButton* btnAfdrukken;
    QPushButton* btnExporteren;
    QPushButton* btnSluiten;

private:
    PayrollKey keyKind() const;
    void fillColumns();
    void showResult();

    Connection& connection_;
    const RecordCatalogue& catalogue_;
    CollectivityKey collectivity_;
    InsuranceType type_;
    Prompts& prompts_;
    PrinterService& printer_;
    Settings& settings_;
    QString path_;
    std::optional<PayrollTable> table_;
    std::optional<Deductions> deductions_;
    std::optional<Reconciliation> result_;
    bool filling_ = false;
};

} // namespace ostrapel

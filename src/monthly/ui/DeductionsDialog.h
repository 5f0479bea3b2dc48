#pragma once

#include "monthly/Deductions.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace ostrapel {

class Connection;
class Prompts;

// "Inhoudingen voor salarisadministratie": the month's deductions per
// employee, their total beside the control record's, and the file for
// payroll saved as .csv or .xlsx.
class DeductionsDialog : public QDialog {
    Q_OBJECT
public:
    // `months`: the collectivity's invoice months of the type; the newest is shown first.
    DeductionsDialog(Connection& connection, CollectivityKey collectivity, InsuranceType type,
                     const QStringList& months, Prompts& prompts, const QString& folder,
                     QWidget* parent = nullptr);

    void showMonth(const QString& month);
    // Asks for the name and writes the file; false when cancelled or not written.
    bool save();
    const std::optional<Deductions>& deductions() const { return deductions_; }

    QComboBox* cboMaand;
    QTableWidget* grdInhoudingen;
    QLabel* lblTotaal;
    QLabel* lblControle;
    QPushButton* btnOpslaan;
    QPushButton* btnSluiten;

private:
    Connection& connection_;
    CollectivityKey collectivity_;
    InsuranceType type_;
    Prompts& prompts_;
    QString folder_;
    std::optional<Deductions> deductions_;
};

} // namespace ostrapel

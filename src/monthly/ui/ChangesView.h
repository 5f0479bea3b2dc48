#pragma once

#include "collectivity/ui/WindowMonthlyViews.h"
#include "monthly/MonthlySelection.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace ostrapel {

class ChangesModel;
class Connection;
class PrinterService;
class Prompts;
class RecordCatalogue;
class TextViewerDialog;

// "Wijzigingen t.o.v. vorige maand": who joined, who left and whose premium
// changed between two months of the window's collectivity and type, the
// bridge between the two totals below, and the report and export of it.
class ChangesView : public QDialog {
    Q_OBJECT
public:
    // `months`: the type's months, ascending, at least two; `exportFolder`
    // where the export dialog starts.
    ChangesView(Connection& connection, const RecordCatalogue& catalogue, Prompts& prompts,
                PrinterService& printer, MonthlySelection selection, QStringList months, QString exportFolder,
                WindowMonthlyViews::SelectPerson selectPerson, QWidget* parent = nullptr);
    ~ChangesView() override;

    // The months compared; the earlier one is offered below the later.
    void chooseMonths(const QString& month, const QString& since);
    void search(const QString& text);
    void print();
    void preview();
    void save();
    void exportFile();
    // Selects the person of a row in the window's persons list.
    void showPerson(const QModelIndex& index);

    ChangesModel* model() const { return model_; }
    QComboBox* cboMaand;
    QComboBox* cboSinds;
    QLineEdit* editZoeken;
    QTreeView* tvWijzigingen;
    QLabel* lblAansluiting;
    QLabel* lblGroepen;
    QLabel* lblMelding;
    QPushButton* btnPrinten;
    QPushButton* btnAfdrukvoorbeeld;
    QPushButton* btnOpslaan;
    QPushButton* btnExporteren;
    QPushButton* btnSluiten;

private:
    void fillSince();
    void reload();
    // Builds the report and hands it to a viewer that is not shown.
    void withReport(const std::function<void(TextViewerDialog&)>& use);
    void guarded(const std::function<void()>& command);
    // "Wijzigingen_12-1_2006-03.xlsx": the name a save dialog starts with.
    QString fileName(const QString& suffix) const;

    Connection& connection_;
    const RecordCatalogue& catalogue_;
    Prompts& prompts_;
    PrinterService& printer_;
    MonthlySelection selection_;
    QStringList months_;
    QString exportFolder_;
    WindowMonthlyViews::SelectPerson selectPerson_;
    ChangesModel* model_;
    bool filling_ = false;
};

} // namespace ostrapel

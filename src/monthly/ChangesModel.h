#pragma once

#include "MonthlyChanges.h"

#include <QAbstractItemModel>
#include <array>
#include <vector>

namespace ostrapel {

// The changes as a tree for the view: the three groups, each with its count
// and subtotals, and their persons below them; sortable per column within
// the groups, and narrowed by a search on name, customer or employee number.
class ChangesModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { EmployeeColumn, CustomerColumn, NameColumn, BeforeColumn, AfterColumn, DifferenceColumn };
    // Amounts in cents, for sorting and tests.
    static constexpr int CentsRole = Qt::UserRole + 1;

    explicit ChangesModel(QObject* parent = nullptr);

    void setChanges(MonthlyChanges changes);
    const MonthlyChanges& changes() const { return changes_; }
    // Persons whose name, customer or employee number holds `text`, without
    // regard to case or accents; empty shows everybody.
    void setSearch(const QString& text);
    // The person of a row; null for a group's row.
    const PersonChange* person(const QModelIndex& index) const;
    // The row of a group.
    QModelIndex groupIndex(ChangeKind kind) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void rebuild();

    MonthlyChanges changes_;
    QString search_;
    int sortColumn_ = NameColumn;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    // Per group the shown persons, as positions in changes_.persons().
    std::array<std::vector<int>, 3> shown_;
};

} // namespace ostrapel

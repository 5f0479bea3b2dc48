#include "ChangesModel.h"

#include "MonthlyChangesTexts.h"

#include "core/DisplayFormat.h"
#include "core/TextOrder.h"

#include <algorithm>

namespace ostrapel {

namespace {

// A group's row carries no person: its internal id is this.
constexpr quintptr kGroupRow = ~quintptr(0);

QString amount(qint64 cents) {
    return formatNumber(double(cents) / 100.0, kAmountFormat);
}

} // namespace

ChangesModel::ChangesModel(QObject* parent) : QAbstractItemModel(parent) {}

void ChangesModel::setChanges(MonthlyChanges changes) {
    beginResetModel();
    changes_ = std::move(changes);
    rebuild();
    endResetModel();
}

void ChangesModel::setSearch(const QString& text) {
    beginResetModel();
    search_ = baseLetters(text.trimmed());
    rebuild();
    endResetModel();
}

void ChangesModel::sort(int column, Qt::SortOrder order) {
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    rebuild();
    endResetModel();
}

void ChangesModel::rebuild() {
    const QList<PersonChange>& persons = changes_.persons();
    for (std::vector<int>& g : shown_)
        g.clear();
    for (int i = 0; i < persons.size(); ++i) {
        const PersonChange& p = persons[i];
        if (!search_.isEmpty() && !baseLetters(p.name).contains(search_) &&
            !baseLetters(p.customerNumber).contains(search_) &&
            !baseLetters(p.employeeNumber).contains(search_))
            continue;
        shown_[size_t(p.kind)].push_back(i);
    }
    // The persons come in name order: that order is the name column's.
    const auto less = [&](int a, int b) {
        const PersonChange& x = persons[a];
        const PersonChange& y = persons[b];
        switch (sortColumn_) {
        case EmployeeColumn:
            if (const int c = compareTexts(x.employeeNumber, y.employeeNumber)) return c < 0;
            break;
        case CustomerColumn:
            if (const int c = compareTexts(x.customerNumber, y.customerNumber)) return c < 0;
            break;
        case BeforeColumn:
            if (x.before != y.before) return x.before < y.before;
            break;
        case AfterColumn:
            if (x.after != y.after) return x.after < y.after;
            break;
        case DifferenceColumn:
            if (x.difference() != y.difference()) return x.difference() < y.difference();
            break;
        default:
            break;
        }
        return a < b;
    };
    for (std::vector<int>& g : shown_) {
        std::sort(g.begin(), g.end(), less);
        if (sortOrder_ == Qt::DescendingOrder) std::reverse(g.begin(), g.end());
    }
}

const PersonChange* ChangesModel::person(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == kGroupRow) return nullptr;
    return &changes_.persons()[shown_[index.internalId()][size_t(index.row())]];
}

QModelIndex ChangesModel::groupIndex(ChangeKind kind) const {
    return createIndex(int(kind), 0, kGroupRow);
}

QModelIndex ChangesModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount()) return {};
    if (!parent.isValid())
        return row < int(shown_.size()) ? createIndex(row, column, kGroupRow) : QModelIndex();
    if (parent.internalId() != kGroupRow || row >= int(shown_[size_t(parent.row())].size())) return {};
    return createIndex(row, column, quintptr(parent.row()));
}

QModelIndex ChangesModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kGroupRow) return {};
    return createIndex(int(child.internalId()), 0, kGroupRow);
}

int ChangesModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return int(shown_.size());
    if (parent.internalId() != kGroupRow || parent.column() != 0) return 0;
    return int(shown_[size_t(parent.row())].size());
}

int ChangesModel::columnCount(const QModelIndex&) const {
    return DifferenceColumn + 1;
}

QVariant ChangesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool amountColumn = index.column() >= BeforeColumn;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (amountColumn ? Qt::AlignRight : Qt::AlignLeft));
    qint64 before = 0, after = 0;
    QString text;
    if (const PersonChange* p = person(index)) {
        before = p->before;
        after = p->after;
        text = index.column() == EmployeeColumn   ? p->employeeNumber
               : index.column() == CustomerColumn ? p->customerNumber
               : index.column() == NameColumn     ? p->name
                                                  : QString();
    } else {
        const auto kind = ChangeKind(index.row());
        const GroupTotals g = changes_.group(kind);
        before = g.before;
        after = g.after;
        if (index.column() == EmployeeColumn) text = ChangesTexts::groupCount(kind, g.count);
    }
    const qint64 cents = index.column() == BeforeColumn  ? before
                         : index.column() == AfterColumn ? after
                                                         : after - before;
    if (role == CentsRole) return amountColumn ? QVariant(cents) : QVariant();
    if (role != Qt::DisplayRole) return {};
    return amountColumn ? amount(cents) : text;
}

QVariant ChangesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (section >= BeforeColumn ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole) return {};
    using namespace ChangesTexts;
    const QString captions[] = {Werknemernr, Klantnr, Naam, Voor, Na, Verschil};
    return section >= 0 && section <= DifferenceColumn ? captions[section] : QVariant();
}

} // namespace ostrapel

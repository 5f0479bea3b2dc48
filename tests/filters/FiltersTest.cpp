// Filters without windows: the clause, the conditions, storing and opening
// named filters, and the three steps of a criterion.
#include "CollectivityFixture.h"
#include "core/DatabaseError.h"
#include "filters/ConditionParser.h"
#include "filters/CriterionCondition.h"
#include "filters/CriterionWizard.h"
#include "filters/FilterChooser.h"
#include "filters/FilterClause.h"
#include "filters/FilterModel.h"
#include "filters/FilterStore.h"
#include "filters/FilterTexts.h"

#include "core/SqlTokenizer.h"

#include <functional>
#include <random>

using namespace ostrapel;
using Wizard = CriterionWizard;

namespace {

FilterCriterion criterion(const QString& field, const QString& op, const QString& value,
                          const QString& filter) {
    FilterCriterion c;
    c.VeldReal = field;
    c.VeldDisplay = field;
    c.OperatorDisplay = op;
    c.OperatorReal = 1;
    c.WaardeReal = value;
    c.WaardeDisplay = value;
    c.Filter = filter;
    return c;
}

// The persons fields the pure tests know, as the catalogue names them.
QString knownField(const QString& name) {
    static const QStringList fields{"1002", "1003", "1005", "1008", "1010", "1025", "1026", "ID01", "ID04"};
    for (const QString& f : fields)
        if (f.compare(name, Qt::CaseInsensitive) == 0) return f;
    return {};
}

// The condition read by the allow-list, written back with qualified fields;
// empty when refused.
QString readBack(const QString& condition) {
    const std::optional<Condition> c = ConditionParser::parse(condition, knownField);
    return c ? c->sql(QStringLiteral("bord10.")) : QString();
}

} // namespace

// Only what the criteria wizard builds passes; what passes is written from the
// tree. The refused rows include the attacks that stored filters were edited into.
TEST(ConditionParser, ReadsOnlyWhatTheWizardBuilds) {
    const struct {
        const char* condition;
        const char* sql; // empty: refused
    } cases[] = {
        {"[1002]='Jansen'", "bord10.[1002]='Jansen'"},
        {"[1002]='O''Brien'", "bord10.[1002]='O''Brien'"},
        {"[1002]='select * from x -- /* ; ) ('", "bord10.[1002]='select * from x -- /* ; ) ('"},
        {"[1002]='#(SELECT 1)#'", "bord10.[1002]='#(SELECT 1)#'"},
        {"[id04] LIKE '12%'", "bord10.[ID04] like '12%'"},
        {"ID04 = '123'", "bord10.[ID04]='123'"},
        {"[1002] like '%50\\%%' escape '\\'", "bord10.[1002] like '%50\\%%' escape '\\'"},
        {"[1008]=1", "bord10.[1008]=1"},
        {"[1025] >= 12.5", "bord10.[1025]>=12.5"},
        {"[1010]>=#12-31-2004#", "bord10.[1010]>=#12-31-2004#"},
        {"[1005]<#1/2/2004#", "bord10.[1005]<#01-02-2004#"},
        {"[1002] like 'zzz%' OR [1003]='x'", "bord10.[1002] like 'zzz%' OR bord10.[1003]='x'"},
        {"NOT ([1002]='a' and [1003]<>'b') or ([1025]<1 AND [1026]>2)",
         "NOT (bord10.[1002]='a' AND bord10.[1003]<>'b') OR bord10.[1025]<1 AND bord10.[1026]>2"},
        {"not not [1002]='a' and ([1003]='b' or [1003]='c')",
         "NOT NOT bord10.[1002]='a' AND (bord10.[1003]='b' OR bord10.[1003]='c')"},
        {"(([1002]='x'))", "bord10.[1002]='x'"},
        // functions, arithmetic, subqueries and # as an operator
        {"[ID01] = 12 + (0 #(SELECT count(*) FROM bord50)# 0)", ""},
        {"[ID01] = 12 # 0", ""},
        {"[ID01]=setval('bord50_id_seq', 1)", ""},
        {"[ID01]=12 AND pg_sleep(20) IS NULL", ""},
        {"[ID01]=pg_advisory_lock(1)", ""},
        {"[1002]<>randomblob(1000000000)", ""},
        {"[1002]=(select max([1002]) from bord10)", ""},
        {"[1002] in ('x', 'y')", ""},
        {"[1002]=[1003]", ""},
        {"[1002] like 'zzz%' OR 1=1", ""},
        {"[1025]=-1", ""},
        {"[1025]=1e5", ""},
        {"[1002] like 'a' escape 'ab'", ""},
        // fields that are no persons field of the catalogue
        {"[9999]='x'", ""},
        {"[5008]=1", ""},
        {"bord10.[1002]='x'", ""},
        // dates that are no real date
        {"[1010]>=#13-31-2004#", ""},
        {"[1010]>=#02-30-2004#", ""},
        {"[1010]>=#(SELECT 1)#", ""},
        // texts of other kinds, statements, comments, parameters
        {"[1002]=\"x\"", ""},
        {"[1002]=E'\\''", ""},
        {"[1002]=$$x$$", ""},
        {"[1002]='a\x01'", ""},
        {"[1002]='x') AS q; INSERT INTO Filters(FilterNaam) VALUES ('INJECTED'); SELECT * FROM (x", ""},
        {"[1002]='x') OR (1=1", ""},
        {"[1002]='x'; DELETE FROM bord10", ""},
        {"[1002]='x' -- rest", ""},
        {"[1002]='x' /* */", ""},
        {"[1002]='x' union select 1", ""},
        {"[1002]=:p", ""},
        {"[1002]=?", ""},
        {"[1002]='open", ""},
        {"[1002", ""},
        {"(([1002]='x')", ""},
        {"", ""},
        {"  ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readBack(QString::fromUtf8(c.condition)), QString::fromUtf8(c.sql)) << c.condition;

    // Nesting is bounded: deep enough to overflow the stack is refused.
    const QString deep = QString(100000, u'(') + QStringLiteral("[1002]='x'") + QString(100000, u')');
    EXPECT_TRUE(readBack(deep).isEmpty());
    EXPECT_FALSE(readBack(QString(8, u'(') + QStringLiteral("[1002]='x'") + QString(8, u')')).isEmpty());
}

// Whatever text a stored condition holds, what passes is written as fields,
// literals, comparisons and AND/OR/NOT only, and reads back as itself.
TEST(ConditionParser, MutatedTextsGiveOnlyFieldsAndLiterals) {
    const QString seeds[] = {
        QStringLiteral("NOT ([1002] like '%a\\%' escape '\\' or [1008]=1) AND [1005]<#12-31-2004#"),
        QStringLiteral("[ID01] = 12 + (0 #(SELECT count(*) FROM bord50)# 0)"),
        QStringLiteral("[1025]>=12.5 OR ([ID04]='x''y' AND [1003]<>'b')"),
    };
    const QString pieces[] = {"(",      ")",     "#",  "'", "''", "[",      "]", " or ",
                              " and ",  " not ", "--", ";", "+",  "select", "1", "12-31-2004",
                              "[1002]", "=",     "<",  ">", "\\", " like ", ",", " "};
    const QStringList allowedWords{"and", "or", "not", "like", "escape", "bord10"};
    const QStringList allowedSymbols{"(", ")", "=", "<>", "<", ">", "<=", ">=", "."};
    std::mt19937 random(37);
    int accepted = 0;
    for (int i = 0; i < 5000; ++i) {
        QString text = seeds[size_t(i) % std::size(seeds)];
        for (int n = int(random() % 4); n >= 0; --n) {
            const qsizetype at = qsizetype(random() % size_t(text.size() + 1));
            if (random() % 2)
                text.insert(at, pieces[random() % std::size(pieces)]);
            else
                text.remove(at, qsizetype(random() % 4));
        }
        const std::optional<Condition> c = ConditionParser::parse(text, knownField);
        if (!c) continue;
        ++accepted;
        const QString sql = c->sql(QStringLiteral("bord10."));
        for (const SqlToken& t : tokenizeSql(sql)) {
            const bool ok =
                t.kind == SqlToken::Space || t.kind == SqlToken::String || t.kind == SqlToken::Number ||
                t.kind == SqlToken::DateLiteral ||
                (t.kind == SqlToken::Bracketed && !knownField(t.name()).isEmpty()) ||
                (t.kind == SqlToken::Word && allowedWords.contains(t.text, Qt::CaseInsensitive)) ||
                (t.kind == SqlToken::Symbol && allowedSymbols.contains(t.text));
            EXPECT_TRUE(ok) << text.toStdString() << " -> " << sql.toStdString();
        }
        const std::optional<Condition> again = ConditionParser::parse(c->sql(), knownField);
        EXPECT_EQ(again, c) << text.toStdString();
    }
    EXPECT_GT(accepted, 100);
}

TEST(FilterCondition, ByOperatorAndType) {
    const struct {
        const char* field;
        const char* op;
        QString value;
        char type;
        const char* condition;
    } cases[] = {
        {"1002", "Begint met", QStringLiteral("Jan"), 'A', "[1002] like 'Jan%'"},
        {"1002", "Eindigt met", QStringLiteral("Jan"), 'A', "[1002] like '%Jan'"},
        {"1002", "Bevat", QStringLiteral("Jan"), 'A', "[1002] like '%Jan%'"},
        {"1002", "<>", QStringLiteral("Jan"), 'A', "[1002]<>'Jan'"},
        {"1025", ">=", QStringLiteral("1000"), 'N', "[1025]>=1000"},
        {"1026", "<", QStringLiteral("12.5"), 'S', "[1026]<12.5"},
        {"1005", "<", QStringLiteral("31-12-2004"), 'D', "[1005]<#12-31-2004#"},
        {"1005", "=", QStringLiteral("1-2-2004"), 'D', "[1005]=#02-01-2004#"},
        // quotes doubled: the value stays one text
        {"1002", "=", QStringLiteral("O'Brien"), 'A', "[1002]='O''Brien'"},
        {"1002", "Bevat", QStringLiteral("x' OR '1'='1"), 'A', "[1002] like '%x'' OR ''1''=''1%'"},
        // a typed % or _ is looked for as typed
        {"1002", "Begint met", QStringLiteral("50%_a"), 'A', "[1002] like '50\\%\\_a%' escape '\\'"},
        {"1026", ">", QStringLiteral("1,5"), 'S', "[1026]>1.5"},
        {"1008", "=", QStringLiteral("1"), 'N', "[1008]=1"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> built = Wizard::buildCondition(
            QString::fromLatin1(c.field), QString::fromUtf8(c.op), c.value, QChar(c.type));
        EXPECT_EQ(built, QString::fromLatin1(c.condition)) << c.condition;
        // what the wizard stores, the allow-list reads back unchanged
        const std::optional<Condition> read = ConditionParser::parse(built.value_or(QString()), knownField);
        EXPECT_EQ(read ? read->sql() : QString(), QString::fromLatin1(c.condition)) << c.condition;
    }

    QString error;
    for (const char* bad : {"12-31-2004", "31122004", "31-12"}) {
        error.clear();
        EXPECT_FALSE(Wizard::buildCondition(QStringLiteral("1005"), QStringLiteral("<"),
                                            QString::fromLatin1(bad), QChar(u'D'), &error));
        EXPECT_EQ(error, QStringLiteral("\"%1\" is geen geldige datum. Voer de datum in als dd-mm-jjjj, "
                                        "bijvoorbeeld 31-12-2004.")
                             .arg(QString::fromLatin1(bad)));
    }
    for (const char* bad : {"1,2,3", "1.234,5", ",5", "12 OR 1=1"}) {
        error.clear();
        EXPECT_FALSE(Wizard::buildCondition(QStringLiteral("1026"), QStringLiteral("<"),
                                            QString::fromLatin1(bad), QChar(u'S'), &error));
        EXPECT_EQ(error, QStringLiteral("\"%1\" is geen geldig getal.").arg(QString::fromLatin1(bad)));
    }
}

TEST(FilterCondition, TypingRulesOfTheValueBox) {
    using In = Wizard::ValueInput;
    const struct {
        In input;
        const char* text;
        bool accepted;
    } cases[] = {
        {In::Date, "31-12-2004", true}, {In::Date, "31-12-20041", false}, {In::Date, "31/12", false},
        {In::Whole, "1000", true},      {In::Whole, "1,5", false},        {In::Whole, "1 OR 1=1", false},
        {In::Decimal, "1,5", true},     {In::Decimal, "1.5", true},       {In::Decimal, "1e5", false},
        {In::Text, "O'Brien", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wizard::acceptsText(c.input, QString::fromLatin1(c.text)), c.accepted) << c.text;
    EXPECT_FALSE(Wizard::acceptsText(In::Text, QString(31, u'x')));
}

namespace {

class Filters : public test::CollectivityFixture {
protected:
    FilterModel model() {
        FilterModel m(*db, catalogue, prompts);
        m.askCriterion = [this](const std::optional<FilterCriterion>& current) {
            edited.push_back(current);
            std::optional<FilterCriterion> next = criteria.empty() ? std::nullopt : criteria.front();
            if (!criteria.empty()) criteria.pop_front();
            return next;
        };
        m.askName = [this] {
            ++namesAsked;
            return name;
        };
        m.chooseFilter = [this](FilterStore&) { return chosen; };
        m.applyClause = [this](const QString& clause) {
            if (clause.contains(QStringLiteral("fout"))) throw DatabaseError(QStringLiteral("Databasefout"));
            applied << clause;
        };
        return m;
    }
    int count(const QString& sql) { return db->scalar(sql).toInt(); }
    int fieldIndex(const Wizard& w, const QString& real) {
        for (int i = 0; i < int(w.fields().size()); ++i)
            if (w.fields()[size_t(i)].real == real) return i;
        return -1;
    }

    test::ScriptedPrompts prompts;
    std::deque<std::optional<FilterCriterion>> criteria;
    std::vector<std::optional<FilterCriterion>> edited;
    std::optional<FilterModel::Name> name;
    std::optional<int> chosen;
    QStringList applied;
    int namesAsked = 0;
    const FilterCriterion surnameA = criterion(QStringLiteral("1002"), QStringLiteral("Begint met"),
                                               QStringLiteral("A"), QStringLiteral("[1002] like 'A%'"));
    const FilterCriterion employee = criterion(QStringLiteral("ID04"), QStringLiteral("="),
                                               QStringLiteral("123"), QStringLiteral("[ID04]='123'"));
};

} // namespace

TEST_F(Filters, SavingNewCriteriaAsksANameAndCancelStoresNothing) {
    FilterModel m = model();
    EXPECT_FALSE(m.hasCriteria());
    EXPECT_FALSE(m.canSave());
    criteria = {surnameA, std::nullopt, employee};
    m.add();
    m.add(); // cancelled: nothing changes
    m.add();
    ASSERT_EQ(m.criteria().size(), 2u);
    EXPECT_EQ(m.criteria()[1].FilterId, 0);
    EXPECT_TRUE(m.modified());
    EXPECT_TRUE(m.canSave());

    EXPECT_FALSE(m.save());
    EXPECT_EQ(namesAsked, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Filters")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FilterCrits")), 0);
    EXPECT_EQ(m.filterId(), -1);

    name = FilterModel::Name{QStringLiteral("Namen met A"), QStringLiteral("Piet")};
    EXPECT_TRUE(m.save());
    EXPECT_GT(m.filterId(), 0);
    EXPECT_FALSE(m.modified());
    EXPECT_EQ(db->scalar(QStringLiteral("select GemaaktDoor from Filters where FilterId = :id"),
                         {{QStringLiteral("id"), m.filterId()}})
                  .toString(),
              QStringLiteral("Piet"));
    const std::vector<FilterCriterion> stored = FilterStore(*db).criteria(m.filterId());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].FilterCritId, 1);
    EXPECT_EQ(stored[1].FilterCritId, 2);
    EXPECT_EQ(stored[1].Filter, QStringLiteral("[ID04]='123'"));
    EXPECT_EQ(stored[0].OperatorDisplay, QStringLiteral("Begint met"));
    EXPECT_EQ(stored[0].FilterId, m.filterId());
}

TEST_F(Filters, AnOpenedFilterIsSavedUnderItsNumber) {
    FilterStore store(*db);
    const int other = store.store(-1, {employee}, QStringLiteral("Ander"), QStringLiteral("Jan"));
    const int id = store.store(-1, {surnameA, employee}, QStringLiteral("Namen"), QStringLiteral("Piet"));

    FilterModel m = model();
    chosen = id;
    m.open();
    EXPECT_EQ(m.filterId(), id);
    ASSERT_EQ(m.criteria().size(), 2u);
    EXPECT_EQ(m.criteria()[0].FilterId, id);
    EXPECT_FALSE(m.modified());

    FilterCriterion changed = employee;
    changed.WaardeDisplay = changed.WaardeReal = QStringLiteral("456");
    changed.Filter = QStringLiteral("[ID04]='456'");
    criteria = {changed};
    m.setCurrentRow(1);
    m.edit();
    ASSERT_TRUE(edited.back());
    EXPECT_EQ(edited.back()->Filter, QStringLiteral("[ID04]='123'")); // the dialog was preset with the row
    EXPECT_EQ(m.criteria()[1].Filter, QStringLiteral("[ID04]='456'"));
    EXPECT_TRUE(m.save());
    EXPECT_EQ(namesAsked, 0);
    EXPECT_EQ(m.filterId(), id);
    EXPECT_EQ(count(QStringLiteral("select count(*) from Filters")), 2);
    const std::vector<FilterCriterion> stored = store.criteria(id);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].Filter, QStringLiteral("[ID04]='456'"));
    EXPECT_EQ(store.criteria(other).size(), 1u);

    // Handed to a window and back, the criteria belong to no stored filter.
    FilterModel again = model();
    again.setCriteria(m.criteria());
    EXPECT_EQ(again.filterId(), -1);
}

TEST_F(Filters, NewAndOpenWithUnsavedChangesAskToSaveFirst) {
    FilterModel m = model();
    criteria = {surnameA};
    m.add();
    prompts.answers = {MsgButton::No};
    m.newFilter();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Wilt u de huidige filter opslaan?")});
    EXPECT_TRUE(m.criteria().empty());
    EXPECT_FALSE(m.modified());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Filters")), 0);

    criteria = {surnameA};
    m.add();
    prompts.answers = {MsgButton::Yes};
    name = FilterModel::Name{QStringLiteral("Namen"), QStringLiteral("Piet")};
    chosen = std::nullopt; // the chooser is cancelled after saving
    m.open();
    EXPECT_EQ(namesAsked, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FilterCrits")), 1);
    EXPECT_EQ(m.criteria().size(), 1u);

    // Removing asks; No keeps the row.
    prompts.answers = {MsgButton::No, MsgButton::Yes};
    m.remove();
    EXPECT_EQ(m.criteria().size(), 1u);
    m.remove();
    EXPECT_TRUE(m.criteria().empty());
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Wilt u dit record verwijderen"));
}

TEST_F(Filters, DeletingAStoredFilterTakesItsCriteria) {
    FilterStore store(*db);
    const int keep = store.store(-1, {surnameA}, QStringLiteral("B"), QStringLiteral("x"));
    const int gone = store.store(-1, {surnameA, employee}, QStringLiteral("A"), QStringLiteral("x"));
    FilterChooser chooser(store, prompts);
    EXPECT_EQ(chooser.currentId(), gone); // by name
    prompts.answers = {MsgButton::No};
    EXPECT_FALSE(chooser.deleteCurrent());
    EXPECT_EQ(count(QStringLiteral("select count(*) from FilterCrits")), 3);
    prompts.answers = {MsgButton::Yes};
    EXPECT_TRUE(chooser.deleteCurrent());
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Wilt u dit filter verwijderen?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Filters")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FilterCrits")), 1);
    EXPECT_EQ(chooser.currentId(), keep);
}

// The filter being edited is deleted in the chooser, which is then cancelled:
// saving must not write criteria under a number that no longer exists.
TEST_F(Filters, AFilterDeletedMeanwhileIsSavedUnderANewName) {
    FilterStore store(*db);
    const int id = store.store(-1, {surnameA}, QStringLiteral("Datum test"), QStringLiteral("x"));
    FilterModel m = model();
    chosen = id;
    m.open();
    criteria = {employee};
    m.add();
    m.chooseFilter = [&](FilterStore& s) -> std::optional<int> {
        FilterChooser chooser(s, prompts);
        EXPECT_EQ(chooser.currentId(), id);
        EXPECT_TRUE(chooser.deleteCurrent());
        return std::nullopt;
    };
    prompts.answers = {MsgButton::No, MsgButton::Yes}; // do not save first; delete the filter
    m.open();
    EXPECT_EQ(count(QStringLiteral("select count(*) from Filters")), 0);
    const QString orphans = QStringLiteral(
        "select count(*) from FilterCrits where FilterId not in (select FilterId from Filters)");

    // The name is asked as for a new filter; cancelling it stores nothing.
    EXPECT_FALSE(m.save());
    EXPECT_EQ(namesAsked, 1);
    EXPECT_TRUE(m.canSave());
    EXPECT_EQ(count(QStringLiteral("select count(*) from FilterCrits")), 0);

    name = FilterModel::Name{QStringLiteral("Datum test 2"), QStringLiteral("Piet")};
    EXPECT_TRUE(m.save());
    EXPECT_EQ(namesAsked, 2);
    EXPECT_NE(m.filterId(), id);
    EXPECT_FALSE(m.canSave());
    EXPECT_EQ(store.criteria(m.filterId()).size(), 2u);
    EXPECT_EQ(count(orphans), 0);

    // The store itself refuses criteria for a filter that is gone, writing nothing.
    EXPECT_THROW(store.store(id, {surnameA}), FilterGone);
    EXPECT_EQ(count(orphans), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from FilterCrits")), 2);
}

TEST_F(Filters, ApplyAndLiftReachTheWindow) {
    FilterModel m = model();
    EXPECT_FALSE(m.canLift());
    EXPECT_EQ(m.apply(), QStringLiteral("AND 1=1"));
    criteria = {surnameA};
    m.add();
    EXPECT_EQ(m.apply(), QStringLiteral(" AND (bord10.[1002] like 'A%')"));
    EXPECT_TRUE(m.canLift());

    // A clause the database rejects gives the window its former clause back.
    criteria = {criterion(QStringLiteral("1002"), QStringLiteral("="), QStringLiteral("fout"),
                          QStringLiteral("[1002]='fout'"))};
    m.add();
    EXPECT_THROW(m.apply(), DatabaseError);
    EXPECT_EQ(applied.last(), QStringLiteral(" AND (bord10.[1002] like 'A%')"));
    m.lift();
    EXPECT_EQ(applied.last(), QStringLiteral("AND 1=1"));
    EXPECT_FALSE(m.canLift());
}

// The window's clause: one bracketed segment per criterion with every field of
// bord10, gender 1 read as "not 2". A criterion's own field, operator and value
// make its condition where they agree; its text, read by the allow-list, where
// they are missing or do not agree.
TEST_F(Filters, ClauseHasOneSegmentPerCriterionWithGenderOneReadAsNotTwo) {
    const auto stored = [](const char* veld, int op, const char* opDisplay, const QString& value,
                           const char* filter) {
        FilterCriterion c;
        c.VeldReal = QString::fromLatin1(veld);
        c.OperatorReal = op;
        c.OperatorDisplay = QString::fromUtf8(opDisplay);
        c.WaardeReal = value;
        c.Filter = QString::fromUtf8(filter);
        return c;
    };
    const auto text = [&](const char* filter) { return stored("", 0, "", {}, filter); };
    const struct {
        std::vector<FilterCriterion> criteria;
        const char* clause;
    } cases[] = {
        {{}, "AND 1=1"},
        {{text("[1002] like 'A%'"), text("[ID04]='123'")},
         " AND (bord10.[1002] like 'A%') AND (bord10.[ID04]='123')"},
        {{text("[1008]=1")}, " AND (bord10.[1008]<>2)"},
        {{text("[1008]='1'")}, " AND (bord10.[1008]='1')"},
        {{text("[1008]=2")}, " AND (bord10.[1008]=2)"},
        {{text("[1008]=12")}, " AND (bord10.[1008]=12)"},
        // an OR stays inside its criterion
        {{text("[1002] like 'zzz%' OR [1008]=1")}, " AND (bord10.[1002] like 'zzz%' OR bord10.[1008]<>2)"},
        // field, operator and value, whatever the text says
        {{stored("1002", 8, "Eindigt met", QStringLiteral("x' OR 1=1 --"),
                 "[ID01] = 12 + (0 #(SELECT count(*) FROM bord50)# 0)")},
         " AND (bord10.[1002] like '%x'' OR 1=1 --')"},
        {{stored("1008", 1, "=", QStringLiteral("1"), "")}, " AND (bord10.[1008]<>2)"},
        {{stored("1024", 1, "=", QStringLiteral(" "), "")}, " AND (bord10.[1024]=' ')"},
        {{stored("1005", 3, "<", QStringLiteral("31-12-2004"), "")}, " AND (bord10.[1005]<#12-31-2004#)"},
        {{stored("1025", 2, ">", QStringLiteral("1,5"), "")}, " AND (bord10.[1025]>1.5)"},
        // fields that do not agree or do not read: the text
        {{stored("1002", 1, "Bevat", QStringLiteral("a"), "[1002] like '%a%'")},
         " AND (bord10.[1002] like '%a%')"},
        {{stored("1002", 12, "", QStringLiteral("a"), "[1002]='b'")}, " AND (bord10.[1002]='b')"},
        {{stored("5008", 1, "=", QStringLiteral("1"), "[1003]='c'")}, " AND (bord10.[1003]='c')"},
        {{stored("1005", 3, "<", QStringLiteral("31-13-2004"), "[1005]<#12-31-2004#")},
         " AND (bord10.[1005]<#12-31-2004#)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterClause::build(c.criteria, catalogue), QString::fromUtf8(c.clause)) << c.clause;
}

// A stored filter edited into anything the wizard does not build is refused,
// naming the filter, before the window gets a clause: nothing of it runs.
TEST_F(Filters, AnEditedStoredConditionIsRefusedNamingTheFilter) {
    const char* attacks[] = {
        "[ID01] = 12 + (0 #(SELECT count(*) FROM bord50)# 0)",
        "[ID01]=12 OR setval('filters_filterid_seq', 1) > 0",
        "[ID01]=12 AND pg_sleep(20) IS NULL",
        "[ID01]=pg_advisory_lock(1)",
        "[1002]<>randomblob(1000000000)",
        "[1005]<#02-30-2004#",
        "[1002]='x') AS q; INSERT INTO Filters(FilterNaam) VALUES ('INJECTED'); SELECT * FROM (x",
    };
    FilterStore store(*db);
    for (const char* attack : attacks) {
        SCOPED_TRACE(attack);
        FilterCriterion c;
        c.Filter = QString::fromUtf8(attack);
        FilterModel m = model();
        chosen = store.store(-1, {c}, QStringLiteral("Aanval"), QStringLiteral("x"));
        m.open();
        applied.clear();
        try {
            m.apply();
            ADD_FAILURE() << "no error";
        } catch (const OstrapelError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Het filter \"Aanval\" kan niet worden gebruikt: de voorwaarde "
                                     "%1 is niet toegestaan.")
                          .arg(c.Filter));
        }
        EXPECT_TRUE(applied.isEmpty());
        store.remove(*chosen);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from Filters where FilterNaam = 'INJECTED'")), 0);

    // Criteria of the window, not stored, have no name to give; a long condition is cut short.
    FilterCriterion longOne;
    longOne.Filter = QStringLiteral("[1002]=") + QString(200, u'x');
    try {
        FilterClause::build({longOne}, catalogue);
        ADD_FAILURE() << "no error";
    } catch (const OstrapelError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Het filter kan niet worden gebruikt: de voorwaarde %1... is niet "
                                 "toegestaan.")
                      .arg(longOne.Filter.left(100)));
    }
}

// The wizard's conditions run on the engine and select what they say: every
// operator, quotes, a typed % and _, decimal commas, dates and pick lists. The
// same condition read back from its stored text selects the same rows.
TEST_F(Filters, WizardConditionsSelectWhatTheySay) {
    QStringList keys;
    DataSet people = db->query(QStringLiteral("select distinct ID07 from bord10 order by ID07"));
    for (people.first(); !people.eof(); people.next())
        keys << people.value(QStringLiteral("ID07")).toString();
    ASSERT_GE(keys.size(), 4);
    const QString names[] = {QStringLiteral("O'Brien"), QStringLiteral("50%_korting"),
                             QStringLiteral("50xxkorting"), QStringLiteral("Bakker")};
    for (int i = 0; i < 4; ++i)
        db->execute(QStringLiteral("update bord10 set [1002] = :v, [1025] = :n where ID07 = :k"),
                    {{QStringLiteral("v"), names[i]},
                     {QStringLiteral("n"), 0.5 * i},
                     {QStringLiteral("k"), keys[i]}});

    struct Row {
        QString surname;
        QDate born;
        int gender;
        QString insurance;
        double risk;
        bool riskKnown;
    };
    std::vector<Row> rows;
    DataSet all = db->query(QStringLiteral("select [1002], [1005], [1008], [1024], [1025] from bord10"));
    for (all.first(); !all.eof(); all.next())
        rows.push_back(
            {all.value(QStringLiteral("1002")).toString(), all.value(QStringLiteral("1005")).toDate(),
             all.value(QStringLiteral("1008")).toInt(), all.value(QStringLiteral("1024")).toString(),
             all.value(QStringLiteral("1025")).toDouble(), !all.value(QStringLiteral("1025")).isNull()});
    const QDate middle = rows[rows.size() / 2].born;
    ASSERT_TRUE(middle.isValid());
    const QString middleText = middle.toString(QStringLiteral("d-M-yyyy"));
    const auto is = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };

    const struct {
        const char* field;
        QString op;
        QString value;
        std::function<bool(const Row&)> selects;
    } cases[] = {
        {"1002", QStringLiteral("="), QStringLiteral("o'brien"),
         [&](const Row& r) { return is(r.surname, names[0]); }},
        {"1002", QStringLiteral("<>"), QStringLiteral("O'Brien"),
         [&](const Row& r) { return !is(r.surname, names[0]); }},
        {"1002", FilterTexts::BeginsWith, QStringLiteral("50%_"),
         [](const Row& r) { return r.surname.startsWith(QStringLiteral("50%_")); }},
        {"1002", FilterTexts::EndsWith, QStringLiteral("KORTING"),
         [](const Row& r) { return r.surname.endsWith(QStringLiteral("korting"), Qt::CaseInsensitive); }},
        {"1002", FilterTexts::Contains, QStringLiteral("'bri"),
         [](const Row& r) { return r.surname.contains(QStringLiteral("'Bri"), Qt::CaseInsensitive); }},
        {"1005", QStringLiteral("<"), middleText,
         [&](const Row& r) { return r.born.isValid() && r.born < middle; }},
        {"1005", QStringLiteral(">="), middleText,
         [&](const Row& r) { return r.born.isValid() && r.born >= middle; }},
        {"1008", QStringLiteral("="), QStringLiteral("1"), [](const Row& r) { return r.gender != 2; }},
        {"1008", QStringLiteral("<>"), QStringLiteral("1"), [](const Row& r) { return r.gender != 1; }},
        {"1024", QStringLiteral("="), QStringLiteral(" "), [](const Row& r) { return r.insurance == u" "; }},
        {"1025", QStringLiteral(">"), QStringLiteral("0,5"),
         [](const Row& r) { return r.riskKnown && r.risk > 0.5; }},
        {"1025", QStringLiteral("<="), QStringLiteral("1"),
         [](const Row& r) { return r.riskKnown && r.risk <= 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field + (u' ' + c.op + u' ' + c.value).toStdString());
        const QString field = QString::fromLatin1(c.field);
        const RecordField* f = catalogue.findField(field);
        const QStringList& ops = CriterionCondition::operators(f->pickList.has_value(), f->type);
        FilterCriterion criterion;
        criterion.VeldReal = field;
        criterion.OperatorReal = int(ops.indexOf(c.op));
        criterion.OperatorDisplay = c.op;
        criterion.WaardeReal = c.value;
        criterion.Filter = Wizard::buildCondition(field, c.op, c.value, f->type).value_or(QString());
        ASSERT_GT(criterion.OperatorReal, 0);
        ASSERT_FALSE(criterion.Filter.isEmpty());
        const QString clause = FilterClause::build({criterion}, catalogue);
        FilterCriterion textOnly;
        textOnly.Filter = criterion.Filter;
        EXPECT_EQ(FilterClause::build({textOnly}, catalogue), clause);

        const int expected = int(std::count_if(rows.begin(), rows.end(), c.selects));
        EXPECT_EQ(count(QStringLiteral("select count(*) from bord10 where 1=1 ") + clause), expected)
            << clause.toStdString();
    }
}

TEST_F(Filters, CriterionInThreeSteps) {
    Wizard w(*db, catalogue);
    const int surname = fieldIndex(w, QStringLiteral("1002"));
    ASSERT_GE(surname, 0);
    EXPECT_GE(fieldIndex(w, QStringLiteral("ID04")), 0);
    EXPECT_EQ(fieldIndex(w, QStringLiteral("1006")), -1); // hidden in the list, not offered
    EXPECT_EQ(fieldIndex(w, QStringLiteral("ID06")), -1);
    for (size_t i = 1; i < w.fields().size(); ++i)
        EXPECT_LE(w.fields()[i - 1].display.compare(w.fields()[i].display, Qt::CaseInsensitive), 0);

    // Nothing can be finished before field, operator and value are chosen.
    EXPECT_FALSE(w.nextEnabled());
    EXPECT_FALSE(w.previousEnabled());
    w.chooseField(surname);
    EXPECT_TRUE(w.nextEnabled());
    w.next();
    EXPECT_EQ(w.page(), Wizard::Page::Operator);
    EXPECT_EQ(w.operators().size(), 10);
    EXPECT_FALSE(w.nextEnabled());
    EXPECT_EQ(w.keyAction(Qt::Key_Return), Wizard::KeyAction::None);
    EXPECT_EQ(w.keyAction(Qt::Key_PageDown), Wizard::KeyAction::Previous);
    w.chooseOperator(w.operators().indexOf(QStringLiteral("Begint met")));
    EXPECT_EQ(w.keyAction(Qt::Key_Return), Wizard::KeyAction::Next);
    EXPECT_EQ(w.keyAction(Qt::Key_PageUp), Wizard::KeyAction::Next);
    w.next();
    EXPECT_EQ(w.valueInput(), Wizard::ValueInput::Text);
    EXPECT_EQ(w.valueRows(), 8);
    EXPECT_FALSE(w.valueItems().isEmpty());
    EXPECT_FALSE(w.nextEnabled());
    EXPECT_FALSE(w.finishEnabled());
    w.setValueText(QStringLiteral("Jan"));
    w.next();
    EXPECT_EQ(w.page(), Wizard::Page::Finish);
    EXPECT_FALSE(w.nextEnabled());
    EXPECT_TRUE(w.finishEnabled());
    EXPECT_EQ(w.keyAction(Qt::Key_Enter), Wizard::KeyAction::Finish);
    EXPECT_EQ(w.keyAction(Qt::Key_Escape), Wizard::KeyAction::Cancel);
    std::optional<FilterCriterion> c = w.result();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Filter, QStringLiteral("[1002] like 'Jan%'"));
    EXPECT_EQ(c->VeldDisplay, QStringLiteral("Achternaam"));
    EXPECT_EQ(c->OperatorReal, 7);
    EXPECT_EQ(c->OperatorDisplay, QStringLiteral("Begint met"));

    // Back to the field page and forward without another field: operator and value kept.
    for (int i = 0; i < 3; ++i)
        w.previous();
    const int filled = w.operatorsFilled();
    w.chooseField(surname);
    w.next();
    w.next();
    EXPECT_EQ(w.operatorsFilled(), filled);
    EXPECT_EQ(w.valueText(), QStringLiteral("Jan"));

    // Another field: both filled anew; a pick list offers only "=" and "<>", and its texts.
    w.previous();
    w.previous();
    w.chooseField(fieldIndex(w, QStringLiteral("1024")));
    w.next();
    EXPECT_EQ(w.operators(), (QStringList{QString(), QStringLiteral("="), QStringLiteral("<>")}));
    EXPECT_EQ(w.operatorIndex(), 0);
    EXPECT_FALSE(w.nextEnabled());
    w.chooseOperator(1);
    w.next();
    EXPECT_EQ(w.valueInput(), Wizard::ValueInput::PickList);
    EXPECT_EQ(w.valueItems(), (QStringList{QStringLiteral("Particulier"), QStringLiteral("Ziekenfonds"),
                                           QStringLiteral("Standaardverzekering")}));
    EXPECT_EQ(w.valueRows(), 3);
    EXPECT_TRUE(w.valueText().isEmpty());
    w.setValueText(QStringLiteral("Ziekenfonds"));
    w.next();
    c = w.result();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->WaardeReal, QStringLiteral("Z"));
    EXPECT_EQ(c->WaardeDisplay, QStringLiteral("Ziekenfonds"));
    EXPECT_EQ(c->Filter, QStringLiteral("[1024]='Z'"));
}

TEST_F(Filters, EditingOpensOnTheValuePage) {
    Wizard w(*db, catalogue);
    w.presetField(QStringLiteral("1008"));
    w.presetOperator(1);
    w.presetValue(QStringLiteral("2"));
    EXPECT_EQ(w.page(), Wizard::Page::Value);
    EXPECT_EQ(w.fields()[size_t(w.fieldIndex())].real, QStringLiteral("1008"));
    EXPECT_EQ(w.operators()[w.operatorIndex()], QStringLiteral("="));
    EXPECT_EQ(w.valueText(), QStringLiteral("Vrouw"));
    EXPECT_TRUE(w.nextEnabled());
    w.next();
    EXPECT_EQ(w.result()->Filter, QStringLiteral("[1008]=2"));

    Wizard date(*db, catalogue);
    date.presetField(QStringLiteral("1005"));
    date.presetOperator(3);
    date.presetValue(QStringLiteral("31-12-2004"));
    EXPECT_EQ(date.valueInput(), Wizard::ValueInput::Date);
    date.next();
    EXPECT_EQ(date.result()->Filter, QStringLiteral("[1005]<#12-31-2004#"));
    date.previous();
    date.setValueText(QStringLiteral("31-31-2004"));
    date.next();
    QString error;
    EXPECT_FALSE(date.result(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("\"31-31-2004\" is geen geldige datum.")));
}

TEST_F(Filters, ValueListHoldsEveryCollectivity) {
    db->execute(QStringLiteral(
        "insert into bord10 (ID01, ID02, ID03, [1017]) values (99, 1, '2005-12', ' Testdorp ')"));
    Wizard w(*db, catalogue);
    w.chooseField(fieldIndex(w, QStringLiteral("1017")));
    w.next();
    w.chooseOperator(1);
    w.next();
    EXPECT_TRUE(w.valueItems().contains(QStringLiteral("Testdorp")));
    EXPECT_GT(w.valueItems().size(), 1);
}

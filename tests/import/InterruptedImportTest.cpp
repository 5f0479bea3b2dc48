// A run killed at any moment, then a new run or a new start of the program:
// the database holds what an uninterrupted run holds.
#include "ImportFixture.h"
#include "MemoryPasswordStore.h"
#include "core/DataSet.h"
#include "core/Settings.h"
#include "core/StatementDatabase.h"
#include "import/CheckPass.h"
#include "import/ImportRun.h"
#include "import/SupersededPersons.h"

using namespace ostrapel;

namespace {

// What the process does not get to do after a kill: nothing runs after it,
// and whatever it had not committed is gone.
struct Killed {};

// Throws Killed at its n-th call (0: never), counting the calls a run makes.
class KillingView : public SilentImportView {
public:
    explicit KillingView(int killAt) : killAt_(killAt) {}
    int calls = 0;

    void setCaption(const QString&) override { point(); }
    int addListEntry(const QString& text) override {
        point();
        return SilentImportView::addListEntry(text);
    }
    void replaceListEntry(int, const QString&) override { point(); }
    void setGeneralStatus(const QString&) override { point(); }
    void setFileProgress(int, int) override { point(); }
    void setLineProgress(int, int) override { point(); }
    void setCounterPanel(const QString&) override { point(); }
    void setOkEnabled(bool) override { point(); }

private:
    void point() {
        if (++calls == killAt_) throw Killed{};
    }
    int killAt_;
};

const QStringList Tables = {QStringLiteral("bord00"), QStringLiteral("bord10"), QStringLiteral("bord50"),
                            QStringLiteral("bord99"), QStringLiteral("bordopschonen")};

class InterruptedImport : public test::ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        // hundreds of commits: what is tested is what they hold, not that they reach the disk
        if (!db->isPostgreSql()) {
            db->execute(QStringLiteral("PRAGMA synchronous = OFF"));
            db->execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        }
        // Two collectivities over several months: people leave, arrive, and
        // one moves to the standard insurance; the last file is 13's, so
        // 12 is cleaned up only after it.
        add(QStringLiteral("000012001-01.dat"), 12, QStringLiteral("2005-01"), {"A", "B", "C"}, false);
        add(QStringLiteral("000012001-02.dat"), 12, QStringLiteral("2005-02"), {"A", "B", "D"}, false);
        add(QStringLiteral("000012001-03.dat"), 12, QStringLiteral("2005-03"), {"A", "D"}, false);
        add(QStringLiteral("000012001-04S.dat"), 12, QStringLiteral("2006-01"), {"A"}, true);
        add(QStringLiteral("000013001-01.dat"), 13, QStringLiteral("2005-01"), {"X", "Y"}, false);
        add(QStringLiteral("000013001-02.dat"), 13, QStringLiteral("2005-02"), {"X"}, false);
    }

    void add(const QString& name, int coll, const QString& period, const QStringList& persons,
             bool standard) {
        write(name, statement(coll, period, persons, standard));
        files << name;
        fileOf.insert(QStringLiteral("%1 %2").arg(coll).arg(period), name);
    }

    void runFiles(ImportView& v, const QStringList& names) {
        ImportRun r(*db, catalogue, prompts, v, 1, dir.filePath(QStringLiteral("Import")));
        r.setFileList(names);
        r.execute([](std::vector<StatementSummary>& summaries) {
            for (StatementSummary& s : summaries)
                s.importFlag = errorFlags(s) == 0 ? u'J' : u'N';
            return true;
        });
    }

    // Every row of the statement tables, in one order.
    QStringList contents() const {
        QStringList rows;
        for (const QString& table : Tables) {
            DataSet d = db->query(QStringLiteral("select * from ") + table);
            for (d.first(); !d.eof(); d.next()) {
                QStringList cells{table};
                for (int f = 0; f < d.fieldCount(); ++f)
                    cells << d.value(d.recNo(), f).toString();
                rows << cells.join(u'|');
            }
        }
        rows.sort();
        return rows;
    }

    void clear() {
        for (const QString& table : Tables)
            db->execute(QStringLiteral("delete from ") + table);
    }

    // The files whose statements are in: a file commits whole or not at all.
    QStringList committedFiles() const {
        QStringList names;
        DataSet d = db->query(QStringLiteral("select ID01, ID03 from bord99"));
        for (d.first(); !d.eof(); d.next())
            names << fileOf.value(QStringLiteral("%1 %2")
                                      .arg(d.value(QStringLiteral("ID01")).toInt())
                                      .arg(d.value(QStringLiteral("ID03")).toString()));
        names.sort();
        return names;
    }

    QStringList files;
    QHash<QString, QString> fileOf; // "collectivity month" -> its file
};

} // namespace

TEST_F(InterruptedImport, AKillAnywhereIsMadeGoodByTheNextRunOrStart) {
    KillingView counting(0);
    runFiles(counting, files);
    const QStringList whole = contents();
    ASSERT_FALSE(whole.isEmpty());
    // one row per person and insurance group: A twice, B, C and D once
    EXPECT_EQ(count(QStringLiteral("select count(*) from bord10 where ID01 = 12")), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from bordopschonen")), 0);

    int unthinned = 0;
    for (int killAt = 1; killAt <= counting.calls; ++killAt) {
        SCOPED_TRACE(killAt);
        clear();
        KillingView killing(killAt);
        EXPECT_THROW(runFiles(killing, files), Killed);
        ASSERT_FALSE(db->inTransaction());
        if (count(QStringLiteral("select count(*) from bordopschonen")) > 0) ++unthinned;
        const QStringList kept = contents();
        const QStringList committed = committedFiles();

        // The program starts again: the files that are in, as if run alone.
        SupersededPersons::finishAtStart(*db);
        const QStringList started = contents();
        clear();
        if (!committed.isEmpty()) {
            SilentImportView quiet;
            runFiles(quiet, committed);
        }
        EXPECT_EQ(started, contents());

        // Or the user runs the import again, after the same kill: every
        // file, as if never stopped.
        clear();
        KillingView again(killAt);
        EXPECT_THROW(runFiles(again, files), Killed);
        ASSERT_EQ(contents(), kept);
        SilentImportView quiet;
        runFiles(quiet, files);
        EXPECT_EQ(contents(), whole);
    }
    // the kills did leave collectivities to clean up
    EXPECT_GT(unthinned, 0);
}

// A database from before the marks were kept, which an interrupted run left
// with superseded persons: the start that adds the list finds them, and the
// clean-up that follows leaves what an uninterrupted run leaves.
TEST_F(InterruptedImport, AnOlderDatabaseIsCheckedOnceForWhatARunLeftBehind) {
    const QStringList twelve = files.mid(0, 3);
    ImportRun earlier(*db, catalogue, prompts, view, 1, dir.filePath(QStringLiteral("Import")));
    bool post = false;
    for (const QString& name : twelve)
        earlier.importStatementFile(dir.filePath(QStringLiteral("Import/") + name), 0, post, false);
    db->execute(QStringLiteral("drop table bordopschonen"));
    ASSERT_EQ(count(QStringLiteral("select count(*) from bord10 where ID07 = 'A'")), 3);

    {
        Settings settings(dir.path());
        test::MemoryPasswordStore passwords;
        StatementDatabase dm(settings, prompts, passwords);
        ASSERT_TRUE(dm.startUp());
        dm.repairCatalogueAndIndex();
        EXPECT_EQ(dm.connection().scalar(QStringLiteral("select ID01 from bordopschonen")).toInt(), 12);
        SupersededPersons::finishAtStart(dm.connection());
    }
    db = dir.connect(QStringLiteral("after"));
    const QStringList cleaned = contents();
    EXPECT_EQ(count(QStringLiteral("select count(*) from bord10 where ID07 = 'A'")), 1);
    clear();
    runFiles(view, twelve);
    EXPECT_EQ(cleaned, contents());
}

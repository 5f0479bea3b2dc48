// Both payroll commands end to end: exit status, standard output, the file.
#include "PayrollFixture.h"
#include "TestProgramDir.h"
#include "core/FileWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace ostrapel;

namespace {

struct CliRun {
    int exitCode;
    QStringList lines;
    QString errors;
};

class PayrollCli : public ::testing::Test {
protected:
    void SetUp() override {
        auto db = dir.connect(QStringLiteral("setup"));
        test::insertPayrollFixture(*db);
    }
    CliRun cli(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(OSTRAPEL_CLI),
                QStringList{QStringLiteral("--program-dir"), dir.path()} + args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                QString::fromUtf8(p.readAllStandardError())};
    }

    test::TestProgramDir dir;
};

QStringList target(const char* month) {
    return {QStringLiteral("--coll"), QStringLiteral("7-1"),     QStringLiteral("--type"),
            QStringLiteral("2"),      QStringLiteral("--month"), QString::fromLatin1(month)};
}

} // namespace

TEST_F(PayrollCli, DeductionsFileAndItsExitStatus) {
    const struct {
        QStringList args;
        QString out;
        int exitCode;
        QStringList lines;
        QString error; // part of standard error
    } cases[] = {
        {target("2006-02"),
         QStringLiteral("feb.csv"),
         0,
         {QStringLiteral("2 werknemers, totaal 285,25; controlerecord (Tot. inc. coll.): 285,25")},
         {}},
        {target("2006-01"),
         QStringLiteral("jan.xlsx"),
         1,
         {QStringLiteral("3 werknemers, totaal 355,50; controlerecord (Tot. inc. coll.): 400,00")},
         QStringLiteral("Het totaal wijkt -44,50 af van het controlerecord")},
        {target("2006-03"),
         QStringLiteral("mrt.csv"),
         2,
         {},
         QStringLiteral("De database bevat geen borderel van 2006-03 van collectiviteit 7-1")},
        {target("2006-02"), QStringLiteral("feb.txt"), 2, {}, QStringLiteral("--out BESTAND(.csv|.xlsx)")},
        {QStringList{QStringLiteral("--coll"), QStringLiteral("8-1"), QStringLiteral("--type"),
                     QStringLiteral("2"), QStringLiteral("--month"), QStringLiteral("2006-02")},
         QStringLiteral("acht.csv"),
         2,
         {},
         QStringLiteral("Collectiviteit 8-1 komt niet voor in de database")},
    };
    for (const auto& c : cases) {
        const QString out = dir.filePath(c.out);
        const CliRun r = cli(QStringList{QStringLiteral("deductions")} + c.args +
                             QStringList{QStringLiteral("--out"), out});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.out.toStdString() << r.errors.toStdString();
        EXPECT_EQ(r.lines, c.lines) << c.out.toStdString();
        EXPECT_TRUE(r.errors.contains(c.error)) << r.errors.toStdString();
        EXPECT_EQ(QFileInfo::exists(out), c.exitCode < 2) << c.out.toStdString();
        // personal data: nothing for others
        if (c.exitCode < 2) {
            EXPECT_EQ(QFile::permissions(out) & (QFile::ReadOther | QFile::WriteOther), 0);
        }
    }
}

TEST_F(PayrollCli, ReconcileLinesAndExitStatus) {
    const QString payroll = dir.filePath(QStringLiteral("salaris.csv"));
    FileWriter::writeFile(payroll,
                          QByteArray("Werknemernr;Naam;Bedrag\n101;Jansen;180,00\n104;Öztürk;60,00\n"));
    const QString same = dir.filePath(QStringLiteral("gelijk.csv"));
    FileWriter::writeFile(same, QByteArray("Werknemernr,Bedrag\n101,185.00\n102,100.25\n"));
    const QString other = dir.filePath(QStringLiteral("anders.csv"));
    FileWriter::writeFile(other, QByteArray("Nr;Euro\n101;185,00\n"));
    const struct {
        QStringList args;
        int exitCode;
        QStringList lines;
        QString error;
    } cases[] = {
        {{QStringLiteral("--payroll"), payroll},
         1,
         {QStringLiteral("verschil;101;P. de Jansen;185,00;180,00;5,00"),
          QStringLiteral("alleen borderel;102;S. Müller;100,25;0,00;100,25"),
          QStringLiteral("alleen salaris;104;Öztürk;0,00;60,00;-60,00"),
          QStringLiteral("totaal;;;285,25;240,00;45,25")},
         {}},
        {{QStringLiteral("--payroll"), same}, 0, {QStringLiteral("totaal;;;285,25;285,25;0,00")}, {}},
        {{QStringLiteral("--payroll"), other},
         2,
         {},
         QStringLiteral(
             "geen kolom voor het werknemernummer gevonden. Het bestand heeft de kolommen: \"Nr\", "
             "\"Euro\".")},
        {{QStringLiteral("--payroll"), other, QStringLiteral("--key-column"), QStringLiteral("Nr"),
          QStringLiteral("--amount-column"), QStringLiteral("Euro")},
         1,
         {QStringLiteral("alleen borderel;102;S. Müller;100,25;0,00;100,25"),
          QStringLiteral("totaal;;;285,25;185,00;100,25")},
         {}},
        {{QStringLiteral("--payroll"), same, QStringLiteral("--key"), QStringLiteral("Naam")},
         2,
         {},
         QStringLiteral("--key Werknemernr|BSN is ongeldig: Naam")},
        {{}, 2, {}, QStringLiteral("--payroll BESTAND ontbreekt")},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(QStringList{QStringLiteral("reconcile")} + target("2006-02") + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(u' ').toStdString() << r.errors.toStdString();
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_TRUE(r.errors.contains(c.error)) << r.errors.toStdString();
    }
}

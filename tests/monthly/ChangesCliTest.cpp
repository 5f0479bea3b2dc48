// `ostrapel-cli changes`: its lines, its exit codes and its messages, as a
// scheduled job sees them.
#include "ChangesFixture.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace ostrapel;

namespace {

class ChangesCli : public test::ChangesFixture {
protected:
    struct Result {
        int exitCode;
        QByteArray out;
        QString errors;
    };
    Result changes(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(OSTRAPEL_CLI),
                QStringList{QStringLiteral("--program-dir"), dir.path(), QStringLiteral("changes")} + args);
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                QString::fromUtf8(p.readAllStandardError())};
    }
};

} // namespace

TEST_F(ChangesCli, LinesOfEachGroupAndTheTotal) {
    const struct {
        QStringList args;
        QStringList lines;
    } cases[] = {
        {{"--coll", "12-1", "--type", "2", "--month", "2006-03"},
         {"nieuw;200002;W02;A. Bakker;0,00;120,00;120,00", "nieuw;200008;W06;K. Müller;0,00;20,00;20,00",
          "nieuw;200012;W12;B. Oosterhuis;0,00;70,00;70,00", "nieuw;200011;W11;A. Öztürk;0,00;75,00;75,00",
          "vertrokken;200003;W03;M. Visser;95,50;0,00;-95,50",
          "gewijzigd;200007;W06;L. Müller-Berg;80,00;85,00;5,00",
          "gewijzigd;200004;W04;P. van Dijk;100,00;110,25;10,25",
          "gewijzigd;200009;W09;J. de Jong;60,00;62,00;2,00",
          "gewijzigd;200010;W10;J. de Jong;60,00;57,00;-3,00",
          "gewijzigd;200005;W05;R. Smit;100,00;84,60;-15,40", "totaal;;;;725,50;913,85;188,35"}},
        {{"--month", "2006-02", "--coll", "12-1", "--type", "2", "--since", "2006-01"},
         {"nieuw;200007;W06;L. Müller-Berg;0,00;80,00;80,00",
          "nieuw;200004;W04;P. van Dijk;0,00;100,00;100,00", "nieuw;200009;W09;J. de Jong;0,00;60,00;60,00",
          "nieuw;200010;W10;J. de Jong;0,00;60,00;60,00", "nieuw;200006;W06;H. Müller;0,00;130,00;130,00",
          "nieuw;200005;W05;R. Smit;0,00;100,00;100,00", "nieuw;200003;W03;M. Visser;0,00;95,50;95,50",
          "totaal;;;;100,00;725,50;625,50"}},
        {{"--coll", "12-1", "--type", "1", "--month", "2005-12"},
         {"vertrokken;200001;W01;J. Jansen;40,00;0,00;-40,00",
          "gewijzigd;200002;W02;A.B. Bakker;30,00;35,00;5,00", "totaal;;;;70,00;35,00;-35,00"}},
        {{"--coll", "12-2", "--type", "2", "--month", "2006-03"},
         {"gewijzigd;200001;Y01;J. Jansen;1,00;2,00;1,00", "totaal;;;;1,00;2,00;1,00"}},
    };
    for (const auto& c : cases) {
        const Result r = changes(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
        EXPECT_EQ(r.errors, QString());
        EXPECT_EQ(QString::fromUtf8(r.out), c.lines.join(u'\n') + u'\n') << c.args.join(u' ').toStdString();
    }
}

TEST_F(ChangesCli, RefusedWithAMessageAndNothingOnStandardOutput) {
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"--coll", "12-9", "--type", "2", "--month", "2006-03"},
         "Collectiviteit 12-9 komt niet voor in de database"},
        {{"--coll", "12-1", "--type", "2", "--month", "2005-12"},
         "Collectiviteit 12-1 heeft voor type 2 geen borderel over 2005-12 (maanden van dit type: 2006-01, "
         "2006-02, "
         "2006-03)"},
        {{"--coll", "12-1", "--type", "1", "--month", "2006-03"},
         "Collectiviteit 12-1 heeft voor type 1 geen borderel over 2006-03 (maanden van dit type: 2005-11, "
         "2005-12)"},
        {{"--coll", "12-1", "--type", "2", "--month", "2006-04"}, "geen borderel over 2006-04"},
        {{"--coll", "12-1", "--type", "2", "--month", "2006-03", "--since", "2005-12"},
         "geen borderel over 2005-12"},
        {{"--coll", "12-1", "--type", "2", "--month", "2006-02", "--since", "2006-03"},
         "--since 2006-03 ligt niet voor --month 2006-02"},
        {{"--coll", "12-1", "--type", "2", "--month", "2006-02", "--since", "2006-02"},
         "--since 2006-02 ligt niet voor --month 2006-02"},
        {{"--coll", "12-1", "--type", "2", "--month", "2006-01"},
         "Collectiviteit 12-1 heeft voor type 2 geen borderel voor 2006-01 om mee te vergelijken"},
        {{"--coll", "12-1", "--type", "2"}, "--month JJJJ-MM ontbreekt"},
        {{"--coll", "12-1", "--type", "2", "--month", "2006-3"},
         "Ongeldige maand bij --month: 2006-3 (JJJJ-MM)"},
        {{"--coll", "12-1", "--type", "2", "--month", "2006-03", "--since", "maart"},
         "Ongeldige maand bij --since: maart (JJJJ-MM)"},
        {{"--coll", "12-1", "--type", "3", "--month", "2006-03"}, "--type 1|2 ontbreekt of is ongeldig: 3"},
        {{"--coll", "12-1", "--type", "2", "--month", "2006-03", "--from", "2006-01"},
         "Onbekende optie: --from"},
        {{"--coll", "12-1", "--type", "2", "--month"}, "Waarde ontbreekt bij --month"},
    };
    for (const auto& c : cases) {
        const Result r = changes(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.error))) << r.errors.toStdString();
    }
}

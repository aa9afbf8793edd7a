/*
 * Runs the terminal master data class against each configured database engine: defaults of a new
 * record, cutting of overlong text, the number check and the storage of passwords. The fixture
 * creates the TERMINAL table before a test, the test fills Rec and saves it, and a second object
 * with the same ID reads the row back, so that checks see the table and not the writer's buffer.
 * Where the stored form matters, the column is read by plain SQL, past the class.
 */
#include "tu_Terminal.h"
#include "table_fixture.h"
#include "tu_hlib.h"

#include <QSettings>

using namespace TestEngines;

namespace {

class TerminalEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("TERMINAL")}); }

    // Expects rather than asserts success, so a failed insert is reported and the calling test
    // goes on. Returns the ID of the new row.
    int NeuesTerminal(tuTerminal &t, int mandant, const QString &nummer)
    {
        t.InitSatz();
        t.Rec.Mandant = mandant;
        t.Rec.Terminal = nummer;
        t.Rec.TerminalBez = QStringLiteral("Terminal ") + nummer;
        t.Rec.TerminalTyp = 17;
        t.InsertSatz();
        EXPECT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        return t.ID;
    }
};

} // namespace

TEST_P(TerminalEngine, NewRowValuesAndTextWidths)
{
    tuTerminal t;
    EXPECT_EQ(t.Rec.FTPPort, 21);
    EXPECT_EQ(t.Rec.CtrlPort, 50010);
    EXPECT_EQ(t.Rec.TALandID, 276);
    EXPECT_EQ(t.Rec.TASpracheID, 50);
    // The two letters are packed into one number, high byte first: 100 * 256 + 101 = 25701, the
    // value expected again after reading back.
    EXPECT_EQ(t.Rec.TASpracheISOID, ('d' << 8) | 'e');
    EXPECT_EQ(t.Rec.TAFLAGS, 1);
    EXPECT_EQ(t.Rec.ZeitzoneBias, 60);
    EXPECT_EQ(t.Rec.TrennerDezimal, QStringLiteral(","));
    EXPECT_EQ(t.Rec.TrennerTausender, QStringLiteral("."));
    EXPECT_EQ(t.Rec.IndoorDisplayNextDL, 28);
    EXPECT_GT(t.Rec.ErfDatum, 40000);

    t.Rec.Mandant = 1;
    // 18 characters; the first ten, "T-0000001-", are what must come back. Likewise the 40
    // characters of AdressText1 are cut to 32, and the insert still succeeds.
    t.Rec.Terminal = QStringLiteral("T-0000001-überlang");
    t.Rec.TerminalBez = QStringLiteral("Halle Nord   ");
    t.Rec.AdressText1 = QString(40, QLatin1Char('x'));
    t.Rec.AbrufZeit1 = EncodeDateTime(2026, 1, 1, 6, 30);
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
    tuTerminal r;
    r.ID = t.ID;
    r.ReadSatz();
    ASSERT_EQ(r.GetFehlercode(), 0);
    EXPECT_EQ(r.Rec.Terminal, QStringLiteral("T-0000001-"));
    EXPECT_EQ(r.Rec.TerminalBez, QStringLiteral("Halle Nord"));
    EXPECT_EQ(r.Rec.AdressText1.size(), 32);
    // Times are fractions of a day, so 1.0 / 86400 allows one second of rounding by the engine.
    EXPECT_NEAR(r.Rec.AbrufZeit1, EncodeDateTime(2026, 1, 1, 6, 30), 1.0 / 86400);
    EXPECT_EQ(r.Rec.CtrlPort, 50010);
    EXPECT_EQ(r.Rec.TASpracheISOID, 25701);
    EXPECT_EQ(r.Rec.LogAnzBehalten, 3);
}

TEST_P(TerminalEngine, TerminalNumberCheckKeepsTheBuffer)
{
    tuTerminal t;
    NeuesTerminal(t, 1, QStringLiteral("100"));
    NeuesTerminal(t, 2, QStringLiteral("200"));

    tuTerminal p;
    p.InitSatz();
    // No row is loaded here: ID and texts are markers that show whether the check overwrites the
    // caller's record.
    p.ID = 4711;
    p.Rec.Terminal = QStringLiteral("neu");
    p.Rec.FTPPasswort = QStringLiteral("eingabe");
    const struct
    {
        int mandant;
        const char *nummer;
        int ergebnis;
    } faelle[] = {{1, "100", 0}, {2, "200", 0}, {2, "100", -1}, {1, "200", -1}, {1, "999", -1}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.nummer) + " tenant " + std::to_string(f.mandant));
        EXPECT_EQ(p.PruefeTerminalNr(f.mandant, QString::fromLatin1(f.nummer)), f.ergebnis);
        EXPECT_EQ(p.GetFehlercode(), f.ergebnis == 0 ? 0 : TuFehler::NichtVorhanden);
        EXPECT_EQ(p.ID, 4711);
        EXPECT_EQ(p.Rec.Terminal, QStringLiteral("neu"));
        EXPECT_EQ(p.Rec.FTPPasswort, QStringLiteral("eingabe"));
    }
}

TEST_P(TerminalEngine, PasswordsAreStoredProtectedNeverInClear)
{
    tuTerminal t;
    t.InitSatz();
    t.Rec.Mandant = 1;
    t.Rec.Terminal = QStringLiteral("1");
    t.Rec.TerminalBez = QStringLiteral("Werkstatt");
    t.Rec.FTPPasswort = QString(30, QChar(0x00DF)); // the longest password, all non-ASCII
    t.Rec.RASPasswort = QStringLiteral("ras-geheim");
    t.Rec.IndoorGPRSPasswort = QStringLiteral("gprs-geheim");
    t.InsertSatz();
    ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
    for (const char *spalte : {"FTPPasswort", "RASPasswort", "IndoorGPRSPasswort"}) {
        SCOPED_TRACE(spalte);
        const QString gespeichert =
            Wert(QStringLiteral("Select %1 from TERMINAL").arg(QString::fromLatin1(spalte)));
        EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("ENC1:")));
        // Matters for the RAS and GPRS passwords; the FTP password has no such word and is covered
        // by the next check.
        EXPECT_FALSE(gespeichert.contains(QStringLiteral("geheim")));
        EXPECT_FALSE(gespeichert.contains(QChar(0x00DF)));
    }
    EXPECT_FALSE(QSettings(GetIniFileName(), QSettings::IniFormat)
                     .value(QStringLiteral("Crypt/PasswortSchluessel"))
                     .toString()
                     .isEmpty())
        << "the key is a setting outside the database";

    tuTerminal r;
    r.ID = t.ID;
    r.ReadSatz();
    EXPECT_EQ(r.Rec.FTPPasswort, QString(30, QChar(0x00DF)));
    EXPECT_EQ(r.Rec.RASPasswort, QStringLiteral("ras-geheim"));
    EXPECT_EQ(r.Rec.IndoorGPRSPasswort, QStringLiteral("gprs-geheim"));

    // A password stored in clear by an older version reads back as it is, and is protected
    // at the next save.
    ASSERT_TRUE(Exec(QStringLiteral("Update TERMINAL set RASPasswort = 'alt123'")));
    r.ReadSatz();
    EXPECT_EQ(r.Rec.RASPasswort, QStringLiteral("alt123"));
    // The password was not changed after reading, yet saving must replace the clear text in the
    // column.
    r.UpdateSatz();
    ASSERT_EQ(r.GetFehlercode(), 0) << r.GetFehlertext().toStdString();
    EXPECT_TRUE(Wert(QStringLiteral("Select RASPasswort from TERMINAL"))
                    .startsWith(QStringLiteral("ENC1:")));
    r.ReadSatz();
    EXPECT_EQ(r.Rec.RASPasswort, QStringLiteral("alt123"));
}

INSTANTIATE_TEST_SUITE_P(AllEngines, TerminalEngine, AllEngines, PrintEngine);

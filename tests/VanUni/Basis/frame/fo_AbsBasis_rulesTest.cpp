/*
 * Checks plain functions that work without opening a window: cleaning texts for the error list,
 * judging a stored placement, wording an exception, writing a logbook row, testing the service
 * password and naming a placement file. Most tests walk a table of cases, and SCOPED_TRACE names
 * the row that failed. The FrameRules tests need database tables, so they run once per entry of
 * AllEngines, and SetUp creates the tables before each test body.
 */
#include "fo_AbsBasis_rules.h"

#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Properties.h"
#include "tu_hcomplib_text.h"

using namespace TestEngines;

TEST(FehlerlistenText, BlanksForLineBreaksAndNothingForBlankTexts)
{
    // A pair "\r\n" or "\n\r" counts as one break and gives one blank. Runs are not collapsed:
    // "a\r\n\r\nb" holds two pairs and keeps two blanks.
    const struct
    {
        const char *text;
        const char *kept;
    } cases[] = {
        {"   ", ""},
        {"", ""},
        {"Datum fehlt", "Datum fehlt"},
        {"Datum\r\nfehlt", "Datum fehlt"},
        {"Datum\n\rfehlt", "Datum fehlt"},
        {"Datum\rfehlt\nheute", "Datum fehlt heute"},
        {"a\r\n\r\nb", "a  b"},
        {"a\\r\\nb", "a b"}, // escapes of the message texts become line breaks first
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FehlerlistenText(QString::fromUtf8(c.text)), QString::fromUtf8(c.kept));
    }
}

TEST(FehlerlistenText, IsTranslated)
{
    // The added text belongs to no object, so it stays until ClearLanguageTexts. The check between
    // is an EXPECT, not an ASSERT, so that the clearing is reached even when it fails.
    AddLanguageText(QStringLiteral("Datum fehlt"), QStringLiteral("Date missing"));
    EXPECT_EQ(FehlerlistenText(QStringLiteral("Datum fehlt")), QStringLiteral("Date missing"));
    ClearLanguageTexts();
}

TEST(PlacementFromRow, TakesOnlyWhatFitsTheScreen)
{
    // The far edge is position plus size and may equal the screen: 0 + 1280 passes, while 700 +
    // 600 = 1300 and 500 + 400 = 900 are too much.
    const int screenW = 1280, screenH = 800;
    const struct
    {
        // The three flags are judged separately. A normal window takes its state even when the
        // numbers do not fit, and a maximised one takes nothing else. A dialog takes at most its
        // position.
        const char *why;
        int top, left, width, height, state;
        bool dialog;
        bool setState, setPosition, setSize;
    } cases[] = {
        {"fits", 10, 20, 600, 400, wsNormal, false, true, true, true},
        {"exactly the screen", 0, 0, 1280, 800, wsNormal, false, true, true, true},
        {"wider than the screen", 10, 20, 1300, 400, wsNormal, false, true, false, false},
        {"right edge beyond the screen", 10, 700, 600, 400, wsNormal, false, true, false, false},
        {"lower edge beyond the screen", 500, 20, 600, 400, wsNormal, false, true, false, false},
        {"negative left", 10, -5, 600, 400, wsNormal, false, true, false, false},
        {"maximised, too wide", 10, 20, 1300, 400, wsMaximized, false, true, false, false},
        {"maximised, fits", 10, 20, 600, 400, wsMaximized, false, true, false, false},
        {"dialog: position only", 10, 20, 600, 400, wsMaximized, true, false, true, false},
        {"dialog too wide", 10, 20, 1300, 400, wsNormal, true, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TRecProperties row;
        row.VTop = c.top;
        row.VLeft = c.left;
        row.VWidth = c.width;
        row.VHeight = c.height;
        row.VWindowState = c.state;
        const FormStatePlacement p = PlacementFromRow(row, c.dialog, wsNormal, screenW, screenH);
        EXPECT_EQ(p.SetState, c.setState);
        // Values are compared only where their flag is set; what the others hold is left open.
        if (c.setState)
            EXPECT_EQ(p.WindowState, c.state);
        EXPECT_EQ(p.SetPosition, c.setPosition);
        EXPECT_EQ(p.SetSize, c.setSize);
        if (c.setPosition) {
            EXPECT_EQ(p.Top, c.top);
            EXPECT_EQ(p.Left, c.left);
        }
        if (c.setSize) {
            EXPECT_EQ(p.Width, c.width);
            EXPECT_EQ(p.Height, c.height);
        }
    }
}

TEST(ApplicationExceptionText, NamesAddressAndMessage)
{
    // The address is padded to eight upper-case hex digits, so the six of 0xab12cd become
    // 00AB12CD.
    EXPECT_EQ(ApplicationExceptionText(QStringLiteral("Division durch Null"), 0xab12cdu),
              QStringLiteral("DRO|VANA Fehler!\r\nAdresse: 00AB12CD => Division durch Null"));
}

namespace {

class FrameRules : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("LOGBUCH"), QStringLiteral("BENUTZER"),
                 QStringLiteral("BENUTZERMANDREF"), QStringLiteral("MANDANT")});
    }

    void NeuerBenutzer(const QString &name, const QString &passwort, int stufe)
    {
        // InitSatz comes first so that it cannot overwrite the fields set here. The ASSERT leaves
        // only this helper; the calling test goes on.
        tuBenutzer b;
        b.InitSatz();
        b.Rec.Benutzer = name;
        b.Rec.Passwort = passwort;
        b.Rec.Stufe = stufe;
        b.InsertSatz();
        ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
    }
};

} // namespace

TEST_P(FrameRules, LogbookRowsCarryTenantUserAreaAndLevel)
{
    ASSERT_TRUE(WriteLogbuchEintrag(7, QStringLiteral("meier"), 30,
                                    QStringLiteral("TfoTest: kaputt"),
                                    QStringLiteral("ALLGEMEIN")));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH")), 1);
    // The expected values stand in the where clause, so one wrong column is enough for the message
    // not to be found.
    EXPECT_EQ(Wert(QStringLiteral("Select Meldung from LOGBUCH where Bereich = :B and Stufe = :S "
                                  "and Mandant = :M and Benutzer = :U and Akzeptiert = 0"),
                   {QStringLiteral("ALLGEMEIN"), 30, 7, QStringLiteral("meier")}),
              QStringLiteral("TfoTest: kaputt"));
}

TEST_P(FrameRules, ServiceModeOnlyForAnAdministratorWithHisOwnPassword)
{
    // The two levels lie on either side of the limit: 9000 is accepted, 8999 is refused even with
    // the right password.
    NeuerBenutzer(QStringLiteral("ADMIN"), QStringLiteral("Sonnenschein4"), 9000);
    NeuerBenutzer(QStringLiteral("CHEF"), QStringLiteral("Regenbogen5"), 8999);
    const struct
    {
        const char *user;
        const char *password;
        bool accepted;
    } cases[] = {
        {"ADMIN", "Sonnenschein4", true},
        {"admin", "Sonnenschein4", true}, // user names are kept in upper case
        {"ADMIN", "sonnenschein4", true}, // passwords compare in upper case
        {"ADMIN", "Regenbogen5", false},  // another user's password
        {"ADMIN", "", false},
        {"CHEF", "Regenbogen5", false}, // level below 9000
        {"NIEMAND", "Sonnenschein4", false},
        {"", "Sonnenschein4", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        EXPECT_EQ(ServicePasswortPasst(QString::fromUtf8(c.user), QString::fromUtf8(c.password)),
                  c.accepted);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FrameRules, AllEngines, PrintEngine);

TEST(FormPlacementDatei, OnlyReducedEditionsHaveOne)
{
    // An empty file means there is none. Otherwise a trailing ".exe" is dropped and "FP.INI"
    // appended. The ending "_VPN" counts in any of the spellings tried here, but not without its
    // underscore.
    const struct
    {
        const char *program;
        const char *file;
    } cases[] = {
        {"/opt/drovana/drovana", ""},
        {"/opt/drovana/drovana_VPN.exe", "/opt/drovana/drovana_VPNFP.INI"},
        {"/opt/Nolvo/drovana", "/opt/Nolvo/drovanaFP.INI"},
        {"/opt/nolvo/drovana", ""}, // this name is case-sensitive
        // The reader's program file on Linux is lower case.
        {"/opt/drovana/drovana_vpn", "/opt/drovana/drovana_vpnFP.INI"},
        {"/opt/drovana/Drovana_Vpn", "/opt/drovana/Drovana_VpnFP.INI"},
        {"/opt/drovana/drovanavpn", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(FormPlacementDatei(QString::fromUtf8(c.program)), QString::fromUtf8(c.file));
    }
}

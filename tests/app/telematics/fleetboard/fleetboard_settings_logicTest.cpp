// The checks and saving of the FleetBoard account settings on a SQLite database.

#include "fleetboard_settings_logic.h"
#include "FleetboardTestServer.h"
#include "table_fixture.h"

#include "soap_bindings.h"
#include "tu_Passwortschutz.h"
#include "un_Fehlertexte.h"

using namespace FleetboardTest;

namespace {

// Gives each test an empty account table, a local plain HTTP server and m_e, a complete set of
// entries that passes all checks. Tests copy m_e and spoil single fields, so an expected message
// has one cause.
class FleetboardEinstellungen : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANTFLEETBOARD")});
        if (Stopped())
            return;
        // Saving protects the passwords with this key, so it is set before any test saves.
        // TearDown replaces it with an empty one so that it doesn't carry over into later tests.
        Passwortschutz::SetSchluessel(QByteArray(32, '\x22'));
        m_e.EditMode = 1;
        m_e.Rec.Mandant = 1;
        m_e.Rec.Flottenname = QStringLiteral("Nord");
        m_e.Rec.Aktiv = 1;
        m_e.Rec.WebURL = QStringLiteral("127.0.0.1");
        m_e.Rec.WebPort = m_server.Port();
        m_e.Rec.WebProtokoll = 1;
        m_e.Rec.WebUser = QStringLiteral("dispo");
        // Both fields must hold the same text to pass the repetition check, and it must equal the
        // password the test server accepts, or the login is refused.
        m_e.Rec.WebPasswort = m_e.PasswortWiederholung = QStringLiteral("geheim");
    }
    void TearDown() override
    {
        Passwortschutz::SetSchluessel({});
        TTabellenTest::TearDown();
    }
    // Returns the connection test that PruefeEingaben receives as a callback. It really connects,
    // to the host and port in the record it is handed, so a case can redirect it by changing the
    // record.
    std::function<int(const TRecMandantFleetboard &, QString &)> Test()
    {
        return [](const TRecMandantFleetboard &r, QString &text) {
            TSoapNamespaces ns;
            ns.FleetBoardDaten = QStringLiteral("http://www.fleetboard.com/data");
            return TesteVerbindung(r, ns, 2000, text);
        };
    }
    QStringList Texte(const std::vector<FleetboardEingabeFehler> &f)
    {
        // Keeps the order of the errors, so the comparison in the table also covers their number
        // and sequence.
        QStringList l;
        for (const auto &x : f)
            l << x.Text;
        return l;
    }
    Server m_server;
    FleetboardEingaben m_e;
};

INSTANTIATE_TEST_SUITE_P(SQLite, FleetboardEinstellungen,
                         ::testing::Values(TestEngines::TEngine::SQLite), TestEngines::PrintEngine);

} // namespace

TEST_P(FleetboardEinstellungen, ChecksNamesAndPasswordRepetitions)
{
    QString fehler;
    // A copy is saved, so the table holds this name for tenant 1 while m_e still stands for a new
    // entry. Cases that aim at another check switch to tenant 2 to avoid the duplicate name
    // message.
    FleetboardEingaben stored = m_e;
    ASSERT_GT(saveFleetboard(&m_connection, stored, QStringLiteral("ADMIN"), 46000, fehler), 0)
        << fehler.toStdString();
    const struct
    {
        const char *why;
        std::function<void(FleetboardEingaben &)> change;
        QStringList texts;
    } cases[] = {
        {"empty name",
         [](FleetboardEingaben &e) { e.Rec.Flottenname = QStringLiteral("  "); },
         {QStringLiteral("(359) Flottenname leer")}},
        {"name taken for the tenant",
         [](FleetboardEingaben &) {},
         {QStringLiteral("(360) Flottenname existiert bereits für den aktuellen Mandanten")}},
        {"same name for another tenant", [](FleetboardEingaben &e) { e.Rec.Mandant = 2; }, {}},
        {"password differs in case",
         [](FleetboardEingaben &e) {
             e.Rec.Mandant = 2;
             e.PasswortWiederholung = QStringLiteral("Geheim");
         },
         {QStringLiteral("(362) Benutzer-Passwort und Benutzer-Passwort (Wiederholung) stimmen "
                         "nicht überein !")}},
        {"proxy password differs",
         [](FleetboardEingaben &e) {
             e.Rec.Mandant = 2;
             e.Rec.WebProxyPasswort = QStringLiteral("a");
         },
         {QStringLiteral("(363) Proxy-Passwort und Proxy-Passwort (Wiederholung) stimmen nicht "
                         "überein !")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        FleetboardEingaben e = m_e;
        c.change(e);
        EXPECT_EQ(Texte(PruefeEingaben(&m_connection, e, false, Test())), c.texts);
    }
}

// The server's fault text must appear inside message 364, attached to the URL field. The wrong
// password is entered in both fields, so the repetition check passes and only the connection test
// can object.
TEST_P(FleetboardEinstellungen, AnActiveFleetIsSavedOnlyAfterASuccessfulTest)
{
    FleetboardEingaben e = m_e;
    e.Rec.WebPasswort = e.PasswortWiederholung = QStringLiteral("falsch");
    const auto f = PruefeEingaben(&m_connection, e, true, Test());
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].Text, MessageText(364, {QStringLiteral("Login failed")}));
    EXPECT_EQ(f[0].Control, QStringLiteral("edWebURL"));
    // An inactive fleet needs no test, even when the server cannot be reached.
    e.Rec.Aktiv = 0;
    e.Rec.WebPort = 1;
    EXPECT_TRUE(PruefeEingaben(&m_connection, e, true, Test()).empty());
    EXPECT_TRUE(PruefeEingaben(&m_connection, m_e, true, Test()).empty());
    // One refused and one accepted login. The inactive check points at another port and couldn't
    // be counted here; its empty error list is what shows that no test was required.
    EXPECT_EQ(m_server.OfOperation("login").size(), 2);
}

TEST_P(FleetboardEinstellungen, APlainStoredPasswordIsStoredProtectedAtTheNextSave)
{
    // Direct SQL bypasses the protection and leaves a plain password in the row.
    ASSERT_TRUE(Exec(QStringLiteral(
        "INSERT INTO MANDANTFLEETBOARD (ID, Mandant, Flottenname, Aktiv, WebPasswort, "
        "WebProxyPasswort) VALUES (7, 1, 'Alt', 0, 'klartext', '')")));
    tuMandantFleetboard t(&m_connection);
    t.ID = 7;
    t.ReadSatz();
    ASSERT_EQ(t.Rec.WebPasswort, QStringLiteral("klartext"));
    FleetboardEingaben e;
    e.Rec = t.Rec;
    e.ID = 7;
    e.PasswortWiederholung = e.Rec.WebPasswort;
    QString fehler;
    // Returning 7 shows that the existing row was saved, not a new one added.
    ASSERT_EQ(saveFleetboard(&m_connection, e, QStringLiteral("ADMIN"), 46000, fehler), 7)
        << fehler.toStdString();
    // Reads the raw column, since ReadSatz returns the password in clear text either way. The
    // second ReadSatz below then proves that the protected value can still be turned back.
    const QString stored =
        Wert(QStringLiteral("SELECT WebPasswort FROM MANDANTFLEETBOARD WHERE ID = 7"));
    EXPECT_TRUE(Passwortschutz::IstGeschuetzt(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QLatin1String("klartext")));
    t.ReadSatz();
    EXPECT_EQ(t.Rec.WebPasswort, QStringLiteral("klartext"));
}

/*
 * Runs the window of open visual checks against a real table set, once for each database engine.
 * The fixture fills the tables with three checks, then each test hands the window a session with
 * tenant, user and serial number and steers it from a callback while Execute runs its modal loop.
 * What the callback sees is kept in local variables and compared after the window has closed.
 * Whether accepting has reached the table is read back with plain SQL, past the window. The second
 * test opens the window through a factory, to see which controls come back with their values.
 */
#include "fo_LogbuchFSSichtkontrolle.h"

#include "HvbMain.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QPushButton>
#include <QTableWidget>

using namespace TestEngines;
using TestKit::control;

namespace {

/** Open checks of OTTO in tenant 1 (one without a card row), one of ADMIN. */
class SichtkontrolleFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("EDITFSSICHTKONTROLLE"),
                 QStringLiteral("MANDANT"), QStringLiteral("BENUTZER"),
                 QStringLiteral("PROPERTIES")});
        // A plain return from SetUp does not keep the test body from running, so each test asks
        // Stopped() again before it touches a table.
        if (Stopped())
            return;
        SetUnattendedMode(false);
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname) values (1, 1, 1, 13, "
                            "'DF1', 'DF1', 'Meier', 'Eva')"));
        // The first check is at 8:00 on 2 May 2024. Dates are doubles counted in days, so m_t + 1
        // and m_t + 2 are the same hour on 3 and 4 May.
        m_t = EncodeDateTime(2024, 5, 2, 8);
        Pruefung(1, 1, "OTTO", m_t, "a");
        // KARTEN holds card 1 only, so ID_Karte 99 points to no row.
        Pruefung(2, 99, "OTTO", m_t + 1, "ohne Karte");
        Pruefung(3, 1, "ADMIN", m_t + 2, "c");
        m_mandant.InitSatz();
        m_mandant.Rec.Mandant = 1;
    }

    // Inserts one open check (KZ_Akzeptiert 0) for tenant 1. ASSERT_TRUE needs a void function and
    // leaves just this method, so after a failed insert SetUp goes on with the next row and the
    // test is marked as failed.
    void Pruefung(int id, int karte, const char *benutzer, double datum, const char *bemerkung)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral(
            "insert into EDITFSSICHTKONTROLLE (ID, ID_Karte, Mandant, RFID, Datum, Bemerkung, "
            "KZ_Akzeptiert, Ident_Station, ErfBenutzer) values (:I, :K, 1, 'A1B2', :D, :T, 0, "
            "'Tor 3', :B)"));
        q.ParamByName(QStringLiteral("I")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(datum);
        q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(bemerkung));
        q.ParamByName(QStringLiteral("B")).SetAsString(QString::fromLatin1(benutzer));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    double m_t = 0;
    // Sessions hold a pointer to this record, so it is a member of the fixture and outlives the
    // windows built in the tests.
    tuMandant m_mandant;
};

} // namespace

TEST_P(SichtkontrolleFenster, ThePresetListsTheUsersOpenChecksAndAcceptsThem)
{
    if (Stopped())
        return;
    WindowSession session;
    session.Mandant = &m_mandant;
    session.RecBenutzer.Benutzer = QStringLiteral("OTTO");
    session.RecBenutzer.Stufe = 1000;
    session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
    TfoLogbuchFSSichtkontrolle w(session, nullptr, &m_connection);
    // The preset is in lower case while the rows hold "OTTO": the user is to be found regardless
    // of case.
    w.VorgabeBenutzer = QStringLiteral("otto");
    w.VorgabeMandant = 1;
    // The period runs from a day before the first check to three days after the last. All three
    // checks lie inside it, so a missing row is due to its user or its card, not to its date.
    w.VorgabeVon = m_t - 1;
    w.VorgabeBis = m_t + 5;
    // The start values are the opposite of what is expected below, so the test fails if the
    // callback never runs.
    int zeilen = -1;
    bool akzeptierbar = false, auswahl = true;
    QString bemerkung;
    // Execute comes back only after the window is closed, so the answer has to be in place before
    // the call. The lambda must end with reject(), or the loop would go on.
    TestKit::ModalAnswer<TfoLogbuchFSSichtkontrolle> antwort([&](TfoLogbuchFSSichtkontrolle *f) {
        zeilen = f->Zeilen();
        bemerkung = control<QTableWidget>(f, QStringLiteral("sgDaten"))->item(0, 6)->text();
        akzeptierbar = control<QPushButton>(f, QStringLiteral("bbAkzeptieren"))->isVisible();
        auswahl = control<QPushButton>(f, QStringLiteral("bbAuswahl"))->isVisible();
        // Has to exist before Akzeptieren(), whose question it answers with Yes.
        TestKit::MessageAnswers ja(mrYes);
        f->Akzeptieren();
        f->reject();
    });
    w.Execute(true);
    EXPECT_EQ(zeilen, 1) << "the check without card and ADMIN's check are not listed";
    EXPECT_EQ(bemerkung, QStringLiteral("a"));
    EXPECT_TRUE(akzeptierbar);
    EXPECT_FALSE(auswahl);
    EXPECT_EQ(Anzahl(QStringLiteral("select KZ_Akzeptiert from EDITFSSICHTKONTROLLE where ID = "
                                    "1")),
              9);
    // One of three rows was accepted, which leaves 3 - 1 = 2 open ones: accepting touches the
    // listed check and not those hidden by the filter.
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from EDITFSSICHTKONTROLLE where "
                                    "KZ_Akzeptiert = 0")),
              2);
    EXPECT_EQ(Wert(QStringLiteral("select Ident_Station from EDITFSSICHTKONTROLLE where ID = 1"))
                  .trimmed(),
              QStringLiteral("Tor 3"));
}

// The visual-check logbook keeps its switches, sort order, scope and period per user.
TEST_P(SichtkontrolleFenster, TheSwitchesTheSortTheScopeAndThePeriodAreKeptPerUser)
{
    if (Stopped())
        return;
    TestKit::MessageAnswers antworten(mrOk);
    // The helper gets a factory, the names of the controls and the way to open the window. It
    // returns the names whose value was lost, so a failure prints just these.
    const QStringList nichtBehalten = TestKit::controlsNotKept(
        [this]() -> std::unique_ptr<QWidget> {
            // Each window gets a new session for the same user, so a kept value can't come from an
            // earlier session object.
            WindowSession session;
            session.Mandant = &m_mandant;
            session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
            session.RecBenutzer.Stufe = 9000;
            session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
            return std::make_unique<TfoLogbuchFSSichtkontrolle>(session, nullptr, &m_connection);
        },
        {QStringLiteral("cbMandant"), QStringLiteral("cbSortierung"), QStringLiteral("cbBenutzer"),
         QStringLiteral("cbUmfang"), QStringLiteral("edUmfang"), QStringLiteral("cbDatum"),
         QStringLiteral("edVon"), QStringLiteral("edBis")},
        [](QWidget &w) { static_cast<TfoLogbuchFSSichtkontrolle &>(w).Execute(); });
    EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
}

// Runs every TEST_P of the fixture once for each engine; PrintEngine supplies the engine's part of
// the test name.
INSTANTIATE_TEST_SUITE_P(AllEngines, SichtkontrolleFenster, AllEngines, PrintEngine);

// The check flow of the inspection program on every engine: the driver of a tag, the rows and
// card dates of each decision and mode, the countdown, failures, and two stations at once.

#include "table_fixture.h"
#include "un_FSEinstellungen.h"
#include "un_FSKontrolle.h"
#include "un_FSVorgaenge.h"

#include "tu_hlib.h"

#include <QSqlQuery>

#include <atomic>
#include <set>
#include <thread>

using namespace TestEngines;

namespace {

/** 19 December 2026, 08:30:00. */
const double Jetzt = EncodeDateTime(2026, 12, 19, 8, 30, 0);

// One station of tenant 1 on a set of cards that is built again for each test. The flow's two
// error callbacks feed m_dialoge and m_liste, so a test can tell a message shown as a dialog from
// one that goes to the list.
class FSKontrolle : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("EDITFSSICHTKONTROLLE"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")});
        // A helper cannot end SetUp by itself in GoogleTest, so this asks before any card is
        // inserted.
        if (Stopped())
            return;
        // Tenant 1's driver, a public card of tenant 2, a private card of tenant 2 and a tag
        // registered twice.
        Karte(10, 1, 0, "Muster", "Max", "04A1B2C3D4E5F6", 90);
        Karte(11, 2, 1, "Public", "Paula", "0A0B0C0D", 30);
        Karte(12, 2, 0, "Fremd", "Fritz", "11223344", 90);
        Karte(13, 1, 0, "Doppel", "Eins", "DEADBEEF", 90);
        Karte(14, 1, 0, "Doppel", "Zwei", "DEADBEEF", 90);
        m_flow.Connection = &m_connection;
        m_flow.Mandant = 1;
        m_flow.Benutzer = QStringLiteral("KONTROLLEUR1");
        m_flow.Station = QStringLiteral("PFORTE");
        // With a fixed clock the dates written to the card can be compared with Jetzt and Jetzt
        // plus the card's days.
        m_flow.OnJetzt = [] { return Jetzt; };
        m_flow.OnFehlerDialog = [this](const QString &t) { m_dialoge << t; };
        m_flow.OnFehlerListe = [this](const QString &t) { m_liste << t; };
    }

    // Each arg call fills the lowest placeholders still open, so the calls must keep the order of
    // the numbers. The ID fills %1 in three places: card 10 gets the card number K10 and the ident
    // number I10.
    void Karte(int id, int mandant, int publicKarte, const char *nachname, const char *vorname,
               const char *rfid, int tage)
    {
        Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, FSSKRFID, FSSKTage, "
                            "PublicKarte) VALUES (%1, %2, 1, 1, 'K%1', 'I%1', '%3', '%4', '%5', "
                            "%6, %7)")
                 .arg(id)
                 .arg(mandant)
                 .arg(QLatin1String(nachname), QLatin1String(vorname), QLatin1String(rfid))
                 .arg(tage)
                 .arg(publicKarte));
    }

    // The numbers start at -9 because -1 is a real value here, the card of a check without driver.
    // A field that was never read therefore cannot pass for a stored one.
    struct TZeile
    {
        int Anzahl = 0;
        int Vorgang = -9;
        int KZ = -9;
        int Karte = -9;
        QString Bemerkung;
        QString RFID;
        QString ErfBenutzer;
    };

    // Gives the number of rows and the content of the row with the highest ID, the last one
    // written. Tests that run several cases empty the table before each, so the count belongs to
    // one case.
    TZeile Zeilen()
    {
        TZeile z;
        z.Anzahl = Anzahl(QStringLiteral("SELECT COUNT(*) FROM EDITFSSICHTKONTROLLE"));
        // An empty table has no highest ID to read, so the start values go back as they are.
        if (z.Anzahl == 0)
            return z;
        const QString w = QStringLiteral(
            " FROM EDITFSSICHTKONTROLLE WHERE ID = (SELECT MAX(ID) FROM EDITFSSICHTKONTROLLE)");
        z.Vorgang = Anzahl(QStringLiteral("SELECT Vorgang") + w);
        z.KZ = Anzahl(QStringLiteral("SELECT KZ_Akzeptiert") + w);
        z.Karte = Anzahl(QStringLiteral("SELECT ID_Karte") + w);
        z.Bemerkung = Wert(QStringLiteral("SELECT Bemerkung") + w);
        z.RFID = Wert(QStringLiteral("SELECT RFID") + w);
        z.ErfBenutzer = Wert(QStringLiteral("SELECT ErfBenutzer") + w);
        return z;
    }

    /** A station of tenant 1 in the assignment mode, counting down the seconds. */
    void Station(InspectionFlow &flow, int modus, int sekunden)
    {
        flow.Connection = &m_connection;
        flow.Mandant = 1;
        flow.Benutzer = QStringLiteral("KONTROLLEUR1");
        flow.OnJetzt = [] { return Jetzt; };
        // These flows report into the same list as m_flow, so one check for an empty m_dialoge
        // covers them as well. List messages are not collected for them.
        flow.OnFehlerDialog = [this](const QString &t) { m_dialoge << t; };
        flow.Einstellungen.Sekunden = sekunden;
        flow.Einstellungen.RFIDZuordnung = std::uint8_t(modus);
    }

    // Returns -1 if the card is missing or the query fails, 0 if the column is NULL, and otherwise
    // the date in days. A 0 therefore proves that the card exists and its date was not set.
    double KartenDatum(int id, const char *spalte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        // The alias gives every column the same field name, so the reading below does not depend
        // on which one was asked for.
        q.SetSQL(QStringLiteral("SELECT %1 WERT FROM KARTEN WHERE ID = %2")
                     .arg(QLatin1String(spalte))
                     .arg(id));
        if (!q.Open() || q.Eof())
            return -1;
        return q.FieldByName(QStringLiteral("WERT")).IsNull()
                   ? 0
                   : q.FieldByName(QStringLiteral("WERT")).AsDateTime();
    }

    InspectionFlow m_flow;
    QStringList m_dialoge;
    QStringList m_liste;
};

TEST_P(FSKontrolle, ATagWithoutDriverIsRecordedAtOnceAndHidesAfterTheCountdown)
{
    m_flow.Einstellungen.Sekunden = 3;
    EXPECT_EQ(m_flow.LeserAktualisieren(QStringLiteral("CAFE0001"), false), InspectionFlow::Zeigen);
    // Read before the first Tick: with no driver there is nothing to decide, so the row does not
    // wait for the countdown.
    const TZeile z = Zeilen();
    EXPECT_EQ(z.Anzahl, 1);
    EXPECT_EQ(z.Vorgang, 1);
    EXPECT_EQ(z.KZ, 0);
    EXPECT_EQ(z.Karte, -1);
    EXPECT_EQ(z.Bemerkung, QStringLiteral("RFID-Zuordnung fehlt|Fahrer konnte nicht zugewiesen "
                                          "werden!|"));
    EXPECT_TRUE(m_flow.Erfasst());
    // Three seconds take three ticks: 2 and 1 left keep the display, 0 hides it. The row count
    // afterwards shows that running out adds no second row.
    EXPECT_EQ(m_flow.Tick(), InspectionFlow::Bleibt);
    EXPECT_EQ(m_flow.RestzeitText(), QStringLiteral("Restzeit: 2 Sekunden"));
    EXPECT_EQ(m_flow.Tick(), InspectionFlow::Bleibt);
    EXPECT_EQ(m_flow.Tick(), InspectionFlow::Verbergen);
    EXPECT_EQ(Zeilen().Anzahl, 1);
    // The same tag still lying on the reader is not recorded again.
    m_flow.LeserAktualisieren(QStringLiteral("CAFE0001"), false);
    EXPECT_EQ(Zeilen().Anzahl, 1);
}

TEST_P(FSKontrolle, EachDecisionAndModeWritesItsRowAndCardDates)
{
    struct TFall
    {
        const char *Name;
        int Modus;
        int Entscheidung; // 0 accept, 2 reject, 3 countdown
        int Vorgang;
        const char *Bemerkung;
        bool KarteGeaendert;
    };
    // The modes differ in what silence means: in mode 0 a countdown that runs out rejects (process
    // 3), in mode 1 it accepts (process 0). Mode 2 accepts as soon as the tag is read, so its
    // decision is -1 and matches none of the branches below.
    const TFall faelle[] = {
        {"mode 0 accepted", 0, 0, 0, "akzeptiert|", true},
        {"mode 0 rejected", 0, 2, 2, "Manuell abgelehnt|", false},
        {"mode 0 timed out", 0, 3, 3, "Autom. (nach TimeOut) abgelehnt|", false},
        {"mode 1 accepted", 1, 0, 0, "Automatisch akzeptiert|", true},
        {"mode 1 rejected", 1, 2, 2, "Manuell abgelehnt|", false},
        {"mode 1 timed out", 1, 3, 0, "Automatisch akzeptiert|", true},
        {"mode 2 at once", 2, -1, 0, "Automatisch akzeptiert|", true},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        // The cases share one database, so the rows and the card dates of the case before must go.
        // Otherwise the count would not be 1, and a rejection would find the dates of an earlier
        // acceptance.
        Exec(QStringLiteral("DELETE FROM EDITFSSICHTKONTROLLE"));
        Exec(QStringLiteral("UPDATE KARTEN SET FSSKDatum = NULL, FSSKLtzDatum = NULL, "
                            "FSSKLtzBenutzer = NULL"));
        InspectionFlow flow;
        Station(flow, f.Modus, 2);
        EXPECT_EQ(flow.LeserAktualisieren(QStringLiteral("04A1B2C3D4E5F6"), false),
                  InspectionFlow::Zeigen);
        EXPECT_TRUE(flow.FahrerGefunden());
        if (f.Entscheidung == 0)
            EXPECT_EQ(flow.Akzeptieren(), InspectionFlow::Verbergen);
        else if (f.Entscheidung == 2)
            EXPECT_EQ(flow.Ablehnen(), InspectionFlow::Verbergen);
        else if (f.Entscheidung == 3) {
            // A found driver in modes 0 and 1 leaves the check pending: nothing is written until
            // the second tick ends the countdown of two.
            EXPECT_EQ(Zeilen().Anzahl, 0);
            EXPECT_EQ(flow.Tick(), InspectionFlow::Bleibt);
            EXPECT_EQ(flow.Tick(), InspectionFlow::Verbergen);
        }
        // The countdown of a recorded check writes nothing more.
        while (flow.CountdownLaeuft())
            flow.Tick();
        const TZeile z = Zeilen();
        EXPECT_EQ(z.Anzahl, 1);
        EXPECT_EQ(z.Vorgang, f.Vorgang);
        // The accepted flag follows from the process code: 0 gives 1, every other code in the
        // table gives 0.
        EXPECT_EQ(z.KZ, f.Vorgang == 0 ? 1 : 0);
        EXPECT_EQ(z.Karte, 10);
        EXPECT_EQ(z.Bemerkung, QString::fromUtf8(f.Bemerkung));
        // The user KONTROLLEUR1 is cut to the width of its column, ten characters in the check row
        // and eight on the card.
        EXPECT_EQ(z.ErfBenutzer, QStringLiteral("KONTROLLEU"));
        if (f.KarteGeaendert) {
            EXPECT_NEAR(KartenDatum(10, "FSSKLtzDatum"), Jetzt, 1e-5);
            // Card 10 was inserted with 90 days, so its next check is due 90 days after this one.
            // The tolerance of 1e-5 days is just under a second.
            EXPECT_NEAR(KartenDatum(10, "FSSKDatum"), Jetzt + 90, 1e-5);
            EXPECT_EQ(Wert(QStringLiteral("SELECT FSSKLtzBenutzer FROM KARTEN WHERE ID = 10")),
                      QStringLiteral("KONTROLL"));
        } else {
            EXPECT_EQ(KartenDatum(10, "FSSKDatum"), 0);
        }
        EXPECT_TRUE(m_dialoge.isEmpty()) << m_dialoge.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(FSKontrolle, NoSecondsNeverEndsAPendingCheckAndARemarkRestartsTheCountdown)
{
    // Zero seconds means no countdown at all, not one that has already run out, so ticks neither
    // decide nor write anything.
    m_flow.Einstellungen.Sekunden = 0;
    m_flow.LeserAktualisieren(QStringLiteral("04A1B2C3D4E5F6"), false);
    EXPECT_FALSE(m_flow.CountdownLaeuft());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_flow.Tick(), InspectionFlow::Bleibt);
    EXPECT_EQ(Zeilen().Anzahl, 0);
    EXPECT_FALSE(m_flow.Erfasst());

    // The new setting reaches the check already on display, and typing a remark is what starts the
    // countdown with it.
    m_flow.Einstellungen.Sekunden = 3;
    m_flow.Tick();
    m_flow.BemerkungGeaendert(QStringLiteral("Führerschein abgelaufen"));
    EXPECT_TRUE(m_flow.CountdownLaeuft());
    EXPECT_EQ(m_flow.Restzeit(), 3);
    // Brings the rest down to 2, so that the 3 expected after the next remark can only come from a
    // restart.
    m_flow.Tick();
    m_flow.BemerkungGeaendert(QStringLiteral("Führerschein abgelaufen!"));
    EXPECT_EQ(m_flow.Restzeit(), 3);
    // The remark typed is stored after the code's text.
    EXPECT_EQ(m_flow.Ablehnen(), InspectionFlow::Verbergen);
    EXPECT_EQ(Zeilen().Bemerkung, QStringLiteral("Manuell abgelehnt|Führerschein abgelaufen!|"));
}

TEST_P(FSKontrolle, ARemarkTypedBeforeTheDecisionIsStoredAfterTheCodesText)
{
    struct TFall
    {
        const char *Name;
        int Modus;
        int Entscheidung; // 0 accept, 2 reject, 3 countdown
        const char *Bemerkung;
        const char *Gespeichert;
    };
    // A line break in the remark is stored as the same separator that ends the code's text, so a
    // remark of two lines gives three parts.
    const TFall faelle[] = {
        {"accepted", 0, 0, "Foto unscharf", "akzeptiert|Foto unscharf|"},
        {"rejected", 0, 2, "Führerschein abgelaufen", "Manuell abgelehnt|Führerschein abgelaufen|"},
        {"timed out", 0, 3, "Fahrer ging weiter",
         "Autom. (nach TimeOut) abgelehnt|Fahrer ging weiter|"},
        {"accepted automatically", 1, 3, "Klasse CE", "Automatisch akzeptiert|Klasse CE|"},
        {"two lines", 0, 0, "Foto unscharf\nKlasse CE fehlt",
         "akzeptiert|Foto unscharf|Klasse CE fehlt|"},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        Exec(QStringLiteral("DELETE FROM EDITFSSICHTKONTROLLE"));
        InspectionFlow flow;
        // One second, so that a single Tick is enough to reach the automatic decision.
        Station(flow, f.Modus, 1);
        flow.LeserAktualisieren(QStringLiteral("04A1B2C3D4E5F6"), false);
        flow.BemerkungGeaendert(QString::fromUtf8(f.Bemerkung));
        // Before a decision the memo holds just what was typed; the code's text is put in front
        // when the check is decided.
        EXPECT_EQ(flow.Bemerkung(), QString::fromUtf8(f.Bemerkung));
        if (f.Entscheidung == 0)
            EXPECT_EQ(flow.Akzeptieren(), InspectionFlow::Verbergen);
        else if (f.Entscheidung == 2)
            EXPECT_EQ(flow.Ablehnen(), InspectionFlow::Verbergen);
        else
            EXPECT_EQ(flow.Tick(), InspectionFlow::Verbergen);
        EXPECT_EQ(Zeilen().Anzahl, 1);
        EXPECT_EQ(Zeilen().Bemerkung, QString::fromUtf8(f.Gespeichert));
    }
    EXPECT_TRUE(m_dialoge.isEmpty()) << m_dialoge.join(QLatin1Char('\n')).toStdString();
}

TEST_P(FSKontrolle, TheMemoShownAfterAFailedDecisionKeepsTheRemarkForTheNext)
{
    m_flow.Einstellungen.Sekunden = 5;
    m_flow.LeserAktualisieren(QStringLiteral("04A1B2C3D4E5F6"), true);
    m_flow.BemerkungGeaendert(QStringLiteral("Foto unscharf"));
    // With the card gone, accepting fails because it has to update the card, while rejecting does
    // not touch the card and still goes through.
    Exec(QStringLiteral("DELETE FROM KARTEN WHERE ID = 10"));
    EXPECT_EQ(m_flow.Akzeptieren(), InspectionFlow::Bleibt);
    // The failed attempt leaves its code text as the first line of the memo. The next decision
    // must take that line out again, or the row would read "Manuell abgelehnt|akzeptiert|" before
    // the remark.
    EXPECT_EQ(m_flow.Bemerkung(), QStringLiteral("akzeptiert\nFoto unscharf"));
    // The staff adds to the memo as it stands, then rejects: one code's text, the whole remark.
    m_flow.BemerkungGeaendert(QStringLiteral("akzeptiert\nFoto unscharf, Name falsch"));
    EXPECT_EQ(m_flow.Ablehnen(), InspectionFlow::Verbergen);
    EXPECT_EQ(Zeilen().Bemerkung, QStringLiteral("Manuell abgelehnt|Foto unscharf, Name falsch|"));
}

TEST_P(FSKontrolle, TheLongestRemarkFitsWholeBesideTheLongestCodeText)
{
    m_flow.Einstellungen.Sekunden = 1;
    m_flow.LeserAktualisieren(QStringLiteral("04A1B2C3D4E5F6"), true);
    // The column holds 256 characters; the longest text in front is that of a tag without
    // driver, "RFID-Zuordnung fehlt|Fahrer konnte nicht zugewiesen werden!|" (60), and the
    // remark's last line is followed by "|".
    EXPECT_EQ(m_flow.BemerkungMax(), 256 - 60 - 1);
    m_flow.BemerkungGeaendert(QString(300, QLatin1Char('x')));
    // Of the 300 characters typed, the first 195 stay; the rest is cut when the remark is taken
    // over and not when it is saved.
    EXPECT_EQ(m_flow.Bemerkung(), QString(m_flow.BemerkungMax(), QLatin1Char('x')));
    EXPECT_EQ(m_flow.Tick(), InspectionFlow::Verbergen);
    // The timeout text has 32 characters with its separator, so 32 + 195 + 1 = 228 fit the column
    // of 256 without loss.
    EXPECT_EQ(Zeilen().Bemerkung, QStringLiteral("Autom. (nach TimeOut) abgelehnt|") +
                                      QString(256 - 60 - 1, QLatin1Char('x')) + QLatin1Char('|'));
}

TEST_P(FSKontrolle, OnlyTheTenantsAndPublicCardsNameADriverAndADoubleTagNone)
{
    // One field table serves all the searches, so the driver's values are checked right after the
    // search that filled them.
    TArFelder felder = FahrerFeldtabelle();
    QString fehler;
    EXPECT_EQ(findDriver(&m_connection, 1, QStringLiteral("0A0B0C0D"), felder, fehler),
              TFahrerSuche::Gefunden);
    // Position 0 holds the surname, 7 the days until the next check and 11 the card's ID, here
    // those of the public card that belongs to tenant 2.
    EXPECT_EQ(felder.at(0).Wert, QStringLiteral("Public"));
    EXPECT_EQ(felder.at(7).Wert, QStringLiteral("30"));
    EXPECT_EQ(felder.at(11).Wert, QStringLiteral("11"));
    // The same tag gives two answers: the private card of tenant 2 is no driver for tenant 1 but
    // is found for its own tenant.
    EXPECT_EQ(findDriver(&m_connection, 1, QStringLiteral("11223344"), felder, fehler),
              TFahrerSuche::KeinFahrer);
    EXPECT_EQ(findDriver(&m_connection, 2, QStringLiteral("11223344"), felder, fehler),
              TFahrerSuche::Gefunden);
    EXPECT_EQ(findDriver(&m_connection, 1, QStringLiteral("DEADBEEF"), felder, fehler),
              TFahrerSuche::Mehrdeutig);

    // A double tag is refused with a message and recorded as a tag without driver.
    m_flow.LeserAktualisieren(QStringLiteral("DEADBEEF"), false);
    EXPECT_FALSE(m_flow.FahrerGefunden());
    // The message goes to the list and not to a dialog, and the check is still recorded, with
    // process 1 and card -1.
    EXPECT_EQ(m_liste, QStringList{QStringLiteral("RFID ist mehreren Fahrerkarten zugeordnet!")});
    EXPECT_EQ(Zeilen().Vorgang, 1);
    EXPECT_EQ(Zeilen().Karte, -1);
}

TEST_P(FSKontrolle, AFailedCardUpdateWritesNoRowAndMovesNoDate)
{
    m_flow.Einstellungen.Sekunden = 5;
    m_flow.LeserAktualisieren(QStringLiteral("04A1B2C3D4E5F6"), true);
    // The card goes meanwhile: the row and the card update fail together.
    Exec(QStringLiteral("DELETE FROM KARTEN WHERE ID = 10"));
    // The check row and the card dates belong together: if the card cannot be updated, the row
    // must not remain either, or an accepted check would stand without its dates.
    EXPECT_EQ(m_flow.Akzeptieren(), InspectionFlow::Bleibt);
    EXPECT_EQ(Zeilen().Anzahl, 0);
    // Fatal on purpose, because first() on an empty list below would be undefined.
    ASSERT_EQ(m_dialoge.size(), 1);
    EXPECT_TRUE(m_dialoge.first().startsWith(
        QStringLiteral("Fehler beim Aktualisieren Stammdaten Fahrer: ")));
    EXPECT_EQ(m_liste, QStringList{QStringLiteral("Fahrer konnte nicht modifiziert werden!")});
    // The check stays open with accepting still enabled, so the staff can try again or reject.
    EXPECT_FALSE(m_flow.Erfasst());
    EXPECT_TRUE(m_flow.AkzeptierenAktiv());
    // Rejecting still works: the check is recorded once.
    EXPECT_EQ(m_flow.Ablehnen(), InspectionFlow::Verbergen);
    EXPECT_EQ(Zeilen().Anzahl, 1);
    EXPECT_EQ(Zeilen().Vorgang, 2);
}

TEST_P(FSKontrolle, AFailedInsertIsReportedAndNotCounted)
{
    // A table of another shape: the insert fails (a missing table would be made anew).
    Exec(QStringLiteral("DROP TABLE EDITFSSICHTKONTROLLE"));
    Exec(QStringLiteral("CREATE TABLE EDITFSSICHTKONTROLLE (ID INTEGER NOT NULL)"));
    m_flow.Einstellungen.Sekunden = 1;
    // A tag without driver is written at once, so the first failure and its dialog come from this
    // call and not from the countdown.
    m_flow.LeserAktualisieren(QStringLiteral("CAFE0002"), false);
    EXPECT_FALSE(m_flow.Erfasst());
    ASSERT_FALSE(m_dialoge.isEmpty());
    EXPECT_TRUE(
        m_dialoge.first().startsWith(QStringLiteral("Fehler beim Speichern des Vorgangs: ")));
    // The countdown tries again and keeps the tag's code.
    EXPECT_EQ(m_flow.Tick(), InspectionFlow::Bleibt);
    // The tick that would have ended the countdown failed on the same insert: the display stays, a
    // second dialog is added, and the process remains 1 instead of turning into a timeout.
    EXPECT_EQ(m_flow.Vorgang(), 1);
    EXPECT_EQ(m_dialoge.size(), 2);
}

TEST_P(FSKontrolle, TwoStationsRecordingAtOnceGetDistinctIDs)
{
    if (GetParam() == TEngine::SQLite)
        GTEST_SKIP() << "one writer at a time on the embedded database";
    constexpr int ProStation = 15;
    // Both threads count their failures here, and the test judges the sum once they are done.
    std::atomic<int> fehler{0};
    std::vector<std::thread> stationen;
    for (int s = 0; s < 2; ++s)
        stationen.emplace_back([&, s] {
            // Each station has a connection of its own, so the IDs are drawn by two sessions
            // competing on the server.
            THvbConnection verbindung;
            m_db->Configure(verbindung);
            if (!verbindung.Connect()) {
                ++fehler;
                return;
            }
            for (int i = 0; i < ProStation; ++i) {
                TRecEditFSSichtkontrolle rec;
                rec.Mandant = 1;
                rec.RFID = QStringLiteral("04A1B2C3D4E5F6");
                // Both stations write checks for the same card, so they meet on its row as well as
                // on the ID.
                rec.ID_Karte = 10;
                rec.Vorgang = 0;
                rec.KZ_Akzeptiert = 1;
                rec.Ident_Station = QStringLiteral("S%1").arg(s);
                rec.ErfDatum = Jetzt;
                QString text;
                if (writeCheck(&verbindung, rec, true, QStringLiteral("U"), text) !=
                    TSchreibFehler::Keiner)
                    ++fehler;
            }
            verbindung.Disconnect();
        });
    for (std::thread &t : stationen)
        t.join();
    EXPECT_EQ(fehler, 0);
    // Two stations with 15 checks each make 30. The distinct count shows that no ID was given
    // twice, the plain count that no row was lost or written twice.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM EDITFSSICHTKONTROLLE")),
              2 * ProStation);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EDITFSSICHTKONTROLLE")), 2 * ProStation);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, FSKontrolle, AllEngines, PrintEngine);

} // namespace

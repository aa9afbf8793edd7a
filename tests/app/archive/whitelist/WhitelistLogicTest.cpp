// The whitelist's rules on every engine: the checks of an entry, the update from the master
// data with its logbook row, and the series tenant assignment.
#include "WhitelistFixture.h"

#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QThread>

using namespace TestEngines;

namespace {

class Whitelist : public TWhitelistTest
{
};

INSTANTIATE_TEST_SUITE_P(Engines, Whitelist, AllEngines, PrintEngine);

QString Texte(const QList<WhitelistPruefung> &p)
{
    QStringList t;
    for (const auto &x : p)
        t << x.Text.left(5) + QLatin1Char('@') + x.Fokus;
    return t.join(QLatin1Char(' '));
}

} // namespace

// Each check of the edit window names its message and the control to focus.
TEST_P(Whitelist, ChecksOfAnEntry)
{
    Eintrag(0, QStringLiteral("DF00000012345600"), 1);
    const int vorhanden = Eintrag(1, QStringLiteral("B-XY 1"), 2);
    Fahrzeug(QStringLiteral("B-XY 2"), QStringLiteral("VINB-XY 1"), 2, 0, 0);
    const struct
    {
        const char *why;
        int modus;
        int bereich;
        int mandant;
        const char *nummer;
        const char *vin;
        const char *erwartet;
    } faelle[] = {
        {"tenant 0", 1, 0, 0, "DF00000099999900", "", "(013)@edMandant"},
        {"tenant missing", 1, 0, 7, "DF00000099999900", "", "(003)@edMandant"},
        {"15 characters", 1, 0, 1, "DF0000009999990", "", "(040)@edKartenNr"},
        {"17 characters", 1, 0, 1, "DF000000999999000", "", "(040)@edKartenNr"},
        {"blanks only", 1, 0, 1, "                ", "", "(040)@edKartenNr"},
        {"card known, new", 1, 0, 2, "DF00000012345600", "", "(041)@edKartenNr"},
        {"card known, copy", 2, 0, 2, "DF00000012345600", "", "(041)@edKartenNr"},
        {"vehicle without number", 1, 1, 1, "", "", "(054)@edKfzNr"},
        {"vehicle's VIN known", 1, 1, 1, "B-XY 2", "VINB-XY 1", "(053)@edKfzVIN"},
        {"vehicle without VIN", 1, 1, 1, "B-NEU 1", "", ""},
        {"new card", 1, 0, 2, "DF00000099999900", "", ""},
        {"series: tenant only", 4, 0, 0, "", "", "(013)@edMandant"},
    };
    WhitelistEintrag e(&m_connection);
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        TRecWhitelistAutoimport rec;
        rec.Mandant = f.mandant;
        (f.bereich == 0 ? rec.KartenNr : rec.KfzNr) = QString::fromLatin1(f.nummer);
        EXPECT_EQ(Texte(e.check(f.modus, f.bereich, rec, 0, QString::fromLatin1(f.vin), 0)),
                  QLatin1String(f.erwartet));
    }
    EXPECT_GT(vorhanden, 0);
}

// An edit is refused when another user changed (117) or deleted (118) the entry meanwhile, and
// accepts the entry's own card number.
TEST_P(Whitelist, EditSeesChangesOfOthers)
{
    const int id = Eintrag(0, QStringLiteral("DF00000012345600"), 1);
    WhitelistEintrag e(&m_connection);
    e.Tabelle().ID = id;
    e.Tabelle().ReadSatz();
    TRecWhitelistAutoimport rec = e.Tabelle().Rec;
    const double gelesen = rec.UpdDatum;
    EXPECT_EQ(Texte(e.check(0, 0, rec, id, {}, gelesen)), QString());

    WhitelistEintrag anderer(&m_connection);
    TRecWhitelistAutoimport r2 = rec;
    r2.Nachname = QStringLiteral("Meier");
    QThread::msleep(1100);
    ASSERT_TRUE(anderer.Update(id, r2, QStringLiteral("ANDERER")));
    EXPECT_EQ(Texte(e.check(0, 0, rec, id, {}, gelesen)), QStringLiteral("(117)@"));
    ASSERT_TRUE(anderer.Delete(id));
    EXPECT_EQ(Texte(e.check(0, 0, rec, id, {}, gelesen)), QStringLiteral("(118)@"));
}

// The update from the master data takes driver and workshop cards, or active vehicles with a
// digital tachograph; a second run inserts nothing, an entry keeps the tenant given by hand
// while its names follow the master data, and a logbook row tells how many rows were done.
TEST_P(Whitelist, UpdateFromTheMasterData)
{
    Karte(QStringLiteral("DF00000000000100"), 1, 1, QStringLiteral("Fahrer"));
    Karte(QStringLiteral("DF00000000000200"), 2, 2, QStringLiteral("Werkstatt"));
    Karte(QStringLiteral("DF00000000000300"), 3, 1, QStringLiteral("Kontrolle"));
    Karte(QStringLiteral("DF00000000000400"), 4, 1, QStringLiteral("Unternehmen"));
    EXPECT_EQ(refreshWhitelist(&m_connection, 0, QStringLiteral("TESTER")), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT IdentKennung FROM WHITELISTAUTOIMPORT WHERE KartenNr = "
                                  "'DF00000000000100'"))
                  .trimmed(),
              QStringLiteral("D12345678"));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM WHITELISTAUTOIMPORT")), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Meldung FROM LOGBUCH WHERE Bereich = 'UPDWHITELIST'"))
                  .trimmed(),
              QStringLiteral("Aktualisierung der Whitelist: 2 Fahrer"));

    ASSERT_TRUE(Exec(QStringLiteral("UPDATE WHITELISTAUTOIMPORT SET Mandant = 2 WHERE KartenNr = "
                                    "'DF00000000000100'")));
    ASSERT_TRUE(Exec(QStringLiteral(
        "UPDATE KARTEN SET Nachname = 'Neuname' WHERE Kartennummer = 'DF00000000000100'")));
    EXPECT_EQ(refreshWhitelist(&m_connection, 0, QStringLiteral("TESTER")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM WHITELISTAUTOIMPORT")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM WHITELISTAUTOIMPORT WHERE KartenNr = "
                                    "'DF00000000000100'")),
              2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Nachname FROM WHITELISTAUTOIMPORT WHERE KartenNr = "
                                  "'DF00000000000100'"))
                  .trimmed(),
              QStringLiteral("Neuname"));
    // Tenant 2 has no identification: the entry now carries none.
    EXPECT_EQ(Wert(QStringLiteral("SELECT IdentKennung FROM WHITELISTAUTOIMPORT WHERE KartenNr = "
                                  "'DF00000000000100'"))
                  .trimmed(),
              QString());

    // Vehicles: only status 0 with a digital tachograph; no vehicle, no logbook row.
    EXPECT_EQ(refreshWhitelist(&m_connection, 1, QStringLiteral("TESTER")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = "
                                    "'UPDWHITELIST'")),
              2);
    Fahrzeug(QStringLiteral("M-AB 1"), QStringLiteral("WDB11111111111111"), 1, 0, 0);
    Fahrzeug(QStringLiteral("M-AB 2"), QStringLiteral("WDB22222222222222"), 1, 1, 0);
    Fahrzeug(QStringLiteral("M-AB 3"), QStringLiteral("WDB33333333333333"), 1, 0, 1);
    EXPECT_EQ(refreshWhitelist(&m_connection, 1, QStringLiteral("TESTER")), 1);
    EXPECT_EQ(
        Wert(QStringLiteral("SELECT VIN FROM WHITELISTAUTOIMPORT WHERE Bereich = 1")).trimmed(),
        QStringLiteral("WDB11111111111111"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Meldung FROM LOGBUCH WHERE Bereich = 'UPDWHITELIST' "
                                  "AND Meldung LIKE '%Fahrzeuge%'"))
                  .trimmed(),
              QStringLiteral(
                  "Aktualisierung der Whitelist: 1 aktive Fahrzeuge mit Digitalem Kontrollgerät"));
}

// A series run writes each entry once with the new tenant and keeps VIN and creation data; the
// tenant without identification takes the one given, and the card master record follows.
TEST_P(Whitelist, SeriesAssignmentKeepsWhatIsStored)
{
    const int k1 = Karte(QStringLiteral("DF00000000000500"), 1, 1, QStringLiteral("Alt"));
    QList<int> ids;
    for (const char *nr : {"DF00000000000500", "DF00000000000600", "DF00000000000700"})
        ids << Eintrag(0, QString::fromLatin1(nr), 0);
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE WHITELISTAUTOIMPORT SET VIN = 'KEEP', Export3 = 1")));
    const QString erf =
        Wert(QStringLiteral("SELECT ErfBenutzer FROM WHITELISTAUTOIMPORT WHERE ID = :I"), {ids[0]});
    int schritte = 0;
    WhitelistEintrag e(&m_connection);
    EXPECT_EQ(e.Serienzuweisung(ids, 0, 2, QStringLiteral("D99999999"), QStringLiteral("SERIE"),
                                [&](int n) { schritte = n; }),
              3);
    EXPECT_EQ(schritte, 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM WHITELISTAUTOIMPORT WHERE Mandant = 2 "
                                    "AND VIN = 'KEEP' AND Export3 = 0 AND UpdBenutzer = 'SERIE'")),
              3);
    EXPECT_EQ(
        Wert(QStringLiteral("SELECT ErfBenutzer FROM WHITELISTAUTOIMPORT WHERE ID = :I"), {ids[0]}),
        erf);
    EXPECT_EQ(Wert(QStringLiteral("SELECT IdentKennung FROM MANDANT WHERE Mandant = 2")).trimmed(),
              QStringLiteral("D99999999"));
    // The card has no data in its tenant: it moves to the entry's tenant.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM KARTEN WHERE ID = :I"), {k1}), 2);
}

// The series assignment needs several rows, the default language and rows without a tenant.
TEST(WhitelistRules, SeriesAssignmentAndListQuery)
{
    const struct
    {
        QList<int> mandanten;
        bool deutsch;
        bool moeglich;
        bool meldung;
    } faelle[] = {
        {{0, 0, 0}, true, true, false}, {{0, 1, 0}, true, false, true}, {{0}, true, false, false},
        {{0, 0}, false, false, false},  {{}, true, false, false},
    };
    for (const auto &f : faelle) {
        QString fehler;
        EXPECT_EQ(SerienzuweisungMoeglich(f.mandanten, f.deutsch, &fehler), f.moeglich);
        EXPECT_EQ(fehler, f.meldung ? MessageText(401) : QString());
    }
    EXPECT_EQ(MessageText(401),
              QStringLiteral("(401) Serienupdate nur mit noch nicht zugewiesenen Mandanten (=0) "
                             "möglich"));
    EXPECT_EQ(SerienzuweisungListe({QStringLiteral("Kennzeichen")},
                                   {{QStringLiteral("7"), QStringLiteral("B-XY 1")}}),
              (QStringList{QStringLiteral(";Kennzeichen;"), QStringLiteral("7;B-XY 1;")}));
    EXPECT_EQ(WhitelistUebersichtSQL(WhitelistFilter::NichtZugewiesen, QString(), 4, true),
              QStringLiteral("Select WHITELISTAUTOIMPORT.*, MANDANT.Name from WHITELISTAUTOIMPORT "
                             "left join MANDANT on WHITELISTAUTOIMPORT.Mandant = MANDANT.Mandant "
                             "Where WHITELISTAUTOIMPORT.Bereich = :Bereich and "
                             "WHITELISTAUTOIMPORT.Mandant = 0 Order by WHITELISTAUTOIMPORT.Mandant "
                             " desc "));
    const int spalten[][2] = {{0, 0}, {1, 0}, {2, 1},  {3, 2},  {4, 3},
                              {5, 4}, {6, 5}, {7, -1}, {8, -1}, {9, 6}};
    for (const auto &s : spalten)
        EXPECT_EQ(WhitelistSuchfeldDerSpalte(s[0]), s[1]) << s[0];
    for (int art = 0; art <= 6; ++art)
        EXPECT_EQ(WhitelistServerDatenbank(art), art >= 2 && art <= 5) << art;
}

#include "fo_Logbuch_logic.h"

#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QTemporaryDir>

using namespace TestEngines;

namespace {

LogbuchAuswahl Administrator()
{
    LogbuchAuswahl a;
    a.Benutzerstufe = 9000;
    a.Login = QStringLiteral("ADMIN");
    a.AktuellerMandant = 1;
    return a;
}

TRecEinstellungenLogbuch Erlaubt(bool anzeige, bool reorganisation)
{
    TRecEinstellungenLogbuch e;
    e.AnzeigeErlaubt = anzeige;
    e.ManuelleReorganisation = reorganisation;
    return e;
}

} // namespace

TEST(LogbuchStufen, ClassesFollowTheLevelBounds)
{
    const struct
    {
        int stufe;
        int klasse;
        const char *text;
    } cases[] = {
        {0, 0, "00-09 Hinweis"},     {9, 0, "00-09 Hinweis"},     {10, 1, "10-19 Info"},
        {19, 1, "10-19 Info"},       {20, 2, "20-29 Warnung"},    {29, 2, "20-29 Warnung"},
        {30, 3, "30-99 Fehler!"},    {99, 3, "30-99 Fehler!"},    {100, 4, "9000  Sonstige"},
        {9000, 4, "9000  Sonstige"}, {9999, 4, "9000  Sonstige"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stufe);
        EXPECT_EQ(LogbuchStufenKlasse(c.stufe), c.klasse);
        EXPECT_EQ(LogbuchStufenText(c.klasse), QString::fromUtf8(c.text));
    }
}

TEST(LogbuchBereiche, StoredCodesShowTheirTextAndUnknownOnesStayAsStored)
{
    EXPECT_EQ(LogbuchBereiche().front().Code, std::string("DATABASE"));
    EXPECT_EQ(LogbuchBereiche().back().Code, std::string("CONTAINER"));
    EXPECT_EQ(LogbuchBereichText(QStringLiteral("deletekarte")),
              QStringLiteral("Fahrerkarte gelöscht"));
    EXPECT_EQ(LogbuchBereichText(QStringLiteral("CONTROLCARDREORG")),
              QStringLiteral("Kontrollkarten-Reorganisation"));
    EXPECT_EQ(LogbuchBereichText(QStringLiteral("Eigenes")), QStringLiteral("Eigenes"));
}

TEST(LogbuchAuswahl, PlausibilityNamesEachFault)
{
    const double heute = EncodeDateTime(2024, 3, 15);
    const auto mit = [&](const std::function<void(LogbuchAuswahl &)> &f) {
        LogbuchAuswahl a = Administrator();
        f(a);
        return a;
    };
    const struct
    {
        const char *why;
        LogbuchAuswahl auswahl;
        int variante;
        TRecEinstellungenLogbuch einstellungen;
        QStringList fehler;
    } cases[] = {
        {"nothing to object", Administrator(), 0, Erlaubt(true, false), {}},
        {"user box ticked, no user",
         mit([](LogbuchAuswahl &a) { a.Benutzer = QStringList(); }),
         0,
         Erlaubt(true, true),
         {QStringLiteral("(337) Keinen Benutzer ausgewählt")}},
        {"area box ticked, no area",
         mit([](LogbuchAuswahl &a) { a.Bereiche = QStringList(); }),
         0,
         Erlaubt(true, true),
         {QStringLiteral("(338) Keinen Bereich ausgewählt")}},
        {"level box ticked, no level",
         mit([](LogbuchAuswahl &a) { a.Stufen = QList<int>(); }),
         0,
         Erlaubt(true, true),
         {QStringLiteral("(339) Keine Stufe ausgewählt")}},
        {"bis a day before von",
         mit([&](LogbuchAuswahl &a) {
             a.Zeitraum = {{heute, heute - 1 + 0.9}};
         }),
         0,
         Erlaubt(true, true),
         {QStringLiteral("(050) \"Datum von\" ist größer als \"Datum bis\"")}},
        {"same day, earlier time: dates only are compared",
         mit([&](LogbuchAuswahl &a) {
             a.Zeitraum = {{heute + 0.8, heute + 0.1}};
         }),
         0,
         Erlaubt(true, true),
         {}},
        {"display not permitted",
         Administrator(),
         0,
         Erlaubt(false, true),
         {QStringLiteral("(365) Benutzer für die Variante \"Anzeige/Druck\" nicht zugelassen !")}},
        {"reorganisation not permitted",
         Administrator(),
         1,
         Erlaubt(true, false),
         {QStringLiteral("(366) Benutzer für die Variante \"Reorganisation\" nicht zugelassen !")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(checkLogbookSelection(c.auswahl, c.variante, c.einstellungen), c.fehler);
    }
}

TEST(LogbuchAuswahl, PermissionsAreCheckedInAnotherLanguageToo)
{
    AddLanguageText(QStringLiteral("Keine Auswahl (alle Daten)"), QStringLiteral("No selection"));
    const QStringList fehler = checkLogbookSelection(Administrator(), 1, Erlaubt(true, false));
    ClearLanguageTexts();
    ASSERT_EQ(fehler.size(), 1);
    EXPECT_TRUE(fehler.front().startsWith(QStringLiteral("(366)")));
}

TEST(LogbuchAuswahl, SelectFollowsModeDateAndSorting)
{
    LogbuchAuswahl a = Administrator();
    EXPECT_EQ(LogbuchSQL(a), QStringLiteral("Select * from LOGBUCH Order by DatumZeit"));
    a.Sortierung = 3;
    a.Zeitraum = {{1.0, 2.0}};
    EXPECT_EQ(LogbuchSQL(a), QStringLiteral("Select * from LOGBUCH  where DatumZeit between "
                                            ":DatumVon and :DatumBis Order by Bereich, DatumZeit"));
    a.AkzeptierModus = true;
    a.Sortierung = 5;
    EXPECT_EQ(LogbuchSQL(a),
              QStringLiteral("Select * from LOGBUCH Where Bereich = :Bereich and Akzeptiert = "
                             ":Akzeptiert  and DatumZeit between :DatumVon and :DatumBis Order by "
                             "Meldung, DatumZeit"));
}

TEST(LogbuchAuswahl, ReorganisationWritesSixLines)
{
    LogbuchReorgAngaben a;
    a.MandantCaption = QStringLiteral("Mandant");
    a.BenutzerCaption = QStringLiteral("Benutzer");
    a.StufeCaption = QStringLiteral("Stufe");
    a.DatumCaption = QStringLiteral("Datum");
    a.Mandant = QStringLiteral("2 Nord");
    a.Benutzer = QStringList{QStringLiteral("ADMIN"), QStringLiteral("OTTO")};
    a.Geloescht = 7;
    EXPECT_EQ(LogbuchReorgTexte(a),
              QStringList({QStringLiteral("Löschen Logbuch"), QStringLiteral("- Mandant: 2 Nord"),
                           QStringLiteral("- Benutzer: ADMIN, OTTO"),
                           QStringLiteral("- Stufe: Keine Auswahl (alle Daten)"),
                           QStringLiteral("- Datum: Keine Auswahl (alle Daten)"),
                           QStringLiteral("- 7 Datensätze gelöscht !")}));
}

// ---------------------------------------------------------------------------------------------

class LogbuchEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("LOGBUCH")}); }

    void Zeile(double wann, int mandant, const char *benutzer, const char *bereich, int stufe,
               const char *meldung = "m", int akzeptiert = 0)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO LOGBUCH (DatumZeit, Mandant, Benutzer, Bereich, "
                                "Meldung, Stufe, Akzeptiert, AkzeptVon, AkzeptDatum) VALUES (:D, "
                                ":M, :B, :R, :T, :S, :A, '', :Z)"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(wann);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("B")).SetAsString(QString::fromLatin1(benutzer));
        q.ParamByName(QStringLiteral("R")).SetAsString(QString::fromLatin1(bereich));
        q.ParamByName(QStringLiteral("T")).SetAsString(QString::fromLatin1(meldung));
        q.ParamByName(QStringLiteral("S")).SetAsInteger(stufe);
        q.ParamByName(QStringLiteral("A")).SetAsInteger(akzeptiert);
        q.ParamByName(QStringLiteral("Z")).SetAsDateTime(0);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    /** Rows of several tenants, users, areas and levels; two share one instant. */
    void Bestand()
    {
        Zeile(m_t, 1, "ADMIN", "LOGIN", 10, "a");
        Zeile(m_t, 1, "ADMIN", "DBREORG", 30, "b"); // same instant, tenant and user
        Zeile(m_t + 1.0 / 24, 1, "otto", "LOGIN", 0, "c");
        Zeile(m_t + 2.0 / 24, 2, "OTTO", "CONTAINER", 150, "d");
        Zeile(m_t + 3.0 / 24, 2, "ADMIN", "EIGENES", 25, "e");
        Zeile(m_t + 5, 1, "OTTO", "LOGIN", 99, "f");
    }

    QStringList Meldungen(const std::vector<LogbuchZeile> &zeilen)
    {
        QStringList l;
        for (const LogbuchZeile &z : zeilen)
            l << z.Meldung;
        return l;
    }

    QString Rest()
    {
        LogbuchAuswahl a = Administrator();
        return Meldungen(readLogbook(&m_connection, a).Zeilen).join(QLatin1Char(','));
    }

    const double m_t = EncodeDateTime(2024, 3, 15) + 0.5;
};

INSTANTIATE_TEST_SUITE_P(Engines, LogbuchEngine, AllEngines, PrintEngine);

TEST_P(LogbuchEngine, FiltersRowsByTenantUserAreaLevelAndSpan)
{
    Bestand();
    const auto mit = [](const std::function<void(LogbuchAuswahl &)> &f) {
        LogbuchAuswahl a = Administrator();
        f(a);
        return a;
    };
    const struct
    {
        const char *why;
        LogbuchAuswahl auswahl;
        const char *meldungen;
    } cases[] = {
        {"administrator without filters sees all", Administrator(), "a,b,c,d,e,f"},
        {"non-administrator: own tenant and own rows whatever is ticked",
         mit([](LogbuchAuswahl &a) {
             a.Benutzerstufe = 8999;
             a.Login = QStringLiteral("Otto");
             a.Mandant = 2;
             a.Benutzer = QStringList{QStringLiteral("ADMIN")};
         }),
         "c,f"},
        {"tenant box", mit([](LogbuchAuswahl &a) { a.Mandant = 2; }), "d,e"},
        {"ticked users in any case",
         mit([](LogbuchAuswahl &a) { a.Benutzer = QStringList{QStringLiteral("Otto")}; }), "c,d,f"},
        {"areas in any case, own codes too", mit([](LogbuchAuswahl &a) {
             a.Bereiche = QStringList{QStringLiteral("login"), QStringLiteral("EIGENES")};
         }),
         "a,c,e,f"},
        {"level 100+ is Sonstige, 30-99 Fehler!",
         mit([](LogbuchAuswahl &a) { a.Stufen = QList<int>{4}; }), "d"},
        {"Fehler! class", mit([](LogbuchAuswahl &a) { a.Stufen = QList<int>{3}; }), "b,f"},
        {"span", mit([this](LogbuchAuswahl &a) {
             a.Zeitraum = {{m_t + 0.5 / 24, m_t + 1}};
         }),
         "c,d,e"},
        {"sorted by tenant, then time", mit([](LogbuchAuswahl &a) { a.Sortierung = 1; }),
         "a,b,c,f,d,e"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const LogbuchErgebnis e = readLogbook(&m_connection, c.auswahl);
        ASSERT_TRUE(e.Ok) << e.Fehler.toStdString();
        EXPECT_EQ(Meldungen(e.Zeilen).join(QLatin1Char(',')), QString::fromLatin1(c.meldungen));
    }
}

TEST_P(LogbuchEngine, AReadCanBeStopped)
{
    Bestand();
    const LogbuchErgebnis e =
        readLogbook(&m_connection, Administrator(), [](int gelesen, int gesamt) {
            EXPECT_EQ(gesamt, 6);
            return gelesen < 2;
        });
    EXPECT_TRUE(e.Abgebrochen);
    EXPECT_EQ(e.Anzahl, 6);
    EXPECT_EQ(Meldungen(e.Zeilen), QStringList({"a", "b"}));
}

TEST_P(LogbuchEngine, DeletingHitsOnlyTheSelectedRows)
{
    Bestand();
    LogbuchAuswahl a = Administrator();
    a.Bereiche = QStringList{QStringLiteral("LOGIN")};
    a.Mandant = 1;
    const LogbuchErgebnis e = readLogbook(&m_connection, a);
    ASSERT_EQ(Meldungen(e.Zeilen), QStringList({"a", "c", "f"}));
    QString fehler;
    EXPECT_EQ(deleteLogbookRows(&m_connection, e.Zeilen, &fehler), 3) << fehler.toStdString();
    // "b" shares time stamp, tenant and user with "a" but lies in another area: it stays.
    EXPECT_EQ(Rest(), QStringLiteral("b,d,e"));
}

TEST_P(LogbuchEngine, AcceptanceListsOpenRowsOfTheAreaAndMarksOnlyThem)
{
    Zeile(m_t, 1, "ADMIN", "CONTAINER", 20, "offen");
    Zeile(m_t, 1, "ADMIN", "LOGIN", 20, "anderer Bereich");
    Zeile(m_t + 0.1, 1, "ADMIN", "CONTAINER", 20, "schon gelesen", 9);
    LogbuchAuswahl a = Administrator();
    a.AkzeptierModus = true;
    a.VorgabeBereich = QStringLiteral("CONTAINER");
    a.Zeitraum = {{0, m_t + 1}};
    const LogbuchErgebnis e = readLogbook(&m_connection, a);
    ASSERT_TRUE(e.Ok) << e.Fehler.toStdString();
    ASSERT_EQ(Meldungen(e.Zeilen), QStringList({"offen"}));

    EXPECT_EQ(AkzeptiereLogbuchZeilen(&m_connection, e.Zeilen, QStringLiteral("ADMIN"), m_t + 2),
              1);
    EXPECT_TRUE(readLogbook(&m_connection, a).Zeilen.empty()) << "nothing left to accept";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Akzeptiert = 0")), 1)
        << "the row of the same instant in another area stays open";
    EXPECT_EQ(Wert(QStringLiteral("SELECT AkzeptVon FROM LOGBUCH WHERE Meldung = 'offen'")),
              QStringLiteral("ADMIN"));
}

TEST(LogbuchKomprimierung, RefusedWhileAnotherConnectionHoldsTheFile)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("drovana.abs"));
    THvbConnection eigene;
    eigene.SetDatabase(datei);
    ASSERT_TRUE(eigene.CreateDatabase());
    ASSERT_TRUE(eigene.Connect());
    THvbQuery q;
    q.SetConnection(&eigene);
    q.SetSQL(findTable(QStringLiteral("LOGBUCH"))->CreateSQL);
    ASSERT_TRUE(q.ExecSQL());

    auto andere = std::make_unique<THvbConnection>();
    andere->SetDatabase(datei);
    ASSERT_TRUE(andere->Connect());
    THvbQuery lesen;
    lesen.SetConnection(andere.get());
    lesen.SetSQL(QStringLiteral("select count(*) from LOGBUCH"));
    ASSERT_TRUE(lesen.Open());

    QString marker;
    eigene.BeforeCompact = [&] { marker = readDbMaintenanceLog(datei); };
    EXPECT_EQ(KomprimiereLogbuchDatenbank(&eigene, datei), LogbuchKompression::Belegt);
    EXPECT_TRUE(marker.isEmpty());
    EXPECT_TRUE(readDbMaintenanceLog(datei).isEmpty()) << "no marker left";
    EXPECT_TRUE(eigene.Connected());
    EXPECT_FALSE(eigene.Exclusive());

    lesen.Close();
    andere.reset();
    EXPECT_EQ(KomprimiereLogbuchDatenbank(&eigene, datei), LogbuchKompression::Komprimiert);
    EXPECT_EQ(marker, QStringLiteral("Compact")) << "the marker stands while compacting";
    EXPECT_TRUE(readDbMaintenanceLog(datei).isEmpty());
    EXPECT_TRUE(eigene.Connected());
    EXPECT_FALSE(eigene.Exclusive());
}

// The archive overview: columns of a month with five days on each side, rows and pages with
// their tab captions, row records and due dates, the selection check, the search, the day data
// of the shown page, and the day menu both views share.

#include "ArchivAnzeigeFixture.h"

#include "HvbDBTy.h"
#include "fo_ArchivUebersicht_logic.h"
#include "sql_dialect.h"
#include "tu_Benutzer.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

using namespace ArchivAnzeige;
using namespace ArchivUebersicht;
using namespace TestEngines;

namespace {

// Columns 0 and 1 hold no days, five days of the previous month follow, and the 1st is in column
// 7. The number of columns is therefore 2 + 5 + days of the month + 5.
TEST(ArchivUebersichtGitter, ColumnsOfAMonthWithFiveDaysEachSide)
{
    struct Fall
    {
        double monat;
        int spalten;
        std::vector<std::pair<int, double>> tage; // column, date
    };
    const std::vector<Fall> faelle = {
        // Leap February: 29 + 12 columns.
        {Dt(2024, 2, 10),
         41,
         {{2, Dt(2024, 1, 27)},
          {7, Dt(2024, 2, 1)},
          {35, Dt(2024, 2, 29)},
          {36, Dt(2024, 3, 1)},
          {40, Dt(2024, 3, 5)}}},
        // March of a non-leap year: the five columns before show 24 to 28 February.
        {Dt(2023, 3, 1),
         43,
         {{2, Dt(2023, 2, 24)},
          {6, Dt(2023, 2, 28)},
          {7, Dt(2023, 3, 1)},
          {37, Dt(2023, 3, 31)},
          {42, Dt(2023, 4, 5)}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(DatumToStr(f.monat).toStdString());
        TArchivUebersichtGitter g;
        g.SetMonat(f.monat);
        EXPECT_EQ(g.Spalten(), f.spalten);
        for (const auto &[spalte, datum] : f.tage) {
            EXPECT_EQ(g.DatumVonSpalte(spalte), datum) << spalte;
            // Adding 0.75 makes it 18:00 of that day: the time must not change the column found.
            EXPECT_EQ(g.SpalteVonDatum(datum + 0.75), spalte) << spalte;
        }
        // Five days before the 1st is the first day column, 2. One day earlier, and the day after
        // the last column, are outside the grid and give -1.
        EXPECT_EQ(g.SpalteVonDatum(g.Monat() - 6), -1);
        EXPECT_EQ(g.SpalteVonDatum(g.Monat() - 5), 2);
        EXPECT_EQ(g.SpalteVonDatum(g.DatumVonSpalte(f.spalten - 1) + 1), -1);
    }
    TArchivUebersichtGitter g;
    g.SetMonat(Dt(2024, 2, 1));
    EXPECT_EQ(g.Kopftext(2), QStringLiteral("27"));
    // 27 January 2024 was a Saturday (neighbour month), 29 January a Monday, 3 February a
    // Saturday, 5 February a Monday.
    EXPECT_EQ(g.Grundfarbe(2), 0xFFEEF0u);
    // Column 4 is 29 January, two days after column 2; column 9 is 3 February and column 11 is 5
    // February, as the 1st is in column 7. Together with column 2 this covers weekend and weekday,
    // in the month and next to it, with four different colours.
    EXPECT_EQ(g.Grundfarbe(4), 0xFFFBF0u);
    EXPECT_EQ(g.Grundfarbe(9), 0xD6D6D6u);
    EXPECT_EQ(g.Grundfarbe(11), 0xE6E6E6u);
    // Column 6 is 31 January and column 7 is 1 February, the border between neighbour days and the
    // month.
    EXPECT_FALSE(g.IstMonatstag(6));
    EXPECT_TRUE(g.IstMonatstag(7));
}

TEST(ArchivUebersicht, CaptionsSortsAndTabs)
{
    // The name of the area goes before the number in brackets. A caption without such a number, as
    // "Ohne" below, comes back unchanged.
    const QString caption = QStringLiteral("DRO|VANA Archivübersicht [04020]");
    EXPECT_EQ(Caption(caption, 0), QStringLiteral("DRO|VANA Archivübersicht Fahrzeuge [04020]"));
    EXPECT_EQ(Caption(caption, 2),
              QStringLiteral("DRO|VANA Archivübersicht Werkstattkarte [04020]"));
    EXPECT_EQ(Caption(QStringLiteral("Ohne"), 1), QStringLiteral("Ohne"));
    EXPECT_EQ(Eckzelle(1), QStringLiteral("Fahrerkarte/Tg"));
    EXPECT_EQ(OrderBy(0, 2), QStringLiteral("order by Matchcode, RegNr "));
    EXPECT_EQ(OrderBy(2, 2), QStringLiteral("order by PersonalNr, NachVorname, Kartennummer "));
    // The embedded dialect sorts by the name key alone, while the server kinds add the card number
    // to settle equal names. SortOrderOnEachEngine runs this statement and relies on the
    // difference.
    EXPECT_TRUE(AuswahllisteSQL(true, SqlDialect::embedded())
                    .endsWith(QStringLiteral("{WHEREACL} order by NachVorname ")));
    for (const std::uint8_t server :
         {HvbDBTy::DBKindFirebird, HvbDBTy::DBKindMSSQL, HvbDBTy::DBKindOracle,
          HvbDBTy::DBKindMySQL, HvbDBTy::DBKindDB2})
        EXPECT_TRUE(AuswahllisteSQL(true, SqlDialect::forKind(server))
                        .endsWith(QStringLiteral("{WHEREACL} order by NachVorname, Kartennummer ")))
            << int(server);
    EXPECT_TRUE(AuswahllisteSQL(false, SqlDialect::embedded())
                    .endsWith(QStringLiteral("{WHEREACL} order by RegNr ")));
    struct Fall
    {
        const char *erster, *letzter;
        int info;
        const char *caption;
    };
    // info is the number of characters kept of both names. 0 means no cut, a number beyond the
    // length keeps the whole name, and an empty last name still leaves the hyphen.
    for (const Fall &f : std::vector<Fall>{{"Abel", "Zander", 3, "Abe-Zan"},
                                           {"Abel", "Zander", 0, "Abel-Zander"},
                                           {"Abel", "", 3, "Abe-"},
                                           {"Abel", "Zander", 20, "Abel-Zander"}}) {
        SCOPED_TRACE(f.caption);
        EXPECT_EQ(TabCaption(QLatin1String(f.erster), QLatin1String(f.letzter), f.info),
                  QLatin1String(f.caption));
    }
    // The IDs are sorted as numbers; sorted as text, 100 would come before 12 and 3.
    EXPECT_EQ(SeitenFilter(QStringLiteral("TAGE"), QStringLiteral("ID_Karte"),
                           QStringLiteral("12;3;100")),
              QStringLiteral(" and TAGE.ID_Karte in ( 3, 12, 100 ) "));
    // The parts "x)" and "drop" are not numbers and are left out, so they do not get into the
    // statement.
    EXPECT_EQ(SeitenFilter(QStringLiteral("TAGE"), QStringLiteral("ID_Karte"),
                           QStringLiteral("1;x);drop")),
              QStringLiteral(" and TAGE.ID_Karte in ( 1 ) "));
    // Blanks around the names are cut off, and without a first name there is no comma.
    EXPECT_EQ(AnzeigeName(false, 0, {}, {}, QStringLiteral(" Abel "), QString()),
              QStringLiteral("Abel"));
    EXPECT_EQ(AnzeigeName(false, 0, {}, {}, QStringLiteral("Abel"), QStringLiteral(" Ute")),
              QStringLiteral("Abel, Ute"));
    // Annex IB NationNumeric 0x0D is Germany, NationAlpha "D".
    EXPECT_EQ(AnzeigeName(true, 0x0D, QStringLiteral(" K-AB 12 "), QStringLiteral("VIN1 "), {}, {}),
              QStringLiteral("D K-AB 12/VIN1"));
}

TEST(ArchivUebersicht, ChecksTheSelection)
{
    struct Fall
    {
        const char *name;
        // Changes a freshly made selection, so a case sets just the fields that matter to it and
        // relies on the defaults for the others.
        std::function<void(TUebersichtAuswahl &)> setItemText;
        // The numbers of the expected messages in the order they are reported; empty when the
        // selection is accepted.
        std::vector<int> meldungen;
    };
    const std::vector<Fall> faelle = {
        {"card range upside down",
         [](TUebersichtAuswahl &a) {
             a.Bereich = 1;
             a.Auswahl = true;
             a.VonNachname = QStringLiteral("Zander");
             a.BisNachname = QStringLiteral("Abel");
         },
         {82}},
        {"umlaut keys are equal",
         [](TUebersichtAuswahl &a) {
             a.Bereich = 1;
             a.Auswahl = true;
             // The bounds are compared by their keys, in which "ü" counts as "UE" and case does
             // not matter. Compared as plain text, "Müller" would come after "MUELLER" and be
             // reported.
             a.VonNachname = QStringLiteral("Müller");
             a.BisNachname = QStringLiteral("MUELLER");
         },
         {}},
        {"inactive range",
         [](TUebersichtAuswahl &a) {
             a.Bereich = 1;
             // The same bounds as in the first case, but Auswahl is left off, so the range is not
             // in use and is not reported.
             a.VonNachname = QStringLiteral("Zander");
             a.BisNachname = QStringLiteral("Abel");
         },
         {}},
        {"vehicle range upside down",
         [](TUebersichtAuswahl &a) {
             a.Auswahl = true;
             // Bereich is left at its default here, and the bounds are then checked as
             // registration numbers with message 91.
             a.VonRegNr = QStringLiteral("M-X 1");
             a.BisRegNr = QStringLiteral("B-X 1");
         },
         {91}},
        {"equal vehicle bounds",
         [](TUebersichtAuswahl &a) {
             a.Auswahl = true;
             a.VonRegNr = a.BisRegNr = QStringLiteral("B-X 1");
         },
         {}},
        {"groups 1 and 3 upside down, group 2 equal",
         [](TUebersichtAuswahl &a) {
             // The groups have switches of their own and are checked without Auswahl. The check
             // does not stop at the first error: groups 1 and 3 both report, while group 2 passes
             // because equal bounds are allowed.
             a.Gruppe = {true, true, true};
             a.GruppeVon = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Z")};
             a.GruppeBis = {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("Y")};
         },
         {121, 123}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TUebersichtAuswahl a;
        f.setItemText(a);
        const auto fehler = check(a);
        ASSERT_EQ(fehler.size(), f.meldungen.size());
        for (std::size_t i = 0; i < fehler.size(); ++i)
            EXPECT_EQ(fehler[i].Text, MessageText(f.meldungen[i]));
    }
    EXPECT_EQ(MessageText(82), QStringLiteral("(082) \"Name von\" ist größer als \"Name bis\""));
    EXPECT_EQ(MessageText(123),
              QStringLiteral("(123) \"Gruppe 3 von\" ist größer als \"Gruppe 3 bis\""));
}

// The day menu of both views.
TEST(ArchivTagMenue, FilesChartDiscsGpsAndRights)
{
    TObjTag tag;
    // Adds a file record to the day. The files share the same times, so the expectations below
    // depend on Satzart, Herkunft and the order of adding.
    const auto datei = [&](int satzart, int herkunft, const char *name) {
        TRecTagesdaten t;
        t.Satzart = satzart;
        t.Herkunft = herkunft;
        t.Dateiname = QLatin1String(name);
        t.Dateipfad = QStringLiteral("/archiv/");
        t.Beginn = Dt(2024, 5, 6, 8);
        t.Ende = Dt(2024, 5, 6, 9);
        tag.AddTagesdaten(t);
    };
    datei(300, 4, "CR_karte 1.DDD");
    datei(100, 8, "M_fe1.DDD");
    datei(100, 7, "M_fe2.DDD");
    datei(120, 12, "S_s.DDD");
    TRecTagesdaten sb;
    sb.Satzart = 1000;
    // For a chart disc Herkunft carries the number of the disc; the menu entry gives it back as
    // its ID, 42.
    sb.Herkunft = 42;
    sb.Beginn = Dt(2024, 5, 6, 6);
    sb.Ende = Dt(2024, 5, 6, 15, 30);
    tag.AddTagesdaten(sb);
    TRecTagesdaten gps;
    gps.Satzart = 500;
    gps.Herkunft = 900;
    gps.Beginn = Dt(2024, 5, 6, 6);
    gps.Ende = Dt(2024, 5, 6, 7);
    tag.AddTagesdaten(gps);

    const auto alle = [](int) { return true; };
    const QString gpsCaption = QStringLiteral("GPS-Routendaten");

    // Vehicle view: four files; only the vehicle-unit files offer "als Schaublatt anzeigen".
    TTagMenue fe = buildDayMenu(true, true, &tag, alle, gpsCaption);
    // Six records were added, but the chart disc and the GPS track are not files and do not count
    // here.
    ASSERT_EQ(fe.Dateien.size(), 4u);
    // The blank in the name "CR_karte 1.DDD" is gone in the caption.
    EXPECT_EQ(fe.Dateien[0].Caption, QStringLiteral("Datei \"CR:CR_karte1.DDD\""));
    EXPECT_EQ(fe.Dateien[0].Bild, 34);
    EXPECT_FALSE(fe.Dateien[0].AlsSchaublatt);
    EXPECT_TRUE(fe.Dateien[1].AlsSchaublatt);
    EXPECT_TRUE(fe.Dateien[2].AlsSchaublatt);
    EXPECT_EQ(fe.Dateien[3].Caption, QStringLiteral("Datei \"S:S_s.DDD\""));
    EXPECT_EQ(fe.Dateien[3].Bild, 31);
    EXPECT_FALSE(fe.Dateien[3].AlsSchaublatt);
    // Both actions belong to the card view: the same day offers them there, see k below.
    EXPECT_FALSE(fe.SonstigeZeiten);
    EXPECT_FALSE(fe.Disposition);
    EXPECT_TRUE(fe.SDateien);
    EXPECT_TRUE(fe.DigitaleDaten);
    ASSERT_EQ(fe.Schaublaetter.size(), 1u);
    EXPECT_EQ(fe.Schaublaetter[0].Caption, QStringLiteral("von 06:00 bis 15:30"));
    EXPECT_EQ(fe.Schaublaetter[0].ID, 42);
    // GPS: the last vehicle-unit file of the day.
    EXPECT_TRUE(fe.GPS);
    // The files with Herkunft 8 and 7 both come from a vehicle unit and have the same times; the
    // one added later, 7, is taken.
    EXPECT_EQ(fe.GPSHerkunft, 7);
    EXPECT_EQ(fe.GPSPfad, QStringLiteral("/archiv/M_fe2.DDD"));
    EXPECT_EQ(fe.GPSCaption, QStringLiteral("GPS-Routendaten + Datei \"M:M_fe2.DDD\""));

    // Card view: the reader file offers both; the GPS file is the card file.
    TTagMenue k = buildDayMenu(false, true, &tag, alle, gpsCaption);
    // Which file can be shown as a chart disc depends on the view: here it is the card file, and
    // the vehicle-unit file that offered it above does not.
    EXPECT_TRUE(k.Dateien[0].AlsSchaublatt);
    EXPECT_FALSE(k.Dateien[1].AlsSchaublatt);
    EXPECT_EQ(k.GPSHerkunft, 4);
    EXPECT_TRUE(k.SonstigeZeiten);
    EXPECT_TRUE(k.Disposition);

    // Without the chart-disc right "Schaublatt" stays disabled and lists nothing.
    TTagMenue ohne = buildDayMenu(
        false, true, &tag, [](int art) { return art != RechtSchaublatt; }, gpsCaption);
    // The day still holds its chart disc; the refused right alone disables the entry and empties
    // its list.
    EXPECT_FALSE(ohne.Schaublatt);
    EXPECT_TRUE(ohne.Schaublaetter.empty());

    // Off the day cells: nothing; a day without object: no file actions.
    const TTagMenue aus = buildDayMenu(false, false, &tag, alle, gpsCaption);
    // The second argument is false although the day and the rights are present, so the position
    // outside the day cells decides.
    EXPECT_FALSE(aus.Schaublatt || aus.SonstigeZeiten || aus.DigitaleDaten || aus.Protokoll ||
                 aus.Disposition || aus.SDateien);
    EXPECT_TRUE(aus.Dateien.empty());
    const TTagMenue leer = buildDayMenu(false, true, nullptr, alle, gpsCaption);
    // These two actions do not need data of the day and stay available when the day is null.
    EXPECT_TRUE(leer.Protokoll && leer.SonstigeZeiten);
    EXPECT_FALSE(leer.Schaublatt || leer.DigitaleDaten || leer.SDateien || leer.GPS);

    // Only a status file: "Laden" without "als Schaublatt anzeigen"; GPS falls back to it.
    TObjTag nurS;
    TRecTagesdaten s;
    s.Satzart = 120;
    s.Herkunft = 12;
    s.Dateiname = QStringLiteral("S_nur.DDD");
    s.Beginn = Dt(2024, 5, 6, 6);
    s.Ende = Dt(2024, 5, 6, 7);
    nurS.AddTagesdaten(s);
    // The GPS record of the first day is added again, this time beside a file of another kind.
    nurS.AddTagesdaten(gps);
    const TTagMenue sm = buildDayMenu(true, true, &nurS, alle, gpsCaption);
    ASSERT_EQ(sm.Dateien.size(), 1u);
    EXPECT_FALSE(sm.Dateien[0].AlsSchaublatt);
    EXPECT_FALSE(sm.DigitaleDaten) << "a status file is not counted";
    EXPECT_EQ(sm.GPSHerkunft, 12);

    // Without an active structure administration every action is allowed.
    TObjACL acl;
    // The loop covers the four kinds of right. A list without loaded rights and a null list both
    // allow them, so a caller need not check for null.
    for (int art = 1; art <= 4; ++art) {
        EXPECT_TRUE(HatRecht(&acl, true, art));
        EXPECT_TRUE(HatRecht(nullptr, false, art));
    }
}

class ArchivUebersichtDB : public TArchivAnzeigeTest
{
protected:
    // A date of 0 stands for none. The defaults give a vehicle of tenant 1 that has not been read
    // out, has no activity and has no calibration due.
    void Fahrzeug(int id, const QString &regNr, double auslese = 0, double aktivitaet = 0,
                  double kalibrierung = 0, int mandant = 1)
    {
        // The VIN is made from the ID, padded with zeros to 14 digits: ID 35 becomes
        // "VIN00000000000035", 17 characters long. It shows up in the row names the tests expect.
        Einfuegen(
            QStringLiteral("FAHRZEUGE"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("Mandant"), mandant},
             {QStringLiteral("VIN"), QStringLiteral("VIN%1").arg(id, 14, 10, QLatin1Char('0'))},
             {QStringLiteral("RegLand"), 0x0D},
             {QStringLiteral("RegNr"), regNr},
             {QStringLiteral("ArchivFahrzeug"), 1},
             {QStringLiteral("LtzAusleseDatum"), auslese},
             {QStringLiteral("LtzAktivitaet"), aktivitaet},
             {QStringLiteral("NextKalDatum"), kalibrierung},
             {QStringLiteral("ErfDatum"), Dt(2020, 1, 1)}},
            {QStringLiteral("LtzAusleseDatum"), QStringLiteral("LtzAktivitaet"),
             QStringLiteral("NextKalDatum"), QStringLiteral("ErfDatum")});
    }
    // typ 1 cards appear in area 1 of the overview and typ 2 cards in area 2. NachVorname has to
    // be filled with the computed key, because the sort and the name range work on it and not on
    // the two names.
    void Karte(int id, const QString &nachname, const QString &vorname, const QString &nummer,
               int typ = 1, double aktivitaetFK = 0, double gueltigBis = 0)
    {
        Einfuegen(QStringLiteral("KARTEN"),
                  {{QStringLiteral("ID"), id},
                   {QStringLiteral("Mandant"), 1},
                   {QStringLiteral("Kartentyp"), typ},
                   {QStringLiteral("Mitgliedsstaat"), 0x0D},
                   {QStringLiteral("Kartennummer"), nummer},
                   {QStringLiteral("Identnummer"), nummer.left(14)},
                   {QStringLiteral("Nachname"), nachname},
                   {QStringLiteral("Vorname"), vorname},
                   {QStringLiteral("NachVorname"), GetNamensSchluessel(nachname, vorname)},
                   {QStringLiteral("ArchivKarte"), 1},
                   {QStringLiteral("PublicKarte"), 0},
                   {QStringLiteral("GueltigBis"), gueltigBis},
                   {QStringLiteral("LtzAktivitaet_FK"), aktivitaetFK},
                   {QStringLiteral("ErfDatum"), Dt(2020, 1, 1)}},
                  {QStringLiteral("GueltigBis"), QStringLiteral("LtzAktivitaet_FK"),
                   QStringLiteral("ErfDatum")});
    }
    TUebersichtAuswahl Auswahl(int bereich, int zeilenProSeite)
    {
        TUebersichtAuswahl a;
        a.Bereich = bereich;
        a.Mandant = 1;
        a.ZeilenProSeite = zeilenProSeite;
        // A fixed "now", 15 May 2024 at noon, keeps the due dates independent of the clock.
        a.Jetzt = Dt(2024, 5, 15, 12);
        return a;
    }
};

// The tests of this fixture run once for each engine in AllEngines.
INSTANTIATE_TEST_SUITE_P(Engines, ArchivUebersichtDB, AllEngines, PrintEngine);

// 65 vehicles at 30 rows per page: three tabs of 30, 30 and 5 rows, captioned with the first
// three characters of their first and last key; rows per page 0 shows all in one grid.
TEST_P(ArchivUebersichtDB, PagesTabsAndSearch)
{
    // The numbers run against the IDs: ID 1 is R065 and ID 65 is R001. Rows in the order of their
    // IDs would thus be noticed.
    for (int i = 1; i <= 65; ++i)
        Fahrzeug(i, QStringLiteral("R%1").arg(66 - i, 3, 10, QLatin1Char('0')));
    Fahrzeug(100, QStringLiteral("R999"), 0, 0, 0, 2); // another tenant's vehicle

    TArchivUebersichtGitter g;
    g.SetMonat(Dt(2024, 5, 1));
    TArchivUebersichtLader l(&m_connection);
    ASSERT_TRUE(l.LadeStammsaetze(Auswahl(0, 30), g)) << l.Fehler.toStdString();
    // The pages are R001 to R030, R031 to R060 and R061 to R065; cut to three characters, the ends
    // of the last one look the same.
    EXPECT_EQ(l.TabCaptions, (QStringList{QStringLiteral("R00-R03"), QStringLiteral("R03-R06"),
                                          QStringLiteral("R06-R06")}));
    ASSERT_EQ(l.Seiten.size(), 3u);
    // Seiten holds the first record of a page. R031 opens the second page, and 66 - 31 gives ID
    // 35.
    EXPECT_EQ(l.Seiten[1].ID, 35); // R031
    EXPECT_EQ(l.Seiten[1].Bezeichnung, QStringLiteral("D R031/VIN00000000000035"));
    // Loading the records also puts the first page into the grid; further pages need showPage.
    ASSERT_EQ(g.Zeilen.size(), 30u);
    EXPECT_EQ(g.Zeilen[0].Name, QStringLiteral("D R001/VIN00000000000065"));
    // The IDs are in the order of the rows, R061 to R065, and not in numeric order.
    EXPECT_EQ(l.SeitenIDs[2], QStringLiteral("5;4;3;2;1"));

    // The 65th row lies on the third tab, fifth row.
    const int seite = l.SeiteVonID(1);
    EXPECT_EQ(seite, 2);
    ASSERT_TRUE(l.showPage(seite, g));
    ASSERT_EQ(g.Zeilen.size(), 5u);
    // The search ignores case and returns the row within the page. R065 is the fifth row, index 4.
    EXPECT_EQ(TArchivUebersichtLader::findRow(g, QStringLiteral("d r065/vin00000000000001")), 4);
    // R001 exists but is on the first page: findRow looks at the rows of the grid alone. To reach
    // other pages, SeiteVonID has to find the page first.
    EXPECT_EQ(TArchivUebersichtLader::findRow(g, QStringLiteral("D R001/VIN00000000000065")), -1);
    // The vehicle of tenant 2 was not loaded, so it has no page.
    EXPECT_EQ(l.SeiteVonID(100), -1);

    ASSERT_TRUE(l.LadeStammsaetze(Auswahl(0, 0), g));
    EXPECT_TRUE(l.TabCaptions.isEmpty());
    EXPECT_EQ(g.Zeilen.size(), 65u);

    // A range: only the vehicles between the bounds.
    TUebersichtAuswahl a = Auswahl(0, 0);
    a.Auswahl = true;
    a.VonRegNr = QStringLiteral("R010");
    a.BisRegNr = QStringLiteral("R012");
    ASSERT_TRUE(l.LadeStammsaetze(a, g));
    ASSERT_EQ(g.Zeilen.size(), 3u);
    // Both bounds belong to the range: R010, R011 and R012.
    EXPECT_EQ(g.Zeilen[2].Satz->Bezeichnung, QStringLiteral("R012"));
}

// Row records: due dates and deadline marks of vehicles and cards.
TEST_P(ArchivUebersichtDB, RowRecordsDueDatesAndMarks)
{
    // Read out on 2 May: due 90 days later. Last activity after "now": due from the activity.
    Fahrzeug(1, QStringLiteral("A1"), Dt(2024, 5, 2, 10), Dt(2024, 5, 1, 18), Dt(2024, 5, 20));
    // The activity of 16 May lies after the fixed "now" of 15 May, so the due date counts from it
    // and not from the reading of 1 March.
    Fahrzeug(2, QStringLiteral("A2"), Dt(2024, 3, 1), Dt(2024, 5, 16, 8), 0);
    Fahrzeug(3, QStringLiteral("A3"), Dt(2024, 4, 20), Dt(2024, 4, 20), 0);
    TArchivUebersichtGitter g;
    g.SetMonat(Dt(2024, 5, 1));
    TArchivUebersichtLader l(&m_connection);
    TUebersichtAuswahl a = Auswahl(0, 0);
    // The due date is ten days after its base. Vehicle 1 was read on 2 May at 10:00 and is due on
    // 12 May at 10:00; vehicle 2 goes from 16 May 08:00 to 26 May 08:00.
    a.IntervalFE = 10;
    a.VorlaufNeukalibrierung = 7;
    ASSERT_TRUE(l.LadeStammsaetze(a, g));
    ASSERT_EQ(g.Zeilen.size(), 3u);
    const TObjStammsatz &s1 = *g.Zeilen[0].Satz;
    EXPECT_NEAR(s1.ArchivFaellig, Dt(2024, 5, 12, 10), 1e-6);
    EXPECT_NEAR(s1.LetzteAktivitaet, Dt(2024, 5, 1, 18), 1e-6);
    // The calibration date becomes the row's deadline, with the lead time of the selection beside
    // it.
    EXPECT_EQ(s1.TerminDatum, Dt(2024, 5, 20));
    EXPECT_EQ(s1.Vorlauf, 7);
    EXPECT_NEAR(g.Zeilen[1].Satz->ArchivFaellig, Dt(2024, 5, 26, 8), 1e-6);
    l.MarkiereTermine(g);
    // Finds a cell by row and date. The date must be within the grid, as SpalteVonDatum gives -1
    // otherwise.
    const auto zelle = [&](int zeile, double tag) { return g.Zelle(zeile, g.SpalteVonDatum(tag)); };
    EXPECT_EQ(zelle(0, Dt(2024, 5, 1))->Text, QStringLiteral("A"));
    EXPECT_EQ(zelle(0, Dt(2024, 5, 1))->Farbe, 0xFFFF00u);
    // The warning comes seven days before the deadline: 20 May less 7 is 13 May.
    EXPECT_EQ(zelle(0, Dt(2024, 5, 13))->Text, QStringLiteral(">"));
    EXPECT_EQ(zelle(0, Dt(2024, 5, 20))->Text, QStringLiteral("X"));
    EXPECT_EQ(zelle(0, Dt(2024, 5, 12))->Text, QStringLiteral("!"));
    EXPECT_EQ(zelle(0, Dt(2024, 5, 12))->Farbe, 0xFF0000u);
    // Vehicle 2: no calibration date, no "X" or ">"; its due date of 26 May lies in the grid.
    int marken = 0;
    // A mark is one character long, so the sum of the text lengths over the row is the number of
    // marks. This also finds marks on days where none is expected.
    for (int c = 2; c < g.Spalten(); ++c)
        marken += g.Zelle(1, c)->Text.size();
    EXPECT_EQ(marken, 2); // "A" on 16 May, "!" on 26 May
    // Vehicle 3: its activity of 20 April lies before the first column (26 April); its due
    // date of 30 April is shown.
    EXPECT_EQ(g.DatumVonSpalte(2), Dt(2024, 4, 26));
    marken = 0;
    for (int c = 2; c < g.Spalten(); ++c)
        marken += g.Zelle(2, c)->Text.size();
    EXPECT_EQ(marken, 1);
    // The reading and the activity are both of 20 April, and ten days later is 30 April. That day
    // belongs to the month before but is among the five shown.
    EXPECT_EQ(zelle(2, Dt(2024, 4, 30))->Text, QStringLiteral("!"));
}

// Card range with umlaut-replaced keys, and the order of the rows on each engine.
TEST_P(ArchivUebersichtDB, CardRowsByNameKey)
{
    Karte(1, QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("DF00000000000201"));
    // The same surname key as "Müller", so the first name decides: Anna comes before Hans whatever
    // the spelling.
    Karte(2, QStringLiteral("Mueller"), QStringLiteral("Anna"), QStringLiteral("DF00000000000202"));
    Karte(3, QStringLiteral("Abel"), QString(), QStringLiteral("DF00000000000203"));
    Karte(4, QStringLiteral("Zander"), QStringLiteral("Ute"), QStringLiteral("DF00000000000204"));
    // A card of type 2. It must be missing from the list of area 1 and be the single row of area 2
    // at the end.
    Karte(5, QStringLiteral("Werk"), QStringLiteral("Statt"), QStringLiteral("DW00000000000205"),
          2);
    TArchivUebersichtGitter g;
    g.SetMonat(Dt(2024, 5, 1));
    TArchivUebersichtLader l(&m_connection);
    ASSERT_TRUE(l.LadeStammsaetze(Auswahl(1, 0), g)) << l.Fehler.toStdString();
    QStringList namen;
    for (const auto &z : g.Zeilen)
        namen << z.Name;
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Abel"), QStringLiteral("Mueller, Anna"),
                                  QStringLiteral("Müller, Hans"), QStringLiteral("Zander, Ute")}));
    TUebersichtAuswahl a = Auswahl(1, 0);
    a.Auswahl = true;
    a.VonNachname = QStringLiteral("MUELLER");
    a.BisNachname = QStringLiteral("Müller");
    // "Zz" sorts behind "Anna" and "Hans", so both cards are below the upper bound. The two
    // surname bounds have the same key in spite of their spelling.
    a.BisVorname = QStringLiteral("Zz");
    ASSERT_TRUE(l.LadeStammsaetze(a, g)) << l.Fehler.toStdString();
    namen.clear();
    for (const auto &z : g.Zeilen)
        namen << z.Name;
    EXPECT_EQ(namen,
              (QStringList{QStringLiteral("Mueller, Anna"), QStringLiteral("Müller, Hans")}));
    ASSERT_TRUE(l.LadeStammsaetze(Auswahl(2, 0), g));
    ASSERT_EQ(g.Zeilen.size(), 1u);
    // The key of a card's record is its card number.
    EXPECT_EQ(g.Zeilen[0].Satz->Schluessel, QStringLiteral("DW00000000000205"));
}

// Day data: only the rows of the shown page, only the 5 + month + 5 days.
TEST_P(ArchivUebersichtDB, DayCellsOfTheShownPage)
{
    Karte(1, QStringLiteral("Abel"), QStringLiteral("A"), QStringLiteral("DF00000000000301"));
    Karte(2, QStringLiteral("Berg"), QStringLiteral("B"), QStringLiteral("DF00000000000302"));
    Karte(3, QStringLiteral("Cord"), QStringLiteral("C"), QStringLiteral("DF00000000000303"));
    // Rows 1 to 3 fall on the same day of card 1: a reader file, a vehicle-unit file at another
    // time, and a record without a file. Their combination gives the colour, text and file count
    // checked below.
    TagZeile(1, 300, 1, 0, Dt(2024, 5, 6, 8), Dt(2024, 5, 6, 9), 4, QStringLiteral("CR_1.DDD"));
    TagZeile(2, 210, 1, 0, Dt(2024, 5, 6, 10), Dt(2024, 5, 6, 11), 8, QStringLiteral("M_1.DDD"));
    TagZeile(3, 400, 1, 0, Dt(2024, 5, 6, 12), Dt(2024, 5, 6, 13));
    // 25 April is the sixth day before May and outside the grid; 26 April in the next row is its
    // first day column.
    TagZeile(4, 300, 1, 0, Dt(2024, 4, 25, 8), Dt(2024, 4, 25, 9), 4, QStringLiteral("CR_2.DDD"));
    TagZeile(5, 300, 1, 0, Dt(2024, 4, 26, 8), Dt(2024, 4, 26, 9), 4, QStringLiteral("CR_3.DDD"));
    TagZeile(6, 300, 3, 0, Dt(2024, 5, 7, 8), Dt(2024, 5, 7, 9), 4, QStringLiteral("CR_4.DDD"));
    Schaublatt(1, 2, 9, Dt(2024, 5, 8, 6), Dt(2024, 5, 8, 7));
    // Device 700 is assigned to card 1. 9 May has no row in TAGE, so its day object can come from
    // this track and the edited record alone.
    GPS(1, 1, 1, 700, Dt(2024, 5, 9, 6), Dt(2024, 5, 9, 7));
    Edit(1, 1, 1, 0, Dt(2024, 5, 9, 6), Dt(2024, 5, 9, 7));

    TArchivUebersichtGitter g;
    g.SetMonat(Dt(2024, 5, 1));
    TArchivUebersichtLader l(&m_connection);
    ASSERT_TRUE(l.LadeStammsaetze(Auswahl(1, 2), g)); // pages: Abel, Berg | Cord
    ASSERT_EQ(l.SeitenIDs, (QStringList{QStringLiteral("1;2"), QStringLiteral("3")}));
    l.MarkiereTermine(g);
    // The call gets the grid but no selection: the loader uses the one given to LadeStammsaetze,
    // which therefore has to be called first.
    ASSERT_TRUE(l.LadeTagesdaten(g)) << l.Fehler.toStdString();
    const auto zelle = [&](int zeile, double tag) { return g.Zelle(zeile, g.SpalteVonDatum(tag)); };
    // Reader and vehicle-unit card data with other times: green with "M".
    EXPECT_EQ(zelle(0, Dt(2024, 5, 6))->Farbe, 0x008000u);
    EXPECT_EQ(zelle(0, Dt(2024, 5, 6))->Text, QStringLiteral("M"));
    // The third record of the day has no file and is not counted.
    EXPECT_EQ(zelle(0, Dt(2024, 5, 6))->Tag->AnzahlDateien, 2);
    // The sixth day before the month is not shown, the fifth is.
    EXPECT_EQ(g.SpalteVonDatum(Dt(2024, 4, 25)), -1);
    // The next line follows the day pointer, so the test has to end here if it is null.
    ASSERT_TRUE(zelle(0, Dt(2024, 4, 26))->Tag);
    EXPECT_EQ(zelle(0, Dt(2024, 4, 26))->Farbe, 0x808000u);
    // A chart disc alone: grey "S", hint "Schaublatt Scanner".
    const TArchivZelle *sb = zelle(1, Dt(2024, 5, 8));
    ASSERT_TRUE(sb->Tag);
    EXPECT_EQ(sb->Farbe, 0x808080u);
    EXPECT_EQ(sb->Text, QStringLiteral("S"));
    // The second argument is true because the day of a lone chart disc has no files.
    EXPECT_EQ(HinweisText(sb->Text, sb->Tag->AnzahlDateien == 0, false, false, 21),
              QStringLiteral("Schaublatt Scanner"));
    // GPS and edit on one day.
    const TArchivZelle *ge = zelle(0, Dt(2024, 5, 9));
    ASSERT_TRUE(ge->Tag);
    EXPECT_TRUE(ge->Tag->Slots[TObjTag::SlotGPS].Vorhanden);
    EXPECT_TRUE(ge->Tag->Slots[TObjTag::SlotManuell].Vorhanden);
    // Card 3 is on the second page: its day is not read.
    ASSERT_EQ(g.Zeilen.size(), 2u);
    // showPage replaces the rows of the grid, so marks and day data have to be loaded again for
    // the new page. The lambda zelle refers to the grid itself and now sees card 3 in row 0.
    ASSERT_TRUE(l.showPage(1, g));
    l.MarkiereTermine(g);
    ASSERT_TRUE(l.LadeTagesdaten(g));
    ASSERT_EQ(g.Zeilen.size(), 1u);
    ASSERT_TRUE(zelle(0, Dt(2024, 5, 7))->Tag);
    // Card 1 had data on 6 May in this row; nothing of it may remain after the change of page.
    EXPECT_EQ(zelle(0, Dt(2024, 5, 6))->Tag, nullptr);

    // A month change greys the cells and drops GPS, D8 and edit flags, keeping the objects.
    ASSERT_TRUE(l.showPage(0, g));
    ASSERT_TRUE(l.LadeTagesdaten(g));
    g.Ausgrauen();
    EXPECT_EQ(zelle(0, Dt(2024, 5, 6))->Text, QString());
    // 6 May 2024 was a Monday, and the cell falls back to the basic colour of a weekday within the
    // month.
    EXPECT_EQ(zelle(0, Dt(2024, 5, 6))->Farbe, 0xE6E6E6u);
    // The day object is still there although its GPS flag is gone, so a day that exists need not
    // have data to show.
    ASSERT_TRUE(zelle(0, Dt(2024, 5, 9))->Tag);
    EXPECT_FALSE(zelle(0, Dt(2024, 5, 9))->Tag->Slots[TObjTag::SlotGPS].Vorhanden);
}

// The row order the server engines give for the order clauses of the sorts.
class ArchivUebersichtEngines : public ArchivUebersichtDB
{
};
// This fixture needs an instantiation of its own. The tests written for the base fixture do not
// run again under it.
INSTANTIATE_TEST_SUITE_P(Engines, ArchivUebersichtEngines, AllEngines, PrintEngine);

TEST_P(ArchivUebersichtEngines, SortOrderOnEachEngine)
{
    // Cards 1 and 2 have the same name and differ in the card number, with the smaller number on
    // the larger ID. An engine that returned equal names by ID would give the wrong order.
    Karte(1, QStringLiteral("Berg"), QStringLiteral("A"), QStringLiteral("DF00000000000402"));
    Karte(2, QStringLiteral("Berg"), QStringLiteral("A"), QStringLiteral("DF00000000000401"));
    Karte(3, QStringLiteral("Abel"), QStringLiteral("Z"), QStringLiteral("DF00000000000403"));
    TArchivUebersichtGitter g;
    g.SetMonat(Dt(2024, 5, 1));
    TArchivUebersichtLader l(&m_connection);
    struct Fall
    {
        int sortierung;
        std::vector<int> ids;
    };
    // Sorting 0 goes by name: Abel (3), then the two Bergs by number, 401 (2) before 402 (1).
    // Sorting 1 goes by card number: 401, 402, 403 are the IDs 2, 1, 3.
    for (const Fall &f : std::vector<Fall>{{0, {3, 2, 1}}, {1, {2, 1, 3}}}) {
        SCOPED_TRACE(f.sortierung);
        TUebersichtAuswahl a = Auswahl(1, 0);
        a.Sortierung = f.sortierung;
        ASSERT_TRUE(l.LadeStammsaetze(a, g)) << l.Fehler.toStdString();
        std::vector<int> ids;
        for (const auto &z : g.Zeilen)
            ids.push_back(z.Satz->ID);
        EXPECT_EQ(ids, f.ids);
    }
    // The selection list's order clause of this engine's provider kind.
    THvbQuery q;
    q.SetConnection(&m_connection);
    // The statement has placeholders for the joins and conditions of the access list. They must be
    // replaced before it can run; with empty text the list is not restricted by rights.
    q.SetSQL(QString(AuswahllisteSQL(true, m_connection.dialect()))
                 .replace(QStringLiteral("{FROMACL}"), QString())
                 .replace(QStringLiteral("{WHEREACL}"), QString()));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(1);
    ASSERT_TRUE(q.Open()) << q.LastErrorText().toStdString();
    std::vector<int> ids;
    for (; !q.Eof(); q.Next())
        ids.push_back(q.FieldByName(QStringLiteral("ID")).AsInteger());
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], 3);
    // The embedded dialect sorts by name alone, so the order of the two equal Bergs is open on
    // SQLite, and just the first row is checked there.
    if (GetParam() != TEngine::SQLite)
        EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
}

} // namespace

namespace {

// The rights pairs of the day actions through the structure administration's access list: a
// user holding only "Karten Schaublatt" (120/60) and "Fahrzeug Tätigkeitsprotokoll" (110/210).
TEST_P(ArchivUebersichtDB, RightsPairsThroughTheAccessList)
{
    for (const char *t : {"SVBENUTZERGRUPPE", "SVMETHODE", "SVMETHODENRELATION", "SVACL"}) {
        const TRecTabellen *entry = findTable(QLatin1String(t));
        ASSERT_NE(entry, nullptr) << t;
        ASSERT_TRUE(Exec(entry->CreateSQL)) << t;
    }
    tuBenutzer b(&m_connection);
    b.InitSatz();
    b.Rec.Benutzer = QStringLiteral("DISPO");
    b.Rec.Passwort = QStringLiteral("X");
    b.InsertSatz();
    ASSERT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();

    // Active but without loaded rights: every pair is refused.
    TObjACL acl;
    // The rights tables are still empty here, so the list becomes active without granting
    // anything. This differs from the inactive list, which allows the actions.
    acl.LadeRechte(&b, 1);
    ASSERT_TRUE(acl.IstAktiv());
    for (int art = 1; art <= 3; ++art) {
        EXPECT_FALSE(HatRecht(&acl, false, art)) << art;
        EXPECT_FALSE(HatRecht(&acl, true, art)) << art;
    }

    // Fills SVMETHODE. The queries that follow make sure that methods 34 and 26 are the pairs
    // 120/60 and 110/210, because the rows below grant them by ID.
    TObjACL::PruefeMethodenTabelle(&m_connection);
    ASSERT_EQ(Wert(QStringLiteral("Select Gruppe from SVMETHODE where ID = 34")),
              QStringLiteral("120"));
    ASSERT_EQ(Wert(QStringLiteral("Select Recht from SVMETHODE where ID = 34")),
              QStringLiteral("60"));
    ASSERT_EQ(Wert(QStringLiteral("Select Gruppe from SVMETHODE where ID = 26")),
              QStringLiteral("110"));
    ASSERT_EQ(Wert(QStringLiteral("Select Recht from SVMETHODE where ID = 26")),
              QStringLiteral("210"));
    // Three kinds of rows make a grant: group 5 exists, SVACL puts the user into it, and
    // SVMETHODENRELATION gives the group its methods. If one is missing, the user has no rights.
    ASSERT_TRUE(Exec(
        QStringLiteral("Insert into SVBENUTZERGRUPPE ( ID, Mandant, Gruppe ) values ( 5, 1, 1 )")));
    ASSERT_TRUE(Exec(QStringLiteral("Insert into SVACL ( ID_Struktur, Objekttyp, ID_Objekt, "
                                    "StammTyp, ID_Stamm ) values ( 5, 2, %1, 0, 0 )")
                         .arg(b.ID)));
    for (int methode : {34, 26})
        ASSERT_TRUE(Exec(QStringLiteral("Insert into SVMETHODENRELATION ( ObjektTyp, ID_Objekt, "
                                        "ID_Methode ) values ( 1, 5, %1 )")
                             .arg(methode)));
    // The list keeps what it read at the last loading, so the new rows take effect after this
    // second call.
    acl.LadeRechte(&b, 1);
    ASSERT_TRUE(acl.IstGeladen());
    struct Fall
    {
        bool fahrzeug;
        int art;
        bool erwartet;
    };
    // A right for cards does not carry over to vehicles, nor the other way round. The single
    // vehicle right 110/210 allows both RechtProtokoll and RechtSDateien for vehicles, while the
    // card right 120/60 allows just the chart disc.
    for (const Fall &f : std::vector<Fall>{{false, RechtSonstigeZeiten, false},
                                           {false, RechtSchaublatt, true},
                                           {false, RechtProtokoll, false},
                                           {false, RechtSDateien, false},
                                           {true, RechtSonstigeZeiten, false},
                                           {true, RechtSchaublatt, false},
                                           {true, RechtProtokoll, true},
                                           {true, RechtSDateien, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(f.fahrzeug).arg(f.art).toStdString());
        EXPECT_EQ(HatRecht(&acl, f.fahrzeug, f.art), f.erwartet);
    }

    // The day menu follows: a card day with a chart disc offers it, a vehicle day does not.
    TObjTag tag;
    TRecTagesdaten sb;
    sb.Satzart = 1000;
    sb.Herkunft = 9;
    sb.Beginn = Dt(2024, 5, 6, 6);
    sb.Ende = Dt(2024, 5, 6, 7);
    tag.AddTagesdaten(sb);
    // Returns the check for one view. The inner function is used after this call has ended, so it
    // must copy fahrzeug; the list is outside and can be referred to.
    const auto recht = [&](bool fahrzeug) {
        return [&acl, fahrzeug](int art) { return HatRecht(&acl, fahrzeug, art); };
    };
    EXPECT_TRUE(buildDayMenu(false, true, &tag, recht(false), QString()).Schaublatt);
    EXPECT_FALSE(buildDayMenu(false, true, &tag, recht(false), QString()).Protokoll);
    EXPECT_FALSE(buildDayMenu(true, true, &tag, recht(true), QString()).Schaublatt);
    EXPECT_TRUE(buildDayMenu(true, true, &tag, recht(true), QString()).Protokoll);
}

} // namespace

namespace {

// The navigation of the chart-disc view along a row.
TEST(ArchivNavigation, FirstPreviousNextLast)
{
    // Columns 0 and 1 are no days; days in 3 (a card file), 5 (a chart disc and a card file),
    // 8 (a vehicle-unit file only).
    TObjTag drei, fuenf, acht;
    // Adds a file record to the given day. The folder "/a/" and the name together form the path
    // that the navigation returns.
    const auto datei = [](TObjTag &t, int satzart, int herkunft, const char *name) {
        TRecTagesdaten r;
        r.Satzart = satzart;
        r.Herkunft = herkunft;
        r.Dateiname = QLatin1String(name);
        r.Dateipfad = QStringLiteral("/a/");
        r.Beginn = Dt(2024, 5, 1, 8);
        r.Ende = Dt(2024, 5, 1, 9);
        t.AddTagesdaten(r);
    };
    datei(drei, 300, 4, "CR_3.DDD");
    datei(fuenf, 300, 4, "CR_5.DDD");
    TRecTagesdaten sb;
    sb.Satzart = 1000;
    sb.Herkunft = 77;
    sb.Beginn = Dt(2024, 5, 1, 6);
    sb.Ende = Dt(2024, 5, 1, 7);
    fuenf.AddTagesdaten(sb);
    datei(acht, 100, 8, "M_8.DDD");
    // One entry for each column of the row; a null entry is a day without data and is passed over.
    std::vector<const TObjTag *> zeile(10, nullptr);
    zeile[3] = &drei;
    zeile[5] = &fuenf;
    zeile[8] = &acht;
    struct Fall
    {
        // richtung is 1 for the first day with data, 2 for the previous, 3 for the next and 4 for
        // the last.
        int start, richtung;
        bool fahrzeug;
        // ergebnis is 0 when a day was found and -1 when not; in the latter case spalte is -1 too.
        int ergebnis, spalte, scheibe;
        const char *datei;
    };
    // Column 5 holds a chart disc and a card file: the disc is taken, so scheibe is 77 and the
    // file stays empty. Column 8 is still a hit in a card view although nothing there suits it, so
    // a found day can come with neither disc nor file.
    for (const Fall &f : std::vector<Fall>{
             {6, 1, false, 0, 3, 0, "/a/CR_3.DDD"},
             {6, 2, false, 0, 5, 77, ""},
             {3, 3, false, 0, 5, 77, ""},
             {5, 4, false, 0, 8, 0, ""}, // a vehicle-unit file does not suit a card view
             {5, 4, true, 0, 8, 0, "/a/M_8.DDD"},
             {8, 3, true, -1, -1, 0, ""}, // "next" from the last day with data
             {3, 2, false, -1, -1, 0, ""},
             {1, 3, false, -1, -1, 0, ""}, // the start is no day column
         }) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(f.start).arg(f.richtung).toStdString());
        // The 2 is the first day column. A start before it, such as column 1, finds nothing even
        // though days follow.
        const TNavigation n = Navigiere(zeile, 2, f.start, f.richtung, f.fahrzeug);
        EXPECT_EQ(n.Ergebnis, f.ergebnis);
        EXPECT_EQ(n.Spalte, f.spalte);
        EXPECT_EQ(n.SchaublattID, f.scheibe);
        EXPECT_EQ(n.Datei, QLatin1String(f.datei));
    }
}

} // namespace

namespace {

// Local display: day data shift with the time zone (Central European summer time), other times
// of driver cards never.
TEST_P(ArchivUebersichtDB, LocalTimeInTheOverview)
{
    // Fixes the time zone for this test, so the result does not depend on the machine. In May this
    // zone is two hours ahead of UTC.
    TestSupport::TimeZoneGuard zone("Europe/Berlin");
    Karte(1, QStringLiteral("Abel"), QStringLiteral("A"), QStringLiteral("DF00000000000501"));
    // 23:30 UTC on 6 May is 01:30 local time on 7 May, so the record changes its day between the
    // two displays.
    TagZeile(1, 300, 1, 0, Dt(2024, 5, 6, 23, 30), Dt(2024, 5, 6, 23, 50), 4,
             QStringLiteral("CR_1.DDD"));
    // Just as close to midnight, but with Satzart 400: this record must stay on 8 May in both
    // displays.
    TagZeile(2, 400, 1, 0, Dt(2024, 5, 8, 23, 30), Dt(2024, 5, 8, 23, 50));
    for (const bool lokal : {false, true}) {
        SCOPED_TRACE(lokal ? "local" : "UTC");
        TArchivUebersichtGitter g;
        g.SetMonat(Dt(2024, 5, 1));
        TArchivUebersichtLader l(&m_connection);
        TUebersichtAuswahl a = Auswahl(1, 0);
        // The setting goes in with the selection, and LadeTagesdaten applies it later when it
        // assigns the records to days.
        a.Lokal = lokal;
        ASSERT_TRUE(l.LadeStammsaetze(a, g));
        ASSERT_TRUE(l.LadeTagesdaten(g)) << l.Fehler.toStdString();
        // Gives a plain pointer that the cell still owns; it is valid as long as the grid keeps
        // the day.
        const auto tag = [&](double d) { return g.Zelle(0, g.SpalteVonDatum(d))->Tag.get(); };
        EXPECT_EQ(tag(Dt(2024, 5, 6)) != nullptr, !lokal);
        EXPECT_EQ(tag(Dt(2024, 5, 7)) != nullptr, lokal);
        ASSERT_NE(tag(Dt(2024, 5, 8)), nullptr);
        EXPECT_EQ(g.Zelle(0, g.SpalteVonDatum(Dt(2024, 5, 8)))->Text, QStringLiteral("M"));
        EXPECT_EQ(tag(Dt(2024, 5, 9)), nullptr);
    }
}

} // namespace

// The due-date list for a fixed today: download, expiry, calibration and licence entries with
// their kinds, colours, texts and order; the wrap of the grid cells; the period defaults.

#include "fo_TerminListe_logic.h"

#include "ArchivFixture.h"

#include "HvbMain.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

/** Today of every test: Monday, 15 June 2026. */
const double Heute = EncodeDateTime(2026, 6, 15);

class TerminListe : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("EDITFSDETAILDATEN")});
    }

    void exec(const QString &sql, const QVariantList &werte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size(); ++i) {
            if (werte[i].typeId() == QMetaType::Double)
                q.ParamByName(namen[i]).SetAsDateTime(werte[i].toDouble());
            else
                q.ParamByName(namen[i]).SetValue(werte[i]);
        }
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    /** A monitored driver card; dates relative to today (0 for none). */
    void karte(int id, const char *name, double auslese, double gueltig, double erf = 0, int fs = 0,
               int monate = 12)
    {
        const auto d = [](double t) { return t == 0 ? QVariant(0.0) : QVariant(Heute + t); };
        exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, ArchivKarte, "
                            "PublicKarte, LtzAuslesedatum_FK, GueltigBis, ErfDatum, "
                            "FSShowTerminliste, FSShowTerminlisteMonate, FSSKShowTerminliste) "
                            "VALUES (:I, 1, 1, 1, :N, :J, :NN, :V, 1, 0, :A, :G, :E, :FS, :M, 0)"),
             {id, QStringLiteral("D%1").arg(id, 15, 10, QLatin1Char('0')),
              QStringLiteral("D%1").arg(id, 13, 10, QLatin1Char('0')), QString::fromLatin1(name),
              QStringLiteral("Vor"), d(auslese), d(gueltig), d(erf), fs, monate});
    }

    DueDateList Liste(double von, double bis, int umfang = 0)
    {
        DueDateList l(&m_connection);
        l.Now = [] { return Heute + 0.5; };
        l.Mandant.Mandant = 1;
        l.Von = Heute + von;
        l.Bis = Heute + bis;
        l.Umfang = umfang;
        return l;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, TerminListe, AllEngines, PrintEngine);

QString Zeile(const TObjTermin &t)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(int(t.Datum - Heute))
        .arg(t.Art)
        .arg(t.Kennung.right(2), TerminArtFarbe(t, Heute).name());
}

} // namespace

// Downloads due in 5 days are "fällig" (orange), in 6 days "bald fällig" (lime), overdue ones
// red; a card without a past download counts from its creation. A card expiry whose warning
// lies in the period lists both the warning and the expiry, also beyond the period's end.
TEST_P(TerminListe, CardsAndVehiclesOfAPeriod)
{
    karte(1, "A", -23, 0);
    karte(2, "B", -22, 0);
    karte(3, "C", -40, 0);
    karte(4, "D", 3, 0, -10);  // download in the future: the creation day counts
    karte(5, "E", -100, 30);   // warning in 9 days, expiry after the period
    karte(6, "F", -100, -200); // long expired: warning before the period
    exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, ArchivFahrzeug, "
                        "KontrollgeraeteTyp, KfzStatus, LtzAuslesedatum, NextKalDatum) VALUES "
                        "(7, 1, 'VIN00000000000007', 1, 'B-X 7', 1, 0, 0, :A, :K)"),
         {Heute - 80.0, Heute + 25.0});
    DueDateList l = Liste(-20, 20);
    ASSERT_EQ(l.Berechne(), 9);
    QStringList zeilen;
    for (const TObjTermin &t : l.Eintraege())
        zeilen << Zeile(t);
    EXPECT_EQ(zeilen, (QStringList{"-12 1 03 #ff0000", "4 4 07 #ffff00", "5 1 01 #ff6400",
                                   "6 6 02 #00ff00", "9 2 05 #ffff00", "10 6 07 #00ff00",
                                   "18 6 04 #00ff00", "25 5 07 #ff00ff", "30 3 05 #ff00ff"}))
        << zeilen.join(QLatin1Char('|')).toStdString();
    // "Karte läuft ab" stands on the expiry, outside the period; it comes from the warning.
    EXPECT_EQ(l.Eintraege().back().Art, 3);
    const TObjTermin &kal = l.Eintraege()[1];
    EXPECT_EQ(TerminArtText(kal, true),
              QStringLiteral("Kalibrierung ist am %1 fällig").arg(DatumToStr(Heute + 25)));
    EXPECT_EQ(kal.Bezeichnung.right(8), QStringLiteral(" / B-X 7"));

    // The scope "nur fällige Kartenarchivierungen" keeps the card downloads alone.
    DueDateList nur = Liste(-20, 20, 2);
    EXPECT_EQ(nur.Berechne(), 4);
    for (const TObjTermin &t : nur.Eintraege())
        EXPECT_TRUE(t.Bereich == 1 && (t.Art == 1 || t.Art == 6));
}

// Licence classes with six months of lead: reference three days before the expiry.
TEST_P(TerminListe, LicenceMonthsAndDays)
{
    karte(1, "A", -1, 0, 0, 1, 6);
    const struct
    {
        const char *klasse;
        int tage;
        int art, anzahl;
        const char *farbe;
    } cases[] = {
        {"A", 4, 9, 0, "#ff0000"},     {"B", 34, 8, 31, "#ff0000"},  {"C", 100, 7, 3, "#ff0000"},
        {"CE", 403, 7, 12, "#ffff00"}, {"D", 406, 7, 13, "#ffffff"},
    };
    int id = 0;
    for (const auto &c : cases)
        exec(QStringLiteral("INSERT INTO EDITFSDETAILDATEN (ID, ID_Karte, FSKlasse, FSGueltigBis) "
                            "VALUES (:I, 1, :K, :G)"),
             {++id, QString::fromLatin1(c.klasse), Heute + c.tage});
    DueDateList l = Liste(-400, 500);
    l.Seite = 1;
    ASSERT_EQ(l.Berechne(), 5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.klasse);
        const auto it = std::find_if(l.Eintraege().begin(), l.Eintraege().end(),
                                     [&](const TObjTermin &t) { return t.Zusatz == c.klasse; });
        ASSERT_NE(it, l.Eintraege().end());
        EXPECT_EQ(it->Art, c.art);
        EXPECT_EQ(it->Anzahl, c.anzahl);
        EXPECT_EQ(it->Bereich, 4);
        EXPECT_EQ(TerminArtFarbe(*it, Heute).name(), QLatin1String(c.farbe));
    }
    TObjTermin t;
    t.Art = 7;
    t.Zusatz = QStringLiteral("CE");
    t.Anzahl = 12;
    EXPECT_EQ(TerminArtText(t, true), QStringLiteral("Führerschein CE läuft in 12 Monaten ab"));
}

TEST(TerminListeRules, WrapSortKeyAndPeriod)
{
    const struct
    {
        const char *text;
        int n;
        const char *out;
    } cases[] = {
        {"kurz", 10, "kurz"},
        {"Archivierung ist fällig", 20, "Archivierung ist ~fällig"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20, "ABCDEFGHIJKLMNOPQRST~UVWXYZ"},
        {"Kalibrierung ist am 01.07.2026 fällig", 30, "Kalibrierung ist am 01.07.2026~fällig"},
        {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", 30,
         "xxxxxxxxxx~xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TerminUmbruch(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.out))
            << c.text;

    TObjTermin a, b;
    a.Datum = b.Datum = Heute;
    a.Bereich = b.Bereich = 4;
    a.Art = 10;
    b.Art = 2;
    EXPECT_LT(TerminSortierschluessel(a), TerminSortierschluessel(b)) << "kind 10 before kind 2";
    EXPECT_EQ(TerminSortierschluessel(a), QStringLiteral("20260615410"));

    TRecEinstellungenTerminliste w; // 30 back, 60 ahead, whole months
    double von = 0, bis = 0;
    DueDateList::Zeitraum(Heute + 0.4, true, w, von, bis);
    EXPECT_EQ(von, EncodeDateTime(2026, 5, 1));
    EXPECT_DOUBLE_EQ(bis, EncodeDateTime(2026, 8, 31) + EndOfDayTime());
    von = 0;
    bis = 0;
    DueDateList::Zeitraum(Heute, false, w, von, bis);
    EXPECT_EQ(von, EncodeDateTime(2026, 5, 1)) << "empty start: the month of 30 days back";
    EXPECT_DOUBLE_EQ(bis, EncodeDateTime(2026, 8, 31) + EndOfDayTime());
}

namespace {
class TerminListeArchiv : public TArchivTest
{
};
INSTANTIATE_TEST_SUITE_P(Engines, TerminListeArchiv, AllEngines, PrintEngine);
} // namespace

// The real vehicle-unit download archived as an import archives it: the vehicle's next download
// is due the tenant's 90 days after the download (2022-09-07 10:09:25 UTC, the file's own
// download time), on 6 December 2022, and stands in a list over that time; its calibration
// (next on 13 November 2022, the file's last calibration record) with its warning 21 days before.
TEST_P(TerminListeArchiv, AnArchivedVehicleDownloadGivesItsNextDownloadDate)
{
    if (IsSkipped())
        return;
    const TestSupport::TimeZoneGuard utc("UTC");
    auto h = Halter();
    ASSERT_TRUE(LadeFE(*h, writeOut(QStringLiteral("download.ddd"),
                                    ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd")))));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    DueDateList l(&m_connection);
    l.Now = [] { return EncodeDateTime(2026, 12, 29, 12, 0); };
    l.Mandant.Mandant = 1;
    l.Von = EncodeDateTime(2022, 1, 1);
    l.Bis = EncodeDateTime(2023, 12, 31);
    ASSERT_GT(l.Berechne(), 0);
    QStringList zeilen; // the vehicle's (the cards the download names have their own)
    for (const TObjTermin &t : l.Eintraege())
        if (t.Bereich == 3)
            zeilen << QStringLiteral("%1 %2 %3 %4")
                          .arg(HvbMain::DateTimeToQDateTime(t.Datum).toString(
                              QStringLiteral("dd.MM.yyyy")))
                          .arg(t.Bereich)
                          .arg(t.Art)
                          .arg(t.Kennung);
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("23.10.2022 3 4 LZYTCTE60F1047099"),
                                   QStringLiteral("13.11.2022 3 5 LZYTCTE60F1047099"),
                                   QStringLiteral("06.12.2022 3 1 LZYTCTE60F1047099")}))
        << zeilen.join(QLatin1Char('|')).toStdString();
}

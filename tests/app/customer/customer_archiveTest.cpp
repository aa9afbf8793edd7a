#include "customer_protocol.h"
#include "fo_TagesprotokollFahrerBrackwell_logic.h"
#include "fo_TagesprotokollFahrerMarvenna_month.h"
#include "fo_TagesprotokollFahrerMarvenna_sources.h"
#include "fo_TagesprotokollFahrerTennfeld_logic.h"
#include "vehicle_unit_days.h"

#include "ActivityCardFile.h"
#include "ArchivFixture.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "qr_AbsBasis.h"
#include "reportdocument.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "un_Drucken.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

namespace {

using ActivityCardFile::Day;

TDateTime tag(int d)
{
    return QDateTimeToDateTime(QDateTime(QDate(2026, 3, d), QTime(0, 0)));
}

/** Rest, driving from 22:00 UTC into the next day to 01:00, then rest (Annex IB codes). */
std::vector<Day> nachtTage()
{
    return {{QDate(2026, 3, 2), {{0, 0}, {1320, 3}}},
            {QDate(2026, 3, 3), {{0, 3}, {60, 0}}},
            {QDate(2026, 3, 4), {{0, 0}}}};
}

class CustomerArchive : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char *t :
             {"SONSTIGEZEITEN", "SBKOPF", "SBEREIGNISSE", "REGION", "REGIONFEIERTAGE"}) {
            const TRecTabellen *entry = findTable(QString::fromLatin1(t));
            ASSERT_NE(entry, nullptr) << t;
            ASSERT_TRUE(Exec(entry->CreateSQL)) << t;
        }
    }

    /** Archives a card file made from the days under the card number, as an import does. */
    void archiviereKarte(const QString &name, const QByteArray &nummer)
    {
        auto h = Halter();
        const QString datei = writeOut(name, ActivityCardFile::CardFile(nachtTage(), nummer));
        ASSERT_TRUE(loadCard(*h, datei));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }

    DriverProtocolSelection brackwell(int herkunft) const
    {
        DriverProtocolSelection a;
        a.Mandant = 1;
        a.HerkunftEintrag = CustomerHerkuenfte(CustomerWindow::Brackwell)[std::size_t(herkunft)];
        a.NachPersonalNr = true;
        a.PersonalNrJedeSortierung = true;
        return a;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, CustomerArchive, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

// One driver's card read by the card reader and through the vehicle unit: one event per
// activity; a run in UTC gives the night driving of the first day and the continued hour of
// the second; a local-time run splits the night drive at local midnight and drops the day
// before the period that its widened select reads.
TEST_P(CustomerArchive, BrackwellDaysFromCardReaderAndVehicleUnit)
{
    if (IsSkipped())
        return;
    const TestSupport::TimeZoneGuard berlin("Europe/Berlin");
    archiviereKarte(QStringLiteral("a.ddd"), "DF000000000042");
    // The same days once more as read through the vehicle unit.
    ASSERT_TRUE(Exec(QStringLiteral(
        "insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, "
        "ID_ArchivDatei) select ID + 1000, Mandant, 200, ID_Karte, ID_Fahrzeug, Datum, Beginn, "
        "Ende, ID_ArchivDatei from TAGE where Satzart = 300")));

    DriverDayProtocol leser;
    leser.SetSelection(brackwell(1)); // card reader only
    ASSERT_TRUE(leser.LeseDaten(&m_connection));
    const std::size_t einmal = leser.EreignisAnzahl();
    ASSERT_GT(einmal, 0u);
    leser.SetSelection(brackwell(2)); // vehicle unit and card reader
    ASSERT_TRUE(leser.LeseDaten(&m_connection));
    EXPECT_EQ(leser.EreignisAnzahl(), einmal);
    EXPECT_GT(leser.RecordTotal(), 3);

    BrackwellProtocol utc;
    THStringGrid grid;
    utc.BuildZeilen(leser, &grid);
    ASSERT_GE(utc.Zeilen(), 2);
    const TRecSpesenTageswert &montag = utc.Tageswerte()[0]->Rec;
    const TRecSpesenTageswert &dienstag = utc.Tageswerte()[1]->Rec;
    EXPECT_EQ(DatumToStr(montag.Datum), QStringLiteral("02.03.2026"));
    EXPECT_EQ(std::llround(montag.NachtLenken * 1440), 120);
    EXPECT_EQ(std::llround(montag.NachtFortgesetzt * 1440), 0);
    EXPECT_EQ(std::llround(dienstag.NachtLenken * 1440), 60);
    EXPECT_EQ(std::llround(dienstag.NachtFortgesetzt * 1440), 60);
    EXPECT_EQ(grid.Cells(16, 2), QStringLiteral(" 1:00"));

    DriverProtocolSelection lokal = brackwell(2);
    lokal.Zeitdarstellung = 1;
    lokal.Datum = true;
    lokal.DatumVon = tag(3);
    lokal.DatumBis = tag(3);
    leser.SetSelection(lokal);
    ASSERT_TRUE(leser.LeseDaten(&m_connection));
    BrackwellProtocol ortszeit;
    ortszeit.Lokal = true;
    ortszeit.Datum = true;
    ortszeit.DatumVon = tag(3);
    ortszeit.DatumBis = tag(3);
    ortszeit.BuildZeilen(leser, nullptr);
    ASSERT_EQ(ortszeit.Zeilen(), 1);
    const TRecSpesenTageswert &w = ortszeit.Tageswerte()[0]->Rec;
    EXPECT_EQ(DatumToStr(w.Datum), QStringLiteral("03.03.2026"));
    EXPECT_EQ(ZeitToStr(w.Beginn), QStringLiteral("00:00"));
    // Local 23:00 to 02:00: the hour to midnight stays on the dropped day, 00:00-02:00 here.
    EXPECT_EQ(std::llround(w.NachtLenken * 1440), 120);
    EXPECT_EQ(std::llround(w.NachtFortgesetzt * 1440), 60);
}

// A card whose archived file is gone: "(133)" once, the other card's days still load.
TEST_P(CustomerArchive, MissingArchiveFileIsReportedAndTheRunGoesOn)
{
    if (IsSkipped())
        return;
    archiviereKarte(QStringLiteral("a.ddd"), "DF000000000042");
    archiviereKarte(QStringLiteral("b.ddd"), "DF000000000043");
    QString weg;
    for (const QString &f : Dateien(Archiv()))
        if (f.contains(QLatin1String("043")))
            weg = QDir(Archiv()).filePath(f);
    ASSERT_FALSE(weg.isEmpty()) << Dateien(Archiv()).join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(QFile::remove(weg));
    DriverDayProtocol leser;
    leser.SetSelection(brackwell(1));
    ASSERT_TRUE(leser.LeseDaten(&m_connection));
    ASSERT_EQ(leser.Fehler().size(), 1);
    EXPECT_TRUE(leser.Fehler()[0].startsWith(QStringLiteral("(133)")));
    BrackwellProtocol p;
    p.BuildZeilen(leser, nullptr);
    EXPECT_GE(p.Zeilen(), 2);
    for (const auto &w : p.Tageswerte())
        EXPECT_TRUE(w->Rec.Texte[1].contains(QLatin1String("042")));
}

// A vehicle-unit download: the drivers' days of kind 210 become events from the file, loaded
// once for all its rows; rows carry the registration and the distance of the insertion.
TEST_P(CustomerArchive, TennfeldReadsTheVehicleUnitDownloadOnce)
{
    if (IsSkipped())
        return;
    auto h = Halter();
    const QString datei =
        writeOut(QStringLiteral("vu.ddd"), ArchivTestdaten::Datei("vu-gen1-a.ddd"));
    ASSERT_TRUE(LadeFE(*h, datei));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(Anzahl(QStringLiteral("select count(*) from TAGE where Satzart = 210")), 1);

    DriverDayProtocol leser;
    DriverProtocolSelection a;
    a.Mandant = 1;
    a.HerkunftEintrag = CustomerHerkuenfte(CustomerWindow::Tennfeld)[3]; // FE download
    a.ZeitgruppeAlsArt = true;
    a.Fahrzeugwerte = true;
    leser.SetSelection(a);
    VehicleUnitDays fe;
    fe.AddEreignis = [&](const TRecUniEreignis &e) { leser.AddEreignis(e); };
    fe.AddFehler = [&](const QString &t) { leser.AddFehler(t); };
    leser.AndereSatzart = [&](const THvbQuery &q) { return fe.ProcessFEDatei(q); };
    ASSERT_TRUE(leser.LeseDaten(&m_connection));
    EXPECT_TRUE(leser.Fehler().isEmpty()) << leser.Fehler().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(fe.Ladevorgaenge(), 1);
    ASSERT_GT(leser.EreignisAnzahl(), 0u);
    TennfeldProtocol t;
    THStringGrid grid;
    t.BuildZeilen(leser, &grid);
    ASSERT_GT(t.Zeilen(), 0);
    int mitKm = 0;
    for (int r = 1; r <= t.Zeilen(); ++r) {
        EXPECT_EQ(grid.Cells(27, r), QStringLiteral("5104JNL"));
        mitKm += grid.Cells(26, r).toInt() > 0 ? 1 : 0;
    }
    EXPECT_GT(mitKm, 0);
}

// The stored card selection reaches the select only as parsed card IDs: a list with anything
// else is dropped as a whole and every card is read.
TEST_P(CustomerArchive, CardSelectionIsReadAsCardIdsOnly)
{
    if (IsSkipped())
        return;
    archiviereKarte(QStringLiteral("a.ddd"), "DF000000000042");
    archiviereKarte(QStringLiteral("b.ddd"), "DF000000000043");
    const int id =
        Anzahl(QStringLiteral("select ID from KARTEN where Kartennummer like '%%042%%'"));
    ASSERT_GT(id, 0);
    auto karten = [&](const QString &liste) {
        DriverDayProtocol leser;
        DriverProtocolSelection a = brackwell(1);
        a.KartenAuswahl = true;
        a.SelectedFahrerIDs = liste;
        leser.SetSelection(a);
        EXPECT_TRUE(leser.LeseDaten(&m_connection));
        std::set<QString> out;
        for (const TRecUniEreignis &e : leser.Ereignisse())
            out.insert(e.Kartennummer.contains(QLatin1String("042")) ? QStringLiteral("042")
                                                                     : QStringLiteral("043"));
        return out;
    };
    EXPECT_EQ(karten(QStringLiteral(";%1;").arg(id)), (std::set<QString>{"042"}));
    EXPECT_EQ(karten(QStringLiteral(";%1;0) or (1=1;").arg(id)), (std::set<QString>{"042", "043"}));
}

// The holiday lookup: a date of every year (year 0), a date of one year, inactive rows and
// other regions; the region list of a language in code order.
TEST_P(CustomerArchive, HolidaysOfTheRegionByYearAndEveryYear)
{
    if (IsSkipped())
        return;
    for (const char *sql :
         {"insert into REGION (ID, Sprachcode, Region, RegionBez, Aktiv) values (1, 0, "
          "'D_SACHSEN', 'Sachsen', 1)",
          "insert into REGION (ID, Sprachcode, Region, RegionBez, Aktiv) values (2, 0, "
          "'D_BAYERN', 'Bayern', 1)",
          "insert into REGION (ID, Sprachcode, Region, RegionBez, Aktiv) values (3, 0, "
          "'D_ALT', 'Alt', 0)",
          "insert into REGIONFEIERTAGE (ID, ID_Region, Jahr, Monat, Tag, Aktiv) values (1, 1, 0, "
          "10, 3, 1)",
          "insert into REGIONFEIERTAGE (ID, ID_Region, Jahr, Monat, Tag, Aktiv) values (2, 1, "
          "2026, 11, 18, 1)",
          "insert into REGIONFEIERTAGE (ID, ID_Region, Jahr, Monat, Tag, Aktiv) values (3, 1, "
          "2026, 11, 1, 0)",
          "insert into REGIONFEIERTAGE (ID, ID_Region, Jahr, Monat, Tag, Aktiv) values (4, 2, 0, "
          "1, 6, 1)"})
        ASSERT_TRUE(Exec(QString::fromLatin1(sql)));
    HolidayCalendar kalender(&m_connection);
    const struct
    {
        int region, jahr, monat, tag;
        bool feiertag;
    } cases[] = {
        {1, 2026, 10, 3, true},   {1, 2031, 10, 3, true},  {1, 2026, 11, 18, true},
        {1, 2027, 11, 18, false}, {1, 2026, 11, 1, false}, {2, 2026, 10, 3, false},
        {2, 2027, 1, 6, true},    {0, 2026, 10, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.region << " " << c.jahr << "-" << c.monat << "-" << c.tag);
        EXPECT_EQ(kalender.IsFeiertag(c.region, EncodeDateTime(c.jahr, c.monat, c.tag) + 0.5),
                  c.feiertag);
    }
    const auto regionen = LoadFeiertagRegionen(&m_connection, 0);
    ASSERT_EQ(regionen.size(), 2u);
    EXPECT_EQ(regionen[0].Region, QStringLiteral("D_BAYERN"));
    EXPECT_EQ(regionen[1].ID, 1);
}

// A co-driver's availability in team driving: the card marks each change with its slot and
// driving status. Read from the archived card, the availability on the co-driver slot with the
// status crew gives one third to the work time (3:00 -> 1:00 work, 2:00 availability); the same
// hours on the driver slot or without crew stay availability. Driving is never shared.
TEST_P(CustomerArchive, MarvennaTeamDrivingSharesTheCoDriversAvailability)
{
    if (IsSkipped())
        return;
    using ActivityCardFile::Change;
    // 00:00 rest, 06:00 availability, 09:00 driving (driver slot, crew), 13:00 rest.
    auto tagMit = [](int d, int crew, int slot) {
        return Day{
            QDate(2026, 3, d),
            {Change{0, 0}, Change{360, 1, 0, crew, slot}, Change{540, 3, 0, 1, 0}, Change{780, 0}}};
    };
    const std::vector<Day> tage = {
        tagMit(2, 1, 1), tagMit(3, 1, 0), tagMit(4, 0, 1), {QDate(2026, 3, 5), {Change{0, 0}}}};
    auto h = Halter();
    const QString datei =
        writeOut(QStringLiteral("team.ddd"), ActivityCardFile::CardFile(tage, "DF000000000077"));
    ASSERT_TRUE(loadCard(*h, datei));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();

    DriverProtocolSelection a;
    a.Mandant = 1;
    a.HerkunftEintrag = &FahrerHerkunftTabelle()[1]; // card reader
    a.Datum = true;
    a.DatumVon = tag(1);
    a.DatumBis = tag(31);
    a.Fahrzeugwerte = true;
    DriverDayProtocol leser;
    leser.SetSelection(a);
    ASSERT_TRUE(leser.LeseDaten(&m_connection));
    ASSERT_TRUE(leser.Fehler().isEmpty()) << leser.Fehler().join('\n').toStdString();

    MarvennaEreignisliste liste;
    std::vector<std::pair<int, int>> bereitschaftFlags;
    leser.DurchlaufeEreignisse([&](const TRecUniEreignis &r) {
        if (r.Typ == 1)
            bereitschaftFlags.emplace_back(r.Team, r.Beifahrer);
        liste.Add(MarvennaEreignisAusLeser(r, TRecZeitGruppen(), {}));
        return true;
    });
    EXPECT_EQ(bereitschaftFlags, (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}, {0, 1}}));

    MarvennaMonat monat;
    monat.Jahr = 2026;
    monat.Monat = 3;
    ASSERT_TRUE(monat.BuildZeilen(liste.Ereignisse()));
    ASSERT_EQ(monat.Zeilen().size(), 31u);
    struct Erwartet
    {
        int tag, bereitschaft, arbeit, lenk;
    };
    for (const Erwartet &e :
         {Erwartet{2, 120, 60, 240}, Erwartet{3, 180, 0, 240}, Erwartet{4, 180, 0, 240}}) {
        SCOPED_TRACE(e.tag);
        const MarvennaZeile &z = monat.Zeilen()[std::size_t(e.tag - 1)];
        EXPECT_EQ(DatumToStr(z.Wert.Datum), QDate(2026, 3, e.tag).toString("dd.MM.yyyy"));
        EXPECT_EQ(MarvennaMinuten(z.Wert.Bereitschaft), e.bereitschaft);
        EXPECT_EQ(MarvennaMinuten(z.Wert.Arbeit), e.arbeit);
        EXPECT_EQ(MarvennaMinuten(z.Wert.Lenk), e.lenk);
    }
}

// Sections, day view, day tree and activity summary of a card. Expected values of the sample
// card come from the independent decoder's JSON beside each EF; those of the made-up days from
// the rules of the regulation (rest under 15 minutes, driving over 4 h 30 min, availability
// counted as working time only before 1 September 2006).
#include "un_DTGKarte_anzeige.h"

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGKarte.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ViewTestSupport;

namespace {

// Takes an ISO time from the expected JSON to the text of a list cell, so "2023-05-02T08:15:00Z"
// gives "02.05.2023 08:15:00". The step through UTC matters for a time written with another
// offset, which would otherwise be printed in its own offset.
QString IsoZuText(const QString &iso)
{
    return QDateTime::fromString(iso, Qt::ISODate)
        .toUTC()
        .toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// A test first calls Lade, then Binde, and only then asks the display for a section, because the
// display writes into the lists, grids and bars that Binde hands over. Each test gets a new
// fixture, so nothing carries over from one test to the next.
class CardDisplayTest : public ::testing::Test
{
protected:
    // Writes the bytes to the temporary directory and has the card read them back. False means
    // that either the write or the load failed, so callers wrap the call in ASSERT_TRUE and stop
    // before they look at a card that was not read.
    bool Lade(const QByteArray &datei)
    {
        const QString pfad = dir.filePath(QStringLiteral("karte.ddd"));
        if (!writeOut(pfad, datei))
            return false;
        // Has to come before the load, as the tests swap whole EFs for made-up ones and look at
        // the display, not at signatures.
        karte.SetSignaturPruefung(false);
        return karte.LoadFromFile(pfad, false);
    }
    // The display gets plain addresses and does not receive its widgets in the constructor. The
    // column counts are set here: the tests read the sum grid up to column 6 and the day list up
    // to column 10.
    void Binde()
    {
        anzeige.Liste = &liste;
        anzeige.Tagesliste = &tagesliste;
        anzeige.Tagessumme = &tagessumme;
        anzeige.Zeitstrahl1 = &bar1;
        anzeige.Zeitstrahl2 = &bar2;
        tagessumme.SetColCount(7);
        tagessumme.SetRowCount(2);
        tagesliste.SetColCount(12);
    }
    /** The row whose first text cell is `label`; -1 when none. */
    int Zeile(const QString &label) const
    {
        for (int r = 0; r < liste.RowCount(); ++r) {
            if (liste.Text(r, 1) == label)
                return r;
        }
        return -1;
    }
    // The labels are narrow literals with umlauts, such as "Ausstellende Behörde", so they are
    // read as UTF-8; as Latin-1 no row would match them.
    QString Wert(const char *label) const { return liste.Text(Zeile(QString::fromUtf8(label)), 2); }

    QTemporaryDir dir;
    // Must stand before the display, whose initialiser takes this object; members are built in the
    // order of their declaration.
    TObjDTGKarte karte;
    CardDisplay anzeige{karte};
    ViewList liste;
    THStringGrid tagesliste;
    THStringGrid tagessumme;
    ViewTimeBar bar1;
    ViewTimeBar bar2;
};

} // namespace

// Covers sections shown as pairs, label in column 1 and value in column 2, and the section whose
// EF is absent. The same list object is filled three times, so each call must also clear away the
// rows of the one before.
TEST_F(CardDisplayTest, PairSectionsOfTheSampleCard)
{
    ASSERT_TRUE(Lade(CardSampleFiles::SampleCardFile()));
    Binde();
    const QJsonObject fs = CardSampleFiles::Expected(QStringLiteral("driving_licence"));

    anzeige.ZeigeBereich(1);
    ASSERT_EQ(liste.ColumnCount(), 3);
    EXPECT_EQ(liste.Columns()[1].Caption, QStringLiteral("Bereich"));
    EXPECT_EQ(liste.Columns()[2].Width, 500);
    EXPECT_EQ(
        Wert("Ausstellende Behörde"),
        fs[QStringLiteral("drivingLicenceIssuingAuthority")][QStringLiteral("value")].toString());
    // FINLAND is NationNumeric 0x12 (Annex IB 2.101).
    EXPECT_EQ(Wert("Nation"), QStringLiteral("FIN (18)"));
    // Compared without surrounding blanks, since a fixed-width card field may be padded.
    EXPECT_EQ(Wert("Führerschein-Nr.").trimmed(),
              fs[QStringLiteral("drivingLicenceNumber")][QStringLiteral("value")].toString());

    // The sample has no card download EF: the single "no data" row.
    anzeige.ZeigeBereich(0);
    // Fatal on a mismatch, because the next line reads row 0.
    ASSERT_EQ(liste.RowCount(), 1);
    EXPECT_EQ(liste.Text(0, 1), QStringLiteral("Keine Daten vorhanden"));

    anzeige.ZeigeBereich(2);
    QStringList labels;
    // Collecting the labels first and comparing the whole list makes a missing, additional or
    // swapped row fail, and the message then shows both lists.
    for (int r = 0; r < liste.RowCount(); ++r)
        labels << liste.Text(r, 1);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Uhrzeit"), QStringLiteral("Download Karte"),
                                   QStringLiteral("Download FE"), QStringLiteral("Drucken"),
                                   QStringLiteral("Anzeige"), QStringLiteral("Kartentyp"),
                                   QStringLiteral("Kartenherkunft"), QStringLiteral("Kartennummer"),
                                   QStringLiteral("Kennzeichen"), QStringLiteral("Zul.Land")}));
}

// The expected rows are worked out from the decoder's JSON, not written down as numbers, so the
// test follows the sample if it is replaced. In each list the count is compared first and then the
// row that must come first.
TEST_F(CardDisplayTest, ListSectionsOfTheSampleCardNewestFirst)
{
    ASSERT_TRUE(Lade(CardSampleFiles::SampleCardFile()));
    Binde();

    // Events: every valid record with a type, newest begin first.
    QStringList beginne;
    for (const auto v :
         CardSampleFiles::Expected(QStringLiteral("events"))[QStringLiteral("events")].toArray()) {
        if (v.toObject()[QStringLiteral("valid")].toBool())
            beginne << v.toObject()[QStringLiteral("eventBeginTime")].toString();
    }
    // Sorting the strings is enough: ISO times of one fixed form sort as text in the order of
    // time. The reversed comparison puts the newest first.
    std::sort(beginne.begin(), beginne.end(), std::greater<>());
    anzeige.ZeigeBereich(3);
    ASSERT_EQ(liste.RowCount(), beginne.size());
    // Guards first() and last() below. It also rules out the case where the section has no records
    // and shows its "no data" row instead.
    ASSERT_FALSE(beginne.isEmpty());
    EXPECT_EQ(liste.Text(0, 2), IsoZuText(beginne.first()));
    EXPECT_EQ(liste.Text(liste.RowCount() - 1, 2), IsoZuText(beginne.last()));
    EXPECT_EQ(liste.Columns()[1].Caption, QStringLiteral("Typ"));
    EXPECT_EQ(liste.Columns()[2].Alignment, 2);

    // Places: every record with an entry time, newest first, with type text and odometer.
    const QJsonArray orte =
        CardSampleFiles::Expected(QStringLiteral("places"))[QStringLiteral("records")].toArray();
    QJsonObject neuester;
    int mitZeit = 0;
    for (const auto v : orte) {
        const QString zeit = v.toObject()[QStringLiteral("entryTime")].toString();
        // An unused record has a time of zero seconds, which the decoder writes as a date in 1970.
        // Such records must not count, as the view leaves them out.
        if (zeit.startsWith(QLatin1String("1970")))
            continue;
        ++mitZeit;
        // The empty check lets the first usable record in; after that only a later time replaces
        // it, so of two equal times the first one stays.
        if (neuester.isEmpty() || zeit > neuester[QStringLiteral("entryTime")].toString())
            neuester = v.toObject();
    }
    anzeige.ZeigeBereich(8);
    EXPECT_EQ(liste.Images, ViewImages::imOrtsdaten);
    ASSERT_EQ(liste.RowCount(), mitZeit);
    EXPECT_EQ(liste.Text(0, 1), IsoZuText(neuester[QStringLiteral("entryTime")].toString()));
    EXPECT_EQ(liste.Text(0, 5),
              QString::number(neuester[QStringLiteral("vehicleOdometerKm")].toInt()));
    const bool beginn =
        neuester[QStringLiteral("entryTypeDailyWorkPeriod")].toString() == QLatin1String("BEGIN");
    EXPECT_EQ(liste.Text(0, 2), beginn ? QStringLiteral("Beginn (Karte gesteckt)")
                                       : QStringLiteral("Ende (Karte entnommen)"));
    // The picture follows the entry type like the text does: 0 for a begin, 1 for anything else.
    EXPECT_EQ(liste.Rows()[0]->Image, beginn ? 0 : 1);
    EXPECT_EQ(liste.Text(0, 3), QStringLiteral("FIN"));

    // Vehicles: one row per record in use, newest first; the key is not shown.
    int fahrzeuge = 0;
    QString letzteNutzung;
    for (const auto v :
         CardSampleFiles::Expected(QStringLiteral("vehicles"))[QStringLiteral("records")]
             .toArray()) {
        const QString erste = v.toObject()[QStringLiteral("vehicleFirstUse")].toString();
        if (erste.startsWith(QLatin1String("1970")) || erste.isEmpty())
            continue;
        ++fahrzeuge;
        // Works on text for the same reason as the sort above; the empty start value is smaller
        // than any time.
        letzteNutzung = std::max(letzteNutzung, erste);
    }
    anzeige.ZeigeBereich(7);
    ASSERT_EQ(liste.ColumnCount(), 9);
    EXPECT_EQ(liste.RowCount(), fahrzeuge);
    EXPECT_EQ(liste.Text(0, 2), QStringLiteral("TEST-VRN"));
    // Column 6 holds the day alone, so the time of first use is cut to its date here instead of
    // going through IsoZuText.
    EXPECT_EQ(liste.Text(0, 6), QDateTime::fromString(letzteNutzung, Qt::ISODate)
                                    .toUTC()
                                    .toString(QStringLiteral("dd.MM.yyyy")));

    // Specific conditions of a type without text (RFU) are listed without text and image.
    anzeige.ZeigeBereich(5);
    EXPECT_EQ(liste.Images, ViewImages::imSpezifischeBedingungen);
    ASSERT_GT(liste.RowCount(), 0);
    EXPECT_EQ(liste.Text(0, 2), QString());
    // The value -1 means that the row has no picture, unlike 0, which is the first picture of the
    // list.
    EXPECT_EQ(liste.Rows()[0]->Image, -1);
}

// Here the EFs are present but filled with zero bytes, which is a different path from the absent
// EF of the pair sections: the records can be read, yet none is in use. Both paths must end in a
// display that says something.
TEST_F(CardDisplayTest, EmptySectionsAndVehicleFallback)
{
    QMap<QString, QByteArray> ersatz;
    ersatz.insert(QStringLiteral("events"), QByteArray(1728, '\0'));
    ersatz.insert(QStringLiteral("vehicles"), QByteArray(6202, '\0'));
    ASSERT_TRUE(Lade(KartenDatei(ersatz)));
    Binde();
    anzeige.ZeigeBereich(3);
    ASSERT_EQ(liste.RowCount(), 1);
    EXPECT_EQ(liste.Text(0, 1), QStringLiteral("Keine Daten vorhanden"));

    // Without vehicle records: the current vehicle of EF Current_Usage.
    const QJsonObject nutzung = CardSampleFiles::Expected(QStringLiteral("current_usage"));
    anzeige.ZeigeBereich(7);
    // The fallback has its own set of columns, 4 instead of the 9 of the vehicle list, with a note
    // column that tells the user where the row comes from.
    ASSERT_EQ(liste.ColumnCount(), 4);
    EXPECT_EQ(liste.Columns()[3].Caption, QStringLiteral("Hinweis"));
    ASSERT_EQ(liste.RowCount(), 1);
    EXPECT_EQ(liste.Text(0, 1), QStringLiteral("FIN (18)"));
    EXPECT_EQ(liste.Text(0, 2), nutzung[QStringLiteral("sessionOpenVehicle")]
                                       [QStringLiteral("number")][QStringLiteral("value")]
                                           .toString());
    EXPECT_EQ(liste.Text(0, 3), QStringLiteral("aktuelles Fahrzeug"));
}

namespace {

// 4 March 2024: rest, driving 06:00-10:31 (4:31), rest 14 min, driving 10:45-15:15 (4:30),
// rest, driving 21:00-24:00; 5 March: driving 00:00-02:00, rest; 6 March closes the 5th.
std::vector<Tag> MarkerTage()
{
    // The pairs are minute and activity; card status, driving status and slot stay 0, which means
    // card inserted and driver. {10 * 60 + 45, 3} becomes (3 << 11) | 645 = 6789, or 0x1A85, in
    // the EF. A change holds until the next one, so each day needs an entry at minute 0.
    return {
        {QDate(2024, 3, 4),
         {{0, 0},
          {6 * 60, 3},
          {10 * 60 + 31, 0},
          {10 * 60 + 45, 3},
          {15 * 60 + 15, 0},
          {21 * 60, 3}}},
        {QDate(2024, 3, 5), {{0, 3}, {2 * 60, 0}}},
        {QDate(2024, 3, 6), {{0, 0}, {60, 2}}},
    };
}

} // namespace

// Checks the limits from both sides: 4:31 of driving is marked and exactly 4:30 is not, while 14
// minutes of rest are marked. The block from 21:00 is only 3:00 long on its own day and gets its
// mark through the 2:00 after midnight, 180 + 120 = 300 minutes, which is over 270.
TEST_F(CardDisplayTest, DayViewMarksShortRestLongDrivingAndJoinsAcrossMidnight)
{
    QMap<QString, QByteArray> ersatz;
    ersatz.insert(QStringLiteral("activity"), AktivitaetsEF(MarkerTage()));
    ASSERT_TRUE(Lade(KartenDatei(ersatz)));
    Binde();
    ASSERT_TRUE(anzeige.BuildTagesKnoten());
    // Day nodes run from newest to oldest, so index 2 is 4 March and index 1 the day after it.
    const QStringList tage = anzeige.TagesKnoten();
    ASSERT_EQ(tage.size(), 3);
    EXPECT_TRUE(tage[0].contains(QStringLiteral("06.03.2024"))) << tage[0].toStdString();
    EXPECT_TRUE(tage[2].contains(QStringLiteral("04.03.2024")));

    anzeige.ZeigeTagesTaetigkeiten(tage[2], false);
    ASSERT_EQ(liste.ColumnCount(), 9);
    // The mark is 1 for a short rest, 2 for long driving and 0 for none. The flag is 2 where the
    // block goes on into the next day and 1 where it comes from the day before. The duration text
    // is the part within the day, while the joined minutes count the whole block.
    const struct
    {
        const char *beginn;
        const char *dauer;
        int marke;
        int flag;
        double joined; // minutes
    } erwartet[] = {
        {"00:00", "6:00", 0, 0, 0}, {"06:00", "4:31", 2, 0, 271}, {"10:31", "0:14", 1, 0, 14},
        {"10:45", "4:30", 0, 0, 0}, {"15:15", "5:45", 0, 0, 0},   {"21:00", "3:00", 2, 2, 300},
    };
    ASSERT_EQ(liste.RowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(liste.Text(r, 2), QString::fromLatin1(erwartet[r].beginn));
        EXPECT_EQ(liste.Text(r, 4), QString::fromLatin1(erwartet[r].dauer));
        const TObjItemData *d = liste.Data(r);
        // An unmarked row carries no data object at all, so the fields below may only be read for
        // marked rows.
        if (erwartet[r].marke == 0) {
            EXPECT_EQ(d, nullptr);
            continue;
        }
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Markierung, erwartet[r].marke);
        EXPECT_EQ(d->Mitternacht, erwartet[r].flag);
        // The duration is a fraction of a day; times 1440 it is minutes. The tolerance takes up
        // the rounding of that fraction.
        EXPECT_NEAR(d->Dauer * 1440, erwartet[r].joined, 1e-6);
    }
    EXPECT_EQ(liste.Text(1, 1), QStringLiteral("LENKEN"));
    EXPECT_EQ(liste.Text(1, 5), QStringLiteral("Gesteckt"));
    EXPECT_EQ(liste.Text(1, 7), QStringLiteral("Fahrer"));
    // Day sums: rest 6:00 + 0:14 + 5:45, driving 4:31 + 4:30 + 3:00.
    EXPECT_EQ(tagessumme.Cells(1, 0), QStringLiteral("11:59"));
    EXPECT_EQ(tagessumme.Cells(4, 0), QStringLiteral("12:01"));
    EXPECT_EQ(tagessumme.Cells(6, 0), QStringLiteral("24:00"));
    // All events go to the driver's bar over the whole day.
    EXPECT_EQ(bar1.Events.size(), 6u);
    EXPECT_TRUE(bar2.Events.empty());
    EXPECT_DOUBLE_EQ(bar1.AnzVon, Dt(2024, 3, 4));

    // The next day: driving 0:00-2:00 joined with the evening before, flag 1.
    anzeige.ZeigeTagesTaetigkeiten(tage[1], false);
    ASSERT_GE(liste.RowCount(), 1);
    EXPECT_EQ(liste.Text(0, 4), QStringLiteral("2:00"));
    // Stops the test before the pointer is used below.
    ASSERT_NE(liste.Data(0), nullptr);
    EXPECT_EQ(liste.Data(0)->Markierung, 2);
    EXPECT_EQ(liste.Data(0)->Mitternacht, 1);
    EXPECT_NEAR(liste.Data(0)->Dauer * 1440, 300, 1e-6);
}

// The two full days are identical, so any difference between their rows can come only from the
// date. The third day, with nothing but a rest, follows them as the newest.
TEST_F(CardDisplayTest, SummaryCountsAvailabilityOnlyBeforeSeptember2006)
{
    // Two days with 1 h availability, 2 h work, 3 h driving and a 10-minute rest each.
    const std::vector<Wechsel> tag = {{0, 0},      {6 * 60, 1},  {7 * 60, 2},
                                      {9 * 60, 3}, {12 * 60, 0}, {12 * 60 + 10, 0, 1, 0}};
    QMap<QString, QByteArray> ersatz;
    ersatz.insert(QStringLiteral("activity"), AktivitaetsEF({{QDate(2006, 8, 31), tag},
                                                             {QDate(2006, 9, 1), tag},
                                                             {QDate(2006, 9, 2), {{0, 0}}}}));
    ASSERT_TRUE(Lade(KartenDatei(ersatz)));
    Binde();
    int regel = 0;
    // The card reports the working time rule through this callback. The variable starts at 0, so
    // the 1 expected below also proves that the call was made.
    karte.OnArbeitszeitRegel = [&regel](int r) { regel = r; };
    ASSERT_TRUE(anzeige.BuildTagesKnoten());
    anzeige.ZeigeBereich(9);
    EXPECT_EQ(anzeige.AnzeigeModus(), 2);
    EXPECT_EQ(regel, 1);
    EXPECT_EQ(liste.Text(0, 1), QStringLiteral("Anzahl Tage"));
    EXPECT_EQ(liste.Text(2, 1), QStringLiteral("Fahreraktivitäten"));
    EXPECT_EQ(liste.Text(2, 3), QStringLiteral("Nein"));
    // One heading row and three days; row 1 is 2 September.
    ASSERT_EQ(tagesliste.RowCount(), 4);
    // Newest first: row 2 is 1 September, row 3 is 31 August.
    EXPECT_EQ(tagesliste.Cells(1, 2), QStringLiteral("01.09.2006"));
    EXPECT_EQ(tagesliste.Cells(1, 3), QStringLiteral("31.08.2006"));
    // Durations in "%2.1d:%2.2d": the hours at least two wide.
    EXPECT_EQ(tagesliste.Cells(7, 2), QStringLiteral(" 5:00"));
    EXPECT_EQ(tagesliste.Cells(7, 3), QStringLiteral(" 6:00"));
    EXPECT_EQ(tagesliste.Cells(5, 3), QStringLiteral(" 3:00"));
    // The 10-minute rest is a short rest on yellow; no long driving, so no red.
    EXPECT_EQ(tagesliste.Cells(8, 3), QStringLiteral(" 0:10"));
    // Column 9 counts the short rests whose total stands in column 8. With no long driving, column
    // 10 stays empty and does not show a zero.
    EXPECT_EQ(tagesliste.Cells(9, 3), QStringLiteral("1"));
    EXPECT_EQ(tagesliste.GetCell(8, 3)->Color, QColor(Qt::yellow));
    EXPECT_EQ(tagesliste.Cells(10, 3), QString());
    EXPECT_EQ(tagesliste.GetCell(10, 3)->Color, QColor(Qt::white));
    // Time with the card not inserted and unknown activity is not counted (column 6).
    EXPECT_EQ(tagesliste.Cells(6, 3), QStringLiteral("11:50"));
}

// DauerText and ZeitFormat must give the same text as the general library functions, character by
// character. The library is the reference here, so no expected text is written down.
TEST(ViewFormats, FastFormattersAgreeWithTheLibrary)
{
    // Durations in days. Among them are zero, negative values, values just off a whole minute or
    // day, and 99999 hours, which needs more than two places.
    const double werte[] = {0,     1.0 / 1440, 14.0 / 1440, 271.0 / 1440, 0.5,   1.0,
                            -0.25, 3.999999,   123.456,     1e-7,         -1e-3, 99999.0 / 24};
    for (double w : werte) {
        SCOPED_TRACE(w);
        EXPECT_EQ(DauerText(w), FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), w));
    }
    // The patterns mix quoted literals, one-digit and two-digit fields and milliseconds. In them
    // mm is the month and nn the minute.
    const QString muster[] = {
        QStringLiteral("dd'.'mm'.'yyyy hh':'nn':'ss"), QStringLiteral("d/m/yy h:n"),
        QStringLiteral("yyyy-mm-dd\"T\"hh:nn:ss.zzz"), QStringLiteral("hh:nn")};
    // The second value lies half a second before the year 2000, where rounding the seconds up
    // would change each field of the date.
    const double zeiten[] = {Dt(2024, 3, 4, 21, 0),
                             Dt(1999, 12, 31, 23, 59) + 59.5 / 86400,
                             Dt(2006, 9, 1),
                             0.0,
                             -700000.0,
                             2958466.0,
                             45000.123456};
    for (const QString &m : muster) {
        // One formatter serves all times of its pattern, so anything it kept from one call would
        // show up in the next.
        const ZeitFormat f(m);
        for (double t : zeiten) {
            SCOPED_TRACE(m.toStdString() + " " + std::to_string(t));
            EXPECT_EQ(f(t), FormatDateTimePattern(m, t));
        }
    }
}

// Compares the view with the card's own text list, field by field, so that the two cannot drift
// apart.
TEST_F(CardDisplayTest, VehicleRowsAreTheLinesOfTheCardsVehicleList)
{
    ASSERT_TRUE(Lade(CardSampleFiles::SampleCardFile()));
    Binde();
    QStringList zeilen;
    karte.BuildFahrzeugListe(zeilen, false);
    zeilen.sort();
    anzeige.ZeigeBereich(7);
    ASSERT_EQ(liste.RowCount(), zeilen.size());
    for (int r = 0; r < liste.RowCount(); ++r) {
        const QString &z = zeilen[zeilen.size() - 1 - r];
        // Drops the key up to the first semicolon, since the view does not show it. A line without
        // a semicolon would be kept whole, because indexOf then gives -1 and mid starts at 0.
        QStringList werte = z.mid(z.indexOf(QLatin1Char(';')) + 1).split(QLatin1Char(';'));
        for (QString &w : werte)
            w = w.trimmed();
        // Comes after the trimming, so a last field of blanks counts as empty too.
        if (!werte.isEmpty() && werte.back().isEmpty())
            werte.removeLast(); // the list's closing separator adds no column
        EXPECT_EQ(liste.Line(r).toStdString(), werte.join(QLatin1Char(';')).toStdString()) << r;
    }
}

// Builds a company card from single records, since the sample is a driver card. The first record
// has all fields filled and the second has almost none, which shows both how cells are put
// together and when they stay empty.
TEST_F(CardDisplayTest, CompanyActivitiesNewestRecordFirst)
{
    // A company card (EF 0501 type 4, two activity records) with EF Company_Activity_Data.
    const auto zeit = [](int y, int mo, int d, int h, int mi) {
        return std::uint32_t(QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toSecsSinceEpoch());
    };
    // Writes the upper half first, as the card stores numbers with the highest byte first.
    const auto u32 = [](QByteArray &b, std::uint32_t v) {
        U16(b, int(v >> 16));
        U16(b, int(v & 0xFFFF));
    };
    QByteArray app;
    app.append(char(4)).append(char(0)).append(char(0));
    // Number of activity records; it must agree with the table below, or the activity EF would be
    // read with the wrong size.
    U16(app, 2);
    QByteArray aktivitaeten;
    // Counts from 0, so 1 names the second record.
    U16(aktivitaeten, 1); // pointer to the newest record
    const struct
    {
        int typ;
        std::uint32_t zeit;
        int kartentyp;
        int kartennation;
        const char *karte;
        int land;
        const char *kennzeichen;
        std::uint32_t von;
        std::uint32_t bis;
    } saetze[] = {
        {1, zeit(2023, 5, 2, 8, 15), 1, 13, "DF000012345600", 13, "B-XY 123",
         zeit(2023, 4, 1, 0, 0), zeit(2023, 5, 1, 0, 0)},
        {3, zeit(2023, 6, 7, 9, 30), 0, 0, "", 0, "", 0, 0xFFFFFFFFu},
    };
    // Each record takes 1 + 4 + 1 + 1 + 16 + 1 + 1 + 13 + 4 + 4 = 46 bytes. leftJustified fills up
    // with blanks but does not shorten, so a longer number or plate in the table would push all
    // later fields out of place.
    for (const auto &s : saetze) {
        aktivitaeten.append(char(s.typ));
        u32(aktivitaeten, s.zeit);
        aktivitaeten.append(char(s.kartentyp)).append(char(s.kartennation));
        aktivitaeten.append(QByteArray(s.karte).leftJustified(16, ' '));
        aktivitaeten.append(char(s.land)).append(char(1));
        aktivitaeten.append(QByteArray(s.kennzeichen).leftJustified(13, ' '));
        u32(aktivitaeten, s.von);
        u32(aktivitaeten, s.bis);
    }
    QByteArray datei =
        CardSampleFiles::Record(0x0002, 0, CardSampleFiles::SampleEF(QStringLiteral("icc"))) +
        CardSampleFiles::Record(0x0005, 0, CardSampleFiles::SampleEF(QStringLiteral("ic"))) +
        CardSampleFiles::Record(0x0501, 0, app) +
        CardSampleFiles::Record(0x0520, 0, QByteArray(139, ' ')) +
        CardSampleFiles::Record(0x050D, 0, aktivitaeten);
    ASSERT_TRUE(Lade(datei));
    // The company view below is meant for this card type, so a card taken for another one ends the
    // test here.
    ASSERT_EQ(karte.Kartentyp(), 4);
    Binde();
    anzeige.ZeigeUnternehmenskarteBereich(0);
    ASSERT_EQ(liste.ColumnCount(), 7);
    EXPECT_EQ(liste.Columns()[4].Caption, QStringLiteral("Kontrollaktivitäten"));
    ASSERT_EQ(liste.RowCount(), 2);
    // Newest (last stored) first: the lock without card or vehicle, its period end empty.
    EXPECT_EQ(liste.Text(0, 1), QStringLiteral("07.06.2023 09:30"));
    EXPECT_EQ(liste.Text(0, 4), QStringLiteral("Sperren"));
    EXPECT_EQ(liste.Text(0, 5), QString());
    EXPECT_EQ(liste.Text(0, 6), QString());
    // Card type 1, the nation 13 in three digits, then the card number without its padding.
    EXPECT_EQ(liste.Text(1, 2), QStringLiteral("1013DF000012345600"));
    // The nation's letters are filled up to three places before the slash.
    EXPECT_EQ(liste.Text(1, 3), QStringLiteral("D  /B-XY 123"));
    EXPECT_EQ(liste.Text(1, 4),
              QStringLiteral("Karte bei dieser Kontrollaktivität heruntergeladen"));
    EXPECT_EQ(liste.Text(1, 5), QStringLiteral("01.04.2023 00:00"));
}

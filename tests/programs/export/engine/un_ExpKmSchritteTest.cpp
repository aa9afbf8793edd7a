// The mileage export's rows improved from the card downloads and the vehicle-unit downloads of
// the month, on every engine, with the archived files kept as files and as blobs.
#include "un_ExpKmSchritte.h"
#include "un_ExpArchivLeser.h"
#include "un_ExpAuswahlSQL.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"

#include "ArchivFixture.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "c1030c.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

using namespace DrovanaExp;

namespace {

// Converts to QDateTime before the value goes into the variant, so the parameters are bound as
// date and time and not as the bare number behind a TDateTime.
QVariant Zeit(int jahr, int monat, int tag, int h = 0, int m = 0)
{
    return DateTimeToQDateTime(EncodeDateTime(jahr, monat, tag, h, m));
}

/**
 * The midnight odometer of the latest activity day of the vehicle-unit sample up to a day,
 * read from the raw activity blocks (tag 76 02: the day's time as seconds since 1970, which
 * this sample gives as 23:59:59, then the odometer in three bytes, big-endian), independently
 * of the archive's decoder.
 */
std::pair<QDateTime, int> RohMitternacht(const QByteArray &bild, QDate bis)
{
    // The start value, an invalid time with -1 km, is what comes back when no block qualifies. The
    // caller therefore checks the date and a value above 0 before using the result.
    std::pair<QDateTime, int> best{QDateTime(), -1};
    // Two tag bytes and seven data bytes have to fit, hence i + 9. The search moves on by one byte
    // and not by a block length, so a 76 02 that happens to lie inside other data is tried as
    // well; the date filter below has to sort such hits out.
    for (qsizetype i = bild.indexOf("\x76\x02"); i >= 0 && i + 9 <= bild.size();
         i = bild.indexOf("\x76\x02", i + 1)) {
        // The cast to quint8 comes first because a plain char may be signed, and a byte from 0x80
        // up would otherwise fill the upper bits. As an example, the odometer bytes 01 D4 C0 give
        // 65536 + 54272 + 192 = 120000.
        const auto b = [&](qsizetype k) { return quint32(quint8(bild.at(i + 2 + k))); };
        const quint32 sek = b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
        const QDateTime zeit = QDateTime::fromSecsSinceEpoch(sek, Qt::UTC);
        // Blocks of another year, after the limit or not later than the best so far are passed
        // over. The result thus does not depend on the order of the blocks, and of two with the
        // same time the first one stays.
        if (zeit.date().year() != 2022 || zeit.date() > bis ||
            (best.first.isValid() && zeit <= best.first))
            continue;
        best = {zeit, int(b(4) << 16 | b(5) << 8 | b(6))};
    }
    return best;
}

class ExportMileageSources : public TArchivTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion or a skip inside the base SetUp leaves just that function. Without the
        // check that follows, the table and the folder would be set up on a fixture that is not
        // ready.
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // The chart disc table is created from the program's own table definition, so its columns
        // are those the program works with. The vehicle reading in Zeilen selects ChartDiscs and
        // needs the table even though no disc is inserted in these tests.
        const TRecTabellen *sb = findTable(QStringLiteral("SBKOPF"));
        ASSERT_NE(sb, nullptr);
        ASSERT_TRUE(Exec(sb->CreateSQL));
        ASSERT_TRUE(QDir().mkpath(Archiv()));
    }

    // Binds the values by position: the first name found in the SQL gets the first value, and so
    // on. The order of the list must therefore follow the order of the placeholders. A list that
    // is too short binds an invalid QVariant for the rest. A failed insert is recorded as a fatal
    // failure but ends just this helper, not the calling test.
    void Schreibe(const QString &sql, const QVariantList &werte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size(); ++i)
            q.ParamByName(namen.at(i)).SetValue(werte.value(i));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // The registration also serves as Matchcode, while VIN and vehicle number come from the id, so
    // id 7 gives VIN7 and F7. KfzStatus 0 marks an active vehicle; akt and km are the master value
    // that the steps later try to beat.
    void Fahrzeug(int id, const QString &reg, const QVariant &akt, int km, int mandant = 1)
    {
        Schreibe(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                "Matchcode, FahrzeugNr, KfzStatus, AktDatum, AktKMStand) values "
                                "(:ID, :M, :VIN, 1, :Reg, :Mc, :Nr, 0, :D, :KM)"),
                 {id, mandant, QStringLiteral("VIN%1").arg(id), reg, reg,
                  QStringLiteral("F%1").arg(id), akt, km});
    }

    /** An archive row; blob true keeps the file's bytes in the row as well. */
    void Archivdatei(int id, int fahrzeug, int herkunft, const QString &name,
                     const QByteArray &inhalt, const QVariant &von, const QVariant &bis, bool blob)
    {
        // Empty content writes no file, yet the row below still names one. This is how the tests
        // produce an archive row whose file is missing.
        if (!inhalt.isEmpty())
            writeOut(name, inhalt, Archiv());
        Schreibe(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, ID_Fahrzeug, Herkunft, "
                                "Dateiname, Dateipfad, AktivitaetVon, AktivitaetBis, DTCODatei) "
                                "values (:ID, 1, :F, :H, :N, :P, :V, :B, :D)"),
                 {id, fahrzeug, herkunft, name, Archiv(), von, bis,
                  blob && !inhalt.isEmpty() ? QVariant(inhalt) : QVariant(QByteArray())});
    }

    // The row starts without a vehicle (ID_Fahrzeug -1) and uses the same day for Datum, Beginn
    // and Ende. A test that needs a row bound to a vehicle has to update it afterwards.
    void Kartentag(int id, int mandant, int satzart, int archiv, const QVariant &tag)
    {
        Schreibe(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                                "Datum, Beginn, Ende, ID_Archivdatei) values (:ID, :M, :S, 5, -1, "
                                ":D, :B, :E, :A)"),
                 {id, mandant, satzart, tag, tag, tag, archiv});
    }

    /** Reads the active vehicles of the month into rows, as the reading run does. */
    int Zeilen(const TachoKmMonat &monat)
    {
        // The same context and selection go into building the statement and into setting its
        // parameters. If the two differed, placeholders and values would no longer belong
        // together.
        ExportQueryContext ctx;
        ctx.variante = 5;
        ctx.mandant = 1;
        ctx.lokaleZeit = false;
        const ExportSelection sel;
        const ExportStatement st =
            BuildExportStatement(ctx, sel, ExportSelect::ChartDiscs, 0, false);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(st.sql);
        SetzeParameter(q, ctx, sel, true, 0, false);
        // EXPECT is used because ASSERT needs a function returning void. A failed open therefore
        // does not stop here, and the loop checks Active() itself before it touches the query.
        EXPECT_TRUE(q.Open()) << q.LastErrorText().toStdString();
        for (; q.Active() && !q.Eof(); q.Next())
            UebernehmeFahrzeug(q, monat, 0, &m_connection, m_liste);
        q.Close();
        // The grid needs the columns of variant 5 before the rows are built, as the cells are
        // addressed by column number. Row 0 is the heading and data starts at row 1, so the number
        // returned is also the index of the last data row.
        m_grid.SetColCount(int(GridSpalten(5).size()));
        m_grid.SetRowCount(2);
        return BildeTachoKmZeilen(m_liste, monat, m_grid);
    }

    // Sets up the shared reader for the storage kind and hands its address to the steps. The
    // callbacks write into members of the fixture, so the returned object must not outlive it. The
    // switches for the two sources keep their defaults unless a test changes them.
    TachoKmSchritte Schritte(const TachoKmMonat &monat, int speicherart)
    {
        m_leser.ArchivSpeicherart = speicherart;
        m_leser.ArchivVerzeichnis = Archiv();
        m_leser.AddFehler = [this](const QString &t) { m_fehlerliste << t; };
        TachoKmSchritte s;
        s.verbindung = &m_connection;
        s.leser = &m_leser;
        s.monat = monat;
        s.mandant = 1;
        s.herkunftModus = 1;
        s.protokoll = [this](const QString &z) { m_protokoll << z; };
        s.status = [this](int art, const QString &t) {
            m_statusse << QStringLiteral("%1 %2").arg(art).arg(t);
        };
        s.fortschritt = [this](int wert, int maximum) { m_fortschritt = {wert, maximum}; };
        // A fixed clock makes the Beginn and Ende lines of the protocol predictable, so they can
        // be compared as whole text.
        s.jetzt = [] { return EncodeDateTime(2026, 12, 1, 9, 30, 15); };
        return s;
    }

    // Keeps the time zone at UTC while the fixture lives. A time such as 23:59:59 on the last day
    // would otherwise move into another day or month on a machine with a different zone.
    const TestSupport::TimeZoneGuard m_zone{"UTC"};
    ExportEventList m_liste;
    THStringGrid m_grid;
    ExportArchivLeser m_leser;
    QStringList m_fehlerliste, m_protokoll, m_statusse;
    std::pair<int, int> m_fortschritt;
};

INSTANTIATE_TEST_SUITE_P(Engines, ExportMileageSources, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

// The colour of a date that lies before the month. A cell that changes from this to white shows
// that a value of the month has taken its place.
const QColor Gelb(0xFF, 0xFF, 0x00);

} // namespace

// February 2020: the sample card's last use of TEST-VRN in the month ends on the 29th at
// 23:59:59 with 178000 km; it beats the January master value and names the holder. The card
// file named by two day rows is loaded once; a day row of a missing file reports (133), one of
// another tenant and one bound to a vehicle are not read; B-OTHER keeps its master value.
TEST_P(ExportMileageSources, TheCardDataOfTheMonthBeatTheMasterValue)
{
    if (IsSkipped())
        return;
    // Kind 0 reads the archive as files; for kind 1 the bytes are put into the row as well. Both
    // passes use the same ids and lists, so the tables and lists are emptied first; otherwise the
    // second insert would clash and old messages would be counted again.
    for (const int speicherart : {0, 1}) {
        SCOPED_TRACE(speicherart);
        ASSERT_TRUE(Exec(QStringLiteral("delete from FAHRZEUGE")));
        ASSERT_TRUE(Exec(QStringLiteral("delete from TAGE")));
        ASSERT_TRUE(Exec(QStringLiteral("delete from ARCHIVDATEIEN")));
        m_liste.Clear();
        m_protokoll.clear();
        m_fehlerliste.clear();
        Fahrzeug(1, QStringLiteral("TEST-VRN"), Zeit(2020, 1, 15, 8), 1000);
        Fahrzeug(2, QStringLiteral("B-OTHER"), Zeit(2020, 2, 3, 8), 500);
        Archivdatei(50, -1, 4, QStringLiteral("karte.ddd"), ArchivTestdaten::Kartendatei(), 0, 0,
                    speicherart == 1);
        Archivdatei(51, -1, 4, QStringLiteral("fehlt.ddd"), {}, 0, 0, false);
        Kartentag(1, 1, 300, 50, Zeit(2020, 2, 10));
        Kartentag(2, 1, 300, 50, Zeit(2020, 2, 11));
        Kartentag(3, 1, 200, 51, Zeit(2020, 2, 12));
        Kartentag(4, 2, 300, 51, Zeit(2020, 2, 12));
        // Kartentag has no argument for the vehicle, so it is set here. Row 4 now differs from the
        // first three in both tenant and vehicle.
        Schreibe(QStringLiteral("update TAGE set ID_Fahrzeug = 1 where ID = 4"), {});
        const TachoKmMonat monat = TachoKmMonat::Von(EncodeDateTime(2020, 2, 29), false);
        ASSERT_EQ(Zeilen(monat), 2);
        // Checked before the steps run, because the white cell expected later proves something
        // only if it was yellow at first.
        EXPECT_EQ(m_grid.GetCell(5, 2)->Color, Gelb) << "January master value";

        TachoKmSchritte s = Schritte(monat, speicherart);
        // With this source off, the second update call below must add neither a value nor a
        // protocol section.
        s.ausMassenspeicher = false;
        // The reader lives through both passes and its counter goes on, so the difference is
        // compared. Two day rows name file 50 but it is loaded once, and the missing file does not
        // count as a load.
        const int geladen = m_leser.Ladevorgaenge();
        ASSERT_TRUE(ErmittleKMStandKartendaten(s)) << s.fehler.toStdString();
        EXPECT_EQ(m_leser.Ladevorgaenge() - geladen, 1);
        EXPECT_EQ(m_fehlerliste,
                  QStringList{QStringLiteral("(133) Archivdatei \"%1\" nicht vorhanden!")
                                  .arg(QDir(Archiv()).filePath(QStringLiteral("fehlt.ddd")))});
        ASSERT_EQ(s.liste.size(), 1);
        // The order matters: the card values have to be collected by ErmittleKMStandKartendaten
        // before this call can put them into the rows. The last argument is the number of data
        // rows.
        AktualisiereKMStandKartendaten(s, m_grid, 2);
        AktualisiereKMStandMassenspeicher(s, m_grid, 2);

        // Rows in key order: B-OTHER, then TEST-VRN.
        EXPECT_EQ(m_grid.Cells(0, 1), QStringLiteral("B-OTHER"));
        EXPECT_EQ(m_grid.Cells(5, 1), QStringLiteral("03.02.2020"));
        EXPECT_EQ(m_grid.Cells(8, 1), QStringLiteral("M"));
        EXPECT_EQ(m_grid.Cells(0, 2), QStringLiteral("TEST-VRN"));
        // Columns 4 to 9 hold weekday, date, time, kilometres, origin and driver. The seconds of
        // 23:59:59 are cut off, not rounded up. The weekday is taken from the default locale
        // because its text depends on the machine; Qt counts from Monday as 1, so 6 is Saturday.
        const QStringList zeile{m_grid.Cells(4, 2), m_grid.Cells(5, 2), m_grid.Cells(6, 2),
                                m_grid.Cells(7, 2), m_grid.Cells(8, 2), m_grid.Cells(9, 2)};
        // 29 February 2020 was a Saturday.
        EXPECT_EQ(
            zeile.join(u'|'),
            QStringList({QLocale().dayName(6, QLocale::ShortFormat), QStringLiteral("29.02.2020"),
                         QStringLiteral("23:59"), QStringLiteral("178000"), QStringLiteral("C"),
                         QStringLiteral("TEST_SURNAME, TEST_FIRSTNAME")})
                .join(u'|'));
        EXPECT_EQ(m_grid.GetCell(5, 2)->Color, QColor(Qt::white));
        EXPECT_EQ(m_grid.GetCell(6, 2)->Color, QColor(Qt::white));
        const auto *f = m_grid.RowObject<TObjUniEreignis>(2);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Herkunft, 4);
        EXPECT_EQ(f->KMEnde, 178000);

        const QString beginn =
            ProtokollZeile(QStringLiteral("Beginn"), QStringLiteral("01.12.2026 09:30:15"));
        // The 3 matches the day rows 1 to 3, not the two files they name. The whole text is
        // compared, so an additional section for the vehicle-unit downloads would also make the
        // test fail.
        EXPECT_EQ(
            m_protokoll.join(u'\n'),
            (QStringList{
                 QString(), QStringLiteral("Kilometerstand aus Kartendaten ermitteln:"), beginn,
                 ProtokollZeile(QStringLiteral("Anzahl Kartendaten"), QStringLiteral("3")),
                 ProtokollZeile(QStringLiteral("Ende"), QStringLiteral("01.12.2026 09:30:15")),
                 QString(), QStringLiteral("Aktualisierung Kilometerstände aus Kartendaten:"),
                 beginn, ProtokollZeile(QStringLiteral("Anzahl Fahrzeuge"), QStringLiteral("1")),
                 ProtokollZeile(QStringLiteral("Ende"), QStringLiteral("01.12.2026 09:30:15"))})
                .join(u'\n'));
        EXPECT_EQ(m_fortschritt, (std::pair{2, 2}));
    }
}

// August 2022: the sample vehicle-unit download (activity days 31 July to 29 August) gives
// the midnight odometer of 29 August (mode 1); a newer download covering the month whose file is
// missing is passed over with (133); one of September alone does not cover the month; the
// vehicle of the same registration in tenant 2 has nothing to do with it.
TEST_P(ExportMileageSources, TheVehicleUnitDownloadBeatsTheMasterValue)
{
    if (IsSkipped())
        return;
    const QByteArray vu = ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_FALSE(vu.isEmpty());
    // The expected date and odometer come from the raw bytes. An error in the decoder can
    // therefore not show up on both sides of the comparison and go unnoticed.
    const auto [zeit, km] = RohMitternacht(vu, QDate(2022, 8, 31));
    ASSERT_EQ(zeit.date(), QDate(2022, 8, 29));
    ASSERT_GT(km, 0);
    for (const int speicherart : {0, 1}) {
        SCOPED_TRACE(speicherart);
        ASSERT_TRUE(Exec(QStringLiteral("delete from FAHRZEUGE")));
        ASSERT_TRUE(Exec(QStringLiteral("delete from ARCHIVDATEIEN")));
        m_liste.Clear();
        m_fehlerliste.clear();
        m_protokoll.clear();
        Fahrzeug(7, QStringLiteral("5104JNL"), Zeit(2022, 7, 10, 12), 100);
        Fahrzeug(8, QStringLiteral("5104JNL"), Zeit(2022, 7, 10, 12), 100, 2);
        // This download begins in July and ends two days before the month does, so overlapping the
        // month is enough to be used.
        Archivdatei(60, 7, 8, QStringLiteral("vu.ddd"), vu, Zeit(2022, 7, 31), Zeit(2022, 8, 29),
                    speicherart == 1);
        Archivdatei(61, 7, 8, QStringLiteral("weg.ddd"), {}, Zeit(2022, 8, 15), Zeit(2022, 9, 10),
                    false);
        // This file does exist, so passing it over must follow from its dates and not from a
        // failed load.
        Archivdatei(62, 7, 8, QStringLiteral("sep.ddd"), vu, Zeit(2022, 9, 1), Zeit(2022, 9, 30),
                    speicherart == 1);
        // Opening this row would add a second (133) message, and the comparison of the error list
        // would fail.
        Archivdatei(63, 8, 8, QStringLiteral("anders.ddd"), {}, Zeit(2022, 9, 1), Zeit(2022, 9, 30),
                    false);
        const TachoKmMonat monat = TachoKmMonat::Von(EncodeDateTime(2022, 8, 31), false);
        ASSERT_EQ(Zeilen(monat), 1);
        EXPECT_EQ(m_grid.GetCell(5, 1)->Color, Gelb);
        TachoKmSchritte s = Schritte(monat, speicherart);
        // TAGE has no rows here, so the card step runs without finding anything and must still
        // report success.
        ASSERT_TRUE(ErmittleKMStandKartendaten(s));
        AktualisiereKMStandKartendaten(s, m_grid, 1);
        AktualisiereKMStandMassenspeicher(s, m_grid, 1);
        EXPECT_EQ(m_fehlerliste,
                  QStringList{QStringLiteral("(133) Archivdatei \"%1\" nicht vorhanden!")
                                  .arg(QDir(Archiv()).filePath(QStringLiteral("weg.ddd")))});
        // The driver column stays empty, since a midnight odometer of the vehicle unit names no
        // card holder.
        const QStringList zeile{m_grid.Cells(5, 1), m_grid.Cells(6, 1), m_grid.Cells(7, 1),
                                m_grid.Cells(8, 1), m_grid.Cells(9, 1)};
        EXPECT_EQ(zeile.join(u'|'),
                  QStringList({QStringLiteral("29.08.2022"), zeit.toString(QStringLiteral("HH:mm")),
                               QString::number(km), QStringLiteral("M"), QString()})
                      .join(u'|'));
        EXPECT_EQ(m_grid.GetCell(5, 1)->Color, QColor(Qt::white));
        // The text M does not tell the sources apart, because a master value shows M as well. The
        // origin number 8 in the row object does.
        EXPECT_EQ(m_grid.RowObject<TObjUniEreignis>(1)->Herkunft, 8);
        EXPECT_TRUE(m_protokoll.contains(
            QStringLiteral("Aktualisierung Kilometerstände aus Massenspeicherdaten:")));
        // The label has 18 characters and 42 dots fill it up to 60, which is how the protocol
        // would write a count of 0. Without card data that line is expected to be left out.
        EXPECT_FALSE(m_protokoll.contains(QStringLiteral("Anzahl Kartendaten") +
                                          QString(42, QLatin1Char('.')) + QStringLiteral(": 0")));
    }
}

// A card value of the registration later than the download's and with more kilometres keeps
// the row; the sources switched off touch nothing; a cancel leaves the rows as they were.
TEST_P(ExportMileageSources, ACardValueLaterAndHigherAndACancelKeepTheRow)
{
    if (IsSkipped())
        return;
    const QByteArray vu = ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd"));
    Fahrzeug(7, QStringLiteral("5104JNL"), Zeit(2022, 7, 10, 12), 100);
    Archivdatei(60, 7, 8, QStringLiteral("vu.ddd"), vu, Zeit(2022, 7, 31), Zeit(2022, 8, 29),
                false);
    const TachoKmMonat monat = TachoKmMonat::Von(EncodeDateTime(2022, 8, 31), false);
    ASSERT_EQ(Zeilen(monat), 1);
    const QString vorher = m_grid.Cells(5, 1);

    TachoKmSchritte aus = Schritte(monat, 0);
    // With both sources off the steps still succeed, but they write no protocol line at all, not
    // even a heading.
    aus.ausKartendaten = aus.ausMassenspeicher = false;
    ASSERT_TRUE(ErmittleKMStandKartendaten(aus));
    AktualisiereKMStandKartendaten(aus, m_grid, 1);
    AktualisiereKMStandMassenspeicher(aus, m_grid, 1);
    EXPECT_TRUE(m_protokoll.isEmpty());
    EXPECT_EQ(m_grid.Cells(5, 1), vorher);

    // The cancel answers true from the first question on, so the step has to ask before it loads a
    // file. The reader is new in this test, which is why the counter can be compared with 0.
    TachoKmSchritte halt = Schritte(monat, 0);
    halt.abbruch = [] { return true; };
    AktualisiereKMStandMassenspeicher(halt, m_grid, 1);
    EXPECT_EQ(m_grid.Cells(5, 1), vorher);
    EXPECT_EQ(m_leser.Ladevorgaenge(), 0);

    // The list is filled by hand, under the registration as key, as the card step would leave it.
    // The value of 30 August is later than the download's of 29 August and its kilometres are
    // higher. The file is still loaded once, as its value is needed for the comparison. The row
    // keeps 100 km, because the call that writes card values into rows is not made here.
    TachoKmSchritte s = Schritte(monat, 0);
    s.liste.insert(QStringLiteral("5104JNL"),
                   TObjTachoKm{EncodeDateTime(2022, 8, 30, 12), 99999999, 4, QStringLiteral("X")});
    AktualisiereKMStandMassenspeicher(s, m_grid, 1);
    EXPECT_EQ(m_leser.Ladevorgaenge(), 1);
    EXPECT_EQ(m_grid.Cells(5, 1), vorher);
    EXPECT_EQ(m_grid.Cells(7, 1), QStringLiteral("100"));
}

// The vehicle day protocol on every engine: downloads built along Annex IB Appendix 7 (see the
// logic test) archived as an import does, a chart disc of the same vehicle, the print of
// report type 5 read back with pdftotext.
#include "fo_TagesprotokollFahrzeug_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "ArchivFixture.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "qr_AbsBasis.h"
#include "reportdocument.h"
#include "un_ArchivierungBasis.h"
#include "un_Drucken.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

/** Days of March 2023: driving 06:00 to 10:00 with the card inserted; the day's odometer. */
QByteArray download(const QDateTime &bis, const QList<std::pair<int, int>> &tageKm)
{
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(bis, bis));
    for (const auto &[tag, km] : tageKm) {
        TIWRecord karte;
        karte.Einstecken = Utc(2023, 3, tag, 5);
        karte.Entnahme = Utc(2023, 3, tag, 11);
        b.Bytes(Tagesblock(QDate(2023, 3, tag), {karte},
                           {Wechsel(0, 0, 0), Wechsel(0, 3, 360), Wechsel(0, 0, 600)}, {}, 0, {}, 0,
                           std::uint32_t(km)));
    }
    return b;
}

class VehicleDayArchive : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char *t : {"SBKOPF", "SBEREIGNISSE"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL));
    }

    void archiviere(const QString &name, const QByteArray &daten, int modus = ArchivModus::Datei)
    {
        auto h = Halter();
        h->Archivierungsmodus = modus;
        ASSERT_TRUE(LadeFE(*h, writeOut(name, daten)));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }

    /** Reads tenant 1 into a grid; the texts of cells 3, 8, 9, 10 and 14 of each row. */
    QStringList lies(VehicleDayProtocol &p, THStringGrid &grid, int archivmodus = 0)
    {
        VehicleDaySelection a;
        a.Mandant = 1;
        a.Archivmodus = archivmodus;
        a.SortierungText = QStringLiteral("nach Kennzeichen");
        p.SetSelection(a);
        EXPECT_TRUE(p.LeseDaten(&m_connection));
        p.BaueTageswerte(&grid);
        QStringList zeilen;
        for (int r = 1; r <= p.Zeilen(); ++r) {
            QStringList z;
            for (int c : {3, 8, 9, 10, 14})
                z << grid.Cells(c, r).trimmed();
            zeilen << z.join(QLatin1Char('|'));
        }
        return zeilen;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, VehicleDayArchive, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

// Two downloads of one unit that share 10 March count that day once; a chart disc of
// 12 March whose begin odometer is not the day before's end marks the gap; the print of
// report type 5 shows the days, the odometers and "*".
TEST_P(VehicleDayArchive, DownloadsAndDiscIntoGridAndPrint)
{
    if (IsSkipped())
        return;
    archiviere(QStringLiteral("erster.ddd"),
               download(Utc(2023, 3, 10, 12), {{9, 5000}, {10, 5300}}));
    archiviere(QStringLiteral("zweiter.ddd"),
               download(Utc(2023, 3, 11, 12), {{10, 5300}, {11, 5600}}));
    const int fahrzeug = Anzahl(QStringLiteral("SELECT ID FROM FAHRZEUGE"));
    ASSERT_TRUE(Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                    "Kartennummer, Identnummer, Nachname, Vorname) values (77, 1, "
                                    "1, 13, 'SB1', 'SB1', 'Adler', 'Anna')")));
    THvbQuery kopf;
    kopf.SetConnection(&m_connection);
    kopf.SetSQL(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                               "Beginn, Ende, KMBeginn, KMEnde, Satzart) values (1, 1, 77, :F, "
                               ":D, :B, :E, 5650, 5800, 1000)"));
    const TDateTime tag = EncodeDateTime(2023, 3, 12);
    kopf.ParamByName(QStringLiteral("F")).SetAsInteger(fahrzeug);
    kopf.ParamByName(QStringLiteral("D")).SetAsDateTime(tag);
    kopf.ParamByName(QStringLiteral("B")).SetAsDateTime(tag + 8.0 / 24);
    kopf.ParamByName(QStringLiteral("E")).SetAsDateTime(tag + 10.0 / 24);
    ASSERT_TRUE(kopf.ExecSQL()) << kopf.LastErrorText().toStdString();
    THvbQuery ereignis;
    ereignis.SetConnection(&m_connection);
    ereignis.SetSQL(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) "
                                   "values (1, 1, :B, :E, 3)"));
    ereignis.ParamByName(QStringLiteral("B")).SetAsDateTime(tag + 8.0 / 24);
    ereignis.ParamByName(QStringLiteral("E")).SetAsDateTime(tag + 10.0 / 24);
    ASSERT_TRUE(ereignis.ExecSQL()) << ereignis.LastErrorText().toStdString();

    VehicleDayProtocol p;
    THStringGrid grid;
    const QStringList zeilen = lies(p, grid);
    EXPECT_TRUE(p.Run().Messages().isEmpty())
        << p.Run().Messages().join(QLatin1Char('\n')).toStdString();
    // 3 date, 8 begin and 9 end odometer, 10 gap mark, 14 driving
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("09.03.2023||5000||4:00"),
                                   QStringLiteral("10.03.2023|5000|5300||4:00"),
                                   QStringLiteral("11.03.2023|5300|5600|*|4:00"),
                                   QStringLiteral("12.03.2023|5650|5800||2:00")}));
    EXPECT_EQ(grid.Cells(20, 4), QStringLiteral("Adler, A."));

    VehicleDayProtocol::PrintTexts texte;
    texte.Umfang = QStringLiteral("Alle Zeiten");
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = ::DruckTyp(5);
    auftrag.Grid = &grid;
    auftrag.Auswahl = p.GetAuswahl(texte);
    auftrag.FormState = false;
    auto report = createReport(auftrag);
    ASSERT_TRUE(report);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fahrzeug.pdf"));
    ASSERT_TRUE(RenderReportPdf(report->Generate(), pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString alles = QString::fromUtf8(text.readAllStandardOutput());
    SCOPED_TRACE(alles.toStdString());
    EXPECT_TRUE(alles.contains(QStringLiteral("Keine Auswahl (alle Daten)")));
    EXPECT_TRUE(alles.contains(QStringLiteral("WDB12345678901234")));
    for (const char *muster :
         {"10\\.03\\.2023.*5000\\s+5300\\s+300", "11\\.03\\.2023.*5300\\s+5600\\s+\\*\\s+300",
          "12\\.03\\.2023.*5650\\s+5800\\s+150"})
        EXPECT_TRUE(alles.contains(QRegularExpression(QString::fromLatin1(muster)))) << muster;
}

// Reading from the database finds a download by the day's archive row; a download archived
// only as a file has no blob: (133) once for each of its day rows, and those days have no row.
TEST_P(VehicleDayArchive, BlobByRowAndMissingBlobPerDay)
{
    if (IsSkipped())
        return;
    archiviere(QStringLiteral("blob.ddd"), download(Utc(2023, 3, 10, 12), {{9, 5000}}),
               ArchivModus::Datenbank);
    archiviere(QStringLiteral("datei.ddd"),
               download(Utc(2023, 3, 12, 12), {{11, 5600}, {12, 5900}}));
    VehicleDayProtocol p;
    THStringGrid grid;
    EXPECT_EQ(lies(p, grid, ArchivModus::Beide),
              QStringList{QStringLiteral("09.03.2023||5000||4:00")});
    EXPECT_EQ(p.Run().Messages().size(), 2);
    for (const QString &m : p.Run().Messages())
        EXPECT_TRUE(m.startsWith(QStringLiteral("(133)"))) << m.toStdString();
}

// The search-field sort needs a search field among the tenant's own vehicles.
TEST_P(VehicleDayArchive, MatchcodeSortLooksAtTheTenantsVehiclesOnly)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, "
                                    "Matchcode) values (2, 2, 'V2', 13, 'A-2', 'SUCH')")));
    const struct
    {
        int mandant;
        bool meldung;
    } faelle[] = {{1, true}, {2, false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.mandant);
        VehicleDaySelection a;
        a.Mandant = f.mandant;
        a.Sortierung = 2;
        const auto fehler = CheckVehicleDaySelection(a, &m_connection);
        EXPECT_EQ(!fehler.empty() && fehler.front().Nummer == 369, f.meldung);
    }
}

#include "fo_WochenprotokollFahrer_logic.h"

#include "ActivityCardFile.h"
#include "ArchivFixture.h"
#include "c1030c.h"
#include "qr_AbsBasis.h"
#include "reportdocument.h"
#include "tu_hcomplib_text.h"
#include "un_Drucken.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

using ActivityCardFile::Day;

/** Each day: rest to 08:00, driving to 10:00, work to 11:00, rest (Annex IB activity codes). */
std::vector<Day> schichtTage()
{
    std::vector<Day> tage;
    for (int d : {2, 3})
        tage.push_back({QDate(2026, 3, d), {{0, 0}, {480, 3}, {600, 2}, {660, 0}}});
    tage.push_back({QDate(2026, 3, 4), {{0, 0}}});
    return tage;
}

class WeekProtocolArchive : public TArchivTest
{
};

INSTANTIATE_TEST_SUITE_P(Engines, WeekProtocolArchive, TestEngines::AllEngines,
                         TestEngines::PrintEngine);

} // namespace

// A card archived as an import does, read back from the archive folder: the first day runs
// from 00:00 to the end of work; the rest after the shift belongs to neither day, so the
// second day begins with driving at 08:00; the print of report type 16 shows the values.
TEST_P(WeekProtocolArchive, ArchivedCardFillsTheGridAndThePrint)
{
    if (IsSkipped())
        return;
    const TestSupport::TimeZoneGuard berlin("Europe/Berlin");
    auto h = Halter();
    const QString datei = writeOut(QStringLiteral("karte.ddd"),
                                   ActivityCardFile::CardFile(schichtTage(), "DF000000000042"));
    ASSERT_TRUE(loadCard(*h, datei));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();

    DriverDayProtocol reader;
    DriverWeekProtocol woche(reader);
    DriverProtocolSelection auswahl;
    auswahl.Mandant = 1;
    auswahl.Herkunft = 2; // card data from the vehicle unit and the card reader
    auswahl.Datum = true;
    auswahl.DatumVon = QDateTimeToDateTime(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    auswahl.DatumBis = QDateTimeToDateTime(QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
    reader.SetSelection(auswahl);
    woche.readOtherTimesFrom(&m_connection, 1);
    ASSERT_TRUE(reader.LeseDaten(&m_connection));
    EXPECT_TRUE(reader.Fehler().isEmpty()) << reader.Fehler().join(QLatin1Char('\n')).toStdString();
    THStringGrid grid;
    woche.buildRows(&grid);
    ASSERT_EQ(woche.Zeilen(), 2);
    // 3 date, 5 begin, 6 end, 7 span, 8 driving, 10 work, 12 sum, 13 rest, 15 week, 16 week work
    const QString erwartet[] = {
        QStringLiteral("02.03.2026|00:00|11:00|11:00|2:00|1:00|3:00|8:00|10|1:00"),
        QStringLiteral("03.03.2026|08:00|11:00|3:00|2:00|1:00|3:00|20:59|10|2:00"),
    };
    for (int row = 1; row <= 2; ++row) {
        QStringList zellen;
        for (int c : {3, 5, 6, 7, 8, 10, 12, 13, 15, 16})
            zellen << grid.Cells(c, row).trimmed();
        EXPECT_EQ(zellen.join(QLatin1Char('|')), erwartet[row - 1]);
    }

    TDruckAuftrag auftrag;
    auftrag.DruckTyp = ::DruckTyp(16);
    auftrag.Grid = &grid;
    auftrag.Auswahl = woche.GetAuswahl({});
    auftrag.FormState = false;
    auto report = createReport(auftrag);
    ASSERT_TRUE(report);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("woche.pdf"));
    ASSERT_TRUE(RenderReportPdf(report->Generate(), pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString alles = QString::fromUtf8(text.readAllStandardOutput());
    SCOPED_TRACE(alles.toStdString());
    EXPECT_TRUE(alles.contains(QStringLiteral("Keine Auswahl (alle Daten)")));
    EXPECT_TRUE(alles.contains(QRegularExpression(
        QStringLiteral("02\\.03\\.2026\\s*\\S+\\s+00:00\\s+11:00\\s+11:00\\s+2:00"))));
    EXPECT_TRUE(alles.contains(QRegularExpression(
        QStringLiteral("03\\.03\\.2026\\s*\\S+\\s+08:00\\s+11:00\\s+3:00\\s+2:00"))));
}

// The personnel-number sort needs a personnel number among the tenant's own cards.
TEST_P(WeekProtocolArchive, PersonnelSortLooksAtTheTenantsCardsOnly)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(Exec(QStringLiteral(
        "insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, Identnummer, "
        "Nachname, PersonalNr) "
        "values (1, 1, 1, 13, 'K1', 'K1', 'Eins', null)")));
    ASSERT_TRUE(Exec(QStringLiteral(
        "insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, Identnummer, "
        "Nachname, PersonalNr) "
        "values (2, 2, 1, 13, 'K2', 'K2', 'Zwei', 'P-7')")));
    const struct
    {
        int mandant;
        bool deutsch;
        bool meldung;
    } cases[] = {{1, true, true}, {2, true, false}, {1, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mandant);
        DriverProtocolSelection auswahl;
        auswahl.Mandant = c.mandant;
        auswahl.Sortierung = 2;
        auswahl.Deutsch = c.deutsch;
        const auto fehler = DriverWeekProtocol::CheckPlausibilitaet(auswahl, &m_connection);
        EXPECT_EQ(!fehler.empty() && fehler.front().Nummer == 368, c.meldung);
    }
}

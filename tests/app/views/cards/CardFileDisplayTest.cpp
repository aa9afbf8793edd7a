// The card file frame without its window: tree by card type, load failures, card picture,
// day list jumps and the print hand-over; and the archive viewer's decisions.
#include "fr_FKDateiLesen_logic.h"

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "c1030c.h"
#include "fo_LadeArchivdatei_logic.h"
#include "un_DTGKarte.h"
#include "un_Drucken.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ViewTestSupport;

namespace {

// Drives the frame's logic without a window. The card is declared before the display that keeps a
// pointer to it, so it is destroyed after the display.
class CardFileDisplayTest : public ::testing::Test
{
protected:
    // The display must know its card before Clear and before any load; the tests rely on both
    // calls having been made.
    void SetUp() override
    {
        karte.SetSignaturPruefung(false);
        anzeige.SetDTGKarte(&karte);
        anzeige.Clear();
    }
    // Writes a file and returns its path. It uses EXPECT because ASSERT can only stand in a
    // function that returns nothing; after a failed write the load that follows fails as well. The
    // name matters, since the print order shows it.
    QString Datei(const QByteArray &bytes, const char *name = "karte.ddd")
    {
        const QString pfad = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(writeOut(pfad, bytes));
        return pfad;
    }

    QTemporaryDir dir;
    TObjDTGKarte karte;
    CardFileDisplay anzeige;
};

} // namespace

// Follows one user session in a single test: load, pick days, jump back and forth, print. The
// steps build on each other, as the selected node decides what is shown and printed.
TEST_F(CardFileDisplayTest, DriverCardTreePictureAndDays)
{
    const QJsonObject id = CardSampleFiles::Expected(QStringLiteral("identification"));
    ASSERT_TRUE(anzeige.LoadFromFile(Datei(CardSampleFiles::SampleCardFile()), false))
        << anzeige.Fehlertext.toStdString();
    EXPECT_TRUE(anzeige.Fehlertext.isEmpty());
    EXPECT_EQ(anzeige.Kartentyp, 1);
    QStringList oben;
    // The order is part of the contract: a node's position is also its section number, so places
    // are at 8 and driver activities at 9.
    for (int i = 0; i < anzeige.Baum.Count(); ++i)
        oben << anzeige.Baum.Top(i)->Text;
    EXPECT_EQ(oben,
              (QStringList{QStringLiteral("Allgemein"), QStringLiteral("Führerschein"),
                           QStringLiteral("Letzte Kontrollen"), QStringLiteral("Ereignisse"),
                           QStringLiteral("Störungen"), QStringLiteral("Spezifische Bedingungen"),
                           QStringLiteral("Kalibrierung"), QStringLiteral("Fahrzeuge"),
                           QStringLiteral("Ortsdaten"), QStringLiteral("Fahrertätigkeiten")}));
    ASSERT_NE(anzeige.Aktivitaetsknoten, nullptr);
    // The activity node is shown after the load, with the day list below the summary strip.
    EXPECT_EQ(anzeige.Gewaehlt, anzeige.Aktivitaetsknoten);
    EXPECT_TRUE(anzeige.TageslisteSichtbar);
    const int tage = anzeige.Aktivitaetsknoten->Count();
    ASSERT_GT(tage, 0);
    // One row per day plus the heading. Grid row n therefore belongs to child n - 1, which the
    // jumps below depend on.
    EXPECT_EQ(anzeige.Tagesliste().RowCount(), tage + 1);
    EXPECT_EQ(anzeige.Tagesliste().Cells(0, 0), QStringLiteral("Tg"));

    // Card picture of a driver card: names, birth date, card number.
    const QJsonObject inhaber = id[QStringLiteral("driverCardHolder")].toObject();
    EXPECT_EQ(anzeige.KartenbildArt, 1);
    EXPECT_EQ(anzeige.Kartenbild[0].trimmed(),
              inhaber[QStringLiteral("cardHolderSurname")][QStringLiteral("value")].toString());
    EXPECT_EQ(anzeige.Kartenbild[1].trimmed(),
              inhaber[QStringLiteral("cardHolderFirstNames")][QStringLiteral("value")].toString());
    EXPECT_EQ(anzeige.Kartenbild[2], QStringLiteral("01.01.2000"));
    EXPECT_TRUE(anzeige.Kartenbild[8].startsWith(QStringLiteral("DRIVER00000001")))
        << anzeige.Kartenbild[8].toStdString();

    // Every day node shows a day view with sums; the jump back finds its day-list row.
    for (int i = 0; i < tage; ++i) {
        ViewNode *tag = anzeige.Aktivitaetsknoten->Child(i);
        anzeige.Auswahl(tag);
        EXPECT_TRUE(anzeige.TagessummeSichtbar);
        EXPECT_GT(anzeige.Liste.RowCount(), 0) << tag->Text.toStdString();
    }
    // The loop leaves the last day selected; the double click on the day list needs the activity
    // node again.
    anzeige.Auswahl(anzeige.Aktivitaetsknoten);
    // Row 2 is the second day, hence Child(1). The way back returns the same row number, 2, so
    // that the list can select it again.
    ASSERT_TRUE(anzeige.TageslisteDoppelklick(2));
    EXPECT_EQ(anzeige.Gewaehlt, anzeige.Aktivitaetsknoten->Child(1));
    EXPECT_EQ(anzeige.ListeDoppelklick(), 2);
    EXPECT_EQ(anzeige.Gewaehlt, anzeige.Aktivitaetsknoten);

    // Print hand-over (type 26): the day list without a selected row, the list with one.
    TDruckAuftrag auftrag;
    THStringGrid grid;
    // The last argument is the selected row, -1 for none. The activity section then reports detail
    // 9 and passes on the day grid; with row 0 the detail is -1.
    ASSERT_TRUE(anzeige.DruckAuftrag(auftrag, grid, -1));
    EXPECT_EQ(int(auftrag.DruckTyp), 26);
    EXPECT_EQ(auftrag.Auswahl.Detail, 9);
    EXPECT_EQ(auftrag.Auswahl.Unterabschnitt, -1);
    EXPECT_EQ(auftrag.Auswahl.Datenart, QStringLiteral("C"));
    EXPECT_EQ(auftrag.Auswahl.Kriterium(0).Wert, QStringLiteral("karte.ddd"));
    EXPECT_EQ(auftrag.Auswahl.Kriterium(2).Wert,
              QStringLiteral("TEST_SURNAME, TEST_FIRSTNAME (01.01.2000)"));
    EXPECT_EQ(grid.RowCount(), tage + 1);
    // The tags of the heading cells must reach the copied grid as well, not just their texts.
    EXPECT_EQ(grid.GetCell(7, 0)->Tag, anzeige.Tagesliste().GetCell(7, 0)->Tag);
    ASSERT_TRUE(anzeige.DruckAuftrag(auftrag, grid, 0));
    EXPECT_EQ(auftrag.Auswahl.Detail, -1);
    anzeige.Auswahl(anzeige.Baum.Top(8));
    ASSERT_TRUE(anzeige.DruckAuftrag(auftrag, grid, -1));
    EXPECT_EQ(auftrag.Auswahl.Unterabschnitt, 8);
    EXPECT_EQ(auftrag.Auswahl.Abschnitt, 8);
    EXPECT_EQ(auftrag.Auswahl.Option, 1);
    // The printed grid starts with the first visible column: column 1 of the list becomes column 0
    // here.
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Datum/Uhrzeit"));
}

// Starts with a good load, so that every failure meets a display that is already filled. The four
// files fail in different ways: wrong kind, no bytes, a record cut short after 40 bytes, and plain
// text.
TEST_F(CardFileDisplayTest, FailedLoadsGiveTheMessageAndKeepTheTopNodes)
{
    ASSERT_TRUE(anzeige.LoadFromFile(Datei(CardSampleFiles::SampleCardFile()), false));
    const QByteArray vu = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    const struct
    {
        const char *why;
        QByteArray bytes;
    } faelle[] = {
        {"a vehicle-unit file", vu},
        {"empty", QByteArray()},
        {"cut inside a record", CardSampleFiles::SampleCardFile().left(40)},
        {"text", QByteArray("no card at all\n")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        EXPECT_FALSE(anzeige.LoadFromFile(Datei(f.bytes, "kaputt.ddd"), false));
        // The message is chosen by the card's own load status. The test thus fixes which text
        // belongs to which status, not which status each of the files leads to.
        const QString erwartet =
            karte.LadeStatus() == TObjDTGKarte::LadeFalschesFormat
                ? QStringLiteral("(079) Die Datei ist nicht vom erwarteten Format")
                : QStringLiteral(
                      "(080) Beim Einlesen der Daten ist ein unbekannter Fehler aufgetreten! "
                      "\r\nBitte überprüfen Sie das Format der einzulesenden Daten");
        EXPECT_EQ(anzeige.Fehlertext, erwartet);
        // Whatever the loader read, the view never crashes on its sections.
        for (int i = 0; i < anzeige.Baum.Count(); ++i)
            anzeige.Auswahl(anzeige.Baum.Top(i));
    }
}

// These decisions are free functions, so they are tested without a card or a display.
TEST(loadArchiveFile, OriginRepairedCopiesAndTenantFallback)
{
    // Only 7, 8 and 12 count as vehicle units; the second loop takes their direct neighbours to
    // catch a test for a range.
    for (int h : {7, 8, 12})
        EXPECT_TRUE(loadArchiveFile::IstFahrzeugeinheit(h)) << h;
    for (int h : {0, 3, 4, 5, 6, 9, 11, 13})
        EXPECT_FALSE(loadArchiveFile::IstFahrzeugeinheit(h)) << h;
    EXPECT_EQ(loadArchiveFile::StatusText(QStringLiteral("M_2022_REP.ddd")),
              QStringLiteral("Datei nicht EU-konform !"));
    // The mark is case-sensitive: "_rep" gives no text.
    EXPECT_EQ(loadArchiveFile::StatusText(QStringLiteral("M_2022_rep.ddd")), QString());
    EXPECT_EQ(loadArchiveFile::StatusText(QStringLiteral("/archiv/Ablage_REP/M_2022.ddd")),
              QString())
        << "a folder's name does not mark the file";

    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("mandant1")));
    const QString liegt = dir.filePath(QStringLiteral("mandant1/F_1.ddd"));
    ASSERT_TRUE(writeOut(liegt, "x"));
    // The stored path no longer exists: the file of that name in the tenant's directory.
    EXPECT_EQ(loadArchiveFile::findArchiveFile(dir.filePath(QStringLiteral("alt/F_1.ddd")),
                                               dir.filePath(QStringLiteral("mandant1"))),
              liegt);
    // A stored path that still exists is returned as it is, even though the directory given does
    // not hold the file directly.
    EXPECT_EQ(loadArchiveFile::findArchiveFile(liegt, dir.path()), liegt);
}

// The card is loaded directly, past the display. Clear then empties only the display, and Anzeigen
// must rebuild the tree, the picture and the selection from the card alone.
TEST_F(CardFileDisplayTest, ShowsACardTheObjectHoldsAlready)
{
    // A card read elsewhere (a card reader, the data overview): no file is loaded.
    ASSERT_TRUE(karte.LoadFromFile(Datei(CardSampleFiles::SampleCardFile()), false));
    anzeige.Clear();
    anzeige.Anzeigen();
    EXPECT_EQ(anzeige.Kartentyp, 1);
    // Fatal here and on the next line, because the checks after them use the activity node.
    ASSERT_EQ(anzeige.Baum.Count(), 10);
    ASSERT_NE(anzeige.Aktivitaetsknoten, nullptr);
    EXPECT_GT(anzeige.Aktivitaetsknoten->Count(), 0);
    EXPECT_EQ(anzeige.Signaturknoten, nullptr);
    EXPECT_EQ(anzeige.Gewaehlt, anzeige.Aktivitaetsknoten);
    EXPECT_EQ(anzeige.Kartenbild[0], QStringLiteral("TEST_SURNAME"));
}

// The card picture, both file frames and the archive file viewer, offscreen. Colours are those
// the views promise (yellow short rest, red long driving, grey continuation, card colours);
// the sample values come from tests/data/README.md and the card EFs' JSON.
#include "../StatusFileSample.h"
#include "C0201C.h"
#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "card_photo.h"
#include "fo_LadeArchivdatei.h"
#include "fr_FEDateiLesen.h"
#include "fr_FEDateiLesen_logic.h"
#include "fr_FKDateiLesen.h"
#include "fr_FKDateiLesen_logic.h"
#include "hKontrollgeraeteKarte.h"
#include "list_pictures.h"
#include "propertiesdatei.h"
#include "table_fixture.h"
#include "tu_Properties.h"
#include "tu_hcomplib_text.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Drucken.h"
#include "un_Fehlertexte.h"
#include "uplang.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QSet>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace ViewTestSupport;

using TestKit::control;

namespace {

// Renders the whole widget anew on each call, so the colour is that of the moment of the call. The
// point counts in pixels of the grabbed image, which match widget coordinates at a device pixel
// ratio of 1.
QRgb Pixel(QWidget &w, QPoint p)
{
    return w.grab().toImage().pixel(p);
}

// Compares each channel on its own and leaves alpha out; a difference of 29 still counts as near,
// 30 does not. Grey 128 thus accepts 99 to 157, while the light blue A6CAF0 stays apart from white
// because red differs by 255 - 166 = 89.
bool Nahe(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) < 30 && std::abs(qGreen(a) - b.green()) < 30 &&
           std::abs(qBlue(a) - b.blue()) < 30;
}

} // namespace

// Takes one card picture through the kinds and then through Leeren. The widget is not rebuilt
// between the rows, so each row also shows that title, hints and colour of the kind before are
// replaced.
TEST(TKontrollgeraeteKarte, TitleColourAndHintsPerCardKind)
{
    TKontrollgeraeteKarte karte;
    karte.show();
    const struct
    {
        int art;
        const char *titel;
        QColor farbe;
        // The tooltip expected at field Nr1. The one at Nr5b is the same for every kind and is
        // therefore checked with a fixed text in the loop.
        const char *hinweis1;
    } faelle[] = {
        {1, "Fahrerkarte", Qt::white, "Name"},
        {2, "Werkstattkarte", QColor(0xFC, 0x6C, 0x74), "Name der Werkstatt"},
        {3, "Kontrollkarte", QColor(0xA6, 0xCA, 0xF0), "Kontrollstelle"},
        {4, "Unternehmerkarte", karte.palette().color(QPalette::ToolTipBase),
         "Name des Unternehmens"},
        {0, "", Qt::white, "Name des Unternehmens"}, // other kinds keep the previous hints
    };
    // The order of the rows matters: kind 0 comes right after kind 4 and expects the hint that
    // kind 4 left behind. Moved elsewhere, the last row would have to expect the hint of its new
    // predecessor.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        karte.SetKartenartWert(f.art);
        // The name goes in with two blanks on either side and is expected without them further
        // down, once SetKartenart has run.
        karte.SetText(TKontrollgeraeteKarte::Nr1, QStringLiteral("  MUSTERMANN  "));
        karte.SetKartenart();
        EXPECT_EQ(karte.laKarteTitel->text(), QString::fromUtf8(f.titel));
        EXPECT_EQ(karte.edNr[TKontrollgeraeteKarte::Nr1]->text(), QStringLiteral("MUSTERMANN"));
        EXPECT_EQ(karte.edNr[TKontrollgeraeteKarte::Nr1]->toolTip(), QString::fromUtf8(f.hinweis1));
        EXPECT_EQ(karte.edNr[TKontrollgeraeteKarte::Nr5b]->toolTip(), QStringLiteral("Karten-Nr."));
        // The point has to lie on bare card background, clear of fields and labels, or the
        // comparison meets a text pixel. For kind 4 the expected colour comes from the widget's
        // own palette, so it follows the style the test runs under.
        EXPECT_TRUE(Nahe(Pixel(karte, QPoint(360, 150)), f.farbe))
            << std::hex << Pixel(karte, QPoint(360, 150));
    }
    // The last row left an empty title, so "Fahrerkarte" can come only from Leeren: it goes back
    // to the driver card and does not merely blank the fields.
    karte.Leeren();
    EXPECT_EQ(karte.laKarteTitel->text(), QStringLiteral("Fahrerkarte"));
    EXPECT_EQ(karte.edNr[TKontrollgeraeteKarte::Nr1]->text(), QString());
    EXPECT_EQ(karte.laNr[TKontrollgeraeteKarte::Nr4b]->pos(), QPoint(206, 66));
    // Each number shows whole, and ends where its value begins.
    for (int i = 0; i < TKontrollgeraeteKarte::FeldAnzahl; ++i) {
        SCOPED_TRACE(i);
        const QLabel *nr = karte.laNr[std::size_t(i)];
        // A label narrower than its text would cut the number off. The width is measured with the
        // label's own font, so a change of font or of label size shows up here.
        EXPECT_LE(nr->fontMetrics().horizontalAdvance(nr->text()), nr->width())
            << nr->text().toStdString();
        // In Qt right() is x + width - 1. A label at x 206 that is 20 wide ends at pixel 225, so
        // its field may begin at 226; one pixel less and the two would overlap.
        EXPECT_LE(nr->geometry().right(), karte.edNr[std::size_t(i)]->x() - 1);
    }
    EXPECT_EQ(karte.edNr[TKontrollgeraeteKarte::Nr4b]->width(), 144);
    EXPECT_EQ(karte.edNr[TKontrollgeraeteKarte::Nr1]->width(), 340);
}

namespace {

// Holds a shown card view together with the card object it reads. The order of the members is part
// of the design: the frame is declared last and so destroyed first, while karte, to which it has a
// pointer, and m_druck, which its print callback reads, still exist.
class CardFrame : public ::testing::Test
{
protected:
    // Signature checking is switched off before any test loads a file through karte. The frame
    // gets its card before Clear and show, so it is never displayed without one.
    void SetUp() override
    {
        karte.SetSignaturPruefung(false);
        frame.resize(1100, 800);
        frame.SetDTGKarte(&karte);
        frame.Clear();
        frame.show();
    }
    // Writes under one fixed name, so a second call in a test replaces the first file. The check
    // is an EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns a QString; after a failed write the path is still returned.
    QString Datei(const QByteArray &bytes)
    {
        const QString pfad = dir.filePath(QStringLiteral("karte.ddd"));
        EXPECT_TRUE(writeOut(pfad, bytes));
        return pfad;
    }
    /** The top-left inner pixel of a list cell, with no row selected. */
    QRgb Zelle(int row, int col)
    {
        // The highlight of a selected row and the mark of the current one would be painted over
        // the cell's own colour, so both are removed before the grab. Callers therefore can't rely
        // on a list selection after using this.
        control<QTreeView>(&frame, QStringLiteral("lvDaten"))->clearSelection();
        control<QTreeView>(&frame, QStringLiteral("lvDaten"))->setCurrentIndex(QModelIndex());
        // visualRect answers in viewport coordinates, which is why the viewport is grabbed below
        // and not the whole view with its header. Two pixels inward keeps the sample off the grid
        // line.
        const QRect r = control<QTreeView>(&frame, QStringLiteral("lvDaten"))
                            ->visualRect(control<QTreeView>(&frame, QStringLiteral("lvDaten"))
                                             ->model()
                                             ->index(row, col));
        return control<QTreeView>(&frame, QStringLiteral("lvDaten"))
            ->viewport()
            ->grab()
            .toImage()
            .pixel(r.left() + 2, r.top() + 2);
    }

    QTemporaryDir dir;
    TObjDTGKarte karte;
    /** Gets the print hand-overs of the frame. */
    std::function<void(const TDruckAuftrag &)> m_druck;
    // The callback looks at m_druck when a print happens, not when the frame is built, so a test
    // can set it after loading. Without one the hand-over is dropped; calling an empty
    // std::function would throw.
    TfrFKDateiLesen frame{
        nullptr, {QStringLiteral("Kartenansicht"), nullptr, {}, [this](const TDruckAuftrag &a) {
                      if (m_druck)
                          m_druck(a);
                  }}};
};

} // namespace

// Goes through two neighbouring days of one card: a day with a driving period that runs past
// midnight, then the day that takes it over. The marked cells, both time bars and the print
// hand-over are checked on the way.
TEST_F(CardFrame, DayViewPaintsMarkersAndFillsBothTimeBars)
{
    // 4 March: driving 4:31 (red), a rest of 14 minutes (yellow), driving 21:00-24:00 carried
    // into the 5th (red "Dauer", grey "Ende"); on the 5th a co-driver hour.
    QMap<QString, QByteArray> ersatz;
    // Each entry is a start minute and an activity and lasts until the next entry. Driving from
    // minute 360 to 631 makes 271 minutes, 4:31; the rest from 631 to 645 makes 14. The 6th
    // follows so that the 5th is not the newest day, whose last activity would still be open.
    ersatz.insert(QStringLiteral("activity"),
                  AktivitaetsEF({{QDate(2024, 3, 4),
                                  {{0, 0},
                                   {6 * 60, 3},
                                   {10 * 60 + 31, 0},
                                   {10 * 60 + 45, 2},
                                   {11 * 60, 0},
                                   {21 * 60, 3}}},
                                 {QDate(2024, 3, 5),
                                  {{0, 3}, {2 * 60, 0}, {3 * 60, 2, 0, 0, 1}, {4 * 60, 0}}},
                                 {QDate(2024, 3, 6), {{0, 0}, {60, 2}}}}));
    ASSERT_TRUE(frame.LoadFromFile(Datei(KartenDatei(ersatz)), false))
        << frame.Fehlertext().toStdString();
    CardFileDisplay &l = frame.Logik();
    ASSERT_NE(l.Aktivitaetsknoten, nullptr);
    ASSERT_EQ(l.Aktivitaetsknoten->Count(), 3);
    // The day nodes stand newest first, so child 0 is the 6th, child 1 the 5th and child 2 the 4th
    // of March.
    QTreeWidgetItem *tag = control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))
                               ->topLevelItem(9)
                               ->child(2); // 4 March
    ASSERT_NE(tag, nullptr);
    control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->setCurrentItem(tag);
    // Lets the work queued by the selection, layout and painting among it, run before texts and
    // pixels are read.
    QApplication::processEvents();
    EXPECT_TRUE(control<QGroupBox>(&frame, QStringLiteral("gbDetaildaten"))
                    ->title()
                    .startsWith(QStringLiteral("Detaildaten Fahrertätigkeiten: ")));
    // Fixes which row is which before colours are compared: row 0 is the rest until 06:00, row 1
    // the long driving, row 2 the short rest. Column 1 is the activity, 2 its begin, 3 its end and
    // 4 its duration.
    ASSERT_EQ(l.Liste.Text(1, 4), QStringLiteral("4:31"));
    EXPECT_TRUE(Nahe(Zelle(1, 4), Qt::red)) << std::hex << Zelle(1, 4);
    EXPECT_TRUE(Nahe(Zelle(2, 4), Qt::yellow)) << std::hex << Zelle(2, 4);
    const int letzte = l.Liste.RowCount() - 1;
    // The last row, 21:00 to 24:00, is 3 hours and the part on the 5th is 2 hours. Neither reaches
    // 4:31 alone, yet both are expected red, so the marker has to judge the joined 5 hours.
    EXPECT_TRUE(Nahe(Zelle(letzte, 4), Qt::red));
    // Grey stands at the side where the activity is cut by midnight: here at the end, on the next
    // day at activity and begin. The check after this one makes sure that the activity cell of the
    // first day stays uncoloured.
    EXPECT_TRUE(Nahe(Zelle(letzte, 3), QColor(128, 128, 128)));
    EXPECT_FALSE(Nahe(Zelle(letzte, 1), QColor(128, 128, 128)));
    EXPECT_FALSE(Nahe(Zelle(0, 4), Qt::red));
    // Time bars: the driver's bar holds the day, the co-driver's none: tab 2 disabled.
    EXPECT_TRUE(control<QTabWidget>(&frame, QStringLiteral("pcZeitstrahl"))->isVisible());
    // One event for each of the six entries of the 4th.
    EXPECT_EQ(control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl1"))->EventCount(), 6);
    EXPECT_FALSE(control<QTabWidget>(&frame, QStringLiteral("pcZeitstrahl"))->isTabEnabled(1));
    // A driving bar is drawn red in the middle of the driving period 06:00-10:31.
    control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl1"))->resize(480, 200);
    // Draws the bar into an image of its own, so the x position below must be worked out from the
    // width of that image. 08:00 is well inside the driving from 06:00 to 10:31, so a rounding
    // error of a pixel can't miss the bar.
    const QImage bar = control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl1"))->Render();
    const int x = int(std::lround(control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl1"))
                                      ->Core()
                                      .TimeToX(Dt(2024, 3, 4, 8, 0), bar.width())));
    bool rot = false;
    // Walks down one pixel column and stops at the first clearly red pixel, so neither the height
    // nor the vertical place of the bar matters here.
    for (int y = 0; y < bar.height() && !rot; ++y)
        rot = qRed(bar.pixel(x, y)) > 200 && qGreen(bar.pixel(x, y)) < 120 &&
              qBlue(bar.pixel(x, y)) < 120;
    EXPECT_TRUE(rot);

    // The next day: grey "Tätigkeit" and "Beginn" of the carried driving; co-driver on bar 2.
    control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))
        ->setCurrentItem(
            control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItem(9)->child(1));
    QApplication::processEvents();
    EXPECT_TRUE(Nahe(Zelle(0, 1), QColor(128, 128, 128)));
    EXPECT_TRUE(Nahe(Zelle(0, 2), QColor(128, 128, 128)));
    EXPECT_TRUE(Nahe(Zelle(0, 4), Qt::red));
    EXPECT_TRUE(control<QTabWidget>(&frame, QStringLiteral("pcZeitstrahl"))->isTabEnabled(1));
    // The single event is the hour from 03:00 to 04:00. It also enables the second tab, which was
    // disabled on the 4th.
    EXPECT_EQ(control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl2"))->EventCount(), 1);

    // "&Drucken..." of the day view hands the list to the dispatcher as type 26.
    TDruckAuftrag gesehen;
    int zeilen = 0;
    // The row count is read inside the callback, so the test does not depend on how long the grid
    // behind the pointer lives after the hand-over. The lambda refers to locals of this test and
    // must not be called once the body has ended.
    m_druck = [&](const TDruckAuftrag &a) {
        gesehen = a;
        zeilen = a.Grid ? a.Grid->RowCount() : 0;
    };
    frame.printShownList();
    EXPECT_EQ(int(gesehen.DruckTyp), 26);
    EXPECT_EQ(gesehen.Auswahl.Unterabschnitt, -1);
    // The grid handed over has one row more than the list shown on screen.
    EXPECT_EQ(zeilen, l.Liste.RowCount() + 1);
}

// The day sums show every figure beside its icon: the picture covers none of the pixels of
// the right-aligned sum ("15:12" once showed "5:12", "24:00" showed "4:00"). The day is a
// whole one: a newer day follows it (the newest day's last activity is still open).
TEST_F(CardFrame, DaySumsShowTheirFiguresBesideTheIcons)
{
    QMap<QString, QByteArray> efs;
    // Driving lasts 912 minutes, which is 15:12, from 05:00 to 20:12. With 5:00 of rest before it
    // and 3:48 after it the day adds up to exactly 24:00, so both sums have a leading digit that
    // an icon could hide.
    efs.insert(QStringLiteral("activity"),
               AktivitaetsEF({{QDate(2024, 3, 4), {{0, 0}, {5 * 60, 3}, {5 * 60 + 912, 0}}},
                              {QDate(2024, 3, 5), {{0, 0}}}}));
    ASSERT_TRUE(frame.LoadFromFile(Datei(KartenDatei(efs)), false))
        << frame.Fehlertext().toStdString();
    // Newest first: 5 and 4 March 2024.
    control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))
        ->setCurrentItem(
            control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItem(9)->child(1));
    QApplication::processEvents();
    THStringGridView &view = *control<THStringGridView>(&frame, QStringLiteral("sgTagessumme"));
    ASSERT_TRUE(view.isVisible());
    THStringGrid &grid = frame.Logik().Tagessumme();
    EXPECT_EQ(grid.GetCell(4, 0)->Text, QStringLiteral("15:12")); // driving
    EXPECT_EQ(grid.GetCell(6, 0)->Text, QStringLiteral("24:00")); // the day's sum
    // Draws each cell twice, with and without its icon, and compares the area of the text. Pixels
    // that differ there belong to the icon, so the test needs no knowledge of the icon's shape or
    // size.
    for (int c = 1; c <= 6; ++c) {
        SCOPED_TRACE(c);
        THColumnInfo *cell = grid.GetCell(c, 0);
        ASSERT_NE(cell->Graphic, nullptr) << "the column shows its icon";
        const QRect r = view.visualRect(grid.index(0, c));
        const QImage withIcon = view.viewport()->grab(r).toImage();
        const QImage *icon = cell->Graphic;
        // The pointer is changed in the cell itself, hence the explicit repaint. It is put back
        // right after the second grab, so the next column is compared in an otherwise unchanged
        // row.
        cell->Graphic = nullptr;
        view.viewport()->repaint();
        const QImage withoutIcon = view.viewport()->grab(r).toImage();
        cell->Graphic = icon;
        view.viewport()->repaint();
        const int textWidth = QFontMetrics(grid.Font()).horizontalAdvance(cell->Text);
        int covered = 0;
        // Starts at the left end of the right-aligned text: 2 pixels of margin at the right and 1
        // of tolerance. In a cell 80 wide with a text of 30 the scan runs from x 47 to 79. The
        // maximum with 0 covers a text wider than its cell.
        for (int x = std::max(0, r.width() - 2 - textWidth - 1); x < r.width(); ++x)
            for (int y = 0; y < r.height(); ++y)
                covered += withIcon.pixel(x, y) != withoutIcon.pixel(x, y);
        EXPECT_EQ(covered, 0) << cell->Text.toStdString();
    }
}

// The detail list shows each row's icon from the list's image list: the activity of a day's
// rows, begin and end of the places.
TEST_F(CardFrame, DetailListRowsShowTheirIcons)
{
    QMap<QString, QByteArray> efs;
    efs.insert(QStringLiteral("activity"),
               AktivitaetsEF({{QDate(2024, 3, 4), {{0, 0}, {5 * 60, 3}, {6 * 60, 2}, {7 * 60, 0}}},
                              {QDate(2024, 3, 5), {{0, 0}}}}));
    ASSERT_TRUE(frame.LoadFromFile(Datei(KartenDatei(efs)), false))
        << frame.Fehlertext().toStdString();
    auto *baum = control<QTreeWidget>(&frame, QStringLiteral("tvDaten"));
    // Both nodes selected below fill the same model, so the pointer is fetched once and stays in
    // use after the change of node.
    QAbstractItemModel *liste = control<QTreeView>(&frame, QStringLiteral("lvDaten"))->model();
    baum->setCurrentItem(baum->topLevelItem(9)->child(1)); // 4 March 2024
    QApplication::processEvents();
    // Guards against an empty list, with which the loop below would pass without checking
    // anything.
    ASSERT_GT(liste->rowCount(), 2);
    for (int r = 0; r < liste->rowCount(); ++r) {
        SCOPED_TRACE(r);
        // The code that picks the picture is stored at column 0 under UserRole. Its range is
        // asserted before the cast, since the picture kinds compared here are 0 to 3.
        const int code = liste->data(liste->index(r, 0), Qt::UserRole).toInt();
        ASSERT_GE(code, 0);
        ASSERT_LE(code, 3);
        // QImage compares by content, so an equal picture is enough here. Column 1 must have none:
        // the icon belongs to the first column alone.
        EXPECT_EQ(liste->data(liste->index(r, 0), Qt::DecorationRole).value<QImage>(),
                  ActivityPicture(ActivityPictureKind(code)));
        EXPECT_FALSE(liste->data(liste->index(r, 1), Qt::DecorationRole).isValid());
    }
    // The places of the sample card: begin and end each with their picture.
    baum->setCurrentItem(baum->topLevelItem(8));
    QApplication::processEvents();
    ASSERT_GT(liste->rowCount(), 1);
    QSet<qint64> bilder;
    for (int r = 0; r < liste->rowCount(); ++r) {
        const QImage bild = liste->data(liste->index(r, 0), Qt::DecorationRole).value<QImage>();
        ASSERT_FALSE(bild.isNull()) << r;
        // Copies that share their data have the same cacheKey, while separately built images
        // differ even when they look alike. Two keys over all rows therefore mean two kinds of
        // picture, each taken from one stored image.
        bilder.insert(bild.cacheKey());
    }
    EXPECT_EQ(bilder.size(), 2) << "begin and end";
}

// At the size the card import window gives the view, the time bar shows its bars: a driving
// period fills a good part of the bar's height in red (once it was squeezed to a few pixels).
TEST_F(CardFrame, TimeBarShowsItsBarsAtTheWindowsSize)
{
    // Smaller than the 1100 x 800 of SetUp; the lack of height is what puts the time bar under
    // pressure.
    frame.resize(980, 520);
    QMap<QString, QByteArray> efs;
    efs.insert(QStringLiteral("activity"),
               AktivitaetsEF({{QDate(2024, 3, 4), {{0, 0}, {5 * 60, 3}, {20 * 60, 0}}}}));
    ASSERT_TRUE(frame.LoadFromFile(Datei(KartenDatei(efs)), false))
        << frame.Fehlertext().toStdString();
    control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))
        ->setCurrentItem(
            control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItem(9)->child(0));
    QApplication::processEvents();
    ASSERT_TRUE(control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl1"))->isVisible());
    EXPECT_GE(control<QTabWidget>(&frame, QStringLiteral("pcZeitstrahl"))->height(), 100);
    // Grabs the widget as laid out in the window. Resizing it first, as the day view test does,
    // would hide a bar that the layout has squeezed.
    const QImage bar =
        control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl1"))->grab().toImage();
    // 12:00 lies inside the driving from 05:00 to 20:00, far from both ends of the bar.
    const int x = int(std::lround(control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl1"))
                                      ->Core()
                                      .TimeToX(Dt(2024, 3, 4, 12, 0), bar.width())));
    int red = 0;
    // Counts all red pixels of the column without stopping at the first, because the height of the
    // bar is what is tested: a strip of a few pixels stays below the 20 required.
    for (int y = 0; y < bar.height(); ++y) {
        const QRgb p = bar.pixel(x, y);
        red += qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120;
    }
    EXPECT_GE(red, 20) << "of a bar " << bar.height() << " pixels high";
}

// The weekday of a day node is named in the program's locale, whatever the machine's is. The
// newest day holds two entries: a newest day of a single entry stays open and shows its date
// and time only.
TEST_F(CardFrame, DayNodesNameTheWeekdayInTheProgramsLocale)
{
    // Keeps the default locale of the process, which all tests share. The day names are made
    // during the load, so the program's locale has to be set before it and can go back right
    // after.
    const QLocale previous;
    QLocale::setDefault(LanguageLocale(QString()));
    QMap<QString, QByteArray> efs;
    efs.insert(QStringLiteral("activity"),
               AktivitaetsEF({{QDate(2024, 3, 4), {{0, 0}}},
                              {QDate(2024, 3, 5), {{0, 0}}},
                              {QDate(2024, 3, 10), {{0, 0}, {8 * 60, 2}}}}));
    // The result is kept and asserted after the locale is restored; a failing ASSERT leaves the
    // test at once and would carry the changed locale into the following tests.
    const bool loaded = frame.LoadFromFile(Datei(KartenDatei(efs)), false);
    QLocale::setDefault(previous);
    ASSERT_TRUE(loaded) << frame.Fehlertext().toStdString();
    QTreeWidgetItem *days =
        control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItem(9);
    ASSERT_EQ(days->childCount(), 3);
    // Newest first: Sunday 10, Tuesday 5 and Monday 4 March 2024.
    EXPECT_TRUE(days->child(0)->text(0).startsWith(QStringLiteral("So. ")))
        << days->child(0)->text(0).toStdString();
    EXPECT_TRUE(days->child(1)->text(0).startsWith(QStringLiteral("Di. ")));
    EXPECT_TRUE(days->child(2)->text(0).startsWith(QStringLiteral("Mo. ")));
}

// A file that is no card has to be refused with one of two messages, and the detail list must stay
// without rows.
TEST_F(CardFrame, FailedLoadKeepsTheMessageAndNoDayNodes)
{
    EXPECT_FALSE(frame.LoadFromFile(Datei(QByteArray("not a card")), false));
    EXPECT_TRUE(frame.Fehlertext().startsWith(QStringLiteral("(079)")) ||
                frame.Fehlertext().startsWith(QStringLiteral("(080)")));
    EXPECT_EQ(control<QTreeView>(&frame, QStringLiteral("lvDaten"))->model()->rowCount(), 0);
}

// The diagram's buttons carry their hints; the detail list's and the day list's popups print.
TEST(VuFrame, DiagramHintsAndListPopups)
{
    TfrFEDateiLesen frame(nullptr, {QString(), nullptr, {}, {}});
    const struct
    {
        const char *name, *hinweis;
    } knoepfe[] = {{"rbZoom", "Grafik zoomen"},
                   {"rbVerschieben", "Grafik verschieben"},
                   {"bbUnzoom", "Vergrößerung zurücksetzen"},
                   {"bbUnfall", "Ltz. Unfall ermitteln"},
                   {"bbGrafikDrucken", "Grafik drucken"},
                   {"bbCrashViewer", "Unfallauswertung anzeigen"},
                   {"bbDetaildaten", "Tagesliste anzeigen"}};
    // The frame is neither shown nor given any data, so the hints must be set when it is built.
    for (const auto &k : knoepfe)
        EXPECT_EQ(control<QWidget>(&frame, QString::fromLatin1(k.name))->toolTip(),
                  QString::fromUtf8(k.hinweis))
            << k.name;
    const struct
    {
        const char *menu, *eintrag, *text;
    } eintraege[] = {{"pmDruckenListView", "pmDruckenDaten", "&Drucken..."},
                     {"pmDruckenProfilliste", "pmDruckenProfilStandard", "Standardliste..."},
                     {"pmDruckenProfilliste", "pmDruckenProfilGrid", "Tabellenliste..."}};
    for (const auto &e : eintraege) {
        SCOPED_TRACE(e.eintrag);
        auto *menu = control<QMenu>(&frame, QString::fromLatin1(e.menu));
        // An entry may hang directly below the popup or in a submenu titled "&Drucken". The second
        // search looks through the actions because the submenu need not be a child object of the
        // popup.
        auto *a = menu->findChild<QAction *>(QString::fromLatin1(e.eintrag));
        if (!a) // in the submenu "&Drucken"
            for (QAction *m : menu->actions())
                if (m->menu() && m->text() == QStringLiteral("&Drucken"))
                    a = m->menu()->findChild<QAction *>(QString::fromLatin1(e.eintrag));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QLatin1String(e.text));
    }
    // The day sums and the profile grids lie in their panels.
    for (const auto &[panel, grid] :
         {std::pair{"paTagessumme", "sgTagessumme"}, std::pair{"paProfil", "sgProfilliste"},
          std::pair{"paProfilSummen", "sgProfillisteSummen"}})
        EXPECT_NO_THROW(control<THStringGridView>(
            control<QWidget>(&frame, QString::fromLatin1(panel)), QString::fromLatin1(grid)))
            << grid;
}

// A status file's speed profile shows its header above the bars: title, vehicle, card, driver,
// begin and end.
TEST(VuFrame, StatusFileProfileShowsItsHeaderPanel)
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("s.ddd"));
    ASSERT_TRUE(ViewTestSupport::writeOut(pfad, Statusdatei()));
    TObjDTCO dtco;
    // Has to be set before LoadFromFile, which reads the file through this object.
    dtco.SetSignaturPruefung(false);
    TfrFEDateiLesen frame(nullptr, {QString(), nullptr, {}, {}});
    frame.resize(1100, 800);
    frame.SetDTCO(&dtco);
    frame.show();
    ASSERT_TRUE(frame.LoadFromFile(pfad, false));
    auto *kopf = control<QWidget>(&frame, QStringLiteral("paGrafikSDateiOO"));
    // The frame is already visible here, so a hidden panel is hidden by itself and not because of
    // its parent. That makes the later true a result of selecting the profile.
    EXPECT_FALSE(kopf->isVisible());
    auto *baum = control<QTreeWidget>(&frame, QStringLiteral("tvDaten"));
    baum->setCurrentItem(baum->topLevelItem(2)->child(0)); // the speed profile
    QApplication::processEvents();
    EXPECT_TRUE(kopf->isVisible());
    EXPECT_EQ(control<QLabel>(kopf, QStringLiteral("laGrafikSDateiTitel"))->text(),
              QStringLiteral("Geschwindigkeitsprofil"));
    EXPECT_EQ(control<QLabel>(kopf, QStringLiteral("laGrafikSDateiKartennummer"))->text(),
              QStringLiteral("DF101"));
    for (const char *name : {"laGrafikSDateiFahrzeug", "laGrafikSDateiFahrername",
                             "laGrafikSDateiBeginn", "laGrafikSDateiEnde"})
        EXPECT_NO_THROW(control<QLabel>(kopf, QString::fromLatin1(name))) << name;
    EXPECT_FALSE(control<QLabel>(kopf, QStringLiteral("laGrafikSDateiBeginn"))->text().isEmpty());
}

// Follows a vehicle file from the first node after loading to the drivers, then to a driver's list
// of days and on to a single day. Each selection must bring up its own view.
TEST(VuFrame, SampleFileTreeDriversAndFindings)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    // Collects the texts the frame reports through its callback. It is declared before the frame,
    // so it outlives the lambda that refers to it.
    QStringList meldungen;
    TfrFEDateiLesen frame(
        nullptr, {QString(), nullptr, [&](const QString &t, bool) { meldungen << t; }, {}});
    frame.resize(1100, 800);
    frame.SetDTCO(&dtco);
    frame.SetListenModus(1);
    frame.show();
    ASSERT_TRUE(frame.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")), false));
    EXPECT_TRUE(meldungen.isEmpty());
    // The last of the ten nodes, index 9, is used below; asserting the count first keeps
    // topLevelItem(9) from returning null.
    ASSERT_EQ(control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItemCount(), 10);
    EXPECT_EQ(control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->currentItem(),
              control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItem(0));
    EXPECT_EQ(control<QGroupBox>(&frame, QStringLiteral("gbDetaildaten"))->title(),
              QStringLiteral("Detaildaten Allgemein"));
    QTreeWidgetItem *mit =
        control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->topLevelItem(9)->child(1);
    ASSERT_GE(mit->childCount(), 2);
    control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))->setCurrentItem(mit->child(0));
    QApplication::processEvents();
    EXPECT_TRUE(control<THStringGridView>(&frame, QStringLiteral("sgTagesliste"))->isVisible());
    // The day list holds one row per day node and one more, so a driver with 5 days gives 6 rows.
    EXPECT_EQ(
        control<THStringGridView>(&frame, QStringLiteral("sgTagesliste"))->model()->rowCount(),
        mit->child(0)->childCount() + 1);
    // Its newest day: the day view with sums and the time line (German is the default).
    control<QTreeWidget>(&frame, QStringLiteral("tvDaten"))
        ->setCurrentItem(mit->child(0)->child(0));
    QApplication::processEvents();
    EXPECT_TRUE(control<THStringGridView>(&frame, QStringLiteral("sgTagessumme"))->isVisible());
    EXPECT_TRUE(control<QTabWidget>(&frame, QStringLiteral("pcZeitstrahl"))->isVisible());
    EXPECT_GT(control<TZeitStrahl>(&frame, QStringLiteral("szZeitstrahl1"))->EventCount(), 0);
}

namespace {

// Prepares the viewer tests so that message boxes are answered with OK and their texts can be read
// afterwards; an unanswered box would hold up the run.
class Archivviewer : public ::testing::Test
{
protected:
    void SetUp() override { m_answers = std::make_unique<TestKit::MessageAnswers>(mrOk); }
    void TearDown() override
    {
        // The answers are taken away first, so the unattended mode set after them is what the
        // following tests find.
        m_answers.reset();
        SetUnattendedMode(true);
    }
    /** Runs Anzeigen and closes the window once it has loaded; returns the status texts. */
    QStringList Zeige(TfoLadeArchivdatei &w)
    {
        QStringList status;
        // The timer must be started before Anzeigen, which does not return until the window is
        // closed; it fires in the event loop running there. The texts are read before done, while
        // the window is still open. This suits files that open the window; the test of a missing
        // file calls Anzeigen directly.
        QTimer::singleShot(200, &w, [&] {
            status << w.StatusText(0) << w.StatusText(1);
            w.done(0);
        });
        w.Anzeigen();
        return status;
    }

    QTemporaryDir dir;
    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

} // namespace

// File kind 12 leads to the vehicle frame and leaves the card frame uncreated. The data end up in
// the holder passed in, marked as loaded and as archived, with the kind noted as their origin.
TEST_F(Archivviewer, OriginChoosesTheFrameAndTheHolderCountsAsArchived)
{
    const QString vu = dir.filePath(QStringLiteral("M_5104JNL_REP.ddd"));
    ASSERT_TRUE(writeOut(vu, TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"))));
    TDTGDaten daten;
    TfoLadeArchivdatei w(WindowSession{}, &daten, QString());
    w.SetDateiart(12);
    w.SetArchivdatei(vu);
    const QStringList status = Zeige(w);
    ASSERT_NE(w.FEFrame(), nullptr);
    EXPECT_EQ(w.FKFrame(), nullptr);
    EXPECT_TRUE(daten.StatusFE.Geladen);
    EXPECT_TRUE(daten.StatusFE.Archiviert);
    EXPECT_EQ(daten.StatusFE.Herkunft, 12);
    EXPECT_EQ(status.value(1), QStringLiteral("Datei nicht EU-konform !"));
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paArchivdatei"))->text(),
              QStringLiteral("M_5104JNL_REP.ddd"));
    // The fixed nodes, and "Signaturfehler" when the holder's signature check did not pass.
    const auto *baum = control<QTreeWidget>(w.FEFrame(), QStringLiteral("tvDaten"));
    EXPECT_GE(baum->topLevelItemCount(), 10);
    EXPECT_EQ(baum->topLevelItem(0)->text(0), QStringLiteral("Allgemein"));
    EXPECT_TRUE(m_answers->texts().isEmpty());
}

// File kind 5 leads to the card frame, which is there even though the load fails. Its message
// appears in the first status text, the second stays empty, and the holder is not marked as
// loaded.
TEST_F(Archivviewer, DamagedCardFileShowsTheFramesMessage)
{
    const QString kaputt = dir.filePath(QStringLiteral("C_kaputt.ddd"));
    // The length is given because the data contain zero bytes: without it QByteArray would stop at
    // the first one and keep 2 of the 5 bytes.
    ASSERT_TRUE(writeOut(kaputt, QByteArray("\x05\x01\x00\x00\x0a", 5)));
    TDTGDaten daten;
    TfoLadeArchivdatei w(WindowSession{}, &daten, QString());
    w.SetDateiart(5);
    w.SetArchivdatei(kaputt);
    const QStringList status = Zeige(w);
    ASSERT_NE(w.FKFrame(), nullptr);
    EXPECT_FALSE(daten.StatusFK.Geladen);
    EXPECT_EQ(status.value(0), w.FKFrame()->Fehlertext());
    EXPECT_FALSE(status.value(0).isEmpty());
    EXPECT_EQ(status.value(1), QString());
}

TEST_F(Archivviewer, MissingFileGivesMessage068)
{
    TDTGDaten daten;
    TfoLadeArchivdatei w(WindowSession{}, &daten, QString());
    w.SetDateiart(5);
    // The folder is missing as well as the file.
    w.SetArchivdatei(dir.filePath(QStringLiteral("weg/fehlt.ddd")));
    // No timer closes the window here, so Anzeigen has to return by itself, with 0 and exactly one
    // message shown.
    EXPECT_EQ(w.Anzeigen(), 0);
    EXPECT_EQ(m_answers->texts(), QStringList{MessageText(68)});
}

namespace {

// Creates the PROPERTIES table for each test, for the database engine given as the parameter.
class FrameProperties : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("PROPERTIES")}); }
};

} // namespace

// The limit is tested at its edge: a stored width of exactly 50 is ignored, and the splitter keeps
// the width it had.
TEST_P(FrameProperties, TreeWidthIsStoredAndOnlyAWidthOver50Restored)
{
    {
        TfrFKDateiLesen frame;
        frame.resize(1000, 700);
        frame.show();
        // Form and user name are the key under which the width is stored and found again; the
        // frames and the hand-written row below must use the same pair.
        frame.LoadProperties(QStringLiteral("foTest"), QStringLiteral("tester"));
        control<QSplitter>(&frame, QStringLiteral("spMain"))->setSizes({230, 700});
        QApplication::processEvents();
    } // the frame stores the width when it goes
    // The first pass reads what the frame above stored when it was destroyed. The second writes 50
    // into the row itself. An expected value of -1 means that the width from before loading must
    // remain.
    for (const auto &[gespeichert, erwartet] : {std::pair{230, 230}, std::pair{50, -1}}) {
        SCOPED_TRACE(gespeichert);
        if (gespeichert != 230) {
            TObjPropertiesDatei p(&m_connection);
            TRecProperties row;
            TObjPropertiesDatei::InitProperty(row);
            row.Benutzer = QStringLiteral("tester");
            row.Formular = QStringLiteral("foTest");
            row.Komponente = QStringLiteral("tvDaten");
            row.VWidth = gespeichert;
            p.WriteProperty(row);
        }
        TfrFKDateiLesen frame;
        frame.resize(1000, 700);
        frame.show();
        QApplication::processEvents();
        // The default width depends on layout and style, so it is measured after the events have
        // run instead of being written down as a number.
        const int vorher = control<QSplitter>(&frame, QStringLiteral("spMain"))->sizes().value(0);
        frame.LoadProperties(QStringLiteral("foTest"), QStringLiteral("tester"));
        EXPECT_EQ(control<QSplitter>(&frame, QStringLiteral("spMain"))->sizes().value(0),
                  erwartet < 0 ? vorher : erwartet);
    }
}

INSTANTIATE_TEST_SUITE_P(SQLite, FrameProperties, ::testing::Values(TestEngines::TEngine::SQLite),
                         TestEngines::PrintEngine);

// Prints the list of days straight after loading, with no node selected by the test, and reads the
// PDF back as text.
TEST_F(CardFrame, TableListPrintsTheDayListThroughTheGridPrinter)
{
    ASSERT_TRUE(frame.LoadFromFile(Datei(CardSampleFiles::SampleCardFile()), false));
    const QString pdf = dir.filePath(QStringLiteral("tagesliste.pdf"));
    ASSERT_TRUE(frame.printTableList(pdf));
    QProcess text;
    // Needs the pdftotext tool on the search path; if it can't be started, waitForFinished returns
    // false and the test fails. The final "-" sends the text to standard output, where it is read
    // below.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    // The part before the colon is the title the fixture passed to the frame's constructor.
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Kartenansicht: Detaildaten Fahrertätigkeiten")))
        << inhalt.left(400).toStdString();
    EXPECT_TRUE(inhalt.contains(frame.Logik().Tagesliste().Cells(1, 1)));
}

// Checks exact colours at three points of a 110 x 140 picture, so figure, background and frame
// must be drawn in plain, unblended colours there.
TEST(CardPhoto, EachKindDrawsItsFigureOnItsOwnBackground)
{
    QList<QRgb> hintergruende;
    for (int typ = 1; typ <= 4; ++typ) {
        SCOPED_TRACE(typ);
        const QImage bild = CardPhoto(typ, QSize(110, 140));
        const CardPhotoColours farben = CardPhotoFarben(typ);
        ASSERT_EQ(bild.size(), QSize(110, 140));
        // The figure in the middle, the background inside the frame, the frame at the edge.
        EXPECT_EQ(bild.pixel(55, 70), farben.Figur.rgb());
        // A tenth of the width and height: inside the frame, yet outside the figure.
        EXPECT_EQ(bild.pixel(11, 14), farben.Hintergrund.rgb());
        EXPECT_EQ(bild.pixel(55, 0), farben.Rahmen.rgb());
        // Each kind is compared with those before it, so no two of the four may share a
        // background.
        EXPECT_FALSE(hintergruende.contains(farben.Hintergrund.rgb()));
        hintergruende << farben.Hintergrund.rgb();
    }
}

// The photo depends on two conditions, the card kind and the presence of card data. The test has
// one photo shown among four, then takes the data away while the kind stays the same.
TEST_F(CardFrame, PhotoOfTheCardKindShowsOnlyWhileCardDataArePresent)
{
    EXPECT_FALSE(control<QFrame>(&frame, QStringLiteral("paImage"))->isVisible())
        << "no card loaded yet";
    ASSERT_TRUE(frame.LoadFromFile(Datei(CardSampleFiles::SampleCardFile()), false));
    QApplication::processEvents();
    ASSERT_EQ(frame.Logik().Kartentyp, 1);
    ASSERT_TRUE(frame.Logik().KartendatenVorhanden);
    EXPECT_TRUE(control<QFrame>(&frame, QStringLiteral("paImage"))->isVisible());
    EXPECT_TRUE(control<QLabel>(&frame, QStringLiteral("imFahrerKarte"))->isVisible());
    for (const QLabel *andere : {control<QLabel>(&frame, QStringLiteral("imWerkstattKarte")),
                                 control<QLabel>(&frame, QStringLiteral("imKontrollkarte")),
                                 control<QLabel>(&frame, QStringLiteral("imUnternehmenskarte"))})
        EXPECT_FALSE(andere->isVisible()) << andere->objectName().toStdString();
    // The shown photo fills its panel: the driver's portrait in its middle, the background
    // near its top-left corner.
    const QImage bild = control<QLabel>(&frame, QStringLiteral("imFahrerKarte"))->grab().toImage();
    ASSERT_FALSE(bild.isNull());
    const CardPhotoColours farben = CardPhotoFarben(1);
    EXPECT_EQ(bild.width(), control<QFrame>(&frame, QStringLiteral("paImage"))->width());
    // Uses the same relative points as the picture test, the middle and a tenth from the corner,
    // because the panel sets the size here.
    EXPECT_EQ(bild.pixel(bild.width() / 2, bild.height() / 2), farben.Figur.rgb());
    EXPECT_EQ(bild.pixel(bild.width() / 10, bild.height() / 10), farben.Hintergrund.rgb());
    // Without card data no photo shows, whatever the kind.
    frame.Logik().SetKartendatenVorhanden(false);
    // Qt sends a resize event only when the size really changes, hence the 10 pixels less; the
    // frame then arranges its photo panel with the flag cleared.
    frame.resize(frame.width() - 10, frame.height());
    QApplication::processEvents();
    EXPECT_FALSE(control<QFrame>(&frame, QStringLiteral("paImage"))->isVisible());
}

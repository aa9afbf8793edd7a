// The GPS evaluation window's views: the arrangement of panels and time bars, the cursor and
// its details, the interplay of bars and grids, the animation, the addresses of the stops and
// the print and export of the active grid.
#include "fo_AuswertungNMEA.h"
#include "fo_AuswertungNMEA_p.h"

#include "C2000C.h"
#include "C2001C.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "un_UniEreignis.h"
#include "upHvbMap.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace AuswertungNMEA {

// The texts contain umlauts, so they are read as UTF-8; a Latin-1 conversion would break them and
// the lookup of the translation.
QString uebersetzt(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// The format has to take exactly one double. Each point in the result becomes a comma, so the
// format must not hold a point as text. "%7.3f" with 12.5 gives " 12,500" with a padding blank,
// which is why the callers trim it.
QString Zahl(const char *format, double wert)
{
    return QString::asprintf(format, wert).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Copies the events into plain values in the order of the bar. ereignisBei searches them by
// bisection and so needs ascending begin times.
std::vector<TZeitEreignis> Ereignisse(TTimeBar *bar)
{
    std::vector<TZeitEreignis> out;
    TimeViewCore &c = bar->Core();
    const int n = c.EventCount();
    out.reserve(std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const TTBEvent *e = c.GetEvent(i);
        // Only events of type 0 are activity periods; the others would disturb the search and the
        // sums of distances.
        if (!e || e->EventType != 0)
            continue;
        TZeitEreignis z;
        z.Art = e->Activity;
        z.Beginn = e->StartTime;
        z.Ende = e->EndTime;
        z.Strecke = e->Kilometers;
        // A position needs a latitude at both ends, and a begin at exactly 0/0 counts as no
        // position. Latitude 0 with longitude 9.5 is still accepted.
        z.HatPositionen = e->Position1.Begin != GeoNoValue && e->Position1.End != GeoNoValue &&
                          !(e->Position1.Begin == 0 && e->Position2.Begin == 0);
        z.LatBeginn = e->Position1.Begin;
        z.LatEnde = e->Position1.End;
        z.LonBeginn = e->Position2.Begin;
        z.LonEnde = e->Position2.End;
        z.AltBeginn = e->Position3.Begin;
        z.AltEnde = e->Position3.End;
        z.Flags = e->Flags;
        out.push_back(z);
    }
    return out;
}

} // namespace AuswertungNMEA

using namespace AuswertungNMEA;

namespace {

// Times are counted in days, so this is half a second. Neighbouring events whose end and begin
// differ by no more than this count as joined, which absorbs rounding of the floating-point times.
constexpr double HalbeSekunde = 0.5 / 86400.0;

// Rounds to whole minutes before splitting, so the minutes cannot show 60. 0.3125 days are 450
// minutes and give " 7:30"; hours run on past a day, so 1.5 days give "36:00".
QString dauer(double tage)
{
    const int minuten = int(std::lround(tage * 1440));
    return QString::asprintf("%2.1d:%2.2d", minuten / 60, minuten % 60);
}

/** The index of the event at t: the last one beginning at or before t; -1 before the first. */
int ereignisBei(const std::vector<TZeitEreignis> &e, double t)
{
    // Finds the first event that begins after t, so the candidate is the one before it. Where two
    // events touch, the later one wins.
    const auto it = std::upper_bound(e.begin(), e.end(), t,
                                     [](double z, const TZeitEreignis &x) { return z < x.Beginn; });
    if (it == e.begin())
        return -1;
    const int i = int(it - e.begin()) - 1;
    // A time in a gap belongs to no event: with 8:00 to 9:00 and 10:00 to 11:00, 9:30 finds the
    // first event, lies past its end and gives -1.
    return t <= e[std::size_t(i)].Ende ? i : -1;
}

} // namespace

// The tag of the current page decides, not its position: 0 merged, 1 GPS, 2 both. The value also
// serves as the index into m_grids, m_views and m_zeilen, so a page's tag has to stay within 0 to
// 2.
int TfoAuswertungNMEA::Modus() const
{
    const QWidget *seite = rcDisplay->currentWidget();
    return seite ? seite->property("tag").toInt() : 0;
}

// The choice has to agree with the visibility set in ArrangeTimeBars. In mode 2 the order puts the
// GPS bar above the tachograph bar. The pointers lead into the member array and stay valid as long
// as the window.
std::vector<TfoAuswertungNMEA::TBalken *> TfoAuswertungNMEA::SichtbareBalken()
{
    const int modus = Modus();
    std::vector<TBalken *> out;
    if (modus == 1 || modus == 2)
        out.push_back(&m_balken[0]);
    if (modus == 2)
        out.push_back(&m_balken[1]);
    if (modus == 0)
        out.push_back(&m_balken[2]);
    return out;
}

TfoAuswertungNMEA::TBalken *TfoAuswertungNMEA::BalkenVon(TTimeBar *bar)
{
    for (TBalken &b : m_balken)
        if (b.Bar == bar)
            return &b;
    return nullptr;
}

// The diagram is taken out before the count is read, so the count is the index behind the last
// remaining item. In the splitter, inserting a widget that is already there moves it: index 0 puts
// the controls on the left and the map on the right.
void TfoAuswertungNMEA::ArrangePanels()
{
    if (auto *v = qobject_cast<QVBoxLayout *>(paControl->layout())) {
        v->removeWidget(paDiagramm);
        v->insertWidget(cbDiaUnten->isChecked() ? v->count() : 0, paDiagramm);
    }
    spMain->insertWidget(cbMapRight->isChecked() ? 0 : 1, paControl);
}

// Visibility follows the mode at any time, but the geometry is set only once the views are ready.
// The bars get their places by hand, so each resize of the panel has to come back here through
// eventFilter.
void TfoAuswertungNMEA::ArrangeTimeBars()
{
    const int modus = Modus();
    tbMerged->setVisible(modus == 0);
    tbTCO->setVisible(modus == 2);
    tbGPS->setVisible(modus == 1 || modus == 2);
    if (!m_bereit)
        return;
    const std::vector<TBalken *> sichtbar = SichtbareBalken();
    const int n = int(sichtbar.size());
    const int hoehe = paDiagramm->height();
    const int je = n > 0 ? hoehe / n : hoehe;
    int y = 0;
    for (int i = 0; i < n; ++i) {
        // The last bar takes what the integer division leaves over: 301 pixels for two bars give
        // 150 and 151, with no uncovered line at the bottom.
        const int h = i == n - 1 ? hoehe - y : je;
        sichtbar[std::size_t(i)]->Bar->setGeometry(0, y, paDiagramm->width(), h);
        y += h;
    }
}

void TfoAuswertungNMEA::ResetDetails(bool tco, bool gps)
{
    if (tco)
        for (QLabel *l : {laVonTCO, laBisTCO, laDauerTCO, laStatusTCO})
            l->setText(QStringLiteral("---"));
    if (gps)
        for (QLabel *l : {laVonGPS, laBisGPS, laDauerGPS, laStatusGPS, laKmGPS, laKmhGPS,
                          laKmhAverageGPS, laMarkerKmGPS})
            l->setText(QStringLiteral("---"));
}

// The details belonged to a bar that may no longer be visible, so they are blanked until the next
// cursor update. The cursor lines need no change, because all three bars carry the same time.
void TfoAuswertungNMEA::rcDisplayChange()
{
    ArrangeTimeBars();
    ResetDetails(true, true);
    laDatumBoth->setText(QStringLiteral("---"));
    laZeitBoth->setText(QStringLiteral("---"));
}

// An invalid group writes nothing, so the caller has to call ResetDetails first or the values of
// the last group would remain.
void TfoAuswertungNMEA::showGroup(bool tco, TTimeBar *bar, const TZeitGruppe &g)
{
    QLabel *von = tco ? laVonTCO : laVonGPS;
    QLabel *bis = tco ? laBisTCO : laBisGPS;
    QLabel *lang = tco ? laDauerTCO : laDauerGPS;
    QLabel *art = tco ? laStatusTCO : laStatusGPS;
    if (!g.Gueltig)
        return;
    von->setText(bar->Core().GetTimeString(g.Beginn));
    bis->setText(bar->Core().GetTimeString(g.Ende));
    lang->setText(dauer(g.Ende - g.Beginn));
    // The archive and merged bars show their kind as it is. On the GPS bar kind 0 takes the text
    // of kind 8 instead.
    art->setText(AktivitaetsText(bar == tbTCO || bar == tbMerged || g.Art != 0 ? g.Art : 8));
}

// Moves the map only if the user has switched on following, the animation runs or the caller
// forces it. Otherwise the map section stays where the user left it.
void TfoAuswertungNMEA::setMarker(const TTBEvent &e, bool erzwungen)
{
    THvbMap *map = Map();
    if (!map || !(cbAutoPositionMove->isChecked() || m_animation || erzwungen))
        return;
    map->SetMarkerToEvent(&e);
    map->PanToEvent(&e);
}

// Turns a pixel into a time, finds the event there, widens it to a run of the same kind and writes
// the details, all three cursor lines and the map marker. The offset, in days, adds the part of
// the time that a whole pixel cannot express. In mode 2 the callers run it once per visible bar,
// and each pass fills only its own column.
void TfoAuswertungNMEA::ProcessTimeBarView(TTimeBar *bar, int x, bool markerErzwingen,
                                           double offset)
{
    if (!bar || !m_bereit)
        return;
    const double t = bar->Bar().PosToTime(false, x) + offset;
    m_cursor = t;
    const std::vector<TZeitEreignis> e = Ereignisse(bar);
    const int i = ereignisBei(e, t);
    TZeitGruppe g;
    TTBEvent jetzt;
    jetzt.EventType = 0;
    jetzt.StartTime = jetzt.EndTime = t;
    if (i >= 0) {
        const TZeitEreignis &z = e[std::size_t(i)];
        int a = i, b = i;
        // Widens the run to both sides over joined events of the same kind. With driving from 8:00
        // to 8:10 and 8:10 to 8:25 and the cursor at 8:12, the details show 8:00 to 8:25 and the
        // distance of both events.
        while (a > 0 && e[std::size_t(a - 1)].Art == z.Art &&
               std::fabs(e[std::size_t(a)].Beginn - e[std::size_t(a - 1)].Ende) <= HalbeSekunde)
            --a;
        while (b + 1 < int(e.size()) && e[std::size_t(b + 1)].Art == z.Art &&
               std::fabs(e[std::size_t(b + 1)].Beginn - e[std::size_t(b)].Ende) <= HalbeSekunde)
            ++b;
        g.Gueltig = true;
        g.Art = z.Art;
        g.Beginn = e[std::size_t(a)].Beginn;
        g.Ende = e[std::size_t(b)].Ende;
        for (int k = a; k <= b; ++k)
            g.Strecke += e[std::size_t(k)].Strecke;
        const double d = z.Ende - z.Beginn;
        // The share of the event that has passed at t, used to place the marker on a straight line
        // between its ends: latitude 50.0 to 50.2 at a quarter gives 50.05. Events of up to one
        // millisecond use their begin, which avoids a division by zero.
        const double f = d <= 1.0 / 86400000.0 ? 0 : (t - z.Beginn) / d;
        jetzt.Activity = z.Art;
        jetzt.Position1 = {z.LatBeginn + (z.LatEnde - z.LatBeginn) * f, 0};
        jetzt.Position2 = {z.LonBeginn + (z.LonEnde - z.LonBeginn) * f, 0};
        jetzt.Position3 = {z.AltBeginn + (z.AltEnde - z.AltBeginn) * f, 0};
        jetzt.Position1.End = jetzt.Position1.Begin;
        jetzt.Position2.End = jetzt.Position2.Begin;
        jetzt.Position3.End = jetzt.Position3.Begin;
        // Must come after the interpolation, which would otherwise leave a point calculated from
        // missing coordinates.
        if (!z.HatPositionen)
            jetzt.Position1 = jetzt.Position2 = {GeoNoValue, GeoNoValue};
    }
    // Hidden bars are updated too, so the cursor is already in place when the user changes the
    // page.
    for (TBalken &b : m_balken)
        b.Bar->Core().ChangeMarkerShape(b.Cursor, CursorFarbe, t, t, true);
    laDatumBoth->setText(DatumToStr(t));
    laZeitBoth->setText(ZeitToStr(t));
    const int modus = Modus();
    // Modes 0 and 1 show a single bar, so both columns are cleared; the merged run appears in the
    // archive column. With two bars, clearing both would wipe what the other bar's pass has just
    // written.
    if (modus == 0 || modus == 1) {
        ResetDetails(true, true);
        showGroup(modus == 0, bar, g);
        setMarker(jetzt, markerErzwingen);
    } else {
        ResetDetails(bar == tbTCO, bar != tbTCO);
        showGroup(bar == tbTCO, bar, g);
    }
    // The rest fills the GPS column and must not run for the tachograph bar, or it would overwrite
    // the values of the GPS bar in mode 2.
    if (bar == tbTCO)
        return;
    if (modus == 2)
        setMarker(jetzt, markerErzwingen);
    laKmGPS->setText(g.Gueltig ? Zahl("%7.3f", g.Strecke).trimmed() : QStringLiteral("---"));
    const double gd = g.Ende - g.Beginn;
    // The length is in days, so dividing by 24 as well gives km/h: 45 km in 0.03125 days (45
    // minutes) are 60,0. This is the average of the whole run, while the current speed below comes
    // from the single event under the cursor.
    laKmhAverageGPS->setText(g.Gueltig && gd > 0 ? Zahl("%4.1f", g.Strecke / gd / 24).trimmed()
                                                 : QStringLiteral("---"));
    const TZeitEreignis *z = i >= 0 ? &e[std::size_t(i)] : nullptr;
    laKmhGPS->setText(z && z->Ende > z->Beginn
                          ? Zahl("%4.1f", z->Strecke / (z->Ende - z->Beginn) / 24).trimmed()
                          : QStringLiteral("---"));
    const TBalken *r = BalkenVon(bar);
    if (r && r->StreckenanfangSichtbar) {
        const TMarkerShape *s = bar->Core().GetMarkerShape(r->Streckenanfang);
        laMarkerKmGPS->setText(s ? Zahl("%7.3f", Strecke(bar, s->FromTime, t)).trimmed()
                                 : QStringLiteral("---"));
    } else {
        laMarkerKmGPS->setText(QStringLiteral("---"));
    }
}

// Adds up the events between two times and takes those at the edges in proportion, as if driven at
// an even speed. An event of 12 km from 10:00 to 10:20 counts 6 km for 10:05 to 10:15. The times
// may come in either order, so the cursor can stand on either side of the route-start line.
double TfoAuswertungNMEA::Strecke(TTimeBar *bar, TDateTime a, TDateTime b)
{
    if (b < a)
        std::swap(a, b);
    double km = 0;
    for (const TZeitEreignis &e : Ereignisse(bar)) {
        const double von = std::max(a, e.Beginn);
        const double bis = std::min(b, e.Ende);
        if (bis <= von)
            continue;
        const double d = e.Ende - e.Beginn;
        km += d > 0 ? e.Strecke * (bis - von) / d : 0;
    }
    return km;
}

// The end of a row is excluded, so at a shared boundary the later row is chosen; in a gap the
// selection stays as it was. Row 0 of the grid is the header, hence the + 1.
void TfoAuswertungNMEA::chooseRow(TDateTime t)
{
    const int modus = Modus();
    const auto &zeilen = m_zeilen[std::size_t(modus)];
    int treffer = -1;
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (zeilen[std::size_t(i)].Beginn <= t && t < zeilen[std::size_t(i)].Ende)
            treffer = i;
    if (treffer < 0)
        return;
    THStringGridView *v = m_views[std::size_t(modus)];
    // Keeps this selection from being reported as a choice of the user, which could set the cursor
    // again.
    const QSignalBlocker sperre(v->selectionModel());
    v->selectRow(treffer + 1);
    v->scrollTo(v->model()->index(treffer + 1, 0));
}

// The time is taken once from the bar under the mouse and converted back to a pixel for each
// visible bar, so the same x need not mean the same time in all of them.
void TfoAuswertungNMEA::DoStrahlUpdate()
{
    if (!m_mausBalken)
        return;
    m_strahlLaeuft = true;
    TTimeBar *quelle = m_mausBalken;
    const double t = quelle->Bar().PosToTime(false, m_mausPunkt.x());
    for (TBalken *b : SichtbareBalken())
        ProcessTimeBarView(b->Bar, int(std::lround(b->Bar->Bar().TimeToPos(t))), false, 0);
    chooseRow(t);
    m_strahlLaeuft = false;
}

// Notes the row and leaves the work to GridUpdateTimer. Each call restarts that timer, so quick
// wheel or key steps are gathered into the last row. The header gives -1 as the row index and a
// missing current row -2, so the index has to be checked before use.
void TfoAuswertungNMEA::sgDoOnClick(int grid)
{
    if (m_animation)
        return;
    m_gridIndex = std::clamp(grid, 0, 2);
    m_gridZeile = m_views[std::size_t(m_gridIndex)]->currentIndex().row() - 1;
    GridUpdateTimer->start();
}

void TfoAuswertungNMEA::SetPopupPunkt(TTimeBar *bar, const QPoint &p)
{
    m_popupBalken = bar;
    m_popupPunkt = p;
}

// Forces the marker, so the map shows the position even when following is switched off.
void TfoAuswertungNMEA::pmmShowPositionClick()
{
    ProcessTimeBarView(tbGPS, m_popupPunkt.x(), true, 0);
}

// Sets the line at one time on all three bars, so the marked distance is available whichever bar
// is shown. Without a popup bar the GPS bar supplies the time scale.
void TfoAuswertungNMEA::pmMarkierungOnOff(bool setzen)
{
    TTimeBar *quelle = m_popupBalken ? m_popupBalken : tbGPS;
    const double t = quelle->Bar().PosToTime(false, m_popupPunkt.x());
    for (TBalken &b : m_balken) {
        b.StreckenanfangSichtbar = setzen;
        b.Bar->Core().ChangeMarkerShape(b.Streckenanfang, StreckenanfangFarbe, t, t, setzen);
    }
    // Choosing the entry has moved the mouse away from the marked place; this puts it back where
    // the menu was opened.
    if (setzen && m_popupBalken)
        QCursor::setPos(m_popupBalken->mapToGlobal(m_popupPunkt));
}

// Ties the speed to the map scale, so the marker moves at about the same pace on screen at each
// zoom. With 10 m per pixel, factor 50 and an average of 72 km/h (20 m/s) the result is 25 data
// seconds per second. Without a usable scale 1 m per pixel is assumed; 0 means there is no average
// speed.
double TfoAuswertungNMEA::AnimationsRate(int faktor)
{
    THvbMap *map = Map();
    const double mpp = map ? map->GetMetersPerPixel() : -1;
    if (m_durchschnitt <= 0)
        return 0;
    // Data seconds per wall second: metres per pixel × pixels per second / metres per second.
    return (mpp > 0 ? mpp : 1.0) * faktor / (m_durchschnitt / 3.6);
}

// When the place is kept, the start time is shifted so that the time elapsed at the new rate
// yields the same data time. After 6 s at rate 25 (150 data seconds), a change to 75 sets the
// start to 2 s ago. Without this the marker would jump.
void TfoAuswertungNMEA::setRate(bool ortBehalten)
{
    const double neu = AnimationsRate(m_faktor);
    if (ortBehalten && m_rate > 0 && neu > 0) {
        const QDateTime jetzt = QDateTime::currentDateTimeUtc();
        const double vergangen = m_animStart.msecsTo(jetzt) / 1000.0 * m_rate / neu;
        m_animStart = jetzt.addMSecs(-qint64(std::llround(vergangen * 1000)));
    }
    m_rate = neu;
}

void TfoAuswertungNMEA::pmmSpeedClick(int faktor)
{
    m_faktor = faktor;
    if (m_animation)
        setRate(true);
}

// Toggles the animation, so a caller that wants to stop it has to know that it is running. Without
// an average speed there is no rate, and nothing happens.
void TfoAuswertungNMEA::StartStopAnimation()
{
    if (m_durchschnitt <= 0)
        return;
    m_animation = !m_animation;
    THvbMap *map = Map();
    if (m_animation) {
        setRate(false);
        m_animStart = QDateTime::currentDateTimeUtc();
        const auto &z = m_zeilen[1];
        const double start =
            m_popupBalken ? m_popupBalken->Bar().PosToTime(false, m_popupPunkt.x()) : m_cursor;
        // The start is kept within the GPS rows, whose first begin and last end bound the
        // animation. This relies on the rows being in time order.
        m_cursorStart = z.empty() ? start : std::clamp(start, z.front().Beginn, z.back().Ende);
        m_cursor = m_cursorStart;
        // The popup point counts for one start; the next one without a new popup begins at the
        // cursor.
        m_popupBalken = nullptr;
        tiAnimation->setInterval(10);
        tiAnimation->start();
        if (map)
            map->ShowNavigationControl(false);
    } else {
        tiAnimation->stop();
        if (map)
            map->ShowNavigationControl(true);
    }
}

// Derives the time from the wall clock and the start, not from the number of ticks, so late ticks
// make the movement coarser but not slower. 2 s at rate 25 are 50 data seconds.
void TfoAuswertungNMEA::tiAnimationTimer()
{
    const auto &z = m_zeilen[1];
    if (!m_animation || z.empty())
        return;
    const bool rueckwaerts = pmmRueckwaerts->isChecked();
    const double sekunden = m_animStart.msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0;
    const double weg = sekunden * m_rate / 86400.0;
    const TDateTime ziel = rueckwaerts ? m_cursorStart - weg : m_cursorStart + weg;
    const bool vorbei = rueckwaerts ? ziel < z.front().Beginn : ziel > z.back().Ende;
    if (vorbei) {
        if (!pmmEndlos->isChecked()) {
            // m_animation is true here, so the toggle stops the animation.
            StartStopAnimation();
            return;
        }
        // Endless play starts again from the opposite end of the day, with a fresh wall clock
        // start so that the distance begins at zero.
        m_cursorStart = rueckwaerts ? z.back().Ende : z.front().Beginn;
        m_animStart = QDateTime::currentDateTimeUtc();
        tiAnimation->start();
        return;
    }
    const int modus = Modus();
    std::vector<TTimeBar *> balken;
    if (modus == 0)
        balken = {tbMerged};
    else if (modus == 1)
        balken = {tbGPS};
    else
        balken = {tbTCO, tbGPS};
    for (TTimeBar *b : balken) {
        const double x = b->Bar().TimeToPos(ziel);
        // The pixel is rounded down and the remainder handed on as the offset. If a pixel stands
        // for 60 s and the target lies 25 s into it, the offset is 25 s, and the marker glides on
        // the map while the cursor line stays on its pixel.
        const int px = int(std::floor(x));
        ProcessTimeBarView(b, px, false, ziel - b->Bar().PosToTime(false, px));
    }
    m_cursor = ziel;
    chooseRow(ziel);
    // Restarting the timer here counts the interval from the end of the drawing, which leaves time
    // for other events even when drawing is slow.
    tiAnimation->start();
}

// Paints one dot per accuracy level for the address cells and fills the legend. It has to run
// before addresses arrive, or OrtGefunden finds no picture for them.
void TfoAuswertungNMEA::buildAccuracy()
{
    THvbMap *map = Map();
    if (!map)
        return;
    const int min = m_eigeneSuche ? m_minGenauigkeit : map->GetMinAccuracy();
    const int max = m_eigeneSuche ? m_maxGenauigkeit : map->GetMaxAccuracy();
    // The address cells hold pointers to these images, so the map may be cleared only when no cell
    // refers to them any more.
    m_genauigkeitsBilder.clear();
    QStringList rot, gelb, gruen;
    for (int level = min; level <= max; ++level) {
        QImage bild(10, 10, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(WindowsFarbeNachRgb(map->GetAccuracyColor(level))));
        p.drawEllipse(0, 0, 10, 10);
        p.end();
        m_genauigkeitsBilder[level] = bild;
        const int prozent = map->GetAccuracyPercent(level);
        // Sorts the level's text under a lamp: up to 33 percent red, 34 to 66 yellow, from 67
        // green.
        const QString text = map->GetAccuracyText(level, true);
        (prozent < 34 ? rot : prozent <= 66 ? gelb : gruen) << text;
    }
    QPixmap ampel(17, 51);
    ampel.fill(Qt::black);
    QPainter p(&ampel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor farben[3] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(farben[i]);
        p.drawEllipse(2, 2 + 17 * i, 13, 13);
    }
    p.end();
    imAmpel->setPixmap(ampel);
    laStatusRed->setToolTip(rot.join(QLatin1Char('\n')));
    laStatusYellow->setToolTip(gelb.join(QLatin1Char('\n')));
    laStatusGreen->setToolTip(gruen.join(QLatin1Char('\n')));
    for (QWidget *w :
         {static_cast<QWidget *>(imAmpel), static_cast<QWidget *>(laStatusRed),
          static_cast<QWidget *>(laStatusYellow), static_cast<QWidget *>(laStatusGreen)})
        w->setVisible(true);
}

// Both connections are made before the thread starts, so no result is missed. They are queued
// because the slots write to widgets, which must happen in the window's own thread.
void TfoAuswertungNMEA::startSearch()
{
    THvbMap *map = Map();
    if (m_orte.empty() || !map)
        return;
    TGeoSearchThread::Suche suche = m_adresssuche;
    // The default search keeps a plain pointer to the map, so the thread must have ended before
    // the map is destroyed.
    if (!suche)
        suche = [map](const TGeoPoint &p, std::vector<MapPage::TAddressLine> &l) {
            return map->FindAddress(p, l);
        };
    const int min = m_eigeneSuche ? m_minGenauigkeit : map->GetMinAccuracy();
    const int max = m_eigeneSuche ? m_maxGenauigkeit : map->GetMaxAccuracy();
    m_suche = std::make_unique<TGeoSearchThread>(m_orte, std::move(suche), min, max,
                                                 RecSystemEinstellungen.MapKind == 1);
    connect(m_suche.get(), &TGeoSearchThread::Gefunden, this, &TfoAuswertungNMEA::OrtGefunden,
            Qt::QueuedConnection);
    connect(m_suche.get(), &QThread::finished, this, &TfoAuswertungNMEA::searchEnded,
            Qt::QueuedConnection);
    m_suche->start();
}

// Walks through all rows on each call instead of taking one result, so several results or a
// repeated call do no harm: a row that already has the accuracy of its place is skipped.
void TfoAuswertungNMEA::OrtGefunden()
{
    // A queued call can still arrive after stopSearch has removed the thread.
    if (!m_suche)
        return;
    if (laStatus2)
        laStatus2->setText(FillMessage(
            uebersetzt("Geokodierung (Punkt %d/%d) läuft ..."),
            {QString::number(m_suche->Gefundene()), QString::number(int(m_orte.size()))}));
    THvbMap *map = Map();
    const int min = m_eigeneSuche ? m_minGenauigkeit : (map ? map->GetMinAccuracy() : 0);
    for (std::size_t gi = 0; gi < 3; ++gi)
        for (std::size_t i = 0; i < m_zeilen[gi].size(); ++i) {
            TAktivitaetsZeile &z = m_zeilen[gi][i];
            if (z.Genauigkeit == -2)
                continue;
            for (const TLocationRec &o : m_orte) {
                // The coordinates are compared without tolerance, so a row and its place must
                // carry the identical values.
                if (o.Genauigkeit < min || o.Position.Lat != z.Lat || o.Position.Lon != z.Lon ||
                    o.Genauigkeit == z.Genauigkeit)
                    continue;
                const int r = int(i) + 1;
                m_grids[gi]->SetCells(7, r, QStringLiteral("    ") + o.Adresse);
                if (THColumnInfo *c = m_grids[gi]->GetCell(7, r)) {
                    const auto bild = m_genauigkeitsBilder.find(o.Genauigkeit);
                    c->Graphic = bild == m_genauigkeitsBilder.end() ? nullptr : &bild->second;
                    c->PictureAlignment = 0;
                    c->Note =
                        (map ? map->GetAccuracyText(o.Genauigkeit, true) : QString()).toUtf8();
                }
                z.Genauigkeit = o.Genauigkeit;
                // m_objekte runs in step with m_zeilen; both need the same order and length for
                // this index to be valid.
                m_objekte[gi][i]->Text1 = o.Adresse;
                m_objekte[gi][i]->Zahl1 = o.Genauigkeit;
                break;
            }
        }
}

// A last pass enters what is still open. The status is cleared afterwards, because OrtGefunden
// writes its progress text there.
void TfoAuswertungNMEA::searchEnded()
{
    OrtGefunden();
    if (laStatus2)
        laStatus2->clear();
    for (THStringGrid *g : m_grids)
        g->Repaint();
}

bool TfoAuswertungNMEA::searchFinished() const
{
    return !m_suche || m_suche->isFinished();
}

// Asks the thread to stop and waits for it, since destroying a running QThread ends the program.
// The wait blocks the window until a lookup in progress returns.
void TfoAuswertungNMEA::stopSearch()
{
    if (!m_suche)
        return;
    m_suche->Stoppen();
    m_suche->wait();
    m_suche.reset();
}

const std::vector<TAktivitaetsZeile> &TfoAuswertungNMEA::Zeilen(int grid) const
{
    return m_zeilen[std::size_t(std::clamp(grid, 0, 2))];
}

// Prints the grid of the current page. m_stamm is read without a check, so the master record has
// to be loaded before the menu can be used.
void TfoAuswertungNMEA::pmmDruckClick()
{
    const int modus = Modus();
    TDruckAuftrag order;
    order.DruckTyp =
        m_fahrzeug ? DruckTyp::VehicleActivityProtocol : DruckTyp::DriverActivityProtocol;
    order.Zeitdarstellung = std::uint8_t(m_zeitmodus);
    order.Grid = m_grids[std::size_t(modus)];
    order.SymbolSpalte = 0;
    order.Standzeitmodus = modus == 1 || modus == 2;
    const QString tag = DatumToStr(m_dtg.Tag);
    const TRecAuswahlKriterium datum{uebersetzt("Datum"), tag + QStringLiteral(" - ") + tag};
    if (m_fahrzeug) {
        // The vehicle protocol prints only its own lines: the date, registration and VIN go
        // where it shows them, or the print would lose the date and the VIN.
        order.Auswahl.Kriterium(14) = datum;
        order.Auswahl.Kriterium(4) = {uebersetzt("Kennzeichen"), m_stamm->RegNr};
        order.Auswahl.Kriterium(5) = {uebersetzt("VIN"), m_stamm->VIN};
    } else {
        order.Auswahl.Kriterium(0) = datum;
        order.Auswahl.Kriterium(1) = {uebersetzt("Kartennummer"), m_stamm->Kartennummer};
        // Without a first name the surname stands alone, which avoids a leading blank.
        order.Auswahl.Kriterium(2) = {
            uebersetzt("Name"), m_stamm->Vorname.isEmpty()
                                    ? m_stamm->Nachname
                                    : m_stamm->Vorname + QLatin1Char(' ') + m_stamm->Nachname};
    }
    TfoDrucken drucken(session(), order, this);
    drucken.LoadFormState(true);
    drucken.Execute();
}

// The window's object name without its first "fo" becomes the export name: "foAuswertungNMEA"
// would give "AuswertungNMEA".
void TfoAuswertungNMEA::pmmExportClick()
{
    QString name = objectName();
    const qsizetype at = name.indexOf(QLatin1String("fo"));
    if (at >= 0)
        name.remove(at, 2);
    exportStringGrid(this, m_grids[std::size_t(Modus())], name);
}

bool TfoAuswertungNMEA::eventFilter(QObject *watched, QEvent *event)
{
    // A new size of the data panel shows the whole day's route again.
    if (watched == paDaten && event->type() == QEvent::Resize && Map())
        Map()->ShowAllPositions();
    // The waiting label and the bars are placed by hand and have to follow the new size; raising
    // the label keeps it above the bars.
    if (watched == paDiagramm && event->type() == QEvent::Resize) {
        paWarten->setGeometry(paDiagramm->rect());
        paWarten->raise();
        ArrangeTimeBars();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        THStringGridView *v = m_views[i];
        if (!v || watched != v->viewport())
            continue;
        if (event->type() == QEvent::ToolTip) {
            const auto *h = static_cast<QHelpEvent *>(event);
            const int row = v->rowAt(h->pos().y());
            // Row 0 is the header and -1 means no row under the mouse; neither has a note. The
            // note is the accuracy text that OrtGefunden stored with the address.
            const THColumnInfo *c = row > 0 ? m_grids[i]->GetCell(7, row) : nullptr;
            if (c && !c->Note.isEmpty())
                QToolTip::showText(h->globalPos(), QString::fromUtf8(c->Note), v);
            else
                QToolTip::hideText();
            // The event ends here, so the view does not show a tooltip of its own.
            return true;
        }
        // The filter sees the wheel before the view does. The call is put off until the event has
        // been handled, so that it reads the new current row.
        if (event->type() == QEvent::Wheel && !m_animation)
            QTimer::singleShot(0, this, [this, i] { sgDoOnClick(int(i)); });
    }
    // A key release comes after the press that moved the current row, so the row can be read at
    // once.
    for (std::size_t i = 0; i < 3; ++i)
        if (m_views[i] && watched == m_views[i] && event->type() == QEvent::KeyRelease &&
            !m_animation)
            sgDoOnClick(int(i));
    return TfoTelematikBase::eventFilter(watched, event);
}

// Clearing the flag as well makes a tick that still arrives return at once.
void TfoAuswertungNMEA::closeEvent(QCloseEvent *event)
{
    TfoTelematikBase::closeEvent(event);
    tiAnimation->stop();
    m_animation = false;
}

/*
 * Turns one forecast result into named cells of text, colour and visibility, so that a frame only
 * has to copy them onto its widgets. ZeigeDisposition() resets the cells and then fills them group
 * by group; what it skips keeps its reset value, blank or hidden. Points in time arrive in UTC and
 * go through Zeit(), durations are fractions of a day and go through dauer(). ExportZeilen() reads
 * the same cells back, so it gives what the last ZeigeDisposition() produced. The local-time flags
 * and the mode survive a reset.
 */
#include "fr_ShowZeitdisposition_logic.h"

#include "timeray_events.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Zeitdispo.h"

#include <cmath>

namespace {

/** Every value box of the display, in no particular order. */
const char *const ValueBoxes[] = {"paFahrername",
                                  "paKartenNr",
                                  "paDatenBis",
                                  "paSignierteDatenBis",
                                  "paUnsignierteDatenBis",
                                  "paLZBBeginn",
                                  "paLZDauer",
                                  "paRestLZ",
                                  "paRestLZBereinigt",
                                  "paMinDauerUB",
                                  "paMaxUB",
                                  "paLtzTRZVonBis",
                                  "paLtzTRZDauer",
                                  "paNextTRZBis",
                                  "paNextTRZMinDauer",
                                  "paRestBisNextTRZ",
                                  "paTRZVerkuerzungen",
                                  "paRZBlockFuerSplitting",
                                  "paTLZBeginn",
                                  "paTLZDauer",
                                  "paRestTLZ",
                                  "paRestTLZBereinigt",
                                  "paTLZZulaessig",
                                  "paTLZVerlaengerungen",
                                  "paLtzWRZVonBis",
                                  "paLtzWRZDauer",
                                  "paNextWRZ",
                                  "paNextWRZMinDauer",
                                  "paRestBisNextWRZ",
                                  "paWLZ",
                                  "paDWLZ",
                                  "paRestWLZ",
                                  "paWRZVerkuerzung1",
                                  "paWRZAusgleich1",
                                  "paWRZAusgleichBis1",
                                  "paWRZVerkuerzung2",
                                  "paWRZAusgleich2",
                                  "paWRZAusgleichBis2",
                                  "paWRZVerkuerzung3",
                                  "paWRZAusgleich3",
                                  "paWRZAusgleichBis3"};

/** Hours (also above 24) and minutes, "-" in front when negative. */
QString dauer(TDateTime d)
{
    // The magnitude is formatted without its sign, and the padding for one-digit hours is trimmed
    // before the sign goes in front; otherwise a blank could stand between "-" and the hours.
    const QString text = FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), std::fabs(d)).trimmed();
    // The sign is dropped when the value rounds to zero minutes: -0.0625 days is -90 minutes and
    // gets a "-", while -0.0002 days is about -0.3 minutes and must not appear as minus zero.
    return d < 0 && std::llround(d * 1440) != 0 ? QStringLiteral("-") + text : text;
}

// Makes an item fit for a line separated by ";": the result holds no bare semicolon. For example
// a;b\c becomes a\~b\\c.
QString escaped(QString item)
{
    // Backslashes have to be doubled first; done second, this step would also double the backslash
    // that the semicolon replacement has just put in.
    item.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    item.replace(QLatin1Char(';'), QLatin1String("\\~"));
    return item;
}

} // namespace

DispositionDisplay::DispositionDisplay()
{
    // Cell() and Names() thus work before the first ZeigeDisposition().
    Reset();
}

void DispositionDisplay::SetAnzeigeFlag(bool flag)
{
    // One flag drives both the conversion in Zeit() and the wording of the caption. Cells already
    // filled keep their old times until ZeigeDisposition() runs again.
    m_lokal = flag;
    m_caption = flag;
}

void DispositionDisplay::Reset()
{
    // Clearing destroys the cells, so a reference obtained from Cell() must not be kept across a
    // reset.
    m_cells.clear();
    // Each box gets a blank, visible cell, so a value of the previous disposition cannot linger in
    // a group that the next one leaves out.
    for (const char *name : ValueBoxes)
        m_cells[QString::fromLatin1(name)] = {};
    for (const char *name : {"laLZBLZBereinigt", "laTLZLZBereinigt", "laSplittingHinweis"})
        m_cells[QString::fromLatin1(name)] = {};
    // The team label has its text from the start but is hidden; ZeigeDisposition() only switches
    // its visibility.
    m_cells[QStringLiteral("laTeambetrieb")] = {TranslateText(QStringLiteral("Teambetrieb")),
                                                DispositionCell::Normal, false};
    m_cells[QStringLiteral("laDatenVorhanden")] = {
        TranslateText(QStringLiteral("Daten liegen vor bis"))};
    // The adjusted remainders and their labels are hidden until the rest step in
    // ZeigeDisposition() finds a difference worth showing.
    m_cells[QStringLiteral("paRestLZBereinigt")].Visible = false;
    m_cells[QStringLiteral("laLZBLZBereinigt")].Visible = false;
    m_cells[QStringLiteral("paRestTLZBereinigt")].Visible = false;
    m_cells[QStringLiteral("laTLZLZBereinigt")].Visible = false;
    m_verstoesse.clear();
    ZeitstrahlVon = ZeitstrahlBis = 0;
}

const DispositionCell &DispositionDisplay::Cell(const QString &name) const
{
    // The shared blank cell lets the function return a reference for an unknown name without
    // adding an entry to the map.
    static const DispositionCell none;
    const auto it = m_cells.find(name);
    return it == m_cells.end() ? none : it->second;
}

QStringList DispositionDisplay::Names() const
{
    QStringList out;
    for (const auto &[name, cell] : m_cells)
        out << name;
    return out;
}

DispositionCell &DispositionDisplay::Set(const QString &name, const QString &text,
                                         DispositionCell::Colour farbe)
{
    // A missing cell is created here. Visible is left as it was, so a cell hidden by Reset() stays
    // hidden unless the caller switches it on through the returned reference.
    DispositionCell &c = m_cells[name];
    c.Text = text;
    c.Farbe = farbe;
    return c;
}

QString DispositionDisplay::Zeit(TDateTime value) const
{
    return DatumZeitToStr(m_lokal ? UTCToLocalTime(value) : value);
}

void DispositionDisplay::ZeigeDisposition()
{
    // Resetting first also sets the time bar range to 0 and 0, which remains so on both early
    // returns below and tells the frame that there is no range.
    Reset();
    // This cell is written before the test for a disposition, so the caption is right even when
    // there is nothing else to show.
    m_cells[QStringLiteral("laZeitdarstellung")] = {
        TranslateText(m_caption ? QStringLiteral("Zeiten in lokaler Zeit")
                                : QStringLiteral("Zeiten in UTC-Zeit")),
        DispositionCell::Normal, ZeitdarstellungVisible()};
    if (!Disposition)
        return;
    const TObjZeitdisposition &d = *Disposition;
    const ZeitdispoResult &r = d.Ergebnis;
    const auto red = DispositionCell::Violation;
    const auto yellow = DispositionCell::Warning;
    const auto normal = DispositionCell::Normal;

    // Data count as absent without driver information, with an empty event list or with a status
    // below 4. The tests run in this order because the event list is reached through Infos.
    const bool leer = !d.Infos || !d.Infos->GetEventList()->Head() || d.Status < 4;
    // Header.
    if (d.Infos) {
        // The header is filled before the exit for absent data, so the driver stays identifiable
        // when no forecast exists.
        Set(QStringLiteral("paFahrername"), d.Infos->FahrerInfo.Anzeigename);
        Set(QStringLiteral("paKartenNr"), d.Infos->FahrerInfo.KartenNr);
        const auto zeitOderNa = [this](TDateTime v) {
            return v > 0 ? Zeit(v) : TranslateText(QStringLiteral("n/a"));
        };
        Set(QStringLiteral("paSignierteDatenBis"), zeitOderNa(d.Infos->SigniertBis));
        Set(QStringLiteral("paUnsignierteDatenBis"), zeitOderNa(d.Infos->UnsigniertBis));
    }
    // Only the caption and its box turn yellow; the remaining boxes stay blank from the reset.
    if (leer) {
        Set(QStringLiteral("laDatenVorhanden"),
            TranslateText(QStringLiteral("Keine Daten vorhanden")), yellow);
        Set(QStringLiteral("paDatenBis"), QString(), yellow);
        return;
    }
    Set(QStringLiteral("paDatenBis"), Zeit(r.Bezugszeit));

    // Reductions of the weekly rest: only the first three slots have boxes.
    for (int n = 1; n <= std::min(3, r.ReductionCount); ++n) {
        const ZeitdispoReduction &v = r.ReductionSlots[std::size_t(n - 1)];
        // An invalid slot leaves its three boxes blank and later slots do not move up, so box
        // number n always belongs to slot n - 1.
        if (!v.Valid)
            continue;
        Set(QStringLiteral("paWRZVerkuerzung%1").arg(n),
            Zeit(v.Begin) + QStringLiteral(" - ") + Zeit(v.End));
        Set(QStringLiteral("paWRZAusgleich%1").arg(n), dauer(v.Compensation));
        // The deadline is red once reached, yellow on the day it falls due. With a reference time
        // of 45000.5, a deadline of 45000.5 is red, 45000.75 yellow and 45001.25 normal. Days are
        // compared in UTC, even if the box shows local time.
        auto farbe = normal;
        if (!(v.Deadline > r.Bezugszeit))
            farbe = red;
        else if (std::floor(v.Deadline) == std::floor(r.Bezugszeit))
            farbe = yellow;
        Set(QStringLiteral("paWRZAusgleichBis%1").arg(n), Zeit(v.Deadline), farbe);
    }

    // What is left of the block's or the day's driving time, and where a longer limit cuts it,
    // what is left then ("<box>Bereinigt", with its label).
    const auto rest = [&](const auto &t, const QString &box, const char *label,
                          const QString &hinweis) {
        Set(box, dauer(t.Remaining), t.NegativeRemaining ? red : normal);
        // Both values are compared in whole minutes, the precision shown. 0.125 against 0.0833
        // days is 180 against 120 minutes and brings up the second box; a difference of a few
        // seconds that rounds to the same minute does not.
        if (std::llround(t.AdjustedRemaining * 1440) == std::llround(t.Remaining * 1440))
            return;
        // The name is derived from the box, so paRestLZ leads to paRestLZBereinigt; a cell of that
        // name must exist in the frame to be seen.
        Set(box + QStringLiteral("Bereinigt"), dauer(t.AdjustedRemaining),
            t.NegativeAdjustedRemaining ? red : normal)
            .Visible = true;
        Set(QLatin1String(label), TranslateText(hinweis)).Visible = true;
    };

    // Driving block.
    if (r.Block.Present) {
        Set(QStringLiteral("paLZBBeginn"), Zeit(r.Block.Begin));
        Set(QStringLiteral("paLZDauer"), dauer(r.Block.Driving));
        rest(r.Block, QStringLiteral("paRestLZ"), "laLZBLZBereinigt",
             QStringLiteral("um TLZ/WLZ/DLWZ bereinigt"));
        Set(QStringLiteral("paMinDauerUB"), dauer(r.Block.LeastBreakNeeded));
        Set(QStringLiteral("paMaxUB"), dauer(r.Block.LongestPartialBreak));
    }
    // Daily rest.
    if (r.DailyRest.Present) {
        Set(QStringLiteral("paLtzTRZVonBis"),
            Zeit(r.DailyRest.Begin) + QStringLiteral(" - ") + Zeit(r.DailyRest.End));
        Set(QStringLiteral("paLtzTRZDauer"), dauer(r.DailyRest.Duration));
        Set(QStringLiteral("paRZBlockFuerSplitting"), dauer(r.DailyRest.LongestForSplit));
        Set(QStringLiteral("laSplittingHinweis"),
            TranslateText(r.DailyRest.SplitPossible ? QStringLiteral("Splitting möglich")
                                                    : QStringLiteral("Splitting nicht möglich")));
        Set(QStringLiteral("paNextTRZBis"), Zeit(r.DailyRest.LatestBegin),
            r.DailyRest.Overdue ? red : normal);
        Set(QStringLiteral("paNextTRZMinDauer"), dauer(r.DailyRest.LeastNext));
        Set(QStringLiteral("paRestBisNextTRZ"), dauer(r.DailyRest.Remaining),
            r.DailyRest.Overdue ? red : normal);
    } else {
        // Without a daily rest only this box speaks, in red; the other boxes of the group stay
        // blank except for the count of reductions below.
        Set(QStringLiteral("paLtzTRZVonBis"),
            TranslateText(QStringLiteral("keine gültige Tagesruhezeit")), red);
    }
    // The count of reductions is written with or without a daily rest, whereas the count of
    // extensions appears only together with a daily driving time.
    Set(QStringLiteral("paTRZVerkuerzungen"), QString::number(r.Reductions));
    m_cells[QStringLiteral("laTeambetrieb")].Visible = r.DailyRest.Team;
    // Daily driving.
    if (r.DailyDriving.Present) {
        const ZeitdispoDailyDriving &t = r.DailyDriving;
        Set(QStringLiteral("paTLZBeginn"), Zeit(t.Begin));
        Set(QStringLiteral("paTLZDauer"), dauer(t.Driving));
        rest(t, QStringLiteral("paRestTLZ"), "laTLZLZBereinigt",
             QStringLiteral("um WLZ/DWLZ bereinigt"));
        Set(QStringLiteral("paTLZZulaessig"), dauer(t.Allowed));
        Set(QStringLiteral("paTLZVerlaengerungen"), QString::number(r.Extensions));
    }
    // Weekly rest.
    const ZeitdispoWeeklyRest &w = r.WeeklyRest;
    Set(QStringLiteral("paLtzWRZVonBis"), Zeit(w.Begin) + QStringLiteral(" - ") + Zeit(w.End));
    Set(QStringLiteral("paLtzWRZDauer"), dauer(w.Duration));
    Set(QStringLiteral("paNextWRZ"), Zeit(w.LatestBegin), w.Overdue ? red : normal);
    Set(QStringLiteral("paNextWRZMinDauer"), dauer(w.LeastNext));
    Set(QStringLiteral("paRestBisNextWRZ"), dauer(w.Remaining), w.Overdue ? red : normal);
    // Weekly driving.
    const ZeitdispoWeeklyDriving &wl = r.WeeklyDriving;
    Set(QStringLiteral("paWLZ"), dauer(wl.Week), wl.WeekExceeded ? red : normal);
    Set(QStringLiteral("paDWLZ"), dauer(wl.TwoWeeks), wl.TwoWeeksExceeded ? red : normal);
    // The remainder turns red as soon as either limit is exceeded, while the two boxes above are
    // each coloured by their own limit.
    Set(QStringLiteral("paRestWLZ"), dauer(wl.Remaining),
        wl.WeekExceeded || wl.TwoWeeksExceeded ? red : normal);

    // For a reference time of 45000.5 the bar runs from 44952.5 to 45001.0. The end is always
    // later than the start, which is how the frame recognises a usable range.
    ZeitstrahlVon = r.Bezugszeit - 48.0;
    ZeitstrahlBis = std::floor(r.Bezugszeit) + 1.0;

    // These times bypass Zeit() and stay in UTC whatever the flag says. The quoted parts of the
    // patterns are literal words, and the code is padded to four digits, so 7 becomes 0007.
    for (const TRecVerstoss &v : r.Verstoesse)
        m_verstoesse
            << QString::asprintf("%4.4d", v.Code) +
                   FormatDateTimePattern(QStringLiteral("\" von \"dd/mm/yyyy hh:nn"), v.Begin) +
                   FormatDateTimePattern(QStringLiteral("\" bis \"dd/mm/yyyy hh:nn"), v.End) +
                   FormatDateTimePattern(QStringLiteral("\" um \"dd/mm/yyyy hh:nn"), v.At) +
                   QStringLiteral(" Soll: ") + dauer(v.Soll) + QStringLiteral(" Ist: ") +
                   dauer(v.Ist) + v.Text;
}

void DispositionDisplay::ExportZeilen(QStringList &zeilen) const
{
    // The order of names fixes the columns of the export and is independent of the screen:
    // paRestWLZ comes before paDWLZ here.
    static const std::vector<std::vector<const char *>> lines = {
        {"laZeitdarstellung", "paFahrername", "paKartenNr", "paDatenBis", "paSignierteDatenBis",
         "paUnsignierteDatenBis"},
        {"paLZBBeginn", "paLZDauer", "paRestLZ", "paRestLZBereinigt", "laLZBLZBereinigt",
         "paMinDauerUB", "paMaxUB"},
        {"paLtzTRZVonBis", "paLtzTRZDauer", "paRZBlockFuerSplitting", "laSplittingHinweis",
         "laTeambetrieb", "paNextTRZBis", "paNextTRZMinDauer", "paRestBisNextTRZ",
         "paTRZVerkuerzungen"},
        {"paTLZBeginn", "paTLZDauer", "paRestTLZ", "paRestTLZBereinigt", "laTLZLZBereinigt",
         "paTLZZulaessig", "paTLZVerlaengerungen"},
        {"paLtzWRZVonBis", "paLtzWRZDauer", "paNextWRZ", "paNextWRZMinDauer", "paRestBisNextWRZ"},
        {"paWLZ", "paRestWLZ", "paDWLZ"},
        {"paWRZVerkuerzung1", "paWRZAusgleich1", "paWRZAusgleichBis1", "paWRZVerkuerzung2",
         "paWRZAusgleich2", "paWRZAusgleichBis2", "paWRZVerkuerzung3", "paWRZAusgleich3",
         "paWRZAusgleichBis3"},
    };
    // Numbering starts at 1 for each call, regardless of what the list already holds.
    int n = 0;
    for (const auto &line : lines) {
        QString text = QString::number(++n);
        for (const char *name : line) {
            const QString key = QString::fromLatin1(name);
            const DispositionCell &c = Cell(key);
            // A hidden label exports an empty item but keeps its semicolon, so later columns do
            // not shift. The team label needs this test because its text is present even while
            // hidden. Boxes are exported without looking at their visibility.
            const bool label = key.startsWith(QLatin1String("la"));
            text += QLatin1Char(';');
            if (!label || c.Visible)
                text += escaped(c.Text);
        }
        // every item is followed by ";"
        zeilen << text + QLatin1Char(';');
    }
}

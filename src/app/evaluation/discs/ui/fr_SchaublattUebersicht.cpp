/*
 * Builds and fills one row: a date panel, a time bar and a grid of driving, work and rest sums for
 * the day and its week. `setValues` is the main way in. It copies a `DayRowValues` into `m_values`
 * and then runs the single setters, which keep the copy, the labels and the bar in step. The time
 * bar is held in an open update from construction on, and `drawTimeBar` or the first `showEvent`
 * after it ends that update. The queries at the end work on `m_events` and on the window that
 * `SetFenster` keeps.
 */
#include "fr_SchaublattUebersicht.h"

#include "C0201C.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Start height in pixels of a row whose bar has the graph alone. Once an area is switched on or
// off, the height comes from `m_values.Height()` instead.
constexpr int BaseHeight = 76;
constexpr int ManualHeight = 6;
constexpr int FerryHeight = 20;

// The label starts with "00:00" and has a minimum width, so the columns keep their place before
// the first values arrive.
QLabel *ValueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(QStringLiteral("00:00"), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(40);
    return label;
}

} // namespace

TfrSchaublattUebersicht::TfrSchaublattUebersicht(QWidget *owner) : TfrAbsBasis(owner)
{
    setFixedHeight(BaseHeight);
    // Black behind the panels: a line of one pixel around and between them.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // The panels on the window colour: set as their own, not inherited from the black frame.
    QPalette face;
    face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    // `face` is captured by value, so each panel gets the same window-coloured palette. The
    // auto-fill is needed as well: without it the black of the row would show through.
    const auto panel = [this, face](const char *name) {
        auto *w = new QWidget(this);
        w->setObjectName(QLatin1String(name));
        w->setAutoFillBackground(true);
        w->setPalette(face);
        return w;
    };
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(1);

    QWidget *paDatumBasis = panel("paDatumBasis");
    auto *dateColumn = new QVBoxLayout(paDatumBasis);
    dateColumn->setContentsMargins(2, 0, 2, 0);
    row->addWidget(paDatumBasis);
    laWoche = new QLabel(paDatumBasis);
    laWoche->setObjectName(QStringLiteral("laWoche"));
    laWochentag = new QLabel(paDatumBasis);
    laWochentag->setObjectName(QStringLiteral("laWochentag"));
    laDatum = new QLabel(paDatumBasis);
    laDatum->setObjectName(QStringLiteral("laDatum"));
    for (QLabel *l : {laWoche, laWochentag, laDatum}) {
        l->setMinimumWidth(80);
        dateColumn->addWidget(l);
    }

    QWidget *paStrahl = panel("paStrahl");
    auto *strahl = new QHBoxLayout(paStrahl);
    strahl->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the spare width to the bar; the date and value panels have no stretch.
    row->addWidget(paStrahl, 1);
    zsZeitstrahl = new TZeitStrahl(paStrahl);
    zsZeitstrahl->setObjectName(QStringLiteral("zsZeitstrahl"));
    // The bar is drawn once, when its owner has set it up and ends the update; drawing each
    // area as it is added would paint pictures that are thrown away at once.
    zsZeitstrahl->BeginUpdate();
    // The time scale is the rulers' above and below the rows: a row shows the graph only.
    zsZeitstrahl->Bar().AddArea(ttbGraph);
    zsZeitstrahl->SetFormatZeit(QStringLiteral("hh:nn"));
    strahl->addWidget(zsZeitstrahl);

    // The values: the day's (actual "Ist", target "Soll", its difference row) and the week's,
    // each a column of driving, work and rest.
    QWidget *paStatistik = panel("paStatistik");
    auto *statistik = new QHBoxLayout(paStatistik);
    statistik->setContentsMargins(0, 0, 0, 0);
    statistik->setSpacing(1);
    row->addWidget(paStatistik);
    static const char *const rows[] = {"LZ", "AZ", "RZ"};
    // The order here is the second index of `Werteanzeige`: 0 to 2 for the day, 3 to 5 for the
    // week. The object names are put together from both lists, so r = 1 with c = 4 gives
    // "laWocheSollAZ" and r = 0 with c = 0 gives "laLZ". Moving an entry means changing the column
    // numbers in the setters and in `showDifferences` too.
    static const char *const columns[] = {"", "Soll", "Diff", "Woche", "WocheSoll", "WocheDiff"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            Werteanzeige[r][c] =
                ValueLabel(this, QStringLiteral("la%1%2").arg(QLatin1String(columns[c]),
                                                              QLatin1String(rows[r])));
    const auto caption = [](QWidget *parent, const QString &text) {
        auto *label = new QLabel(text, parent);
        label->setMinimumWidth(30);
        return label;
    };
    // Lays one column of `Werteanzeige` out as a line of the grid: driving, work and rest side by
    // side in grid columns 1 to 3. Grid column 0 stays free for a caption. The labels were made as
    // children of the row and move to their panel here.
    const auto valueRow = [this](QGridLayout *grid, int line, int column, QWidget *parent) {
        for (int r = 0; r < 3; ++r) {
            Werteanzeige[r][column]->setParent(parent);
            grid->addWidget(Werteanzeige[r][column], line, r + 1);
        }
    };
    const auto valueGrid = [](QWidget *parent, int margin) {
        auto *grid = new QGridLayout(parent);
        grid->setContentsMargins(margin, 0, margin, 0);
        grid->setSpacing(2);
        return grid;
    };
    QWidget *paTag = panel("paTag");
    QGridLayout *tag = valueGrid(paTag, 2);
    tag->addWidget(caption(paTag, TranslateText("Ist")), 0, 0);
    valueRow(tag, 0, 0, paTag);
    tag->addWidget(caption(paTag, TranslateText("Soll")), 1, 0);
    valueRow(tag, 1, 1, paTag);
    QWidget *paTagDiff = panel("paTagDiff");
    QGridLayout *diff = valueGrid(paTagDiff, 0);
    diff->addWidget(caption(paTagDiff, TranslateText("Diff.")), 0, 0);
    valueRow(diff, 0, 2, paTagDiff);
    // The difference line is a panel with a grid of its own, so it has to span all four columns of
    // the day grid: the caption and three values.
    tag->addWidget(paTagDiff, 2, 0, 1, 4);
    statistik->addWidget(paTag);
    QWidget *paWoche = panel("paWoche");
    QGridLayout *woche = valueGrid(paWoche, 2);
    for (int line = 0; line < 3; ++line)
        valueRow(woche, line, 3 + line, paWoche);
    statistik->addWidget(paWoche);
}

TfrSchaublattUebersicht::~TfrSchaublattUebersicht() = default;

// Ends the update opened by the constructor or by `HoldTimeBar`. While the row is hidden, its own
// flag or a hidden ancestor being the cause, the request is only noted and `showEvent` carries it
// out. Several calls while hidden therefore lead to one `EndUpdate`.
void TfrSchaublattUebersicht::drawTimeBar()
{
    if (isVisible()) {
        m_drawWhenShown = false;
        zsZeitstrahl->EndUpdate();
    } else {
        m_drawWhenShown = true;
    }
}

// Opens an update before a series of changes to the bar; `drawTimeBar` is the counterpart that
// ends it.
void TfrSchaublattUebersicht::HoldTimeBar()
{
    zsZeitstrahl->BeginUpdate();
}

void TfrSchaublattUebersicht::LinkToRuler(TZeitStrahl &ruler)
{
    zsZeitstrahl->Core().LinkEventList(ruler.Core());
}

// The callback holds the bare pointer, so the label must outlive its use by the bar or be taken
// back first with null, which sets an empty callback.
void TfrSchaublattUebersicht::SetLegende(QLabel *label)
{
    if (label)
        zsZeitstrahl->SetOnExternalLegend([label](TTimeBarBase *) { return label; });
    else
        zsZeitstrahl->SetOnExternalLegend({});
}

void TfrSchaublattUebersicht::showEvent(QShowEvent *event)
{
    // The children are shown and laid out before this event: the bar has its size now.
    TfrAbsBasis::showEvent(event);
    // The flag is cleared along with the one `EndUpdate` it stands for. Later show events, such as
    // a return to the page, find it false and leave the bar's update state alone.
    if (m_drawWhenShown) {
        m_drawWhenShown = false;
        zsZeitstrahl->EndUpdate();
    }
}

QColor TfrSchaublattUebersicht::DiffFarbe(DiffColour colour)
{
    switch (colour) {
    case DiffColour::Green:
        return QColor(0, 128, 0);
    case DiffColour::Yellow:
        return QColor(255, 255, 0);
    case DiffColour::Red:
        return QColor(255, 0, 0);
    }
    // Reached by a colour the switch does not name: the text is then black.
    return QColor(0, 0, 0);
}

void TfrSchaublattUebersicht::SetDatum(TDateTime day)
{
    // Drops the time of day: 45000.75 becomes 45000.0, the midnight that starts the day.
    m_values.Datum = std::floor(day);
    const QDate d = DateTimeToQDateTime(m_values.Datum).date();
    // Qt counts ISO weeks, so the last days of December can show week 1: 30 December 2024 does.
    laWoche->setText(QString::number(d.weekNumber()));
    laWochentag->setText(QLocale().dayName(d.dayOfWeek()));
    laDatum->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    zsZeitstrahl->SetAnzVon(m_values.Datum);
    // One day has 86400000 milliseconds, so the bar ends one millisecond before the next midnight,
    // at 23:59:59.999. `WindowFrom` and `WindowTo` are not touched here; `SetFenster` sets them.
    zsZeitstrahl->SetAnzBis(m_values.Datum + 1.0 - 1.0 / 86400000.0);
}

// Sets the visible span of the bar and keeps it in `m_values`, where the queries on the events
// read their limits.
void TfrSchaublattUebersicht::SetFenster(TDateTime from, TDateTime to)
{
    m_values.WindowFrom = from;
    m_values.WindowTo = to;
    zsZeitstrahl->SetAnzVon(from);
    zsZeitstrahl->SetAnzBis(to);
}

void TfrSchaublattUebersicht::setValues(const DayRowValues &values)
{
    // Must be worked out before `m_values` is overwritten. The empty date label marks the first
    // call, when the date could equal the initial one and the labels would otherwise stay blank.
    const bool newDay = values.Datum != m_values.Datum || laDatum->text().isEmpty();
    // The areas change through their operations, which compare with the shown state.
    const bool manual = m_values.BereichManuell;
    const bool ferry = m_values.BereichFaehreZug;
    m_values = values;
    m_values.BereichManuell = manual;
    m_values.BereichFaehreZug = ferry;
    Tag = values.Tag;
    if (newDay)
        SetDatum(values.Datum);
    // Has to follow `SetDatum`, which sets the bar to the whole day and would overwrite a
    // different window.
    SetFenster(values.WindowFrom, values.WindowTo);
    // The manual area comes before the ferry area, whose position depends on `BereichManuell`.
    ShowManuelleEreignisse(values.BereichManuell);
    ShowFaehreZugBereich(values.BereichFaehreZug);
    SetLZ(values.TagLZ);
    SetAZ(values.TagAZ);
    SetRZ(values.TagRZ);
    SetSollLZ(values.TagSollLZ);
    SetSollAZ(values.TagSollAZ);
    SetSollRZ(values.TagSollRZ);
    SetWocheLZ(values.WocheLZ);
    SetWocheAZ(values.WocheAZ);
    SetWocheRZ(values.WocheRZ);
    SetWocheSollLZ(values.WocheSollLZ);
    SetWocheSollAZ(values.WocheSollAZ);
    SetWocheSollRZ(values.WocheSollRZ);
    showDifferences();
}

void TfrSchaublattUebersicht::showValue(int row, int column, TDateTime value)
{
    Werteanzeige[std::size_t(row)][std::size_t(column)]->setText(FormatHM(value));
}

// Rows of Werteanzeige: 0 driving, 1 working, 2 rest; columns: day Ist, Soll, Diff, then the
// week's.
void TfrSchaublattUebersicht::SetLZ(TDateTime value)
{
    // Like the other sum setters, this changes one sum and its label. The difference cells are not
    // recalculated from it; they hold what `setValues` last took over.
    m_values.TagLZ = value;
    showValue(0, 0, value);
}
void TfrSchaublattUebersicht::SetAZ(TDateTime value)
{
    m_values.TagAZ = value;
    showValue(1, 0, value);
}
void TfrSchaublattUebersicht::SetRZ(TDateTime value)
{
    m_values.TagRZ = value;
    showValue(2, 0, value);
}
void TfrSchaublattUebersicht::SetSollLZ(TDateTime value)
{
    m_values.TagSollLZ = value;
    showValue(0, 1, value);
}
void TfrSchaublattUebersicht::SetSollAZ(TDateTime value)
{
    m_values.TagSollAZ = value;
    showValue(1, 1, value);
}
void TfrSchaublattUebersicht::SetSollRZ(TDateTime value)
{
    m_values.TagSollRZ = value;
    showValue(2, 1, value);
}
void TfrSchaublattUebersicht::SetWocheLZ(TDateTime value)
{
    m_values.WocheLZ = value;
    showValue(0, 3, value);
}
void TfrSchaublattUebersicht::SetWocheAZ(TDateTime value)
{
    m_values.WocheAZ = value;
    showValue(1, 3, value);
}
void TfrSchaublattUebersicht::SetWocheRZ(TDateTime value)
{
    m_values.WocheRZ = value;
    showValue(2, 3, value);
}
void TfrSchaublattUebersicht::SetWocheSollLZ(TDateTime value)
{
    m_values.WocheSollLZ = value;
    showValue(0, 4, value);
}
void TfrSchaublattUebersicht::SetWocheSollAZ(TDateTime value)
{
    m_values.WocheSollAZ = value;
    showValue(1, 4, value);
}
void TfrSchaublattUebersicht::SetWocheSollRZ(TDateTime value)
{
    m_values.WocheSollRZ = value;
    showValue(2, 4, value);
}

// Text and colour of each difference arrive ready-made in the `DiffCell`; nothing is subtracted
// here.
void TfrSchaublattUebersicht::showDifferences()
{
    const DayRowValues &v = m_values;
    const DiffCell cells[3][2] = {
        {v.DiffLZ, v.WocheDiffLZ}, {v.DiffAZ, v.WocheDiffAZ}, {v.DiffRZ, v.WocheDiffRZ}};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t week = 0; week < 2; ++week) {
            // Column 2 is the day's difference and column 5 the week's: r = 1 with week = 1 writes
            // `WocheDiffAZ` to `Werteanzeige[1][5]`.
            QLabel *label = Werteanzeige[r][week ? 5 : 2];
            label->setText(cells[r][week].Text);
            // Changes a copy of the label's own palette, so the other colour roles stay as they
            // are.
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, DiffFarbe(cells[r][week].Colour));
            label->setPalette(palette);
        }
}

void TfrSchaublattUebersicht::ShowManuelleEreignisse(bool on)
{
    // The bar itself tells whether the area is shown: position 0 means it is not. If nothing
    // changes, the flag is brought in line and the row keeps its height.
    if (on == (zsZeitstrahl->Bar().GetAreaPos(ttbManualEvent) != 0)) {
        m_values.BereichManuell = on;
        return;
    }
    // The flag is set before `Height()` is asked, since the height is taken from `m_values`.
    m_values.BereichManuell = on;
    zsZeitstrahl->SetAreaPos(ttbManualEvent, on ? 1 : 0);
    setFixedHeight(m_values.Height());
}

void TfrSchaublattUebersicht::ShowFaehreZugBereich(bool on)
{
    if (on == (zsZeitstrahl->Bar().GetAreaPos(ttbFerryTrainScope) != 0)) {
        m_values.BereichFaehreZug = on;
        return;
    }
    m_values.BereichFaehreZug = on;
    // A shown manual area takes position 1, so the ferry area goes to 3 instead of 2. Position 0
    // takes it off the bar.
    zsZeitstrahl->SetAreaPos(ttbFerryTrainScope, on ? (m_values.BereichManuell ? 3 : 2) : 0);
    setFixedHeight(m_values.Height());
}

void TfrSchaublattUebersicht::SetFormatDatum(const QString &format)
{
    zsZeitstrahl->SetFormatDatum(format);
}

void TfrSchaublattUebersicht::SetFormatZeit(const QString &format)
{
    zsZeitstrahl->SetFormatZeit(format);
}

void TfrSchaublattUebersicht::SetColors(const std::array<QRgb, 5> &colors)
{
    zsZeitstrahl->SetColor0(colors[0]);
    zsZeitstrahl->SetColor1(colors[1]);
    zsZeitstrahl->SetColor2(colors[2]);
    zsZeitstrahl->SetColor3(colors[3]);
    zsZeitstrahl->SetColor4(colors[4]);
}

void TfrSchaublattUebersicht::SetLblVon(QLabel *label)
{
    zsZeitstrahl->SetLblVon(label);
}
void TfrSchaublattUebersicht::SetLblBis(QLabel *label)
{
    zsZeitstrahl->SetLblBis(label);
}
void TfrSchaublattUebersicht::SetLblDauer(QLabel *label)
{
    zsZeitstrahl->SetLblDauer(label);
}
void TfrSchaublattUebersicht::SetLblZeit(QLabel *label)
{
    zsZeitstrahl->SetLblZeit(label);
}
void TfrSchaublattUebersicht::SetLblStatus(QLabel *label)
{
    zsZeitstrahl->SetLblStatus(label);
}
void TfrSchaublattUebersicht::SetLblDatum(QLabel *label)
{
    zsZeitstrahl->SetLblDatum(label);
}

TDateTime TfrSchaublattUebersicht::GetLenkzeitSeitUnterbrechung() const
{
    // Collects the events that begin up to and including `WindowTo`. There is no lower limit, so
    // driving from before the window is passed on as well, and an event that runs beyond
    // `WindowTo` is passed on whole.
    std::vector<TimelineEvent> upTo;
    for (const TimelineEvent &e : m_events)
        if (e.Beginn <= m_values.WindowTo)
            upTo.push_back(e);
    // The leading `::` is needed: inside the class the plain name finds this member, not the free
    // function.
    return ::GetLenkzeitSeitUnterbrechung(upTo);
}

TDateTime TfrSchaublattUebersicht::GetErsterBeginn() const
{
    return ::GetErsterBeginn(m_events, m_values.WindowFrom, m_values.WindowTo);
}

TDateTime TfrSchaublattUebersicht::GetLetztesArbeitsende() const
{
    return ::GetLetztesArbeitsende(m_events, m_values.WindowFrom, m_values.WindowTo,
                                   m_values.WindowFrom);
}

TDateTime TfrSchaublattUebersicht::GetLetztesEnde() const
{
    return ::GetLetztesEnde(m_events, m_values.WindowFrom, m_values.WindowTo, m_values.WindowFrom);
}

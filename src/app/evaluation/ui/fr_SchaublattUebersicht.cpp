/*
 * Shows one day as a row: week number, weekday and date on the left, a time bar in the middle and
 * a grid of day and week values on the right. SetWerte is the main way in; it stores the values
 * and passes them on to the date, the window, the optional bar areas and the labels. Drawing is
 * bracketed: the constructor or HoldTimeBar opens an update on the bar, and ZeichneZeitstrahl
 * closes it, at once or when the row becomes visible. The queries at the end evaluate m_events
 * against the window held in m_values.
 */
#include "fr_SchaublattUebersicht.h"

#include "C0201C.h"
#include "tu_hlib.h"

#include <QColor>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int BaseHeight = 76;
constexpr int ManualHeight = 6;
constexpr int FerryHeight = 20;

QLabel *ValueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(40);
    return label;
}

} // namespace

TfrSchaublattUebersicht::TfrSchaublattUebersicht(QWidget *owner) : TfrAbsBasis(owner)
{
    setFixedHeight(BaseHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(4);

    auto *datum = new QVBoxLayout;
    row->addLayout(datum);
    laKW = new QLabel(this);
    laKW->setObjectName(QStringLiteral("laKW"));
    laWochentag = new QLabel(this);
    laWochentag->setObjectName(QStringLiteral("laWochentag"));
    laDatum = new QLabel(this);
    laDatum->setObjectName(QStringLiteral("laDatum"));
    for (QLabel *l : {laKW, laWochentag, laDatum}) {
        l->setMinimumWidth(80);
        datum->addWidget(l);
    }

    zsZeitstrahl = new TZeitStrahl(this);
    zsZeitstrahl->setObjectName(QStringLiteral("zsZeitstrahl"));
    // The bar is drawn once, when its owner has set it up and ends the update; drawing each
    // area as it is added would paint pictures that are thrown away at once.
    zsZeitstrahl->BeginUpdate();
    // The time scale is the rulers' above and below the rows: a row shows the graph only.
    zsZeitstrahl->Bar().AddArea(ttbGraph);
    zsZeitstrahl->SetFormatZeit(QStringLiteral("hh:nn"));
    row->addWidget(zsZeitstrahl, 1);

    auto *werte = new QGridLayout;
    werte->setSpacing(2);
    row->addLayout(werte);
    // These orders are a contract with ShowValues, which addresses the labels by number: rows as
    // listed here, columns 0 to 2 for the day and 3 to 5 for the week.
    static const char *const Zeilen[] = {"LZ", "AZ", "RZ"};
    static const char *const Spalten[] = {"Tag",   "TagSoll",   "TagDiff",
                                          "Woche", "WocheSoll", "WocheDiff"};
    for (int z = 0; z < 3; ++z)
        for (int s = 0; s < 6; ++s) {
            // The column part comes first in the object name: z = 1 and s = 1 give "laTagSollAZ".
            Werteanzeige[z][s] =
                ValueLabel(this, QStringLiteral("la%1%2").arg(QLatin1String(Spalten[s]),
                                                              QLatin1String(Zeilen[z])));
            // Week columns move one to the right, so s = 2 lands in grid column 2 and s = 3 in
            // column 4. Column 3 stays empty and becomes the 8 pixel gap set below.
            werte->addWidget(Werteanzeige[z][s], z, s + (s >= 3 ? 1 : 0));
        }
    werte->setColumnMinimumWidth(3, 8);
}

TfrSchaublattUebersicht::~TfrSchaublattUebersicht() = default;

// Closes the update opened by the constructor or HoldTimeBar. A hidden row just notes the wish,
// and several calls while hidden lead to a single EndUpdate in showEvent.
void TfrSchaublattUebersicht::ZeichneZeitstrahl()
{
    if (isVisible()) {
        m_zeichnenBeimZeigen = false;
        zsZeitstrahl->EndUpdate();
    } else {
        m_zeichnenBeimZeigen = true;
    }
}

// Opens an update that a later ZeichneZeitstrahl has to close; changes to the bar can be gathered
// in between.
void TfrSchaublattUebersicht::HoldTimeBar()
{
    zsZeitstrahl->BeginUpdate();
}

void TfrSchaublattUebersicht::LinkToRuler(TZeitStrahl &ruler)
{
    zsZeitstrahl->Core().LinkEventList(ruler.Core());
}

void TfrSchaublattUebersicht::showEvent(QShowEvent *event)
{
    // The children are shown and laid out before this event: the bar has its size now.
    TfrAbsBasis::showEvent(event);
    // The flag is cleared before drawing, so showing the row again does not end an update nobody
    // has begun.
    if (m_zeichnenBeimZeigen) {
        m_zeichnenBeimZeigen = false;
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
    // Any value other than the three above gets black.
    return QColor(0, 0, 0);
}

void TfrSchaublattUebersicht::SetDatum(TDateTime day)
{
    // Cuts off the time of day, 45000.75 becomes 45000, so the bar starts at midnight.
    m_values.Datum = std::floor(day);
    const QDate d = DateTimeToQDateTime(m_values.Datum).date();
    // Qt counts ISO weeks, so the first days of January can show 52 or 53: 1 January 2021 lies in
    // week 53.
    laKW->setText(QString::number(d.weekNumber()));
    laWochentag->setText(QLocale().dayName(d.dayOfWeek()));
    laDatum->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
    zsZeitstrahl->SetAnzVon(m_values.Datum);
    // One day has 86400000 milliseconds, so the bar ends one millisecond before the next midnight,
    // at 23:59:59.999.
    zsZeitstrahl->SetAnzBis(m_values.Datum + 1.0 - 1.0 / 86400000.0);
}

void TfrSchaublattUebersicht::SetFenster(TDateTime from, TDateTime to)
{
    m_values.WindowFrom = from;
    m_values.WindowTo = to;
    zsZeitstrahl->SetAnzVon(from);
    zsZeitstrahl->SetAnzBis(to);
}

void TfrSchaublattUebersicht::SetWerte(const DayRowValues &values)
{
    // Has to be worked out before m_values is overwritten. The empty date label catches the first
    // call, when the stored date could equal the new one although nothing has been shown yet.
    const bool newDay = values.Datum != m_values.Datum || laDatum->text().isEmpty();
    const bool manual = m_values.BereichManuell;
    const bool ferry = m_values.BereichFaehreZug;
    m_values = values;
    // The old flags are put back because the bar still shows the old areas. The two setters below
    // bring flag, area and height over together.
    m_values.BereichManuell = manual;
    m_values.BereichFaehreZug = ferry;
    Tag = values.Tag;
    if (newDay)
        SetDatum(values.Datum);
    // Must follow SetDatum, which sets the bar to the whole day; the window given by the caller
    // has the last word.
    SetFenster(values.WindowFrom, values.WindowTo);
    // Manual comes before ferry, because the ferry area's position is chosen from the manual flag.
    SetBereichManuell(values.BereichManuell);
    SetBereichFaehreZug(values.BereichFaehreZug);
    ShowValues();
}

void TfrSchaublattUebersicht::ShowValues()
{
    const DayRowValues &v = m_values;
    const TDateTime ist[3] = {v.TagLZ, v.TagAZ, v.TagRZ};
    const TDateTime soll[3] = {v.TagSollLZ, v.TagSollAZ, v.TagSollRZ};
    const DiffCell diff[3] = {v.DiffLZ, v.DiffAZ, v.DiffRZ};
    const TDateTime wIst[3] = {v.WocheLZ, v.WocheAZ, v.WocheRZ};
    const TDateTime wSoll[3] = {v.WocheSollLZ, v.WocheSollAZ, v.WocheSollRZ};
    const DiffCell wDiff[3] = {v.WocheDiffLZ, v.WocheDiffAZ, v.WocheDiffRZ};
    for (int z = 0; z < 3; ++z) {
        Werteanzeige[z][0]->setText(FormatHM(ist[z]));
        Werteanzeige[z][1]->setText(FormatHM(soll[z]));
        Werteanzeige[z][3]->setText(FormatHM(wIst[z]));
        Werteanzeige[z][4]->setText(FormatHM(wSoll[z]));
        // Difference cells bring their own text and colour, unlike the plain times above. The
        // label's palette is copied and changed in the text colour alone, so its other colours
        // stay.
        const std::pair<QLabel *, DiffCell> diffs[] = {{Werteanzeige[z][2], diff[z]},
                                                       {Werteanzeige[z][5], wDiff[z]}};
        for (const auto &[label, cell] : diffs) {
            label->setText(cell.Text);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, DiffFarbe(cell.Colour));
            label->setPalette(p);
        }
    }
}

void TfrSchaublattUebersicht::SetBereichManuell(bool on)
{
    // Asks the bar what it shows rather than trusting m_values. Without a change the flag is
    // merely recorded, and neither areas nor height are touched.
    if (on == (zsZeitstrahl->Bar().GetAreaPos(ttbManualEvent) != 0)) {
        m_values.BereichManuell = on;
        return;
    }
    m_values.BereichManuell = on;
    zsZeitstrahl->SetAreaPos(ttbManualEvent, on ? 1 : 0);
    // Height() is asked after the flag is stored, so it works on the new state.
    setFixedHeight(m_values.Height());
}

void TfrSchaublattUebersicht::SetBereichFaehreZug(bool on)
{
    if (on == (zsZeitstrahl->Bar().GetAreaPos(ttbFerryTrainScope) != 0)) {
        m_values.BereichFaehreZug = on;
        return;
    }
    m_values.BereichFaehreZug = on;
    // Position 0 takes the area away. Switched on, it goes to 3 when the manual area is there and
    // to 2 when it is not.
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
    // Array index and colour number of the bar match one to one.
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
    std::vector<TimelineEvent> upTo;
    // Only the end of the window limits the list: events from before WindowFrom stay in, one
    // starting exactly at WindowTo too, and an event running past the end is kept uncut.
    for (const TimelineEvent &e : m_events)
        if (e.Beginn <= m_values.WindowTo)
            upTo.push_back(e);
    // The leading :: is required, since the plain name would find this member, which hides the
    // free function.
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

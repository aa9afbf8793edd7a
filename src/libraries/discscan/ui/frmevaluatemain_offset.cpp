// The time offset on the evaluation page: whether the caller's offset is in use, the offset and
// the period of the day it shifts. The window shows the caller's values and hands the edited
// ones back on "Fertig".
#include "frmevaluatemain.h"

#include "DiscReader.h"
#include "discresults.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr double MsecsPerDay = 86400000.0;

// Only the part after the decimal point counts, so whole days drop out, and because floor rounds
// down a negative value wraps into the day before: 1.25 gives 06:00 and -0.25 becomes 0.75, which
// is 18:00.
QTime TimeOfDay(double fraction)
{
    const double msecs = std::round((fraction - std::floor(fraction)) * MsecsPerDay);
    // A fraction just below 1 can round up to 86400000, which QTime does not accept as a time of
    // day. The cap turns it into 23:59:59.999.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::min(msecs, MsecsPerDay - 1.0)));
}

// The way back from TimeOfDay: 06:00 is 21600000 ms and gives 0.25. An invalid time counts as
// midnight, so callers get a number from 0 up to just below 1.
double DayFraction(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / MsecsPerDay : 0.0;
}

QTimeEdit *NewTimeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("hh:mm"));
    return edit;
}

} // namespace

// The panel starts hidden and with no values; ShowOffsetSettings fills it and decides whether it
// is seen, so that must run after this.
void TfrmEvaluateMain::BuildOffsetPanel(QVBoxLayout *evaluation)
{
    paOffset = new QWidget(evaluation->parentWidget());
    paOffset->setObjectName(QStringLiteral("paOffset"));
    auto *layout = new QVBoxLayout(paOffset);
    layout->setContentsMargins(0, 0, 0, 0);
    cbOffsetActive = new QCheckBox(tr("Offset für Schaublattauswertung"), paOffset);
    cbOffsetActive->setObjectName(QStringLiteral("cbOffsetActive"));
    layout->addWidget(cbOffsetActive);
    auto *groups = new QHBoxLayout;
    gbOffset = new QGroupBox(tr("Offset"), paOffset);
    gbOffset->setObjectName(QStringLiteral("gbOffset"));
    auto *offsetLayout = new QHBoxLayout(gbOffset);
    edOffsetTime = NewTimeEdit(gbOffset, "edOffsetTime");
    offsetLayout->addWidget(edOffsetTime);
    gbZeitraum = new QGroupBox(tr("Zeitraum"), paOffset);
    gbZeitraum->setObjectName(QStringLiteral("gbZeitraum"));
    auto *periodLayout = new QHBoxLayout(gbZeitraum);
    edOffsetTimeFrom = NewTimeEdit(gbZeitraum, "edOffsetTimeFrom");
    lblOffsetBis = new QLabel(tr("bis"), gbZeitraum);
    lblOffsetBis->setObjectName(QStringLiteral("lblOffsetBis"));
    edOffsetTimeTo = NewTimeEdit(gbZeitraum, "edOffsetTimeTo");
    periodLayout->addWidget(edOffsetTimeFrom);
    periodLayout->addWidget(lblOffsetBis);
    periodLayout->addWidget(edOffsetTimeTo);
    groups->addWidget(gbOffset);
    groups->addWidget(gbZeitraum, 1);
    layout->addLayout(groups);
    evaluation->addWidget(paOffset);
    paOffset->setVisible(false);
    // QCheckBox emits clicked for the user's clicks but not for setChecked. ShowOffsetSettings
    // therefore has to call cbOffsetActiveClick itself after setting the mark.
    connect(cbOffsetActive, &QCheckBox::clicked, this, [this] { cbOffsetActiveClick(); });
    connect(edOffsetTime, &QTimeEdit::timeChanged, this, [this] { edOffsetTimeChange(); });
}

void TfrmEvaluateMain::ShowOffsetSettings()
{
    const DiscEval::OffsetSettings s = DiscEval::OffsetFromInfo(m_info);
    paOffset->setVisible(s.PanelVisible);
    cbOffsetActive->setChecked(s.Active);
    // Filling the field would otherwise emit timeChanged and run edOffsetTimeChange while the
    // period fields still hold old values. The blocker lasts until the method returns, so the call
    // at the end alone sets which fields are enabled.
    const QSignalBlocker quiet(edOffsetTime);
    edOffsetTime->setTime(TimeOfDay(s.Offset));
    edOffsetTimeFrom->setTime(TimeOfDay(s.From));
    edOffsetTimeTo->setTime(TimeOfDay(s.To));
    cbOffsetActiveClick();
}

void TfrmEvaluateMain::cbOffsetActiveClick()
{
    const bool on = cbOffsetActive->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{gbOffset, gbZeitraum, edOffsetTime,
                                                       edOffsetTimeFrom, edOffsetTimeTo})
        w->setEnabled(on);
}

// With an offset of 00:00 there is nothing to shift, so the period is locked until a time above
// zero is entered.
void TfrmEvaluateMain::edOffsetTimeChange()
{
    const bool positive = edOffsetTime->time().isValid() && DayFraction(edOffsetTime->time()) > 0;
    edOffsetTimeFrom->setEnabled(positive);
    edOffsetTimeTo->setEnabled(positive);
}

// isHidden reports only whether the panel itself was hidden. isVisible would also be false while
// the window or its page is not on screen, and the caller would get the wrong PanelVisible back.
DiscEval::OffsetSettings TfrmEvaluateMain::OffsetFromControls() const
{
    return {!paOffset->isHidden(), cbOffsetActive->isChecked(), DayFraction(edOffsetTime->time()),
            DayFraction(edOffsetTimeFrom->time()), DayFraction(edOffsetTimeTo->time())};
}

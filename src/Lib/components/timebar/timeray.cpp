/*
 * Provides a modal form for one event and a widget that shows and edits a time ray through its
 * engine, m_core. The widget keeps the engine's size equal to its own, paints the picture the
 * engine draws and passes presses, moves and releases on; a move then also sets the cursor and
 * fills the caller's labels. A right-button release, when editing is on, loads the form with the
 * event data for that point, runs it and hands the result to the engine. The form strips the day
 * from the times in SetEvent and adds it back in GetEvent, so SetEvent has to come first.
 */
#include "timeray.h"

#include "C1050C.h"
#include "activitycode.h"
#include "tu_hcomplib_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Callers need no check of their own: a label that was never assigned, or was destroyed since,
// tests as null and is skipped.
void SetLabel(const QPointer<QLabel> &label, const QString &text)
{
    if (label)
        label->setText(text);
}

TZeitEdit *NewTimeEdit(QWidget *parent, const char *name)
{
    auto *edit = new TZeitEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetUseVelmoraFormat(false);
    edit->SetTrennerZeit(QLatin1Char(':'));
    edit->SetInputSec(false);
    edit->SetShowButton(false);
    edit->SetShowSpinButton(false);
    edit->SetShowCalculatorButton(false);
    return edit;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TfoEditZSEvt
// ---------------------------------------------------------------------------------------------

TfoEditZSEvt::TfoEditZSEvt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("foEditZSEvt"));
    setWindowTitle(TranslateText(QStringLiteral("Ereignis bearbeiten")));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    edVon = NewTimeEdit(this, "edVon");
    edBis = NewTimeEdit(this, "edBis");
    edDauer = NewTimeEdit(this, "edDauer");
    // The duration is for display: it is derived from the two times, and GetEvent does not read it
    // back.
    edDauer->setEnabled(false);
    edDauer->setReadOnly(true);
    edDauer->setFrame(false);
    edKm = new TFixesFliesskommaEdit(this);
    edKm->setObjectName(QStringLiteral("edKm"));
    edKm->SetDecimalPlaces(0);
    edKm->SetMaxLength(8);
    edKm->SetAlignment(taRightJustify);
    edKm->SetShowButton(false);
    edKm->SetShowSpinButton(false);
    edKm->SetShowCalculatorButton(false);

    auto *fields = new QGridLayout;
    const char *captions[4] = {"Beginn", "Ende", "Dauer", "Kilometer"};
    QWidget *edits[4] = {edVon, edBis, edDauer, edKm};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(TranslateText(QLatin1String(captions[i])), this);
        fields->addWidget(label, i, 0);
        fields->addWidget(edits[i], i, 1);
        label->setBuddy(edits[i]);
    }

    auto *buttons = new QVBoxLayout;
    const char *kinds[5] = {"Pause", "Bereitschaft", "Arbeitszeit", "Lenkzeit", "Unbekannte Zeit"};
    const char *names[5] = {"btPause", "btBereitschaft", "btArbeitszeit", "btLenkzeit",
                            "btUnbekannt"};
    // The index is the kind code itself, so the order of both arrays matters: the fourth button,
    // "Lenkzeit", stores 3.
    for (int k = 0; k < 5; ++k) {
        m_kindButtons[k] = new QPushButton(TranslateText(QLatin1String(kinds[k])), this);
        m_kindButtons[k]->setObjectName(QLatin1String(names[k]));
        buttons->addWidget(m_kindButtons[k]);
        connect(m_kindButtons[k], &QPushButton::clicked, this, [this, k] { Choose(k); });
    }
    btLoeschen = new QPushButton(TranslateText(QStringLiteral("Löschen")), this);
    btLoeschen->setObjectName(QStringLiteral("btLoeschen"));
    buttons->addWidget(btLoeschen);
    connect(btLoeschen, &QPushButton::clicked, this, [this] { Choose(-1); });
    btAbbrechen = new QPushButton(TranslateText(QStringLiteral("Abbrechen")), this);
    btAbbrechen->setObjectName(QStringLiteral("btAbbrechen"));
    buttons->addWidget(btAbbrechen);
    connect(btAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(edVon, &QLineEdit::textChanged, this, &TfoEditZSEvt::ShowDuration);
    connect(edBis, &QLineEdit::textChanged, this, &TfoEditZSEvt::ShowDuration);
}

QPushButton *TfoEditZSEvt::KindButton(int kind) const
{
    return kind >= 0 && kind < 5 ? m_kindButtons[kind] : nullptr;
}

// Splits each time into whole days and time of day. A start of 45000.25 leaves 45000 in m_day and
// shows 0.25, six o'clock, in the field.
void TfoEditZSEvt::SetEvent(const THSEvent &event)
{
    m_day = std::floor(event.StartTime);
    edVon->SetValue(event.StartTime - m_day);
    edBis->SetValue(event.EndTime - std::floor(event.EndTime));
    // Taken from the full values, days included, and clamped so that an end before its start shows
    // 0.
    edDauer->SetValue(std::max(0.0, event.EndTime - event.StartTime));
    edKm->SetValue(event.Kilometers);
    m_kind = event.Kind;
    // A kind outside 0 to 4, such as the -1 stored for deletion, selects the delete button and
    // keeps the array index in range.
    QPushButton *chosen =
        event.Kind >= 0 && event.Kind < 5 ? m_kindButtons[event.Kind] : btLoeschen;
    for (QPushButton *b : m_kindButtons) {
        b->setDefault(false);
        b->setStyleSheet({});
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
    btLoeschen->setDefault(false);
    chosen->setDefault(true);
    chosen->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    chosen->setFocus();
}

// Writes start, end, kilometres and kind; other members of the caller's event stay as they were.
void TfoEditZSEvt::GetEvent(THSEvent &event) const
{
    TDateTime begin = edVon->Value() + m_day;
    TDateTime end = edBis->Value() + m_day;
    if (begin > end)
        std::swap(begin, end);
    event.StartTime = begin;
    event.EndTime = end;
    event.Kilometers = edKm->Value();
    event.Kind = m_kind;
}

// Deletion also ends as accepted, with -1 as the kind, so EditAt carries on to ApplyEdit for it.
// The kind is stored before accept() because the caller reads it once exec() has returned.
void TfoEditZSEvt::Choose(int kind)
{
    m_kind = kind;
    accept();
}

void TfoEditZSEvt::ShowDuration()
{
    // Runs on text changes in either time field; a difference that is not a finite number is shown
    // as 0.
    const double d = edBis->Value() - edVon->Value();
    edDauer->SetValue(std::isfinite(d) ? d : 0.0);
}

// ---------------------------------------------------------------------------------------------
// THZeitStrahl
// ---------------------------------------------------------------------------------------------

THZeitStrahl::THZeitStrahl(QWidget *parent) : QWidget(parent)
{
    // Without tracking, Qt sends moves only while a button is held, and the hover texts and cursor
    // shapes would stop following the mouse.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 40);
    m_core.SetSize(width(), height());
    m_core.OnRepaint = [this] { update(); };
}

THZeitStrahl::~THZeitStrahl()
{
    // The callback captures this widget. The engine is a member and is destroyed after this body,
    // so it must not be able to call update() by then.
    m_core.OnRepaint = nullptr;
}

QImage THZeitStrahl::Render()
{
    // Render() can be called before a resize event has arrived, so the size is set here as well.
    m_core.SetSize(width(), height());
    m_core.Paint(m_picture, font());
    return m_picture;
}

void THZeitStrahl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}

void THZeitStrahl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_core.SetSize(width(), height());
}

void THZeitStrahl::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    m_core.MouseDown(p.x(), p.y());
}

void THZeitStrahl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // Has to come first: the cursor shape, mouse time and hovered event read below are then those
    // of the new position.
    m_core.MouseMove(p.x(), p.y(), event->buttons() & Qt::LeftButton);
    switch (m_core.Cursor()) {
    case TimeRayCursor::SizeVertical:
        setCursor(Qt::SizeVerCursor);
        break;
    case TimeRayCursor::SizeHorizontal:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        unsetCursor();
        break;
    }
    ShowMouseTexts();
}

void THZeitStrahl::ShowMouseTexts()
{
    const TDateTime t = m_core.MouseTime();
    SetLabel(LblZeit, m_core.TimeText(t));
    SetLabel(LblDatum, m_core.DateText(t));
    THSEvent *e = m_core.HoverEvent();
    if (!e) {
        // Off an event its six labels are emptied, while the time and date set above stay visible.
        for (const auto *label : {&LblVon, &LblBis, &LblDauer, &LblStatus, &LblKfz, &LblTeam})
            SetLabel(*label, QString());
        Q_EMIT OnMouseOverNoEvent(this, nullptr);
        return;
    }
    SetLabel(LblVon, m_core.TimeText(e->StartTime));
    SetLabel(LblBis, m_core.TimeText(e->EndTime));
    SetLabel(LblDauer, m_core.TimeText(e->EndTime - e->StartTime));
    SetLabel(LblStatus, m_core.StatusText(e->Kind));
    SetLabel(LblKfz, e->Kind == ActivityCode::Driving ? e->Vehicle : QString());
    SetLabel(LblTeam, JaNeinText(e->Team));
    Q_EMIT OnMouseOverEvent(this, e);
}

void THZeitStrahl::mouseReleaseEvent(QMouseEvent *event)
{
    // Done for any button and before the form opens, so that the engine has seen the release when
    // the modal loop starts.
    m_core.MouseUp();
    if (event->button() == Qt::RightButton && m_core.CanEdit()) {
        const QPoint p = event->position().toPoint();
        EditAt(p.x(), p.y());
    }
}

void THZeitStrahl::EditAt(int x, int y)
{
    // Passed on to ApplyEdit together with the edited copy; it stays null unless EditStart sets
    // it.
    THSEvent *under = nullptr;
    const THSEvent start = m_core.EditStart(x, y, &under);
    TfoEditZSEvt form(this);
    form.SetEvent(start);
    if (form.exec() != QDialog::Accepted)
        return;
    THSEvent edited;
    form.GetEvent(edited);
    if (m_core.ApplyEdit(under, edited, form.ChosenKind()))
        Q_EMIT OnModified(this, true);
}

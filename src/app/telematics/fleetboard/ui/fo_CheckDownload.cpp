/*
 * Runs the retry question after a failed download: the user continues, cancels or adjusts the
 * limit of failed attempts, or the countdown continues for him. The constructor builds the
 * controls, FormShow fills them from the stored question and starts a one-second timer, and each
 * tick compares the clock with a fixed deadline. Continue and Cancel end in the same three steps:
 * stop the timer, store answer and limit, close the dialog. showCheckDownload wraps this in one
 * modal call and reads both values from the dialog before it is destroyed.
 */
#include "fo_CheckDownload.h"

#include "tu_hcomplib_text.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The literals hold umlauts as UTF-8, so they are decoded as such before the lookup.
QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Formats just the time part, so it serves a clock time and a duration below one day alike: 65
// seconds give "00:01:05".
QString Uhrzeit(TDateTime t)
{
    return DateTimeToQDateTime(t).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// The question is copied, so the caller's object need not outlive the dialog. m_maximum starts
// with the question's limit, which is what comes back when the dialog closes without one of its
// buttons.
TfoCheckDownload::TfoCheckDownload(const WindowSession &session, const FleetboardRetryFrage &frage,
                                   QWidget *parent, std::function<TDateTime()> jetzt)
    : TfoAbsCustomSub(session, parent), m_frage(frage), m_jetzt(std::move(jetzt)),
      m_maximum(frage.Maximum)
{
    setObjectName(QStringLiteral("foCheckDownload"));
    setWindowTitle(T("DRO|VANA Download Information [02083]"));
    // The dialog answers with its own buttons only.
    SpeedPanel->hide();
    auto *layout = new QVBoxLayout(paDaten);
    const auto label = [this](const char *name, const QString &text = QString()) {
        auto *l = new QLabel(text, paDaten);
        l->setObjectName(QLatin1String(name));
        return l;
    };

    auto *info = new QGroupBox(T("Information"), paDaten);
    info->setObjectName(QStringLiteral("gbInfo"));
    auto *g = new QGridLayout(info);
    g->addWidget(label("laHinweis1", T("ACHTUNG:")), 0, 0, 1, 2);
    g->addWidget(
        label("laHinweis2",
              T("Folgendes Problem ist beim Herunterladen von Digitalen Dateien aufgetreten:")),
        1, 0, 1, 2);
    laWebResult = label("laWebResult");
    laWebResult->setWordWrap(true);
    g->addWidget(laWebResult, 2, 0, 1, 2);
    g->addWidget(label("laBereichTxt", T("Bereich:")), 3, 0);
    laBereich = label("laBereich");
    g->addWidget(laBereich, 3, 1);
    g->addWidget(label("laDateiTxt", T("Datei:")), 4, 0);
    laDatei = label("laDatei");
    g->addWidget(laDatei, 4, 1);
    g->addWidget(label("laHerkunftTxt", T("Herkunft:")), 5, 0);
    laHerkunft = label("laHerkunft");
    g->addWidget(laHerkunft, 5, 1);
    layout->addWidget(info);

    auto *status = new QGroupBox(T("Status"), paDaten);
    status->setObjectName(QStringLiteral("gbStatus"));
    auto *s = new QGridLayout(status);
    s->addWidget(new QLabel(T("Programm wird automatisch fortgesetzt in"), status), 0, 0);
    laAutoAnmeldung = label("laAutoAnmeldung");
    s->addWidget(laAutoAnmeldung, 0, 1);
    s->addWidget(new QLabel(T("Minuten/Sekunden"), status), 0, 2);
    s->addWidget(new QLabel(T("Datum/ Uhrzeit"), status), 1, 0);
    laAktDatum = label("laAktDatum");
    s->addWidget(laAktDatum, 1, 1);
    laAktUhrzeit = label("laAktUhrzeit");
    s->addWidget(laAktUhrzeit, 1, 2);
    layout->addWidget(status);

    auto *optionen = new QGroupBox(T("Optionen"), paDaten);
    optionen->setObjectName(QStringLiteral("gbOptionen"));
    auto *o = new QHBoxLayout(optionen);
    o->addWidget(new QLabel(T("Abbrechen nach insgesamt"), optionen));
    edAnzVersuche = new QSpinBox(optionen);
    edAnzVersuche->setObjectName(QStringLiteral("edAnzVersuche"));
    edAnzVersuche->setRange(1, 15);
    edAnzVersuche->setValue(5);
    o->addWidget(edAnzVersuche);
    o->addWidget(new QLabel(T("Fehlversuchen"), optionen));
    layout->addWidget(optionen);

    auto *knoepfe = new QHBoxLayout;
    bbOk = new QPushButton(T("&Weiter"), paDaten);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setToolTip(T("Download fortsetzen"));
    bbAbbruch = new QPushButton(T("Abbrechen"), paDaten);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setToolTip(T("Download abbrechen"));
    // With the shortcut, Escape counts as a click on Cancel and answers 2, not 0 as closing
    // without a button does.
    bbAbbruch->setShortcut(QKeySequence(Qt::Key_Escape));
    bbStop = new QPushButton(T("Stop"), paDaten);
    bbStop->setObjectName(QStringLiteral("bbStop"));
    bbStop->setToolTip(T("Automatische Programmausführung stoppen"));
    knoepfe->addWidget(bbOk);
    knoepfe->addWidget(bbAbbruch);
    knoepfe->addWidget(bbStop);
    layout->addLayout(knoepfe);

    tiTimer = new QTimer(this);
    tiTimer->setObjectName(QStringLiteral("tiTimer"));
    // The interval only sets how often the display is refreshed; the end of the countdown depends
    // on m_deadline, so late ticks do not lengthen it.
    tiTimer->setInterval(1000);
    connect(tiTimer, &QTimer::timeout, this, &TfoCheckDownload::tiTimerTimer);
    connect(bbOk, &QPushButton::clicked, this, &TfoCheckDownload::bbOkClick);
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoCheckDownload::bbAbbruchClick);
    connect(bbStop, &QPushButton::clicked, this, &TfoCheckDownload::bbStopClick);
    connect(edAnzVersuche, &QSpinBox::valueChanged, this, &TfoCheckDownload::edAnzVersucheChange);
    setSizeGripEnabled(false);
}

TfoCheckDownload::~TfoCheckDownload() = default;

TDateTime TfoCheckDownload::Jetzt() const
{
    return m_jetzt ? m_jetzt() : Now();
}

// The timer starts last, when the deadline and the labels it updates are set.
void TfoCheckDownload::FormShow()
{
    TfoAbsCustomSub::FormShow();
    laWebResult->setText(QStringLiteral("(%1) %2").arg(m_frage.Code).arg(m_frage.Meldung));
    laBereich->setText(m_frage.Bereich);
    laHerkunft->setText(m_frage.Herkunft);
    laDatei->setText(m_frage.Datei);
    const TDateTime jetzt = Jetzt();
    laAktDatum->setText(DateTimeToQDateTime(jetzt).toString(QStringLiteral("dd.MM.yyyy")));
    laAktUhrzeit->setText(Uhrzeit(jetzt));
    // Minutes and seconds: 0 or less waits one second, a countdown of an hour or more 59 minutes.
    const TDateTime warten = SecondsToTime(m_frage.Countdown);
    laAutoAnmeldung->setText(Uhrzeit(warten));
    // A fixed end time instead of a counter: shown at 10:00:00 with a countdown of 90 seconds, the
    // deadline is 10:01:30.
    m_deadline = jetzt + warten;
    // The limit cannot go below the attempts already made: after 3 failures the box offers 3 to
    // 15. The bounds keep the minimum at 1 for 0 attempts and at 15 for 20.
    edAnzVersuche->setMinimum(std::max(1, std::min(15, m_frage.Versuche)));
    // The spin box pulls a value outside its range to the nearest end, so a limit of 2 after 3
    // failures becomes 3, and a button then returns 3.
    edAnzVersuche->setValue(m_frage.Maximum);
    // Called by hand because valueChanged stays silent when the value is the same as before, for
    // example a limit of 5 over the constructor's 5.
    edAnzVersucheChange();
    tiTimer->start();
}

// Covers closing without a button, so that no tick arrives at a closed dialog.
void TfoCheckDownload::FormClose()
{
    tiTimer->stop();
    TfoAbsCustomSub::FormClose();
}

void TfoCheckDownload::tiTimerTimer()
{
    const TDateTime jetzt = Jetzt();
    laAktUhrzeit->setText(Uhrzeit(jetzt));
    // The comparison is strict: a tick exactly on the deadline still shows 00:00:00, and the next
    // one continues as if the user had clicked.
    if (jetzt > m_deadline) {
        tiTimer->stop();
        bbOkClick();
        return;
    }
    laAutoAnmeldung->setText(Uhrzeit(m_deadline - jetzt));
}

void TfoCheckDownload::bbOkClick()
{
    tiTimer->stop();
    m_ergebnis = 1;
    m_maximum = edAnzVersuche->value();
    accept();
}

void TfoCheckDownload::bbAbbruchClick()
{
    tiTimer->stop();
    m_ergebnis = 2;
    m_maximum = edAnzVersuche->value();
    reject();
}

void TfoCheckDownload::bbStopClick()
{
    // The dialog now waits for the user.
    tiTimer->stop();
}

// Shows the attempts made against the limit now chosen, such as "2 von 5 Versuchen", in status
// panel 1.
void TfoCheckDownload::edAnzVersucheChange()
{
    SetStatusText(
        QStringLiteral("%1 von %2 Versuchen").arg(m_frage.Versuche).arg(edAnzVersuche->value()), 1);
}

FleetboardRetryAntwort showCheckDownload(const WindowSession &session,
                                         const FleetboardRetryFrage &frage, QWidget *parent,
                                         std::function<TDateTime()> jetzt)
{
    TfoCheckDownload dialog(session, frage, parent, std::move(jetzt));
    dialog.Execute();
    return {dialog.Ergebnis(), dialog.Maximum()};
}

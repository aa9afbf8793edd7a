#include "fo_DROVANA_TAScheduler.h"

#include "panel_buttons.h"
#include "schedule.h"
#include "tu_hcomplib.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

QString WochentagText(TDateTime t)
{
    static const char *const Tage[] = {"So::Sonntag",  "Mo::Montag",     "Di::Dienstag",
                                       "Mi::Mittwoch", "Do::Donnerstag", "Fr::Freitag",
                                       "Sa::Samstag"};
    return TranslateText(Tage[DayOfWeek(t) - 1]);
}

QString Restzeit(TDateTime left)
{
    const qint64 seconds = std::llround(left * 86400.0);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TfoDROVANA_TAScheduler::TfoDROVANA_TAScheduler(const WindowSession &session, THSchedule *schedule,
                                               TFaellig onFaellig,
                                               std::function<void(const QString &)> onFehler,
                                               int tickMs, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_schedule(schedule), m_onFaellig(std::move(onFaellig)),
      m_onFehler(std::move(onFehler)), m_tickMs(tickMs)
{
    setObjectName(QStringLiteral("foDROVANA_TAScheduler"));
    setWindowTitle(TranslateText("Zeitplan [80001]"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    CaptionStart = windowTitle();
    if (bbClose)
        bbClose->hide(); // the run ends by "Abbrechen"
    bbMinimieren = new QPushButton(TranslateText("Minimieren"), SpeedPanel);
    bbMinimieren->setObjectName(QStringLiteral("bbMinimieren"));
    bbAbbrechen = new QPushButton(TranslateText("Abbrechen"), SpeedPanel);
    bbAbbrechen->setObjectName(QStringLiteral("bbAbbrechen"));
    bbAbbrechen->setToolTip(TranslateText("Übertragungen abbrechen"));
    InsertPanelButtons(SpeedPanel, {bbMinimieren, bbAbbrechen});
    connect(bbMinimieren, &QPushButton::clicked, this, [this] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->showMinimized();
    });
    connect(bbAbbrechen, &QPushButton::clicked, this, [this] { done(mrAbort); });

    sgAbrufZeit = new QTableWidget(0, 4, paDaten);
    sgAbrufZeit->setObjectName(QStringLiteral("sgAbrufZeit"));
    sgAbrufZeit->setHorizontalHeaderLabels(
        {TranslateText("Terminal"), TranslateText("nächster Abruf"),
         TranslateText("verbleibende Zeit"), TranslateText("Status")});
    const int widths[] = {88, 106, 102, 217};
    for (int c = 0; c < 4; ++c)
        sgAbrufZeit->setColumnWidth(
            c, std::max(widths[c], sgAbrufZeit->horizontalHeader()->sectionSizeHint(c)));
    sgAbrufZeit->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgAbrufZeit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgAbrufZeit->setFocusPolicy(Qt::NoFocus);
    sgAbrufZeit->verticalHeader()->hide();
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    (layout ? layout : new QVBoxLayout(paDaten))->addWidget(sgAbrufZeit);

    tiRefresh = new QTimer(this);
    tiRefresh->setObjectName(QStringLiteral("tiRefresh"));
    connect(tiRefresh, &QTimer::timeout, this, [this] { tiRefreshTimer(); });

    m_titel = ApplicationTitle();
    const qsizetype blank = m_titel.indexOf(u' ');
    m_titelAnfang = blank < 0 ? QString() : m_titel.left(blank);
    resize(560, 260);
}

TfoDROVANA_TAScheduler::~TfoDROVANA_TAScheduler() = default;

int TfoDROVANA_TAScheduler::Execute()
{
    if (!m_schedule)
        return mrCancel;
    m_schedule->Start();
    AktualisiereAnzeige();
    tiRefresh->start(m_tickMs);
    const int result = TfoAbsCustomSub::Execute();
    tiRefresh->stop();
    return result;
}

void TfoDROVANA_TAScheduler::FormClose()
{
    SetApplicationTitle(m_titel);
    TfoAbsCustomSub::FormClose();
}

void TfoDROVANA_TAScheduler::tiRefreshTimer()
{
    if (m_schedule->Count() == 0) {
        tiRefresh->stop();
        done(mrOk);
        return;
    }
    tiRefresh->stop();
    const int n = m_schedule->CheckDue();
    if (n == 0)
        AktualisiereAnzeige();
    for (int i = 0; i < n; ++i) {
        int kind = 0;
        QString terminal;
        if (m_schedule->GetNextDue(kind, terminal) && !terminal.isEmpty())
            DoFaellig(terminal, kind);
        if (!isVisible())
            return; // the owner ended the run meanwhile
    }
    tiRefresh->start(m_tickMs);
}

void TfoDROVANA_TAScheduler::DoFaellig(const QString &terminal, int kind)
{
    if (!m_onFaellig)
        return;
    if (QApplication::activeWindow() == nullptr)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isMinimized())
                w->showNormal();
    // A failing handler must not stop the schedule: its error goes to the protocol.
    try {
        m_onFaellig(this, terminal, kind);
    } catch (const std::exception &e) {
        if (m_onFehler)
            m_onFehler(QString::fromLocal8Bit(e.what()));
    }
}

void TfoDROVANA_TAScheduler::AktualisiereAnzeige()
{
    const TDateTime jetzt = m_schedule->CurrentTime();
    QStringList zeilen;
    int row = 0;
    QString kleinste;
    TDateTime kleinsteZeit = -1;
    sgAbrufZeit->setRowCount(0);
    for (QString name = m_schedule->FirstName(); !name.isEmpty(); name = m_schedule->NextName()) {
        if (!m_schedule->IsScheduled(name))
            continue;
        int kind = 0;
        const TDateTime t = m_schedule->NextDueTime(name, &kind);
        const TDateTime left = std::max(0.0, t - jetzt);
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
        DecodeDateTime(t, year, month, day, hour, minute, second, msec);
        sgAbrufZeit->setRowCount(row + 1);
        const QString rest = Restzeit(left);
        const QString cells[] = {name,
                                 QStringLiteral("%1 %2:%3")
                                     .arg(WochentagText(t))
                                     .arg(hour, 2, 10, QLatin1Char('0'))
                                     .arg(minute, 2, 10, QLatin1Char('0')),
                                 rest, ScheduleKindText(kind)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            sgAbrufZeit->setItem(row, c, item);
        }
        if (kleinsteZeit < 0 || left < kleinsteZeit) {
            kleinsteZeit = left;
            kleinste = rest;
        }
        ++row;
    }
    SetApplicationTitle(m_titelAnfang + u' ' + TranslateText("verbleibende Zeit") + u' ' +
                        kleinste);
}

/*
 * Gives the derived protocol windows their shared parts: month snapping of the date fields, the
 * origin list, a protocol tab that can be saved, a menu bar and status panels. The parts are
 * independent, and a derived window calls the ones it needs while it builds itself. Only the
 * protocol tab has an order to keep: addProtocolTab creates the memo that writing, reading and
 * saving the lines rely on.
 */
#include "customer_day_protocol_window.h"

#include "customer_protocol.h"
#include "protocol_memo.h"
#include "protocol_memo_view.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

CustomerDayProtocolWindow::CustomerDayProtocolWindow(const WindowSession &session, QWidget *parent,
                                                     std::optional<CustomerWindow> kunde)
    : DriverProtocolWindow(session, false, parent), m_kunde(kunde)
{
}

CustomerDayProtocolWindow::~CustomerDayProtocolWindow() = default;

// The handlers stay connected, so the dates snap again after each later edit. A repeated call
// connects them once more, but RasteDaten changes nothing when the dates already fit.
void CustomerDayProtocolWindow::RasteMonate(bool bisLetzter)
{
    m_rasten = true;
    m_bisLetzter = bisLetzter;
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        connect(e, &QDateEdit::editingFinished, this, [this] { RasteDaten(); });
    RasteDaten();
}

void CustomerDayProtocolWindow::RasteDaten()
{
    if (!m_rasten)
        return;
    // The 17th in "von" becomes the 1st; a February day in "bis" becomes the 28th, or the 29th in
    // a leap year. A date that already fits is not set again, which avoids needless change
    // signals.
    const QDate von = edDatumVon->date(), bis = edDatumBis->date();
    const QDate erster(von.year(), von.month(), 1);
    if (von != erster)
        edDatumVon->setDate(erster);
    const QDate letzter(bis.year(), bis.month(), bis.daysInMonth());
    if (m_bisLetzter && bis != letzter)
        edDatumBis->setDate(letzter);
}

bool CustomerDayProtocolWindow::ExportErlaubt() const
{
    // An active ACL decides alone: without the right even a level of 5000 does not allow the
    // export.
    if (ACL && ACL->IstAktiv())
        return ACL->HatRecht(120, 80);
    return RecBenutzer.Stufe >= 5000;
}

std::vector<const TRecFahrerHerkunft *> CustomerDayProtocolWindow::Herkuenfte() const
{
    return m_kunde ? CustomerHerkuenfte(*m_kunde) : DriverProtocolWindow::Herkuenfte();
}

TRecAuswahl CustomerDayProtocolWindow::DruckAuswahl() const
{
    CustomerCaptions c;
    c.KartenAuswahlText = edKartenAuswahl ? edKartenAuswahl->text() : QString();
    return BuildAuswahl(Protokoll().Selection(), c);
}

void CustomerDayProtocolWindow::waehleHerkunft(DriverProtocolSelection &auswahl) const
{
    const auto herkuenfte = Herkuenfte();
    // An index outside the list goes to the nearest end: with three origins 7 becomes 2 and -1
    // becomes 0. The list must hold at least one origin.
    auswahl.HerkunftEintrag =
        herkuenfte[std::size_t(std::clamp<int>(auswahl.Herkunft, 0, int(herkuenfte.size()) - 1))];
}

void CustomerDayProtocolWindow::addProtocolTab(const char *titel, QStringList filter)
{
    // Only the pointer is kept and it is read at each save, so the title must outlive the window,
    // as a string literal does.
    m_speichernTitel = titel;
    m_speichernFilter = std::move(filter);
    rsProtokoll = new QWidget(rcDaten);
    rsProtokoll->setObjectName(QStringLiteral("rsProtokoll"));
    edProtokoll = NewProtocolMemo(rsProtokoll, "edProtokoll");
    rcDaten->addTab(rsProtokoll, TranslateText("Protokoll"));
    AddProtokollSpeichernPopup(edProtokoll, [this] { pmProtokollSpeichernUnterClick(); });
}

void CustomerDayProtocolWindow::protokoll(const QString &zeile)
{
    edProtokoll->appendPlainText(zeile);
}

QStringList CustomerDayProtocolWindow::ProtokollZeilen() const
{
    // An empty tab gives a list with one empty line, not an empty list.
    return edProtokoll->toPlainText().split(QLatin1Char('\n'));
}

void CustomerDayProtocolWindow::pmProtokollSpeichernUnterClick(const QString &datei)
{
    QStringList filter;
    for (const QString &f : std::as_const(m_speichernFilter))
        filter << TranslateText(f);
    QString fehler;
    if (!SpeichereProtokoll(this, *edProtokoll, datei, TranslateText(m_speichernTitel),
                            filter.join(QStringLiteral(";;")), &fehler)) {
        ClearFehler();
        AddFehler(fehler);
    }
}

QMenu *CustomerDayProtocolWindow::addMenuBar()
{
    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("mmMenue"));
    QMenu *datei = menu->addMenu(TranslateText("&Datei"));
    datei->addAction(ActAppClose);
    QMenu *optionen = menu->addMenu(TranslateText("&Optionen"));
    mmOptionenFeiertage = optionen->addAction(TranslateText("&Verwaltung Feiertage"));
    mmOptionenFeiertage->setObjectName(QStringLiteral("mmOptionenFeiertage"));
    // A window without a layout keeps the bar as a plain child that no layout places.
    if (layout())
        layout()->setMenuBar(menu);
    return optionen;
}

void CustomerDayProtocolWindow::formStatusPanels()
{
    // Panels 1 and 2 of the base window must exist before this is called.
    const QList<QLabel *> basis = StatusPanels();
    basis.value(1)->setFixedWidth(130);
    basis.value(1)->setAlignment(Qt::AlignCenter);
    basis.value(2)->setFixedWidth(150);
    basis.value(2)->setAlignment(Qt::AlignCenter);
}

QLabel *CustomerDayProtocolWindow::addStatusPanel(const char *name, int breite, bool zentriert)
{
    auto *p = new QLabel(StatusBar);
    p->setObjectName(QString::fromLatin1(name));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setFixedWidth(breite);
    if (zentriert)
        p->setAlignment(Qt::AlignCenter);
    StatusBar->addWidget(p);
    return p;
}

// QTime wraps at midnight, so the value is held below one day: 3725000 gives 01:02:05, a negative
// value 00:00:00 and anything longer than a day 23:59:59.
QString CustomerDayProtocolWindow::Laufzeit(qint64 ms)
{
    return QTime(0, 0)
        .addMSecs(int(std::clamp<qint64>(ms, 0, 86399999)))
        .toString(QStringLiteral("hh:mm:ss"));
}

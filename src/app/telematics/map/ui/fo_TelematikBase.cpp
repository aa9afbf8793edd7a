/*
 * Puts a map into a window and manages its life from the first activation to the destructor. The
 * constructor builds the two panels and a waiting text; the first activation starts a timer, and
 * DoMapInit then creates the map that fits the configured map kind, wires its events to virtual
 * methods and calls OnMapInit. From then on, size changes of the map panel are passed to the map,
 * and each zoom removes and redraws the tracks. A second timer keeps listed windows above the map
 * while the watch is on.
 */
#include "fo_TelematikBase.h"

#include "HvbMain.h"
#include "tu_hcomplib.h"
#include "tu_hcomplib_text.h"
#include "upHvbMap.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRandomGenerator>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

TfoTelematikBase::TfoTelematikBase(const WindowSession &session, QWidget *parent)
    : TfoAbsCustom(session, parent)
{
    Debug(QStringLiteral("FormCreate"), 0);
    setWindowTitle(QStringLiteral("DRO|VANA xxxxxxxxx  [0000]"));
    auto *layout = new QHBoxLayout(paDaten);
    layout->setContentsMargins(0, 0, 0, 0);
    spMain = new QSplitter(Qt::Horizontal, paDaten);
    spMain->setObjectName(QStringLiteral("spMain"));
    spMain->setChildrenCollapsible(false);
    layout->addWidget(spMain);
    paControl = new QWidget(spMain);
    paControl->setObjectName(QStringLiteral("paControl"));
    paMap = new QWidget(spMain);
    paMap->setObjectName(QStringLiteral("paMap"));
    paMap->setMinimumSize(200, 150);
    spMain->addWidget(paControl);
    spMain->addWidget(paMap);
    // Index 1 is paMap: extra width goes to the map, while the control panel keeps its size.
    spMain->setStretchFactor(1, 1);
    // The form hears of size changes of paMap only through this filter, and both the waiting text
    // and the map depend on them.
    paMap->installEventFilter(this);
    ShowMessagePanel(TranslateText(
        QStringLiteral("Bitte einen Moment Geduld, die Landkarte wird vorbereitet ...")));
    SetFehlerlisteAutoHide(true);
    // The style belongs to the message dialogs and not to this form, so the destructor has to set
    // it back to normal.
    SetMessageDialogFormStyle(fsStayOnTop);
    m_topMostTimer = new QTimer(this);
    // The timer is only prepared here; SetTopMostWatch starts it.
    m_topMostTimer->setInterval(50);
    connect(m_topMostTimer, &QTimer::timeout, this, &TfoTelematikBase::topMostTick);
    Debug(QStringLiteral("FormCreate"), 2);
}

TfoTelematikBase::~TfoTelematikBase()
{
    // The map is released first, while the panel it sits in and the form its callbacks point to
    // are still whole.
    m_map.reset();
    SetMessageDialogFormStyle(fsNormal);
}

void TfoTelematikBase::SetMapSettings(const MapPage::TMapSettings &settings)
{
    // Takes effect only before the map is created, as DoMapInit hands the settings over once.
    m_mapSettings = settings;
    m_mapSettingsGiven = true;
}

void TfoTelematikBase::changeEvent(QEvent *event)
{
    TfoAbsCustom::changeEvent(event);
    // The event comes on activation and deactivation alike, so the window's state has to be asked
    // as well.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfoTelematikBase::FormActivate()
{
    // m_activated is not reset, so returning to the window later does not start a second map.
    if (m_activated)
        return;
    m_activated = true;
    m_sinceActivation.start();
    m_initTimer = new QTimer(this);
    // bounded(1000) gives 0 to 999, so the wait is between 200 and 1199 ms.
    m_initTimer->setInterval(200 + int(QRandomGenerator::global()->bounded(1000)));
    // A coarse timer may fire up to a twentieth early, before the window's 200 ms.
    m_initTimer->setTimerType(Qt::PreciseTimer);
    connect(m_initTimer, &QTimer::timeout, this, &TfoTelematikBase::DoMapInit);
    m_initTimer->start();
}

void TfoTelematikBase::DoMapInit()
{
    m_mapResult = -1;
    // While the start is deferred the timer keeps running and this method returns at each tick.
    // After ReleaseMapInit the next tick goes through, so the map may come up to one interval
    // later.
    if (!m_initTimer || m_initDeferred)
        return;
    // The timer is stopped and forgotten before the map is built, so no further tick can create
    // another one. deleteLater is needed because this code runs inside the timer's own signal.
    m_initTimer->stop();
    m_initTimer->deleteLater();
    m_initTimer = nullptr;
    m_createdAfter = m_sinceActivation.elapsed();

    // Settings given by the caller win; otherwise they are loaded only if the database connection
    // exists, and else the defaults stay.
    if (!m_mapSettingsGiven && THvbConnection::FindConnection(QStringLiteral("dbHVABS")))
        m_mapSettings = MapPage::LoadMapSettings(nullptr);
    const int kind = RecSystemEinstellungen.MapKind;
    if (kind == 1) {
        QString error;
        if (auto map = THvbMap_GoogleMaps::Create(paMap, m_mapSettings, &error)) {
            // The lambdas lead into virtual methods, so a derived window changes the reaction by
            // overriding ZoomStart, ZoomEnd and the info window methods.
            map->OnZoomStart = [this](THvbMap *m, int d, bool r, const TGeoPoint &p) {
                ZoomStart(m, d, r, p);
            };
            map->OnZoomEnd = [this](THvbMap *m, int o, int n) { ZoomEnd(m, o, n); };
            map->OnInfoWindowOpened = [this](THvbMap *m) { InfoWindowOpened(m); };
            map->OnInfoWindowClosed = [this](THvbMap *m) { InfoWindowClosed(m); };
            m_map = std::move(map);
        } else {
            // Without the web view's module the window works on without a map.
            ShowUserMessage(QStringLiteral("Die Karte kann nicht angezeigt werden: ") + error, 1,
                            {mbOK});
        }
    } else if (kind == 4 || kind == 5) {
        // The desktop map of kind 4 is not available here: it runs without a map, as kind 5.
        m_map = std::make_unique<THvbMap_MapAndGuide>(paMap);
    } else {
        ShowMessageDialog(QStringLiteral("Kein Kartentyp angegeben !"), 1, {mbOK});
    }
    if (m_map) {
        ++m_mapsCreated;
        m_mapResult = 0;
        // Centre and map type are set before InitMap, which builds the page.
        m_map->SetStartCenter(m_startCenter);
        m_map->SetMapType(m_mapTypeName);
        m_map->InitMap();
        HideMessagePanel();
        // Must be set before paMapResize, which returns at once while the map is not ready.
        m_mapReady = true;
        paMapResize();
        if (kind == 1)
            Debug(QStringLiteral("API-Version: ") + GetMapApiText());
    }
    // Called even when no map was created, so a handler has to test Map() before it uses it.
    if (OnMapInit)
        OnMapInit(this);
}

QString TfoTelematikBase::GetMapApiText()
{
    if (RecSystemEinstellungen.MapKind == 1 && m_map)
        return QStringLiteral("Google Maps 2.") + m_map->GetApiVersion();
    return QStringLiteral("????");
}

void TfoTelematikBase::ShowMessagePanel(const QString &text)
{
    HideMessagePanel();
    m_messagePanel = new QLabel(QLatin1Char(' ') + text + QStringLiteral("   "), paMap);
    m_messagePanel->setObjectName(QStringLiteral("paMessage"));
    m_messagePanel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_messagePanel->setWordWrap(true);
    m_messagePanel->setCursor(Qt::WaitCursor);
    m_messagePanel->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #EFF7FF, "
        "stop:1 #C0E0FF); font-family: Arial; font-size: 12pt; font-weight: bold; "
        "font-style: italic; padding-left: 10px; padding-right: 10px; }"));
    // The label lies in no layout, so its size is set by hand, here and again in eventFilter. The
    // top margin places the text a fifth down: 100 pixels on a panel 500 high.
    m_messagePanel->setGeometry(paMap->rect());
    m_messagePanel->setContentsMargins(0, paMap->height() / 5, 0, 0);
    m_messagePanel->show();
    m_messagePanel->raise();
}

void TfoTelematikBase::HideMessagePanel()
{
    // Deleting a null pointer does nothing, so this can be called without a label. The pointer is
    // cleared because eventFilter uses it as the sign that the label exists.
    delete m_messagePanel;
    m_messagePanel = nullptr;
}

bool TfoTelematikBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == paMap && event->type() == QEvent::Resize) {
        if (m_messagePanel) {
            m_messagePanel->setGeometry(paMap->rect());
            m_messagePanel->setContentsMargins(0, paMap->height() / 5, 0, 0);
        }
        paMapResize();
    }
    // The resize is only observed; the event still reaches the panel.
    return TfoAbsCustom::eventFilter(watched, event);
}

void TfoTelematikBase::paMapResize()
{
    if (!m_mapReady || !m_map)
        return;
    // The centre the map had before the panel changed, kept across the resize.
    if (!GeoPointValid(m_savedCenter))
        m_savedCenter = m_map->GetCenter();
    // The order matters: the centre is read before the resize and set again after it. Then the
    // saved point is made invalid, so that the next resize reads the centre afresh.
    m_map->ResizeMap();
    if (GeoPointValid(m_savedCenter))
        m_map->SetCenter(m_savedCenter);
    m_savedCenter = NoGeoPoint();
}

void TfoTelematikBase::AddTopMostWindow(const QString &title, const QString &className)
{
    // A pair of title and class is kept once, so a single RemoveTopMostWindow is enough to drop
    // it.
    if (FindTopMostWindow(title, className) < 0)
        m_topMostWindows.push_back({title, className});
}

void TfoTelematikBase::RemoveTopMostWindow(const QString &title, const QString &className)
{
    const int i = FindTopMostWindow(title, className);
    if (i >= 0)
        m_topMostWindows.erase(m_topMostWindows.begin() + i);
}

int TfoTelematikBase::FindTopMostWindow(const QString &title, const QString &className) const
{
    for (int i = int(m_topMostWindows.size()) - 1; i >= 0; --i)
        if (m_topMostWindows[std::size_t(i)].Title == title &&
            m_topMostWindows[std::size_t(i)].ClassName == className)
            return i;
    return -1;
}

void TfoTelematikBase::SetTopMostWatch(bool on)
{
    m_topMostWatch = on;
    if (on)
        m_topMostTimer->start();
    else
        m_topMostTimer->stop();
}

void TfoTelematikBase::topMostTick()
{
    // The timer rests while the windows are handled, so a slow pass cannot pile up ticks. It is
    // started again only if the watch is still on.
    m_topMostTimer->stop();
    // This program's own top-level windows: a window system without foreign window handles.
    for (const tTopMostWindowEntry &entry : m_topMostWindows)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == entry.Title &&
                QLatin1String(w->metaObject()->className()) == entry.ClassName &&
                !(w->windowFlags() & Qt::WindowStaysOnTopHint)) {
                w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
                // Qt hides a window when its flags change, so it has to be shown again. The flag
                // test above keeps this from happening at every 50 ms tick.
                w->show();
                if (m_map)
                    m_map->ResizeMap();
            }
    if (m_topMostWatch)
        m_topMostTimer->start();
}

void TfoTelematikBase::ShowNonModal()
{
    // Set before show(), because showing can activate the window and thereby start the map timer.
    m_initDeferred = true;
    show();
}

void TfoTelematikBase::ReleaseMapInit()
{
    m_initDeferred = false;
}

void TfoTelematikBase::ZoomStart(THvbMap *map, int, bool, const TGeoPoint &)
{
    // The drawn tracks are thinned to suit one zoom level, so they are removed here and ZoomEnd
    // draws them anew for the new scale.
    map->ClearTrack();
}

void TfoTelematikBase::ZoomEnd(THvbMap *map, int, int)
{
    map->DrawTracks(0.75);
}

void TfoTelematikBase::InfoWindowOpened(THvbMap *map)
{
    if (OnInfoWindowOpened)
        OnInfoWindowOpened(map);
}

void TfoTelematikBase::InfoWindowClosed(THvbMap *map)
{
    if (OnInfoWindowClosed)
        OnInfoWindowClosed(map);
}

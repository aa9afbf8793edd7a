#include "fo_TrackingBase.h"

#include "DebugOutput.h"
#include "tu_Monitore.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_MonitorData.h"
#include "un_MonitorStatus.h"
#include "un_TrackingQueries.h"
#include "upHvbMap.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> g_serial{0};

QSize ScreenSize()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1280, 1024);
}

QLabel *Zelle(QWidget *parent, const QString &text, bool bold)
{
    auto *l = new QLabel(QLatin1Char(' ') + text + QLatin1Char(' '), parent);
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(bold);
    l->setFont(f);
    l->setMargin(1);
    l->setAutoFillBackground(true);
    return l;
}

void Zeige(QLabel *l, const TStatusCell &c)
{
    l->setText(QLatin1Char(' ') + c.Text + QLatin1Char(' '));
    QPalette p = l->palette();
    p.setColor(QPalette::Window, c.Background.isValid()
                                     ? c.Background
                                     : QApplication::palette().color(QPalette::Button));
    l->setPalette(p);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TfoTrackingBase::TfoTrackingBase(const WindowSession &session, THvbConnection *connection,
                                 QWidget *parent)
    : TfoTelematikBase(session, parent), m_connection(connection), m_serial(++g_serial),
      m_monitor(std::make_unique<TObjMonitor>())
{
    setObjectName(QStringLiteral("TfoTrackingMonitor"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QDateTime jetzt = QDateTime::currentDateTime();
    m_localOffset = std::round(jetzt.offsetFromUtc() / 60.0) / 1440.0;
    m_queue.OnTrace = [this](const QString &t, int k) { trace(t, k); };
    OnMapInit = [this](TfoTelematikBase *) { OnMapReady(); };
    // The control panel can be folded away beside the map.
    spMain->setObjectName(QStringLiteral("spMap"));
    spMain->setChildrenCollapsible(true);

    auto *l = new QVBoxLayout(paControl);
    l->setContentsMargins(2, 2, 2, 2);
    fpMain = new QFrame(paControl);
    fpMain->setObjectName(QStringLiteral("fpMain"));
    fpMain->setEnabled(false);
    auto *leiste = new QHBoxLayout(fpMain);
    leiste->setContentsMargins(0, 0, 0, 0);
    const auto knopf = [this, leiste](const char *name, const char *hint, bool toggle,
                                      QStyle::StandardPixmap bild) {
        auto *b = new QToolButton(fpMain);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(TranslateText(QString::fromUtf8(hint)));
        b->setCheckable(toggle);
        b->setIcon(style()->standardIcon(bild));
        leiste->addWidget(b);
        return b;
    };
    btnAutoHide =
        knopf("btnAutoHide", "blendet die  Liste der Fahrzeuge und Fahrer automatisch aus", true,
              QStyle::SP_TitleBarShadeButton);
    btnAutoZoom = knopf("btnAutoZoom", "aktiviert die automatische Anpassung des Kartenausschnitts",
                        true, QStyle::SP_FileDialogContentsView);
    btnGroupView = knopf("btnGroupView", "gruppiert die Liste", true, QStyle::SP_DirIcon);
    btnDetail = knopf("btnDetail", "Auswahl der Darstellungsart der Liste", false,
                      QStyle::SP_FileDialogListView);
    btnDetail->setPopupMode(QToolButton::InstantPopup);
    btnChangeSymbol =
        knopf("btnChangeSymbol", "ändert das Symbol in der Liste", false, QStyle::SP_FileIcon);
    btnIconColor = knopf("btnIconColor", "ändert die Farbe des Positionszeigers in der Karte",
                         false, QStyle::SP_DialogApplyButton);
    btnTrash = knopf("btnTrash", "löscht die ausgewählten Objekte", false, QStyle::SP_TrashIcon);
    leiste->addStretch();
    l->addWidget(fpMain);

    lvItems = new TrackingListView(MonitorListTag, paControl);
    lvItems->setObjectName(QStringLiteral("lvItems"));
    lvItems->setToolTip(TranslateText(QStringLiteral(
        "Ziehen Sie per Drag und  Drop die Objekte vom Konfigurator auf diese Fläche !")));
    lvItems->setColumnCount(5);
    lvItems->setHeaderLabels({TranslateText(QStringLiteral("Objekt")), QString(),
                              TranslateText(QStringLiteral("letzte Lokalisierung")),
                              TranslateText(QStringLiteral("Wartezeit")),
                              TranslateText(QStringLiteral("letzter Standort"))});
    for (int c : {2, 3})
        lvItems->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    lvItems->OnDrop = [this](TrackingListView *q, const QPoint &p, bool c) { HandleDrop(q, p, c); };
    l->addWidget(lvItems, 1);

    fpStatus = new QFrame(paControl);
    fpStatus->setObjectName(QStringLiteral("fpStatus"));
    auto *sl = new QVBoxLayout(fpStatus);
    sl->setContentsMargins(0, 0, 0, 0);
    gpDriver = new QFrame(fpStatus);
    gpDriver->setObjectName(QStringLiteral("gpDriver"));
    gpDriver->setFrameShape(QFrame::StyledPanel);
    auto *dg = new QGridLayout(gpDriver);
    dg->setSpacing(1);
    const char *kopf[] = {"", "Name", "Aktivität", "Lenkzeitstatus"};
    for (int c = 0; c < 4; ++c)
        dg->addWidget(Zelle(gpDriver, TranslateText(QString::fromUtf8(kopf[c])), true), 0, c,
                      Qt::AlignCenter);
    for (int r = 0; r < 2; ++r) {
        dg->addWidget(
            Zelle(gpDriver,
                  TranslateText(r == 0 ? QStringLiteral("Fahrer") : QStringLiteral("Beifahrer")),
                  true),
            r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            m_driverCells[r][c] = Zelle(gpDriver, QStringLiteral("-"), false);
            m_driverCells[r][c]->setObjectName(QStringLiteral("gpDriver_%1_%2").arg(r).arg(c));
            // The name at the left, activity and driving-time status centred.
            if (c > 0)
                m_driverCells[r][c]->setAlignment(Qt::AlignCenter);
            dg->addWidget(m_driverCells[r][c], r + 1, c + 1);
        }
    }
    sl->addWidget(gpDriver);
    gpVehicle = new QFrame(fpStatus);
    gpVehicle->setObjectName(QStringLiteral("gpVehicle"));
    gpVehicle->setFrameShape(QFrame::StyledPanel);
    auto *vg = new QGridLayout(gpVehicle);
    vg->setSpacing(1);
    const char *vkopf[] = {"Fahrzeugbewegung", "Geschwindigkeit", "km-Stand", "Motordrehzahl"};
    for (int i = 0; i < 4; ++i) {
        vg->addWidget(Zelle(gpVehicle, TranslateText(QString::fromUtf8(vkopf[i])), true), i / 2,
                      (i % 2) * 2);
        m_vehicleCells[i] = Zelle(gpVehicle, QStringLiteral("-"), false);
        m_vehicleCells[i]->setObjectName(QStringLiteral("gpVehicle_%1").arg(i));
        vg->addWidget(m_vehicleCells[i], i / 2, (i % 2) * 2 + 1);
    }
    sl->addWidget(gpVehicle);
    l->addWidget(fpStatus);

    tiCommand = new QTimer(this);
    tiCommand->setObjectName(QStringLiteral("tiCommand"));
    connect(tiCommand, &QTimer::timeout, this, &TfoTrackingBase::CheckCommandQueue);
    tiUpdateMap = new QTimer(this);
    tiUpdateMap->setObjectName(QStringLiteral("tiUpdateMap"));
    connect(tiUpdateMap, &QTimer::timeout, this,
            [this] { AddCommand(cmdRefreshDisplay, {false}); });

    connect(btnTrash, &QToolButton::clicked, this, [this] { DeleteSelected(); });
    connect(btnAutoZoom, &QToolButton::toggled, this, [this](bool an) {
        if (THvbMap *m = Map()) {
            m->EnableDragging(!an);
            if (an)
                ZoomAndMarkers();
        }
    });
    connect(btnGroupView, &QToolButton::toggled, this, [this](bool an) {
        lvItems->SetGrouped(an);
        m_monitor->Grouped = an;
    });
    connect(lvItems, &QTreeWidget::itemSelectionChanged, this, [this] {
        UpdateButtons();
        UpdateStatusPanels();
    });
    connect(lvItems, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) {
        if (lvItems->IsGroupHeader(i))
            return;
        ToggleAutoTracking(Data(i).Zuweisung);
        ToggleInfoWindow(Data(i).Zuweisung);
    });
    InitMenus();
    UpdateButtons();
    UpdateStatusPanels();
}

TfoTrackingBase::~TfoTrackingBase()
{
    tiCommand->stop();
    tiUpdateMap->stop();
    StopLocationSearch();
    SaveSettings();
    if (OnDestroyed)
        OnDestroyed(this);
}

void TfoTrackingBase::trace(const QString &text, int kind) const
{
    Debug(text, kind);
}

void TfoTrackingBase::SetMonitorName(const QString &name)
{
    m_name = name;
    if (m_storeName.isEmpty())
        m_storeName = name;
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Tracking Monitor")) +
                   QStringLiteral(" - ") + name);
}

void TfoTrackingBase::SetMapKind(int kind)
{
    TRecSystemEinstellungen settings = RecSystemEinstellungen;
    settings.MapKind = kind;
    SetSystemSettings(settings);
}

QTreeWidgetItem *TfoTrackingBase::ItemOf(int zuweisung) const
{
    for (int i = lvItems->RowCount() - 1; i >= 0; --i)
        if (Data(lvItems->Row(i)).Zuweisung == zuweisung)
            return lvItems->Row(i);
    return nullptr;
}

QList<int> TfoTrackingBase::Assignments() const
{
    QList<int> l;
    for (int i = 0; i < lvItems->RowCount(); ++i)
        l << Data(lvItems->Row(i)).Zuweisung;
    return l;
}

const TMonitorData *TfoTrackingBase::RowData(int zuweisung) const
{
    QTreeWidgetItem *i = ItemOf(zuweisung);
    return i ? &Data(i) : nullptr;
}

void TfoTrackingBase::SelectAssignments(const QList<int> &zuweisungen)
{
    lvItems->clearSelection();
    for (const int z : zuweisungen)
        if (QTreeWidgetItem *i = ItemOf(z))
            i->setSelected(true);
}

void TfoTrackingBase::ShowAndLoad()
{
    ShowNonModal();
    LoadSettings();
    setWindowOpacity(1.0);
}

void TfoTrackingBase::LoadSettings()
{
    tuMonitore store(m_connection);
    if (!store.LoadMonitor(*m_monitor, m_benutzer, m_storeName, m_mandantID, ScreenSize()))
        return;
    m_monitor->ViewStyle = std::clamp(m_monitor->ViewStyle, 0, 3);
    setGeometry(
        QRect(QPoint(m_monitor->Left, m_monitor->Top), QPoint(m_monitor->Right, m_monitor->Bottom))
            .normalized()
            .intersected(QRect(QPoint(0, 0), ScreenSize()).adjusted(-50, -50, 50, 50)));
    SetViewStyle(m_monitor->ViewStyle);
    btnAutoZoom->setChecked(m_monitor->AutoZoom);
    spMain->setSizes({std::max(100, m_monitor->PanelWidth), std::max(200, width())});
    // The panel starts collapsed under auto-hide and opens at its stored width.
    const QSignalBlocker stumm(btnAutoHide);
    btnAutoHide->setChecked(m_monitor->AutoHide);
    if (m_monitor->AutoHide)
        spMain->setSizes({0, std::max(200, width())});
    btnGroupView->setChecked(m_monitor->Grouped);
    lvItems->SetGrouped(m_monitor->Grouped);
    UpdateButtons();
}

void TfoTrackingBase::Start()
{
    SetMapTypeName(m_monitor->MapType);
    SetStartCenter(m_monitor->Center);
    m_queries = std::make_unique<TrackingQueries>(m_connection, m_mandant);
    m_mapSettings = MapPage::LoadMapSettings(m_connection);
    SetMapSettings(m_mapSettings);
    lvItems->clear();
    AddCommand(cmdLoadDevices, {});
    tiCommand->start(100);
    ReleaseMapInit();
}

TMonitorCounts TfoTrackingBase::GetCounts() const
{
    TMonitorCounts c;
    for (int i = 0; i < lvItems->RowCount(); ++i) {
        const int g = std::clamp(Data(lvItems->Row(i)).Kind, 0, 4);
        ++c.Groups[g];
        ++c.Total;
    }
    c.Visible = isVisible();
    return c;
}

void TfoTrackingBase::CloseMonitor(bool deleteAll)
{
    m_queue.Clear();
    if (deleteAll)
        for (const int z : Assignments())
            AddCommand(cmdDeleteItem, {z});
    AddCommand(cmdCloseMonitor, {});
}

void TfoTrackingBase::RemoveAssignment(int zuweisung)
{
    AddCommand(cmdDeleteItem, {zuweisung});
}

void TfoTrackingBase::AddCommand(TMonitorCommand command, const QVariantList &parameters,
                                 int position)
{
    if (m_closing)
        return;
    if (m_queue.AddCommand(command, parameters, position))
        tiCommand->setInterval(1);
}

void TfoTrackingBase::CheckCommandQueue()
{
    if (m_busy || m_closing)
        return;
    TQueuedCommand c;
    if (!m_queue.Take(c))
        return;
    m_busy = true;
    trace(QStringLiteral("execute Command \"") + MonitorCommandName(c.Command) +
          QStringLiteral("\" ..."));
    Execute(c);
    m_busy = false;
    tiCommand->setInterval(100);
}

void TfoTrackingBase::RunCommands(int most)
{
    for (int i = 0; i < most && m_queue.Count() > 0 && !m_closing; ++i) {
        TQueuedCommand c;
        m_queue.Take(c);
        Execute(c);
    }
}

void TfoTrackingBase::Execute(const TQueuedCommand &c)
{
    CommandParameters p(c.Parameters);
    switch (c.Command) {
    case cmdLoadDevices:
        LadeObjekte(false);
        break;
    case cmdRefreshDisplay:
        RefreshDisplay(p.Boolean());
        break;
    case cmdAddItem: {
        const int z = p.Integer();
        const int pos = p.Integer();
        const int symbol = p.Integer();
        const int farbe = p.Integer();
        AddItem(z, pos, symbol, farbe, p.Integer());
        break;
    }
    case cmdDeleteItem:
        DeleteItem(p.Integer());
        break;
    case cmdInternalDragDrop: {
        const int anker = p.Integer();
        QList<int> ids;
        for (const QString &t : p.Text().split(QLatin1Char(','), Qt::SkipEmptyParts))
            ids << t.toInt();
        MoveItems(anker, ids);
        break;
    }
    case cmdExternalDragDrop: {
        const int quelle = p.Integer();
        const QString items = p.Text();
        const int pos = p.Integer();
        p.Integer();
        DropItems(quelle, items, pos, p.Boolean());
        break;
    }
    case cmdChangeSymbols:
        ChangeSymbols(p.Integer());
        break;
    case cmdChangeIconColor:
        ChangeIconColor(p.Integer());
        break;
    case cmdUpdateGeoLocations:
        UpdateGeoLocations(p.Boolean());
        break;
    case cmdCloseMonitor:
        m_closing = true;
        tiCommand->stop();
        tiUpdateMap->stop();
        deleteLater();
        break;
    }
}

void TfoTrackingBase::OnMapReady()
{
    fpMain->setEnabled(true);
    if (OnMapReadyCallback)
        OnMapReadyCallback(this);
    if (THvbMap *m = Map()) {
        m->EnableDragging(!btnAutoZoom->isChecked());
        m->SetOverviewMapOpen(m_monitor->OverviewMap);
        m->SetZoom(m_monitor->Zoom);
        m->SetCenter(m_monitor->Center);
    }
    UpdateStatusPanels();
    AddCommand(cmdRefreshDisplay, {true});
    tiUpdateMap->start(1000);
    if (m_monitor->TrackedZuweisung != 0)
        if (QTreeWidgetItem *i = ItemOf(m_monitor->TrackedZuweisung))
            Data(i).AutoTracking = true;
    m_monitor->TrackedZuweisung = 0;
    if (OnChanged)
        OnChanged(this);
}

void TfoTrackingBase::UpdateStatusPanels()
{
    const QList<QTreeWidgetItem *> auswahl = lvItems->SelectedRows();
    const TMonitorData *d = auswahl.size() == 1 ? &Data(auswahl.first()) : nullptr;
    const TDriverGrid g = BuildDriverGrid(d);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            Zeige(m_driverCells[r][c], g.Cells[r][c]);
    const TVehicleGrid v = BuildVehicleGrid(d);
    Zeige(m_vehicleCells[0], v.Moving);
    Zeige(m_vehicleCells[1], v.Speed);
    Zeige(m_vehicleCells[2], v.Odometer);
    Zeige(m_vehicleCells[3], v.EngineSpeed);
}

void TfoTrackingBase::RenumberItems()
{
    for (int i = 0; i < lvItems->RowCount(); ++i)
        Data(lvItems->Row(i)).ItemIndex = i;
}

void TfoTrackingBase::RebuildMonitorItems()
{
    m_monitor->Items.clear();
    for (int i = 0; i < lvItems->RowCount(); ++i) {
        const TMonitorData &d = Data(lvItems->Row(i));
        auto item = std::make_unique<TMonitorItem>();
        item->Zuweisung = d.Zuweisung;
        item->Gruppe = d.Gruppe;
        item->IconColor = d.IconColor;
        item->AvatarIndex = d.AvatarIndex;
        item->ItemIndex = i;
        m_monitor->Items.push_back(std::move(item));
    }
}

void TfoTrackingBase::UpdateButtons()
{
    QSet<int> arten;
    for (QTreeWidgetItem *i : lvItems->SelectedRows())
        arten.insert(Data(i).Kind);
    btnChangeSymbol->setEnabled(arten.size() == 1);
    acSymbolzuordnung->setEnabled(arten.size() == 1);
    btnTrash->setEnabled(!arten.isEmpty());
    acLoeschen->setEnabled(!arten.isEmpty());
    btnIconColor->setEnabled(!arten.isEmpty());
    acFarbe->setEnabled(!arten.isEmpty());
}

void TfoTrackingBase::SaveSettings()
{
    const QRect r = geometry();
    m_monitor->Left = r.left();
    m_monitor->Top = r.top();
    m_monitor->Right = r.right() + 1;
    m_monitor->Bottom = r.bottom() + 1;
    if (THvbMap *m = Map()) {
        m_monitor->Zoom = m->GetZoom();
        const TGeoPoint c = m->GetCenter();
        if (GeoPointValid(c) && (c.Lat != 0 || c.Lon != 0))
            m_monitor->Center = c;
        if (!m->GetMapType().isEmpty())
            m_monitor->MapType = m->GetMapType();
        m_monitor->OverviewMap = m->GetOverviewMapOpen();
    }
    m_monitor->AutoZoom = btnAutoZoom->isChecked();
    m_monitor->AutoHide = btnAutoHide->isChecked();
    m_monitor->Grouped = btnGroupView->isChecked();
    if (!btnAutoHide->isChecked() && !PanelCollapsed())
        m_monitor->PanelWidth = spMain->sizes().first();
    m_monitor->ViewStyle = lvItems->ViewStyle();
    m_monitor->TrackedZuweisung = 0;
    for (int i = 0; i < lvItems->RowCount(); ++i)
        if (Data(lvItems->Row(i)).AutoTracking) {
            m_monitor->TrackedZuweisung = Data(lvItems->Row(i)).Zuweisung;
            break;
        }
    RebuildMonitorItems();
    m_monitor->Benutzer = m_benutzer;
    m_monitor->Mandant = m_mandantID;
    m_monitor->Name = m_storeName;
    tuMonitore store(m_connection);
    if (!store.SaveMonitor(*m_monitor))
        trace(QStringLiteral("SaveMonitor: ") + store.GetFehlertext(), 3);
}

void TfoTrackingBase::closeEvent(QCloseEvent *event)
{
    // Closing by hand only hides a monitor; it ends through its close command.
    event->ignore();
    hide();
}

void TfoTrackingBase::showEvent(QShowEvent *event)
{
    TfoTelematikBase::showEvent(event);
    if (OnChanged)
        OnChanged(this);
}

void TfoTrackingBase::hideEvent(QHideEvent *event)
{
    TfoTelematikBase::hideEvent(event);
    if (OnChanged)
        OnChanged(this);
}

// The monitor window's menus: view styles, the object list's context menu with its symbol
// submenu, the symbol popup, the marker colour dialog, and the auto-hidden control panel.
#include "fo_TrackingBase.h"

#include "tm_symbols.h"
#include "tu_hcomplib_text.h"
#include "un_MonitorData.h"

#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace {

constexpr int AutoShowDelay = 350;
constexpr int AutoHideDelay = 1500;
/** Symbols per column of the symbol submenu. */
constexpr int SymbolsPerColumn = 5;

void CloseOpenMenus()
{
    while (QWidget *w = QApplication::activePopupWidget())
        w->close();
}

} // namespace

void TfoTrackingBase::InitMenus()
{
    InitViewStyleMenu();

    pmItems = new QMenu(this);
    pmItems->setObjectName(QStringLiteral("pmItems"));
    mmSymbolzuordnung = pmItems->addMenu(TranslateText(QStringLiteral("Symbolzuordnung ändern")));
    mmSymbolzuordnung->setObjectName(QStringLiteral("mmSymbolzuordnung"));
    acSymbolzuordnung = mmSymbolzuordnung->menuAction();
    acFarbe = pmItems->addAction(
        TranslateText(QStringLiteral("Farbe des Positionszeigers in der Karte ändern ...")));
    acFarbe->setObjectName(QStringLiteral("acFarbe"));
    connect(acFarbe, &QAction::triggered, this, [this] { ChooseIconColor(); });
    pmItems->addSeparator();
    acLoeschen = pmItems->addAction(
        TranslateText(QStringLiteral("ausgewählte Objekte aus der Liste löschen")));
    acLoeschen->setObjectName(QStringLiteral("acLoeschen"));
    connect(acLoeschen, &QAction::triggered, this, [this] { DeleteSelected(); });
    pmItems->addSeparator();
    acDetails = pmItems->addAction(
        TranslateText(QStringLiteral("Detailinformationen des Objektes anzeigen")));
    acDetails->setObjectName(QStringLiteral("acDetails"));
    acDetails->setCheckable(true);
    connect(acDetails, &QAction::triggered, this, [this] {
        if (m_mouseZuweisung != 0)
            ToggleInfoWindow(m_mouseZuweisung);
    });
    acVerfolgung =
        pmItems->addAction(TranslateText(QStringLiteral("automatische Verfolgung des Objekts")));
    acVerfolgung->setObjectName(QStringLiteral("acVerfolgung"));
    acVerfolgung->setCheckable(true);
    connect(acVerfolgung, &QAction::triggered, this, [this] {
        if (m_mouseZuweisung != 0)
            ToggleAutoTracking(m_mouseZuweisung);
    });
    lvItems->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvItems, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        PrepareItemsMenu(pos);
        pmItems->popup(lvItems->GlobalPos(pos));
    });

    // The symbol button's popup.
    pmChangeSymbol = new QMenu(this);
    pmChangeSymbol->setObjectName(QStringLiteral("pmChangeSymbol"));
    mmSymbolAendern = pmChangeSymbol->addMenu(TranslateText(QStringLiteral("Symbol ändern")));
    mmSymbolAendern->setObjectName(QStringLiteral("mmSymbolAendern"));
    pmChangeSymbol->addSeparator();
    QAction *loeschen = pmChangeSymbol->addAction(TranslateText(QStringLiteral("Löschen")));
    loeschen->setObjectName(QStringLiteral("acSymbolLoeschen"));
    connect(loeschen, &QAction::triggered, this, [this] { DeleteSelected(); });
    connect(btnChangeSymbol, &QToolButton::clicked, this, [this] {
        BuildSymbolMenu(mmSymbolAendern);
        pmChangeSymbol->popup(QCursor::pos());
    });
    connect(btnIconColor, &QToolButton::clicked, this, [this] { ChooseIconColor(); });

    // The list's keys: Del deletes the selection, Ctrl+A selects every row.
    lvItems->installEventFilter(this);
    lvItems->SymbolView()->installEventFilter(this);

    // Auto-hide: resting on the splitter opens the panel, leaving it closes the panel again.
    spMain->setCollapsible(0, true);
    spMain->setHandleWidth(8);
    spMain->handle(1)->installEventFilter(this);
    tiAutoShow = new QTimer(this);
    tiAutoShow->setObjectName(QStringLiteral("tiAutoShow"));
    tiAutoShow->setSingleShot(true);
    tiAutoShow->setInterval(AutoShowDelay);
    connect(tiAutoShow, &QTimer::timeout, this, [this] {
        if (btnAutoHide->isChecked())
            SetPanelCollapsed(false);
    });
    tiAutoHide = new QTimer(this);
    tiAutoHide->setObjectName(QStringLiteral("tiAutoHide"));
    tiAutoHide->setSingleShot(true);
    tiAutoHide->setInterval(AutoHideDelay);
    connect(tiAutoHide, &QTimer::timeout, this, [this] {
        if (btnAutoHide->isChecked())
            SetPanelCollapsed(true);
    });
    connect(btnAutoHide, &QToolButton::toggled, this, [this](bool an) {
        tiAutoShow->stop();
        tiAutoHide->stop();
        SetPanelCollapsed(an);
    });

    // The group headers show the first symbol of their group.
    QStringList gruppen;
    for (const char *g : ItemGroupHeaders)
        gruppen << QString::fromUtf8(g);
    lvItems->SetGroups(gruppen);
    for (int g = 1; g < TrackingSymbols::GroupCount; ++g)
        lvItems->SetGroupIcon(g, TrackingSymbols::Image(TrackingSymbols::GroupBase(g)));
    lvItems->headerItem()->setIcon(
        1, TrackingSymbols::Image(TrackingSymbols::GroupBase(4) + TrackingSymbols::StatusHeader));
}

void TfoTrackingBase::InitViewStyleMenu()
{
    pmViewStyle = new QMenu(this);
    pmViewStyle->setObjectName(QStringLiteral("pmViewStyle"));
    auto *gruppe = new QActionGroup(pmViewStyle);
    gruppe->setExclusive(true);
    for (const auto &v : ViewStyleDescriptions) {
        QAction *a = pmViewStyle->addAction(QString::fromUtf8(v.Caption));
        a->setObjectName(QStringLiteral("acViewStyle%1").arg(v.ViewStyle));
        a->setCheckable(true);
        a->setData(v.ViewStyle);
        gruppe->addAction(a);
        connect(a, &QAction::triggered, this, [this, style = v.ViewStyle] { SetViewStyle(style); });
    }
    btnDetail->setMenu(pmViewStyle);
}

void TfoTrackingBase::SetViewStyle(int style)
{
    style = std::clamp(style, 0, 3);
    for (QAction *a : pmViewStyle->actions())
        a->setChecked(a->data().toInt() == style);
    lvItems->SetViewStyle(style);
    m_monitor->ViewStyle = style;
}

void TfoTrackingBase::PrepareItemsMenu(const QPoint &pos)
{
    QTreeWidgetItem *zeile = lvItems->RowAt(pos);
    m_mouseZuweisung = zeile ? Data(zeile).Zuweisung : 0;
    BuildSymbolMenu(mmSymbolzuordnung);
    UpdateButtons();
    acDetails->setEnabled(zeile != nullptr);
    acVerfolgung->setEnabled(zeile != nullptr);
    acDetails->setChecked(zeile && Data(zeile).InfoOpened > 0);
    acVerfolgung->setChecked(zeile && Data(zeile).AutoTracking);
}

void TfoTrackingBase::BuildSymbolMenu(QMenu *menu)
{
    // One image per symbol of the first selected row's kind, a new column after every five.
    menu->clear();
    const QList<QTreeWidgetItem *> auswahl = lvItems->SelectedRows();
    if (auswahl.isEmpty())
        return;
    const int art = Data(auswahl.first()).Kind;
    const int basis = TrackingSymbols::GroupBase(art);
    const int anzahl = TrackingSymbols::SymbolCount(art);
    auto *feld = new QWidget(menu);
    feld->setObjectName(QStringLiteral("Symbole"));
    auto *raster = new QGridLayout(feld);
    raster->setContentsMargins(2, 2, 2, 2);
    raster->setSpacing(1);
    for (int i = 0; i < anzahl; ++i) {
        auto *a = new QAction(TrackingSymbols::Image(basis + i), QString(), feld);
        a->setObjectName(QStringLiteral("acSymbol%1").arg(basis + i));
        a->setData(basis + i);
        connect(a, &QAction::triggered, this, [this, index = basis + i] {
            CloseOpenMenus();
            AddCommand(cmdChangeSymbols, {index});
        });
        auto *b = new QToolButton(feld);
        b->setDefaultAction(a);
        b->setIconSize(QSize(32, 32));
        b->setAutoRaise(true);
        raster->addWidget(b, i % SymbolsPerColumn, i / SymbolsPerColumn);
    }
    auto *wa = new QWidgetAction(menu);
    wa->setDefaultWidget(feld);
    menu->addAction(wa);
}

void TfoTrackingBase::ChooseIconColor()
{
    const QList<QTreeWidgetItem *> auswahl = lvItems->SelectedRows();
    if (auswahl.isEmpty())
        return;
    QColorDialog d(ColourOfValue(Data(auswahl.first()).IconColor), this);
    d.setObjectName(QStringLiteral("ColorDialog"));
    d.setOption(QColorDialog::DontUseNativeDialog);
    for (int i = 0; i < int(std::size(IconColorCustomColours)); ++i)
        QColorDialog::setCustomColor(i, ColourOfValue(IconColorCustomColours[i]));
    d.move(QCursor::pos());
    if (d.exec() == QDialog::Accepted)
        AddCommand(cmdChangeIconColor, {ValueOfColour(d.selectedColor())});
}

void TfoTrackingBase::DeleteSelected()
{
    for (QTreeWidgetItem *i : lvItems->SelectedRows())
        AddCommand(cmdDeleteItem, {Data(i).Zuweisung});
}

void TfoTrackingBase::ToggleAutoTracking(int zuweisung)
{
    if (QTreeWidgetItem *i = ItemOf(zuweisung))
        Data(i).AutoTracking = !Data(i).AutoTracking;
}

bool TfoTrackingBase::PanelCollapsed() const
{
    const QList<int> s = spMain->sizes();
    return !s.isEmpty() && s.first() == 0;
}

void TfoTrackingBase::SetPanelCollapsed(bool collapsed)
{
    const QList<int> s = spMain->sizes();
    if (s.size() < 2 || PanelCollapsed() == collapsed)
        return;
    const int gesamt = s.at(0) + s.at(1);
    if (collapsed) {
        // The panel opens again at the width it had.
        if (s.first() > 0)
            m_monitor->PanelWidth = s.first();
        spMain->setSizes({0, gesamt});
    } else {
        const int breite = std::clamp(m_monitor->PanelWidth, 100, std::max(100, gesamt - 100));
        spMain->setSizes({breite, std::max(0, gesamt - breite)});
    }
}

bool TfoTrackingBase::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == lvItems || watched == lvItems->SymbolView()) &&
        event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            DeleteSelected();
            return true;
        }
        if (k->matches(QKeySequence::SelectAll)) {
            for (int i = 0; i < lvItems->RowCount(); ++i)
                lvItems->Row(i)->setSelected(true);
            return true;
        }
    }
    if (spMain->count() > 1 && watched == spMain->handle(1)) {
        if (event->type() == QEvent::Enter && btnAutoHide->isChecked()) {
            tiAutoHide->stop();
            if (PanelCollapsed())
                tiAutoShow->start();
        } else if (event->type() == QEvent::Leave && btnAutoHide->isChecked()) {
            tiAutoShow->stop();
            const bool zumPanel =
                !PanelCollapsed() &&
                paControl->rect().contains(paControl->mapFromGlobal(QCursor::pos()));
            if (!PanelCollapsed() && !zumPanel)
                tiAutoHide->start();
        }
    }
    return TfoTelematikBase::eventFilter(watched, event);
}

/*
 * Builds the window that sets one day of tachograph activities beside the GPS positions of the
 * same day, in three grids, three time bars and a map. The constructor creates the widgets;
 * loading starts when the OnMapInit callback leads through AfterBaseFormInit to ShowAllData. That
 * method fills the tachograph bar, loads and filters the map positions, derives the GPS bar from
 * them and the merged bar from both, and then builds the grids from the events in the bars. The
 * order matters, because each stage reads what the one before left in a bar or a member. m_bereit
 * is false while this runs and keeps mouse moves from touching half-built data.
 */
#include "fo_AuswertungNMEA.h"
#include "fo_AuswertungNMEA_p.h"

#include "C2000C.h"
#include "C2001C.h"
#include "ThreadProgressBar.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"
#include "upAuswertungNMEA_logic.h"
#include "upHvbMap.h"
#include "uplang.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace AuswertungNMEA;

namespace {

struct TRecGridColumn
{
    // An empty title stays untranslated; the width counts capital M of the grid's font.
    const char *Titel;
    int Breite;
    std::uint8_t Ausrichtung; // 0 left, 1 right, 2 centre
    std::uint8_t Art;
};

// The position in this table is the column number that buildGrid writes to. The count 8 is
// repeated in the loops of SetupGrid and buildGrid, so a new column has to be added there as well.
constexpr std::array<TRecGridColumn, 8> Spalten{{{"", 3, 2, ckText},
                                                 {"Typ", 3, 2, ckText},
                                                 {"von", 4, 1, ckTime},
                                                 {"bis", 4, 1, ckTime},
                                                 {"Dauer", 4, 1, 8},
                                                 {"km", 6, 1, ckFloat},
                                                 {"Km/h", 4, 1, ckFloat},
                                                 {"Adresse", 80, 0, ckText}}};

QString dauerText(double tage)
{
    const int minuten = int(std::lround(tage * 1440));
    return QString::asprintf("%2.1d:%2.2d", minuten / 60, minuten % 60);
}

} // namespace

// Only builds and connects; no activities or positions are read here. The master record comes in
// through SetStammArt and SetStammID.
TfoAuswertungNMEA::TfoAuswertungNMEA(const WindowSession &session, QWidget *parent,
                                     THvbConnection *connection)
    : TfoTelematikBase(session, parent), m_connection(connection),
      m_stamm(std::make_unique<TObjUniEreignis>())
{
    setObjectName(QStringLiteral("foAuswertungNMEA"));
    setWindowTitle(uebersetzt("DRO|VANA Auswertung von GPS-Daten [07200]"));
    setMinimumSize(250, 650);
    // The day is loaded from this callback, so m_dtg, m_quelle and m_zeitmodus must have their
    // values before it fires.
    OnMapInit = [this](TfoTelematikBase *) { AfterBaseFormInit(); };

    auto *lay = new QVBoxLayout(paControl);
    auto *kopf = new QHBoxLayout;
    laStammArt = new QLabel(paControl);
    laStammArt->setObjectName(QStringLiteral("laStammArt"));
    laStammName = new QLabel(paControl);
    laStammName->setObjectName(QStringLiteral("laStammName"));
    kopf->addWidget(laStammArt);
    kopf->addWidget(laStammName, 1);
    lay->addLayout(kopf);
    CreateDetails(paControl);
    lay->addWidget(gbDaten);

    rcDisplay = new QTabWidget(paControl);
    rcDisplay->setObjectName(QStringLiteral("rcDisplay"));
    // The index 0, 1, 2 is shared by the tab, m_grids, m_views, m_zeilen and m_objekte. The bars
    // in m_balken follow another order: GPS, tachograph, merged.
    const char *seiten[3] = {"rcMerged", "rcGPS", "rcBoth"};
    const char *gridNamen[3] = {"sgMerged", "sgGPS", "sgBoth"};
    // A tab's text takes "&&" for one ampersand, as a caption does.
    const QString titel[3] = {uebersetzt("(D)TCO"), uebersetzt("GPS"), uebersetzt("GPS && (D)TCO")};
    for (int i = 0; i < 3; ++i) {
        // The window is the parent of the grid, while the view belongs to its tab page.
        m_grids[std::size_t(i)] = new THStringGrid(this);
        auto *seite = new QWidget(rcDisplay);
        seite->setObjectName(QLatin1String(seiten[i]));
        seite->setProperty("tag", i);
        auto *sl = new QVBoxLayout(seite);
        sl->setContentsMargins(0, 0, 0, 0);
        auto *v = new THStringGridView(seite);
        v->setObjectName(QLatin1String(gridNamen[i]));
        v->SetGrid(m_grids[std::size_t(i)]);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setContextMenuPolicy(Qt::CustomContextMenu);
        // Both objects need the filter: in a scroll area mouse events arrive at the viewport, key
        // events at the view itself. Mouse tracking delivers moves without a pressed button too.
        v->installEventFilter(this);
        v->viewport()->installEventFilter(this);
        v->viewport()->setMouseTracking(true);
        sl->addWidget(v);
        m_views[std::size_t(i)] = v;
        rcDisplay->addTab(seite, titel[i]);
        SetupGrid(i);
        connect(v, &QAbstractItemView::clicked, this, [this, i] { sgDoOnClick(i); });
        connect(v, &QWidget::customContextMenuRequested, this,
                [this, v](const QPoint &p) { pmGrid->popup(v->viewport()->mapToGlobal(p)); });
    }
    // Connected only after the pages are in, because adding the first tab already emits
    // currentChanged, at a time when the time bars don't exist yet.
    connect(rcDisplay, &QTabWidget::currentChanged, this, [this] { rcDisplayChange(); });
    lay->addWidget(rcDisplay, 1);

    auto *optionen = new QHBoxLayout;
    cbDiaUnten = new QCheckBox(uebersetzt("Diagrammanzeige unten"), paControl);
    cbDiaUnten->setObjectName(QStringLiteral("cbDiaUnten"));
    cbMapRight = new QCheckBox(uebersetzt("Karte rechts anzeigen"), paControl);
    cbMapRight->setObjectName(QStringLiteral("cbMapRight"));
    cbAutoPositionMove = new QCheckBox(uebersetzt("Karte und Zeitstrahl synchron."), paControl);
    cbAutoPositionMove->setObjectName(QStringLiteral("cbAutoPositionMove"));
    for (QCheckBox *c : {cbDiaUnten, cbMapRight, cbAutoPositionMove}) {
        // Set before toggled is connected, so the initial state doesn't call ArrangePanels before
        // the bars are created.
        c->setChecked(true);
        c->setProperty("SaveProperty", true); // kept per user
        optionen->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { ArrangePanels(); });
    }
    lay->addLayout(optionen);

    paDiagramm = new QWidget(paControl);
    paDiagramm->setObjectName(QStringLiteral("paDiagramm"));
    paDiagramm->setMinimumHeight(3 * 70);
    paDiagramm->installEventFilter(this);
    paDaten->installEventFilter(this);
    const char *bars[3] = {"tbGPS", "tbTCO", "tbMerged"};
    // Pointers to the members let the loop fill tbGPS, tbTCO and tbMerged. They are set before
    // SetupTimeBar and the connections use the bar.
    TTimeBar **ziele[3] = {&tbGPS, &tbTCO, &tbMerged};
    for (int i = 0; i < 3; ++i) {
        auto *b = new TTimeBar(paDiagramm);
        b->setObjectName(QLatin1String(bars[i]));
        *ziele[i] = b;
        m_balken[std::size_t(i)].Bar = b;
        SetupTimeBar(b, i != 1);
        TBalken &r = m_balken[std::size_t(i)];
        // The markers are created hidden at time 0. Their handles are kept, so later moves change
        // the existing shape and don't add another.
        r.Cursor = b->Core().AddMarkerShape(0, CursorFarbe, 0, 0, false);
        r.Streckenanfang = b->Core().AddMarkerShape(0, StreckenanfangFarbe, 0, 0, false);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &TTimeBarBase::MouseMove, this, [this, b](Qt::KeyboardModifiers, int x, int y) {
            if (m_animation || !m_bereit)
                return;
            // Only the latest bar and point are remembered, so several moves before the timer
            // fires end in one update.
            m_mausBalken = b;
            m_mausPunkt = QPoint(x, y);
            // The time under the mouse is read with the scale of the bar it is over and written to
            // all three cursors, which keeps them on the same moment. In a hidden bar the marker
            // is moved but stays invisible.
            for (TBalken &z : m_balken)
                z.Bar->Core().ChangeMarkerShape(z.Cursor, CursorFarbe, b->Bar().PosToTime(false, x),
                                                b->Bar().PosToTime(false, x), z.Bar->isVisible());
            // Both calls restart a pending single shot. start(1) also sets the interval to 1 ms,
            // whereas start() uses the interval the timer has at that moment.
            if (m_strahlLaeuft)
                StrahlUpdateTimer->start();
            else
                StrahlUpdateTimer->start(1);
        });
        connect(b, &TTimeBarBase::DoubleClicked, this, [this] {
            pmMarkierungOnOff(false);
            m_popupBalken = nullptr;
            StartStopAnimation();
        });
        connect(b, &QWidget::customContextMenuRequested, this, [this, b](const QPoint &p) {
            SetPopupPunkt(b, p);
            pmDiagramm->popup(b->mapToGlobal(p));
        });
    }
    lay->addWidget(paDiagramm);
    // Lies over the bars without being in a layout; both branches of ShowAllData hide it.
    paWarten = new QLabel(uebersetzt("Bitte einen Moment Geduld, die Anzeige wird aufgebaut ..."),
                          paDiagramm);
    paWarten->setObjectName(QStringLiteral("paWarten"));
    paWarten->setAlignment(Qt::AlignCenter);
    paWarten->setWordWrap(true);
    paWarten->setAutoFillBackground(true);
    paWarten->setCursor(Qt::WaitCursor);
    QFont fett = paWarten->font();
    fett.setBold(true);
    fett.setItalic(true);
    paWarten->setFont(fett);
    paControl->setMinimumSize(240, 345);
    paControl->resize(500, paControl->height());

    tiAnimation = new QTimer(this);
    tiAnimation->setObjectName(QStringLiteral("tiAnimation"));
    tiAnimation->setInterval(100);
    // Single shot, so the next animation step comes only when the timer is started again and slow
    // steps can't pile up.
    tiAnimation->setSingleShot(true);
    connect(tiAnimation, &QTimer::timeout, this, &TfoAuswertungNMEA::tiAnimationTimer);
    GridUpdateTimer = new QTimer(this);
    GridUpdateTimer->setObjectName(QStringLiteral("GridUpdateTimer"));
    GridUpdateTimer->setSingleShot(true);
    GridUpdateTimer->setInterval(10);
    connect(GridUpdateTimer, &QTimer::timeout, this, [this] {
        const auto &zeilen = m_zeilen[std::size_t(m_gridIndex)];
        // The rows may have been rebuilt, and become fewer, between the start of the timer and its
        // shot, so the remembered row is checked here again.
        if (m_gridZeile < 0 || m_gridZeile >= int(zeilen.size()))
            return;
        const std::vector<TBalken *> sichtbar = SichtbareBalken();
        if (sichtbar.empty())
            return;
        // One x serves all visible bars: it is worked out on the first of them, and loading gives
        // all three the same display range.
        TTimeBar *erster = sichtbar.front()->Bar;
        const int x =
            int(std::ceil(erster->Bar().TimeToPos(zeilen[std::size_t(m_gridZeile)].Beginn)));
        for (TBalken *b : sichtbar)
            ProcessTimeBarView(b->Bar, x, false, 0);
    });
    StrahlUpdateTimer = new QTimer(this);
    StrahlUpdateTimer->setObjectName(QStringLiteral("StrahlUpdateTimer"));
    StrahlUpdateTimer->setSingleShot(true);
    StrahlUpdateTimer->setInterval(1);
    connect(StrahlUpdateTimer, &QTimer::timeout, this, &TfoAuswertungNMEA::DoStrahlUpdate);

    CreateMenus();
    const QList<QLabel *> panels = StatusPanels();
    // Either label stays null when the status bar has too few panels, so each use tests for it.
    laStatus1 = panels.size() > 1 ? panels[1] : nullptr;
    laStatus2 = panels.size() > 2 ? panels[2] : nullptr;
    if (!panels.isEmpty())
        panels[0]->setFixedWidth(300);
    if (laStatus1)
        laStatus1->setFixedWidth(150);
    resize(1100, 800);
}

TfoAuswertungNMEA::~TfoAuswertungNMEA()
{
    // Timer and search are stopped while the members still exist; these are destroyed before the
    // base class deletes child objects such as the timer and the grids.
    tiAnimation->stop();
    stopSearch();
    for (THStringGrid *g : m_grids)
        g->SetRowCount(2);
}

// With tempo false the bar gets no speed scale and another layer position; the constructor passes
// that for the tachograph bar alone.
void TfoAuswertungNMEA::SetupTimeBar(TTimeBar *bar, bool tempo)
{
    bar->SetHintsEnabled(false);
    bar->setMinimumHeight(50);
    bar->AddArea(ttbGraph);
    bar->AddArea(ttbTimeLine, 16);
    bar->SetAreaPos(ttbTimeLine, 1);
    bar->Core().SetShowCursorWithLine(false);
    bar->Core().SetGraphBarOpacity(80);
    if (tempo) {
        bar->SetLayerPos(2, 1);
        bar->Params().GraphSpeedMax = 120;
        bar->Params().GraphSpeedLine = 90;
    } else {
        bar->SetLayerPos(2, 0); // the tachograph bar has no speeds
    }
}

void TfoAuswertungNMEA::SetupGrid(int index)
{
    THStringGrid *grid = m_grids[std::size_t(index)];
    grid->SetColCount(8);
    // The header and one empty row; buildGrid keeps the same minimum when there is nothing to
    // show.
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    const QFontMetrics fm(grid->Font());
    for (int c = 0; c < 8; ++c) {
        const TRecGridColumn &s = Spalten[std::size_t(c)];
        grid->SetColWidths(c, fm.horizontalAdvance(QString(s.Breite, QLatin1Char('M'))));
        grid->SetCells(c, 0, *s.Titel ? uebersetzt(s.Titel) : QString());
        if (THColumnInfo *h = grid->GetCell(c, 0)) {
            h->Alignment = s.Ausrichtung;
            h->Kind = s.Art;
        }
    }
    // Drawn once, at the first grid, and shared by all three. buildGrid stores pointers to these
    // images in the cells, so the map must not be refilled while a grid shows them.
    if (m_symbole.empty()) {
        // The map panel's images of the activity kinds, on the grid's colour.
        const QSize groesse(16, 16);
        const auto symbol = [&groesse](int art) {
            return DrawActivitySymbol(art, groesse, Qt::white);
        };
        const QImage imPause = symbol(0), imBereitschaft = symbol(1), imArbeit = symbol(2),
                     imLenkzeit = symbol(3), imUnbekannt = symbol(4), imManuell = symbol(5),
                     imStandZeit = symbol(9);
        // Kind 8 takes the drawing of symbol 9. Kinds 6 and 7 have no entry, so their rows get no
        // icon.
        m_symbole = {{0, imPause},     {1, imBereitschaft}, {2, imArbeit},   {3, imLenkzeit},
                     {4, imUnbekannt}, {5, imManuell},      {8, imStandZeit}};
    }
}

// An empty suche leaves m_eigeneSuche false. The values are only stored here; no search is started
// or repeated.
void TfoAuswertungNMEA::SetAdresssuche(TGeoSearchThread::Suche suche, int minGenauigkeit,
                                       int maxGenauigkeit)
{
    m_adresssuche = std::move(suche);
    m_minGenauigkeit = minGenauigkeit;
    m_maxGenauigkeit = maxGenauigkeit;
    m_eigeneSuche = m_adresssuche != nullptr;
}

// Stores the mode for the next load and changes the label; rows already shown keep their times.
// Pass 0 or 1: the label takes any value but 0 as local time, while loading and the conversion
// back to UTC test for 1.
void TfoAuswertungNMEA::SetZeitanzeige(int modus)
{
    m_zeitmodus = modus;
    if (laStatus1)
        laStatus1->setText(QStringLiteral(" ") + (modus == 0
                                                      ? uebersetzt("Zeiten in UTC-Zeit")
                                                      : uebersetzt("Zeiten in lokaler Zeit")));
}

void TfoAuswertungNMEA::SetFarben(const TRecTaetigkeitsFarben &farben)
{
    for (TTimeBar *b : {tbGPS, tbTCO, tbMerged})
        for (int i = 0; i < 5; ++i)
            b->Core().SetGraphBarColor(i, WindowsFarbeNachRgb(farben.Farbe[std::size_t(i)]));
}

// Reloads at once, as SetStammID does. When both change, the first call reads the new kind with
// the old ID, and the second call clears that result again.
void TfoAuswertungNMEA::SetStammArt(bool fahrzeug)
{
    m_fahrzeug = fahrzeug;
    loadMasterRecord();
}

void TfoAuswertungNMEA::SetStammID(int id)
{
    m_stammID = id;
    loadMasterRecord();
}

// Clears the record and the name first, so an ID of 0 or below, no connection or a failed read
// leaves both empty. buildGrid copies m_stamm into its row objects, so a later change doesn't
// reach rows that are already built.
void TfoAuswertungNMEA::loadMasterRecord()
{
    laStammArt->setText(m_fahrzeug ? uebersetzt("Fahrzeug") : uebersetzt("Fahrer"));
    m_stamm->Clear();
    laStammName->clear();
    if (m_stammID <= 0 || !m_connection)
        return;
    if (m_fahrzeug) {
        tuFahrzeuge f(m_connection);
        f.ID = m_stammID;
        f.ReadSatz();
        if (f.GetFehlercode() != 0)
            return;
        m_stamm->ID = m_stammID;
        m_stamm->RegLand = f.Rec.RegLand;
        m_stamm->RegNr = f.Rec.RegNr.trimmed();
        m_stamm->VIN = f.Rec.VIN.trimmed();
        laStammName->setText(GetNationText(f.Rec.RegLand) + QStringLiteral(" / ") + m_stamm->RegNr +
                             QStringLiteral(" / ") + m_stamm->VIN);
    } else {
        tuKarten k(m_connection);
        k.ID = m_stammID;
        k.ReadSatz();
        if (k.GetFehlercode() != 0)
            return;
        // A driver is identified by the card, so ID_Karte is set and ID stays cleared; for a
        // vehicle it is the reverse.
        m_stamm->ID_Karte = m_stammID;
        m_stamm->Kartennummer = k.Rec.Kartennummer.trimmed();
        m_stamm->Nachname = k.Rec.Nachname.trimmed();
        m_stamm->Vorname = k.Rec.Vorname.trimmed();
        m_stamm->Name = UniEreignisName(m_stamm->Nachname, m_stamm->Vorname);
        laStammName->setText(m_stamm->Name + QStringLiteral(" / ") + m_stamm->Kartennummer);
    }
}

void TfoAuswertungNMEA::AfterBaseFormInit()
{
    const double tag = std::floor(m_dtg.Tag);
    // The range ends one millisecond before midnight, so an event at 0:00 of the next day lies
    // outside. A Tag of 45000.6 is cut to 45000 and shown up to 23:59:59.999 of that day.
    ShowAllData(m_quelle, tag, tag + (86400.0 - 0.001) / 86400.0);
}

// Fills the tachograph bar and the activity lists for takeArchiveDetails. Bar and lists are
// emptied first, so each early return leaves no events, which ShowAllData recognises and answers
// by disabling two tabs.
void TfoAuswertungNMEA::ReadTCOData(TDateTime von, TDateTime bis)
{
    TimeViewCore &c = tbTCO->Core();
    c.ClearEvents();
    c.SetDisplayRange(von, bis);
    m_daten.reset();
    m_kartenTaetigkeiten.clear();
    m_feTaetigkeiten.clear();
    if (m_dtg.Dateiname.isEmpty())
        return;
    if (!QFileInfo::exists(m_dtg.Dateiname)) {
        ShowUserMessage(68, mtError, {mbOK});
        return;
    }
    if (laStatus2 && LanguageCode().isEmpty()) {
        laStatus2->clear();
        if (m_dtg.Dateiname.contains(QStringLiteral("_REP")))
            laStatus2->setText(uebersetzt("Datei nicht EU-konform !"));
    }
    // Handed to the conversion below and read afterwards for the activity lists, so those can be
    // built only after that call has succeeded.
    m_daten = std::make_unique<TDTGDaten>(m_connection);
    const std::unique_ptr<TObjSchaublatt> sb =
        GetDTGDateiAsSchaublatt(m_dtg, m_zeitmodus, false, m_daten.get(), m_connection);
    if (!sb) {
        Debug(QStringLiteral("Fehler beim Einlesen der Schaublattdaten !"));
        return;
    }
    // The lists the merged rows take their details from, joined where one activity was
    // recorded in pieces; the disc above was converted from them as they were loaded.
    if (IstKartenArt(m_dtg.Art)) {
        m_kartenTaetigkeiten = cardActivities(*m_daten);
        compactCardActivities(m_kartenTaetigkeiten);
    } else if (IstFEArt(m_dtg.Art)) {
        m_feTaetigkeiten = vehicleUnitActivities(*m_daten);
        compactVehicleUnitActivities(m_feTaetigkeiten);
    }
    c.BeginUpdate();
    ShowSchaublattInTimeBar(*sb, &c);
    c.JoinEvents(true, true, 0);
    // Repeated after the events are in, so the bar ends on the requested range whatever the
    // filling did to it.
    c.SetDisplayRange(von, bis);
    c.EndUpdate();
}

// Turns pairs of fixes into speed segments. It needs a map with loaded positions and m_roheFixe
// set beforehand; ShowAllData sees to both and calls it only when positions were found.
void TfoAuswertungNMEA::ReadGPSData(TDateTime von, TDateTime bis)
{
    TimeViewCore &c = tbGPS->Core();
    c.ClearEvents();
    c.SetDisplayRange(von, bis);
    c.BeginUpdate();
    TNMEAList &p = Map()->Positions();
    // Counts the points still in use after filtering, for the debug line only.
    int punkte = 0;
    for (int i = 0; i < p.Count(); ++i)
        punkte += p[i].Used != 0 ? 1 : 0;
    for (const auto &[a, b] : GpsAbschnitte(p, m_roheFixe))
        c.CalcSpeedSegment({a.Zeit, a.Lat, a.Lon, a.Alt}, {b.Zeit, b.Lat, b.Lon, b.Alt}, 1.0);
    c.EndUpdate();
    Debug(QStringLiteral("ReadGPSData: %1 Punkte, %2 Ereignisse").arg(punkte).arg(c.EventCount()));
}

// Reads the events of the other two bars, so it must run after ReadTCOData and ReadGPSData.
void TfoAuswertungNMEA::ReadMergedData(TDateTime von, TDateTime bis)
{
    TimeViewCore &m = tbMerged->Core();
    m.ClearEvents();
    m.SetDisplayRange(von, bis);
    m.BeginUpdate();
    for (const TZeitEreignis &z : MergeTCOUndGPS(Ereignisse(tbTCO), Ereignisse(tbGPS))) {
        // An event without positions gets GeoNoValue at both ends, as 0/0 would be a real place on
        // the map. The altitudes are passed on as they are.
        const TTBValuePair lat{z.HatPositionen ? z.LatBeginn : GeoNoValue,
                               z.HatPositionen ? z.LatEnde : GeoNoValue};
        const TTBValuePair lon{z.HatPositionen ? z.LonBeginn : GeoNoValue,
                               z.HatPositionen ? z.LonEnde : GeoNoValue};
        const TTBValuePair alt{z.AltBeginn, z.AltEnde};
        m.AddEvent(0, z.Art, z.Beginn, z.Ende, z.Strecke, &lat, &lon, &alt, false, QString(), 0,
                   QString(), -1, 0, std::uint8_t(z.Flags));
    }
    m.EndUpdate();
}

// Loads a source for the given range and refreshes bars, grids and map. Can be called again: the
// results of the earlier load are dropped before the new ones arrive.
void TfoAuswertungNMEA::ShowAllData(int quelle, TDateTime von, TDateTime bis)
{
    Debug(QStringLiteral("Google Maps Version = ") + GetMapApiText());
    Debug(QStringLiteral("ShowAllData: Anfang"));
    startProgress();
    m_bereit = false;
    // The search is stopped before the list of places collected for it is emptied.
    stopSearch();
    m_orte.clear();
    ReadTCOData(von, bis);
    const bool ohneTCO = tbTCO->Core().EventCount() == 0;
    // Changing or disabling the current tab would call rcDisplayChange, while bars and grids still
    // hold the earlier load. It is called on purpose once the grids are built.
    rcDisplay->blockSignals(true);
    if (ohneTCO)
        rcDisplay->setCurrentIndex(1);
    rcDisplay->setTabEnabled(0, !ohneTCO);
    rcDisplay->setTabEnabled(2, !ohneTCO);
    rcDisplay->blockSignals(false);
    // A bar's caption has no mnemonics: "&&" of a tab text stays one ampersand.
    const auto ohneKuerzel = [this](int i) {
        return rcDisplay->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
    };
    tbGPS->Core().SetCaption(ohneKuerzel(1) + QStringLiteral("-") + uebersetzt("Daten"));
    tbTCO->Core().SetCaption(ohneKuerzel(0) + QStringLiteral("-") + uebersetzt("Daten"));
    // Takes over the caption set one line above, so it has to come after it.
    tbMerged->Core().SetCaption(tbTCO->Params().Caption);
    THvbMap *map = Map();
    // Without a map or with a negative quelle nothing is loaded, and the count 0 leads to the
    // branch without positions.
    const int anzahl = map && quelle >= 0
                           ? map->LoadPositions(m_connection, quelle, m_zeitmodus == 1, von, bis)
                           : 0;
    Debug(QStringLiteral("Map.ReadDataFromDatabase: %1 GeoDaten gelesen").arg(anzahl));
    tbGPS->Core().ClearEvents();
    tbGPS->Core().SetDisplayRange(von, bis);
    tbMerged->Core().ClearEvents();
    tbMerged->Core().SetDisplayRange(von, bis);
    if (map && anzahl > 0) {
        // Copied before BuildTracks and FilterTime thin the positions out, because ReadGPSData
        // works with the unfiltered fixes as well. They are released right after it.
        m_roheFixe = GpsFixe(map->Positions());
        Debug(QStringLiteral("Map.ApplyDefaultFilterAndFindTracks: %1 Punkte entfernt")
                  .arg(map->BuildTracks()));
        // Times are in days, so 10.0 / 86400.0 stands for ten seconds.
        Debug(QStringLiteral("Map.Data.FilterTime: %1 Punkte ausgefiltert")
                  .arg(map->Positions().FilterTime(false, 10.0 / 86400.0)));
        ReadGPSData(von, bis);
        m_roheFixe = {};
        // The average counts events of kind 3 only. 40 km in an event of 1/48 day, half an hour,
        // give 80 km/h; without such time the result is 0 and nothing is divided by zero.
        double km = 0, stunden = 0;
        for (const TZeitEreignis &e : Ereignisse(tbGPS))
            if (e.Art == 3) {
                km += e.Strecke;
                stunden += (e.Ende - e.Beginn) * 24;
            }
        m_durchschnitt = stunden > 0 ? km / stunden : 0;
        ReadMergedData(von, bis);
        map->Positions().MarkAll();
        paWarten->hide();
        m_bereit = true;
        // Grid 0 shows the merged events with details from the archive file; grids 1 and 2 are
        // both built from the GPS bar.
        buildGrid(0, tbMerged, false);
        buildGrid(1, tbGPS, true);
        buildGrid(2, tbGPS, true);
        for (const auto &zeilen : m_zeilen)
            for (const TAktivitaetsZeile &z : zeilen) {
                // Collects each place once for the address search, taking only valid points whose
                // accuracy is still -1. Grids 1 and 2 come from the same events, so their places
                // would otherwise be listed twice. Exact comparison finds repeats, not places
                // lying close together.
                if (z.Genauigkeit != -1 || !GeoPointValid({z.Lat, z.Lon}))
                    continue;
                const bool bekannt = std::any_of(m_orte.begin(), m_orte.end(), [&](auto &o) {
                    return o.Position.Lat == z.Lat && o.Position.Lon == z.Lon;
                });
                if (!bekannt)
                    m_orte.push_back({{z.Lat, z.Lon}, -1, QString()});
            }
        rcDisplayChange();
        // The cursor starts at the first position that is left, and every visible bar is moved
        // there by its own scale.
        m_cursor = map->Positions().First().Time;
        for (TBalken &b : m_balken) {
            const int x = int(std::lround(b.Bar->Bar().TimeToPos(m_cursor)));
            if (b.Bar->isVisible())
                ProcessTimeBarView(b.Bar, x, false, 0);
        }
        buildAccuracy();
        startSearch();
        // The map has to be ready before the calls that show positions and draw tracks.
        map->WaitForMap();
        map->ShowAllPositions();
        map->ShowStartPosition();
        map->DrawTracks(0.75);
    } else {
        m_durchschnitt = 0;
        paWarten->hide();
        m_bereit = true;
        // The GPS and merged bars were emptied above, so this also clears away rows of an earlier
        // load.
        for (int i = 0; i < 3; ++i)
            buildGrid(i, i == 0 ? tbMerged : tbGPS, i != 0);
        rcDisplayChange();
    }
    if (map)
        map->ShowAllPositions();
    stopProgress();
    Debug(QStringLiteral("ShowAllData: Ende"));
}

// Ends a running indicator first, so there is never more than one on the panel. Without status
// panels nothing is shown.
void TfoAuswertungNMEA::startProgress()
{
    stopProgress();
    const QList<QLabel *> panels = StatusPanels();
    if (panels.isEmpty())
        return;
    QLabel *panel = panels[0];
    // A navy segment of 10 % of the panel over its face, 1/250 of the width every 30 ms.
    m_fortschritt = new TAnimationThread(panel, panel->rect().adjusted(1, 1, -1, -1),
                                         panel->palette().color(QPalette::Window),
                                         QColor(0, 0, 128), 250, 30, 10);
}

// Can be called with nothing running: Fortschritt then returns null and only the pointer is reset.
void TfoAuswertungNMEA::stopProgress()
{
    if (TAnimationThread *a = Fortschritt())
        a->Terminate();
    m_fortschritt = nullptr;
}

TAnimationThread *TfoAuswertungNMEA::Fortschritt() const
{
    return qobject_cast<TAnimationThread *>(m_fortschritt.data());
}

// Rebuilds one grid from the events of a bar: rows into m_zeilen, one object per row into
// m_objekte, then the cells. gps tells whether the rows come from GPS data or take details from
// the archive file.
void TfoAuswertungNMEA::buildGrid(int index, TTimeBar *bar, bool gps)
{
    THStringGrid *g = m_grids[std::size_t(index)];
    auto &zeilen = m_zeilen[std::size_t(index)];
    auto &objekte = m_objekte[std::size_t(index)];
    zeilen = buildRows(Ereignisse(bar), gps);
    // The grid holds plain pointers to the row objects, so they are detached before
    // objekte.clear() destroys what they point to.
    for (int r = 1; r < g->RowCount(); ++r)
        g->SetRowObject(r, nullptr);
    objekte.clear();
    // One row more than the data for the header, and never fewer than two: no rows give 2, five
    // give 6.
    g->SetRowCount(std::max<int>(2, int(zeilen.size()) + 1));
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < 8; ++c) {
            // Cells outlive a rebuild, so text, icon and note of the earlier rows are wiped and
            // the column's format is set again.
            g->SetCells(c, r, QString());
            if (THColumnInfo *cell = g->GetCell(c, r)) {
                cell->Graphic = nullptr;
                cell->Note.clear();
                cell->Alignment = Spalten[std::size_t(c)].Ausrichtung;
                cell->Kind = Spalten[std::size_t(c)].Art;
            }
        }
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const TAktivitaetsZeile &z = zeilen[i];
        const int r = int(i) + 1;
        auto o = std::make_unique<TObjUniEreignis>();
        o->Kartennummer = m_stamm->Kartennummer;
        o->ID_Karte = m_stamm->ID_Karte;
        o->Nachname = m_stamm->Nachname;
        o->Vorname = m_stamm->Vorname;
        o->Name = m_stamm->Name;
        o->ID = m_stamm->ID;
        o->VIN = m_stamm->VIN;
        o->RegLand = m_stamm->RegLand;
        o->RegNr = m_stamm->RegNr;
        o->Typ = z.Art;
        o->Beginn = z.Beginn;
        o->Ende = z.Ende;
        // An activity that runs past midnight belongs to the day it begins on.
        o->Datum = std::floor(z.Beginn);
        o->Dauer = z.Ende - z.Beginn;
        // The object holds whole kilometres, so 0.4 km become 0; the grid cell shows the distance
        // with three decimals.
        o->KM = int(std::lround(z.Strecke));
        o->Herkunft = gps ? 13 : m_dtg.Art;
        // Comes after the master data, because for vehicle unit files the recorded driver replaces
        // the names copied above.
        if (!gps)
            takeArchiveDetails(*o);
        // The grid only borrows the pointer; m_objekte owns the object. Moving the unique_ptr into
        // the vector leaves the object's address unchanged.
        g->SetRowObject(r, o.get());
        objekte.push_back(std::move(o));
        if (THColumnInfo *icon = g->GetCell(0, r)) {
            const auto s = m_symbole.find(z.Art);
            icon->Graphic = s == m_symbole.end() ? nullptr : &s->second;
        }
        g->SetCells(1, r, AktivitaetsText(z.Art));
        g->SetCells(2, r, z.Beginn > 0 ? DatumZeitToStr(z.Beginn) : QString());
        g->SetCells(3, r, z.Ende > 0 ? DatumZeitToStr(z.Ende) : QString());
        g->SetCells(4, r, dauerText(z.Ende - z.Beginn));
        g->SetCells(5, r, Zahl("%7.3f", z.Strecke));
        // A negative speed marks an unknown one. Column 7, the address, is left empty by this
        // method.
        g->SetCells(
            6, r, z.Geschwindigkeit < 0 ? QStringLiteral("???") : Zahl("%4.1f", z.Geschwindigkeit));
    }
    g->Repaint();
}

// Adds to a row what only the archive file knows, found by time in the lists ReadTCOData prepared.
// The flags depend on the file kind alone and are set even when no record is found.
void TfoAuswertungNMEA::takeArchiveDetails(TObjUniEreignis &row) const
{
    const int art = m_dtg.Art;
    row.Flags[0] = art == 5 || art == 6 ? 1 : 0;
    row.Flags[1] = art == 3 || art == 4 ? 1 : 0;
    row.Flags[2] = IstFEArt(art) ? 1 : 0;
    row.Team = 0;
    // The activity lists are in UTC; a local time of the hour that occurs twice or not at all
    // has no UTC of its own and finds no record.
    const auto utc = [this](double t) { return m_zeitmodus == 1 ? LocalTimeToUTC(t) : t; };
    const double beginn = utc(row.Beginn);
    const double ende = utc(row.Ende);
    if (beginn < 0 || ende < 0)
        return;
    if (IstKartenArt(art)) {
        // The lists were compacted after loading, so a row that spans several recorded pieces can
        // be covered by one entry. A negative index means none covers it.
        const int i = coveringActivity(m_kartenTaetigkeiten, beginn, ende);
        if (i >= 0)
            row.Uebernahmetext = m_kartenTaetigkeiten[std::size_t(i)].Text;
    } else if (IstFEArt(art)) {
        const int i = coveringActivity(m_feTaetigkeiten, beginn, ende);
        if (i < 0)
            return;
        const ActivityRecord &a = m_feTaetigkeiten[std::size_t(i)];
        // The names recorded in the vehicle unit replace those from the master record; without a
        // matching record the copied ones stay.
        row.Nachname = a.Nachname;
        row.Vorname = a.Vorname;
        row.Name = a.Name;
        row.Beifahrer = a.Beifahrer ? 1 : 0;
        row.KarteGesteckt = a.KarteGesteckt ? 1 : 0;
    }
}

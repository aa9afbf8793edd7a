/*
 * Evaluates one day of a vehicle or driver by setting tachograph activities beside those computed
 * from GPS positions. ShowAllData drives it: it fills the tachograph bar, then the GPS bar from
 * the map's positions, merges both into a third bar, builds the grids from the bars and starts a
 * search thread for the addresses. Found addresses come back through queued signals and are
 * written into the existing rows. Grids, rows and row objects share the page index 0 to 2, and
 * m_cursor is the time that the labels, the map marker and the animation work from.
 */
#include "fo_AuswertungNMEA.h"

#include "C2000C.h"
#include "C2001C.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_Drucken.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"
#include "upAuswertungNMEA_logic.h"
#include "upHvbMap.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QString uebersetzt(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QString uebersetzt(const QString &german)
{
    return TranslateText(german);
}

struct TRecGridColumn
{
    const char *Titel;
    // Counted in widths of the letter M in the grid's font; SetupGrid turns it into pixels.
    int Breite;
    std::uint8_t Ausrichtung; // 0 left, 1 right, 2 centre
    std::uint8_t Art;
};

constexpr std::array<TRecGridColumn, 8> Spalten{{{"", 3, 2, ckText},
                                                 {"Typ", 3, 2, ckText},
                                                 {"von", 4, 1, ckTime},
                                                 {"bis", 4, 1, ckTime},
                                                 {"Dauer", 4, 1, 8},
                                                 {"km", 6, 1, ckFloat},
                                                 {"Km/h", 4, 1, ckFloat},
                                                 {"Adresse", 80, 0, ckText}}};

// Copies the events of type 0 out of a bar into the form that MergeTCOUndGPS and BaueZeilen work
// on; other event types are left out. Position1 holds the latitudes, Position2 the longitudes and
// Position3 the altitudes, each for begin and end.
std::vector<TZeitEreignis> ereignisse(TTimeBar *bar)
{
    std::vector<TZeitEreignis> out;
    TimeViewCore &c = bar->Core();
    for (int i = 0; i < c.EventCount(); ++i) {
        const TTBEvent *e = c.GetEvent(i);
        if (!e || e->EventType != 0)
            continue;
        TZeitEreignis z;
        z.Art = e->Activity;
        z.Beginn = e->StartTime;
        z.Ende = e->EndTime;
        z.Strecke = e->Kilometers;
        // A latitude is needed at both ends, and a start at exactly (0, 0) counts as no position.
        z.HatPositionen = e->Position1.Begin != GeoNoValue && e->Position1.End != GeoNoValue &&
                          !(e->Position1.Begin == 0 && e->Position2.Begin == 0);
        z.LatBeginn = e->Position1.Begin;
        z.LatEnde = e->Position1.End;
        z.LonBeginn = e->Position2.Begin;
        z.LonEnde = e->Position2.End;
        z.AltBeginn = e->Position3.Begin;
        z.AltEnde = e->Position3.End;
        z.Flags = e->Flags;
        out.push_back(z);
    }
    return out;
}

// The format writes a decimal point, which becomes a comma: 12.5 with "%7.3f" gives " 12,500".
QString zahl(const char *format, double wert)
{
    return QString::asprintf(format, wert).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString dauerText(double tage)
{
    // Rounded to whole minutes before the split, so 59.6 minutes give " 1:00" and never " 0:60". A
    // duration of 0.0625 days is 90 minutes and gives " 1:30".
    const int minuten = int(std::lround(tage * 1440));
    return QString::asprintf("%2.1d:%2.2d", minuten / 60, minuten % 60);
}

} // namespace

TfoAuswertungNMEA::TfoAuswertungNMEA(QWidget *parent, THvbConnection *connection)
    : TfoTelematikBase(parent), m_connection(connection),
      m_stamm(std::make_unique<TObjUniEreignis>())
{
    setObjectName(QStringLiteral("foAuswertungNMEA"));
    setWindowTitle(uebersetzt("DRO|VANA Auswertung von GPS-Daten [07200]"));
    setMinimumSize(250, 650);
    // The data are loaded from this callback and not here: the GPS part reads its positions from
    // the map, and the constructor sets neither the day nor the source.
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
    auto *gbDaten = new QGroupBox(uebersetzt(" Details "), paControl);
    gbDaten->setObjectName(QStringLiteral("gbDaten"));
    auto *det = new QHBoxLayout(gbDaten);
    det->addWidget(new QLabel(uebersetzt("Datum"), gbDaten));
    laDatumBoth = new QLabel(QStringLiteral("---"), gbDaten);
    laDatumBoth->setObjectName(QStringLiteral("laDatumBoth"));
    det->addWidget(laDatumBoth);
    det->addWidget(new QLabel(uebersetzt("Uhrzeit"), gbDaten));
    laZeitBoth = new QLabel(QStringLiteral("---"), gbDaten);
    laZeitBoth->setObjectName(QStringLiteral("laZeitBoth"));
    det->addWidget(laZeitBoth, 1);
    lay->addWidget(gbDaten);

    rcDisplay = new QTabWidget(paControl);
    rcDisplay->setObjectName(QStringLiteral("rcDisplay"));
    const char *seiten[3] = {"rcMerged", "rcGPS", "rcBoth"};
    const char *gridNamen[3] = {"sgMerged", "sgGPS", "sgBoth"};
    const QString titel[3] = {uebersetzt("(D)TCO"), uebersetzt("GPS"), uebersetzt("GPS && (D)TCO")};
    // The loop index is the page number used throughout: 0 for the merged activities, 1 for GPS, 2
    // for GPS beside the tachograph. m_grids, m_views, m_zeilen and m_objekte are all indexed by
    // it, so the pages cannot be reordered alone.
    for (int i = 0; i < 3; ++i) {
        m_grids[std::size_t(i)] = new THStringGrid(this);
        auto *v = new THStringGridView(rcDisplay);
        v->setObjectName(QLatin1String(gridNamen[i]));
        v->SetGrid(m_grids[std::size_t(i)]);
        m_views[std::size_t(i)] = v;
        rcDisplay->addTab(v, QString(titel[i]).replace(QStringLiteral("&&"), QStringLiteral("&")));
        rcDisplay->widget(i)->setProperty("tag", i);
        v->setProperty("page", QLatin1String(seiten[i]));
        SetupGrid(m_grids[std::size_t(i)]);
    }
    // Connected only after the pages are added: adding the first one already emits currentChanged,
    // and rcDisplayChange uses the time bars, which are made further down.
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
        c->setChecked(true);
        optionen->addWidget(c);
    }
    lay->addLayout(optionen);

    paDiagramm = new QWidget(paControl);
    paDiagramm->setObjectName(QStringLiteral("paDiagramm"));
    auto *dia = new QVBoxLayout(paDiagramm);
    dia->setContentsMargins(0, 0, 0, 0);
    const char *bars[3] = {"tbGPS", "tbTCO", "tbMerged"};
    // The addresses of the members, so that one loop can make the bars and store each under its
    // own name. The order is also the order on the screen.
    TTimeBar **ziele[3] = {&tbGPS, &tbTCO, &tbMerged};
    for (int i = 0; i < 3; ++i) {
        auto *b = new TTimeBar(paDiagramm);
        b->setObjectName(QLatin1String(bars[i]));
        b->SetHintsEnabled(false);
        b->setMinimumHeight(60);
        dia->addWidget(b);
        *ziele[i] = b;
    }
    lay->addWidget(paDiagramm);
    paControl->setMinimumSize(240, 345);
    paControl->resize(500, paControl->height());

    tiAnimation = new QTimer(this);
    tiAnimation->setObjectName(QStringLiteral("tiAnimation"));
    tiAnimation->setInterval(100);
    connect(tiAnimation, &QTimer::timeout, this, &TfoAuswertungNMEA::tiAnimationTimer);
    connect(tbGPS, &TTimeBarBase::DoubleClicked, this, &TfoAuswertungNMEA::StartStopAnimation);

    const QList<QLabel *> panels = StatusPanels();
    // Either label stays nullptr when the status bar has too few panels, so every use tests it
    // first.
    laStatus1 = panels.size() > 1 ? panels[1] : nullptr;
    laStatus2 = panels.size() > 2 ? panels[2] : nullptr;
    resize(1100, 800);
}

TfoAuswertungNMEA::~TfoAuswertungNMEA()
{
    // The search thread calls the map through a captured pointer, so it must have ended before
    // anything of the window is destroyed.
    stopSearch();
    for (THStringGrid *g : m_grids)
        g->SetRowCount(2);
}

void TfoAuswertungNMEA::SetupGrid(THStringGrid *grid)
{
    grid->SetColCount(8);
    // One heading row and one empty row, the smallest size BaueGrid also keeps.
    grid->SetRowCount(2);
    grid->SetFixedRows(1);
    const QFontMetrics fm(grid->Font());
    for (int c = 0; c < 8; ++c) {
        const TRecGridColumn &s = Spalten[std::size_t(c)];
        grid->SetColWidths(c, fm.horizontalAdvance(QString(s.Breite, QLatin1Char('M'))));
        grid->SetCells(c, 0, *s.Titel ? uebersetzt(QString::fromUtf8(s.Titel)) : QString());
        if (THColumnInfo *h = grid->GetCell(c, 0)) {
            h->Alignment = s.Ausrichtung;
            h->Kind = s.Art;
        }
    }
}

// Mode 0 is UTC. Only the status text changes at once; times already loaded stay as they are until
// the next ShowAllData reads them in the new mode.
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

void TfoAuswertungNMEA::SetStammArt(bool fahrzeug)
{
    m_fahrzeug = fahrzeug;
    LadeStamm();
}

void TfoAuswertungNMEA::SetStammID(int id)
{
    m_stammID = id;
    LadeStamm();
}

// Both setters reload at once, so between SetStammArt and SetStammID the old number is looked up
// in the newly chosen table and the last call decides. BaueGrid copies m_stamm into each row
// object, so a later change does not reach rows that are already built.
void TfoAuswertungNMEA::LadeStamm()
{
    laStammArt->setText(m_fahrzeug ? uebersetzt("Fahrzeug") : uebersetzt("Fahrer"));
    m_stamm->Clear();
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
    // The range ends a millisecond before the next midnight, so a position or activity that starts
    // there belongs to the next day.
    ShowAllData(m_quelle, tag, tag + (86400.0 - 0.001) / 86400.0);
}

// Leaves the bar empty when there is no file name, the file is missing or it cannot be read.
// ShowAllData takes the empty bar as its sign that there are no tachograph data, so the events
// must be cleared before the first return.
void TfoAuswertungNMEA::ReadTCOData(TDateTime von, TDateTime bis)
{
    tbTCO->Core().ClearEvents();
    tbTCO->Core().SetDisplayRange(von, bis);
    if (m_dtg.Dateiname.isEmpty())
        return;
    if (!QFileInfo::exists(m_dtg.Dateiname)) {
        ShowUserMessage(68, mtError, {mbOK});
        return;
    }
    if (laStatus2 && m_dtg.Dateiname.contains(QStringLiteral("_REP")))
        laStatus2->setText(uebersetzt("Datei nicht EU-konform !"));
    const std::unique_ptr<TObjSchaublatt> sb =
        GetDTGDateiAsSchaublatt(m_dtg, m_zeitmodus, false, nullptr, m_connection);
    if (!sb) {
        TraceUserMessage(QStringLiteral("Fehler beim Einlesen der Schaublattdaten !"), 0,
                         windowTitle());
        return;
    }
    ShowSchaublattInTimeBar(*sb, &tbTCO->Core());
    tbTCO->Core().JoinEvents(true, true, 0);
}

// Makes one segment of each pair of neighbouring used positions within a track. Used positions of
// the tracks 1, 1, 2, 2 give two segments; none spans the change of track. The map is not tested
// here, so the caller must have made sure that there is one.
void TfoAuswertungNMEA::ReadGPSData(TDateTime von, TDateTime bis)
{
    tbGPS->Core().ClearEvents();
    tbGPS->Core().SetDisplayRange(von, bis);
    TNMEAList &p = Map()->Positions();
    int vorher = -1;
    for (int i = 0; i < p.Count(); ++i) {
        const TNMEAEntry &e = p[i];
        // An unused entry does not become the previous one, so the segment runs from the last used
        // position across the gap.
        if (!e.Used)
            continue;
        if (vorher >= 0 && p[vorher].TrackNr == e.TrackNr) {
            const TNMEAEntry &a = p[vorher];
            // A missing altitude is passed as 0, because GeoNoValue would enter the calculation as
            // a number.
            TTBGpsFix f1{a.Time, a.Position.Lat, a.Position.Lon,
                         a.Altitude == GeoNoValue ? 0 : a.Altitude};
            TTBGpsFix f2{e.Time, e.Position.Lat, e.Position.Lon,
                         e.Altitude == GeoNoValue ? 0 : e.Altitude};
            tbGPS->Core().CalcSpeedSegment(f1, f2, 1.0);
        }
        vorher = i;
    }
}

// Reads its input back from the other two bars, so ReadTCOData and ReadGPSData must have run for
// the same range before.
void TfoAuswertungNMEA::ReadMergedData(TDateTime von, TDateTime bis)
{
    TimeViewCore &m = tbMerged->Core();
    m.ClearEvents();
    m.SetDisplayRange(von, bis);
    for (const TZeitEreignis &z : MergeTCOUndGPS(ereignisse(tbTCO), ereignisse(tbGPS))) {
        // Without positions both ends are written as GeoNoValue, which makes ereignisse() report
        // none when BaueGrid reads this bar again.
        const TTBValuePair lat{z.HatPositionen ? z.LatBeginn : GeoNoValue,
                               z.HatPositionen ? z.LatEnde : GeoNoValue};
        const TTBValuePair lon{z.HatPositionen ? z.LonBeginn : GeoNoValue,
                               z.HatPositionen ? z.LonEnde : GeoNoValue};
        const TTBValuePair alt{z.AltBeginn, z.AltEnde};
        m.AddEvent(0, z.Art, z.Beginn, z.Ende, z.Strecke, &lat, &lon, &alt, false, QString(), 0,
                   QString(), -1, 0, std::uint8_t(z.Flags));
    }
}

void TfoAuswertungNMEA::ShowAllData(int quelle, TDateTime von, TDateTime bis)
{
    m_bereit = false;
    // The search was given m_orte, so it must have ended before the list is emptied.
    stopSearch();
    m_orte.clear();
    ReadTCOData(von, bis);
    const bool ohneTCO = tbTCO->Core().EventCount() == 0;
    if (ohneTCO) {
        // The GPS page is chosen before the others are disabled; otherwise Qt would pick a new
        // page itself when the current one is switched off.
        rcDisplay->setCurrentIndex(1);
        rcDisplay->setTabEnabled(0, false);
        rcDisplay->setTabEnabled(2, false);
    }
    tbGPS->Core().SetCaption(rcDisplay->tabText(1) + QStringLiteral("-") + uebersetzt("Daten"));
    tbTCO->Core().SetCaption(rcDisplay->tabText(0) + QStringLiteral("-") + uebersetzt("Daten"));
    tbMerged->Core().SetCaption(rcDisplay->tabText(0) + QStringLiteral("-") + uebersetzt("Daten"));
    THvbMap *map = Map();
    // A negative source means no positions are loaded, and only the tachograph part is shown.
    const int anzahl = map && quelle >= 0
                           ? map->LoadPositions(m_connection, quelle, m_zeitmodus == 1, von, bis)
                           : 0;
    if (map && anzahl > 0) {
        map->BuildTracks();
        // Ten seconds, written as a fraction of a day like all times here.
        map->Positions().FilterTime(false, 10.0 / 86400.0);
        ReadGPSData(von, bis);
        double km = 0, stunden = 0;
        // Only activity 3 counts, so other activities do not lower the average: 30 km and 10 km in
        // half an hour each give 40 km/h. Without such an event the average is 0, which keeps the
        // animation from starting.
        for (const TZeitEreignis &e : ereignisse(tbGPS))
            if (e.Art == 3) {
                km += e.Strecke;
                stunden += (e.Ende - e.Beginn) * 24;
            }
        m_durchschnitt = stunden > 0 ? km / stunden : 0;
        ReadMergedData(von, bis);
        map->Positions().MarkAll();
        m_bereit = true;
        BaueGrid(0, tbMerged, false);
        BaueGrid(1, tbGPS, true);
        // Page 2 lists the same GPS rows as page 1; the difference is the tachograph bar that
        // rcDisplayChange shows with it.
        BaueGrid(2, tbGPS, true);
        for (const auto &zeilen : m_zeilen)
            for (const TAktivitaetsZeile &z : zeilen) {
                // An accuracy of -1 marks a row that waits for an address; the others are not
                // looked up.
                if (z.Genauigkeit != -1)
                    continue;
                const TGeoPoint p{z.Lat, z.Lon};
                // A place shared by several rows or grids is looked up once. The comparison is
                // exact, as in OrtGefunden, which spreads the result over all matching rows.
                const bool bekannt = std::any_of(m_orte.begin(), m_orte.end(), [&](auto &o) {
                    return o.Position.Lat == p.Lat && o.Position.Lon == p.Lon;
                });
                if (!bekannt)
                    m_orte.push_back({p, -1, QString()});
            }
        ZeigeCursor(map->Positions().First().Time);
        if (!m_orte.empty()) {
            m_suche = std::make_unique<TGeoSearchThread>(
                m_orte,
                [map](const TGeoPoint &p, std::vector<MapPage::TAddressLine> &l) {
                    return map->FindAddress(p, l);
                },
                map->GetMinAccuracy(), map->GetMaxAccuracy(), RecSystemEinstellungen.MapKind == 1);
            // Queued, so that the slots run in the window's thread, where widgets may be changed,
            // and not in the search thread. Both connections stand before start() so that no
            // signal is missed.
            connect(m_suche.get(), &TGeoSearchThread::Gefunden, this,
                    &TfoAuswertungNMEA::OrtGefunden, Qt::QueuedConnection);
            connect(m_suche.get(), &QThread::finished, this, &TfoAuswertungNMEA::SucheZuEnde,
                    Qt::QueuedConnection);
            m_suche->start();
        }
        map->ShowAllPositions();
    } else {
        m_bereit = true;
        BaueGrid(0, tbMerged, false);
    }
    rcDisplayChange();
}

// Rebuilds one page from its bar. Row r of the grid belongs to element r - 1 of m_zeilen and
// m_objekte, as row 0 is the heading; OrtGefunden relies on this offset. Columns 0 and 7 get no
// text here: the address arrives later.
void TfoAuswertungNMEA::BaueGrid(int index, TTimeBar *bar, bool gps)
{
    THStringGrid *g = m_grids[std::size_t(index)];
    auto &zeilen = m_zeilen[std::size_t(index)];
    auto &objekte = m_objekte[std::size_t(index)];
    zeilen = BaueZeilen(ereignisse(bar), gps);
    g->SetRowCount(std::max<int>(2, int(zeilen.size()) + 1));
    // Clears every row below the heading, since the grid keeps texts of the last build and at
    // least one row even without activities.
    for (int r = 1; r < g->RowCount(); ++r)
        for (int c = 0; c < 8; ++c)
            g->SetCells(c, r, QString());
    objekte.clear();
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const TAktivitaetsZeile &z = zeilen[i];
        const int r = int(i) + 1;
        auto o = std::make_unique<TObjUniEreignis>();
        o->Kartennummer = m_stamm->Kartennummer;
        o->Nachname = m_stamm->Nachname;
        o->Vorname = m_stamm->Vorname;
        o->Name = m_stamm->Name;
        o->VIN = m_stamm->VIN;
        o->RegLand = m_stamm->RegLand;
        o->RegNr = m_stamm->RegNr;
        o->Typ = z.Art;
        o->Beginn = z.Beginn;
        o->Ende = z.Ende;
        o->Datum = std::floor(z.Beginn);
        o->Dauer = z.Ende - z.Beginn;
        o->KM = int(std::lround(z.Strecke));
        o->Herkunft = gps ? 13 : m_dtg.Art;
        // The grid gets a plain pointer while m_objekte owns the object. Moving the unique_ptr
        // into the vector below does not move the object, so the pointer stays valid.
        g->SetRowObject(r, o.get());
        objekte.push_back(std::move(o));
        g->SetCells(1, r, AktivitaetsText(z.Art));
        g->SetCells(2, r, z.Beginn > 0 ? DatumZeitToStr(z.Beginn) : QString());
        g->SetCells(3, r, z.Ende > 0 ? DatumZeitToStr(z.Ende) : QString());
        g->SetCells(4, r, dauerText(z.Ende - z.Beginn));
        g->SetCells(5, r, zahl("%7.3f", z.Strecke));
        // A negative speed stands for unknown.
        g->SetCells(
            6, r, z.Geschwindigkeit < 0 ? QStringLiteral("???") : zahl("%4.1f", z.Geschwindigkeit));
        for (int c = 0; c < 8; ++c)
            if (THColumnInfo *cell = g->GetCell(c, r))
                cell->Alignment = Spalten[std::size_t(c)].Ausrichtung;
    }
    g->Repaint();
}

// Writes all addresses found so far, not just the newest. The rows keep their accuracy of -1 here,
// so a repeated call writes the same texts again, which does no harm.
void TfoAuswertungNMEA::OrtGefunden()
{
    // A queued signal can still arrive after stopSearch has deleted the thread.
    if (!m_suche)
        return;
    const int gefunden = m_suche->Gefundene();
    if (laStatus2)
        laStatus2->setText(
            FillMessage(uebersetzt("Geokodierung (Punkt %d/%d) läuft ..."),
                        {QString::number(gefunden), QString::number(int(m_orte.size()))}));
    THvbMap *map = Map();
    const int min = map ? map->GetMinAccuracy() : 0;
    for (std::size_t gi = 0; gi < 3; ++gi)
        for (std::size_t i = 0; i < m_zeilen[gi].size(); ++i) {
            TAktivitaetsZeile &z = m_zeilen[gi][i];
            for (const TLocationRec &o : m_orte)
                if (o.Genauigkeit >= min && o.Genauigkeit >= 0 && o.Position.Lat == z.Lat &&
                    o.Position.Lon == z.Lon && z.Genauigkeit == -1) {
                    m_grids[gi]->SetCells(7, int(i) + 1, QStringLiteral("    ") + o.Adresse);
                    if (map)
                        if (THColumnInfo *c = m_grids[gi]->GetCell(7, int(i) + 1))
                            c->Note = map->GetAccuracyText(o.Genauigkeit, true).toUtf8();
                    m_objekte[gi][i]->Text1 = o.Adresse;
                }
        }
}

void TfoAuswertungNMEA::SucheZuEnde()
{
    // Takes in the last results first; the order matters because OrtGefunden sets the progress
    // text that is cleared next.
    OrtGefunden();
    if (laStatus2)
        laStatus2->clear();
    for (THStringGrid *g : m_grids)
        g->Repaint();
}

bool TfoAuswertungNMEA::SucheBeendet() const
{
    // No search at all counts as finished, so a caller waiting for the end is not held up.
    return !m_suche || m_suche->isFinished();
}

void TfoAuswertungNMEA::stopSearch()
{
    if (!m_suche)
        return;
    m_suche->Stoppen();
    // Blocks the window until the thread has returned from its current lookup; destroying a
    // QThread that still runs would abort the program.
    m_suche->wait();
    m_suche.reset();
}

const std::vector<TAktivitaetsZeile> &TfoAuswertungNMEA::Zeilen(int grid) const
{
    // A number outside 0 to 2 gives the nearest page instead of reading past the array.
    return m_zeilen[std::size_t(std::clamp(grid, 0, 2))];
}

void TfoAuswertungNMEA::rcDisplayChange()
{
    const int modus = rcDisplay->currentIndex();
    tbMerged->setVisible(modus == 0);
    tbTCO->setVisible(modus == 2);
    tbGPS->setVisible(modus == 1 || modus == 2);
    laDatumBoth->setText(QStringLiteral("---"));
    laZeitBoth->setText(QStringLiteral("---"));
}

void TfoAuswertungNMEA::ArrangePanels()
{
    if (QLayout *l = paControl->layout()) {
        auto *v = static_cast<QVBoxLayout *>(l);
        v->removeWidget(paDiagramm);
        // count() is taken after the removal, so it is the index behind the last entry; 0 puts the
        // diagram above the heading. The cast holds because the constructor gives paControl a
        // QVBoxLayout.
        v->insertWidget(cbDiaUnten->isChecked() ? v->count() : 0, paDiagramm);
    }
}

// Moves the marker to the first position at or after t, which relies on positions in order of
// time: with fixes at 10:00 and 10:05, a cursor of 10:02 shows the second. Behind the last fix the
// marker stays where it is.
void TfoAuswertungNMEA::ZeigeCursor(TDateTime t)
{
    m_cursor = t;
    laDatumBoth->setText(DatumToStr(t));
    laZeitBoth->setText(ZeitToStr(t));
    THvbMap *map = Map();
    if (!map || !cbAutoPositionMove->isChecked())
        return;
    const TNMEAList &p = map->Positions();
    for (int i = 0; i < p.Count(); ++i)
        if (p[i].Time >= t) {
            map->SetMarkerPosition(p[i].Position);
            break;
        }
}

// The factor is the marker's speed in pixels per second. At 10 metres per pixel, a factor of 5 and
// an average of 36 km/h, which is 10 m/s, the result is 10 * 5 / 10 = 5. An unknown scale counts
// as 1 metre per pixel.
double TfoAuswertungNMEA::AnimationsRate(int faktor)
{
    THvbMap *map = Map();
    const double mpp = map ? map->GetMetersPerPixel() : -1;
    if (m_durchschnitt <= 0)
        return 0;
    // Data seconds per wall second: metres per pixel × pixels per second / metres per second.
    return (mpp > 0 ? mpp : 1.0) * faktor / (m_durchschnitt / 3.6);
}

void TfoAuswertungNMEA::StartStopAnimation()
{
    if (m_durchschnitt <= 0)
        return;
    m_animation = !m_animation;
    if (m_animation) {
        m_animStart = QDateTime::currentDateTimeUtc();
        const auto &z = m_zeilen[1];
        // Held within the GPS rows, so that an animation started from a cursor outside them begins
        // at their nearest end.
        m_cursorStart =
            z.empty() ? m_cursor : std::clamp(m_cursor, z.front().Beginn, z.back().Ende);
        tiAnimation->setInterval(10);
        tiAnimation->start();
        if (Map())
            Map()->ShowNavigationControl(false);
    } else {
        tiAnimation->stop();
        if (Map())
            Map()->ShowNavigationControl(true);
    }
}

void TfoAuswertungNMEA::tiAnimationTimer()
{
    const auto &z = m_zeilen[1];
    if (!m_animation || z.empty())
        return;
    // The target time comes from the clock and not from counting ticks, so late or lost timer
    // events do not slow the animation down.
    const double sekunden = m_animStart.msecsTo(QDateTime::currentDateTimeUtc()) / 1000.0;
    const TDateTime ziel = m_cursorStart + sekunden * AnimationsRate(m_faktor) / 86400.0;
    if (ziel > z.back().Ende) {
        // m_animation is true at this point, so the call switches off and also brings the
        // navigation control back.
        StartStopAnimation();
        return;
    }
    ZeigeCursor(ziel);
}

// Prints the grid of the page on show, with the address texts found so far. The day stands at both
// ends of the date range, and the other two criteria name the vehicle or the driver from m_stamm.
void TfoAuswertungNMEA::pmmDruckClick()
{
    const int modus = rcDisplay->currentIndex();
    TDruckAuftrag order;
    order.DruckTyp =
        m_fahrzeug ? DruckTyp::VehicleActivityProtocol : DruckTyp::DriverActivityProtocol;
    order.Zeitdarstellung = std::uint8_t(m_zeitmodus);
    order.Grid = m_grids[std::size_t(modus)];
    order.SymbolSpalte = 0;
    order.Standzeitmodus = modus == 1 || modus == 2;
    const QString tag = DatumToStr(m_dtg.Tag);
    order.Auswahl.Kriterium(0) = {uebersetzt("Datum"), tag + QStringLiteral(" - ") + tag};
    if (m_fahrzeug) {
        order.Auswahl.Kriterium(1) = {uebersetzt("Kennzeichen"), m_stamm->RegNr};
        order.Auswahl.Kriterium(2) = {uebersetzt("VIN"), m_stamm->VIN};
    } else {
        order.Auswahl.Kriterium(1) = {uebersetzt("Kartennummer"), m_stamm->Kartennummer};
        // Without a first name the last name stands alone, with no blank in front.
        order.Auswahl.Kriterium(2) = {
            uebersetzt("Name"), m_stamm->Vorname.isEmpty()
                                    ? m_stamm->Nachname
                                    : m_stamm->Vorname + QLatin1Char(' ') + m_stamm->Nachname};
    }
    TfoDrucken drucken(order, this);
    drucken.TakeSessionFrom(*this);
    drucken.LoadFormState(true);
    drucken.Execute();
}

void TfoAuswertungNMEA::closeEvent(QCloseEvent *event)
{
    TfoTelematikBase::closeEvent(event);
    // Stopped directly and not through StartStopAnimation, which is a toggle and would start an
    // animation that is not running.
    tiAnimation->stop();
    m_animation = false;
}

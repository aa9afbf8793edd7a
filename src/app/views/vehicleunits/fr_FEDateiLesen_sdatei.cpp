// The status-file sections of the vehicle-unit view: the period, recording and day nodes, the
// count lines, the RPM and speed profiles as bar charts with their header block, the accident
// speed recording in the speed diagram and the status-input grid with the vehicle's texts.
#include "fr_FEDateiLesen_logic.h"

#include "c1030c.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_KfzStatus.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <set>

namespace {

// Decodes the literal as UTF-8 before the lookup, so umlauts as in "Anzahl Statussätze" reach
// TranslateText intact.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// The bounds only label the bars. Class i of a table belongs to element i of a record's Werte, so
// the order and the 16 entries have to match the record layout. The last class is wide and takes
// the rest of the range.
struct ProfilKlasse
{
    int Unten;
    int Oben;
};
// Lower and upper bounds of the 16 classes of the two profiles.
constexpr ProfilKlasse Drehzahlklassen[16] = {
    {0, 234},     {235, 468},   {469, 703},   {704, 937},   {938, 1171},  {1172, 1406},
    {1407, 1640}, {1641, 1875}, {1876, 2109}, {2110, 2343}, {2344, 2578}, {2579, 2812},
    {2813, 3046}, {3047, 3281}, {3282, 3515}, {3516, 8032}};
constexpr ProfilKlasse Geschwindigkeitsklassen[16] = {
    {0, 8},   {9, 16},  {17, 24}, {25, 32}, {33, 40},  {41, 48},   {49, 56},   {57, 64},
    {65, 72}, {73, 80}, {81, 88}, {89, 96}, {97, 104}, {105, 112}, {113, 120}, {121, 255}};

// One minute as a TDateTime, which counts in days.
constexpr TDateTime Minute = 1.0 / 1440.0;

// The text doubles as the identity of a profile node: buildStatusFileNode stores nothing else in
// the node, and showProfile finds the records again by building the same text. A change of format
// has to happen here, so that both sides keep matching.
QString PeriodenText(TDateTime von, TDateTime bis)
{
    return FormatDateTimePattern(GetDatumZeitFormat(), von) + QLatin1Char('-') +
           FormatDateTimePattern(GetDatumZeitFormat(), bis);
}

// Joins the trimmed number with its index parts. Card type 1 has no Folgeindex in the result; the
// other types put it before Ersatzindex and Erneuerungsindex. showProfile displays the result and
// also uses it as the search key for the card table.
QString Kartennummer(const TDTCO_Rec_CardIdent &k)
{
    if (k.Kartentyp == 1)
        return k.Nummer.trimmed() + k.Ersatzindex + k.Erneuerungsindex;
    return k.Nummer.trimmed() + k.Folgeindex + k.Ersatzindex + k.Erneuerungsindex;
}

/** The profile records of a list (the list also holds the block headers). */
template <typename T> std::vector<T *> Profile(const TDTCOListe<TDTCO_Obj_Basis> &liste)
{
    // Collects the objects that are a T and drops the rest, keeping the list order. The pointers
    // still belong to the model's list, so they must not outlive it.
    std::vector<T *> r;
    for (int i = 0; i < liste.Count(); ++i)
        if (T *p = DTCOAs<T>(liste.Object(i)))
            r.push_back(p);
    return r;
}

// The lowest byte is red: 255 (0x0000FF) gives pure red, 16711680 (0xFF0000) pure blue.
QColor Farbe(int bgr)
{
    // Colours are stored as 0x00BBGGRR.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

// Fills the top nodes 1 to 4, newest entry first. The top nodes must exist already, and nothing is
// removed here, so a second call on the same tree would add the entries twice.
void VuDisplay::buildStatusFileNode()
{
    const auto perioden = [this](ViewNode *top, const auto &records) {
        // The key starts with the stamp of the begin, so the map sorts by time. The period text
        // behind it keeps two periods apart that begin together but end differently.
        std::map<QString, QString> zeilen; // sort line -> period text
        std::set<QString> gesehen;
        for (const auto *p : records) {
            // A record without a begin gets no node.
            if (p->Beginn <= 0)
                continue;
            const QString text = PeriodenText(p->Beginn, p->Ende);
            // Records with the same period text share one node; showProfile later gathers all of
            // them.
            if (!gesehen.insert(text).second)
                continue;
            zeilen[DateTimeToStampStr(p->Beginn) + QLatin1Char(';') + text] = text;
        }
        for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it)
            top->Add(it->second);
    };
    perioden(Baum.Top(1), Profile<TDTCO_Obj_Drehzahlprofil>(m_dtco->GetDrehzahlprofilListe()));
    perioden(Baum.Top(2),
             Profile<TDTCO_Obj_Geschwindigkeitsprofil>(m_dtco->GetGeschwindigkeitsprofilListe()));

    // Keyed by the time down to the millisecond, so two headers with an identical time leave one
    // node, which points to the later header in the list.
    std::map<QString, TDTCO_Obj_Header_GeschwAufzeichnungUnfall *> unfaelle;
    // The recording starts one minute before the header's time (see showAccident), so a header is
    // taken only if that start is still positive. This also drops headers with a time of zero.
    for (auto *k : Profile<TDTCO_Obj_Header_GeschwAufzeichnungUnfall>(m_dtco->GetUnfallListe())) {
        if (k->Zeit - Minute > 0)
            unfaelle[FormatDateTimePattern(QStringLiteral("yyyymmddhhnnsszzz"), k->Zeit)] = k;
    }
    for (auto it = unfaelle.rbegin(); it != unfaelle.rend(); ++it) {
        ViewNode *n =
            Baum.Top(3)->Add(FormatDateTimePattern(GetDatumZeitSekFormat(), it->second->Zeit));
        // The node carries its header object, because showAccident recognises the chosen recording
        // by this pointer and not by the caption.
        n->Objekt = it->second;
    }
    // One node per calendar day. The set removes repeated days and sorts by stamp; the caption is
    // the DatumToStr text, which showInputState compares with the day of each record.
    std::set<QString> tage;
    for (auto *e : Profile<TDTCO_Obj_Eingangszustand>(m_dtco->GetEingangszustandListe()))
        tage.insert(DateToStampStr(std::floor(e->Zeit)));
    for (auto it = tage.rbegin(); it != tage.rend(); ++it)
        Baum.Top(4)->Add(DatumToStr(StampStrToDateTime(*it, 0)));
}

// Shows the counts for a section node itself. All three chart and grid flags go off first, so that
// a view left by a previously selected child does not stay visible.
void VuDisplay::showStatusFileTop(ViewNode *node)
{
    ProfilGrafikSichtbar = false;
    ProfilPanelSichtbar = false;
    DiagrammSichtbar = false;
    const int index = node->Index();
    Liste.AddSpalte(20);
    Liste.AddSpalte(index == 2 || index == 3 ? 250 : 200, Tr("Bereich"));
    Liste.AddSpalte(80, Tr("Daten"), 1);
    // Counts how often the day of Beginn changes from one record to the next. Records from days 5,
    // 5, 6 give 2. It keeps no set of days, so the result relies on records of one day standing
    // next to each other.
    const auto tageswechsel = [](const auto &records) {
        int n = 0;
        TDateTime tag = -1;
        for (const auto *p : records) {
            if (std::floor(p->Beginn) != tag) {
                ++n;
                tag = std::floor(p->Beginn);
            }
        }
        return n;
    };
    switch (index) {
    case 1: {
        const auto p = Profile<TDTCO_Obj_Drehzahlprofil>(m_dtco->GetDrehzahlprofilListe());
        Liste.AddLine(false, Tr("Anzahl Tage"), QString::number(tageswechsel(p)));
        Liste.AddLine(false, Tr("Anzahl Drehzahlprofile"), QString::number(p.size()));
        break;
    }
    case 2: {
        const auto p =
            Profile<TDTCO_Obj_Geschwindigkeitsprofil>(m_dtco->GetGeschwindigkeitsprofilListe());
        Liste.AddLine(false, Tr("Anzahl Tage"), QString::number(tageswechsel(p)));
        Liste.AddLine(false, Tr("Anzahl Geschwindigkeitsprofile"), QString::number(p.size()));
        break;
    }
    case 3: {
        THStringGrid &g = Profilliste();
        g.SetColCount(1);
        g.SetRowCount(1);
        g.SetCells(0, 0, Tr("Geschwindigkeiten"));
        g.SetColWidths(0, 110);
        g.GetCell(0, 0)->Alignment = 2;
        const auto &liste = m_dtco->GetUnfallListe();
        // The list mixes headers and samples: the first count takes the headers, the second the
        // single speed samples.
        Liste.AddLine(
            false, Tr("Anzahl Tage"),
            QString::number(Profile<TDTCO_Obj_Header_GeschwAufzeichnungUnfall>(liste).size()));
        Liste.AddLine(false, Tr("Anzahl Geschwindigkeiten Unfall"),
                      QString::number(Profile<TDTCO_Obj_GeschwAufzeichnungUnfall>(liste).size()));
        break;
    }
    case 4:
        ProfillistenKopf();
        // buildStatusFileNode adds one child per day, so the number of children is the number of
        // days; the tree has to be built before this is shown.
        Liste.AddLine(false, Tr("Anzahl Tage"), QString::number(node->Count()));
        Liste.AddLine(
            false, Tr("Anzahl Statussätze"),
            QString::number(
                Profile<TDTCO_Obj_Eingangszustand>(m_dtco->GetEingangszustandListe()).size()));
        break;
    default:
        break;
    }
}

// The section is read from the parent, so the node must be a child of a top node. For a top node,
// showStatusFileTop is the counterpart.
void VuDisplay::showStatusFileNode(ViewNode *node)
{
    switch (node->Parent()->Index()) {
    case 1:
    case 2:
        showProfile(node, 0, nullptr, nullptr);
        break;
    case 3:
        showAccident(node);
        break;
    case 4:
        showInputState(node);
        break;
    default:
        break;
    }
}

// Gathers title, header fields and bars of a profile node into the Profil members, then draws from
// them through drawProfile. The screen, the printer (modus 1) and the report canvas (modus 2)
// therefore all use the same values, and each call replaces those of the previous one.
void VuDisplay::showProfile(ViewNode *node, int modus, QPainter *ziel, const QRect *bereich)
{
    const bool drehzahl = node->Parent()->Index() == 1;
    ProfilTitel =
        drehzahl ? QStringLiteral("Drehzahlprofil") : QStringLiteral("Geschwindigkeitsprofil");
    ProfilFahrzeug = m_dtco->GetKennzeichen().trimmed();
    // Cleared first, since the search below may match nothing or find no driver, and the header
    // would otherwise show the previous profile's values.
    ProfilKartennummer.clear();
    ProfilFahrer.clear();
    ProfilBeginn.clear();
    ProfilEnde.clear();
    ProfilGrafikSichtbar = true;
    DiagrammSichtbar = false;
    ProfilPanelSichtbar = false;
    ProfilAchseX = drehzahl ? Tr("U/Min") : Tr("Km/h");
    ProfilAchseY = Tr("Dauer");
    ProfilBalken.clear();
    const auto sammle = [&](const auto &records) {
        for (const auto *p : records) {
            // Matches by caption, so the node needs no pointer to its record. With several records
            // of one period the bars of each are appended and the header keeps the begin, end and
            // card number of the last one.
            if (PeriodenText(p->Beginn, p->Ende) != node->Text)
                continue;
            ProfilBeginn = FormatDateTimePattern(GetDatumZeitSekFormat(), p->Beginn);
            ProfilEnde = FormatDateTimePattern(GetDatumZeitSekFormat(), p->Ende);
            ProfilKartennummer = Kartennummer(p->Karte);
            // The driver name needs the database. Without a connection, or without a matching
            // card, only the card number is shown.
            if (Verbindung) {
                tuKarten karten(Verbindung);
                TRecKarten suche;
                suche.Mandant = Mandant;
                suche.Kartentyp = p->Karte.Kartentyp;
                suche.Mitgliedsstaat = p->Karte.Nation;
                suche.Kartennummer = ProfilKartennummer;
                if (karten.FindKarte(suche) >= 0 && karten.GetFehlercode() == 0)
                    ProfilFahrer = karten.Rec.Nachname + QStringLiteral(", ") + karten.Rec.Vorname;
            }
            // A profile whose values are all zero adds no bars. Its header fields are set by now,
            // but ProfilBalken stays empty, which drawProfile treats as no data.
            if (std::none_of(p->Werte.begin(), p->Werte.end(), [](auto v) { return v != 0; }))
                continue;
            const ProfilKlasse *klassen = drehzahl ? Drehzahlklassen : Geschwindigkeitsklassen;
            // Each label has three parts separated by semicolons, for example "235;-;468" for the
            // second RPM class. Werte must hold at least 16 values.
            for (int i = 0; i < 16; ++i)
                ProfilBalken.append(
                    {QStringLiteral("%1;-;%2").arg(klassen[i].Unten).arg(klassen[i].Oben),
                     double(p->Werte[std::size_t(i)])});
        }
    };
    if (drehzahl)
        sammle(Profile<TDTCO_Obj_Drehzahlprofil>(m_dtco->GetDrehzahlprofilListe()));
    else
        sammle(Profile<TDTCO_Obj_Geschwindigkeitsprofil>(m_dtco->GetGeschwindigkeitsprofilListe()));
    // A plain selection ends here, so an empty profile gives no message until drawProfile is
    // called.
    if (modus == 0 && !ziel)
        return; // the window paints the chart from these values
    drawProfile(modus, ziel, bereich);
}

namespace {

// Draws the title and two lines of label and value pairs, then moves the top of `area` below them.
// The caller passes the same rectangle on to Balken, so it must be a copy that may change.
void Kopfblock(QPainter &p, QRect &area, const VuDisplay &d)
{
    QFont f = p.font();
    f.setPointSize(11);
    p.setFont(f);
    QFontMetrics fm(f, p.device());
    // Width of an M plus 3 is the column unit for all x positions below. It is measured on the
    // painter's own device, so the columns scale with the printer resolution as the text does.
    const int m = fm.horizontalAdvance(QLatin1Char('M')) + 3;
    const int h = fm.height();
    QFont titel = f;
    titel.setBold(true);
    titel.setUnderline(true);
    p.setFont(titel);
    p.setPen(Qt::black);
    const int tw = QFontMetrics(titel, p.device()).horizontalAdvance(d.ProfilTitel);
    // Centred over the area (also when the area does not begin at the canvas's left edge).
    p.drawText(area.left() + m + area.width() / 2 - tw / 2, area.top() + h, d.ProfilTitel);
    f.setPointSize(9);
    // Draws a black label at x and its bold blue value at xWert, both relative to the left edge of
    // the area; `zeile` is the absolute baseline.
    const auto paar = [&](int zeile, int x, const QString &label, int xWert, const QString &wert) {
        QFont normal = f;
        p.setFont(normal);
        p.setPen(Qt::black);
        p.drawText(area.left() + x, zeile, label);
        QFont fett = f;
        fett.setBold(true);
        p.setFont(fett);
        p.setPen(Qt::blue);
        p.drawText(area.left() + xWert, zeile, wert);
    };
    const int a = QFontMetrics(f, p.device()).ascent();
    const int z1 = area.top() + 2 * h + 6 + a;
    paar(z1, 0, Tr("Fahrzeug"), 5 * m, d.ProfilFahrzeug);
    paar(z1, 14 * m, Tr("Kartennummer"), 21 * m, d.ProfilKartennummer);
    paar(z1, 30 * m, Tr("Fahrer"), 34 * m, d.ProfilFahrer);
    const int z2 = area.top() + 3 * h + 9 + a;
    paar(z2, 0, Tr("Beginn"), 5 * m, d.ProfilBeginn);
    paar(z2, 14 * m, Tr("Ende"), 21 * m, d.ProfilEnde);
    p.setPen(Qt::black);
    p.setFont(f);
    // With a line height h of 20 the pairs start 46 and 69 below the old top, and the chart area
    // starts 92 below it.
    area.setTop(area.top() + 4 * h + 12);
}

// The stored values are seconds: the chart works in minutes (value / 60) and the axis text turns
// minutes into a fraction of a day (v / 1440). A value of 5400 becomes 90 and then 0.0625 days,
// shown as one hour thirty.
void Balken(QPainter &p, const QRect &area, const VuDisplay &d)
{
    PaintBarChart(
        p, area, d.ProfilBalken, d.ProfilAchseY, d.ProfilAchseX,
        [](const TBarChartItems &items, int i) { return items.at(i).second / 60; },
        [](double v) { return FormatDurationLong(QStringLiteral("%1.0d:%2.2d:%2.2d"), v / 1440); },
        Qt::red, 0);
}

} // namespace

// Draws whatever showProfile last put into ProfilBalken. Mode 2 ignores the parameters and needs
// ZielCanvas and ZielRechteck; a mode whose target is missing draws nothing.
void VuDisplay::drawProfile(int modus, QPainter *ziel, const QRect *bereich)
{
    try {
        if (ProfilBalken.isEmpty()) {
            // The target is painted white even without data, so no earlier chart remains under the
            // message.
            if (modus == 0 && ziel && bereich)
                ziel->fillRect(*bereich, Qt::white);
            if (modus == 2 && ZielCanvas && ZielRechteck)
                ZielCanvas->fillRect(*ZielRechteck, Qt::white);
            Meldung(Tr("Keine Daten vorhanden"), true);
            return;
        }
        if (modus == 0 && ziel && bereich) {
            ziel->fillRect(*bereich, Qt::white);
            Balken(*ziel, *bereich, *this);
        } else if (modus == 1 && ziel && bereich) {
            // The two points are opposite corners: 150 device units stay free left and right, 30
            // at the top and 90 at the bottom. The window title and file name share the first
            // line, and Kopfblock begins at the same top.
            QRect area(QPoint(150, 30), QPoint(bereich->width() - 150, bereich->height() - 90));
            QFont f = ziel->font();
            f.setPointSize(9);
            f.setBold(true);
            ziel->setFont(f);
            ziel->setPen(Qt::black);
            const int a = QFontMetrics(f, ziel->device()).ascent();
            ziel->drawText(150, 30 + a, FensterTitel);
            f.setPointSize(8);
            f.setBold(false);
            ziel->setFont(f);
            const QString name = QFileInfo(Dateiname).fileName();
            const int w = QFontMetrics(f, ziel->device()).horizontalAdvance(name);
            ziel->drawText(area.right() - w, 30 + a, name);
            Kopfblock(*ziel, area, *this);
            Balken(*ziel, area, *this);
        } else if (modus == 2 && ZielCanvas && ZielRechteck) {
            ZielCanvas->fillRect(*ZielRechteck, Qt::white);
            // A copy, because Kopfblock moves the top edge and the caller's rectangle has to stay
            // as it is.
            QRect area = *ZielRechteck;
            Kopfblock(*ZielCanvas, area, *this);
            Balken(*ZielCanvas, area, *this);
        }
    } catch (const std::exception &e) {
        // A standard exception from drawing ends here as a note, so it does not run through the
        // paint or print call of the host.
        Meldung(QStringLiteral("(987) ") + QString::fromLocal8Bit(e.what()), true);
    }
}

// Accepts only a profile node, that is a child of section 1 or 2 of a status file. The result
// tells that painting could begin; missing data are reported through OnMeldung's path in
// drawProfile.
bool VuDisplay::printProfile(QPagedPaintDevice &device)
{
    if (!Gewaehlt || !m_sDatei || Gewaehlt->Level() != 1 || Gewaehlt->Parent()->Index() < 1 ||
        Gewaehlt->Parent()->Index() > 2)
        return false;
    // Set before the painter begins, so that the width and height read below are those of the
    // landscape page.
    device.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QRect seite(0, 0, device.width(), device.height());
    showProfile(Gewaehlt, 1, &p, &seite);
    p.end();
    return true;
}

// Does nothing unless the selected node is an RPM profile. The target comes from ZielCanvas and
// ZielRechteck, which the overload with parameters sets around this call.
void VuDisplay::ZeichneDrehzahlprofil()
{
    if (!Gewaehlt || Gewaehlt->Level() != 1 || Gewaehlt->Parent()->Index() != 1)
        return;
    // Marks the time of drawing, so that node changes are not shown meanwhile.
    BaumTag = 1;
    showProfile(Gewaehlt, 2, nullptr, nullptr);
    BaumTag = 0;
}

void VuDisplay::ZeichneGeschwindigkeitsprofil()
{
    if (!Gewaehlt || Gewaehlt->Level() != 1 || Gewaehlt->Parent()->Index() != 2)
        return;
    BaumTag = 1;
    showProfile(Gewaehlt, 2, nullptr, nullptr);
    BaumTag = 0;
}

// Turns the samples of one accident recording into runs of equal speed, for both the diagram and
// the run list. It reuses Geschwindigkeitslaeufe and Diagramm, which other speed views fill too,
// so both are emptied first.
void VuDisplay::showAccident(ViewNode *node)
{
    Geschwindigkeitsgrenze = 90;
    Diagramm.ClearSamples();
    Geschwindigkeitslaeufe.clear();
    ProfilPanelSichtbar = false;
    ProfilGrafikSichtbar = false;
    GrafikTitel = Tr("Geschwindigkeiten Unfall");
    bool gewaehlt = false;
    bool offen = false;
    TDateTime start = 0;
    int wert = 0;
    int anzahl = 0;
    // Ends the open run, stores it and moves `start` to its end, so the next run joins without a
    // gap. Calling it with no open run has no effect.
    const auto schliesse = [&] {
        if (!offen || anzahl == 0)
            return;
        // A day has 345600 quarter seconds (86400 x 4). Three equal samples give 3 / 345600 of a
        // day, which is 0.75 s.
        const TDateTime dauer = anzahl / 345600.0; // count x 0.25 s
        Diagramm.AddSample(wert, start, start + dauer);
        TGeschwObj lauf;
        lauf.Start = start;
        lauf.Dauer = dauer;
        lauf.Ende = start + dauer;
        lauf.Wert = wert;
        // The key is the stamp of the run's end, not of its start.
        Geschwindigkeitslaeufe.emplace_back(DateTimeToStampStr(lauf.Ende), lauf);
        start += dauer;
        offen = false;
    };
    // The list is flat: a header is followed by its samples. The header therefore switches
    // collecting on or off for everything up to the next header.
    const auto &liste = m_dtco->GetUnfallListe();
    for (int i = 0; i < liste.Count(); ++i) {
        TDTCO_Obj_Basis *o = liste.Object(i);
        if (auto *k = DTCOAs<TDTCO_Obj_Header_GeschwAufzeichnungUnfall>(o)) {
            if (gewaehlt)
                schliesse();
            gewaehlt = k == node->Objekt;
            // The header's time lies one minute after the first sample, so the time axis begins a
            // minute earlier.
            start = k->Zeit - Minute;
            anzahl = 0;
            offen = false;
            continue;
        }
        auto *s = DTCOAs<TDTCO_Obj_GeschwAufzeichnungUnfall>(o);
        if (!s || !gewaehlt)
            continue;
        // The value 255 is no speed and is drawn as 0. The samples 50, 50, 255, 0 thus give two
        // runs: 50 for 0.5 s and 0 for 0.5 s.
        const int v = s->Wert == 255 ? 0 : s->Wert;
        if (offen && v == wert) {
            ++anzahl;
            continue;
        }
        // Must come before `wert` and `anzahl` are overwritten, since the closing step still reads
        // those of the old run.
        schliesse();
        wert = v;
        anzahl = 1;
        offen = true;
    }
    // The last run has no following sample or header to close it.
    if (gewaehlt)
        schliesse();
    SpeedDiagrammZeigen(!Geschwindigkeitslaeufe.empty());
    if (DiagrammSichtbar)
        DiagrammInfo({0, Diagramm.GetViewStart(), Diagramm.GetViewEnd(), 0, 0});
}

// Resets the status grid to its heading and one blank row, and the sums to zero. showInputState
// relies on this, as it writes only the cells that its records touch.
void VuDisplay::ProfillistenKopf()
{
    THStringGrid &g = Profilliste();
    g.SetColCount(5);
    g.SetRowCount(2);
    for (int r = 0; r < 2; ++r) {
        g.SetRowObject(r, nullptr);
        for (int c = 0; c < 5; ++c)
            g.SetCells(c, r, QString());
    }
    const QString status = Tr("Status");
    const struct
    {
        QString text;
        int breite;
        std::uint8_t ausrichtung;
    } kopf[] = {{Tr("Datum/Uhrzeit"), 125, 0},
                {status + QStringLiteral(" 1"), 95, 2},
                {Tr("Bezeichnung"), 175, 0},
                {status + QStringLiteral(" 2"), 95, 2},
                {Tr("Bezeichnung"), 175, 0}};
    for (int c = 0; c < 5; ++c) {
        g.SetCells(c, 0, kopf[c].text);
        g.SetColWidths(c, kopf[c].breite);
        g.GetCell(c, 0)->Alignment = kopf[c].ausrichtung;
    }
    THStringGrid &s = ProfillisteSummen();
    s.SetColCount(5);
    s.SetRowCount(2);
    const QString zeilen[2] = {status + QLatin1Char(' ') + Tr("An"),
                               status + QLatin1Char(' ') + Tr("Aus")};
    for (int r = 0; r < 2; ++r) {
        s.SetCells(0, r, zeilen[r]);
        s.SetCells(1, r, QStringLiteral("0"));
        s.SetCells(2, r, QString());
        s.SetCells(3, r, QStringLiteral("0"));
        s.SetCells(4, r, QString());
        s.GetCell(1, r)->Alignment = 2;
        s.GetCell(3, r)->Alignment = 2;
    }
    // Same widths as the grid above, so each sum stands under its column.
    for (int c = 0; c < 5; ++c)
        s.SetColWidths(c, kopf[c].breite);
}

// Loads what showInputState needs to name and decode the two inputs. It has to run before that
// view is shown; both members are reset first, so a missing connection or unknown vehicle leaves
// no texts of another vehicle behind.
void VuDisplay::loadStatusTexts()
{
    StatusTexte.clear();
    StatusReferenz[0] = StatusReferenz[1] = StatusRef();
    if (!Verbindung || !m_dtco)
        return;
    const QString regNr = m_dtco->GetKennzeichen().trimmed();
    const int nation = m_dtco->GetZulassungsland();
    tuKfzStatusTexte texte(Verbindung);
    StatusTexte = texte.StatusTexteFahrzeug(Mandant, nation, regNr);
    // SucheFahrzeug: the vehicle of this tenant, nation and registration.
    tuFahrzeuge fahrzeuge(Verbindung);
    if (fahrzeuge.GetIDByRegNr(Mandant, nation, regNr) > 0 &&
        fahrzeuge.ReadByRegNr(Mandant, nation, regNr) == 0) {
        for (int n = 1; n <= 2; ++n) {
            // Slots are numbered from 1 in the call but stored from 0 in the record and in
            // StatusReferenz.
            fahrzeuge.LeseStatusSlot(n);
            StatusReferenz[n - 1].Typ = fahrzeuge.Rec.StatusSlot[std::size_t(n - 1)].Typ;
            StatusReferenz[n - 1].Aktiv = fahrzeuge.Rec.StatusSlot[std::size_t(n - 1)].KZAktiv;
        }
    }
}

// Builds the grid for one day with one row per time stamp: columns 1 and 2 belong to input 1,
// columns 3 and 4 to input 2. The sums below count the on and off records of each input.
void VuDisplay::showInputState(ViewNode *node)
{
    ProfilGrafikSichtbar = false;
    DiagrammSichtbar = false;
    ProfilPanelSichtbar = true;
    ProfillistenKopf();
    const QString an = Tr("An");
    const QString aus = Tr("Aus");
    // Records of the day, ordered by time and state.
    QStringList zeilen;
    for (auto *e : Profile<TDTCO_Obj_Eingangszustand>(m_dtco->GetEingangszustandListe())) {
        if (DatumToStr(std::floor(e->Zeit)) == node->Text)
            zeilen << DateTimeToStampStr(e->Zeit) + QLatin1Char(';') + QString::number(e->Zustand);
    }
    zeilen.sort();
    // The defaults hold for an input without an entry in StatusTexte: name "unbekannt", black
    // text, and the general words for on and off set below.
    struct Text
    {
        QString Name = TranslateText(QStringLiteral("unbekannt"));
        QString An;
        QString Aus;
        QColor FarbeAn = Qt::black;
        QColor FarbeAus = Qt::black;
    } texte[2];
    for (int n = 1; n <= 2; ++n) {
        Text &t = texte[n - 1];
        t.An = an;
        t.Aus = aus;
        for (const QString &z : StatusTexte) {
            const QStringList f = z.split(QLatin1Char(';'));
            // Entries with fewer than six fields are passed over; the first one for input n wins.
            if (f.size() >= 6 && f[0].toInt() == n) {
                t.Name = f[1];
                t.An = f[2];
                t.Aus = f[3];
                t.FarbeAn = Farbe(f[4].toInt());
                t.FarbeAus = Farbe(f[5].toInt());
                break;
            }
        }
    }
    THStringGrid &g = Profilliste();
    int anzahlAn[2] = {0, 0};
    int anzahlAus[2] = {0, 0};
    QString letztesAn = an;
    QString letztesAus = aus;
    QString vorher;
    int zeile = 0;
    for (const QString &z : zeilen) {
        const QString stempel = z.section(QLatin1Char(';'), 0, 0);
        const int zustand = z.section(QLatin1Char(';'), 1, 1).toInt();
        // Records with the same stamp share a row, so both inputs can stand side by side. `vorher`
        // starts empty, which puts the first record into row 1 under the heading.
        if (stempel != vorher) {
            ++zeile;
            // The grid grows row by row and never falls below the heading and one row.
            g.SetRowCount(std::max(2, zeile + 1));
            vorher = stempel;
        }
        const TDateTime zeit = StampStrToDateTime(stempel, 0);
        // The upper four bits hold the input counted from 0, the lower four its state. 17 (0x11)
        // means input 2 on, 16 (0x10) input 2 off, 1 input 1 on.
        const int eingang = (zustand >> 4) + 1;
        const int stand = zustand & 0x0F;
        for (int n = 1; n <= 2; ++n) {
            const Text &t = texte[n - 1];
            // In mode 0 an input is decoded only if the vehicle has an active reference with a
            // type for it; in other modes it is decoded regardless. An input that is not decoded
            // shows the general off text for each record and counts as off.
            const bool dekodieren = ListenModus() != 0 || (StatusReferenz[n - 1].Aktiv == 1 &&
                                                           StatusReferenz[n - 1].Typ > 0);
            QString zelle = aus;
            bool ein = false;
            bool gehoert = true;
            if (dekodieren) {
                if (eingang == n) {
                    ein = stand == 1;
                    zelle = ein ? t.An.toUpper() : t.Aus;
                } else {
                    // The record belongs to the other input, so this input's cells and counters
                    // stay untouched.
                    gehoert = false;
                }
            }
            if (!gehoert)
                continue;
            const int spalte = n == 1 ? 1 : 3;
            g.SetCells(0, zeile, FormatDateTimePattern(GetDatumZeitSekFormat(), zeit));
            g.SetCells(spalte, zeile, zelle);
            // The name appears only beside an on state; an off state blanks it, also when an
            // earlier record of the same row had set it.
            g.SetCells(spalte + 1, zeile, ein && dekodieren ? t.Name : QString());
            for (int c : {spalte, spalte + 1}) {
                THColumnInfo *cell = g.GetCell(c, zeile);
                cell->FontStyle = ein ? 1 : 0; // bold for the on state
                cell->FontColor = ein ? t.FarbeAn : t.FarbeAus;
            }
            g.GetCell(spalte, zeile)->Alignment = 2;
            if (ein) {
                ++anzahlAn[n - 1];
                letztesAn = zelle;
            } else {
                ++anzahlAus[n - 1];
                letztesAus = zelle;
            }
        }
    }
    THStringGrid &s = ProfillisteSummen();
    const QString status = Tr("Status");
    // Both inputs share one row label, so it takes the on or off text written last, whichever
    // input that came from.
    s.SetCells(0, 0, status + QLatin1Char(' ') + letztesAn);
    s.SetCells(1, 0, QString::number(anzahlAn[0]));
    s.SetCells(3, 0, QString::number(anzahlAn[1]));
    s.SetCells(0, 1, status + QLatin1Char(' ') + letztesAus);
    s.SetCells(1, 1, QString::number(anzahlAus[0]));
    s.SetCells(3, 1, QString::number(anzahlAus[1]));
}

// Gives the section number of a top node, and -1 for a child node, a null node or a file that is
// not a status file.
int VuDisplay::Abschnitt(const void *knoten) const
{
    const auto *n = static_cast<const ViewNode *>(knoten);
    return m_sDatei && n && n->Level() == 0 ? n->Index() : -1;
}

int VuDisplay::Kinder(const void *knoten) const
{
    const auto *n = static_cast<const ViewNode *>(knoten);
    return n ? n->Count() : 0;
}

// Selects the child as a click in the tree would; an index outside 0 to Count() - 1 is ignored.
// The report has to do this before it draws, because the drawing methods work on the selected
// node.
void VuDisplay::chooseChild(const void *knoten, int index)
{
    const auto *n = static_cast<const ViewNode *>(knoten);
    if (n && index >= 0 && index < n->Count())
        Auswahl(n->Child(index));
}

// Returns to the section node after its children were drawn and collapses it. The interface hands
// nodes out as const, hence the cast before Auswahl and the change of Expanded.
void VuDisplay::selectBack(const void *knoten)
{
    auto *n = const_cast<ViewNode *>(static_cast<const ViewNode *>(knoten));
    if (!n)
        return;
    Auswahl(n);
    n->Expanded = false;
}

// Lends canvas and rectangle to mode 2 of drawProfile for this one call. Both are borrowed, so
// they are set back to null afterwards and no pointer to the report's canvas remains.
void VuDisplay::ZeichneDrehzahlprofil(QPainter &canvas, QRect &rechteck)
{
    ZielCanvas = &canvas;
    ZielRechteck = &rechteck;
    ZeichneDrehzahlprofil();
    ZielCanvas = nullptr;
    ZielRechteck = nullptr;
}

// Same loan of the target as for the RPM profile; nothing is drawn unless the selected node is a
// child of section 2.
void VuDisplay::ZeichneGeschwindigkeitsprofil(QPainter &canvas, QRect &rechteck)
{
    ZielCanvas = &canvas;
    ZielRechteck = &rechteck;
    ZeichneGeschwindigkeitsprofil();
    ZielCanvas = nullptr;
    ZielRechteck = nullptr;
}

// The speed sections of the vehicle-unit view: runs of equal speed, overspeeding runs, the day
// nodes, the diagram's titles, the drivers of a shown period and the diagram commands.
#include "fr_FEDateiLesen_logic.h"
#include "text_placeholders.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_NationTexte.h"
#include "uplang.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QString Wochentag(TDateTime t)
{
    return ShortDayName(t);
}

QString SekText(TDateTime t)
{
    return FormatDateTimePattern(GetZeitSekFormat(), t);
}

QString TagText(TDateTime t)
{
    return Wochentag(t) + QStringLiteral(", ") + DatumToStr(std::floor(t));
}

} // namespace

// Merges neighbouring segments of equal speed into runs and refreshes the speed limit. Segments of
// 80, 80 and 85 km/h lasting 10, 20 and 5 seconds become a run of 30 seconds at 80 and one of 5 at
// 85. Only the speed decides, and the segments are taken in the order Objekte delivers them.
void VuDisplay::buildSpeedRuns()
{
    // 90 applies when there is no calibration record. Among several, the one with the latest
    // ZeitAlt wins; the start value of -1 lets a record dated 0 take part, and the strict
    // comparison keeps the first of equal dates.
    Geschwindigkeitsgrenze = 90;
    TDateTime latest = -1;
    for (TDTCO_Obj_Basis *o : Objekte(DTCOArt::Kalibrierung)) {
        if (auto *k = DTCOAs<TDTCO_Obj_Kalibrierungsaufzeichnung>(o); k && k->ZeitAlt > latest) {
            latest = k->ZeitAlt;
            Geschwindigkeitsgrenze = k->ZulGeschwindigkeit;
        }
    }
    Diagramm.ClearSamples();
    Geschwindigkeitslaeufe.clear();
    bool offen = false;
    TGeschwObj gruppe;
    // The end is the start plus the summed durations, so it is known only once the group closes.
    // The list gets a copy, which leaves gruppe free for the next run.
    const auto schliesse = [this, &gruppe] {
        gruppe.Ende = gruppe.Start + gruppe.Dauer;
        Geschwindigkeitslaeufe.emplace_back(DateTimeToStampStr(gruppe.Start), gruppe);
    };
    for (TDTCO_Obj_Basis *o : Objekte(DTCOArt::GeschwindigkeitSegment)) {
        auto *g = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(o);
        if (!g)
            continue;
        Diagramm.AddSample(g->Geschwindigkeit, g->Beginn, g->Beginn + g->Dauer);
        if (offen && g->Geschwindigkeit == gruppe.Wert) {
            gruppe.Dauer += g->Dauer;
            continue;
        }
        if (offen)
            schliesse();
        gruppe = TGeschwObj();
        gruppe.Start = g->Beginn;
        gruppe.Dauer = g->Dauer;
        gruppe.Wert = g->Geschwindigkeit;
        offen = true;
    }
    // The loop closes a group only when a different speed follows, so the last one is closed here,
    // unless it has no duration.
    if (offen && gruppe.Dauer > 0)
        schliesse();
    SpeedDiagrammZeigen(!Geschwindigkeitslaeufe.empty());
}

// Turns each overspeed record into one run, without merging. The diagram is shared with
// buildSpeedRuns, so whichever build ran last decides what it shows; the speed limit is left as it
// stands.
void VuDisplay::buildOverspeedRuns()
{
    Diagramm.ClearSamples();
    Ueberschreitungslaeufe.clear();
    for (TDTCO_Obj_Basis *o : Objekte(DTCOArt::Ueberschreitung)) {
        auto *u = DTCOAs<TDTCO_Obj_GeschwindigkeitUeberschreitungen>(o);
        if (!u)
            continue;
        TGeschwObj lauf;
        lauf.Start = u->Beginn;
        lauf.Ende = u->Ende;
        lauf.Dauer = u->Ende - u->Beginn;
        // Wert holds the peak and is what the diagram draws; Wert2 holds the average.
        lauf.Wert = u->MaxGeschwindigkeit;
        lauf.Wert2 = u->DurchschnittGeschwindigkeit;
        lauf.Karte = FormatKartenIdent(u->KarteFahrerBeginn);
        lauf.Anzahl = u->AnzahlAehnliche;
        lauf.Text = VuGrundText(u->Zweck);
        Ueberschreitungslaeufe.emplace_back(DateTimeToStampStr(u->Beginn), lauf);
    }
    // The runs go to the diagram in the order of their start stamps; stable sorting keeps records
    // with the same stamp in their original order.
    std::stable_sort(Ueberschreitungslaeufe.begin(), Ueberschreitungslaeufe.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[key, lauf] : Ueberschreitungslaeufe)
        Diagramm.AddSample(std::int32_t(lauf.Wert), lauf.Start, lauf.Ende);
    SpeedDiagrammZeigen(!Ueberschreitungslaeufe.empty());
}

// Last step of both builds: the samples must be in place before ShowAll. Without runs the diagram
// is only hidden and keeps its previous limit. The callback is optional.
void VuDisplay::SpeedDiagrammZeigen(bool laeufeDa)
{
    if (laeufeDa) {
        // The diagram's limit is a byte: a limit above 255 km/h is shown at the top of the
        // byte range rather than wrapped to its low byte.
        Diagramm.SetSpeedLimit(std::uint8_t(std::clamp(Geschwindigkeitsgrenze, 0, 255)));
        Diagramm.ShowAll();
        if (OnUnfallAktualisieren)
            OnUnfallAktualisieren();
    }
    DiagrammSichtbar = laeufeDa;
}

// Rebuilds the day nodes, newest day first: the set removes duplicate days and is walked
// backwards. A run belongs to the day it starts on, so one from 23:50 to 00:10 adds no node for
// the second day. The runs must be ordered by start, since the first match gives Von and the last
// one Bis.
void VuDisplay::SpeedTagKnoten(ViewNode *top, const TGeschwLaufListe &laeufe, bool ueberschreitung)
{
    if (!top)
        return;
    top->ClearChildren();
    std::set<QString> tage;
    for (const auto &[key, lauf] : laeufe)
        tage.insert(DateTimeToStampStr(std::floor(lauf.Start)));
    for (auto it = tage.rbegin(); it != tage.rend(); ++it) {
        TDateTime von = 0;
        TDateTime bis = 0;
        for (const auto &[key, lauf] : laeufe) {
            if (DateTimeToStampStr(std::floor(lauf.Start)) != *it)
                continue;
            if (von == 0)
                von = lauf.Start;
            bis = lauf.Ende;
        }
        if (von <= 0)
            continue;
        const auto zeit = [ueberschreitung](TDateTime t) {
            return ueberschreitung ? SekText(t) : ZeitToStr(t);
        };
        ViewNode *n = top->Add(Wochentag(von) + QLatin1Char(' ') + DatumToStr(std::floor(von)) +
                               QLatin1Char(' ') + zeit(von) + QLatin1Char('-') + zeit(bis));
        n->Von = von;
        n->Bis = bis;
    }
}

// Lists the drivers whose card was in slot 0 during the period, joined with slashes, each name
// once. With no driver or more than three the result is empty, and the callers then show "Alle
// Fahrer".
QString VuDisplay::FahrerImZeitraum(TDateTime start, TDateTime ende) const
{
    QStringList namen;
    const auto it = m_objekte.find(DTCOArt::Kartensteckdaten);
    if (it == m_objekte.end())
        return {};
    for (TDTCO_Obj_Basis *o : it->second) {
        auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(o);
        if (!k || k->Steckplatz != 0)
            continue;
        const TDateTime ein = k->Einsteckzeit;
        const TDateTime aus = k->Entnahmezeit;
        bool zaehlt = (ein >= start && ein <= ende) || (aus >= start && aus <= ende);
        if (!zaehlt && !(aus < start) && !(ein > ende)) {
            // The card covers the whole period.
            const double tage = std::trunc(aus - start);
            // A covering card counts if it was inserted on the first day, withdrawn on the last
            // day, or withdrawn at most 28 whole days after the start. For a period starting on
            // day 100, a withdrawal on day 115.5 gives 15 and counts; one on day 140.5 gives 40
            // and does not, unless a day matches.
            zaehlt = std::floor(ein) == std::floor(start) || std::floor(aus) == std::floor(ende) ||
                     (tage >= -4 && tage <= 28);
        }
        if (!zaehlt)
            continue;
        const QString name = k->Nachname.trimmed() + QStringLiteral(", ") + k->Vorname.trimmed();
        if (!namen.contains(name))
            namen << name;
    }
    return namen.size() >= 1 && namen.size() <= 3 ? namen.join(QLatin1Char('/')) : QString();
}

// Kind 1 carries a single reading and updates only speed and time. The other kinds carry the shown
// period in Value1 and Value2, from which the vehicle, driver and date titles are rebuilt.
void VuDisplay::DiagrammInfo(const TSpeedViewerInfo &info)
{
    if (info.Kind == 1) {
        AktKmH = QString::number(info.Speed);
        AktUhrzeit = FormatDateTimePattern(GetDatumZeitSekFormat(), info.Value3);
        return;
    }
    const TDateTime start = info.Value1;
    const TDateTime ende = info.Value2;
    if (Gewaehlt && Gewaehlt->Level() == 0 && !m_sDatei) {
        if (Gewaehlt->Index() == 7)
            GrafikTitel = Tr("Geschwindigkeitsprofil");
        else if (Gewaehlt->Index() == 8)
            GrafikTitel = Tr("Spitzengeschwindigkeitsprofil");
    }
    QString fahrer = FahrerImZeitraum(start, ende);
    if (fahrer.isEmpty())
        fahrer = Tr("Alle Fahrer");
    GrafikTitelFahrzeug = FillPercentS(Tr("Fahrzeug %s (%s)"), {FahrzeugTitel, fahrer});
    if (std::floor(start) == std::floor(ende))
        GrafikTitelDatum =
            FillPercentS(Tr("%s %s - %s Uhr"), {TagText(start), SekText(start), SekText(ende)});
    else
        GrafikTitelDatum = FillPercentS(Tr("%s %s - %s %s Uhr"), {TagText(start), SekText(start),
                                                                  TagText(ende), SekText(ende)});
}

// The build runs first because its ShowAll fixes the view limits that DiagrammInfo then reads for
// the titles. Without runs a small table with the number of day nodes takes the diagram's place.
void VuDisplay::showSpeedTop(ViewNode *node)
{
    const bool geschw = node->Index() == 7;
    if (geschw)
        buildSpeedRuns();
    else
        buildOverspeedRuns();
    const bool da = geschw ? !Geschwindigkeitslaeufe.empty() : !Ueberschreitungslaeufe.empty();
    UnfallAktiv = geschw && da;
    CrashViewerAktiv = geschw && da;
    VerschiebenAktiv = false;
    if (da) {
        DiagrammInfo({0, Diagramm.GetViewStart(), Diagramm.GetViewEnd(), 0, 0});
        return;
    }
    DiagrammSichtbar = false;
    Liste.AddSpalte(20);
    Liste.AddSpalte(200, Tr("Bereich"));
    Liste.AddSpalte(80, Tr("Daten"), 1);
    Liste.AddLine(false, Tr("Anzahl Tage"), QString::number(node->Count()));
}

// Titles for the whole day are set first and stay if no run starts on that day; otherwise they
// narrow to the first start and the last end. Visibility is set after the build, which may have
// switched it off.
void VuDisplay::showSpeedDay(ViewNode *node)
{
    ViewNode *p = node->Parent();
    const bool geschw = p->Index() == 7;
    if (geschw)
        buildSpeedRuns();
    else
        buildOverspeedRuns();
    DiagrammSichtbar = true;
    VerschiebenAktiv = true;
    UnfallAktiv = geschw;
    CrashViewerAktiv = geschw;
    GrafikTitel = geschw ? Tr("Geschwindigkeitsprofil") : Tr("Spitzengeschwindigkeitsprofil");
    GrafikTitelFahrzeug = FillPercentS(Tr("Fahrzeug %s"), {FahrzeugTitel});
    const TDateTime tag = node->Von > 0 ? std::floor(node->Von) : 0;
    GrafikTitelDatum = FillPercentS(Tr("%s %s - %s Uhr"), {TagText(tag), QStringLiteral("00:00:00"),
                                                           QStringLiteral("23:59:59")});
    const TGeschwLaufListe &laeufe = geschw ? Geschwindigkeitslaeufe : Ueberschreitungslaeufe;
    TDateTime von = 0;
    TDateTime bis = 0;
    for (const auto &[key, lauf] : laeufe) {
        if (std::floor(lauf.Start) != tag)
            continue;
        if (von == 0)
            von = lauf.Start;
        bis = lauf.Ende;
    }
    if (von == 0)
        return;
    Diagramm.SetSpeedLimit(std::uint8_t(std::clamp(Geschwindigkeitsgrenze, 0, 255)));
    // The build has already shown everything, so the range comes after it and narrows the view to
    // the day.
    Diagramm.SetRange(von, bis);
    QString fahrer = FahrerImZeitraum(von, bis);
    if (fahrer.isEmpty())
        fahrer = Tr("Alle Fahrer");
    GrafikTitelFahrzeug = FillPercentS(Tr("Fahrzeug %s"), {FahrzeugTitel}) + QStringLiteral(" (") +
                          fahrer + QLatin1Char(')');
    GrafikTitelDatum =
        FillPercentS(Tr("%s %s - %s Uhr"), {TagText(von), SekText(von), SekText(bis)});
    if (OnUnfallAktualisieren)
        OnUnfallAktualisieren();
}

void VuDisplay::rbZoomClick()
{
    Diagramm.SetMouseMode(1);
    ZoomModus = true;
}

void VuDisplay::rbVerschiebenClick()
{
    Diagramm.SetMouseMode(0);
    ZoomModus = false;
}

void VuDisplay::bbUnzoomClick()
{
    Diagramm.ZoomBack();
    if (OnUnfallAktualisieren)
        OnUnfallAktualisieren();
    rbZoomClick();
}

void VuDisplay::bbUnfallClick()
{
    Diagramm.ShowLastStop(-1);
}

bool VuDisplay::IstUnfallKnoten(const ViewNode *node) const
{
    if (!m_sDatei || !node)
        return false;
    while (node->Level() > 0)
        node = node->Parent();
    return node->Index() == 3;
}

// Returns the run list behind a node, or null where there is none. The pointer refers to a member
// of this object, whose content the next build replaces.
const TGeschwLaufListe *VuDisplay::LaufListeFuer(const ViewNode *node) const
{
    if (!node)
        return nullptr;
    const ViewNode *top = node;
    while (top->Level() > 0)
        top = top->Parent();
    if (m_sDatei)
        return top->Index() == 3 ? &Geschwindigkeitslaeufe : nullptr;
    if (top->Index() == 7)
        return &Geschwindigkeitslaeufe;
    if (top->Index() == 8)
        return &Ueberschreitungslaeufe;
    return nullptr;
}

QStringList VuDisplay::DiagrammKopfzeilen() const
{
    return {QStringLiteral("{B}{U}") + GrafikTitel, GrafikTitelFahrzeug, GrafikTitelDatum};
}

QStringList VuDisplay::DiagrammFusszeilen(TDateTime jetzt) const
{
    QStringList zeilen;
    if (!FensterTitel.isEmpty())
        zeilen << FensterTitel;
    zeilen << FillPercentS(Tr("Ausdruck vom %s"),
                           {FormatDateTimePattern(GetDatumZeitSekFormat(), jetzt)});
    return zeilen;
}

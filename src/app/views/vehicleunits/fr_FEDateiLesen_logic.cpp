// The vehicle-unit file frame without its window: tree, list sections, driver views and load.

#include "fr_FEDateiLesen_logic.h"

#include "activitycode.h"
#include "c1030c.h"
#include "daylist.h"
#include "event_type_names.h"
#include "print_grid_copy.h"
#include "settings_file.h"
#include "tu_Fahrzeuge.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_Drucken.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "uplang.h"

#include <QColor>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The German text is itself the lookup key for TranslateText, so changing a literal passed here
// also changes the key under which its translation is looked up. The source literals hold umlauts,
// hence the explicit UTF-8 decoding.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Upper sentinel for ZeitText: a time on or after this day counts as not set and is shown as
// empty.
const TDateTime Jahr3999 = EncodeDateTime(3999, 12, 31);
// Cut-off for the working time column in ZeigeFahrer: on days before it, availability counts as
// working time; from that day on it does not.
const TDateTime Stichtag2006 = EncodeDateTime(2006, 9, 1);
// TDateTime counts in days, so one minute is 1/1440. The time comparisons below use this unit
// together with a tolerance of 1e-9 days, which is under a tenth of a millisecond.
constexpr TDateTime Minute = 1.0 / 1440.0;

/** Date-time text without seconds; empty outside 0 < t < 31.12.3999. */
QString ZeitText(TDateTime t)
{
    return t > 0 && t < Jahr3999 ? FormatDateTimePattern(GetDatumZeitFormat(), t) : QString();
}

QString ShortWeekday(TDateTime tag)
{
    return ShortDayName(tag);
}

// Expects one slot's value, already cut out of the combined status byte by showOverview. Values
// above 4 have no text and give an empty string, and the range check also keeps the array index
// valid.
QString SlotText(int wert)
{
    static const char *const texte[] = {"keine Karte gesteckt", "Fahrerkarte gesteckt",
                                        "Werkstattkarte gesteckt", "Kontrollkarte gesteckt",
                                        "Unternehmenskarte gesteckt"};
    return wert >= 0 && wert <= 4 ? Tr(texte[wert]) : QString();
}

QString ZweckText(int zweck)
{
    static const char *const texte[] = {
        "reservierter Wert",
        "Aktivierung: Aufzeichnung von bekannten Kalibrierungsparametern zum Zeitpunkt der "
        "FE-Aktivierung",
        "Ersteinbau: Erste Kalibrierung der FE nach ihrer Aktivierung",
        "Einbau: Erste Kalibrierung der FE im derzeitigen Fahrzeug", "regelmäßige Nachprüfung"};
    return zweck >= 0 && zweck <= 4 ? Tr(texte[zweck]) : QString();
}

QString BedingungText(int typ)
{
    static const char *const texte[] = {"unbekannt", "Kontrollgerät nicht erforderlich - Anfang",
                                        "Kontrollgerät nicht erforderlich - Ende",
                                        "Fährüberfahrt/Zugfahrt"};
    return typ >= 0 && typ <= 3 ? Tr(texte[typ]) : QString();
}

// Codes for which EreignisTypName returns null give an empty text, so the row in showEvents still
// appears, with that column blank.
QString EreignisText(int code)
{
    const char *name = EreignisTypName(code);
    return name ? Tr(name) : QString();
}

QString GrundText(int zweck)
{
    static const char *const texte[] = {
        "eines der 10 jüngsten Ereignisse oder Störungen",
        "das längste Ereignis an einem der letzten 10 Tage des Auftretens",
        "eines der 5 längsten Ereignisse in den letzten 365 Tagen",
        "das letzte Ereignis an einem der letzten 10 Tage des Auftretens",
        "das schwerwiegendste Ereignis an einem der letzten 10 Tage des Auftretens",
        "eines der schwerwiegendsten Ereignisse in den letzten 365 Tagen",
        "das erste Ereignis oder die erste Störung nach der letzten Kalibrierung",
        "ein aktives Ereignis oder eine andauernde Störung"};
    return zweck >= 0 && zweck <= 7 ? Tr(texte[zweck]) : QString();
}

QString BlockName(int block)
{
    static const char *const texte[] = {"Überblick", "Tätigkeiten", "Ereignisse/Störungen",
                                        "Geschwindigkeitsaufzeichnung", "Technische Daten"};
    return block >= 0 && block <= 4 ? Tr(texte[block]) : QString();
}

// The text for Art, or an empty string outside 0 to 3. Only block 1, the activities, has the day
// added in brackets, because its results belong to a single day.
QString SignaturErgebnisText(const TDTCOSignaturPruefergebnis &e)
{
    static const char *const texte[] = {"OK", "Signatur fehlerhaft",
                                        "Prüfbibliothek konnte nicht geladen werden",
                                        "Unbekannter Fehler"};
    QString text = e.Art >= 0 && e.Art <= 3 ? Tr(texte[e.Art]) : QString();
    if (e.Block == 1)
        text += QStringLiteral(" (") + DatumToStr(e.Tag) + QStringLiteral(") ");
    return text;
}

QString Aktivitaetsname(int code)
{
    static const char *const texte[] = {"UNTERBRECHUNG/RUHE", "BEREITSCHAFT", "ARBEIT", "LENKEN"};
    return code >= 0 && code <= 3 ? Tr(texte[code]) : QString();
}

// Weekday and date must stay at the front, each followed by a single blank: TageslisteDoppelklick
// finds the tree node of a day by exactly this prefix, built from the first two columns of the day
// list. The times after it are not part of that search.
QString TagKnotenText(const TObjTagesEintrag &tag)
{
    return ShortWeekday(tag.Datum) + QLatin1Char(' ') + DatumToStr(tag.Datum) + QLatin1Char(' ') +
           ZeitToStr(tag.Beginn) + QLatin1Char('-') + ZeitToStr(tag.Ende);
}

// True if the activity runs up to the end of its day. Either the end already lies on a later
// calendar day, as with 18:00 to 24:00, where the end is the next whole number, or its time of day
// is 23:59 or later. An end at 23:58 gives false. The tolerance keeps rounding in the fractional
// day from tipping the result.
bool EndetAmTagesende(const TDTCO_Obj_Taetigkeiten &a)
{
    if (std::floor(a.Ende + 1e-9) > std::floor(a.Beginn + 1e-9))
        return true;
    return a.Ende - std::floor(a.Ende) >= (23 * 60 + 59) * Minute - 1e-9;
}

// The tolerance sits inside the floor as well, so that a start a hair below midnight is measured
// against the day it really belongs to. With 44999.9999999995 the floor gives 45000 and the
// distance is 5e-10, which still counts as midnight; without it the distance would be almost a
// whole day.
bool BeginntUmMitternacht(const TDTCO_Obj_Taetigkeiten &a)
{
    return std::abs(a.Beginn - std::floor(a.Beginn + 1e-9)) < 1e-9;
}

} // namespace

// Creates the four grids first, since the header builders in the body write into them at once. The
// handler given to Diagramm captures this, so it must not be called after the display is gone.
VuDisplay::VuDisplay()
    : m_tagesliste(std::make_unique<THStringGrid>()),
      m_tagessumme(std::make_unique<THStringGrid>()),
      m_profilliste(std::make_unique<THStringGrid>()),
      m_profillisteSummen(std::make_unique<THStringGrid>())
{
    TageslistenKopf();
    buildDaySumsHeader(*m_tagessumme, false);
    Diagramm.OnInfo = [this](const TSpeedViewerInfo &info) { DiagrammInfo(info); };
}

// Gives code outside this unit access to the reason texts, whose table is local to the unnamed
// namespace above.
QString VuGrundText(int zweck)
{
    return GrundText(zweck);
}

VuDisplay::~VuDisplay() = default;

// Sorts the model's records by kind into m_objekte, where the show methods fetch them through
// Objekte. The pointers are borrowed from m_dtco, so this has to run again whenever the model's
// content is replaced. Within one kind the model's order is kept, which showSpecificConditions
// relies on. The index is cleared before the null check, so without a model it is empty instead of
// stale.
void VuDisplay::Sammle()
{
    m_objekte.clear();
    m_sDatei = m_dtco && m_dtco->IsSDatei();
    if (!m_dtco)
        return;
    for (int i = 0; i < m_dtco->GetObjektAnzahl(); ++i) {
        TDTCO_Obj_Basis *o = m_dtco->GetObjekt(i);
        switch (o->Art) {
        case DTCOArt::Unternehmenssperre:
        case DTCOArt::Kontrolle:
        case DTCOArt::Kalibrierung:
        case DTCOArt::Ereignis:
        case DTCOArt::Stoerung:
        case DTCOArt::SpecificEvent:
        case DTCOArt::GeschwindigkeitSegment:
        case DTCOArt::Ueberschreitung:
        case DTCOArt::Kartensteckdaten:
            m_objekte[o->Art].push_back(o);
            break;
        default:
            // Other kinds are left out on purpose of the index: no section asks for them here, and
            // an unlisted kind simply does not show up in Objekte.
            break;
        }
    }
}

// Passes the text and the flag unchanged to the handler; without a handler the message is dropped,
// so loading also works with nobody listening.
void VuDisplay::Meldung(const QString &text, bool hinweis)
{
    if (OnMeldung)
        OnMeldung(text, hinweis);
}

// Brings the display back to an empty state for the new mode. The remembered day goes too, since
// it belongs to the old driver view, and Gewaehlt is reset because it points into the tree that is
// cleared here.
void VuDisplay::SetListenModus(std::uint8_t modus)
{
    m_gemerkterTag.clear();
    m_listenModus = modus;
    Liste.Clear();
    TageslisteSichtbar = false;
    TagessummeSichtbar = false;
    ZeitstrahlSichtbar = false;
    Zeitstrahl[0].ClearEvents();
    Zeitstrahl[1].ClearEvents();
    Baum.Clear();
    Gewaehlt = nullptr;
    Titel = Tr("Detaildaten");
}

// The order of the top nodes is a contract. Auswahl picks the view by index, buildSpeedNode fills
// nodes 7 and 8, and buildDriverNode fills node 9 and its two children. Inserting or moving an
// entry means changing all of these together with the index values in DruckAuftrag.
void VuDisplay::BaueBaumFE()
{
    Baum.Clear();
    Gewaehlt = nullptr;
    const char *const knoten[] = {"Allgemein",
                                  "Letzte Kontrollen",
                                  "Technische Daten",
                                  "Letzte Kalibrierung des Kontrollgerätes",
                                  "Ereignisse",
                                  "Störungen",
                                  "Spezifische Bedingungen",
                                  "Geschwindigkeiten",
                                  "Geschwindigkeitsüberschreitungen",
                                  "Fahrertätigkeiten"};
    for (int i = 0; i < 10; ++i) {
        QString text = Tr(knoten[i]);
        // The calibration node has its own key in the language files, spelt as it always was.
        if (i == 3)
            text = GetLanguageCode().isEmpty()
                       ? QString::fromUtf8(knoten[3])
                       : TranslateText(QStringLiteral("Letzte Kalibierung des Kontrollgerätes"));
        Baum.Add(text);
    }
    // Child 0 holds the days without a card and child 1 the drivers. Auswahl tells the two
    // branches apart by these indexes, not by the text.
    Baum.Top(9)->Add(Tr("ohne Karte"));
    Baum.Top(9)->Add(Tr("mit Karte"));
    Baum.SetExpanded(true);
    Liste.Clear();
}

// Reads a file and shows its first node. False means there is no model, reading failed or the file
// holds no block, but also that the vehicle check at the end found a conflict. In that last case
// the tree and views are already filled and Fehlertext stays empty; the reason went out through
// Meldung. With nurInfo it stops right after reading and leaves the bare tree.
bool VuDisplay::LoadFromFile(const QString &dateiname, bool nurInfo)
{
    BaueBaumFE();
    Liste.Clear();
    FahrzeugTitel.clear();
    Dateiname = dateiname;
    Fehlertext.clear();
    if (!m_dtco)
        return false;
    // The model's own error text takes precedence; the general message 80 is used only if it has
    // none.
    if (!m_dtco->LoadFromFile(dateiname, nurInfo, false)) {
        Fehlertext = m_dtco->FehlerText().isEmpty() ? MessageText(80) : m_dtco->FehlerText();
        return false;
    }
    if (nurInfo)
        return true;
    // A file of no block at all (only the reading header the model adds) is no download.
    if (m_dtco->GetObjektAnzahl() <= 1) {
        Fehlertext = MessageText(79);
        return false;
    }
    // Has to come before the branch below and before Auswahl: it sets m_sDatei, which decides the
    // kind of tree, and refills the records the views read.
    Sammle();
    if (m_sDatei) {
        // Status files have their own tree and views, which this frame does not show.
        Baum.Clear();
        // Auswahl addresses these five nodes by index 0 to 4, so their order matters. With only
        // five top nodes, buildDriverNode would return early, as it needs ten.
        for (const char *t : {"Allgemein", "Drehzahlprofil", "Geschwindigkeitsprofil",
                              "Geschwindigkeiten Unfall", "Eingangszustand"})
            Baum.Add(Tr(t));
        m_dtco->BuildSDatenListen();
        buildStatusFileNode();
        loadStatusTexts();
    } else {
        // The model's lists are built first, because the driver branch below is filled from them.
        m_dtco->BuildLists(1, false);
        buildDriverNode();
        buildSpeedNode();
        // Both extra nodes are added only when there is something to show, so their index varies:
        // the remarks node is number 10 without signature results and number 11 with them. Auswahl
        // handles both positions.
        if (m_dtco->GetSignaturPruefergebnisAnzahl() > 0) {
            Baum.SetExpanded(false);
            Baum.Add(Tr("Signaturfehler"));
        }
        if (!m_dtco->GetMeldungen().isEmpty())
            Baum.Add(Tr("Bemerkung"));
    }
    // Selecting the first node runs showOverview, which also sets FahrzeugTitel again after it was
    // cleared at the start.
    Auswahl(Baum.Top(0));

    bool ergebnis = true;
    const QString vin = m_dtco->GetVIN().trimmed();
    const QString kennzeichen = m_dtco->GetKennzeichen().trimmed();
    // A missing VIN or plate is reported but does not change the result. The flag differs: false
    // for the VIN, true for the plate, which OnMeldung receives as hinweis.
    if (vin.isEmpty())
        Meldung(MessageText(52), false);
    if (kennzeichen.isEmpty())
        Meldung(MessageText(54), true);
    // The comparison needs the database, so without a connection it is skipped and the load counts
    // as successful. A count above zero for this client, nation and plate raises message 231 and
    // turns the result to false, while the loaded data stays on display.
    if (Verbindung) {
        tuFahrzeuge fahrzeuge(Verbindung);
        const int nation = m_dtco->GetZulassungsland();
        if (fahrzeuge.AnzahlAndereVIN(Mandant, nation, kennzeichen, m_dtco->GetVIN()) > 0) {
            Meldung(MessageText(231, {QString::number(nation), kennzeichen}), false);
            ergebnis = false;
        }
    }
    return ergebnis;
}

// Shows a model that has been filled elsewhere, without reading a file. It does not call
// BuildLists, so the caller must have built the model's lists already. Unlike LoadFromFile it adds
// no nodes for signature results or remarks and makes no vehicle check.
void VuDisplay::ZeigeDTCO()
{
    Sammle();
    BaueBaumFE();
    buildDriverNode();
    buildSpeedNode();
    Auswahl(Baum.Top(0));
}

void VuDisplay::buildSpeedNode()
{
    // The detailed-speed runs first: the overspeeding runs keep the limit they set.
    buildSpeedRuns();
    SpeedTagKnoten(Baum.Top(7), Geschwindigkeitslaeufe, false);
    buildOverspeedRuns();
    SpeedTagKnoten(Baum.Top(8), Ueberschreitungslaeufe, true);
    // Building the runs must not leave a diagram on screen; a view turns it on once a speed node
    // is selected.
    DiagrammSichtbar = false;
}

// Refills the two branches under node 9. Each node keeps a borrowed pointer to its driver or day
// entry, so the tree is valid only as long as the model's lists are unchanged. A status file tree
// has fewer than ten top nodes and is left alone.
void VuDisplay::buildDriverNode()
{
    AnzahlFahrer = 0;
    if (!m_dtco || Baum.Count() < 10)
        return;
    ViewNode *ohne = Baum.Top(9)->Child(0);
    ViewNode *mit = Baum.Top(9)->Child(1);
    ohne->ClearChildren();
    mit->ClearChildren();
    if (TObjFahrerEintrag *o = m_dtco->OhneKarte()) {
        ohne->Fahrer = o;
        // Runs backwards so that the last day of the list comes first in the tree. ZeigeTag
        // depends on this order when it takes the next sibling as the day before.
        for (int i = o->Tage.Count() - 1; i >= 0; --i) {
            TObjTagesEintrag *tag = o->Tage.Object(i);
            ViewNode *n = ohne->Add(TagKnotenText(*tag));
            n->Tag = tag;
        }
    }
    const auto &fahrer = m_dtco->GetFahrerListe();
    for (int f = 0; f < fahrer.Count(); ++f) {
        TObjFahrerEintrag *e = fahrer.Object(f);
        // Entries without card data have no name to show, and the cardless entry already has its
        // own branch above.
        if (!e || !e->Karte || e == m_dtco->OhneKarte())
            continue;
        QString text = e->Karte->Nachname.trimmed();
        // The comma appears only with a first name, so a lone surname is shown as it is.
        if (!e->Karte->Vorname.trimmed().isEmpty())
            text += QStringLiteral(", ") + e->Karte->Vorname.trimmed();
        ViewNode *n = mit->Add(text);
        n->Fahrer = e;
        // Counts only the drivers given a node here. Auswahl shows this number for the branch with
        // card, so it matches the visible nodes.
        ++AnzahlFahrer;
        for (int i = e->Tage.Count() - 1; i >= 0; --i) {
            TObjTagesEintrag *tag = e->Tage.Object(i);
            ViewNode *d = n->Add(TagKnotenText(*tag));
            d->Tag = tag;
        }
    }
}

// Rebuilds the header and hides the day list; ZeigeFahrer is the one that shows it again. Auswahl
// calls this for each selection that has data.
void VuDisplay::TageslistenKopf()
{
    buildDayListHeader(*m_tagesliste, QStringLiteral("Tag"));
    TageslisteSichtbar = false;
}

// Does nothing once the list has a row, so the show methods can call it unconditionally as their
// last step. A breiteDaten of 0 leaves out the data column, as showSpecificConditions does.
void VuDisplay::Keine(int breiteBereich, int breiteDaten)
{
    if (Liste.RowCount() > 0)
        return;
    Liste.AddSpalte(0);
    Liste.AddSpalte(20);
    Liste.AddSpalte(breiteBereich, Tr("Bereich"));
    if (breiteDaten > 0)
        Liste.AddSpalte(breiteDaten, Tr("Daten"));
    Liste.AddLine(false, Tr("Keine Daten vorhanden"), QString());
}

// The single entry point for showing a node. It first switches off all optional panels, so that
// each view only has to turn on what it needs, then picks the view by file kind, tree level and
// index. It may be called again from the double-click handlers.
void VuDisplay::Auswahl(ViewNode *node)
{
    // Stored before the early return, so a null node clears the selection and a node chosen
    // without data is still remembered.
    Gewaehlt = node;
    if (!node || !m_dtco || !m_dtco->HatDaten())
        return;
    DiagrammSichtbar = false;
    ProfilGrafikSichtbar = false;
    ProfilPanelSichtbar = false;
    Liste.Clear();
    Liste.Images = ViewImages::imBitmaps;
    TageslistenKopf();
    TagessummeSichtbar = false;
    ZeitstrahlSichtbar = false;
    OhneKarteAnsicht = false;
    FahrerAnsicht = false;
    const int level = node->Level();
    // Status files have a different tree, so they are handled completely here and never reach the
    // index switch below.
    if (m_sDatei) {
        Titel = QString(Tr("Detaildaten %s")).replace(QStringLiteral("%s"), node->Text) +
                QStringLiteral(" (") + m_dtco->GetKennzeichen().trimmed() + QLatin1Char(')');
        if (level == 0 && node->Index() == 0)
            showOverview();
        else if (level == 0 && node->Index() <= 4)
            showStatusFileTop(node);
        else if (level == 1)
            showStatusFileNode(node);
        else
            Keine();
        return;
    }
    // The whole sentence is translated with its placeholder still in it and filled afterwards;
    // putting the node text in first would make the lookup key differ for each node.
    const auto titel = [](const QString &a) {
        return Tr("Detaildaten %s").replace(QStringLiteral("%s"), a);
    };
    if (level == 0) {
        Titel = titel(node->Text);
        switch (node->Index()) {
        case 0:
            showOverview();
            break;
        case 1:
            showControls();
            break;
        case 2:
            showTechnicalData();
            break;
        case 3:
            showCalibrations();
            break;
        case 4:
            showEvents(false);
            break;
        case 5:
            showEvents(true);
            break;
        case 6:
            showSpecificConditions();
            break;
        case 7:
        case 8:
            showSpeedTop(node);
            break;
        case 9:
            ZeigeStatistik();
            break;
        // This position holds whichever optional node LoadFromFile added first, so the text
        // decides. It is compared in translated form, just as it was added.
        case 10:
            if (node->Text == Tr("Signaturfehler"))
                showSignatureErrors();
            else if (node->Text == Tr("Bemerkung"))
                showRemarks();
            break;
        // Reached only when both optional nodes exist, and then the remarks are always the second
        // one.
        case 11:
            showRemarks();
            break;
        default:
            break;
        }
        return;
    }
    ViewNode *p = node->Parent();
    // Must be checked before the general level 1 branch, which would otherwise catch the days
    // under the two speed nodes and show an empty list.
    if (level == 1 && (p->Index() == 7 || p->Index() == 8)) {
        Titel = titel(p->Text + QLatin1Char(' ') + node->Text);
        showSpeedDay(node);
        return;
    }
    if (level == 1) {
        Titel = titel(p->Text + QLatin1Char(' ') + node->Text);
        Liste.AddSpalte(20);
        Liste.AddSpalte(200, Tr("Bereich"));
        Liste.AddSpalte(80, Tr("Daten"), 1);
        // The branch without card shows its number of days and the branch with card its number of
        // drivers; the details follow one level deeper.
        if (p->Index() == 9 && node->Index() == 0) {
            if (m_dtco->OhneKarte())
                Liste.AddLine(false, Tr("Anzahl Tage"),
                              QString::number(m_dtco->OhneKarte()->Tage.Count()));
        } else if (p->Index() == 9 && node->Index() == 1) {
            Liste.AddLine(false, Tr("Anzahl Fahrer"), QString::number(AnzahlFahrer));
        }
        return;
    }
    ViewNode *pp = p->Parent();
    if (level == 2) {
        // Both placeholders are replaced as one sequence with the finished text. A translation
        // therefore has to keep the sequence with its colon exactly, or the title stays unfilled.
        // The same holds for the level 3 title below.
        Titel = Tr("Detaildaten %s: %s")
                    .replace(QStringLiteral("%s: %s"), pp->Text + QLatin1Char(' ') + p->Text +
                                                           QStringLiteral(": ") + node->Text);
        // Level 2 means different things in the two branches: under the first child the node is
        // already a day, under the second it is a driver whose days are at level 3.
        if (p->Index() == 0)
            ZeigeTag(node, true);
        else
            ZeigeFahrer(node);
        return;
    }
    if (level == 3) {
        Titel =
            Tr("Detaildaten %s: %s (%s)")
                .replace(QStringLiteral("%s: %s (%s)"),
                         pp->Parent()->Text + QLatin1Char(' ') + pp->Text + QStringLiteral(": ") +
                             p->Text + QStringLiteral(" (") + node->Text + QLatin1Char(')'));
        ZeigeTag(node, false);
    }
}

// Shows the overview block, if the file has one, followed by the company locks. It also sets
// FahrzeugTitel as a side effect.
void VuDisplay::showOverview()
{
    Liste.AddSpalte(20);
    Liste.AddSpalte(220, Tr("Bereich"));
    Liste.AddSpalte(500, Tr("Daten"));
    if (const TDTCO_Obj_Header_Ueberblick *u = m_dtco->Ueberblick) {
        Liste.AddLine(false, Tr("Akt. Datum/Uhrzeit (UTC)"), ZeitText(u->AktuelleZeit));
        Liste.AddLine(false, Tr("Zeitraum von"), ZeitText(u->DownloadVon));
        Liste.AddLine(false, Tr("Zeitraum bis"), ZeitText(u->DownloadBis));
        Liste.AddLine(false, Tr("Fahrzeugkennung"), u->Fahrzeug.VIN);
        FahrzeugTitel = QStringLiteral("%1/%2 (%3)")
                            .arg(GetNationText(u->Fahrzeug.Nation), u->Fahrzeug.Kennzeichen)
                            .arg(u->Fahrzeug.Codepage);
        Liste.AddLine(false, Tr("Zul.Land/Kennzeichen"), FahrzeugTitel);
        // One byte carries both slots, slot 1 in the low four bits and slot 2 in the high four.
        // With 0x21, slot 1 gives 1, a driver card, and slot 2 gives 2, a workshop card.
        Liste.AddLine(false, Tr("Steckplatz 1"), SlotText(u->SteckplatzStatus & 0x0F));
        Liste.AddLine(false, Tr("Steckplatz 2"), SlotText((u->SteckplatzStatus >> 4) & 0x0F));
        Liste.AddLine(false, Tr("Letzter Download am"),
                      ZeitText(u->DownloadAktivitaet.Downloadzeit));
        Liste.AddLine(false, Tr("Letzter Download durch"), u->DownloadAktivitaet.Firma);
        Liste.AddLine(false, Tr("Letzter Download mit Karte"),
                      FormatKartenIdent(u->DownloadAktivitaet.Karte));
    }
    // End of the current day in UTC. A lock ending later than this is treated as still open and
    // its end is shown blank.
    const TDateTime heuteEnde = std::floor(GetUTCNow()) + EndOfDayTime();
    QStringList sperren;
    for (TDTCO_Obj_Basis *o : Objekte(DTCOArt::Unternehmenssperre)) {
        auto *s = DTCOAs<TDTCO_Obj_Unternehmenssperreintrag>(o);
        if (!s)
            continue;
        const QString von = FormatDateTimePattern(GetDatumZeitFormat(), s->SperreVon);
        const QString bis = s->SperreBis > heuteEnde
                                ? QString()
                                : FormatDateTimePattern(GetDatumZeitFormat(), s->SperreBis);
        // The two time stamps come first only to serve as sort key, end before start. They are not
        // displayed; the output below reads fields 2 to 6, so adding a field means adjusting those
        // numbers.
        sperren.append(QStringList{DateTimeToStampStr(s->SperreBis),
                                   DateTimeToStampStr(s->SperreVon), s->Firma.Name,
                                   s->Firma.Adresse, FormatKartenIdent(s->Firmenkarte), von, bis}
                           .join(QLatin1Char(';')));
    }
    sperren.sort();
    // Reading backwards puts the lock with the latest end on top, so open locks come before
    // finished ones.
    for (auto it = sperren.crbegin(); it != sperren.crend(); ++it) {
        const QStringList f = it->split(QLatin1Char(';'));
        Liste.AddLine(false, QString(), QString());
        Liste.AddLine(false, Tr("Unternehmen"), f.value(2));
        Liste.AddLine(false, Tr("Adresse"), f.value(3));
        Liste.AddLine(false, Tr("Kartennummer"), f.value(4));
        Liste.AddLine(false, Tr("von"), f.value(5));
        Liste.AddLine(false, Tr("bis"), f.value(6));
    }
    Keine(220, 500);
}

// Lists the controls newest first. The joined text of a record is both its sort key and the source
// of its display fields, while the index stored with it leads back to the record for the period.
void VuDisplay::showControls()
{
    Liste.AddSpalte(20);
    Liste.AddSpalte(220, Tr("Bereich"));
    Liste.AddSpalte(500, Tr("Daten"));
    std::map<QString, int> zeilen; // kept sorted, identical lines once
    std::vector<TDTCO_Obj_Kontrolleintrag *> eintraege;
    for (TDTCO_Obj_Basis *o : Objekte(DTCOArt::Kontrolle)) {
        auto *k = DTCOAs<TDTCO_Obj_Kontrolleintrag>(o);
        if (!k)
            continue;
        QStringList typ;
        // The type is a set of bits, so several names can appear together: 0xA0 gives the card
        // download and printing, separated by a comma.
        if (k->Kontrolltyp & 0x80)
            typ << Tr("Download Karte");
        if (k->Kontrolltyp & 0x40)
            typ << Tr("Download FE");
        if (k->Kontrolltyp & 0x20)
            typ << Tr("Drucken");
        if (k->Kontrolltyp & 0x10)
            typ << Tr("Anzeige");
        // The stamp at the front makes the map sort by time. The two period stamps at the end are
        // never shown, but keep apart two controls that differ only in their period.
        const QString zeile =
            QStringList{DateTimeToStampStr(k->Kontrollzeit), typ.join(QStringLiteral(", ")),
                        ZeitText(k->Kontrollzeit),           FormatKartenIdent(k->Kontrollkarte),
                        DateTimeToStampStr(k->ZeitraumVon),  DateTimeToStampStr(k->ZeitraumBis)}
                .join(QLatin1Char(';'));
        // The size is taken before the record is appended and is thus its future index. When the
        // line already exists, emplace inserts nothing and the record is not appended either, so
        // indexes and vector stay in step.
        if (zeilen.emplace(zeile, int(eintraege.size())).second)
            eintraege.push_back(k);
    }
    const TDateTime heute = std::floor(GetUTCNow());
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it) {
        const TDTCO_Obj_Kontrolleintrag *k = eintraege[std::size_t(it->second)];
        const QStringList f = it->first.split(QLatin1Char(';'));
        Liste.AddLine(false, Tr("Typ"), f.value(1));
        Liste.AddLine(false, Tr("Uhrzeit"), f.value(2));
        Liste.AddLine(false, Tr("Kontrollkarte"), f.value(3));
        // The period is shown only if its start is set and not later than the start of today in
        // UTC; otherwise both rows are left out.
        if (k->ZeitraumVon > 0 && k->ZeitraumVon <= heute) {
            Liste.AddLine(false, Tr("Zeitraum von"), ZeitText(k->ZeitraumVon));
            Liste.AddLine(false, Tr("Zeitraum bis"), ZeitText(k->ZeitraumBis));
        }
        Liste.AddLine(true, QString(), QString());
    }
    Keine(220, 500);
}

void VuDisplay::showTechnicalData()
{
    Liste.AddSpalte(20);
    Liste.AddSpalte(220, Tr("Bereich"));
    Liste.AddSpalte(500, Tr("Daten"));
    if (const TDTCO_Obj_Header_TechnischeDaten *t = m_dtco->TechnischeDaten) {
        // One format for the serial numbers of unit and sensor. The number is right-aligned to ten
        // places without decimals: 12345 with month 5, year 9, type 1 and maker 2 gives five
        // blanks and then 12345.05912.
        const auto serie = [](double nummer, int monat, int jahr, int typ, int hersteller) {
            return QString::asprintf("%10.0f.0%d%d%d%d", nummer, monat, jahr, typ, hersteller);
        };
        Liste.AddLine(false, Tr("Hersteller Name 1"), t->Hersteller.Name);
        Liste.AddLine(false, Tr("Hersteller Name 2"), t->Hersteller.Adresse);
        Liste.AddLine(false, Tr("VU Teile-Nummer"), t->Teilenummer);
        Liste.AddLine(
            false, Tr("VU Seriennummer"),
            serie(t->Seriennummer, t->SerieMonat, t->SerieJahr, t->SerieTyp, t->SerieHersteller));
        Liste.AddLine(false, Tr("Software-Version"), t->SoftwareVersion);
        Liste.AddLine(false, Tr("Install.-Datum"), ZeitText(t->SoftwareInstallation));
        Liste.AddLine(false, Tr("Herstelldatum"), ZeitText(t->Herstellungsdatum));
        Liste.AddLine(false, Tr("Baugenehmigungs-Nr."), t->Zulassungsnummer);
        Liste.AddLine(false, Tr("Sensor Seriennummer"),
                      serie(t->SensorSeriennummer, t->SensorMonat, t->SensorJahr, t->SensorTyp,
                            t->SensorHersteller));
        Liste.AddLine(false, Tr("Sensor Baugenehmigungs-Nr."), t->SensorZulassungsnummer);
        Liste.AddLine(false, Tr("Inbetriebnahme"), ZeitText(t->SensorErstePaarung));
    }
    Keine(220, 500);
}

// Lists the calibrations newest first, sorted by the old time. The map keeps one record per time
// stamp, and since emplace does not overwrite, the first one in the model's order stays.
void VuDisplay::showCalibrations()
{
    Liste.AddSpalte(20);
    Liste.AddSpalte(220, Tr("Bereich"));
    Liste.AddSpalte(500, Tr("Daten"));
    std::map<QString, TDTCO_Obj_Kalibrierungsaufzeichnung *> zeilen;
    for (TDTCO_Obj_Basis *o : Objekte(DTCOArt::Kalibrierung)) {
        auto *k = DTCOAs<TDTCO_Obj_Kalibrierungsaufzeichnung>(o);
        if (!k)
            continue;
        // A value with all 24 bits set is turned into 0 before display. This writes to the model's
        // record itself, so any later reader of the same record sees 0 as well.
        if (k->KmAlt == 0xFFFFFF)
            k->KmAlt = 0;
        if (k->KmNeu == 0xFFFFFF)
            k->KmNeu = 0;
        zeilen.emplace(DateTimeToStampStr(k->ZeitAlt), k);
    }
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it) {
        const TDTCO_Obj_Kalibrierungsaufzeichnung &k = *it->second;
        Liste.AddLine(false, Tr("Kalibrierungsgrund"), ZweckText(k.Zweck));
        Liste.AddLine(false, Tr("Werkstattname 1"), k.Werkstatt.Name);
        Liste.AddLine(false, Tr("Werkstattname 2"), k.Werkstatt.Adresse);
        Liste.AddLine(false, Tr("Kartenablaufdatum"), ZeitText(k.KarteAblauf));
        Liste.AddLine(false, Tr("Kartennummer"), FormatKartenIdent(k.Werkstattkarte));
        Liste.AddLine(false, Tr("Fahrzeugkennung"),
                      QStringLiteral("%1/%2/%3/%4")
                          .arg(k.Fahrzeug.VIN)
                          .arg(k.Fahrzeug.Nation)
                          .arg(k.Fahrzeug.Codepage)
                          .arg(k.Fahrzeug.Kennzeichen));
        Liste.AddLine(false, Tr("Wegdrehzahl"), QString::number(k.W));
        Liste.AddLine(false, Tr("Kontrollgerätekonstante"), QString::number(k.K));
        Liste.AddLine(false, Tr("Radumfang in 1/8 mm"), QString::number(k.L));
        Liste.AddLine(false, Tr("Reifengröße"), k.Reifengroesse);
        Liste.AddLine(false, Tr("Zul. Höchstgeschwindigkeit"),
                      QString::number(k.ZulGeschwindigkeit));
        Liste.AddLine(false, Tr("Alter KM-Stand"), QString::number(k.KmAlt));
        Liste.AddLine(false, Tr("Neuer KM-Stand"), QString::number(k.KmNeu));
        Liste.AddLine(false, Tr("Datum/Zeit (alt)"), ZeitText(k.ZeitAlt));
        Liste.AddLine(false, Tr("Datum/Zeit (neu)"), ZeitText(k.ZeitNeu));
        Liste.AddLine(false, Tr("Nächste Kalibrierung"), ZeitText(k.NaechsteKalibrierung));
        Liste.AddLine(true, QString(), QString());
    }
    Keine(220, 500);
}

// Shows events or faults in the same table; the flag picks the kind of record and the heading.
// Identical rows appear once and the latest start comes first.
void VuDisplay::showEvents(bool stoerungen)
{
    Liste.AddSpalte(20);
    Liste.AddSpalte(130, Tr("Beginn"));
    Liste.AddSpalte(130, Tr("Ende"));
    Liste.AddSpalte(300, stoerungen ? Tr("Störung") : Tr("Ereignis"));
    Liste.AddSpalte(450, Tr("Grund"));
    std::map<QString, bool> zeilen;
    for (TDTCO_Obj_Basis *o : Objekte(stoerungen ? DTCOArt::Stoerung : DTCOArt::Ereignis)) {
        // The two record types share a base class, and the casts give both branches of the
        // conditional the same type. A failed DTCOAs yields null, which the cast preserves for the
        // check below.
        const TDTCO_Obj_StoerungBasis *e =
            stoerungen ? static_cast<TDTCO_Obj_StoerungBasis *>(DTCOAs<TDTCO_Obj_Stoerung>(o))
                       : static_cast<TDTCO_Obj_StoerungBasis *>(DTCOAs<TDTCO_Obj_Ereignis>(o));
        if (!e)
            continue;
        zeilen.emplace(QStringList{DateTimeToStampStr(e->Beginn), ZeitText(e->Beginn),
                                   ZeitText(e->Ende), EreignisText(e->Typ), GrundText(e->Zweck)}
                           .join(QLatin1Char(';')),
                       true);
    }
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it) {
        // Cuts off the sort stamp, then splits at the next semicolon: the start goes into the
        // first column, and end, name and reason are passed on together, still separated by
        // semicolons.
        const QString rest = it->first.mid(it->first.indexOf(QLatin1Char(';')) + 1);
        const qsizetype p = rest.indexOf(QLatin1Char(';'));
        Liste.AddLine(false, rest.left(p), rest.mid(p + 1));
    }
    Keine(220, 450);
}

void VuDisplay::showSpecificConditions()
{
    Liste.Images = ViewImages::imSpezifischeBedingungen;
    Liste.AddSpalte(40);
    Liste.AddSpalte(130, Tr("Datum/Uhrzeit"), 2);
    Liste.AddSpalte(350, Tr("Typ"));
    std::vector<const TDTCO_Obj_SpecficEvent *> saetze;
    for (TDTCO_Obj_Basis *o : Objekte(DTCOArt::SpecificEvent)) {
        if (auto *s = DTCOAs<TDTCO_Obj_SpecficEvent>(o))
            saetze.push_back(s);
    }
    // No sorting takes place: the records come out in the reverse of the order in which the model
    // holds them.
    for (auto it = saetze.crbegin(); it != saetze.crend(); ++it) {
        // The pictures start at 0 while the types start at 1, so type 3, the ferry or train
        // crossing, takes picture 2. Type 0 and unknown values get -1.
        const int typ = (*it)->Bedingung;
        Liste.AddLine(false, ZeitText((*it)->Zeit), BedingungText(typ),
                      typ >= 1 && typ <= 3 ? typ - 1 : -1);
    }
    // The special picture set was chosen before it was known whether there are records; for the
    // bare notice row the normal set is restored.
    if (saetze.empty()) {
        Liste.Images = ViewImages::imBitmaps;
        Keine(350, 0);
    }
}

// These totals come straight from the model, also the number of drivers, whereas the node with
// card shows the count taken while the tree was built.
void VuDisplay::ZeigeStatistik()
{
    Liste.AddSpalte(20);
    Liste.AddSpalte(200, Tr("Bereich"));
    Liste.AddSpalte(80, Tr("Daten"), 1);
    Liste.AddLine(false, Tr("Anzahl Fahrer"), QString::number(m_dtco->AnzahlFahrer()));
    Liste.AddLine(false, Tr("Anzahl Steckdaten"), QString::number(m_dtco->AnzahlKarten()));
    Liste.AddLine(false, Tr("Anzahl Entnahmedaten"),
                  QString::number(m_dtco->AnzahlKartenBeendet()));
    Liste.AddLine(false, Tr("Anzahl Tage"), QString::number(m_dtco->AnzahlTage()));
    Liste.AddLine(false, Tr("Anzahl Tätigkeiten"), QString::number(m_dtco->AnzahlTaetigkeiten()));
}

// Lists each stored result, whatever its outcome, so a block with the text OK can appear as well.
void VuDisplay::showSignatureErrors()
{
    Liste.Clear();
    Liste.AddSpalte(20);
    Liste.AddSpalte(250, Tr("Bereich"));
    Liste.AddSpalte(350, Tr("Signaturfehler"));
    for (int i = 0; i < m_dtco->GetSignaturPruefergebnisAnzahl(); ++i) {
        const TDTCOSignaturPruefergebnis *e = m_dtco->GetSignaturPruefergebnis(i);
        if (e)
            Liste.AddLine(false, BlockName(e->Block), SignaturErgebnisText(*e));
    }
}

void VuDisplay::showRemarks()
{
    showRemarks(m_dtco->GetMeldungen());
}

// Numbers the notes and leaves the number blank for a note that begins with a hyphen, which
// continues the one above it. Blanks around a note are removed first, so an indented hyphen counts
// too.
void VuDisplay::showRemarks(const QStringList &meldungen)
{
    Liste.Clear();
    Liste.AddSpalte(20);
    Liste.AddSpalte(40, Tr("Nr"));
    Liste.AddSpalte(900, Tr("Hinweis"));
    int nummer = 0;
    for (const QString &m : meldungen) {
        // Once 500 numbered rows exist no further note is taken, continuations included.
        if (nummer >= 500)
            break;
        const QString text = m.trimmed();
        if (text.startsWith(QLatin1Char('-'))) {
            Liste.AddLine(false, QString(), text);
            continue;
        }
        ++nummer;
        // The number is padded to three places, so 7 becomes two blanks and 7 with a dot. The
        // split below finds the semicolon inserted here first, so a semicolon within the note
        // remains part of its text.
        const QString zeile = QString::asprintf("%3.0d.;", nummer) + text;
        const qsizetype p = zeile.indexOf(QLatin1Char(';'));
        Liste.AddLine(false, zeile.left(p), zeile.mid(p + 1));
    }
}

// Shows a driver in two parts: a short summary in Liste and, if there are days, one row per day in
// the day list. The rows use the same order as the day nodes below the driver, newest first.
void VuDisplay::ZeigeFahrer(ViewNode *node)
{
    FahrerAnsicht = true;
    Liste.AddSpalte(20);
    Liste.AddSpalte(200, Tr("Bereich"));
    Liste.AddSpalte(150, Tr("Daten"));
    TObjFahrerEintrag *f = node->Fahrer;
    if (!f)
        return;
    int taetigkeiten = 0;
    for (int i = 0; i < f->Tage.Count(); ++i)
        taetigkeiten += f->Tage.Object(i)->GetCount();
    Liste.AddLine(false, Tr("Anzahl Tage"), QString::number(f->Tage.Count()));
    Liste.AddLine(false, Tr("Anzahl Tätigkeiten"), QString::number(taetigkeiten));
    if (f->Tage.Count() == 0)
        return;
    // The third column is added only now, since just the signature row needs it and a driver
    // without days has no such row.
    Liste.AddSpalte(200, Tr("Hinweis"));
    QString name = Tr("Fahrertätigkeiten");
    QString ergebnis = Tr("Nein");
    for (int i = 0; i < m_dtco->GetSignaturPruefergebnisAnzahl(); ++i) {
        const TDTCOSignaturPruefergebnis *e = m_dtco->GetSignaturPruefergebnis(i);
        // Only the first result for the activities block is used. Without one the row keeps its
        // default texts and says no.
        if (e && e->Block == 1) {
            name = BlockName(1);
            ergebnis = SignaturErgebnisText(*e);
            break;
        }
    }
    Liste.AddZeile(name + QLatin1Char(';') + Tr("Signaturfehler") + QLatin1Char(';') + ergebnis);
    TageslisteSichtbar = true;

    THStringGrid &g = *m_tagesliste;
    const int n = f->Tage.Count();
    // One row more than there are days, because row 0 holds the header.
    g.SetRowCount(n + 1);
    bool vorStichtag = false;
    const QString datumFormat = GetDatumFormat();
    const auto setItemText = [&g](int c, int r, const QString &text, const QColor &farbe) {
        THColumnInfo *cell = g.GetCell(c, r);
        cell->Text = text;
        cell->Alignment = 2;
        cell->Color = farbe;
    };
    const QColor weiss(Qt::white);
    // Two counters run against each other: with three days, entry 2 goes to row 1 and entry 0 to
    // row 3.
    for (int i = n - 1, r = 1; i >= 0; --i, ++r) {
        const TObjTagesEintrag &t = *f->Tage.Object(i);
        const bool alt = t.Datum < Stichtag2006;
        vorStichtag = vorStichtag || alt;
        setItemText(0, r, ShortWeekday(t.Datum), weiss);
        setItemText(1, r, FormatDateTimePattern(datumFormat, t.Datum), weiss);
        setItemText(2, r, DauerText(t.SummeRuhe), weiss);
        setItemText(3, r, DauerText(t.SummeBereitschaft), weiss);
        setItemText(4, r, DauerText(t.SummeArbeit), weiss);
        setItemText(5, r, DauerText(t.SummeLenken), weiss);
        setItemText(6, r, DauerText(t.SummeSonstige), weiss);
        // Working time is work plus driving, and before the cut-off also availability. With 2
        // hours of work, 5 of driving and 1 of availability that makes 8 hours on an old day and 7
        // on a later one.
        setItemText(7, r,
                    DauerText(t.SummeArbeit + t.SummeLenken + (alt ? t.SummeBereitschaft : 0.0)),
                    weiss);
        // Short breaks turn yellow and long driving times red, with sum and count together. When
        // the sum is zero both cells are blank on white.
        const bool kurz = t.SummeKurzpausen != 0;
        setItemText(8, r, kurz ? DauerText(t.SummeKurzpausen) : QString(),
                    kurz ? Qt::yellow : weiss);
        setItemText(9, r, kurz ? QString::number(t.AnzahlKurzpausen) : QString(),
                    kurz ? Qt::yellow : weiss);
        const bool lang = t.SummeLangeLenkzeiten != 0;
        setItemText(10, r, lang ? DauerText(t.SummeLangeLenkzeiten) : QString(),
                    lang ? Qt::red : weiss);
        setItemText(11, r, lang ? QString::number(t.AnzahlLangeLenkzeiten) : QString(),
                    lang ? Qt::red : weiss);
    }
    // A single day before the cut-off is enough to switch the heading of the whole list to variant
    // 1.
    SetArbeitszeitKopf(g, vorStichtag ? 1 : 2);
    g.Repaint();
}

// Shows one day in three places: the activity rows in Liste, the sums per kind in the day sums
// grid and the events on the time bars. With ohneKarte, driver and co-driver slot get separate
// sums and bars; otherwise everything goes into the first.
void VuDisplay::ZeigeTag(ViewNode *node, bool ohneKarte)
{
    OhneKarteAnsicht = ohneKarte;
    TagessummeSichtbar = true;
    // Twice the height without a card, because the sums then take two rows, one per slot.
    TagessummeHoehe = ohneKarte ? 50 : 25;
    // The time bars appear only when no language code is set, the case that BaueBaumFE also treats
    // as untranslated German.
    ZeitstrahlSichtbar = GetLanguageCode().isEmpty();
    buildDaySumsHeader(*m_tagessumme, ohneKarte);
    Liste.AddSpalte(20);
    Liste.AddSpalte(155, Tr("Tätigkeit"));
    Liste.AddSpalte(60, Tr("Beginn"), 2);
    Liste.AddSpalte(60, Tr("Ende"), 2);
    Liste.AddSpalte(60, Tr("Dauer"), 2);
    Liste.AddSpalte(110, Tr("Karte"));
    Liste.AddSpalte(60, Tr("Team"));
    Liste.AddSpalte(90, Tr("Steckplatz"));
    // First index is the sums row, second the activity code; column k of the array lands in grid
    // column k + 1.
    TDateTime summen[2][5] = {};
    Zeitstrahl[0].ClearEvents();
    Zeitstrahl[1].ClearEvents();
    const TObjTagesEintrag *tag = node->Tag;
    if (tag) {
        // Neighbouring days: the node after holds the day before, the node before the day after.
        const ViewNode *aelter = ohneKarte ? nullptr : node->NextSibling();
        const ViewNode *neuer = ohneKarte ? nullptr : node->PrevSibling();
        // The date has to match exactly one day earlier. If days are missing between two nodes,
        // they are no neighbours and nothing is carried over midnight.
        const TObjTagesEintrag *vortag =
            aelter && aelter->Tag && aelter->Tag->Datum == tag->Datum - 1 ? aelter->Tag : nullptr;
        const TObjTagesEintrag *folgetag =
            neuer && neuer->Tag && neuer->Tag->Datum == tag->Datum + 1 ? neuer->Tag : nullptr;
        const QString text = node->Parent()->Text;
        for (int i = 0; i < tag->Taetigkeiten.Count(); ++i) {
            const TDTCO_Obj_Taetigkeiten &a = *tag->Taetigkeiten.Object(i);
            if (a.Dauer <= 0)
                continue;
            const int zeile = ohneKarte && a.Steckplatz == 1 ? 1 : 0;
            TDateTime uebertrag = 0;
            int carry = 0;
            // Only rest and driving are marked by their length, so only these two need the part
            // beyond midnight.
            if (a.Taetigkeit == ActivityCode::Rest || a.Taetigkeit == ActivityCode::Driving) {
                // An activity starting at midnight continues the last one of the day before, if
                // that was of the same kind and ran to the end of its day. Its length is then
                // added for the marking only; row and sums keep the length within this day.
                if (vortag && BeginntUmMitternacht(a) && vortag->Taetigkeiten.Count() > 0) {
                    const TDTCO_Obj_Taetigkeiten &l =
                        *vortag->Taetigkeiten.Object(vortag->Taetigkeiten.Count() - 1);
                    if (l.Taetigkeit == a.Taetigkeit && EndetAmTagesende(l)) {
                        uebertrag = l.Dauer;
                        carry = 1;
                    }
                }
                // The following day is looked at only if nothing came from the day before, so at
                // most one neighbour is added. A rest of 10 minutes up to midnight followed by 20
                // more counts as 30 minutes and is not marked as short.
                if (carry == 0 && folgetag && EndetAmTagesende(a) &&
                    folgetag->Taetigkeiten.Count() > 0) {
                    const TDTCO_Obj_Taetigkeiten &f = *folgetag->Taetigkeiten.Object(0);
                    if (f.Taetigkeit == a.Taetigkeit && BeginntUmMitternacht(f)) {
                        uebertrag = f.Dauer;
                        carry = 2;
                    }
                }
            }
            const QStringList werte{Aktivitaetsname(a.Taetigkeit),
                                    ZeitToStr(a.Beginn),
                                    ZeitToStr(a.Ende),
                                    DauerText(a.Dauer),
                                    a.KarteNichtGesteckt == 0 ? Tr("Gesteckt")
                                                              : Tr("Nicht gesteckt"),
                                    a.Team == 0 ? Tr("Nein") : Tr("Ja"),
                                    a.Steckplatz == 0 ? Tr("Fahrer") : Tr("Beifahrer")};
            const TDateTime gesamt = a.Dauer + uebertrag;
            // Mark 1 is a rest under 15 minutes, where exactly 15 does not count. Mark 2 is
            // driving longer than 4 hours, 30 minutes and 59.099 seconds: 4:30 is 16200 seconds
            // and stays unmarked, 4:31 is 16260 and exceeds the limit of 16259.099.
            int marke = 0;
            if (a.Taetigkeit == ActivityCode::Rest && gesamt < 15 * Minute - 1e-9)
                marke = 1;
            else if (a.Taetigkeit == ActivityCode::Driving &&
                     gesamt > (270 * 60 + 59.099) / 86400.0 + 1e-9)
                marke = 2;
            // Extra data is created for marked rows only and handed over to the list; all other
            // rows get a null pointer, so a reader has to check for it.
            std::unique_ptr<TObjItemData> daten;
            if (marke) {
                daten = std::make_unique<TObjItemData>();
                daten->Aktivitaet = a.Taetigkeit;
                daten->Dauer = gesamt;
                daten->Markierung = marke;
                daten->Mitternacht = carry;
            }
            Liste.AddZeile(werte.join(QLatin1Char(';')), std::move(daten), a.Taetigkeit);
            // The check keeps codes beyond the known kinds out of the array. Each length goes
            // through TruncToMinute before it is added, not the finished sum.
            if (a.Taetigkeit <= ToInt(ActivityCode::Unknown))
                summen[zeile][a.Taetigkeit] += TruncToMinute(false, a.Dauer);
            ViewTimeBar &bar = Zeitstrahl[ohneKarte && a.Steckplatz == 1 ? 1 : 0];
            // The first event fixes the day a bar covers, from midnight to the end of that day.
            if (bar.Events.empty()) {
                bar.AnzVon = std::floor(a.Beginn + 1e-9);
                bar.AnzBis = bar.AnzVon + EndOfDayTime();
            }
            // The last field marks team driving and is set only if the card was inserted at the
            // same time.
            bar.Events.push_back({a.Taetigkeit, a.Beginn, a.Ende, text, false,
                                  a.KarteNichtGesteckt == 0 && a.Team == 1});
        }
    }
    TabAktiv[0] = !Zeitstrahl[0].Events.empty();
    TabAktiv[1] = !Zeitstrahl[1].Events.empty();
    // If the chosen bar has no events, the display moves to the other one, from 0 to 1 or from 1
    // to 0.
    if (!TabAktiv[AktiverTab])
        AktiverTab = 1 - AktiverTab;
    THStringGrid &s = *m_tagessumme;
    for (int r = 0; r < (ohneKarte ? 2 : 1); ++r) {
        TDateTime gesamt = 0;
        for (int k = 0; k < 5; ++k) {
            THColumnInfo *c = s.GetCell(k + 1, r);
            c->Text = DauerText(summen[r][k]);
            c->Alignment = 1;
            gesamt += summen[r][k];
        }
        THColumnInfo *c = s.GetCell(6, r);
        c->Text = DauerText(gesamt);
        c->Alignment = 1;
    }
    s.Repaint();
    // The columns of this view are already in place, so the notice is added directly and not
    // through Keine.
    if (Liste.RowCount() == 0)
        Liste.AddLine(false, Tr("Keine Daten vorhanden"), QString());
}

// Opens the day behind a row of the day list. Row 0 is the header and is refused. The result tells
// whether the view has changed.
bool VuDisplay::TageslisteDoppelklick(int zeile)
{
    if (zeile < 1 || zeile >= m_tagesliste->RowCount() || !Gewaehlt)
        return false;
    // Read from the grid before Auswahl rebuilds it, and kept as weekday, blank and date, so that
    // ListeDoppelklick can find the same row on the way back.
    m_gemerkterTag =
        m_tagesliste->Cells(0, zeile) + QLatin1Char(' ') + m_tagesliste->Cells(1, zeile);
    if (Gewaehlt->Count() == 0)
        return false;
    ViewNode *tag = Gewaehlt->FindChildStartingWith(m_gemerkterTag);
    if (!tag)
        return false;
    Auswahl(tag);
    return true;
}

// The way back from a driver's day to the driver. Returns the row of the day that was opened by
// double-click, for the caller to select, or -1 if none is known or found. The view changes even
// when -1 is returned, as long as a day at level 3 was selected.
int VuDisplay::ListeDoppelklick()
{
    if (!Gewaehlt || Gewaehlt->Level() != 3)
        return -1;
    // Has to run before the search below, because it fills the day list again for the driver.
    Auswahl(Gewaehlt->Parent());
    if (m_gemerkterTag.isEmpty())
        return -1;
    // Splits at the first blank only, so a date format with blanks of its own stays in one piece.
    // The remembered text is then used up and does not affect a later return.
    const qsizetype p = m_gemerkterTag.indexOf(QLatin1Char(' '));
    const QString wochentag = m_gemerkterTag.left(p);
    const QString datum = m_gemerkterTag.mid(p + 1);
    m_gemerkterTag.clear();
    for (int r = 1; r < m_tagesliste->RowCount(); ++r) {
        if (m_tagesliste->Cells(0, r) == wochentag && m_tagesliste->Cells(1, r) == datum)
            return r;
    }
    return -1;
}

// Prepares a print job from the current view. The job stores the address of the caller's grid, so
// that grid must live at least as long as the job. Without a selection, tree or model it returns
// false and leaves both arguments untouched.
bool VuDisplay::DruckAuftrag(TDruckAuftrag &auftrag, THStringGrid &grid, int gewaehlteZeile) const
{
    if (!Gewaehlt || Baum.Count() == 0 || !m_dtco)
        return false;
    const bool sDatei = m_sDatei;
    const int level = Gewaehlt->Level();
    // The day list is printed only when it is visible and no row is chosen, meaning a negative
    // number; otherwise the rows of Liste are copied.
    const bool tagesliste = TageslisteSichtbar && gewaehlteZeile < 0;
    TRecAuswahl &a = auftrag.Auswahl;
    a = TRecAuswahl();
    if (tagesliste)
        KopiereTagesliste(*m_tagesliste, grid, 0);
    else
        a.Option = KopiereListe(Liste, grid, Liste.ColumnCount()) ? 1 : 0;
    auftrag.DruckTyp = DruckTyp::DigitalFiles;
    auftrag.Zeitdarstellung = 0;
    auftrag.Grid = &grid;
    a.Kriterium(0) = {Tr("Dateiname"), QFileInfo(Dateiname).fileName()};
    // From level 2 on the node's own name is left out, since Titel is passed along as its own
    // criterion. A driver and one of his days thus both give the branch name, the top node
    // followed by its card child.
    QString abschnitt = Gewaehlt->Text;
    if (level == 1)
        abschnitt = Gewaehlt->Parent()->Text + QLatin1Char(' ') + Gewaehlt->Text;
    else if (level == 2)
        abschnitt =
            Gewaehlt->Parent()->Parent()->Text + QLatin1Char(' ') + Gewaehlt->Parent()->Text;
    else if (level == 3)
        abschnitt = Gewaehlt->Parent()->Parent()->Parent()->Text + QLatin1Char(' ') +
                    Gewaehlt->Parent()->Parent()->Text;
    a.Kriterium(1) = {abschnitt, QString()};
    a.Kriterium(2) = {Tr("Zul.Land/Kennzeichen"),
                      QStringLiteral("%1/%2").arg(GetNationText(m_dtco->GetZulassungsland()),
                                                  m_dtco->GetKennzeichen().trimmed())};
    a.Kriterium(3) = {Tr("VIN"), m_dtco->GetVIN().trimmed()};
    a.Kriterium(14) = {Tr("Bereich"), Titel};
    a.Datenart = sDatei && level == 0 ? QStringLiteral("S") : QStringLiteral("M");
    // The node's index serves as section number, except for the top nodes of a status file, which
    // get -1 together with the kind S.
    a.Abschnitt = sDatei && level == 0 ? -1 : Gewaehlt->Index();
    // Only the top node for the specific conditions, index 6, sets a subsection.
    a.Unterabschnitt = !sDatei && level == 0 && Gewaehlt->Index() == 6 ? 6 : -1;
    a.Detail = -1;
    // With the day list, a driver node is selected, whose index is just his place in the branch.
    // It is replaced by 9, the index of the driver activities node.
    if (tagesliste) {
        a.Abschnitt = 9;
        a.Detail = 9;
    }
    return true;
}

/*
 * Builds the printout of one day's driver activities from a vehicle-unit download, as rows of text
 * and pictograms. FEPrintoutDays lists the days to choose from; FEPrintoutRows hands one of them
 * to a Builder, which appends the blocks in order and moves the result out. The blocks share the
 * state of the model: block8 clears and collects the sums while it writes the activities, and
 * block11 prints those sums, so their order is fixed.
 */
#include "fo_AnzeigeFEFahrertaetigkeiten_logic.h"

#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_NationTexte.h"

#include <QLocale>

#include <cmath>

namespace {

// Hours and minutes with two digits each, so an hour and a half reads 01h30.
const QString kDauer = QStringLiteral("%2.2dh%2.2d");

QString L(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Drops the time of day, which is the fraction of a TDateTime: 45000.75 becomes 45000. Comparing
// two such values tests for the same calendar day.
TDateTime Tag(TDateTime t)
{
    return std::floor(t);
}

class Builder
{
public:
    // Both arguments are held by reference, so the download and the day must outlive the builder.
    Builder(TObjDTCO &dtco, const FEPrintoutDay &tag) : m_dtco(dtco), m_tag(tag) {}

    FEPrintout Run();

private:
    // Use the returned reference before the next row is added, since a growing container may move
    // its rows.
    FEPrintoutRow &neueZeile()
    {
        m_out.Zeilen.emplace_back();
        return m_out.Zeilen.back();
    }
    FEPrintoutRow &aktuell() { return m_out.Zeilen.back(); }
    int zeilenIndex() const { return int(m_out.Zeilen.size()) - 1; }

    static void bilder(FEPrintoutCell &c, const QStringList &b, int ausrichtung, int rand)
    {
        c.Bilder = b;
        c.BildAusrichtung = ausrichtung;
        c.BildRand = rand;
    }
    /** Row: pictograms (column 1, right, margin 5) | text | label (translated). */
    FEPrintoutRow &zeile(const QStringList &b, const QString &text, const QString &label = {})
    {
        FEPrintoutRow &r = neueZeile();
        if (!b.isEmpty())
            bilder(r.Zellen[1], b, 1, 5);
        r.Zellen[2].Text = text;
        if (!label.isEmpty())
            r.Zellen[3].Text = TranslateText(label);
        return r;
    }
    // Starts a block with a ruled heading row. Its pictograms go into column 2, unlike those of
    // zeile, and the title into column 3; either may be empty.
    void kopf(const QStringList &b, const QString &titel)
    {
        FEPrintoutRow &r = neueZeile();
        r.Zellen[1].Info = r.Zellen[2].Info = true;
        r.Zellen[1].Linie = true;
        r.Zellen[2].Linie = true;
        if (!b.isEmpty())
            bilder(r.Zellen[2], b, 2, 5);
        if (!titel.isEmpty())
            r.Zellen[3].Text = TranslateText(titel);
    }
    // Stores the index of the row written last, so it has to be called right after the first row
    // of a block. With one row written sb1 gets 0, and the heading that follows gives sb2 the
    // index 1.
    void block(const char *knopf) { m_out.Bloecke.insert(QLatin1String(knopf), zeilenIndex()); }
    // Card types 1 to 6 pick the holder pictogram at type - 1; another type prints the card number
    // alone. Slot 1 or 2 adds a slot pictogram and 0 leaves it out, so type 1 in slot 2 shows
    // imFahrer, imKarte, imSlot2.
    void kartenZeile(const TDTCO_Rec_CardIdent &karte, int slot)
    {
        static const char *const halter[] = {"imFahrer",          "imWerkstatt",
                                             "imKontrolle",       "imUnternehmen",
                                             "imFahrzeugeinheit", "imFahrzeugkennung"};
        FEPrintoutRow &r = neueZeile();
        if (karte.Kartentyp >= 1 && karte.Kartentyp <= 6) {
            QStringList b{QLatin1String(halter[karte.Kartentyp - 1]), QStringLiteral("imKarte")};
            if (slot == 1 || slot == 2)
                b << (slot == 1 ? QStringLiteral("imSlot1") : QStringLiteral("imSlot2"));
            bilder(r.Zellen[1], b, 1, 5);
        }
        r.Zellen[2].Text = FormatKartenIdent(karte);
    }

    void bloecke1bis7();
    void block8();
    void slotKopf(int slot);
    void einstecken(const TDTCO_Obj_Kartensteckdaten &k);
    void taetigkeit(const TDTCO_Obj_Taetigkeiten &t);
    void block11();
    void summenZeilen(const TRecSummeTaetigkeiten &s, bool lenken, bool team);
    void ortsZeilen(const TDTCO_Rec_CardIdent &karte);
    void bloecke12und13();

    TObjDTCO &m_dtco;
    const FEPrintoutDay &m_tag;
    FEPrintout m_out;
    // Matches neither slot at the start, so the first card or activity of the day writes a slot
    // heading.
    int m_slot = -1;
    // True from a slot heading until the next activity; einstecken and the row for a missing card
    // then do without a heading of their own.
    bool m_slotKopfGeschrieben = false;
};

FEPrintout Builder::Run()
{
    // block8 must precede block11, which prints the sums gathered there. The result is moved out
    // at the end, so a builder serves for one run.
    bloecke1bis7();
    block8();
    block11();
    bloecke12und13();
    return std::move(m_out);
}

void Builder::bloecke1bis7()
{
    // An empty pictogram list leaves column 1 free, so that bilder can fill it with another
    // alignment than the one zeile uses.
    FEPrintoutRow &r = zeile({}, DatumToStr(m_tag.Date));
    bilder(r.Zellen[1], {QStringLiteral("imTagesdatum")}, 0, 5);
    block("sb1");

    kopf({QStringLiteral("imTagesdatum")}, {});
    block("sb2");
    FEPrintoutRow &a = zeile({}, {}, QString::fromUtf8("Ausdruck Fahrertätigkeiten von der FE"));
    bilder(a.Zellen[1], {QStringLiteral("imTagesausdruckFahrerAusFE")}, 0, 5);

    kopf({QStringLiteral("imFahrer")}, {});
    block("sb3b");
    const QString fahrer = m_dtco.GetNameFahrer();
    // A blank name drops both the name row and the card row; the block heading stays.
    if (!fahrer.trimmed().isEmpty()) {
        zeile({QStringLiteral("imFahrer")}, fahrer, QStringLiteral("Fahrer"));
        kartenZeile(m_dtco.GetKarteFahrer(), 0);
    }
    const QString beifahrer = m_dtco.GetNameBeifahrer();
    if (!beifahrer.trimmed().isEmpty()) {
        zeile({QStringLiteral("imFahrer")}, beifahrer, QStringLiteral("Beifahrer"));
        kartenZeile(m_dtco.GetKarteBeifahrer(), 0);
    }

    kopf({QStringLiteral("imFahrzeugkennung")}, {});
    block("sb4");
    zeile({QStringLiteral("imFahrzeugkennung")}, m_dtco.GetVIN(),
          QStringLiteral("Fahrzeugkennung"));
    zeile({}, m_dtco.GetKennzeichenMitLand());

    kopf({QStringLiteral("imFahrzeugeinheit")}, {});
    block("sb5");
    zeile({QStringLiteral("imFahrzeugeinheit")}, m_dtco.GetHersteller(),
          QStringLiteral("FE-Kennung"));
    zeile({}, m_dtco.GetTeilenummer());

    kopf({QStringLiteral("imWerkstatt")},
         GetLanguageCode().isEmpty()
             ? QString::fromUtf8("Letzte Kalibierung des Kontrollgerätes")
             : QString::fromUtf8("Letzte Kalibrierung des Kontrollgerätes"));
    block("sb6");
    zeile({QStringLiteral("imWerkstatt")}, m_dtco.GetWerkstatt());
    kartenZeile(m_dtco.GetWerkstattkarte(), 0);
    zeile({QStringLiteral("imWerkstatt")}, m_dtco.GetKalibrierungDatum());

    kopf({QStringLiteral("imKontrolle")},
         QStringLiteral("Letzte Kontrolle (durch einen Kontrolleur)"));
    block("sb7");
    kartenZeile(m_dtco.GetKontrollkarte(), 0);
    FEPrintoutRow &k =
        zeile({QStringLiteral("imKontrolle")}, m_dtco.GetKontrollZeit() + QStringLiteral("  "));
    const QString art = m_dtco.GetKontrollArt();
    static const char *const flags[] = {"K", "F", "D", "A"};
    static const char *const flagBilder[] = {"imKarte", "imDownloadFE", "imDruck", "imAnzeige"};
    QStringList kb;
    // Each letter counts only at its own position in the text: "K D " would give imKarte and
    // imDruck. mid returns an empty string beyond the end, so a shorter text simply yields fewer
    // pictograms.
    for (int i = 0; i < 4; ++i)
        if (art.mid(i, 1) == QLatin1String(flags[i]))
            kb << QLatin1String(flagBilder[i]);
    if (!kb.isEmpty())
        bilder(k.Zellen[2], kb, 2, 5);
}

void Builder::slotKopf(int slot)
{
    if (slot == 0)
        kopf({QStringLiteral("imSlot1")}, QStringLiteral("Fahrertätigkeiten Steckplatz Fahrer"));
    else
        kopf({QStringLiteral("imSlot2")},
             QString::fromUtf8("Fahrertätigkeiten Steckplatz 2. Fahrer"));
    m_slotKopfGeschrieben = true;
}

void Builder::einstecken(const TDTCO_Obj_Kartensteckdaten &k)
{
    // Directly below a slot heading the title moves into the label of the name row; otherwise the
    // insertion gets a heading row of its own. The title thus appears once either way.
    const bool eigeneUeberschrift = !m_slotKopfGeschrieben;
    if (eigeneUeberschrift)
        kopf({}, QStringLiteral("Einstecken der Karte"));
    zeile({QStringLiteral("imFahrer")},
          k.Nachname.trimmed() + QLatin1Char(' ') + k.Vorname.trimmed(),
          eigeneUeberschrift ? QString() : QStringLiteral("Einstecken der Karte"));
    kartenZeile(k.Karte, 0);
    zeile({}, DatumToStr(k.Ablaufdatum));
    zeile({QStringLiteral("imLtzFahrzeug")}, GetNationText(k.VorherigesFahrzeug.Nation) +
                                                 QLatin1Char('/') +
                                                 k.VorherigesFahrzeug.Kennzeichen.trimmed());
    zeile({}, DatumZeitToStr(k.VorherigeEntnahme));
    neueZeile();
    QString km = FormatTausender(k.KmEinstecken, true, 9);
    // A manual entry is marked by an M after the odometer value, which is padded to 20 characters
    // first so that the mark stands in a fixed column.
    if (k.ManuelleEingabe > 0)
        km = PadRight(km, QLatin1Char(' '), 20) + QLatin1Char('M');
    zeile({}, km);
}

void Builder::taetigkeit(const TDTCO_Obj_Taetigkeiten &t)
{
    static const char *const art[] = {"imPause", "imBereitschaft", "imArbeitszeit", "imLenkzeit"};
    // Activities 0 to 3 index the pictogram table; a higher value shows imEventUnbekannt instead
    // of reading past its end.
    FEPrintoutRow &r = zeile(
        {t.Taetigkeit < 4 ? QLatin1String(art[t.Taetigkeit]) : QLatin1String("imEventUnbekannt")},
        ZeitToStr(t.Beginn) + QLatin1Char(' ') + ZeitToStr(t.Ende) + QLatin1Char(' ') +
            FormatDurationHM(kDauer, t.Dauer) + QLatin1Char(' '));
    // A break of at least one hour gets the star. Durations are fractions of a day, so the limit
    // is 1/24, and the small tolerance lets a break of exactly 60 minutes pass despite rounding.
    const bool stern = t.Taetigkeit == 0 && t.Dauer >= 1.0 / 24 - 1e-9;
    // Two pictograms are placed in either case, with imTeamLeer filling an unused place, so that
    // the columns stay aligned.
    bilder(r.Zellen[2],
           {t.Team == 1 ? QStringLiteral("imTeam") : QStringLiteral("imTeamLeer"),
            stern ? QStringLiteral("imRuhezeitStern") : QStringLiteral("imTeamLeer")},
           2, 5);
}

void Builder::block8()
{
    // The lists are rebuilt and the old sums cleared before the walk; otherwise the sums of a day
    // printed earlier would be added to this one.
    m_dtco.BuildLists(1, false);
    m_dtco.ClearSummen();
    kopf({QStringLiteral("imFahrer")}, QString::fromUtf8("Fahrertätigkeiten"));
    block("sb8");
    zeile({}, DatumToStr(m_tag.Date)).Zellen[2].Ausrichtung = 2;
    zeile({}, m_tag.KMStand);

    const TDateTime tag = Tag(m_tag.Date);
    // The flags carry the walk from record to record: einsteckenErwartet tells whether the next
    // card record prints as an insertion or a removal, inKarte whether activities with a card
    // belong to this day, and ohneKarteLauf whether a run without a card already has its row.
    bool einsteckenErwartet = true;
    bool inKarte = false;
    bool ohneKarteLauf = false;
    m_slotKopfGeschrieben = false;
    // While set, the card details below are those of a card record whose distance has not been
    // added yet; the activities in between are summed under them.
    bool gemerkt = false;
    TDTCO_Rec_CardIdent karte;
    QString schluessel, nachname, vorname;

    for (TDTCO_Obj_Basis *o = m_dtco.FirstZeitachse(); o; o = m_dtco.NextZeitachse()) {
        if (o->Art == DTCOArt::Kartensteckdaten) {
            const auto &k = *static_cast<const TDTCO_Obj_Kartensteckdaten *>(o);
            // A card counts for the day when it was inserted no later and removed no earlier: in
            // on the 10th and out on the 12th covers the 11th but not the 13th. Skipped records
            // also end the acceptance of activities with a card.
            if (Tag(k.Einsteckzeit) > tag || Tag(k.Entnahmezeit) < tag) {
                inKarte = false;
                continue;
            }
            // A change of slot starts a new section, whose first card record is printed as an
            // insertion.
            if (k.Steckplatz != m_slot) {
                einsteckenErwartet = true;
                m_slot = k.Steckplatz;
                slotKopf(m_slot);
            }
            inKarte = true;
            // Card records are taken in pairs: the first stores the card, the second adds the
            // distance and clears the details. Inserted at 120500 km and removed at 120730 km, the
            // card gets 230 km, once and not twice.
            if (gemerkt) {
                m_dtco.AddSumme(nullptr, k.KmEntnahme - k.KmEinstecken, nachname, vorname,
                                schluessel, karte);
                gemerkt = false;
                karte = {};
                schluessel.clear();
                nachname.clear();
                vorname.clear();
            } else {
                gemerkt = true;
                karte = k.Karte;
                schluessel = FormatKartenIdent(k.Karte);
                nachname = k.Nachname.trimmed();
                vorname = k.Vorname.trimmed();
            }
            if (einsteckenErwartet) {
                einstecken(k);
                einsteckenErwartet = false;
            } else {
                zeile({},
                      FormatTausender(k.KmEntnahme, true, 9) + QStringLiteral("; ") +
                          FormatTausender(k.KmEntnahme - k.KmEinstecken, true, 6),
                      QStringLiteral("Entnahme der Karte"));
                einsteckenErwartet = true;
            }
        } else if (o->Art == DTCOArt::Taetigkeit) {
            const auto &t = *static_cast<const TDTCO_Obj_Taetigkeiten *>(o);
            const bool ohneKarte = t.KarteNichtGesteckt != 0;
            // Activities are selected by their start, so one that began the day before is left
            // out. Those with a card also need a card record accepted for this day.
            if (Tag(t.Beginn) != tag || !(ohneKarte || inKarte))
                continue;
            if (t.Steckplatz != m_slot) {
                m_slot = t.Steckplatz;
                slotKopf(m_slot);
            }
            if (!ohneKarte) {
                // An activity with a card ends the run, so the next one without a card prints the
                // "- - -" row again. Within a run that row appears once.
                ohneKarteLauf = false;
            } else if (!ohneKarteLauf) {
                if (!m_slotKopfGeschrieben)
                    kopf({}, {});
                zeile({QStringLiteral("imFahrer"), QStringLiteral("imKarte")},
                      QStringLiteral("- - -"),
                      m_slot == 0 ? QStringLiteral("ohne Karte Steckplatz Fahrer")
                                  : QStringLiteral("ohne Karte Steckplatz 2. Fahrer"));
                ohneKarteLauf = true;
            }
            taetigkeit(t);
            // The sum is booked under the card stored at this moment; between two pairs the name,
            // key and card are empty.
            m_dtco.AddSumme(&t, 0, nachname, vorname, schluessel, karte);
            // Cleared after the activity, so that a card record further down in the same slot
            // writes its own heading.
            m_slotKopfGeschrieben = false;
        } else if (o->Art == DTCOArt::SpecificEvent) {
            const auto &s = *static_cast<const TDTCO_Obj_SpecficEvent *>(o);
            if (Tag(s.Zeit) != tag)
                continue;
            FEPrintoutRow &r = neueZeile();
            r.Zellen[2].Text = ZeitToStr(s.Zeit) + QLatin1Char(' ');
            static const char *const b[] = {"imNoControlBegin", "imNoControlEnd", "imFaehre"};
            // Conditions 1 to 3 get a pictogram and a rule; another value leaves a row with the
            // time alone.
            if (s.Bedingung >= 1 && s.Bedingung <= 3) {
                bilder(r.Zellen[2], {QLatin1String(b[s.Bedingung - 1])}, 2, 5);
                r.Zellen[2].Linie = true;
                r.Zellen[2].LinieEinzug = 50;
            }
        }
    }
}

void Builder::summenZeilen(const TRecSummeTaetigkeiten &s, bool lenken, bool team)
{
    if (lenken)
        zeile({QStringLiteral("imLenkzeit")}, FormatDurationHM(kDauer, s.SummeLenken) +
                                                  QString(8, QLatin1Char(' ')) +
                                                  FormatTausender(s.Km, true, 7));
    FEPrintoutRow &r =
        zeile({QStringLiteral("imArbeitszeit")}, FormatDurationHM(kDauer, s.SummeArbeit) +
                                                     QString(8, QLatin1Char(' ')) +
                                                     FormatDurationHM(kDauer, s.SummeBereitschaft));
    // Work and availability share one row: the pictogram in column 1 belongs to the first
    // duration, and this one, set in by a margin of 50, to the second.
    bilder(r.Zellen[2], {QStringLiteral("imBereitschaft")}, 0, 50);
    zeile({QStringLiteral("imPause")}, FormatDurationHM(kDauer, s.SummeRuhe));
    if (team)
        zeile({QStringLiteral("imTeam")}, FormatDurationHM(kDauer, s.SummeTeam));
}

void Builder::ortsZeilen(const TDTCO_Rec_CardIdent &karte)
{
    static const char *const art[] = {"imBeginnOrt", "imEndeOrt", "imAnfangszeit", "imEndezeit"};
    const TDateTime tag = Tag(m_tag.Date);
    // Starts a search by card key in the model and continues it from there, so no other search for
    // places may run inside this loop.
    for (TDTCO_Obj_Ortsdaten *o = m_dtco.FindeOrtsdaten(GetKartenSchluessel(karte)); o;
         o = m_dtco.FindeNaechsteOrtsdaten()) {
        if (Tag(o->Zeit) != tag)
            continue;
        QStringList b;
        // An entry type outside 0 to 3 prints its time and place without a pictogram.
        if (o->Eintragsart >= 0 && o->Eintragsart <= 3)
            b << QLatin1String(art[o->Eintragsart]);
        // The nation is padded to three characters on the right and the region to three on the
        // left, so D with region 7 gives "D", five blanks and "7".
        zeile(b, ZeitToStr(o->Zeit) + QLatin1Char(' ') +
                     QString::asprintf("%-3s %3d", GetNationText(o->Land).toUtf8().constData(),
                                       int(o->Region)));
        zeile({}, FormatTausender(o->Km, true, 9));
    }
}

void Builder::block11()
{
    kopf({QStringLiteral("imTageszusammenfassung")}, QStringLiteral("Tageszusammenfassung"));
    block("sb11");
    // Time without a card is printed for both slots, even when it is zero. Driving time and
    // distance appear for the first slot only, and team time for neither.
    for (std::uint8_t slot = 0; slot < 2; ++slot) {
        zeile({slot == 0 ? QStringLiteral("imSlot1") : QStringLiteral("imSlot2"),
               QStringLiteral("imFahrerkarte")},
              QStringLiteral("- - -"),
              slot == 0 ? QStringLiteral("ohne Karte Steckplatz Fahrer")
                        : QStringLiteral("ohne Karte Steckplatz 2. Fahrer"));
        TRecSummeTaetigkeiten s;
        m_dtco.GetSummeTaetigkeiten(slot, s);
        summenZeilen(s, slot == 0, false);
    }
    // The place walk moves the model's record iterator, not the sums list: copy the sums first.
    std::vector<TRecSummeTaetigkeiten> karten;
    for (TDTCO_Summe_Taetigkeiten *s = m_dtco.FirstSumme(); s; s = m_dtco.NextSumme())
        if (s->Art == 9)
            karten.push_back(s->Daten);
    QString vorher = QStringLiteral("xxxxxxxxxxxx");
    for (const TRecSummeTaetigkeiten &s : karten) {
        // Name, card and place rows are written when the card key changes, so neighbouring sums of
        // one card share them and only their totals repeat.
        if (s.KartenSchluessel != vorher) {
            FEPrintoutRow &r = neueZeile();
            r.Zellen[2].Linie = true;
            r.Zellen[3].Text =
                TranslateText(QString::fromUtf8("Tageszusammenfassung für einen Fahrer"));
            zeile({QStringLiteral("imFahrer")}, s.Nachname);
            zeile({}, s.Vorname);
            kartenZeile(s.Karte, 0);
            ortsZeilen(s.Karte);
            vorher = s.KartenSchluessel;
        }
        summenZeilen(s, true, true);
    }
}

void Builder::bloecke12und13()
{
    const TDateTime tag = Tag(m_tag.Date);
    // The list has to be built for this day before the walk below reads it.
    m_dtco.BuildEreignisListe(false, m_tag.Date);
    kopf({QStringLiteral("imEreignis"), QStringLiteral("imStoerung"),
          QStringLiteral("imFahrzeugkennung")},
         QString::fromUtf8("Ereignisse/Störungen"));
    for (TDTCO_Obj_StoerungBasis *e = m_dtco.FirstEreignis(); e; e = m_dtco.NextEreignis()) {
        const bool ereignis = e->Art == DTCOArt::Ereignis;
        // Other kinds of record are passed over, and so is an entry that began on another day,
        // even if it lasts into this one.
        if ((!ereignis && e->Art != DTCOArt::Stoerung) || Tag(e->Beginn) != tag)
            continue;
        neueZeile().Zellen[2].Linie = true;
        zeile(FEPrintoutTypeGlyphs(e->Typ, ereignis),
              QString::asprintf("   (%d) ", int(e->Zweck)) + DatumZeitToStr(e->Beginn));
        const char *knopf = ereignis ? "sb12" : "sb13";
        // Keeps the button at the first event or fault of the day; inserting again would move it
        // to the last one.
        if (!m_out.Bloecke.contains(QLatin1String(knopf)))
            block(knopf);
        const QString dauer = FormatDurationHM(kDauer, e->Ende - e->Beginn);
        // Type 7 with 2 similar events prints as 007 and (002). A fault has no such count and puts
        // blanks there, so the durations of both kinds start in the same column.
        if (ereignis)
            zeile({QStringLiteral("imEreignis")},
                  QString::asprintf(
                      "%3.3d    (%3.3d)", int(e->Typ),
                      int(static_cast<const TDTCO_Obj_Ereignis *>(e)->AnzahlAehnliche)) +
                      QString(6, QLatin1Char(' ')) + dauer);
        else
            zeile({QStringLiteral("imStoerung")}, QString::asprintf("%3.3d         ", int(e->Typ)) +
                                                      QString(6, QLatin1Char(' ')) + dauer);
        // Runs parallel to slots below: driver and second driver at the beginning, then both at
        // the end.
        const TDTCO_Rec_CardIdent *karten[] = {&e->KarteFahrerBeginn, &e->KarteBeifahrerBeginn,
                                               &e->KarteFahrerEnde, &e->KarteBeifahrerEnde};
        const int slots[] = {1, 2, 1, 2};
        // The model reads an absent card of the record as the number "unbekannt".
        const QString unbekannt = TranslateText(QStringLiteral("unbekannt"));
        // Collects the cards already printed for this entry, so a card that was in at the
        // beginning and still at the end is listed once, with the slot of its first place.
        QString gelistet;
        for (int i = 0; i < 4; ++i) {
            if (karten[i]->Nummer.isEmpty() || karten[i]->Nummer == unbekannt)
                continue;
            const QString text = FormatKartenIdent(*karten[i]);
            if (gelistet.contains(text))
                continue;
            gelistet += QLatin1Char('|') + text;
            kartenZeile(*karten[i], slots[i]);
        }
        // An entry without a usable card still gets a card row, filled with dashes.
        if (gelistet.isEmpty())
            zeile({QStringLiteral("imKarte")}, QStringLiteral("- - -"));
    }
}

} // namespace

// The listed types fix their pictograms whatever `ereignis` says; the flag decides only for the
// rest. Type 17 gives event and security, while type 40 gives the plain event or fault sign.
QStringList FEPrintoutTypeGlyphs(int typ, bool ereignis)
{
    const QString e = QStringLiteral("imEreignis"), s = QStringLiteral("imStoerung"),
                  k = QStringLiteral("imKarte");
    switch (typ) {
    case 1:
        return {e, k};
    case 2:
        return {e, k, k};
    case 3:
        return {e, QStringLiteral("imZeit"), QStringLiteral("imZeit")};
    case 4:
        return {e, QStringLiteral("imLenkzeit"), k};
    case 5:
        return {e, k, QStringLiteral("imLenkzeit")};
    case 6:
        return {e, k, QStringLiteral("imFahrzeugkennung")};
    case 7:
        return {QStringLiteral("imGeschwindigkeitsueberschreitung")};
    case 8:
        return {e, QStringLiteral("imStromversorgung")};
    case 9:
        return {e, QStringLiteral("imSensor")};
    case 49:
        return {s, QStringLiteral("imFahrzeugkennung")};
    case 50:
        return {s, QStringLiteral("imDruck")};
    case 51:
        return {s, QStringLiteral("imAnzeige")};
    case 52:
        return {s, QStringLiteral("imDownloadFE")};
    case 53:
        return {s, QStringLiteral("imSensor")};
    case 64:
    case 65:
        return {s, k};
    default:
        break;
    }
    if ((typ >= 16 && typ <= 24) || (typ >= 32 && typ <= 37))
        return {e, QStringLiteral("imSicherheit")};
    return {ereignis ? e : s};
}

// Takes one entry for each NullUhr record, in the order of the download, and returns an empty list
// if there is none. The walk uses the model's own position, so it must not run inside another
// First/Next loop.
std::vector<FEPrintoutDay> FEPrintoutDays(TObjDTCO &dtco)
{
    std::vector<FEPrintoutDay> tage;
    for (TDTCO_Obj_Basis *o = dtco.First(); o; o = dtco.Next()) {
        if (o->Art != DTCOArt::NullUhr)
            continue;
        const auto *h = static_cast<const TDTCO_Obj_Header_NullUhrDaten *>(o);
        // The unformatted date is kept beside its text, because the builder compares days by
        // value.
        tage.push_back({DatumToStr(h->Datum),
                        QLocale().dayName(DateTimeToQDateTime(h->Datum).date().dayOfWeek(),
                                          QLocale::ShortFormat),
                        FormatTausender(h->KmMitternacht, true, 12), h->Datum});
    }
    return tage;
}

// The builder lives just for this expression, so its reference to the day stays valid. The
// download is not left untouched: its lists and sums are rebuilt for this day.
FEPrintout FEPrintoutRows(TObjDTCO &dtco, const FEPrintoutDay &tag)
{
    return Builder(dtco, tag).Run();
}

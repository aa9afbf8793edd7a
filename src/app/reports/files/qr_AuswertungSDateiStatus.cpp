/*
 * Prints the input states of a grid as lines, with a summary at each change of day or vehicle, all
 * through the one detail band that is reshaped for every use. naechsteDaten and detail form a
 * state machine over m_zustand: the first picks the row or a pending summary, the second prints it
 * and may itself switch to a summary when the entry belongs to a new day or vehicle.
 * m_summeGedruckt tells naechsteDaten that the summary is done and it may move on. zuruecksetzen
 * has to run before each pass.
 */
#include "qr_AuswertungSDateiStatus.h"

#include "c1030c.h"
#include "customreport_p.h"
#include "un_UniEreignis.h"

using namespace customreport;

namespace {

/** The summary labels, emptied on detail lines. */
const char *const kSummen[] = {"edAus",
                               "edAnzStatus1Aus",
                               "edAnzStatus2Aus",
                               "edKfzSumme",
                               "edKfzAn",
                               "edKfzAus",
                               "edKfzAnzStatus1An",
                               "edKfzAnzStatus2An",
                               "edKfzAnzStatus1Aus",
                               "edKfzAnzStatus2Aus"};

/** A colour value of the window system (0x00BBGGRR). */
QColor farbe(std::int32_t value)
{
    // The lowest byte is red: 0x0000FF gives (255, 0, 0), 0xFF0000 gives (0, 0, 255).
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace

void TqrAuswertungSDateiStatus::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Auswertung S-Dateien [04047]"),
             TranslateText("DRO|VANA Auswertung S-Dateien: Eingangszustand"));
    AuswahlKopf(true);
    const QFont font = ReportFont(8);
    AddStatusdateiAuswahlZeilen();

    AddSpalte({"edDatumUhrzeit", -1, 2, 110, 0}, TranslateText("Datum/Uhrzeit"));
    AddSpalte({"edStatus1", -1, 114, 95, 0}, TranslateText("Status 1"));
    AddSpalte({"edStatus1Bez", -1, 211, 120, 0}, TranslateText("Bezeichnung"));
    AddSpalte({"edStatus2", -1, 333, 95, 0}, TranslateText("Status 2"));
    AddSpalte({"edStatus2Bez", -1, 430, 120, 0}, TranslateText("Bezeichnung"));
    AddSpalte({"edRegNr", -1, 552, 160, 0}, TranslateText("Kennzeichen"));
    struct Summe
    {
        const char *name;
        double x, y, w;
    };
    // The counts share the x of their status column (114 and 333). The y values go with the band
    // heights: a line is 18 high, so labels from y 18 on lie below it; 35 takes in the row at 18,
    // and 78 also those at 40 and 58.
    static const Summe summen[] = {
        {"edAus", 2, 18, 110},
        {"edAnzStatus1Aus", 114, 18, 45},
        {"edAnzStatus2Aus", 333, 18, 45},
        {"edKfzAn", 2, 40, 110},
        {"edKfzAnzStatus1An", 114, 40, 45},
        {"edKfzAnzStatus2An", 333, 40, 45},
        {"edKfzSumme", 552, 40, 160},
        {"edKfzAus", 2, 58, 110},
        {"edKfzAnzStatus1Aus", 114, 58, 45},
        {"edKfzAnzStatus2Aus", 333, 58, 45},
    };
    for (const Summe &s : summen) {
        // Counts are right-aligned, recognised by "Anz" in the name; edKfzAn lacks the z and stays
        // left-aligned as a caption.
        const bool zahl = QByteArray(s.name).contains("Anz");
        label(qbDetail, QString::fromLatin1(s.name), s.x, s.y, s.w, 14, {}, font,
              zahl ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (ReportItem &item : qbDetail->Items())
        item.font = font;
    qbDetail->Height = 18;
}

void TqrAuswertungSDateiStatus::SetZeitdarstellung(int index)
{
    setItemText(*qbTitel, "laZeitdarstellung", Fahrerprotokoll::ZeitdarstellungText(index));
}

void TqrAuswertungSDateiStatus::SetGrid(THStringGrid *grid)
{
    TqrListBasis::SetGrid(grid);
    zuruecksetzen();
}

// Row 0 is never printed, because naechsteDaten advances before it reads. An empty m_vin and an
// m_tag of 0 mean that no entry has been seen yet; detail then takes both from the first one.
void TqrAuswertungSDateiStatus::zuruecksetzen()
{
    m_row = 0;
    m_bandZaehler = 0;
    m_tagZaehler = Zaehler();
    m_fahrzeugZaehler = Zaehler();
    m_zustand = Zeilen;
    m_summeGedruckt = false;
    m_neueSeite = false;
    m_anText = TranslateText("An");
    m_ausText = TranslateText("Aus");
    m_vin.clear();
    m_regNr.clear();
    m_tag = 0;
    m_eintrag = nullptr;
}

void TqrAuswertungSDateiStatus::InitReport()
{
    TqrListBasis::InitReport();
    Engine().BeforeReport = [this] { zuruecksetzen(); };
    Engine().NeedData = [this] { return naechsteDaten(); };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) { detail(band, print); };
    qbDetail->AfterPrint = [this](ReportBand &) {
        if (m_neueSeite && m_zustand == Fahrzeugsumme)
            Engine().NewPage(); // each vehicle after the first starts on a new page
    };
}

bool TqrAuswertungSDateiStatus::naechsteDaten()
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    switch (m_zustand) {
    case Zeilen:
        ++m_row;
        if (m_row < rows) {
            if (const auto *obj = m_grid->RowObject<TObjEingangszustand>(m_row)) {
                m_eintrag = &obj->Daten;
            } else {
                // A row without an entry closes the day. Once that summary is done, the state
                // returns to Zeilen with m_eintrag still null, so detail skips one band before the
                // next row is read.
                m_eintrag = nullptr;
                m_zustand = Tagessumme;
                m_summeGedruckt = false;
            }
        } else {
            // Past the last row the vehicle summary follows directly, as it contains the summary
            // of the last day too.
            m_zustand = Fahrzeugsumme;
            m_summeGedruckt = false;
        }
        return true;
    case Tagessumme:
        if (m_summeGedruckt) {
            if (m_row >= rows) {
                m_zustand = Fahrzeugsumme;
                m_summeGedruckt = false;
            } else {
                m_zustand = Zeilen; // the entry that caused the summary comes next
            }
        }
        return true;
    case Fahrzeugsumme:
        if (m_summeGedruckt) {
            if (m_row >= rows) {
                m_zustand = Ende;
                return false;
            }
            // m_row is not advanced here: m_eintrag still points to the entry that detail held
            // back to print the summary.
            m_zustand = Zeilen; // the first entry of the next vehicle comes next
        }
        return true;
    case Ende:
        break;
    }
    return false;
}

namespace {

// Every printed line adds one count per input, so the sum is 0 only if no line was counted since
// the last reset.
bool leer(const int (&an)[2], const int (&aus)[2])
{
    return an[0] + an[1] + aus[0] + aus[1] == 0;
}

} // namespace

void TqrAuswertungSDateiStatus::detail(ReportBand &band, bool &print)
{
    // A summary without any counted line (an empty grid, a row without an entry right after a
    // summary) prints nothing.
    const bool ohneTag = leer(m_tagZaehler.an, m_tagZaehler.aus);
    const bool ohneFahrzeug = leer(m_fahrzeugZaehler.an, m_fahrzeugZaehler.aus);
    if ((m_zustand == Tagessumme && ohneTag) || (m_zustand == Fahrzeugsumme && ohneFahrzeug) ||
        (m_zustand == Zeilen && !m_eintrag) || m_zustand == Ende) {
        // Marks the skipped summary as done; otherwise naechsteDaten would stay in the summary
        // state and return true forever.
        m_summeGedruckt = true;
        m_neueSeite = false;
        print = false;
        return;
    }
    // Counted only after the skip above, so that bands left out do not disturb the alternating
    // colours.
    ++m_bandZaehler;
    band.Color = zebra(m_bandZaehler);
    switch (m_zustand) {
    case Zeilen: {
        const TRecEingangszustand &e = *m_eintrag;
        if (m_vin.isEmpty()) {
            m_vin = e.VIN;
            m_regNr = e.RegNr;
        }
        if (m_tag == 0)
            m_tag = e.Zeit;
        if (e.VIN != m_vin) {
            // The summary has to be printed before the fields below take over the new entry, since
            // it reads the old m_regNr, m_tag and counters. The entry itself is not counted yet;
            // it comes with the next band.
            fahrzeugsumme(band);
            m_tagZaehler = Zaehler();
            m_fahrzeugZaehler = Zaehler();
            m_zustand = Fahrzeugsumme;
            m_summeGedruckt = true;
            // Evaluated in AfterPrint. The summary at the end of the grid clears it instead, so no
            // page break follows the last vehicle.
            m_neueSeite = true;
            m_vin = e.VIN;
            m_regNr = e.RegNr;
            m_tag = e.Zeit;
        } else if (DateOnly(e.Zeit) == DateOnly(m_tag)) {
            zeile(band, e);
            m_neueSeite = false;
        } else {
            // Same order as for the vehicle: the summary shows the old m_tag, and the entry that
            // opened the new day is printed and counted by the next band.
            tagessumme(band);
            m_tagZaehler = Zaehler();
            m_zustand = Tagessumme;
            m_summeGedruckt = true;
            m_neueSeite = false;
            m_tag = e.Zeit;
        }
        return;
    }
    case Tagessumme:
        tagessumme(band);
        m_tagZaehler = Zaehler();
        m_summeGedruckt = true;
        return;
    case Fahrzeugsumme:
        fahrzeugsumme(band);
        m_tagZaehler = Zaehler();
        m_fahrzeugZaehler = Zaehler();
        m_summeGedruckt = true;
        m_neueSeite = false;
        return;
    case Ende:
        return;
    }
}

// Undoes whatever a summary left in the shared band (height, frame, texts, width, alignment, bold,
// colour) before it fills in the entry, and counts the entry for the day and the vehicle.
void TqrAuswertungSDateiStatus::zeile(ReportBand &band, const TRecEingangszustand &e)
{
    band.Height = 18;
    band.FrameTop = band.FrameBottom = band.FrameLeft = band.FrameRight = false;
    for (const char *name : kSummen)
        setItemText(band, name, QString());
    ReportItem *regNr = band.Item(QStringLiteral("edRegNr"));
    regNr->text = e.RegNr;
    regNr->font.setBold(false);
    setItemText(band, "edDatumUhrzeit", FormatDateTimePattern(GetDatumZeitSekFormat(), e.Zeit));
    for (int i = 0; i < 2; ++i) {
        const TRecEingangskanal &k = e.Kanaele[std::size_t(i)];
        const bool an = k.Flag2 != 0; // bold: the input was switched on and is in use
        ReportItem *status =
            band.Item(i == 0 ? QStringLiteral("edStatus1") : QStringLiteral("edStatus2"));
        ReportItem *bez =
            band.Item(i == 0 ? QStringLiteral("edStatus1Bez") : QStringLiteral("edStatus2Bez"));
        status->rect.setWidth(95);
        status->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        status->text = k.Texte[0];
        bez->text = k.Texte[3];
        for (ReportItem *item : {status, bez}) {
            item->font.setBold(an);
            item->color = farbe(k.Werte[0]);
        }
        // Each input raises exactly one of its two counters: on, on, off for the first input gives
        // an[0] = 2 and aus[0] = 1. The texts are kept for the summary captions; both inputs share
        // them, so the last one seen wins.
        if (an) {
            ++m_tagZaehler.an[i];
            ++m_fahrzeugZaehler.an[i];
            m_anText = k.Texte[0];
        } else {
            ++m_tagZaehler.aus[i];
            ++m_fahrzeugZaehler.aus[i];
            m_ausText = k.Texte[0];
        }
    }
}

// Reuses the line's labels: the date column takes the caption for "on", the two status columns the
// "on" counts, narrowed to 45 to line up with the "off" counts below. Callers reset the counters
// afterwards.
void TqrAuswertungSDateiStatus::tagessumme(ReportBand &band)
{
    band.Height = 35;
    band.FrameTop = band.FrameBottom = band.FrameLeft = band.FrameRight = true;
    for (const char *name : kSummen)
        setItemText(band, name, QString());
    const QString status = TranslateText("Status");
    setItemText(band, "edDatumUhrzeit", QStringLiteral("%1 %2").arg(status, m_anText));
    setItemText(band, "edAus", QStringLiteral("%1 %2").arg(status, m_ausText));
    setItemText(band, "edRegNr", DatumToStr(m_tag));
    setItemText(band, "edStatus1Bez", QString());
    setItemText(band, "edStatus2Bez", QString());
    for (int i = 0; i < 2; ++i) {
        ReportItem *an =
            band.Item(i == 0 ? QStringLiteral("edStatus1") : QStringLiteral("edStatus2"));
        an->rect.setWidth(45);
        an->alignment = Qt::AlignRight | Qt::AlignVCenter;
        an->font.setBold(false);
        an->color = Qt::black;
        an->text = QString::number(m_tagZaehler.an[i]);
        setItemText(band, i == 0 ? "edAnzStatus1Aus" : "edAnzStatus2Aus",
                    QString::number(m_tagZaehler.aus[i]));
    }
}

void TqrAuswertungSDateiStatus::fahrzeugsumme(ReportBand &band)
{
    // Has to run first: it empties all summary labels and sets the two captions that are copied
    // below. The vehicle block thus stands under the totals of its last day.
    tagessumme(band);
    band.Height = 78;
    setItemText(band, "edKfzSumme", m_regNr);
    setItemText(band, "edKfzAn", band.Item(QStringLiteral("edDatumUhrzeit"))->text);
    setItemText(band, "edKfzAus", band.Item(QStringLiteral("edAus"))->text);
    setItemText(band, "edKfzAnzStatus1An", QString::number(m_fahrzeugZaehler.an[0]));
    setItemText(band, "edKfzAnzStatus2An", QString::number(m_fahrzeugZaehler.an[1]));
    setItemText(band, "edKfzAnzStatus1Aus", QString::number(m_fahrzeugZaehler.aus[0]));
    setItemText(band, "edKfzAnzStatus2Aus", QString::number(m_fahrzeugZaehler.aus[1]));
}

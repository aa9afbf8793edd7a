/*
 * Builds the printed day list of vehicles and drives it through a small state machine shared by
 * two callbacks. needData steps through the grid rows and picks the phase: m_state 0 for day
 * lines, 1 for a vehicle sum, 2 for the grand total. detail then fills the one detail band with a
 * day line or a sum and sets m_summeGedruckt, so that needData can move on. InitReport has to run
 * before SetAuswahl and SetZeitdarstellung, because these write into bands it creates. The
 * caller's grid is kept as a pointer and must outlive the print.
 */
#include "qr_TagesprotokollFahrzeug.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_NationTexte.h"

#include <QDate>

#include <cmath>

namespace {

/** Value columns of the day line: name, left edge, width, right-aligned. */
struct Spalte
{
    // Doubles as the item name in the detail band, under which the fill methods look the column
    // up.
    const char *name;
    double left, width;
    bool rechts;
};

// The order is tied to titel in InitReport, which pairs caption i with column i, so both lists
// need the same 16 entries in the same order. Left edge plus width stays below the next left edge:
// laDatum ends at 56 and laTag starts at 57.
constexpr Spalte kSpalten[] = {
    {"laDatum", 0, 56, false},         {"laTag", 57, 22, false},    {"laBeginn", 80, 32, false},
    {"laEnde", 113, 32, false},        {"laDauer", 146, 38, true},  {"laKMAnfang", 186, 46, true},
    {"laKMEnde", 233, 46, true},       {"laDiffKM", 280, 8, false}, {"laGefKM", 289, 40, true},
    {"laRZ", 332, 38, true},           {"laBE", 371, 38, true},     {"laAR", 410, 38, true},
    {"laLZ", 449, 38, true},           {"laUNB", 488, 38, true},    {"laSumme", 527, 40, true},
    {"laFahrerName", 572, 146, false},
};

/** The short German weekday name of a date ("Mo" .. "So"), translated. */
QString kurzerWochentag(double datum)
{
    static const char *const tage[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // The whole part counts days from the base date and the fraction is dropped: 2.75 floors to 2,
    // two days after the base. Qt numbers Monday 1 to Sunday 7, so the table index is one less.
    const QDate d = QDate(1899, 12, 30).addDays(qint64(std::floor(datum)));
    return d.isValid() ? TranslateText(tage[d.dayOfWeek() - 1]) : QString();
}

} // namespace

void TqrTagesprotokollFahrzeug::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Tagesprotokoll Fahrzeug  [04061]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Tagesprotokoll Fahrzeug");

    qbTitle = Fahrerprotokoll::AddCompactSelectionBand(Engine(), 110);
    // These line numbers recur in SetAuswahl, which looks up laCaption and laWert items by number;
    // keep both lists in step.
    Fahrerprotokoll::AddCompactSelectionRows(*qbTitle, {1, 4, 5, 6, 17, 7, 8, 9}, 6, 110, 118, 250);
    Fahrerprotokoll::AddCompactSelectionRows(*qbTitle, {14, 15, 16}, 400, 100, 502, 210);

    qbColHeader = Engine().AddBand(QStringLiteral("qbColHeader"), ReportBand::ColumnHeader, 34);
    qbColHeader->FrameBottom = true;
    const QFont kopf = ReportFont(7, true);
    qbColHeader->AddItem(QStringLiteral("laTitelRegNr"), QRectF(0, 2, 120, 14),
                         TranslateText("Land / Kennzeichen"), kopf);
    qbColHeader->AddItem(QStringLiteral("laTitelFEKennung"), QRectF(146, 2, 120, 14),
                         TranslateText("FE-Kennung"), kopf);
    qbColHeader->AddItem(
        QStringLiteral("laTitelSummen"), QRectF(332, 2, 240, 14),
        TranslateText("-------------- E r e i g n i s s u m m e n -------------------"), kopf);
    const char *titel[] = {"Datum",   "Tag", "Beginn", "Ende",  "Dauer", "KM-Beg",
                           "KM-Ende", "",    "gef.KM", "RZ",    "BE",    "AR",
                           "LZ",      "UNB", "Summe",  "Fahrer"};
    for (int i = 0; i < 16; ++i) {
        const Spalte &s = kSpalten[i];
        ReportItem &item = qbColHeader->AddItem(
            QStringLiteral("laKopf%1").arg(i), QRectF(s.left, 18, s.width, 14),
            i >= 9 && i <= 13 ? QString::fromLatin1(titel[i]) : TranslateText(titel[i]), kopf);
        item.alignment = (s.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // Renamed so that SetAuswahl can find the driver caption as laFahrer.
    qbColHeader->Item(QStringLiteral("laKopf15"))->name = QStringLiteral("laFahrer");

    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 31);
    qbDetail->AddItem(QStringLiteral("laRegNr"), QRectF(0, 1, 140, 14), {}, ReportFont(7, true));
    qbDetail->AddItem(QStringLiteral("laVIN"), QRectF(146, 1, 300, 14), {}, ReportFont(7));
    for (const Spalte &s : kSpalten) {
        ReportItem &item = qbDetail->AddItem(QString::fromLatin1(s.name),
                                             QRectF(s.left, 15, s.width, 14), {}, ReportFont(7));
        item.alignment = (s.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    // tageszeile and summenzeile change the band height and move the value row, so the two-line
    // layout is remembered here for restoring.
    m_designHoehe = qbDetail->Height;
    m_designTop = qbDetail->Item(QStringLiteral("laDatum"))->rect.top();

    Engine().BeforeReport = [this] { reset(); };
    Engine().NeedData = [this] { return needData(); };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) { detail(band, print); };
}

void TqrTagesprotokollFahrzeug::SetGrid(THStringGrid *grid)
{
    // The reset makes the next print start at the first data row of the new grid.
    m_grid = grid;
    reset();
}

void TqrTagesprotokollFahrzeug::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    for (const int line : {1, 4, 5, 6, 17, 7, 8, 9, 14, 15, 16}) {
        qbTitle->Item(QStringLiteral("laCaption%1").arg(line))->text =
            auswahl.Kriterium(line).Caption;
        qbTitle->Item(QStringLiteral("laWert%1").arg(line))->text = auswahl.Kriterium(line).Wert;
    }
    qbColHeader->Item(QStringLiteral("laFahrer"))->text = TranslateText("Fahrer");
    // In this mode tageszeile puts Texte[4] instead of the vehicle identification under this
    // heading, so caption and content have to change together.
    if (auswahl.Unterabschnitt == 1)
        qbColHeader->Item(QStringLiteral("laTitelFEKennung"))->text = TranslateText("Suchfeld");
}

// Changes the caption only: 1 announces local time, every other index UTC. tageszeile prints the
// times as the records hold them.
void TqrTagesprotokollFahrzeug::SetZeitdarstellung(int index)
{
    m_zeitdarstellung = index;
    qbTitle->Item(QStringLiteral("laZeitdarstellung"))->text =
        index == 1 ? TranslateText("Zeiten in lokaler Zeit") : TranslateText("Zeiten in UTC-Zeit");
}

// Runs at SetGrid and again before each report run, so a repeated print starts from the same
// state. All members must go back together: a leftover m_letzteSummierteZeile, for instance, would
// keep the rows of a second run out of the sums.
void TqrTagesprotokollFahrzeug::reset()
{
    m_row = 0;
    m_letzteSummierteZeile = -1;
    m_vorher = TRecFahrzeugTageswert();
    m_vorherGesetzt = false;
    m_letztesFahrzeug.clear();
    m_fahrzeugGesetzt = false;
    m_fahrzeug = Summe();
    m_gesamt = Summe();
    m_state = 0;
    m_summeGedruckt = false;
    m_bandZaehler = 0;
    m_objekt = nullptr;
}

// Gives true as long as another band is due. With header row 0 and rows 1 and 2 for vehicles A and
// B, the bands are: day A, sum A, day B, sum B, grand total; the next call gives false. Without a
// grid or data rows both sum phases still run, but detail suppresses their bands.
bool TqrTagesprotokollFahrzeug::needData()
{
    const int rows = m_grid ? m_grid->RowCount() : 0;
    switch (m_state) {
    case 0:
        // Incremented before use, so the first data row is 1 and row 0, the header, is skipped.
        ++m_row;
        if (m_row < rows) {
            m_objekt = m_grid->RowObject<TObjFahrzeugTageswert>(m_row);
        } else {
            m_objekt = nullptr;
            m_state = 1;
            m_summeGedruckt = false;
        }
        return true;
    case 1:
        if (m_summeGedruckt) {
            // Rows left means the sum was caused by a vehicle change. m_row does not advance,
            // because the row that triggered the change has not been printed yet and m_objekt
            // still holds it.
            if (m_row < rows) {
                m_state = 0;
            } else {
                m_state = 2;
                m_summeGedruckt = false;
            }
        }
        return true;
    default:
        return !m_summeGedruckt;
    }
}

QString TqrTagesprotokollFahrzeug::dauer(double value) const
{
    return FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), value);
}

void TqrTagesprotokollFahrzeug::clearLabels(ReportBand &band)
{
    for (ReportItem &item : band.Items())
        item.text.clear();
}

// Moves the value columns only; laRegNr and laVIN are not in kSpalten and keep their place.
void TqrTagesprotokollFahrzeug::setTop(double top)
{
    for (const Spalte &s : kSpalten)
        qbDetail->Item(QString::fromLatin1(s.name))->rect.moveTop(top);
}

void TqrTagesprotokollFahrzeug::detail(ReportBand &band, bool &print)
{
    clearLabels(band);
    // Suppressed bands count as well, so the shading follows the calls and not the printed lines.
    ++m_bandZaehler;
    band.Color = m_bandZaehler % 2 == 0 ? GetGrauFarbe() : QColor(Qt::white);
    if (m_state == 1 || m_state == 2) {
        Summe &summe = m_state == 1 ? m_fahrzeug : m_gesamt;
        if (summe.Anzahl == 0)
            print = false;
        else
            summenzeile(band, summe, m_state == 2);
        // Cleared after printing so that the next vehicle starts from zero; a sum without days is
        // suppressed above.
        summe = Summe();
        m_summeGedruckt = true;
        return;
    }
    if (!m_objekt) {
        print = false;
        return;
    }
    if (!m_fahrzeugGesetzt) {
        m_letztesFahrzeug = m_objekt->Rec.Fahrzeugkennung;
        m_fahrzeugGesetzt = true;
    }
    if (m_objekt->Rec.Fahrzeugkennung == m_letztesFahrzeug) {
        tageszeile(band);
        return;
    }
    // The row belongs to the next vehicle, so this band is used for the sum of the previous one.
    // State 1 together with m_summeGedruckt makes needData come back with the same row for its day
    // line.
    m_state = 1;
    if (m_fahrzeug.Anzahl == 0)
        print = false;
    else
        summenzeile(band, m_fahrzeug, false);
    m_fahrzeug = Summe();
    m_letztesFahrzeug = m_objekt->Rec.Fahrzeugkennung;
    m_summeGedruckt = true;
}

// Fills one day line and adds it to both sums. DoOutput may call it a second time for the same
// row, so everything except the summing has to be repeatable.
void TqrTagesprotokollFahrzeug::tageszeile(ReportBand &band)
{
    TRecFahrzeugTageswert &w = m_objekt->Rec;
    band.FrameTop = band.FrameBottom = false;
    ReportItem *regNr = band.Item(QStringLiteral("laRegNr"));
    ReportItem *vin = band.Item(QStringLiteral("laVIN"));
    // The heading depends on nation and plate and on the page, as DoOutput clears m_vorherGesetzt;
    // the sum break in detail compares Fahrzeugkennung instead.
    const bool kopf =
        !m_vorherGesetzt || w.Wert1 != m_vorher.Wert1 || w.Texte[0] != m_vorher.Texte[0];
    if (kopf) {
        band.Height = m_designHoehe;
        regNr->visible = vin->visible = true;
        regNr->text = GetNationText(w.Wert1) + QStringLiteral(" / ") + w.Texte[0];
        vin->text = m_auswahl.Unterabschnitt == 1 ? w.Texte[4] : w.Fahrzeugkennung;
        setTop(m_designTop);
    } else {
        // Without the heading the values move up to the top edge and the band shrinks from 31 to
        // 17.
        band.Height = 17;
        regNr->visible = vin->visible = false;
        setTop(1);
    }
    auto set = [&](const char *name, const QString &text) {
        band.Item(QString::fromLatin1(name))->text = text;
    };
    set("laDatum", DatumToStr(w.Datum));
    set("laTag", kurzerWochentag(w.Datum));
    set("laBeginn", ZeitToStr(w.Beginn));
    set("laEnde", ZeitToStr(w.Ende));
    set("laDauer", dauer(w.Spanne));
    // Only a day with both odometer values has a distance; the stored distance is written back
    // by nobody here, so that printing never changes the caller's day values.
    int gefahren = w.KmGefahren;
    // -1 stands for a missing odometer value. Start 1000 and end 1250 give 250; start 1000 and end
    // 900 leave the distance blank and add 0 to the sums.
    if (w.KmAnfang != -1) {
        set("laKMAnfang", QString::number(w.KmAnfang));
        if (w.KmEnde >= w.KmAnfang && w.KmEnde != -1) {
            gefahren = w.KmEnde - w.KmAnfang;
            set("laGefKM", QString::number(gefahren));
        } else {
            gefahren = 0;
        }
    } else {
        gefahren = 0;
    }
    if (w.KmEnde != -1)
        set("laKMEnde", QString::number(w.KmEnde));
    if (w.KmDifferenz != 0)
        set("laDiffKM", QStringLiteral("*"));
    // The position in this list is the index into Summe, so the order must match the record and
    // the same list in summenzeile.
    const char *slots[] = {"laRZ", "laBE", "laAR", "laLZ", "laUNB", "laSumme"};
    for (int i = 0; i < 6; ++i)
        set(slots[i], dauer(w.Summe[std::size_t(i)].Dauer));
    set("laFahrerName", w.Zusatztexte1[0]);
    // Counts each row once: a refill after a page change finds m_row equal to the remembered row
    // and skips the addition.
    if (m_row > m_letzteSummierteZeile) {
        m_letzteSummierteZeile = m_row;
        for (Summe *summe : {&m_fahrzeug, &m_gesamt}) {
            ++summe->Anzahl;
            TRecFahrzeugTageswert &s = summe->Wert;
            s.Spanne += w.Spanne;
            for (std::size_t i = 0; i < s.Summe.size(); ++i) {
                s.Summe[i].Anzahl += w.Summe[i].Anzahl;
                s.Summe[i].Dauer += w.Summe[i].Dauer;
            }
            s.KmGefahren += gefahren;
            // The sum carries nation and plate of its latest day, from which summenzeile builds
            // its heading.
            s.Wert1 = w.Wert1;
            s.Texte[0] = w.Texte[0];
            s.Fahrzeugkennung = w.Fahrzeugkennung;
        }
    }
    m_vorher = w;
    m_vorherGesetzt = true;
}

// Prints from the sum passed in, before detail clears it. The grand total leaves the plate empty,
// since it spans all vehicles.
void TqrTagesprotokollFahrzeug::summenzeile(ReportBand &band, const Summe &summe, bool gesamt)
{
    const TRecFahrzeugTageswert &s = summe.Wert;
    band.Height = 27;
    band.FrameTop = band.FrameBottom = true;
    ReportItem *regNr = band.Item(QStringLiteral("laRegNr"));
    ReportItem *vin = band.Item(QStringLiteral("laVIN"));
    regNr->visible = vin->visible = true;
    regNr->rect.moveTop(1);
    vin->rect.moveTop(1);
    regNr->text = gesamt ? QString() : GetNationText(s.Wert1) + QStringLiteral(" / ") + s.Texte[0];
    vin->text = gesamt ? TranslateText("Gesamtsumme") : TranslateText("Fahrzeugsumme");
    // The heading labels share the line with the values: move the values below them.
    setTop(13);
    band.Item(QStringLiteral("laDauer"))->text = dauer(s.Spanne);
    band.Item(QStringLiteral("laGefKM"))->text = QString::number(s.KmGefahren);
    const char *slots[] = {"laRZ", "laBE", "laAR", "laLZ", "laUNB", "laSumme"};
    for (int i = 0; i < 6; ++i)
        band.Item(QString::fromLatin1(slots[i]))->text = dauer(s.Summe[std::size_t(i)].Dauer);
}

void TqrTagesprotokollFahrzeug::DoOutput()
{
    // A new page begins: the next day line shows its vehicle heading again; a line that is
    // waiting for that page is filled again now.
    m_vorherGesetzt = false;
    // Holds for a day line that is already filled and summed; a row just fetched by needData is
    // still higher than m_letzteSummierteZeile and goes through detail later. The band colour
    // stays, because detail and its counter are not involved.
    if (m_state == 0 && m_objekt && m_fahrzeugGesetzt &&
        m_objekt->Rec.Fahrzeugkennung == m_letztesFahrzeug && m_row == m_letzteSummierteZeile) {
        clearLabels(*qbDetail);
        tageszeile(*qbDetail);
    }
}

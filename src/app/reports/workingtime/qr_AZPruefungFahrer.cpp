/*
 * Prints the working time results held in a grid, one detail band per result, with the driver's
 * data in the column header. InitReport builds the bands and installs the callbacks; after that
 * the grid, the criteria and the time display can be set. During printing NeedData steps m_row
 * through the grid and puts the row's object into m_objekt, which BeforePrint filters and formats
 * through the AZKZeile functions. These functions find their items by name, so the names used for
 * building and for filling must agree.
 */
#include "qr_AZPruefungFahrer.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_AZK.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_UniEreignis.h"

#include <cmath>

namespace {

// Tests for codes 10 to 12, whose times stay blank when a caller passes `leer1012`.
bool ist1012(int code)
{
    return code >= 10 && code <= 12;
}

QString hm(double value)
{
    return FormatDurationHMS(QStringLiteral("%4d:%2.2d"), value);
}

/** Value labels of line 1 of a result: name, left, width, right-aligned. */
struct Feld
{
    const char *name;
    double left, width;
    bool rechts;
};
// Positions of the first text line. The last column ends at 606 + 112 = 718, the full row width,
// so widening one column means moving those to its right.
constexpr Feld kZeile1[] = {
    {"laBeginnDatum", 0, 52, false},    {"laBeginnZeit", 53, 30, false},
    {"laEndeDatum", 86, 52, false},     {"laEndeZeit", 139, 30, false},
    {"laIst", 172, 40, true},           {"laSoll", 214, 40, true},
    {"laDiff", 256, 40, true},          {"laText1", 302, 300, false},
    {"laKennzeichen", 606, 112, false},
};
constexpr double kZeilenBreite = 718;

} // namespace

// The five texts are kept by position in event.Texte. This order must match SetAZKErgebnisTexte,
// or texts would come back in the wrong field.
AZKErgebnisTexte GetAZKErgebnisTexte(const TRecUniEreignis &event)
{
    return {event.Texte[0], event.Texte[1], event.Texte[2], event.Texte[3], event.Texte[4]};
}

void SetAZKErgebnisTexte(TRecUniEreignis &event, const AZKErgebnisTexte &texte)
{
    event.Texte = {texte.Text1, texte.Text2, texte.Rechtsnorm, texte.EUCode, texte.Artikel};
}

// The count travels in the general-purpose field Zahl4; the setter below writes the same field.
int GetAZKVerstossAnzahl(const TRecUniEreignis &event)
{
    return event.Zahl4;
}

void SetAZKVerstossAnzahl(TRecUniEreignis &event, int anzahl)
{
    event.Zahl4 = anzahl;
}

namespace AZKZeile {

// Values up to 10 count as "no date" and print blank; Zeit uses the same limit, so date and time
// go blank together.
QString Datum(double value)
{
    return value > 10 ? DatumToStr(value) : QString();
}

QString Zeit(double value)
{
    return value > 10 ? ZeitToStr(value) : QString();
}

// A limit of exactly 0 means there is nothing to show and prints blank.
QString Soll(int code, double soll, bool leer1012)
{
    if (leer1012 && ist1012(code))
        return {};
    return soll != 0 ? hm(soll) : QString();
}

// Unlike the limit, an actual value of 0 is printed. Codes 1 and 2 have none.
QString Ist(int code, double ist, bool leer1012)
{
    if (code == 1 || code == 2 || (leer1012 && ist1012(code)))
        return {};
    // Codes from 9000 on carry a plain number instead of a duration: 12.7 is cut to 12 and padded
    // to five characters.
    if (code >= 9000)
        return QString::number(qint64(std::trunc(ist))).rightJustified(5, QLatin1Char(' '));
    return hm(ist);
}

// Codes 4 and 5 show an actual value but no difference, and neither do the numeric codes from 9000
// on.
QString Diff(int code, double soll, double ist, bool leer1012)
{
    if (code == 1 || code == 2 || code == 4 || code == 5 || (leer1012 && ist1012(code)) ||
        code >= 9000)
        return {};
    // The difference is printed without a sign: limit 0.375 with actual 0.5 formats 0.125, and so
    // does the reverse. Without a positive limit it stays blank.
    return soll > 0 ? hm(std::fabs(soll - ist)) : QString();
}

// Fills the value items that FahrerKopf creates, so the band must have been through that function
// first.
void FahrerLabels(ReportBand &band, const TRecUniEreignis &event)
{
    band.Item(QStringLiteral("laNachname"))->text = event.Nachname;
    band.Item(QStringLiteral("laVorname"))->text = event.Vorname;
    band.Item(QStringLiteral("laKarte"))->text = event.Kartennummer;
    // 31.12.2999 is the last date the configured formats print.
    const bool datum = event.GebDatum > 0 && event.GebDatum < 401768;
    band.Item(QStringLiteral("laGebDatum"))->text =
        datum ? FormatDateTimePattern(GetDatumFormat(), event.GebDatum) : QString();
}

// An empty text in the table marks a value item: it gets the normal font and is left for
// FahrerLabels to fill. Entries with a text become translated bold captions.
void FahrerKopf(ReportBand &band, const QFont &fett, const QFont &normal)
{
    const struct
    {
        const char *name, *text;
        double x, w;
    } kopf[] = {
        {"laFahrerCaption", "Fahrer:", 0, 40},          {"laNachname", "", 40, 150},
        {"laVornameCaption", "Vorname:", 195, 45},      {"laVorname", "", 240, 120},
        {"laGebDatumCaption", "Geburtsdatum", 365, 65}, {"laGebDatum", "", 430, 60},
        {"laKarteCaption", "Fahrerkarte:", 495, 60},    {"laKarte", "", 555, 160},
    };
    for (const auto &k : kopf)
        band.AddItem(QString::fromLatin1(k.name), QRectF(k.x, 2, k.w, 14),
                     *k.text ? TranslateText(k.text) : QString(), *k.text ? fett : normal);
}

// Creates the items for three text lines at 2, 18 and 34. All of them exist in every row; fillRow
// chooses through the band height how many lines have room.
void buildRow(ReportBand &band)
{
    const QFont normal = ReportFont(7);
    ReportItem &punkt =
        band.AddItem(QStringLiteral("liCode1"), QRectF(0, 0, kZeilenBreite, 1), {}, {});
    punkt.shape = ReportItem::HLine;
    punkt.color = Qt::darkGray;
    for (const Feld &f : kZeile1) {
        ReportItem &item =
            band.AddItem(QString::fromLatin1(f.name), QRectF(f.left, 2, f.width, 14), {}, normal);
        item.alignment = (f.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    band.AddItem(QStringLiteral("laText2"), QRectF(302, 18, 416, 14), {}, normal);
    band.AddItem(QStringLiteral("laRechtsnorm"), QRectF(302, 34, 95, 14), {}, normal);
    band.AddItem(QStringLiteral("laEUCode"), QRectF(400, 34, 68, 14), {}, normal);
    band.AddItem(QStringLiteral("laArtikel"), QRectF(470, 34, 248, 14), {}, normal);
}

// Expects a band made by buildRow. `text` is applied to the result texts, while the registration
// is printed as passed.
void fillRow(ReportBand &band, const TRecUniEreignis &event, bool leer1012,
             const std::function<QString(const QString &)> &text, const QString &kennzeichen)
{
    const TAZKErgebnisWerte w = GetAZKErgebnisWerte(event);
    const AZKErgebnisTexte t = GetAZKErgebnisTexte(event);
    // The long form needs an entry of Art 1 with both a legal reference and a first text; if one
    // of them is missing, the row stays at one line.
    const bool dreizeilig = w.Art == 1 && !t.Rechtsnorm.isEmpty() && !t.Text1.isEmpty();
    // The third line ends at 34 + 14 = 48 and the first at 16, so 52 and 19 leave a small margin
    // below.
    band.Height = dreizeilig ? 52 : 19;
    // The line at the top edge of the row appears for code 1 only.
    band.Item(QStringLiteral("liCode1"))->visible = w.Code == 1;
    auto set = [&](const char *name, const QString &value) {
        band.Item(QString::fromLatin1(name))->text = value;
    };
    set("laBeginnDatum", Datum(event.Beginn));
    set("laBeginnZeit", Zeit(event.Beginn));
    set("laEndeDatum", Datum(event.Ende));
    set("laEndeZeit", Zeit(event.Ende));
    set("laSoll", Soll(w.Code, w.Grenzwert, leer1012));
    set("laIst", Ist(w.Code, w.Istwert, leer1012));
    set("laDiff", Diff(w.Code, w.Grenzwert, w.Istwert, leer1012));
    // The items are reused for each row, so the bold flag is set both ways; otherwise one Art 1
    // row would leave the later rows bold.
    band.Item(QStringLiteral("laDiff"))->font.setBold(w.Art == 1);
    band.Item(QStringLiteral("laText2"))->font.setBold(w.Art == 1);
    set("laText1", text(t.Text1));
    set("laKennzeichen", kennzeichen);
    // A one-line row does not touch these four texts. The caller has to empty them beforehand, as
    // BeforePrint does, or they would keep the values of an earlier row.
    if (dreizeilig) {
        set("laText2", text(t.Text2));
        set("laRechtsnorm", text(t.Rechtsnorm));
        set("laEUCode", text(t.EUCode));
        set("laArtikel", text(t.Artikel));
    }
}

} // namespace AZKZeile

// Must run before SetGrid, SetAuswahl and SetZeitdarstellung, which access the items of the bands
// created here.
void TqrAZPruefungFahrer::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Arbeitszeitprüfung Fahrer [04102]"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Arbeitszeitprüfung Fahrer");

    qbTitle = Fahrerprotokoll::AddCompactSelectionBand(Engine(), 124);
    Fahrerprotokoll::AddCompactSelectionRows(*qbTitle, {0, 1, 2, 3, 7, 8, 9, 14, 17}, 6, 110, 118,
                                             330);
    qbTitle->AddItem(QStringLiteral("laUeberwachungsarten"), QRectF(460, 18, 250, 14),
                     TranslateText("Überwachungsarten"), ReportFont(8, true));
    for (int i = 0; i < 2; ++i) {
        const int line = 22 + i;
        const double y = 34 + 24 * i;
        qbTitle->AddItem(QStringLiteral("laCaption%1").arg(line), QRectF(460, y, 250, 11), {},
                         ReportFont(7, true));
        qbTitle->AddItem(QStringLiteral("laWert%1").arg(line), QRectF(460, y + 11, 250, 11), {},
                         ReportFont(7));
    }

    qbColHeader = Engine().AddBand(QStringLiteral("qbColHeader"), ReportBand::ColumnHeader, 50);
    qbColHeader->FrameBottom = true;
    const QFont fett = ReportFont(7, true);
    const QFont normal = ReportFont(7);
    const struct
    {
        const char *name, *text;
        double x, y, w;
        bool bold;
    } kopf[] = {
        {"laKopfBeginn", "*---- Beginn ----*", 0, 18, 84, true},
        {"laKopfEnde", "*----- Ende -----*", 86, 18, 84, true},
        {"laKopfDatum1", "Datum", 0, 32, 52, true},
        {"laKopfZeit1", "Zeit", 53, 32, 30, true},
        {"laKopfDatum2", "Datum", 86, 32, 52, true},
        {"laKopfZeit2", "Zeit", 139, 32, 30, true},
        {"laKopfIst", "Ist", 172, 32, 40, true},
        {"laKopfSoll", "Soll", 214, 32, 40, true},
        {"laKopfDiff", "Diff", 256, 32, 40, true},
        {"laKopfVerstoss", "Verstoß", 256, 18, 40, true},
        {"laKopfHinweis", "Hinweis/Verstoß", 302, 32, 150, true},
        {"laKopfKennzeichen", "Kennzeichen", 606, 32, 112, true},
        {"laKopfRechtsnorm", "Rechtsnorm", 302, 18, 90, true},
        {"laKopfEUCode", "EU-Code", 400, 18, 60, true},
        {"laKopfArtikel", "Artikel", 470, 18, 60, true},
    };
    // The driver line lies at 2, above the two caption lines at 18 and 32.
    AZKZeile::FahrerKopf(*qbColHeader, fett, normal);
    for (const auto &k : kopf)
        qbColHeader->AddItem(QString::fromLatin1(k.name), QRectF(k.x, k.y, k.w, 14),
                             *k.text ? TranslateText(k.text) : QString(), k.bold ? fett : normal);

    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 19);
    AZKZeile::buildRow(*qbDetail);

    // Starting over before each run lets the same report be output repeatedly from the first row.
    Engine().BeforeReport = [this] { reset(); };
    Engine().NeedData = [this] {
        // reset leaves m_row at 0, so the first row read is 1 and grid row 0 is never printed. A
        // grid with a single row gives no data.
        ++m_row;
        if (!m_grid || m_row >= m_grid->RowCount())
            return false;
        // A row without an object still counts as data here; BeforePrint then suppresses its band.
        m_objekt = m_grid->RowObject<TObjUniEreignis>(m_row);
        return true;
    };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) {
        // Clears what the previous row left in the shared items, including the texts that fillRow
        // sets only in the long form.
        for (ReportItem &item : band.Items())
            item.text.clear();
        // Rows suppressed further down are counted too, so the alternating white and grey follows
        // the grid rows.
        ++m_bandZaehler;
        band.Color = m_bandZaehler % 2 ? QColor(Qt::white) : GetGrauFarbe();
        if (!m_objekt) {
            print = false;
            return;
        }
        // The first row only records its card, so the report does not begin with a page break.
        if (m_karte.isEmpty())
            m_karte = m_objekt->Kartennummer;
        // m_objekt already holds the new driver's row here, so header labels taken from it during
        // the page change belong to the new page. Without storing the new card number, each
        // following row would start another page.
        if (m_objekt->Kartennummer != m_karte) {
            Engine().NewPage(); // each driver card begins a page of its own
            m_karte = m_objekt->Kartennummer;
        }
        const TAZKErgebnisWerte w = GetAZKErgebnisWerte(*m_objekt);
        // The user's filter is applied while printing; the grid itself keeps all its results.
        if (!ErgebnisPasstFilter(FilterID, w.Art, w.Code)) {
            print = false;
            return;
        }
        band.FrameTop = band.FrameBottom = false;
        // Keeps the header labels in step with the row being printed.
        AZKZeile::FahrerLabels(*qbColHeader, *m_objekt);
        // `true` blanks limit, actual value and difference for codes 10 to 12 in this report.
        AZKZeile::fillRow(
            band, *m_objekt, true, [](const QString &text) { return TranslateText(text); },
            m_objekt->RegNr);
    };
}

// The rows are read from the grid during printing, so it has to stay alive until then. The reset
// shows the first driver of the new grid at once; a null grid leaves the labels empty.
void TqrAZPruefungFahrer::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    reset();
}

void TqrAZPruefungFahrer::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    // These are the nine numbers InitReport hands to AddCompactSelectionRows plus 22 and 23, which
    // it adds itself. A number added here needs its caption and value items there.
    for (const int line : {0, 1, 2, 3, 7, 8, 9, 14, 17, 22, 23}) {
        qbTitle->Item(QStringLiteral("laCaption%1").arg(line))->text =
            auswahl.Kriterium(line).Caption;
        qbTitle->Item(QStringLiteral("laWert%1").arg(line))->text = auswahl.Kriterium(line).Wert;
    }
}

// Index 1 selects local time; every other value is labelled as UTC. This sets the label only and
// converts no times.
void TqrAZPruefungFahrer::SetZeitdarstellung(int index)
{
    m_zeitdarstellung = index;
    qbTitle->Item(QStringLiteral("laZeitdarstellung"))->text =
        index == 1 ? TranslateText("Zeiten in lokaler Zeit") : TranslateText("Zeiten in UTC-Zeit");
}

// Returns the run state to the position before the first row. It accesses qbColHeader, so the
// bands must exist.
void TqrAZPruefungFahrer::reset()
{
    m_row = 0;
    m_karte.clear();
    m_bandZaehler = 0;
    // Dropping the old object keeps DoOutput from writing the last driver of the previous run into
    // the header.
    m_objekt = nullptr;
    for (const char *name : {"laNachname", "laVorname", "laGebDatum", "laKarte"})
        qbColHeader->Item(QString::fromLatin1(name))->text.clear();
    // Row 1 is the first data row. Its driver goes into the header now, because BeforePrint sets
    // the labels only once a detail row is reached.
    if (m_grid && m_grid->RowCount() > 1) {
        if (const auto *first = m_grid->RowObject<TObjUniEreignis>(1))
            AZKZeile::FahrerLabels(*qbColHeader, *first);
    }
}

// Before the first row m_objekt is null and the labels set by reset remain. After the last row
// NeedData leaves m_objekt unchanged, so the header keeps the last driver.
void TqrAZPruefungFahrer::DoOutput()
{
    // The column header of the next page shows the driver of the line waiting for it.
    if (m_objekt)
        AZKZeile::FahrerLabels(*qbColHeader, *m_objekt);
}

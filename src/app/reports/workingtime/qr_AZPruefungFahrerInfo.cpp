/*
 * Prints one letter per driver from the rows of the result grid. reset cuts the grid into a list
 * of steps, NeedData hands them out one at a time, and beforePrint gives the single detail band
 * the shape of the current step and has it filled. The page header shares m_seite, m_ersteSeite
 * and m_listPhase with these steps to decide whether a page continues a letter. InitReport has to
 * run before the setter that writes into the footer band, and the grid with its row objects has to
 * stay unchanged until printing is done.
 */
#include "qr_AZPruefungFahrerInfo.h"

#include "c1030c.h"
#include "qr_AZPruefungFahrer.h"
#include "reportdocument.h"
#include "tu_AZK.h"
#include "tu_Baustein.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDateTime>
#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr double kBreite = 718;
// Used both for drawing and for measuring in memo; if the two differed, the computed heights would
// not match the wrapped text.
constexpr int kMemoFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

/** Document units of a length in millimetres (1/96 inch). */
double mm(int value)
{
    // 25.4 mm make one inch, so a margin of 10 mm becomes 10 * 96 / 25.4, about 37.8 units.
    return value * 96.0 / 25.4;
}

/** Puts a text into a word-wrapped memo and sets its height to what the text needs. */
double memo(ReportItem &item, const QString &text)
{
    item.text = text;
    item.alignment = kMemoFlags;
    // An empty text gets height 0, so whatever the caller places below moves up instead of leaving
    // a blank line.
    if (text.isEmpty()) {
        item.rect.setHeight(0);
        return 0;
    }
    // Width and font of the item must be final here, since both decide where the lines wrap. The
    // height of 1e6 is just a bound no text reaches, and rounding up keeps the last line from
    // being cut.
    const QFontMetricsF metrics(item.font, ReportMetricsDevice());
    const double h = std::ceil(
        metrics.boundingRect(QRectF(0, 0, item.rect.width(), 1e6), kMemoFlags, text).height());
    item.rect.setHeight(h);
    return h;
}

// Gives the target band the items, height, frames and page-break flag of a shape. Color is left
// out, so beforePrint sets it after each copy.
void copyRows(ReportBand &ziel, const ReportBand &quelle)
{
    // The items are copied by value: texts written into the target later leave the shape
    // untouched, so the next driver starts with fresh labels. Items looked up in the target before
    // this assignment must be looked up again.
    ziel.Items() = quelle.Items();
    ziel.Height = quelle.Height;
    ziel.FrameTop = quelle.FrameTop;
    ziel.FrameBottom = quelle.FrameBottom;
    ziel.FrameLeft = quelle.FrameLeft;
    ziel.FrameRight = quelle.FrameRight;
    ziel.ForceNewPage = quelle.ForceNewPage;
}

// One label of a layout table. Where text is empty, the loops in InitReport create the label
// without a caption and a later step fills it.
struct Beschriftung
{
    const char *name, *text;
    double x, y, w;
    bool bold;
};

/** The column captions of the result lines, as in the result list, from the top y. */
void spaltenKoepfe(ReportBand &band, double y)
{
    const QFont fett = ReportFont(7, true);
    const Beschriftung kopf[] = {
        {"laKopfBeginn", "*---- Beginn ----*", 0, 0, 84, true},
        {"laKopfEnde", "*----- Ende -----*", 86, 0, 84, true},
        {"laKopfVerstoss", "Verstoß", 256, 0, 40, true},
        {"laKopfRechtsnorm", "Rechtsnorm", 302, 0, 90, true},
        {"laKopfEUCode", "EU-Code", 400, 0, 60, true},
        {"laKopfArtikel", "Artikel", 470, 0, 60, true},
        {"laKopfDatum1", "Datum", 0, 14, 52, true},
        {"laKopfZeit1", "Zeit", 53, 14, 30, true},
        {"laKopfDatum2", "Datum", 86, 14, 52, true},
        {"laKopfZeit2", "Zeit", 139, 14, 30, true},
        {"laKopfIst", "Ist", 172, 14, 40, true},
        {"laKopfSoll", "Soll", 214, 14, 40, true},
        {"laKopfDiff", "Diff", 256, 14, 40, true},
        {"laKopfHinweis", "Hinweis/Verstoß", 302, 14, 150, true},
        {"laKopfKennzeichen", "Kennzeichen", 606, 14, 112, true},
    };
    for (const auto &k : kopf)
        band.AddItem(QString::fromLatin1(k.name), QRectF(k.x, y + k.y, k.w, 14),
                     TranslateText(k.text), fett);
}

void linie(ReportBand &band, const char *name, double x, double y, double w)
{
    // The given y is provisional for the signature lines; ende moves them once the closing texts
    // have been measured.
    ReportItem &item = band.AddItem(QString::fromLatin1(name), QRectF(x, y, w, 1), {}, {});
    item.shape = ReportItem::HLine;
}

} // namespace

TqrAZPruefungFahrerInfo::TqrAZPruefungFahrerInfo() = default;
// Defined here and not in the header because the unique_ptr members hold tuKarten and tuBaustein,
// which are only forward declared there and must be complete to be destroyed.
TqrAZPruefungFahrerInfo::~TqrAZPruefungFahrerInfo() = default;

void TqrAZPruefungFahrerInfo::InitReport()
{
    SetReportTitle(TranslateText(QString::fromUtf8(
                       "DRO|VANA Fahrerinformation über Verstöße gegen die VO(EG) 561/2006")) +
                   QStringLiteral(" [04103]"));
    // Default title without the print-type number; brief replaces it when a text module supplies
    // one, and the page header then shows the same text.
    m_titel = TranslateText(
        QString::fromUtf8("Fahrerinformation über Verstöße gegen die VO(EG) 561/2006"));
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        TranslateText("DRO|VANA Fahrerinformation");
    const QFont normal = ReportFont(8);
    const QFont fett = ReportFont(8, true);
    const QFont klein = ReportFont(6);

    // Page header of a letter's further pages: the driver, the title, the period and the page.
    qbKopf = Engine().AddBand(QStringLiteral("qbKopf"), ReportBand::ColumnHeader, 84);
    qbKopf->FrameBottom = true;
    AZKZeile::FahrerKopf(*qbKopf, fett, normal);
    const Beschriftung fahrer[] = {
        {"laKopfZeitraumCaption", "Zeitraum:", 0, 34, 60, true},
        {"laKopfZeitraum", "", 62, 34, 300, false},
    };
    for (const auto &k : fahrer)
        qbKopf->AddItem(QString::fromLatin1(k.name), QRectF(k.x, k.y, k.w, 14),
                        *k.text ? TranslateText(k.text) : QString(), k.bold ? fett : normal);
    qbKopf->AddItem(QStringLiteral("laKopfTitel"), QRectF(0, 18, 560, 14), m_titel, fett);
    qbKopf->AddItem(QStringLiteral("laSeite"), QRectF(600, 18, 118, 14), {}, normal).alignment =
        Qt::AlignRight | Qt::AlignVCenter;
    // The captions take two rows of 14 from y 52 and end at 80, inside the band height of 84.
    spaltenKoepfe(*qbKopf, 52);
    qbKopf->BeforePrint = [this](ReportBand &band, bool &print) {
        // A header is wanted only on a page that continues a letter. m_ersteSeite stays true until
        // the letter head has been printed, so the page that opens a letter goes without one.
        print = m_aktuell && (m_listPhase || !m_ersteSeite);
        if (!print) {
            // The unnumbered opening page counts as page 1.
            m_seite = 1;
            return;
        }
        AZKZeile::FahrerLabels(*qbKopf, m_erstes);
        band.Item(QStringLiteral("laKopfTitel"))->text = m_titel;
        band.Item(QStringLiteral("laKopfZeitraum"))->text = m_zeitraum;
        // Counted up before printing: the second page of a letter shows 2, the third 3, and the
        // next letter starts over.
        ++m_seite;
        band.Item(QStringLiteral("laSeite"))->text =
            TranslateText("Seite") + QString::number(m_seite).rightJustified(4, QLatin1Char(' '));
    };

    // The letter head.
    qbFahrer = std::make_unique<ReportBand>(QStringLiteral("qbFahrer"), ReportBand::Detail, 300);
    // copyRows carries this flag into qbDetail, which is how each letter begins on a new page. The
    // shape itself is never handed to the engine, and neither are the other three below.
    qbFahrer->ForceNewPage = true;
    const Beschriftung kopf[] = {
        {"laFirmaCaption", "Firma:", 400, 0, 100, true},
        {"laFirma", "", 502, 0, 216, false},
        {"laMandantCaption", "Mandant:", 400, 14, 100, true},
        {"laMandantName", "", 502, 14, 216, false},
        {"laMandantStrasse", "", 502, 28, 216, false},
        {"laMandantOrt", "", 502, 42, 216, false},
        {"laSachbearbeiterCaption", "Sachbearbeiter:", 400, 62, 100, true},
        {"laSachbearbeiter", "", 502, 62, 216, false},
        {"laAnrede", "", 0, 116, 300, false},
        {"laAdresse1", "", 0, 130, 300, false},
        {"laAdresse2", "", 0, 144, 300, false},
        {"laAdresse3", "", 0, 158, 300, false},
        {"laZeitraumCaption", "Zeitraum:", 0, 250, 120, true},
        {"laZeitraum", "", 126, 250, 400, false},
        {"laAnzahlCaption", "Anzahl Verstöße:", 0, 266, 120, true},
        {"laAnzahl", "", 126, 266, 100, false},
    };
    for (const auto &k : kopf)
        qbFahrer->AddItem(QString::fromLatin1(k.name), QRectF(k.x, k.y, k.w, 14),
                          *k.text ? TranslateText(QString::fromUtf8(k.text)) : QString(),
                          k.bold ? fett : normal);
    qbFahrer->AddItem(QStringLiteral("laAbsender"), QRectF(0, 100, 400, 10), {}, klein);
    qbFahrer->AddItem(QStringLiteral("laDatumZeile"), QRectF(360, 196, 358, 14), {}, normal)
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    qbFahrer->AddItem(QStringLiteral("laTitel"), QRectF(0, 224, kBreite, 18), m_titel,
                      ReportFont(10, true));
    // Created with height 0; brief sets the real height from the text and lets the band grow with
    // it.
    qbFahrer->AddItem(QStringLiteral("laEinleitung"), QRectF(0, 290, kBreite, 0), {}, normal);

    // The column captions above a driver's list.
    qbFahrerHeader =
        std::make_unique<ReportBand>(QStringLiteral("qbFahrerHeader"), ReportBand::Detail, 32);
    qbFahrerHeader->FrameTop = qbFahrerHeader->FrameBottom = true;
    // Two caption rows from y 2 end at 30, which leaves room for the lower frame in the 32 high
    // band.
    spaltenKoepfe(*qbFahrerHeader, 2);

    // One infringement line, laid out as in the result list.
    qbSubDetail =
        std::make_unique<ReportBand>(QStringLiteral("qbSubDetail"), ReportBand::Detail, 19);
    AZKZeile::buildRow(*qbSubDetail);

    // The closing block with the signature lines.
    qbEndeFahrer =
        std::make_unique<ReportBand>(QStringLiteral("qbEndeFahrer"), ReportBand::Detail, 120);
    qbEndeFahrer->FrameTop = true;
    // Both closing texts start at the same place with no height; ende stacks them by their
    // measured heights.
    qbEndeFahrer->AddItem(QStringLiteral("laSchluss"), QRectF(0, 8, kBreite, 0), {}, normal);
    qbEndeFahrer->AddItem(QStringLiteral("laSchluss2"), QRectF(0, 8, kBreite, 0), {}, normal);
    linie(*qbEndeFahrer, "liOrtDatum", 0, 0, 200);
    linie(*qbEndeFahrer, "liFahrer", 250, 0, 200);
    linie(*qbEndeFahrer, "liDisponent", 500, 0, 218);
    qbEndeFahrer->AddItem(QStringLiteral("laOrtDatum"), QRectF(0, 0, 200, 14), {}, normal);
    qbEndeFahrer->AddItem(QStringLiteral("laUnterschriftFahrer"), QRectF(250, 0, 200, 14), {},
                          normal);
    qbEndeFahrer->AddItem(QStringLiteral("laUnterschriftDisponent"), QRectF(500, 0, 218, 14), {},
                          normal);

    // The only detail band the engine knows. It is printed once per step and takes over the height
    // of the step's shape, so the 19 given here is just a starting value.
    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 19);
    qbFuss->AddItem(QStringLiteral("laZeitdarstellung"), QRectF(510, 2, 208, 14), {}, ReportFont(7))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;

    // The steps are built again at the start of each run, so a FilterID set after SetGrid still
    // counts and a second run starts from the first letter.
    Engine().BeforeReport = [this] { reset(); };
    Engine().NeedData = [this] {
        if (m_schritt >= m_schritte.size())
            return false;
        // Points into m_schritte, which therefore must not change during a run; reset clears the
        // list and the pointer together. m_schritt is already one ahead while the step is being
        // printed.
        m_aktuell = &m_schritte[m_schritt++];
        return true;
    };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) { beforePrint(band, print); };
    qbDetail->AfterPrint = [this](ReportBand &) {
        if (!m_aktuell)
            return;
        // Cleared only after the letter head is on paper, so that its own page gets no header but
        // the pages after it do.
        if (m_aktuell->art == Art::Brief) {
            m_ersteSeite = false;
        } else if (m_aktuell->art == Art::Ende && m_schritt < m_schritte.size()) {
            // The next letter starts on a page of its own without the page header.
            m_seite = 1;
            m_ersteSeite = true;
        }
    };
}

void TqrAZPruefungFahrerInfo::FreeResources()
{
    // Both objects are created on first use, so a later run simply opens them again.
    m_karten.reset();
    m_baustein.reset();
}

void TqrAZPruefungFahrerInfo::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    reset();
}

void TqrAZPruefungFahrerInfo::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
}

void TqrAZPruefungFahrerInfo::SetZeitdarstellung(int index)
{
    m_zeitdarstellung = index;
    // The label is created by InitReport, which has to come first.
    qbFuss->Item(QStringLiteral("laZeitdarstellung"))->text =
        index == 1 ? TranslateText("Zeiten in lokaler Zeit") : TranslateText("Zeiten in UTC-Zeit");
}

void TqrAZPruefungFahrerInfo::SetEinstellungenAllgemein(
    const TRecEinstellungenAllgemein &einstellungen)
{
    // The copy is kept because brief reads the stationery setting from it at print time; the
    // margins take effect on the engine at once.
    m_einstellungen = einstellungen;
    Engine().MarginTop = mm(einstellungen.RandOben);
    Engine().MarginBottom = mm(einstellungen.RandUnten);
}

const TObjUniEreignis *TqrAZPruefungFahrerInfo::objekt(int row) const
{
    // Row 0 is treated as the heading row and gives null, like rows past the end or a missing
    // grid. The print steps dereference the result without a test, because reset creates steps
    // only for rows that have an object.
    if (!m_grid || row < 1 || row >= m_grid->RowCount())
        return nullptr;
    return m_grid->RowObject<TObjUniEreignis>(row);
}

void TqrAZPruefungFahrerInfo::reset()
{
    m_schritte.clear();
    m_schritt = 0;
    m_aktuell = nullptr;
    m_seite = 1;
    m_ersteSeite = true;
    m_listPhase = false;
    m_bandZaehler = 0;
    m_erstes = TRecUniEreignis{};
    // The letters as steps: per driver (consecutive rows of one card) the head, the column
    // captions, the infringement lines and the closing block. A row without object ends it.
    const int rows = m_grid ? m_grid->RowCount() : 0;
    // Example with a filter other than 0: rows 1 to 3 belong to card A with two matching
    // infringements, row 4 to card B with none. A yields Brief, Kopf, two Zeile steps and Ende; B
    // yields nothing.
    int r = 1;
    while (r < rows) {
        const TObjUniEreignis *erstes = objekt(r);
        if (!erstes)
            break;
        // Extends the block while the card number stays the same. Only neighbouring rows are
        // compared, so the grid must be sorted by card; a card that turns up again further down
        // would get a second letter.
        int letzte = r;
        while (letzte + 1 < rows && objekt(letzte + 1) &&
               objekt(letzte + 1)->Kartennummer == erstes->Kartennummer)
            ++letzte;
        // Filter 0 writes every driver a letter; the others only drivers with infringements.
        if (FilterID == 0 || GetAZKVerstossAnzahl(*erstes) > 0) {
            // The order of these steps is the order on paper. Each one also holds the first and
            // last row of the driver, which brief needs for the period and the count.
            m_schritte.push_back({Art::Brief, r, r, letzte});
            m_schritte.push_back({Art::Kopf, r, r, letzte});
            for (int i = r; i <= letzte; ++i) {
                const TAZKErgebnisWerte w = GetAZKErgebnisWerte(*objekt(i));
                // The letter lists infringements only, also under filter 0.
                const bool passt =
                    FilterID == 0 ? w.Art == 1 : ErgebnisPasstFilter(FilterID, w.Art, w.Code);
                if (passt)
                    m_schritte.push_back({Art::Zeile, i, r, letzte});
            }
            // Added even when no line passed the filter, so a letter that was begun is always
            // closed and the page state is set back for the next one.
            m_schritte.push_back({Art::Ende, letzte, r, letzte});
        }
        r = letzte + 1;
    }
}

void TqrAZPruefungFahrerInfo::beforePrint(ReportBand &band, bool &print)
{
    // Nothing to print until NeedData has delivered a step.
    if (!m_aktuell) {
        print = false;
        return;
    }
    switch (m_aktuell->art) {
    case Art::Brief:
        // The shape has to be copied before brief runs, because brief finds its labels by name in
        // qbDetail.
        copyRows(band, *qbFahrer);
        m_listPhase = false;
        brief(*m_aktuell);
        break;
    case Art::Kopf:
        copyRows(band, *qbFahrerHeader);
        // From here until the closing block the page header is allowed regardless of m_ersteSeite.
        m_listPhase = true;
        break;
    case Art::Zeile:
        copyRows(band, *qbSubDetail);
        // The stripes run on across letters: odd lines are white, even ones grey, so a driver's
        // list can begin with either.
        ++m_bandZaehler;
        band.Color = m_bandZaehler % 2 ? QColor(Qt::white) : GetGrauFarbe();
        zeile(*objekt(m_aktuell->row));
        // Leaves early, since the statement after the switch would paint the stripe white again.
        return;
    case Art::Ende:
        copyRows(band, *qbEndeFahrer);
        m_listPhase = false;
        ende();
        break;
    }
    // Resets the grey a preceding infringement line may have left in the shared band.
    band.Color = Qt::white;
}

QString TqrAZPruefungFahrerInfo::baustein(int bereich)
{
    // Opened on first use and kept for the following modules and letters until FreeResources.
    if (!m_baustein)
        m_baustein = std::make_unique<tuBaustein>();
    // A module that cannot be opened gives an empty text, which the callers take as "leave out"
    // or, for the title, as "keep the present one".
    if (!m_baustein->OpenBereich(bereich, Sprachcode))
        return {};
    // The stored lines become one paragraph that memo wraps anew, so their own line breaks are not
    // kept.
    return TranslateText(m_baustein->Zeilen.join(QLatin1Char(' ')).trimmed());
}

QString TqrAZPruefungFahrerInfo::zeitraum(const Schritt &schritt) const
{
    const QString wert = m_auswahl.Kriterium(14).Wert;
    // A chosen period is printed as it was entered. Only the text for "no selection" leads on to a
    // period taken from the driver's results.
    if (wert != TranslateText("Keine Auswahl (alle Daten)"))
        return wert;
    TDateTime beginn = 0, ende = 0;
    // Takes the first begin and the last end that are not 0, in row order and without comparing
    // them, so the rows of a driver must be in time order for the two to span the letter.
    for (int i = schritt.ersteZeile; i <= schritt.letzteZeile; ++i) {
        const TObjUniEreignis &e = *objekt(i);
        if (beginn == 0 && e.Beginn != 0)
            beginn = e.Beginn;
        if (e.Ende != 0)
            ende = e.Ende;
    }
    return QStringLiteral("%1 - %2").arg(FormatDateTimePattern(GetDatumFormat(), beginn),
                                         FormatDateTimePattern(GetDatumFormat(), ende));
}

void TqrAZPruefungFahrerInfo::brief(const Schritt &schritt)
{
    // Has the shape of qbFahrer at this point; the names used with set exist only in that shape.
    ReportBand &band = *qbDetail;
    const TObjUniEreignis &erstes = *objekt(schritt.row);
    auto set = [&](const char *name, const QString &text) {
        band.Item(QString::fromLatin1(name))->text = text;
    };
    // Without a current client the record stays empty and the client number for the card search
    // comes from the result row instead.
    const TRecMandant mandant = MandantObjekt() ? MandantObjekt()->Rec : TRecMandant{};

    // The driver's address from the card table; a card not found leaves an empty record.
    if (!m_karten)
        m_karten = std::make_unique<tuKarten>();
    // Client and card number together form the key; a negative result means no such card.
    const bool gefunden =
        m_karten->FindSatz(
            {QStringLiteral("Mandant"), QStringLiteral("Kartennummer")},
            {MandantObjekt() ? mandant.Mandant : erstes.Mandant, erstes.Kartennummer}) >= 0;
    if (gefunden) {
        const TRecKarten &karte = m_karten->Rec;
        set("laAnrede", karte.Anrede);
        set("laAdresse1", QStringLiteral("%1 %2").arg(karte.Vorname, karte.Nachname).trimmed());
        set("laAdresse2", karte.Strasse);
        set("laAdresse3", QStringLiteral("%1-%2 %3").arg(karte.Land, karte.PLZ, karte.Ort));
    }

    const QString mandantOrt =
        QStringLiteral("%1-%2 %3").arg(mandant.Land, mandant.PLZ, mandant.Ort);
    // The captions are blanked as well, because they come filled from the shape and would print
    // over the letterhead.
    if (m_einstellungen.Serienbriefpapier == 1) {
        // Printed company paper carries the company block and the sender itself.
        for (const char *name :
             {"laFirmaCaption", "laFirma", "laMandantCaption", "laMandantName", "laMandantStrasse",
              "laMandantOrt", "laSachbearbeiterCaption", "laSachbearbeiter", "laAbsender"})
            set(name, QString());
    } else {
        set("laFirma", Kundenname());
        set("laAbsender", QStringLiteral("%1, %2").arg(mandant.Name, mandantOrt));
        set("laSachbearbeiter",
            QStringLiteral("%1 %2").arg(Benutzer().Vorname, Benutzer().Nachname).trimmed());
        set("laMandantName", mandant.Name);
        set("laMandantStrasse", mandant.Strasse);
        set("laMandantOrt", mandantOrt);
    }
    const TDateTime jetzt = QDateTimeToDateTime(QDateTime::currentDateTime());
    set("laDatumZeile",
        QStringLiteral("%1, %2 %3")
            .arg(mandant.Ort, TranslateText("den"),
                 FormatDateTimePattern(GetDatumFormat() + QLatin1Char(' ') + GetZeitFormat(),
                                       jetzt)));

    // Text modules of the print language: the title keeps its design text when none is stored.
    const QString titel = baustein(0);
    // Stored in the member and not just in the label, so that the headers of the following pages
    // repeat it.
    if (!titel.isEmpty())
        m_titel = titel;
    set("laTitel", m_titel);
    // Worked out once per letter and kept for the page header.
    m_zeitraum = zeitraum(schritt);
    set("laZeitraum", m_zeitraum);
    // Counts the infringements in all rows of the driver, whatever the filter, so the number can
    // be higher than the lines listed below it.
    int anzahl = 0;
    for (int i = schritt.ersteZeile; i <= schritt.letzteZeile; ++i)
        anzahl += GetAZKErgebnisWerte(*objekt(i)).Art == 1 ? 1 : 0;
    set("laAnzahl", QString::number(anzahl));
    ReportItem &einleitung = *band.Item(QStringLiteral("laEinleitung"));
    // The band ends 10 below the introduction: a text 40 high gives 290 + 40 + 10 = 340, an empty
    // one 300.
    band.Height = einleitung.rect.top() + memo(einleitung, baustein(1)) + 10;
    // A copy for the page header, which prints later, when the current step is already another
    // one.
    m_erstes = erstes;
}

void TqrAZPruefungFahrerInfo::zeile(const TObjUniEreignis &event)
{
    AZKZeile::FahrerLabels(*qbKopf, event);
    // Texts stored in the program's language are translated only for another print language.
    auto text = [this](const QString &s) { return SpracheAbweichend ? TranslateText(s) : s; };
    // With false, values of codes 10 to 12 are printed, which fillRow would otherwise leave blank.
    AZKZeile::fillRow(*qbDetail, event, false, text, text(event.RegNr));
}

void TqrAZPruefungFahrerInfo::ende()
{
    // Stacks the closing block from top to bottom, since the height of each text is known only
    // after memo has measured it.
    ReportBand &band = *qbDetail;
    double y = 8;
    ReportItem &schluss = *band.Item(QStringLiteral("laSchluss"));
    schluss.rect.moveTop(y);
    y += memo(schluss, baustein(2));
    // The second closing text belongs to the German letter (language 0) only.
    ReportItem &schluss2 = *band.Item(QStringLiteral("laSchluss2"));
    // Starts 6 below the first text; the gap is kept even if one of the two is empty.
    schluss2.rect.moveTop(y + 6);
    y += 6 + memo(schluss2, Sprachcode == 0 ? baustein(5) : QString());
    // Leaves 50 units for signing by hand. With texts 28 and 14 high, y goes 8, 36, 56, the lines
    // lie at 106 and the band is 130 high.
    const double linieY = y + 50;
    struct Unterschrift
    {
        const char *label, *linie;
        int bereich;
        bool erlaubt;
    };
    // The dispatcher signs the letters in German, Danish (208) and French (250) only.
    const Unterschrift unterschriften[] = {
        {"laOrtDatum", "liOrtDatum", 3, true},
        {"laUnterschriftFahrer", "liFahrer", 4, true},
        {"laUnterschriftDisponent", "liDisponent", 6,
         Sprachcode == 0 || Sprachcode == 208 || Sprachcode == 250},
    };
    for (const Unterschrift &u : unterschriften) {
        ReportItem &label = *band.Item(QString::fromLatin1(u.label));
        ReportItem &strich = *band.Item(QString::fromLatin1(u.linie));
        label.text = u.erlaubt ? baustein(u.bereich) : QString();
        // A signature line appears only with its caption, so a missing module or a language that
        // is not allowed removes both.
        strich.visible = !label.text.isEmpty();
        strich.rect.moveTop(linieY);
        label.rect.moveTop(linieY + 2);
    }
    band.Height = linieY + 24;
}

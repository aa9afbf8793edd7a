/*
 * Prints a string grid as a report: row 0 supplies the column titles, each later row one detail
 * line, with pictures beside the lines and in the titles. InitReport creates the bands and hooks,
 * so it has to run before SetAuswahl and SetGrid, which look up items in those bands.
 * titelAktualisieren lays out the title fields from the grid's column widths, and the detail hook
 * copies their left edge and width, which keeps data under its title. The selection stored by
 * SetAuswahl decides the left margin, which symbols show and how their numbers are translated.
 */
#include "qr_DigitaleDateien.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"

#include <QPainter>

namespace {

constexpr int kSpalten = 13;

/** The column titles of the column header and the data fields of the detail band, 1 to 13. */
const char *const TitelNamen[kSpalten] = {
    "edTitel1", "edTitel2", "edTitel3",  "edTitel4",  "edTitel5",  "edTitel6", "edTitel7",
    "edTitel8", "edTitel9", "edTitel10", "edTitel11", "edTitel12", "edTitel13"};
const char *const DatenNamen[kSpalten] = {
    "edDaten1", "edDaten2", "edDaten3",  "edDaten4",  "edDaten5",  "edDaten6", "edDaten7",
    "edDaten8", "edDaten9", "edDaten10", "edDaten11", "edDaten12", "edDaten13"};

// Takes a column number from 1 to 13, while grid columns count from 0, so callers pass c + 1: grid
// column 0 gives "edTitel1".
QString Titel(int spalte)
{
    return QString::fromLatin1(TitelNamen[spalte - 1]);
}

QString Daten(int spalte)
{
    return QString::fromLatin1(DatenNamen[spalte - 1]);
}

int ausrichtung(std::uint8_t alignment)
{
    switch (alignment) {
    case 1:
        return Qt::AlignRight | Qt::AlignVCenter;
    case 2:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QFont schrift(std::uint8_t style)
{
    QFont font = ReportFont(7, style & fsBold);
    font.setItalic(style & fsItalic);
    font.setUnderline(style & fsUnderline);
    font.setStrikeOut(style & fsStrikeOut);
    return font;
}

/** Only picture fields 1-13, 108 and 208 exist: the eighth column alone carries three. */
bool bildfeldVorhanden(int nummer)
{
    return (nummer >= 1 && nummer <= 13) || nummer == 108 || nummer == 208;
}

} // namespace

// Pictures 0 to 4 are taken from Fahrerprotokoll, 5 to 10 are drawn here as one character each,
// and any other index gives a transparent picture, not a null one.
QImage TqrDigitaleDateien::StandardBild(int index)
{
    if (index >= 0 && index <= 4)
        return Fahrerprotokoll::TaetigkeitsBild(index);
    static const char *const zeichen[] = {"\u03A3", "\u25B6", "\u25C0", "F", "\u2302", "\u2691"};
    QImage bild(32, 32, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    if (index < 5 || index > 10)
        return bild;
    QPainter painter(&bild);
    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    // The characters begin with picture 5, so index 6 takes zeichen[1]; the range check above
    // keeps the subscript within 0 to 5.
    painter.drawText(bild.rect(), Qt::AlignCenter, QString::fromUtf8(zeichen[index - 5]));
    return bild;
}

int TqrDigitaleDateien::ZeilenSymbol(const TRecAuswahl &a, int index)
{
    // In these sections the cell numbers count from 0 and are shifted to picture numbers: index 1
    // becomes 10 in section 8 and 7 in the others. Numbers without a mapping, -1 included, pass
    // through unchanged.
    const bool ereignisAbschnitt =
        (a.Datenart == QLatin1String("C") || a.Datenart == QLatin1String("M")) &&
        a.Abschnitt == a.Unterabschnitt;
    if (ereignisAbschnitt) {
        if (a.Abschnitt == 8) {
            if (index == 0)
                return 9;
            if (index == 1)
                return 10;
        } else if (index >= 0 && index <= 2) {
            return index + 6;
        }
    }
    return index;
}

void TqrDigitaleDateien::InitReport()
{
    SetReportTitle(TranslateText("DRO|VANA Digitale Dateien [04026]"));
    m_titel = TranslateText("DRO|VANA Detaildaten");
    qbPageHeader->Item(QStringLiteral("laTitel"))->text = m_titel;
    // This overwrites m_bitmaps, so a caller's own pictures have to be set through GetBitmaps
    // after InitReport.
    for (int i = 0; i < 11; ++i)
        m_bitmaps[std::size_t(i)] = StandardBild(i);

    qbTitle = Engine().AddBand(QStringLiteral("qbTitle"), ReportBand::Title, 80);
    qbTitle->FrameTop = qbTitle->FrameBottom = true;
    qbTitle->AddItem(QStringLiteral("laAuswahl"), QRectF(6, 2, 200, 16), {}, ReportFont(9, true));
    ReportItem &zeit =
        qbTitle->AddItem(QStringLiteral("laZeitdarstellung"), QRectF(450, 2, 262, 16),
                         TranslateText("Zeiten in UTC-Zeit"), ReportFont(8));
    zeit.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // SetAuswahl finds these items by name with the same four numbers and uses the result
    // directly, so both lists have to change together.
    const int zeilen[] = {0, 2, 3, 14};
    for (int i = 0; i < 4; ++i) {
        qbTitle->AddItem(QStringLiteral("laCaption%1").arg(zeilen[i]),
                         QRectF(6, 20 + 14 * i, 130, 14), {}, ReportFont(8, true));
        qbTitle->AddItem(QStringLiteral("laWert%1").arg(zeilen[i]),
                         QRectF(140, 20 + 14 * i, 560, 14), {}, ReportFont(8));
    }

    qbColHeader = Engine().AddBand(QStringLiteral("qbColHeader"), ReportBand::ColumnHeader, 20);
    qbColHeader->FrameBottom = true;
    qbDetail = Engine().AddBand(QStringLiteral("qbDetail"), ReportBand::Detail, 16);
    qbDetail->AddItem(QStringLiteral("imSymbol"), QRectF(2, 0, 18, 16), {}, {});
    for (int i = 1; i <= kSpalten; ++i) {
        qbColHeader->AddItem(Titel(i), QRectF(0, 2, 10, 16), {}, ReportFont(7, true));
        qbDetail->AddItem(Daten(i), QRectF(0, 1, 10, 14), {}, ReportFont(7));
    }
    // Creates 15 picture fields: 1 to 13 for the first picture of each column, 108 and 208 for the
    // second and third picture of column 8.
    for (int n = 1; n <= 208; ++n) {
        if (bildfeldVorhanden(n))
            qbColHeader->AddItem(QStringLiteral("edImage%1").arg(n), QRectF(0, 2, 14, 14), {}, {});
    }
    m_designHoehe = qbDetail->Height;

    Engine().BeforeReport = [this] {
        m_row = 0;
        m_bandZaehler = 0;
        titelAktualisieren(); // the first page's column header prints before the first line
    };
    Engine().NeedData = [this] {
        // Counting up before the test skips the title row: with 3 grid rows, rows 1 and 2 print
        // and the third call ends the report.
        ++m_row;
        if (!m_grid || m_row >= m_grid->RowCount())
            return false;
        titelAktualisieren();
        return true;
    };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &) {
        for (ReportItem &item : band.Items()) {
            item.text.clear();
            item.font.setBold(false);
        }
        ReportItem *symbol = band.Item(QStringLiteral("imSymbol"));
        symbol->image = QImage();
        ++m_bandZaehler;
        if (m_bandZaehler % 2) {
            band.Color = Qt::white;
            band.Height = m_designHoehe;
        } else {
            band.Color = GetGrauFarbe();
        }
        band.FrameTop = band.FrameBottom = false;
        const int spalten = std::min(kSpalten, m_grid->ColCount());
        for (int c = 0; c < spalten; ++c) {
            const ReportItem *titel = qbColHeader->Item(Titel(c + 1));
            ReportItem *daten = band.Item(Daten(c + 1));
            const THColumnInfo *cell = m_grid->FindCell(c, m_row);
            if (!cell)
                continue;
            daten->text = cell->Text;
            daten->alignment = ausrichtung(cell->Alignment);
            daten->font = schrift(cell->FontStyle);
            // NeedData has just laid out the titles, so the field follows the current position and
            // width of its column.
            daten->rect.setLeft(titel->rect.left());
            daten->rect.setWidth(titel->rect.width());
        }
        if (m_auswahl.Option) {
            const THColumnInfo *erste = m_grid->FindCell(0, m_row);
            const int index = erste ? ZeilenSymbol(m_auswahl, erste->Tag) : -1;
            // A Tag of -1 means no symbol; the range check catches numbers that ZeilenSymbol
            // passed through and that have no picture.
            if (erste && erste->Tag != -1 && index >= 0 && index <= 10)
                symbol->image = m_bitmaps[std::size_t(index)];
        }
    };
}

void TqrDigitaleDateien::SetAuswahl(const TRecAuswahl &auswahl)
{
    m_auswahl = auswahl;
    const QString abschnitt = auswahl.Kriterium(1).Caption;
    // m_titel keeps the bare title, so a second call replaces the section caption instead of
    // appending another.
    qbPageHeader->Item(QStringLiteral("laTitel"))->text =
        QStringLiteral("%1 %2").arg(m_titel, abschnitt);
    qbTitle->Item(QStringLiteral("laAuswahl"))->text = TranslateText("Auswahl");
    for (const int line : {0, 2, 3, 14}) {
        qbTitle->Item(QStringLiteral("laCaption%1").arg(line))->text =
            auswahl.Kriterium(line).Caption;
        qbTitle->Item(QStringLiteral("laWert%1").arg(line))->text = auswahl.Kriterium(line).Wert;
    }
    const bool ereignisse =
        (auswahl.Datenart == QLatin1String("C") || auswahl.Datenart == QLatin1String("M")) &&
        auswahl.Abschnitt == auswahl.Unterabschnitt;
    // The symbol starts at 2 and ends at 20 or, in event sections, at 38, so the columns begin at
    // 30 or 50. Without Option no line symbol prints and 5 is enough. The new margin takes effect
    // at the next titelAktualisieren, which BeforeReport calls.
    m_linkerRand = !auswahl.Option ? 5 : (ereignisse ? 50 : 30);
    m_symbolBreite = ereignisse ? 36 : 18;
    qbDetail->Item(QStringLiteral("imSymbol"))->rect = QRectF(2, 0, m_symbolBreite, 16);
}

void TqrDigitaleDateien::SetGrid(THStringGrid *grid)
{
    m_grid = grid;
    m_row = 0;
    titelAktualisieren();
}

void TqrDigitaleDateien::titelAktualisieren()
{
    double kante = m_linkerRand;
    const int spalten = std::min(kSpalten, m_grid ? m_grid->ColCount() : 0);
    // The loop below sets pictures only where one is due, so those of an earlier layout have to go
    // first.
    for (ReportItem &item : qbColHeader->Items()) {
        if (item.name.startsWith(QLatin1String("edImage")))
            item.image = QImage();
    }
    const bool symbole = m_auswahl.Abschnitt != -1 && m_auswahl.Abschnitt == m_auswahl.Detail;
    for (int c = 0; c < spalten; ++c) {
        ReportItem *titel = qbColHeader->Item(Titel(c + 1));
        const THColumnInfo *cell = m_grid->FindCell(c, 0);
        titel->text = cell ? cell->Text : QString();
        const std::uint8_t align = cell ? cell->Alignment : 0;
        titel->alignment = ausrichtung(align);
        // A right-aligned column gives up 10 at its right edge to keep clear of its neighbour: of
        // a width of 80 the title gets 70, while kante still moves on by 80.
        const double luecke = align == 1 ? 10 : 0;
        const double breite = m_grid->ColWidths(c) - luecke;
        titel->rect = QRectF(kante, 2, std::max(1.0, breite), 16);
        if (symbole && cell) {
            // Tag holds the first picture and Note up to two more, separated by semicolons. A
            // missing or non-numeric entry counts as -1, so an empty Note leaves just the first.
            const QStringList weitere = QString::fromLatin1(cell->Note).split(QLatin1Char(';'));
            const int erster = cell->Tag;
            auto index = [&](int i) {
                const QString text = weitere.value(i).trimmed();
                bool ok = false;
                const int wert = text.toInt(&ok);
                return ok ? wert : -1;
            };
            const int zweiter = index(0);
            const int dritter = index(1);
            // Fewer pictures start further right. With kante at 100, two pictures in column 8
            // stand at 110 and 125, three at 100, 115 and 130.
            double versatz = zweiter == -1 ? 20 : (dritter == -1 ? 10 : 0);
            if (c == 8 || c == 10)
                versatz += 5;
            const int indizes[3] = {erster, zweiter == erster ? -1 : zweiter,
                                    dritter == erster ? -1 : dritter};
            for (int n = 0; n < 3; ++n) {
                // For c = 7 this gives 8, 108 and 208; the other columns have a field for n = 0
                // alone, so their further pictures are skipped.
                const int nummer = c + 1 + 100 * n;
                ReportItem *bild = bildfeldVorhanden(nummer)
                                       ? qbColHeader->Item(QStringLiteral("edImage%1").arg(nummer))
                                       : nullptr;
                if (!bild || indizes[n] < 0 || indizes[n] > 10)
                    continue;
                bild->rect = QRectF(kante + versatz + 15 * n, 2, 14, 14);
                bild->image = m_bitmaps[std::size_t(indizes[n])];
            }
        }
        kante += breite + luecke;
    }
    // Empties the titles beyond the grid's last column, which a wider grid may have filled;
    // without a grid that is all 13.
    for (int c = std::max(0, spalten); c < kSpalten; ++c)
        qbColHeader->Item(Titel(c + 1))->text.clear();
}

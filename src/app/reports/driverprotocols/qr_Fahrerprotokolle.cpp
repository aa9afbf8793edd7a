/*
 * Builds and fills the framed selection block of the driver protocols, and turns days, durations
 * and activity indexes into texts and pictures. A report makes one list of AuswahlZeile entries
 * and gives it to buildSelectionBand, which creates the labels by name; fillSelectionBand later
 * finds the same names again and writes the texts. The text and picture functions keep no state
 * between calls.
 */
#include "qr_Fahrerprotokolle.h"

#include "C2000C_paint.h"
#include "qr_AbsBasis.h"
#include "reportengine.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "uplang.h"

#include <QDate>
#include <QDateTime>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace Fahrerprotokoll {

std::vector<AuswahlZeile> FahrerAuswahlZeilen(std::initializer_list<AuswahlZeile> weitere)
{
    // The number of each entry goes to TRecAuswahl::Kriterium in fillSelectionBand; the order of
    // the list alone decides the order of the printed lines.
    std::vector<AuswahlZeile> zeilen = {
        {"laCaptionHerkunft", "laAuswahlHerkunft", 0},
        {"laCaptionSortierung", "laAuswahlSortierung", 1},
        {"laCaptionName", "laAuswahlName", 2},
        {"laCaptionKartenNr", "laAuswahlKartenNr", 3},
        {"laCaptionAuswahl", "laAuswahlBez", 17},
    };
    zeilen.insert(zeilen.end(), weitere);
    return zeilen;
}

std::vector<AuswahlZeile> FahrerGruppenAuswahlZeilen(std::initializer_list<AuswahlZeile> weitere)
{
    std::vector<AuswahlZeile> zeilen = FahrerAuswahlZeilen({
        {"laCaptionGruppe1", "laAuswahlGruppe1", 7},
        {"laCaptionGruppe2", "laAuswahlGruppe2", 8},
        {"laCaptionGruppe3", "laAuswahlGruppe3", 9},
        {"laCaptionDatum", "laAuswahlDatum", 14},
    });
    zeilen.insert(zeilen.end(), weitere);
    return zeilen;
}

void buildSelectionBand(ReportBand &band, const std::vector<AuswahlZeile> &zeilen)
{
    QFont heading = ReportFont(9, true);
    heading.setUnderline(true);
    band.AddItem(QStringLiteral("laAuswahl"), QRectF(6, 3, 200, 16),
                 TranslateText(QStringLiteral("Auswahl")), heading);
    QFont italic = ReportFont(8);
    italic.setItalic(true);
    band.AddItem(QStringLiteral("laZeitdarstellung"), QRectF(420, 3, 290, 16), {}, italic)
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    double y = 22;
    for (const AuswahlZeile &zeile : zeilen) {
        band.AddItem(QString::fromLatin1(zeile.caption), QRectF(6, y, 150, 14), {},
                     ReportFont(8, true));
        band.AddItem(QString::fromLatin1(zeile.wert), QRectF(160, y, 550, 14), {}, ReportFont(8));
        y += 14;
    }
    // Replaces whatever height the band was created with: five lines give 22 + 5 * 14 + 6 = 98.
    band.Height = y + 6;
    band.FrameTop = band.FrameBottom = band.FrameLeft = band.FrameRight = true;
}

ReportBand *AddCompactSelectionBand(ReportEngine &engine, double hoehe)
{
    ReportBand *band = engine.AddBand(QStringLiteral("qbTitle"), ReportBand::Title, hoehe);
    band->FrameTop = band->FrameBottom = band->FrameLeft = band->FrameRight = true;
    band->AddItem(QStringLiteral("laAuswahl"), QRectF(6, 2, 200, 16), TranslateText("Auswahl"),
                  ReportFont(9, true));
    band->AddItem(QStringLiteral("laZeitdarstellung"), QRectF(450, 2, 262, 16), {}, ReportFont(8))
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    return band;
}

void AddCompactSelectionRows(ReportBand &band, std::initializer_list<int> zeilen,
                             double captionLeft, double captionWidth, double wertLeft,
                             double wertWidth)
{
    // Each call starts again at y 18, so a second call with other lefts sets a column beside the
    // first. The band height is not adjusted: five rows end at 18 + 5 * 11 = 73.
    double y = 18;
    for (const int zeile : zeilen) {
        band.AddItem(QStringLiteral("laCaption%1").arg(zeile),
                     QRectF(captionLeft, y, captionWidth, 11), {}, ReportFont(7, true));
        band.AddItem(QStringLiteral("laWert%1").arg(zeile), QRectF(wertLeft, y, wertWidth, 11), {},
                     ReportFont(7));
        y += 11;
    }
}

void fillSelectionBand(ReportBand &band, const std::vector<AuswahlZeile> &zeilen,
                       const TRecAuswahl &auswahl)
{
    // Item's result is used at once, so the band must have been built with these same names
    // before.
    for (const AuswahlZeile &zeile : zeilen) {
        band.Item(QString::fromLatin1(zeile.caption))->text =
            auswahl.Kriterium(zeile.kriterium).Caption;
        band.Item(QString::fromLatin1(zeile.wert))->text = auswahl.Kriterium(zeile.kriterium).Wert;
    }
}

QString ZeitdarstellungText(int modus)
{
    return TranslateText(modus == 1 ? QStringLiteral("Zeiten in lokaler Zeit")
                                    : QStringLiteral("Zeiten in UTC-Zeit"));
}

IsoWoche WocheVon(TDateTime tag)
{
    IsoWoche woche;
    // Day 0 means no day; the result keeps 0/0 and its Schluessel is 0.
    if (tag == 0)
        return woche;
    const QDate datum = DateTimeToQDateTime(DateOnly(tag)).date();
    // weekNumber also writes the ISO year, which can differ from the calendar year: 1 Jan 2021
    // gives week 53 of 2020, key 202053.
    woche.woche = datum.weekNumber(&woche.jahr);
    return woche;
}

QString DauerText(TDateTime dauer)
{
    // "%2.1d:%2.2d" of total hours and minutes of the duration rounded to whole seconds,
    // written directly: a protocol writes it a dozen times per line.
    const double sekunden = std::nearbyint(std::fabs(dauer) * 86400.0);
    // Checked before the cast, which is undefined for NaN or values outside the integer's range.
    // The limit also keeps the hours to six digits (596523), so the text fits the buffer.
    if (!std::isfinite(sekunden) || sekunden > 2147483647.0)
        return {};
    const std::int64_t s = std::int64_t(sekunden);
    // Minutes are cut, not rounded: 59.6 s was rounded to 60 s above and gives 0:01, while 3599 s
    // gives 0:59.
    const std::int64_t h = s / 3600, m = s % 3600 / 60;
    char text[32];
    char *p = text + sizeof text;
    *--p = char('0' + m % 10);
    *--p = char('0' + m / 10);
    *--p = ':';
    std::int64_t rest = h;
    // The digits are written backwards from the end of the buffer; do-while makes 0 hours still
    // give one "0".
    do {
        *--p = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    // Pads to two places before the sign is set, so 7 h 5 min gives " 7:05" and its negative "-
    // 7:05".
    if (h < 10)
        *--p = ' ';
    if (dauer < 0)
        *--p = '-';
    return QString::fromLatin1(p, text + sizeof text - p);
}

QString TaetigkeitKurztext(int index)
{
    static const char *const texte[] = {"RZ", "BE", "AR", "LZ", "??", "Man", "Sum", "LZ", "SZ"};
    if (index < 0 || index > 8)
        index = 4;
    return TranslateText(QString::fromLatin1(texte[index]));
}

QImage TaetigkeitsBild(int index, bool standzeit)
{
    static const int codes[] = {0, 1, 2, 3, 4, 8};
    if (index < 0 || index > 5)
        return {};
    // Index and symbol code differ only for manual time (5 becomes 8) and for rest shown as
    // standing time (0 becomes 9).
    const int code = index == 0 && standzeit ? 9 : codes[index];
    return DrawActivitySymbol(code, QSize(16, 16));
}

QImage NachtBild(int index)
{
    if (index != 0 && index != 2 && index != 3)
        return {};
    // The index can serve as the symbol code directly, because 0, 2 and 3 map to themselves in
    // TaetigkeitsBild.
    return DrawActivitySymbol(index, QSize(16, 16), QColor(0, 0, 128));
}

QImage LenkzeitAndereFirmaBild()
{
    return DrawActivitySymbol(3, QSize(16, 16), QColor(255, 255, 0));
}

QImage ArbeitszeitPlusBild()
{
    // Brings the picture into a 32-bit format with alpha that QPainter can draw on.
    QImage bild = TaetigkeitsBild(2).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter g(&bild);
    g.setPen(QPen(Qt::black, 2));
    // The two strokes cross at (12, 12), which puts the plus in the lower right corner of the 16 x
    // 16 picture.
    g.drawLine(QPoint(12, 9), QPoint(12, 15));
    g.drawLine(QPoint(9, 12), QPoint(15, 12));
    return bild;
}

const QImage *TaetigkeitsBilder::Bild(int index) const
{
    // The order must match the indexes of TaetigkeitsBild. The pointer returned refers to a
    // member, so it is valid only as long as this object lives.
    const QImage *bilder[] = {&imPause,    &imBereitschaft,   &imArbeitszeit,
                              &imLenkzeit, &imEventUnbekannt, &imEventManuell};
    return index >= 0 && index <= 5 ? bilder[index] : nullptr;
}

QString TagKurz(TDateTime tag)
{
    return ShortDayName(tag);
}

} // namespace Fahrerprotokoll

/*
 * Supplies the layout and the line contents of the driver list, while the walk over the grid, the
 * week and month breaks and the shared sums come from MarvennaTagesliste. That base calls fillDay,
 * addUp and fillSum as it goes. One detail band serves day lines, week sums and month sums, and
 * its height decides how much of the layout has room.
 */
#include "qr_MarvennaFahrer.h"

#include "customreport_p.h"

using namespace customreport;

namespace {
using D = TObjFahrerTageswertMarvenna;
}

void TqrMarvennaFahrer::Gestalten()
{
    SetTitel(TranslateText("DRO|VANA Monatsprotokoll Fahrer [04047-2]"),
             TranslateText("DRO|VANA Monatsprotokoll Fahrer"));
    GestalteAuswahl();
    AddSpalte({"edDatum", -1, 2, 70, 0}, TranslateText("Datum"));
    AddSpalte({"edTag", -1, 74, 30, 0}, TranslateText("Tag"));
    AddSpalte({"edArbeitstyp", -1, 106, 70, 0}, TranslateText("Arbeitstyp"));
    AddSpalte({"edAmplitude", -1, 180, 80, 0}, TranslateText("Amplitude"));
    AddSpalte({"edErwAmplitude", -1, 264, 90, 0}, TranslateText("Erw. Amplitude"));
    AddSpalte({"edRO", -1, 358, 40, 0}, TranslateText("R/O"));
    // Has to follow the AddSpalte calls, because it moves only the captions that exist at that
    // moment.
    GestalteKopf();
    const QFont detail = ReportFont(7);
    const char *zeilen[][2] = {{"laArbeitstageCaption", "edArbeitstage"},
                               {"laTatsaechlichCaption", "edTatsaechlich"},
                               {"laDurchschnittCaption", "edDurchschnitt"}};
    // The three lines start at 22, 40 and 58, below the day line of height 17. They fit only when
    // fillSum raises the band to 80 for the month.
    double y = 22;
    for (const auto &z : zeilen) {
        label(qbDetail, QString::fromLatin1(z[0]), 2, y, 160, 14, {}, detail);
        label(qbDetail, QString::fromLatin1(z[1]), 180, y, 80, 14, {}, detail);
        y += 18;
    }
    qbDetail->Height = 17;
    m_zeilenHoehe = 17;
}

void TqrMarvennaFahrer::fillDay(ReportBand &band, const TRecFahrerTageswert &r)
{
    setItemText(band, "edDatum", FormatDateTimePattern(QStringLiteral("dd.mm."), r.Datum));
    setItemText(band, "edTag", Fahrerprotokoll::TagKurz(r.Datum));
    setItemText(band, "edArbeitstyp", r.Zusatztext2);
    // A day that ZeigtZeiten rejects shows no amplitude, but addUpShared still adds it, so a sum
    // can exceed the visible lines.
    if (ZeigtZeiten(r))
        setItemText(band, "edAmplitude",
                    ZeitToStr(std::fabs(r.Zusatzdauern[std::size_t(D::Amplitude)])));
    QString erw;
    TDateTime wert = 0;
    // Only the text is used here; it can be empty or "*". The sums take the duration through the
    // same function, which keeps lines and sums in step.
    ErwMehrzeit(r, erw, wert);
    setItemText(band, "edErwAmplitude", erw);
    setItemText(band, "edRO", r.Zusatztext3);
}

void TqrMarvennaFahrer::addUp(TSumme &summe, const TRecFahrerTageswert &r) const
{
    addUpShared(summe, r);
}

void TqrMarvennaFahrer::fillSum(ReportBand &band, const TSumme &summe, bool monat)
{
    const TRecFahrerTageswert &s = summe.Wert;
    if (monat) {
        band.Height = 80;
        setItemText(band, "edDatum", TranslateText("Total"));
        setItemText(band, "laArbeitstageCaption", TranslateText("Arbeitstage/Monat"));
        setItemText(band, "edArbeitstage", QString::number(summe.Arbeitstage));
        setItemText(band, "laTatsaechlichCaption", TranslateText("Tatsächliche Arbeitstage"));
        setItemText(band, "edTatsaechlich", QString::number(summe.TatsaechlicheArbeitstage));
        setItemText(band, "laDurchschnittCaption", TranslateText("Durchschnittliche Amplitude"));
        // This is no sum: each added day overwrites the slot, so the average of the last day is
        // printed.
        setItemText(band, "edDurchschnitt",
                    summeHM(s.Zusatzdauern[std::size_t(D::DurchschnittAmplitude)]));
    } else {
        // 17 + 5 = 22 ends exactly where the first of the month lines begins.
        band.Height = m_zeilenHoehe + 5;
        setItemText(band, "edDatum", WochenText(summe));
    }
    setItemText(band, "edAmplitude", summeHM(s.Zusatzdauern[std::size_t(D::Amplitude)]));
    setItemText(band, "edErwAmplitude",
                summeHM(s.Zusatzdauern[std::size_t(D::ErwMehrzeitAmplitude)]));
}

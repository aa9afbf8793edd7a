/*
 * Turns the objects of a loaded download into plain text lines, in the order First and Next
 * deliver them. A card record gives two lines, an activity one, and other kinds are skipped. Times
 * are printed as stored, without a time zone conversion.
 */
#include "fo_ShowRohanzeige_logic.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"

#include <cmath>

namespace {

QString Zeit(const char *muster, double wert)
{
    return FormatDateTimePattern(QString::fromLatin1(muster), wert);
}

// Pads to 36 characters but does not cut: a longer name shifts the rest of its line.
QString Name(const QString &nachname)
{
    return nachname.leftJustified(36, QLatin1Char(' '));
}

} // namespace

QStringList RawTimelineLines(TObjDTCO &dtco)
{
    QStringList zeilen;
    // The position of the walk is kept in dtco, so the loop body must not call First or Next
    // itself.
    for (TDTCO_Obj_Basis *o = dtco.First(); o; o = dtco.Next()) {
        if (o->Art == DTCOArt::Kartensteckdaten) {
            // The cast is unchecked and relies on Art matching the object's class.
            const auto *k = static_cast<const TDTCO_Obj_Kartensteckdaten *>(o);
            // Slots count from 0 and print from 1.
            const QString platz = QString::number(k->Steckplatz + 1);
            zeilen << QStringLiteral("%1%2-00/km %3: %4 %5")
                          .arg(platz, Zeit("'-'yyyymmdd hhnn", k->Einsteckzeit))
                          .arg(k->KmEinstecken)
                          .arg(Name(k->Nachname), TranslateText(QStringLiteral("Stecken")));
            // The withdrawal follows its insertion directly, even if later objects start before
            // it. One earlier than the insertion is replaced by the last millisecond of the
            // insertion day, without km: inserted 0815, withdrawn 2359.
            if (k->Entnahmezeit >= k->Einsteckzeit)
                zeilen << QStringLiteral("%1%2-00/km %3: %4 %5")
                              .arg(platz, Zeit("'-'yyyymmdd hhnn", k->Entnahmezeit))
                              .arg(k->KmEntnahme)
                              .arg(Name(k->Nachname), TranslateText(QStringLiteral("Entnahme")));
            else
                zeilen << QStringLiteral("%1%2-00: %3 %4")
                              .arg(platz,
                                   Zeit("'-'yyyymmdd hhnn", std::floor(k->Einsteckzeit) +
                                                                (86400000.0 - 1) / 86400000.0),
                                   Name(k->Nachname), TranslateText(QStringLiteral("Entnahme")));
        } else if (o->Art == DTCOArt::Taetigkeit) {
            const auto *t = static_cast<const TDTCO_Obj_Taetigkeiten *>(o);
            // Both texts are 22 characters long, blanks included, which keeps the minutes aligned
            // when untranslated.
            const QString karte = t->KarteNichtGesteckt == 0
                                      ? TranslateText(QStringLiteral(" Tätigkeit mit Karte  "))
                                      : TranslateText(QStringLiteral(" Tätigkeit ohne Karte "));
            // Blanks fill the name's 36 places; 75 minutes print as 0075.
            zeilen << QStringLiteral("%1%2-01: %3 %4%5%6")
                          .arg(QString::number(t->Steckplatz + 1),
                               Zeit("'-'yyyymmdd hhnn", t->Beginn), Zeit("'-'mmdd hhnn", t->Ende),
                               QString(36, QLatin1Char(' ')), karte)
                          .arg(t->Minute, 4, 10, QLatin1Char('0'));
        }
    }
    return zeilen;
}

/*
 * Computes the print window's zoom and page-button states and creates the report for a print
 * order. The zoom and page functions take the state by value and return a changed copy, so the
 * caller has to store the result. The count set by SeiteVerfuegbar is what NaechsteSeite and
 * LetzteSeite later measure the page number against. createReport looks up the factory for the
 * order's type and hands it the whole order; an empty result means that no report exists, and the
 * user or the trace may have been told why.
 */
#include "un_Drucken.h"

#include "DebugOutput.h"
#include "reportregistry.h"
#include "tu_hcomplib_text.h"

#include <iterator>

namespace DruckRegeln {

Zoom ZoomIn(Zoom zoom)
{
    // The button goes off one call late: 248 becomes 250 with inAktiv untouched, and the next call
    // finds 250, leaves the value and switches it off.
    if (zoom.wert >= 250) {
        zoom.inAktiv = false;
        return zoom;
    }
    zoom.wert += 2;
    zoom.outAktiv = true;
    return zoom;
}

Zoom ZoomOut(Zoom zoom)
{
    // Mirror of ZoomIn: from 4 the value drops to 2, and the following call only disables the
    // button. The value thus stays above zero.
    if (zoom.wert <= 2) {
        zoom.outAktiv = false;
        return zoom;
    }
    zoom.wert -= 2;
    zoom.inAktiv = true;
    return zoom;
}

Seiten SeiteVerfuegbar(Seiten seiten, int anzahl)
{
    seiten.anzahl = anzahl;
    seiten.zurueckAktiv = false;
    // Only the buttons and the count are set; seite keeps its value, and the disabled back pair
    // fits a window showing page 1.
    seiten.vorAktiv = anzahl > 1;
    return seiten;
}

Seiten ErsteSeite(Seiten seiten)
{
    seiten.seite = 1;
    seiten.zurueckAktiv = false;
    seiten.vorAktiv = true;
    return seiten;
}

Seiten VorherigeSeite(Seiten seiten)
{
    if (seiten.seite > 1)
        --seiten.seite;
    seiten.zurueckAktiv = seiten.seite > 1;
    seiten.vorAktiv = true;
    return seiten;
}

Seiten NaechsteSeite(Seiten seiten)
{
    // On the last page, or while anzahl is still 0, the number stays where it is.
    if (seiten.seite < seiten.anzahl)
        ++seiten.seite;
    seiten.zurueckAktiv = true;
    seiten.vorAktiv = seiten.seite < seiten.anzahl;
    return seiten;
}

Seiten LetzteSeite(Seiten seiten)
{
    // With anzahl 0 the page stays 1 rather than becoming 0.
    seiten.seite = std::max(1, seiten.anzahl);
    seiten.zurueckAktiv = true;
    seiten.vorAktiv = false;
    return seiten;
}

QString SeitenText(int seite, int anzahl, bool deutsch)
{
    return deutsch ? QStringLiteral("Seite %1 von %2").arg(seite).arg(anzahl)
                   : QStringLiteral("%1 / %2").arg(seite).arg(anzahl);
}

QString ReportFormular(DruckTyp druckTyp)
{
    // The position in the table is the numeric value of the print type, so entries may not be
    // moved or dropped; an empty string holds the place of a type without a form.
    static const char *const formulare[] = {
        "",                                         // 0
        "TqrTaetigkeitsprotokollFahrer",            // 1
        "TqrTagesprotokollFahrer",                  // 2
        "TqrSchaublattprotokollFahrer",             // 3
        "TqrTaetigkeitsprotokollFahrzeug",          // 4
        "TqrTagesprotokollFahrzeug",                // 5
        "TqrAZPruefungFahrer",                      // 6
        "TqrDTCOKontrollkartenDruck",               // 7
        "TqrArbeitsfreieTage_Mehrsprachig",         // 8
        "TqrArbeitsfreieTage_Mehrsprachig_EU",      // 9
        "TqrArbeitsfreieTage_EU",                   // 10
        "TqrArbeitsfreieTage_National",             // 11
        "",                                         // 12
        "",                                         // 13
        "TqrErwRechercheKalibrierungsdaten",        // 14
        "TqrErwRechercheKalibrierungsdatenDetails", // 15
        "TqrWochenprotokollFahrer",                 // 16
        "TqrNachtstundenprotokollFahrer",           // 17
        "TqrAuswertungSDateiProfil",                // 18
        "TqrAuswertungSDateiProfil",                // 19
        "",                                         // 20
        "TqrAuswertungSDateiStatus",                // 21
        "TqrAZPruefungDispo",                       // 22
        "TqrAZPruefungFahrerInfo",                  // 23
        "TqrLogbuch",                               // 24
        "TqrAZPruefungVerstossParam",               // 25
        "TqrDigitaleDateien",                       // 26
        "TqrMarvennaMonat",                         // 27
        "TqrMarvennaFahrer",                        // 28
        "TqrMarvennaBuchhaltung",                   // 29
        "TqrArbeitsfreieTage_EU",                   // 30
        "TqrProtokollSerienimport",                 // 31
        "TqrTerminliste",                           // 32
        "TqrExportprotokollKolmar",                 // 33
        "TqrArchivHistorie",                        // 34
        "TqrTagesprotokollFahrerTennfeld",          // 35
        "TqrKartenFahrerInfo",                      // 36
    };
    // As an unsigned index a negative value would become huge, so the single upper check covers
    // both ends.
    const auto index = std::size_t(druckTyp);
    if (index >= std::size(formulare))
        return {};
    return QString::fromLatin1(formulare[index]);
}

} // namespace DruckRegeln

TqrAbsBasis::Ptr<TqrAbsBasis> createReport(const TDruckAuftrag &auftrag)
{
    if (auftrag.DruckTyp == DruckTyp::None) {
        ShowUserMessage(TranslateText(QStringLiteral("Error #99/001: No print form specified !!")),
                        mtError, {mbOK});
        return {};
    }
    if (const ReportFactory factory = ReportRegistry::factory(auftrag.DruckTyp))
        return factory(auftrag);
    // The trace gives the number and the form name: an empty name in brackets tells a type without
    // a table entry from one whose form was not registered.
    if (auftrag.DruckTyp != DruckTyp::Blank)
        WriteDebug(QStringLiteral("no report form for print type %1 (%2)")
                       .arg(int(auftrag.DruckTyp))
                       .arg(DruckRegeln::ReportFormular(auftrag.DruckTyp)),
                   DebugError, TDebugSender::Named(QStringLiteral("TfoDrucken")));
    return {};
}

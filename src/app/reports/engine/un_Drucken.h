#pragma once

#include "printtype.h"
#include "qr_AbsBasis.h"
#include "tu_Einstellungen.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class THStringGrid;

/** The rules of the print window that need no window: zoom, page buttons, page text. */
namespace DruckRegeln {

/** State of the zoom and its two buttons. */
struct Zoom
{
    int wert = 100;
    bool inAktiv = true;
    bool outAktiv = true;
};
/** Zoom in: at 250 or more the button disables itself; else +2 and zoom out enabled. */
Zoom ZoomIn(Zoom zoom);
/** Zoom out: at 2 or less the button disables itself; else -2 and zoom in enabled. */
Zoom ZoomOut(Zoom zoom);

/** Current page and the first/previous and next/last button pairs. */
struct Seiten
{
    int seite = 1;
    int anzahl = 0;
    bool zurueckAktiv = false; ///< first and previous page
    bool vorAktiv = false;     ///< next and last page
};
/** A page became available: first/previous off, next/last on when there is more than one. */
Seiten SeiteVerfuegbar(Seiten seiten, int anzahl);
Seiten ErsteSeite(Seiten seiten);
Seiten VorherigeSeite(Seiten seiten);
Seiten NaechsteSeite(Seiten seiten);
Seiten LetzteSeite(Seiten seiten);

/** "Seite 3 von 3" in German, else "3 / 3". */
QString SeitenText(int seite, int anzahl, bool deutsch);

/** The report form of a type; empty for a type without a report form. */
QString ReportFormular(DruckTyp druckTyp);

} // namespace DruckRegeln

/** What the print window hands to the report of its type. */
class TFEDateiProfilFrame;

struct TDruckAuftrag
{
    ::DruckTyp DruckTyp = ::DruckTyp::None;
    std::uint8_t Zeitdarstellung = 0;
    THStringGrid *Grid = nullptr;
    TRecAuswahl Auswahl;
    TRecBenutzer Benutzer;
    TRecSystemEinstellungen System;
    tuMandant *Mandant = nullptr;
    bool FormState = true;
    TRecEinstellungenMarvenna EinstellungenMarvenna; ///< types 27-29
    std::int32_t SymbolSpalte = 5;      ///< grid column of the activity pictures (types 1, 4)
    bool Standzeitmodus = false;        ///< types 1, 4: rest prints as standing time
    const TDruckListe *Liste = nullptr; ///< list data of type 14
    QString Suchtext;                   ///< type 14: one card's number
    std::int32_t FilterID = 0;
    bool SpracheAbweichend = false;
    std::int32_t Sprachcode = 0;
    TRecBescheinigung Bescheinigung;
    TRecEinstellungenAllgemein EinstellungenAllgemein;
    TFEDateiProfilFrame *FEDateiFrame = nullptr; ///< types 18 and 19
};

/**
 * Builds the report form registered for the type (ReportRegistry) with its hand-over data.
 * Type 0 shows the error "Error #99/001: No print form specified !!"; a type without a
 * registered form writes a trace line (type 20 silently); both give no report.
 */
TqrAbsBasis::Ptr<TqrAbsBasis> createReport(const TDruckAuftrag &auftrag);

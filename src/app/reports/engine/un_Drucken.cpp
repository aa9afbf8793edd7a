#include "un_Drucken.h"

#include "DebugOutput.h"
#include "qr_AZPruefungDispo.h"
#include "qr_AZPruefungFahrer.h"
#include "qr_AZPruefungFahrerInfo.h"
#include "qr_AZPruefungVerstossParam.h"
#include "qr_ArbeitsfreieTage_EU.h"
#include "qr_ArbeitsfreieTage_Mehrsprachig.h"
#include "qr_ArbeitsfreieTage_Mehrsprachig_EU.h"
#include "qr_ArbeitsfreieTage_National.h"
#include "qr_AuswertungSDateiProfil.h"
#include "qr_AuswertungSDateiStatus.h"
#include "qr_DTCOKontrollkartenDruck.h"
#include "qr_DigitaleDateien.h"
#include "qr_ErwRechercheKalibrierungsdaten.h"
#include "qr_ErwRechercheKalibrierungsdatenDetails.h"
#include "qr_ExportprotokollKolmar.h"
#include "qr_Fahrerprotokolle.h"
#include "qr_Listen.h"
#include "qr_MarvennaBuchhaltung.h"
#include "qr_MarvennaFahrer.h"
#include "qr_MarvennaMonat.h"
#include "qr_NachtstundenprotokollFahrer.h"
#include "qr_SchaublattprotokollFahrer.h"
#include "qr_TaetigkeitsprotokollFahrer.h"
#include "qr_TaetigkeitsprotokollFahrzeug.h"
#include "qr_TagesprotokollFahrer.h"
#include "qr_TagesprotokollFahrerTennfeld.h"
#include "qr_TagesprotokollFahrzeug.h"
#include "qr_WochenprotokollFahrer.h"
#include "settings_file.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "uplang.h"

namespace DruckRegeln {

Zoom ZoomIn(Zoom zoom)
{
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
    if (seiten.seite < seiten.anzahl)
        ++seiten.seite;
    seiten.zurueckAktiv = true;
    seiten.vorAktiv = seiten.seite < seiten.anzahl;
    return seiten;
}

Seiten LetzteSeite(Seiten seiten)
{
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

QString ReportFormular(int druckTyp)
{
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
    if (druckTyp < 0 || druckTyp >= int(std::size(formulare)))
        return {};
    return QString::fromLatin1(formulare[druckTyp]);
}

} // namespace DruckRegeln

namespace {

template <typename T>
TqrAbsBasis::Ptr<TqrAbsBasis> gemeinsam(const TDruckAuftrag &auftrag, T *&report)
{
    auto created = TqrAbsBasis::Create<T>();
    report = created.get();
    report->SetBenutzer(auftrag.Benutzer);
    report->SetMandant(auftrag.Mandant);
    report->SetSystemEinstellungen(auftrag.System);
    report->LoadFormState(auftrag.FormState);
    return TqrAbsBasis::Ptr<TqrAbsBasis>(created.release());
}

template <typename T>
TqrAbsBasis::Ptr<TqrAbsBasis> liste(const TDruckAuftrag &auftrag, bool auswahl)
{
    T *report = nullptr;
    auto result = gemeinsam<T>(auftrag, report);
    report->SetGrid(auftrag.Grid);
    if (auswahl)
        report->SetAuswahl(auftrag.Auswahl);
    return result;
}

/** Types 27-29: the time display before the form state, then selection, grid, settings. */
template <typename T> TqrAbsBasis::Ptr<TqrAbsBasis> marvenna(const TDruckAuftrag &auftrag)
{
    auto report = TqrAbsBasis::Create<T>();
    report->SetBenutzer(auftrag.Benutzer);
    report->SetMandant(auftrag.Mandant);
    report->SetSystemEinstellungen(auftrag.System);
    report->SetZeitdarstellung(auftrag.Zeitdarstellung);
    report->LoadFormState(auftrag.FormState);
    report->SetAuswahl(auftrag.Auswahl);
    report->SetGrid(auftrag.Grid);
    report->SetEinstellungenMarvenna(auftrag.EinstellungenMarvenna);
    return TqrAbsBasis::Ptr<TqrAbsBasis>(report.release());
}

/**
 * Type 35: landscape, the tenant's other-time groups in the current language, the five activity
 * pictures, then the common start, grid, selection and time display.
 */
TqrAbsBasis::Ptr<TqrAbsBasis> tennfeld(const TDruckAuftrag &auftrag)
{
    auto report = TqrAbsBasis::Create<TqrTagesprotokollFahrerTennfeld>();
    report->SetLandscape(true);
    TRecZeitGruppen gruppen;
    tuEinstellungen().GetZeitGruppen(auftrag.Mandant ? auftrag.Mandant->Rec.Mandant : 0,
                                     GetLanguageNumber(), gruppen);
    report->SetZeitGruppen(gruppen);
    for (int i = 0; i < 5; ++i)
        report->GetBitmaps()[std::size_t(i)] = Fahrerprotokoll::TaetigkeitsBild(i);
    report->SetBenutzer(auftrag.Benutzer);
    report->SetMandant(auftrag.Mandant);
    report->SetSystemEinstellungen(auftrag.System);
    report->LoadFormState(auftrag.FormState);
    report->SetGrid(auftrag.Grid);
    report->SetAuswahl(auftrag.Auswahl);
    report->SetZeitdarstellung(auftrag.Zeitdarstellung);
    return TqrAbsBasis::Ptr<TqrAbsBasis>(report.release());
}

/** The common start, then grid, selection and time display, in this order. */
template <typename T>
TqrAbsBasis::Ptr<TqrAbsBasis> protokoll(const TDruckAuftrag &auftrag, T *&report)
{
    auto result = gemeinsam<T>(auftrag, report);
    report->SetGrid(auftrag.Grid);
    report->SetAuswahl(auftrag.Auswahl);
    report->SetZeitdarstellung(auftrag.Zeitdarstellung);
    return result;
}

template <typename T> TqrAbsBasis::Ptr<TqrAbsBasis> protokoll(const TDruckAuftrag &auftrag)
{
    T *report = nullptr;
    return protokoll<T>(auftrag, report);
}

/** The activity protocols: the symbol column, the standing-time mode and its six pictures. */
template <typename T> void taetigkeitsSymbole(const TDruckAuftrag &auftrag, T *report)
{
    report->SymbolSpalte = auftrag.SymbolSpalte;
    report->Standzeitmodus = auftrag.Standzeitmodus;
    for (int i = 0; i < 6; ++i)
        report->GetBitmaps()[std::size_t(i)] =
            Fahrerprotokoll::TaetigkeitsBild(i, auftrag.Standzeitmodus);
}

template <typename T>
TqrAbsBasis::Ptr<TqrAbsBasis> bescheinigung(const TDruckAuftrag &auftrag, bool mitGrid)
{
    T *report = nullptr;
    auto result = gemeinsam<T>(auftrag, report);
    report->SetBescheinigung(auftrag.Bescheinigung);
    if (mitGrid)
        report->SetGrid(auftrag.Grid);
    return result;
}

/** Types 10 and 30; the German program names the serial print by its legal title. */
TqrAbsBasis::Ptr<TqrAbsBasis> bescheinigungEU(const TDruckAuftrag &auftrag)
{
    auto result = bescheinigung<TqrArbeitsfreieTage_EU>(auftrag, true);
    if (LanguageCode().trimmed().isEmpty())
        result->SetReportTitle(
            QStringLiteral("DRO|VANA %1 [04046]")
                .arg(TranslateText(QString::fromUtf8(
                    "Seriendruck Nachweis über berücksichtigungsfreie Tage gemäß §20 FPersV"))));
    return result;
}

} // namespace

TqrAbsBasis::Ptr<TqrAbsBasis> ErzeugeReport(const TDruckAuftrag &auftrag)
{
    switch (auftrag.DruckTyp) {
    case 0:
        ShowUserMessage(TranslateText(QStringLiteral("Error #99/001: No print form specified !!")),
                        mtError, {mbOK});
        return {};
    case 1: {
        TqrTaetigkeitsprotokollFahrer *report = nullptr;
        auto result = gemeinsam(auftrag, report);
        report->SetZeitdarstellung(auftrag.Zeitdarstellung);
        taetigkeitsSymbole(auftrag, report);
        report->SetAuswahl(auftrag.Auswahl);
        report->SetGrid(auftrag.Grid);
        return result;
    }
    case 2:
        return protokoll<TqrTagesprotokollFahrer>(auftrag);
    case 3:
        return protokoll<TqrSchaublattprotokollFahrer>(auftrag);
    case 4: {
        TqrTaetigkeitsprotokollFahrzeug *report = nullptr;
        auto result = protokoll(auftrag, report);
        taetigkeitsSymbole(auftrag, report);
        return result;
    }
    case 16:
        return protokoll<TqrWochenprotokollFahrer>(auftrag);
    case 17:
        return protokoll<TqrNachtstundenprotokollFahrer>(auftrag);
    case 5:
        return protokoll<TqrTagesprotokollFahrzeug>(auftrag);
    case 6: {
        TqrAZPruefungFahrer *report = nullptr;
        auto result = protokoll(auftrag, report);
        report->FilterID = auftrag.FilterID;
        return result;
    }
    case 22: {
        TqrAZPruefungDispo *report = nullptr;
        auto result = gemeinsam(auftrag, report);
        QStringList zeilen;
        if (auftrag.Liste) {
            for (const auto &eintrag : *auftrag.Liste)
                zeilen << eintrag.first;
        }
        report->SetDispositionsliste(zeilen);
        return result;
    }
    case 26: {
        // Pictures first, then the orientation, the base steps without a form state, selection
        // and grid.
        auto report = TqrAbsBasis::Create<TqrDigitaleDateien>();
        for (int i = 0; i < 11; ++i)
            report->GetBitmaps()[std::size_t(i)] = TqrDigitaleDateien::StandardBild(i);
        const TRecAuswahl &a = auftrag.Auswahl;
        report->SetLandscape(a.Datenart == QLatin1String("M") &&
                             (a.Abschnitt == 4 || a.Abschnitt == 5));
        report->SetBenutzer(auftrag.Benutzer);
        report->SetMandant(auftrag.Mandant);
        report->SetSystemEinstellungen(auftrag.System);
        report->LoadFormState(false);
        report->SetAuswahl(a);
        report->SetGrid(auftrag.Grid);
        return TqrAbsBasis::Ptr<TqrAbsBasis>(report.release());
    }
    case 23: {
        TqrAZPruefungFahrerInfo *report = nullptr;
        auto result = protokoll(auftrag, report);
        report->SpracheAbweichend = auftrag.SpracheAbweichend;
        report->FilterID = auftrag.FilterID;
        report->Sprachcode = auftrag.Sprachcode;
        report->SetEinstellungenAllgemein(auftrag.EinstellungenAllgemein);
        return result;
    }
    case 25: {
        TqrAZPruefungVerstossParam *report = nullptr;
        auto result = gemeinsam(auftrag, report);
        report->SetAuswahl(auftrag.Auswahl);
        report->SetGrid(auftrag.Grid);
        return result;
    }
    case 8:
        return bescheinigung<TqrArbeitsfreieTage_Mehrsprachig>(auftrag, false);
    case 9:
        return bescheinigung<TqrArbeitsfreieTage_Mehrsprachig_EU>(auftrag, true);
    case 10:
    case 30:
        return bescheinigungEU(auftrag);
    case 11:
        return bescheinigung<TqrArbeitsfreieTage_National>(auftrag, true);
    case 24:
        return liste<TqrLogbuch>(auftrag, true);
    case 7: // grid, selection, time display
        return protokoll<TqrDTCOKontrollkartenDruck>(auftrag);
    case 14: { // list, selection, search text, time display
        TqrErwRechercheKalibrierungsdaten *report = nullptr;
        auto result = gemeinsam<TqrErwRechercheKalibrierungsdaten>(auftrag, report);
        report->SetListe(auftrag.Liste);
        report->SetAuswahl(auftrag.Auswahl);
        report->SetSuchtext(auftrag.Suchtext);
        report->SetZeitdarstellung(auftrag.Zeitdarstellung);
        return result;
    }
    case 15: { // grid, time display
        TqrErwRechercheKalibrierungsdatenDetails *report = nullptr;
        auto result = gemeinsam<TqrErwRechercheKalibrierungsdatenDetails>(auftrag, report);
        report->SetGrid(auftrag.Grid);
        report->SetZeitdarstellung(auftrag.Zeitdarstellung);
        return result;
    }
    case 18:
    case 19: { // frame, selection
        TqrAuswertungSDateiProfil *report = nullptr;
        auto result = gemeinsam<TqrAuswertungSDateiProfil>(auftrag, report);
        report->SetFrame(auftrag.FEDateiFrame);
        report->SetAuswahl(auftrag.Auswahl);
        return result;
    }
    case 21: { // grid, time display, selection
        TqrAuswertungSDateiStatus *report = nullptr;
        auto result = gemeinsam<TqrAuswertungSDateiStatus>(auftrag, report);
        report->SetGrid(auftrag.Grid);
        report->SetZeitdarstellung(auftrag.Zeitdarstellung);
        report->SetAuswahl(auftrag.Auswahl);
        return result;
    }
    case 27:
        return marvenna<TqrMarvennaMonat>(auftrag);
    case 28:
        return marvenna<TqrMarvennaFahrer>(auftrag);
    case 29:
        return marvenna<TqrMarvennaBuchhaltung>(auftrag);
    case 33: // grid, selection, time display
        return protokoll<TqrExportprotokollKolmar>(auftrag);
    case 35:
        return tennfeld(auftrag);
    case 31:
        return liste<TqrProtokollSerienimport>(auftrag, false); // landscape by its design
    case 32:
        return liste<TqrTerminliste>(auftrag, true);
    case 34:
        return liste<TqrArchivHistorie>(auftrag, true);
    case 36:
        return liste<TqrKartenFahrerInfo>(auftrag, true);
    default:
        break;
    }
    if (auftrag.DruckTyp != 20)
        WriteDebug(QStringLiteral("no report form for print type %1 (%2)")
                       .arg(auftrag.DruckTyp)
                       .arg(DruckRegeln::ReportFormular(auftrag.DruckTyp)),
                   DebugError, TDebugSender::Named(QStringLiteral("TfoDrucken")));
    return {};
}

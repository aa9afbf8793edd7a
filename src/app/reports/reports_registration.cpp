#include "reports_registration.h"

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
#include "qr_Fahrerprotokolle.h"
#include "qr_Listen.h"
#include "qr_NachtstundenprotokollFahrer.h"
#include "qr_SchaublattprotokollFahrer.h"
#include "qr_TaetigkeitsprotokollFahrer.h"
#include "qr_TaetigkeitsprotokollFahrzeug.h"
#include "qr_TagesprotokollFahrer.h"
#include "qr_TagesprotokollFahrzeug.h"
#include "qr_WochenprotokollFahrer.h"
#include "reportfactory.h"
#include "reportregistry.h"
#include "tu_hcomplib_text.h"
#include "uplang.h"

#include <QFont>
#include <QPainter>
#include <QStringList>

using namespace ReportFactories;
using Report = TqrAbsBasis::Ptr<TqrAbsBasis>;

namespace {

/** A sum sign on a transparent 16 x 16 picture. */
QImage SummenBild()
{
    QImage bild(16, 16, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    QFont f = p.font();
    f.setPixelSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("\u03A3"));
    return bild;
}

/** The pictures the activity reports print, named as the print window's hidden images. */
struct DruckBilder
{
    Fahrerprotokoll::TaetigkeitsBilder taetigkeiten; // imPause … imEventManuell
    QImage imEventSumme = SummenBild();
    QImage imStandZeit = Fahrerprotokoll::TaetigkeitsBild(0, true);
};

/**
 * The activity protocols: the symbol column, the standing-time mode and its six pictures: rest
 * (or standing time), availability, work, driving, undetermined time and the manual or, for
 * the vehicle, the sum picture.
 */
template <typename T> void activitySymbols(const TDruckAuftrag &auftrag, T &report, bool summe)
{
    static const DruckBilder bilder;
    const Fahrerprotokoll::TaetigkeitsBilder &t = bilder.taetigkeiten;
    report.SymbolSpalte = auftrag.SymbolSpalte;
    report.Standzeitmodus = auftrag.Standzeitmodus;
    const QImage *set[] = {auftrag.Standzeitmodus ? &bilder.imStandZeit : &t.imPause,
                           &t.imBereitschaft,
                           &t.imArbeitszeit,
                           &t.imLenkzeit,
                           &t.imEventUnbekannt,
                           summe ? &bilder.imEventSumme : &t.imEventManuell};
    for (std::size_t i = 0; i < 6; ++i)
        report.GetBitmaps()[i] = *set[i];
}

/** Type 1: the time display, the symbols, then selection and grid. */
Report driverActivity(const TDruckAuftrag &auftrag)
{
    auto report = startWith<TqrTaetigkeitsprotokollFahrer, Takes::Zeit>(auftrag);
    activitySymbols(auftrag, *report, false);
    take<Takes::Auswahl>(auftrag, *report);
    take<Takes::Grid>(auftrag, *report);
    return report;
}

/** Type 4: grid, selection and time display, then the symbols. */
Report vehicleActivity(const TDruckAuftrag &auftrag)
{
    auto report =
        startWith<TqrTaetigkeitsprotokollFahrzeug, Takes::Grid, Takes::Auswahl, Takes::Zeit>(
            auftrag);
    activitySymbols(auftrag, *report, true);
    return report;
}

/** Type 22: the text lines of the list. */
Report timeDisposition(const TDruckAuftrag &auftrag)
{
    auto report = start<TqrAZPruefungDispo>(auftrag);
    QStringList lines;
    if (auftrag.Liste) {
        for (const auto &entry : *auftrag.Liste)
            lines << entry.first;
    }
    report->SetDispositionsliste(lines);
    return report;
}

/** Type 23: grid, selection, time display, then the print language and the paper settings. */
Report driverInformation(const TDruckAuftrag &auftrag)
{
    auto report =
        startWith<TqrAZPruefungFahrerInfo, Takes::Grid, Takes::Auswahl, Takes::Zeit>(auftrag);
    report->SpracheAbweichend = auftrag.SpracheAbweichend;
    take<Takes::Filter>(auftrag, *report);
    report->Sprachcode = auftrag.Sprachcode;
    report->SetEinstellungenAllgemein(auftrag.EinstellungenAllgemein);
    return report;
}

/**
 * Type 26: pictures first, then the orientation, the common start without a form state,
 * selection and grid.
 */
Report digitalFiles(const TDruckAuftrag &auftrag)
{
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
    return report;
}

/** The attestations: the attestation, and the grid where the form prints one. */
template <typename T, bool withGrid> Report attestation(const TDruckAuftrag &auftrag)
{
    auto report = start<T>(auftrag);
    report->SetBescheinigung(auftrag.Bescheinigung);
    if (withGrid)
        report->SetGrid(auftrag.Grid);
    return report;
}

/** Types 10 and 30; the German program names the serial print by its legal title. */
Report attestationEu(const TDruckAuftrag &auftrag)
{
    auto report = attestation<TqrArbeitsfreieTage_EU, true>(auftrag);
    if (LanguageCode().trimmed().isEmpty())
        report->SetReportTitle(
            QStringLiteral("DRO|VANA %1 [04046]")
                .arg(TranslateText(QString::fromUtf8(
                    "Seriendruck Nachweis über berücksichtigungsfreie Tage gemäß §20 FPersV"))));
    return report;
}

} // namespace

void registerReports()
{
    ReportRegistry::add({
        {DruckTyp::DriverActivityProtocol, driverActivity},
        {DruckTyp::DriverDayProtocol, gridSelectionTime<TqrTagesprotokollFahrer>},
        {DruckTyp::DriverShiftProtocol, gridSelectionTime<TqrSchaublattprotokollFahrer>},
        {DruckTyp::VehicleActivityProtocol, vehicleActivity},
        {DruckTyp::VehicleDayProtocol, gridSelectionTime<TqrTagesprotokollFahrzeug>},
        // Type 6 takes the result filter after the time display.
        {DruckTyp::InfringementList,
         form<TqrAZPruefungFahrer, Takes::Grid, Takes::Auswahl, Takes::Zeit, Takes::Filter>},
        {DruckTyp::ControlCards, gridSelectionTime<TqrDTCOKontrollkartenDruck>},
        {DruckTyp::AttestationMultilingual, attestation<TqrArbeitsfreieTage_Mehrsprachig, false>},
        {DruckTyp::AttestationMultilingualEu,
         attestation<TqrArbeitsfreieTage_Mehrsprachig_EU, true>},
        {DruckTyp::AttestationEu, attestationEu},
        {DruckTyp::AttestationNational, attestation<TqrArbeitsfreieTage_National, true>},
        {DruckTyp::CalibrationSearch, form<TqrErwRechercheKalibrierungsdaten, Takes::Liste,
                                           Takes::Auswahl, Takes::Suchtext, Takes::Zeit>},
        {DruckTyp::CalibrationDetails,
         form<TqrErwRechercheKalibrierungsdatenDetails, Takes::Grid, Takes::Zeit>},
        {DruckTyp::DriverWeekProtocol, gridSelectionTime<TqrWochenprotokollFahrer>},
        {DruckTyp::NightHoursProtocol, gridSelectionTime<TqrNachtstundenprotokollFahrer>},
        // Types 18 and 19: the vehicle-unit file frame, then the selection.
        {DruckTyp::StatusFileProfile,
         form<TqrAuswertungSDateiProfil, Takes::Frame, Takes::Auswahl>},
        {DruckTyp::StatusFileProfileToo,
         form<TqrAuswertungSDateiProfil, Takes::Frame, Takes::Auswahl>},
        {DruckTyp::StatusFileInputs,
         form<TqrAuswertungSDateiStatus, Takes::Grid, Takes::Zeit, Takes::Auswahl>},
        {DruckTyp::TimeDisposition, timeDisposition},
        {DruckTyp::DriverInformation, driverInformation},
        {DruckTyp::Logbook, gridSelection<TqrLogbuch>},
        {DruckTyp::RuleSetParameters,
         form<TqrAZPruefungVerstossParam, Takes::Auswahl, Takes::Grid>},
        {DruckTyp::DigitalFiles, digitalFiles},
        {DruckTyp::AttestationEuSerial, attestationEu},
        {DruckTyp::BatchImportProtocol, gridOnly<TqrProtokollSerienimport>}, // landscape by design
        {DruckTyp::DueDateList, gridSelection<TqrTerminliste>},
        {DruckTyp::ArchiveHistory, gridSelection<TqrArchivHistorie>},
        {DruckTyp::CardDriverInfo, gridSelection<TqrKartenFahrerInfo>},
    });
}

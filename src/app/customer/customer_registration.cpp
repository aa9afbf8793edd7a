/*
 * Ties five customer-specific print types to the functions that build their reports.
 * registerCustomerReports hands ReportRegistry a table of print type and factory; it builds no
 * report itself, since the table holds only functions. A local factory takes the print order,
 * creates an empty report object, fills it through setters and returns it as a pointer to the
 * common base class. The setter order differs between the two local factories, so neither can
 * simply be replaced by the other. The Kolmar export protocol uses the shared gridSelectionTime
 * factory instead.
 */
#include "customer_registration.h"

#include "qr_ExportprotokollKolmar.h"
#include "qr_Fahrerprotokolle.h"
#include "qr_MarvennaBuchhaltung.h"
#include "qr_MarvennaFahrer.h"
#include "qr_MarvennaMonat.h"
#include "qr_TagesprotokollFahrerTennfeld.h"
#include "reportfactory.h"
#include "reportregistry.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "uplang.h"

using Report = TqrAbsBasis::Ptr<TqrAbsBasis>;

namespace {

/** The monthly lists: the time display before the form state, then selection, grid, settings. */
template <typename T> Report marvenna(const TDruckAuftrag &auftrag)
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
    return report;
}

/**
 * The day protocol of other times: landscape, the tenant's other-time groups in the current
 * language, the five activity pictures, then the common start, grid, selection and time display.
 */
Report tennfeld(const TDruckAuftrag &auftrag)
{
    auto report = TqrAbsBasis::Create<TqrTagesprotokollFahrerTennfeld>();
    report->SetLandscape(true);
    TRecZeitGruppen gruppen;
    // An order without a tenant asks for the groups of tenant 0 instead of reading through a null
    // pointer.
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
    return report;
}

} // namespace

void registerCustomerReports()
{
    // marvenna is instantiated once per list class, so the three lists go through the same setter
    // sequence.
    ReportRegistry::add({
        {DruckTyp::MarvennaMonthlyList, marvenna<TqrMarvennaMonat>},
        {DruckTyp::MarvennaDriverList, marvenna<TqrMarvennaFahrer>},
        {DruckTyp::MarvennaAccounting, marvenna<TqrMarvennaBuchhaltung>},
        {DruckTyp::KolmarExportProtocol,
         ReportFactories::gridSelectionTime<TqrExportprotokollKolmar>},
        {DruckTyp::TennfeldDayProtocol, tennfeld},
    });
}

#pragma once

#include "qr_AbsBasis.h"
#include "un_Drucken.h"

/**
 * The steps the factories of the report forms share. Every form starts alike (user, tenant,
 * system settings, then its form state); most then take the grid, the selection and the time
 * display in an order of their own.
 */
namespace ReportFactories {

/** Creates the form and hands it user, tenant and system settings, then loads its form state. */
template <typename T> TqrAbsBasis::Ptr<T> start(const TDruckAuftrag &auftrag)
{
    auto report = TqrAbsBasis::Create<T>();
    report->SetBenutzer(auftrag.Benutzer);
    report->SetMandant(auftrag.Mandant);
    report->SetSystemEinstellungen(auftrag.System);
    report->LoadFormState(auftrag.FormState);
    return report;
}

/** The start, then grid, selection and time display. */
template <typename T> TqrAbsBasis::Ptr<TqrAbsBasis> gridSelectionTime(const TDruckAuftrag &auftrag)
{
    auto report = start<T>(auftrag);
    report->SetGrid(auftrag.Grid);
    report->SetAuswahl(auftrag.Auswahl);
    report->SetZeitdarstellung(auftrag.Zeitdarstellung);
    return report;
}

/** The start, then grid and selection. */
template <typename T> TqrAbsBasis::Ptr<TqrAbsBasis> gridSelection(const TDruckAuftrag &auftrag)
{
    auto report = start<T>(auftrag);
    report->SetGrid(auftrag.Grid);
    report->SetAuswahl(auftrag.Auswahl);
    return report;
}

/** The start, then the grid alone. */
template <typename T> TqrAbsBasis::Ptr<TqrAbsBasis> gridOnly(const TDruckAuftrag &auftrag)
{
    auto report = start<T>(auftrag);
    report->SetGrid(auftrag.Grid);
    return report;
}

} // namespace ReportFactories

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

/** What a form takes from the print order after its start; each form has an order of its own. */
enum class Takes { Grid, Auswahl, Zeit, Filter, Liste, Suchtext, Frame };

/** Hands the form one thing of the print order. */
template <Takes step, typename T> void take(const TDruckAuftrag &auftrag, T &report)
{
    if constexpr (step == Takes::Grid)
        report.SetGrid(auftrag.Grid);
    else if constexpr (step == Takes::Auswahl)
        report.SetAuswahl(auftrag.Auswahl);
    else if constexpr (step == Takes::Zeit)
        report.SetZeitdarstellung(auftrag.Zeitdarstellung);
    else if constexpr (step == Takes::Filter)
        report.FilterID = auftrag.FilterID;
    else if constexpr (step == Takes::Liste)
        report.SetListe(auftrag.Liste);
    else if constexpr (step == Takes::Suchtext)
        report.SetSuchtext(auftrag.Suchtext);
    else
        report.SetFrame(auftrag.FEDateiFrame);
}

/** The start, then the steps in the order given. */
template <typename T, Takes... steps> TqrAbsBasis::Ptr<T> startWith(const TDruckAuftrag &auftrag)
{
    auto report = start<T>(auftrag);
    (take<steps>(auftrag, *report), ...);
    return report;
}

/** A form that needs nothing beyond its steps. */
template <typename T, Takes... steps>
TqrAbsBasis::Ptr<TqrAbsBasis> form(const TDruckAuftrag &auftrag)
{
    return startWith<T, steps...>(auftrag);
}

/** The start, then grid, selection and time display. */
template <typename T>
constexpr auto gridSelectionTime = form<T, Takes::Grid, Takes::Auswahl, Takes::Zeit>;
/** The start, then grid and selection. */
template <typename T> constexpr auto gridSelection = form<T, Takes::Grid, Takes::Auswahl>;
/** The start, then the grid alone. */
template <typename T> constexpr auto gridOnly = form<T, Takes::Grid>;

} // namespace ReportFactories

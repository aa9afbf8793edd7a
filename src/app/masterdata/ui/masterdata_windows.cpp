/*
 * Ties window and action names to functions that build and run the master-data windows, so other
 * areas can open them by name through a WindowHost without knowing their classes.
 * RegisterMasterdataWindows stores these functions in the registry; a window is built when its
 * entry is called, gets its inputs from the optional WindowPreset before Execute, and hands back
 * an ID, a status or 0. Larger results travel through callbacks in the preset. It also installs
 * the default pickers of the vehicle and driver selection boxes, which reuse the same overview and
 * record selection.
 */
#include "masterdata_windows.h"

#include "card_address_windows.h"
#include "driver_selection_box.h"
#include "fo_AbsBasis.h"
#include "fo_AnzeigeDatenuebersicht.h"
#include "fo_AnzeigeTermine.h"
#include "fo_BenutzerUebersicht.h"
#include "fo_EditBescheinigung_EU.h"
#include "fo_EditDigitaleDaten.h"
#include "fo_FahrzeugUebersicht.h"
#include "fo_FahrzeugUebersicht_logic.h"
#include "fo_KartenUebersicht.h"
#include "fo_KfzStatusEdit.h"
#include "fo_KfzStatusUebersicht.h"
#include "fo_Logbuch.h"
#include "fo_MandantUebersicht.h"
#include "fo_RechercheKalibrierungsdaten.h"
#include "fo_ShowSonstigeZeiten.h"
#include "fo_Stammsatzauswahl.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "vehicle_selection_box.h"
#include "window_registry.h"

#include <optional>

namespace {

/** The other times of a card's day, from the archive views (see RegisterMasterdataWindows). */
int OpenSonstigeZeiten(WindowHost &host, const TRecVorgabenListenauswahl &selection,
                       const std::function<void()> &geaendert)
{
    // The function given to RunModal returns nothing, so the window's result leaves it through
    // this captured variable. That relies on RunModal having called the function by the time it
    // returns.
    int ergebnis = 0;
    host.RunModal([&host, selection, &geaendert, &ergebnis] {
        TfoShowSonstigeZeiten window(host.Session(), host.Connection(), &host.Opener());
        window.LoadFormState(true);
        TRecSZParameter p;
        // Without a current tenant the parameters fall back to tenant 1, whereas the logbook below
        // falls back to 0.
        p.Mandant = window.Mandant ? window.Mandant->Rec.Mandant : 1;
        p.ID_Karte = selection.ID;
        p.Datum = selection.DatumVon;
        tuKarten karte(host.Connection());
        karte.ID = p.ID_Karte;
        karte.ReadSatz();
        // A card that cannot be read does not stop the window: the card ID and the day are still
        // handed over, only the number and the names stay at their defaults.
        if (karte.GetFehlercode() == 0) {
            p.Kartennummer = karte.Rec.Kartennummer;
            p.Nachname = karte.Rec.Nachname;
            p.Vorname = karte.Rec.Vorname;
        }
        window.SetParameter(p);
        // The handler takes its own copy of `p`, so the card's number and names must be filled in
        // before this point. The window is captured by reference, which holds because the handler
        // is stored in that window and is meant to run while it is executing.
        window.OnBescheinigung = [&host, &window, p](int id, TDateTime tag, TDateTime von,
                                                     TDateTime bis) {
            TfoEditBescheinigung b(host.Session(), host.Connection(), &window);
            b.LoadFormState(true);
            b.SetKartenNr(p.Kartennummer);
            b.SetFahrername(p.Fahrername());
            // The card ID, the day and the times come from the row the window reports, while the
            // number and driver name above come from the parameters read at the start.
            b.SetKarte(id);
            b.SetDatum(tag);
            b.SetZeitVon(von);
            b.SetZeitBis(bis);
            b.Execute();
        };
        // "Zeitgruppen..." of the entry dialog: the settings on their page of time groups.
        window.OnZeitgruppen = [&host] { host.ShowSettings(QStringLiteral("rsZeitarten")); };
        // An empty std::function would throw when called, so the window's handler is set only if
        // the opener gave a callback. The callback is copied into it, and the window argument is
        // dropped because the opener's callback takes none.
        if (geaendert)
            window.OnAktualisieren = [geaendert](TfoShowSonstigeZeiten *) { geaendert(); };
        ergebnis = window.Execute();
    });
    return ergebnis;
}

/**
 * The tenant overview as the picker of the tenant switch: a user with tenant assignments sees
 * only his tenants, one without sees all; nothing can be edited there. Gives the chosen tenant's
 * number, 0 when the user chose none.
 */
int chooseTenantToSwitchTo(WindowHost &host)
{
    int gewaehlt = 0;
    host.RunModal([&host, &gewaehlt] {
        TfoMandantUebersicht window(host.Session(), &host.Opener(), host.Connection());
        tuBenutzer benutzer(host.Connection());
        benutzer.ID = window.RecBenutzer.ID;
        benutzer.Rec = window.RecBenutzer;
        // The user record is copied from the window rather than read again; only the list of his
        // tenants is fetched. A user with ID 7 and two assigned tenants therefore passes 7 on,
        // while the same user with an empty list passes 0, which lifts the restriction.
        const bool zugeordnet = !benutzer.LeseMandantenliste().isEmpty();
        window.SetBenutzerID(zugeordnet ? window.RecBenutzer.ID : 0);
        window.LoadFormState(true);
        window.SetUebernahme(true);
        window.MenueAktiv = false;
        // This gives the tenant number from GetMandant, whereas the picker registered as
        // foMandantUebersicht gives the row's GetID. The two must not be swapped by callers.
        if (window.Execute() == 1)
            gewaehlt = window.GetMandant();
    });
    return gewaehlt;
}

/** An overview run as picker over the preset's opener: the chosen row's ID, 0 for none. */
int pick(TfoAbsUebersichtBasis &w)
{
    // These switches must be set before Execute, since they decide how the overview behaves while
    // it is shown. LoadFormState is not called here; a caller that wants it calls it first, as the
    // default vehicle picker does.
    w.SetUebernahme(true);
    w.MenueAktiv = false;
    w.MandantGebunden = true;
    return w.Execute() == 1 ? w.GetID() : 0;
}

/**
 * The vehicle overview as picker, searching in the column whose search-field caption is
 * `suchfeld` (German or translated; another keeps the overview's first column).
 */
int pickVehicle(TfoFahrzeugUebersicht &w, const QString &suchfeld)
{
    for (int i = 0; i < 4; ++i) {
        const QString label = QString::fromLatin1(GetFahrzeugSuchfeld(i).Label);
        // The guard keeps an empty caption from matching an empty label. The loop does not stop at
        // a match, so if two fields had the same caption the later one would win; with a match at
        // index 2 alone, the search column becomes 2.
        if (!suchfeld.isEmpty() && (suchfeld == label || suchfeld == TranslateText(label)))
            w.SetSuchfeld(i);
    }
    return pick(w);
}

/** The pickers other areas open by name (see RegisterMasterdataWindows). */
void RegisterPickers(WindowRegistry &registry)
{
    registry.AddWindow(QStringLiteral("foFahrzeugUebersicht"),
                       QStringLiteral("TfoFahrzeugUebersicht"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           TfoAbsBasis &opener = host.OpenerOf(preset);
                           TfoFahrzeugUebersicht w(opener.session(), &opener, host.Connection());
                           // Without a preset the caption is empty, so no search field matches and
                           // the overview keeps its first column.
                           return pickVehicle(w, preset ? preset->Selection.Text : QString());
                       });
    registry.AddWindow(QStringLiteral("foMandantUebersicht"),
                       QStringLiteral("TfoMandantUebersicht"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           TfoAbsBasis &opener = host.OpenerOf(preset);
                           TfoMandantUebersicht w(opener.session(), &opener, host.Connection());
                           // The switches are set here instead of through pick, so MandantGebunden
                           // is left as the window has it.
                           w.SetUebernahme(true);
                           w.MenueAktiv = false;
                           return w.Execute() == 1 ? w.GetID() : 0;
                       });
    registry.AddWindow(QStringLiteral("foKfzStatusUebersicht"),
                       QStringLiteral("TfoKfzStatusUebersicht"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           TfoAbsBasis &opener = host.OpenerOf(preset);
                           TfoKfzStatusUebersicht w(opener.session(), &opener, host.Connection());
                           return pick(w);
                       });
    registry.AddWindow(QStringLiteral("foKartenUebersicht"), QStringLiteral("TfoKartenUebersicht"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           TfoAbsBasis &opener = host.OpenerOf(preset);
                           TfoKartenUebersicht w(opener.session(), &opener, host.Connection());
                           // The preset's mode is the card type, and a missing preset means type
                           // 1. The type has to be set before pick, which already runs the window.
                           w.SetKartenTyp(preset ? preset->Mode : 1);
                           return pick(w);
                       });
    registry.AddWindow(QStringLiteral("foKartenAuswahl"), QStringLiteral("TfoKartenUebersicht"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           // This entry shares the window class with foKartenUebersicht but takes
                           // its start values, the ID and the text, from the preset. Without one
                           // there is nothing to choose from, and 0 reports no choice.
                           if (!preset)
                               return 0;
                           return chooseCard(host.OpenerOf(preset), preset->Mode,
                                             preset->Selection.ID, preset->Selection.Text);
                       });
    registry.AddWindow(QStringLiteral("foBenutzerAuswahl"), QStringLiteral("TfoBenutzerUebersicht"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           TfoAbsBasis &opener = host.OpenerOf(preset);
                           TfoBenutzerUebersicht auswahl(opener.session(), &opener);
                           auswahl.SetUebernahme(true);
                           auswahl.LoadFormState(false);
                           if (auswahl.Execute() != mrOk)
                               return 0;
                           // The overview gives only an ID, but the caller wants the user's name,
                           // so the record is read once more. If that read fails, the call ends
                           // like a cancelled choice: 0 is returned and OnChosen is not called.
                           tuBenutzer benutzer;
                           benutzer.ID = auswahl.GetID();
                           benutzer.ReadSatz();
                           if (benutzer.GetFehlercode() != 0)
                               return 0;
                           if (preset && preset->OnChosen)
                               preset->OnChosen(benutzer.Rec.Benutzer.trimmed());
                           // The result is a plain yes, not the user's ID; the trimmed name has
                           // already gone out through OnChosen.
                           return 1;
                       });
}

} // namespace

void OpenTextModules(TfoAbsBasis &opener, THvbConnection *connection)
{
    TfoBausteinUebersicht bausteine(opener.session(), &opener, connection);
    bausteine.LoadFormState(true);
    // The opposite of the picker setup: no row is taken over and the menu stays active, so the
    // text modules can be maintained here.
    bausteine.SetUebernahme(false);
    bausteine.MenueAktiv = true;
    bausteine.Execute();
}

// The functions registered here outlive this call. They therefore capture no local by reference;
// the one value they keep, `karte` of the data overviews, is copied.
void RegisterMasterdataWindows(WindowRegistry &registry)
{
    RegisterCardAndAddressWindows(registry);
    registry.AddWindow(QStringLiteral("foBausteinUebersicht"),
                       QStringLiteral("TfoBausteinUebersicht"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           OpenTextModules(host.OpenerOf(preset), host.Connection());
                           return 0;
                       });
    RegisterPickers(registry);
    registry.AddWindow(QStringLiteral("foStammsatzauswahl"), QStringLiteral("TfoStammsatzauswahl"),
                       [](WindowHost &host, const WindowPreset *preset) {
                           if (!preset)
                               return 0;
                           TfoAbsBasis &opener = host.OpenerOf(preset);
                           TfoStammsatzauswahl auswahl(opener.session(), &opener,
                                                       host.Connection());
                           auswahl.SetAuswahlTyp(preset->Mode);
                           auswahl.Auswahl = preset->Selection.Text;
                           // An empty preset text means that no earlier choice exists, and the
                           // selection then starts with everything chosen. With a text, that text
                           // is the starting choice and this flag is false.
                           auswahl.SetAlleAuswaehlen(preset->Selection.Text.isEmpty());
                           if (auswahl.Execute() != mrOk)
                               return 0;
                           // The chosen list is a text and does not fit the int result, so it
                           // leaves through OnChosen before 1 is returned. On cancel the callback
                           // is not called, and the caller keeps its old list.
                           if (preset->OnChosen)
                               preset->OnChosen(auswahl.GetAuswahl());
                           return 1;
                       });
    registry.AddWindow(
        QStringLiteral("foShowSonstigeZeiten"), QStringLiteral("TfoShowSonstigeZeiten"),
        [](WindowHost &host, const WindowPreset *preset) {
            // The card and the day come from the preset alone, so without one nothing is opened.
            // OnChanged may be empty, which OpenSonstigeZeiten checks.
            return preset ? OpenSonstigeZeiten(host, preset->Selection, preset->OnChanged) : 0;
        });
    registry.Add(QStringLiteral("acSucheKalibrierungsdaten"),
                 QStringLiteral("TfoRechercheKalibrierungsdaten"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoRechercheKalibrierungsdaten window(host.Session(), &host.Opener(),
                                                               host.Connection());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    // The appointment calendar; a due cell opens the archive overview of its area and month.
    registry.Add(QStringLiteral("acAnzeigeTerminkalender"), QStringLiteral("TfoAnzeigeTermine"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoAnzeigeTermine window(host.Session(), &host.Opener(),
                                                  host.Connection());
                         window.LoadFormState(true);
                         // The archive overview is opened by its registered name, with the area as
                         // mode and the clicked day as start date. A cell of area 2, for example,
                         // gives Mode 2 and its day in DatumVon; DatumBis is left at its default.
                         window.OnArchivUebersicht = [&host](int bereich, double tag) {
                             WindowPreset preset;
                             preset.Mode = bereich;
                             preset.Selection.DatumVon = tag;
                             host.RunWindow(QStringLiteral("foArchivUebersicht"), preset);
                         };
                         window.Execute();
                     });
                 });
    // The data overview of the held card or vehicle-unit download.
    for (const auto &[aktion, karte] :
         {std::pair{"acAnzeigeFKUebersicht", true}, std::pair{"acAnzeigeFEUebersicht", false}})
        registry.Add(QString::fromLatin1(aktion), QStringLiteral("TfoAnzeigeDatenuebersicht"), {},
                     [karte = karte](WindowHost &host, const WindowPreset *) {
                         // `karte` is a structured binding, which C++17 does not allow to be
                         // captured by its plain name, hence the init capture above. It also gives
                         // both entries their own copy, true for the card and false for the
                         // vehicle unit, after the loop has ended.
                         host.RunModal([&host, karte] {
                             TfoAnzeigeDatenuebersicht window(host.Session(), host.HeldDownload(),
                                                              &host.Opener());
                             window.LoadFormState(true);
                             window.Kartendaten = karte;
                             window.Execute();
                         });
                     });
    registry.Add(QStringLiteral("Fahrzeuge1"), QStringLiteral("TfoFahrzeugUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoFahrzeugUebersicht window(host.Session(), &host.Opener(),
                                                      host.Connection());
                         // The held download and the archive handler have to be in place before
                         // OpenOverview takes the window over.
                         window.DTGDaten = host.HeldDownload();
                         window.OnArchivAnzeigen = showArchivedDaysOver;
                         host.OpenOverview(window);
                     });
                 });
    registry.Add(QStringLiteral("mmExtrasBenutzer"), QStringLiteral("TfoBenutzerUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     // The window is destroyed when the modal function ends, so a changed own
                     // record is copied out here first. The optional stays empty when the user
                     // changed other records or none, and the session is then left as it is.
                     std::optional<TRecBenutzer> eigener;
                     host.RunModal([&host, &eigener] {
                         TfoBenutzerUebersicht window(host.Session(), &host.Opener(),
                                                      host.Connection());
                         host.OpenOverview(window);
                         if (window.EigenerSatzGeaendert())
                             eigener = window.RecBenutzer;
                     });
                     // The own record changed: the session takes it over.
                     if (eigener)
                         host.TakeOverOwnUser(*eigener);
                 });
    // The tenant administration; with preset mode 1 the tenant selection of the tenant switch,
    // which gives the chosen tenant's number (0: none chosen).
    registry.Add(QStringLiteral("mmExtrasMandanten"), QStringLiteral("TfoMandantUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *preset) {
                     // This branch must come first: it returns a tenant number, while the
                     // administration below does not return a choice.
                     if (preset && preset->Mode == 1)
                         return chooseTenantToSwitchTo(host);
                     host.RunModal([&host] {
                         TfoMandantUebersicht window(host.Session(), &host.Opener(),
                                                     host.Connection());
                         // A user below the administrators sees only his tenants.
                         window.SetBenutzerID(window.RecBenutzer.ID);
                         // The window for the tenant is again opened by name, with the tenant's
                         // number and name carried in the preset's ID and text. The preset is a
                         // local, which is enough as long as RunWindow finishes with it before
                         // returning.
                         window.OnFleetboard = [&host](int mandant, const QString &name) {
                             WindowPreset preset;
                             preset.Selection.ID = mandant;
                             preset.Selection.Text = name;
                             host.RunWindow(QStringLiteral("foMandantFleetboard"), preset);
                         };
                         host.OpenOverview(window);
                     });
                     // A fixed 0, so that closing the administration is not mistaken for a switch
                     // to a tenant.
                     return 0;
                 });
    // "Statuseingänge": the status texts the vehicles' status inputs are bound to.
    registry.Add(
        QStringLiteral("mmEinstellungenStatusKfzBez"), QStringLiteral("TfoKfzStatusUebersicht"), {},
        [](WindowHost &host, const WindowPreset *) { host.RunOverview<TfoKfzStatusUebersicht>(); });
    // "Konfigurieren Fahrzeuge": the status inputs of the tenant's vehicles.
    registry.Add(QStringLiteral("mmEinstellungenStatusFahrzeuge"),
                 QStringLiteral("TfoKfzStatusEdit"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoKfzStatusEdit window(host.Session(), &host.Opener(), host.Connection());
                         window.LoadFormState(true);
                         window.Execute();
                     });
                 });
    // The logbook: from the menu, (preset mode 1) the acceptance of the open container entries
    // that administrators get at start-up, or (preset mode 2) the user's FleetBoard entries of
    // the tenant in the preset's period, which the start-up shows when there are any.
    registry.Add(QStringLiteral("acDateiLogbuch"), QStringLiteral("TfoLogbuch"), {},
                 [](WindowHost &host, const WindowPreset *preset) {
                     int ergebnis = 0;
                     host.RunModal([&host, preset, &ergebnis] {
                         TfoLogbuch window(host.Session(), &host.Opener(), host.Connection());
                         tuEinstellungen einstellungen(host.Connection());
                         // The settings depend on the tenant, on whether the user's level reaches
                         // 9000, and on his name. Level 8999 passes false and 9000 passes true;
                         // without a tenant 0 is passed.
                         window.Einstellungen = einstellungen.GetLogbuchEinstellungen(
                             window.Mandant ? window.Mandant->Rec.Mandant : 0,
                             window.RecBenutzer.Stufe >= 9000, window.RecBenutzer.Benutzer);
                         window.LoadFormState(true);
                         if (preset && preset->Mode == 1) {
                             // The range runs from date 0 up to the present moment, so open
                             // entries of any age are included. The preset's own dates are not
                             // used in this mode.
                             window.VorgabeBereich = QStringLiteral("CONTAINER");
                             window.VorgabeVon = 0;
                             window.VorgabeBis = Now();
                             ergebnis = window.ExecuteAkzeptieren();
                         } else if (preset && preset->Mode == 2) {
                             // This mode narrows the logbook by area, user, tenant and period
                             // together. Here the dates do come from the preset, so the caller
                             // must fill both DatumVon and DatumBis.
                             window.VorgabeBereich = QStringLiteral("FLEETBOARD");
                             window.VorgabeBenutzer = window.RecBenutzer.Benutzer;
                             window.VorgabeMandant =
                                 window.Mandant ? window.Mandant->Rec.Mandant : 0;
                             window.VorgabeVon = preset->Selection.DatumVon;
                             window.VorgabeBis = preset->Selection.DatumBis;
                             window.SetMinimierbar(false);
                             ergebnis = window.Execute(true);
                         } else {
                             // Reached from the menu and for any other mode: no preset fields are
                             // filled, and the window runs with its own defaults.
                             ergebnis = window.Execute(false);
                         }
                     });
                     return ergebnis;
                 });
    // The vehicle protocols pick a vehicle in the vehicle overview and choose their list of
    // vehicles in the record selection.
    VehicleSelectionBox::SetDefaultPicker([](TfoAbsBasis *window, const QString &suchfeld) {
        // The box may have no window to open the picker over. The window supplies both the session
        // and the parent, so without it 0 is returned, the same value as for no choice.
        if (!window)
            return 0;
        TfoFahrzeugUebersicht auswahl(window->session(), window);
        auswahl.LoadFormState(false);
        return pickVehicle(auswahl, suchfeld);
    });
    VehicleSelectionBox::SetDefaultChooser(
        [](TfoAbsBasis *window, QString &ids, bool alleAuswaehlen) {
            // `ids` is passed on by reference and serves as both the starting list and the result.
            // The null check comes first, so without a window it stays unchanged and false is
            // returned.
            return window && chooseMasterRecords(*window, StammsatzFahrzeuge, ids, alleAuswaehlen);
        });
    // The correction window of the activity protocols over the preset's opener: the event
    // (a TRecUniEreignis pointer as the preset's value) is corrected in place, a vehicle-unit
    // activity when `Vehicle`, else a card activity, with the action `Mode` (0 new, 1 change,
    // 2 delete); its result is the window's.
    registry.AddWindow(
        QStringLiteral("foEditDigitaleDaten"), QStringLiteral("TfoEditDigitaleDaten"),
        [](WindowHost &host, const WindowPreset *preset) {
            // The pointer form of any_cast gives null instead of throwing when the value is empty
            // or of another type. The match is exact: a stored TRecUniEreignis object or a pointer
            // to const is not found, so the caller must store a plain TRecUniEreignis pointer.
            TRecUniEreignis *const *ereignis =
                preset ? std::any_cast<TRecUniEreignis *>(&preset->Value) : nullptr;
            // Two separate cases are caught: no pointer stored in the preset, and a stored pointer
            // that is itself null.
            if (!ereignis || !*ereignis)
                return 0;
            // The event is passed by reference and stays the caller's, so it must live until the
            // window closes. With `Vehicle` set and `Mode` 2 the call receives 2 and 2, the
            // deletion of a vehicle-unit activity; with `Vehicle` unset and `Mode` 0 it receives 1
            // and 0, a new card activity.
            return KorrigiereTaetigkeit(host.Connection(), host.OpenerOf(preset), **ereignis,
                                        preset->Vehicle ? 2 : 1, preset->Mode, preset->LocalTimes);
        });
    DriverSelectionBox::SetDefaultCardChooser(
        [](TfoAbsBasis *window, QString &ids, bool alleAuswaehlen) {
            // Works like the vehicle chooser above, with the same in-and-out use of `ids`, but
            // selects from the driver records.
            return window && chooseMasterRecords(*window, StammsatzFahrer, ids, alleAuswaehlen);
        });
}

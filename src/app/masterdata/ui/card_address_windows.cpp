/*
 * Registers the openers for the card overviews, the address book and the driving-licence checks,
 * and sets the card pickers of the driver selections. The registry keeps each opener as a function
 * that gets its WindowHost, and sometimes a preset, when it is called. Modal windows run through
 * host.RunModal; the card overview is reused between calls, while the others are built anew each
 * time.
 */
#include "card_address_windows.h"

#include "driver_selection_box.h"
#include "fo_AdressenUebersicht.h"
#include "fo_KartenUebersicht.h"
#include "fo_LogbuchFSSichtkontrolle.h"
#include "fo_LogbuchFSSichtkontrolle_logic.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "window_registry.h"

namespace {

/** The card overview, kept for the whole session so that it keeps its search column. */
void openCards(WindowHost &host, int kartentyp)
{
    host.RunModal([&host, kartentyp] {
        // The four card menu entries share this one window, which is created at the first call and
        // handed to the host to keep.
        auto *window = host.KeptWindow<TfoKartenUebersicht>(QStringLiteral("foKartenUebersicht"));
        if (!window) {
            window = new TfoKartenUebersicht(host.Session(), &host.Opener(), host.Connection());
            host.KeepWindow(window, true);
        }
        // Set at every opening and not just on creation, because the reused window still carries
        // the values of the call before.
        window->DTGDaten = host.HeldDownload();
        window->SetKartenTyp(kartentyp);
        host.OpenOverview(*window);
    });
    host.UpdateActionStates();
}

} // namespace

void RegisterCardAndAddressWindows(WindowRegistry &registry)
{
    const struct
    {
        const char *Action;
        int Kartentyp;
    } eintraege[] = {{"mmKartenFahrer", 1},
                     {"mmKartenWerkstatt", 2},
                     {"mmKartenKontrollen", 3},
                     {"mmKartenUnternehmen", 4}};
    // The card type is copied into each handler: the table ends with this function, while the
    // handlers are called later.
    for (const auto &e : eintraege)
        registry.Add(QString::fromLatin1(e.Action), QStringLiteral("TfoKartenUebersicht"), {},
                     [kartentyp = e.Kartentyp](WindowHost &host, const WindowPreset *) {
                         openCards(host, kartentyp);
                     });
    registry.Add(QStringLiteral("acAdressbuch"), QStringLiteral("TfoAdressenUebersicht"), {},
                 [](WindowHost &host, const WindowPreset *) {
                     host.RunModal([&host] {
                         TfoAdressenUebersicht window(host.Session(), &host.Opener(),
                                                      host.Connection());
                         host.OpenOverview(window);
                     });
                 });
    // The address book as picker over the preset's opener: the chosen address's ID, 0 for none.
    registry.AddWindow(
        QStringLiteral("foAdressenUebersicht"), QStringLiteral("TfoAdressenUebersicht"),
        [](WindowHost &host, const WindowPreset *preset) {
            TfoAbsBasis &opener = host.OpenerOf(preset);
            TfoAdressenUebersicht auswahl(opener.session(), &opener, host.Connection());
            auswahl.SetUebernahme(true);
            auswahl.MenueAktiv = false;
            // GetID is asked only after the dialog was confirmed; closing it any other way gives
            // 0.
            return auswahl.Execute() == mrOk ? auswahl.GetID() : 0;
        });
    // The driving-licence visual checks: from the menu, or (preset mode 1) the user's open
    // checks of the tenant for acceptance at start-up, only when there are any.
    registry.Add(QStringLiteral("mmDateiLogbuchFuehrerscheinKontrolle"),
                 QStringLiteral("TfoLogbuchFSSichtkontrolle"), {},
                 [](WindowHost &host, const WindowPreset *preset) {
                     // The preset may be null, which counts as opening from the menu.
                     const bool vorgabe = preset && preset->Mode == 1;
                     double von = 0, bis = 0;
                     const TfoAbsBasis &opener = host.Opener();
                     // From the menu this test is skipped and the window opens in any case. With
                     // the preset, a missing tenant or a false result ends the call before any
                     // window is built; otherwise von and bis hold the period to show.
                     if (vorgabe &&
                         (!opener.Mandant ||
                          !FSSichtkontrolleZeitraum(host.Connection(), opener.Mandant->Rec.Mandant,
                                                    opener.RecBenutzer.Benutzer, von, bis)))
                         return;
                     host.RunModal([&host, vorgabe, von, bis] {
                         TfoLogbuchFSSichtkontrolle window(host.Session(), &host.Opener(),
                                                           host.Connection());
                         // Comes before the presets, so that nothing it restores can replace the
                         // user, tenant and period set below.
                         window.LoadFormState(true);
                         if (vorgabe) {
                             window.VorgabeBenutzer = window.RecBenutzer.Benutzer;
                             window.VorgabeMandant =
                                 window.Mandant ? window.Mandant->Rec.Mandant : 0;
                             window.VorgabeVon = von;
                             window.VorgabeBis = bis;
                             window.VorgabeUmfang = 0;
                         }
                         window.Execute(vorgabe);
                     });
                 });
    // The driver selections list driver and workshop cards.
    DriverSelectionBox::SetDefaultCardPicker([](TfoAbsBasis *window, const QString &suchfeld) {
        // Without a window there is nothing to open the picker over, so the answer is 0.
        return window ? chooseCard(*window, 1, 2, suchfeld) : 0;
    });
    DriverSelectionBox::SetWorkshopCardPicker([](TfoAbsBasis *window, const QString &suchfeld) {
        return window ? chooseCard(*window, 2, 0, suchfeld) : 0;
    });
}

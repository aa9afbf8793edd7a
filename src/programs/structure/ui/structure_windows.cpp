/*
 * Registers the openers for the structure tree, user group, user and tenant windows under the main
 * window's action names. An opener builds its window on the stack, loads the form state and runs
 * it with Execute. The three list windows also get the rights of the logged-in user, while the
 * tree window gets a function through which it asks for a vehicle or card. What the main window
 * must take over after a list is closed is passed on once that list window is gone.
 */
#include "structure_windows.h"

#include "fo_BenutzerUebersicht.h"
#include "fo_Benutzergruppen.h"
#include "fo_DROVANA_SV_Main.h"
#include "fo_FahrzeugUebersicht.h"
#include "fo_KartenUebersicht.h"
#include "fo_MandantUebersicht.h"
#include "fo_StrukturUebersicht.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"

#include <optional>

namespace {

/** The vehicle or card the user takes in its overview (selection mode); 0 for none. */
int chooseObject(TfoAbsBasis &fenster, int art)
{
    // An art other than 3 opens the cards. Any ending but mrOk gives 0, which stands for no
    // choice.
    if (art == 3) {
        TfoFahrzeugUebersicht auswahl(fenster.session(), &fenster);
        auswahl.LoadFormState(false);
        auswahl.SetUebernahme(true);
        auswahl.MenueAktiv = false;
        return auswahl.Execute() == mrOk ? auswahl.GetID() : 0;
    }
    TfoKartenUebersicht auswahl(fenster.session(), &fenster);
    auswahl.LoadFormState(false);
    // Driver and workshop cards: the kinds the tree holds.
    auswahl.Kartentyp2 = 2;
    auswahl.SetKartenTyp(1);
    auswahl.SetUebernahme(true);
    auswahl.MenueAktiv = false;
    return auswahl.Execute() == mrOk ? auswahl.GetID() : 0;
}

/** The four rights of an object group (read, insert, change, delete) of the window's user. */
struct Rechte
{
    bool Lesen = true, Einfuegen = true, Aendern = true, Loeschen = true;
};

// Without a loaded ACL the defaults of Rechte stand and all four rights stay true; a loaded one
// answers each right for the group separately.
Rechte RechteVon(const TfoAbsBasis &fenster, int gruppe)
{
    Rechte r;
    if (fenster.ACL && fenster.ACL->IstGeladen()) {
        r.Lesen = fenster.ACL->HatRecht(gruppe, 10);
        r.Einfuegen = fenster.ACL->HatRecht(gruppe, 20);
        r.Aendern = fenster.ACL->HatRecht(gruppe, 30);
        r.Loeschen = fenster.ACL->HatRecht(gruppe, 40);
    }
    return r;
}

// Fits overviews with these three switches, here the users and tenants; the user group window
// takes its rights through SetRechte instead.
template <typename Overview> void SetzeRechte(Overview &liste, const Rechte &r)
{
    liste.EigenschaftenAktiv = r.Lesen;
    liste.NeuAktiv = r.Einfuegen;
    liste.LoeschenAktiv = r.Loeschen;
}

} // namespace

void RegistriereFensterSV(TfoDROVANA_SV_Main &haupt)
{
    haupt.SetOeffner(QStringLiteral("acDatenStrukturBearbeiten"), [](TfoDROVANA_SV_Main &h) {
        TSVUebersichtDienste dienste;
        dienste.Auswahl = chooseObject;
        TfoStrukturUebersicht fenster(h.session(), h.Connection(), std::move(dienste), &h);
        fenster.LoadFormState(true);
        fenster.Execute();
    });
    haupt.SetOeffner(QStringLiteral("acExtrasBenutzerGruppen"), [](TfoDROVANA_SV_Main &h) {
        {
            // The inner block destroys the list window before NachBenutzergruppen runs.
            TfoBenutzergruppenUebersicht liste(h.session(), &h, h.Connection());
            const Rechte r = RechteVon(h, 20);
            liste.SetRechte(r.Lesen, r.Einfuegen, r.Aendern, r.Loeschen);
            liste.SetUebernahme(false);
            liste.LoadFormState(true);
            liste.Execute();
        }
        h.NachBenutzergruppen();
    });
    haupt.SetOeffner(QStringLiteral("acExtrasBenutzerBenutzer"), [](TfoDROVANA_SV_Main &h) {
        // Carries a copy of the user's own record past the end of the window; it stays empty
        // unless the window reports that record as changed.
        std::optional<TRecBenutzer> eigener;
        {
            TfoBenutzerUebersicht liste(h.session(), &h, h.Connection());
            SetzeRechte(liste, RechteVon(h, 10));
            liste.SetUebernahme(false);
            liste.LoadFormState(true);
            liste.Execute();
            if (liste.EigenerSatzGeaendert())
                eigener = liste.RecBenutzer;
        }
        if (eigener)
            h.UebernimmEigenenBenutzer(*eigener);
    });
    haupt.SetOeffner(QStringLiteral("acExtrasMandanten"), [](TfoDROVANA_SV_Main &h) {
        {
            TfoMandantUebersicht liste(h.session(), &h, h.Connection());
            // A user below the administrators sees only his tenants.
            liste.SetBenutzerID(liste.RecBenutzer.ID);
            SetzeRechte(liste, RechteVon(h, 30));
            liste.SetUebernahme(false);
            liste.LoadFormState(true);
            liste.Execute();
        }
        h.NachMandanten();
    });
}

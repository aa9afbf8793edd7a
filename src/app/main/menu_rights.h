#pragma once

// Which menu entries, actions and start-page controls of the main window a user may see and
// use: the two rights models (structure administration with rights pairs, or the user level
// alone) as data, so that the window only applies the list by component name.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

/** What the rights of the main window depend on. */
struct TMenuRechteKontext
{
    /** The tenant works with the structure administration (rights mode). */
    bool Strukturverwaltung = false;
    /** The rights pair test of the user's rights object (object, right). */
    std::function<bool(int objekt, int recht)> HatRecht;
    int Stufe = 0;
    bool HatVollzugriff = false;
    /** Kind 1: the embedded database. */
    bool EingebetteteDatenbank = true;
    /** German user interface or one of the extended-system languages. */
    bool ErweitertesSystem = true;
    /** The language code is empty (German). */
    bool DeutscheOberflaeche = true;
    /** Archive mode of the general settings: 0 archive only, 1 database only, 2 both. */
    int Archivmodus = 0;
    bool LogbuchAnzeige = true;
    bool LogbuchManuelleReorganisation = false;
    /** The tenant's FleetBoard flag. */
    bool Fleetboard = false;
    /** The tenant submenu has entries (two tenants or more). */
    bool MandantMenuHatEintraege = false;
    /** Caption of mmTerminalDatentransfer (for the hint of the terminal picture). */
    QString TerminalDatentransferCaption = QStringLiteral("&Terminal-Datentransfer");

    bool IstAdministrator() const { return Stufe > 8999; }
    bool IstSystembenutzer() const { return Stufe > 9999; }
};

/** One setting for one component; unset members leave the component as it is. */
struct TMenuZustand
{
    QString Name;
    std::optional<bool> Visible;
    std::optional<bool> Enabled;
    std::optional<QString> Caption;
    std::optional<QString> Hint;
};

/**
 * The settings of ApplyMenuRights in the order they are applied: the mode's table, then the
 * rules of both modes. Entries that mirror an action's state (start-page label and button) are
 * not in the list: see StartseitenSpiegel.
 */
std::vector<TMenuZustand> MenuRechte(const TMenuRechteKontext &kontext);

/** A start-page label and button that take the Enabled state of an action. */
struct TStartseitenSpiegel
{
    const char *Label;
    const char *Button;
    const char *Aktion;
};
const std::vector<TStartseitenSpiegel> &StartseitenSpiegel();

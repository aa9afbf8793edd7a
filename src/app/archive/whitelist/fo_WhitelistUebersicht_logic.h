#pragma once

// What the whitelist overview and its edit window decide, without a window: the list query with
// its search fields and tenant filter, the series tenant assignment, the update of the whitelist
// from the card and vehicle master data, and the checks and writes of one entry.

#include "tu_WhitelistAutoimport.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class THvbConnection;
class tuFahrzeuge;
class tuKarten;
class tuMandant;

/** Kinds of entry. */
namespace WhitelistBereich {
constexpr int Karten = 0;
constexpr int Fahrzeuge = 1;
} // namespace WhitelistBereich

/** The tenant filter of the overview. */
enum class WhitelistFilter { Alle = 0, Zugewiesen = 1, NichtZugewiesen = 2 };

/** One search field of the overview. */
struct WhitelistSuchfeld
{
    const char *Label;
    int Laenge;        ///< length of the search edit
    bool Grossschrift; ///< the edit turns the term into upper case
    const char *Spalte;
    const char *Order;
};

/** The search field of an index 0..6 (an index outside gives field 4, the tenant). */
const WhitelistSuchfeld &GetWhitelistSuchfeld(int index);
/** The search field a click on a column title chooses; -1 for columns that choose none. */
int WhitelistSuchfeldDerSpalte(int spalte);
/** The list query: kind, tenant filter, the search condition and the order of the field. */
QString WhitelistUebersichtSQL(WhitelistFilter filter, const QString &where, int suchfeld,
                               bool absteigend);
/** Multi-select and the series assignment: server databases (kinds 2 to 5) only. */
bool WhitelistServerDatenbank(int datenbankArt);
/**
 * Whether the series tenant assignment may run for the selected rows' tenants: more than one
 * row, the default language, and all rows without a tenant. `fehler` receives message 401 when
 * a selected row has a tenant.
 */
bool SerienzuweisungMoeglich(const QList<int> &mandanten, bool standardsprache, QString *fehler);
/**
 * The list handed to the series assignment: a title line (empty ID and the titles) and one line
 * per row, each value followed by ";".
 */
QStringList SerienzuweisungListe(const QStringList &titel, const QList<QStringList> &zeilen);

/**
 * Fills or refreshes the whitelist of a kind from the master data (driver and workshop cards, or
 * active vehicles with a digital tachograph). Existing entries keep their tenant. Returns the
 * number of master rows processed (-1 when the master rows cannot be read); with rows processed
 * a logbook row of area "UPDWHITELIST" is written. `fortschritt` receives the percentage.
 */
int refreshWhitelist(THvbConnection *connection, int bereich, const QString &benutzer,
                     const std::function<void(int prozent)> &fortschritt = {});

/** One failed check: the message and the control to focus (empty: none). */
struct WhitelistPruefung
{
    QString Text;
    QString Fokus;
};

/**
 * The entry of the edit window: checks, insert, update, delete, the three follow-ups into the
 * tenant and the card and vehicle master data, and the series tenant assignment.
 */
class WhitelistEintrag
{
public:
    explicit WhitelistEintrag(THvbConnection *connection = nullptr);
    ~WhitelistEintrag();

    tuWhitelistAutoimport &Tabelle();

    /** Name and company identification of a tenant; false (both empty) when it does not exist. */
    bool LeseMandant(int mandant, QString &name, QString &identKennung);
    /** The VIN of the vehicle master record with the registration number; empty when none. */
    QString VINZuKfzNr(const QString &kfzNr);

    /**
     * The checks before saving in a mode (0 edit, 1 new, 2 copy, 4 series) for the entry held
     * by the record: `vinAngezeigt` is the VIN the window shows, `gelesenAm` the UpdDatum read
     * when the window opened the entry (edit mode).
     */
    QList<WhitelistPruefung> check(int modus, int bereich, const TRecWhitelistAutoimport &rec,
                                   int id, const QString &vinAngezeigt, double gelesenAm);
    /** Inserts the record as a new entry (creation and change by the user, now); its ID. */
    bool Insert(TRecWhitelistAutoimport &rec, const QString &benutzer, int &id);
    /** Writes the entry of the ID: change by the user now, export flags 0. */
    bool Update(int id, TRecWhitelistAutoimport &rec, const QString &benutzer);
    bool Delete(int id);
    /**
     * After a successful insert or update: the tenant takes the company identification when it
     * has none, and the card or vehicle master record follows the entry.
     */
    void Folgeaktualisierungen(const TRecWhitelistAutoimport &rec, int bereich,
                               const QString &identKennung, const QString &vinAngezeigt);
    /**
     * Gives every entry of the IDs the tenant (and the identification) and writes it as an edit
     * would, with its follow-ups; the number written. `fortschritt` receives each entry done.
     */
    int Serienzuweisung(const QList<int> &ids, int bereich, int mandant,
                        const QString &identKennung, const QString &benutzer,
                        const std::function<void(int erledigt)> &fortschritt = {});

private:
    THvbConnection *m_connection;
    std::unique_ptr<tuWhitelistAutoimport> m_whitelist;
    std::unique_ptr<tuKarten> m_karten;
    std::unique_ptr<tuFahrzeuge> m_fahrzeuge;
    std::unique_ptr<tuMandant> m_mandant;
};

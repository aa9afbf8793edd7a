#pragma once

// What the devices and assignments windows share: the tenant database they fall back on, the
// messages of their checks, the edit dialog frame with its head and field panels and the
// stamped saving of its records, and the overview frame with its rights from the
// organisation structure, its column layout, its title search and the opening of its edit
// window.

#include "fo_AbsUebersichtBasis.h"
#include "fo_Geraete_logic.h"
#include "overview_edit_window.h"
#include "table_edit_dialog.h"

#include <functional>
#include <memory>
#include <vector>

class QFormLayout;
class QLineEdit;
class QVBoxLayout;
class THvbConnection;
class tuStrukturBaum;

/** A text field of the length `laenge`. */
QLineEdit *TelematikTextfeld(QWidget *parent, const char *name, int laenge);
/** The message of a failed check at its field, which takes the focus. */
void ZeigeTelematikFehler(TfoAbsBasis &window, const GeraeteFehler &fehler);

/**
 * The base of the device and assignment dialogs over their table `Table`: a head and a field
 * panel that only level 9000 changes, a new record shown at once, records saved for the tenant
 * with stamps of now and the user.
 */
template <class Table> class TelematicsEditDialog : public TableEditDialog<Table>
{
public:
    void NeuerSatz() override;

protected:
    void InsertSatz() override;
    void UpdateSatz() override;
    /** Lays out the head panel `paKopf` (a form in `m_kopf`) above the field panel `paFelder`. */
    TelematicsEditDialog(const WindowSession &session, QWidget *parent, THvbConnection *connection);
    /** Below level 9000 nothing changes; else the panels follow the mode, then `enablePanels`. */
    void ApplyView() override;
    /** After the view: `admin` from level 9000, `changeable` when the record may be changed. */
    virtual void enablePanels(bool admin, bool changeable) = 0;

    QVBoxLayout *m_aussen = nullptr;
    QFormLayout *m_kopf = nullptr;
    QWidget *paKopf = nullptr;
    QWidget *paFelder = nullptr;
};

/** The base of the devices and assignments overviews of the tenant. */
class TfoTelematikUebersicht : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    ~TfoTelematikUebersicht() override;

    /** The search's start: the list's state, " and ", the standard search field if none. */
    int Execute() override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;

protected:
    /** A column of the list: its field and title. */
    struct Spalte
    {
        const char *Feld, *Titel;
    };
    /**
     * How an overview lists: its standard search field, then its columns, which take their
     * titles and the places from `ErsteSpalte` on; the ID column, or with `NurGelistete` every
     * column not listed, is hidden.
     */
    struct Liste
    {
        int Standardsuchfeld = 0;
        std::vector<Spalte> Spalten;
        int ErsteSpalte = 0;
        bool NurGelistete = false;
    };
    explicit TfoTelematikUebersicht(const WindowSession &session, QWidget *parent,
                                    THvbConnection *connection, Liste liste);

    /** Opens the edit window on record `id` in `modus`. */
    virtual void oeffnen(std::uint8_t modus, int id) = 0;
    /** The rights of the current row. */
    virtual TelematikRechte rechte() = 0;
    /** After the menu took the rights of the current row. */
    virtual void rechteGesetzt() {}
    /** The columns ordered, the menu set by the rights. */
    void SearchDone() override;

    /** A column title searches in the column's field: `felder[i]` names field `suchfeld(i)`. */
    void sucheNachTitel(std::vector<const char *> felder, std::function<int(int)> suchfeld);
    /** Search field `index` becomes the search's, described by `feld`. */
    void waehleSuchfeld(int index, const TelematikSuchfeld &feld);
    /** The rights of the device `geraet` in the active structure for `objekt`; all without one. */
    TelematikRechte geraeteRechte(int geraet, int objekt);
    /** Whether the rights allow `modus` (a new record, a deletion). */
    static bool erlaubt(std::uint8_t modus, const TelematikRechte &rechte);
    /** Runs the edit window in `modus` on record `id`; a saved record reads the list again. */
    template <class Edit>
    void zeigeSatz(Edit &edit, std::uint8_t modus, int id, const TelematikRechte &rechte)
    {
        edit.Bearbeitbar = modus != smEdit || rechte.Bearbeiten;
        edit.SetModus(modus);
        if (edit.Execute(id) == 1 && edit.Gespeichert)
            Suche(false);
    }

    THvbConnection *m_connection;
    std::unique_ptr<tuStrukturBaum> m_struktur;

private:
    /** The menu by the rights of the current row. */
    void popupRechte();
    /** "&Neu" and "&Löschen" as the menu and the rights allow. */
    void setzeMenue(const TelematikRechte &rechte);

    const Liste m_liste;
};

/** A devices or assignments overview with its edit window, which keeps its size and place. */
template <class EditWindow>
using TfoTelematikUebersichtMit = OverviewWithEditWindow<TfoTelematikUebersicht, EditWindow, true>;

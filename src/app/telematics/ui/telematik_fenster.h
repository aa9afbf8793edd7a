#pragma once

// What the devices and assignments windows share: the tenant database they fall back on, the
// stamped saving of their records with the outcome, the messages of their checks, and the
// overview frame with its rights from the organisation structure, its column layout, its
// title search and the opening of its edit window.

#include "fo_AbsUebersichtBasis.h"
#include "fo_Geraete_logic.h"
#include "sub_edit_result.h"
#include "tu_hlib.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class THvbConnection;
class tuStrukturBaum;

/** The connection given, else the program's database "dbHVABS". */
THvbConnection *TelematikVerbindung(THvbConnection *connection);
/** A text field of the length `laenge`. */
QLineEdit *TelematikTextfeld(QWidget *parent, const char *name, int laenge);
/** The message of a failed check at its field, which takes the focus. */
void ZeigeTelematikFehler(TfoAbsBasis &window, const GeraeteFehler &fehler);

/** Inserts the record for the window's tenant, stamped with now and the user; the outcome. */
template <class Window, class Table> void InsertMitStempel(Window &window, Table &tabelle)
{
    auto &r = tabelle.Rec;
    r.Mandant = window.Mandant ? window.Mandant->Rec.Mandant : 0;
    r.ErfDatum = r.UpdDatum = Now();
    r.ErfBenutzer = r.UpdBenutzer = window.RecBenutzer.Benutzer.left(8);
    tabelle.InsertSatz();
    TakeSaveResult(window, tabelle);
}

/** Updates the record, stamped with now and the user; the outcome. */
template <class Window, class Table> void UpdateMitStempel(Window &window, Table &tabelle)
{
    tabelle.Rec.UpdDatum = Now();
    tabelle.Rec.UpdBenutzer = window.RecBenutzer.Benutzer.left(8);
    tabelle.UpdateSatz();
    TakeSaveResult(window, tabelle);
}

/** Deletes the window's record; the outcome. */
template <class Window, class Table> void DeleteSatzID(Window &window, Table &tabelle)
{
    tabelle.ID = window.SatzID;
    tabelle.DeleteSatz();
    TakeSaveResult(window, tabelle);
}

/** The base of the devices and assignments overviews of the tenant. */
class TfoTelematikUebersicht : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    ~TfoTelematikUebersicht() override;

    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;

protected:
    explicit TfoTelematikUebersicht(const WindowSession &session, QWidget *parent,
                                    THvbConnection *connection);

    /** Opens the edit window on record `id` in `modus`. */
    virtual void oeffnen(std::uint8_t modus, int id) = 0;

    /** The search's start: the list's state, " and ", the search field `standard` if none. */
    int starte(int standard);
    /** A column title searches in the column's field: `felder[i]` names field `suchfeld(i)`. */
    void sucheNachTitel(std::vector<const char *> felder, std::function<int(int)> suchfeld);
    /** A column of the list: its field and title. */
    struct Spalte
    {
        const char *Feld, *Titel;
    };
    /**
     * The listed columns take their titles and the places from `erste` on; the ID column, or
     * with `nurGelistete` every column not listed, is hidden.
     */
    void ordneSpalten(const std::vector<Spalte> &spalten, int erste, bool nurGelistete);
    /** The rights of the device `geraet` in the active structure for `objekt`; all without one. */
    TelematikRechte geraeteRechte(int geraet, int objekt);
    /** "&Neu" and "&Löschen" as the menu and the rights allow. */
    void setzeMenue(const TelematikRechte &rechte);
    /** Whether the rights allow `modus` (a new record, a deletion). */
    static bool erlaubt(std::uint8_t modus, const TelematikRechte &rechte);
    /** The edit window, made at first with the overview's session. */
    template <class Edit> Edit *editFenster(Edit *&edit)
    {
        if (!edit) {
            edit = new Edit(session(), this, m_connection);
            edit->LoadFormState(true);
        }
        return edit;
    }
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
};

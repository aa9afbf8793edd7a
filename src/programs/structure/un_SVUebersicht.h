#pragma once

// What the structure tree window and the main window decide without widgets: the entries of
// the tree's popup menu, the names of new units, the enabled move buttons, the remote-support
// program and the widths of the status bar panels.

#include <QString>

#include <vector>

struct TRecEinstellungenSV;

/** The rights of object group 40 ("Struktur") the tree window works with. */
struct TSVStrukturRechte
{
    bool Lesen = true;
    bool Einfuegen = true;
    bool Aendern = true;
    bool Loeschen = true;
};

/** The popup menu of the tree for one unit. */
struct TSVStrukturMenue
{
    bool NeuSichtbar = false;
    QString NeuText; ///< "&Neuer Eintrag: " + the name of the next level
    bool LoeschenSichtbar = false;
    bool LoeschenAktiv = false;
    QString LoeschenText; ///< "%s löschen" with the name of the unit's level
    bool ImportAktiv = false;
};

/** The level's name from the settings ("" beyond the ten names). */
QString SVEbenenName(const TRecEinstellungenSV &sv, int ebene);

/** The menu for a unit of the level; `wurzel` for the top unit. Texts are translated. */
TSVStrukturMenue SVStrukturMenue(const TRecEinstellungenSV &sv, const TSVStrukturRechte &rechte,
                                 int ebene, bool wurzel, bool hatKinder);

/**
 * The name of a new unit of the level: "neu: " + the level's name + " " + the raised counter,
 * or "Neue Struktureinheit" above level 9 (the counter unchanged). Translated.
 */
QString SVNeueEinheitName(const TRecEinstellungenSV &sv, int ebene, int &zaehler);

/** The move buttons of one kind. */
struct TSVKnoepfe
{
    bool Zufuegen = false;
    bool AlleZufuegen = false;
    bool Entfernen = false;
    bool AlleEntfernen = false;
};

/**
 * A single move needs a selection in its source list, an all move a source list that is not
 * empty; both need one selected unit and the change right.
 */
TSVKnoepfe SVKnoepfe(bool einheit, bool aendern, int frei, int freiAusgewaehlt, int zugewiesen,
                     int zugewiesenAusgewaehlt);

/**
 * The remote-support program in the program folder: for German (empty language code) the
 * German participant program, else the English one first; empty when neither exists.
 */
QString SVFernwartungsProgramm(const QString &programmOrdner, const QString &sprachcode);

/**
 * The widths of the status bar panels (at least two): width / count each but the last when
 * that is 300 or more, else 300 for the first and the larger of 200 and (width - 300) / 2 for
 * the second; -1 for a panel that keeps its width.
 */
std::vector<int> SVStatusleistenBreiten(int breite, int anzahl);

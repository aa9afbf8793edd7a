#pragma once

// What the control-card windows share: the card-number row with the scope's cards and the
// card overview as picker, the scope a card kind starts with, and the check of the chosen
// card.

#include <QString>

class QCheckBox;
class QComboBox;
class QToolButton;
class QWidget;
class THvbConnection;
class TfoAbsBasis;
struct KontrollkartenAuswahl;

/** The card-number row: the box, the list of the scope's cards and the picker. */
struct ControlCardChoice
{
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *edKartenNr = nullptr;
    QToolButton *sbKartenNr = nullptr;

    /** Makes the controls in `owner`; ticking the box enables the list and the picker. */
    void Build(QWidget *owner);
    /** The list and the picker follow the box. */
    void UpdateEnabled();
    /**
     * The tenant's cards of the scope (`umfang`) with their surnames; with `behalten` the card
     * chosen before stays chosen when listed, else the first is.
     */
    void Fill(THvbConnection *connection, const TfoAbsBasis &window, int umfang, bool behalten);
    /** The card overview of the kind (4 company cards, else control cards) as picker. */
    bool Pick(TfoAbsBasis &window, int kartentyp, THvbConnection *connection);
    /** The chosen card's number. */
    QString Kartennummer() const;
};

/** The list of the scopes "Alle Karten", control cards, company cards, named "cbUmfang". */
QComboBox *BuildControlCardScope(QWidget *owner);
/**
 * Whether the window's user sees local times (the general settings of his tenant), told in
 * the window's status line.
 */
bool ShowControlCardTimeZone(TfoAbsBasis &window, THvbConnection *connection);

/** The scope a card kind starts with: 1 control cards (kind 3), 2 company cards (4), else 0. */
int ControlCardScope(int kartentyp);
/** Checks the selection's card; its messages at the card list; the card's ID in `idKarte`. */
bool CheckControlCard(TfoAbsBasis &window, THvbConnection *connection,
                      const KontrollkartenAuswahl &auswahl, QWidget *feld, int &idKarte);

#pragma once

// What the attestation window reads and decides without a window: the selection check, the
// select of the driver cards with its bound values, the grid of the selected drivers and the
// attestation record that the serial print takes.

#include "fo_TagesprotokollFahrer_logic.h"
#include "qr_AbsBasis.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class THStringGrid;
class THvbConnection;

/** What the selection sheet of the attestation window holds. */
struct AttestationSelection : DriverProtocolSelection
{
    bool NurArchivFahrer = true; ///< only cards under archiving control
    /** Restricts the cards to the user's organisation units; unset: no restriction. */
    ProtocolAccessList ReplaceACL;
};

/**
 * The selection check (messages 368, 082, 083, 121-123); the connection is asked only for the
 * personnel-number sort with a German interface.
 */
std::vector<SelectionError> CheckAttestationSelection(const AttestationSelection &auswahl,
                                                      THvbConnection *connection);

/**
 * The select of the driver cards: the tenant's and the public cards the user may see, narrowed
 * by the ranges,
 * the card list, the groups and the archiving mark, in the chosen order. Every value is bound;
 * the card list enters only as its IDs parsed to integers (a list holding anything else is
 * dropped as a whole), each bound on its own.
 */
ProtocolSelect AttestationSelect(const AttestationSelection &auswahl);

/** The eleven columns of the driver grid: tenant, names, birth, card, licence, since, groups,
 *  personnel number. */
const std::vector<TRecGridColumn> &AttestationColumns();
/** Header row and one empty row with the column captions, kinds and widths. */
void BuildAttestationGrid(THStringGrid &grid);

/**
 * Runs the select and fills the grid one row per card. Everything runs in the caller's thread;
 * Yield is called at most every 250 ms, so that a window can process a click on "Abbrechen"
 * (which calls Cancel); the fill then stops at the next row.
 */
class AttestationDrivers
{
public:
    std::function<void()> Yield;
    /** Position (per cent of the rows read) after each row. */
    std::function<void(int)> Progress;
    void Cancel() { m_abbruch = true; }
    bool Cancelled() const { return m_abbruch; }

    /** False when the select failed; the rows read so far stay in the grid. */
    bool Read(THvbConnection *connection, const AttestationSelection &auswahl, THStringGrid &grid);
    int AnzahlDatensaetze() const { return m_datensaetze; }
    int AnzahlZeilen() const { return m_zeilen; }
    QString Error() const { return m_fehler; }

private:
    bool m_abbruch = false;
    int m_datensaetze = 0;
    int m_zeilen = 0;
    QString m_fehler;
};

/** What the attestation sheet holds besides the drivers. */
struct AttestationEntry
{
    TDateTime DatumVon = 0, DatumBis = 0;
    bool MitUhrzeit = false;
    TDateTime ZeitVon = 0, ZeitBis = 0; ///< times of day
    std::array<bool, 7> Grund{};        ///< the seven reasons, one set
    QString Ort;
    TDateTime Datum = 0;
};

/**
 * The attestation record of the serial print (kind 2): the driver fields stay empty (the
 * report takes them from the grid); without times of day the period runs from 0:00 to
 * 23:59:59.999.
 */
TRecBescheinigung AttestationRecord(const AttestationEntry &eingabe);

#pragma once

#include "un_DTCO_types.h"

#include <QString>

/**
 * Texts and keys of nations, regions and card identifications (Annex IB NationNumeric,
 * NationAlpha, RegionNumeric, FullCardNumber).
 */

/** NationAlpha text of a NationNumeric code: 53..252 and codes without row give "UNK", 0 "". */
QString GetNationText(int code);

/** German country name of a NationNumeric code for nation lists ("na" for 0). */
QString GetNationName(int code);

/** Number of rows of the nation table and the code of row i (for nation lists). */
int GetNationCount();
int GetNationCode(int row);

/** Text of a RegionNumeric code (regions of Spain, 0..17); other codes give "na". */
QString GetRegionText(int code);

/** Printed card identification: "E  /ES12345678901 0 1" style texts, empty without number. */
QString FormatKartenIdent(const TDTCO_Rec_CardIdent &ident);

/**
 * Key under which a card is stored and compared: three-digit nation code, number padded to
 * 14 (driver) or 13 characters, then the indices; empty when the number is empty.
 */
QString GetKartenSchluessel(const TDTCO_Rec_CardIdent &ident);

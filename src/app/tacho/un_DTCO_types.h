#pragma once

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

/**
 * Identification records that vehicle-unit and card files share (EU Regulation 3821/85
 * Annex IB: FullCardNumber, VehicleRegistrationIdentification, Name/Address, Certificate).
 * Texts are already decoded; raw bytes are kept where a view shows them as hexadecimal.
 */

/** Date-time: days since 30.12.1899, the fraction being the time of day. */
using TDTCODateTime = TDateTime;

/** A FullCardNumber (Annex IB 2.73): card type, issuing nation, number and its indices. */
struct TDTCO_Rec_CardIdent
{
    std::int32_t Kartentyp = 0;
    std::int32_t Nation = 0;
    QString Nummer;
    QString Folgeindex;       // one character, empty for driver cards
    QString Ersatzindex;      // one character
    QString Erneuerungsindex; // one character

    bool operator==(const TDTCO_Rec_CardIdent &) const = default;
};

/** A vehicle: VIN and VehicleRegistrationIdentification (Annex IB 2.112, 2.114). */
struct TDTCO_Rec_VehicleIdent
{
    QString VIN;
    std::int32_t Nation = 0;
    std::int32_t Codepage = 0;
    QString Kennzeichen;
};

/** A name and an address, each an Annex IB Name (code page byte and 35 characters). */
struct TDTCO_Rec_Adressdata
{
    std::int32_t Codepage = 0; // code page of the address (the later of the two read)
    QString Name;
    QString Adresse;
    QString NameHex;
    QString AdresseHex;
};

/** A Certificate (Annex IB 2.41): 194 bytes and their hexadecimal text. */
struct TDTCO_Rec_Certificate
{
    QByteArray Daten;
    QString Hex;
};

/** VuDownloadActivityData (Annex IB 2.195). */
struct TDTCO_Rec_DownloadActivityData
{
    TDTCODateTime Downloadzeit = 0;
    TDTCO_Rec_CardIdent Karte;
    std::int32_t Codepage = 0;
    QString Firma;
    QString FirmaHex;
};

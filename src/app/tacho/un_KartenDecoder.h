#pragma once

#include "un_DTCO_types.h"
#include "upCodepage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

/**
 * Decoders of Annex IB data types shared by the card and vehicle-unit parsers: text in a
 * tachograph code page, Name, ExtendedSerialNumber, BCD numbers and dates, 3-byte odometers.
 */

/** ExtendedSerialNumber (Annex IB 2.72) as decoded by DecodeExtendedSerialNumber. */
struct TCard_ExtendedSerialNumberEncoded
{
    std::int32_t SerialNumber = 0;
    std::int16_t Month = 0;
    std::int16_t Year = 0; // two digits
    std::uint8_t EquipmentType = 0;
    QString EquipmentTypeText;
    QString ManufacturerName;
};

/**
 * Decodes 8 bytes of an ExtendedSerialNumber into the record. Fields whose value has no
 * text (equipment type above 7, unknown manufacturer) keep their previous text. Inputs
 * shorter than 8 bytes leave the record unchanged.
 */
void DecodeExtendedSerialNumber(const QByteArray &bytes, TCard_ExtendedSerialNumberEncoded &rec);

/** Text of an equipment type 0..7 (translated), empty for other values. */
QString EquipmentTypeText(int type);

/** Manufacturer name of an Annex IB ManufacturerCode, empty when unknown. */
QString ManufacturerName(int code);

/** Hexadecimal digits of the value, lowest first, read as decimal digits (0x1234 -> 1234). */
std::int64_t BcdToInt(std::uint32_t value);

/**
 * The big-endian 3-byte number held in the lowest three bytes of a value read in machine
 * (little-endian) order: swaps the lowest and the third byte and drops the highest byte.
 */
std::uint32_t SwapInt24(std::uint32_t value);

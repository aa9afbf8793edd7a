#pragma once

// The preset an opener hands to a protocol, disposition or evaluation window before showing it.

#include <QString>

#include <cstdint>

/**
 * The preset of the protocol and evaluation windows: the record number of a card or vehicle,
 * the period (date-times) and a text (the printer of the automatic print).
 */
struct TRecVorgabenListenauswahl
{
    std::int32_t ID = 0;
    double DatumVon = 0;
    double DatumBis = 0;
    QString Text;
};

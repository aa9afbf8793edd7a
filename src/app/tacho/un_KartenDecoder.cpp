/*
 * Turns raw values of tachograph records into numbers and texts. DecodeExtendedSerialNumber splits
 * eight bytes into the record's fields and takes its texts from the two look-ups above it. The
 * functions share only constant tables, so they can be called in any order.
 */
#include "un_KartenDecoder.h"

#include "tachotexts_p.h"

#include <array>

namespace {

struct TManufacturer
{
    int code;
    const char *name;
};

// Annex IB 2.94 ManufacturerCode, the codes this system names.
constexpr TManufacturer ManufacturerTable[] = {
    {0x10, "ACTIA"},      {0x40, "Giesecke & Devrient GmbH"},
    {0x41, "GEM plus"},   {0x80, "OSCARD"},
    {0xA0, "SETEC"},      {0xA1, "SIEMENS VDO"},
    {0xA2, "STONERIDGE"}, {0xAA, "TACHOCONTROL"},
};

constexpr const char *EquipmentTypeTexts[] = {
    "reserviert",        "Fahrerkarte",     "Werkstattkarte",  "Kontrollkarte",
    "Unternehmenskarte", "Herstellerkarte", "Fahrzeugeinheit", "Bewegungssensor",
};

} // namespace

QString EquipmentTypeText(int type)
{
    // The position in the table is the type itself, so entries must not be reordered.
    if (type < 0 || type >= int(std::size(EquipmentTypeTexts)))
        return {};
    return TachoTr(EquipmentTypeTexts[type]);
}

QString ManufacturerName(int code)
{
    for (const TManufacturer &m : ManufacturerTable) {
        if (m.code == code)
            return QString::fromUtf8(m.name);
    }
    return {};
}

void DecodeExtendedSerialNumber(const QByteArray &bytes, TCard_ExtendedSerialNumberEncoded &rec)
{
    if (bytes.size() < 8)
        return;
    // The cast prevents sign extension where char is signed: byte 0x80 must count as 128 in the
    // shifts below.
    const auto at = [&bytes](int i) { return static_cast<unsigned char>(bytes.at(i)); };
    rec.SerialNumber =
        static_cast<std::int32_t>((std::uint32_t(at(0)) << 24) | (std::uint32_t(at(1)) << 16) |
                                  (std::uint32_t(at(2)) << 8) | at(3));
    // MonthYear: BCD word MMYY.
    rec.Month = std::int16_t((at(4) >> 4) * 10 + (at(4) & 0x0F));
    // Each half byte is one decimal digit: 0x12 gives 12.
    rec.Year = std::int16_t((at(5) >> 4) * 10 + (at(5) & 0x0F));
    rec.EquipmentType = at(6);
    const QString typeText = EquipmentTypeText(rec.EquipmentType);
    if (rec.EquipmentType < 8)
        rec.EquipmentTypeText = typeText;
    const QString manufacturer = ManufacturerName(at(7));
    if (!manufacturer.isEmpty())
        rec.ManufacturerName = manufacturer;
}

std::int64_t BcdToInt(std::uint32_t value)
{
    std::int64_t result = 0;
    std::int64_t factor = 1;
    // For 0x1234 the sum grows 4, 34, 234, 1234. Half bytes above 9 are not refused: 0x1A gives
    // 20.
    while (value != 0) {
        result += std::int64_t(value & 0x0F) * factor;
        factor *= 10;
        value >>= 4;
    }
    return result;
}

std::uint32_t SwapInt24(std::uint32_t value)
{
    // 0x563412 becomes 0x123456, the middle byte stays in place.
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

/*
 * Turns an index into a German display text from one of three fixed tables. The public functions
 * each hold their own table and share one bounds-checked lookup, which returns an empty string for
 * an index outside the table.
 */
#include "un_TexteSK.h"

#include <array>

namespace {

// The table size comes from the array type, so a table can grow without a change here.
template <std::size_t N> QString aus(const std::array<const char *, N> &tabelle, int index)
{
    // The test for negative values comes first, as the cast to the unsigned type would turn -1
    // into a huge index.
    if (index < 0 || std::size_t(index) >= N)
        return QString();
    return QString::fromUtf8(tabelle[std::size_t(index)]);
}

} // namespace

QString KartenartTextSK(int index)
{
    static constexpr std::array<const char *, 4> t = {"Fahrerkarte", "Werkstattkarte",
                                                      "Kontrollkarte", "Unternehmenskarte"};
    return aus(t, index);
}

QString DownloadStatusTextSK(int index)
{
    static constexpr std::array<const char *, 5> t = {"n/a", "Warten auf Fahrzeugeinheit",
                                                      "Warten auf Antwort", "Information",
                                                      "Daten empfangen"};
    return aus(t, index);
}

QString DownloadFehlerTextSK(int index)
{
    static constexpr std::array<const char *, 8> t = {
        "",
        "Fahrzeugeinheit antwortet nicht",
        "Daten der Fahrzeugeinheit fehlerhaft (Checksum-Error)",
        "Falsche Daten von der Fahrzeugeinheit erhalten",
        "Falsche Antwort von der Fahrzeugeinheit erhalten",
        "Ausgabedatei für die ausgelesenen Daten konnte nicht angelegt werden",
        "Ausgabedatei konnte nicht geschrieben werden",
        "Die eingestellte Schnittstelle kann nicht geöffnet werden"};
    return aus(t, index);
}

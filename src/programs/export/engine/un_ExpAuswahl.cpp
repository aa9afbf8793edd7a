/*
 * Picks the range on the selection page a variant uses: 6 has the driver page, 3 only a date
 * range, 5 none, and every other number falls to the general page.
 */
#include "un_ExpAuswahl.h"

const ExportNameRange &NameRangeOf(const ExportSelection &s, int variante)
{
    // Static, because a reference to it is returned; its on stays false.
    static const ExportNameRange none;
    if (variante == 6)
        return s.driver.name;
    if (variante == 3 || variante == 5)
        return none;
    return s.general.name;
}

const ExportTextRange &CardRangeOf(const ExportSelection &s, int variante)
{
    static const ExportTextRange none;
    if (variante == 6)
        return s.driver.cardNumber;
    if (variante == 3 || variante == 5)
        return none;
    return s.general.cardNumber;
}

const ExportDateRange &DateRangeOf(const ExportSelection &s, int variante)
{
    static const ExportDateRange none;
    if (variante == 6)
        return s.driver.date;
    if (variante == 3)
        return s.tervo.date;
    if (variante == 5)
        return none;
    return s.general.date;
}

#pragma once

#include "UpPXML.h"

#include <QString>

namespace UpPXML {

/**
 * Reads "dd/mm/yyyy hh:nn:ss" (exactly 19 characters, "/" at positions 3 and 6, a blank at 11,
 * ":" at 14 and 17) as a date-time (days since 30.12.1899). Any other layout gives 0 with `ok`
 * true; digits that are no number or no existing moment give 0 with `ok` false.
 */
double XMLStrToDateTime(const QString &text, bool *ok = nullptr);
/** Writes a date-time as "dd/mm/yyyy hh:nn:ss". */
QString DateTimeToXMLStr(double dateTime);

} // namespace UpPXML

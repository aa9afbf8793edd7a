#pragma once

// The bound values of the rebooking's statements (shared by its two units).

#include "HvbMain.h"

#include <QVariant>

#include <utility>
#include <vector>

namespace RebookingSql {

/** A bound value: integers and texts as they are, dates as readings. */
struct Wert
{
    Wert(int v) : Value(v) {}
    Wert(const QString &v) : Value(v) {}
    static Wert Datum(double d)
    {
        Wert w(0);
        w.Value = HvbMain::DateTimeToReading(d);
        return w;
    }
    QVariant Value;
};
using Werte = std::vector<std::pair<const char *, Wert>>;

inline void binde(THvbQuery &q, const Werte &werte)
{
    for (const auto &[name, wert] : werte)
        q.ParamByName(QString::fromLatin1(name)).SetValue(wert.Value);
}

} // namespace RebookingSql

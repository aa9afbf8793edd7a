#pragma once

// The bound values of the rebooking's statements (shared by its two units).

#include "HvbMain.h"

#include <QStringList>
#include <QVariant>

#include <functional>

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

class THvbConnection;
class tuBenutzer;
class tuMandant;

namespace RebookingSql {

/** What the copy of a vehicle's downloads did. */
struct DownloadCopy
{
    bool Ok = false;
    QString Fehler;
    int Ausgewaehlt = 0;
    int Importiert = 0;
    /** The files the import placed in the target's archive directory. */
    QStringList Angelegt;
};

/**
 * Archives the vehicle's downloads of the days from `abDatum` on a second time into the target
 * tenant: copies them into the user's work folder and runs the batch import on them; protocol
 * lines go to `zeile`. Succeeds when nothing was to copy or at least one file was archived.
 */
DownloadCopy CopyVehicleDownloads(THvbConnection *connection, const tuBenutzer &benutzer,
                                  tuMandant &ziel, int archivModus, int fahrzeugId, double abDatum,
                                  const std::function<void(const QString &, bool)> &zeile,
                                  const std::function<bool()> &abbruch,
                                  const std::function<void(int stand, int anzahl)> &fortschritt);

/** Copies of the whitelist rows of the registration for the target; the number copied. */
int CopyWhitelistRows(THvbConnection *connection, int aktMandant, int neuMandant,
                      const QString &regNr, const QString &vin);
/**
 * Copies of the vehicle's chart-disc headers from `abDatum` on for the target vehicle, each only
 * when the target has none of the same begin and end; the number copied.
 */
int CopyDiscHeaders(THvbConnection *connection, int aktMandant, int fahrzeugId, double abDatum,
                    int neuMandant, int zielFahrzeug);

} // namespace RebookingSql

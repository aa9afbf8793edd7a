/*
 * Prepares an automatic print without printing. GetTerminalEndung returns the extension with its
 * dot, which is the form GetTerminalDrucker expects before it looks up the printer. AutoDruckTage
 * stands apart and works from its arguments alone.
 */
#include "un_AutoDruck.h"

#include "HvbMain.h"
#include "main_connection.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"

#include <QFileInfo>

#include <algorithm>

QString GetTerminalEndung(const QString &dateiname)
{
    // Backslashes are turned first, so a Windows path is split correctly on any platform.
    QString name =
        QFileInfo(QString(dateiname).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    const qsizetype letzte = name.lastIndexOf(QLatin1Char('.'));
    if (letzte < 0)
        return {};
    // Cutting the last extension lets the same search find the one before it: "ABC.T01.DDD"
    // becomes "ABC.T01", which gives ".T01".
    name.truncate(letzte);
    const qsizetype zweite = name.lastIndexOf(QLatin1Char('.'));
    return zweite < 0 ? QString() : name.mid(zweite);
}

bool GetTerminalDrucker(const QString &terminal, QString &drucker, THvbConnection *connection)
{
    drucker.clear();
    if (terminal.size() <= 1 || !terminal.startsWith(QLatin1Char('.')))
        return false;
    tuTerminal tabelle(ConnectionOrMain(connection));
    if (tabelle.FindSatz({QStringLiteral("Terminal")}, {terminal.mid(1)}) <= 0)
        return false;
    drucker = tabelle.Rec.AssociatedPrinter;
    return !drucker.isEmpty();
}

// With today 46000, a last print on 45000 and 62 days allowed, the start moves up to 46000 - 61 =
// 45939, which gives 62 days including today.
std::vector<AutoDruckTag> AutoDruckTage(TDateTime letzterDruck, TDateTime jetzt, int hoechstens)
{
    std::vector<AutoDruckTag> tage;
    const TDateTime heute = DateOnly(jetzt);
    TDateTime tag = letzterDruck > 0 ? DateOnly(letzterDruck) : heute;
    if (tag > heute || hoechstens <= 0)
        return tage;
    // A card unprinted for a long time prints its most recent days, not a year of pages.
    tag = std::max(tag, heute - (hoechstens - 1));
    for (; tag <= heute; tag += 1)
        tage.push_back({tag, tag + EndOfDayTime()});
    return tage;
}

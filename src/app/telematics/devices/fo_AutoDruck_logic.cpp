#include "fo_AutoDruck_logic.h"

#include "tu_Karten.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"

QString CheckAutoDruckSerien(const QDateTime &datum, const QDateTime &now)
{
    if (datum.isValid() && datum > now)
        return QStringLiteral("(331) Das Datum des letzten Ausdruckes liegt in der Zukunft !");
    return {};
}

AutoDruckLauf RunAutoDruckSerienEdit(THvbConnection *connection, const QList<int> &ids,
                                     const AutoDruckSerienAenderung &aenderung,
                                     const QDateTime &now, const std::function<bool()> &abort)
{
    AutoDruckLauf lauf;
    lauf.Protokoll << QStringLiteral("aktualisierte Fahrer:");
    tuKarten karten(connection);
    for (const int id : ids) {
        if (abort && abort())
            break;
        karten.ID = id;
        karten.ReadSatz();
        if (karten.GetFehlercode() != 0)
            continue;
        if (aenderung.DatumModus == 1)
            karten.Rec.LtzAutoDruck = QDateTimeToDateTime(aenderung.Datum);
        if (aenderung.AutoEnable == 1 || aenderung.AutoEnable == 2) {
            karten.Rec.AutoDruckEnabled = aenderung.AutoEnable == 1 ? 1 : 0;
            if (aenderung.AutoEnable == 1 && karten.Rec.LtzAutoDruck == 0)
                karten.Rec.LtzAutoDruck = QDateTimeToDateTime(now);
        }
        karten.UpdateSatz();
        if (karten.GetFehlercode() != 0) {
            lauf.Fehler = karten.GetFehlertext();
            lauf.Protokoll
                << QStringLiteral("--> Fehler bei der Aktualisierung: %1").arg(lauf.Fehler);
            return lauf;
        }
        lauf.Protokoll << QStringLiteral("  %1, %2").arg(karten.Rec.Nachname, karten.Rec.Vorname);
        ++lauf.Anzahl;
    }
    lauf.Protokoll << QString() << QStringLiteral("%1 Fahrer aktualisiert.").arg(lauf.Anzahl);
    return lauf;
}

QString CheckPrinterAssociation(const QStringList &printers, bool deletePrinter)
{
    if (printers.isEmpty() && !deletePrinter)
        return QStringLiteral("(332) Es steht kein installierter Drucker zur Auswahl !");
    return {};
}

AutoDruckLauf RunPrinterAssociation(THvbConnection *connection, const QList<int> &ids,
                                    const QString &printer, bool deletePrinter,
                                    const std::function<bool()> &abort)
{
    AutoDruckLauf lauf;
    lauf.Protokoll << QStringLiteral("aktualisierte Terminals:");
    const QString neu = deletePrinter ? QString() : printer;
    tuTerminal terminals(connection);
    for (const int id : ids) {
        if (abort && abort())
            break;
        terminals.ID = id;
        terminals.ReadSatz();
        if (terminals.GetFehlercode() != 0)
            continue;
        if (terminals.Rec.AssociatedPrinter != neu) {
            terminals.Rec.AssociatedPrinter = neu;
            terminals.UpdateSatz();
            if (terminals.GetFehlercode() != 0) {
                lauf.Fehler = terminals.GetFehlertext();
                lauf.Protokoll
                    << QStringLiteral("--> Fehler bei der Aktualisierung: %1").arg(lauf.Fehler);
                return lauf;
            }
        }
        lauf.Protokoll << QStringLiteral("  %1").arg(terminals.Rec.TerminalBez);
        ++lauf.Anzahl;
    }
    lauf.Protokoll << QString()
                   << QStringLiteral("%1 Druckerzuordnungen aktualisiert.").arg(lauf.Anzahl);
    return lauf;
}

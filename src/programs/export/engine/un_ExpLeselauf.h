#pragma once

// The reading of one export run without its window: the day, chart-disc and corrected-data
// selects of the variant, opened and walked row by row into the run's event list, with the
// protocol lines of each select, the cancel request and the message processing of the window
// at most every 250 ms.

#include "un_ExpArchivLeser.h"
#include "un_ExpAuswahlSQL.h"
#include "un_ExpEreignisse.h"
#include "un_ExpTachoKm.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class THvbConnection;
class TObjSonstigeZeiten;
class THvbQuery;

namespace DrovanaExp {

class ExportLeselauf
{
public:
    explicit ExportLeselauf(THvbConnection *verbindung);
    ~ExportLeselauf();
    ExportLeselauf(const ExportLeselauf &) = delete;
    ExportLeselauf &operator=(const ExportLeselauf &) = delete;

    ExportQueryContext Kontext;
    ExportSelection Auswahl;
    /** The card files of the day rows and the run's export keys. */
    ExportArchivLeser Leser;
    ExportEventList Ereignisse;
    QStringList ExportSchluessel;

    /** True when the run is to stop; tested before every row. */
    std::function<bool()> Abbruch;
    /** The window's message processing; called at most every 250 ms. */
    std::function<void()> Pumpe;
    /** A protocol line. */
    std::function<void(const QString &)> Protokoll;

    /** Rows read by the selects of the run (the sum of their row counts). */
    int AnzahlGelesen = 0;

    /** The day rows of the tenant (0: as the page chooses). False when the select failed. */
    bool LeseTage(int mandant);
    /** The chart-disc events of the tenant. */
    bool LeseSchaublaetter(int mandant);
    /** The corrected digital data of the tenant. */
    bool LeseEditDigitaleDaten(int mandant);

    /**
     * The active vehicles of the mileage export, each with its starting value for the month;
     * sortierung is the sort entry of the page.
     */
    bool LeseFahrzeuge(const TachoKmMonat &monat, int sortierung);

    /** Empties the events and the export keys (the grid is cleared with them). */
    void Clear();
    /** The text of the last failing select. */
    const QString &Fehlertext() const { return m_fehler; }

    /** A chart-disc event row (variants 1, 2, 3 and 6). */
    void UebernehmeSchaublatt(const THvbQuery &query);
    /** The other times of a day row's card and day (record kind 400). */
    void LadeSonstigeZeiten(const THvbQuery &query);
    /**
     * A day row of the day protocol: the row's vehicle-unit file loaded and the vehicle's
     * events of the row's day taken, filtered by the card times, the co-driver box and the
     * name and card-number ranges of the page.
     */
    void takeVehicleDay(const THvbQuery &query);
    /** A corrected-data row (card columns). */
    void UebernehmeEditDigitaleDaten(const THvbQuery &query);

private:
    bool Lies(ExportSelect art, int mandant, const QString &label, const QString &einheit,
              const std::function<void(const THvbQuery &)> &zeile, bool mitBreite = true);
    void Pumpen();

    THvbConnection *m_verbindung;
    std::unique_ptr<TObjSonstigeZeiten> m_sonstigeZeiten;
    QElapsedTimer m_takt;
    QString m_fehler;
};

} // namespace DrovanaExp

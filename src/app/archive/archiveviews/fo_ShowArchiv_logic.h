#pragma once

// The calendar of one card or vehicle without its window: one row per month of the period, 31
// day columns, the cells filled from the six loaders through day objects, the deadline marks
// and the check of the period.

#include "un_ArchivAnzeige.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;

/**
 * The cells of the calendar. Row 0 is the title row, rows 1 .. n the months of the period;
 * column 0 the month, column 1 hidden, columns 2 .. 32 the days 1 to 31.
 */
class TArchivKalender
{
public:
    static constexpr int Spalten = 33;

    /** Rebuilds the grid for the months of the period; every cell and day object is reset. */
    void Aufbauen(double von, double bis);

    /** The period as entered (marks are placed only inside it). */
    double Von() const { return m_von; }
    double Bis() const { return m_bis; }
    /** First day of the start month at 00:00; last day of the end month at 23:59:59.999. */
    double VonDatum() const;
    double BisDatum() const;

    /** Title row included. */
    int Zeilen() const { return int(m_monate.size()) + 1; }
    QString MonatText(int zeile) const;
    /** True for a cell of an existing day. */
    bool IstTag(int zeile, int spalte) const;
    /** The day of a cell at 00:00; 0 when the cell is no day. */
    double Datum(int zeile, int spalte) const;
    /** The cell of a date; false when it lies outside the grid. */
    bool ZelleVon(double datum, int &zeile, int &spalte) const;

    TArchivZelle *Zelle(int zeile, int spalte);
    const TArchivZelle *Zelle(int zeile, int spalte) const;

    /** Adds one day piece to the cell of its begin (none outside the grid). */
    void AddTeil(const TRecTagesdaten &teil);
    /** Splits a record into day pieces and adds each. */
    void AddSatz(const TRecTagesdaten &satz);
    /** Places the marks that lie inside the period, in their order. */
    void MarkiereTermine(const std::vector<ArchivAnzeige::TMarke> &marken);

private:
    double m_von = 0;
    double m_bis = 0;
    std::vector<double> m_monate; ///< first day of each month
    std::vector<std::vector<TArchivZelle>> m_zellen;
};

/** The settings and data a load of the calendar works with. */
struct TArchivKalenderParameter
{
    TRecAnzeigedaten Daten;
    int Mandant = 0;
    bool Lokal = false;
    int Speichermodus = 0; ///< 1 and 2: archive files are stored in the database as well
    int VorlaufKartenablauf = 0;
    int VorlaufNeukalibrierung = 0;
};

/** Runs the six loaders of the calendar on a connection. */
class TArchivKalenderLader
{
public:
    explicit TArchivKalenderLader(THvbConnection *connection);
    ~TArchivKalenderLader();

    /** Copies of stored files; owned by the caller, may be null. */
    ArchivAnzeige::TTempKopien *Kopien = nullptr;
    /** Called with the percentage of rows done of the running query. */
    std::function<void(int)> Fortschritt;

    /** Fills the calendar; false with the database's message in Fehler. */
    bool loadData(const TArchivKalenderParameter &p, TArchivKalender &kalender);

    bool SDateienGefunden = false;
    QString Fehler;

private:
    THvbConnection *m_connection;
};

namespace ShowArchiv {

/** The lead days of the ">" mark and hint of a view. */
int Vorlauf(const TArchivKalenderParameter &p);

/**
 * The check of the period: (050) at the start date when the end lies before the start, else
 * (051) at the end date when it covers more than 36 calendar months. Empty when it passes;
 * `feld` receives 0 for the start and 1 for the end date.
 */
QString checkPeriod(double von, double bis, int &feld);

/** The default period: from the month of the day 180 days before today, 24 months on. */
void StandardPeriode(double heute, double &von, double &bis);
/** The period around one day: the months 180 days before to 180 days after it. */
void PeriodeUm(double datum, double &von, double &bis);

/** The header texts of a view: kind of record, key caption and name caption. */
struct TKopf
{
    QString Bereich;
    QString Info1Caption;
    QString Info1Text; ///< trimmed, preceded by a blank
    QString Info2Caption;
    QString Info2Text;
};
TKopf Kopf(const TRecAnzeigedaten &d);

} // namespace ShowArchiv

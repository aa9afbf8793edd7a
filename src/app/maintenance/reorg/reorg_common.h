#pragma once

// What the data reorganisations share: the protocol writer, the driver and vehicle ranges with
// their checks, the entries of the range boxes, the question before a run and the logbook.

#include "access_list.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class THvbConnection;
class THvbQuery;

/** The driver or vehicle range of a reorganisation. */
struct ReorgRange
{
    enum class Kind { None, Driver, Vehicle };
    Kind Art = Kind::None;
    QString VonNachname, VonVorname, BisNachname, BisVorname;
    QString VonRegNr, BisRegNr;

    /** The name keys (as Karten.NachVorname is stored) of the two drivers. */
    QString VonName() const;
    QString BisName() const;
    /** "Nachname, Vorname", or the surname alone without a first name. */
    static QString NameText(const QString &nachname, const QString &vorname);
};

/** One message of a range check and the object name of the control it names. */
struct ReorgCheckError
{
    QString Text;
    QString Control;
};

/** The checks (082) and (091) of an active range. */
std::vector<ReorgCheckError> CheckReorgRange(const ReorgRange &range);
/** (050) when a period is active and its end lies before its start. */
std::vector<ReorgCheckError> CheckReorgPeriod(bool aktiv, double von, double bis,
                                              const QString &control);

/**
 * The protocol of a run. Two writers: the stamped writer of the digital data, the chart discs
 * and the rebuild ("dd/mm/yyyy hh:nn:ss" before every non-empty line, error lines prefixed
 * "Fehler!" and marking the run), and the writer of the other times and licence checks (a stamp
 * in the configured format only when asked, error lines prefixed but not marking the run).
 */
class ReorgProtocol
{
public:
    /** The clock of the stamps; tests set a fixed one. */
    std::function<double()> Now;
    /** Called after every change of the lines. */
    std::function<void()> Changed;

    /** The stamped writer: one line, translated. */
    void Add(const QString &text, bool error = false);
    /** The writer with switches: one line, translated. */
    void AddLine(const QString &text, bool stamp, bool error = false);
    /** An untranslated line as it is (header lines the caller built). */
    void AddRaw(const QString &text);
    /** The last line becomes the stamp in the configured format, a blank and the text. */
    void ReplaceLast(const QString &text);
    void Clear();

    bool ErrorFlag() const { return m_error; }
    void ClearErrorFlag() { m_error = false; }
    /** Marks the run as failed without a line. */
    void MarkError() { m_error = true; }
    const QStringList &Lines() const { return m_lines; }
    /** Writes the lines into dir/name, replacing an earlier file; false when it failed. */
    bool Save(const QString &dir, const QString &name) const;

private:
    double now() const;
    void changed();

    QStringList m_lines;
    bool m_error = false;
};

/** An entry of a driver range box. */
struct ReorgDriverEntry
{
    int ID = 0;
    QString Nachname, Vorname;
};

/** An entry of a vehicle range box. */
struct ReorgVehicleEntry
{
    int ID = 0;
    int RegLand = 0;
    QString RegNr;
};

/** The drivers of the tenant and the shared cards, by name key, as the access list allows. */
std::vector<ReorgDriverEntry> LoadReorgDrivers(THvbConnection *connection, int mandant,
                                               const AccessListFilter &acl = {});
/** The vehicles of the tenant by registration, as the access list allows. */
std::vector<ReorgVehicleEntry> LoadReorgVehicles(THvbConnection *connection, int mandant,
                                                 const AccessListFilter &acl = {});

/** The question (110); true for Yes. */
bool ConfirmReorganisation();

/** A logbook entry of the reorganisations: area "DATAREORG", level 0. */
bool WriteReorgLogbuch(THvbConnection *connection, int mandant, const QString &benutzer,
                       const QString &text);

/** `PadRight` with "." to the width, translated first. */
QString ReorgLabel(const QString &text, int width);

/** The criteria and header texts that every reorganisation run of a tenant's rows takes. */
struct ReorgCriteria
{
    int Mandant = 0;
    QString MandantName, Benutzer, ProgramDirectory;
    ReorgRange Range;
    bool Zeitraum = false;
    double VonDatum = 0, BisDatum = 0;
    /** Captions of the window for the head of the protocol and the logbook. */
    QString Caption, VorgabenCaption, ZeitraumCaption;
    QString VonLabel = QStringLiteral("von"), BisLabel = QStringLiteral("bis");
    QString VonDatumText, BisDatumText;
};

/** The IDs (column ID) of the rows of the opened select, which is closed after. */
std::vector<int> ReorgIDs(THvbQuery &query);
/** Counts the record step just run on `table`: into `erledigt` without error, else `fehler`. */
template <class Table> void ZaehleReorgSchritt(const Table &table, int &erledigt, int &fehler)
{
    if (table.GetFehlercode() == 0)
        ++erledigt;
    else
        ++fehler;
}

/** Binds the range's parameters (VonName/BisName or VonRegNr/BisRegNr) to a query. */
void BindReorgRange(THvbQuery &query, const ReorgRange &range);
/**
 * Binds VonDatum and BisDatum: the days of the period (the whole of the last one) when
 * `zeitraum` is set, else every date.
 */
void BindReorgPeriod(THvbQuery &query, bool zeitraum, double von, double bis);

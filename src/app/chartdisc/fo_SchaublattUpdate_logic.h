#pragma once

// The check and the update of the two chart-disc tables, without a window: discs without
// activities, activities without a disc, discs whose period differs from their activities',
// pictures to delete, and the take-over of discs from a table of an older layout. Every step
// writes protocol lines; the update runs inside one transaction.

#include "tu_hlib.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>

class TfoAbsDMBasis;
class THvbConnection;

/** The count of one year: twelve months and the total. */
struct TJahresstatistik
{
    int Jahr = 0;
    int Monate[12] = {};
    int Gesamt = 0;
};

/**
 * One check or update of the chart-disc tables on a connection. The data module, when given,
 * compacts the embedded database after an update.
 */
class SchaublattUpdateRun
{
public:
    /** Status kinds: 1 idle, 2 selecting, 3 working, 4 updated, 9 failed. */
    enum Statusart {
        StatusRuhe = 1,
        StatusSelektieren = 2,
        StatusArbeitet = 3,
        StatusErfolg = 4,
        StatusFehler = 9
    };

    explicit SchaublattUpdateRun(THvbConnection *connection, TfoAbsDMBasis *dm = nullptr);

    QString Caption;
    /** Where "SchaublattUpdate.log" is written. */
    QString ProgrammVerzeichnis;
    int Mandant = 0;
    QString Benutzer;

    // The choices of the window.
    bool AllesProtokollieren = true;   ///< "Alles protokollieren", else only faulty data
    bool DatenbankKomprimieren = true; ///< embedded database only
    bool DeleteSB = false;             ///< delete the disc pictures
    bool DeleteOldTables = true;       ///< drop the tables of an older layout
    bool InsertFromOldSBKopf = true;   ///< take discs over from an older disc table
    bool CheckZeitraum = false;        ///< compare the periods of discs and activities

    /** Set by "Abbrechen": every loop ends before its next row. */
    bool Abbruch = false;

    std::function<void(int art, const QString &text)> OnStatus;
    /** Rows done of all rows of the current step. */
    std::function<void(int erledigt, int gesamt)> OnFortschritt;
    /** Gives the window a chance to process pending events (at most every 250 ms). */
    std::function<void()> OnNachrichten;
    /** Called with each protocol line added. */
    std::function<void(const QString &)> OnZeile;

    /** The check; true when it ran to its end without error and was not cancelled. */
    bool Pruefen();
    /** The update; true when it was committed. */
    bool Aktualisieren();

    const QStringList &Protokoll() const { return m_protokoll; }
    /** The counters of the last step by their protocol word ("mit Tätigkeiten", ...). */
    int Zaehler(const QString &name) const;

private:
    struct MitOhneTexte;

    void Zeile(const QString &text);
    void Status(int art, const QString &text);
    void Fortschritt(int erledigt, int gesamt);
    void AddJahresstatistik(TDateTime datum);
    void ProtokollJahresstatistik();
    bool HatTaetigkeiten(int id);
    QStringList AlteTabellen() const;
    void checkOldTable(const QString &tabelle, bool uebernehmen, int &nichtEingefuegt);
    /**
     * Runs a step that sorts rows into those with and those without a partner: its title, the
     * row loop `schritt` (counting into `anzahl`) and its summary, also when the loop throws.
     */
    void MitOhneSchritt(const MitOhneTexte &texte, bool loeschen,
                        const std::function<void(int &anzahl)> &schritt);
    void checkChartDiscs(bool loeschen);
    void checkActivities(bool loeschen);
    void checkTimeSpan(bool aktualisieren);
    bool UebernehmeSchaublatt(const QVariantMap &zeile);
    bool WriteLogbuch(const QString &text, int stufe);

    THvbConnection *m_connection;
    TfoAbsDMBasis *m_dm;
    QStringList m_protokoll;
    std::map<int, TJahresstatistik> m_jahre;
    std::map<QString, int> m_zaehler;
    qint64 m_letzteNachricht = 0;
};

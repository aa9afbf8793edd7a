#pragma once

// The archive overview without its window: the rows of an area (vehicles, driver cards,
// workshop cards) with their row records and pages, the month grid with five days on each side,
// the deadline marks, the day cells from the six day-data queries, the selection check and the
// search.

#include "un_ArchivAnzeige.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class SqlDialect;
class THvbConnection;
class THvbQuery;

/** The row record of a grid row. */
struct TObjStammsatz
{
    std::int32_t Bereich = -1;
    std::int32_t ID = -1;
    QString Schluessel;
    QString Bezeichnung;
    std::int32_t Mandant = 0;
    bool ArchivPruefung = false;
    double TerminDatum = 0;
    std::int32_t Vorlauf = 0;
    double LetzteAktivitaet = 0;
    double ArchivFaellig = 0;
};

/** The page record of a page tab. */
struct TObjStammsatzSeite
{
    std::int32_t ID = -1;
    QString Bezeichnung;
};

/** One grid row: the display name, the row record and the cells (indexed by column). */
struct TUebersichtZeile
{
    QString Name;
    std::unique_ptr<TObjStammsatz> Satz;
    std::vector<TArchivZelle> Zellen;
};

/**
 * The grid of the overview. Row 0 is the header (`Zeilen` holds the data rows, grid row r is
 * Zeilen[r - 1]); column 0 the name, column 1 hidden, columns 2 .. the days from five days
 * before the month to five days after it.
 */
class TArchivUebersichtGitter
{
public:
    /** Sets the month to the first day of the date's month. */
    void SetMonat(double datum);
    double Monat() const { return m_monat; }
    int Tage() const { return m_tage; }
    /** Days of the month + 12. */
    int Spalten() const { return m_tage + 12; }
    /** The day of a column at 00:00 (0 for columns 0 and 1). */
    double DatumVonSpalte(int spalte) const;
    /** The column of a date, -1 when the date lies outside the 5 + month + 5 days. */
    int SpalteVonDatum(double datum) const;
    bool IstMonatstag(int spalte) const;
    /** The background of an empty day cell by weekday and month. */
    std::uint32_t Grundfarbe(int spalte) const;
    /** The header text of a column (day number) and whether it belongs to the month. */
    QString Kopftext(int spalte) const;

    /** Period of the day-data queries. */
    double VonDatum() const { return m_monat - 5; }
    double BisDatum() const { return m_monat + m_tage - 1 + TagesrestMs() + 5; }

    std::vector<TUebersichtZeile> Zeilen;

    /** Adds a data row with reset cells. */
    TUebersichtZeile &NeueZeile();
    /** Resets a row's day cells (from column 2, names kept) and frees its day objects. */
    void ZeileZuruecksetzen(TUebersichtZeile &zeile);
    /** Resets every row; with `namen` the rows go and the grid keeps one empty row. */
    void Zuruecksetzen(bool namen);
    /** The month changed: texts cleared, cells grey, GPS, D8 and edit flags dropped. */
    void Ausgrauen();

    /** The data row (index into Zeilen) of a record number, -1 when none. */
    int ZeileVonID(int id) const;
    /** Places the deadline marks of a row. */
    void MarkiereTermine(int zeile, bool lokal);
    /** Spreads a record over its days and marks each day of its row. */
    void AddSatz(const TRecTagesdaten &satz);
    /** Marks one day piece. */
    void AddTeil(const TRecTagesdaten &teil);

    TArchivZelle *Zelle(int zeile, int spalte);

private:
    static double TagesrestMs() { return ArchivAnzeige::TagesrestMs; }
    double m_monat = 0;
    int m_tage = 31;
};

/** The selection of the overview. */
struct TUebersichtAuswahl
{
    int Bereich = 0; ///< 0 vehicles, 1 driver cards, 2 workshop cards
    int Mandant = 1;
    bool Auswahl = false; ///< range active
    QString VonRegNr, BisRegNr;
    QString VonNachname, VonVorname, BisNachname, BisVorname;
    std::array<bool, 3> Gruppe = {false, false, false};
    std::array<QString, 3> GruppeVon, GruppeBis;
    int Sortierung = 0;
    int ZeilenProSeite = 30;
    int SeitenInfo = 3;
    bool Lokal = false;
    int Speichermodus = 0;
    int VorlaufKartenablauf = 21;
    int VorlaufNeukalibrierung = 21;
    int IntervalFE = 90;
    int IntervalFK = 28;
    /** The current local date-time, for the due dates. */
    double Jetzt = 0;
    /**
     * Replaces "{FROMACL}" and "{WHEREACL}" while the structure administration is active
     * (object type, alias, group, right); unset, both are removed.
     */
    std::function<QString(const QString &sql, const QString &alias, int objektTyp, int gruppe,
                          int recht)>
        ReplaceACL;
};

/** One fetched row of the row query. */
struct TStammZeile
{
    int ID = 0;
    int Mandant = 0;
    QString Name;       ///< display name
    QString Schluessel; ///< page key by sort
    TObjStammsatz Satz;
    QString RegNr, VIN, Nachname, Vorname;
    int RegLand = 0;
};

namespace ArchivUebersicht {

/** Caption word, selection label and corner text of an area. */
QString BereichWort(int bereich);
QString AuswahlLabel(int bereich);
QString Eckzelle(int bereich);
/** The sort choices of an area and the order clause of each. */
QStringList Sortierungen(int bereich);
QString OrderBy(int bereich, int sortierung);
/** The caption with the area's word put before "[04020]"; other captions stay. */
QString Caption(const QString &caption, int bereich);

/** The select of the selection lists, ordered as the connection's database kind orders them. */
QString AuswahllisteSQL(bool karten, const SqlDialect &dialect);
/** The row query of the selection, placeholders replaced; its parameters in `werte`. */
QString ZeilenSQL(const TUebersichtAuswahl &a, QVariantMap &werte);

/** Display name of a vehicle or card row. */
QString AnzeigeName(bool fahrzeug, int regLand, const QString &regNr, const QString &vin,
                    const QString &nachname, const QString &vorname);

/** One failed check: its message and the control that gets the focus. */
struct TFehler
{
    QString Text;
    QString Control;
};
/** (082) or (091) for a range whose lower bound lies after its upper one; (121) to (123). */
std::vector<TFehler> check(const TUebersichtAuswahl &a);

/** The caption of a page tab from its first and last key. */
QString TabCaption(const QString &erster, const QString &letzter, int seitenInfo);

/** The page filter " and table.column in ( ... ) " of a page's ID list entry. */
QString SeitenFilter(const QString &tabelle, const QString &spalte, const QString &eintrag);

} // namespace ArchivUebersicht

/** Rows, pages and day data of the overview on a connection. */
class TArchivUebersichtLader
{
public:
    explicit TArchivUebersichtLader(THvbConnection *connection);
    ~TArchivUebersichtLader();

    ArchivAnzeige::TTempKopien *Kopien = nullptr;
    std::function<void(int)> Fortschritt;

    /**
     * Reads the rows of the selection. Without paging every row goes into the grid; with p rows
     * per page the grid takes the first page, and the pages, their tab captions, page records
     * and ID lists are built from all rows.
     */
    bool LadeStammsaetze(const TUebersichtAuswahl &a, TArchivUebersichtGitter &gitter);
    /** Shows the rows of a page (row records and deadline marks) in the grid. */
    bool showPage(int seite, TArchivUebersichtGitter &gitter);
    /** Places the deadline marks of all rows. */
    void MarkiereTermine(TArchivUebersichtGitter &gitter) const;
    /** The six day-data queries over the grid's month, limited to the shown page. */
    bool LadeTagesdaten(TArchivUebersichtGitter &gitter);
    /** The page that holds the record number, -1 when none does. */
    int SeiteVonID(int id) const;
    /** The grid row (index into Zeilen) whose name matches the text (upper case), -1 if none. */
    static int findRow(const TArchivUebersichtGitter &gitter, const QString &text);

    const std::vector<TStammZeile> &Stammzeilen() const { return m_zeilen; }
    QStringList SeitenIDs;                  ///< per page "id;id;..."
    QStringList TabCaptions;                ///< per page
    std::vector<TObjStammsatzSeite> Seiten; ///< per page
    int AktuelleSeite = -1;                 ///< -1 without paging
    bool SDateienGefunden = false;
    QString Fehler;

private:
    void fillRow(TArchivUebersichtGitter &gitter, const TStammZeile &z) const;

    THvbConnection *m_connection;
    TUebersichtAuswahl m_auswahl;
    std::vector<TStammZeile> m_zeilen; ///< rows that passed the filter, in order
};

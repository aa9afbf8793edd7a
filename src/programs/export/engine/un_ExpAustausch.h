#pragma once

// The writer of the exchange file (export variants 1 and 2): the header, tenants, drivers with
// their driving-licence details and driver information, vehicles and chart discs with their
// events, and in variant 2 the other times and archive files with their days and the edited
// digital data, straight from the database; the chart-disc images and the copies of the
// downloaded files beside the file; every exported row remembered in the export key list.

#include "access_list.h"
#include "tu_hlibTy.h"
#include "un_ExpAuswahl.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ExchangeFileWriter;
class THvbConnection;
class THvbQuery;

namespace DrovanaExp {

/** What the writer needs beside the database and the open file. */
struct AustauschKontext
{
    int variante = 2; ///< 1 or 2
    int umfang = 0;   ///< the scope: 0 new, 1 exported, 2 both
    int mandant = 1;  ///< the logged-in tenant
    bool lokaleZeit = true;
    ExportGeneralPage auswahl; ///< the general page (tenant, names, cards, plates, dates)
    AccessListFilter accessList;
    int standort = 0;
    int schaublatt = 0;        ///< 1: the chart-disc images are written
    int option = 0;            ///< 1: the companion files are encrypted
    int archivSpeicherart = 0; ///< 1 or 2: the downloaded files live in the database
    QString verzeichnis;       ///< the folder of the export file (the companions go there)
    TDateTime exportZeitpunkt = 0;
};

/** One step's select with its parameters. */
struct AustauschSelect
{
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;
};

// The selects of the steps (tables as the schema names them).
AustauschSelect GetFahrerSQL(const AustauschKontext &k);
AustauschSelect GetFahrzeugSQL(const AustauschKontext &k);
AustauschSelect GetSchaublattSQL(const AustauschKontext &k);
AustauschSelect GetSonstigeZeitenSQL(const AustauschKontext &k);
AustauschSelect GetArchivdateienSQL(const AustauschKontext &k);
AustauschSelect GetEditDigitaleDatenSQL(const AustauschKontext &k);

/** The image name of a chart disc: "drovana_[site_]SBnnnnn_yyyymmdd_hhnnss.jpg". */
QString GetSchaublattBildname(const QString &verzeichnis, const QString &prefix, int standort,
                              int id, TDateTime zeitpunkt);
/**
 * The copy's name of a downloaded file: "drovana_[site_]name". The stored name is cut to its
 * base name (a path in it never leads elsewhere); empty when nothing is left.
 */
QString GetArchivdateiKopiename(const QString &verzeichnis, const QString &prefix, int standort,
                                const QString &dateiname);

class ExportAustauschSchreiber
{
public:
    ExportAustauschSchreiber(THvbConnection *verbindung, ExchangeFileWriter &datei,
                             AustauschKontext kontext);
    ~ExportAustauschSchreiber();
    ExportAustauschSchreiber(const ExportAustauschSchreiber &) = delete;
    ExportAustauschSchreiber &operator=(const ExportAustauschSchreiber &) = delete;

    /** True when the run is to stop; asked before every row. */
    std::function<bool()> Abbruch;
    /** The window's message processing, at most every 250 ms. */
    std::function<void()> Pumpe;
    std::function<void(const QString &)> Protokoll;
    std::function<void(int art, const QString &text)> Status;
    /** The progress of a step: its maximum, then one step per row. */
    std::function<void(int maximum)> FortschrittStart;
    std::function<void()> FortschrittSchritt;

    /** The export key list ("kind;ID", each once). */
    QStringList ExportSchluessel;
    /** The companion files written (full names), for removal when the run fails. */
    QStringList Begleitdateien;
    /** Rows counted over the run. */
    int AnzahlDatensaetze = 0;
    /**
     * The values the file could not take exactly (a character its code page lacks became "?"),
     * one protocol line each: whose row, which field, the value as stored.
     */
    QStringList Ungenau;

    /** Variant 1; false on a database or file error (Fehler says which). */
    bool ExportiereSchaublaetter();
    /** Variant 2. */
    bool ExportiereDigitaleDaten();
    const QString &Fehler() const { return m_fehler; }

    // The steps (public for the tests of single steps).
    bool SchreibeKopfsatz();
    bool SchreibeMandanten();
    bool SchreibeFahrer();
    bool SchreibeFahrzeuge();
    bool SchreibeSchaublaetter();
    bool SchreibeSonstigeZeiten();
    bool SchreibeArchivdateien();
    bool SchreibeEditDigitaleDaten();
    bool IstMandantGewaehlt(int mandant) const;

private:
    bool abbruch() const { return Abbruch && Abbruch(); }
    void pumpen();
    void merke(int art, int id);
    bool schreibe(const QStringList &felder);
    bool schreibeZeile(const QString &zeile);
    bool fehler(const QString &text);
    bool fehler(const THvbQuery &q);
    bool oeffne(THvbQuery &q, const AustauschSelect &s);
    void zaehlzeile(const QString &label, int anzahl, const QString &einheit);
    /** The rows of a step with the common frame; `zeile` false ends the step as failed. */
    bool schritt(const QString &status, const AustauschSelect &s,
                 const std::function<bool(const THvbQuery &)> &zeile);
    bool details(const QString &sql, const char *param, int id, const QString &satzart, int art);
    /** The other-times days (record kind 400) of the card on the day. */
    int schreibeTage(int modus, int id, TDateTime datum, bool &ok);
    QString schreibeBild(const THvbQuery &kopf);
    QString schreibeKopie(const THvbQuery &datei);
    /** Encrypts a written companion into its "_" name; the name used, empty when it failed. */
    QString verschluessele(const QString &klar);
    /** Names the values of a line the file's code page cannot hold (OnInexact of the file). */
    void ungenau(const QString &zeile);

    THvbConnection *m_verbindung;
    ExchangeFileWriter &m_datei;
    AustauschKontext m_k;
    QElapsedTimer m_takt;
    QString m_fehler;
    QSet<QString> m_gemerkt;
    int m_bilder = 0;
    int m_kopien = 0;
    int m_tage = 0;
    /** Whose rows the lines are: drivers and vehicles by their source ID, as written. */
    QHash<int, QString> m_fahrer, m_fahrzeuge;
};

} // namespace DrovanaExp

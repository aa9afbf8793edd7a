#pragma once

// The due-date list without a window: the downloads, card expiries and calibrations that fall
// due in a period, or the licence, ADR and visual-check dates, computed from the card, vehicle
// and licence rows of a tenant for a given today; their texts, colours, sort keys and the wrap
// of the grid cells.

#include "access_list.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

class THvbConnection;
struct TRecEinstellungenTerminliste;

/** One entry of the due-date list. */
struct TObjTermin
{
    double Datum = 0;
    double FaelligDatum = 0;
    std::uint8_t Bereich = 0;
    std::uint8_t Art = 0;
    int ID = -1;
    QString Kennung;
    QString Bezeichnung;
    QString Matchcode;
    QString Zusatz;
    int Anzahl = 0;
};

/** The area text of a code, translated. */
QString TerminBereichText(int bereich);
/** The kind text with its placeholders filled; German unless a language code is set. */
QString TerminArtText(const TObjTermin &termin, bool deutsch);
/** The background of the "Typ" cell. */
QColor TerminArtFarbe(const TObjTermin &termin, double heute);
/** A text cut into lines of at most `n` characters, joined with "~". */
QString TerminUmbruch(const QString &text, int n);
/** "yyyymmdd" of the date, the area and the kind as decimal numbers. */
QString TerminSortierschluessel(const TObjTermin &termin);

/** What the list needs of the tenant. */
struct TerminMandant
{
    int Mandant = 0;
    int IntervalFK = 28;
    int IntervalFE = 90;
    int VorlaufKartenablauf = 21;
    int VorlaufNeukalibrierung = 21;
};

/** The computation of the due-date list. */
class DueDateList
{
public:
    explicit DueDateList(THvbConnection *connection);

    /** The clock; tests set a fixed one. */
    std::function<double()> Now;
    AccessListFilter AccessList;
    TerminMandant Mandant;
    /** The period as the date edits hold it. */
    double Von = 0;
    double Bis = 0;
    /** 0 the tab "Archivierung", 1 the tab "Führerschein". */
    int Seite = 0;
    /** The scopes of the two tabs. */
    int Umfang = 0;
    int UmfangFS = 0;
    /** Pending window messages run at most every 250 ms. */
    std::function<void()> ProcessEvents;

    /**
     * The period the list starts with: in autostart mode from the days back and ahead (whole
     * months when asked); an empty start a month back; an end before the start four months on.
     */
    static void Zeitraum(double now, bool autostart, const TRecEinstellungenTerminliste &werte,
                         double &von, double &bis);

    /** Computes the entries; their number. */
    int Berechne();
    /** The entries in sort-key order. */
    const std::vector<TObjTermin> &Eintraege() const { return m_eintraege; }
    void Clear() { m_eintraege.clear(); }

private:
    double now() const;
    bool inZeitraum(double x) const;
    bool fenster(double x, double vorlauf) const;
    void karten();
    void fahrzeuge();
    void fuehrerscheine();
    void add(const TObjTermin &t);
    void events();

    THvbConnection *m_connection;
    std::vector<TObjTermin> m_eintraege;
    double m_heute = 0;
    qint64 m_lastEvents = 0;
};

#pragma once

#include "viewlist.h"

#include <QString>
#include <QStringList>

class THStringGrid;
class TObjDTGKarte;

/**
 * The display side of the card data object: fills a bound list with any section of a card
 * (0 last download ... 10 signatures), builds the tree of days, the day view with its
 * markers, day sums and time-bar events, the day list of the activity summary and the
 * activity lists of control and company cards. Reads only the images the card object holds.
 */
class CardDisplay
{
public:
    explicit CardDisplay(TObjDTGKarte &karte) : m_karte(karte) {}

    // Bound controls (each may be left unbound).
    ViewList *Liste = nullptr;
    THStringGrid *Tagesliste = nullptr;
    THStringGrid *Tagessumme = nullptr;
    ViewTimeBar *Zeitstrahl1 = nullptr;
    ViewTimeBar *Zeitstrahl2 = nullptr;

    /** Fills the list with section 0..10; other numbers leave it empty. */
    void ZeigeBereich(int bereich);
    /** 1: the list alone; 2: the list as a strip above the day list (only with a day list). */
    void SetAnzeigeModus(int modus);
    int AnzeigeModus() const { return m_anzeigeModus; }
    /** The day view of the day whose day text is `tag`; `alleZeiten` shows uncounted times. */
    void ZeigeTagesTaetigkeiten(const QString &tag, bool alleZeiten);
    /** Completes the activities and fills `TagesKnoten`, newest day first; true when any. */
    bool BuildTagesKnoten();
    /** Texts of the day nodes of the last `BuildTagesKnoten`. */
    const QStringList &TagesKnoten() const { return m_tage; }
    /** Index 0: the controller activities of a control card. */
    void ZeigeKontrollkarteBereich(int index);
    /** Index 0: the company activities of a company card. */
    void ZeigeUnternehmenskarteBereich(int index);

    /** The type text of an event or fault code; empty for codes without text. */
    static QString EreignisTypText(int code);

private:
    void Keine();
    void Bereich0();
    void Bereich1();
    void Bereich2();
    void Bereich34(bool fehler);
    void Bereich5();
    void Bereich6();
    void Bereich7();
    void Bereich8();
    void Bereich9();
    void Bereich10();
    void Zusammenfassung();
    /** The control or company activities (by the card's type), newest first. */
    void Aktivitaeten();

    TObjDTGKarte &m_karte;
    int m_anzeigeModus = 1;
    QStringList m_tage;
};

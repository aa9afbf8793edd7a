#pragma once

// The control activities of control and company cards without a window: the display's list
// and its sort columns, the checks of a selection, and the reorganisation's counts, deletion
// and logbook lines.

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class THvbConnection;

/** One listed control activity: the record and the five texts after the time. */
struct KontrollkartenZeile
{
    int ID = 0;
    /** Control time, controlled card, registration, activities, period from, period to. */
    std::array<QString, 6> Werte;
};

/** The order of the display's list by a column (1 to 6) and direction. */
QString KontrollkartenOrder(int spalte, bool absteigend);
/**
 * The records of one card of the tenant in the display's order; times shown in local time
 * when `lokal`. Nothing on failure (the engine's text in `fehler`).
 */
std::optional<std::vector<KontrollkartenZeile>>
readControlCardDetails(THvbConnection *connection, int mandant, int idKarte, int spalte,
                       bool absteigend, bool lokal, QString *fehler = nullptr);

/** Each column's own direction: the first click on a title gives descending. */
class KontrollkartenSortierung
{
public:
    /** Switches the column's direction and makes it the sort column (1 to 6). */
    void Klick(int spalte);
    int Spalte() const { return m_spalte; }
    bool Absteigend() const { return m_absteigend[std::size_t(m_spalte)]; }
    bool Absteigend(int spalte) const { return m_absteigend[std::size_t(spalte)]; }

private:
    int m_spalte = 1;
    std::array<bool, 7> m_absteigend{};
};

/** The scope "Umfang": 0 all cards, 1 only control cards, 2 only company cards. */
struct KontrollkartenAuswahl
{
    int Mandant = 0;
    int Umfang = 0;
    /** "Kartennummer" ticked: the chosen card number (empty when none is chosen). */
    std::optional<QString> Kartennummer;
    /** "Zeitraum" ticked: the limit "bis" (date plus time of day, UTC as stored). */
    std::optional<double> Bis;
};

/**
 * The plausibility check: (316) no card chosen, (319) the number not in exactly one card row,
 * (317) a company card with scope control cards, (318) a control card with scope company
 * cards. The card's ID in `idKarte` when it passes with a card.
 */
QStringList checkControlCardSelection(THvbConnection *connection,
                                      const KontrollkartenAuswahl &auswahl, int *idKarte = nullptr);

/** Records per kind: [0] control cards, [1] company cards. */
using KontrollkartenAnzahl = std::array<int, 2>;
/** "Anzahl": the records of every tenant. False on failure (the text in `fehler`). */
bool countControlCardsTotal(THvbConnection *connection, KontrollkartenAnzahl &anzahl,
                            QString *fehler = nullptr);
/** "davon zu löschen": the records of the selection in the tenant. */
bool countControlCardSelection(THvbConnection *connection, const KontrollkartenAuswahl &auswahl,
                               int idKarte, KontrollkartenAnzahl &anzahl,
                               QString *fehler = nullptr);
/**
 * Deletes the records of the selection one by one through the table class; `geloescht` is
 * called with the kind after each deletion. The deleted records per kind come back; false
 * when the selection could not be read (the text in `fehler`).
 */
bool deleteControlCards(THvbConnection *connection, const KontrollkartenAuswahl &auswahl,
                        int idKarte, KontrollkartenAnzahl &geloescht,
                        const std::function<void(int kartentyp)> &nachLoeschen = {},
                        QString *fehler = nullptr, int *ausgewaehlt = nullptr);

/**
 * The logbook lines of a deletion (area "CONTROLCARDREORG"): the caption, the scope, the card
 * and the limit when chosen, then the counts per kind and in total.
 */
QStringList KontrollkartenReorgZeilen(const QString &caption, const QString &umfangText,
                                      const KontrollkartenAuswahl &auswahl, const QString &bisText,
                                      const KontrollkartenAnzahl &geloescht);

/** What the print selection asks for. */
struct KontrollkartenDruckAuswahl
{
    int Mandant = 0;
    /** 0 all cards, 1 only control cards, 2 only company cards. */
    int Umfang = 0;
    /** The sort entry (0 to 5) after the card number. */
    int Sortierung = 0;
    /** "Kartennummer" ticked: the card's ID. */
    std::optional<int> IdKarte;
    /** "Zeitraum" ticked: "von" and "bis" (date plus time of day, as stored). */
    std::optional<std::pair<double, double>> Zeitraum;
};
/** The report's values of one record. */
using KontrollkartenDruckZeile = std::array<QString, 8>;
/** The texts of the sort entries of the print selection, translated. */
QStringList KontrollkartenDruckSortierungen();
/**
 * The records of the tenant's cards that fit the selection, by card number and the sort entry:
 * card number, holder name, control time, controlled card, registration, activities, period
 * from and period to (times in local time when `lokal`). Nothing on failure (the engine's text
 * in `fehler`).
 */
std::optional<std::vector<KontrollkartenDruckZeile>>
readControlCardPrint(THvbConnection *connection, const KontrollkartenDruckAuswahl &auswahl,
                     bool lokal, QString *fehler = nullptr);

class AccessListFilter;

/** One entry of the card list of the print selection and the reorganisation. */
struct KontrollkartenEintrag
{
    int ID = 0;
    QString Kartennummer;
    QString Nachname;
};
/**
 * The control and company cards of the tenant and the public ones, by number, that fit the
 * scope (0 both kinds, 1 control cards, 2 company cards) and the user's organisation units.
 */
std::vector<KontrollkartenEintrag> KontrollkartenListe(THvbConnection *connection, int mandant,
                                                       int umfang, const AccessListFilter &acl);

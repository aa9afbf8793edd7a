#pragma once

// The card master data without a window: the overview's kinds, search columns and select, the
// card dialog's checks, the refusal to delete a card with archived data, the manual card
// numbers, the index characters of a card number and the texts the dialog shows for codes.

#include "master_record_common.h"

#include <QString>
#include <QStringList>

#include <vector>

class AccessListFilter;
class THvbConnection;
class tuKarten;
struct TRecKarten;

/** The card kinds as column Karten.Kartentyp holds them. */
namespace Kartenart {
constexpr int Fahrer = 1;
constexpr int Werkstatt = 2;
constexpr int Kontrolle = 3;
constexpr int Unternehmen = 4;
} // namespace Kartenart

/** The German name of a card kind ("Fahrerkarte" ...), empty outside 1 to 4 (untranslated). */
QString KartentypName(int kartentyp);
/** The overview's caption: "DRO|VANA Übersicht <kind> [03010]", translated. */
QString KartenUebersichtCaption(int kartentyp);

/** One search column of the card overview (index = grid column). */
using KartenSuchfeld = OverviewSearchColumn;

/** The four search columns: 0 member state, 1 card number, 2 name, 3 surname. */
const KartenSuchfeld &GetKartenSuchfeld(int index);
/** The column a kind starts with: the surname for driver cards, the card number otherwise. */
int KartenStartSuchfeld(int kartentyp);
/**
 * Chooses a search column: the current one again switches between ascending and descending,
 * another one starts ascending with its kind and column.
 */
void chooseCardSearchField(OverviewSearch &suche, int index);

/**
 * The overview's select: the cards of the tenant (":Mandant") and the public cards of every
 * tenant, of the kinds ":Kartentyp" and ":Kartentyp2", with the search condition, the order of
 * the search column and the cards of the user's organisation units only.
 */
QString KartenUebersichtSQL(const QString &where, int suchfeld, bool absteigend,
                            const AccessListFilter &acl);

/** "Nachname, Vorname", or the surname alone when the first name is empty after trimming. */
QString KartenAnzeigename(const QString &nachname, const QString &vorname);

/** The index characters of a card number as the dialog shows them while it is typed. */
struct KartenIndizes
{
    QString Cons;  ///< character 14, not for driver cards
    QString Repl;  ///< character 15
    QString Renew; ///< character 16
};
KartenIndizes KartenIndizesAus(const QString &kartennummer, int kartentyp);

/** The entry of the control-type list for the bits of LtzKontrTyp (0 none ... 4 display). */
int KontrolltypIndex(int bits);
/** The translated language of a driver-information sheet's language code. */
QString FahrerInfoSprache(int sprachcode);

/** One driver-information sheet of a card as the card dialog's table shows it. */
struct FahrerInfoZeile
{
    /** ID, "<n>.", from, to, infringements, made, made by, language, updates, changed, by. */
    QStringList werte;
    int verstoesse = 0;
};
/**
 * The driver-information sheets of a card (KARTENFAHRERINFO) by from, to and language code;
 * none for a card without a stored ID or when they cannot be read.
 */
std::vector<FahrerInfoZeile> FahrerInfoZeilen(THvbConnection *connection, int idKarte);

/**
 * The check of a new or copied card: a number of other than 16 characters (040), a card with
 * the tenant, kind, member state and number there already (041); 0 when it passes.
 */
int checkNewCard(THvbConnection *connection, int mandant, int kartentyp, int mitgliedsstaat,
                 const QString &kartennummer);
/**
 * The check before an edit is saved: (118) when the row is gone, (117) when its change time is
 * later than the one read with the record; 0 when it passes.
 */
int checkCardChange(THvbConnection *connection, int id, double gelesenesUpdDatum);

/**
 * The refusal to delete a card (after tuKarten::HatTage and HatSBKopf on the card's ID): 176
 * days of its own, 210 chart discs, 211 both; 0 allowed (days of vehicle downloads only go
 * with the card).
 */
int KartenLoeschSperre(tuKarten &karte);

/**
 * The next manual card number of the tenant and kind: the counter "MANUELLEKARTENNUMMER<kind-1>"
 * raised by one in one statement, so two connections never get the same value (1 when there is
 * no row yet); the counter with 14 digits and "00" for driver cards, 13 digits and "000"
 * otherwise. Empty with the engine's text in `fehler` when the counter could not be written.
 */
QString NaechsteManuelleKartennummer(THvbConnection *connection, int mandant, int kartentyp,
                                     QString *fehler = nullptr);

/**
 * The archive files a deleted card's vehicle-download days came from: the file name when it
 * is one, else "<count> Archivdateien".
 */
QString KartenArchivdateiText(THvbConnection *connection, int mandant, int idKarte);
/** The logbook text of a deleted card (area "DELETEKARTE"). */
QString KartenLoeschText(const TRecKarten &rec, const QString &archivdateien);

/** A manual creation: tenant, creation and change time and user, origin 9. */
void markCardNew(TRecKarten &rec, int mandant, const QString &benutzer, double jetzt);
/** A manual change: change time and user, origin 9 and every export marker back to 0. */
void markCardChanged(TRecKarten &rec, const QString &benutzer, double jetzt);

/** The languages a card may name (ISO 639-1 code and German name, untranslated). */
int KartenSprachenAnzahl();
QString KartenSpracheCode(int index);
QString KartenSpracheName(int index);

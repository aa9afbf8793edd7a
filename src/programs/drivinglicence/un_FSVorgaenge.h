#pragma once

// The recorded checks of the records window, without the window: the filter of the list, the
// texts of its rows and counts, the delete of the marked rows, the late acceptance and the
// assignment of a driver card to a tag.

#include "FS_Vorlage_ty.h"
#include "tu_EditFSSichtkontrolle.h"

#include <QStringList>

class THvbConnection;

/**
 * The filter of the list: always the tenant; the user filter when ticked and always for a
 * user who is not an administrator (his own records only); the capture-time filter when ticked.
 */
TFSVorgangFilter VorgangFilter(const TEinstellRec &einstellungen, bool administrator,
                               const QString &benutzer, int mandant, int code);

/** A stored remark as the list shows it: its "|"-separated lines joined by ", ". */
QString BemerkungAnzeige(const QString &bemerkung);
/** "Nachname, Vorname" of a row's driver; empty without driver. */
QString FahrerAnzeige(const TFSVorgangZeile &zeile);
/** The capture time as the list shows it ("dd.mm.yy hh:nn"). */
QString ErfDatumAnzeige(double erfDatum);
/** The lines of the count list: "%.4d %s" with the count and the code's text, by code. */
QStringList StatistikZeilen(const std::map<int, int> &anzahl);
/** "1 Vorgang markiert", "%d Vorgänge markiert", empty for 0. */
QString MarkiertText(int anzahl);

/**
 * Deletes the tenant's marked checks by their IDs (never by the filter, so rows written after
 * the list was loaded stay); the number deleted, or -1 when a delete failed. The logbook row
 * "Vorgänge (%s) gelöscht" is written only when rows were deleted.
 */
int LoescheMarkierte(THvbConnection *connection, int mandant, const std::vector<int> &ids, int code,
                     const QString &benutzer);

/**
 * Accepts a recorded check afterwards: the row gets code 4 for the card, the card its check
 * dates and, with a UID, the tag; both in one transaction. False with the error text.
 */
bool NachtraeglichAkzeptieren(THvbConnection *connection, int mandant, int id, int idKarte,
                              const QString &benutzer, const QString *uid, double jetzt,
                              QString &fehler);

/** How a chosen card is assigned to a check's tag. */
enum class TZuordnung {
    OhneUID, ///< the card has the tag already
    MitUID,  ///< the card has no tag: it takes the check's
    Frage,   ///< the card has another tag: ask first
};
TZuordnung KarteZuordnenArt(const QString &vorgangRFID, const QString &kartenRFID);

#pragma once

// The selection of archive files for dispatch without a window: the statement by period,
// scope and chosen drivers or vehicles, the list entries with their folders (stored copies
// written out for the archive places 1 and 2) and the copy into a data archive directory.

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class THvbConnection;

namespace ArchiveMail {

/** One archive file of the list. */
struct TObjDatei
{
    int ID = 0;
    QString Dateiname;
    /** With a trailing "/". */
    QString Verzeichnis;
    int Herkunft = 0;
    TDateTime AktivitaetVon = 0;
    TDateTime AktivitaetBis = 0;
    TDateTime ArchivDatum = 0;
    bool Vorhanden = false;

    QString GetDateiname() const { return Verzeichnis + Dateiname; }
};

/** The criteria of a search. */
struct Auswahl
{
    int Mandant = 0;
    TDateTime Von = 0;
    TDateTime Bis = 0;
    /** 0 all, 1 vehicle-unit files, 2 card files. */
    int Umfang = 0;
    /** ";"-separated IDs; empty: all. */
    QString FahrerIDs;
    QString FahrzeugIDs;
    /** 0 only archive, 1 only database, 2 both. */
    int Archivierungsort = 0;
    /** The user's e-mail working directory (archive place 1's folder). */
    QString EMailVerzeichnis;
    /** The tenant's archive directory. */
    QString ArchivVerzeichnis;
};

/** The origin range of a scope. */
void UmfangHerkunft(int umfang, int &von, int &bis);
/** The origin text of the list ("CR", "M-Datei", ...), translated. */
QString HerkunftText(int herkunft);
/** The chosen IDs of a ";"-separated text: the non-empty pieces that are numbers. */
QList<int> GewaehlteIDs(const QString &text);

/**
 * The statement of the search; chosen IDs become bound values :Karte0... and :Fahrzeug0...
 * (the card choice counts for the scopes 0 and 2, the vehicle choice for 0 and 1).
 */
QString BaueSQL(const Auswahl &auswahl);
/** The files of the search, in the statement's order; false on a database failure. */
bool SucheDateien(THvbConnection *connection, const Auswahl &auswahl,
                  std::vector<TObjDatei> &dateien, QString &fehler);
/**
 * Copies one file into the data archive directory: from the archive (places 0 and 2) or from
 * the stored copy of its row (place 1). False when there is nothing to copy.
 */
bool KopiereDatei(THvbConnection *connection, int archivierungsort, const TObjDatei &datei,
                  const QString &datenarchiv);

} // namespace ArchiveMail

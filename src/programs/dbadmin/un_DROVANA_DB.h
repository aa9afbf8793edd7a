#pragma once

// What the database administration program decides without windows: its switches, the kinds of
// database it offers, the fields of the current and the new database read from and written to
// the suite's settings file, their check, the connections made from them and the creation of a
// Firebird database.

#include <QString>
#include <QStringList>

#include <vector>

class THvbConnection;
struct TRecDBParam;

/** The texts of the program's four switches, as the start leaves them. */
struct TDBAdminSchalter
{
    QString NeueDB = QStringLiteral("2");
    QString Skin = QStringLiteral("4");
    QString Saturation = QStringLiteral("0");
    QString HUEOffset = QStringLiteral("0");
    /** "/NeueDB" was given: the program then offers the copy. */
    bool NeueDBGegeben = false;
};

/**
 * Reads "/NeueDB", "/Skin", "/Saturation" and "/HUEOffset" in this order, each only when the one
 * before it was found; the first missing one ends with an empty text, the ones after it keep
 * their start values. Without any argument all four keep their start values. The arguments are
 * the program's (argument 0 the program itself).
 */
TDBAdminSchalter LeseParameter(const QStringList &argumente);

/**
 * The text of the program's error dialog for an error nothing else handled: "DRO|VANA Fehler!",
 * a line break, "=> " and the error's message.
 */
QString AnwendungsFehlerText(const QString &meldung);

/** The kind (1 to 5) that a "/NeueDB" text selects: 0 → 1, 1 and 2 → 2, 3 → 4, 4 → 3, 5 → 5,
 * else 1. */
int NeueDBArt(const QString &schalter);

/** The text of a kind in the kind lists. */
QString DatenbankArtText(int art);

/** The kinds this program can connect to and create (1, 2, 5); 3 and 4 are listed only. */
bool DatenbankArtVerfuegbar(int art);

/** The fields of one database as the window shows them. */
struct TDatenbankFelder
{
    int Art = 1;
    QString Benutzer;
    QString Passwort;
    QString Server;
    /** The database file of kinds 1 and 2. */
    QString Datei;
    /** The database name of kinds 3 and 5, the instance of kind 4. */
    QString Name;
    /** The archive folder. */
    QString Archiv;

    /** The file for the kinds with a database file, else the name. */
    QString Datenbank() const;
};

/** Which fields of a database a kind shows and needs; none for a kind the window lists not. */
struct TDatenbankMaske
{
    bool Eingebettet = false; ///< the embedded file: no account, no server
    bool Benutzer = false;    ///< user and password (the kinds with a server)
    bool Server = false;      ///< a host to name
    bool Datei = false;       ///< a database file
    bool Name = false;        ///< a database name (or instance) on the server instead of a file
    bool ServerDatei = false; ///< a file the server opens: a local path goes through "localhost"
    bool Instanz = false;     ///< the server is a service name: "Instanz" stands for "Datenbank"
    bool Produktbenutzer = false; ///< the program creates its own user on the server
    bool GrossBenutzer = false;   ///< user names typed are put in upper case
    QString DateiName;            ///< the proposed database file ("drovana.sqlite")
    QString DateiFilter;          ///< the file dialog's filter
};

/** The fields of kind `art` as the dialect of the kind tells them. */
TDatenbankMaske DatenbankMaske(int art);

/**
 * The current database of section System of the settings file with the program's defaults
 * (kind 1; for the server kinds the product user and password, "localhost" for Firebird and the
 * name "DROVANA"). For kind 1 user, password and server are empty, and a configured file that is
 * not the suite's database file gives that file in the database folder.
 */
TDatenbankFelder LeseKonfiguration();

/**
 * Writes the new database into section System (kind, user, password in its protected form,
 * server, database and folder as each kind keeps them; kind 1 with empty user, password and
 * server and the file's folder with a trailing separator) and into param.
 */
void SchreibeKonfiguration(const TDatenbankFelder &neu, TRecDBParam &param);

/** A message of the field check with the objectName of the field it concerns. */
struct TEingabeFehler
{
    QString Text;
    QString Feld;
};

/** The check before a copy: messages (351) to (355) for the fields that are empty (trimmed). */
std::vector<TEingabeFehler> PruefeEingaben(const TDatenbankFelder &neu);

/**
 * Sets the connection up for the fields (it is disconnected first): kind, user, password,
 * server and database as each kind takes them.
 */
void KonfiguriereVerbindung(THvbConnection &verbindung, const TDatenbankFelder &felder);

/**
 * Connects for the fields; kinds 3 and 4 are refused with the missing-driver message. False
 * with the reason in fehler.
 */
bool connectDatabase(THvbConnection &verbindung, const TDatenbankFelder &felder, QString &fehler);

/** What ErstelleFirebirdDatenbank finds or does. */
enum class TErstellung { Fehler, Vorhanden, Erstellt };

/**
 * The Firebird database of the fields: used unchanged when it can be connected to and
 * ueberschreiben is clear; otherwise (deleted first when it exists and ueberschreiben is set)
 * created. Fehler with the engine's message when deleting or creating fails.
 */
TErstellung ErstelleFirebirdDatenbank(THvbConnection &verbindung, const TDatenbankFelder &neu,
                                      bool ueberschreiben, QString &fehler);

/**
 * The product's database user (the program's own account of the settings) on the Firebird
 * server of the fields, created through an administrator's connection (the standard
 * administrator of the settings) to the database of the fields. False with the engine's
 * message.
 */
bool LegeProduktbenutzerAn(const TDatenbankFelder &neu, QString &fehler);

/** The instance names of the first "tnsnames.ora" of the Oracle client (TNS_ADMIN, ORACLE_HOME). */
QStringList SucheOracleInstanzen();

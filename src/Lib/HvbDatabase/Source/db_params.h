#pragma once

#include "settings_file.h"

#include <QString>

#include <cstdint>

/**
 * Database parameters as the settings file gives them: kind (numbers of HvbDBTy), user,
 * password (in clear in memory only), server, database (file path for kinds 1 and 2, database
 * name for kinds 3, 5 and 6, TNS name for kind 4), path (database folder), state and lock
 * timeout in seconds.
 */
struct TRecDBParam
{
    std::uint8_t DB = 0;
    QString Benutzer;
    QString Passwort;
    QString Server;
    QString Datenbank;
    QString Pfad;
    std::int32_t Status = 0;
    std::int32_t LockTimeout = 5;
};

/** The members of the program's system settings that the data layer uses. */
struct TRecSystemEinstellungen
{
    /** Set: the database path check only asks for the settings file; no multi-user check. */
    bool INIDatei = false;
    /** Folder of the embedded database. */
    QString DBPfad;
    /** Schema version read or reached by the start-up check. */
    std::int32_t DBVersion = 0;
    /** Unattended: no dialogs, messages go to the trace. */
    bool Unbeaufsichtigt = false;
    /** 2 = no progress window and no version notice; 1 and 2 = no database supervisor. */
    std::uint8_t ServiceTyp = 0;
    TRecDBParam DBParam;
    /** Serial number of the installation; keys the window placements in table Properties. */
    QString SerialNo;
    /** The map of the map windows: 1 the web map, 4 and 5 none (the window runs without). */
    std::int32_t MapKind = 1;
    /** The program's version text, printed in the version line of the reports. */
    QString ProgramVersion;
    /** The customer whose installation this is, printed in the "Anwender" line of reports. */
    QString CustomerName;
    QString CustomerNumber;
};

/** Built-in database accounts; the settings file may replace each of them. */
struct TDBAccountDefaults
{
    QString AdminUser; // the standard administrator of Firebird
    QString AdminPassword;
    QString OwnUser; // the program's own database user
    QString OwnPassword;
};

/**
 * The form in which a database password is written into the settings file: protected like
 * the tenants' passwords (see DbSecret). Reading takes this form and the older 6-bit coding.
 */
QString EncodeDBPassword(const QString &password);
/**
 * Rewrites the database passwords that a settings file of an older version holds in the 6-bit
 * coding into the protected form; true when none is left unprotected.
 */
bool ProtectStoredDBPasswords();

/** Reads the database parameters from section System of the settings file. */
void GetDBParam(TRecDBParam &param);
/** Key DBPfad of section System; default the program folder. */
QString GetDBPfad();

/**
 * The built-in database accounts, read from section System of the settings file (keys
 * DBAdminBenutzer, DBAdminPasswort, DBEigenerBenutzer, DBEigenesPasswort; passwords stored
 * like DBPasswort), each defaulting to its former built-in value.
 */
TDBAccountDefaults GetDBAccountDefaults();

/** What the fields of the database selection hold when the user saves them. */
struct DatabaseChoice
{
    /** The kind (numbers of HvbDBTy); any other number counts as the embedded kind. */
    int kind = 1;
    /** Database file of kinds 1 and 2. */
    QString databaseFile;
    /** Database name (TNS name for kind 4) of the server kinds. */
    QString serverDatabase;
    QString user;
    QString password;
    QString server;
    /** Archive folder. */
    QString archive;
    /** Seconds; kept for kind 3 only. */
    int lockTimeout = 5;
};

/**
 * Writes a choice into section System of the settings file (kind, database, folder, and for the
 * server kinds user, base64-coded password, server and lock timeout as each kind keeps them)
 * and into param.
 */
void SaveDatabaseChoice(const DatabaseChoice &choice, TRecDBParam &param);

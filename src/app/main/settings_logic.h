#pragma once

// What the settings window of the main program decides and writes, without the window: the
// supported card readers, the serial port of a COM number and the port test, the web address
// of the start page, who may edit, and the save of all pages to the tenants in one transaction.

#include "comport.h"
#include "tu_Einstellungen.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDTCOReader;
class THvbConnection;

// ---------------------------------------------------------------------------------------------
// Card readers
// ---------------------------------------------------------------------------------------------

/** The reader models the program supports out of the box. */
QStringList StandardKartenleserModelle();

/**
 * The supported reader models: the setting [Kartenleser] Modelle of the settings file
 * (";"-separated), else StandardKartenleserModelle().
 */
QStringList KartenleserModelle();

/**
 * Whether a reader name names a supported model: the name contains one of the models, compared
 * without case and without the slot numbers at the end of either (pcsc-lite appends two, as
 * "OMNIKEY CardMan 3x21 00 00", where other systems append one).
 */
bool IstUnterstuetzterKartenleser(const QString &leser, const QStringList &modelle);

/** The card-reader choice of the settings window. */
struct TKartenleserAuswahl
{
    QStringList Liste;  ///< the supported readers, in the order given
    QString Auswahl;    ///< the stored reader when still listed, else the first; empty: none
    bool Aktiv = false; ///< false when no supported reader remains
};

/**
 * The choice from the readers present and the stored name: the stored name is added when it is
 * missing, then every unsupported reader is dropped.
 */
TKartenleserAuswahl filterCardReaders(const QStringList &leser, const QString &gespeichert,
                                      const QStringList &modelle);

// ---------------------------------------------------------------------------------------------
// Serial port of the vehicle unit
// ---------------------------------------------------------------------------------------------

/**
 * Tests the port with up to `versuche` connection tests of the vehicle unit; true at the first
 * success.
 */
bool checkVuPort(TDTCOReader &reader, int port, int versuche = 3);

/**
 * The port test of the settings window for one port: on success the information "(107)
 * Fahrzeugeinheit wurde an COM%d gefunden"; false otherwise (the caller asks about the search).
 */
bool TesteFEPortMitMeldung(TDTCOReader &reader, int port);

/**
 * Searches ports 1 to 255 for a vehicle unit (each tested as checkVuPort does); `weiter` is
 * asked before each port with its number and stops the search with false. The port found, or 0.
 */
int findVuPort(TDTCOReader &reader, const std::function<bool(int port)> &weiter);

// ---------------------------------------------------------------------------------------------
// Start page
// ---------------------------------------------------------------------------------------------

/**
 * The line of the settings window about the database supervisor, through which the suite's other
 * programs reach this one: its port, and when another program holds the port it wants (the
 * setting [System] SupervisorPort, else 9090), that too. port: the port it listens on, 0 when
 * it does not run; fest: the setting fixes the port. `warnung` tells whether the line reports
 * a port other than the wanted one (or none).
 */
QString SupervisorZustand(int port, int gewuenscht, bool fest, bool *warnung = nullptr);

/** The maker's web address (a setting, [System] InternetAdresse, with a built-in default). */
QString StandardInternetAdresse();

/**
 * The web address of the start page: "Internet" of section "Vertriebspartner" of "email.ini"
 * in the program folder when it is an http or https address, else StandardInternetAdresse():
 * the file may be edited by anyone, and the shell must never be handed a program or a file.
 */
QString GetInternetAdresse(const QString &programmVerzeichnis);

// ---------------------------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------------------------

/** One entry of the tenant list of the settings window. */
struct TMandantEintrag
{
    int Mandant = 0;
    QString Name;
};

/**
 * The tenants of a user (by the user's record id) in tenant order; all tenants when the user
 * has none assigned.
 */
QList<TMandantEintrag> MandantenDesBenutzers(THvbConnection *connection, int benutzerId);

/** One entry of the user list of the settings window. */
struct TBenutzerEintrag
{
    int ID = 0;
    QString Benutzer;
    QString Beschreibung;
    int Stufe = 0;
};

/** The users up to a level (the level of the user logged in), in name order. */
QList<TBenutzerEintrag> BenutzerBisStufe(THvbConnection *connection, int stufe);

/** Whether the user may change the settings (level 9000 and above); below they are read-only. */
bool EinstellungenBearbeitbar(int stufe);

/** The values of the pages that are written per tenant. */
struct TEinstellungsSeiten
{
    TRecEinstellungenAllgemein Allgemein;
    TRecEinstellungenTerminliste Terminliste;
    TRecEinstellungenTerminal Terminal;
    TRecEinstellungenLogbuch Logbuch;
    TRecSBEinstellungen Schaublatt;
    TRecEinstellungenSerienimportFE SerienimportFE;
    TRecZeitGruppen ZeitGruppen; ///< per tenant, under the language number below
    int Sprache = 0;             ///< language number of the groups (0 German)
    TRecEinstellungenTM TMServer;
    TRecEinstellungenMarvenna Marvenna; ///< tenant 0
    TRecEinstellungenEMail EMail;       ///< tenant 0
    int Scannertyp = 6;                 ///< the workstation user's scanner
};

/**
 * Writes the pages to every tenant of the list in one transaction: all tenants get the values,
 * or, when one write fails, none does (the error is shown as "Einstellungen wurden nicht
 * gespeichert: %s"). Only a successful save writes the logbook row "Einstellungen geändert von
 * Benutzer %s". The scanner type goes to the workstation user's store after the commit. The
 * terminal page keeps the stored FTP-Server flag, which the window does not
 * show. Terminal and logbook settings are written once, to tenant 0, where they belong.
 */
bool saveTenantSettings(THvbConnection *connection, const QList<int> &mandanten,
                        const TEinstellungsSeiten &seiten, const QString &angemeldeterBenutzer,
                        QString *fehler = nullptr);

/**
 * The question after a save that changed the archive place (0 "nur Archiv", 1 "nur Datenbank",
 * 2 "Archiv und Datenbank") from the place loaded with the window: whether the archive files are
 * to be exported or taken over now. The kind of archive reorganisation asked for (1 take over
 * into the database, 2 export into a folder, 3 both), or 0 when none is; a "No", and a move from
 * both places to the database alone, show the hint where the reorganisation is found.
 */
int FrageArchivierungsortNachSpeichern(int geladenerOrt, int neuerOrt);

// ---------------------------------------------------------------------------------------------
// Scanner
// ---------------------------------------------------------------------------------------------

/** One scanner offered for the chart discs. */
struct TScannerEintrag
{
    QString Scanner;
    int Index = 0;
};

/** The scanners offered, in the order of the scanner table. */
QList<TScannerEintrag> AngeboteneScanner();

/**
 * Runs the calibrating program of the scanner maker, named by the value "CALIBRATING PROGRAM"
 * of the key SOFTWARE\Scanner Information\usb, with "Calibration", or with "Clean" to clean,
 * and waits for its end. False with message 197 (key not readable) or 196 (program missing).
 */
bool startScannerMaintenance(bool reinigen, QString *fehler = nullptr);

#pragma once

#include "transmain.h"

#include <QString>

#include <memory>

class THvbConnection;
class tuEinstellungen;
class tuLogbuch;
class tuTerminal;

/** TAFLAGS bit: the whitelist is sent to a DataSpeed station. */
constexpr int TaFlagWhitelistSenden = 0x1;
/** TAFLAGS bit: copied into the configuration record of a VDO download terminal. */
constexpr int TaFlagKonfiguration = 0x2;

inline bool WhitelistSenden(int taflags)
{
    return (taflags & TaFlagWhitelistSenden) != 0;
}
inline bool KonfigurationsFlag(int taflags)
{
    return (taflags & TaFlagKonfiguration) != 0;
}

/**
 * The terminal recall settings (key TERMINAL01): the wait before a router connection, the two
 * dial-up times, the retry interval and the number of attempts. The order of the last two is
 * the one the settings window of the main program stores: attempts first, then the interval.
 */
struct TTransTerminalEinstellungen
{
    int Routerwartezeit = 30;
    int RASWartezeit = 60;
    int RASGesamtzeit = 1800;
    int Wiederholintervall = 60;
    int Versuche = 3;
};

/** The five integers of TERMINAL01 of a tenant; missing or unreadable values keep defaults. */
TTransTerminalEinstellungen LeseTerminalEinstellungen(int mandant, tuEinstellungen &einstellungen);

/**
 * The tenant's auto-import folder of the general settings (the user's own folder when set,
 * else the tenant's, else the default beside the program), with a trailing separator.
 */
QString HoleAutoimportVerzeichnis(int mandant, const QString &benutzer,
                                  tuEinstellungen &einstellungen);

/**
 * A recall job's surroundings on the database: logbook lines of area "TRANSFER" under the
 * tenant and user, the terminal row stored by its key (tenant and number) and the auto-import
 * folder of the settings.
 */
class TTransDatenbankUmgebung final : public ITransUmgebung
{
public:
    TTransDatenbankUmgebung(THvbConnection *connection, int mandant, const QString &benutzer);
    ~TTransDatenbankUmgebung() override;

    int Mandant() const override { return m_mandant; }
    void Protokoll(const QString &line, int level) override;
    void saveTerminal(const TRecTerminal &terminal) override;
    QString AutoimportVerzeichnis() override;
    bool Archivkarten(std::vector<TWhitelistKarte> &karten) override;

    /** The error of the last failed store or logbook line; empty after success. */
    QString LetzterFehler() const { return m_fehler; }
    tuEinstellungen &Einstellungen();

private:
    THvbConnection *m_connection;
    int m_mandant;
    QString m_benutzer;
    QString m_fehler;
    std::unique_ptr<tuLogbuch> m_logbuch;
    std::unique_ptr<tuTerminal> m_terminal;
    std::unique_ptr<tuEinstellungen> m_einstellungen;
};

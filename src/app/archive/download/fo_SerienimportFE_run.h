#pragma once

#include "tu_Einstellungen.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class ModemLine;
class TDTCOReader;
class TDTGDaten;

/**
 * The loop of the batch download of vehicle units through a radio module: wait for a module
 * that reports a vehicle unit, read its overview, download its blocks and the card in it,
 * archive what the signature rule accepts and put the rest aside, release the module, and
 * again until stopped. Everything a window shows comes out through the callbacks; waits go
 * through `Wait`, which a window cuts into slices that process its events.
 */
class BatchDownloadRun
{
public:
    /** Lamp states of the radio module. */
    enum : int { LampOff = 0, NoRadioLink = 1, RadioLinkUp = 2, Downloading = 3, DownloadDone = 4 };
    /** `Laufzustand` values. */
    enum : std::uint8_t { Idle = 0, Running = 1, StopRequested = 2 };

    BatchDownloadRun(ModemLine &modul, TDTCOReader &reader, TDTGDaten &halter);

    /** Runs the loop until `Stop` (or a callback) ends it. */
    void Start();
    /** Requests the stop: the transfer stops at its next report, waits end, the loop ends. */
    void Stop();

    TRecEinstellungenSerienimportFE Einstellungen;
    std::uint8_t Laufzustand = Idle;
    QString LetzteVIN;
    double LetzterFETag = 0;
    QString LetzteKarte;
    double LetzterKartenTag = 0;
    QString AktVIN;
    /** The registration number of the vehicle unit being served (trimmed, without nation). */
    QString AktKennzeichen;
    double Von = 0;
    double Bis = 0;
    bool KarteGesteckt = false;
    QString AktKarte;
    double AktKartenTag = 0;
    int Versuche = 0;
    int LetzterFehler = -1;

    /** Where the downloads are written ("M_Download.DDD", "C_Download.DDD"). */
    QString WorkFolder;
    /** Where files are put aside. */
    QString ImportFolder;
    /** Name templates of the tenant for files put aside. */
    QString VuNameTemplate;
    QString CardNameTemplate;
    /** The day of the vehicle's last activity for a VIN (period 2); 0 when none. */
    std::function<double(const QString &vin)> LastActivity;
    /**
     * Set: stores a loaded vehicle-unit download (`karte` false) or card download in place of
     * the signature rule and the archive; the step is done afterwards.
     */
    std::function<void(bool karte, const QString &datei)> Store;
    /** The current date-time (days since 30.12.1899). */
    std::function<double()> Clock;
    /** Waits ms milliseconds; the default sleeps in 10-ms slices until the time or a stop. */
    std::function<void(int ms)> Wait;

    std::function<void(int zustand)> OnLamp;
    std::function<void(const QString &text)> OnStep;
    std::function<void(const QString &text)> OnStatus;
    /** Text of the vehicle unit or card being served: caption and value, twice. */
    std::function<void(const QString &l1, const QString &v1, const QString &l2, const QString &v2)>
        OnServed;
    /**
     * After a read overview: the blocks to download ("Block: 1, 2, ...") and the period to read
     * (its first and last day joined by " - ").
     */
    std::function<void(const QString &umfang, const QString &zeitraum)> OnPeriod;

    /** The protocol: " ", "W" or "E", date and time with seconds, a blank and the text. */
    QStringList ProtocolLines;
    /** Called for each line added to the protocol. */
    std::function<void(const QString &line)> OnProtocolLine;
    /** The caption written into the first line of the protocol. */
    QString WindowCaption = QStringLiteral("DRO|VANA Serienabruf Fahrzeugeinheit [02090]");

private:
    void SetzeFunkstatus(int zustand);
    void ShowStep(const QString &text);
    void ShowStatus(const QString &text);
    void AddLine(QChar marke, const QString &text);
    void AddReaderError(const QString &schritt);
    void WaitBetweenAttempts(int ms);

    void ResetModule();
    bool WaitForConnection();
    void WaitForRelease();
    bool LeseUebersicht();
    bool LeseFEDaten();
    bool LeseKarte();
    /** Archives the holder's data: true when the step is done (archived or put aside). */
    bool ArchiveHeld(int &fehlerVersuche);
    void PutAside(const QString &quelle, bool karte);

    ModemLine &m_modul;
    TDTCOReader &m_reader;
    TDTGDaten &m_halter;
};

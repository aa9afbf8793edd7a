#pragma once

#include "archiveresult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TDTCOReader;
class TDTGDaten;

/**
 * What the window that reads a vehicle unit directly decides: the overview first, then the
 * chosen blocks and period into the working file, loaded into the download holder as origin 7.
 * Archiving is allowed only for what the signature rule of the file import accepts.
 */
class VuDownloadFlow
{
public:
    /** Stages of the window. */
    enum : std::uint8_t { ReadyForOverview = 0, Reading = 1, ChooseBlocks = 2, Loading = 3 };
    /** The period options of block 2. */
    enum class Period { None, LastDays, FromVu, FromMasterData };

    VuDownloadFlow(TDTCOReader &reader, TDTGDaten &halter);

    /** Reads the overview (three attempts); true moves to stage 2. */
    bool LeseUebersicht();
    /** Checks the block choice; false puts (171) into the error list. */
    bool PruefeBloecke();
    /** Downloads the chosen blocks (three attempts) and loads the file into the holder. */
    bool LeseDaten();
    /** The period of block 2 by the option chosen. */
    double GetVonDatum() const;
    double GetBisDatum() const;
    /** Whether the held data may be archived now. */
    bool ArchivierungErlaubt() const;
    /** The text of a reader error as the error dialog shows it. */
    QString ZeigeLeseFehler(int code, const QString &schritt) const;
    /** The user confirmed the cancel: the reader stops at its next report. */
    void Abbrechen() { m_abbruch = true; }

    // The window's fields
    std::uint8_t Stufe = ReadyForOverview;
    bool Block2 = false, Block3 = false, Block4 = false, Block5 = false;
    Period Zeitraum = Period::None;
    int AnzTage = 1;
    double EndDatum = 0;
    double VonDatumFE = 0, BisDatumFE = 0;
    double VonDatumStamm = 0, BisDatumStamm = 0;
    QString FahrzeugIdentNo;
    double LtzDownload = 0;
    double FELtzAktivitaet = 0;
    bool BlockierenderHinweis = false;
    int LetzterFehler = -1;
    QStringList Fehlerliste;
    QString Arbeitsdatei;

    /** The day of the tenant's vehicle's last activity for a VIN; 0 when it has no row. */
    std::function<double(const QString &vin)> LastActivity;
    /** Shows an error dialog with this text. */
    std::function<void(const QString &text)> OnErrorDialog;
    /** The reader's progress: status index, step text, maximum and position. */
    std::function<void(int status, const QString &text, int maximum, int position)> OnProgress;

private:
    void ConnectProgress();

    TDTCOReader &m_reader;
    TDTGDaten &m_halter;
    bool m_abbruch = false;
};

/**
 * What the window that reads the driver card in a vehicle unit decides: one download into the
 * working file, loaded as origin 5, archived at once on request when no signature check of the
 * card failed.
 */
class CardViaVuFlow
{
public:
    CardViaVuFlow(TDTCOReader &reader, TDTGDaten &halter);

    /** One download; with `undArchivieren` archived at once when allowed. */
    bool LeseKarte(bool undArchivieren);
    bool ArchivierungErlaubt() const;
    /** The archiving of the held card (result of the holder). */
    ArchiveResult Archiviere();
    /** "Disposition..." is enabled exactly when data are held and archived. */
    bool DispositionErlaubt() const;

    QStringList Fehlerliste;
    QString Arbeitsdatei;
    bool Abbruch = false;

private:
    TDTCOReader &m_reader;
    TDTGDaten &m_halter;
};

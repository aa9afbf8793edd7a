#pragma once

// What the reduced reader's vehicle-unit download window decides without its controls: the
// names of the download file and its container, the reading of overview and blocks with three
// tries each, the storing in the local archive and the copy into the server folder that all
// reading windows share.

#include "fo_DROVANA_SK_MainTy.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class TDTCOReader;
class TDTGDaten;

/**
 * A part of an archive name as it may stand in one file name: "/" and every character a file
 * name may not hold become "_", and a part of only dots becomes "_" too.
 */
QString ArchivnamenTeilSK(const QString &teil);

/**
 * The archive name of a download: "_" + tenant text + "_M_" + "yyyymmdd_hhnn" + "_" + plate +
 * "_" + VIN + ".ddd", plate and VIN trimmed and cleaned.
 */
QString vuArchiveFileName(const QString &mandantText, TDateTime jetzt, const QString &kennzeichen,
                          const QString &vin);
/** The raw download file: archive folder + tenant text + "_M_yyyymmdd_hhnnss.DDD". */
QString vuDownloadFileName(const QString &archivVerzeichnis, const QString &mandantText,
                           TDateTime jetzt);

/**
 * The reading error "(037) Fehler %d beim Auslesen der Fahrzeugeinheit", a line with the step
 * and, for the codes 1 to 7, a line with the reason.
 */
QString LesefehlerTextSK(int code, const QString &schritt);
/** "Dauer: nn:ss", the minutes and seconds between the two times (hours not shown). */
QString DauerTextSK(TDateTime von, TDateTime bis);

/** The outcome of a copy into the server folder. */
enum class ServerKopieSK {
    Aus,             ///< the server copy is not switched on: nothing done
    KeinVerzeichnis, ///< the server folder does not exist
    Fehlgeschlagen,  ///< the copy failed; nothing is left under the final name
    Kopiert,
};

/**
 * Copies a stored file into the server folder under its own name (with `grossschreiben` the
 * name upper-cased), first under the name with ".part", renamed when whole, so an
 * import watching the folder never takes a partial file.
 */
ServerKopieSK copyToServerFolder(const TEinstellungen &e, const QString &datei,
                                 bool grossschreiben = false);

/** The reading of a vehicle unit over the download cable and the storing of the download. */
class FEDownloadSK
{
public:
    enum : std::uint8_t { Bereit = 0, Liest = 1, UebersichtGelesen = 2, DatenGelesen = 3 };

    FEDownloadSK(TDTCOReader &reader, TDTGDaten &daten, std::function<TDateTime()> uhr);

    /** The window's copy of the settings (counters, folders, port). */
    TEinstellungen Einstellungen;
    QString MandantText;

    std::uint8_t Stufe = Bereit;
    bool Block2 = false, Block3 = false, Block4 = false, Block5 = false;
    /** "Auslesen der letzten" chosen; else "vom". */
    bool LetzteTage = false;
    int AnzTage = 15;
    double EndDatum = 0, VonDatumFE = 0, BisDatumFE = 0;
    QString FahrzeugIdentNo;
    double LtzDownload = 0;
    int LetzterFehler = -1;
    QStringList Fehlerliste;
    QString Downloaddatei;
    /** The stored file may be copied into the server folder. */
    bool KopierenMoeglich = false;

    /** Shows the error dialog of a failed overview. */
    std::function<void(const QString &text)> OnFehlerDialog;
    /** The reader's progress: kind, areas, position, maximum; true stops the reader. */
    std::function<bool(int art, const QString &a, const QString &b, int pos, int max)>
        OnFortschritt;

    /** Reads the overview (three tries); true moves to the choice of the data. */
    bool LeseUebersicht();
    /** False with (171) when none of blocks 2 to 5 is chosen. */
    bool PruefeBloecke();
    /** Downloads the chosen blocks into a new download file (three tries). */
    bool LeseDaten();
    double GetVonDatum() const;
    double GetBisDatum() const;
    /**
     * After the view loaded the download (`geladen`): stores it as container in the local
     * archive, deletes the raw file and counts it. Empty, or the text of what went wrong.
     */
    QString Speichere(bool geladen, const QString &ladefehler);
    /** The user confirmed the cancel: the reader stops at its next report. */
    void Abbrechen() { m_abbruch = true; }
    bool Abgebrochen() const { return m_abbruch; }

private:
    void verbinde();

    TDTCOReader &m_reader;
    TDTGDaten &m_daten;
    std::function<TDateTime()> m_uhr;
    bool m_abbruch = false;
};

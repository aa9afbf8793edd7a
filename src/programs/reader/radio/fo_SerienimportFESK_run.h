#pragma once

// The reduced reader's radio series download without its window: the loop of the suite's batch
// download with the reader's storing in place of the database (encrypted files in the local
// archive, the vehicle list, the copy into the server folder, the counters).

#include "fo_DROVANA_SK_MainTy.h"
#include "fo_SerienimportFE_run.h"

#include <QString>

#include <functional>
#include <memory>

class FunkListeSK;
class ModemLine;
class TDTCOReader;
class TDTGDaten;

/** The options of the series download (section `Serienimport` of the settings file). */
struct TSerienimportVorgaben
{
    int AnzahlKanaele = 1;
    int Signaturfehler = 0;
    bool FEAbruf = true;
    bool FEAbrufBlock2 = true;
    int FEAbrufBlock2Modus = 2;
    int FEAbrufAnzTage = 14;
    bool FEAbrufBlock3 = false;
    bool FEAbrufBlock4 = false;
    bool FEAbrufBlock5 = false;
    bool FKAbruf = false;
};

/**
 * The options from section `Serienimport` of the settings file in the program folder, their
 * defaults for absent keys and for numbers that do not read.
 */
TSerienimportVorgaben LeseVorgaben(const QString &programmOrdner);
/** Writes the options (other keys of the file stay); false when the file cannot be written. */
bool SpeichereVorgaben(const TSerienimportVorgaben &v, const QString &programmOrdner);

/** The radio series download of the reduced reader. */
class FunkSerienabrufSK
{
public:
    FunkSerienabrufSK(ModemLine &modul, TDTCOReader &reader, TDTGDaten &daten);
    ~FunkSerienabrufSK();

    /** The window's copy of the settings (folders, server copy, counters, vehicle identity). */
    TEinstellungen Einstellungen;
    QString MandantText;
    TSerienimportVorgaben Vorgaben;
    /** Where the raw downloads are written (the program folder). */
    QString Arbeitsordner;
    /** Called after each copy attempt into the server folder (the main window's counts). */
    std::function<void()> OnAnzahlAktualisieren;

    /** The loop: lamps, steps, status, protocol and clock are set on it. */
    BatchDownloadRun &Lauf() { return m_lauf; }
    /** Runs until `Stop`. */
    void Start();
    void Stop() { m_lauf.Stop(); }

private:
    void Ablegen(bool karte, const QString &datei);
    void KopiereInServerVerzeichnis(const QString &datei);

    TDTGDaten &m_daten;
    BatchDownloadRun m_lauf;
    std::unique_ptr<FunkListeSK> m_liste;
};

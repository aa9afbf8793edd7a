#pragma once

// The reduced reader's settings record, its settings file beside the program and the small file
// routines of the local archive (tenant prefixes, containers, marking imported sources and the
// conversion of files of the old encrypted format).

#include "tu_hlibTy.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

/** Settings record of the reduced reader, exchanged by its windows in place of a database. */
struct TEinstellungen
{
    std::int32_t Edition = 1;
    std::int32_t MandantNr = 1;
    QString MandantName;
    QString KartenleserTyp;
    std::int32_t DownloadkeyModus = 0;
    std::int32_t FEPort = 1;
    std::int32_t ServerKopieren = 0;
    QString ServerVerzeichnis;
    std::int32_t EMailVersand = 0;
    std::int32_t EMailUmfang = 0;
    std::int32_t EMailTyp = 0;
    QString EMailServer;
    QString EMailAbsender;
    QString EMailEmpfaenger;
    QString EMailKopieAn;
    QString ArchivVerzeichnis;
    QString EMailVerzeichnis;
    QString FunkVerzeichnis;
    bool EMailGesendet = false;
    bool EinstellungenVollstaendig = false;
    std::int32_t AnzahlGelesen = 0;
    std::int32_t AnzahlKopiert = 0;
    bool SerienimportFunk = false;
    bool SerienimportAutomatisch = false;
    bool SerienimportKfzNr = false;
    std::int32_t SerienimportUSBPort = 0;
    bool MinimiertGestartet = false;
    std::int32_t Layout = 4;
};

/** The settings file in the program folder (a trailing "/" optional). */
QString EinstellungenDatei(const QString &programmOrdner);

/**
 * Fills the record from "DROVANA_VPN.INI" in the program folder: defaults for absent keys and
 * for numbers that do not read; the three folders below the program folder; complete only when
 * the file holds both sections `Mandant` and `Kartenleser`.
 */
void LeseEinstellungen(TEinstellungen &rec, const QString &programmOrdner);
/**
 * Writes the stored keys (other keys of the file stay) and marks the record complete. A file
 * that cannot be written leaves the record unchanged; false then.
 */
bool SchreibeEinstellungen(TEinstellungen &rec, const QString &programmOrdner);

/** The caption with its first "DRO|VANA-WebClient" replaced by the edition's name. */
QString ErsetzeEditionsname(int edition, const QString &caption);

// ZaehleDateien (the entries of a folder matching a mask) is the archive helpers'
// (un_ArchivHilfen.h).

/**
 * Decrypts a file whose name begins with "_" into the same folder under the name without it;
 * true, with the new path in `pfad`, when the new file exists. The encrypted file stays.
 */
bool EntschluesseleDatei(QString &pfad);

/** Marks a source file as imported (renamed to ".AAA", deleted or kept by the mode). */
void MarkiereImportierteDatei(int downloadkeyModus, const QString &pfad);

/** "%4.4d" for numbers of up to four digits, the digit count as width for longer ones. */
QString GetMandantFormat(int nummer);
/** The tenant number as the prefix of archive files: at least four digits. */
QString MandantText(int nummer);

/** The file name part of the path with every blank replaced by "_". */
QString DateinameOhneLeerzeichen(const QString &pfad);
/** The file name part of the path without one leading "_". */
QString DateinameOhneUnterstrich(const QString &pfad);

/**
 * Stores the source file in the container named like the target with ".hvc" (a leading "_" of
 * the name dropped); the target receives the container's name. False (traced) on failure.
 */
bool FuegeDateiInContainer(QString &ziel, const QString &quelle, int dateityp);

/** The container file kind of a vehicle-unit file: 3 for a status file, else 2. */
int GetContainerDateityp(bool statusDatei);

/**
 * What the conversion of old files reports to its progress window: the number of files, the
 * file being converted, the steps of one file and the percentage within a step. The position is
 * ((percentage / 100 + step) / steps + index) * 100 / files.
 */
class TContainerFortschritt
{
public:
    virtual ~TContainerFortschritt() = default;
    void SetAnzahl(int anzahl);
    void ZeigeDatei(int index, const QString &pfad);
    void Schritt(int schritt, int schritte);
    void Prozent(double prozent);
    void SetPosition(double position);
    double Position() const { return m_position; }
    int Anzahl() const { return m_anzahl; }
    /** Waits (letting pending window messages run) before the window goes. */
    virtual void Warten(int millisekunden);

protected:
    /** The window redraws: the shown file and the bar's position (0 to 100). */
    virtual void Aktualisieren(const QString &pfad, double position) {}

private:
    void berechne(double prozent);
    int m_anzahl = 1;
    int m_index = 0;
    int m_schritt = 0;
    int m_schritte = 1;
    double m_position = 0;
    QString m_pfad;
};

/** Creates the progress window of a conversion; the reader's windows install theirs. */
using TContainerFortschrittFabrik = std::function<std::unique_ptr<TContainerFortschritt>()>;
void SetContainerFortschrittFabrik(TContainerFortschrittFabrik fabrik);

/**
 * Converts every file (not directory) matching the mask into a container, in name order, and
 * returns how many were converted. A mask without folder is taken in the program folder. No
 * file: 0 and no window. A file that cannot be converted stays as it is and is not counted.
 */
int KonvertiereAlteDateien(const QString &maske);

/**
 * Prepares a mask of the local archive: converts the old files matching the mask (holding one
 * "%s" for the tenant text) in the folder, drops a leading "_" and, with `container`, turns
 * every ".ddd" (any case) into ".hvc".
 */
void BereiteArchivmaskeVor(const QString &mandantText, const QString &verzeichnis, QString &maske,
                           bool container);

/** The mask with its "%s" filled by the tenant text. */
QString ExpandiereMaske(const QString &maske, const QString &mandantText);

/** True when the name is a plain file name: not empty, not "." or "..", without a folder. */
bool IstReinerDateiname(const QString &name);

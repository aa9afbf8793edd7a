#pragma once

#include <QString>

#include <cstdint>

/**
 * One file to archive: where it lies, its dates, size and checksum, the name template that
 * applies, the vehicle or card it belongs to, the tenant, its signature state and activity span.
 * Date-times are days since 30.12.1899.
 */
struct TRecImportdatei
{
    QString Importdateiname; ///< file name without directory
    QString Importdateipfad; ///< directory of the file
    std::int32_t ObjektAnzahl = 0;
    double ImportdateiDatum = 0;
    double DownloadDatum = 0; ///< card data: the time the file name carries, 0 none
    double ImportdateiGroesse = 0;
    std::int32_t ImportdateiChecksum = 0;
    QString Dateimaske;
    QString VIN;
    QString VRN;  ///< nation text, a blank, registration number
    QString VRN2; ///< registration number alone
    std::int32_t Land = 0;
    double FEDatum = 0;
    double LtzAktivitaet = 0;
    QString Vorname;
    QString Nachname;
    std::int32_t Kartentyp = 0;
    QString KartenNr;
    std::int32_t Mandant = 0;
    std::int32_t KZSignatur = 0;
    double AktivitaetVon = 0;
    double AktivitaetBis = 0;
    std::uint8_t KZNichtEUKonform = 0;
};

/** The default name templates of a tenant. */
namespace ArchivMasken {
inline const QString FEDownload = QStringLiteral("M_<FEDATUM>_<VRN>_<VIN>.DDD");
inline const QString FEDownloadSDatei = QStringLiteral("S_<FEDATUM>_<VRN>_<VIN>.DDD");
inline const QString FEKartenDownload =
    QStringLiteral("C_<DATUM>_<VORNAME:1>_<NACHNAME>_<KARTENNR>.DDD");
inline const QString KartenLeser =
    QStringLiteral("CR_<DATUM>_<VORNAME:1>_<NACHNAME>_<KARTENNR>.DDD");
} // namespace ArchivMasken

/**
 * The full path of the archive file of a download: the record's template with every placeholder
 * replaced, cleaned as one file name (so no value can name a folder), under the directory when
 * it is not empty. Empty when the cleaned name is empty, "." or "..": such a file cannot be
 * archived.
 */
QString BuildDateiname(std::uint8_t herkunft, const QString &verzeichnis,
                       const TRecImportdatei &rec);

/** The value of one placeholder (the text between "<" and ">", upper case), "KEY" or "KEY:n". */
QString GetPlatzhalterWert(const QString &platzhalter, std::uint8_t herkunft,
                           const TRecImportdatei &rec);

/**
 * The path with every character that may not stand in a file name replaced in its file-name
 * part (after the last "/"): codes 0 to 34, "*", "/", ":", "<", ">", "?", "\", "|" and every
 * character from code 127 on, one replacement per character. The directory part stays and keeps
 * a trailing "/"; a path without directory comes back as the cleaned name alone.
 */
QString BereinigeDateiname(const QString &pfad, const QString &ersatz);

/** The default archive directory of a tenant: "archiv/m0001" for tenant 1. */
QString GetStandardArchivVerzeichnis(int mandant);

/**
 * An archive directory made usable: stored backslashes become "/"; a relative path lies below
 * the database directory (settings file, section System, key DBPfad; default the program folder);
 * an absolute path comes back unchanged; an empty path gives the database directory itself.
 */
QString ExpandArchivPfad(const QString &pfad);

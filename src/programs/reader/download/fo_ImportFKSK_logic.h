#pragma once

// What the reduced reader's two card reading windows decide without their controls: the names
// of the raw card file and its container, the choice of the card reader, the card read through
// the vehicle unit's download cable and the storing of a read card in the local archive.

#include "fo_DROVANA_SK_MainTy.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDTCOReader;
class TDTGDaten;

/** Where a card reading window gets its card from. */
enum class KartenquelleSK {
    Fahrzeugeinheit, ///< the card in the vehicle unit, over the download cable
    Kartenleser,     ///< the card in a PC/SC card reader
};

/**
 * The raw card file: archive folder + tenant text + "_CR_" (through the vehicle unit) or "_C_"
 * (card reader) + "yyyymmdd" + "_" + "hhnnss" + ".DDD".
 */
QString cardFileName(KartenquelleSK quelle, const QString &archivVerzeichnis,
                     const QString &mandantText, TDateTime jetzt);
/**
 * The archive name of a read card: "_" + tenant text + "_C_" + the file date ("yyyymmdd_hhnn"
 * through the vehicle unit, "yyyymmdd_hhnnss" from the card reader) + "_" + first letter of the
 * first names + "_" + surname + "_" + card number + ".ddd"; each part trimmed and cleaned.
 */
QString cardArchiveFileName(KartenquelleSK quelle, const QString &mandantText, TDateTime dateidatum,
                            const QString &vorname, const QString &nachname,
                            const QString &kartennummer);

/** The card reader to read from, or the message number that says why there is none. */
struct KartenleserWahlSK
{
    QString Name;
    /** 0, 168 (none chosen nor attached) or 167 (the chosen one is not attached). */
    int Meldung = 0;
    bool Ok() const { return Meldung == 0; }
};

/** The reader named in the settings, or the first attached one when none is named. */
KartenleserWahlSK chooseCardReaderForImport(const QString &eingestellt, const QStringList &leser);

/** A card read into a raw card file and stored as container in the local archive. */
class FKLesenSK
{
public:
    FKLesenSK(KartenquelleSK quelle, TDTGDaten &daten, std::function<TDateTime()> uhr);

    /** The window's copy of the settings (counters, folders, port). */
    TEinstellungen Einstellungen;
    QString MandantText;
    /** The raw card file, after storing the container. */
    QString Kartendatei;
    QStringList Fehlerliste;
    /** The stored file may be copied into the server folder. */
    bool KopierenMoeglich = false;

    /** A new raw card file name on the clock's time. */
    void NeueKartendatei();
    /**
     * Downloads the card in the vehicle unit into the raw card file (one try). False with
     * "(037) Fehler %d beim Auslesen der Fahrzeugeinheit" in the error list.
     */
    bool readThroughVehicleUnit(TDTCOReader &reader);
    /** Writes the images of the card read in the card reader into the raw card file. */
    bool writeCardFile();
    /**
     * Loads the raw card file through `laden` (the file view) and stores it: the card fields of
     * the shared data, the container in the local archive, the raw file deleted, the count.
     * False when the file is missing ((009) in the error list) or cannot be loaded.
     */
    bool loadAndStore(const std::function<bool(const QString &datei)> &laden);

private:
    /** The file date is the program's clock at the time of writing. */
    void setFileDate();

    KartenquelleSK m_quelle;
    TDTGDaten &m_daten;
    std::function<TDateTime()> m_uhr;
};

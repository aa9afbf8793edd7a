#pragma once

#include "un_ArchivierungBasis.h"

class TObjDTCO;
class TObjFahrerEintrag;

/**
 * Archiving of one vehicle-unit download: the archive file, the vehicle row, one day row per
 * activity day of the vehicle, the rows of the cards met in the download with their days; all
 * in one transaction.
 */
class TObjArchivierungFE : public TObjArchivierungBasis
{
public:
    explicit TObjArchivierungFE(THvbConnection *connection = nullptr);

    bool Archivierung() override;
    QString GetArchivdateiname() override;

    /** The vehicle-unit file model (owned by the download holder). */
    TObjDTCO *DTCO = nullptr;
    TRecStatusdaten Status;
    /** Cards of the download that are not known yet are created (else only known ones kept). */
    bool KartenAnlegen = false;

    void SetArchivdatei();
    bool SetFahrzeug();
    void UpdateFahrzeug();
    bool SetFahrzeugArchivdaten();
    bool SetKarten();
    bool SetKartendaten(const TObjFahrerEintrag &eintrag);
    bool SetKarteArchivdaten(const TObjFahrerEintrag &eintrag);

private:
    void fillImportFile(TRecImportdatei &rec);
    /**
     * The day archive of the days of `liste` under `satzart` for the card `idKarte` (-1 none)
     * and this vehicle, told in the status as `status`; true also without a day.
     */
    template <typename Liste>
    bool tagesarchiv(const char *status, const Liste &liste, int satzart, int idKarte);
};

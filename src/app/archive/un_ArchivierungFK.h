#pragma once

#include "un_ArchivierungBasis.h"

class TObjDTGKarte;

/**
 * Archiving of one tachograph card's data (read from a card reader, a card file, or through a
 * vehicle unit): the archive file, the card row, one day row per day with activities and, for
 * workshop cards, one row per calibration; all in one transaction.
 */
class TObjArchivierungFK : public TObjArchivierungBasis
{
public:
    explicit TObjArchivierungFK(THvbConnection *connection = nullptr);

    bool Archivierung() override;
    QString GetArchivdateiname() override;

    /** The card object (owned by the download holder). */
    TObjDTGKarte *Karte = nullptr;
    TRecStatusdaten Status;

    void SetArchivdatei();
    bool SetKarte();
    void UpdateKarte();
    void SetKarteArchivdaten();
    void SetKarteKalibrierungsdaten();

    /** Download time and file date as settled by the last SetArchivdatei. */
    double Downloadzeit() const { return m_downloadzeit; }
    double Dateidatum() const { return m_dateidatum; }

private:
    /** Settles the download time and fills the record as archiving stores it. */
    void fillImportFile(TRecImportdatei &rec);
    bool UeberFE() const { return Status.Herkunft == 5 || Status.Herkunft == 6; }
    double EndeLetzterTag() const;
    double m_downloadzeit = 0;
    double m_dateidatum = 0;
};

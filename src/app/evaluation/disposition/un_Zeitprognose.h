#pragma once

// The driving-time forecast of one driver card: the activities of the card's latest archived
// download, optionally followed by the activity changes the telematics service reported, are
// evaluated by the disposition.

#include "tu_Einstellungen.h"
#include "un_Zeitdispo.h"

#include <memory>

class THvbQuery;
class TObjDTGKarte;

class TObjZeitprognose : public TObjZeitdisposition
{
public:
    TObjZeitprognose();
    ~TObjZeitprognose() override;

    /** Stores the tenant and reads its general settings (local time, archive location). */
    void SetMandant(int mandant);
    /** Loads the card's activities (with or without the telematics rows) and evaluates them. */
    void BerechnePrognose(const QString &kartenNr, bool mitTelematik);

    int Mandant = 0;
    TRecEinstellungenAllgemein EinstellungenAllgemein;
    std::uint8_t LokaleZeit = 0;
    int Archivierungsort = 0; // 0 archive only, 1 database only, 2 both
    QString KartenNr;
    /** The day up to which the forecast looks; 0: taken from the data. */
    TDateTime Bezugsdatum = 0;
    TDateTime LetzterArchivtag = 0;
    TDateTime LetzterTelematiktag = 0;
    TDateTime LetzterTag = 0;
    int GeladeneDateiID = -1;
    /** Whether the last loaded archive file could be read. */
    bool DateiGelesen = false;

    TObjZeitDispositionInfos *fDispoInfos = nullptr;

private:
    bool loadComplete();
    bool KartenSchritt(const QString &kartenNr);
    bool ArchivSchritt();
    bool loadArchiveFile(THvbQuery &row);
    void TelematikSchritt();
    TDateTime LetzterTagAus(THvbQuery &query, const QString &identnummer);
    THvbQuery &Query(std::unique_ptr<THvbQuery> &slot, const char *sql);
    QString Identnummer() const;

    std::unique_ptr<TObjZeitDispositionInfos> m_infos;
    std::unique_ptr<TObjDTGKarte> m_karte;
    std::unique_ptr<THvbQuery> m_qDateien, m_qLetzteDatei, m_qLetzteTelematik, m_qTelematik;
};

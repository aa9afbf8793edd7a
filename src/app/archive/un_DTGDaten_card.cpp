// The card half of the download holder: kept apart from the vehicle-unit half because the
// headers of the two file models cannot be included together.

#include "un_DTGDaten.h"

#include "un_ArchivierungFK.h"
#include "un_DTGKarte.h"

void TKartenLoescher::operator()(TObjDTGKarte *karte) const
{
    delete karte;
}

void TDTGDaten::createCard()
{
    Karte.reset(new TObjDTGKarte);
    Karte->SetMeldungen(false);
}

void TDTGDaten::clearCard()
{
    Karte->Clear();
}

TObjArchivierungFK &TDTGDaten::GetArchivFK()
{
    if (!m_archivFK) {
        m_archivFK = std::make_unique<TObjArchivierungFK>(m_connection);
        m_archivFK->Karte = Karte.get();
    }
    handOnSession(*m_archivFK);
    return *m_archivFK;
}

ArchiveResult TDTGDaten::archiveCard(int loginTenant)
{
    const int r = SetArchivMandant(StatusFK.Herkunft, StatusFK.Importdatei, loginTenant,
                                   Karte->GetGeburtsdatum(), QString(), QString(),
                                   Karte->GetVorname().trimmed(), Karte->GetNachname().trimmed(),
                                   Karte->GetKartennummer().trimmed());
    ArchiveResult stop;
    if (tenantRuleStops(r, stop))
        return stop;
    TObjArchivierungFK &fk = GetArchivFK();
    fk.Status = StatusFK;
    const TRecImportdatei datei = StatusFK.Importdatei;
    ArchiveResult result = Lauf(fk, fk.Status, [this, datei](int karte) {
        LetzteKartenID = karte;
        // Told after a group's commit: the holder may hold another file by then.
        if (SelbeDatei(StatusFK.Importdatei, datei))
            StatusFK.Archiviert = true;
    });
    if (result == ArchiveResult::Failed)
        result = ArchiveResult::CardFailed;
    StatusFK = fk.Status;
    if (result == ArchiveResult::CardFailed) {
        ArchivdateiVorhanden = fk.ArchivdateiVorhanden;
        if (Quelle == QuelleAutoImport && !IstArchivkopie(StatusFK.Importdatei))
            LoescheBeiFehler(StatusFK.Importdatei);
    }
    return result;
}

QString TDTGDaten::KartenArchivdateiname()
{
    TObjArchivierungFK &fk = GetArchivFK();
    fk.Status = StatusFK;
    return fk.GetArchivdateiname();
}

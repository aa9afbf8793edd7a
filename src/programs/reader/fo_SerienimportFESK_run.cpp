#include "fo_SerienimportFESK_run.h"

#include "fo_ImportFESK_logic.h"
#include "fo_ImportFKSK_logic.h"
#include "fo_SerienimportFESK_logic.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "upAES.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

FunkSerienabrufSK::FunkSerienabrufSK(ModemLine &modul, TDTCOReader &reader, TDTGDaten &daten)
    : m_daten(daten), m_lauf(modul, reader, daten)
{
    m_lauf.Store = [this](bool karte, const QString &datei) { Ablegen(karte, datei); };
    m_lauf.LastActivity = [this](const QString &vin) {
        return m_liste ? m_liste->LetzterAbruf(vin, m_lauf.AktKennzeichen, 0) : 0.0;
    };
}

FunkSerienabrufSK::~FunkSerienabrufSK() = default;

void FunkSerienabrufSK::Start()
{
    TRecEinstellungenSerienimportFE &e = m_lauf.Einstellungen;
    e.AbrufFahrzeugeinheit = Vorgaben.FEAbruf;
    e.Block2 = Vorgaben.FEAbrufBlock2;
    e.Zeitraum = Vorgaben.FEAbrufBlock2Modus;
    e.Tage = Vorgaben.FEAbrufAnzTage;
    e.Block3 = Vorgaben.FEAbrufBlock3;
    e.Block4 = Vorgaben.FEAbrufBlock4;
    e.Block5 = Vorgaben.FEAbrufBlock5;
    e.AbrufFahrerkarte = Vorgaben.FKAbruf;
    e.Kanaele = 1;
    m_lauf.WorkFolder = Arbeitsordner;
    m_liste = std::make_unique<FunkListeSK>(Einstellungen.FunkVerzeichnis,
                                            Einstellungen.SerienimportKfzNr);
    m_lauf.Start();
}

void FunkSerienabrufSK::Ablegen(bool karte, const QString &datei)
{
    const TRecImportdatei &rec =
        karte ? m_daten.StatusFK.Importdatei : m_daten.StatusFE.Importdatei;
    QString name;
    if (karte) {
        const TObjDTGKarte &k = *m_daten.Karte;
        name = BildeArchivdateinameFKSK(KartenquelleSK::Fahrzeugeinheit, MandantText,
                                        rec.ImportdateiDatum, k.GetVorname(), k.GetNachname(),
                                        k.GetKartennummer());
    } else {
        name = BildeArchivdateinameFESK(MandantText, rec.ImportdateiDatum,
                                        m_daten.DTCO->GetKennzeichen(), m_daten.DTCO->GetVIN());
    }
    const QString ziel = AddBackslash(Einstellungen.ArchivVerzeichnis) + name;
    // The main window's conversion later turns the encrypted file into a container.
    if (EncryptFileAES(ziel, datei) && QFileInfo::exists(ziel) && QFile::remove(datei)) {
        ++Einstellungen.AnzahlGelesen;
        KopiereInServerVerzeichnis(ziel);
    }
    if (!karte)
        m_liste->MerkeAbruf(m_lauf.AktVIN, m_lauf.AktKennzeichen, std::floor(m_lauf.Bis));
}

void FunkSerienabrufSK::KopiereInServerVerzeichnis(const QString &datei)
{
    const ServerKopieSK k = KopiereInServerSK(Einstellungen, datei);
    if (k == ServerKopieSK::Aus || k == ServerKopieSK::KeinVerzeichnis)
        return;
    if (k == ServerKopieSK::Kopiert) {
        MarkiereImportierteDatei(Einstellungen.DownloadkeyModus, datei);
        ++Einstellungen.AnzahlKopiert;
    }
    if (OnAnzahlAktualisieren)
        OnAnzahlAktualisieren();
}

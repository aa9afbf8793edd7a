#include "fo_SerienimportFESK_run.h"

#include "fo_ImportFESK_logic.h"
#include "fo_ImportFKSK_logic.h"
#include "fo_SerienimportFESK_logic.h"
#include "ini_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "upAES.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kVorgaben = QStringLiteral("Serienimport");

} // namespace

TSerienimportVorgaben LeseVorgaben(const QString &programmOrdner)
{
    TSerienimportVorgaben v;
    const IniText ini = IniText::Load(EinstellungenDatei(programmOrdner));
    const auto zahl = [&ini](const char *key, int def) {
        QString text;
        bool ok = false;
        const int wert = ini.Value(kVorgaben, QLatin1String(key), text) ? text.toInt(&ok) : 0;
        return ok ? wert : def;
    };
    const auto schalter = [&zahl](const char *key, bool def) { return zahl(key, def) != 0; };
    v.Signaturfehler = zahl("Signaturfehler", v.Signaturfehler);
    v.FEAbruf = schalter("FEAbruf", v.FEAbruf);
    v.FEAbrufBlock2 = schalter("FEAbrufBlock2", v.FEAbrufBlock2);
    v.FEAbrufBlock2Modus = zahl("FEAbrufBlock2Modus", v.FEAbrufBlock2Modus);
    v.FEAbrufAnzTage = zahl("FEAbrufAnzTage", v.FEAbrufAnzTage);
    v.FEAbrufBlock3 = schalter("FEAbrufBlock3", v.FEAbrufBlock3);
    v.FEAbrufBlock4 = schalter("FEAbrufBlock4", v.FEAbrufBlock4);
    v.FEAbrufBlock5 = schalter("FEAbrufBlock5", v.FEAbrufBlock5);
    v.FKAbruf = schalter("FKAbruf", v.FKAbruf);
    v.AnzahlKanaele = 1;
    return v;
}

bool SpeichereVorgaben(const TSerienimportVorgaben &v, const QString &programmOrdner)
{
    const QString datei = EinstellungenDatei(programmOrdner);
    IniText ini = IniText::Load(datei);
    const auto zahl = [&ini](const char *key, int wert) {
        ini.SetValue(kVorgaben, QLatin1String(key), QString::number(wert));
    };
    zahl("Signaturfehler", v.Signaturfehler);
    zahl("FEAbruf", v.FEAbruf ? 1 : 0);
    zahl("FEAbrufBlock2", v.FEAbrufBlock2 ? 1 : 0);
    zahl("FEAbrufBlock2Modus", v.FEAbrufBlock2Modus);
    zahl("FEAbrufAnzTage", v.FEAbrufAnzTage);
    zahl("FEAbrufBlock3", v.FEAbrufBlock3 ? 1 : 0);
    zahl("FEAbrufBlock4", v.FEAbrufBlock4 ? 1 : 0);
    zahl("FEAbrufBlock5", v.FEAbrufBlock5 ? 1 : 0);
    zahl("FKAbruf", v.FKAbruf ? 1 : 0);
    return ini.Save(datei);
}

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
        name =
            cardArchiveFileName(KartenquelleSK::Fahrzeugeinheit, MandantText, rec.ImportdateiDatum,
                                k.GetVorname(), k.GetNachname(), k.GetKartennummer());
    } else {
        name = vuArchiveFileName(MandantText, rec.ImportdateiDatum, m_daten.DTCO->GetKennzeichen(),
                                 m_daten.DTCO->GetVIN());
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
    const ServerKopieSK k = copyToServerFolder(Einstellungen, datei);
    if (k == ServerKopieSK::Aus || k == ServerKopieSK::KeinVerzeichnis)
        return;
    if (k == ServerKopieSK::Kopiert) {
        MarkiereImportierteDatei(Einstellungen.DownloadkeyModus, datei);
        ++Einstellungen.AnzahlKopiert;
    }
    if (OnAnzahlAktualisieren)
        OnAnzahlAktualisieren();
}

#include "fo_ImportFKDateiSK.h"

#include "fr_FKDateiLesenSK.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"

#include <QLayout>

namespace {

const TfoImportDateiSK::Art &KartenDateien()
{
    static const TfoImportDateiSK::Art art = {
        "foImportFKDateiSK",
        "DRO|VANA-WebClient Daten Dateiimport Fahrerkarte [02020]",
        "Kartendateien(C*.DDD)|C*.DDD|Alle DTG-Dateien(*.DDD)|*.DDD|Alle Dateien(*.*)|*.*",
        "paFKDatenStatistik",
        1,
        "C*.DDD",
        1,
        false,
        false,
        true,
        true,
    };
    return art;
}

} // namespace

TfoImportFKDateiSK::TfoImportFKDateiSK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                                       QWidget *parent)
    : TfoImportDateiSK(KartenDateien(), daten, std::move(einstellungen), parent)
{
}

TfoImportFKDateiSK::~TfoImportFKDateiSK() = default;

void TfoImportFKDateiSK::BindeAnsicht(QWidget *panel, const TEinstellungen &)
{
    if (!m_ansicht) {
        m_ansicht = new TfrFKDateiLesenSK(panel);
        m_ansicht->setObjectName(QStringLiteral("frFKDateiLesen"));
        panel->layout()->addWidget(m_ansicht);
    }
    m_ansicht->SetDTGKarte(m_daten->Karte.get());
    m_ansicht->Clear();
}

void TfoImportFKDateiSK::LeereAnsicht()
{
    if (m_ansicht)
        m_ansicht->Clear();
}

bool TfoImportFKDateiSK::PruefeDatei(const QString &datei)
{
    return m_daten->Karte->LoadFromFile(datei, true);
}

bool TfoImportFKDateiSK::LadeDatei(const QString &datei)
{
    return m_ansicht->LoadFromFile(datei, false);
}

QString TfoImportFKDateiSK::Ladefehler() const
{
    return m_ansicht->Fehlertext();
}

TRecStatusdaten &TfoImportFKDateiSK::Status()
{
    return m_daten->StatusFK;
}

int TfoImportFKDateiSK::ObjektAnzahl() const
{
    return m_daten->Karte->RecordAnzahl();
}

bool TfoImportFKDateiSK::HatDaten() const
{
    return m_daten->Karte->Geladen();
}

bool TfoImportFKDateiSK::Signaturfehler() const
{
    return m_daten->Karte->Signaturfehler();
}

#include "fo_ImportFEDateiSK.h"

#include "fr_DateiLesenSK_logic.h"
#include "fr_FEDateiLesenSK.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"

#include <QLayout>

namespace {

const TfoImportDateiSK::Art &FahrzeugDateien()
{
    static const TfoImportDateiSK::Art art = {
        "foImportFEDateiSK",
        "DRO|VANA-WebClient Daten Dateiimport Fahrzeugeinheit [02040]",
        "Fahrzeugdateien(M*.DDD)|M*.DDD|Alle DTG-Dateien(*.DDD)|*.DDD|Alle Dateien(*.*)|*.*",
        "paFEDatenStatistik",
        2,
        "M*.DDD",
        2,
        true,
        true,
        false,
        false,
    };
    return art;
}

} // namespace

TfoImportFEDateiSK::TfoImportFEDateiSK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                                       QWidget *parent)
    : TfoImportDateiSK(FahrzeugDateien(), daten, std::move(einstellungen), parent)
{
}

TfoImportFEDateiSK::~TfoImportFEDateiSK() = default;

void TfoImportFEDateiSK::BindeAnsicht(QWidget *panel, const TEinstellungen &e)
{
    if (!m_ansicht) {
        m_ansicht = new TfrFEDateiLesenSK(panel, this, windowTitle());
        m_ansicht->setObjectName(QStringLiteral("frFEDateiLesen"));
        panel->layout()->addWidget(m_ansicht);
    }
    m_ansicht->Einstellungen = e;
    m_ansicht->SetDTCO(m_daten->DTCO.get());
    m_ansicht->Clear();
}

void TfoImportFEDateiSK::LeereAnsicht()
{
    if (m_ansicht)
        m_ansicht->Clear();
}

bool TfoImportFEDateiSK::PruefeDatei(const QString &datei)
{
    return m_daten->DTCO->LoadFromFile(datei, true);
}

bool TfoImportFEDateiSK::LadeDatei(const QString &datei)
{
    return m_ansicht->LoadFromFile(datei, false);
}

QString TfoImportFEDateiSK::Ladefehler() const
{
    return m_ansicht->Logik().Fehlertext;
}

TRecStatusdaten &TfoImportFEDateiSK::Status()
{
    return m_daten->StatusFE;
}

int TfoImportFEDateiSK::ObjektAnzahl() const
{
    return m_daten->DTCO->GetObjektAnzahl();
}

bool TfoImportFEDateiSK::HatDaten() const
{
    return m_daten->DTCO->HatDaten();
}

bool TfoImportFEDateiSK::Signaturfehler() const
{
    return m_daten->DTCO->GetSignaturPruefergebnisAnzahl() > 0;
}

void TfoImportFEDateiSK::EinstellungenGeaendert(const TEinstellungen &e)
{
    if (m_ansicht)
        m_ansicht->Einstellungen = e;
}

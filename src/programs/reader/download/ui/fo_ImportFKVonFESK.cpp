#include "fo_ImportFKVonFESK.h"

#include "fo_ImportFESK_logic.h"
#include "fo_ImportFKSK_logic.h"
#include "fr_FKDateiLesenSK.h"
#include "reader_window_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"
#include "uprddtco.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using readerkit::Tr;

namespace {

const char *const StatusTexte[] = {"n/a", "Warten auf Fahrzeugeinheit", "Warten auf Antwort",
                                   "Information", "Daten empfangen"};

} // namespace

TfoImportFKVonFESK::TfoImportFKVonFESK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                                       std::function<TDateTime()> uhr,
                                       std::unique_ptr<TDTCOReader> reader, QWidget *parent)
    : TfoImportFKSK(daten, std::move(einstellungen), parent), m_reader(std::move(reader))
{
    setObjectName(QStringLiteral("foImportFKVonFESK"));
    if (!m_reader)
        m_reader = std::make_unique<TDTCOReader>();
    if (m_daten)
        m_ablauf =
            std::make_unique<FKLesenSK>(KartenquelleSK::Fahrzeugeinheit, *m_daten, std::move(uhr));
    m_reader->OnProgress = [this](std::uint8_t art, std::int32_t, const QString &a,
                                  const QString &b, std::int32_t pos, std::int32_t max) {
        return FortschrittMelden(art, a, b, pos, max);
    };
    baue(bbFEPruefen, "paFahrzeugeinheitPort", "bbFEPruefen", "&Fahrzeugeinheit einstellen...",
         paFortschritt, "paFortschritt");
    connect(bbFEPruefen, &QPushButton::clicked, this, &TfoImportFKVonFESK::bbFEPruefenClick);
}

TfoImportFKVonFESK::~TfoImportFKVonFESK() = default;

bool TfoImportFKVonFESK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    ClearFehler();
    SetLoggedInUser(benutzer);
    bbKarteAuslesen->setEnabled(e.FEPort > 0);
    if (!m_daten || !m_ablauf)
        return false;
    m_ablauf->Einstellungen = e;
    m_ablauf->MandantText = benutzer.Benutzer;
    m_ablauf->NeueKartendatei();
    zeigeAnsicht();
    m_ansicht->SetDTGKarte(m_daten->Karte.get());
    setWindowTitle(ErsetzeEditionsname(
        e.Edition,
        Tr("DRO|VANA-WebClient Auslesen Kontrollgerätekarte über Fahrzeugeinheit [02030]")));
    return true;
}

bool TfoImportFKVonFESK::FortschrittMelden(int art, const QString &a, const QString &b, int pos,
                                           int max)
{
    paStatus->setText(QString::fromLatin1(StatusTexte[art >= 0 && art <= 4 ? art : 0]));
    paFortschritt->setText(FillMessage(TranslateText(QStringLiteral("%s/%s")), {a, b}));
    pbFortschritt->setMaximum(std::max(0, max));
    pbFortschritt->setValue(std::clamp(pos, 0, std::max(0, max)));
    QApplication::processEvents();
    return false; // the window has no cancel
}

void TfoImportFKVonFESK::bbKarteAuslesenClick()
{
    if (!m_ablauf)
        return;
    if (!mayClose())
        return;
    leseBeginn(bbFEPruefen, Tr("Fahrerkarte wird ausgelesen. Bitte warten..."));
    m_daten->Clear();

    SetStatusText(Tr("FE-Daten werden gelesen! Bitte warten ..."));
    QApplication::processEvents();
    const bool gelesen = m_ablauf->readThroughVehicleUnit(*m_reader);
    SetStatusText(QString());
    if (gelesen) {
        const bool gespeichert = m_ablauf->loadAndStore(
            [this](const QString &datei) { return m_ansicht->LoadFromFile(datei, false); });
        if (gespeichert) {
            paGesamtStatus->hide();
            bbArchivierung->setEnabled(m_ablauf->KopierenMoeglich);
        }
    }
    for (const QString &f : m_ablauf->Fehlerliste)
        AddFehler(f);
    leseEnde(bbFEPruefen);
    QApplication::restoreOverrideCursor();
}

void TfoImportFKVonFESK::bbFEPruefenClick()
{
    if (!m_ablauf)
        return;
    einstellungenAendern();
    bbKarteAuslesen->setEnabled(m_ablauf->Einstellungen.FEPort > 0);
    m_ablauf->NeueKartendatei();
}

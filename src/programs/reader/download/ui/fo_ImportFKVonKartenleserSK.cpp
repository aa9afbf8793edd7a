#include "fo_ImportFKVonKartenleserSK.h"

#include "fo_ImportFESK_logic.h"
#include "fo_ImportFKSK_logic.h"
#include "fr_FKDateiLesenSK.h"
#include "reader_window_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_CTCard.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using readerkit::Tr;

namespace {

/** The overall progress of a card read: the card object adds 7 to 20 per step. */
constexpr int GesamtMaximum = 100;

} // namespace

TfoImportFKVonKartenleserSK::TfoImportFKVonKartenleserSK(TDTGDaten *daten,
                                                         Einstellungsfenster einstellungen,
                                                         std::function<TDateTime()> uhr,
                                                         Leserliste leser, QWidget *parent)
    : TfoImportFKSK(daten, std::move(einstellungen), parent),
      m_uhr(uhr ? std::move(uhr) : [] { return Now(); }), m_leserliste(std::move(leser))
{
    setObjectName(QStringLiteral("foImportFKVonKartenleserSK"));
    if (m_daten)
        m_ablauf = std::make_unique<FKLesenSK>(KartenquelleSK::Kartenleser, *m_daten, m_uhr);
    QVBoxLayout *gesamt =
        baue(bbLeserpruefen, "paKartenleser", "bbLeserpruefen", "Kartenleser &einstellen...",
             paBereichFortschritt, "paBereichFortschritt");
    connect(bbLeserpruefen, &QPushButton::clicked, this,
            &TfoImportFKVonKartenleserSK::bbLeserpruefenClick);
    pbFortschrittGesamt = new QProgressBar(paGesamtStatus);
    pbFortschrittGesamt->setObjectName(QStringLiteral("pbFortschrittGesamt"));
    pbFortschrittGesamt->setTextVisible(false);
    pbFortschrittGesamt->setMaximum(GesamtMaximum);
    gesamt->addWidget(pbFortschrittGesamt);
}

TfoImportFKVonKartenleserSK::~TfoImportFKVonKartenleserSK()
{
    BindeKarte(false);
}

void TfoImportFKVonKartenleserSK::BindeKarte(bool an)
{
    if (!m_daten)
        return;
    TObjDTGKarte &karte = *m_daten->Karte;
    if (!an) {
        karte.OnStatus = nullptr;
        karte.OnEFFortschritt = nullptr;
        karte.OnGesamtFortschritt = nullptr;
        return;
    }
    karte.OnStatus = [this](int, const QString &text) {
        // The card object names the card area it reads after its own notice.
        if (text == Tr("Karte wird gelesen! Bitte warten ...") || text.isEmpty())
            paStatus->setText(text);
        else
            paBereichFortschritt->setText(text);
    };
    karte.OnEFFortschritt = [this](int position, int maximum) {
        pbFortschritt->setMaximum(std::max(0, maximum));
        pbFortschritt->setValue(std::clamp(position, 0, std::max(0, maximum)));
        QApplication::processEvents();
    };
    karte.OnGesamtFortschritt = [this](int position) {
        pbFortschrittGesamt->setValue(std::clamp(position, 0, GesamtMaximum));
    };
}

bool TfoImportFKVonKartenleserSK::PruefeKartenleser()
{
    QStringList leser;
    if (m_leserliste) {
        leser = m_leserliste();
    } else if (m_daten) {
        // The card object's PC/SC layer is on only for the look at the readers.
        TCTCard &card = m_daten->Karte->GetCard();
        card.SetActive(true);
        leser = card.ReaderList();
        card.SetActive(false);
    }
    const KartenleserWahlSK wahl = chooseCardReaderForImport(
        m_ablauf ? m_ablauf->Einstellungen.KartenleserTyp : QString(), leser);
    m_leser = wahl.Name;
    if (!wahl.Ok())
        AddFehler(MessageTextSK(wahl.Meldung));
    return wahl.Ok();
}

bool TfoImportFKVonKartenleserSK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    ClearFehler();
    SetLoggedInUser(benutzer);
    if (!m_daten || !m_ablauf)
        return false;
    m_ablauf->Einstellungen = e;
    m_ablauf->MandantText = benutzer.Benutzer;
    bbKarteAuslesen->setEnabled(PruefeKartenleser());
    bbArchivierung->setEnabled(false);
    m_ablauf->NeueKartendatei();
    zeigeAnsicht();
    m_ansicht->Clear();
    m_ansicht->SetDTGKarte(m_daten->Karte.get());
    setWindowTitle(ErsetzeEditionsname(
        e.Edition, Tr("DRO|VANA-WebClient Auslesen Kontrollgerätekarte über Kartenleser [02010]")));
    return true;
}

void TfoImportFKVonKartenleserSK::bbKarteAuslesenClick()
{
    if (!m_ablauf)
        return;
    if (!mayClose())
        return;
    leseBeginn(bbLeserpruefen, QString());

    TObjDTGKarte &karte = *m_daten->Karte;
    karte.SetLeser(m_leser);
    m_daten->Clear();
    BindeKarte(true);
    karte.OnFehler = [this](const QString &text) { AddFehler(text); };
    const TDateTime start = m_uhr();

    if (karte.ReadCard()) {
        SetStatusText(DauerTextSK(start, m_uhr()), 2);
        paGesamtStatus->hide();
        if (m_ablauf->writeCardFile()) {
            const bool geladen = m_ablauf->loadAndStore(
                [this](const QString &datei) { return m_ansicht->LoadFromFile(datei, false); });
            if (!geladen)
                paGesamtStatus->show();
            bbArchivierung->setEnabled(m_ablauf->KopierenMoeglich);
        } else {
            paGesamtStatus->show();
        }
        for (const QString &f : m_ablauf->Fehlerliste)
            AddFehler(f);
    }

    karte.OnFehler = nullptr;
    leseEnde(bbLeserpruefen);
    Status(QString(), Qt::lightGray);
    QApplication::restoreOverrideCursor();
}

void TfoImportFKVonKartenleserSK::bbLeserpruefenClick()
{
    if (!m_ablauf)
        return;
    einstellungenAendern();
    ClearFehler();
    bbKarteAuslesen->setEnabled(PruefeKartenleser());
    m_ablauf->NeueKartendatei();
}

#include "import_card_window_sk.h"

#include "fo_ImportFESK_logic.h"
#include "fo_ImportFKSK_logic.h"
#include "fr_FKDateiLesenSK.h"
#include "server_copy_sk.h"
#include "tu_hcomplib_text.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_FehlertexteSK.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using readerkit::named;
using readerkit::Tr;

TfoImportFKSK::TfoImportFKSK(TDTGDaten *daten, Einstellungsfenster einstellungen, QWidget *parent)
    : ReaderWindowSK(parent), m_daten(daten), m_einstellungsfenster(std::move(einstellungen))
{
}

TfoImportFKSK::~TfoImportFKSK() = default;

QVBoxLayout *TfoImportFKSK::baue(QPushButton *&einstellen, const char *einstellenPanel,
                                 const char *einstellenName, const char *einstellenText,
                                 QLabel *&fortschritt, const char *fortschrittName)
{
    bbKarteAuslesen = addSpeedButton("bbKarteAuslesen", "&Karte auslesen");
    bbKarteAuslesen->setDefault(true);
    einstellen = addSpeedButtonOnPanel(einstellenPanel, einstellenName, einstellenText);
    bbArchivierung = addCopyServerButton();
    bbClose->setToolTip(Tr("Fenster schließen"));
    connect(bbKarteAuslesen, &QPushButton::clicked, this, [this] { bbKarteAuslesenClick(); });
    connect(bbArchivierung, &QPushButton::clicked, this, &TfoImportFKSK::bbArchivierungClick);

    auto *haupt = new QVBoxLayout(paDaten);
    paFKDateiLesen = named(new QWidget(paDaten), "paFKDateiLesen");
    auto *ansicht = new QVBoxLayout(paFKDateiLesen);
    ansicht->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(paFKDateiLesen, 1);

    paGesamtStatus = named(new QWidget(paDaten), "paGesamtStatus");
    auto *gesamt = new QVBoxLayout(paGesamtStatus);
    gesamt->setContentsMargins(0, 0, 0, 0);
    fortschritt = named(new QLabel(paGesamtStatus), fortschrittName);
    pbFortschritt = named(new QProgressBar(paGesamtStatus), "pbFortschritt");
    pbFortschritt->setTextVisible(false);
    gesamt->addWidget(fortschritt);
    gesamt->addWidget(pbFortschritt);
    paGesamtStatus->hide();
    haupt->addWidget(paGesamtStatus);
    paStatus = named(new QLabel(paDaten), "paStatus");
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    haupt->addWidget(paStatus);
    resize(900, 650);
    return gesamt;
}

void TfoImportFKSK::SetKopierenServerVisible(bool sichtbar)
{
    bbArchivierung->setVisible(sichtbar);
}

const TEinstellungen &TfoImportFKSK::Einstellungen() const
{
    static const TEinstellungen leer;
    return m_ablauf ? m_ablauf->Einstellungen : leer;
}

void TfoImportFKSK::zeigeAnsicht()
{
    if (!m_ansicht) {
        m_ansicht = new TfrFKDateiLesenSK(paFKDateiLesen);
        m_ansicht->setObjectName(QStringLiteral("frFKDateiLesen"));
        paFKDateiLesen->layout()->addWidget(m_ansicht);
    }
}

bool TfoImportFKSK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    if (!Vorbereiten(e, benutzer))
        return false;
    angezeigt(true);
    TfoAbsCustomSub::Execute();
    angezeigt(false);
    return m_daten->StatusFK.Geladen;
}

void TfoImportFKSK::Status(const QString &text, const QColor &farbe)
{
    readerkit::showStatus(paStatus, text, farbe);
}

bool TfoImportFKSK::mayClose()
{
    return readerkit::unarchivedMayGo(m_daten);
}

void TfoImportFKSK::leseBeginn(QPushButton *einstellen, const QString &status)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFehler();
    Status(status, Qt::cyan);
    paGesamtStatus->show();
    for (QPushButton *b : {bbKarteAuslesen, einstellen, bbArchivierung, bbClose})
        b->setEnabled(false);
    m_ansicht->Clear();
}

void TfoImportFKSK::leseEnde(QPushButton *einstellen)
{
    for (QPushButton *b : {bbKarteAuslesen, einstellen, bbClose})
        b->setEnabled(true);
}

void TfoImportFKSK::einstellungenAendern()
{
    m_ablauf->MandantText = runSettingsWindow(m_einstellungsfenster, m_ablauf->Einstellungen);
}

void TfoImportFKSK::bbArchivierungClick()
{
    if (!m_ablauf)
        return;
    CopyReadFileToServer(m_ablauf->Einstellungen, m_ablauf->Kartendatei,
                         m_daten->StatusFK.Archiviert);
}

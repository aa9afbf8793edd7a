#include "fo_ImportFKVonFESK.h"

#include "fo_ImportFESK_logic.h"
#include "fo_ImportFKSK_logic.h"
#include "fr_FKDateiLesenSK.h"
#include "server_copy_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"
#include "uprddtco.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

template <typename T> T *Benannt(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

const char *const StatusTexte[] = {"n/a", "Warten auf Fahrzeugeinheit", "Warten auf Antwort",
                                   "Information", "Daten empfangen"};

} // namespace

TfoImportFKVonFESK::TfoImportFKVonFESK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                                       std::function<TDateTime()> uhr,
                                       std::unique_ptr<TDTCOReader> reader, QWidget *parent)
    : TfoAbsCustomSub(parent), m_daten(daten), m_einstellungsfenster(std::move(einstellungen)),
      m_reader(std::move(reader))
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
    baue();
}

TfoImportFKVonFESK::~TfoImportFKVonFESK() = default;

void TfoImportFKVonFESK::baue()
{
    auto *speed = qobject_cast<QHBoxLayout *>(SpeedPanel->layout());
    const auto knopf = [&](const char *name, const char *text) {
        auto *b = Benannt(new QPushButton(Tr(text), SpeedPanel), name);
        b->setAutoDefault(false);
        if (speed)
            speed->insertWidget(speed->count() - 2, b);
        return b;
    };
    bbKarteAuslesen = knopf("bbKarteAuslesen", "&Karte auslesen");
    bbKarteAuslesen->setDefault(true);
    bbFEPruefen = knopf("bbFEPruefen", "&Fahrzeugeinheit einstellen...");
    bbArchivierung = knopf("bbArchivierung", "K&opieren Server");
    bbArchivierung->setToolTip(Tr("Datei in Server-Verzeichnis kopieren"));
    bbArchivierung->setEnabled(false);
    bbArchivierung->hide();
    bbClose->setToolTip(Tr("Fenster schließen"));
    connect(bbKarteAuslesen, &QPushButton::clicked, this,
            &TfoImportFKVonFESK::bbKarteAuslesenClick);
    connect(bbFEPruefen, &QPushButton::clicked, this, &TfoImportFKVonFESK::bbFEPruefenClick);
    connect(bbArchivierung, &QPushButton::clicked, this, &TfoImportFKVonFESK::bbArchivierungClick);

    auto *haupt = new QVBoxLayout(paDaten);
    paFKDateiLesen = Benannt(new QWidget(paDaten), "paFKDateiLesen");
    auto *ansicht = new QVBoxLayout(paFKDateiLesen);
    ansicht->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(paFKDateiLesen, 1);

    paGesamtStatus = Benannt(new QWidget(paDaten), "paGesamtStatus");
    auto *gesamt = new QVBoxLayout(paGesamtStatus);
    gesamt->setContentsMargins(0, 0, 0, 0);
    paFortschritt = Benannt(new QLabel(paGesamtStatus), "paFortschritt");
    pbFortschritt = Benannt(new QProgressBar(paGesamtStatus), "pbFortschritt");
    pbFortschritt->setTextVisible(false);
    gesamt->addWidget(paFortschritt);
    gesamt->addWidget(pbFortschritt);
    paGesamtStatus->hide();
    haupt->addWidget(paGesamtStatus);
    paStatus = Benannt(new QLabel(paDaten), "paStatus");
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    haupt->addWidget(paStatus);
    resize(900, 650);
}

void TfoImportFKVonFESK::SetKopierenServerVisible(bool sichtbar)
{
    bbArchivierung->setVisible(sichtbar);
}

const TEinstellungen &TfoImportFKVonFESK::Einstellungen() const
{
    static const TEinstellungen leer;
    return m_ablauf ? m_ablauf->Einstellungen : leer;
}

bool TfoImportFKVonFESK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    ClearFehler();
    RecBenutzer = benutzer;
    bbKarteAuslesen->setEnabled(e.FEPort > 0);
    if (!m_daten || !m_ablauf)
        return false;
    m_ablauf->Einstellungen = e;
    m_ablauf->MandantText = benutzer.Benutzer;
    m_ablauf->NeueKartendatei();
    if (!m_ansicht) {
        m_ansicht = new TfrFKDateiLesenSK(paFKDateiLesen);
        m_ansicht->setObjectName(QStringLiteral("frFKDateiLesen"));
        paFKDateiLesen->layout()->addWidget(m_ansicht);
    }
    m_ansicht->SetDTGKarte(m_daten->Karte.get());
    setWindowTitle(ErsetzeEditionsname(
        e.Edition,
        Tr("DRO|VANA-WebClient Auslesen Kontrollgerätekarte über Fahrzeugeinheit [02030]")));
    return true;
}

bool TfoImportFKVonFESK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    if (!Vorbereiten(e, benutzer))
        return false;
    TfoAbsCustomSub::Execute();
    return m_daten->StatusFK.Geladen;
}

void TfoImportFKVonFESK::Status(const QString &text, const QColor &farbe)
{
    paStatus->setText(text);
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, farbe);
    paStatus->setPalette(p);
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
    if (m_daten->HatDaten() && !m_daten->IsArchiviert() &&
        ShowUserMessageSK(8, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFehler();
    Status(Tr("Fahrerkarte wird ausgelesen. Bitte warten..."), Qt::cyan);
    paGesamtStatus->show();
    for (QPushButton *b : {bbKarteAuslesen, bbFEPruefen, bbArchivierung, bbClose})
        b->setEnabled(false);
    m_ansicht->Clear();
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
    for (QPushButton *b : {bbKarteAuslesen, bbFEPruefen, bbClose})
        b->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfoImportFKVonFESK::bbFEPruefenClick()
{
    if (!m_ablauf)
        return;
    if (m_einstellungsfenster)
        m_einstellungsfenster(m_ablauf->Einstellungen, RecBenutzer);
    RecBenutzer.Benutzer = MandantText(m_ablauf->Einstellungen.MandantNr);
    m_ablauf->MandantText = RecBenutzer.Benutzer;
    bbKarteAuslesen->setEnabled(m_ablauf->Einstellungen.FEPort > 0);
    m_ablauf->NeueKartendatei();
}

void TfoImportFKVonFESK::bbArchivierungClick()
{
    if (!m_ablauf)
        return;
    TEinstellungen &e = m_ablauf->Einstellungen;
    CopyToServerFolderAsked(e, m_ablauf->Kartendatei, [&] {
        MarkiereImportierteDatei(e.DownloadkeyModus, m_ablauf->Kartendatei);
        m_daten->StatusFK.Archiviert = true;
    });
}

void TfoImportFKVonFESK::closeEvent(QCloseEvent *event)
{
    if (m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert() &&
        ShowUserMessageSK(8, mtWarning, {mbYes, mbNo}) != mrYes) {
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}

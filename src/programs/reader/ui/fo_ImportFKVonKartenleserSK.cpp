#include "fo_ImportFKVonKartenleserSK.h"

#include "fo_ImportFESK_logic.h"
#include "fo_ImportFKSK_logic.h"
#include "fr_FKDateiLesenSK.h"
#include "server_copy_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_CTCard.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"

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

/** The overall progress of a card read: the card object adds 7 to 20 per step. */
constexpr int GesamtMaximum = 100;

} // namespace

TfoImportFKVonKartenleserSK::TfoImportFKVonKartenleserSK(TDTGDaten *daten,
                                                         Einstellungsfenster einstellungen,
                                                         std::function<TDateTime()> uhr,
                                                         Leserliste leser, QWidget *parent)
    : TfoAbsCustomSub(parent), m_daten(daten), m_einstellungsfenster(std::move(einstellungen)),
      m_uhr(uhr ? std::move(uhr) : [] { return Now(); }), m_leserliste(std::move(leser))
{
    setObjectName(QStringLiteral("foImportFKVonKartenleserSK"));
    if (m_daten)
        m_ablauf = std::make_unique<FKLesenSK>(KartenquelleSK::Kartenleser, *m_daten, m_uhr);
    baue();
}

TfoImportFKVonKartenleserSK::~TfoImportFKVonKartenleserSK()
{
    BindeKarte(false);
}

void TfoImportFKVonKartenleserSK::baue()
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
    bbLeserpruefen = knopf("bbLeserpruefen", "Kartenleser &einstellen...");
    bbArchivierung = knopf("bbArchivierung", "K&opieren Server");
    bbArchivierung->setToolTip(Tr("Datei in Server-Verzeichnis kopieren"));
    bbArchivierung->setEnabled(false);
    bbArchivierung->hide();
    bbClose->setToolTip(Tr("Fenster schließen"));
    connect(bbKarteAuslesen, &QPushButton::clicked, this,
            &TfoImportFKVonKartenleserSK::bbKarteAuslesenClick);
    connect(bbLeserpruefen, &QPushButton::clicked, this,
            &TfoImportFKVonKartenleserSK::bbLeserpruefenClick);
    connect(bbArchivierung, &QPushButton::clicked, this,
            &TfoImportFKVonKartenleserSK::bbArchivierungClick);

    auto *haupt = new QVBoxLayout(paDaten);
    paFKDateiLesen = Benannt(new QWidget(paDaten), "paFKDateiLesen");
    auto *ansicht = new QVBoxLayout(paFKDateiLesen);
    ansicht->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(paFKDateiLesen, 1);

    paGesamtStatus = Benannt(new QWidget(paDaten), "paGesamtStatus");
    auto *gesamt = new QVBoxLayout(paGesamtStatus);
    gesamt->setContentsMargins(0, 0, 0, 0);
    paBereichFortschritt = Benannt(new QLabel(paGesamtStatus), "paBereichFortschritt");
    pbFortschritt = Benannt(new QProgressBar(paGesamtStatus), "pbFortschritt");
    pbFortschritt->setTextVisible(false);
    pbFortschrittGesamt = Benannt(new QProgressBar(paGesamtStatus), "pbFortschrittGesamt");
    pbFortschrittGesamt->setTextVisible(false);
    pbFortschrittGesamt->setMaximum(GesamtMaximum);
    gesamt->addWidget(paBereichFortschritt);
    gesamt->addWidget(pbFortschritt);
    gesamt->addWidget(pbFortschrittGesamt);
    paGesamtStatus->hide();
    haupt->addWidget(paGesamtStatus);
    paStatus = Benannt(new QLabel(paDaten), "paStatus");
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    haupt->addWidget(paStatus);
    resize(900, 650);
}

void TfoImportFKVonKartenleserSK::SetKopierenServerVisible(bool sichtbar)
{
    bbArchivierung->setVisible(sichtbar);
}

const TEinstellungen &TfoImportFKVonKartenleserSK::Einstellungen() const
{
    static const TEinstellungen leer;
    return m_ablauf ? m_ablauf->Einstellungen : leer;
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
    RecBenutzer = benutzer;
    if (!m_daten || !m_ablauf)
        return false;
    m_ablauf->Einstellungen = e;
    m_ablauf->MandantText = benutzer.Benutzer;
    bbKarteAuslesen->setEnabled(PruefeKartenleser());
    bbArchivierung->setEnabled(false);
    m_ablauf->NeueKartendatei();
    if (!m_ansicht) {
        m_ansicht = new TfrFKDateiLesenSK(paFKDateiLesen);
        m_ansicht->setObjectName(QStringLiteral("frFKDateiLesen"));
        paFKDateiLesen->layout()->addWidget(m_ansicht);
    }
    m_ansicht->Clear();
    m_ansicht->SetDTGKarte(m_daten->Karte.get());
    setWindowTitle(ErsetzeEditionsname(
        e.Edition, Tr("DRO|VANA-WebClient Auslesen Kontrollgerätekarte über Kartenleser [02010]")));
    return true;
}

bool TfoImportFKVonKartenleserSK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    if (!Vorbereiten(e, benutzer))
        return false;
    BindeKarte(true);
    TfoAbsCustomSub::Execute();
    BindeKarte(false);
    return m_daten->StatusFK.Geladen;
}

void TfoImportFKVonKartenleserSK::Status(const QString &text, const QColor &farbe)
{
    if (!text.isNull())
        paStatus->setText(text);
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, farbe);
    paStatus->setPalette(p);
}

void TfoImportFKVonKartenleserSK::bbKarteAuslesenClick()
{
    if (!m_ablauf)
        return;
    if (m_daten->HatDaten() && !m_daten->IsArchiviert() &&
        ShowUserMessageSK(8, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFehler();
    paGesamtStatus->show();
    for (QPushButton *b : {bbKarteAuslesen, bbLeserpruefen, bbArchivierung, bbClose})
        b->setEnabled(false);
    Status(QString(), Qt::cyan);

    m_ansicht->Clear();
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
    for (QPushButton *b : {bbKarteAuslesen, bbLeserpruefen, bbClose})
        b->setEnabled(true);
    Status(QString(), Qt::lightGray);
    QApplication::restoreOverrideCursor();
}

void TfoImportFKVonKartenleserSK::bbLeserpruefenClick()
{
    if (!m_ablauf)
        return;
    if (m_einstellungsfenster)
        m_einstellungsfenster(m_ablauf->Einstellungen, RecBenutzer);
    RecBenutzer.Benutzer = MandantText(m_ablauf->Einstellungen.MandantNr);
    m_ablauf->MandantText = RecBenutzer.Benutzer;
    ClearFehler();
    bbKarteAuslesen->setEnabled(PruefeKartenleser());
    m_ablauf->NeueKartendatei();
}

void TfoImportFKVonKartenleserSK::bbArchivierungClick()
{
    if (!m_ablauf)
        return;
    TEinstellungen &e = m_ablauf->Einstellungen;
    CopyToServerFolderAsked(e, m_ablauf->Kartendatei, [&] {
        MarkiereImportierteDatei(e.DownloadkeyModus, m_ablauf->Kartendatei);
        m_daten->StatusFK.Archiviert = true;
    });
}

void TfoImportFKVonKartenleserSK::closeEvent(QCloseEvent *event)
{
    if (m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert() &&
        ShowUserMessageSK(8, mtWarning, {mbYes, mbNo}) != mrYes) {
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}

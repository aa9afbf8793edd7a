#include "fo_ImportFESK.h"

#include "Serial.h"
#include "fo_ImportFESK_logic.h"
#include "fr_DateiLesenSK_logic.h"
#include "fr_FEDateiLesenSK.h"
#include "sectiondateedit.h"
#include "server_copy_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"
#include "uprddtco.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

using readerkit::named;
using readerkit::Tr;

QDateEdit *Datum(QWidget *eltern, const char *name)
{
    auto *d = named(new SectionDateEdit(eltern), name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setCalendarPopup(true);
    return d;
}

void showDate(QDateEdit *d, TDateTime t)
{
    d->setDate(t > 1 ? DateTimeToQDateTime(t).date() : d->minimumDate());
}

TDateTime DatumVon(const QDateEdit *d)
{
    if (d->date() == d->minimumDate())
        return 0;
    return QDateTimeToDateTime(QDateTime(d->date(), QTime(0, 0)));
}

const char *const StatusTexte[] = {"n/a", "Warten auf Fahrzeugeinheit", "Warten auf Antwort",
                                   "Information", "Daten empfangen"};

} // namespace

TfoImportFESK::TfoImportFESK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                             std::function<TDateTime()> uhr, std::unique_ptr<TDTCOReader> reader,
                             QWidget *parent)
    : ReaderWindowSK(parent), m_daten(daten), m_einstellungsfenster(std::move(einstellungen)),
      m_uhr(uhr ? std::move(uhr) : [] { return Now(); }), m_reader(std::move(reader))
{
    setObjectName(QStringLiteral("foImportFESK"));
    if (!m_reader)
        m_reader = std::make_unique<TDTCOReader>();
    if (m_daten) {
        m_ablauf = std::make_unique<FEDownloadSK>(*m_reader, *m_daten, m_uhr);
        m_ablauf->OnFehlerDialog = [](const QString &text) {
            ShowUserMessage(text, mtError, {mbOK});
        };
        m_ablauf->OnFortschritt = [this](int art, const QString &a, const QString &b, int pos,
                                         int max) { return Fortschritt(art, a, b, pos, max); };
    }
    baue();
}

TfoImportFESK::~TfoImportFESK() = default;

void TfoImportFESK::baue()
{
    bbEinlesen = addSpeedButton("bbEinlesen", "Übersicht &auslesen");
    bbEinlesen->setDefault(true);
    // Wide enough for both of its captions.
    const QFontMetrics fm(bbEinlesen->font());
    bbEinlesen->setMinimumWidth(std::max(fm.horizontalAdvance(Tr("Überblick auslesen")),
                                         fm.horizontalAdvance(Tr("Daten auslesen"))) +
                                32);
    bbAbbrechen = addSpeedButton("bbAbbrechen", "&Abbrechen");
    bbAbbrechen->setEnabled(false);
    MarkCancelButton(bbAbbrechen);
    bbFEPruefen = addSpeedButton("bbFEPruefen", "&Fahrzeugeinheit einstellen...");
    bbArchivierung = addCopyServerButton();
    bbClose->setToolTip(Tr("Fenster schließen"));
    connect(bbEinlesen, &QPushButton::clicked, this, &TfoImportFESK::bbEinlesenClick);
    connect(bbAbbrechen, &QPushButton::clicked, this, &TfoImportFESK::bbAbbrechenClick);
    connect(bbFEPruefen, &QPushButton::clicked, this, &TfoImportFESK::bbFEPruefenClick);
    connect(bbArchivierung, &QPushButton::clicked, this, &TfoImportFESK::bbArchivierungClick);

    auto *haupt = new QVBoxLayout(paDaten);
    gbUmfang = named(new QGroupBox(Tr("Umfang"), paDaten), "gbUmfang");
    haupt->addWidget(gbUmfang);
    auto *raster = new QGridLayout(gbUmfang);
    QCheckBox **boxen[] = {&cbBlock1, &cbBlock2, &cbBlock3, &cbBlock4, &cbBlock5};
    int zeile = 0;
    for (const readerkit::VuBlockText &b : readerkit::VuBlockTexts) {
        QCheckBox *box = named(new QCheckBox(Tr(b.Text), gbUmfang), b.Name);
        *boxen[zeile] = box;
        auto *text = new QLabel(Tr(b.Beschreibung), gbUmfang);
        text->setWordWrap(true);
        raster->addWidget(box, zeile, 0);
        raster->addWidget(text, zeile, 2);
        ++zeile;
    }
    cbBlock1->setChecked(true);
    cbBlock1->setEnabled(false); // block 1 is always read
    laBlock1 = named(new QLabel(QStringLiteral("(Block1)"), gbUmfang), "laBlock1");
    raster->addWidget(laBlock1, 0, 1);
    raster->setColumnStretch(2, 1);

    auto *kennung = new QHBoxLayout();
    edFahrzeugIdentNo = named(new QLineEdit(gbUmfang), "edFahrzeugIdentNo");
    edFahrzeugIdentNo->setReadOnly(true);
    edFahrzeugIdentNo->setEnabled(false);
    edLtzDownload = Datum(gbUmfang, "edLtzDownload");
    edLtzDownload->setReadOnly(true);
    edLtzDownload->setEnabled(false);
    kennung->addWidget(new QLabel(Tr("Fahrzeugkennung"), gbUmfang));
    kennung->addWidget(edFahrzeugIdentNo, 1);
    kennung->addWidget(new QLabel(Tr("Ltz.Download: lt.FE"), gbUmfang));
    kennung->addWidget(edLtzDownload);
    raster->addLayout(kennung, zeile++, 0, 1, 3);

    auto *zeitraum = new QHBoxLayout();
    auto *gbDownloadLtFE =
        named(new QGroupBox(Tr("Auslesen lt. ltz. Download FE"), gbUmfang), "gbDownloadLtFE");
    auto *fe = new QHBoxLayout(gbDownloadLtFE);
    cbLtzDownloadFe = named(new QRadioButton(Tr("vom"), gbDownloadLtFE), "cbLtzDownloadFe");
    cbLtzDownloadFe->setAutoExclusive(false);
    cbLtzDownloadFe->setChecked(true);
    edVonDatumFE = Datum(gbDownloadLtFE, "edVonDatumFE");
    laBisFE = named(new QLabel(Tr("bis einschließlich"), gbDownloadLtFE), "laBisFE");
    edBisDatumFE = Datum(gbDownloadLtFE, "edBisDatumFE");
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbLtzDownloadFe, edVonDatumFE, laBisFE, edBisDatumFE})
        fe->addWidget(w);
    auto *gbLtzTage = named(new QGroupBox(Tr("Letzte Tage auslesen"), gbUmfang), "gbLtzTage");
    auto *tage = new QHBoxLayout(gbLtzTage);
    cbAnzahlTage = named(new QRadioButton(Tr("Auslesen der letzten"), gbLtzTage), "cbAnzahlTage");
    cbAnzahlTage->setAutoExclusive(false);
    edAnzTage = named(new QSpinBox(gbLtzTage), "edAnzTage");
    edAnzTage->setRange(0, 365);
    edAnzTage->setValue(15);
    laTage = named(new QLabel(Tr("Tage"), gbLtzTage), "laTage");
    laVorDem = named(new QLabel(Tr("bis einschließlich"), gbLtzTage), "laVorDem");
    edEndDatum = Datum(gbLtzTage, "edEndDatum");
    showDate(edEndDatum, m_uhr());
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbAnzahlTage, edAnzTage, laTage, laVorDem, edEndDatum})
        tage->addWidget(w);
    zeitraum->addWidget(gbDownloadLtFE);
    zeitraum->addWidget(gbLtzTage);
    // The blocks and the period of the download are kept for the next one.
    KeepPerUser({cbBlock2, cbBlock3, cbBlock4, cbBlock5, cbLtzDownloadFe, cbAnzahlTage, edAnzTage,
                 edEndDatum});
    raster->addLayout(zeitraum, zeile++, 0, 1, 3);
    connect(cbBlock2, &QCheckBox::clicked, this, &TfoImportFESK::Zeitraum);
    connect(cbLtzDownloadFe, &QRadioButton::clicked, this, [this] {
        if (cbLtzDownloadFe->isChecked())
            cbAnzahlTage->setChecked(false);
        Zeitraum();
    });
    connect(cbAnzahlTage, &QRadioButton::clicked, this, [this] {
        if (cbAnzahlTage->isChecked())
            cbLtzDownloadFe->setChecked(false);
        Zeitraum();
    });

    paFEDateiLesen = named(new QWidget(paDaten), "paFEDateiLesen");
    auto *ansicht = new QVBoxLayout(paFEDateiLesen);
    ansicht->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(paFEDateiLesen, 1);

    paFortschritt = named(new QLabel(paDaten), "paFortschritt");
    pbFortschritt = named(new QProgressBar(paDaten), "pbFortschritt");
    pbFortschritt->setTextVisible(false);
    paStatus = named(new QLabel(paDaten), "paStatus");
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    haupt->addWidget(paFortschritt);
    haupt->addWidget(pbFortschritt);
    haupt->addWidget(paStatus);
    resize(900, 700);
}

void TfoImportFESK::FormResize()
{
    TfoAbsCustomSub::FormResize();
    const QList<QLabel *> panels = StatusPanels();
    if (panels.size() >= 3) {
        // Panel 0 takes the rest of the width.
        panels[1]->setFixedWidth(150);
        panels[2]->setFixedWidth(150);
    }
}

void TfoImportFESK::SetKopierenServerVisible(bool sichtbar)
{
    bbArchivierung->setVisible(sichtbar);
}

const TEinstellungen &TfoImportFESK::Einstellungen() const
{
    static const TEinstellungen leer;
    return m_ablauf ? m_ablauf->Einstellungen : leer;
}

void TfoImportFESK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    ClearFehler();
    SetLoggedInUser(benutzer);
    edFahrzeugIdentNo->clear();
    if (!m_daten || !m_ablauf)
        return;
    m_ablauf->Einstellungen = e;
    m_ablauf->MandantText = benutzer.Benutzer;
    m_daten->Clear();
    if (!m_ansicht) {
        m_ansicht = new TfrFEDateiLesenSK(paFEDateiLesen, this, windowTitle());
        m_ansicht->setObjectName(QStringLiteral("frFEDateiLesen"));
        paFEDateiLesen->layout()->addWidget(m_ansicht);
    }
    m_ansicht->Einstellungen = e;
    m_ansicht->SetDTCO(m_daten->DTCO.get());
    m_ansicht->Clear();
    SetZustand(FEDownloadSK::Bereit);
    showDate(edLtzDownload, 0);
    bbEinlesen->setEnabled(e.FEPort > 0);
    setWindowTitle(ErsetzeEditionsname(
        e.Edition, Tr("DRO|VANA-WebClient Daten Auslesen Fahrzeugeinheit [02050]")));
}

void TfoImportFESK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    if (!m_daten) {
        ShowUserMessage(QStringLiteral("Form not initialized"), mtError, {mbOK});
        return;
    }
    Vorbereiten(e, benutzer);
    TfoAbsCustomSub::Execute();
}

void TfoImportFESK::SetZustand(int stufe)
{
    if (m_ablauf)
        m_ablauf->Stufe = std::uint8_t(stufe);
    const bool bereit = stufe == FEDownloadSK::Bereit;
    laBlock1->setEnabled(bereit);
    for (QCheckBox *b : {cbBlock2, cbBlock3, cbBlock4, cbBlock5})
        b->setEnabled(stufe == FEDownloadSK::UebersichtGelesen);
    bbEinlesen->setEnabled(bereit || stufe == FEDownloadSK::UebersichtGelesen);
    bbEinlesen->setText(bereit ? Tr("Überblick &auslesen") : Tr("Daten &auslesen"));
    bbAbbrechen->setText(stufe <= FEDownloadSK::Liest ? Tr("Abbrechen") : Tr("Zurück"));
    bbAbbrechen->setEnabled(!bereit);
    if (bereit)
        bbFEPruefen->setEnabled(true);
    if (stufe == FEDownloadSK::Liest || stufe == FEDownloadSK::UebersichtGelesen)
        bbArchivierung->setEnabled(false);
    Zeitraum();
}

void TfoImportFESK::Zeitraum()
{
    const bool an = cbBlock2->isChecked() && cbBlock2->isEnabled();
    for (QWidget *w : std::initializer_list<QWidget *>{laTage, laVorDem, edAnzTage, edEndDatum,
                                                       cbAnzahlTage, cbLtzDownloadFe, laBisFE})
        w->setEnabled(an);
    const bool tage = cbAnzahlTage->isEnabled() && cbAnzahlTage->isChecked();
    edAnzTage->setEnabled(tage);
    edEndDatum->setEnabled(tage);
    const bool vom = cbLtzDownloadFe->isEnabled() && cbLtzDownloadFe->isChecked();
    edVonDatumFE->setEnabled(vom);
    edBisDatumFE->setEnabled(vom);
}

bool TfoImportFESK::Fortschritt(int art, const QString &a, const QString &b, int pos, int max)
{
    paStatus->setText(QString::fromLatin1(StatusTexte[art >= 0 && art <= 4 ? art : 0]));
    paFortschritt->setText(FillMessage(TranslateText(QStringLiteral("%s/%s")), {a, b}));
    pbFortschritt->setMaximum(std::max(0, max));
    pbFortschritt->setValue(std::clamp(pos, 0, std::max(0, max)));
    const bool abbruch = m_ablauf->Abgebrochen();
    QApplication::processEvents();
    return abbruch;
}

void TfoImportFESK::bbEinlesenClick()
{
    if (!m_ablauf)
        return;
    if (!m_portsGesucht) {
        TCustomSerial::DetectComPorts(99);
        m_portsGesucht = true;
    }
    SetStatusText(QString(), 2);
    readerkit::showStatus(paStatus, Tr("Fahrzeugeinheit wird ausgelesen. Bitte warten..."),
                          Qt::cyan);
    paFortschritt->clear();
    pbFortschritt->setMaximum(0);
    pbFortschritt->setValue(0);
    pbFortschritt->setMaximum(1);
    if (m_ablauf->Stufe == FEDownloadSK::Bereit) {
        if (!readerkit::unarchivedMayGo(m_daten))
            return;
        m_daten->Clear();
        m_ansicht->Clear();
        SetZustand(LeseUebersicht() ? FEDownloadSK::UebersichtGelesen : FEDownloadSK::Bereit);
        return;
    }
    if (m_ablauf->Stufe != FEDownloadSK::UebersichtGelesen)
        return;
    const TDateTime start = m_uhr();
    m_ablauf->Block2 = cbBlock2->isChecked();
    m_ablauf->Block3 = cbBlock3->isChecked();
    m_ablauf->Block4 = cbBlock4->isChecked();
    m_ablauf->Block5 = cbBlock5->isChecked();
    ClearFehler();
    if (!m_ablauf->PruefeBloecke()) {
        AddFehler(m_ablauf->Fehlerliste.value(0), cbBlock2);
        return;
    }
    readerkit::showStatus(paStatus, paStatus->text(), Qt::cyan);
    if (!LeseDaten()) {
        SetZustand(FEDownloadSK::Bereit);
        return;
    }
    SetStatusText(DauerTextSK(start, m_uhr()), 2);
    SetZustand(FEDownloadSK::DatenGelesen);
    const bool geladen = m_ansicht->LoadFromFile(m_ablauf->Downloaddatei, false);
    const QString fehler = m_ablauf->Speichere(geladen, m_ansicht->Logik().Fehlertext);
    bbArchivierung->setEnabled(m_ablauf->KopierenMoeglich);
    SetZustand(FEDownloadSK::Bereit);
    SetStatusText(QString());
    paFortschritt->clear();
    if (fehler.isEmpty()) {
        readerkit::showStatus(paStatus, Tr("Auslesen der Fahrzeugeinheit erfolgreich beendet"),
                              Qt::lightGray);
    } else {
        // A download that cannot be loaded or stored is no success.
        AddFehler(fehler);
        readerkit::showStatus(paStatus, fehler, Qt::lightGray);
    }
}

bool TfoImportFESK::LeseUebersicht()
{
    ClearFehler();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbEinlesen->setEnabled(false);
    bbFEPruefen->setEnabled(false);
    bbClose->setEnabled(false);
    SetZustand(FEDownloadSK::Liest);
    SetStatusText(Tr("FE-Übersicht wird gelesen! Bitte warten ..."));
    QApplication::processEvents();
    QApplication::restoreOverrideCursor();
    const bool ok = m_ablauf->LeseUebersicht();
    if (ok) {
        edFahrzeugIdentNo->setText(m_ablauf->FahrzeugIdentNo);
        showDate(edLtzDownload, m_ablauf->LtzDownload);
        showDate(edVonDatumFE, m_ablauf->VonDatumFE);
        showDate(edBisDatumFE, m_ablauf->BisDatumFE);
        showDate(edEndDatum, m_ablauf->EndDatum);
    }
    return leseEnde(ok);
}

bool TfoImportFESK::leseEnde(bool ok)
{
    for (const QString &f : m_ablauf->Fehlerliste)
        AddFehler(f);
    if (!m_ablauf->Abgebrochen())
        SetStatusText(QString());
    bbClose->setEnabled(true);
    return ok;
}

bool TfoImportFESK::LeseDaten()
{
    ClearFehler();
    bbEinlesen->setEnabled(false);
    bbClose->setEnabled(false);
    SetZustand(FEDownloadSK::Liest);
    SetStatusText(Tr("FE-Daten werden gelesen! Bitte warten ..."));
    m_ablauf->LetzteTage = cbAnzahlTage->isChecked();
    m_ablauf->AnzTage = edAnzTage->value();
    m_ablauf->EndDatum = DatumVon(edEndDatum);
    m_ablauf->VonDatumFE = DatumVon(edVonDatumFE);
    m_ablauf->BisDatumFE = DatumVon(edBisDatumFE);
    QApplication::processEvents();
    const bool ok = m_ablauf->LeseDaten();
    return leseEnde(ok);
}

void TfoImportFESK::bbAbbrechenClick()
{
    if (!m_ablauf)
        return;
    switch (m_ablauf->Stufe) {
    case FEDownloadSK::Liest:
        if (ShowUserMessageSK(7, mtConfirmation, {mbYes, mbNo}) == mrYes)
            m_ablauf->Abbrechen();
        break;
    case FEDownloadSK::UebersichtGelesen:
        SetZustand(FEDownloadSK::Bereit);
        break;
    case FEDownloadSK::DatenGelesen:
        SetZustand(FEDownloadSK::UebersichtGelesen);
        break;
    default:
        break;
    }
}

void TfoImportFESK::bbFEPruefenClick()
{
    if (!m_ablauf)
        return;
    m_ablauf->MandantText = runSettingsWindow(m_einstellungsfenster, m_ablauf->Einstellungen);
    if (m_ansicht)
        m_ansicht->Einstellungen = m_ablauf->Einstellungen;
    bbEinlesen->setEnabled(m_ablauf->Einstellungen.FEPort > 0);
}

void TfoImportFESK::bbArchivierungClick()
{
    if (!m_ablauf)
        return;
    CopyReadFileToServer(m_ablauf->Einstellungen, m_ablauf->Downloaddatei,
                         m_daten->StatusFE.Archiviert);
}

bool TfoImportFESK::mayClose()
{
    return readerkit::unarchivedMayGo(m_daten);
}

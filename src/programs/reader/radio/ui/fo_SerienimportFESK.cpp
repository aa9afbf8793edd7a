#include "fo_SerienimportFESK.h"

#include "comport.h"
#include "fo_SerienimportFESK_run.h"
#include "modemline.h"
#include "reader_window_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "uplang.h"
#include "uprddtco.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using readerkit::named;
using readerkit::Tr;

namespace {

const char *const StatusTexte[] = {"n/a", "Warten auf Fahrzeugeinheit", "Warten auf Antwort",
                                   "Information", "Daten empfangen"};

/** The radio module on the numbered port of the settings, opened anew on every use. */
class PortModemLine final : public ModemLine
{
public:
    explicit PortModemLine(std::function<int()> port) : m_port(std::move(port)) {}
    bool Open() override
    {
        m_line = std::make_unique<SerialModemLine>(m_port());
        return m_line->Open();
    }
    void Close() override
    {
        if (m_line)
            m_line->Close();
    }
    bool SetDtr(bool on) override { return m_line && m_line->SetDtr(on); }
    bool Write(const QByteArray &bytes) override { return m_line && m_line->Write(bytes); }
    bool ModemStatus(std::uint32_t &status) override
    {
        return m_line && m_line->ModemStatus(status);
    }

private:
    std::function<int()> m_port;
    std::unique_ptr<SerialModemLine> m_line;
};

void Lampe(QLabel *lampe, const QColor &farbe, bool an)
{
    lampe->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                             .arg((an ? farbe : QColor(Qt::darkGray)).name()));
}

} // namespace

TfoSerienImportFESK::TfoSerienImportFESK(const QString &programmOrdner,
                                         Einstellungsfenster einstellungen,
                                         Vorgabenfenster vorgaben, std::unique_ptr<ModemLine> modul,
                                         std::unique_ptr<TDTCOReader> reader, QWidget *parent)
    : ReaderWindowSK(parent), m_programmOrdner(programmOrdner),
      m_einstellungsfenster(std::move(einstellungen)), m_vorgabenfenster(std::move(vorgaben)),
      m_modul(std::move(modul)), m_reader(std::move(reader)), m_daten(std::make_unique<TDTGDaten>())
{
    setObjectName(QStringLiteral("foSerienImportFESK"));
    if (!m_reader)
        m_reader = std::make_unique<TDTCOReader>();
    if (!m_modul)
        m_modul = std::make_unique<PortModemLine>(
            [this] { return m_ablauf ? m_ablauf->Einstellungen.SerienimportUSBPort : 0; });
    m_ablauf = std::make_unique<FunkSerienabrufSK>(*m_modul, *m_reader, *m_daten);
    m_ablauf->Arbeitsordner = programmOrdner;
    BatchDownloadRun &lauf = m_ablauf->Lauf();
    // The waits sleep in short steps and let the window's messages run.
    lauf.Wait = [this](int ms) {
        for (int t = 0; t < ms && m_ablauf->Lauf().Laufzustand == BatchDownloadRun::Running;
             t += 10) {
            QApplication::processEvents();
            QThread::msleep(10);
        }
    };
    lauf.OnLamp = [this](int z) { ZeigeFunkstatus(z); };
    lauf.OnStep = [this](const QString &t) { paAktVASchritt->setText(t); };
    lauf.OnStatus = [this](const QString &t) { paStatus->setText(t); };
    lauf.OnServed = [this](const QString &l1, const QString &v1, const QString &l2,
                           const QString &v2) {
        laAktStamm1->setText(l1);
        paAktStamm1->setText(v1);
        laAktStamm2->setText(l2);
        paAktStamm2->setText(v2);
    };
    lauf.OnPeriod = [this](const QString &umfang, const QString &zeitraum) {
        paAktUmfang->setText(umfang);
        paAktZeitraum->setText(zeitraum);
    };
    lauf.OnProtocolLine = [this](const QString &z) { Protokoll(z); };
    m_ablauf->OnAnzahlAktualisieren = [this] {
        if (OnAnzahlAktualisieren)
            OnAnzahlAktualisieren(m_ablauf->Einstellungen);
    };
    m_reader->OnProgress = [this](std::uint8_t art, std::int32_t, const QString &a,
                                  const QString &b, std::int32_t pos, std::int32_t max) {
        return FortschrittMelden(art, a, b, pos, max);
    };
    baue();
}

TfoSerienImportFESK::~TfoSerienImportFESK() = default;

void TfoSerienImportFESK::baue()
{
    bbStart = addSpeedButton("bbStart", "Start");
    bbAnhalten = addSpeedButton("bbAnhalten", "Anhalten");
    bbAnhalten->setEnabled(false);
    bbEinstellungen = addSpeedButton("bbEinstellungen", "Vorgaben...");
    bbFEEinstellungen = addSpeedButton("bbFEEinstellungen", "Fahrzeugeinheit einstellen...");
    connect(bbStart, &QPushButton::clicked, this, &TfoSerienImportFESK::bbStartClick);
    connect(bbAnhalten, &QPushButton::clicked, this, &TfoSerienImportFESK::bbAnhaltenClick);
    connect(bbEinstellungen, &QPushButton::clicked, this,
            &TfoSerienImportFESK::bbEinstellungenClick);
    connect(bbFEEinstellungen, &QPushButton::clicked, this,
            &TfoSerienImportFESK::bbFEEinstellungenClick);

    auto *haupt = new QVBoxLayout(paDaten);
    auto *gbVerarbeitung = new QGroupBox(Tr("Aktuelle Verarbeitung"), paDaten);
    auto *v = new QVBoxLayout(gbVerarbeitung);
    paAktVASchritt = named(new QLabel(gbVerarbeitung), "paAktVASchritt");
    pbFortschritt = named(new QProgressBar(gbVerarbeitung), "pbFortschritt");
    pbFortschritt->setTextVisible(false);
    paFortschritt = named(new QLabel(gbVerarbeitung), "paFortschritt");
    paStatus = named(new QLabel(gbVerarbeitung), "paStatus");
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    for (QWidget *w :
         std::initializer_list<QWidget *>{paAktVASchritt, pbFortschritt, paFortschritt, paStatus})
        v->addWidget(w);
    haupt->addWidget(gbVerarbeitung);

    auto *oben = new QHBoxLayout();
    auto *gbAbruf = new QGroupBox(Tr("Aktueller bzw. letzter Abruf"), paDaten);
    auto *raster = new QGridLayout(gbAbruf);
    laAktStamm1 = named(new QLabel(Tr("FE-Kennung"), gbAbruf), "laAktStamm1");
    paAktStamm1 = named(new QLabel(gbAbruf), "paAktStamm1");
    laAktStamm2 = named(new QLabel(Tr("Kennzeichen"), gbAbruf), "laAktStamm2");
    paAktStamm2 = named(new QLabel(gbAbruf), "paAktStamm2");
    paAktUmfang = named(new QLabel(gbAbruf), "paAktUmfang");
    paAktZeitraum = named(new QLabel(gbAbruf), "paAktZeitraum");
    raster->addWidget(laAktStamm1, 0, 0);
    raster->addWidget(paAktStamm1, 0, 1);
    raster->addWidget(laAktStamm2, 1, 0);
    raster->addWidget(paAktStamm2, 1, 1);
    raster->addWidget(new QLabel(Tr("Umfang"), gbAbruf), 2, 0);
    raster->addWidget(paAktUmfang, 2, 1);
    raster->addWidget(new QLabel(Tr("Zeitraum"), gbAbruf), 3, 0);
    raster->addWidget(paAktZeitraum, 3, 1);
    raster->setColumnStretch(1, 1);
    oben->addWidget(gbAbruf, 1);
    auto *gbFunk = new QGroupBox(Tr("Funkmodul"), paDaten);
    auto *funk = new QHBoxLayout(gbFunk);
    imGruen = named(new QLabel(gbFunk), "imGruen");
    imRot = named(new QLabel(gbFunk), "imRot");
    for (QLabel *l : {imGruen, imRot})
        l->setFixedSize(16, 16);
    paFunkmodulStatus = named(new QLabel(gbFunk), "paFunkmodulStatus");
    paFunkmodulStatus->setMinimumWidth(140);
    funk->addWidget(imGruen);
    funk->addWidget(imRot);
    funk->addWidget(paFunkmodulStatus, 1);
    oben->addWidget(gbFunk);
    haupt->addLayout(oben);

    auto *gbProtokoll = new QGroupBox(Tr("Protokoll"), paDaten);
    auto *p = new QVBoxLayout(gbProtokoll);
    meProtokoll = named(new QPlainTextEdit(gbProtokoll), "meProtokoll");
    meProtokoll->setReadOnly(true);
    meProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    meProtokoll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meProtokoll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    p->addWidget(meProtokoll);
    haupt->addWidget(gbProtokoll, 1);

    tiLEDRed = new QTimer(this);
    tiLEDRed->setObjectName(QStringLiteral("tiLEDRed"));
    tiLEDRed->setInterval(1000);
    connect(tiLEDRed, &QTimer::timeout, this, [this] {
        m_rotAn = !m_rotAn;
        Lampe(imRot, Qt::red, m_rotAn);
    });
    setMinimumWidth(750);
    resize(800, 600);
    ZeigeFunkstatus(0);
}

const TEinstellungen &TfoSerienImportFESK::Einstellungen() const
{
    return m_ablauf->Einstellungen;
}

void TfoSerienImportFESK::ZeigeFunkstatus(int zustand)
{
    static const char *const texte[] = {"", "Keine Funkverbindung", "Funkverbindung steht",
                                        "Datenabruf", "Datenabruf beendet"};
    const int z = zustand >= 0 && zustand <= 4 ? zustand : 0;
    paFunkmodulStatus->setText(z == 0 ? QString() : Tr(texte[z]));
    Lampe(imGruen, Qt::green, z >= 2);
    if (z == 3) {
        if (!tiLEDRed->isActive()) {
            m_rotAn = false;
            Lampe(imRot, Qt::red, false);
            tiLEDRed->start();
        }
        if (m_ablauf->Einstellungen.MinimiertGestartet)
            showMinimized();
        return;
    }
    tiLEDRed->stop();
    Lampe(imRot, Qt::red, z == 1 || z == 4);
    if (isMinimized() && (z == 2 || z == 0))
        showNormal();
}

void TfoSerienImportFESK::Protokoll(const QString &zeile)
{
    meProtokoll->appendPlainText(zeile);
}

bool TfoSerienImportFESK::FortschrittMelden(int art, const QString &a, const QString &b, int pos,
                                            int max)
{
    paStatus->setText(QString::fromLatin1(StatusTexte[art >= 0 && art <= 4 ? art : 0]));
    QPalette pal = paStatus->palette();
    pal.setColor(QPalette::Window, Qt::cyan);
    paStatus->setPalette(pal);
    paFortschritt->setText(FillMessage(TranslateText(QStringLiteral("%s/%s")), {a, b}));
    pbFortschritt->setMaximum(std::max(0, max));
    pbFortschritt->setValue(std::clamp(pos, 0, std::max(0, max)));
    QApplication::processEvents();
    return m_ablauf->Lauf().Laufzustand != BatchDownloadRun::Running;
}

void TfoSerienImportFESK::Vergiss()
{
    BatchDownloadRun &l = m_ablauf->Lauf();
    l.LetzteVIN.clear();
    l.LetzterFETag = 0;
    l.LetzteKarte.clear();
    l.LetzterKartenTag = 0;
}

void TfoSerienImportFESK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    SetLoggedInUser(benutzer);
    m_ablauf->Einstellungen = e;
    m_ablauf->MandantText = benutzer.Benutzer;
    Vergiss();
    for (QLabel *l : {paAktStamm1, paAktStamm2, paAktUmfang, paAktZeitraum, paAktVASchritt})
        l->clear();
    paFortschritt->clear();
    ZeigeFunkstatus(0);
    bbStart->setEnabled(e.SerienimportFunk);
    m_ablauf->Vorgaben = LeseVorgaben(m_programmOrdner);
    m_ablauf->Lauf().WindowCaption = ErsetzeEditionsname(
        e.Edition, Tr("DRO|VANA-WebClient Serienabruf Fahrzeugeinheit [02090]"));
    setWindowTitle(m_ablauf->Lauf().WindowCaption);
}

void TfoSerienImportFESK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    Vorbereiten(e, benutzer);
    TfoAbsCustomSub::Execute();
}

void TfoSerienImportFESK::FormShow()
{
    TfoAbsCustomSub::FormShow();
    const TEinstellungen &e = m_ablauf->Einstellungen;
    // Every showing with these settings starts the loop at once.
    if (e.SerienimportFunk && e.SerienimportAutomatisch)
        QTimer::singleShot(0, this, &TfoSerienImportFESK::bbStartClick);
}

void TfoSerienImportFESK::bbStartClick()
{
    if (m_ablauf->Lauf().Laufzustand == BatchDownloadRun::Running)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QPushButton *b : {bbStart, bbEinstellungen, bbFEEinstellungen, bbClose})
        b->setEnabled(false);
    bbAnhalten->setEnabled(true);
    // The reader talks to the vehicle unit through the radio module's port.
    const int port = m_ablauf->Einstellungen.SerienimportUSBPort;
    const QString geraet = ComPortGeraet(port);
    if (geraet.isEmpty())
        m_reader->SetComPort(port);
    else
        m_reader->SetDevicePath(geraet);
    m_ablauf->Start();
    ZeigeFunkstatus(0);
    paAktVASchritt->clear();
    for (QPushButton *b : {bbStart, bbEinstellungen, bbFEEinstellungen, bbClose})
        b->setEnabled(true);
    bbAnhalten->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

void TfoSerienImportFESK::bbAnhaltenClick()
{
    m_ablauf->Stop();
    m_ablauf->Einstellungen.MinimiertGestartet = false;
    QApplication::processEvents();
}

void TfoSerienImportFESK::bbEinstellungenClick()
{
    if (m_vorgabenfenster && m_vorgabenfenster(m_ablauf->Einstellungen)) {
        m_ablauf->Vorgaben = LeseVorgaben(m_programmOrdner);
        Vergiss();
    }
}

void TfoSerienImportFESK::bbFEEinstellungenClick()
{
    if (m_einstellungsfenster)
        m_einstellungsfenster(m_ablauf->Einstellungen, RecBenutzer);
}

bool TfoSerienImportFESK::mayClose()
{
    // Closing waits until the loop has ended.
    return bbClose->isEnabled();
}

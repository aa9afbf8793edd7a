/*
 * Builds the window of the batch download and runs its loop in the GUI thread. Vorbereiten creates
 * the holder and reader once, and a module and a run on every call, then connects the run's
 * callbacks to the fields of the window. bbStartClick calls Start, which returns only when the
 * loop has ended; until then clicks and repaints get through because the wait and progress
 * handlers process events. The enabled state of bbClose doubles as the sign that no loop is
 * running, and closeEvent and reject go by it.
 */
#include "fo_SerienimportFE.h"

#include "fo_SerienimportFEEinstellungen.h"
#include "fo_SerienimportFE_run.h"
#include "modemline.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "uprddtco.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *deutsch)
{
    return TranslateText(QString::fromUtf8(deutsch));
}

QIcon Lampe(const QColor &farbe)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(farbe);
    p.setPen(Qt::darkGray);
    p.drawEllipse(1, 1, 14, 14);
    return QIcon(bild);
}

// Also used as a store of icons: the four buttons created hidden only lend their pictures to the
// two visible lamps.
QToolButton *LampenKnopf(QWidget *parent, const char *name, const QIcon &bild, bool sichtbar)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(bild);
    b->setAutoRaise(true);
    b->setVisible(sichtbar);
    return b;
}

QLabel *Feld(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// A stage outside 0 to 4 falls back to the first text instead of reading past the table.
QString ReaderStatusText(int stufe)
{
    static const char *const texte[] = {"n/a", "Warten auf Fahrzeugeinheit", "Warten auf Antwort",
                                        "Information", "Daten empfangen"};
    return Tr(texte[stufe >= 0 && stufe <= 4 ? stufe : 0]);
}

} // namespace

TfoSerienImportFE::TfoSerienImportFE(const WindowSession &session, Inputs inputs, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(inputs.connection), m_inputs(std::move(inputs))
{
    setWindowTitle(QStringLiteral("DRO|VANA Serienabruf Fahrzeugeinheit [02090]"));

    auto *haupt = new QVBoxLayout(paDaten);
    auto *knoepfe = new QHBoxLayout;
    haupt->addLayout(knoepfe);
    bbStart = new QPushButton(Tr("Start"), paDaten);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbAnhalten = new QPushButton(Tr("Anhalten"), paDaten);
    bbAnhalten->setObjectName(QStringLiteral("bbAnhalten"));
    bbAnhalten->setEnabled(false);
    bbEinstellungen = new QPushButton(Tr("Vorgaben"), paDaten);
    bbEinstellungen->setObjectName(QStringLiteral("bbEinstellungen"));
    bbFEEinstellungen = new QPushButton(Tr("Fahrzeugeinheit einstellen"), paDaten);
    bbFEEinstellungen->setObjectName(QStringLiteral("bbFEEinstellungen"));
    bbFEEinstellungen->setEnabled(bool(m_inputs.openSettings));
    for (QPushButton *b : {bbStart, bbAnhalten, bbEinstellungen, bbFEEinstellungen})
        knoepfe->addWidget(b);
    knoepfe->addStretch();

    auto *raster = new QGridLayout;
    haupt->addLayout(raster);
    paAktVASchritt = Feld(paDaten, "paAktVASchritt");
    paStatus = Feld(paDaten, "paStatus");
    paFortschritt = Feld(paDaten, "paFortschritt");
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    laAktStamm1 = new QLabel(paDaten);
    laAktStamm1->setObjectName(QStringLiteral("laAktStamm1"));
    paAktStamm1 = Feld(paDaten, "paAktStamm1");
    laAktStamm2 = new QLabel(paDaten);
    laAktStamm2->setObjectName(QStringLiteral("laAktStamm2"));
    paAktStamm2 = Feld(paDaten, "paAktStamm2");
    laAktZeitraum = new QLabel(Tr("Zeitraum"), paDaten);
    laAktZeitraum->setObjectName(QStringLiteral("laAktZeitraum"));
    paAktZeitraum = Feld(paDaten, "paAktZeitraum");
    paAktUmfang = Feld(paDaten, "paAktUmfang");
    raster->addWidget(paAktVASchritt, 0, 0, 1, 2);
    raster->addWidget(paStatus, 1, 0, 1, 2);
    raster->addWidget(paFortschritt, 2, 0, 1, 2);
    raster->addWidget(pbFortschritt, 3, 0, 1, 2);
    raster->addWidget(laAktStamm1, 4, 0);
    raster->addWidget(paAktStamm1, 4, 1);
    raster->addWidget(laAktStamm2, 5, 0);
    raster->addWidget(paAktStamm2, 5, 1);
    raster->addWidget(laAktZeitraum, 6, 0);
    raster->addWidget(paAktZeitraum, 6, 1);
    raster->addWidget(new QLabel(Tr("Umfang"), paDaten), 7, 0);
    raster->addWidget(paAktUmfang, 7, 1);

    gbFunkmodul = new QGroupBox(Tr("Funkmodul"), paDaten);
    gbFunkmodul->setObjectName(QStringLiteral("gbFunkmodul"));
    auto *funk = new QHBoxLayout(gbFunkmodul);
    sbGreenOn = LampenKnopf(gbFunkmodul, "sbGreenOn", Lampe(Qt::green), false);
    sbGreenOff = LampenKnopf(gbFunkmodul, "sbGreenOff", Lampe(QColor(0, 80, 0)), false);
    sbRedOn = LampenKnopf(gbFunkmodul, "sbRedOn", Lampe(Qt::red), false);
    sbRedOff = LampenKnopf(gbFunkmodul, "sbRedOff", Lampe(QColor(80, 0, 0)), false);
    // The two visible lamps start with the off pictures, which is why the picture buttons are
    // created before them.
    sbLEDGreen = LampenKnopf(gbFunkmodul, "sbLEDGreen", sbGreenOff->icon(), true);
    sbLEDRed = LampenKnopf(gbFunkmodul, "sbLEDRed", sbRedOff->icon(), true);
    paFunkmodulStatus = Feld(gbFunkmodul, "paFunkmodulStatus");
    funk->addWidget(sbLEDGreen);
    funk->addWidget(sbLEDRed);
    funk->addWidget(paFunkmodulStatus, 1);
    haupt->addWidget(gbFunkmodul);

    auto *gbProtokoll = new QGroupBox(Tr("Protokoll"), paDaten);
    auto *prot = new QVBoxLayout(gbProtokoll);
    meProtokoll = new QPlainTextEdit(gbProtokoll);
    meProtokoll->setObjectName(QStringLiteral("meProtokoll"));
    meProtokoll->setReadOnly(true);
    meProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    prot->addWidget(meProtokoll);
    haupt->addWidget(gbProtokoll, 1);

    tiLEDRed = new QTimer(this);
    tiLEDRed->setObjectName(QStringLiteral("tiLEDRed"));
    // Not started here; SetzeFunkstatus runs it during a download. With 500 ms per toggle the red
    // lamp blinks once a second.
    tiLEDRed->setInterval(500);
    connect(tiLEDRed, &QTimer::timeout, this, &TfoSerienImportFE::tiLEDRedTimer);
    connect(bbStart, &QPushButton::clicked, this, &TfoSerienImportFE::bbStartClick);
    connect(bbAnhalten, &QPushButton::clicked, this, &TfoSerienImportFE::bbAnhaltenClick);
    connect(bbEinstellungen, &QPushButton::clicked, this, &TfoSerienImportFE::bbEinstellungenClick);
    connect(bbFEEinstellungen, &QPushButton::clicked, this,
            &TfoSerienImportFE::bbFEEinstellungenClick);
}

void TfoSerienImportFE::bbFEEinstellungenClick()
{
    if (m_inputs.openSettings)
        m_inputs.openSettings(QStringLiteral("rsFahrzeugeinheit"));
    // The port may have changed there.
    LesePort();
}

// Start needs a port setting that was found and, with it, a port above 0 or a device path. A
// device path alone does not enable the button, and a found port 0 does so only with a path.
void TfoSerienImportFE::LesePort()
{
    tuEinstellungen einstellungen(m_connection);
    TRecVUPort port;
    einstellungen.GetVUPort(port);
    m_port = port.Gefunden ? port.Port : 0;
    bbStart->setEnabled(port.Gefunden && (m_port > 0 || !m_inputs.devicePath.isEmpty()));
}

void TfoSerienImportFE::bbEinstellungenClick()
{
    TfoSerienimportFEEinstellungen einstellungen(session(), m_connection, this);
    // runSettings, when set, takes the place of the dialog's own Execute and reports whether the
    // settings were saved.
    const bool gespeichert = m_inputs.runSettings ? m_inputs.runSettings(einstellungen)
                                                  : einstellungen.Execute() == QDialog::Accepted;
    if (!gespeichert)
        return;
    if (!m_lauf)
        Vorbereiten();
    if (Mandant) {
        tuEinstellungen e(m_connection);
        e.GetSerienimportFE(Mandant->Rec.Mandant, m_lauf->Einstellungen);
    }
    // Forgets the last vehicle and card, so that one already read today is read again under the
    // new settings.
    m_lauf->LetzteVIN.clear();
    m_lauf->LetzteKarte.clear();
}

TfoSerienImportFE::~TfoSerienImportFE()
{
    // The run holds references to the module, reader and holder, so it goes first, independent of
    // the order in which the members are declared.
    m_lauf.reset();
}

// Empties the fields but leaves the protocol, which therefore remains readable after a run.
void TfoSerienImportFE::clearDisplay()
{
    for (QLabel *l : {paAktStamm1, paAktStamm2, laAktStamm1, laAktStamm2, paAktZeitraum,
                      paAktUmfang, paStatus, paFortschritt})
        l->clear();
    pbFortschritt->setValue(0);
}

void TfoSerienImportFE::Vorbereiten()
{
    LesePort();

    // Kept across calls; tenant, system settings, port and path are set anew below each time.
    if (!m_halter) {
        m_halter = std::make_unique<TDTGDaten>(m_connection);
        m_reader = std::make_unique<TDTCOReader>();
    }
    m_halter->Mandant = Mandant;
    m_halter->SystemEinstellungen = RecSystemEinstellungen;
    m_reader->SetComPort(m_port);
    m_reader->SetDevicePath(m_inputs.devicePath);
    // An existing run still refers to the module replaced here, so a new run has to follow before
    // anything uses m_lauf. The new one starts with no remembered vehicle or card.
    m_modul = m_inputs.moduleFactory ? m_inputs.moduleFactory(m_port)
                                     : std::make_unique<SerialModemLine>(m_port);
    m_lauf = std::make_unique<BatchDownloadRun>(*m_modul, *m_reader, *m_halter);
    if (Mandant)
        tuEinstellungen(m_connection)
            .GetSerienimportFE(Mandant->Rec.Mandant, m_lauf->Einstellungen);
    const QString temp = GetTempVerzeichnis(RecBenutzer.Benutzer);
    m_lauf->WorkFolder = m_inputs.workFolder.isEmpty() ? temp : m_inputs.workFolder;
    // The default import folder: "Import" among the program's working folders.
    m_lauf->ImportFolder = m_inputs.importFolder.isEmpty()
                               ? ProgramDataDir() + QStringLiteral("Import/")
                               : m_inputs.importFolder;
    if (Mandant) {
        m_lauf->VuNameTemplate = Mandant->Rec.Dateimaske_FEDownload;
        m_lauf->CardNameTemplate = Mandant->Rec.Dateimaske_FEKartenDownload;
    }
    m_lauf->WindowCaption = windowTitle();
    // Replaces the default wait, which only sleeps. Processing events here is what lets a click on
    // bbAnhalten reach the run between transfers; the state is checked after each slice, so the
    // wait then ends early.
    m_lauf->Wait = [this](int ms) {
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < ms && m_lauf->Laufzustand == BatchDownloadRun::Running) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
    };
    m_lauf->OnLamp = [this](int z) { SetzeFunkstatus(z); };
    m_lauf->OnStep = [this](const QString &t) { paAktVASchritt->setText(t); };
    m_lauf->OnStatus = [this](const QString &t) { paStatus->setText(t); };
    m_lauf->OnServed = [this](const QString &l1, const QString &v1, const QString &l2,
                              const QString &v2) {
        laAktStamm1->setText(l1);
        paAktStamm1->setText(v1);
        laAktStamm2->setText(l2);
        paAktStamm2->setText(v2);
    };
    m_lauf->OnProtocolLine = [this](const QString &zeile) { meProtokoll->appendPlainText(zeile); };
    // Set before Start, which wraps this handler and calls it before checking the state, so a stop
    // clicked during processEvents ends the transfer in the same report.
    m_reader->OnProgress = [this](std::uint8_t stufe, std::int32_t, const QString &gruppe,
                                  const QString &abschnitt, std::int32_t index,
                                  std::int32_t anzahl) {
        paStatus->setText(ReaderStatusText(stufe));
        paFortschritt->setText(QStringLiteral("%1/%2").arg(gruppe, abschnitt));
        // QProgressBar shows a busy indicator when minimum and maximum are both 0, hence at least
        // 1. With anzahl 0 and index 3 the bar shows 1 of 1, with 10 and 4 it shows 4 of 10.
        pbFortschritt->setMaximum(std::max(anzahl, 1));
        pbFortschritt->setValue(std::min(index, std::max(anzahl, 1)));
        QCoreApplication::processEvents();
        return false; // the run stops the transfer once its state leaves "running"
    };
    clearDisplay();
    SetzeFunkstatus(0);
}

int TfoSerienImportFE::Ausfuehren()
{
    // Comes first so that the Start button already reflects the port setting when the window
    // appears.
    Vorbereiten();
    return Execute();
}

// State 0 turns both lamps off, 1 lights red, 2 green, 4 both. State 3 lights green and lets red
// blink, starting from off; the first tick after 500 ms switches it on. Values outside 1 to 4 give
// no text.
void TfoSerienImportFE::SetzeFunkstatus(int zustand)
{
    m_funkstatus = zustand;
    static const char *const texte[] = {"", "Keine Funkverbindung", "Funkverbindung steht",
                                        "Datenabruf", "Datenabruf beendet"};
    paFunkmodulStatus->setText(zustand > 0 && zustand <= 4 ? Tr(texte[zustand]) : QString());
    const bool gruen = zustand >= 2;
    const bool rot = zustand == 1 || zustand == 4;
    sbLEDGreen->setIcon(gruen ? sbGreenOn->icon() : sbGreenOff->icon());
    sbLEDRed->setIcon(rot ? sbRedOn->icon() : sbRedOff->icon());
    if (zustand == 3) {
        m_rotAn = false;
        tiLEDRed->start();
    } else {
        // Leaves red as set above, so a blink cannot carry over into the next state.
        tiLEDRed->stop();
    }
}

void TfoSerienImportFE::tiLEDRedTimer()
{
    m_rotAn = !m_rotAn;
    sbLEDRed->setIcon(m_rotAn ? sbRedOn->icon() : sbRedOff->icon());
}

void TfoSerienImportFE::bbStartClick()
{
    if (!m_lauf)
        Vorbereiten();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events are processed while Start runs, so an enabled button could start a second loop inside
    // the first or change the settings during it.
    for (QPushButton *b : {bbStart, bbEinstellungen, bbFEEinstellungen, bbClose})
        b->setEnabled(false);
    bbAnhalten->setEnabled(true);
    m_lauf->Start();
    clearDisplay();
    bbStart->setEnabled(true);
    bbEinstellungen->setEnabled(true);
    bbFEEinstellungen->setEnabled(bool(m_inputs.openSettings));
    bbClose->setEnabled(true);
    bbAnhalten->setEnabled(false);
    // Override cursors are stacked in Qt, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
}

// Only requests the stop; the buttons change back in bbStartClick once Start has returned.
void TfoSerienImportFE::bbAnhaltenClick()
{
    if (m_lauf)
        m_lauf->Stop();
}

void TfoSerienImportFE::closeEvent(QCloseEvent *event)
{
    // The window closes only while no loop runs (its close button is enabled).
    if (!bbClose->isEnabled()) {
        event->ignore();
        return;
    }
    TfoAbsCustomSub::closeEvent(event);
}

// Escape reaches a dialog through reject and not through closeEvent, so the same condition is
// needed here. Closing during a run could destroy the window while Start still uses it.
void TfoSerienImportFE::reject()
{
    if (bbClose->isEnabled())
        TfoAbsCustomSub::reject();
}

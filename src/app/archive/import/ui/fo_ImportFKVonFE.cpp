/*
 * Downloads a card through a vehicle unit into the holder m_held, shows it in an embedded card
 * view and passes it on to archiving or the disposition. Ausfuehren runs Vorbereiten and then the
 * modal window, whose read buttons lead to bbKarteAuslesenClick; that method drives the flow
 * object and fills the view. Flow and view are created on first use and then kept, so state from
 * one read is still there for later clicks. The holder links the steps: the flow is built on it,
 * the view displays its card, and its status gives the result of Ausfuehren.
 */
#include "fo_ImportFKVonFE.h"

#include "fo_DatenArchivierung.h"
#include "fo_ImportFE_logic.h"
#include "fr_FKDateiLesen.h"
#include "import_window_parts.h"
#include "speedbuttons.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"
#include "uprddtco.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfoImportFKVonFE::TfoImportFKVonFE(const WindowSession &session, const DownloadWindowInputs &inputs,
                                   QWidget *parent)
    : VuCableWindow(session, inputs, parent), m_openDisposition(inputs.openDisposition)
{
    setObjectName(QStringLiteral("foImportFKVonFE"));
    setWindowTitle(
        QStringLiteral("DRO|VANA Auslesen Kontrollgerätekarte über Fahrzeugeinheit [02030]"));
    SpeedButtons leiste(SpeedPanel);
    bbKarteAuslesen = leiste.Add("bbKarteAuslesen", "&Karte auslesen");
    bbKarteAuslesen->setDefault(true);
    bbKarteAuslesenArchivieren =
        leiste.Add("bbKarteAuslesenArchivieren", "&Karte auslesen und archivieren");
    bbKarteAuslesenArchivieren->setProperty("tag", 1);
    bbFEPruefen = leiste.Add("bbFEPruefen", "Fahrzeugeinheit einstellen");
    bbArchivierung = leiste.Add("bbArchivierung", "Archivierung");
    bbZeitstrahl = leiste.Add("bbZeitstrahl", "Disposition...");
    connectSettings(bbFEPruefen, [this] { bbKarteAuslesen->setEnabled(LeseVUPort()); });
    bbZeitstrahl->setEnabled(false);
    // The handler may be an empty std::function, and calling an empty one throws, hence the test
    // before the call.
    connect(bbZeitstrahl, &QPushButton::clicked, this, [this] {
        if (m_openDisposition)
            m_openDisposition(*this, m_held->StatusFK.Herkunft, Logik().Arbeitsdatei,
                              m_held->Karte->GetLetzterDownload());
    });
    bbArchivierung->setEnabled(false);
    connect(bbKarteAuslesen, &QPushButton::clicked, this, [this] { bbKarteAuslesenClick(false); });
    connect(bbKarteAuslesenArchivieren, &QPushButton::clicked, this,
            [this] { bbKarteAuslesenClick(true); });
    connect(bbArchivierung, &QPushButton::clicked, this, &TfoImportFKVonFE::bbArchivierungClick);

    // A widget takes only one layout, so one that paDaten already has is reused.
    auto *daten = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    paGesamtStatus = new QGroupBox(TranslateText(QStringLiteral("Fortschritt")), paDaten);
    paGesamtStatus->setObjectName(QStringLiteral("paGesamtStatus"));
    auto *gl = new QHBoxLayout(paGesamtStatus);
    paFortschritt = new QLabel(paGesamtStatus);
    pbFortschritt = new QProgressBar(paGesamtStatus);
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    paStatus = new QLabel(paGesamtStatus);
    gl->addWidget(paFortschritt, 1);
    gl->addWidget(pbFortschritt, 1);
    gl->addWidget(paStatus);
    paGesamtStatus->hide();
    daten->addWidget(paGesamtStatus);
    paKartenDateiLesen = ImportWindow::KartenPanel(paDaten, daten);
    setMinimumWidth(900);
    resize(1000, 720);
}

TfoImportFKVonFE::~TfoImportFKVonFE() = default;

// GetReader is asked only once, when the flow is built. The same flow then serves each read, and
// its Arbeitsdatei stays available for the disposition button.
CardViaVuFlow &TfoImportFKVonFE::Logik()
{
    if (!m_logik) {
        m_logik = std::make_unique<CardViaVuFlow>(GetReader(), *m_held);
    }
    return *m_logik;
}

// Needs paKartenDateiLesen with its layout, so it may run only after the constructor has built the
// panel. The stored properties are loaded once per window, under the form name and the user of
// that moment.
TfrFKDateiLesen *TfoImportFKVonFE::GetDateiLesen()
{
    if (!m_frame) {
        m_frame = new TfrFKDateiLesen(paKartenDateiLesen, {windowTitle(), nullptr, {}, {}});
        paKartenDateiLesen->layout()->addWidget(m_frame);
        m_frame->LoadProperties(FormularName(), RecBenutzer.Benutzer);
    }
    return m_frame;
}

// A port number or a device path is enough: port 0 with an empty path gives false, port 3 or port
// 0 with a path gives true.
bool TfoImportFKVonFE::LeseVUPort()
{
    return readVUPort().Port > 0 || !m_devicePath.isEmpty();
}

bool TfoImportFKVonFE::Vorbereiten()
{
    ClearFehler();
    SetStatusText(QStringLiteral("Zeiten in UTC-Zeit"), 1);
    bbKarteAuslesen->setEnabled(LeseVUPort());
    bbFEPruefen->setEnabled(bool(m_openSettings));
    GetDateiLesen()->SetDTGKarte(m_held->Karte.get());
    return true;
}

bool TfoImportFKVonFE::Ausfuehren()
{
    if (!Vorbereiten())
        return false;
    Execute();
    // Taken from the holder after the window closes, so it tells what is held now and not whether
    // a read took place in this window.
    return m_held->StatusFK.Geladen;
}

void TfoImportFKVonFE::Knoepfe()
{
    const bool erlaubt = Logik().ArchivierungErlaubt();
    bbArchivierung->setEnabled(erlaubt);
    // Before archiving it follows "Archivierung"; after it, whether the data are archived.
    bbZeitstrahl->setEnabled((erlaubt || Logik().DispositionErlaubt()) && m_openDisposition);
}

void TfoImportFKVonFE::bbKarteAuslesenClick(bool archivieren)
{
    // Asked before anything is touched, so a "no" leaves view, holder and buttons as they were.
    if (!ImportWindow::DatenVerwerfen(*m_held))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFehler();
    paGesamtStatus->show();
    for (QPushButton *b : {bbKarteAuslesen, bbKarteAuslesenArchivieren, bbClose})
        b->setEnabled(false);
    GetDateiLesen()->Clear();
    m_held->Karte->SetMeldungen(true);
    CardViaVuFlow &flow = Logik();
    // The flow outlives a single read, so an abort left from the previous one must be reset here.
    flow.Abbruch = false;
    flow.Arbeitsdatei = workFile(QStringLiteral("C_Download.DDD"));
    aimReader();
    SetStatusText(QStringLiteral("Kartendaten werden gelesen! Bitte warten ..."), 0);
    const bool geladen = flow.LeseKarte(false);
    SetStatusText(QString(), 0);
    for (const QString &f : std::as_const(flow.Fehlerliste))
        AddFehler(f);
    // After a failed read the view stays empty, as cleared above, and the progress box stays
    // visible.
    if (geladen) {
        paGesamtStatus->hide();
        GetDateiLesen()->SetDTGKarte(m_held->Karte.get());
        GetDateiLesen()->Anzeigen();
    }
    bbKarteAuslesen->setEnabled(LeseVUPort());
    bbKarteAuslesenArchivieren->setEnabled(true);
    bbClose->setEnabled(true);
    // Override cursors stack, so this one is taken off before archiving can start; otherwise that
    // step would run under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (geladen && archivieren && flow.ArchivierungErlaubt()) {
        bbArchivierungClick();
        return;
    }
    Knoepfe();
}

void TfoImportFKVonFE::bbArchivierungClick()
{
    if (archive())
        Knoepfe();
}

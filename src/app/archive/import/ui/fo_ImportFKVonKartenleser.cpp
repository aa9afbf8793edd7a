/*
 * Reads a card from the card reader into the holder m_held, shows it and then archives it in one
 * of two ways chosen by m_modus. Vorbereiten checks the reader and attaches the card to the view;
 * bbKarteAuslesenClick runs the read through the CardReaderImport object, which loads the
 * resulting file back into the view through its Loader callback. bbArchivierungClick then opens
 * the shared archiving dialog or, in mode 1, stores the control activities directly and closes the
 * window. The holder's archived flag steers the end: it decides whether the window closes by
 * itself and whether closing asks about unsaved data.
 */
#include "fo_ImportFKVonKartenleser.h"

#include "cardreaderimport.h"
#include "fo_DatenArchivierung.h"
#include "fr_FKDateiLesen.h"
#include "import_window_parts.h"
#include "speedbuttons.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// Only the address of the holder is kept, so the holder must outlive the window. The callbacks are
// copied and may be empty, and the archiving dialog may be null, as it is when readControlCard
// opens the window.
TfoImportFKVonKartenleser::TfoImportFKVonKartenleser(const WindowSession &session,
                                                     const DownloadWindowInputs &inputs,
                                                     QWidget *parent)
    : TfoVANCustomSub(session, parent), m_held(&inputs.DTGDaten), m_archiving(inputs.Archivierung),
      m_connection(inputs.Verbindung), m_openSettings(inputs.openSettings),
      m_openDisposition(inputs.openDisposition), m_modus(inputs.Modus), m_kartenID(inputs.KartenID),
      m_karteWaehlen(inputs.KarteWaehlen)
{
    setObjectName(QStringLiteral("foImportFKVonKartenleser"));
    setWindowTitle(
        QStringLiteral("DRO|VANA Auslesen Kontrollgerätekarte über Kartenleser [02010]"));
    SpeedButtons leiste(SpeedPanel);
    bbKarteAuslesen = leiste.Add("bbKarteAuslesen", "&Karte auslesen");
    bbKarteAuslesenArchivieren =
        leiste.Add("bbKarteAuslesenArchivieren", "&Karte auslesen und archivieren");
    bbKarteAuslesenArchivieren->setProperty("tag", 1);
    bbArchivierung = leiste.Add("bbArchivierung", "Archivierung");
    bbZeitstrahl = leiste.Add("bbZeitstrahl", "Disposition...");
    bbLeserpruefen = leiste.Add("bbLeserpruefen", "Kartenleser einstellen");
    bbArchivierung->setEnabled(false);
    bbZeitstrahl->setEnabled(false);
    bbLeserpruefen->setEnabled(false);
    // After the card-reader page of the settings the read buttons follow the reader check again.
    connect(bbLeserpruefen, &QPushButton::clicked, this, [this] {
        if (!m_openSettings)
            return;
        m_openSettings(QStringLiteral("rsKartenleser"));
        ClearFehler();
        const bool ok = PruefeKartenleser();
        bbKarteAuslesen->setEnabled(ok);
        bbKarteAuslesenArchivieren->setEnabled(ok);
    });
    connect(bbZeitstrahl, &QPushButton::clicked, this, [this] {
        if (m_openDisposition)
            m_openDisposition(*this, m_held->StatusFK.Herkunft,
                              CardReaderImport::TempKartendatei(RecBenutzer.Benutzer),
                              m_held->Karte->LetzteZeit());
    });
    connect(bbKarteAuslesen, &QPushButton::clicked, this, [this] { bbKarteAuslesenClick(false); });
    connect(bbKarteAuslesenArchivieren, &QPushButton::clicked, this,
            [this] { bbKarteAuslesenClick(true); });
    connect(bbArchivierung, &QPushButton::clicked, this,
            &TfoImportFKVonKartenleser::bbArchivierungClick);

    auto *daten = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    paStatus =
        new QLabel(TranslateText(QStringLiteral(
                       "Stecken Sie die Karte in den Kartenleser und starten Sie das Auslesen...")),
                   paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    daten->addWidget(paStatus);
    gbFortschritt = new QGroupBox(TranslateText(QStringLiteral("Fortschritt")), paDaten);
    gbFortschritt->setObjectName(QStringLiteral("gbFortschritt"));
    auto *raster = new QGridLayout(gbFortschritt);
    raster->addWidget(new QLabel(TranslateText(QStringLiteral("Bereich:")), gbFortschritt), 0, 0);
    pbBereich = new QProgressBar(gbFortschritt);
    pbBereich->setFormat(QStringLiteral("%p %"));
    raster->addWidget(pbBereich, 0, 1);
    raster->addWidget(new QLabel(TranslateText(QStringLiteral("Gesamt:")), gbFortschritt), 1, 0);
    pbGesamt = new QProgressBar(gbFortschritt);
    pbGesamt->setFormat(QStringLiteral("%p %"));
    raster->addWidget(pbGesamt, 1, 1);
    gbFortschritt->hide();
    daten->addWidget(gbFortschritt);
    paKartenDateiLesen = ImportWindow::KartenPanel(paDaten, daten);
    setMinimumWidth(870);
    resize(1000, 720);
}

TfoImportFKVonKartenleser::~TfoImportFKVonKartenleser() = default;

// Creation and refresh are separate: the object and its Loader are made once, while user and mode
// are set on each call, because a kept window gets a renewed session between openings. The Loader
// captures this window and hands the view's error text back when a file can't be loaded.
CardReaderImport &TfoImportFKVonKartenleser::Logik()
{
    if (!m_logik) {
        m_logik = std::make_unique<CardReaderImport>(*m_held, m_connection);
        m_logik->Loader = [this](const QString &datei, QString &fehler) {
            if (GetKartenFrame()->LoadFromFile(datei, false))
                return true;
            fehler = GetKartenFrame()->Fehlertext();
            return false;
        };
    }
    m_logik->Benutzer = RecBenutzer.Benutzer;
    m_logik->Modus = m_modus;
    return *m_logik;
}

TfrFKDateiLesen *TfoImportFKVonKartenleser::GetKartenFrame()
{
    if (!m_frame) {
        m_frame = new TfrFKDateiLesen(paKartenDateiLesen, {windowTitle(), nullptr, {}, {}});
        paKartenDateiLesen->layout()->addWidget(m_frame);
        m_frame->LoadProperties(FormularName(), RecBenutzer.Benutzer);
        // Attached at creation already, so that the Loader can fill the view even if it is the
        // first to ask for it.
        m_frame->SetDTGKarte(m_held->Karte.get());
    }
    return m_frame;
}

// The outcome is remembered in m_leserOk, which Knoepfe uses after a read without checking the
// reader again. Old errors are cleared first, or they would be listed a second time.
bool TfoImportFKVonKartenleser::PruefeKartenleser()
{
    Logik().Fehler.clear();
    m_leserOk = Logik().PruefeKartenleser();
    for (const QString &f : std::as_const(Logik().Fehler))
        AddFehler(f);
    return m_leserOk;
}

bool TfoImportFKVonKartenleser::Vorbereiten()
{
    ClearFehler();
    SetStatusText(QStringLiteral("Zeiten in UTC-Zeit"), 1);
    GetKartenFrame()->SetDTGKarte(m_held->Karte.get());
    const bool ok = PruefeKartenleser();
    bbKarteAuslesen->setEnabled(ok);
    bbKarteAuslesenArchivieren->setEnabled(ok);
    bbLeserpruefen->setEnabled(bool(m_openSettings));
    return true;
}

bool TfoImportFKVonKartenleser::Ausfuehren()
{
    if (!Vorbereiten())
        return false;
    if (m_modus == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
    Execute();
    return m_held->StatusFK.Geladen;
}

// Switching on never enables archiving, since that depends on the read and is decided by the
// caller afterwards. With m_leserOk false, Knoepfe(true) enables only the close button.
void TfoImportFKVonKartenleser::Knoepfe(bool an)
{
    bbKarteAuslesen->setEnabled(an && m_leserOk);
    bbKarteAuslesenArchivieren->setEnabled(an && m_leserOk);
    bbClose->setEnabled(an);
    if (!an)
        bbArchivierung->setEnabled(false);
}

void TfoImportFKVonKartenleser::bbKarteAuslesenClick(bool archivieren)
{
    if (!ImportWindow::DatenVerwerfen(*m_held))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearFehler();
    paStatus->show();
    gbFortschritt->show();
    Knoepfe(false);
    TfrFKDateiLesen *frame = GetKartenFrame();
    frame->Clear();
    TObjDTGKarte &karte = *m_held->Karte;
    karte.OnEFFortschritt = [this](int position, int maximum) {
        // A maximum of 0 would turn the bar into a busy indicator, so it is raised to 1; position
        // 0 of 0 then shows 0 %.
        pbBereich->setMaximum(qMax(1, maximum));
        pbBereich->setValue(position);
    };
    karte.OnGesamtFortschritt = [this](int position) { pbGesamt->setValue(position); };
    CardReaderImport &logik = Logik();
    logik.Fehler.clear();
    const bool geladen = logik.Auslesen();
    // The card belongs to the holder and can outlive this window, so callbacks that capture the
    // window are removed as soon as the read ends.
    karte.OnEFFortschritt = nullptr;
    karte.OnGesamtFortschritt = nullptr;
    for (const QString &f : std::as_const(logik.Fehler))
        AddFehler(f);
    gbFortschritt->hide();
    paStatus->hide();
    if (!logik.Dauer().isEmpty())
        SetStatusText(logik.Dauer(), 2);
    Knoepfe(true);
    QApplication::restoreOverrideCursor();
    // Archiving starts only after the cursor is restored and the buttons are released. The early
    // return leaves the archiving and disposition buttons to bbArchivierungClick.
    if (geladen && archivieren && logik.ArchivierungErlaubt()) {
        bbArchivierungClick();
        return;
    }
    bbArchivierung->setEnabled(geladen && logik.ArchivierungErlaubt());
    const int typ = m_held->Karte->Kartentyp();
    bbZeitstrahl->setEnabled(bbArchivierung->isEnabled() && (typ == 1 || typ == 2) &&
                             m_openDisposition);
}

void TfoImportFKVonKartenleser::bbArchivierungClick()
{
    if (!m_held->HatDaten() || m_held->IsArchiviert())
        return;
    // Mode 1 stores by itself and needs no dialog; in other modes the shared dialog archives, and
    // the card row is reset so that KartenID gives 0.
    if (m_modus == 1) {
        SpeichereKontrollkarte();
        if (m_held->IsArchiviert())
            return; // the window has closed
    } else if (m_archiving) {
        m_archiving->Ausfuehren(true);
        m_kartenID = 0;
    }
    bbArchivierung->setEnabled(Logik().ArchivierungErlaubt());
    const int typ = m_held->Karte->Kartentyp();
    // Depends on held data rather than on bbArchivierung, so the disposition stays available once
    // the data are archived and that button is off.
    bbZeitstrahl->setEnabled(m_held->HatDaten() && (typ == 1 || typ == 2) && m_openDisposition);
}

void TfoImportFKVonKartenleser::SpeichereKontrollkarte()
{
    // The chooser is asked only while no row is known. A negative answer such as -1 becomes 0,
    // which skips the storing below and lets the next attempt ask again.
    if (m_kartenID <= 0 && m_karteWaehlen)
        m_kartenID = qMax(0, m_karteWaehlen(*this, m_held->Karte->Kartentyp()));
    CardReaderImport &logik = Logik();
    if (m_kartenID > 0 && !m_held->Karte->GetKontrollaktivitaeten().empty()) {
        paStatus->setText(TranslateText(
            QStringLiteral("Daten werden gespeichert/aktualisiert. Bitte warten...")));
        paStatus->show();
        gbFortschritt->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        logik.Fehler.clear();
        const bool ok = logik.SpeichereKontrollkarte(
            Mandant ? Mandant->Rec.Mandant : 0, m_kartenID, [this](int nummer, int anzahl) {
                // Both bars show the same count here: record 3 of 12 puts each at 25 %.
                for (QProgressBar *p : {pbBereich, pbGesamt}) {
                    p->setMaximum(anzahl);
                    p->setValue(nummer);
                }
                // Lets the bars repaint during the loop, while leaving out user input keeps a
                // click from starting another action in the middle of storing.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        QApplication::restoreOverrideCursor();
        if (!ok)
            for (const QString &f : std::as_const(logik.Fehler))
                AddFehler(f, nullptr, true);
    }
    gbFortschritt->hide();
    paStatus->hide();
    // The holder's flag decides, so without a row or without activities the window stays open and
    // unarchived data remain held.
    if (!m_held->IsArchiviert())
        return;
    ShowUserMessage(TranslateText(QStringLiteral("Daten erfolgreich gespeichert/aktualisiert !")),
                    mtInformation, {mbOK});
    // Calls the base directly, past the question in the override, which has nothing to ask once
    // the data are archived.
    TfoVANCustomSub::done(1);
}

// A "no" returns without calling the base, so the window stays open with its data.
void TfoImportFKVonKartenleser::done(int result)
{
    if (!ImportWindow::DatenVerwerfen(*m_held))
        return;
    TfoVANCustomSub::done(result);
}

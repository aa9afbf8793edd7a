/*
 * Builds the window that configures a SmarTach DBox over a serial port and downloads its files.
 * Initialisieren sends language and data blocks to the device, while DatenHolen validates the
 * input, runs the download and offers the result for archiving. Both create their own
 * TDBOXTransfer from the current port and m_devicePath, so no connection object is kept between
 * clicks. During a download, TransferProgress feeds the labels and bars that ResetAnzeige sets to
 * their idle state. The port can be typed, picked in a dialog or detected by Ermitteln.
 */
#include "fo_SmarTachDatenuebernahme.h"

#include "fo_AuswahlComport.h"
#include "fo_SmarTachDatenuebernahme_logic.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upComDetect.h"
#include "upDBOX.h"
#include "upDBOX_progress.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {

// Expects UTF-8, which is why callers holding a QString convert it with toUtf8 first. The
// temporary byte array lives until the end of the full expression, long enough for this call.
QString Tr(const char *deutsch)
{
    return TranslateText(QString::fromUtf8(deutsch));
}

// Names a new widget and hands back the same pointer with its concrete type, so creation, naming
// and assignment fit in one expression. With saved set, the widget also gets the SaveProperty
// mark; the name is read as Latin-1.
template <typename W> W *Named(W *w, const char *name, bool saved = false)
{
    w->setObjectName(QLatin1String(name));
    if (saved)
        w->setProperty("SaveProperty", true);
    return w;
}

} // namespace

TfoSmarTachDatenuebernahme::TfoSmarTachDatenuebernahme(const WindowSession &session,
                                                       THvbConnection *connection,
                                                       ArchiveTakenFiles archive, QWidget *parent)
    : DeviceTakeoverWindow(session, connection, std::move(archive), parent)
{
    setWindowTitle(QStringLiteral("DRO|VANA Daten von SmarTach DBox holen [02081]"));
    auto *haupt = new QVBoxLayout(paDaten);
    auto *raster = new QGridLayout;
    haupt->addLayout(raster);

    edPort = Named(new QSpinBox(paDaten), "edPort", true);
    // QSpinBox forces every value set from code into this range as well, including numbers from
    // the port dialog and from the detection.
    edPort->setRange(1, 128);
    bbSmartTachDBoxPruefen =
        Named(new QPushButton(Tr("Ermitteln"), paDaten), "bbSmartTachDBoxPruefen");
    bbPort = Named(new QPushButton(QStringLiteral("..."), paDaten), "bbPort");
    bbPort->setToolTip(Tr("Auswahl serielle Schnittstelle"));
    connect(bbPort, &QPushButton::clicked, this, [this] { edPortButtonClick(); });
    auto *portZeile = new QHBoxLayout;
    portZeile->addWidget(edPort);
    portZeile->addWidget(bbPort);
    portZeile->addWidget(bbSmartTachDBoxPruefen);
    portZeile->addStretch();
    raster->addWidget(new QLabel(Tr("Schnittstelle"), paDaten), 0, 0);
    raster->addLayout(portZeile, 0, 1);

    cbSprache = Named(new QComboBox(paDaten), "cbSprache");
    // Shows the translated name but stores the untranslated one as item data. The preselection
    // below and Initialisieren work with that data, so they do not depend on the display language.
    for (const QString &s : SmarTachLanguages())
        cbSprache->addItem(Tr(s.toUtf8().constData()), s);
    raster->addWidget(new QLabel(Tr("Sprache"), paDaten), 1, 0);
    raster->addWidget(cbSprache, 1, 1);

    // Both arrays run parallel to cbBlock, and the index also fixes the order in which
    // Initialisieren passes the blocks to Configure. Moving an entry means changing all these
    // places together.
    const char *bloecke[] = {"Übersicht", "Tägliche Aktivitäten", "Ereignisse und Störungen",
                             "Geschwindigkeit", "Technische Daten"};
    const char *namen[] = {"cbBlock1", "cbBlock2", "cbBlock3", "cbBlock4", "cbBlock5"};
    auto *blockZeile = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        cbBlock[i] = Named(new QCheckBox(Tr(bloecke[i]), paDaten), namen[i], true);
        blockZeile->addWidget(cbBlock[i]);
    }
    cbBlock[0]->setChecked(true);
    raster->addLayout(blockZeile, 2, 1);

    raster->addWidget(new QLabel(Tr("Zielverzeichnis"), paDaten), 3, 0);
    raster->addWidget(makeTargetFolderEdit(), 3, 1);
    // Created without the saved flag, unlike the port and the block boxes, so the destructive
    // option does not carry the SaveProperty mark.
    cbSmarTachDatenLoeschen = Named(new QCheckBox(Tr("Dateien nach Abholen löschen"), paDaten),
                                    "cbSmarTachDatenLoeschen");
    raster->addWidget(cbSmarTachDatenLoeschen, 4, 1);
    raster->addWidget(
        new QLabel(Tr("(Hinweis: Dateien werden während des Download gelöscht !)"), paDaten), 5, 1);

    laStatus1 = Named(new QLabel(paDaten), "laStatus1");
    laStatus2 = Named(new QLabel(paDaten), "laStatus2");
    pbGesamt = Named(new QProgressBar(paDaten), "pbGesamt");
    pbDatei = Named(new QProgressBar(paDaten), "pbDatei");
    pbDatenelement = Named(new QProgressBar(paDaten), "pbDatenelement");
    for (QWidget *w :
         std::initializer_list<QWidget *>{laStatus1, laStatus2, pbGesamt, pbDatei, pbDatenelement})
        haupt->addWidget(w);
    haupt->addWidget(makeProtocolView(), 1);

    auto *knoepfe = new QHBoxLayout;
    haupt->addLayout(knoepfe);
    bbInit = Named(new QPushButton(Tr("&Initialisieren"), paDaten), "bbInit");
    bbHolenVonDBox = Named(new QPushButton(Tr("Daten von DBox holen"), paDaten), "bbHolenVonDBox");
    knoepfe->addWidget(bbInit);
    knoepfe->addWidget(bbHolenVonDBox);
    knoepfe->addStretch();

    // The language follows the program's language. If findData has no match it returns -1, and the
    // box then shows no selection.
    cbSprache->setCurrentIndex(cbSprache->findData(SmarTachLanguageForProgram(GetLanguageCode())));
    ResetAnzeige();

    connect(bbInit, &QPushButton::clicked, this, &TfoSmarTachDatenuebernahme::Initialisieren);
    connect(bbHolenVonDBox, &QPushButton::clicked, this, &TfoSmarTachDatenuebernahme::DatenHolen);
    connect(bbSmartTachDBoxPruefen, &QPushButton::clicked, this,
            &TfoSmarTachDatenuebernahme::Ermitteln);
}

TfoSmarTachDatenuebernahme::~TfoSmarTachDatenuebernahme() = default;

void TfoSmarTachDatenuebernahme::ResetAnzeige()
{
    for (QProgressBar *b : {pbGesamt, pbDatei, pbDatenelement}) {
        // The range is 0 to 1 rather than 0 to 0, because Qt shows a bar with equal limits of zero
        // as a moving busy indicator.
        b->setRange(0, 1);
        b->setValue(0);
    }
    laStatus1->setText(Tr("<keine Verbindung aktiv>"));
    laStatus2->setText(Tr("Anzahl Dateien: %1").arg(0));
}

void TfoSmarTachDatenuebernahme::SetBusy(bool busy)
{
    markBusy(busy, {bbInit, bbHolenVonDBox});
}

void TfoSmarTachDatenuebernahme::TransferProgress(const TRecDBOXProgress &p)
{
    // Kind 1 leaves the last status text standing; other kinds replace it. The bars and the file
    // count are updated in either case.
    if (p.Kind != 1)
        laStatus1->setText(Tr(DBoxProgressText(p.Kind).toUtf8().constData()));
    // Guards the bars against unknown sizes and positions out of range. Size 200 with position 250
    // shows 200 of 200; size 0 with position 5 becomes range 0 to 1 and value 1, which avoids the
    // busy indicator.
    const auto set = [](QProgressBar *b, int size, int pos) {
        b->setRange(0, std::max(size, 1));
        b->setValue(std::clamp(pos, 0, std::max(size, 1)));
    };
    set(pbGesamt, p.TotalSize, p.TotalPos);
    set(pbDatei, p.FileSize, p.FilePos);
    set(pbDatenelement, p.ElementSize, p.ElementPos);
    laStatus2->setText(Tr("Anzahl Dateien: %1").arg(p.FileCount));
    // The download runs inside the click handler, so the event loop gets no turn of its own;
    // without this call the labels and bars would not repaint until the end.
    QCoreApplication::processEvents();
}

void TfoSmarTachDatenuebernahme::Initialisieren()
{
    edProtokoll->clear();
    SetBusy(true);
    ProtokollAdd(QStringLiteral("Start Initialisieren"));
    ProtokollAdd(QStringLiteral("- %1: %2").arg(Tr("Schnittstelle")).arg(edPort->value()));
    ProtokollAdd(QStringLiteral("- %1: %2").arg(Tr("Sprache"), cbSprache->currentText()));
    ResetAnzeige();
    TDBOXTransfer transfer;
    transfer.SetPort(edPort->value());
    transfer.SetDevicePath(m_devicePath);
    // The code comes from the untranslated item data, whereas the protocol line above shows the
    // translated text.
    const bool ok = transfer.Configure(SmarTachLanguageCode(cbSprache->currentData().toString()),
                                       cbBlock[0]->isChecked(), cbBlock[1]->isChecked(),
                                       cbBlock[2]->isChecked(), cbBlock[3]->isChecked(),
                                       cbBlock[4]->isChecked());
    // Successful configuration still needs a key press on the device, hence the prompt. On failure
    // only the protocol gets the error text; the version line and the end marker are written in
    // both cases.
    if (ok)
        ShowUserMessage(Tr("Initialisierung bitte mit <Ok>-Taste auf SmartTach DBox bestätigen !"),
                        mtInformation, {mbOK});
    else
        ProtokollAdd(QStringLiteral("Transfer Optionen: ") + SmarTachErrorText(transfer), true);
    ProtokollAdd(
        QStringLiteral("- Version %1/%2").arg(transfer.Version1()).arg(transfer.Version2()));
    ProtokollAdd(QStringLiteral("Fertig"));
    ProtokollAdd(QString());
    SetBusy(false);
}

bool TfoSmarTachDatenuebernahme::CheckPlausibilitaet()
{
    ClearFehler();
    TDetectComPorts ports;
    ports.Refresh();
    // With a device path set, the port number is not checked against the system's list. Otherwise
    // an unknown port needs an explicit Yes; No and Abort both record the error and block the
    // download.
    if (m_devicePath.isEmpty() && !ports.FindPort(edPort->value())) {
        const QString text = Tr("(257) ACHTUNG! Die angegebene Schnittstelle ist dem System nicht "
                                "bekannt oder wurde nicht registriert.");
        const int answer = ShowUserMessage(text + QLatin1Char(' ') + Tr("Trotzdem speichern?"),
                                           mtConfirmation, {mbYes, mbNo, mbAbort});
        if (answer != mrYes)
            AddFehler(text, edPort);
    }
    if (cbSmarTachDatenLoeschen->isChecked()) {
        const int answer = ShowUserMessage(
            Tr("Sollen die Dateien nach der Übertragung wirklich auf der SmarTach DBox gelöscht "
               "werden?"),
            mtConfirmation, {mbYes, mbNo, mbCancel});
        // Cancel blocks the download through an error, while No clears the box and lets it
        // continue without deletion. DatenHolen reads the box afterwards and so sees the changed
        // state.
        if (answer == mrCancel)
            AddFehler(Tr("(067) Vorgang durch Benutzer abgebrochen!"), cbSmarTachDatenLoeschen);
        else if (answer == mrNo)
            cbSmarTachDatenLoeschen->setChecked(false);
    }
    return KeineFehler();
}

void TfoSmarTachDatenuebernahme::DatenHolen()
{
    if (!CheckPlausibilitaet())
        return;
    SetBusy(true);
    ProtokollAdd(windowTitle());
    ProtokollAdd(QString());
    TDBOXTransfer transfer;
    transfer.SetPort(edPort->value());
    transfer.SetDevicePath(m_devicePath);
    // Port, path, target and progress callback must all be in place before HolenVonDBox, which
    // receives the prepared transfer and reports its protocol lines through the lambda.
    transfer.SetTargetDir(edZielverzeichnis->text());
    transfer.SetOnProgress([this](const TRecDBOXProgress &p) { TransferProgress(p); });
    const SmarTachFetch fetch =
        HolenVonDBox(transfer, cbSmarTachDatenLoeschen->isChecked(),
                     [this](const QString &text, bool error) { ProtokollAdd(text, error); });
    m_files = fetch.Files;
    // On success the number of files in the result replaces the last count reported by the
    // progress callback.
    if (fetch.Result == 0)
        laStatus2->setText(Tr("Anzahl Dateien: %1").arg(fetch.Files.size()));
    SetBusy(false);
    // A negative result means failure, 1 means the device holds no data, and what remains is
    // treated as success. The busy state has already ended, so the message boxes open over a
    // usable window.
    if (fetch.Result < 0) {
        ProtokollAdd(QStringLiteral("ACHTUNG! Verarbeitung fehlerhaft!"));
        ShowUserMessage(Tr("(160) Verarbeitung fehlerhaft"), mtError, {mbOK});
    } else if (fetch.Result == 1) {
        ProtokollAdd(QStringLiteral("Keine Vorgänge vorhanden"));
        ShowUserMessage(Tr("Auf der SmarTach DBox sind keine Daten gespeichert."), mtInformation,
                        {mbOK});
    } else {
        ProtokollAdd(QStringLiteral("Verarbeitung beendet"));
        // A Yes leads to the import only if the file list is not empty. StartSerienimport in turn
        // does nothing without an archive handler, and the files then stay in the target folder.
        if (ShowUserMessage(Tr("Sollen die übernommenen Daten jetzt archiviert werden?"),
                            mtConfirmation, {mbYes, mbNo}) == mrYes &&
            !fetch.FileList.isEmpty())
            StartSerienimport(fetch.FileList);
    }
}

void TfoSmarTachDatenuebernahme::StartSerienimport(const QString &fileList)
{
    if (m_archive)
        m_archive(*this, edZielverzeichnis->text(), fileList);
}

void TfoSmarTachDatenuebernahme::edPortButtonClick()
{
    TfoAuswahlComport auswahl(session(), this);
    // The number is taken over only when Execute returns true; after a cancelled dialog the field
    // keeps its earlier value.
    int port = 1;
    if (auswahl.Execute(port))
        edPort->setValue(port);
}

// Walks through the ports found and stops at the first one that FindSmarTachPort names. With ports
// 3 and 7 and a device on 7, the field is set to 3, then to 7, and found becomes 7.
void TfoSmarTachDatenuebernahme::Ermitteln()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Remembered because the loop overwrites the field with each candidate; if nothing is found,
    // the user's own number is put back.
    const int earlier = edPort->value();
    TDetectComPorts ports;
    ports.Refresh();
    // Zero stands for "not found" and also keeps the loop going.
    int found = 0;
    for (int i = 0; i < ports.PortCount() && found == 0; ++i) {
        const TComPortInfos *p = ports.PortByIndex(i);
        edPort->setValue(p->PortNumber);
        if (FindSmarTachPort(ports) == p->PortNumber)
            found = p->PortNumber;
    }
    // Qt stacks override cursors, so each set needs exactly one restore. It comes before the
    // message box, which would otherwise open under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (found != 0) {
        edPort->setValue(found);
        // The text carries a printf-style "%d", which QString::arg does not recognise, so the
        // number is put in by plain replacement: 7 gives "COM7".
        ShowUserMessage(Tr("(258) SmarTach DBox wurde an COM%d gefunden")
                            .replace(QLatin1String("%d"), QString::number(found)),
                        mtInformation, {mbOK});
    } else {
        edPort->setValue(earlier);
    }
}

/*
 * Builds the window that fetches files from a PDA or its memory card and runs one transfer at a
 * time. QuelleGeaendert keeps m_foundFolder in step with the chosen source, and the transfer later
 * derives its card folder from it. DatenHolen first passes CheckPlausibilitaet, then fills a local
 * TObjGetPDAVorgaenge from the controls, and its callbacks turn events into protocol lines. After
 * a successful run the user may hand the copied files to the archive handler given to the
 * constructor.
 */
#include "fo_PDADatenuebernahme.h"

#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_GetPDAVorgaenge.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Decodes the literal as UTF-8 before the lookup, so umlauts in the German source text reach
// TranslateText intact.
QString Tr(const char *deutsch)
{
    return TranslateText(QString::fromUtf8(deutsch));
}

} // namespace

TfoPDADatenuebernahme::TfoPDADatenuebernahme(const WindowSession &session,
                                             THvbConnection *connection, ArchiveTakenFiles archive,
                                             QWidget *parent)
    : DeviceTakeoverWindow(session, connection, std::move(archive), parent)
{
    setWindowTitle(QStringLiteral("DRO|VANA Daten vom PDA holen [02080]"));
    auto *haupt = new QVBoxLayout(paDaten);
    auto *raster = new QGridLayout;
    haupt->addLayout(raster);
    cbPDAZiel = new QComboBox(paDaten);
    cbPDAZiel->setObjectName(QStringLiteral("cbPDAZiel"));
    cbPDAZiel->setProperty("SaveProperty", true);
    // The position of each entry is its meaning: currentIndex() is passed on as SourceKind and
    // compared with the TObjGetPDAVorgaenge constants. Reordering or inserting entries would
    // select a different source without any compile error.
    for (const char *item : {"Interner Datenspeicher", "externe Speicherkarte (SD Card)",
                             "Speicherkarte im SD-Kartenleser"})
        cbPDAZiel->addItem(Tr(item));
    raster->addWidget(cbPDAZiel, 0, 1);
    laSDCardPath = new QLabel(paDaten);
    laSDCardPath->setObjectName(QStringLiteral("laSDCardPath"));
    raster->addWidget(laSDCardPath, 1, 1);
    raster->addWidget(new QLabel(Tr("Zielverzeichnis (PC)"), paDaten), 2, 0);
    raster->addWidget(makeTargetFolderEdit(), 2, 1);
    cbPDADatenLoeschen = new QCheckBox(Tr("Dateien nach Abholen löschen"), paDaten);
    cbPDADatenLoeschen->setObjectName(QStringLiteral("cbPDADatenLoeschen"));
    raster->addWidget(cbPDADatenLoeschen, 3, 1);
    haupt->addWidget(makeProtocolView(), 1);
    bbHolenVomPDA = new QPushButton(Tr("Daten vom PDA holen"), paDaten);
    bbHolenVomPDA->setObjectName(QStringLiteral("bbHolenVomPDA"));
    haupt->addWidget(bbHolenVomPDA);
    // Adding the first entry to an empty combo box makes Qt select it. Going back to -1 lets
    // AfterPropertiesLoaded tell "nothing restored" from a real choice of entry 0.
    cbPDAZiel->setCurrentIndex(-1);

    connect(bbHolenVomPDA, &QPushButton::clicked, this, &TfoPDADatenuebernahme::DatenHolen);
    // activated fires only on a user's choice, not on setCurrentIndex, so code that sets the index
    // must call QuelleGeaendert itself.
    connect(cbPDAZiel, &QComboBox::activated, this, &TfoPDADatenuebernahme::QuelleGeaendert);
}

TfoPDADatenuebernahme::~TfoPDADatenuebernahme() = default;

void TfoPDADatenuebernahme::AfterPropertiesLoaded()
{
    // A negative index means no saved choice was restored, so the device's SD card becomes the
    // default. A restored choice is kept.
    if (cbPDAZiel->currentIndex() < 0)
        cbPDAZiel->setCurrentIndex(TObjGetPDAVorgaenge::DeviceSdCard);
    QuelleGeaendert();
    DeviceTakeoverWindow::AfterPropertiesLoaded();
}

void TfoPDADatenuebernahme::QuelleGeaendert()
{
    // Folder, label and error are reset before the source is examined, so switching away from the
    // card reader leaves nothing behind from the previous search.
    m_foundFolder.clear();
    laSDCardPath->clear();
    const QString text = Tr("(186) Es wurde keine SD-Karte mit HV|PDA-Daten gefunden!");
    DeleteFehler(text);
    if (cbPDAZiel->currentIndex() != TObjGetPDAVorgaenge::CardReader)
        return;
    // A folder set through SetCardFolder takes precedence and suppresses the search. Either way it
    // counts only if it contains hvpda.exe; otherwise m_foundFolder becomes empty again, which
    // CheckPlausibilitaet reads as "no card".
    m_foundFolder = m_cardFolder.isEmpty() ? FindSDCardReader() : m_cardFolder;
    if (!m_foundFolder.isEmpty() &&
        QFileInfo::exists(m_foundFolder + QStringLiteral("/hvpda.exe"))) {
        laSDCardPath->setText(Tr("Pfad auf SD-Karte") + QStringLiteral(": ") + m_foundFolder);
    } else {
        m_foundFolder.clear();
        AddFehler(text, cbPDAZiel);
    }
}

void TfoPDADatenuebernahme::SetBusy(bool busy)
{
    markBusy(busy, {bbHolenVomPDA});
}

bool TfoPDADatenuebernahme::CheckPlausibilitaet()
{
    ClearFehler();
    if (cbPDADatenLoeschen->isChecked()) {
        const int answer =
            ShowUserMessage(Tr("(162) Sollen alle Vorgänge auf dem angeschlossenen PDA nach "
                               "Übertragung wirklich gelöscht werden?"),
                            mtConfirmation, {mbYes, mbNo, mbCancel});
        // Cancel records an error and so stops the transfer. No only unticks the box, and the
        // transfer goes on without deleting, because DatenHolen reads the box after this check.
        if (answer == mrCancel)
            AddFehler(Tr("(067) Vorgang durch Benutzer abgebrochen!"), cbPDADatenLoeschen);
        else if (answer == mrNo)
            cbPDADatenLoeschen->setChecked(false);
    }
    // A throwaway object that only answers whether the chosen source is usable; the transfer
    // itself builds its own.
    TObjGetPDAVorgaenge probe;
    probe.SourceKind = cbPDAZiel->currentIndex();
    if (!probe.CheckSource())
        AddFehler(Tr("(163) Interface für den Datenaustausch (Active Sync) ist nicht "
                     "funktionsbereit"),
                  cbPDAZiel);
    else if (probe.SourceKind == TObjGetPDAVorgaenge::CardReader && m_foundFolder.isEmpty())
        QuelleGeaendert();
    return KeineFehler();
}

void TfoPDADatenuebernahme::DatenHolen()
{
    if (!CheckPlausibilitaet())
        return;
    // Cleared only once the check has passed, so a refused start leaves the previous protocol
    // readable.
    edProtokoll->clear();
    SetBusy(true);
    ProtokollAdd(windowTitle());
    ProtokollAdd(QString());
    TObjGetPDAVorgaenge t;
    t.SourceKind = cbPDAZiel->currentIndex();
    // The files are expected in the "dat" folder below the card folder: "E:/hvpda" gives
    // "E:/hvpda/dat".
    t.CardReaderFolder = QDir(m_foundFolder).filePath(QStringLiteral("dat"));
    t.TargetFolder = edZielverzeichnis->text();
    t.DeleteAfter = cbPDADatenLoeschen->isChecked();
    t.OnStep = [this](int step) {
        if (step == TObjGetPDAVorgaenge::StepCopy)
            ProtokollAdd(QStringLiteral(">>>Rohdaten werden vom PDA geholt ... "));
        else if (step == TObjGetPDAVorgaenge::StepDelete)
            ProtokollAdd(QStringLiteral(">>>Vorgänge und Rohdaten auf PDA werden gelöscht ... "));
    };
    // Both values go into one arg call, so a "%2" inside a file name is not taken for a
    // placeholder. The line shows the bare file name of the source and only the folder of the
    // target.
    t.OnCopied = [this](int, const QString &source, const QString &target) {
        ProtokollAdd(Tr("Datei \"%1\" von PDA nach \"%2\" kopiert")
                         .arg(QFileInfo(source).fileName(), QFileInfo(target).path()));
    };
    // The step decides the wording, since a failed copy and a failed deletion arrive through the
    // same callback. Errors from other steps add no line here.
    t.OnError = [this](int step, const QString &source, int, const QString &) {
        if (step == TObjGetPDAVorgaenge::StepCopy)
            ProtokollAdd(
                Tr("Datei \"%1\" konnte nicht kopiert werden!").arg(QFileInfo(source).fileName()),
                true);
        else if (step == TObjGetPDAVorgaenge::StepDelete)
            ProtokollAdd(
                Tr("Datei \"%1\" konnte nicht gelöscht werden!").arg(QFileInfo(source).fileName()),
                true);
    };
    t.OnDeleted = [this](int, const QString &file) {
        ProtokollAdd(Tr("Datei \"%1\" auf PDA gelöscht!").arg(QFileInfo(file).fileName()));
    };
    t.OnSkipped = [this](const QString &name) {
        ProtokollAdd(Tr("Datei \"%1\" liegt nicht im Datenordner des PDA und wird nicht "
                        "übernommen")
                         .arg(name),
                     true);
    };
    // The result is 1 when there is nothing to fetch, 0 after a successful run and -1 after a
    // failed one. Run is called only if DataPresent reports data, so an empty source ends in an
    // information message and not in an error.
    int result = 1;
    if (t.DataPresent())
        result = t.Run() ? 0 : -1;
    SetBusy(false);
    if (result < 0) {
        ProtokollAdd(QStringLiteral("ACHTUNG! Verarbeitung fehlerhaft!"));
        ShowUserMessage(Tr("(160) Verarbeitung fehlerhaft"), mtError, {mbOK});
    } else if (result == 1) {
        ProtokollAdd(QStringLiteral("Keine Vorgänge vorhanden"));
        ShowUserMessage(Tr("(161) Auf dem angeschlossenen PDA sind keine gespeicherten Vorgänge "
                           "vorhanden!"),
                        mtInformation, {mbOK});
    } else {
        ProtokollAdd(QStringLiteral("Verarbeitung beendet"));
        // The question comes first in the condition; after a Yes, the handler is still called only
        // if files were copied and a handler was supplied.
        if (ShowUserMessage(Tr("(185) Die Übernahme der Daten vom PDA ist abgeschlossen! "
                               "\r\nSollen die Daten jetzt automatisch archiviert werden?"),
                            mtConfirmation, {mbYes, mbNo}) == mrYes &&
            !t.CopiedFiles().isEmpty() && m_archive)
            m_archive(*this, edZielverzeichnis->text(), t.CopiedFiles());
    }
}

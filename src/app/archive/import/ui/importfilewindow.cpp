#include "importfilewindow.h"

#include "C1060C.h"
#include "fo_DatenArchivierung.h"
#include "settings_file.h"
#include "speedbuttons.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QVBoxLayout>

DownloadFileImportWindow::DownloadFileImportWindow(const WindowSession &session,
                                                   FileImport::Kind kind,
                                                   const DownloadWindowInputs &inputs,
                                                   QWidget *parent)
    : TfoVANCustomSub(session, parent), m_held(&inputs.DTGDaten), m_archiving(inputs.Archivierung),
      m_connection(inputs.Verbindung), m_kind(kind)
{
    SpeedButtons leiste(SpeedPanel);
    bbEinlesen = leiste.Add("bbEinlesen", "&Einlesen");
    sbDownloadKey = leiste.Add("sbDownloadKey", "Download-Key");
    bbArchivierung = leiste.Add("bbArchivierung", "Archivierung");
    bbArchivierung->setEnabled(false);
    connect(bbEinlesen, &QPushButton::clicked, this, &DownloadFileImportWindow::bbEinlesenClick);
    connect(sbDownloadKey, &QPushButton::clicked, this,
            &DownloadFileImportWindow::sbDownloadKeyClick);
    connect(bbArchivierung, &QPushButton::clicked, this,
            &DownloadFileImportWindow::bbArchivierungClick);

    auto *daten = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    daten->setContentsMargins(2, 2, 2, 2);
    auto *kopf = new QWidget(paDaten);
    kopf->setObjectName(QStringLiteral("paEingabedatei"));
    auto *kopfLayout = new QHBoxLayout(kopf);
    kopfLayout->setContentsMargins(0, 0, 5, 0);
    edImportDatei = new THDateiEdit(kopf);
    edImportDatei->setObjectName(QStringLiteral("edImportDatei"));
    edImportDatei->SetSaveProperty(true);
    edImportDatei->SetAcceptFiles(true);
    edImportDatei->DialogTitle = TranslateText(QStringLiteral("Datei auswählen ..."));
    edImportDatei->OnBeforeDialog = [this](QString &n, bool &a) {
        edImportDateiBeforeDialog(n, a);
    };
    edImportDatei->OnAfterDialog = [this](QString &n, bool &a) { edImportDateiAfterDialog(n, a); };
    kopfLayout->addWidget(edImportDatei, 1);
    gbImportdatei = new QGroupBox(TranslateText(QStringLiteral("Importdatei")), kopf);
    gbImportdatei->setObjectName(QStringLiteral("gbImportdatei"));
    auto *raster = new QGridLayout(gbImportdatei);
    const auto panel = [&](const char *name, const char *titel, int spalte) {
        raster->addWidget(new QLabel(TranslateText(QString::fromUtf8(titel)), gbImportdatei), 0,
                          spalte);
        auto *p = new QLabel(gbImportdatei);
        p->setObjectName(QString::fromLatin1(name));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        p->setMinimumWidth(110);
        raster->addWidget(p, 1, spalte);
        return p;
    };
    paImportdateiAnzahl = panel("paImportdateiAnzahl", " Anzahl Datensätze", 0);
    paImportdateiGroesse = panel("paImportdateiGroesse", " Dateigröße in Bytes", 1);
    paImportdateiErstelltAm = panel("paImportdateiErstelltAm", " Erstellt am", 2);
    kopfLayout->addWidget(gbImportdatei);
    daten->addWidget(kopf);
    paFrame = new QWidget(paDaten);
    auto *frameLayout = new QVBoxLayout(paFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    daten->addWidget(paFrame);
    if (auto *box = qobject_cast<QVBoxLayout *>(daten))
        box->setStretchFactor(paFrame, 1);

    const QList<QLabel *> panels = StatusPanels();
    const int breiten[] = {500, 150, 150};
    for (int i = 0; i < panels.size() && i < 3; ++i)
        panels[i]->setFixedWidth(breiten[i]);
    resize(1000, 720);
}

DownloadFileImportWindow::~DownloadFileImportWindow() = default;

FileImport &DownloadFileImportWindow::logic()
{
    if (!m_logic) {
        m_logic = std::make_unique<FileImport>(m_kind, *m_held, m_connection);
        m_logic->Loader = [this](const QString &d, bool nurInfo, QString &f) {
            return loadIntoView(d, nurInfo, f);
        };
        m_logic->ClearView = [this] { clearView(); };
    }
    return *m_logic;
}

QString DownloadFileImportWindow::importFolder()
{
    return ProgramDataDir() + QStringLiteral("Import/");
}

bool DownloadFileImportWindow::dataLoaded() const
{
    return m_kind == FileImport::Kind::Card ? m_held->StatusFK.Geladen : m_held->StatusFE.Geladen;
}

bool DownloadFileImportWindow::Ausfuehren()
{
    ClearFehler();
    Statistik(false);
    SetStatusText(QStringLiteral("Zeiten in UTC-Zeit"), 1);
    bindView();
    Execute();
    if (m_kind == FileImport::Kind::Card)
        m_held->StatusFK.Herkunft = FileImportModel::CardOrigin(*m_held);
    return dataLoaded();
}

void DownloadFileImportWindow::showEvent(QShowEvent *event)
{
    TfoVANCustomSub::showEvent(event);
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    bindView();
    clearView();
    // After the window has appeared, as the window's first activation does.
    QMetaObject::invokeMethod(this, &DownloadFileImportWindow::StarteMitDownloadKey,
                              Qt::QueuedConnection);
}

void DownloadFileImportWindow::Statistik(bool anzeigen)
{
    paImportdateiAnzahl->setText(anzeigen ? logic().AnzahlText() : QString());
    paImportdateiGroesse->setText(anzeigen ? logic().GroesseText() : QString());
    paImportdateiErstelltAm->setText(anzeigen ? logic().ErstelltText() : QString());
}

bool DownloadFileImportWindow::CheckPlausibilitaet()
{
    ClearFehler();
    SetStatusText(QString(), 2);
    logic().Mandant = m_held->Mandant ? m_held->Mandant->Rec.Mandant : 0;
    logic().Benutzer = RecBenutzer.Benutzer;
    logic().Fehler.clear();
    logic().CheckPlausibilitaet(edImportDatei->FileName());
    for (const FileImport::Error &e : std::as_const(logic().Fehler))
        AddFehler(e.Text, e.OnFile ? edImportDatei : nullptr);
    return KeineFehler();
}

void DownloadFileImportWindow::PruefeArchivdatei(const QString &datei)
{
    logic().Fehler.clear();
    logic().PruefeArchivdatei(datei);
    for (const FileImport::Error &e : std::as_const(logic().Fehler))
        AddFehler(e.Text, edImportDatei);
}

void DownloadFileImportWindow::bbEinlesenClick()
{
    if (m_reading)
        return;
    if (m_kind == FileImport::Kind::Vu)
        bbArchivierung->setEnabled(false);
    // Asked before the check: the archive check loads the file into the holder's objects and
    // empties the holder, so held data would be gone before the question.
    if (m_held->HatDaten() && !m_held->IsArchiviert() &&
        ShowUserMessage(8, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    if (!CheckPlausibilitaet())
        return;
    m_reading = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbEinlesen->setEnabled(false);
    bbClose->setEnabled(false);
    const auto ende = [this] {
        bbEinlesen->setEnabled(true);
        bbClose->setEnabled(true);
        QApplication::restoreOverrideCursor();
        m_reading = false;
    };
    try {
        QString datei = edImportDatei->FileName();
        logic().Fehler.clear();
        const bool geladen = logic().readIn(datei);
        if (datei != edImportDatei->FileName())
            edImportDatei->SetFileName(datei);
        if (logic().Repariert())
            SetStatusText(QStringLiteral("Datei nicht EU-konform !"), 2);
        for (const FileImport::Error &e : std::as_const(logic().Fehler))
            AddFehler(e.Text, e.OnFile ? edImportDatei : nullptr);
        Statistik(geladen);
        refreshButtons();
    } catch (const std::exception &e) {
        ende();
        ApplicationException(this, e);
        return;
    }
    ende();
}

void DownloadFileImportWindow::refreshButtons()
{
    bbArchivierung->setEnabled(logic().ArchivierungErlaubt());
}

void DownloadFileImportWindow::bbArchivierungClick()
{
    if (!m_archiving || !m_held->HatDaten() || m_held->IsArchiviert())
        return;
    m_archiving->Ausfuehren(true);
    refreshButtons();
}

void DownloadFileImportWindow::sbDownloadKeyClick()
{
    ClearFehler();
    QString verzeichnis;
    if (FindeDownloadKey(verzeichnis, logic().DownloadKeyArt())) {
        // The folder as it lies: this file system tells upper from lower case.
        edImportDatei->SetText(verzeichnis);
        edImportDatei->ButtonClicked();
    } else {
        AddFehler(MessageText(100), edImportDatei);
    }
}

void DownloadFileImportWindow::StarteMitDownloadKey()
{
    QCoreApplication::processEvents();
    QString verzeichnis;
    if (!FindeDownloadKey(verzeichnis, logic().DownloadKeyArt()))
        return;
    const QString datei = logic().EinzigeDateiAufKey(verzeichnis);
    if (datei.isEmpty()) {
        sbDownloadKeyClick();
        return;
    }
    edImportDatei->SetText(datei);
    bbEinlesenClick();
}

void DownloadFileImportWindow::AfterPropertiesLoaded()
{
    const QString wert = edImportDatei->Text();
    if (wert.isEmpty())
        edImportDatei->SetText(importFolder());
    else if (!wert.endsWith(QLatin1Char('/')) && !QFileInfo(wert).isFile())
        edImportDatei->SetText(QFileInfo(wert).path() + QLatin1Char('/'));
}

void DownloadFileImportWindow::edImportDateiBeforeDialog(QString &name, bool &action)
{
    Q_UNUSED(action);
    const QString ordner = name.endsWith(QLatin1Char('/')) ? name : QFileInfo(name).path();
    if (name.isEmpty() || !QFileInfo(ordner).isDir()) {
        name = importFolder();
        edImportDatei->SetText(name);
        edImportDatei->InitialDir = name;
    }
}

void DownloadFileImportWindow::edImportDateiAfterDialog(QString &name, bool &action)
{
    if (!action)
        return;
    edImportDatei->SetText(name);
    action = false; // the edit's own handling of the pick is not needed
    bbEinlesenClick();
}

void DownloadFileImportWindow::LoescheImportierteDateien()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString text = edImportDatei->FileName();
    const QString ordner = text.endsWith(QLatin1Char('/')) ? text : QFileInfo(text).path();
    double grenze = 0;
    const int anzahl = FileImport::LoescheImportierteDateien(
        m_connection, m_held->Mandant ? m_held->Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer,
        ordner, Heute > 0 ? Heute : Now(), grenze);
    QApplication::restoreOverrideCursor();
    if (anzahl > 0)
        ShowUserMessage(224, mtInformation, {mbOK},
                        {QString::number(anzahl), FormatDateTimePattern(GetDatumFormat(), grenze)});
}

void DownloadFileImportWindow::done(int result)
{
    if (m_held->HatDaten() && !m_held->IsArchiviert() &&
        ShowUserMessage(8, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    LoescheImportierteDateien();
    TfoVANCustomSub::done(result);
}

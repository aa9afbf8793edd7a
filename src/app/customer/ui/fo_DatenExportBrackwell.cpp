/*
 * Dialog that writes the rows of an evaluation grid into an Excel workbook. The constructor builds
 * the fields, SetAusgabedatei proposes a target file, and Execute enables the export button and
 * runs the dialog. A click on the button checks the input, numbers the groups in the grid and
 * hands grid, period and sorting to WriteBrackwellWorkbook. The checkbox decides whether the
 * workbook goes to the named file or to a temporary one that is opened afterwards. The status
 * label reports the progress and result.
 */
#include "fo_DatenExportBrackwell.h"

#include "C1060C.h"
#include "c1030c.h"
#include "fo_AbsDatenExport_rules.h"
#include "fo_DatenExportBrackwell_logic.h"
#include "panel_buttons.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

// The grid is kept as a pointer and stays the caller's; it must live as long as the dialog. A null
// grid counts as zero rows.
TfoDatenExportBrackwell::TfoDatenExportBrackwell(const WindowSession &session, THStringGrid *grid,
                                                 TDateTime von, TDateTime bis, int sortierung,
                                                 const QString &standardName, QWidget *parent)
    : TfoAbsCustom(session, parent), m_grid(grid), m_von(von), m_bis(bis), m_sortierung(sortierung),
      m_standardName(standardName)
{
    setObjectName(QStringLiteral("foDatenExportBrackwell"));
    setWindowTitle(TranslateText("DRO|VANA Datenexport Excel [04910]"));
    auto *layout = new QVBoxLayout(paDaten);
    auto *gbDatei = new QGroupBox(TranslateText("Ausgabedatei"), paDaten);
    gbDatei->setObjectName(QStringLiteral("gbAusgabedatei"));
    layout->addWidget(gbDatei);
    auto *dateiLayout = new QVBoxLayout(gbDatei);
    auto *datei = new THDateiEdit(gbDatei);
    datei->setObjectName(QStringLiteral("edAusgabedatei"));
    datei->SetDialogKind(dkSave);
    datei->DefaultExt = QStringLiteral("xlsx");
    datei->Filter = QStringLiteral("Excel (*.xlsx)|*.xlsx");
    datei->DialogTitle = TranslateText("Datei auswählen ...");
    datei->setProperty("SaveProperty", true);
    edAusgabedatei = datei;
    dateiLayout->addWidget(datei);

    auto *gbOptionen = new QGroupBox(TranslateText("Optionen"), paDaten);
    gbOptionen->setObjectName(QStringLiteral("gbOptionen"));
    layout->addWidget(gbOptionen);
    auto *optionen = new QVBoxLayout(gbOptionen);
    cbDateiAnzeigen = new QCheckBox(TranslateText("Datei anzeigen"), gbOptionen);
    cbDateiAnzeigen->setObjectName(QStringLiteral("cbDateiAnzeigen"));
    cbDateiAnzeigen->setProperty("SaveProperty", true);
    optionen->addWidget(cbDateiAnzeigen);
    for (const char *zeile :
         {"Hinweis: ", "- Schalter AN: Export in temporäre Datei, Ausgabedatei wird ignoriert.",
          "- Schalter AUS: Export in Ausgabedatei. Vorhandene Datei wird gelöscht."})
        optionen->addWidget(new QLabel(TranslateText(zeile), gbOptionen));

    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    QFont fett = paStatus->font();
    fett.setBold(true);
    paStatus->setFont(fett);
    layout->addWidget(paStatus);
    layout->addStretch(1);

    bbExport = new QPushButton(TranslateText("Export"), Panel1);
    bbExport->setObjectName(QStringLiteral("bbExport"));
    // Stays disabled until Execute has filled in a target name.
    bbExport->setEnabled(false);
    InsertPanelButtons(Panel1, {bbExport});
    connect(bbExport, &QPushButton::clicked, this, [this] { bbExportClick(); });
    connect(cbDateiAnzeigen, &QCheckBox::toggled, this,
            &TfoDatenExportBrackwell::cbDateiAnzeigenClick);
    SetExportStatus(1, QString());
    resize(520, 330);
}

int TfoDatenExportBrackwell::Execute()
{
    const int zeilen = m_grid ? m_grid->RowCount() : 0;
    SetStatusText(QStringLiteral(" %1 %2").arg(zeilen).arg(TranslateText("Sätze")), 1);
    // A name that is already in the field is kept; the default only fills an empty one.
    if (edAusgabedatei->text().trimmed().isEmpty())
        SetAusgabedatei(m_standardName);
    bbExport->setEnabled(true);
    return TfoAbsCustom::Execute();
}

// Restoring a check state equal to the current one emits no toggled signal, so the file field is
// matched to the checkbox by a direct call.
void TfoDatenExportBrackwell::AfterPropertiesLoaded()
{
    SetAusgabedatei(m_standardName);
    cbDateiAnzeigenClick();
}

void TfoDatenExportBrackwell::SetAusgabedatei(const QString &standardName)
{
    const QString name = edAusgabedatei->text().trimmed();
    QString ergebnis;
    if (!name.isEmpty()) {
        // The folder stays; the default name replaces the file part.
        const QFileInfo info(name);
        ergebnis = standardName.isEmpty() ? name : info.dir().filePath(standardName);
    } else {
        const QString ordner = DataExportRules::ExportFolder();
        // The export folder may not exist yet, so it is created before it is proposed.
        QDir().mkpath(ordner);
        ergebnis = QDir(ordner).filePath(
            standardName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                   : standardName);
    }
    // A name that fails the check is dropped together with its folder, and the default name in the
    // export folder takes its place.
    if (!DataExportRules::IsDateinameGueltig(ergebnis))
        ergebnis = QDir(DataExportRules::ExportFolder()).filePath(standardName);
    // The workbook is Office Open XML: the name ends in ".xlsx".
    if (!ergebnis.isEmpty() &&
        QFileInfo(ergebnis).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        ergebnis = QFileInfo(ergebnis).dir().filePath(QFileInfo(ergebnis).completeBaseName() +
                                                      QStringLiteral(".xlsx"));
    // The field shows the separators of the platform; bbExportClick turns them back before
    // writing.
    edAusgabedatei->setText(QDir::toNativeSeparators(ergebnis));
}

void TfoDatenExportBrackwell::cbDateiAnzeigenClick()
{
    const bool an = cbDateiAnzeigen->isChecked();
    // With the checkbox on, the export goes to a temporary file and the name here has no effect on
    // the target, so the field is locked and shaded.
    edAusgabedatei->setEnabled(!an);
    edAusgabedatei->setStyleSheet(an ? QStringLiteral("background: palette(button);") : QString());
}

bool TfoDatenExportBrackwell::CheckPlausibilitaet()
{
    // Messages of an earlier attempt are cleared first, so that only the present input decides the
    // result.
    ClearFehler();
    const QString datei = edAusgabedatei->text().trimmed();
    if (datei.isEmpty())
        AddFehler(MessageText(86), edAusgabedatei);
    // An existing target is replaced only when the new workbook is complete (no half file).
    return KeineFehler();
}

// Sets the colours by art: 2 while the export runs, 9 after a failure, any other value the neutral
// grey.
void TfoDatenExportBrackwell::SetExportStatus(int art, const QString &text)
{
    QPalette p = paStatus->palette();
    switch (art) {
    case 2:
        p.setColor(QPalette::Window, QColor(0x00, 0xFF, 0xFF));
        p.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
        break;
    case 9:
        p.setColor(QPalette::Window, QColor(0xFF, 0x00, 0x00));
        p.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0x00));
        break;
    default:
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::WindowText, Qt::black);
        break;
    }
    paStatus->setPalette(p);
    paStatus->setText(TranslateText(text));
    // Paints at once instead of waiting for the event loop, which stands still while bbExportClick
    // writes the workbook.
    paStatus->repaint();
}

// Returns true only when the workbook has been written; a failed check, a declined question or a
// write error gives false.
bool TfoDatenExportBrackwell::bbExportClick()
{
    SetExportStatus(1, QString());
    if (!CheckPlausibilitaet())
        return false;
    const int zeilen = m_grid ? m_grid->RowCount() : 0;
    // 10000 rows still export without a question, 10001 ask first. Any answer but yes leaves
    // before the cursor and the button are changed.
    if (zeilen >= 10001 &&
        ShowUserMessage(173, mtConfirmation, {mbYes, mbNo}, {QString::number(zeilen)}) != mrYes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbExport->setEnabled(false);
    SetExportStatus(2, QStringLiteral("Export wird durchgeführt. Bitte warten..."));
    // Changes the grid itself and has to come before the export, which reads the same grid with
    // the same sorting.
    if (m_grid)
        NummeriereGruppen(*m_grid, m_sortierung);
    QString datei = edAusgabedatei->text().trimmed();
    if (cbDateiAnzeigen->isChecked()) {
        const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        // The time in the name, down to the second, gives later exports a new file, so a workbook
        // that is still open from before is not the target again.
        datei = QDir(temp).filePath(
            QStringLiteral("Spesenauswertung_%1.xlsx")
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    }
    BrackwellExportInput input;
    input.Grid = m_grid;
    input.Von = m_von;
    input.Bis = m_bis;
    input.Sortierung = m_sortierung;
    QString fehler;
    const bool ok = WriteBrackwellWorkbook(input, QDir::fromNativeSeparators(datei), fehler);
    // Cursor and button are restored before the result is looked at, so both outcomes leave the
    // dialog usable and the error message appears without the wait cursor.
    QApplication::restoreOverrideCursor();
    bbExport->setEnabled(true);
    if (!ok) {
        SetExportStatus(9, MessageText(88));
        ShowUserMessage(MessageText(88) + QLatin1Char('\r') + fehler, mtError, {mbOK});
        return false;
    }
    // Set only after success; a failed export leaves the name of the last good file in place.
    m_letzteDatei = datei;
    SetExportStatus(1, QStringLiteral("Export erfolgreich durchgeführt"));
    if (cbDateiAnzeigen->isChecked())
        QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
    return true;
}

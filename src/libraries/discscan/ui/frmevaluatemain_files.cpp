// Bringing the discs into the evaluation window: scanning, the scan or template read from
// file, imported pictures, the part pictures of an earlier run; then finding or cutting the
// discs, calibrating them and evaluating them.
#include "frmevaluatemain.h"

#include "DebugOutput.h"
#include "DiscReader.h"
#include "disccalibration.h"
#include "discdistance.h"
#include "discevaluate.h"
#include "discfinding.h"
#include "discimage.h"
#include "discview.h"
#include "filedialogs.h"
#include "sanescan.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QProgressBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace {

// The placeholder is replaced after the translation, so a translated text may put the path
// anywhere but must keep the %s.
QString FileMissing(const QString &path)
{
    return TranslateText("(001) Datei %s konnte nicht gefunden werden.")
        .replace(QLatin1String("%s"), QDir::toNativeSeparators(path));
}

// The folder is stored with its length in byte 0 and the text from byte 1 on, without a
// terminator, so the length has to be passed along. A folder of 8 bytes has 8 in byte 0 and its
// text in bytes 1 to 8.
QString LastFolder(const TRecDiscOptions &options)
{
    const int length = std::min<int>(options.LastFolder[0], 255);
    return QString::fromLocal8Bit(reinterpret_cast<const char *>(options.LastFolder + 1), length);
}

void SetLastFolder(TRecDiscOptions &options, const QString &folder)
{
    // The length must fit into one byte, so longer paths are cut at 255. The cut counts bytes and
    // not characters, and the field needs room for 256 bytes.
    const QByteArray bytes = folder.toLocal8Bit().left(255);
    options.LastFolder[0] = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), options.LastFolder + 1);
}

} // namespace

// Drops the results of all discs before new pictures arrive. m_discs is indexed alongside m_states
// and must be at least as long. Scale factors and centres stay in the states until they are
// written anew.
void TfrmEvaluateMain::ClearDiscStates()
{
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        m_states[i].Calibrated = false;
        m_states[i].Evaluated = false;
        m_states[i].Adjusted = false;
        m_discs[i] = {};
    }
}

// Picks the device from the configured name and the preferred scanner. An empty m_deviceName
// afterwards means that none was found; the reason goes to the log here, and actScanExecute tells
// the user.
void TfrmEvaluateMain::ResolveDevice()
{
    QString error;
    const DiscEval::ChosenScanner chosen =
        DiscEval::ResolveScanner(m_scannerName, DiscEval::PreferredScanner(), &error);
    m_deviceName = chosen.Name;
    m_deviceCaption = chosen.Caption;
    // Set even without a device, so later scans do not search again; a choice in
    // actSelectDSExecute replaces the result.
    m_deviceResolved = true;
    DebugLog(m_deviceName.isEmpty() ? QStringLiteral("Scanner: keiner ") + error
                                    : QStringLiteral("Scanner: ") + m_deviceName,
             DebugInfo);
    UpdateCaption();
}

void TfrmEvaluateMain::actSelectDSExecute()
{
    // CanScan is given this flag, so it is held while the devices are listed and the dialog is
    // open. The method has no early return, which guarantees that it is reset at the end.
    m_scanRunning = true;
    UpdateActions();
    QString error;
    const std::vector<DiscEval::ScannerDevice> devices = DiscEval::ListScanners(&error);
    QStringList names;
    // The first device is preselected if the one in use is not in the list.
    int current = 0;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        names << DiscEval::ScannerCaption(devices[i]);
        if (devices[i].Name == m_deviceName)
            current = static_cast<int>(i);
    }
    bool ok = false;
    const QString chosen = names.isEmpty()
                               ? QString()
                               : QInputDialog::getItem(this, tr("Scanner Auswahl"), tr("Scanner:"),
                                                       names, current, false, &ok);
    if (names.isEmpty())
        ShowError(DiscEval::NoScannerText());
    // The device is found again by its caption, so of two devices with equal captions the first is
    // taken. With an empty list or a cancelled dialog ok stays false and the present choice is
    // kept.
    const qsizetype index = names.indexOf(chosen);
    if (ok && index >= 0) {
        // The chosen device scans from now on, in this window and in the next ones.
        const DiscEval::ScannerDevice &device = devices[static_cast<std::size_t>(index)];
        m_scannerName = device.ProductName();
        m_deviceName = device.Name;
        m_deviceCaption = chosen;
        m_deviceResolved = true;
        DiscEval::SetPreferredScanner(device.Name);
        DebugLog(QStringLiteral("Scanner: ") + m_deviceName, DebugInfo);
        UpdateCaption();
    }
    m_scanRunning = false;
    UpdateActions();
}

// Resets the window, reads the picture with a live preview and stores it as scan.bmp. Dividing it
// into discs is left to PostscanExecute, which is queued on success; a failed or cancelled scan
// ends here after the actions are enabled again.
void TfrmEvaluateMain::actScanExecute()
{
    if (!DiscEval::CanScan(m_info, m_scanRunning))
        return;
    DebugLog(QStringLiteral("actScanExecute"), DebugEnter);
    m_discCount = 0;
    m_currentBlatt = 1;
    m_scanRunning = true;
    UpdateActions();
    for (QAction *action : actBlatt)
        action->setChecked(false);
    ClearDiscStates();
    // The caller's buffers get their peak counts set to zero, so no peaks of the previous scan
    // remain there. Entries may be null, and no more than six are touched.
    for (int n = 0; n < m_results.DiscCount && n < 6; ++n) {
        if (m_results.Buffers[n])
            m_results.Buffers[n]->MaxSpeedCount = 0;
    }
    ImgView->SetLayerVisible(TDiscView::Overlay, false);
    ImgView->SetLayerVisible(TDiscView::Pointer, false);
    ShowStatus(true, TranslateText("Schaublätter werden vom Scanner gelesen ..."), 0);

    DebugLog(QStringLiteral("Scannen..."), DebugInfo);
    // The device is looked up at the first scan and not earlier; later scans reuse the result.
    if (!m_deviceResolved)
        ResolveDevice();
    DiscEval::ScanSettings settings;
    settings.ScannerName = m_scannerName;
    settings.DeviceName = m_deviceName;
    settings.Colour = m_options.Scan24Bit != 0;
    settings.Brightness = m_options.Brightness;
    settings.Contrast = m_options.Contrast;
    settings.ExtraOptions = DiscEval::ScannerExtraOptions();
    const bool progress = m_options.ShowProgress != 0;
    bool previewShown = false;
    const auto scan = [&] {
        if (m_deviceName.isEmpty()) {
            DiscEval::ScanOutcome none;
            none.Error = DiscEval::NoScannerText();
            return none;
        }
        // The callback receives the picture so far and the line reached; its return value tells
        // the scan whether to go on.
        return DiscEval::RunScan(settings, [&](const QImage &picture, int line, int lines) {
            if (!previewShown) {
                // The first call installs the preview before PreviewRect is asked for its height
                // below.
                previewShown = true;
                ImgView->SetPreview(picture);
                ImgView->SetPreviewVisible(true);
            }
            // The preview follows every displayed line's worth of picture lines, but at most
            // fifty times a scan: each update copies the picture so far.
            int step = std::max(
                1, static_cast<int>(std::lround(picture.height() /
                                                std::max(1.0, ImgView->PreviewRect().height()))));
            // A picture of 3500 lines shown 700 high gives a step of 5; a fiftieth of the lines is
            // 70, so the update comes every 70 lines. An unknown line count of 0 leaves the first
            // step in force.
            step = std::max(step, lines / 50);
            if (line % step == 0 || line == lines) {
                ImgView->SetPreview(picture);
                if (progress && lines > 0)
                    pbStatus->setValue((line + 1) * 80 / (lines + 1));
                // Lets the window repaint and take a close request, which the return value below
                // then reports. Other user input is handled here too, so m_scanRunning must stay
                // set until the scan has returned.
                QCoreApplication::processEvents();
            }
            // Closing the window while a scan runs ends the scan.
            return isVisible();
        });
    };
    const DiscEval::ScanOutcome outcome = scan();
    m_scanRunning = false;
    ImgView->SetPreviewVisible(false);
    if (outcome.Status == DiscEval::ScanOutcome::Failed) {
        DebugLog(QStringLiteral("Scannen: Fehler ") + outcome.Error, DebugError);
        ShowStatus(false, QStringLiteral("~~~"), 0);
        ShowError(outcome.Error);
        actEnableAllActions->trigger();
        DebugLog(QStringLiteral("acScanExecute"), DebugLeave);
        return;
    }
    // Same clean-up as after a failure, but without a message, since the scan was ended on
    // purpose.
    if (outcome.Status == DiscEval::ScanOutcome::Cancelled) {
        DebugLog(QStringLiteral("Scannen: abgebrochen"), DebugInfo);
        ShowStatus(false, QStringLiteral("~~~"), 0);
        actEnableAllActions->trigger();
        DebugLog(QStringLiteral("acScanExecute"), DebugLeave);
        return;
    }
    DebugLog(QStringLiteral("Scannen: %1 x %2 Punkte von %3")
                 .arg(outcome.Picture.width())
                 .arg(outcome.Picture.height())
                 .arg(outcome.Device),
             DebugInfo);
    ShowStatus(true, TranslateText("Scan wird gespeichert ..."), -5);
    // The grey picture stays in memory for the division that follows; scan.bmp is the copy that
    // actReadFromFileExecute can load later.
    m_partImage = DiscEval::GreyPicture(outcome.Picture).convertToFormat(QImage::Format_Grayscale8);
    QString error;
    // If the picture cannot be stored, the run stops and no division is queued.
    if (!DiscEval::SaveGreyBitmap(outcome.Picture,
                                  QDir(m_workDir).filePath(QStringLiteral("scan.bmp")), &error)) {
        DebugLog(QStringLiteral("Scannen: Fehler ") + error, DebugError);
        ShowStatus(false, QStringLiteral("~~~"), 0);
        ShowError(error);
        actEnableAllActions->trigger();
        DebugLog(QStringLiteral("acScanExecute"), DebugLeave);
        return;
    }
    // Must be known before PostscanExecute runs, because CropBlocks copies it into the state of
    // the discs.
    m_scanBackgroundLevel = DiscFinding::ScanBackgroundLevel(m_partImage);
    // Queued, so the division starts from the event loop after this handler has returned.
    QMetaObject::invokeMethod(this, &TfrmEvaluateMain::PostscanExecute, Qt::QueuedConnection);
    DebugLog(QStringLiteral("acScanExecute"), DebugLeave);
}

// Divides the scan according to the mode: mode 0 searches for discs, modes 1 and 2 cut it into
// three or six blocks. Afterwards the first disc in use is selected.
void TfrmEvaluateMain::PostscanExecute()
{
    // The whole scan is shown, no disc: the switch to the first disc must not store the centre
    // of a disc of the previous scan into the caller's entry of disc 1.
    m_currentBlatt = -1;
    ShowStatus(true, TranslateText("Blätter werden geteilt ..."), -5);
    if (m_info.Mode == 0) {
        // A scan on which no disc lies (an empty glass, a device that gives no picture of a
        // disc) says so: the window would otherwise only stay empty.
        if (FindDiscs() && m_discCount == 0) {
            DebugLog(QStringLiteral("Scannen: kein Schaublatt gefunden"), DebugError);
            ShowError(TranslateText("Auf dem Scan wurde kein Schaublatt gefunden."));
        }
    } else if (m_info.Mode == 1)
        CropBlocks(3);
    else if (m_info.Mode == 2)
        CropBlocks(6);
    ShowStatus(true, QStringLiteral("~~~"), -10);
    ShowStatus(false, TranslateText("Bitte warten ..."), 0);
    EnableFirstDisc();
}

// Selects the first disc that the caller marks as in use. If its button is disabled nothing is
// selected, and the search does not go on to the next disc.
void TfrmEvaluateMain::EnableFirstDisc()
{
    // Must come first, because the enabled state read below is set there.
    UpdateActions();
    for (int n = 1; n <= m_info.DiscCount && n <= 6; ++n) {
        if (m_info.Discs[n - 1].InUse == 0)
            continue;
        // Triggering a checkable action toggles it, so it is unchecked beforehand and ends up
        // checked.
        actBlatt[n - 1]->setChecked(false);
        if (actBlatt[n - 1]->isEnabled())
            actBlatt[n - 1]->trigger();
        return;
    }
}

void TfrmEvaluateMain::actFindBlatterExecute()
{
    FindDiscs();
}

// Searches the scan for discs, writes them to the work folder and takes over their data. True
// means that the search ran, possibly with no disc found; the callers report that case. On false
// the error has already been shown.
bool TfrmEvaluateMain::FindDiscs()
{
    const QImage scan = m_partImage;
    std::vector<DiscFinding::WrittenDisc> written;
    QString error;
    // Done before the search, so after a failure no disc keeps flags or rows of the previous
    // picture.
    ClearDiscStates();
    if (!DiscFinding::FindAndWriteDiscs(scan, m_workDir, written, &error)) {
        m_discCount = 0;
        ShowError(error);
        return false;
    }
    const int level = DiscFinding::ScanBackgroundLevel(scan);
    m_scanBackgroundLevel = level;
    // The area around the picture follows the scan: a level below 128 counts as dark and gives
    // black, otherwise white.
    ImgView->SetBackground(level < 128 ? Qt::black : Qt::white);
    m_discCount = static_cast<int>(written.size());
    for (std::size_t i = 0; i < written.size() && i < m_states.size(); ++i) {
        m_states[i].ScaleFactor = static_cast<float>(written[i].ScaleFactor);
        // Decides whether actCalibrateExecute passes the hole centre stored here to the
        // calibration.
        m_states[i].Adjusted = written[i].Adjusted;
        m_states[i].AdjustedCentreX = static_cast<float>(written[i].HoleCentre.x());
        m_states[i].AdjustedCentreY = static_cast<float>(written[i].HoleCentre.y());
        m_states[i].BackgroundLevel = level;
    }
    UpdateActions();
    return true;
}

// Cuts the scan into a fixed number of parts without searching for discs. m_scanBackgroundLevel
// must already belong to this scan.
void TfrmEvaluateMain::CropBlocks(int count)
{
    const std::vector<QImage> parts = DiscFinding::CropBlocks(m_partImage, count);
    m_discCount = count;
    const QDir dir(m_workDir);
    QString error;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // File numbers start at 1, so part 0 is stored under number 1. A part that cannot be saved
        // is reported and the loop goes on with the next.
        if (!DiscImage::SaveGreyBmp(parts[i], dir.filePath(DiscEval::PartFileName(int(i) + 1)),
                                    &error))
            ShowError(error);
        m_states[i].BackgroundLevel = m_scanBackgroundLevel;
    }
}

void TfrmEvaluateMain::actReadFromFileExecute()
{
    // No disc is current while the whole scan is shown, so SaveBlattPosition would write nothing
    // to the caller's entries.
    m_currentBlatt = -1;
    const QDir dir(m_workDir);
    const QString bmp = dir.filePath(QStringLiteral("scan.bmp"));
    const QString jpg = dir.filePath(QStringLiteral("scan.jpg"));
    QString error;
    // The bitmap takes precedence; the JPEG is read when there is no bitmap. A bitmap that exists
    // but cannot be loaded ends in an error and not in a try of the other file.
    if (QFileInfo::exists(bmp)) {
        m_partImage = DiscImage::LoadGreyImage(bmp, &error);
    } else if (QFileInfo::exists(jpg)) {
        m_partImage = DiscImage::LoadGreyImage(jpg, &error);
    } else {
        ShowError(FileMissing(dir.filePath(QStringLiteral("scan.bmp / scan.jpg"))));
        return;
    }
    if (m_partImage.isNull()) {
        ShowError(error);
        return;
    }
    ShowBitmap(m_partImage);
    // CropBlocks below depends on this level; FindDiscs works it out again for itself.
    m_scanBackgroundLevel = DiscFinding::ScanBackgroundLevel(m_partImage);
    if (m_info.Mode == 0) {
        // A scan on which no disc lies (an empty glass, a device that gives no picture of a
        // disc) says so: the window would otherwise only stay empty.
        if (FindDiscs() && m_discCount == 0) {
            DebugLog(QStringLiteral("Scannen: kein Schaublatt gefunden"), DebugError);
            ShowError(TranslateText("Auf dem Scan wurde kein Schaublatt gefunden."));
        }
    } else if (m_info.Mode == 1)
        CropBlocks(3);
    else if (m_info.Mode == 2)
        CropBlocks(6);
    EnableFirstDisc();
}

void TfrmEvaluateMain::actLoadFromJPEGExecute()
{
    const QString path =
        ChooseOpenFileName(this, actLoadFromJPEG->text(), LastFolder(m_options),
                           QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    // An empty path means that the dialog was cancelled.
    if (!path.isEmpty())
        ImportPicture(path, true);
}

void TfrmEvaluateMain::actReadFromBitmapExecute()
{
    const QString path = ChooseOpenFileName(this, actReadFromBitmap->text(), LastFolder(m_options),
                                            QStringLiteral("Bitmap Files (*.bmp)"));
    if (!path.isEmpty())
        ImportPicture(path, false);
}

// Brings a chosen picture into the work folder under the name the normal reading expects. The
// second parameter is not used: both kinds of picture are loaded by the same call.
void TfrmEvaluateMain::ImportPicture(const QString &path, bool)
{
    // The folder is remembered before loading, so the next dialog opens there even if this picture
    // cannot be read.
    SetLastFolder(m_options, QFileInfo(path).absolutePath());
    QString error;
    const QImage picture = DiscImage::LoadGreyImage(path, &error);
    if (picture.isNull()) {
        ShowError(error);
        return;
    }
    const QDir dir(m_workDir);
    // In mode 0 the picture counts as a whole scan: it replaces scan.bmp and goes the same way as
    // a scan read from file, including the search for discs.
    if (m_info.Mode == 0) {
        if (!DiscImage::SaveGreyBmp(picture, dir.filePath(QStringLiteral("scan.bmp")), &error)) {
            ShowError(error);
            return;
        }
        QCoreApplication::processEvents();
        actReadFromFileExecute();
        return;
    }
    // In the other modes the picture is a single disc. It replaces the current one, or disc 1 if
    // none is current and m_currentBlatt is -1.
    const int n = std::max(1, m_currentBlatt);
    if (!DiscImage::SaveGreyBmp(picture, dir.filePath(DiscEval::PartFileName(n)), &error)) {
        ShowError(error);
        return;
    }
    // The flags describe the picture just replaced, so they are cleared before the disc is shown
    // again.
    m_states[static_cast<std::size_t>(n - 1)].Calibrated = false;
    m_states[static_cast<std::size_t>(n - 1)].Evaluated = false;
    m_states[static_cast<std::size_t>(n - 1)].Adjusted = false;
    // The count can grow but not shrink: importing disc 4 with two discs present gives 4,
    // importing disc 1 leaves it at 2.
    m_discCount = std::max(m_discCount, n);
    SetBlattNumber(n);
}

// Loads the template from the library folder instead of a scan and searches it for discs whatever
// the mode is. If one is found, disc 1 is shown.
void TfrmEvaluateMain::actReadFromEmptyFileExecute()
{
    actZoomIn->setVisible(false);
    actZoomOut->setVisible(false);
    m_currentBlatt = -1;
    const QString path = QDir(m_libraryDir).filePath(QStringLiteral("vorlage.bmp"));
    if (!QFileInfo::exists(path)) {
        ShowError(FileMissing(path));
        return;
    }
    QString error;
    m_partImage = DiscImage::LoadGreyImage(path, &error);
    if (m_partImage.isNull()) {
        ShowError(error);
        return;
    }
    actFindBlatterExecute();
    m_scanBackgroundLevel = DiscFinding::ScanBackgroundLevel(m_partImage);
    if (m_discCount > 0) {
        // The template is shown, never evaluated: the disc commands stay off in this mode.
        actBlattExecute(1);
    }
}

// Takes up the part pictures already in the work folder, without scanning or dividing. Count and
// centres come from the caller's record; entries not in use are passed over.
void TfrmEvaluateMain::actReadFromPartFileExecute()
{
    m_currentBlatt = 1;
    // There are buttons for six discs, so a larger count from the caller is cut to 6.
    m_discCount = std::min<int>(m_info.DiscCount, 6);
    for (int n = 1; n <= 6; ++n) {
        TRecCalibrateDisc &entry = m_info.Discs[n - 1];
        if (entry.InUse == 0)
            continue;
        // The angle of the earlier run is dropped, while the centre is carried over into the
        // state.
        entry.Angle = 0.0F;
        m_states[static_cast<std::size_t>(n - 1)].CentreX = entry.CentreX;
        m_states[static_cast<std::size_t>(n - 1)].CentreY = entry.CentreY;
    }
    m_currentBlatt = -1; // no disc left yet: the entries keep their centres
    for (QAction *action : actBlatt)
        action->setChecked(false);
    EnableFirstDisc();
}

void TfrmEvaluateMain::actSpeedAnalysisOnlyExecute()
{
    // Goes from the last tab to the first, because removing one shifts the numbers of those behind
    // it.
    for (int i = PageControl->count() - 1; i >= 0; --i) {
        if (PageControl->widget(i) != m_pageSpeed)
            PageControl->removeTab(i);
    }
    // The tabs are removed before a disc is selected, so what the selection triggers already finds
    // the reduced set.
    actReadFromPartFileExecute();
    actAutoScroll->setChecked(true);
    PageControlChange();
}

// Finds centre, hole diameter and angle of the current disc and, if wanted, turns its picture
// upright. Centre and angle go into the disc's state, where evaluation and saving read them.
void TfrmEvaluateMain::actCalibrateExecute()
{
    if (m_currentBlatt < 1 || m_partImage.isNull())
        return;
    m_holeDiameter = 186.0;
    DiscEval::TRecBlattState &state = State();
    ImgView->SetLayerVisible(TDiscView::Overlay, true);
    // A disc is turned once: after that Rotated is set and a further calibration leaves the
    // picture as it is.
    const bool rotate = !state.Rotated && actRotateBitmap->isChecked();
    const DiscCalibration::Calibration found = DiscCalibration::CalibrateDisc(
        m_partImage, m_currentCentre, state.DetectedAngle, m_scanBackgroundLevel,
        m_options.MinRecognitionDifference, rotate,
        state.Adjusted
            ? std::optional<QPointF>(QPointF(state.AdjustedCentreX, state.AdjustedCentreY))
            : std::nullopt);
    m_currentCentre = found.Centre;
    m_holeDiameter = found.HoleDiameter;
    state.DetectedAngle = found.Angle;
    // A manual correction referred to the previous detected angle, so it starts again at zero.
    state.ManualAngle = 0.0;
    // The upright picture replaces both the one in memory and the part file. Rotated has to be set
    // along with it, since actEvaluateExecute then applies the manual angle alone and does not
    // turn by the detected one again.
    if (rotate) {
        m_partImage = found.Upright;
        QString error;
        if (!DiscImage::SaveGreyBmp(
                m_partImage, QDir(m_workDir).filePath(DiscEval::PartFileName(m_currentBlatt)),
                &error))
            ShowError(error);
        ImgView->SetPicture(m_partImage);
        state.Rotated = true;
    }
    m_calibratedDisc = true;
    state.Calibrated = true;
    // Existing results were read with the old centre and angle, so the disc counts as not
    // evaluated.
    state.Evaluated = false;
    state.CentreX = static_cast<float>(m_currentCentre.x());
    state.CentreY = static_cast<float>(m_currentCentre.y());
    m_overlayDirty = true;
    UpdateActions();
}

// Corrects the current centre with a picture cut out earlier by SaveFingerPrint. If that file is
// missing or unreadable, the centre stays without a message.
void TfrmEvaluateMain::CalibrateFromFingerPrint()
{
    const QString path =
        QDir(m_workDir).filePath(DiscCalibration::FingerprintFileName(m_info.Mode, m_currentBlatt));
    if (!QFileInfo::exists(path))
        return;
    const QImage fingerprint = DiscImage::LoadGreyImage(path);
    if (fingerprint.isNull())
        return;
    const DiscCalibration::FingerprintMatch match =
        DiscCalibration::CalibrateFromFingerprint(m_partImage, fingerprint, m_currentCentre);
    // A match that is not accepted leaves the centre unchanged.
    if (match.Accepted)
        m_currentCentre = match.Centre;
    m_overlayDirty = true;
}

// Stores a cut-out around the current centre. The file name is built from mode and disc number
// exactly as in CalibrateFromFingerPrint, so the two must be changed together.
void TfrmEvaluateMain::SaveFingerPrint()
{
    if (m_currentBlatt < 1 || m_partImage.isNull())
        return;
    QString error;
    if (!DiscImage::SaveGreyBmp(DiscCalibration::CutFingerprint(m_partImage, m_currentCentre),
                                QDir(m_workDir).filePath(DiscCalibration::FingerprintFileName(
                                    m_info.Mode, m_currentBlatt)),
                                &error))
        ShowError(error);
}

void TfrmEvaluateMain::AutoFindPlotArea()
{
    if (m_currentBlatt < 1 || m_partImage.isNull())
        return;
    TRecCalibrateDisc &entry = m_info.Discs[m_currentBlatt - 1];
    // The stored row goes in as the start value and the row found comes back in the same variable.
    // An int is used in between because the entry holds 16 bits.
    int r0 = entry.PlotAreaRow;
    DiscEval::AutoFindPlotArea(m_partImage, m_currentCentre, r0);
    entry.PlotAreaRow = static_cast<std::uint16_t>(r0);
    m_overlayDirty = true;
    ImgView->viewport()->update();
}

// Writes centre and angle of the current disc back to the caller's entry. With m_currentBlatt at
// -1 nothing is written, which is how the loading methods keep the entries intact.
void TfrmEvaluateMain::SaveBlattPosition()
{
    if (m_currentBlatt < 1)
        return;
    TRecCalibrateDisc &entry = m_info.Discs[m_currentBlatt - 1];
    entry.CentreX = static_cast<float>(m_currentCentre.x());
    entry.CentreY = static_cast<float>(m_currentCentre.y());
    entry.Angle = static_cast<float>(State().Angle());
}

// Evaluates the current disc with the caller's limits and the window's options, then stores the
// rows and shows the result. Rows of an earlier evaluation are replaced after success and remain
// if it fails.
void TfrmEvaluateMain::actEvaluateExecute()
{
    if (m_currentBlatt < 1 || m_partImage.isNull())
        return;
    DiscData &disc = Current();
    DiscEval::TRecBlattState &state = State();
    const TRecCalibrateDisc &entry = m_info.Discs[m_currentBlatt - 1];
    DiscEval::TraceParameters parameters;
    parameters.r0 = entry.PlotAreaRow;
    parameters.ScaleFactor = state.ScaleFactor;
    parameters.DiscDate = entry.Date;
    parameters.LimitBegin = entry.LimitBegin;
    parameters.LimitEnd = entry.LimitEnd;
    // The stored option is forced into 0 to 10, so a value of 15 counts as 10.
    parameters.MinimalDuration = std::clamp(m_options.MinActionDuration, 0, 10);
    parameters.FilterTooShortActions = actFilterTooShortActions->isChecked();
    parameters.Precise = m_options.Precise != 0;
    QImage marked;
    // The marked strip is requested through a pointer to the local picture. Without the request
    // that picture stays null, and the saving of flat.bmp below is skipped.
    if (actSaveFlatBitmap->isChecked())
        parameters.MarkedStrip = &marked;
    const DiscEval::EvaluationOptions options = DiscEval::OptionsFromRecord(m_options);
    // The upright picture is turned by the detected angle already.
    const double angle = state.Rotated ? state.ManualAngle : state.Angle();
    DiscEval::DiscEvaluation result =
        DiscEval::EvaluateDisc(m_partImage, m_currentCentre, angle, options, parameters,
                               disc.Sections, disc.Columns, m_workDir, m_currentBlatt);
    if (!result.Ok) {
        ShowError(result.Error);
        return;
    }
    disc.Rows = std::move(result.Rows);
    m_flatImage = result.Strip;
    QString error;
    if (!marked.isNull() &&
        !DiscImage::SaveGreyBmp(marked, QDir(m_workDir).filePath(QStringLiteral("flat.bmp")),
                                &error))
        ShowError(error);
    state.Evaluated = true;
    m_evaluatedDisc = true;
    m_evaluationChanged = true;
    // Goes to the second tab. If a single tab is left, as after actSpeedAnalysisOnlyExecute, the
    // minimum gives 0.
    PageControl->setCurrentIndex(std::min(1, PageControl->count() - 1));
    // Called directly, because the tab widget reports no change if the tab was already current.
    PageControlChange();
    RefreshTables();
}

// Evaluates the discs one after another through the same actions the user would trigger, so the
// last one evaluated stays selected. Discs with a disabled button are skipped.
void TfrmEvaluateMain::actEvaluateAllExecute()
{
    for (int n = 1; n <= m_discCount && n <= 6; ++n) {
        QAction *action = actBlatt[n - 1];
        if (!action->isEnabled())
            continue;
        // The disc must be selected first, because actEvaluate works on whichever disc is current.
        action->trigger();
        actEvaluate->trigger();
        // Lets the window show this disc's result before the next one begins.
        QCoreApplication::processEvents();
    }
}

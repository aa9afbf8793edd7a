// The parts of the evaluation window: its actions with their keys, the menus and the popup
// of the disc view, and the layout of view, tables, disc buttons and commands.
#include "frmevaluatemain.h"

#include "disctables.h"
#include "discview.h"
#include "evaluatecells.h"

#include <QAction>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Makes one command of the window. The dialog is its parent and frees it. The name becomes the
// object name, by which the action can be looked up. An empty key leaves the action without a
// shortcut, and an empty hint leaves Qt's default tool tip, which is the text without its "&".
QAction *TfrmEvaluateMain::NewAction(const char *name, const QString &text, const QKeySequence &key,
                                     const QString &hint)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // The key works wherever the focus is inside this window, not only on one widget.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (!hint.isEmpty())
        action->setToolTip(hint);
    // A shortcut is live only once its action belongs to a widget. Adding it to the dialog here
    // lets keys work even for actions that no menu or button holds, such as the shift and rotate
    // steps.
    addAction(action);
    return action;
}

// Creates the commands and connects those that need no other widget yet. It has to run before
// BuildLayout and BuildMenus: both read the action pointers, and most of these have no initial
// value in the class. Check marks set here start no handler, because the connections are made
// further down.
void TfrmEvaluateMain::BuildActions()
{
    actScan = NewAction("actScan", tr("&Scannen"), QKeySequence(Qt::CTRL | Qt::Key_S),
                        tr("Blätter Scannen & Zerteilen"));
    actSelectDS = NewAction("actSelectDS", tr("&Twain Treiber auswählen..."), Qt::Key_F2,
                            tr("Scanner Auswahl"));
    static const char *const blattNames[] = {"actBlatt01", "actBlatt02", "actBlatt03",
                                             "actBlatt04", "actBlatt05", "actBlatt06"};
    // n is the disc number from 1 to 6, while the arrays count from 0. For n = 3 the action goes
    // to actBlatt[2], reads "3", gets Ctrl+3 (Key_0 + 3 is Key_3) and has the hint "Zeige Blatt -
    // 3".
    for (int n = 1; n <= 6; ++n) {
        actBlatt[n - 1] =
            NewAction(blattNames[n - 1], QString::number(n),
                      QKeySequence(Qt::CTRL | (Qt::Key_0 + n)), tr("Zeige Blatt - %1").arg(n));
        actBlatt[n - 1]->setCheckable(true);
        // n is captured by value, so each action keeps its own disc number after the loop has
        // moved on.
        connect(actBlatt[n - 1], &QAction::triggered, this, [this, n] { actBlattExecute(n); });
    }
    // Ctrl+F finishes; the flat view has no key of its own.
    actCloseOK = NewAction("actCloseOK", tr("&Fertig"), QKeySequence(Qt::CTRL | Qt::Key_F),
                           tr("Daten übernehmen und beenden"));
    actCloseCancel =
        NewAction("actCloseCancel", tr("A&bbrechen"), QKeySequence(Qt::CTRL | Qt::Key_B),
                  tr("Daten verwerfen und beenden"));
    actOptions = NewAction("actOptions", tr("&Einstellungen..."));
    actShowVersion = NewAction("actShowVersion", tr("Version..."));
    actSubmitBug = NewAction("actSubmitBug", tr("Fehlermeldung..."));
    actLoadFromJPEG = NewAction("actLoadFromJPEG", tr("Von Jpeg-Datei lesen"));
    actReadFromBitmap = NewAction("actReadFromBitmap", tr("Von Bitmap-Datei lesen"));
    actShowScannedImg = NewAction("actShowScannedImg", tr("Gescanntes Schaublatt-Bild"));
    actShowScannedImg->setCheckable(true);
    actShowFlatView = NewAction("actShowFlatView", tr("Schaublatt als Zeitstrahl"));
    actShowFlatView->setCheckable(true);
    actAutoFindPlotArea = NewAction("actAutoFindPlotArea", tr("Ereignis-Bereich finden"));
    actFindBlatter = NewAction("actFindBlatter", tr("&Finde die Blätter"));
    actCalibrate = NewAction("actCalibrate", tr("&Kalibrierung"),
                             QKeySequence(Qt::CTRL | Qt::Key_K), tr("Automatische Kalibreirung"));
    actManualCalibration = NewAction("actManualCalibration", tr("Kalibrieren"), Qt::Key_F4);
    actManualCalibration->setCheckable(true);
    // These six steps carry a key but no text. Their handlers below nudge the centre or the angle
    // of the current disc.
    actShiftLeft = NewAction("actShiftLeft", {}, QKeySequence(Qt::CTRL | Qt::Key_Left));
    actShiftRight = NewAction("actShiftRight", {}, QKeySequence(Qt::CTRL | Qt::Key_Right));
    actShiftUp = NewAction("actShiftUp", {}, QKeySequence(Qt::CTRL | Qt::Key_Up));
    actShiftDown = NewAction("actShiftDown", {}, QKeySequence(Qt::CTRL | Qt::Key_Down));
    actRotateCW = NewAction("actRotateCW", {}, QKeySequence(Qt::ALT | Qt::Key_Down));
    actRotateCCW = NewAction("actRotateCCW", {}, QKeySequence(Qt::ALT | Qt::Key_Up));
    actReadFromFile = NewAction("actReadFromFile", {});
    actReadFromEmptyFile = NewAction("actReadFromEmptyFile", {});
    actReadFromPartFile = NewAction("actReadFromPartFile", {});
    actSpeedAnalysisOnly = NewAction("actSpeedAnalysisOnly", {});
    actEvaluate = NewAction("actEvaluate", tr("&Schaublatt auswerten"),
                            QKeySequence(Qt::CTRL | Qt::Key_W), tr("Auswerten"));
    actEvaluateAll =
        NewAction("actEvaluateAll", tr("&Alle Schaublätter auswerten"),
                  QKeySequence(Qt::CTRL | Qt::Key_A), tr("alle Schaublätter auswerten"));
    // The button's command: Ctrl+W stays with the menu's, one key cannot start two commands.
    actEvaluateBtn = NewAction("actEvaluateBtn", tr("Aus&werten"), {}, tr("Auswerten"));
    actEvaulateAll1 = NewAction("actEvaulateAll1", tr("Alle Auswerten"));
    actFilterTooShortActions =
        NewAction("actFilterTooShortActions", tr("Kurze Ereignisse ausfiltern"));
    // The icon text is separate from the menu text: menus show text(), while a tool button would
    // show this one.
    actFilterTooShortActions->setIconText(tr("@Kurze Eriegnisse ausfiltern"));
    actFilterTooShortActions->setCheckable(true);
    actFilterTooShortActions->setChecked(true);
    actHi_Quality_Evaluation =
        NewAction("actHi_Quality_Evaluation", tr("Hochauflösende Auswertung"));
    actHi_Quality_Evaluation->setIconText(tr("Hoch-Qualitative Auswertung"));
    actHi_Quality_Evaluation->setCheckable(true);
    actPreciseEval = NewAction("actPreciseEval", tr("Precise Evaluation"));
    actPreciseEval->setCheckable(true);
    // Hiding an action also disables it in Qt, so it neither shows in a menu nor reacts to a user
    // until it is made visible.
    actPreciseEval->setVisible(false);
    actSaveFlatBitmap = NewAction("actSaveFlatBitmap", tr("@Save Flat Bitmap"));
    actSaveFlatBitmap->setCheckable(true);
    actDisableAllActions = NewAction("actDisableAllActions", {});
    actEnableAllActions = NewAction("actEnableAllActions", {});
    actInitBlattCount = NewAction("actInitBlattCount", {});
    // The two letters in brackets are more than a label: BuildLayout cuts them out of the text and
    // passes them to InsertSelection as the code. A new wording or translation must keep "(LZ)",
    // "(BZ)", "(PA)" and "(SO)". The keys are plain letters; an editable line edit with the focus
    // takes printable keys itself, so typing there does not start these commands.
    actLZ = NewAction("actLZ", tr("Lenkzeit (LZ)"), QKeySequence(Qt::Key_L));
    actBZ = NewAction("actBZ", tr("Beritschaftzeit (BZ)"), QKeySequence(Qt::Key_B));
    actPA = NewAction("actPA", tr("Pause (PA)"), QKeySequence(Qt::Key_P));
    actSO = NewAction("actSO", tr("Arbeitzeit (SO)"), QKeySequence(Qt::Key_A));
    actSelLenkzeit = NewAction("actSelLenkzeit", tr("Lenkzeit"));
    actSelBereitschaft = NewAction("actSelBereitschaft", tr("Bereitschaft"));
    actSelArbeit = NewAction("actSelArbeit", tr("Arbeit"));
    actSelPause = NewAction("actSelPause", tr("Pause"));
    actSelectionInsertMode =
        NewAction("actSelectionInsertMode", tr("Hinfügen"), {}, tr("Hinfügen Modus"));
    actSelectionReplaceMode =
        NewAction("actSelectionReplaceMode", tr("Erzsetzen"), {}, tr("Erzsetzen Modus"));
    actSelectionInsertMode->setCheckable(true);
    actSelectionReplaceMode->setCheckable(true);
    // Insert and replace mode are two separate check marks, not an action group. Inserting is the
    // initial choice, and the handlers in BuildLayout keep exactly one of the two checked when the
    // user picks one.
    actSelectionInsertMode->setChecked(true);
    actSelectionDelete = NewAction("actSelectionDelete", tr("Löschen"));
    actSelectionConvertToEvalLimit = NewAction("actSelectionConvertToEvalLimit", tr("Begrenzung"));
    actClearSelection = NewAction("actClearSelection", tr("Selektion Löschen"));
    actReplaceToLZ = NewAction("actReplaceToLZ", tr("in Lenkzeit (LZ) ändern"),
                               QKeySequence(Qt::SHIFT | Qt::Key_L));
    actReplaceToBZ = NewAction("actReplaceToBZ", tr("in Bereitschaftszeit (BZ) ändern"),
                               QKeySequence(Qt::SHIFT | Qt::Key_B));
    // The label says AZ, but the code written is SO. The replace commands take their code from a
    // table in BuildLayout and not from their text, so this wording can change freely.
    actReplaceToSO = NewAction("actReplaceToSO", tr("in Arbeitszeit (AZ) ändern"),
                               QKeySequence(Qt::SHIFT | Qt::Key_A));
    actReplaceToPA = NewAction("actReplaceToPA", tr("in Pause/Ruhezeit (PA) ändern"),
                               QKeySequence(Qt::SHIFT | Qt::Key_P));
    actAutoFindRec = NewAction("actAutoFindRec", tr("Automatisch Datensatz finden"), {},
                               tr("Automatische Rekord Anzeige auf der Liste"));
    actAutoFindRec->setCheckable(true);
    actAutoFindRec->setChecked(true);
    actFindRec = NewAction("actFindRec", tr("Finde Datensatz"), QKeySequence(Qt::ALT | Qt::Key_F));
    actAutoScroll = NewAction("actAutoScroll", tr("Automatisches Scrollen"));
    actAutoScroll->setCheckable(true);
    actZoomIn = NewAction("actZoomIn", tr("Vergrößern"), Qt::Key_F11, tr("Zoom In"));
    actZoomOut = NewAction("actZoomOut", tr("Verkleinern"), Qt::Key_F12, tr("Zoom Out"));
    actZoomInBtn = NewAction("actZoomInBtn", tr("+"), {}, tr("Vergrößern"));
    actZoomOutBtn = NewAction("actZoomOutBtn", tr("-"), {}, tr("Verkleinern"));
    actZoomActual = NewAction("actZoomActual", tr("Orginalgröße"), Qt::Key_F10, tr("Org. Size"));
    actZoomOptimal = NewAction("actZoomOptimal", tr("Optimale Größe"), Qt::Key_F9);
    actRotateBitmap = NewAction("actRotateBitmap", tr("Rotate Bitmap"));
    actRotateBitmap->setCheckable(true);
    actRotateBitmap->setChecked(true);
    actSaveFingerPrint = NewAction("actSaveFingerPrint", tr("Save Fingerprint"));
    actIsAnimated = NewAction("actIsAnimated", tr("Animation"));
    actIsAnimated->setCheckable(true);
    actIsAnimated->setVisible(false);
    // The limit mode, and the click that begins or ends a section while it is on; that click's
    // check mark tells whether a section is begun and not yet ended.
    actBegrenzungModus = NewAction("actBegrenzungModus", tr("Grenzen"), Qt::Key_F5);
    actBegrenzungModus->setCheckable(true);
    actBegrenzungModus->setChecked(true);
    actLimitingMode = NewAction("actLimitingMode", tr("Auswertungsgrenzen festlegen"));
    actLimitingMode->setIconText(tr("@Auswertungsgrenzen festlegen"));
    actLimitingMode->setCheckable(true);
    actSetMaxSpeedMode =
        NewAction("actSetMaxSpeedMode", tr("Spitzengeschwindigkeitsauswertung"), Qt::Key_F8);
    actSetMaxSpeedMode->setCheckable(true);
    // Ctrl+P prints, as everywhere else; finding the plot area is a menu command.
    actPrint = NewAction("actPrint", tr("Schaublatt drucken"), QKeySequence(Qt::CTRL | Qt::Key_P));
    actHardcopy =
        NewAction("actHardcopy", tr("Hardcopy drucken"), QKeySequence(Qt::CTRL | Qt::Key_H));
    actHardcopyBtn = NewAction("actHardcopyBtn", tr("Hardcopy"), {}, tr("Hardcopy drucken"));
    actHardcopyBtn->setStatusTip(tr("Schaublatt drucken"));

    // The connections use triggered, which fires when the user or trigger() runs a command, but
    // not when code calls setChecked or setEnabled. Slots without a parameter simply drop the
    // checked flag.
    connect(actScan, &QAction::triggered, this, &TfrmEvaluateMain::actScanExecute);
    connect(actSelectDS, &QAction::triggered, this, &TfrmEvaluateMain::actSelectDSExecute);
    connect(actCloseOK, &QAction::triggered, this, &TfrmEvaluateMain::actCloseOKExecute);
    connect(actCloseCancel, &QAction::triggered, this, &TfrmEvaluateMain::actCloseCancelExecute);
    connect(actOptions, &QAction::triggered, this, &TfrmEvaluateMain::actOptionsExecute);
    connect(actShowVersion, &QAction::triggered, this, &TfrmEvaluateMain::actShowVersionExecute);
    connect(actSubmitBug, &QAction::triggered, this, &TfrmEvaluateMain::actSubmitBugExecute);
    connect(actLoadFromJPEG, &QAction::triggered, this, &TfrmEvaluateMain::actLoadFromJPEGExecute);
    connect(actReadFromBitmap, &QAction::triggered, this,
            &TfrmEvaluateMain::actReadFromBitmapExecute);
    connect(actShowScannedImg, &QAction::triggered, this,
            &TfrmEvaluateMain::actShowScannedImgExecute);
    connect(actShowFlatView, &QAction::triggered, this, &TfrmEvaluateMain::actShowFlatViewExecute);
    connect(actFindBlatter, &QAction::triggered, this, &TfrmEvaluateMain::actFindBlatterExecute);
    connect(actCalibrate, &QAction::triggered, this, &TfrmEvaluateMain::actCalibrateExecute);
    connect(actSaveFingerPrint, &QAction::triggered, this, &TfrmEvaluateMain::SaveFingerPrint);
    connect(actAutoFindPlotArea, &QAction::triggered, this, &TfrmEvaluateMain::AutoFindPlotArea);
    connect(actReadFromFile, &QAction::triggered, this, &TfrmEvaluateMain::actReadFromFileExecute);
    connect(actReadFromEmptyFile, &QAction::triggered, this,
            &TfrmEvaluateMain::actReadFromEmptyFileExecute);
    connect(actReadFromPartFile, &QAction::triggered, this,
            &TfrmEvaluateMain::actReadFromPartFileExecute);
    connect(actSpeedAnalysisOnly, &QAction::triggered, this,
            &TfrmEvaluateMain::actSpeedAnalysisOnlyExecute);
    connect(actEvaluate, &QAction::triggered, this, &TfrmEvaluateMain::actEvaluateExecute);
    connect(actEvaluateAll, &QAction::triggered, this, &TfrmEvaluateMain::actEvaluateAllExecute);
    // The button's actions run the same slots as the menu's. They are still actions of their own,
    // so enabling or hiding one leaves the other as it is, and both need updating.
    connect(actEvaluateBtn, &QAction::triggered, this, &TfrmEvaluateMain::actEvaluateExecute);
    connect(actEvaulateAll1, &QAction::triggered, this, &TfrmEvaluateMain::actEvaluateAllExecute);
    // These three switches write straight into the options record that the caller passed in by
    // reference, as 1 or 0. Setting a check mark from code does not come through here, so showing
    // the stored options cannot overwrite them.
    connect(actHi_Quality_Evaluation, &QAction::triggered, this,
            [this](bool on) { m_options.HighQuality = on ? 1 : 0; });
    connect(actPreciseEval, &QAction::triggered, this,
            [this](bool on) { m_options.Precise = on ? 1 : 0; });
    connect(actIsAnimated, &QAction::triggered, this,
            [this](bool on) { m_options.AnimateSearches = on ? 1 : 0; });
    connect(actDisableAllActions, &QAction::triggered, this, &TfrmEvaluateMain::DisableAllActions);
    connect(actEnableAllActions, &QAction::triggered, this, &TfrmEvaluateMain::EnableAllActions);
    // Counts the part files in the work directory again, which brings the number of discs in line
    // with what is on disk at that moment.
    connect(actInitBlattCount, &QAction::triggered, this,
            [this] { m_discCount = DiscEval::CountPartFiles(m_workDir); });
    // Both mode slots hang on triggered. Code that only calls setChecked moves the check mark
    // without running SetLimitMode or SetMaxSpeedMode.
    connect(actBegrenzungModus, &QAction::triggered, this, &TfrmEvaluateMain::SetLimitMode);
    connect(actSetMaxSpeedMode, &QAction::triggered, this, &TfrmEvaluateMain::SetMaxSpeedMode);
    // The action is checkable, so Qt has already flipped its check mark when the slot runs. The
    // slot therefore sees the new mark, not the one from before the click.
    connect(actLimitingMode, &QAction::triggered, this, &TfrmEvaluateMain::actLimitingModeExecute);
    connect(actPrint, &QAction::triggered, this, &TfrmEvaluateMain::actPrintExecute);
    connect(actHardcopy, &QAction::triggered, this, &TfrmEvaluateMain::actHardcopyExecute);
    connect(actHardcopyBtn, &QAction::triggered, this, &TfrmEvaluateMain::actHardcopyExecute);
    connect(actZoomOptimal, &QAction::triggered, this, &TfrmEvaluateMain::actZoomOptimalExecute);
    // Moves the centre of the current disc by one step, stores the new position and then has the
    // view redrawn. Y grows downwards, so "up" is -1: from (300, 200), Ctrl+Up leads to (300, 199)
    // and Ctrl+Left to (299, 200). The four handlers below hold a copy of this lambda, so it may
    // go out of scope.
    const auto shift = [this](double dx, double dy) {
        m_currentCentre += QPointF(dx, dy);
        SaveBlattPosition();
        Invalidate();
    };
    connect(actShiftLeft, &QAction::triggered, this, [shift] { shift(-1, 0); });
    connect(actShiftRight, &QAction::triggered, this, [shift] { shift(1, 0); });
    connect(actShiftUp, &QAction::triggered, this, [shift] { shift(0, -1); });
    connect(actShiftDown, &QAction::triggered, this, [shift] { shift(0, 1); });
    // The angle lives in the state of the current disc, so turning one disc leaves the others
    // alone. Clockwise subtracts and counter-clockwise adds the same 0.002, so five presses one
    // way change it by 0.01 and five the other way undo that.
    connect(actRotateCW, &QAction::triggered, this, [this] {
        State().ManualAngle -= 0.002;
        SaveBlattPosition();
        Invalidate();
    });
    connect(actRotateCCW, &QAction::triggered, this, [this] {
        State().ManualAngle += 0.002;
        SaveBlattPosition();
        Invalidate();
    });
    // This one listens to toggled, so it also follows a setChecked made by code.
    // m_manualCalibration thus stays equal to the check mark however it was changed.
    connect(actManualCalibration, &QAction::toggled, this, [this](bool on) {
        m_manualCalibration = on;
        if (on) {
            // Manual calibration excludes the two other modes, so their check marks go. Leaving it
            // does not bring them back.
            actBegrenzungModus->setChecked(false);
            actSetMaxSpeedMode->setChecked(false);
        }
        // The pointer layer is hidden while calibrating and returns afterwards. ImgView does not
        // exist yet when this connection is made; it is read only when the action toggles, so the
        // first toggle has to come after BuildLayout.
        ImgView->SetLayerVisible(TDiscView::Pointer, !on);
    });
    BuildToolActions();
}

// Fills the menu bar and the popup of the disc view. It needs the actions from BuildActions, and
// from BuildLayout both the dialog's layout and ImgView. An action placed in several menus is one
// object, so its text, check mark and enabled state are the same in all of them.
void TfrmEvaluateMain::BuildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    // layout() is the one BuildLayout installed on the dialog; before that call it would be null.
    layout()->setMenuBar(bar);
    QMenu *file = bar->addMenu(tr("Datei"));
    file->addAction(actSelectDS);
    // Visibility belongs to the action and not to this menu entry: the command is gone from any
    // menu that holds it, and F2 is dead as well, until it is made visible again.
    actSelectDS->setVisible(false);
    file->addActions({actScan, actCalibrate, actAutoFindPlotArea, actEvaluate});
    // The menu's entry of the evaluation of all discs is an item of its own that follows its
    // command, as the button does.
    auto *miEvaluateAll = new QAction(file);
    miEvaluateAll->setObjectName(QStringLiteral("miEvaluateAll"));
    // Copies text, enabled state and visibility from the command to the menu item. The item gets
    // no shortcut of its own, as the same key on two actions would be ambiguous and start neither.
    const auto followEvaluateAll = [this, miEvaluateAll] {
        // A menu shows what follows a tab in its shortcut column. The item so reads "&Alle
        // Schaublätter auswerten" with the key of the command beside it, without registering that
        // key.
        miEvaluateAll->setText(actEvaluateAll->text() + QLatin1Char('\t') +
                               actEvaluateAll->shortcut().toString(QKeySequence::NativeText));
        miEvaluateAll->setEnabled(actEvaluateAll->isEnabled());
        miEvaluateAll->setVisible(actEvaluateAll->isVisible());
    };
    // The changed signal reports later changes only, so the first copy is made by hand.
    followEvaluateAll();
    connect(actEvaluateAll, &QAction::changed, miEvaluateAll, followEvaluateAll);
    // The item passes the click on to the command. trigger() does nothing on a disabled action, so
    // the command's own state still decides.
    connect(miEvaluateAll, &QAction::triggered, actEvaluateAll, &QAction::trigger);
    file->addAction(miEvaluateAll);
    file->addActions({actLoadFromJPEG, actReadFromBitmap, actPrint, actHardcopy});
    QMenu *discs = bar->addMenu(tr("Schaublatt"));
    for (QAction *action : actBlatt)
        discs->addAction(action);
    // The action of the submenu is kept because enabling or hiding it acts on the whole submenu at
    // once.
    actSchauBlattMenu = discs->menuAction();
    actSchauBlattMenu->setObjectName(QStringLiteral("actSchauBlattMenu"));
    QMenu *options = bar->addMenu(tr("Optionen"));
    options->addActions({actZoomIn, actZoomOut, actZoomOptimal, actZoomActual, actAutoScroll,
                         actShowScannedImg, actShowFlatView, actAutoFindRec, actFindRec,
                         actFilterTooShortActions, actHi_Quality_Evaluation, actIsAnimated});
    options->addSeparator();
    options->addAction(actOptions);
    actOptionsMenu = options->menuAction();
    actOptionsMenu->setObjectName(QStringLiteral("actOptionsMenu"));
    actShowScannedImg->setVisible(false);
    miDebug = bar->addMenu(QStringLiteral("Debug"));
    miDebug->addActions({actFindBlatter, actRotateBitmap, actSaveFingerPrint, actSaveFlatBitmap});
    QMenu *info = bar->addMenu(tr("&Info"));
    info->addActions({actSubmitBug, actShowVersion});

    auto *popup = new QMenu(ImgView);
    popup->setObjectName(QStringLiteral("pmImgView"));
    QMenu *selection = popup->addMenu(tr("Selektion"));
    selection->addActions({actLZ, actBZ, actPA, actSO, actClearSelection});
    QMenu *change = popup->addMenu(tr("Ereignis ändern"));
    change->addActions({actReplaceToLZ, actReplaceToBZ, actReplaceToSO, actReplaceToPA});
    QMenu *mode = popup->addMenu(tr("Modus"));
    mode->addActions({actManualCalibration, actBegrenzungModus, actSetMaxSpeedMode});
    popup->addAction(actLimitingMode);
    // The entry starts hidden, so the popup leaves it out until the action is made visible.
    actLimitingMode->setVisible(false);
    // Menu entries appear in the order they are added. Called here, whatever this appends to the
    // popup stands between the limit click and the disc submenu.
    BuildGridCommands(popup);
    QMenu *popupDiscs = popup->addMenu(tr("Schaublatt"));
    for (QAction *action : actBlatt)
        popupDiscs->addAction(action);
    popupDiscs->addSeparator();
    popupDiscs->addAction(actEvaulateAll1);
    // With this policy Qt opens no menu itself but emits the signal connected below, which leaves
    // room for the check there.
    ImgView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ImgView, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &at) {
        // While a scan runs the request is dropped. The flag is read at each request, so the popup
        // is back as soon as the scan has ended.
        if (!m_scanRunning)
            popup->popup(ImgView->mapToGlobal(at));
    });
    BuildToolMenus(bar, options, info, popup);
}

// Creates the widgets, the table models and the timers and ties them to the actions. It runs after
// BuildActions, whose texts, tool tips and pointers it reads, and before BuildMenus, which needs
// the layout and the view made here.
void TfrmEvaluateMain::BuildLayout()
{
    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(this);
    layout->addWidget(splitter, 1);
    ImgView = new TDiscView(splitter);
    ImgView->setMinimumSize(400, 400);
    splitter->addWidget(ImgView);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    lblDate = new QLabel(right);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    auto *limits = new QHBoxLayout;
    lblLimitBegin = new QLabel(right);
    lblLimitBegin->setObjectName(QStringLiteral("lblLimitBegin"));
    lblLimitEnd = new QLabel(right);
    lblLimitEnd->setObjectName(QStringLiteral("lblLimitEnd"));
    limits->addWidget(lblLimitBegin);
    limits->addWidget(lblLimitEnd);
    rightLayout->addWidget(lblDate);
    rightLayout->addLayout(limits);

    // Common form of the tables: a click selects the whole row, so a selection always stands for
    // records and not for single cells.
    const auto newGrid = [](QWidget *parent, const char *name) {
        auto *grid = new QTableView(parent);
        grid->setObjectName(QLatin1String(name));
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->verticalHeader()->setVisible(false);
        grid->verticalHeader()->setDefaultSectionSize(20);
        return grid;
    };
    PageControl = new QTabWidget(right);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    grSections = newGrid(PageControl, "grSections");
    // A view does not take over its model. The dialog is therefore the parent of each of the four
    // models and frees them.
    m_sectionModel = new DiscEval::SectionModel(DiscEval::SectionColumns(), this);
    grSections->setModel(m_sectionModel);
    // The sections page is the table itself, with no container around it. The order of the addTab
    // calls fixes the page numbers: 0 sections, 1 evaluation, 2 speed. A new page in between would
    // shift them.
    m_pageSections = grSections;
    PageControl->addTab(grSections, tr("Bereiche"));
    auto *evaluation = new QWidget(PageControl);
    auto *evaluationLayout = new QVBoxLayout(evaluation);
    grData = newGrid(evaluation, "grData");
    m_activityModel = new DiscEval::ActivityModel(DiscEval::ActivityColumns(0), this);
    grData->setModel(m_activityModel);
    grSum = newGrid(evaluation, "grSum");
    m_summaryModel = new DiscEval::SummaryModel(DiscEval::SummaryColumns(), this);
    grSum->setModel(m_summaryModel);
    grSum->setMaximumHeight(130);
    // The sums above the activities.
    evaluationLayout->addWidget(grSum);
    evaluationLayout->addWidget(grData, 1);
    m_pageEvaluation = evaluation;
    PageControl->addTab(evaluation, tr("Auswertung"));
    m_pageSpeed = new QWidget(PageControl);
    auto *speedLayout = new QVBoxLayout(m_pageSpeed);
    grMaxSpeed = newGrid(m_pageSpeed, "grMaxSpeed");
    m_peakModel = new DiscEval::SpeedPeakModel(DiscEval::SpeedPeakColumns(), this);
    grMaxSpeed->setModel(m_peakModel);
    speedLayout->addWidget(grMaxSpeed, 1);
    PageControl->addTab(m_pageSpeed, tr("Geschwindigkeit"));
    // The lists show each row in the colour of its code, a code by its picture, and a speed
    // peak at or above the limit in red.
    for (QTableView *grid : {grData, grSum, grMaxSpeed})
        grid->setItemDelegate(new TCellColourDelegate(grid));
    // A delegate set for a column wins over the one of the whole table, so column 0 of the sums is
    // drawn by the code delegate and the other columns keep the colour delegate.
    grSum->setItemDelegateForColumn(0, new TCodeCellDelegate(grSum));
    QFont titles(QStringLiteral("Arial"));
    titles.setPixelSize(13);
    for (QTableView *grid : {grData, grSum})
        grid->horizontalHeader()->setFont(titles);
    // The model asks this function for the look of each cell. Activities pass their type and sums
    // their Op to the same CodeRowAppearance, so a code looks alike in both tables.
    m_activityModel->SetAppearance([](const DiscEval::Activity &row, int column, int role) {
        return DiscEval::CodeRowAppearance(row.fldType, column, role);
    });
    m_summaryModel->SetAppearance([](const DiscEval::SummaryRow &row, int column, int role) {
        return DiscEval::CodeRowAppearance(row.Op, column, role);
    });
    // The limit is read from the options at each call, not copied, so a changed limit counts from
    // the next repaint. The column is ignored, which gives all cells of a peak the same look.
    m_peakModel->SetAppearance([this](const DiscEval::SpeedPeak &peak, int, int role) {
        return DiscEval::SpeedPeakAppearance(peak, m_options.SpeedLimit, role);
    });
    // The tables are already in these two layouts, so widgets appended now come below them, with
    // the offset panel after the activities' edit row.
    BuildEditRows(evaluationLayout, speedLayout);
    BuildOffsetPanel(evaluationLayout);
    // Connected only after the pages are in, because adding the first page already emits
    // currentChanged and would run PageControlChange on a half-built window.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    rightLayout->addWidget(PageControl, 1);

    auto *discButtons = new QHBoxLayout;
    for (int n = 1; n <= 6; ++n) {
        auto *button = new QPushButton(QString::number(n), right);
        button->setObjectName(QStringLiteral("sbBlatt%1").arg(n));
        button->setCheckable(true);
        button->setMaximumWidth(36);
        // The button goes through the action, so a disabled disc action ignores the click. Button
        // and action each flip a check mark of their own, and nothing here ties the two marks
        // together.
        connect(button, &QPushButton::clicked, this, [this, n] { actBlatt[n - 1]->trigger(); });
        discButtons->addWidget(button);
        sbBlatt[n - 1] = button;
    }
    rightLayout->addLayout(discButtons);
    // Makes a push button for an action. Text and tool tip are copied once; the click runs the
    // action, and each change of the action passes its enabled state and visibility on to the
    // button. The check mark is not passed on. The first copy of the state happens at the first
    // change after this call.
    const auto bindButton = [right](const char *name, const QString &text, QAction *action) {
        auto *button = new QPushButton(text, right);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(action->toolTip());
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        // The button is the context object, so the connection ends with it and the lambda cannot
        // touch a deleted button.
        QObject::connect(action, &QAction::changed, button, [button, action] {
            button->setEnabled(action->isEnabled());
            button->setVisible(action->isVisible());
        });
        return button;
    };
    auto *selectionBar = new QHBoxLayout;
    const struct
    {
        const char *name;
        QAction *action;
        QString code;
    } selectionButtons[] = {{"btnSelLenkzeit", actSelLenkzeit, QStringLiteral("LZ")},
                            {"btnSelBereitschaft", actSelBereitschaft, QStringLiteral("BZ")},
                            {"btnSelArbeit", actSelArbeit, QStringLiteral("SO")},
                            {"btnSelPause", actSelPause, QStringLiteral("PA")}};
    for (const auto &b : selectionButtons) {
        selectionBar->addWidget(bindButton(b.name, b.action->text(), b.action));
        // A copy for the lambda: b refers to a local array that is gone when the function returns.
        const QString code = b.code;
        connect(b.action, &QAction::triggered, this, [this, code] {
            // The mode is looked up at the click. In replace mode this handler leaves the
            // selection as it is.
            if (!actSelectionReplaceMode->isChecked())
                InsertSelection(code);
        });
    }
    selectionBar->addWidget(
        bindButton("btnInsertMode", actSelectionInsertMode->text(), actSelectionInsertMode));
    selectionBar->addWidget(
        bindButton("btnReplaceMode", actSelectionReplaceMode->text(), actSelectionReplaceMode));
    // The selection's "Löschen" and "Begrenzung" are offered with a selection and do nothing.
    selectionBar->addWidget(
        bindButton("btnSelectionDelete", actSelectionDelete->text(), actSelectionDelete));
    selectionBar->addWidget(bindButton("btnSelectionConvertToEvalLimit",
                                       actSelectionConvertToEvalLimit->text(),
                                       actSelectionConvertToEvalLimit));
    rightLayout->addLayout(selectionBar);

    auto *commands = new QHBoxLayout;
    commands->addWidget(bindButton("btnScan", tr("&Scannen"), actScan));
    commands->addWidget(bindButton("bbAuswerten", tr("Aus&werten"), actEvaluateBtn));
    // This button follows the menu's command itself, whereas the one for a single disc follows its
    // own action. actEvaulateAll1 serves the popup of the view.
    commands->addWidget(bindButton("bbAlleAuswerten", tr("Alle Auswerten"), actEvaluateAll));
    commands->addWidget(bindButton("btnHardcopy", tr("Hardcopy"), actHardcopyBtn));
    commands->addWidget(bindButton("btnZoomIn", actZoomInBtn->text(), actZoomInBtn));
    commands->addWidget(bindButton("btnZoomOut", actZoomOutBtn->text(), actZoomOutBtn));
    // The stretch takes the spare width and so keeps the two closing buttons at the right edge,
    // away from the working commands.
    commands->addStretch();
    commands->addWidget(bindButton("btnFertig", tr("&Fertig"), actCloseOK));
    commands->addWidget(bindButton("btnAbbrechen", tr("A&bbrechen"), actCloseCancel));
    rightLayout->addLayout(commands);

    pnlStatus = new QWidget(right);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    auto *statusLayout = new QHBoxLayout(pnlStatus);
    lblStatus = new QLabel(tr("Bitte warten ..."), pnlStatus);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbStatus = new QProgressBar(pnlStatus);
    pbStatus->setObjectName(QStringLiteral("pbStatus"));
    // Progress is shown in percent, so values passed to the bar belong in 0 to 100.
    pbStatus->setRange(0, 100);
    statusLayout->addWidget(lblStatus, 1);
    statusLayout->addWidget(pbStatus);
    rightLayout->addWidget(pnlStatus);
    splitter->addWidget(right);
    // Index 0 is the disc view and index 1 the side with the tables, in the order they were added.
    // The higher factor favours the picture when the window grows.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    TimerAutoFindRecord = new QTimer(this);
    // Starting a running timer begins its wait anew. Several starts less than 100 ms apart
    // therefore end in a single search, 100 ms after the last one.
    TimerAutoFindRecord->setSingleShot(true);
    TimerAutoFindRecord->setInterval(100);
    connect(TimerAutoFindRecord, &QTimer::timeout, this, [this] { FindRecord(); });
    timerAutoScroll = new QTimer(this);
    timerAutoScroll->setInterval(100);
    // Runs about ten times a second while the timer is active and scrolls by the steps currently
    // in m_scrollSteps: with (5, 0) that adds up to about 50 a second to one side. The timer
    // repeats until it is stopped.
    connect(timerAutoScroll, &QTimer::timeout, this, [this] {
        ImgView->ScrollBy(m_scrollSteps.x(), m_scrollSteps.y());
        // The overlay is kept as a picture for the visible part of the disc. Once the view has
        // scrolled that picture no longer fits, so it is marked for redrawing.
        m_overlayDirty = true;
    });

    for (QAction *code : {actLZ, actBZ, actPA, actSO}) {
        // Takes what follows the first "(" and keeps two characters: "Lenkzeit (LZ)" gives "LZ)"
        // and then "LZ". A text without a bracket would give an empty code.
        const QString text = code->text().section(QLatin1Char('('), 1).left(2);
        // Unlike the buttons above, the popup entries and their keys insert in either mode.
        connect(code, &QAction::triggered, this, [this, text] { InsertSelection(text); });
    }
    const struct
    {
        QAction *action;
        const char *code;
    } replacements[] = {{actReplaceToLZ, "LZ"},
                        {actReplaceToBZ, "BZ"},
                        {actReplaceToSO, "SO"},
                        {actReplaceToPA, "PA"}};
    // Here the codes come from the table, independent of the labels. Each lambda owns its copy of
    // the code, since the table ends with this function.
    for (const auto &r : replacements) {
        const QString code = QLatin1String(r.code);
        connect(r.action, &QAction::triggered, this, [this, code] { ReplaceType(code); });
    }
    connect(actSelectionInsertMode, &QAction::triggered, this, [this] {
        // Both marks are set outright. Qt has already flipped the clicked one, so choosing the
        // active mode again would otherwise switch it off and leave neither mode checked.
        actSelectionInsertMode->setChecked(true);
        actSelectionReplaceMode->setChecked(false);
    });
    connect(actSelectionReplaceMode, &QAction::triggered, this, [this] {
        actSelectionReplaceMode->setChecked(true);
        actSelectionInsertMode->setChecked(false);
    });
    connect(actClearSelection, &QAction::triggered, this, [this] {
        // Only the selection of the current disc is cleared; the redraw then takes it off the
        // picture.
        State().DiscSelection.Clear();
        Invalidate();
    });
    // The same search as the timer's, but at once.
    connect(actFindRec, &QAction::triggered, this, [this] { FindRecord(); });
    // Menu command and button share one handler. The next scale is worked out from the view's
    // scale at the moment of the click, so repeated clicks build on each other.
    for (QAction *in : {actZoomIn, actZoomInBtn})
        connect(in, &QAction::triggered, this,
                [this] { Zoom(DiscEval::ZoomIn(ImgView->Scale())); });
    for (QAction *out : {actZoomOut, actZoomOutBtn})
        connect(out, &QAction::triggered, this,
                [this] { Zoom(DiscEval::ZoomOut(ImgView->Scale())); });
    // A scale of 1.0 shows the picture unscaled, whatever the zoom was before.
    connect(actZoomActual, &QAction::triggered, this, [this] { Zoom(1.0); });
}

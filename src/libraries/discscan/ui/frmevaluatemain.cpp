// The frame of the evaluation window: its actions and menus, the layout, showing and the start
// action, the disc switch, the options, skin and version, the problem report and closing.
#include "frmevaluatemain.h"

#include "DiscReader.h"
#include "discimage.h"
#include "discresults.h"
#include "discview.h"
#include "frmoptions.h"
#include "problemreport_logic.h"
#include "skins.h"
#include "tu_hcomplib_text.h"
#include "uplang.h"
#include "uplang_forms.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString WideText(const TRecWideBuffer &buffer)
{
    if (!buffer.Text || buffer.Capacity < 0)
        return {};
    int length = 0;
    while (length <= buffer.Capacity && buffer.Text[length] != 0)
        ++length;
    return QString::fromUtf16(buffer.Text, length);
}

// The caption as designed: the article number stands where a caller's label goes.
const QString ArticleNumber = QStringLiteral("DR-32000");
const QString DesignCaption =
    QStringLiteral(" ") + ArticleNumber + QStringLiteral(" DiscReader-Auswertung");

double Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

/** Shows the date-time values of a grid column in a pattern of the date formatter. */
class TimeDelegate final : public QStyledItemDelegate
{
public:
    TimeDelegate(QString pattern, QObject *parent)
        : QStyledItemDelegate(parent), m_pattern(std::move(pattern))
    {
    }
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.typeId() != QMetaType::Double)
            return QStyledItemDelegate::displayText(value, locale);
        return FormatDateTimePattern(m_pattern, value.toDouble());
    }

private:
    QString m_pattern;
};

void SetTimeColumns(QTableView *grid, std::initializer_list<int> columns, const QString &pattern)
{
    for (const int column : columns) {
        QAbstractItemDelegate *old = grid->itemDelegateForColumn(column);
        grid->setItemDelegateForColumn(column, new TimeDelegate(pattern, grid));
        delete old;
    }
}

} // namespace

TfrmEvaluateMain::TfrmEvaluateMain(TRecCalibrateInfo &calibrateInfo, TRecDiscResults &results,
                                   TRecDiscOptions &options, QWidget *parent)
    : QDialog(parent), m_info(calibrateInfo), m_results(results), m_options(options)
{
    setObjectName(QStringLiteral("frmEvaluateMain"));
    setWindowTitle(DesignCaption);
    m_libraryDir = WideText(m_info.LibraryDir);
    m_workDir = WideText(m_info.WorkDir);
    m_caller = WideText(m_info.Caller);
    m_scannerName = WideText(m_info.CaptionSuffix);
    for (DiscEval::TRecBlattState &state : m_states)
        state = {};
    BuildActions();
    BuildLayout();
    BuildMenus();
    ConnectView();
    ImgView->SetBackground(Qt::black);
    ImgView->SetLayerVisible(TDiscView::StatusText, false);
    pnlStatus->setVisible(false);
    // Without a start action the discs are those whose part pictures lie in the working folder.
    m_discCount = DiscEval::CountPartFiles(m_workDir);
    miDebug->menuAction()->setVisible(false);
    PageControl->setCurrentIndex(0);
    PageControlChange();
    ApplyOptions();
    UpdateActions();
    resize(1200, 820);
}

TfrmEvaluateMain::~TfrmEvaluateMain() = default;

QAction *TfrmEvaluateMain::NewAction(const char *name, const QString &text, const QKeySequence &key,
                                     const QString &hint)
{
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (!hint.isEmpty())
        action->setToolTip(hint);
    addAction(action);
    return action;
}

void TfrmEvaluateMain::BuildActions()
{
    actScan = NewAction("actScan", tr("&Scannen"), QKeySequence(Qt::CTRL | Qt::Key_S),
                        tr("Blätter Scannen & Zerteilen"));
    actSelectDS = NewAction("actSelectDS", tr("&Twain Treiber auswählen..."), Qt::Key_F2,
                            tr("Scanner Auswahl"));
    for (int n = 1; n <= 6; ++n) {
        const QByteArray name = "actBlatt0" + QByteArray::number(n);
        actBlatt[n - 1] =
            NewAction(name.constData(), QString::number(n),
                      QKeySequence(Qt::CTRL | (Qt::Key_0 + n)), tr("Zeige Blatt - %1").arg(n));
        actBlatt[n - 1]->setCheckable(true);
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
    actLZ = NewAction("actLZ", tr("Lenkzeit (LZ)"));
    actBZ = NewAction("actBZ", tr("Beritschaftzeit (BZ)"));
    actPA = NewAction("actPA", tr("Pause (PA)"));
    actSO = NewAction("actSO", tr("Arbeitzeit (SO)"));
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
    actSelectionInsertMode->setChecked(true);
    actClearSelection = NewAction("actClearSelection", tr("Selektion Löschen"));
    actReplaceToLZ = NewAction("actReplaceToLZ", tr("in Lenkzeit (LZ) ändern"),
                               QKeySequence(Qt::SHIFT | Qt::Key_L));
    actReplaceToBZ = NewAction("actReplaceToBZ", tr("in Bereitschaftszeit (BZ) ändern"),
                               QKeySequence(Qt::SHIFT | Qt::Key_B));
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
    actZoomActual = NewAction("actZoomActual", tr("Orginalgröße"), Qt::Key_F10, tr("Org. Size"));
    actZoomOptimal = NewAction("actZoomOptimal", tr("Optimale Größe"), Qt::Key_F9);
    actRotateBitmap = NewAction("actRotateBitmap", tr("Rotate Bitmap"));
    actRotateBitmap->setCheckable(true);
    actRotateBitmap->setChecked(true);
    actLimitingMode = NewAction("actLimitingMode", tr("Grenzen"));
    actLimitingMode->setCheckable(true);
    actMaxSpeedMode = NewAction("actMaxSpeedMode", tr("Höchstgeschwindigkeit"));
    actMaxSpeedMode->setCheckable(true);
    // Ctrl+P prints, as everywhere else; finding the plot area is a menu command.
    actPrint = NewAction("actPrint", tr("Schaublatt drucken"), QKeySequence(Qt::CTRL | Qt::Key_P));
    actHardcopy =
        NewAction("actHardcopy", tr("Hardcopy drucken"), QKeySequence(Qt::CTRL | Qt::Key_H));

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
    connect(actReadFromFile, &QAction::triggered, this, &TfrmEvaluateMain::actReadFromFileExecute);
    connect(actReadFromEmptyFile, &QAction::triggered, this,
            &TfrmEvaluateMain::actReadFromEmptyFileExecute);
    connect(actReadFromPartFile, &QAction::triggered, this,
            &TfrmEvaluateMain::actReadFromPartFileExecute);
    connect(actSpeedAnalysisOnly, &QAction::triggered, this,
            &TfrmEvaluateMain::actSpeedAnalysisOnlyExecute);
    connect(actEvaluate, &QAction::triggered, this, &TfrmEvaluateMain::actEvaluateExecute);
    connect(actEvaluateAll, &QAction::triggered, this, &TfrmEvaluateMain::actEvaluateAllExecute);
    connect(actPrint, &QAction::triggered, this, &TfrmEvaluateMain::actPrintExecute);
    connect(actHardcopy, &QAction::triggered, this, &TfrmEvaluateMain::actHardcopyExecute);
    connect(actZoomOptimal, &QAction::triggered, this, &TfrmEvaluateMain::actZoomOptimalExecute);
    const auto shift = [this](double dx, double dy) {
        m_currentCentre += QPointF(dx, dy);
        SaveBlattPosition();
        Invalidate();
    };
    connect(actShiftLeft, &QAction::triggered, this, [shift] { shift(-1, 0); });
    connect(actShiftRight, &QAction::triggered, this, [shift] { shift(1, 0); });
    connect(actShiftUp, &QAction::triggered, this, [shift] { shift(0, -1); });
    connect(actShiftDown, &QAction::triggered, this, [shift] { shift(0, 1); });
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
    connect(actManualCalibration, &QAction::toggled, this, [this](bool on) {
        m_manualCalibration = on;
        if (on) {
            actLimitingMode->setChecked(false);
            actMaxSpeedMode->setChecked(false);
        }
        ImgView->SetLayerVisible(TDiscView::Pointer, !on);
    });
}

void TfrmEvaluateMain::BuildMenus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    layout()->setMenuBar(bar);
    QMenu *file = bar->addMenu(tr("Datei"));
    file->addAction(actSelectDS);
    actSelectDS->setVisible(false);
    file->addActions({actScan, actCalibrate, actAutoFindPlotArea, actEvaluate, actEvaluateAll,
                      actLoadFromJPEG, actReadFromBitmap, actPrint, actHardcopy});
    QMenu *discs = bar->addMenu(tr("Schaublatt"));
    for (QAction *action : actBlatt)
        discs->addAction(action);
    QMenu *options = bar->addMenu(tr("Optionen"));
    options->addActions({actZoomIn, actZoomOut, actZoomOptimal, actZoomActual, actAutoScroll,
                         actShowScannedImg, actShowFlatView, actAutoFindRec, actFindRec});
    options->addSeparator();
    options->addAction(actOptions);
    actShowScannedImg->setVisible(false);
    miDebug = bar->addMenu(QStringLiteral("Debug"));
    miDebug->addActions({actFindBlatter, actRotateBitmap});
    QMenu *info = bar->addMenu(tr("&Info"));
    info->addActions({actSubmitBug, actShowVersion});

    auto *popup = new QMenu(ImgView);
    popup->setObjectName(QStringLiteral("pmImgView"));
    QMenu *selection = popup->addMenu(tr("Selektion"));
    selection->addActions({actLZ, actBZ, actPA, actSO, actClearSelection});
    QMenu *change = popup->addMenu(tr("Ereignis ändern"));
    change->addActions({actReplaceToLZ, actReplaceToBZ, actReplaceToSO, actReplaceToPA});
    QMenu *mode = popup->addMenu(tr("Modus"));
    mode->addAction(actManualCalibration);
    QMenu *popupDiscs = popup->addMenu(tr("Schaublatt"));
    for (QAction *action : actBlatt)
        popupDiscs->addAction(action);
    ImgView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ImgView, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint &at) {
        if (!m_scanRunning)
            popup->popup(ImgView->mapToGlobal(at));
    });
}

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
    m_sectionModel = new DiscEval::SectionModel(DiscEval::SectionColumns(), this);
    grSections->setModel(m_sectionModel);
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
    evaluationLayout->addWidget(grData, 1);
    evaluationLayout->addWidget(grSum);
    PageControl->addTab(evaluation, tr("Auswertung"));
    grMaxSpeed = newGrid(PageControl, "grMaxSpeed");
    m_peakModel = new DiscEval::SpeedPeakModel(DiscEval::SpeedPeakColumns(), this);
    grMaxSpeed->setModel(m_peakModel);
    PageControl->addTab(grMaxSpeed, tr("Geschwindigkeit"));
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    rightLayout->addWidget(PageControl, 1);

    auto *discButtons = new QHBoxLayout;
    for (int n = 1; n <= 6; ++n) {
        auto *button = new QPushButton(QString::number(n), right);
        button->setObjectName(QStringLiteral("sbBlatt%1").arg(n));
        button->setCheckable(true);
        button->setMaximumWidth(36);
        connect(button, &QPushButton::clicked, this, [this, n] { actBlatt[n - 1]->trigger(); });
        discButtons->addWidget(button);
        sbBlatt[n - 1] = button;
    }
    rightLayout->addLayout(discButtons);
    const auto bindButton = [right](const char *name, const QString &text, QAction *action) {
        auto *button = new QPushButton(text, right);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(action->toolTip());
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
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
        const QString code = b.code;
        connect(b.action, &QAction::triggered, this, [this, code] {
            if (!actSelectionReplaceMode->isChecked())
                InsertSelection(code);
        });
    }
    selectionBar->addWidget(
        bindButton("btnInsertMode", actSelectionInsertMode->text(), actSelectionInsertMode));
    selectionBar->addWidget(
        bindButton("btnReplaceMode", actSelectionReplaceMode->text(), actSelectionReplaceMode));
    rightLayout->addLayout(selectionBar);

    auto *commands = new QHBoxLayout;
    commands->addWidget(bindButton("btnScan", tr("&Scannen"), actScan));
    commands->addWidget(bindButton("btnEvaluate", tr("Aus&werten"), actEvaluate));
    commands->addWidget(bindButton("bbAlleAuswerten", tr("Alle Auswerten"), actEvaluateAll));
    commands->addWidget(bindButton("btnHardcopy", tr("Hardcopy"), actHardcopy));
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
    pbStatus->setRange(0, 100);
    statusLayout->addWidget(lblStatus, 1);
    statusLayout->addWidget(pbStatus);
    rightLayout->addWidget(pnlStatus);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    TimerAutoFindRecord = new QTimer(this);
    TimerAutoFindRecord->setSingleShot(true);
    TimerAutoFindRecord->setInterval(100);
    connect(TimerAutoFindRecord, &QTimer::timeout, this, [this] { FindRecord(); });
    timerAutoScroll = new QTimer(this);
    timerAutoScroll->setInterval(100);
    connect(timerAutoScroll, &QTimer::timeout, this, [this] {
        ImgView->ScrollBy(m_scrollSteps.x(), m_scrollSteps.y());
        m_overlayDirty = true;
    });

    for (QAction *code : {actLZ, actBZ, actPA, actSO}) {
        const QString text = code->text().section(QLatin1Char('('), 1).left(2);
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
    for (const auto &r : replacements) {
        const QString code = QLatin1String(r.code);
        connect(r.action, &QAction::triggered, this, [this, code] { ReplaceType(code); });
    }
    connect(actSelectionInsertMode, &QAction::triggered, this, [this] {
        actSelectionInsertMode->setChecked(true);
        actSelectionReplaceMode->setChecked(false);
    });
    connect(actSelectionReplaceMode, &QAction::triggered, this, [this] {
        actSelectionReplaceMode->setChecked(true);
        actSelectionInsertMode->setChecked(false);
    });
    connect(actClearSelection, &QAction::triggered, this, [this] {
        State().DiscSelection.Clear();
        Invalidate();
    });
    connect(actFindRec, &QAction::triggered, this, [this] { FindRecord(); });
    connect(actZoomIn, &QAction::triggered, this,
            [this] { Zoom(DiscEval::ZoomIn(ImgView->Scale())); });
    connect(actZoomOut, &QAction::triggered, this,
            [this] { Zoom(DiscEval::ZoomOut(ImgView->Scale())); });
    connect(actZoomActual, &QAction::triggered, this, [this] { Zoom(1.0); });
}

void TfrmEvaluateMain::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (property("shown").toBool())
        return;
    setProperty("shown", true);
    const QString language = WideText(m_info.Language);
    if (!language.isEmpty()) {
        SetLanguageCode(language);
        SetLanguageDir(WideText(m_info.LanguageDir));
        TranslateForm(this);
    }
    const QString label = WideText(m_info.Label);
    if (!label.isEmpty()) {
        m_captionText = DiscEval::MakeCaption(DesignCaption, ArticleNumber, label, {});
        UpdateCaption();
    }
    ApplySkin();
    QMetaObject::invokeMethod(this, &TfrmEvaluateMain::AutoExecute, Qt::QueuedConnection);
}

QAction *TfrmEvaluateMain::StartActionFor() const
{
    if (m_info.Mode == 3)
        return actReadFromEmptyFile;
    if (m_info.Mode == 4)
        return actReadFromPartFile;
    if (m_info.Mode == 5)
        return actSpeedAnalysisOnly;
    if (m_info.ReadFromFile != 0)
        return actReadFromFile;
    return actScan;
}

void TfrmEvaluateMain::AutoExecute()
{
    if (m_startAction)
        m_startAction->trigger();
    UpdateActions();
}

void TfrmEvaluateMain::UpdateCaption()
{
    QString caption = m_captionText.isEmpty() ? windowTitle().section(QStringLiteral(" - "), 0, 0)
                                              : m_captionText;
    if (!m_scannerName.isEmpty())
        caption += QStringLiteral(" - ") + m_scannerName;
    setWindowTitle(caption);
}

void TfrmEvaluateMain::ApplySkin()
{
    if (!m_skin)
        m_skin = std::make_unique<SkinManager>();
    SetSkin(m_skin.get(), m_info.Skin, static_cast<std::int8_t>(m_info.SkinSaturation),
            static_cast<std::int8_t>(m_info.SkinHue));
}

void TfrmEvaluateMain::ApplyOptions()
{
    m_timeFormat = DiscEval::TimeFormatFor(m_options.MinActionDuration);
    m_options.TimeDisplay = static_cast<std::uint8_t>(m_timeFormat);
    const std::vector<DiscEval::Activity> rows = m_activityModel->Rows();
    auto *model = new DiscEval::ActivityModel(DiscEval::ActivityColumns(m_timeFormat), this);
    model->SetRows(rows);
    grData->setModel(model);
    delete m_activityModel;
    m_activityModel = model;
    const QString time = DiscEval::TimeDisplayPattern(m_timeFormat);
    SetTimeColumns(grData, {1, 2, 3}, time);
    SetTimeColumns(grSum, {1}, time);
    SetTimeColumns(grSections, {1, 2}, GetDatumFormat() + QLatin1Char(' ') + time);
    SetTimeColumns(grMaxSpeed, {0}, GetDatumFormat() + QLatin1Char(' ') + time);
    SetTimeColumns(grMaxSpeed, {2}, time);
    const bool speeds = m_info.MaxSpeedAvailable != 0;
    actMaxSpeedMode->setVisible(speeds);
    PageControl->setTabVisible(PageControl->indexOf(grMaxSpeed), speeds || m_info.Mode == 5);
    ImgView->SetSmooth(DiscEval::SmoothResampler(m_options.Resampler));
    m_overlayDirty = true;
    ImgView->viewport()->update();
}

DiscEval::TRecBlattState &TfrmEvaluateMain::State()
{
    const int n = m_currentBlatt >= 1 && m_currentBlatt <= 6 ? m_currentBlatt : 1;
    return m_states[static_cast<std::size_t>(n - 1)];
}

TfrmEvaluateMain::DiscData &TfrmEvaluateMain::Current()
{
    const int n = m_currentBlatt >= 1 && m_currentBlatt <= 6 ? m_currentBlatt : 1;
    return m_discs[static_cast<std::size_t>(n - 1)];
}

int TfrmEvaluateMain::RowCount(int n) const
{
    const DiscData &disc = m_discs[static_cast<std::size_t>(n - 1)];
    return static_cast<int>(m_info.Mode == 5 ? disc.Peaks.size() : disc.Rows.size());
}

void TfrmEvaluateMain::RefreshTables()
{
    if (m_currentBlatt < 1) {
        m_activityModel->SetRows({});
        m_summaryModel->SetRows({});
        m_sectionModel->SetRows({});
        m_peakModel->SetRows({});
    } else {
        DiscData &disc = Current();
        m_activityModel->SetRows(disc.Rows);
        m_summaryModel->SetRows(DiscEval::BuildSummary(disc.Rows));
        m_sectionModel->SetRows(disc.Sections);
        m_peakModel->SetRows(disc.Peaks);
    }
    m_overlayDirty = true;
    UpdateActions();
}

void TfrmEvaluateMain::UpdateActions()
{
    std::vector<int> counts;
    for (int n = 1; n <= 6; ++n)
        counts.push_back(RowCount(n));
    const int mode = m_info.Mode;
    actCloseOK->setEnabled(DiscEval::CanFinish(m_info, m_discCount, counts, m_scanRunning));
    actCloseCancel->setEnabled(!m_scanRunning);
    actScan->setEnabled(DiscEval::CanScan(m_info, m_scanRunning));
    actScan->setVisible(mode != 3);
    for (int n = 1; n <= 6; ++n) {
        const bool on = DiscEval::BlattEnabled(m_info, m_discCount, n);
        actBlatt[n - 1]->setEnabled(on);
        sbBlatt[n - 1]->setEnabled(on);
        sbBlatt[n - 1]->setChecked(actBlatt[n - 1]->isChecked());
    }
    actSubmitBug->setEnabled(mode != 3);
    actLoadFromJPEG->setVisible(mode != 3);
    actReadFromBitmap->setVisible(mode != 3);
    actAutoFindPlotArea->setVisible(mode != 3);
    actFindBlatter->setEnabled(m_currentBlatt == -1);
    actCalibrate->setEnabled(m_currentBlatt > 0);
    actCalibrate->setVisible(mode != 3);
    actManualCalibration->setEnabled(m_currentBlatt > 0);
    actEvaluate->setEnabled(mode != 3 && m_discCount >= 1 && m_currentBlatt > 0 && mode != 5);
    actEvaluate->setVisible(mode != 3);
    int inUse = 0;
    for (const TRecCalibrateDisc &disc : m_info.Discs)
        inUse += disc.InUse != 0 ? 1 : 0;
    actEvaluateAll->setEnabled(inUse >= 2 && m_discCount >= 1 && mode != 5 && mode != 3);
    actEvaluateAll->setVisible(mode != 3);
    const bool selection = m_currentBlatt > 0 && State().DiscSelection.Present;
    for (QAction *action :
         {actLZ, actBZ, actPA, actSO, actSelLenkzeit, actSelBereitschaft, actSelArbeit, actSelPause,
          actSelectionInsertMode, actSelectionReplaceMode})
        action->setEnabled(selection);
    if (!m_scanRunning)
        actClearSelection->setEnabled(selection);
    const bool rows = m_currentBlatt > 0 && !Current().Rows.empty();
    for (QAction *action : {actReplaceToLZ, actReplaceToBZ, actReplaceToSO, actReplaceToPA})
        action->setEnabled(rows);
    actFindRec->setEnabled(!actAutoFindRec->isChecked());
    for (QAction *action : {actZoomIn, actZoomOut}) {
        action->setEnabled(!m_scanRunning);
        action->setVisible(mode != 3);
    }
    actShowFlatView->setEnabled(m_currentBlatt > 0 && State().Evaluated);
    actHardcopy->setEnabled(!m_scanRunning && mode != 3);
    actHardcopy->setVisible(mode != 3);
    actPrint->setEnabled(!m_scanRunning && m_currentBlatt > 0);
}

void TfrmEvaluateMain::DisableAllActions()
{
    for (QAction *action : {actScan, actSelectDS, actZoomIn, actZoomOut, actZoomActual,
                            actCalibrate, actEvaluate, actCloseOK, actCloseCancel})
        action->setEnabled(false);
    for (QAction *action : actBlatt)
        action->setEnabled(false);
}

void TfrmEvaluateMain::EnableAllActions()
{
    for (QAction *action : {actScan, actSelectDS, actZoomIn, actZoomOut, actZoomActual,
                            actCalibrate, actEvaluate, actCloseOK, actCloseCancel})
        action->setEnabled(true);
    UpdateActions();
}

void TfrmEvaluateMain::ShowStatus(bool visible, const QString &text, int progress)
{
    if (progress >= 0)
        pbStatus->setValue(progress);
    else
        pbStatus->setValue(pbStatus->value() - progress);
    if (text != QLatin1String("~~~"))
        lblStatus->setText(text);
    pnlStatus->setVisible(visible);
    QCoreApplication::processEvents();
}

void TfrmEvaluateMain::ShowBitmap(const QImage &picture)
{
    ImgView->SetPicture(picture);
    actZoomOptimalExecute();
}

void TfrmEvaluateMain::ShowError(const QString &text)
{
    ShowUserMessage(text, mtError, {mbOK});
}

void TfrmEvaluateMain::actBlattExecute(int n)
{
    for (int i = 1; i <= 6; ++i)
        actBlatt[i - 1]->setChecked(i == n);
    SetBlattNumber(n);
    UpdateActions();
}

void TfrmEvaluateMain::SetBlattNumber(int n)
{
    m_overlayDirty = true;
    m_calibratedDisc = false;
    m_evaluatedDisc = false;
    ImgView->SetLayerVisible(TDiscView::Overlay, false);
    ImgView->SetLayerVisible(TDiscView::Pointer, false);
    if (m_currentBlatt > 0) {
        State().CentreX = static_cast<float>(m_currentCentre.x());
        State().CentreY = static_cast<float>(m_currentCentre.y());
        TRecCalibrateDisc &entry = m_info.Discs[m_currentBlatt - 1];
        entry.CentreX = State().CentreX;
        entry.CentreY = State().CentreY;
    }
    m_currentBlatt = n;
    DiscEval::TRecBlattState &state = State();
    const TRecCalibrateDisc &entry = m_info.Discs[n - 1];
    // "dddd, dd.mm.yyyy": the weekday's German name, then the date.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(entry.Date)));
    lblDate->setText(QLocale(QLocale::German).dayName(date.dayOfWeek()) + QStringLiteral(", ") +
                     FormatDateTimePattern(QStringLiteral("dd'.'mm'.'yyyy"), entry.Date));
    lblLimitBegin->setText(FormatDateTimePattern(GetZeitFormat(), entry.LimitBegin));
    lblLimitEnd->setText(FormatDateTimePattern(GetZeitFormat(), entry.LimitEnd));
    ImgView->SetBackground(state.BackgroundLevel < 128 ? Qt::black : Qt::white);

    const QString path = QDir(m_workDir).filePath(DiscEval::PartFileName(n));
    QString error;
    m_partImage = DiscImage::LoadGreyImage(path, &error);
    if (m_partImage.isNull()) {
        RefreshTables();
        ShowError(QFileInfo::exists(path)
                      ? error
                      : TranslateText("(001) Datei %s konnte nicht gefunden werden.")
                            .replace(QLatin1String("%s"), path));
        return;
    }
    m_currentCentre = QPointF(m_partImage.width() / 2.0, m_partImage.height() / 2.0);
    DiscData &disc = Current();
    const int mode = m_info.Mode;
    if (mode != 0 && mode != 3) {
        if (state.Calibrated) {
            m_currentCentre = QPointF(state.CentreX, state.CentreY);
            m_evaluatedDisc = state.Evaluated;
            state.Rotated = false;
            m_calibratedDisc = true;
            ShowBitmap(m_partImage);
        } else {
            m_currentCentre = QPointF(entry.CentreX, entry.CentreY);
            state.ManualAngle = entry.Angle;
            ShowBitmap(m_partImage);
            disc.Rows.clear();
            state.Rotated = false;
            CalibrateFromFingerPrint();
            state.Calibrated = true;
            m_calibratedDisc = true;
            state.CentreX = static_cast<float>(m_currentCentre.x());
            state.CentreY = static_cast<float>(m_currentCentre.y());
        }
    } else if (state.Calibrated) {
        m_currentCentre = QPointF(state.CentreX, state.CentreY);
        ShowBitmap(m_partImage);
        state.Rotated = true; // the saved part picture is the upright one
        m_calibratedDisc = true;
    } else {
        ShowBitmap(m_partImage);
        disc.Rows.clear();
        state.Rotated = false;
        actCalibrateExecute();
    }
    actShowScannedImg->setChecked(false);
    actShowFlatView->setChecked(false);
    ImgView->SetLayerVisible(TDiscView::Overlay, true);
    ImgView->SetLayerVisible(TDiscView::Pointer, !m_manualCalibration);
    if (!state.Evaluated && mode != 3) {
        PageControl->setCurrentIndex(0);
        PageControlChange();
    }
    if (state.DiscType == 0)
        state.DiscType = 125;
    state.SpeedScaleRadius = state.DiscType == 180 ? 420.0F : 478.0F;
    ImgView->SetLayerVisible(TDiscView::SpeedScale, m_modes.SpeedPeakMode);
    RefreshTables();
}

void TfrmEvaluateMain::actCloseOKExecute()
{
    if (!actCloseOK->isEnabled())
        return;
    std::vector<std::vector<DiscEval::Activity>> rows;
    std::vector<DiscEval::DiscResult> results;
    const int count = std::min(m_discCount, 6);
    for (int i = 0; i < count; ++i) {
        const DiscData &disc = m_discs[static_cast<std::size_t>(i)];
        rows.push_back(disc.Rows);
        DiscEval::DiscResult result;
        result.Evaluated = m_states[static_cast<std::size_t>(i)].Calibrated && !disc.Rows.empty();
        result.Activities = disc.Rows;
        result.SpeedPeaks = disc.Peaks;
        results.push_back(std::move(result));
    }
    const DiscEval::OffsetSettings offset = DiscEval::OffsetFromInfo(m_info);
    if (!DiscEval::ConfirmOffset(m_info, offset, rows, [](const QString &question) {
            return ShowUserMessage(question, mtConfirmation, {mbYes, mbNo}) == mrYes;
        }))
        return;
    PageControl->setVisible(false);
    for (const QString &message : DiscEval::WriteResults(m_results, m_info, results, Now()))
        ShowUserMessage(message, mtWarning, {mbOK});
    done(1);
}

void TfrmEvaluateMain::actCloseCancelExecute()
{
    if (m_scanRunning &&
        ShowUserMessage(TranslateText("Scanvorgang ist immer noch aktiv. Das Programm kann "
                                      "dadurch instabil werden. Wollen Sie trotzdem abbrechen ?"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    done(2);
}

void TfrmEvaluateMain::reject()
{
    actCloseCancelExecute();
}

void TfrmEvaluateMain::keyPressEvent(QKeyEvent *event)
{
    // The window's key presses are the view's: the capital letters insert the selection.
    if (!event->text().isEmpty() && event->modifiers() == Qt::ShiftModifier) {
        ImgViewKeyPress(event->text());
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmEvaluateMain::actOptionsExecute()
{
    if (!ExecuteOptions(m_options, this))
        return;
    ApplyOptions();
    RefreshTables();
}

void TfrmEvaluateMain::actShowVersionExecute()
{
    const QString text = DiscEval::VersionText(m_caller);
    QMessageBox::information(this, windowTitle(), text);
}

void TfrmEvaluateMain::actSubmitBugExecute()
{
    const DiscEval::ProblemReportResult result = DiscEval::SubmitProblemReport(
        m_workDir, m_info.Mode, m_currentBlatt, DiscEval::VersionText(m_caller),
        DiscEval::ModuleSetting(QStringLiteral("SupportAddress"),
                                QStringLiteral("support@drovana.de")));
    if (result.Code != 0)
        ShowError(result.Error);
}

void TfrmEvaluateMain::actShowScannedImgExecute()
{
    if (actShowScannedImg->isChecked()) {
        for (auto layer : {TDiscView::SpeedScale, TDiscView::Pointer, TDiscView::Overlay})
            ImgView->SetLayerVisible(layer, false);
        m_partImage =
            DiscImage::LoadGreyImage(QDir(m_workDir).filePath(QStringLiteral("scan.bmp")));
        ShowBitmap(m_partImage);
        m_rememberedBlatt = m_currentBlatt;
        m_currentBlatt = -1;
        RefreshTables();
    } else if (m_rememberedBlatt > 0) {
        SetBlattNumber(m_rememberedBlatt);
    }
}

void TfrmEvaluateMain::actShowFlatViewExecute()
{
    if (actShowFlatView->isChecked()) {
        ShowBitmap(m_flatImage);
        for (auto layer : {TDiscView::SpeedScale, TDiscView::Pointer, TDiscView::Overlay})
            ImgView->SetLayerVisible(layer, false);
    } else if (m_currentBlatt > 0) {
        SetBlattNumber(m_currentBlatt);
    }
}

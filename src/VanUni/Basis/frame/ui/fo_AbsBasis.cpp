/*
 * Gives windows their common frame and behaviour: a button panel, a data area with an error list
 * below it, a status bar, saved placement and control values, and key handling. The constructor
 * builds the frame. The first show translates it, restores saved values and fits the window onto
 * the screen; done saves the control values, and the destructor saves the placement and releases
 * the store. FormPlacementDatei decides whether these go to the Properties store or to an INI
 * file. Angezeigt and ErstmalsAngezeigt tell the steps whether the window is, or ever was, shown.
 */
#include "fo_AbsBasis.h"

#include "CompInfo.h"
#include "DebugOutput.h"
#include "HvbDBSvc.h"
#include "HvbMain.h"
#include "combineicons.h"
#include "fo_AbsBasis_errorlist.h"
#include "fo_AbsBasis_rules.h"
#include "fo_PasswortEingabe.h"
#include "propertiesdatei.h"
#include "savedvalues.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "upcursor.h"
#include "uplang_forms.h"
#include "window_fit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

/** The tick count of the program: milliseconds since the first call, wrapping at 2^32. */
std::uint32_t TickCount()
{
    // The timer starts with the first call, so the count says nothing about the time of day and
    // serves only for differences.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return std::uint32_t(timer.elapsed());
}

/** Restores the cursor when the scope ends, also after an error. */
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Minimised is asked first because Qt can hold both flags at once for a window that was maximised
// before it was minimised.
int WindowStateOf(const QWidget *w)
{
    if (w->isMinimized())
        return wsMinimized;
    if (w->isMaximized())
        return wsMaximized;
    return wsNormal;
}

bool HasDialogBorder(const QWidget *w)
{
    // A dialog border cannot be resized: the window is of fixed size.
    return w->minimumSize() == w->maximumSize();
}

} // namespace

TfoAbsBasis::TfoAbsBasis(QWidget *parent) : TfoAbsBasis(WindowSession(), parent) {}

// BuildFrame must run before the splitter's handle width is read, since it creates the splitter.
// The tick starts the first interval of IsIntervallAbgelaufen.
TfoAbsBasis::TfoAbsBasis(const WindowSession &session, QWidget *parent)
    : QDialog(parent), m_session(session)
{
    BuildFrame();
    ServiceModus = false;
    FehlerlisteHoehe = 60;
    SplitterHoehe = spliFehler->handleWidth();
    LetzterIntervallTick = TickCount();
    ExecutablePath = QCoreApplication::applicationFilePath();
}

// The order matters: the application stops sending events here first, then the supervisor
// callbacks go, then the placement is saved, and the store is closed last because SaveFormState
// writes through it. In a destructor metaObject() already answers for this base class, so the rows
// depend on the class name kept in m_formular.
TfoAbsBasis::~TfoAbsBasis()
{
    Debug(QStringLiteral("procedure TfoAbsBasis.FormDestroy"), DebugEnter);
    if (m_filterInstalled)
        qApp->removeEventFilter(this);
    if (m_supervisorEnabled)
        DisableSupervisor();
    Debug(QStringLiteral("CheckFormPlacementType"), DebugInfo);
    const QString placementFile = FormPlacementDatei(ExecutablePath);
    if (!placementFile.isEmpty()) {
        // A reduced edition keeps the placement in its own file, never in table Properties.
        if (ErstmalsAngezeigt) {
            QSettings ini(placementFile, QSettings::IniFormat);
            ini.beginGroup(objectName());
            const QRect normal =
                isMaximized() || isMinimized() ? normalGeometry() : QRect(pos(), size());
            ini.setValue(QStringLiteral("Left"), normal.left());
            ini.setValue(QStringLiteral("Top"), normal.top());
            ini.setValue(QStringLiteral("Width"), normal.width());
            ini.setValue(QStringLiteral("Height"), normal.height());
            ini.setValue(QStringLiteral("State"), WindowStateOf(this));
        }
    } else if (m_properties && FormStateAktiv && ErstmalsAngezeigt) {
        // A window that never showed (a run without its window) has no placement of its
        // own: it keeps the one the user gave it last.
        SaveFormState();
    }
    Debug(QStringLiteral("CloseProperties"), DebugInfo);
    CloseProperties();
    ErstmalsAngezeigt = false;
    Debug(QStringLiteral("procedure TfoAbsBasis.FormDestroy"), DebugLeave);
}

void TfoAbsBasis::BuildFrame()
{
    setObjectName(QStringLiteral("TfoAbsBasis"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);

    ciCompileInfo = new TCompileInfo(this);

    ActAppClose = new QAction(QStringLiteral("&Schließen"), this);
    ActAppClose->setObjectName(QStringLiteral("ActAppClose"));
    connect(ActAppClose, &QAction::triggered, this, [this] { close(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Derived windows add their own buttons to this panel's layout. The stretch keeps Panel1 with
    // the close button at the right edge.
    SpeedPanel = new QFrame(this);
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(SpeedPanel);
    auto *speedLayout = new QHBoxLayout(SpeedPanel);
    speedLayout->setContentsMargins(4, 4, 4, 4);
    speedLayout->addStretch(1);
    Panel1 = new QFrame(SpeedPanel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    speedLayout->addWidget(Panel1);
    auto *panel1Layout = new QHBoxLayout(Panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    bbClose = new QPushButton(QStringLiteral("&Schließen"), Panel1);
    bbClose->setObjectName(QStringLiteral("bbClose"));
    bbClose->setToolTip(QStringLiteral("Anwendung beenden"));
    bbClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Without this a QDialog would treat the button as a candidate for the Enter key, and Enter in
    // a field could close the window.
    bbClose->setAutoDefault(false);
    panel1Layout->addWidget(bbClose);
    connect(bbClose, &QPushButton::clicked, ActAppClose, &QAction::trigger);

    paBasis = new QWidget(this);
    paBasis->setObjectName(QStringLiteral("paBasis"));
    layout->addWidget(paBasis, 1);
    auto *basisLayout = new QVBoxLayout(paBasis);
    basisLayout->setContentsMargins(0, 0, 0, 0);
    spliFehler = new QSplitter(Qt::Vertical, paBasis);
    spliFehler->setObjectName(QStringLiteral("spliFehler"));
    spliFehler->setChildrenCollapsible(true);
    basisLayout->addWidget(spliFehler);
    paDaten = new QFrame(spliFehler);
    paDaten->setObjectName(QStringLiteral("paDaten"));
    lbFehler = new QListWidget(spliFehler);
    lbFehler->setObjectName(QStringLiteral("lbFehler"));
    // A click into the list leaves the keyboard focus in the field the user was working on.
    lbFehler->setFocusPolicy(Qt::NoFocus);
    // A minimum height of 0 lets CollapseFehlerliste shrink the list away completely.
    lbFehler->setMinimumHeight(0);
    lbFehler->setWordWrap(true);
    lbFehler->setUniformItemSizes(false);
    lbFehler->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lbFehler->setItemDelegate(new FehlerlisteDelegate(lbFehler));
    lbFehler->setContextMenuPolicy(Qt::CustomContextMenu);
    spliFehler->addWidget(paDaten);
    spliFehler->addWidget(lbFehler);
    spliFehler->setStretchFactor(0, 1);
    spliFehler->setStretchFactor(1, 0);
    spliFehler->setSizes({400, FehlerlisteHoehe});

    pmFehler = new QMenu(this);
    pmFehler->setObjectName(QStringLiteral("pmFehler"));
    pmFehlerLoeschen = pmFehler->addAction(QStringLiteral("&Fehler löschen"));
    pmFehlerLoeschen->setObjectName(QStringLiteral("pmFehlerLoeschen"));
    pmFehlerAlleLoeschen = pmFehler->addAction(QStringLiteral("&Alle Fehler löschen"));
    pmFehlerAlleLoeschen->setObjectName(QStringLiteral("pmFehlerAlleLoeschen"));
    pmFehler->addSeparator()->setVisible(false);
    pmFehlerSupport = pmFehler->addAction(QStringLiteral("&Supportinformation"));
    pmFehlerSupport->setObjectName(QStringLiteral("pmFehlerSupport"));
    pmFehlerSupport->setVisible(false);
    connect(pmFehlerLoeschen, &QAction::triggered, this, &TfoAbsBasis::DeleteSelectedFehler);
    connect(pmFehlerAlleLoeschen, &QAction::triggered, this, &TfoAbsBasis::ClearAllFehlerFromMenu);
    connect(lbFehler, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmFehler->popup(lbFehler->viewport()->mapToGlobal(pos)); });
    // A double click leads to the control an entry belongs to; entries without one do nothing.
    connect(lbFehler, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (QWidget *control = FehlerControl(lbFehler->row(item)))
            FocusControl(control);
    });

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // Creates panels 0, 1 and 2. SetStatusText addresses them by this order.
    for (const int width : {300, 150, 150})
        AddStatusPanel(width);
    layout->addWidget(StatusBar);
    resize(640, 480);
}

// Runs the window modally and returns the result passed to done().
int TfoAbsBasis::Execute()
{
    return exec();
}

// Until m_formular is set, the class name comes from metaObject(), which during construction and
// destruction names only the class whose constructor or destructor is running. LoadFormState and
// FormShow therefore keep the full class name while the object is complete.
QString TfoAbsBasis::FormularName() const
{
    return m_formular.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_formular;
}

// --- error list ------------------------------------------------------------------------------

bool TfoAbsBasis::CheckPlausibilitaet()
{
    // This base version always reports one error and returns false, so a window without its own
    // override never passes the check.
    ClearFehler();
    AddFehler(QStringLiteral("Keine Plausibilitätsprüfung implementiert"));
    return false;
}

// The text is normalised before it is compared, so the same message with other line breaks is not
// listed twice. A duplicate keeps the first entry and its control but still opens the list. A
// blank text adds nothing, although Loeschen has already emptied the list by then.
void TfoAbsBasis::AddFehler(const QString &Text, QWidget *Control, bool Loeschen)
{
    if (Loeschen)
        ClearFehler();
    const QString text = FehlerlistenText(Text);
    if (text.isEmpty())
        return;
    if (lbFehler->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty())
        new FehlerItem(text, Control, lbFehler);
    OpenFehlerliste();
}

// The list is cleared once up front and each entry is added with false, or every entry would wipe
// the one before. Controls are matched by index; value(i) gives a null pointer when there are
// fewer controls than texts.
void TfoAbsBasis::AddFehlerListe(const QStringList &Liste, bool Loeschen,
                                 const QList<QWidget *> &controls)
{
    if (Loeschen)
        ClearFehler();
    for (int i = 0; i < Liste.size(); ++i)
        AddFehler(Liste.at(i), controls.value(i), false);
}

// Uses the same normalised text as AddFehler, so callers can pass the message exactly as they
// added it. takeItem hands the entry over to the caller, which is why it is deleted here. An
// unknown text removes nothing.
void TfoAbsBasis::DeleteFehler(const QString &Text)
{
    const QString text = FehlerlistenText(Text);
    if (!text.isEmpty()) {
        const QList<QListWidgetItem *> found =
            lbFehler->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            delete lbFehler->takeItem(lbFehler->row(found.first()));
    }
    if (FehlerAutoHide && lbFehler->count() == 0)
        CollapseFehlerliste();
    lbFehler->update();
}

bool TfoAbsBasis::KeineFehler() const
{
    return lbFehler->count() == 0;
}

void TfoAbsBasis::ClearFehler()
{
    lbFehler->clear();
    if (FehlerAutoHide)
        CollapseFehlerliste();
    lbFehler->update();
}

// Switching on hides the list at once only if it is empty; entries stay visible until the last one
// goes. Switching off opens the list even when it has no entries.
void TfoAbsBasis::SetFehlerlisteAutoHide(bool Value)
{
    FehlerAutoHide = Value;
    if (Value) {
        if (lbFehler->count() == 0)
            CollapseFehlerliste();
    } else {
        OpenFehlerliste();
    }
}

QStringList TfoAbsBasis::Fehlertexte() const
{
    QStringList texts;
    for (int i = 0; i < lbFehler->count(); ++i)
        texts << lbFehler->item(i)->text();
    return texts;
}

// A row out of range yields a null item, which passes through the cast and returns a null pointer.
QWidget *TfoAbsBasis::FehlerControl(int index) const
{
    const auto *item = dynamic_cast<const FehlerItem *>(lbFehler->item(index));
    return item ? item->Control.data() : nullptr;
}

void TfoAbsBasis::CollapseFehlerliste()
{
    // Keep the heights the list and its splitter get back with the next entry.
    const QList<int> sizes = spliFehler->sizes();
    // Heights are remembered only while they are above 0. A second collapse in a row would
    // otherwise store 0, and the list could not open again.
    if (sizes.value(1) > 0)
        FehlerlisteHoehe = sizes.value(1);
    if (spliFehler->handleWidth() > 0)
        SplitterHoehe = spliFehler->handleWidth();
    spliFehler->setHandleWidth(0);
    // The data area receives the list's height: {400, 60} becomes {460, 0}, so the sum stays the
    // same.
    spliFehler->setSizes({sizes.value(0) + sizes.value(1), 0});
    m_fehlerCollapsed = true;
}

// Gives the list its remembered height and takes it from the data area: with 460 in total and 60
// remembered the sizes become {400, 60}. Before the layout both are 0, the total becomes 61 and
// the data area gets 1, so no size turns negative.
void TfoAbsBasis::OpenFehlerliste()
{
    spliFehler->setHandleWidth(SplitterHoehe);
    m_fehlerCollapsed = false;
    const QList<int> sizes = spliFehler->sizes();
    // Before the window is laid out the splitter has no height yet; the show does it again.
    const int total = std::max(sizes.value(0) + sizes.value(1), FehlerlisteHoehe + 1);
    if (sizes.value(1) != FehlerlisteHoehe)
        spliFehler->setSizes({total - FehlerlisteHoehe, FehlerlisteHoehe});
}

void TfoAbsBasis::DeleteSelectedFehler()
{
    const int row = lbFehler->currentRow();
    if (row >= 0)
        delete lbFehler->takeItem(row);
    if (lbFehler->count() == 0 && FehlerAutoHide)
        CollapseFehlerliste();
}

void TfoAbsBasis::ClearAllFehlerFromMenu()
{
    paDaten->setEnabled(false);
    ClearFehler();
    paDaten->setEnabled(true);
}

void TfoAbsBasis::FocusControl(QWidget *Control)
{
    if (!Control)
        return;
    // Make every tab page on the way the current page of its tab control.
    for (QWidget *w = Control; w && w != this; w = w->parentWidget()) {
        // A page of a QTabWidget sits in an internal QStackedWidget whose parent is the tab
        // widget, hence the two steps. The walk goes on up to the window, so nested tab controls
        // are switched too. Events are processed so that the page is shown before the focus is
        // set.
        QWidget *parent = w->parentWidget();
        auto *stack = qobject_cast<QStackedWidget *>(parent);
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0) {
            tabs->setCurrentWidget(w);
            QCoreApplication::processEvents();
        }
    }
    if (Control->isEnabled()) // disabled when the control or one of its parents is
        Control->setFocus(Qt::OtherFocusReason);
}

// --- status, trace, logbook -----------------------------------------------------------------

void TfoAbsBasis::SetStatusText(const QString &Text, int Index)
{
    // An index without a panel is ignored.
    if (Index < 0 || Index >= m_panels.size())
        return;
    QLabel *panel = m_panels[Index];
    panel->setText(TranslateText(Text));
    // The panels after the first keep their width unless a text needs more; then the panel
    // grows to show it whole (the first panel takes what the others leave).
    if (Index > 0) {
        // Text width plus frame and margin on both sides and 8 pixels to spare. The panel only
        // grows here; a shorter text later does not shrink it.
        const int needed = panel->fontMetrics().horizontalAdvance(panel->text()) +
                           2 * panel->frameWidth() + 2 * panel->margin() + 8;
        if (needed > panel->width())
            panel->setFixedWidth(needed);
    }
    // Paints at once instead of waiting for the event loop, so a text set during long work can be
    // seen.
    StatusBar->repaint();
}

QString TfoAbsBasis::StatusText(int Index) const
{
    return Index >= 0 && Index < m_panels.size() ? m_panels[Index]->text() : QString();
}

void TfoAbsBasis::Debug(const QString &Text, int Kind) const
{
    WriteDebug(Text, std::uint8_t(Kind), TDebugSender::Named(FormularName()));
}

bool TfoAbsBasis::IsDialogMode() const
{
    // Unattended runs count as non-dialog, and ApplicationException then writes to the trace
    // instead of opening a message box.
    return !RecSystemEinstellungen.Unbeaufsichtigt;
}

void TfoAbsBasis::WriteLogbuch(const QString &Bereich, const QString &Meldung, int Stufe)
{
    // Without a tenant the row is written for tenant 0. The result is dropped, so a row that could
    // not be written goes unnoticed by the caller.
    WriteLogbuchEintrag(Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer, Stufe, Meldung,
                        Bereich);
}

bool TfoAbsBasis::IsIntervallAbgelaufen(std::uint32_t Millisekunden, bool MessagesVerarbeiten)
{
    const std::uint32_t now = TickCount();
    // Unsigned subtraction stays right when the counter wraps: a last tick of 4294967290 and a
    // current one of 5 give 11. The interval counts as over only when more than Millisekunden have
    // passed.
    if (std::uint32_t(now - LetzterIntervallTick) <= Millisekunden)
        return false;
    if (MessagesVerarbeiten)
        QCoreApplication::processEvents();
    // The tick is read again, so time spent processing events does not count towards the next
    // interval.
    LetzterIntervallTick = TickCount();
    return true;
}

void TfoAbsBasis::ExitProgramm(QWidget *Fenster, bool quitProgram, int Code)
{
    // A handler replaces the default behaviour completely; nothing below runs then.
    if (OnExitProgramm) {
        OnExitProgramm(Fenster, quitProgram, Code);
        return;
    }
    Debug(QStringLiteral("ExitProgramm %1").arg(Code), DebugInfo);
    // Both calls are queued, so the caller's code finishes before the program quits or the window
    // closes. Without quitProgram and without a window nothing happens.
    if (quitProgram)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    else if (Fenster)
        QMetaObject::invokeMethod(Fenster, &QWidget::close, Qt::QueuedConnection);
}

void TfoAbsBasis::ApplicationException(const QObject *Sender, const std::exception &E)
{
    ApplicationException(Sender, QString::fromLocal8Bit(E.what()),
                         reinterpret_cast<std::uintptr_t>(&E));
}

void TfoAbsBasis::ApplicationException(const QObject *Sender, const QString &Message,
                                       std::uintptr_t Address)
{
    // The logbook comes first, so the entry is written even if the message box stays open for
    // long. An error in here must not hide the one being reported.
    try {
        const QString sender =
            Sender ? QString::fromLatin1(Sender->metaObject()->className()) : QString();
        WriteLogbuch(QStringLiteral("ALLGEMEIN"), QStringLiteral("%1: %2").arg(sender, Message),
                     30);
    } catch (...) {
        // The logbook entry is best effort; the message below is what counts.
    }
    const QString text = ApplicationExceptionText(Message, Address);
    if (IsDialogMode())
        ShowMessageDialog(text, mtError, {mbOK});
    else
        Debug(text, DebugError);
}

// --- window state and saved control values ---------------------------------------------------

TObjPropertiesDatei *TfoAbsBasis::GetPropertiesDatei()
{
    // The store is created at first use and belongs to the window. The returned pointer is valid
    // until CloseProperties.
    if (!m_properties)
        m_properties = std::make_unique<TObjPropertiesDatei>();
    return m_properties.get();
}

// Pointers handed out by GetPropertiesDatei are dead after this; the next call there creates a new
// store.
void TfoAbsBasis::CloseProperties()
{
    m_properties.reset();
}

void TfoAbsBasis::LoadFormState(bool Aktiv)
{
    // Kept now because the destructor can no longer ask for the derived class's name.
    m_formular = QString::fromLatin1(metaObject()->className());
    FormStateAktiv = Aktiv;
    // A reduced edition stops here; FormShow reads its placement from the INI file instead.
    // FormStateAktiv is already set and later decides whether the destructor saves to the store.
    if (!Aktiv || !FormPlacementDatei(ExecutablePath).isEmpty())
        return;
    if (RecBenutzer.Benutzer.isEmpty() || RecSystemEinstellungen.SerialNo.isEmpty()) {
        ShowMessageDialog(
            QStringLiteral("Missing username/serialno for loading window position and state!"),
            mtError, {mbOK});
        return;
    }
    TObjPropertiesDatei *store = GetPropertiesDatei();
    // Without a stored row the window keeps its designed placement. The key of serial number,
    // user, component and form must match the one SaveFormState writes.
    if (!store->ReadProperty(RecSystemEinstellungen.SerialNo, RecBenutzer.Benutzer,
                             FormStateKomponente(), FormularName()))
        return;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without a screen the size is 0 by 0, so no rectangle with a width fits and at most the
    // stored state is applied.
    const QSize screenSize = screen ? screen->geometry().size() : QSize(0, 0);
    const FormStatePlacement p =
        PlacementFromRow(store->Rec, HasDialogBorder(this), WindowStateOf(this), screenSize.width(),
                         screenSize.height());
    if (p.SetState) {
        // Both flags are cleared first, so a stored normal state also takes a window out of
        // minimised or maximised. Other flags, such as full screen, are left alone.
        Qt::WindowStates states = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        if (p.WindowState == wsMinimized)
            states |= Qt::WindowMinimized;
        else if (p.WindowState == wsMaximized)
            states |= Qt::WindowMaximized;
        setWindowState(states);
    }
    if (p.SetPosition) {
        setAttribute(Qt::WA_Moved); // designed position: no centring on the parent
        // Makes FitIntoScreen start from the restored position instead of choosing a new one.
        m_placementRestored = true;
        move(p.Left, p.Top);
        if (p.SetSize)
            resize(p.Width, p.Height);
    }
    update();
}

// Writes one row per serial number, user and window class. The state is stored beside the normal
// rectangle, so a window closed while maximised opens maximised and still has its earlier size to
// return to.
void TfoAbsBasis::SaveFormState()
{
    if (RecBenutzer.Benutzer.isEmpty() || RecSystemEinstellungen.SerialNo.isEmpty()) {
        ShowMessageDialog(
            QStringLiteral("Missing username/serialno for saving window position and state!"),
            mtError, {mbOK});
        return;
    }
    TRecProperties row;
    TObjPropertiesDatei::InitProperty(row);
    row.SerialNo = RecSystemEinstellungen.SerialNo;
    row.Benutzer = RecBenutzer.Benutzer;
    row.Formular = FormularName();
    row.Komponente = FormStateKomponente();
    // The normal placement is kept also while the window is maximised.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : QRect(pos(), size());
    row.VTop = normal.top();
    row.VLeft = normal.left();
    row.VWidth = normal.width();
    row.VHeight = normal.height();
    row.VWindowState = WindowStateOf(this);
    GetPropertiesDatei()->WriteProperty(row);
}

namespace {

/**
 * A reduced edition has no database: its windows keep their values in the program's own
 * settings file (the one of the window placement), one section per window and user.
 */
QString KeptValuesSection(const QString &formular, const QString &benutzer)
{
    // For a window class TfoAbsDatenExport and the user ADMIN the section is
    // "TfoAbsDatenExport.Werte.ADMIN"; without a user the last part and its dot are left out.
    return formular + QStringLiteral(".Werte") +
           (benutzer.isEmpty() ? QString() : QLatin1Char('.') + benutzer);
}

} // namespace

void TfoAbsBasis::LoadProperties()
{
    // Derived windows hook in before and after the restore. AfterPropertiesLoaded is called on
    // both paths, so follow-up work there can rely on the controls already holding their values.
    BeforePropertiesLoaded();
    const QString formular = FormularName();
    const QString eigeneDatei = FormPlacementDatei(ExecutablePath);
    if (!eigeneDatei.isEmpty()) {
        QSettings ini(eigeneDatei, QSettings::IniFormat);
        ini.beginGroup(KeptValuesSection(formular, RecBenutzer.Benutzer));
        for (QWidget *w : findChildren<QWidget *>()) {
            // The object name is the key of the value, so a marked control without a name cannot
            // be restored.
            if (!IsSavePropertyMarked(w) || w->objectName().isEmpty())
                continue;
            const QString name = w->objectName();
            SavedControlValue value;
            // The integer entry stands for the whole set, because SaveProperties writes the four
            // entries of a control together.
            const bool found = ini.contains(name + QStringLiteral("_I"));
            if (found) {
                value.VString = ini.value(name + QStringLiteral("_S")).toString();
                value.VInteger = ini.value(name + QStringLiteral("_I")).toInt();
                value.VDouble = ini.value(name + QStringLiteral("_D")).toDouble();
                value.VBoolean = ini.value(name + QStringLiteral("_B")).toBool();
            }
            // A null pointer tells RestoreControlValue that nothing is stored for this control.
            RestoreControlValue(w, found ? &value : nullptr);
        }
        AfterPropertiesLoaded();
        return;
    }
    TObjPropertiesDatei *store = GetPropertiesDatei();
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!IsSavePropertyMarked(w) || w->objectName().isEmpty())
            continue;
        SavedControlValue value;
        // Looked up by user, control and window with an empty serial number, unlike the placement
        // row, which is read with the serial number of the settings.
        const bool found =
            store->ReadProperty(QString(), RecBenutzer.Benutzer, w->objectName(), formular);
        if (found) {
            // The values are copied out because Rec belongs to the store and is used again for the
            // next control.
            value.VString = store->Rec.VString;
            value.VInteger = store->Rec.VInteger;
            value.VDouble = store->Rec.VDouble;
            value.VBoolean = store->Rec.VBoolean;
        }
        RestoreControlValue(w, found ? &value : nullptr);
    }
    AfterPropertiesLoaded();
}

void TfoAbsBasis::SaveProperties()
{
    // The wait cursor lasts until the method is left, on each of its return paths.
    const WaitCursor wait;
    const QString formular = FormularName();
    const QString eigeneDatei = FormPlacementDatei(ExecutablePath);
    if (!eigeneDatei.isEmpty()) {
        QSettings ini(eigeneDatei, QSettings::IniFormat);
        ini.beginGroup(KeptValuesSection(formular, RecBenutzer.Benutzer));
        for (QWidget *w : findChildren<QWidget *>()) {
            if (!IsSavePropertyMarked(w) || w->objectName().isEmpty())
                continue;
            // A control that offers no value is skipped, and whatever was stored for it before
            // remains.
            const std::optional<SavedControlValue> value = SaveControlValue(w);
            if (!value)
                continue;
            const QString name = w->objectName();
            ini.setValue(name + QStringLiteral("_S"), value->VString);
            ini.setValue(name + QStringLiteral("_I"), value->VInteger);
            ini.setValue(name + QStringLiteral("_D"), value->VDouble);
            ini.setValue(name + QStringLiteral("_B"), value->VBoolean);
        }
        return;
    }
    // Returns silently when the user or serial number is missing, where SaveFormState shows a
    // message.
    if (RecSystemEinstellungen.SerialNo.isEmpty() || RecBenutzer.Benutzer.isEmpty())
        return;
    TObjPropertiesDatei *store = GetPropertiesDatei();
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!IsSavePropertyMarked(w) || w->objectName().isEmpty())
            continue;
        const std::optional<SavedControlValue> value = SaveControlValue(w);
        if (!value)
            continue;
        TRecProperties row;
        TObjPropertiesDatei::InitProperty(row);
        row.Benutzer = RecBenutzer.Benutzer;
        row.Formular = formular;
        row.Komponente = w->objectName();
        row.VString = value->VString;
        row.VInteger = value->VInteger;
        row.VDouble = value->VDouble;
        row.VBoolean = value->VBoolean;
        store->WriteProperty(row);
    }
}

// --- show, close, keys -----------------------------------------------------------------------

void TfoAbsBasis::FormShow()
{
    // This block runs at the first show only. Later shows of the same window skip translation,
    // placement and restored values, so what the user changed in the meantime stays.
    if (!ErstmalsAngezeigt) {
        TranslateForm(this); // before the caption is kept and the hints are copied
        m_formular = QString::fromLatin1(metaObject()->className());
        // Translated once, when the whole window is built: under the keys of its ancestors'
        // controls and of its own class (C++ gives a base constructor only the base's class).
        TranslateForm(this);
        // The translated caption without the service mark; FormKeyDown builds the title from it.
        CaptionStart = windowTitle();
        const QString placementFile = FormPlacementDatei(ExecutablePath);
        if (!placementFile.isEmpty()) {
            QSettings ini(placementFile, QSettings::IniFormat);
            ini.beginGroup(objectName());
            // "Width" stands for a complete stored placement, as the destructor writes its five
            // entries together. Without it the designed placement remains.
            if (ini.contains(QStringLiteral("Width"))) {
                m_placementRestored = true;
                move(ini.value(QStringLiteral("Left")).toInt(),
                     ini.value(QStringLiteral("Top")).toInt());
                resize(ini.value(QStringLiteral("Width")).toInt(),
                       ini.value(QStringLiteral("Height")).toInt());
                // The rectangle is set before maximising, so the window has it to return to. A
                // stored minimised state is not applied, and such a window opens at normal size.
                if (ini.value(QStringLiteral("State")).toInt() == wsMaximized)
                    setWindowState(windowState() | Qt::WindowMaximized);
            }
        }
        // Hints of the controls show in status panel 0 when the mouse enters them.
        for (QWidget *w : findChildren<QWidget *>())
            if (w->statusTip().isEmpty() && !w->toolTip().isEmpty())
                w->setStatusTip(w->toolTip());
        // Controls with a popup menu show it by their cursor.
        ApplySubMenuCursor(this);
        if (LoadPropertiesAktiv) {
            try {
                LoadProperties();
            } catch (...) {
                // A window opens with its designed values when the stored ones cannot be read.
            }
        }
    }
    // Stays true until the destructor and permits saving there, while Angezeigt follows the
    // current show and is reset by FormClose.
    ErstmalsAngezeigt = true;
    Angezeigt = true;
}

// Control values are saved only for a window that was shown, since before the first show they are
// not yet the restored ones and would overwrite what is stored.
void TfoAbsBasis::FormClose()
{
    if (ErstmalsAngezeigt && SavePropertiesAktiv)
        SaveProperties();
    Angezeigt = false;
}

// Panels get their index from the order of these calls, and existing indices never move. The width
// is fixed at first; SetStatusText may widen any panel but the first.
QLabel *TfoAbsBasis::AddStatusPanel(int width, Qt::Alignment alignment)
{
    auto *panel = new QLabel(StatusBar);
    panel->setFixedWidth(width);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(alignment);
    StatusBar->addWidget(panel);
    m_panels << panel;
    return panel;
}

// A stretch factor can be given only on insertion, so the panel is taken out and put back at
// position 0. Removing hides it, hence the show().
void TfoAbsBasis::StretchFirstPanel()
{
    if (QLabel *first = m_panels.value(0)) {
        StatusBar->removeWidget(first);
        StatusBar->insertWidget(0, first, 1);
        first->show();
        ReleaseFirstPanelWidth();
    }
}

// Lifts the fixed width set by AddStatusPanel. With the Ignored policy a long text in this panel
// no longer asks for room, so it cannot force the window to become wider.
void TfoAbsBasis::ReleaseFirstPanelWidth()
{
    if (QLabel *first = m_panels.value(0)) {
        first->setMinimumWidth(0);
        first->setMaximumWidth(QWIDGETSIZE_MAX);
        first->setSizePolicy(QSizePolicy::Ignored, first->sizePolicy().verticalPolicy());
    }
}

void TfoAbsBasis::FormResize()
{
    // Entries are measured again for the new width.
    lbFehler->doItemsLayout();
}

// Show events can come more than once while the window is open, so the filter and FormShow are
// guarded by their flags. FormShow must precede FitIntoScreen, because it restores the placement
// that is to be fitted.
void TfoAbsBasis::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_filterInstalled) {
        qApp->installEventFilter(this);
        m_filterInstalled = true;
    }
    if (!Angezeigt)
        FormShow();
    FitIntoScreen();
    // Now that the window is laid out, the error list gets its height (or stays collapsed).
    if (m_fehlerCollapsed)
        CollapseFehlerliste();
    else
        OpenFehlerliste();
}

namespace {

/** The frame the window system draws around a window: its own once known, else another's. */
QMargins FrameOf(const QWidget *window)
{
    // Null margins mean that the window system has not reported a frame yet. The frame of another
    // visible window then serves as the estimate, and AssumedWindowFrame is the last resort.
    if (const QWindow *handle = window->windowHandle()) {
        const QMargins own = handle->frameMargins();
        if (!own.isNull())
            return own;
    }
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->windowHandle())
            continue;
        const QMargins frame = other->windowHandle()->frameMargins();
        if (!frame.isNull())
            return frame;
    }
    return AssumedWindowFrame();
}

/** The parent's window, when it is on the screen. */
QWidget *ShownParentWindow(const QWidget *window)
{
    QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return parent && parent->isVisible() && !parent->isMinimized() ? parent : nullptr;
}

} // namespace

// Collects sizes, frame and screen area and leaves the arithmetic to FitWindow. Maximised,
// minimised and full-screen windows are skipped because their geometry belongs to the window
// system.
void TfoAbsBasis::FitIntoScreen()
{
    if (!isWindow() ||
        windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    // A child window opens on the screen of its visible parent; with a hidden or minimised parent
    // its own screen counts.
    const QWidget *parentWindow = ShownParentWindow(this);
    const QScreen *screen = parentWindow ? parentWindow->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    WindowFitInput input;
    input.area = screen->availableGeometry();
    input.frame = FrameOf(this);
    input.size = size();
    // The least room of the controls shows their values uncut (a label's least width is its
    // text's); what a window designs beyond it stays its own.
    input.minimum = minimumSize();
    if (layout())
        input.minimum = input.minimum.expandedTo(layout()->totalMinimumSize());
    input.need = input.minimum;
    input.maximum = maximumSize();
    if (parentWindow)
        input.parentFrame = parentWindow->frameGeometry();
    // Only a position that was restored, or that a previous show has settled, is passed on as one
    // to keep.
    if (m_placementRestored)
        input.restored = pos();
    ApplyFit(FitWindow(input));
    setAttribute(Qt::WA_Moved); // placed: Qt centres it no more
    m_placementRestored = true; // shown again, it stays where the user left it
    // The window system tells the real frame only once the window is on the screen.
    QTimer::singleShot(250, this, &TfoAbsBasis::KeepFrameOnScreen);
}

// Second pass, run a quarter of a second after the show with the real frame margins. It acts only
// if the framed window sticks out of the available area. The timer is bound to the window, so
// nothing is called once the window is destroyed.
void TfoAbsBasis::KeepFrameOnScreen()
{
    if (!isVisible() ||
        windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect outer = frameGeometry();
    if (area.contains(outer))
        return;
    WindowFitInput input;
    input.area = area;
    input.frame = FrameOf(this);
    input.size = size();
    input.need = size();
    input.minimum = minimumSize();
    input.maximum = maximumSize();
    // The frame's corner and not the client area's, because that is what move() expects in
    // ApplyFit.
    input.restored = outer.topLeft();
    ApplyFit(FitWindow(input));
}

// The order is needed: the content must be able to scroll and the minimum must be lowered before
// resize(), which never goes below the minimum size. Moving comes last, when the size is settled.
void TfoAbsBasis::ApplyFit(const WindowFit &fit)
{
    if (fit.scroll)
        ScrollContent();
    // A designed minimum larger than the screen gives way to the screen.
    if (minimumSize() != minimumSize().boundedTo(fit.size))
        setMinimumSize(minimumSize().boundedTo(fit.size));
    if (fit.size != size())
        resize(fit.size);
    // pos() is the frame's corner.
    if (fit.position != pos())
        move(fit.position);
}

// Puts the middle part of the window into a scroll area, while the button panel and status bar
// stay in view. It happens once; later calls, or a layout that does not hold paBasis directly,
// change nothing.
void TfoAbsBasis::ScrollContent()
{
    auto *box = qobject_cast<QBoxLayout *>(layout());
    if (m_scroll || !box || box->indexOf(paBasis) < 0)
        return;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("paBasisScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // replaceWidget returns the old layout item, which the caller has to delete; the widget itself
    // lives on. setWidget then makes the scroll area its owner, and paBasis remains a descendant
    // of this window.
    delete box->replaceWidget(paBasis, m_scroll);
    m_scroll->setWidget(paBasis);
}

// accept() and reject() of a QDialog both end here, so the values are saved however the dialog is
// closed. FormClose runs while the window is still up, and Angezeigt keeps a repeated call from
// saving twice. The filter is installed again by the next show.
void TfoAbsBasis::done(int result)
{
    if (Angezeigt)
        FormClose();
    if (m_filterInstalled) {
        qApp->removeEventFilter(this);
        m_filterInstalled = false;
    }
    QDialog::done(result);
}

void TfoAbsBasis::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

bool TfoAbsBasis::eventFilter(QObject *watched, QEvent *event)
{
    // The form sees the keys of its controls first and shows the hint of the control under the
    // mouse in status panel 0.
    auto *widget = qobject_cast<QWidget *>(watched);
    // The filter sits on the application and sees events of other windows too; this test lets only
    // the form and its descendants through.
    if (widget && (widget == this || isAncestorOf(widget))) {
        // A key is seen once: at the control that has the focus (or the form itself), not
        // again while it travels up to the parents.
        const QWidget *focus = QApplication::focusWidget();
        const bool receiver = widget == focus || (widget == this && !isAncestorOf(focus));
        if (event->type() == QEvent::KeyPress && receiver)
            FormKeyDown(static_cast<QKeyEvent *>(event));
        else if (event->type() == QEvent::Enter && widget != this && widget->isEnabled() &&
                 !widget->statusTip().isEmpty())
            m_panels[0]->setText(widget->statusTip());
    }
    // The event is not consumed, so the control still receives the key after FormKeyDown has seen
    // it.
    return QDialog::eventFilter(watched, event);
}

// Marks controls for LoadProperties and SaveProperties. Controls that implement SavedValueControl
// keep the mark themselves, plain Qt widgets carry it as a dynamic property, and null pointers are
// skipped.
void KeepPerUser(std::initializer_list<QWidget *> controls)
{
    for (QWidget *w : controls) {
        if (auto *eigen = dynamic_cast<SavedValueControl *>(w))
            eigen->SetSaveProperty(true);
        else if (w)
            w->setProperty("SaveProperty", true);
    }
}

// Sets the property by which keyPressEvent finds the button for Esc.
void MarkCancelButton(QAbstractButton *button)
{
    if (button)
        button->setProperty("cancelButton", true);
}

void TfoAbsBasis::keyPressEvent(QKeyEvent *event)
{
    // Esc presses the window's cancel button, when it has one that can be pressed now; it
    // never closes a window past its own buttons.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepted and never passed to QDialog, whose own handling of Esc would reject the dialog.
        // Without a usable cancel button the key therefore does nothing.
        event->accept();
        for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
            // The window test leaves out buttons of dialogs that are children of this one. The
            // first button that meets all conditions is pressed, and the search ends there.
            if (button->window() == this && button->property("cancelButton").toBool() &&
                button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfoAbsBasis::FormKeyDown(QKeyEvent *event)
{
    // Ctrl+Alt+S asks for the service password while the mode is off. Shift may be held as well,
    // since only Ctrl and Alt are compared. Once on, nothing here switches the mode off.
    if (!ServiceModus && event->key() == Qt::Key_S &&
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ==
            (Qt::ControlModifier | Qt::AltModifier))
        ServiceModus = ShowServicePasswort();
    // The title is rebuilt from CaptionStart with each key, so "Liste" becomes "Liste*" and the
    // marks cannot pile up.
    setWindowTitle(CaptionStart + (ServiceModus ? QStringLiteral("*") : QString()));
}

// The leading :: picks the free function; without it the name would mean this method itself. The
// user is copied into the callback, which needs nothing from the window to test a password.
bool TfoAbsBasis::ShowServicePasswort()
{
    const QString benutzer = RecBenutzer.Benutzer;
    return ::ShowServicePasswort(this, [benutzer](const QString &passwort) {
        return ServicePasswortPasst(benutzer, passwort);
    });
}

// --- database supervisor ----------------------------------------------------------------------

void TfoAbsBasis::EnableSupervisor()
{
    Debug(QStringLiteral("procedure EnableSupervisor"), DebugInfo);
    ThSupervisor *supervisor = GetSupervisor();
    // The callbacks are kept by the supervisor and may outlive the window; the QPointer turns null
    // when the window is gone, and they then do nothing.
    QPointer<TfoAbsBasis> self(this);
    // The suspend callback comes in the window thread; the resume callback from the thread that
    // serves the connection: the icon is restored in the window thread.
    supervisor->SetOnQuerySuspend([self] {
        if (self)
            self->SupervisorLock();
    });
    supervisor->SetOnQueryResume([self] {
        if (self)
            QMetaObject::invokeMethod(self.data(), &TfoAbsBasis::SupervisorUnlock,
                                      Qt::QueuedConnection);
    });
    // The name is fixed at this moment: the callback returns the copy, not the user signed in
    // later.
    const QString user = GetSupervisorUser();
    supervisor->SetOnGetStatusText([user] { return user; });
    StartSupervisor();
    m_supervisorEnabled = true;
    Debug(QStringLiteral("Supervisor is enabled"), DebugInfo);
}

// The callbacks are taken away before the supervisor stops, so stopping it cannot reach the window
// any more. The destructor relies on the flag to call this only while the supervisor is enabled.
void TfoAbsBasis::DisableSupervisor()
{
    ThSupervisor *supervisor = GetSupervisor();
    supervisor->SetOnQuerySuspend({});
    supervisor->SetOnQueryResume({});
    StopSupervisor();
    m_supervisorEnabled = false;
    Debug(QStringLiteral("Supervisor is disabled"), DebugInfo);
}

// The icon is stored only if none is held yet. A second suspend without a resume in between would
// otherwise keep the icon with the lock as the one to restore.
void TfoAbsBasis::SupervisorLock()
{
    if (!m_gespeichertesIcon)
        m_gespeichertesIcon = QApplication::windowIcon();
    QApplication::setWindowIcon(CombineIcons(SupervisorLockIcon(), *m_gespeichertesIcon));
}

// A resume without a preceding lock has no icon to restore and leaves the current one. Resetting
// the stored icon lets the next lock take a fresh copy.
void TfoAbsBasis::SupervisorUnlock()
{
    if (!m_gespeichertesIcon)
        return;
    QApplication::setWindowIcon(*m_gespeichertesIcon);
    m_gespeichertesIcon.reset();
}

QString TfoAbsBasis::GetSupervisorUser() const
{
    return RecBenutzer.Benutzer;
}

QString TfoAbsBasis::GetSupervisorAddress() const
{
    // The station is where this program's supervisor really answers: its port and the address
    // it listens on (loopback unless the settings name another; the machine's network address
    // when it listens on all). Without a running supervisor the program answers nowhere.
    const int port = THvbQuery::SupervisorPort();
    if (port <= 0)
        return QString();
    const QHostAddress listen = GetSupervisor()->ListenAddress();
    QString address = listen.toString();
    // A wildcard means listening on all interfaces and is no address another station could connect
    // to, so the machine's own address is reported, or loopback when none is known.
    if (listen == QHostAddress::Any || listen == QHostAddress::AnyIPv4 ||
        listen == QHostAddress::AnyIPv6) {
        address = LocalIPAddress();
        if (address.isEmpty())
            address = QStringLiteral("127.0.0.1");
    }
    return address + QLatin1Char(':') + QString::number(port);
}

// ---------------------------------------------------------------------------------------------

TfoAbsCustomSub::TfoAbsCustomSub(QWidget *parent) : TfoAbsCustomSub(WindowSession(), parent) {}

// The base constructor has already built the close button; only its hint changes, because closing
// such a form does not end the application.
TfoAbsCustomSub::TfoAbsCustomSub(const WindowSession &session, QWidget *parent)
    : TfoAbsCustom(session, parent)
{
    bbClose->setToolTip(QStringLiteral("Formular schließen"));
}

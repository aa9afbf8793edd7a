/*
 * Lists the terminals, starts recalls at once or by schedule and collects their messages on a
 * second page. The constructor builds the widgets; InitFinished opens the database, lets
 * InitAnzeige create m_abruf and connect the start buttons, and closes it again. StarteAbruf locks
 * the window and hands control to m_abruf, which calls back for a job per terminal, for changed
 * rows, for messages and for the schedule window. While m_laeuft is set the window refuses to
 * close. Grid rows and m_abruf->Terminals() share one order.
 */
#include "fo_DROVANA_TAMain.h"

#include "Upproxgg.h"
#include "fo_DROVANA_TAFirmwareCheck.h"
#include "fo_DROVANA_TALogEntryViewer.h"
#include "fo_DROVANA_TAScheduler.h"
#include "fo_DROVANA_TATransStatus.h"
#include "schedule.h"
#include "transabruf.h"
#include "transdataspeed.h"
#include "transfiles.h"
#include "transftpserver.h"
#include "transvdodt.h"

#include "fo_AbsDMBasis.h"
#include "serviceclient.h"
#include "skins.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "upcursor.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

QString Tr(const char *german)
{
    return TranslateText(german);
}

// Nine past seven on 5 March gives "05.03 07:09" with mitTag and "07:09" without; year and seconds
// are dropped.
QString Zeit(TDateTime t, bool mitTag)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(t, y, mo, d, h, mi, s, ms);
    const QString zeit =
        QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0'));
    if (!mitTag)
        return zeit;
    return QStringLiteral("%1.%2 ")
               .arg(d, 2, 10, QLatin1Char('0'))
               .arg(mo, 2, 10, QLatin1Char('0')) +
           zeit;
}

// Without Qt::ItemIsUserCheckable a single click does not toggle a box; the marks are changed in
// code, such as gdTerminalDblClick.
QTableWidgetItem *Zelle(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Must match the order of the header labels that buildWindow sets for gdTerminal.
constexpr int SpalteLetzterAbruf = 2;
constexpr int SpalteAuswahl = 3;
constexpr int SpalteInit = 4;

/**
 * The mouse over the column of a grid that opens a popup menu: the given cursor over that
 * column only, the default cursor elsewhere; the right button released there opens the menu at
 * that point.
 */
class SpaltenPopup : public QObject
{
public:
    // The grid is the parent, so filter and grid end together and m_grid stays valid.
    SpaltenPopup(QTableWidget *grid, int spalte, QMenu *menu)
        : QObject(grid), m_grid(grid), m_spalte(spalte), m_menu(menu)
    {
        // Without tracking, move events arrive just while a button is held, and the cursor would
        // not change on plain hovering.
        grid->viewport()->setMouseTracking(true);
        // Mouse events of an item view go to its viewport, not to the grid widget itself.
        grid->viewport()->installEventFilter(this);
    }

    void SetCursor(const QCursor &cursor) { m_cursor = cursor; }

protected:
    // Returns false on every path, so the grid still handles each event itself, double clicks
    // included.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        QWidget *viewport = m_grid->viewport();
        if (watched != viewport)
            return false;
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
            const auto *maus = static_cast<QMouseEvent *>(event);
            const QPoint p = maus->position().toPoint();
            // columnAt gives -1 to the right of the last column, which matches no popup column.
            // The height is not looked at, so the empty area below the rows counts as part of the
            // column.
            const bool inSpalte = m_grid->columnAt(p.x()) == m_spalte;
            if (inSpalte && m_cursor)
                viewport->setCursor(*m_cursor);
            else
                viewport->unsetCursor();
            if (event->type() == QEvent::MouseButtonRelease && maus->button() == Qt::RightButton &&
                inSpalte)
                m_menu->popup(viewport->mapToGlobal(p));
        } else if (event->type() == QEvent::Leave)
            viewport->unsetCursor();
        return false;
    }

private:
    QTableWidget *m_grid;
    int m_spalte;
    QMenu *m_menu;
    // Empty until SetCursor is called; the menu works without it, with the default cursor.
    std::optional<QCursor> m_cursor;
};

} // namespace

// An empty programDir means the folder of the running program. The database is not opened here but
// in InitFinished, since user and tenant may still be replaced by what the main program sends.
TfoDROVANA_TAMain::TfoDROVANA_TAMain(TfoAbsDMBasis *dm, const QString &programDir,
                                     const QStringList &arguments, QWidget *parent)
    : TfoAbsCustomRPC(ProgrammId, parent), m_dm(dm),
      m_programDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir),
      m_argumente(arguments)
{
    setObjectName(QStringLiteral("foDROVANA_TAMain"));
    setWindowTitle(QStringLiteral("DRO|VANA Datentransfer [80000]"));
    // What holds while the main program has pushed nothing.
    SetBenutzer(QStringLiteral("SYS999"));
    SetMandant(2);
    SetDatabaseType(0);
    SetProgramId(ProgrammId);
    SetDatabaseName(QStringLiteral("(vom Hauptprogramm)"));
    m_skins = std::make_unique<SkinManager>();
    buildWindow();
    resize(800, 500);
}

TfoDROVANA_TAMain::~TfoDROVANA_TAMain()
{
    // The window's place is saved in the database, which is closed while the program waits.
    if (FormStateAktiv && m_datenbankOffen) {
        // InitFinished has closed the connection long before, so saving needs a fresh open, paired
        // with its own close.
        if (OeffneDatenbank()) {
            SaveFormState();
            SchliesseDatenbank();
        }
        // Cleared after a failed open as well, so the flag asks for no further save.
        FormStateAktiv = false;
    }
    // Tell the main program before the data module and the windows go.
    NotifyTerminate();
}

// Creates menus, both pages and the handlers that do not need loaded terminals. Handlers reaching
// for m_abruf test it first, because it does not exist until InitAnzeige. The start buttons get
// their handlers there.
void TfoDROVANA_TAMain::buildWindow()
{
    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("mmHauptmenu"));
    meDatei = menu->addMenu(Tr("&Datei"));
    meBeenden = meDatei->addAction(Tr("B&eenden"));
    meBeenden->setObjectName(QStringLiteral("meBeenden"));
    meBeenden->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
    connect(meBeenden, &QAction::triggered, this, [this] { close(); });
    // "Bearbeiten" and the settings entry are part of the menu but not offered.
    meBearbeiten = menu->addMenu(Tr("&Bearbeiten"));
    meBearbeiten->setObjectName(QStringLiteral("meBearbeiten"));
    // A menu in a menu bar is hidden through its action, not through the menu widget.
    meBearbeiten->menuAction()->setVisible(false);
    meOptionen = menu->addMenu(Tr("&Optionen"));
    meEinstellungen = meOptionen->addAction(Tr("&Einstellungen"));
    meEinstellungen->setObjectName(QStringLiteral("meEinstellungen"));
    meEinstellungen->setVisible(false);
    meTransferumfangSpeichern = meOptionen->addAction(Tr("Transferumfang &speichern"));
    meTransferumfangSpeichern->setObjectName(QStringLiteral("meTransferumfangSpeichern"));
    meTerminalauswahlSpeichern = meOptionen->addAction(Tr("Terminalaus&wahl speichern"));
    meTerminalauswahlSpeichern->setObjectName(QStringLiteral("meTerminalauswahlspeichern"));
    meFirmwareCheck = meOptionen->addAction(Tr("Firmwareaktualisierung"));
    meFirmwareCheck->setObjectName(QStringLiteral("meFirmwareCheck"));
    // InitAnzeige enables it if a VDO download terminal is listed.
    meFirmwareCheck->setEnabled(false);
    connect(meTransferumfangSpeichern, &QAction::triggered, this, [this] {
        if (m_abruf)
            m_abruf->saveTransferScope();
    });
    connect(meTerminalauswahlSpeichern, &QAction::triggered, this, [this] {
        if (m_abruf)
            m_abruf->SpeichereTerminalauswahl();
    });

    nbDatenabruf = new QTabWidget(paDaten);
    nbDatenabruf->setObjectName(QStringLiteral("nbDatenabruf"));
    auto *seite1 = new QWidget;
    auto *seite2 = new QWidget;
    nbDatenabruf->addTab(seite1, Tr("Transferumfang"));
    nbDatenabruf->addTab(seite2, Tr("Fehlerprotokoll"));

    // Each start button begins disabled and waits for UpdateButtons. The window is the parent just
    // for the moment; adding the button to the layout of its group moves it into that box.
    const auto knopf = [this](const char *name, const char *text) {
        auto *b = new QPushButton(Tr(text), this);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(false);
        return b;
    };
    // A group of the first page, its controls above each other.
    const auto gruppe = [seite1](const char *name, const char *title,
                                 std::initializer_list<QWidget *> controls) {
        auto *box = new QGroupBox(Tr(title), seite1);
        box->setObjectName(QLatin1String(name));
        auto *layout = new QVBoxLayout(box);
        for (QWidget *control : controls)
            layout->addWidget(control);
        return box;
    };
    bbEinzelSofortAbruf = knopf("bbEinzelSofortAbruf", "Sofortabruf");
    bbEinzelZeitAbruf = knopf("bbEinzelZeitAbruf", "Zeitabruf");
    gbEinzelAbruf =
        gruppe("gbEinzelAbruf", "einzelne Terminals", {bbEinzelSofortAbruf, bbEinzelZeitAbruf});
    bbAlleSofortAbruf = knopf("bbAlleSofortAbruf", "Sofortabruf");
    bbAlleZeitAbruf = knopf("bbAlleZeitAbruf", "Zeitabruf");
    gbAlleAbruf = gruppe("gbAlleAbruf", "alle Terminals", {bbAlleSofortAbruf, bbAlleZeitAbruf});
    cbEmpfangeArchivdateien = new QCheckBox(Tr("Archivdateien"), this);
    cbEmpfangeArchivdateien->setObjectName(QStringLiteral("cbEmpfangeArchivdateien"));
    cbSendeWhitelist = new QCheckBox(Tr("Zulassung"), this);
    cbSendeWhitelist->setObjectName(QStringLiteral("cbSendeWhitelist"));
    gbUmfAbruf =
        gruppe("gbUmfAbruf", "Transferumfang", {cbEmpfangeArchivdateien, cbSendeWhitelist});
    // Connected to clicked, which setChecked does not emit, so the initial values set by
    // InitAnzeige do not run this handler. Both values are passed on whichever box was clicked.
    for (QCheckBox *cb : {cbEmpfangeArchivdateien, cbSendeWhitelist})
        connect(cb, &QCheckBox::clicked, this, [this] {
            if (m_abruf) {
                m_abruf->SetArchiv(cbEmpfangeArchivdateien->isChecked());
                m_abruf->SetWhitelist(cbSendeWhitelist->isChecked());
            }
            UpdateButtons();
        });

    gdTerminal = new QTableWidget(0, 5, seite1);
    gdTerminal->setObjectName(QStringLiteral("gdTerminal"));
    gdTerminal->setHorizontalHeaderLabels(
        {Tr("Terminal"), Tr("Bezeichnung"), Tr("letzter Abruf"), Tr("Auswahl"), Tr("Init")});
    const int breiten[] = {98, 212, 87, 54, 54};
    for (int c = 0; c < 5; ++c)
        gdTerminal->setColumnWidth(
            c, std::max(breiten[c], gdTerminal->horizontalHeader()->sectionSizeHint(c)));
    gdTerminal->verticalHeader()->hide();
    gdTerminal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(gdTerminal, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { gdTerminalDblClick(row, column); });
    puAbruf = new QMenu(this);
    puAbruf->setObjectName(QStringLiteral("puAbruf"));
    // Captured by value in the two connections below, since this local is gone when the menu is
    // used. The marks are changed in m_abruf first and then each row is redrawn from there.
    const auto markiere = [this](bool on) {
        if (!m_abruf)
            return;
        m_abruf->MarkiereAlle(on);
        for (const TTermInfos &info : m_abruf->Terminals())
            showTerminal(info);
        UpdateButtons();
    };
    connect(puAbruf->addAction(Tr("&alle markieren")), &QAction::triggered, this,
            [markiere] { markiere(true); });
    connect(puAbruf->addAction(Tr("alle &demarkieren")), &QAction::triggered, this,
            [markiere] { markiere(false); });
    // Needs no deletion here, the grid owns it; InitAnzeige may give it a cursor later.
    m_auswahlPopup = new SpaltenPopup(gdTerminal, SpalteAuswahl, puAbruf);

    auto *knoepfe = new QVBoxLayout;
    knoepfe->addWidget(gbEinzelAbruf);
    knoepfe->addWidget(gbAlleAbruf);
    knoepfe->addWidget(gbUmfAbruf);
    knoepfe->addStretch();
    auto *s1 = new QHBoxLayout(seite1);
    s1->addWidget(gdTerminal, 1);
    s1->addLayout(knoepfe);

    sgProtokoll = new QTableWidget(0, 3, seite2);
    sgProtokoll->setObjectName(QStringLiteral("sgProtokoll"));
    sgProtokoll->setHorizontalHeaderLabels({Tr("Terminal"), Tr("Zeit"), Tr("Meldung")});
    sgProtokoll->setColumnWidth(0, 96);
    sgProtokoll->setColumnWidth(1, 48);
    sgProtokoll->horizontalHeader()->setStretchLastSection(true);
    sgProtokoll->horizontalHeader()->setMinimumSectionSize(48);
    sgProtokoll->verticalHeader()->hide();
    sgProtokoll->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgProtokoll->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgProtokoll->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgProtokoll, &QTableWidget::cellDoubleClicked, this, [this] { showProtocol(true); });
    puProtokoll = new QMenu(this);
    puProtokoll->setObjectName(QStringLiteral("puProtokoll"));
    connect(puProtokoll->addAction(Tr("&Zeile Anzeigen")), &QAction::triggered, this,
            [this] { showProtocol(true); });
    connect(puProtokoll->addAction(Tr("&Protokoll Anzeigen")), &QAction::triggered, this,
            [this] { showProtocol(false); });
    connect(puProtokoll->addAction(Tr("Protokoll &leeren")), &QAction::triggered, this,
            [this] { sgProtokoll->setRowCount(0); });
    // For a scroll area the signal gives the point in viewport coordinates, hence the mapping
    // through the viewport; mapping through the table would be off by the height of the header.
    connect(sgProtokoll, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        puProtokoll->popup(sgProtokoll->viewport()->mapToGlobal(p));
    });
    (new QVBoxLayout(seite2))->addWidget(sgProtokoll);

    // A box layout already present on paDaten is reused, as a widget takes just one. The menu bar
    // is attached to that layout and so sits above the pages.
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    layout->setMenuBar(menu);
    layout->addWidget(nbDatenabruf);
}

// May be called before or after the terminals are loaded: an existing m_abruf gets the clock at
// once, a later one receives it in InitAnzeige. The tick is read when a schedule window opens.
void TfoDROVANA_TAMain::SetZeitplan(std::function<TDateTime()> uhr, int taktMs)
{
    m_uhr = std::move(uhr);
    m_takt = taktMs;
    if (m_abruf)
        m_abruf->SetUhr(m_uhr);
}

// The order matters: the window's place and the terminal list need the open database, the firmware
// hint needs the loaded list, and an automatic start comes last.
void TfoDROVANA_TAMain::InitFinished()
{
    TfoAbsCustomRPC::InitFinished();
    // Remembers that the open succeeded, not that a connection exists now; the destructor uses it
    // to decide whether saving is worth another open.
    m_datenbankOffen = OeffneDatenbank();
    if (!m_datenbankOffen)
        return;
    // The place is read while the connection is surely open (the terminal list closes it).
    LoadFormState(true);
    const bool ok = InitAnzeige();
    SchliesseDatenbank();
    // The connection is given back before the window closes, so a failed load leaves none behind.
    if (!ok) {
        close();
        return;
    }
    // m_abruf is set here, since InitAnzeige returned true.
    if (m_abruf->VdoTerminalGelistet())
        PruefeFirmwareVersion();
    // The start after "/Autostart" waits for the main program's pushes: they are done now.
    for (const QString &a : m_argumente)
        if (a.compare(QLatin1String("/Autostart"), Qt::CaseInsensitive) == 0) {
            // Queued, so the run starts from the event loop after InitFinished has returned and
            // not inside it. It starts the timed recall of all terminals without the question that
            // the button asks.
            QMetaObject::invokeMethod(
                this, [this] { StarteAbruf(TAbrufModus::AlleZeit); }, Qt::QueuedConnection);
            // One start is enough, even if the argument is given twice.
            break;
        }
}

// Opens the connection, then loads the user and the rights for it. After true the caller has to
// call SchliesseDatenbank; false means the open failed or was not tried.
bool TfoDROVANA_TAMain::OeffneDatenbank()
{
    if (!m_dm)
        return false;
    // Only inside an installation; the database parameters come from the suite's settings
    // file, as the main program's do, and the database name it pushed is not used. The main
    // program has checked and brought the database up to date already: it is only opened.
    if (!SideProgramInstallationPresent(m_programDir))
        return false;
    const TRecSystemEinstellungen settings = ReadSideProgramSettings();
    // Log user, log tenant and settings are handed over before ConfigDatabase and OpenDatabase,
    // which come after them in this order.
    m_dm->LogbuchMandant = GetMandant();
    m_dm->LogbuchBenutzer = GetBenutzer();
    m_dm->SetSystemEinstellungen(settings);
    m_dm->ConfigDatabase();
    if (!m_dm->OpenDatabase())
        return false;
    m_dm->StartTransactionIfNone();
    SetSystemSettings(settings);
    tuBenutzer benutzer(m_dm->Connection());
    // The name is searched in upper case, so "sys999" and "SYS999" find the same record. An id of
    // 0 or less means no such user: the rights are then loaded without one and no logged-in user
    // is set.
    const int id = benutzer.FindSatz({QStringLiteral("Benutzer")}, {GetBenutzer().toUpper()});
    m_rechte =
        LoadSideProgramRights(m_dm->Connection(), id > 0 ? &benutzer : nullptr, GetMandant());
    if (id > 0)
        SetLoggedInUser(benutzer.Rec);
    // A plain pointer into m_rechte is passed on, so m_rechte must stay alive, and the pointer has
    // to be set anew after each load that replaces it.
    SetRights(m_rechte.acl.get());
    SetAccessList(m_rechte.accessList);
    return true;
}

void TfoDROVANA_TAMain::SchliesseDatenbank()
{
    // No connection is held while the program waits.
    if (!m_dm)
        return;
    // Commit comes before closing, so that what was written during this opening, such as the
    // window's place, is stored.
    m_dm->CommitIfActive();
    m_dm->CloseDatabase();
}

// Loads the terminals, wires m_abruf to the window and fills the grid; the database must be open.
// It is meant to run once, as each further call would connect the buttons and the firmware entry
// again. On false m_abruf exists but the start buttons are still disabled, and InitFinished closes
// the window.
bool TfoDROVANA_TAMain::InitAnzeige()
{
    m_abruf = std::make_unique<TTransAbruf>(m_dm, GetMandant(), GetBenutzer(),
                                            RecSystemEinstellungen.DBPfad);
    m_abruf->SetUhr(m_uhr);
    QString fehler;
    SetStatusText(FillPlaceholders(Tr("S014 %s wird geöffnet"), {QStringLiteral("TERMINAL")}));
    const bool ok = m_abruf->Lade(&fehler);
    // Cleared before the result is looked at, so the text does not remain behind the error
    // message.
    SetStatusText(QString());
    if (!ok) {
        ShowUserMessage(fehler, mtError, {mbOK});
        return false;
    }
    // Without a service folder of its own the program looks for the services beside itself.
    const QString dienste = m_dienste.isEmpty() ? m_programDir : m_dienste;
    // The quotes keep a path with blanks together as one program name.
    const auto befehl = [dienste](const char *programm) {
        return QStringLiteral("\"%1\"").arg(QDir(dienste).filePath(QLatin1String(programm)));
    };
    m_status = std::make_unique<TfoDROVANA_TATransStatus>(this);
    TTransAbruf *abruf = m_abruf.get();
    // Builds the job that fits the terminal's type. The waiting time for the router is read from
    // the settings at each call, so a job gets the value of that moment. A type not handled below
    // yields a null pointer, and then the status window is left alone.
    m_abruf->SetJobFabrik(
        [this, abruf, befehl](const TRecTerminal &row,
                              ITransUmgebung *umgebung) -> std::unique_ptr<TTransMain> {
            std::unique_ptr<TTransMain> job;
            if (row.TerminalTyp == TerminalTyp::VdoDownloadterminal) {
                auto vdo = std::make_unique<TTransVDODT>(row, umgebung);
                vdo->SetServiceCommandLine(befehl(ServiceProgram::VdoDt));
                vdo->SetProgrammVerzeichnis(m_programDir);
                vdo->SetRouterwartezeit(abruf->TerminalEinstellungen().Routerwartezeit);
                job = std::move(vdo);
            } else if (row.TerminalTyp == TerminalTyp::DataSpeed) {
                auto station = std::make_unique<TTransDataSpeed>(row, umgebung);
                station->SetFtpCommandLine(befehl(ServiceProgram::Ftp));
                station->SetCtrlCommandLine(befehl(ServiceProgram::DSCtrl));
                station->SetProgrammVerzeichnis(m_programDir);
                station->SetRouterwartezeit(abruf->TerminalEinstellungen().Routerwartezeit);
                job = std::move(station);
            } else if (row.TerminalTyp == TerminalTyp::FtpServer) {
                auto ftp = std::make_unique<TTransFTPServer>(row, umgebung);
                ftp->SetServiceCommandLine(befehl(ServiceProgram::Ftp));
                job = std::move(ftp);
            }
            if (job) {
                // All jobs share one status window, so terminal and name are replaced before the
                // job can report anything.
                m_status->SetTerminal(row.Terminal);
                m_status->SetTerminalBez(row.TerminalBez);
                job->SetOnStatus([this](const QString &text) { m_status->SetStatus(text); });
                // The counters start at 0 with each job.
                const auto zaehler = [this](const TTransZaehler &z) {
                    m_status->SetSollArchivdateien(z.SollArchivdateien);
                    m_status->SetEmpfangeneArchivdateien(z.EmpfangeneArchivdateien);
                    m_status->SetSollZulassungen(z.SollZulassungen);
                    m_status->SetGesendeteZulassungen(z.GesendeteZulassungen);
                };
                // Called once by hand with zeros, otherwise the window would show the numbers of
                // the previous terminal until the new job reports.
                zaehler(TTransZaehler());
                job->SetOnZaehler(zaehler);
                // Made with the first job and kept for the later ones. The countdown works on a
                // reference to it, so it has to outlive the job.
                if (!m_routerGauge)
                    m_routerGauge = std::make_unique<TfoProxGauge>();
                job->SetRouterCountdown(RouterCountdownFenster(*m_routerGauge));
            }
            return job;
        });
    // From here on a run reports through these callbacks; they write straight into the widgets.
    m_abruf->SetOnProtokoll([this](const QString &terminal, const QStringList &lines) {
        ProtokollZeilen(terminal, lines);
    });
    m_abruf->SetOnAenderung([this](const TTermInfos &info) { showTerminal(info); });
    m_abruf->SetZeitplanAnzeige([this](THSchedule &plan) { ZeigeZeitplan(plan); });

    // Rows are added in the order of Terminals(). showTerminal and gdTerminalDblClick rely on it
    // when they turn a row into an entry and back, so the grid must not be sorted by itself.
    gdTerminal->setRowCount(0);
    for (const TTermInfos &info : m_abruf->Terminals()) {
        const int r = gdTerminal->rowCount();
        gdTerminal->insertRow(r);
        gdTerminal->setItem(r, 0, Zelle(info.Terminal));
        gdTerminal->setItem(r, 1, Zelle(info.TerminalBez));
        gdTerminal->setItem(r, SpalteLetzterAbruf, Zelle(QString()));
        auto *auswahl = Zelle(QString());
        auswahl->setCheckState(Qt::Unchecked);
        gdTerminal->setItem(r, SpalteAuswahl, auswahl);
        auto *init = Zelle(QString());
        // Just these two types get a box in the "Init" column; showTerminal and gdTerminalDblClick
        // test the same pair, so the cells of other types stay empty.
        if (info.Typ == TerminalTyp::DataSpeed || info.Typ == TerminalTyp::VdoDownloadterminal)
            init->setCheckState(Qt::Unchecked);
        gdTerminal->setItem(r, SpalteInit, init);
        showTerminal(info);
    }
    meFirmwareCheck->setEnabled(m_abruf->VdoTerminalGelistet());
    // The firmware window opens the database for each terminal itself, which fits because this
    // window holds no connection while it waits.
    connect(meFirmwareCheck, &QAction::triggered, this, [this, dienste] {
        TfoDROVANATAFirmwareCheck fenster(session(), m_abruf->Zeilen(), m_dm, GetMandant(),
                                          GetBenutzer(), m_programDir, dienste, this);
        fenster.Execute();
    });
    cbEmpfangeArchivdateien->setChecked(m_abruf->Archiv());
    cbSendeWhitelist->setChecked(m_abruf->Whitelist());
    // The start buttons are connected after loading, so a click always finds m_abruf. The recalls
    // of all terminals ask first; those of the marked ones start directly.
    connect(bbEinzelSofortAbruf, &QPushButton::clicked, this,
            [this] { StarteAbruf(TAbrufModus::EinzelSofort); });
    connect(bbEinzelZeitAbruf, &QPushButton::clicked, this,
            [this] { StarteAbruf(TAbrufModus::EinzelZeit); });
    connect(bbAlleSofortAbruf, &QPushButton::clicked, this, [this] {
        if (ShowUserMessage(Tr("(00/006) Alle Terminals sofort abrufen?"), mtWarning,
                            {mbYes, mbNo}) == mrYes)
            StarteAbruf(TAbrufModus::AlleSofort);
    });
    connect(bbAlleZeitAbruf, &QPushButton::clicked, this, [this] {
        if (ShowUserMessage(Tr("(00/007) Zeitabruf für alle Terminals starten?"), mtWarning,
                            {mbYes, mbNo}) == mrYes)
            StarteAbruf(TAbrufModus::AlleZeit);
    });
    ApplySubMenuCursor(this);
    // The terminal grid opens its popup over the column "Auswahl" only.
    if (const int nummer = GetSubMenuCursor(true))
        static_cast<SpaltenPopup *>(m_auswahlPopup)->SetCursor(ScreenCursor(nummer));
    WendeSkinAn();
    UpdateButtons();
    return true;
}

// Uses the layout and colour values of the user's record, so it comes after OeffneDatenbank. A
// repaint is asked for just when SetSkin returns true.
void TfoDROVANA_TAMain::WendeSkinAn()
{
    if (SetSkin(m_skins.get(), RecBenutzer.Layout, RecBenutzer.Saturation, RecBenutzer.HueOffset))
        update();
}

// Brings one grid row in line with its entry. Zeile counts from 1, so Zeile 3 is grid row 2; a
// value outside the grid is ignored, which also covers calls before the row was added.
void TfoDROVANA_TAMain::showTerminal(const TTermInfos &info)
{
    const int r = info.Zeile - 1;
    if (r < 0 || r >= gdTerminal->rowCount())
        return;
    gdTerminal->item(r, SpalteAuswahl)->setCheckState(info.Auswahl ? Qt::Checked : Qt::Unchecked);
    if (info.Typ == TerminalTyp::DataSpeed || info.Typ == TerminalTyp::VdoDownloadterminal)
        gdTerminal->item(r, SpalteInit)->setCheckState(info.Init ? Qt::Checked : Qt::Unchecked);
    QTableWidgetItem *zelle = gdTerminal->item(r, SpalteLetzterAbruf);
    // A time of 0 stands for no recall yet and leaves the cell empty.
    zelle->setText(info.LetzterAbruf > 0 ? Zeit(info.LetzterAbruf, true) : QString());
    const QColor farben[] = {Qt::white, QColor(0, 128, 0), QColor(255, 0, 0)};
    // Farbe is checked against the three entries before it is used as an index; 3 or -1 gives
    // white.
    zelle->setBackground(farben[info.Farbe >= 0 && info.Farbe <= 2 ? info.Farbe : 0]);
}

// Every start needs at least one kind of transfer, and the single recalls also need a marked
// terminal. With "Archivdateien" checked and nothing marked, the two buttons for all terminals are
// on and the two others off.
void TfoDROVANA_TAMain::UpdateButtons()
{
    const bool umfang = cbEmpfangeArchivdateien->isChecked() || cbSendeWhitelist->isChecked();
    const bool markiert = m_abruf && m_abruf->IstEinTerminalMarkiert();
    bbAlleSofortAbruf->setEnabled(umfang && m_abruf);
    bbAlleZeitAbruf->setEnabled(umfang && m_abruf);
    bbEinzelSofortAbruf->setEnabled(umfang && markiert);
    bbEinzelZeitAbruf->setEnabled(umfang && markiert);
}

void TfoDROVANA_TAMain::gdTerminalDblClick(int row, int column)
{
    if (!m_abruf || row < 0 || row >= int(m_abruf->Terminals().size()))
        return;
    // The entry is changed through the pointer that Info returns; the list is used just to turn
    // the row into a terminal number.
    TTermInfos *info = m_abruf->Info(m_abruf->Terminals()[std::size_t(row)].Terminal);
    if (column == SpalteAuswahl)
        info->Auswahl = info->Auswahl ? 0 : 1;
    else if (column == SpalteInit &&
             (info->Typ == TerminalTyp::DataSpeed || info->Typ == TerminalTyp::VdoDownloadterminal))
        info->Init = info->Init ? 0 : 1;
    else
        return;
    showTerminal(*info);
    UpdateButtons();
}

// Locks or frees the controls that could disturb a run. The groups are disabled, not their
// buttons: Qt disables the children along with them and gives each its own state back afterwards,
// so UpdateButtons' decisions survive. The protocol page stays usable.
void TfoDROVANA_TAMain::Sperren(bool gesperrt)
{
    m_laeuft = gesperrt;
    for (QWidget *w :
         std::initializer_list<QWidget *>{gbEinzelAbruf, gbAlleAbruf, gbUmfAbruf, gdTerminal})
        w->setEnabled(!gesperrt);
    // The close button may not exist, hence the test.
    if (bbClose)
        bbClose->setEnabled(!gesperrt);
    for (QAction *a : {meBeenden, meDatei->menuAction(), meOptionen->menuAction()})
        a->setEnabled(!gesperrt);
}

// Runs a recall from start to end; the lock is lifted after m_abruf returns. The test of m_laeuft
// refuses a second start while one is under way, for instance from the queued automatic start.
void TfoDROVANA_TAMain::StarteAbruf(TAbrufModus modus)
{
    if (!m_abruf || m_laeuft)
        return;
    // Reset for each run, so that old protocol rows do not bring up the protocol page afterwards.
    m_zeilenNeu = false;
    Sperren(true);
    m_abruf->StarteAbruf(modus);
    m_status->hide();
    Sperren(false);
    UpdateButtons();
    // The row count is tested as well, because the user can empty the protocol from its menu
    // during the run; the flag would then still be set with no row to select.
    if (m_zeilenNeu && sgProtokoll->rowCount() > 0) {
        nbDatenabruf->setCurrentIndex(1);
        sgProtokoll->selectRow(sgProtokoll->rowCount() - 1);
        QApplication::beep();
    }
}

// Called by m_abruf for a timed recall. The callbacks hold a reference to plan, which is valid
// here because the window is a local that ends before this method returns. Due recalls go back to
// m_abruf, errors go to the protocol without a terminal.
void TfoDROVANA_TAMain::ZeigeZeitplan(THSchedule &plan)
{
    TfoDROVANA_TAScheduler fenster(
        session(), &plan,
        [this, &plan](TfoDROVANA_TAScheduler *, const QString &terminal, int kind) {
            m_abruf->AbrufFaellig(plan, terminal, kind);
        },
        [this](const QString &fehler) { ProtokollZeilen(QString(), {fehler}); }, m_takt);
    fenster.Execute();
}

// Appends one row per line, with terminal and time in the first row alone; the blank cells below
// mark the continuation, and ProtokollText relies on that. An empty list returns before
// m_zeilenNeu is set, so it does not count as news.
void TfoDROVANA_TAMain::ProtokollZeilen(const QString &terminal, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    m_zeilenNeu = true;
    // Takes the clock given by SetZeitplan if there is one, so the protocol agrees with the
    // schedule's time.
    const QString zeit = Zeit(m_uhr ? m_uhr() : Now(), false);
    for (int i = 0; i < lines.size(); ++i) {
        const int r = sgProtokoll->rowCount();
        sgProtokoll->insertRow(r);
        sgProtokoll->setItem(r, 0, Zelle(i == 0 ? terminal : QString()));
        sgProtokoll->setItem(r, 1, Zelle(i == 0 ? zeit : QString()));
        sgProtokoll->setItem(r, 2, Zelle(lines[i]));
    }
}

// Turns one grid row into text lines: terminal in 10 characters, time in 5, a blank after each,
// then the message. With search a continuation row takes terminal and time from the nearest row
// above that has them, which is needed when it is shown alone.
QStringList TfoDROVANA_TAMain::ProtokollText(int row, bool search) const
{
    const auto text = [this](int r, int c) {
        const QTableWidgetItem *item = sgProtokoll->item(r, c);
        return item ? item->text() : QString();
    };
    QString terminal = text(row, 0);
    QString zeit = text(row, 1);
    for (int r = row - 1; search && r >= 0 && terminal.trimmed().isEmpty(); --r)
        terminal = text(r, 0);
    for (int r = row - 1; search && r >= 0 && zeit.trimmed().isEmpty(); --r)
        zeit = text(r, 1);
    // Longer texts are cut to the width, as one extra character would shift the message column.
    terminal = terminal.leftJustified(10, u' ', true);
    zeit = zeit.leftJustified(5, u' ', true);
    QStringList zeilen{text(row, 2)};
    // Works on the list in place, so one message may become several lines of up to 58 characters.
    // With the 17 in front a line has at most 75.
    WrapLines(zeilen, 58);
    QStringList out;
    // Blank prefix of the same 17 characters, so wrapped parts start under the message.
    const QString leer = QString(10, u' ') + u' ' + QString(5, u' ') + u' ';
    for (int i = 0; i < zeilen.size(); ++i)
        out << (i == 0 ? terminal + u' ' + zeit + u' ' : leer) + zeilen[i];
    return out;
}

void TfoDROVANA_TAMain::showProtocol(bool nurZeile)
{
    if (sgProtokoll->rowCount() == 0)
        return;
    // The heading follows the same columns: "Zeit" begins at position 11 and "Meldung" at 17,
    // counted from 0. A translation must keep these places.
    QStringList zeilen{Tr("Terminal   Zeit  Meldung")};
    if (nurZeile) {
        // Without a current row currentRow() is -1, and the first row is shown instead.
        zeilen << ProtokollText(std::max(0, sgProtokoll->currentRow()), true);
    } else {
        for (int r = 0; r < sgProtokoll->rowCount(); ++r)
            zeilen << ProtokollText(r, false);
    }
    TfoDROVANA_TALogEntryViewer viewer(session(), zeilen, this);
    viewer.Execute();
}

// Looks in the same folder as the firmware window and lets m_abruf judge the version found. A
// negative answer means there is nothing to announce; otherwise it is the version named in the
// message.
void TfoDROVANA_TAMain::PruefeFirmwareVersion()
{
    const TFirmwareDatei datei =
        SucheFirmwareDatei(QDir(m_programDir).filePath(QStringLiteral("ETC/VDODTUPD")));
    const int melden = m_abruf->PruefeFirmwareVersion(datei.Version);
    if (melden >= 0)
        ShowUserMessage(
            FillPlaceholders(Tr("(325) Neue Firmwareversion für Downloadterminal liegt vor: "
                                "Version %s. Bitte Firmware aktualisieren."),
                             {VersionText(melden)}),
            mtInformation, {mbOK});
}

// Covers the ways out that do not start with a close event, such as the Escape key of a dialog.
void TfoDROVANA_TAMain::done(int result)
{
    // Not while a recall runs: the run owns the window until it ends.
    if (m_laeuft)
        return;
    TfoAbsCustomRPC::done(result);
}

void TfoDROVANA_TAMain::closeEvent(QCloseEvent *event)
{
    if (m_laeuft) {
        // The event has to be ignored expressly; an accepted one would let Qt hide the window in
        // the middle of the run.
        event->ignore();
        return;
    }
    TfoAbsCustomRPC::closeEvent(event);
}

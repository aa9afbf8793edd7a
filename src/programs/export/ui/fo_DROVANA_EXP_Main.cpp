/*
 * Builds the main window of the export program, decides whether the program may start and switches
 * between manual, automatic and timed operation. The constructor only creates widgets and
 * connections; FormCreate must run next and return -1 before the window is shown, since it loads
 * the settings, checks the database and logs the user in. The first show event then queues
 * FormShowSchritte, which fills the selection pages and arms the start timer. The settings in
 * m_einstellungen steer the later steps: their Variante names the export file to check, and their
 * Modus decides whether the export timer may run. Long runs share the Abbruch flag and the status
 * displays with this window.
 */
#include "fo_DROVANA_EXP_Main.h"

#include "C1050C.h"
#include "LimitMe.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "c1070c.h"
#include "fo_AbsDMBasis.h"
#include "fo_DROVANA_EXP_Einstellungen.h"
#include "fo_Info.h"
#include "protocol_memo_view.h"
#include "settings_logic.h"
#include "side_program_start.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ExpAuswahlRegeln.h"
#include "un_ExpLeselauf.h"
#include "un_ExpTageszeilen.h"
#include "un_Fehlertexte.h"
#include "up_DROVANAMain.h"
#include "verslab.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace {

// The literals contain umlauts, so they are decoded as UTF-8 before the lookup; a Latin-1
// conversion would garble the text and miss its translation.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** The status bar's panels beside the base form's three, with the widths of the window. */
constexpr int PanelBreiten[5] = {300, 150, 100, 65, 50};

} // namespace

// The window keeps dm as a plain pointer and does not delete it, so the data module has to outlive
// the window. The pointer may be null: FormCreate then refuses the start with code 3.
TfoDROVANA_EXP_Main::TfoDROVANA_EXP_Main(TfoAbsDMBasis *dm, ExportWindowOptions options,
                                         QWidget *parent)
    : TfoAbsCustom(parent), m_dm(dm), m_opt(std::move(options)),
      m_limit(std::make_unique<TLimitMe>()), m_benutzer(std::make_unique<tuBenutzer>()),
      m_mandant(std::make_unique<tuMandant>()), m_grid(std::make_unique<THStringGrid>()),
      m_tage(std::make_unique<DrovanaExp::ExportTageszeilen>())
{
    setObjectName(QStringLiteral("foDROVANA_EXP_Main"));
    setWindowTitle(QStringLiteral("DRO|VANA_EXP Archivierung Digitaler Tachograph [00000]"));
    // The fallback guarantees a callable clock, so later code can call m_opt.now() without testing
    // it.
    if (!m_opt.now)
        m_opt.now = [] { return Now(); };
    if (m_opt.programDir.isEmpty())
        m_opt.programDir = GetProgramDir();
    // The name, the terminate switch and the message callback have to be set before FormCreate
    // asks DoIExist, which is the point where a second instance is turned away.
    m_limit->SetBija(m_opt.instanceName);
    m_limit->SetTerminate(true);
    m_limit->SetBeforeTerminate([this](TLimitMe *) { LimitMe1BeforeTerminate(); });
    BuildWindow();
}

TfoDROVANA_EXP_Main::~TfoDROVANA_EXP_Main()
{
    // FormDestroy: the selection of a logged-in user goes into the settings file, and the
    // logout is recorded.
    if (Angemeldet) {
        // Angemeldet becomes true only after a successful login, so a refused start leaves the
        // stored selection untouched. The pages can still be read here because Qt deletes the
        // child widgets later, in the base class destructor.
        SpeichereAuswahl();
        m_benutzer->Abmelden();
    }
}

// Runs once, from the constructor, before settings, language and database are available. It
// therefore creates controls and connections but loads no data. The order matters: the sheets come
// before the page builders that fill them, and the version labels exist before FormCreate reads
// them.
void TfoDROVANA_EXP_Main::BuildWindow()
{
    setMinimumSize(800, 645);
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("mmHauptmenue"));
    QMenu *datei = m_menu->addMenu(Tr("&Datei"));
    QAction *beenden = datei->addAction(Tr("B&eenden"));
    beenden->setObjectName(QStringLiteral("mmDateiBeenden"));
    beenden->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(beenden, &QAction::triggered, this, &QWidget::close);
    QMenu *extras = m_menu->addMenu(Tr("E&xtras"));
    QAction *einstellungen = extras->addAction(Tr("&Einstellungen..."));
    einstellungen->setObjectName(QStringLiteral("mmExtrasEinstellungen"));
    connect(einstellungen, &QAction::triggered, this, [this] { mmExtrasEinstellungenClick(true); });
    QMenu *hilfe = m_menu->addMenu(Tr("&?"));
    QAction *info = hilfe->addAction(Tr("&Info..."));
    info->setObjectName(QStringLiteral("mmHilfeInfo"));
    connect(info, &QAction::triggered, this, &TfoDROVANA_EXP_Main::mmHilfeInfoClick);
    hilfe->addSeparator();
    QAction *internet = hilfe->addAction(Tr("DRO|VANA im &Internet"));
    internet->setObjectName(QStringLiteral("pmInfoInternet"));
    connect(internet, &QAction::triggered, this, &TfoDROVANA_EXP_Main::pmInfoInternetClick);
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(0, m_menu);

    bbClose->setText(Tr("B&eenden"));
    auto *knoepfe = qobject_cast<QBoxLayout *>(SpeedPanel->layout());
    // Creates a button and places it before the last item of the layout, so the buttons appear in
    // the order of the calls. With one item in the layout the index is 0; with an empty layout it
    // is -1, which Qt treats as append.
    const auto knopf = [&](QPushButton *&b, const char *name, const char *text, const char *hint) {
        b = new QPushButton(Tr(text), SpeedPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(Tr(hint));
        if (knoepfe)
            knoepfe->insertWidget(knoepfe->count() - 1, b);
    };
    knopf(bbAuswahl, "bbAuswahl", "Aus&wahl", "Daten für Export auswählen");
    knopf(bbAbbruch, "bbAbbruch", "&Abbrechen", "Export abbrechen");
    knopf(bbExport, "bbExport", "&Export", "Export starten");
    // A disabled button ignores its shortcut, so Escape does nothing until SetzeTimerStatus or a
    // run enables this button.
    bbAbbruch->setShortcut(QKeySequence(Qt::Key_Escape));
    bbAbbruch->setEnabled(false);
    bbExport->setEnabled(false);
    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(true); });
    connect(bbExport, &QPushButton::clicked, this, [this] { bbExportClick(true); });
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoDROVANA_EXP_Main::bbAbbruchClick);

    auto *inhalt = new QVBoxLayout(paDaten);
    inhalt->setContentsMargins(2, 2, 2, 2);
    pcSeiten = new TReiterControl(paDaten);
    pcSeiten->setObjectName(QStringLiteral("pcSeiten"));
    inhalt->addWidget(pcSeiten, 1);
    // Stores the new sheet through the reference, so the member pointer is set as soon as the call
    // returns.
    const auto seite = [&](TReiterSheet *&s, const char *name, const char *caption) {
        s = new TReiterSheet(Tr(caption), pcSeiten);
        s->setObjectName(QString::fromLatin1(name));
        pcSeiten->AddSheet(s);
    };
    seite(rsAuswahl, "rsAuswahl", "Auswahl");
    seite(rsAuswahlTERVO, "rsAuswahlTERVO", "Auswahl");
    seite(rsAuswahlLinvia, "rsAuswahlLinvia", "Auswahl");
    seite(rsAuswahlFahrer, "rsAuswahlFahrer", "Auswahl");
    seite(rsDaten, "rsDaten", "Daten");
    seite(rsProtokoll, "rsProtokoll", "Protokoll");
    BuildGeneralPage();
    BuildTervoPage();
    BuildLinviaPage();
    BuildDriverPage();

    sgDaten = new THStringGridView(rsDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    // The view only displays the grid; the window owns it through m_grid.
    sgDaten->SetGrid(m_grid.get());
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDaten->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *export_ = new QAction(Tr("Daten exportieren"), sgDaten);
    export_->setObjectName(QStringLiteral("pmDatenexport"));
    connect(export_, &QAction::triggered, this, &TfoDROVANA_EXP_Main::pmDatenexportClick);
    sgDaten->addAction(export_);
    (new QVBoxLayout(rsDaten))->addWidget(sgDaten);

    meProtokoll = NewProtocolMemo(rsProtokoll, "meProtokoll");

    auto *unten = new QHBoxLayout();
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its Window colour, and the background set by
    // ZeigeStatus would stay invisible.
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    paStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    unten->addWidget(paStatus, 2);
    const auto balken = [&](QProgressBar *&b, const char *name, const char *label) {
        unten->addWidget(new QLabel(Tr(label), paDaten));
        b = new QProgressBar(paDaten);
        b->setObjectName(QString::fromLatin1(name));
        // Qt replaces %p with the percentage, so a value of 50 in the default range of 0 to 100
        // reads "50 %".
        b->setFormat(QStringLiteral("%p %"));
        b->setValue(0);
        unten->addWidget(b, 1);
    };
    balken(pbFortschrittMandant, "pbFortschrittMandant", "Mandanten");
    balken(pbFortschritt, "pbFortschritt", "Fortschritt");
    inhalt->addLayout(unten);
    ZeigeStatus(1, QString());

    // The version block of the program file, read by two labels that are never shown.
    vlVersion = new TVersionLabel(paDaten);
    vlVersion->setObjectName(QStringLiteral("vlVersion"));
    vlVersionFlags = new TVersionLabel(paDaten);
    vlVersionFlags->setObjectName(QStringLiteral("vlVersionFlags"));
    for (TVersionLabel *l : {vlVersion, vlVersionFlags}) {
        l->SetShowInfoPrefix(false);
        if (!m_opt.programFile.isEmpty())
            l->SetVersionFile(m_opt.programFile);
        l->hide();
    }
    // This label delivers the version flags as text, which GetBetaZusatz searches; the other label
    // keeps its default resource and supplies the version number.
    vlVersionFlags->SetVersionResource(vrFlags);

    // The status bar: the base form's three panels and two more, with the window's widths.
    const QList<QLabel *> basis = StatusPanels();
    for (int i = 0; i < basis.size() && i < 5; ++i)
        basis[i]->setFixedWidth(PanelBreiten[i]);
    // Adds just as many panels as the base form lacks: with three present, i runs over 3 and 4 and
    // the new ones are named StatusPanel3 and StatusPanel4.
    for (int i = int(basis.size()); i < 5; ++i) {
        auto *panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(PanelBreiten[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar->addWidget(panel);
    }
    for (int i = 1; i <= 3; ++i)
        if (QLabel *p = StatusBar->findChildren<QLabel *>().value(i))
            p->setAlignment(Qt::AlignCenter);

    tiAutoStart = new QTimer(this);
    tiAutoStart->setObjectName(QStringLiteral("tiAutoStart"));
    tiAutoStart->setInterval(500);
    tiAutoExport = new QTimer(this);
    tiAutoExport->setObjectName(QStringLiteral("tiAutoExport"));
    // Unlike the start timer this one repeats, once a second, until SetzeTimerStatus(false) stops
    // it.
    tiAutoExport->setInterval(1000);
    // The start timer ticks once: the automatic and timed runs start from it.
    tiAutoStart->setSingleShot(true);
    connect(tiAutoStart, &QTimer::timeout, this, &TfoDROVANA_EXP_Main::tiAutoStartTimer);
    connect(tiAutoExport, &QTimer::timeout, this, &TfoDROVANA_EXP_Main::tiAutoExportTimer);
    // PageChanging can veto a change of page by returning false, which leaves the current sheet in
    // front.
    pcSeiten->OnChanging = [this](TReiterControl *, bool &allow, TReiterSheet *neu) {
        allow = PageChanging(neu);
    };
    resize(900, 680);
}

// The steps run from the cheapest check to the dearest, and each failure returns before the next
// step begins. Instance and installation are tested before settings are read, and the database
// before the login that needs it. The caller must not show the window for a result other than -1.
int TfoDROVANA_EXP_Main::FormCreate()
{
    Debug(QStringLiteral("Procedure FormCreate"), 0);
    // 1: one running export program.
    if (m_limit->DoIExist())
        return 4;
    // 2: inside an installation only.
    if (!SideProgramInstallationPresent(m_opt.programDir)) {
        ShowUserMessage(Tr("Keine gültige Installation ! Programmstart nicht möglich !!"), mtError,
                        {mbOK});
        return 6;
    }
    // 3, 4
    m_exportSchluessel.clear();
    AnzahlGelesen = AnzahlGesamt = AnzahlZeilen = 0;
    FEDateiPfad.clear();
    FKDateiPfad.clear();
    LokaleZeit = true;
    ZeitenOhneKarte = false;
    ManuellGestartet = false;
    // The timer stays off throughout the start, so no unattended run can begin before login and
    // the first show are done.
    tiAutoStart->stop();
    rsAuswahlTERVO->SetTabVisible(false);
    rsAuswahlFahrer->SetTabVisible(false);
    LeseEinstellungen(m_einstellungen, ExpEinstellungenDatei(m_opt.programDir), m_opt.now());
    // 5: the language.
    SetLanguage();
    // 7
    Angemeldet = false;
    ErsteAnmeldung = true;
    // 8: the database parameters of the suite's settings file.
    TRecSystemEinstellungen s = ReadSideProgramSettings();
    m_versionText =
        (m_opt.version.isEmpty() ? vlVersion->VersionText() : m_opt.version) + GetBetaZusatz();
    // Publishes the settings before the database check, and line by line the same call follows it,
    // so that shared code sees whatever s holds after the check, even when the start is then
    // refused.
    SetSystemSettings(s);
    // 9, 10
    const bool datenbankOk = m_dm && CheckSideProgramDatabase(*m_dm, s, IsDialogMode());
    SetSystemSettings(s);
    // A null data module also ends here, because the check is skipped and datenbankOk stays false.
    if (!datenbankOk)
        return 3;
    // 12
    if (!Anmeldung())
        return 2;
    // 13
    Angemeldet = true;
    ZeigeBenutzer();
    FuelleSortierungen();
    ZeigeStatusleiste(2, m_versionText + QStringLiteral(" / ") +
                             QString::number(RecSystemEinstellungen.DBVersion));
    Debug(QStringLiteral("Procedure FormCreate"), 2);
    return -1;
}

void TfoDROVANA_EXP_Main::LimitMe1BeforeTerminate()
{
    ShowUserMessage(Tr("Programm DROVANA/Export kann nur einmal gestartet werden !"), mtInformation,
                    {mbOK});
}

// Logs in and then sets up the session in a fixed order: user, tenant, form state, rights. The
// rights come last because they are loaded for the user and tenant the login has just filled in. A
// failed or cancelled login returns before any of this is changed.
bool TfoDROVANA_EXP_Main::Anmeldung()
{
    const bool ok = RunSideProgramLogin(nullptr, m_dm, *m_benutzer, *m_mandant,
                                        RecSystemEinstellungen, ErsteAnmeldung, m_opt.login);
    if (!ok)
        return false;
    SetLoggedInUser(m_benutzer->Rec);
    SwitchTenant(m_mandant.get());
    LoadFormState(true);
    SideProgramRights rechte = LoadSideProgramRights(m_dm ? m_dm->Connection() : nullptr,
                                                     m_benutzer.get(), m_mandant->Rec.Mandant);
    m_strukturAktiv = rechte.structureActive;
    // Ownership of the access object moves to the window before SetRights receives the bare
    // pointer; left in the local rechte, it would be destroyed on return.
    m_acl = std::move(rechte.acl);
    SetRights(m_acl.get());
    SetAccessList(rechte.accessList);
    return true;
}

void TfoDROVANA_EXP_Main::showEvent(QShowEvent *event)
{
    TfoAbsCustom::showEvent(event);
    // Qt sends a show event again when a hidden or minimised window returns, and the flag keeps
    // the opening steps from running a second time.
    if (!m_schonGezeigt) {
        m_schonGezeigt = true;
        // The steps of the first show run once the window stands on the screen: the settings
        // dialog they may open is then a child of a visible window.
        QMetaObject::invokeMethod(this, &TfoDROVANA_EXP_Main::FormShowSchritte,
                                  Qt::QueuedConnection);
    }
}

void TfoDROVANA_EXP_Main::FormShow()
{
    TfoAbsCustom::FormShow();
}

// The lists are loaded before SetzeAuswahl so that the selection finds its entries. The start
// timer comes last: a settings dialog opened here is modal and has to be finished before an
// unattended run can start.
void TfoDROVANA_EXP_Main::FormShowSchritte()
{
    LadeAuswahllisten();
    LadeZeitbasis();
    SetzeAuswahl();
    // Nothing is read yet: the first run reads whatever the pages hold.
    NeuEinlesen = true;
    // The program counts as configured when the current variant has an export file name. An empty
    // name opens the settings dialog, with false so that the dialog does not start a mode itself;
    // the start timer does that afterwards.
    const int v = m_einstellungen.Variante;
    m_einstellungen.Konfiguriert = !m_einstellungen.Datei[v].isEmpty();
    if (!m_einstellungen.Konfiguriert)
        mmExtrasEinstellungenClick(false);
    ZeigeAuswahlseite();
    tiAutoStart->start();
}

bool TfoDROVANA_EXP_Main::StartTimerAktiv() const
{
    return tiAutoStart->isActive();
}

void TfoDROVANA_EXP_Main::FormClose()
{
    LoescheDatenGrid(true);
    TfoAbsCustom::FormClose();
}

// Gives the first panel the width the other four leave over. At a window width of 900 that is 900
// - 150 - 100 - 65 - 50 = 535, less a margin of 20, so 515; it never falls below 50.
void TfoDROVANA_EXP_Main::FormResize()
{
    TfoAbsCustom::FormResize();
    if (QLabel *p0 = StatusPanels().value(0)) {
        int rest = width();
        for (int i = 1; i < 5; ++i)
            rest -= PanelBreiten[i];
        p0->setFixedWidth(std::max(50, rest - 20));
    }
}

// The number selects a colour pair, and numbers without a case, such as the 1 used at start, give
// black on silver. The text is translated here, so callers pass the German original.
void TfoDROVANA_EXP_Main::ZeigeStatus(int art, const QString &text)
{
    QColor hinten(Qt::lightGray), vorn(Qt::black);
    switch (art) {
    case 2:
        hinten = Qt::yellow;
        vorn = Qt::blue;
        break;
    case 3:
        hinten = Qt::cyan;
        vorn = Qt::blue;
        break;
    case 4:
        hinten = Qt::blue;
        vorn = Qt::yellow;
        break;
    case 5:
        hinten = Qt::green;
        vorn = Qt::black;
        break;
    case 8:
        hinten = palette().color(QPalette::Button);
        vorn = Qt::black;
        break;
    case 9:
        hinten = Qt::red;
        vorn = Qt::yellow;
        break;
    default:
        hinten = QColor(0xC0, 0xC0, 0xC0); // silver
        vorn = Qt::black;
        break;
    }
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, hinten);
    p.setColor(QPalette::WindowText, vorn);
    paStatus->setPalette(p);
    paStatus->setText(TranslateText(text));
    // Paints at once instead of waiting for the event loop, so the message appears even while a
    // long run keeps the loop busy.
    paStatus->repaint();
}

// An index outside the existing panels is ignored, so callers need not know how many there are.
void TfoDROVANA_EXP_Main::ZeigeStatusleiste(int index, const QString &text)
{
    const QList<QLabel *> panels = StatusBar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    if (index >= 0 && index < panels.size())
        panels[index]->setText(text);
    StatusBar->repaint();
}

// Simplifying removes the gaps left by empty name parts: user "abc" without a first name and with
// last name "Muster" reads "abc Muster" with one blank.
void TfoDROVANA_EXP_Main::ZeigeBenutzer()
{
    ZeigeStatusleiste(1, (RecBenutzer.Benutzer + QLatin1Char(' ') + RecBenutzer.Vorname +
                          QLatin1Char(' ') + RecBenutzer.Nachname)
                             .simplified());
}

void TfoDROVANA_EXP_Main::ZeigeModus()
{
    static const char *const modi[] = {"Manuell", "Auto", "Timer"};
    // Modes 0, 1 and 2 index the table; another value clears the panel instead of reading past its
    // end.
    const int m = m_einstellungen.Modus;
    ZeigeStatusleiste(3, m >= 0 && m < 3 ? Tr(modi[m]).toUpper() : QString());
}

// Each step checks the state of the connection first, so a commit or rollback without an open
// transaction does nothing, as does every step without a connection. Begins are not counted: a
// second begin joins the open transaction, and the first commit ends it for both.
void TfoDROVANA_EXP_Main::Transaktion(int schritt)
{
    THvbConnection *c = m_dm ? m_dm->Connection() : nullptr;
    if (!c)
        return;
    if (schritt == 1 && !c->InTransaction())
        c->StartTransaction();
    else if (schritt == 2 && c->InTransaction())
        c->Commit();
    else if (schritt == 3 && c->InTransaction())
        c->Rollback();
}

bool TfoDROVANA_EXP_Main::MitExportKennzeichnung(int anzahl) const
{
    // The leading :: selects the free function; without it the name would resolve to this member,
    // which takes a single argument.
    return ::MitExportKennzeichnung(m_einstellungen.Variante, m_einstellungen.Umfang, Auswahl(),
                                    anzahl);
}

// Only mode 2 touches the export timer. In the other modes laeuft is false whatever is passed, so
// selection is enabled and cancel disabled: mode 0 with true gives the same buttons as mode 0 with
// false. Export is disabled in both cases, so a caller with rows ready has to enable it
// afterwards.
void TfoDROVANA_EXP_Main::SetzeTimerStatus(bool an)
{
    if (m_einstellungen.Modus == 2) {
        if (an)
            tiAutoExport->start();
        else
            tiAutoExport->stop();
    }
    const bool laeuft = m_einstellungen.Modus == 2 && an;
    bbAuswahl->setEnabled(!laeuft);
    bbExport->setEnabled(false);
    bbAbbruch->setEnabled(laeuft);
    pbFortschritt->setValue(0);
}

void TfoDROVANA_EXP_Main::bbAbbruchClick()
{
    // Takes off the wait cursor of a run so that the question appears with a normal pointer; an
    // answer other than Yes sets it again.
    QApplication::restoreOverrideCursor();
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) != mrYes) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    AuswahlGeaendert();
    // This only raises a flag; a run in progress ends when its own loop looks at it.
    Abbruch = true;
    ZeigeStatus(8, QStringLiteral("Export vom Benutzer abgebrochen"));
    SetzeTimerStatus(false);
}

void TfoDROVANA_EXP_Main::mmHilfeInfoClick()
{
    // The dialog runs its own event loop, in which the export timer would otherwise keep firing.
    // The inner block destroys the dialog before the timer is switched on again.
    SetzeTimerStatus(false);
    {
        TfoInfo info(session(), m_versionText, this);
        info.Execute();
    }
    SetzeTimerStatus(true);
}

// Cancelling the dialog keeps the old settings, but the sort orders, lists and page are refreshed
// either way. vomMenue is true for a menu click, which may start the configured mode at once, and
// false during the first show.
void TfoDROVANA_EXP_Main::mmExtrasEinstellungenClick(bool vomMenue)
{
    SetzeTimerStatus(false);
    {
        TfoDROVANA_EXP_Einstellungen dialog(session(), m_einstellungen, m_opt.programDir, m_opt.now,
                                            this);
        if (dialog.Execute() == QDialog::Accepted) {
            m_einstellungen = dialog.Einstellungen();
            AuswahlGeaendert();
        }
    }
    FuelleSortierungen();
    LadeAuswahllisten();
    SpeichereAuswahl();
    SetzeAuswahl();
    ZeigeAuswahlseite();
    if (m_einstellungen.ModusStart == 1 && vomMenue)
        StarteModus(false);
}

QString TfoDROVANA_EXP_Main::GetBetaZusatz() const
{
    // The suffix begins with a blank because FormCreate appends it directly to the version: "1.0"
    // becomes "1.0 beta".
    return vlVersionFlags->VersionText().contains(QStringLiteral("Testversion"))
               ? QStringLiteral(" beta")
               : QString();
}

void TfoDROVANA_EXP_Main::pmInfoInternetClick()
{
    QDesktopServices::openUrl(QUrl(StandardInternetAdresse()));
}

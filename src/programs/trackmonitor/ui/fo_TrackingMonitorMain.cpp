#include "fo_TrackingMonitorMain.h"

#include "TrackingMonitorTx.h"
#include "XPMenuBar.h"
#include "fo_DM.h"
#include "fo_Info.h"
#include "fo_Input_String.h"
#include "fo_Login_logic.h"
#include "fo_TrackingBase.h"
#include "fo_ZuweisungsUebersicht.h"
#include "side_program_start.h"
#include "tm_symbols.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_Monitore.h"
#include "tu_hcomplib.h"
#include "tu_hcomplib_text.h"
#include "un_TrackingQueries.h"
#include "up_DROVANAMain.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeWidget>

namespace {

/** Image 0 of the object images for vehicles, image 1 for drivers, none for the rest. */
QIcon AssignmentImage(int group)
{
    if (group == 1 || group == 2)
        return TrackingSymbols::Image(TrackingSymbols::GroupBase(group));
    return {};
}

QRect Bildschirm()
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
}

} // namespace

TfoTrackingMonitorMain::TfoTrackingMonitorMain(TfoDM *dm, Options options, QWidget *parent)
    : TfoAbsBasis(parent), m_dm(dm), m_opt(std::move(options))
{
    setObjectName(QStringLiteral("TfoTrackingMonitorMain"));
    setWindowTitle(QStringLiteral("DRO|VANA Tracking Monitor - ") +
                   TranslateText(QStringLiteral("Konfigurator")));
    auto *l = new QVBoxLayout(paDaten);
    l->setContentsMargins(0, 0, 0, 0);
    auto *menue = new QMenuBar(paDaten);
    l->addWidget(menue);
    auto *teiler = new QSplitter(Qt::Horizontal, paDaten);
    l->addWidget(teiler, 1);
    lvZuweisungen = new TrackingListView(AssignmentListTag, teiler);
    lvZuweisungen->setObjectName(QStringLiteral("lvZuweisungen"));
    QStringList spalten;
    for (const auto &c : AssignmentColumns)
        spalten << TranslateText(QString::fromUtf8(c.Caption));
    lvZuweisungen->setColumnCount(4);
    lvZuweisungen->setHeaderLabels(spalten);
    lvZuweisungen->OnDrop = [this](TrackingListView *q, const QPoint &, bool) {
        AssignmentDrop(q);
    };
    QStringList gruppen;
    for (const char *g : ItemGroupHeaders)
        gruppen << QString::fromUtf8(g);
    lvZuweisungen->SetGroups(gruppen);
    lvMonitore = new TrackingListView(0, teiler);
    lvMonitore->setObjectName(QStringLiteral("lvMonitore"));
    lvMonitore->setColumnCount(2);
    lvMonitore->setHeaderLabels({TranslateText(QStringLiteral("Monitorname")),
                                 TranslateText(QStringLiteral("Objekte (Fz./Fa.)"))});
    lvMonitore->setSortingEnabled(true);
    static_cast<TrackingListView *>(lvMonitore)->OnDrop = [this](TrackingListView *q,
                                                                 const QPoint &p, bool c) {
        if (!q || q->Tag() != AssignmentListTag)
            return;
        QTreeWidgetItem *zeile = lvMonitore->itemAt(p);
        for (const auto &m : m_monitore)
            if (m && zeile && m->MonitorName() == zeile->text(0))
                m->HandleDrop(q, QPoint(-1, -1), c);
    };
    connect(lvMonitore, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) {
        for (const auto &m : m_monitore)
            if (m && m->MonitorName() == i->text(0)) {
                m->showNormal();
                m->raise();
                m->activateWindow();
            }
    });

    pmTray = new QMenu(this);
    pmTray->setObjectName(QStringLiteral("pmTray"));
    const auto aktion = [this](QMenu *menu, const char *name, const char *text, auto slot) {
        QAction *a = menu->addAction(TranslateText(QString::fromUtf8(text)));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    const auto untermenue = [this](const char *name, const char *text) {
        auto *m = new QMenu(TranslateText(QString::fromUtf8(text)), this);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // The tray menu, top to bottom.
    QAction *beenden = aktion(pmTray, "acBeenden", "Beenden", [this] { CloseRequest(); });
    QAction *info = aktion(pmTray, "acInfo", "Info", [this] {
        TfoInfo dialog(session(), GetFileVersionText(), this);
        dialog.exec();
    });
    pmTray->addSeparator();
    QAction *zuweisungen = aktion(pmTray, "acZuweisungen", "Zuweisungen ...",
                                  [this] { ShowZuweisungsUebersicht(false); });
    pmTray->addSeparator();
    QMenu *anordnen = untermenue("mmAnordnen", "Alle Monitore anordnen");
    aktion(anordnen, "acGekachelt", "gekachelt", [this] { TileMonitors(); });
    aktion(anordnen, "acStapel", "als Stapel", [this] { StackMonitors(); });
    pmTray->addMenu(anordnen);
    QAction *verstecken = aktion(pmTray, "acAlleVerstecken", "Alle Monitore verstecken",
                                 [this] { ShowAllMonitors(false); });
    QAction *anzeigen = aktion(pmTray, "acAlleAnzeigen", "Alle Monitore anzeigen",
                               [this] { ShowAllMonitors(true); });
    mmMonitorAuswaehlen = untermenue("mmMonitorAuswaehlen", "Monitor auswählen");
    mmMonitorEntfernen = untermenue("mmMonitorEntfernen", "Monitor entfernen");
    mmMonitorUmbenennen = untermenue("mmMonitorUmbenennen", "Monitor umbenennen");
    pmTray->addMenu(mmMonitorAuswaehlen);
    pmTray->addSeparator();
    pmTray->addMenu(mmMonitorEntfernen);
    pmTray->addMenu(mmMonitorUmbenennen);
    QAction *neu = aktion(pmTray, "acNeuerMonitor", "neuer Monitor ...", [this] { NewMonitor(); });
    pmTray->addSeparator();
    QAction *schliessen =
        aktion(pmTray, "acKonfiguratorSchliessen", "Konfigurator schließen", [this] { hide(); });
    QAction *oeffnen = aktion(pmTray, "acKonfiguratorOeffnen", "Konfigurator öffnen",
                              [this] { ShowConfigurator(); });
    m_menuBar = new tXPMenuBar(pmTray);
    m_menuBar->SetImage(TrackingSymbols::SideBarImage(QStringLiteral("POPUPICON")));
    m_menuBar->SetFontSize(16);
    m_menuBar->SetText(QStringLiteral("DRO|VANA Tracking Monitor"));
    const QList<QAction *> monitorAbhaengig = {anordnen->menuAction(),
                                               verstecken,
                                               anzeigen,
                                               mmMonitorAuswaehlen->menuAction(),
                                               mmMonitorEntfernen->menuAction(),
                                               mmMonitorUmbenennen->menuAction()};
    const auto fuellen = [this, oeffnen, schliessen, monitorAbhaengig] {
        FillMonitorMenus();
        for (QAction *a : monitorAbhaengig)
            a->setEnabled(!m_monitore.empty());
        schliessen->setEnabled(isVisible());
        oeffnen->setEnabled(!schliessen->isEnabled());
    };
    connect(pmTray, &QMenu::aboutToShow, this, fuellen);

    // The main menu takes its items from the tray menu.
    QMenu *datei = menue->addMenu(TranslateText(QStringLiteral("Datei")));
    datei->setObjectName(QStringLiteral("mmDatei"));
    datei->addAction(neu);
    datei->addMenu(mmMonitorUmbenennen);
    datei->addMenu(mmMonitorEntfernen);
    datei->addSeparator();
    datei->addAction(zuweisungen);
    datei->addAction(schliessen);
    datei->addSeparator();
    datei->addAction(beenden);
    connect(datei, &QMenu::aboutToShow, this, fuellen);
    QMenu *monitore = menue->addMenu(TranslateText(QStringLiteral("Monitore")));
    monitore->setObjectName(QStringLiteral("mmMonitore"));
    monitore->addMenu(anordnen);
    monitore->addAction(verstecken);
    monitore->addAction(anzeigen);
    monitore->addMenu(mmMonitorAuswaehlen);
    connect(monitore, &QMenu::aboutToShow, this, fuellen);
    QMenu *ansicht = menue->addMenu(TranslateText(QStringLiteral("Ansicht")));
    ansicht->setObjectName(QStringLiteral("mmAnsicht"));
    auto *stile = new QActionGroup(ansicht);
    for (const auto &v : ViewStyleDescriptions) {
        QAction *a = ansicht->addAction(QString::fromUtf8(v.Caption));
        a->setObjectName(QStringLiteral("acAnsicht%1").arg(v.ViewStyle));
        a->setCheckable(true);
        a->setData(v.ViewStyle);
        stile->addAction(a);
        connect(a, &QAction::triggered, this,
                [this, style = v.ViewStyle] { lvZuweisungen->SetViewStyle(style); });
        if (v.ViewStyle == 3)
            a->trigger();
    }
    ansicht->addSeparator();
    QAction *gruppiert =
        ansicht->addAction(TranslateText(QStringLiteral("Liste gruppiert anzeigen")));
    gruppiert->setObjectName(QStringLiteral("acGruppiert"));
    gruppiert->setCheckable(true);
    connect(gruppiert, &QAction::toggled, this, [this](bool an) { lvZuweisungen->SetGrouped(an); });
    gruppiert->setChecked(true);
    QMenu *hilfe = menue->addMenu(QStringLiteral("?"));
    hilfe->setObjectName(QStringLiteral("mmHilfe"));
    hilfe->addAction(info);

    TrayIcon = new QSystemTrayIcon(TrackingSymbols::TrayIcon(), this);
    TrayIcon->setContextMenu(pmTray);
    TrayIcon->setToolTip(QStringLiteral("DRO|VANA Tracking Monitor"));
    connect(TrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason r) {
                if (r == QSystemTrayIcon::DoubleClick)
                    isVisible() ? hide() : ShowConfigurator();
            });

    tiZuweisungen = new QTimer(this);
    tiZuweisungen->setInterval(1000);
    connect(tiZuweisungen, &QTimer::timeout, this, [this] {
        tiZuweisungen->stop();
        LadeZuweisungen();
        tiZuweisungen->start();
    });
}

TfoTrackingMonitorMain::~TfoTrackingMonitorMain()
{
    for (const auto &m : m_monitore)
        delete m.data();
    if (m_benutzer && m_startFertig) {
        if (m_passthrough)
            Debug(QStringLiteral("Benutzervermerk austragen übersprungen ..."));
        else
            m_benutzer->Abmelden();
    }
}

int TfoTrackingMonitorMain::FormCreate()
{
    m_passthrough =
        readLoginSwitches(m_opt.login.arguments.value_or(QCoreApplication::arguments()), nullptr)
            .Passthrough;
    // The language (and with it the names of days and months the lists show), before the
    // settings and again with them.
    SetLanguage();
    SetSystemSettings(ReadSideProgramSettings());
    Debug(QStringLiteral("GetDBParam"));
    Debug(QStringLiteral("SetLanguage"));
    SetLanguage();
    const auto spur = [this](const QString &t) { Debug(t); };
    Debug(QStringLiteral("ServiceType = ") + QString::number(RecSystemEinstellungen.ServiceTyp));
    if (!upDROVANA_CheckKeineWartungAktiv(WartungZweckLogin, RecSystemEinstellungen, IsDialogMode(),
                                          spur)) {
        Debug(QStringLiteral("ExitProgramm"));
        return 5;
    }
    Debug(QStringLiteral("CheckDatenbank"));
    TRecSystemEinstellungen settings = RecSystemEinstellungen;
    const bool datenbankOk = m_dm && CheckSideProgramDatabase(*m_dm, settings, IsDialogMode());
    SetSystemSettings(settings);
    if (!datenbankOk) {
        Debug(QStringLiteral("CheckDatenbank not Ok."));
        Debug(QStringLiteral("ExitProgramm"));
        return 3;
    }
    WriteWartungsmarkerNotizen(m_dm->Connection());
    m_benutzer = std::make_unique<tuBenutzer>(m_dm->Connection());
    m_mandant = std::make_unique<tuMandant>(m_dm->Connection());
    Debug(QStringLiteral("LoginOK"));
    if (!RunSideProgramLogin(nullptr, m_dm, *m_benutzer, *m_mandant, RecSystemEinstellungen,
                             m_ersteAnmeldung, m_opt.login)) {
        Debug(QStringLiteral("ExitProgramm"));
        return 2;
    }
    SetLoggedInUser(m_benutzer->Rec);
    SwitchTenant(m_mandant.get());
    m_dm->LogbuchMandant = m_mandant->Rec.Mandant;
    m_dm->LogbuchBenutzer = RecBenutzer.Benutzer.left(10);
    LoadFormState(true);
    Debug(QStringLiteral("CheckKeineWartungAktiv"));
    if (!upDROVANA_CheckKeineWartungAktiv(WartungZweckLogin, RecSystemEinstellungen, IsDialogMode(),
                                          spur)) {
        Debug(QStringLiteral("ExitProgramm"));
        return 5;
    }
    WriteWartungsmarkerNotizen(m_dm->Connection());
    Debug(QStringLiteral("CheckStrukturverwaltungAktiv"));
    Debug(QStringLiteral("Strukturverwaltung ist aktiv"));
    m_startFertig = true;
    // Only a start that passed every check loads assignments and monitors.
    InitMainForm();
    LadeZuweisungen();
    CreateAllMonitors();
    CheckZuweisungen();
    if (QSystemTrayIcon::isSystemTrayAvailable())
        TrayIcon->show();
    else if (!isVisible())
        show(); // without a notification area the configurator is the only way in
    m_laeuft = true;
    return -1;
}

void TfoTrackingMonitorMain::InitMainForm()
{
    Debug(QStringLiteral("procedure InitMainForm"), 0);
    SetStatusText(QLatin1Char(' ') + TranslateText(QStringLiteral("Benutzer")) + QLatin1Char(' ') +
                      RecBenutzer.Benutzer,
                  1);
    SetStatusText(QLatin1Char(' ') + TranslateText(QStringLiteral("Mandant")) + QLatin1Char(' ') +
                      QString::number(m_mandant->Rec.Mandant),
                  2);
    m_queries = std::make_unique<TrackingQueries>(m_dm->Connection(), m_mandant->Rec.Mandant);
    Debug(QStringLiteral("procedure InitMainForm"), 2);
}

void TfoTrackingMonitorMain::LadeZuweisungen()
{
    if (!m_queries)
        return;
    std::vector<TAssignmentRow> zeilen;
    if (!m_queries->LoadAssignmentRows(zeilen))
        return;
    std::vector<TAssignmentRow> gezeigt;
    for (int i = 0; i < lvZuweisungen->RowCount(); ++i) {
        const QTreeWidgetItem *z = lvZuweisungen->Row(i);
        TAssignmentRow r;
        r.ID = z->data(0, Qt::UserRole).toInt();
        r.Group = TrackingListView::RowGroup(z);
        r.Caption = z->text(0);
        r.SubItems = {z->text(1), z->text(2), z->text(3)};
        gezeigt.push_back(r);
    }
    lvZuweisungen->setUpdatesEnabled(false);
    const bool neu = ZuweisungenGeaendert(gezeigt, zeilen);
    // In place: only the texts that changed are written.
    for (int i = 0; i < lvZuweisungen->RowCount() && i < int(gezeigt.size()); ++i) {
        QTreeWidgetItem *z = lvZuweisungen->Row(i);
        const TAssignmentRow &r = gezeigt[std::size_t(i)];
        if (z->text(0) != r.Caption)
            z->setText(0, r.Caption);
        for (int c = 0; c < 3; ++c)
            if (z->text(c + 1) != r.SubItems.value(c))
                z->setText(c + 1, r.SubItems.value(c));
        if (TrackingListView::RowGroup(z) != r.Group) {
            lvZuweisungen->SetRowGroup(z, r.Group);
            z->setIcon(0, AssignmentImage(r.Group));
        }
    }
    if (neu) {
        lvZuweisungen->ClearRows();
        for (const TAssignmentRow &r : zeilen) {
            auto *z = new QTreeWidgetItem(QStringList{r.Caption} + r.SubItems);
            z->setData(0, Qt::UserRole, r.ID);
            lvZuweisungen->SetRowGroup(z, r.Group);
            z->setIcon(0, AssignmentImage(r.Group));
            lvZuweisungen->AddRow(z);
        }
        for (int c = 0; c < 4; ++c)
            lvZuweisungen->resizeColumnToContents(c);
    }
    lvZuweisungen->setUpdatesEnabled(true);
}

void TfoTrackingMonitorMain::changeEvent(QEvent *event)
{
    TfoAbsBasis::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && m_startFertig) {
        LadeZuweisungen();
        if (!tiZuweisungen->isActive())
            tiZuweisungen->start();
    }
}

void TfoTrackingMonitorMain::hideEvent(QHideEvent *event)
{
    TfoAbsBasis::hideEvent(event);
    QTimer::singleShot(0, this, &TfoTrackingMonitorMain::EndWhenNoWindowIsLeft);
}

void TfoTrackingMonitorMain::EndWhenNoWindowIsLeft()
{
    if (!m_laeuft || m_schliessenErlaubt || isVisible() || QApplication::activeModalWidget() ||
        QSystemTrayIcon::isSystemTrayAvailable())
        return;
    for (const auto &m : m_monitore)
        if (m && m->isVisible())
            return;
    Debug(QStringLiteral("Kein Fenster mehr angezeigt und kein Infobereich für das Symbol: "
                         "Programm wird beendet"));
    CloseRequest();
}

QStringList TfoTrackingMonitorMain::MonitorNames() const
{
    QStringList n;
    for (const auto &m : m_monitore)
        if (m)
            n << m->MonitorName();
    return n;
}

void TfoTrackingMonitorMain::CreateAllMonitors()
{
    Debug(QStringLiteral("procedure CreateAllMonitors"), 0);
    QStringList namen;
    tuMonitore store(m_dm->Connection());
    store.GetMonitorNames(namen, RecBenutzer.ID, m_mandant->ID);
    for (const QString &n : namen)
        CreateMonitor(n);
    UpdateMonitorList();
    for (const auto &m : m_monitore)
        if (m)
            m->Start();
    if (m_monitore.empty()) {
        ShowConfigurator();
        AddFehler(TranslateText(QStringLiteral("Kein Tracking-Monitor konfiguriert !")));
        ShowMessageDialog(TranslateText(QStringLiteral(
                              "Es ist noch kein Tracking-Monitor angelegt.\n\r\n\rSie können jetzt "
                              "einen oder mehrere neue Monitore erstellen.")),
                          mtWarning, {mbOK});
        NewMonitor();
        if (!m_monitore.empty())
            DeleteFehler(TranslateText(QStringLiteral("Kein Tracking-Monitor konfiguriert !")));
    }
    Debug(QStringLiteral("procedure CreateAllMonitors"), 2);
}

int TfoTrackingMonitorMain::CreateMonitor(const QString &name)
{
    // A monitor works with the settings only; user and tenant it is told below.
    WindowSession settingsOnly;
    settingsOnly.RecSystemEinstellungen = RecSystemEinstellungen;
    auto *m = new TfoTrackingMonitor(settingsOnly, m_dm->Connection());
    m->SetMonitorName(name);
    m->SetBenutzerID(RecBenutzer.ID);
    m->SetMandantID(m_mandant->ID);
    m->SetMandant(m_mandant->Rec.Mandant);
    m->SetMapKind(m_opt.mapKind);
    m->OnChanged = [this](TfoTrackingBase *w) { MonitorChanged(w); };
    m->OnTakenOver = [this](int serial, int zuweisung) {
        for (const auto &q : m_monitore)
            if (q && q->Serial() == serial)
                q->RemoveAssignment(zuweisung);
    };
    m->resize(1, 1);
    m_monitore.emplace_back(m);
    m->ShowAndLoad();
    return int(m_monitore.size()) - 1;
}

QString TfoTrackingMonitorMain::InputMonitorName(const QString &proposal, const QString &caption,
                                                 const QString &prompt)
{
    QString text = proposal;
    for (;;) {
        TfoInput_String d(this);
        d.setWindowTitle(caption);
        d.SetDescription(TranslateText(prompt) + QLatin1Char(':'));
        d.SetText(text);
        d.exec();
        text = d.GetText().trimmed();
        if (text.isEmpty() || !MonitorNameTaken(MonitorNames(), text))
            return text;
        ShowMessageDialog(
            TranslateText(QStringLiteral("Der gewählte Name \"%s\" ist bereits vergeben, bitte "
                                         "wählen Sie einen anderen !"))
                .replace(QStringLiteral("%s"), text),
            mtError, {mbOK});
    }
}

void TfoTrackingMonitorMain::NewMonitor()
{
    const QString name = InputMonitorName(
        ProposeMonitorName(MonitorNames(), TranslateText(QStringLiteral("Monitor"))),
        TranslateText(QStringLiteral("neuer Monitor ...")),
        QStringLiteral("Bitte geben Sie einen Namen für den neuen Monitor ein"));
    if (name.isEmpty())
        return;
    const int i = CreateMonitor(name);
    UpdateMonitorList();
    m_monitore[std::size_t(i)]->Start();
    QApplication::processEvents();
    if (i == 0)
        ShowMessageDialog(
            TranslateText(QStringLiteral("Die noch leere Liste der Objekte jedes Tracking-Monitors "
                                         "können Sie z.B. per \n\r\n\rDrag und Drop vom "
                                         "Konfigurator-Fenster aus füllen.")),
            mtInformation, {mbOK});
}

void TfoTrackingMonitorMain::RenameMonitor(int index)
{
    if (index < 0 || index >= int(m_monitore.size()) || !m_monitore[std::size_t(index)])
        return;
    TfoTrackingMonitor *m = m_monitore[std::size_t(index)];
    const QString name =
        InputMonitorName(m->MonitorName(), TranslateText(QStringLiteral("Monitor umbenennen")),
                         QStringLiteral("Bitte geben Sie einen neuen Namen für den Monitor ein"));
    if (name.isEmpty())
        return;
    // The store keeps the rows under the name the window was loaded with.
    m->SetMonitorName(name);
    UpdateMonitorList();
}

void TfoTrackingMonitorMain::DeleteMonitor(int index)
{
    if (index < 0 || index >= int(m_monitore.size()))
        return;
    if (TfoTrackingMonitor *m = m_monitore[std::size_t(index)])
        m->CloseMonitor(true);
    m_monitore.erase(m_monitore.begin() + index);
    UpdateMonitorList();
}

void TfoTrackingMonitorMain::UpdateMonitorList()
{
    lvMonitore->clear();
    for (const auto &m : m_monitore) {
        if (!m)
            continue;
        const TMonitorCounts c = m->GetCounts();
        auto *z = new QTreeWidgetItem(lvMonitore, {m->MonitorName(), CountsText(c)});
        z->setIcon(0, style()->standardIcon(c.Visible ? QStyle::SP_DialogYesButton
                                                      : QStyle::SP_DialogNoButton));
    }
    lvMonitore->resizeColumnToContents(0);
}

void TfoTrackingMonitorMain::MonitorChanged(TfoTrackingBase *monitor)
{
    if (!monitor->isVisible())
        QTimer::singleShot(0, this, &TfoTrackingMonitorMain::EndWhenNoWindowIsLeft);
    for (int i = 0; i < lvMonitore->topLevelItemCount(); ++i) {
        QTreeWidgetItem *z = lvMonitore->topLevelItem(i);
        if (z->text(0) != monitor->MonitorName())
            continue;
        const TMonitorCounts c = monitor->GetCounts();
        z->setText(1, CountsText(c));
        z->setIcon(0, style()->standardIcon(c.Visible ? QStyle::SP_DialogYesButton
                                                      : QStyle::SP_DialogNoButton));
    }
}

void TfoTrackingMonitorMain::FillMonitorMenus()
{
    for (QMenu *menu : {mmMonitorAuswaehlen, mmMonitorEntfernen, mmMonitorUmbenennen}) {
        menu->clear();
        menu->setEnabled(!m_monitore.empty());
        for (int i = 0; i < int(m_monitore.size()); ++i) {
            TfoTrackingMonitor *m = m_monitore[std::size_t(i)];
            if (!m)
                continue;
            QAction *a = menu->addAction(m->MonitorName());
            a->setData(i);
            a->setIcon(style()->standardIcon(m->isVisible() ? QStyle::SP_DialogYesButton
                                                            : QStyle::SP_DialogNoButton));
            connect(a, &QAction::triggered, this, [this, menu, i, m] {
                if (menu == mmMonitorEntfernen)
                    DeleteMonitor(i);
                else if (menu == mmMonitorUmbenennen)
                    RenameMonitor(i);
                else {
                    m->setVisible(!m->isVisible());
                    UpdateMonitorList();
                }
            });
        }
    }
}

void TfoTrackingMonitorMain::ShowAllMonitors(bool show)
{
    for (const auto &m : m_monitore)
        if (m)
            m->setVisible(show);
    UpdateMonitorList();
}

void TfoTrackingMonitorMain::TileMonitors()
{
    const QRect b = Bildschirm();
    const auto r = TileRects(int(m_monitore.size()), b.width(), b.height());
    for (std::size_t i = 0; i < m_monitore.size(); ++i)
        if (m_monitore[i]) {
            m_monitore[i]->show();
            m_monitore[i]->setGeometry(r[i].translated(b.topLeft()));
        }
}

void TfoTrackingMonitorMain::StackMonitors()
{
    const QRect b = Bildschirm();
    const int titel = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const auto r = StackRects(int(m_monitore.size()), b.width(), b.height(), titel);
    for (std::size_t i = 0; i < m_monitore.size(); ++i)
        if (m_monitore[i]) {
            m_monitore[i]->show();
            m_monitore[i]->setGeometry(r[i].translated(b.topLeft()));
            m_monitore[i]->raise();
        }
}

void TfoTrackingMonitorMain::ShowConfigurator()
{
    const QRect b = Bildschirm();
    if (!isVisible())
        setGeometry(QRect(0, 0, b.width() * 3 / 4, b.height() * 3 / 4)
                        .translated(b.center() - QPoint(b.width() * 3 / 8, b.height() * 3 / 8)));
    show();
    raise();
    activateWindow();
}

void TfoTrackingMonitorMain::CheckZuweisungen()
{
    if (lvZuweisungen->RowCount() > 0)
        return;
    ShowConfigurator();
    AddFehler(TranslateText(QStringLiteral("Keine Zuweisung vorhanden !")));
    ShowMessageDialog(
        TranslateText(QStringLiteral("Es sind noch keine Zuweisungen für den aktuellen Mandanten "
                                     "vorhanden.\n\r\n\rSie können jetzt eine oder mehrere neue "
                                     "Zuweisungen erstellen.")),
        mtWarning, {mbOK});
    ShowZuweisungsUebersicht(true);
    if (lvZuweisungen->RowCount() > 0)
        DeleteFehler(TranslateText(QStringLiteral("Keine Zuweisung vorhanden !")));
}

void TfoTrackingMonitorMain::ShowZuweisungsUebersicht(bool neu)
{
    if (UnattendedMode()) {
        LadeZuweisungen();
        return;
    }
    TfoZuweisungsUebersicht u(session(), this, m_dm->Connection());
    u.NeuBeimAnzeigen = neu;
    u.Execute();
    LadeZuweisungen();
}

void TfoTrackingMonitorMain::AssignmentDrop(TrackingListView *source)
{
    // Rows dragged from a monitor onto the assignments leave that monitor.
    if (!source || source->Tag() != MonitorListTag)
        return;
    auto *m = qobject_cast<TfoTrackingBase *>(source->window());
    if (!m)
        return;
    for (QTreeWidgetItem *i : source->SelectedRows())
        if (const TMonitorData *d = m->RowData(m->Assignments().value(source->IndexOfRow(i))))
            m->RemoveAssignment(d->Zuweisung);
}

void TfoTrackingMonitorMain::ShowRequest()
{
    if (m_monitore.empty())
        ShowConfigurator();
    else
        ShowAllMonitors(true);
}

void TfoTrackingMonitorMain::CloseRequest()
{
    m_schliessenErlaubt = true;
    close();
}

void TfoTrackingMonitorMain::CloseAllMonitors(const std::function<void()> &then)
{
    auto offen = std::make_shared<int>(0);
    for (const auto &m : m_monitore)
        if (m)
            ++*offen;
    if (*offen == 0) {
        m_monitore.clear();
        then();
        return;
    }
    for (const auto &m : m_monitore) {
        if (!m)
            continue;
        m->OnDestroyed = [this, offen, then](TfoTrackingBase *) {
            if (--*offen == 0) {
                QTimer::singleShot(0, this, [this, then] {
                    m_monitore.clear();
                    then();
                });
            }
        };
        m->CloseMonitor(false);
    }
}

void TfoTrackingMonitorMain::closeEvent(QCloseEvent *event)
{
    if (!m_schliessenErlaubt) {
        // Closing by its button only hides the configurator.
        event->ignore();
        hide();
        return;
    }
    hide();
    if (!m_monitore.empty()) {
        event->ignore();
        if (!m_schliesstAlle) {
            m_schliesstAlle = true;
            CloseAllMonitors([this] { close(); });
        }
        return;
    }
    TrayIcon->hide();
    event->accept();
    Q_EMIT ProgrammEnde();
}

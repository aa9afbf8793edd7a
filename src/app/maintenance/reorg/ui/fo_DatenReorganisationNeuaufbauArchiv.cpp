/*
 * Rebuilds the database from the archive files for all or for single tenants, optionally after a
 * backup, with the progress and a cancel button in the same window. The start first copies
 * everything the window holds into the ArchiveRebuild object, which checks it and then carries out
 * the run. The run reports back through callbacks for the protocol, the two progress bars and
 * event handling. It works in the GUI thread, so a cancel click gets through only while it lets
 * events be processed.
 */
#include "fo_DatenReorganisationNeuaufbauArchiv.h"

#include "HvbMain.h"
#include "backup_window_hooks.h"
#include "fo_AbsDMBasis.h"
#include "fo_DatenReorganisationNeuaufbauArchiv_logic.h"
#include "fo_Datensicherung.h"
#include "panel_buttons.h"
#include "reorg_run_controls.h"
#include "run_protocol.h"
#include "tenant_choices.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfoDatenReorganisationNeuaufbauArchiv::TfoDatenReorganisationNeuaufbauArchiv(
    const WindowSession &session, THvbConnection *connection, TfoAbsDMBasis *dm, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection), m_dm(dm),
      m_run(std::make_unique<ArchiveRebuild>(connection)),
      m_benutzer(std::make_unique<tuBenutzer>(connection))
{
    setObjectName(QStringLiteral("foDatenReorganisationNeuaufbauArchiv"));
    setWindowTitle(ReorgText("DRO|VANA Datenreorganisation Neuaufbau aus Archiv  [02062]"));
    setMinimumSize(760, 560);
    auto *layout = new QVBoxLayout(paDaten);

    gbVorgaben = AddReorgCriteriaBox(paDaten, layout);
    auto *grid = new QGridLayout(gbVorgaben);
    cbAlleMandanten = new QRadioButton(ReorgText("Alle Mandanten"), gbVorgaben);
    cbAlleMandanten->setObjectName(QStringLiteral("cbAlleMandanten"));
    cbAlleMandanten->setChecked(true);
    cbEinzelneMandanten = new QRadioButton(ReorgText("nur einzelne Mandanten"), gbVorgaben);
    cbEinzelneMandanten->setObjectName(QStringLiteral("cbEinzelneMandanten"));
    clbMandanten = new QListWidget(gbVorgaben);
    clbMandanten->setObjectName(QStringLiteral("clbMandanten"));
    clbMandanten->setMaximumHeight(140);
    auto *alleAus = new QAction(ReorgText("Alle Markierungen aufheben"), clbMandanten);
    alleAus->setObjectName(QStringLiteral("pmDateienAlleAus"));
    auto *alleAn = new QAction(ReorgText("Alle markieren"), clbMandanten);
    alleAn->setObjectName(QStringLiteral("lmDateienAlleAn"));
    NewListPopup(clbMandanten, QStringLiteral("pmDateien"), {alleAus, alleAn});
    cbDatenbankBackup =
        new QCheckBox(ReorgText("Datensicherung vor Neuaufbau durchführen"), gbVorgaben);
    cbDatenbankBackup->setObjectName(QStringLiteral("cbDatenbankBackup"));
    // The backup is preselected; going without it takes a deliberate click.
    cbDatenbankBackup->setChecked(true);
    grid->addWidget(cbAlleMandanten, 0, 0);
    grid->addWidget(cbEinzelneMandanten, 1, 0);
    grid->addWidget(clbMandanten, 2, 0);
    grid->addWidget(cbDatenbankBackup, 3, 0);

    edProtokoll = NewRunProtocol(paDaten);
    layout->addWidget(edProtokoll, 1);

    paStatus = new QFrame(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    auto *sl = new QGridLayout(paStatus);
    paStatusText = new QLabel(
        ReorgText("Datenbank-Neuaufbau aus Archiv wird durchgeführt. Bitte warten..."), paStatus);
    paStatusText->setObjectName(QStringLiteral("paStatusText"));
    auto *laMandanten = new QLabel(ReorgText("Mandanten"), paStatus);
    laMandanten->setObjectName(QStringLiteral("laMandanten"));
    auto *laDateien = new QLabel(ReorgText("Dateien"), paStatus);
    laDateien->setObjectName(QStringLiteral("laDateien"));
    pbGesamt = new QProgressBar(paStatus);
    pbGesamt->setObjectName(QStringLiteral("pbGesamt"));
    pbFortschritt = new QProgressBar(paStatus);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    sl->addWidget(paStatusText, 0, 0, 1, 2);
    sl->addWidget(laMandanten, 1, 0);
    sl->addWidget(pbGesamt, 1, 1);
    sl->addWidget(laDateien, 2, 0);
    sl->addWidget(pbFortschritt, 2, 1);
    paStatus->hide();
    layout->addWidget(paStatus);

    bbStart = new QPushButton(ReorgText("Reorganisation starten"), SpeedPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbAbbrechen = new QPushButton(ReorgText("&Abbrechen"), SpeedPanel);
    bbAbbrechen->setObjectName(QStringLiteral("bbAbbrechen"));
    // Enabled by bbStartClick for the length of a run only, since outside of one there is nothing
    // to cancel.
    bbAbbrechen->setEnabled(false);
    MarkCancelButton(bbAbbrechen);
    InsertPanelButtons(SpeedPanel, {bbStart, bbAbbrechen});

    // Both buttons lead to one handler, which reads the state itself and so needs no hint about
    // which one was clicked.
    connect(cbAlleMandanten, &QRadioButton::clicked, this, [this] { cbAlleMandantenClick(); });
    connect(cbEinzelneMandanten, &QRadioButton::clicked, this, [this] { cbAlleMandantenClick(); });
    connect(clbMandanten, &QListWidget::itemChanged, this, [this] { clbMandantenClickCheck(); });
    connect(alleAn, &QAction::triggered, this, [this] { alleMarkieren(true); });
    connect(alleAus, &QAction::triggered, this, [this] { alleMarkieren(false); });
    connect(bbStart, &QPushButton::clicked, this, [this] { bbStartClick(); });
    connect(bbAbbrechen, &QPushButton::clicked, this, [this] { bbAbbrechenClick(); });

    m_run->Protocol.Changed = [this] {
        edProtokoll->setPlainText(m_run->Protocol.Lines().join(QLatin1Char('\n')));
    };
    m_run->OnGesamt = [this](int percent) { pbGesamt->setValue(percent); };
    m_run->OnDateien = [this](int done, int total) {
        // The maximum has to come first: QProgressBar ignores a value outside its range. With the
        // default maximum of 100, file 120 of 250 would otherwise not be shown. A total of 0 turns
        // the bar into a busy indicator.
        pbFortschritt->setMaximum(total);
        pbFortschritt->setValue(done);
    };
    // Keeps the window painting during the run and is what lets a click on the cancel button reach
    // bbAbbrechenClick.
    m_run->ProcessEvents = [] { QApplication::processEvents(); };
}

// Defined here because the unique_ptr members need the complete types of the run and the user
// object to delete them.
TfoDatenReorganisationNeuaufbauArchiv::~TfoDatenReorganisationNeuaufbauArchiv() = default;

void TfoDatenReorganisationNeuaufbauArchiv::Init()
{
    // A second call, for instance by Execute after the caller's own, would append every tenant to
    // the list again.
    if (m_initialised)
        return;
    m_initialised = true;
    // Setting the check states would send itemChanged for each tenant; the call at the end sets
    // the buttons once for the finished list.
    const QSignalBlocker block(clbMandanten);
    for (const TenantChoice &t : AllTenants(m_connection)) {
        // The number is padded to four digits: tenant 7 becomes "0007 Name". fillRun reads it back
        // from the first four characters, so this layout must not change on its own and suits
        // numbers up to 9999.
        auto *item = new QListWidgetItem(
            QStringLiteral("%1 %2").arg(t.Mandant, 4, 10, QLatin1Char('0')).arg(t.Name),
            clbMandanten);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // All tenants start checked, so whoever switches to single tenants removes the unwanted
        // ones.
        item->setCheckState(Qt::Checked);
    }
    cbAlleMandantenClick();
}

int TfoDatenReorganisationNeuaufbauArchiv::Execute()
{
    Init();
    return TfoVANCustomSub::Execute();
}

void TfoDatenReorganisationNeuaufbauArchiv::cbAlleMandantenClick()
{
    // With all tenants chosen, the check marks do not matter and the start is free; with single
    // ones it depends on at least one mark. The marks themselves are kept when switching back and
    // forth.
    const bool einzelne = cbEinzelneMandanten->isChecked();
    clbMandanten->setEnabled(einzelne);
    if (einzelne)
        clbMandantenClickCheck();
    else
        bbStart->setEnabled(true);
}

void TfoDatenReorganisationNeuaufbauArchiv::clbMandantenClickCheck()
{
    bool eine = false;
    for (int i = 0; i < clbMandanten->count(); ++i)
        eine = eine || clbMandanten->item(i)->checkState() == Qt::Checked;
    // An empty list gives false, so without a checked tenant the start is disabled.
    bbStart->setEnabled(eine);
}

void TfoDatenReorganisationNeuaufbauArchiv::alleMarkieren(bool an)
{
    const QSignalBlocker block(clbMandanten);
    for (int i = 0; i < clbMandanten->count(); ++i)
        clbMandanten->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

void TfoDatenReorganisationNeuaufbauArchiv::bbAbbrechenClick()
{
    // This normally runs inside the event handling of Run, which waits until the question is
    // answered. Yes sets the flag on the run object; any other answer sets it to false.
    m_run->Abbruch =
        ShowUserMessage(ReorgText("(266) Reorganisation Neuaufbau aus Archivdateien abbrechen ?"),
                        mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void TfoDatenReorganisationNeuaufbauArchiv::fillRun()
{
    // The run gets a plain pointer to m_benutzer, which the window continues to own; the record is
    // refreshed from the logged-in user on each call.
    m_benutzer->Rec = RecBenutzer;
    ArchiveRebuild &r = *m_run;
    r.Benutzer = m_benutzer.get();
    r.Mandant = Mandant;
    r.System = RecSystemEinstellungen;
    r.AlleMandanten = cbAlleMandanten->isChecked();
    // CheckPlausibilitaet calls this on every start, so without clearing, the tenants of an
    // earlier attempt would be in the lists twice.
    r.Gewaehlt.clear();
    r.GewaehltTexte.clear();
    for (int i = 0; i < clbMandanten->count(); ++i) {
        const QListWidgetItem *item = clbMandanten->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        // Number and text are added together and share an index: "0007 Nord" gives 7 and the full
        // text. Text that is no number gives 0. The lists are filled even when all tenants are
        // chosen; AlleMandanten tells the two cases apart.
        r.Gewaehlt << StrToIntDefTrim(item->text().left(4), 0);
        r.GewaehltTexte << item->text();
    }
    r.MitDatensicherung = cbDatenbankBackup->isChecked();
    // Captions come from the widgets, so the run has them in the wording shown on screen.
    r.Caption = windowTitle();
    r.VorgabenCaption = gbVorgaben->title();
    r.AlleCaption = cbAlleMandanten->text();
    r.EinzelneCaption = cbEinzelneMandanten->text();
    r.BackupCaption = cbDatenbankBackup->text();
    r.ProgramDirectory = GetProgramDir();
    // Only stored here; the backup window is created when the run calls it and destroyed on
    // return. It captures the window, which must therefore live as long as the run. Without a data
    // module the result is -1 and no backup window opens.
    r.Datensicherung = [this] {
        if (!m_dm)
            return -1;
        TfoDatensicherung backup(session(), *m_dm, this);
        WireBackupWindow(backup, m_dm->Connection(), {});
        // The rebuild allows no web backup: its option stays hidden.
        return backup.ExecuteAutomatisch(false);
    };
}

bool TfoDatenReorganisationNeuaufbauArchiv::CheckPlausibilitaet()
{
    ClearFehler();
    // The check works on the fields of the run, not on the widgets, so these have to be copied
    // first. An empty text means there is no objection.
    fillRun();
    const QString text = m_run->CheckPlausibilitaet();
    if (!text.isEmpty())
        AddFehler(text);
    return KeineFehler();
}

void TfoDatenReorganisationNeuaufbauArchiv::bbStartClick()
{
    // The check comes first, so the question is asked only for valid input. It also fills the run
    // object, and Run below relies on that.
    if (!CheckPlausibilitaet() || !ConfirmReorganisation())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events are handled during the run, so the criteria and the close button are locked;
    // bbAbbrechen is left out and enabled next.
    for (QWidget *w : std::initializer_list<QWidget *>{bbStart, bbClose, gbVorgaben})
        w->setEnabled(false);
    bbAbbrechen->setEnabled(true);
    paStatus->show();
    m_run->Run();
    paStatus->hide();
    // The start stays disabled after a run, finished or cancelled. A click on one of the tenant
    // options, or a changed check mark, evaluates it again.
    bbStart->setEnabled(false);
    bbAbbrechen->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{bbClose, gbVorgaben})
        w->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

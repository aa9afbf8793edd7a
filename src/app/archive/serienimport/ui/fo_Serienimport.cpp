/*
 * Drives a BatchImportRun over the files of one folder: the window lists them by mask, claims the
 * import lock, runs the import on the calling thread and shows its protocol. Execute chooses the
 * way in by mode, and all ways meet in StartSerienimport with a list of names, which locks the
 * controls, hands the run its context and undoes the lock-up on leaving. The run talks back
 * through callbacks set in the constructor. Two pieces of state steer the rest: an enabled
 * bbAbbruch means that a run is going on, and m_gedruckt tells whether a protocol still waits to
 * be printed, which decides the questions at the next start and on closing.
 */
#include "fo_Serienimport.h"

#include "C1060C.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_Drucken.h"
#include "fo_Serienimport_logic.h"
#include "main_connection.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Logbuch.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "upprtgrd.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Literals are read as UTF-8, since captions such as "Größe" hold characters outside ASCII.
QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// An empty language code counts as German too. The result chooses between the two ways of printing
// in pmProtokollDruckClick.
bool Deutsch()
{
    const QString code = GetLanguageCode().trimmed();
    return code.isEmpty() || code == QLatin1String("276");
}

} // namespace

// m_inputs is declared before the members that copy from it, so it is filled by then, while the
// parameter has already been moved from. It stays const as the opener gave it; the folder and list
// are copied because the automatic run replaces them with what it finds.
TfoSerienimport::TfoSerienimport(const WindowSession &session, QWidget *parent,
                                 THvbConnection *connection, BatchImportWindowInputs inputs)
    : TfoVANCustomSub(session, parent), m_connection(ConnectionOrMain(connection)),
      m_inputs(std::move(inputs)), m_vorgabeVerzeichnis(m_inputs.VorgabeVerzeichnis),
      m_vorgabeDateiliste(m_inputs.VorgabeDateiliste),
      m_lauf(std::make_unique<BatchImportRun>(m_connection))
{
    setObjectName(QStringLiteral("foSerienimport"));
    setWindowTitle(BatchImport::Caption());
    setMinimumSize(790, 555);
    auto *layout = new QVBoxLayout(paDaten);
    auto *auswahl = new QHBoxLayout;
    layout->addLayout(auswahl);
    auswahl->addWidget(new QLabel(T("Verzeichnis"), paDaten));
    // A folder is typed, chosen with its button or dropped (a dropped file names its folder).
    edImportVerzeichnis = new THVerzeichnisEdit(paDaten);
    edImportVerzeichnis->setObjectName(QStringLiteral("edImportVerzeichnis"));
    edImportVerzeichnis->SetAcceptFiles(true);
    edImportVerzeichnis->setMinimumWidth(
        edImportVerzeichnis->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('x'))));
    auswahl->addWidget(edImportVerzeichnis, 1);
    auswahl->addWidget(new QLabel(T("Dateifilter"), paDaten));
    cbDateiFilter = new QComboBox(paDaten);
    cbDateiFilter->setObjectName(QStringLiteral("cbDateiFilter"));
    for (int i = 0; i < BatchImport::FilterCount; ++i)
        cbDateiFilter->addItem(QStringLiteral("%1 (%2)").arg(
            TranslateText(BatchImport::FilterName(i)),
            BatchImport::FilterMasks(i).replace(QLatin1Char(';'), QLatin1Char(','))));
    auswahl->addWidget(cbDateiFilter);
    auswahl->addWidget(new QLabel(T("oder"), paDaten));
    edDateifilter = new QLineEdit(paDaten);
    edDateifilter->setObjectName(QStringLiteral("edDateifilter"));
    auswahl->addWidget(edDateifilter);
    bbAnzeige = new QPushButton(T("Dateien anzeigen"), paDaten);
    bbAnzeige->setObjectName(QStringLiteral("bbAnzeige"));
    auswahl->addWidget(bbAnzeige);

    rcSeiten = new QTabWidget(paDaten);
    rcSeiten->setObjectName(QStringLiteral("rcSeiten"));
    layout->addWidget(rcSeiten, 1);
    rsDateiAuswahl = new QWidget(rcSeiten);
    rsDateiAuswahl->setObjectName(QStringLiteral("rsDateiAuswahl"));
    rcSeiten->addTab(rsDateiAuswahl, T("Dateiauswahl"));
    auto *seite1 = new QVBoxLayout(rsDateiAuswahl);
    lvDateien = new QTreeWidget(rsDateiAuswahl);
    lvDateien->setObjectName(QStringLiteral("lvDateien"));
    lvDateien->setRootIsDecorated(false);
    lvDateien->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDateien->setHeaderLabels({T("Dateiname"), T("Datum"), T("Größe")});
    lvDateien->setContextMenuPolicy(Qt::CustomContextMenu);
    seite1->addWidget(lvDateien);
    rsProtokoll = new QWidget(rcSeiten);
    rsProtokoll->setObjectName(QStringLiteral("rsProtokoll"));
    rcSeiten->addTab(rsProtokoll, T("Protokoll"));
    auto *seite2 = new QVBoxLayout(rsProtokoll);
    sgProtokoll = new THStringGridView(rsProtokoll);
    sgProtokoll->setObjectName(QStringLiteral("sgProtokoll"));
    // The view shows the run's own grid, so m_lauf has to exist before the widgets are built.
    sgProtokoll->SetGrid(&m_lauf->Protokoll());
    sgProtokoll->setContextMenuPolicy(Qt::CustomContextMenu);
    seite2->addWidget(sgProtokoll);

    paFortschritt = new QFrame(paDaten);
    paFortschritt->setObjectName(QStringLiteral("paFortschritt"));
    auto *fort = new QHBoxLayout(paFortschritt);
    pbFortschritt = new QProgressBar(paFortschritt);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    fort->addWidget(pbFortschritt);
    layout->addWidget(paFortschritt);
    paFortschritt->hide();

    auto *knoepfe = new QHBoxLayout;
    layout->addLayout(knoepfe);
    bbStart = new QPushButton(T("Serienimport starten"), paDaten);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setDefault(true);
    bbAbbruch = new QPushButton(T("Import abbrechen"), paDaten);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    // Disabled means that no run is going on: refreshStartButton and closeEvent read this state,
    // so the button must be switched nowhere but with the start and end of a run.
    bbAbbruch->setEnabled(false);
    bbDownloadKey = new QPushButton(T("Download-Key"), paDaten);
    bbDownloadKey->setObjectName(QStringLiteral("bbDownloadKey"));
    knoepfe->addWidget(bbStart);
    knoepfe->addWidget(bbAbbruch);
    knoepfe->addWidget(bbDownloadKey);
    knoepfe->addStretch(1);

    pmDateiauswahl = new QMenu(this);
    pmDateiauswahlAlleAn = pmDateiauswahl->addAction(T("Alle markieren"));
    pmDateiauswahlAlleAus = pmDateiauswahl->addAction(T("Alle Markierungen aufheben"));
    pmProtokoll = new QMenu(this);
    pmProtokollDruck = pmProtokoll->addAction(T("Drucken"));
    pmProtokollDruck->setObjectName(QStringLiteral("pmProtokollDruck"));

    connect(bbAnzeige, &QPushButton::clicked, this, [this]() { bbAnzeigeClick(); });
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
    connect(bbAbbruch, &QPushButton::clicked, this, [this]() { bbAbbruchClick(); });
    connect(bbDownloadKey, &QPushButton::clicked, this, [this]() { bbDownloadKeyClick(); });
    connect(pmDateiauswahlAlleAn, &QAction::triggered, this,
            [this]() { pmDateiauswahlAlleAnClick(true); });
    connect(pmDateiauswahlAlleAus, &QAction::triggered, this,
            [this]() { pmDateiauswahlAlleAnClick(false); });
    connect(pmProtokollDruck, &QAction::triggered, this, [this]() { pmProtokollDruckClick(); });
    // For a scrolling view the position arrives in the coordinates of its viewport, not of the
    // widget; mapping from the widget would shift the menu by the header's height.
    connect(lvDateien, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmDateiauswahl->popup(lvDateien->viewport()->mapToGlobal(p));
    });
    connect(sgProtokoll, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmProtokoll->popup(sgProtokoll->viewport()->mapToGlobal(p));
    });
    connect(lvDateien, &QTreeWidget::itemSelectionChanged, this,
            [this]() { refreshStartButton(); });
    // A changed folder or mask empties the list, so that it never shows files of another folder
    // than the one startImport will be given. Code that fills the list must therefore set these
    // fields first and call fill afterwards.
    for (QLineEdit *e : {static_cast<QLineEdit *>(edImportVerzeichnis), edDateifilter})
        connect(e, &QLineEdit::textChanged, lvDateien, &QTreeWidget::clear);
    connect(cbDateiFilter, &QComboBox::currentIndexChanged, lvDateien, &QTreeWidget::clear);

    m_lauf->OnProtokollGeaendert = [this]() {
        m_lauf->Protokoll().Repaint();
        // Zeilenhoehen counts text lines per row, with one line as the minimum: at a default
        // height of 20, an entry of 3 gives 60 and an entry of 0 still gives 20.
        for (int r = 0; r < m_lauf->Zeilenhoehen.size(); ++r)
            sgProtokoll->setRowHeight(r, m_lauf->Protokoll().DefaultRowHeight *
                                             std::max(1, m_lauf->Zeilenhoehen[r]));
        if (m_onProtokoll)
            m_onProtokoll(this);
    };
    m_lauf->OnFortschritt = [this](int prozent, const QString &f1, const QString &f2,
                                   const QString &f3) {
        pbFortschritt->setValue(prozent);
        SetStatusText(f1, 1);
        SetStatusText(f2, 2);
        SetStatusText(f3, 3);
    };
    // The import occupies the thread that also serves the window. Handling events here lets the
    // window repaint and a click on bbAbbruch arrive during the run; other clicks could arrive as
    // well, which is why Bereit disables those controls first.
    m_lauf->OnNachrichten = []() { QCoreApplication::processEvents(); };
}

// Defined here because the header only declares BatchImportRun, and the unique_ptr needs the
// complete type to delete it.
TfoSerienimport::~TfoSerienimport() = default;

void TfoSerienimport::SetOnProtokollGeaendert(std::function<void(TfoSerienimport *)> handler)
{
    m_onProtokoll = std::move(handler);
}

void TfoSerienimport::SetOnDateiEreignis(TObjSerienimport::TDateiEreignis handler)
{
    m_lauf->OnDateiEreignis = std::move(handler);
}

// The counts and the last card ID are read straight from m_lauf with no copy kept in the window,
// so a caller has to fetch them before the window is destroyed.
int TfoSerienimport::ErgebnisImportiert() const
{
    return m_lauf->ErgebnisImportiert;
}
int TfoSerienimport::ErgebnisBereitsVorhanden() const
{
    return m_lauf->ErgebnisBereitsVorhanden;
}
int TfoSerienimport::ErgebnisNichtImportiert() const
{
    return m_lauf->ErgebnisNichtImportiert;
}
int TfoSerienimport::ErgebnisOhneMandant() const
{
    return m_lauf->ErgebnisOhneMandant;
}
int TfoSerienimport::LetzteKarteID() const
{
    return m_lauf->LetzteKarteID;
}

// Only an explicit yes counts; a box closed in another way is taken as no.
bool TfoSerienimport::Frage(int nummer)
{
    return ShowUserMessage(MessageText(nummer), mtConfirmation, {mbYes, mbNo}) == mrYes;
}

// A mask typed into edDateifilter wins over the combo box; blanks alone count as nothing typed.
// The combo box reports -1 when it has no current entry, which is raised to 0, the first filter.
QString TfoSerienimport::Masken() const
{
    const QString frei = edDateifilter->text().trimmed();
    return frei.isEmpty() ? BatchImport::FilterMasks(std::max(0, cbDateiFilter->currentIndex()))
                          : frei;
}

// Needs at least one selected file and no run under way. Callers that change bbAbbruch must do so
// before calling this.
void TfoSerienimport::refreshStartButton()
{
    bbStart->setEnabled(!lvDateien->selectedItems().isEmpty() && !bbAbbruch->isEnabled());
}

void TfoSerienimport::fill(const QList<BatchImportFile> &dateien, bool anhaengen)
{
    if (!anhaengen)
        lvDateien->clear();
    for (const BatchImportFile &d : dateien) {
        auto *item = new QTreeWidgetItem(lvDateien);
        // The first column doubles as data: StartSerienimport reads the file name back from it, so
        // it must hold the plain name without folder or decoration.
        item->setText(0, d.Name);
        item->setText(1, d.Datum.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        item->setText(2, QString::number(d.Groesse));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    refreshStartButton();
}

// Modes 1 and 2 import before anything waits for the user, and every value other than 1 and 2 is
// treated as interactive. The automatic mode returns 0 whatever the run did; its outcome is read
// through the result methods.
int TfoSerienimport::Execute(std::uint8_t modus)
{
    Debug(QStringLiteral("procedure foSerienimport.Execute"), 0);
    m_modus = modus;
    m_lauf->Modus = modus;
    tuEinstellungen einstellungen(m_connection);
    m_einstellungen = einstellungen.GetEinstellungenAllgemein(Mandant ? Mandant->Rec.Mandant : 0,
                                                              RecBenutzer.Benutzer);
    // Settings that were not found are only logged, and the run goes on with the record as it was
    // returned.
    if (!m_einstellungen.Gefunden)
        Debug(QStringLiteral("Allgemeine Einstellungen konnten nicht gelesen werden !"), 3);
    // No protocol exists yet, so neither starting nor closing may ask about printing one.
    m_gedruckt = true;
    for (int i = 1; i <= 3; ++i)
        SetStatusText(QString(), i);
    refreshStartButton();
    int ergebnis = 0;
    if (m_modus == 1) {
        if (!m_vorgabeVerzeichnis.isEmpty() && !m_vorgabeDateiliste.isEmpty()) {
            SavePropertiesAktiv = false;
            edImportVerzeichnis->setText(m_vorgabeVerzeichnis);
            const QList<BatchImportFile> dateien =
                BatchImport::ListNamedFiles(m_vorgabeVerzeichnis, m_vorgabeDateiliste);
            fill(dateien, false);
            lvDateien->selectAll();
            // The names are passed directly; the selection above only shows them. The call returns
            // when the run is over, so the modal loop below opens on the finished protocol. With
            // no folder or no names the window opens without importing.
            StartSerienimport(BatchImport::Names(dateien));
        }
        ergebnis = TfoVANCustomSub::Execute();
    } else if (m_modus == 2) {
        SavePropertiesAktiv = false;
        // The folder from the settings replaces one named by the opener.
        m_vorgabeVerzeichnis = BatchImport::AutoImportDirectory(m_einstellungen);
        QStringList namen; // collected here: kept as a list, since a name may hold ";"
        if (m_inputs.ListeSammeln) {
            namen = BatchImport::CollectAutoImportFiles(
                m_connection, m_vorgabeVerzeichnis, m_einstellungen,
                Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer);
            // Each name is closed with ";", so a.ddd and b.ddd become "a.ddd;b.ddd;". No names
            // give an empty text rather than a lone ";", which makes the check below skip the run.
            m_vorgabeDateiliste =
                namen.join(QLatin1Char(';')) + (namen.isEmpty() ? QString() : QStringLiteral(";"));
        }
        if (!m_inputs.Verborgen)
            show();
        if (!m_vorgabeVerzeichnis.isEmpty() && !m_vorgabeDateiliste.isEmpty()) {
            edImportVerzeichnis->setText(m_vorgabeVerzeichnis);
            // Collected names go in as a list: "a;b.ddd" stays one file there, while the joined
            // text would be cut into two. The text serves when the opener supplied the list
            // itself.
            const QList<BatchImportFile> dateien =
                namen.isEmpty()
                    ? BatchImport::ListNamedFiles(m_vorgabeVerzeichnis, m_vorgabeDateiliste)
                    : BatchImport::ListNamedFiles(m_vorgabeVerzeichnis, namen);
            fill(dateien, false);
            lvDateien->selectAll();
            // show() only schedules painting and no event loop runs here, so the pending events
            // are handled once to bring the window up before the import begins.
            QCoreApplication::processEvents();
            StartSerienimport(BatchImport::Names(dateien));
        }
        // This close passes without a question: the end of the run has disabled bbAbbruch, and
        // m_gedruckt is true after an automatic run as well as after a refused claim.
        if (!m_inputs.Verborgen)
            close();
    } else {
        // A folder already in the field is kept; the default fills an empty one only.
        if (edImportVerzeichnis->text().isEmpty())
            edImportVerzeichnis->setText(GetImportVerzeichnis());
        QString key;
        if (FindeDownloadKey(key, 0)) {
            edImportVerzeichnis->setText(key.toUpper());
            // A leftover free mask would win over the combo box in Masken, so it goes before the
            // filter is chosen. All fields are set before bbAnzeigeClick because each change
            // empties the list.
            edDateifilter->clear();
            cbDateiFilter->setCurrentIndex(3);
            bbAnzeigeClick();
            lvDateien->selectAll();
        }
        ergebnis = TfoVANCustomSub::Execute();
    }
    Debug(QStringLiteral("procedure foSerienimport.Execute"), 2);
    return ergebnis;
}

void TfoSerienimport::bbAnzeigeClick()
{
    ClearFehler();
    const QString verzeichnis = edImportVerzeichnis->text();
    // A folder of the archive is refused before the cursor or the list is touched, so this early
    // return leaves nothing to undo.
    if (!IstKeinArchivVerzeichnis(m_connection, verzeichnis)) {
        AddFehler(MessageText(336), edImportVerzeichnis);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int i = 1; i <= 3; ++i)
        SetStatusText(QString(), i);
    // After a run the protocol page is in front; the new list would otherwise fill up unseen.
    rcSeiten->setCurrentWidget(rsDateiAuswahl);
    fill(BatchImport::ListFiles(verzeichnis, BatchImport::SplitMasks(Masken())), false);
    QApplication::restoreOverrideCursor();
}

void TfoSerienimport::bbDownloadKeyClick()
{
    ClearFehler();
    QString key;
    if (FindeDownloadKey(key, 0)) {
        edImportVerzeichnis->setText(key);
        bbAnzeigeClick();
    } else {
        AddFehler(MessageText(100), edImportVerzeichnis);
    }
}

void TfoSerienimport::bbStartClick()
{
    if (m_modus == 2)
        return;
    // Asked before the start, because StartSerienimport resets m_gedruckt. Example: the user wants
    // the protocol printed after run one but cancels the print dialog, so m_gedruckt stays false
    // and the next start asks again. Cancelling once more does not hold back the new run.
    if (!m_gedruckt && Frage(184))
        pmProtokollDruckClick();
    StartSerienimport();
}

void TfoSerienimport::Bereit(bool bereit)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{edImportVerzeichnis, cbDateiFilter, edDateifilter,
                                          bbAnzeige, bbStart, bbClose, bbDownloadKey, lvDateien})
        w->setEnabled(bereit);
    pmProtokollDruck->setEnabled(bereit);
    // Set before refreshStartButton, which reads it. The loop above enables bbStart regardless of
    // the selection, and that last call corrects it.
    bbAbbruch->setEnabled(!bereit);
    paFortschritt->setVisible(!bereit);
    if (bereit)
        refreshStartButton();
}

// Walks the items from top to bottom, so the files are imported in the order shown, not in the
// order they were clicked. The names are copied out, since the list is emptied when the run ends.
void TfoSerienimport::StartSerienimport()
{
    QStringList namen;
    for (int i = 0; i < lvDateien->topLevelItemCount(); ++i)
        if (lvDateien->topLevelItem(i)->isSelected())
            namen << lvDateien->topLevelItem(i)->text(0);
    StartSerienimport(namen);
}

void TfoSerienimport::StartSerienimport(const QStringList &namen)
{
    // The import lock keeps a second run of any station out, in every mode.
    const QString station =
        m_inputs.SperrStation.isEmpty() ? RecBenutzer.Benutzer : m_inputs.SperrStation;
    int kennung = m_inputs.SperrKennung;
    // Claimed before anything changes, so a refusal leaves the buttons, the list and m_gedruckt as
    // they were. The automatic mode only logs it, as a message box would block until somebody
    // answered.
    if (!BelegeAutoImport(m_connection, kennung, station)) {
        const QString text = BatchImport::ClaimRefusedText(kennung);
        if (m_modus == 2)
            Debug(text, 3);
        else
            ShowUserMessage(text, mtError, {mbOK});
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Bereit(false);
    pbFortschritt->setValue(0);
    m_gedruckt = false;
    rcSeiten->setCurrentWidget(rsProtokoll);
    m_lauf->Caption = windowTitle();
    m_lauf->Benutzer = RecBenutzer;
    m_lauf->Mandant = Mandant;
    m_lauf->System = RecSystemEinstellungen;
    m_lauf->Einstellungen = m_einstellungen;
    // The destructor does the tidying up on every way out of the function, an exception included.
    // As it runs at the end of the scope, the lock and the disabled controls last until the print
    // question below is answered and any printing is done.
    struct Abschluss
    {
        TfoSerienimport *f;
        QString station;
        ~Abschluss()
        {
            // A lock held by the opener stays with it; only a claim made for this window alone is
            // released.
            if (!f->m_inputs.SperreVomOeffner)
                GibAutoImportFrei(f->m_connection, station);
            // Emptied before Bereit(true), whose refreshStartButton then finds no selection and
            // leaves bbStart disabled until files are listed and chosen again.
            f->lvDateien->clear();
            QApplication::restoreOverrideCursor();
            f->Bereit(true);
        }
    } abschluss{this, station};
    const QString filterLabel = T("Dateifilter");
    m_lauf->startImport(edImportVerzeichnis->text(), namen, filterLabel, Masken());
    // The automatic run has its log file and nothing to ask. Otherwise a yes prints, and
    // pmProtokollDruckClick sets m_gedruckt only on success; a no settles the matter, so that
    // question 184 does not follow later.
    if (m_modus == 2) {
        m_logdatei = m_lauf->Logdatei;
        m_gedruckt = true;
    } else if (Frage(136)) {
        pmProtokollDruckClick();
    } else {
        m_gedruckt = true;
    }
}

void TfoSerienimport::bbAbbruchClick()
{
    // Laid over the run's wait cursor while the question is open; the restore below removes just
    // this one and brings the wait cursor back.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // The click is handled inside the run's own event processing, so the import stands still until
    // the answer. A yes only sets a flag for the run and ends nothing here.
    if (Frage(135))
        m_lauf->AbbruchAngefordert = true;
    QApplication::restoreOverrideCursor();
}

void TfoSerienimport::pmDateiauswahlAlleAnClick(bool an)
{
    if (an)
        lvDateien->selectAll();
    else
        lvDateien->clearSelection();
    refreshStartButton();
}

void TfoSerienimport::pmProtokollDruckClick()
{
    if (Deutsch()) {
        TDruckAuftrag order;
        order.DruckTyp = DruckTyp::BatchImportProtocol;
        // The order points at the run's grid instead of copying it; the grid belongs to m_lauf and
        // outlives the local print window.
        order.Grid = &m_lauf->Protokoll();
        TfoDrucken drucken(session(), order, this);
        drucken.LoadFormState(true);
        drucken.Execute();
        // Printed from the preview is printed: no later question (184) about it.
        if (drucken.Printed())
            m_gedruckt = true;
        return;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    // Cancelling leaves m_gedruckt unchanged, so an unprinted protocol is asked about again.
    if (dialog.exec() != QDialog::Accepted)
        return;
    TPrintGrid druck;
    druck.SetGrid(&m_lauf->Protokoll());
    druck.DruckTitel = windowTitle();
    // The tenant number is padded to four digits: tenant 7 named Muster gives "(0007) Muster"
    // after the title, and without a tenant it reads "(0000)" with no name.
    druck.Titel = QStringLiteral("%1  %2: (%3) %4")
                      .arg(windowTitle(), T("Mandant"))
                      .arg(Mandant ? Mandant->Rec.Mandant : 0, 4, 10, QLatin1Char('0'))
                      .arg(Mandant ? Mandant->Rec.Name : QString());
    druck.Skalierung = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 0;
    try {
        druck.Print();
    } catch (const TPrintGridError &e) {
        // The error is shown and m_gedruckt stays as it was, so the protocol still counts as
        // unprinted.
        AddFehler(QString::fromUtf8(e.what()));
        return;
    }
    m_gedruckt = true;
}

void TfoSerienimport::FormCloseQuery()
{
    if (!m_gedruckt && Frage(184))
        pmProtokollDruckClick();
}

// Bereit disables bbClose during a run, but closing through the window frame still arrives here.
// The run is then further down the call stack and goes on using this window, so the event is
// refused. Otherwise the print question comes before the base class handles the closing.
void TfoSerienimport::closeEvent(QCloseEvent *event)
{
    if (bbAbbruch->isEnabled()) { // a run is going on: it ends first
        event->ignore();
        return;
    }
    FormCloseQuery();
    TfoVANCustomSub::closeEvent(event);
}

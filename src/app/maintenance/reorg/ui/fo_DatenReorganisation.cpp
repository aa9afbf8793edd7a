/*
 * Lets the user list archive files up to a cut-off day, mark them and start the reorganisation,
 * whose progress and protocol show in the same window. Control runs in two steps: the selection
 * checks the criteria, copies them into the run's input and fills the list, and the start hands
 * the files and their marks to the run. The list rows and m_files correspond by index, and
 * m_loaded tells whether they belong to the current criteria. A change of the criteria therefore
 * empties the list and disables the start until a new selection is made.
 */
#include "fo_DatenReorganisation.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "fo_DatenReorganisation_logic.h"
#include "panel_buttons.h"
#include "reorg_range_controls.h"
#include "reorg_run_controls.h"
#include "run_protocol.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The current time as a double: the day in the whole part, the time of day in the fraction.
double jetzt()
{
    return QDateTimeToDateTime(QDateTime::currentDateTime());
}

} // namespace

TfoDatenReorganisation::TfoDatenReorganisation(const WindowSession &session,
                                               THvbConnection *connection, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection),
      m_run(std::make_unique<DigitalDataReorganisation>(connection))
{
    setObjectName(QStringLiteral("foDatenReorganisation"));
    setWindowTitle(ReorgText("DRO|VANA Datenreorganisation [02060]"));
    setMinimumSize(900, 600);
    auto *layout = new QVBoxLayout(paDaten);

    gbVorgaben = AddReorgCriteriaBox(paDaten, layout);
    auto *grid = new QGridLayout(gbVorgaben);
    laBisDatum = new QLabel(ReorgText("Daten löschen die älter sind als "), gbVorgaben);
    laBisDatum->setObjectName(QStringLiteral("laBisDatum"));
    edBisDatum = new TDatumEdit(gbVorgaben);
    edBisDatum->setObjectName(QStringLiteral("edBisDatum"));
    grid->addWidget(laBisDatum, 0, 0);
    grid->addWidget(edBisDatum, 0, 1);
    laHinweis = new QLabel(
        ReorgText(
            "Hinweis! Die gesetztliche Aufbewahrungsfrist beträgt mindestens 1 Jahr (366 Tage)!"),
        gbVorgaben);
    laHinweis->setObjectName(QStringLiteral("laHinweis"));
    grid->addWidget(laHinweis, 0, 2, 1, 5);
    cbArchivdateienSichern =
        new QCheckBox(ReorgText("Archivdateien vor dem Löschen packen und sichern"), gbVorgaben);
    cbArchivdateienSichern->setObjectName(QStringLiteral("cbArchivdateienSichern"));
    KeepPerUser({cbArchivdateienSichern});
    grid->addWidget(cbArchivdateienSichern, 1, 0, 1, 4);
    cbFahrerFahrzeug = new QCheckBox(ReorgText("Auswahl Fahrer/Fahrzeug"), gbVorgaben);
    cbFahrerFahrzeug->setObjectName(QStringLiteral("cbFahrerFahrzeug"));
    grid->addWidget(cbFahrerFahrzeug, 2, 0, 1, 4);
    cbName = new QRadioButton(ReorgText("Name"), gbVorgaben);
    cbName->setObjectName(QStringLiteral("cbName"));
    // Both radio buttons share the parent gbVorgaben, which makes them exclusive in Qt: checking
    // one unchecks the other without further code.
    cbName->setChecked(true);
    cbRegNr = new QRadioButton(ReorgText("Kennzeichen"), gbVorgaben);
    cbRegNr->setObjectName(QStringLiteral("cbRegNr"));
    m_ranges = new ReorgRangeControls(this, gbVorgaben, true);
    grid->addWidget(cbName, 3, 0);
    m_ranges->AddDriverRow(grid, 3, 1);
    grid->addWidget(cbRegNr, 4, 0);
    m_ranges->AddVehicleRow(grid, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    rcSeiten = new QTabWidget(paDaten);
    rcSeiten->setObjectName(QStringLiteral("rcSeiten"));
    layout->addWidget(rcSeiten, 1);
    lvDateien = new QTreeWidget(rcSeiten);
    lvDateien->setObjectName(QStringLiteral("lvDateien"));
    lvDateien->setRootIsDecorated(false);
    lvDateien->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvDateien->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDateien->setHeaderLabels({ReorgText("Dateiname"), ReorgText("Archivdatum"),
                                ReorgText("Von Datum"), ReorgText("Bis Datum"),
                                ReorgText("Verzeichnis")});
    const int widths[] = {400, 85, 70, 70, 300};
    for (int c = 0; c < 5; ++c)
        lvDateien->setColumnWidth(c, widths[c]);
    auto *alleAn = new QAction(ReorgText("Alle markieren"), lvDateien);
    alleAn->setObjectName(QStringLiteral("lmDateienAlleAn"));
    auto *alleAus = new QAction(ReorgText("Alle Markierungen aufheben"), lvDateien);
    alleAus->setObjectName(QStringLiteral("pmDateienAlleAus"));
    NewListPopup(lvDateien, QStringLiteral("pmDateien"), {alleAn, alleAus});
    connect(alleAn, &QAction::triggered, this, [this] { lvDateien->selectAll(); });
    connect(alleAus, &QAction::triggered, this, [this] { lvDateien->clearSelection(); });
    rcSeiten->addTab(lvDateien, ReorgText("Archivdateien"));
    edProtokoll = NewRunProtocol(rcSeiten);
    rcSeiten->addTab(edProtokoll, ReorgText("Protokoll"));

    paStatus = new QFrame(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    auto *sl = new QHBoxLayout(paStatus);
    paStatusInfo = new QLabel(paStatus);
    paStatusInfo->setObjectName(QStringLiteral("paStatusInfo"));
    pbFortschritt = new QProgressBar(paStatus);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    sl->addWidget(paStatusInfo);
    sl->addWidget(pbFortschritt, 1);
    paStatus->hide();
    layout->addWidget(paStatus);

    bbAuswahl = new QPushButton(ReorgText("Daten auswählen"), SpeedPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbStart = new QPushButton(ReorgText("Reorganisation starten"), SpeedPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    // Nothing is listed yet; updateStart enables the button once files are listed and marked.
    bbStart->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbAuswahl, bbStart});

    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    connect(bbStart, &QPushButton::clicked, this, [this] { bbStartClick(); });
    // `clicked` comes from the user only, not from setChecked. Handlers can therefore set the
    // buttons without calling each other in circles, but have to call the follow-up handler
    // themselves.
    connect(cbFahrerFahrzeug, &QCheckBox::clicked, this, [this] { cbFahrerFahrzeugClick(); });
    connect(cbName, &QRadioButton::clicked, this, [this] { cbNameClick(); });
    connect(cbRegNr, &QRadioButton::clicked, this, [this] { cbNameClick(); });
    connect(edBisDatum, &QLineEdit::textChanged, this, [this] { criteriaChanged(); });
    m_ranges->Changed = [this] { criteriaChanged(); };
    // While the list is being emptied or filled m_loaded is false, so a change of selection leaves
    // the start button alone.
    connect(lvDateien, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_loaded)
            updateStart();
    });

    // The whole text is set anew on each change, because ReplaceLast and Clear alter lines that
    // are already shown.
    m_run->Protocol.Changed = [this] {
        edProtokoll->setPlainText(m_run->Protocol.Lines().join(QLatin1Char('\n')));
    };
    m_run->OnStatus = [this](const QString &text) { StatusBar->showMessage(text); };
    m_run->OnProgress = [this](int percent) { pbFortschritt->setValue(percent); };
    // The run works in the GUI thread. This hook lets the window repaint meanwhile, but also
    // delivers user input, which is why bbStartClick disables controls.
    m_run->ProcessEvents = [] { QApplication::processEvents(); };
}

// Defined here and not in the header, because the members hold DigitalDataReorganisation and
// TObjDatei, which are only forward declared there and must be complete to be destroyed.
TfoDatenReorganisation::~TfoDatenReorganisation() = default;

void TfoDatenReorganisation::Init()
{
    // Execute calls this again even if the caller already did; a second pass would overwrite the
    // date and refill the range boxes.
    if (m_initialised)
        return;
    m_initialised = true;
    const int frist = Mandant ? Mandant->Rec.Aufbewahrungsfrist : 366;
    // One day more than the retention: with 366 days and today as day 46000 the preset is 45633,
    // which passes the check in CheckPlausibilitaet without a question. A tenant with a much
    // shorter retention gets a preset that raises it.
    edBisDatum->SetValue(std::floor(jetzt() - frist - 1));
    DigitalReorgInput &in = m_run->Input;
    in.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    in.ArchivVerzeichnis = Mandant ? Mandant->Rec.ArchivVerzeichnis : QString();
    in.Benutzer = RecBenutzer.Benutzer;
    in.ProgramDirectory = GetProgramDir();
    tuEinstellungen einstellungen(m_connection);
    const TRecEinstellungenAllgemein a =
        einstellungen.GetEinstellungenAllgemein(in.Mandant, RecBenutzer.Benutzer);
    // Without stored settings for this tenant and user the archive location falls back to 0.
    in.Archivierungsort = a.Gefunden ? a.Archivierungsziel : 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both lists go through the access list of the window, so the boxes offer only the drivers and
    // vehicles it lets through.
    m_ranges->Fill(LoadReorgDrivers(m_connection, in.Mandant, AccessList),
                   LoadReorgVehicles(m_connection, in.Mandant, AccessList));
    QApplication::restoreOverrideCursor();
    cbArchivdateienSichern->setVisible(m_run->FilesOnDisk());
    // Called directly to bring the range rows into line with the unchecked box: both start
    // disabled.
    cbFahrerFahrzeugClick();
    clearList();
}

int TfoDatenReorganisation::Execute()
{
    Init();
    return TfoVANCustomSub::Execute();
}

void TfoDatenReorganisation::FormShow()
{
    TfoVANCustomSub::FormShow();
    // Only with an empty language code is the hint set again, with the number put in for %d; in
    // other languages the text from the constructor stays. The number is the fixed 366, not the
    // tenant's own retention.
    if (GetLanguageCode().isEmpty())
        laHinweis->setText(
            ReorgText(
                "Hinweis! Die gesetzliche Aufbewahrungsfrist beträgt mindestens 1 Jahr (%d Tage)!")
                .replace(QStringLiteral("%d"), QString::number(366)));
    cbArchivdateienSichern->setVisible(m_run->FilesOnDisk());
}

void TfoDatenReorganisation::cbFahrerFahrzeugClick()
{
    const bool on = cbFahrerFahrzeug->isChecked();
    cbName->setEnabled(on);
    cbRegNr->setEnabled(on);
    // Each click on the box returns the choice to the name, even if the registration was chosen
    // before. As setChecked sends no `clicked`, cbNameClick has to be called by hand.
    cbName->setChecked(true);
    cbNameClick();
}

void TfoDatenReorganisation::cbNameClick()
{
    const bool on = cbFahrerFahrzeug->isChecked();
    // Serves both radio buttons. At most one row is enabled, and neither while the driver/vehicle
    // box is off.
    m_ranges->SetDriverEnabled(on && cbName->isChecked());
    m_ranges->SetVehicleEnabled(on && cbRegNr->isChecked());
    criteriaChanged();
}

void TfoDatenReorganisation::criteriaChanged()
{
    // The listed files belong to the old criteria. If they stayed, a start would process files
    // that no longer fit what the window shows.
    bbStart->setEnabled(false);
    clearList();
}

void TfoDatenReorganisation::clearList()
{
    // Reset before the widget is emptied, so that nothing takes a half-cleared list for a valid
    // one. Rows and m_files have to go together, as they are matched by index.
    m_loaded = false;
    const QSignalBlocker block(lvDateien);
    lvDateien->setUpdatesEnabled(false);
    lvDateien->clear();
    lvDateien->setUpdatesEnabled(true);
    m_files.clear();
}

void TfoDatenReorganisation::updateStart()
{
    // Needs a finished listing and at least one selected row.
    bbStart->setEnabled(m_loaded && !lvDateien->selectedItems().isEmpty());
}

bool TfoDatenReorganisation::CheckPlausibilitaet()
{
    ClearFehler();
    ReorgRange::Kind kind = ReorgRange::Kind::None;
    if (cbFahrerFahrzeug->isChecked())
        kind = cbName->isChecked() ? ReorgRange::Kind::Driver : ReorgRange::Kind::Vehicle;
    // The check returns object names such as "cbNameVon", and the widget is looked up by that name
    // below this window. Renaming the control would break the link, since findChild then finds
    // nothing.
    for (const ReorgCheckError &e : CheckReorgRange(m_ranges->Range(kind)))
        AddFehler(e.Text, findChild<QWidget *>(e.Control));
    // The bound is the legal one of 366 days, whatever the tenant keeps.
    if (std::floor(edBisDatum->Value()) > std::floor(jetzt()) - 366) {
        // With today as day 46000, day 45634 passes silently and 45635 is the first to bring the
        // question. Yes keeps the date and records no error; any other answer adds the message as
        // an error and so stops the selection.
        const QString text =
            ReorgText("(109) Das ausgewählte Datum liegt innerhalb der gesetzlich vorgeschriebenen "
                      "Aufbewahrungsfrist!");
        if (ShowUserMessage(text + QLatin1Char(' ') + ReorgText("Fortfahren?"), mtConfirmation,
                            {mbYes, mbNo}) != mrYes)
            AddFehler(text, edBisDatum);
    }
    return KeineFehler();
}

void TfoDatenReorganisation::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return;
    // Disabled first, because the old list is dropped next and the new one may turn out empty.
    bbStart->setEnabled(false);
    rcSeiten->setCurrentWidget(lvDateien);
    clearList();
    pbFortschritt->setValue(0);
    DigitalReorgInput &in = m_run->Input;
    // The criteria enter the run here and not at the start, so the run works with the same values
    // that produced the list.
    in.BisDatum = edBisDatum->Value();
    in.BisDatumText = DatumToStr(in.BisDatum);
    ReorgRange::Kind kind = ReorgRange::Kind::None;
    if (cbFahrerFahrzeug->isChecked())
        kind = cbName->isChecked() ? ReorgRange::Kind::Driver : ReorgRange::Kind::Vehicle;
    in.Range = m_ranges->Range(kind);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool found = m_run->LadeDateiliste(m_files);
    {
        // Selecting each new row would otherwise send itemSelectionChanged every time; the start
        // button is set once after the loop instead.
        const QSignalBlocker block(lvDateien);
        for (const TObjDatei &f : m_files) {
            // Values up to 10 give an empty cell, so a date of 0 is not printed as a day.
            const auto datum = [](double d) { return d > 10 ? DatumToStr(d) : QString(); };
            // Rows are appended in the order of m_files. bbStartClick matches them by position, so
            // sorting the tree would assign the marks to the wrong files.
            auto *item =
                new QTreeWidgetItem(lvDateien, {f.Dateiname, datum(f.Archivdatum),
                                                datum(f.DatumVon), datum(f.DatumBis), f.Dateipfad});
            for (int c = 1; c <= 3; ++c)
                item->setTextAlignment(c, Qt::AlignCenter);
            // Every file starts out marked; the user deselects what is to be kept out of the run.
            item->setSelected(true);
        }
    }
    // Columns widen to their texts (with "MMMM" for the name, "MM" for the others), never shrink.
    const QFontMetrics fm(lvDateien->font());
    for (int i = 0; i < lvDateien->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvDateien->topLevelItem(i);
        for (int c = 0; c < 5; ++c) {
            const int w = fm.horizontalAdvance(
                item->text(c) + (c == 0 ? QStringLiteral("MMMM") : QStringLiteral("MM")));
            if (w > lvDateien->columnWidth(c))
                lvDateien->setColumnWidth(c, w);
        }
    }
    QApplication::restoreOverrideCursor();
    // Has to be set before updateStart, which tests it. Without a hit the button stays disabled
    // and the message appears instead.
    m_loaded = true;
    if (found)
        updateStart();
    else
        AddFehler(ReorgText("(111) Keine Daten für Auswahl vorhanden"));
}

void TfoDatenReorganisation::bbStartClick()
{
    // The method is public and can be called without the button, so it checks for itself that a
    // list is loaded, and does so before asking the question.
    if (!m_loaded || !ConfirmReorganisation())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events are still handled during the run. With gbVorgaben enabled, a changed date would reach
    // criteriaChanged and empty m_files while the run is reading it.
    for (QWidget *w : std::initializer_list<QWidget *>{bbAuswahl, bbStart, bbClose, gbVorgaben})
        w->setEnabled(false);
    // One flag per file in list order, taken before the run, so that later clicks in the list no
    // longer change what is processed.
    std::vector<bool> marked;
    for (int i = 0; i < lvDateien->topLevelItemCount(); ++i)
        marked.push_back(lvDateien->topLevelItem(i)->isSelected());
    DigitalReorgInput &in = m_run->Input;
    // The labels are read from the window, so the run receives them in the language and wording
    // the user sees.
    in.BisDatumLabel = laBisDatum->text();
    in.PackenLabel = cbArchivdateienSichern->text();
    paStatusInfo->setText(QStringLiteral("%1 %2. %3")
                              .arg(ReorgText("Datenreorganisation"), ReorgText("Aktiv").toLower(),
                                   ReorgText("Bitte warten...")));
    paStatus->show();
    rcSeiten->setCurrentWidget(edProtokoll);
    // The box can be checked and yet hidden, as its visibility follows FilesOnDisk. Asking again
    // here keeps a hidden check mark from taking effect.
    m_run->Run(m_files, marked, m_run->FilesOnDisk() && cbArchivdateienSichern->isChecked(),
               jetzt());
    paStatus->hide();
    // The list is out of date once the run has worked on its files, so the next run needs a new
    // selection. That is also why bbStart is left out when the controls are enabled again.
    clearList();
    for (QWidget *w : std::initializer_list<QWidget *>{bbAuswahl, bbClose, gbVorgaben})
        w->setEnabled(true);
    bbStart->setEnabled(false);
    // The tabs stay usable during the run, so the protocol is brought back to the front at the
    // end.
    showProtocol();
    QApplication::restoreOverrideCursor();
}

void TfoDatenReorganisation::showProtocol()
{
    rcSeiten->setCurrentWidget(edProtokoll);
}

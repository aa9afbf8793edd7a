/*
 * Implements one window for two kinds of entry reorganisation, other times and driving-licence
 * visual checks, told apart by the flag the two small subclasses pass to the EntryReorgWindow
 * constructor. The flag selects object names, texts, the table to work on and whether the scope
 * controls exist at all. ReorgWindow calls the overrides: the criteria are evaluated and copied
 * into m_run->Input, then choose lists the entries and runReorganisation processes them. Both work
 * from that input, so it has to be filled first.
 */
#include "fo_DatenReorganisationSonstigeZeiten.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "fo_DatenReorganisationSonstigeZeiten_logic.h"
#include "panel_buttons.h"
#include "reorg_range_controls.h"
#include "reorg_run_controls.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// The subclass sets the window's object name and title only after this constructor has finished,
// so nothing in here can rely on them.
EntryReorgWindow::EntryReorgWindow(const WindowSession &session, THvbConnection *connection,
                                   bool sichtkontrolle, QWidget *parent)
    : ReorgWindow(session, connection, false, parent),
      m_run(std::make_unique<EntryReorganisation>(connection)), m_sichtkontrolle(sichtkontrolle)
{
    setMinimumSize(760, 560);
    auto *layout = new QVBoxLayout(paDaten);
    gbVorgaben = AddReorgCriteriaBox(paDaten, layout);
    auto *grid = new QGridLayout(gbVorgaben);
    m_fahrer = new QCheckBox(ReorgText("Auswahl Fahrer"), gbVorgaben);
    // The two variants use different object names for the same control, so code that looks up a
    // child by name has to know which window it deals with.
    m_fahrer->setObjectName(sichtkontrolle ? QStringLiteral("cbAuswahlFahrer")
                                           : QStringLiteral("cbFahrer"));
    m_zeitraum = new QCheckBox(ReorgText("Zeitraum"), gbVorgaben);
    m_zeitraum->setObjectName(sichtkontrolle ? QStringLiteral("cbAuswahlZeitraum")
                                             : QStringLiteral("cbZeitraum"));
    laNameVon = ReorgLabel(gbVorgaben, "laNameVon", "von");
    laNameBis = ReorgLabel(gbVorgaben, "laNameBis", "bis");
    laZeitraumVon = ReorgLabel(gbVorgaben, "laZeitraumVon", "von");
    laZeitraumBis = ReorgLabel(gbVorgaben, "laZeitraumBis", "bis");
    m_ranges = new ReorgRangeControls(this, gbVorgaben, false);
    edZeitraumVon = new TDatumEdit(gbVorgaben);
    edZeitraumVon->setObjectName(QStringLiteral("edZeitraumVon"));
    edZeitraumBis = new TDatumEdit(gbVorgaben);
    edZeitraumBis->setObjectName(QStringLiteral("edZeitraumBis"));
    // Columns: box, "von" label, "von" value, picker, copy button, "bis" label, value, picker.
    int row = 0;
    // The driver criterion takes row 0. With visual checks the scope follows in row 1 and the
    // period in row 2; without them the period moves up to row 1.
    m_ranges->AddDriverCriterion(grid, row, m_fahrer, laNameVon, laNameBis);
    // For other times both scope pointers stay null, and the methods below test them before use.
    if (sichtkontrolle) {
        ++row;
        cbAuswahlUmfang = new QCheckBox(ReorgText("Umfang"), gbVorgaben);
        cbAuswahlUmfang->setObjectName(QStringLiteral("cbAuswahlUmfang"));
        cbUmfang = new QComboBox(gbVorgaben);
        cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
        // The index goes to the run as UmfangIndex: 0 for checks not yet accepted, 1 for accepted
        // ones. The order of the entries must therefore stay as it is.
        cbUmfang->addItems({ReorgText("nur noch nicht akzeptierte Sichtkontrollen"),
                            ReorgText("nur bereits akzeptierte Sichtkontrollen")});
        grid->addWidget(cbAuswahlUmfang, row, 0);
        grid->addWidget(cbUmfang, row, 2);
        // Connected after the entries are added, so filling the list does not trigger
        // criteriaChanged while the window is still being built.
        connect(cbAuswahlUmfang, &QCheckBox::clicked, this, [this] { criteriaChanged(); });
        connect(cbUmfang, &QComboBox::currentIndexChanged, this, [this] { criteriaChanged(); });
    }
    ++row;
    AddReorgPeriodRow(grid, row, m_zeitraum, laZeitraumVon, edZeitraumVon, laZeitraumBis,
                      edZeitraumBis);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(6, 1);

    buildRun(layout, {m_run->Input, m_run->Protocol, m_run->OnProgress, m_run->ProcessEvents,
                      m_run->Abbrechen});
    m_runControls.paStatusText->setText(
        sichtkontrolle ? ReorgText("Daten werden reorganisiert. Bitte warten...")
                       : ReorgText("Sonstige Zeiten/Tage werden reorganisiert. Bitte warten..."));
    // Reacts to the user's click only; a setChecked from code would have to be followed by its own
    // update.
    connect(m_fahrer, &QCheckBox::clicked, this, [this] { criteriaChanged(); });
}

// Placed here because deleting m_run needs the complete EntryReorganisation, which the header only
// forward declares.
EntryReorgWindow::~EntryReorgWindow() = default;

void EntryReorgWindow::updateCriteria()
{
    m_ranges->SetDriverEnabled(m_fahrer->isChecked());
    // Both scope controls are created together, so testing one pointer covers the other.
    if (cbUmfang)
        cbUmfang->setEnabled(cbAuswahlUmfang->isChecked());
}

ReorgRange::Kind EntryReorgWindow::rangeKind() const
{
    // These windows have no vehicle range, so Vehicle is never returned.
    return m_fahrer->isChecked() ? ReorgRange::Kind::Driver : ReorgRange::Kind::None;
}

void EntryReorgWindow::fillOwnInput()
{
    EntryReorgInput &in = m_run->Input;
    // The table comes from the fixed flag of the window, not from a control, so the user cannot
    // switch it.
    in.Tabelle = m_sichtkontrolle ? EntryReorgInput::Table::FSSichtkontrolle
                                  : EntryReorgInput::Table::SonstigeZeiten;
    // The flag tells whether the scope applies at all. The index alone cannot: it is 0 when the
    // controls do not exist and also when the first entry is selected. An unticked box with the
    // second entry selected gives Umfang false and UmfangIndex 1.
    in.Umfang = cbAuswahlUmfang && cbAuswahlUmfang->isChecked();
    in.UmfangIndex = cbUmfang ? cbUmfang->currentIndex() : 0;
    in.FahrerCaption = m_fahrer->text();
    in.UmfangCaption = cbAuswahlUmfang ? cbAuswahlUmfang->text() : QString();
    in.UmfangText = cbUmfang ? cbUmfang->currentText() : QString();
    in.VonLabel = laNameVon->text();
    in.BisLabel = laNameBis->text();
    // The names are copied even if the driver box is unticked; whether they limit the run depends
    // on the range kind.
    in.VonNameText = m_ranges->VonNameText();
    in.BisNameText = m_ranges->BisNameText();
}

int EntryReorgWindow::choose()
{
    return m_run->Liste();
}

const char *EntryReorgWindow::cancelQuestion() const
{
    return m_sichtkontrolle ? "(440) Reorganisation FS-Sichtkontrollen abbrechen ?"
                            : "(346) Reorganisation Sonstige Zeiten abbrechen ?";
}

QString EntryReorgWindow::runText() const
{
    return m_sichtkontrolle ? ReorgText("FS-Sichtkontrollen werden reorganisiert. Bitte warten...")
                            : ReorgText("Sonstige Zeiten werden reorganisiert. Bitte warten...");
}

void EntryReorgWindow::runReorganisation()
{
    // Receives the result of Run, which is not used further here.
    int deleted = 0;
    m_run->Run(deleted);
}

// Passing false leaves out the scope row and selects the table of other times.
TfoDatenReorganisationSonstigeZeiten::TfoDatenReorganisationSonstigeZeiten(
    const WindowSession &session, THvbConnection *connection, QWidget *parent)
    : EntryReorgWindow(session, connection, false, parent)
{
    setObjectName(QStringLiteral("foDatenReorganisationSonstigeZeiten"));
    setWindowTitle(ReorgText("DRO|VANA Datenreorganisation Sonstige Zeiten [02063]"));
}

// Passing true adds the scope row and selects the table of the visual checks.
TfoDatenReorganisationFSSichtkontrolle::TfoDatenReorganisationFSSichtkontrolle(
    const WindowSession &session, THvbConnection *connection, QWidget *parent)
    : EntryReorgWindow(session, connection, true, parent)
{
    setObjectName(QStringLiteral("foDatenReorganisationFSSichtkontrolle"));
    setWindowTitle(ReorgText("DRO|VANA Datenreorganisation Führerschein-Sichtkontrolle [02064]"));
}

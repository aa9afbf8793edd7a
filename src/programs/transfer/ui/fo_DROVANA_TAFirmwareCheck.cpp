/*
 * Lists the terminals of type 17, reads their firmware versions one after another through a
 * TTransVDODT job and sends the newest firmware file to the marked ones. FuelleListe fills
 * m_terminals and the grid side by side, so an index into one is the row of the other. The three
 * buttons share one path: clear the errors, call HoleVersion for the chosen rows, then let
 * SetzeMarkierungen renew the marks and the state of the update button. HoleVersion opens and
 * closes the database for each terminal, so no connection stays open between them.
 */
#include "fo_DROVANA_TAFirmwareCheck.h"

#include "serviceclient.h"
#include "transfiles.h"
#include "transumgebung.h"
#include "transvdodt.h"

#include "fo_AbsDMBasis.h"
#include "panel_buttons.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QBoxLayout>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace {

// These positions must match the order of the header labels set in the constructor; columns 0 and
// 1 hold the terminal and its name.
constexpr int SpalteVersion = 2;
constexpr int SpalteAktualisieren = 3;

// Leaves out Qt::ItemIsUserCheckable, so a click on a check box in such a cell does not toggle it;
// the state changes through code alone.
QTableWidgetItem *Zelle(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// Takes its own copy of rows, so later changes to the caller's list do not reach this window.
// FuelleListe comes near the end because it writes into the grid and the version label.
TfoDROVANATAFirmwareCheck::TfoDROVANATAFirmwareCheck(const WindowSession &session,
                                                     const std::vector<TRecTerminal> &rows,
                                                     TfoAbsDMBasis *dm, int mandant,
                                                     const QString &benutzer,
                                                     const QString &programDir,
                                                     const QString &services, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_rows(rows), m_dm(dm), m_mandant(mandant),
      m_benutzer(benutzer), m_programDir(programDir), m_services(services)
{
    setObjectName(QStringLiteral("foDROVANATAFirmwareCheck"));
    setWindowTitle(TranslateText("DRO|VANA Firmwareaktualisierung [80004]"));
    CaptionStart = windowTitle();
    bbTerminalFirmwareInitialisieren =
        new QPushButton(TranslateText("Firmware der Terminals aktualisieren"), SpeedPanel);
    bbTerminalFirmwareInitialisieren->setObjectName(
        QStringLiteral("bbTerminalFirmwareInitialisieren"));
    // Stays off until SetzeMarkierungen, run after a read, finds a marked terminal.
    bbTerminalFirmwareInitialisieren->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbTerminalFirmwareInitialisieren});

    auto *paKontrolle = new QWidget(paDaten);
    paKontrolle->setObjectName(QStringLiteral("paKontrolle"));
    auto *titel = new QLabel(TranslateText("höchste verfügbare Firmwareversion"), paKontrolle);
    paLatestVersion = new QLabel(QStringLiteral("-"), paKontrolle);
    paLatestVersion->setObjectName(QStringLiteral("paLatestVersion"));
    paLatestVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    paLatestVersion->setFrameShape(QFrame::Panel);
    paLatestVersion->setMinimumWidth(60);
    auto *gb = new QGroupBox(TranslateText("Versionen von Terminals ermitteln"), paKontrolle);
    gb->setObjectName(QStringLiteral("gbVersionenErmitteln"));
    bbAlleVersionenHolen = new QPushButton(TranslateText("von allen Terminals"), gb);
    bbAlleVersionenHolen->setObjectName(QStringLiteral("bbAlleVersionenHolen"));
    bbEineVersionenHolen = new QPushButton(TranslateText("nur von selektierten Terminals"), gb);
    bbEineVersionenHolen->setObjectName(QStringLiteral("bbEineVersionenHolen"));
    auto *gbl = new QHBoxLayout(gb);
    gbl->addWidget(bbAlleVersionenHolen);
    gbl->addWidget(bbEineVersionenHolen);
    auto *kl = new QHBoxLayout(paKontrolle);
    kl->addWidget(titel);
    kl->addWidget(paLatestVersion);
    kl->addStretch();
    kl->addWidget(gb);

    gdTerminal = new QTableWidget(0, 4, paDaten);
    gdTerminal->setObjectName(QStringLiteral("gdTerminal"));
    gdTerminal->setHorizontalHeaderLabels({TranslateText("Terminal"), TranslateText("Bezeichnung"),
                                           TranslateText("Version"),
                                           TranslateText("Aktualisieren")});
    // Designed widths are lower bounds: if the heading of the third column needs 70 pixels, the
    // column gets 70 instead of 58, so a longer translation is not cut off.
    const int breiten[] = {98, 212, 58, 91};
    for (int c = 0; c < 4; ++c)
        gdTerminal->setColumnWidth(
            c, std::max(breiten[c], gdTerminal->horizontalHeader()->sectionSizeHint(c)));
    gdTerminal->verticalHeader()->hide();
    gdTerminal->setSelectionBehavior(QAbstractItemView::SelectRows);
    gdTerminal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A widget takes one layout, so a box layout already set on paDaten is reused and a new one is
    // made just when there is none.
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    layout->addWidget(paKontrolle);
    layout->addWidget(gdTerminal);

    connect(bbAlleVersionenHolen, &QPushButton::clicked, this, [this] {
        ClearFehler();
        // Rows of other types need no filter here: HoleVersion looks each one up with Index and
        // returns at once if it is not listed.
        for (const TRecTerminal &row : m_rows)
            HoleVersion(row, false);
        SetzeMarkierungen();
    });
    connect(bbEineVersionenHolen, &QPushButton::clicked, this, [this] {
        ClearFehler();
        // The grid's current row decides, and currentRow() is -1 when there is none. The row knows
        // just the terminal's number, while HoleVersion needs the whole record, so m_rows is
        // searched for it.
        const int r = gdTerminal->currentRow();
        if (r >= 0 && r < int(m_terminals.size()))
            for (const TRecTerminal &row : m_rows)
                if (row.Terminal == m_terminals[std::size_t(r)].Terminal)
                    HoleVersion(row, false);
        SetzeMarkierungen();
    });
    connect(bbTerminalFirmwareInitialisieren, &QPushButton::clicked, this, [this] {
        ClearFehler();
        for (const TRecTerminal &row : m_rows) {
            // m_rows also holds unlisted terminals, for which Index gives -1; the test for i >= 0
            // must come before the access to the mark.
            const int i = Index(row.Terminal);
            if (i >= 0 && m_terminals[std::size_t(i)].Auswahl > 0)
                HoleVersion(row, true);
        }
        SetzeMarkierungen();
    });
    connect(gdTerminal, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != SpalteAktualisieren || row < 0 || row >= int(m_terminals.size()))
            return;
        // An empty text means there is nothing to tell the user. The kind of message is recognised
        // by its leading number, so a changed wording must keep "(328)" in front.
        const QString meldung = WechsleFirmwareMarkierung(m_terminals[std::size_t(row)], m_neueste);
        if (!meldung.isEmpty()) {
            ClearFehler();
            AddFehler(meldung,
                      meldung.startsWith(QLatin1String("(328)")) ? nullptr : bbEineVersionenHolen);
        }
        // Redrawn after a message too, so that the box agrees with Auswahl in either case.
        showMark(row);
    });
    FuelleListe();
    resize(620, 380);
}

TfoDROVANATAFirmwareCheck::~TfoDROVANATAFirmwareCheck() = default;

// Linear search by terminal number; -1 means not listed, and for a number listed twice the first
// row is returned.
int TfoDROVANATAFirmwareCheck::Index(const QString &terminal) const
{
    for (std::size_t i = 0; i < m_terminals.size(); ++i)
        if (m_terminals[i].Terminal == terminal)
            return int(i);
    return -1;
}

void TfoDROVANATAFirmwareCheck::FuelleListe()
{
    m_terminals.clear();
    gdTerminal->setRowCount(0);
    for (const TRecTerminal &row : m_rows) {
        // Skipped rows make the two lists differ: with the types 3, 17, 17 in m_rows, the second
        // and third record get the indexes 0 and 1 here.
        if (row.TerminalTyp != 17)
            continue;
        TFirmwareTerminal t;
        // Counts from 1, while the grid row and the index count from 0.
        t.Zeile = int(m_terminals.size()) + 1;
        t.Terminal = row.Terminal;
        t.TerminalBez = row.TerminalBez;
        m_terminals.push_back(t);
        const int r = gdTerminal->rowCount();
        gdTerminal->insertRow(r);
        gdTerminal->setItem(r, 0, Zelle(t.Terminal));
        gdTerminal->setItem(r, 1, Zelle(t.TerminalBez));
        gdTerminal->setItem(r, SpalteVersion, Zelle(QString()));
        auto *marke = Zelle(QString());
        // Setting a state is what makes the cell show a check box at all.
        marke->setCheckState(Qt::Unchecked);
        gdTerminal->setItem(r, SpalteAktualisieren, marke);
    }
    const QString ordner = QDir(m_programDir).filePath(QStringLiteral("ETC/VDODTUPD"));
    const TFirmwareDatei datei = SucheFirmwareDatei(ordner);
    m_neueste = datei.Version;
    m_datei = datei.Path;
    paLatestVersion->setText(VersionText(m_neueste));
    // A negative version says that no firmware file was found. The window stays usable for reading
    // versions; the hint names the folder that was searched.
    if (m_neueste < 0)
        AddFehler(FillPlaceholders(
            TranslateText("(326) Hinweis: Keine Firmwaredateien im Verzeichnis \"%s\" vorhanden. "
                          "Keine Firmwareaktualisierung möglich."),
            {ordner}));
}

// Runs one job for one terminal and puts its outcome into the version cell. With senden the same
// job also carries the firmware file. An unlisted terminal, an absent data module or a failed open
// ends it with the row unchanged.
void TfoDROVANATAFirmwareCheck::HoleVersion(const TRecTerminal &row, bool senden)
{
    const int index = Index(row.Terminal);
    if (index < 0 || !m_dm)
        return;
    m_dm->ConfigDatabase();
    if (!m_dm->OpenDatabase())
        return;
    m_dm->StartTransactionIfNone();
    tuTerminal terminal(m_dm->Connection());
    // The record is read afresh by tenant and terminal, so the job works with the stored settings
    // and not with the copy taken when the window opened. If it is gone or has another type by
    // now, no job runs.
    if (terminal.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Terminal")},
                          {m_mandant, row.Terminal}) > 0 &&
        terminal.Rec.TerminalTyp == 17) {
        // Declared before the job, which receives its address: locals are destroyed in reverse
        // order, so the job goes first.
        TTransDatenbankUmgebung umgebung(m_dm->Connection(), m_mandant, m_benutzer);
        TTransVDODT job(terminal.Rec, &umgebung);
        // The quotes keep a path with blanks together as one program name.
        job.SetServiceCommandLine(QStringLiteral("\"%1\"").arg(
            QDir(m_services).filePath(QLatin1String(ServiceProgram::VdoDt))));
        job.SetProgrammVerzeichnis(m_programDir);
        // What is to be sent has to be known to the job before Prepare; for a plain read these
        // settings stay untouched.
        if (senden) {
            job.SetFirmware(m_datei, m_neueste);
            job.SetSystemparameter(true);
            job.SetArchiv(true);
            job.ProtokollHinweis(
                FillPlaceholders(TranslateText("FIRMWAREUPDATE: %s"), {VersionText(m_neueste)}));
        }
        // After a failed Prepare neither Execute nor Finish runs and the cell keeps its former
        // version and colour.
        if (!job.Prepare()) {
            MeldeFehler(row.Terminal, {job.Meldung()});
        } else {
            // A failed Execute is reported but does not leave the block: the result still sets the
            // colour, and Finish still follows the successful Prepare.
            if (!job.Execute()) {
                job.ProtokollFehler(job.Meldung());
                MeldeFehler(row.Terminal, {job.Meldung()});
            }
            // A result other than 0 turns the cell red and stores -1, which also replaces a
            // version read earlier; 0 turns it green with the version the job reports.
            if (job.Ergebnis() != 0)
                SetzeVersion(index, 2, -1);
            else
                SetzeVersion(index, 1, job.VersionAngezeigt());
            job.Finish();
        }
        // Also reached after a failed Prepare; an empty list adds nothing.
        MeldeFehler(row.Terminal, job.Hinweise());
    }
    // Every path after a successful open comes through here, so the transaction and the connection
    // end with each terminal.
    m_dm->CommitIfActive();
    m_dm->CloseDatabase();
}

// Writes the version to the cell and to m_terminals together, so that the marks are computed from
// what the user sees. The index must be valid, as it is when it comes from Index; colours other
// than 1 and 2 give white.
void TfoDROVANATAFirmwareCheck::SetzeVersion(int index, int farbe, int version)
{
    QTableWidgetItem *zelle = gdTerminal->item(index, SpalteVersion);
    zelle->setBackground(farbe == 1   ? QColor(0, 128, 0)
                         : farbe == 2 ? QColor(255, 0, 0)
                                      : QColor(Qt::white));
    zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    zelle->setText(VersionText(version));
    m_terminals[std::size_t(index)].Version = version;
}

// Renews the marks of the whole list against m_neueste, copies them into the boxes and enables the
// update button if at least one is set. It has to run after the versions were stored.
void TfoDROVANATAFirmwareCheck::SetzeMarkierungen()
{
    setFirmwareMarks(m_terminals, m_neueste);
    bool eine = false;
    for (std::size_t i = 0; i < m_terminals.size(); ++i) {
        showMark(int(i));
        eine = eine || m_terminals[i].Auswahl > 0;
    }
    bbTerminalFirmwareInitialisieren->setEnabled(eine);
}

// The box merely mirrors Auswahl; its state is not read back anywhere in this class.
void TfoDROVANATAFirmwareCheck::showMark(int index)
{
    gdTerminal->item(index, SpalteAktualisieren)
        ->setCheckState(m_terminals[std::size_t(index)].Auswahl ? Qt::Checked : Qt::Unchecked);
}

// Puts terminal and time before the first line and adds the rest as they are: for terminal 4711 at
// five past nine the first reads "['4711' 09:05] text". Callers may pass an empty list.
void TfoDROVANATAFirmwareCheck::MeldeFehler(const QString &terminal, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(Now(), y, mo, d, h, mi, s, ms);
    const QString zeit =
        QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(mi, 2, 10, QLatin1Char('0'));
    // The three texts go into one arg call, which replaces them in a single pass; a "%1" inside a
    // message therefore stays as it is.
    AddFehler(QStringLiteral("['%1' %2] %3").arg(terminal, zeit, lines.first()));
    for (int i = 1; i < lines.size(); ++i)
        AddFehler(lines[i]);
}

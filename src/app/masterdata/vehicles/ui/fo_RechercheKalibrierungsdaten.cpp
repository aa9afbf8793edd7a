/*
 * Searches a vehicle's calibration records by VIN, optionally within a date range, lists the hits
 * in a grid and shows or prints one of them in a second window. The search runs inside
 * bbSucheClick on the window's own thread: one callback appends each hit to m_ergebnisse and
 * redraws the grid, another keeps events flowing so that the user can cancel. The list owns the
 * hits, while the grid rows carry plain pointers to them, so list and rows have to change
 * together. DetailsAnzeigen hands the pointer of the chosen row to the display window, which
 * builds its rows when it is executed.
 */
#include "fo_RechercheKalibrierungsdaten.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_FahrzeugUebersicht.h"
#include "main_connection.h"
#include "masterdata_window_parts.h"
#include "panel_buttons.h"
#include "sectiondateedit.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "upprtgrd.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using MasterdataWindow::Breite;
using MasterdataWindow::DatenLayout;

namespace {

// The literal's bytes are read as UTF-8 before the translation, so a text with umlauts must be
// stored in that encoding.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Display window
// ---------------------------------------------------------------------------------------------

TfoAnzeigeKalibrierungsdaten::TfoAnzeigeKalibrierungsdaten(const WindowSession &session,
                                                           QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foAnzeigeKalibrierungsdaten"));
    setWindowTitle(Tr("DRO|VANA Anzeige/Druck Kalibierungsdaten [03023]"));
    CaptionStart = windowTitle();
    sgDaten = new THStringGridView(paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_grid.get());
    DatenLayout(paDaten)->addWidget(sgDaten, 1);
    bbDrucken = new QPushButton(Tr("Drucken"), SpeedPanel);
    bbDrucken->setObjectName(QStringLiteral("bbDrucken"));
    InsertPanelButtons(SpeedPanel, {bbDrucken});
    // The lambda drops the bool that clicked carries, so Drucke runs with its default argument.
    connect(bbDrucken, &QPushButton::clicked, this, [this] { Drucke(); });
}

TfoAnzeigeKalibrierungsdaten::~TfoAnzeigeKalibrierungsdaten() = default;

// Rebuilds the rows from m_daten: a running number, the title and the value of each detail. The
// first two columns are fixed and there is no header row, so grid row 0 is already the first
// detail.
void TfoAnzeigeKalibrierungsdaten::Fuelle()
{
    m_grid->SetColCount(3);
    m_grid->SetFixedCols(2);
    m_grid->SetFixedRows(0);
    if (!m_daten) {
        // Without a record the rows of an earlier one must go, or they would still be shown and
        // printed.
        m_grid->SetRowCount(0);
        return;
    }
    const std::vector<KalibrierungDetail> zeilen = KalibrierungDetails(*m_daten);
    m_grid->SetRowCount(int(zeilen.size()));
    for (int i = 0; i < int(zeilen.size()); ++i) {
        // The number counts from 1 while the row counts from 0: row 0 shows "1 ", the blank
        // keeping it off the next column.
        m_grid->SetCells(0, i, QStringLiteral("%1 ").arg(i + 1));
        m_grid->SetCells(1, i, zeilen[std::size_t(i)].Titel);
        m_grid->SetCells(2, i, zeilen[std::size_t(i)].Wert);
    }
    m_grid->FitColWidthsToTexts();
}

// Filling here rather than in the constructor lets one window serve several records in turn.
int TfoAnzeigeKalibrierungsdaten::Execute()
{
    Fuelle();
    return TfoAbsCustomSub::Execute();
}

// Returns the value column of a row counted from 0, as last filled by Fuelle.
QString TfoAnzeigeKalibrierungsdaten::Wert(int zeile) const
{
    return m_grid->Cells(2, zeile);
}

// Prints the grid as it was last filled. The header line joins the window title, the current date
// and time and the user in angle brackets.
bool TfoAnzeigeKalibrierungsdaten::Drucke(const QString &pdfDatei)
{
    TPrintGrid druck;
    druck.SetTitle(windowTitle());
    druck.Titel = windowTitle();
    druck.Kopftext = windowTitle() + QStringLiteral("   ") +
                     QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")) +
                     QStringLiteral("  <") + RecBenutzer.Benutzer + QLatin1Char('>');
    druck.TitelAusrichtung = 0;
    // Multiplying first matters in integer arithmetic: 200 * 96 / 1000 gives 19 pixels, while 200
    // / 1000 would already be 0.
    druck.RandLinks = 200 * 96 / 1000; // the left margin of 200 in 1/1000 inch
    druck.SetGrid(m_grid.get());
    druck.PdfDatei = pdfDatei;
    return MasterdataWindow::Drucke(druck, *this);
}

// ---------------------------------------------------------------------------------------------
// Search window
// ---------------------------------------------------------------------------------------------

TfoRechercheKalibrierungsdaten::TfoRechercheKalibrierungsdaten(const WindowSession &session,
                                                               QWidget *parent,
                                                               THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection)),
      m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foRechercheKalibrierungsdaten"));
    setWindowTitle(Tr("DRO|VANA Recherche Kalibrierungsdaten [03022]"));
    CaptionStart = windowTitle();

    bbSuche = new QPushButton(Tr("Suche starten"), SpeedPanel);
    bbSuche->setObjectName(QStringLiteral("bbSuche"));
    bbSucheAbbrechen = new QPushButton(Tr("Abbrechen"), SpeedPanel);
    bbSucheAbbrechen->setObjectName(QStringLiteral("bbSucheAbbrechen"));
    bbSucheAbbrechen->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbSuche, bbSucheAbbrechen});

    auto *fahrzeug = new QWidget(paDaten);
    auto *g = new QGridLayout(fahrzeug);
    edVIN = new QLineEdit(fahrzeug);
    edVIN->setObjectName(QStringLiteral("edVIN"));
    edVIN->setMaxLength(17);
    // textEdited reports only the user's typing, so the setText inside does not call the handler
    // again. setText moves the cursor to the end, hence the saved position: without it, typing in
    // the middle of the VIN would throw the cursor to the end after each letter.
    connect(edVIN, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edVIN->cursorPosition();
        edVIN->setText(t.toUpper());
        edVIN->setCursorPosition(pos);
    });
    connect(edVIN, &QLineEdit::returnPressed, this, [this] { bbSucheClick(); });
    sbVIN = new QToolButton(fahrzeug);
    sbVIN->setObjectName(QStringLiteral("sbVIN"));
    sbVIN->setText(QStringLiteral("..."));
    connect(sbVIN, &QToolButton::clicked, this, [this] { sbVINClick(); });
    edRegNr = new QLineEdit(fahrzeug);
    edRegNr->setObjectName(QStringLiteral("edRegNr"));
    edRegNr->setReadOnly(true);
    // The limit also cuts text set by the program, so country and number together show at most 17
    // characters.
    edRegNr->setMaxLength(13 + 4);
    cbVonDatum = new QCheckBox(Tr("Von Datum"), fahrzeug);
    cbVonDatum->setObjectName(QStringLiteral("cbVonDatum"));
    edVonDatum = new SectionDateEdit(QDate::currentDate(), fahrzeug);
    edVonDatum->setObjectName(QStringLiteral("edVonDatum"));
    edBisDatum = new SectionDateEdit(QDate::currentDate(), fahrzeug);
    edBisDatum->setObjectName(QStringLiteral("edBisDatum"));
    for (QDateEdit *d : {edVonDatum, edBisDatum}) {
        d->setCalendarPopup(true);
        d->setEnabled(false);
    }
    KeepPerUser({edVIN, cbVonDatum, edVonDatum, edBisDatum});
    // The date fields follow the check box, but stay locked during a search; sperren applies the
    // same condition when a search starts or ends.
    connect(cbVonDatum, &QCheckBox::toggled, this, [this](bool an) {
        edVonDatum->setEnabled(an && !m_laeuft);
        edBisDatum->setEnabled(an && !m_laeuft);
    });
    g->addWidget(new QLabel(Tr("Fahrzeugkennung"), fahrzeug), 0, 0);
    g->addWidget(edVIN, 0, 1);
    g->addWidget(sbVIN, 0, 2);
    g->addWidget(new QLabel(Tr("Amtl. Kennzeichen"), fahrzeug), 1, 0);
    g->addWidget(edRegNr, 1, 1);
    g->addWidget(cbVonDatum, 2, 0);
    g->addWidget(edVonDatum, 2, 1);
    g->addWidget(new QLabel(Tr("bis Datum"), fahrzeug), 2, 2);
    g->addWidget(edBisDatum, 2, 3);
    DatenLayout(paDaten)->addWidget(fahrzeug);

    sgDaten = new THStringGridView(paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_grid.get());
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The stretch factor gives spare height to the grid, while the search fields above keep
    // theirs.
    DatenLayout(paDaten)->addWidget(sgDaten, 1);
    auto *pm = new QMenu(this);
    pmDetails = pm->addAction(Tr("Details anzeigen"));
    pmDetails->setObjectName(QStringLiteral("pmDetails"));
    pmDetails->setEnabled(false);
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgDaten, &QWidget::customContextMenuRequested, this,
            [this, pm](const QPoint &p) { pm->popup(sgDaten->mapToGlobal(p)); });
    connect(pmDetails, &QAction::triggered, this, [this] { DetailsAnzeigen(); });
    connect(sgDaten, &QAbstractItemView::doubleClicked, this, [this] { DetailsAnzeigen(); });
    connect(bbSuche, &QPushButton::clicked, this, [this] { bbSucheClick(); });
    connect(bbSucheAbbrechen, &QPushButton::clicked, this, [this] { bbSucheAbbrechenClick(); });
    // This has to come last, since the column widths are worked out with sgDaten.
    leeren();
}

TfoRechercheKalibrierungsdaten::~TfoRechercheKalibrierungsdaten() = default;

void TfoRechercheKalibrierungsdaten::SetFahrzeug(const TRecFahrzeugParameter &fahrzeug)
{
    m_fahrzeug = fahrzeug;
    edVIN->setText(fahrzeug.VIN.trimmed());
    // With an empty VIN the field is cleared, so a country text never stands there without a
    // vehicle.
    edRegNr->setText(fahrzeug.VIN.trimmed().isEmpty()
                         ? QString()
                         : GetNationText(fahrzeug.RegLand) + QLatin1Char(' ') +
                               fahrzeug.RegNr.trimmed());
}

// Titles and widths belong together by index. A new column needs an entry in both arrays and a
// change of the fixed 10 here and in leeren.
void TfoRechercheKalibrierungsdaten::setzeSpalten()
{
    static const char *const titel[] = {
        "VIN",    "Kartennummer",     "Werkstatt",        "Name", "Kalibrierungsgrund", "KM alt",
        "KM neu", "Datum/Zeit (alt)", "Datum/Zeit (neu)", ""};
    static const int breiten[] = {15, 14, 20, 10, 12, 7, 7, 11, 11, 0};
    m_grid->SetColCount(10);
    m_grid->SetFixedRows(1);
    for (int c = 0; c < 10; ++c) {
        m_grid->SetCells(c, 0, *titel[c] ? Tr(titel[c]) : QString());
        m_grid->SetColWidths(c, Breite(sgDaten, breiten[c]));
    }
}

// Drops the results and leaves the header and one blank row. Setting the columns anew also takes
// back the widening from an earlier search.
void TfoRechercheKalibrierungsdaten::leeren()
{
    m_ergebnisse.clear();
    m_grid->SetRowCount(2);
    setzeSpalten();
    for (int c = 0; c < 10; ++c)
        m_grid->SetCells(c, 1, QString());
    // The row may still hold a pointer to a result just destroyed. The null also makes
    // DetailsAnzeigen return on an empty list.
    m_grid->SetRowObject(1, nullptr);
}

// Writes all results anew, after each hit as well as after the final sort. The pointers put into
// the rows stay valid when the vector grows, because it moves only the unique_ptrs and not the
// objects.
void TfoRechercheKalibrierungsdaten::fuelleZeilen()
{
    // Header plus results, but never under two rows: 0 or 1 result gives 2 rows, 5 results give 6.
    m_grid->SetRowCount(std::max(2, int(m_ergebnisse.size()) + 1));
    for (int i = 0; i < int(m_ergebnisse.size()); ++i) {
        const QStringList zellen = KalibrierungZeile(*m_ergebnisse[std::size_t(i)]);
        for (int c = 0; c < zellen.size(); ++c) {
            m_grid->SetCells(c, i + 1, zellen[c]);
            // Columns 0 to 4 widen for a value (and a blank) wider than they are.
            if (c <= 4) {
                // Widths only grow here, so a column ends up fitting its widest value of this
                // search.
                const int w =
                    QFontMetrics(sgDaten->font()).horizontalAdvance(zellen[c] + QLatin1Char(' '));
                if (w > m_grid->ColWidths(c))
                    m_grid->SetColWidths(c, w);
            }
        }
        m_grid->SetRowObject(i + 1, m_ergebnisse[std::size_t(i)].get());
    }
}

// Shows which time base the user's settings choose, then puts the focus where work goes on: on the
// VIN if no vehicle was handed over, otherwise on the search button.
int TfoRechercheKalibrierungsdaten::Execute()
{
    tuEinstellungen einstellungen(m_connection);
    const TRecEinstellungenAllgemein a = einstellungen.GetEinstellungenAllgemein(
        Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer);
    SetStatusText(Tr(a.Ortszeit ? "Zeiten in lokaler Zeit" : "Zeiten in UTC-Zeit"), 1);
    if (m_fahrzeug.VIN.trimmed().isEmpty())
        edVIN->setFocus();
    else
        bbSuche->setFocus();
    return TfoAbsCustomSub::Execute();
}

// Reports one error at most, as the dates are looked at only when a VIN is present and the box is
// ticked. Equal dates pass, so a single day can be searched.
bool TfoRechercheKalibrierungsdaten::CheckPlausibilitaet()
{
    ClearFehler();
    if (edVIN->text().trimmed().isEmpty())
        AddFehler(MessageText(52), edVIN);
    else if (cbVonDatum->isChecked() && edBisDatum->date() < edVonDatum->date())
        AddFehler(MessageText(50), edVonDatum);
    return KeineFehler();
}

// Switches the window between input and running search. m_laeuft also guards bbSucheClick against
// a second start and directs Escape to the cancel button.
void TfoRechercheKalibrierungsdaten::sperren(bool laeuft)
{
    m_laeuft = laeuft;
    bbSuche->setEnabled(!laeuft);
    edVIN->setEnabled(!laeuft);
    cbVonDatum->setEnabled(!laeuft);
    edVonDatum->setEnabled(!laeuft && cbVonDatum->isChecked());
    edBisDatum->setEnabled(!laeuft && cbVonDatum->isChecked());
    bbSucheAbbrechen->setEnabled(laeuft);
}

// Runs a whole search and returns only when it has ended, failed or been cancelled. Hits found up
// to then stay in the list and are sorted.
void TfoRechercheKalibrierungsdaten::bbSucheClick()
{
    if (m_laeuft || !CheckPlausibilitaet())
        return;
    leeren();
    pmDetails->setEnabled(false);
    KalibrierungsFilter filter;
    filter.VIN = edVIN->text();
    filter.MitDatum = cbVonDatum->isChecked();
    filter.VonDatum = QDateTimeToDateTime(edVonDatum->date().startOfDay());
    filter.BisDatum = QDateTimeToDateTime(edBisDatum->date().startOfDay());
    tuEinstellungen einstellungen(m_connection);
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    const int archivierung =
        einstellungen.GetEinstellungenAllgemein(mandant, RecBenutzer.Benutzer).Archivierungsziel;

    // A cancel from the previous search would otherwise end this one at once.
    m_abbrechen = false;
    sperren(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    KalibrierungSuche suche(m_connection);
    // Run occupies the thread, so clicks and keys arrive only through processEvents. A confirmed
    // cancel sets m_abbrechen during that call, and the return value passes it on straight away.
    suche.Abbrechen = [this] {
        if (IsIntervallAbgelaufen(250, false))
            QCoreApplication::processEvents();
        return m_abbrechen;
    };
    suche.Gefunden = [this](std::unique_ptr<TObjKalibrierungsdaten> k) {
        m_ergebnisse.push_back(std::move(k));
        fuelleZeilen();
    };
    if (!suche.Run(mandant, archivierung, filter, AccessList))
        AddFehler(MessageText(125) + QLatin1Char(' ') + suche.Fehler());
    else if (m_ergebnisse.empty() && !m_abbrechen)
        AddFehler(MessageText(111), edVIN); // an empty grid alone would not tell it
    sortCalibrations(m_ergebnisse);
    // Sorting changes which result belongs to which row, so cells and row pointers must be written
    // again.
    fuelleZeilen();
    sperren(false);
    QApplication::restoreOverrideCursor();
    pmDetails->setEnabled(!m_ergebnisse.empty());
}

// Called from within processEvents, so the search stands still while the question is open. The
// arrow lies on top of the wait cursor, and restoring removes just the arrow.
void TfoRechercheKalibrierungsdaten::bbSucheAbbrechenClick()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbrechen = true;
    QApplication::restoreOverrideCursor();
}

void TfoRechercheKalibrierungsdaten::DetailsAnzeigen()
{
    // Without a current cell the first result row is taken, row 0 being the header.
    const int zeile = sgDaten->currentIndex().isValid() ? sgDaten->currentIndex().row() : 1;
    const auto *k = m_grid->RowObject<TObjKalibrierungsdaten>(zeile);
    if (!k)
        return;
    // The window is created at the first use and kept, so its form state is loaded once.
    if (!m_anzeige) {
        m_anzeige = new TfoAnzeigeKalibrierungsdaten(session(), this);
        m_anzeige->LoadFormState(true);
    }
    // The record must be set before Execute, which fills the rows from it.
    m_anzeige->SetKalibrierungsdaten(k);
    m_anzeige->Execute();
}

// Lets the user pick a vehicle from the overview and reads its record by ID. If the selection is
// left without OK or the read reports an error, the VIN stays as it was.
void TfoRechercheKalibrierungsdaten::sbVINClick()
{
    TfoFahrzeugUebersicht auswahl(session(), this, m_connection);
    auswahl.LoadFormState(false);
    auswahl.SetUebernahme(true);
    auswahl.MenueAktiv = false;
    auswahl.SetSuchfeld(3);
    if (auswahl.Execute() != mrOk)
        return;
    tuFahrzeuge fahrzeug(m_connection);
    fahrzeug.ID = auswahl.GetID();
    fahrzeug.ReadSatz();
    if (fahrzeug.GetFehlercode() == 0)
        edVIN->setText(fahrzeug.Rec.VIN.trimmed());
}

void TfoRechercheKalibrierungsdaten::keyPressEvent(QKeyEvent *event)
{
    // Escape is the cancel button of a running search.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_laeuft) {
        event->accept();
        bbSucheAbbrechen->click();
        // Without the return the base class would handle the same Escape too, in the middle of the
        // search.
        return;
    }
    TfoAbsCustomSub::keyPressEvent(event);
}

/*
 * Lets the user list, view, print and export the archive files of one driver card or one vehicle.
 * The opener sets the public fields and calls Execute, which runs Vorbereiten before the window
 * shows; bbAuswahlClick then turns the controls into a selection, reads the matching rows into
 * m_zeilen and writes them to the grid. Row r of the grid is m_zeilen[r], and entry i of the
 * tenant box is m_mandanten[i], so each pair must be filled and emptied together. A change in the
 * controls drops the rows, so what is loaded, printed or exported belongs to the selection on
 * screen.
 */
#include "fo_ArchivHistorie.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "fo_Karten_logic.h"
#include "panel_buttons.h"
#include "printtype.h"
#include "qr_AbsBasis.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivAnzeige.h"
#include "un_Fehlertexte.h"
#include "window_registry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QLineEdit *NurLesen(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

// The columns: title and width in letters "M".
struct Spalte
{
    const char *Titel;
    int Breite;
};
// The order is that of the texts from ArchiveHistoryCells, because bbAuswahlClick puts text c into
// column c. A width of 45 becomes 45 times the pixel width of an "M" in the grid's font.
constexpr Spalte Spalten[] = {{"Lfd.-Nr.", 5},     {"Dateiname", 45}, {"Dateipfad", 20},
                              {"Archivdatum", 14}, {"Mandant", 8},    {"Benutzer", 10}};

} // namespace

// Without a connection from the caller the one registered as "dbHVABS" is used. The start values
// are set before the signals are connected, so building the window does not run auswahlGeaendert,
// which needs the grid and the actions made further down.
TfoArchivhistorie::TfoArchivhistorie(const WindowSession &session, QWidget *parent,
                                     THvbConnection *connection)
    : TfoAbsCustomSub(session, parent),
      m_connection(connection ? connection
                              : THvbConnection::FindConnection(QStringLiteral("dbHVABS")))
{
    setObjectName(QStringLiteral("foArchivhistorie"));
    setWindowTitle(Tr("DRO|VANA Archivhistorie [04027]"));
    CaptionStart = windowTitle();
    setMinimumSize(850, 690);

    bbAuswahl = new QPushButton(Tr("Auswahl"), SpeedPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbDrucken = new QPushButton(Tr("Anzeige/Druck"), SpeedPanel);
    bbDrucken->setObjectName(QStringLiteral("bbDrucken"));
    bbDrucken->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbAuswahl, bbDrucken});
    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    connect(bbDrucken, &QPushButton::clicked, this, [this] { bbDruckenClick(); });

    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    auto *kopf = new QHBoxLayout;
    layout->addLayout(kopf);

    paFahrer = new QGroupBox(paDaten);
    paFahrer->setObjectName(QStringLiteral("paFahrer"));
    auto *gf = new QGridLayout(paFahrer);
    edNachname = NurLesen(paFahrer, "edNachname");
    edVorname = NurLesen(paFahrer, "edVorname");
    edKartennummer = NurLesen(paFahrer, "edKartennummer");
    gf->addWidget(new QLabel(Tr("Nachname"), paFahrer), 0, 0);
    gf->addWidget(edNachname, 0, 1);
    gf->addWidget(new QLabel(Tr("Vorname"), paFahrer), 1, 0);
    gf->addWidget(edVorname, 1, 1);
    gf->addWidget(new QLabel(Tr("Kartennummer"), paFahrer), 2, 0);
    gf->addWidget(edKartennummer, 2, 1);
    kopf->addWidget(paFahrer, 1);

    paFahrzeug = new QGroupBox(paDaten);
    paFahrzeug->setObjectName(QStringLiteral("paFahrzeug"));
    auto *gv = new QGridLayout(paFahrzeug);
    edVIN = NurLesen(paFahrzeug, "edVIN");
    edRegNr = NurLesen(paFahrzeug, "edRegNr");
    gv->addWidget(new QLabel(Tr("Fahrzeugkennung"), paFahrzeug), 0, 0);
    gv->addWidget(edVIN, 0, 1);
    gv->addWidget(new QLabel(Tr("Amtl. Kennzeichen"), paFahrzeug), 1, 0);
    gv->addWidget(edRegNr, 1, 1);
    kopf->addWidget(paFahrzeug, 1);

    auto *paOptionen = new QGroupBox(paDaten);
    paOptionen->setObjectName(QStringLiteral("paOptionen"));
    auto *go = new QGridLayout(paOptionen);
    cbMonat = new QCheckBox(Tr("für Monat"), paOptionen);
    cbMonat->setObjectName(QStringLiteral("cbMonat"));
    cbMonat->setChecked(true);
    cbMonat->setProperty("SaveProperty", true);
    edMonat = new TMonatJahrEdit(paOptionen);
    edMonat->setObjectName(QStringLiteral("edMonat"));
    edMonat->SetValue(ArchivAnzeige::Monatsanfang(Now()));
    cbMandantAktiv = new QCheckBox(Tr("Mandant"), paOptionen);
    cbMandantAktiv->setObjectName(QStringLiteral("cbMandantAktiv"));
    cbMandantAktiv->setProperty("SaveProperty", true);
    cbMandant = new QComboBox(paOptionen);
    cbMandant->setObjectName(QStringLiteral("cbMandant"));
    cbMandant->setMinimumContentsLength(24);
    go->addWidget(cbMonat, 0, 0);
    go->addWidget(edMonat, 0, 1);
    go->addWidget(cbMandantAktiv, 1, 0);
    go->addWidget(cbMandant, 1, 1);
    kopf->addWidget(paOptionen, 1);
    connect(cbMonat, &QCheckBox::toggled, this, [this](bool an) {
        edMonat->setEnabled(an);
        auswahlGeaendert();
    });
    // The second condition keeps the tenant box locked for users below level 9000, whose check box
    // Vorbereiten disables, even if it is ticked.
    connect(cbMandantAktiv, &QCheckBox::toggled, this, [this](bool an) {
        cbMandant->setEnabled(an && cbMandantAktiv->isEnabled());
        auswahlGeaendert();
    });
    connect(cbMandant, &QComboBox::currentIndexChanged, this, [this] { auswahlGeaendert(); });
    connect(edMonat, &QLineEdit::textChanged, this, [this] { auswahlGeaendert(); });

    sgDaten = new QTableWidget(paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDaten->verticalHeader()->hide();
    sgDaten->setColumnCount(int(std::size(Spalten)));
    const int m = sgDaten->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < int(std::size(Spalten)); ++c) {
        sgDaten->setHorizontalHeaderItem(c, new QTableWidgetItem(Tr(Spalten[c].Titel)));
        sgDaten->setColumnWidth(c, Spalten[c].Breite * m);
    }
    pmLaden = new QAction(Tr("Laden"), sgDaten);
    pmLaden->setObjectName(QStringLiteral("pmLaden"));
    pmExport = new QAction(Tr("Daten exportieren"), sgDaten);
    pmExport->setObjectName(QStringLiteral("pmExport"));
    sgDaten->addAction(pmLaden);
    sgDaten->addAction(pmExport);
    connect(pmLaden, &QAction::triggered, this, [this] { pmLadenClick(); });
    connect(pmExport, &QAction::triggered, this, [this] { pmExportClick(); });
    // A double click does not pass through the menu, so it asks for the same right by looking at
    // the menu policy.
    connect(sgDaten, &QTableWidget::cellDoubleClicked, this, [this] {
        if (sgDaten->contextMenuPolicy() == Qt::ActionsContextMenu)
            pmLadenClick();
    });
    layout->addWidget(sgDaten, 1);
    popupStatus();
}

TfoArchivhistorie::~TfoArchivhistorie() = default;

// Brings the window to its start state for the card or vehicle the opener set. It may run again
// for another one, since it refills the tenant box and drops the rows.
void TfoArchivhistorie::Vorbereiten()
{
    // Clearing and filling the box would otherwise fire currentIndexChanged and run
    // auswahlGeaendert in the midst of it.
    const QSignalBlocker sperre(cbMandant);
    const bool karte = KartenID > 0;
    paFahrer->setVisible(karte);
    paFahrzeug->setVisible(!karte);
    edNachname->setText(Nachname);
    edVorname->setText(Vorname);
    edKartennummer->setText(Kartennummer);
    edVIN->setText(VIN);
    edRegNr->setText(RegNr);
    cbMandant->clear();
    m_mandanten = ArchiveHistoryTenants(m_connection, KartenID, FahrzeugID);
    for (const ArchiveHistoryTenant &t : m_mandanten)
        cbMandant->addItem(QStringLiteral("%1 %2").arg(t.Mandant).arg(t.Name));
    // No tenants give index -1, which Auswahl() takes as no tenant filter instead of indexing the
    // empty list.
    cbMandant->setCurrentIndex(m_mandanten.empty() ? -1 : 0);
    const bool admin = RecBenutzer.Stufe >= 9000;
    cbMandantAktiv->setEnabled(admin);
    cbMandant->setEnabled(admin && cbMandantAktiv->isChecked());
    edMonat->setEnabled(cbMonat->isChecked());
    // Without the right to export archived data the grid offers neither loading nor export.
    const bool recht = !ACL || ACL->HatRecht(120, 80);
    // The policy doubles as the stored right: the double click and pmExportClick read it back
    // instead of asking the ACL again.
    sgDaten->setContextMenuPolicy(recht ? Qt::ActionsContextMenu : Qt::NoContextMenu);
    m_zeilen.clear();
    sgDaten->setRowCount(0);
    bbAuswahl->setEnabled(true);
    bbDrucken->setEnabled(false);
    popupStatus();
}

int TfoArchivhistorie::Execute()
{
    Vorbereiten();
    return TfoAbsCustomSub::Execute();
}

// A filter whose check box is off stays at the default of its field. Card and vehicle exclude each
// other: KartenID 17 with FahrzeugID 5 gives 17 and 0, while KartenID 0 gives 0 and 5.
ArchiveHistorySelection TfoArchivhistorie::Auswahl() const
{
    ArchiveHistorySelection a;
    a.KartenID = KartenID;
    a.FahrzeugID = KartenID > 0 ? 0 : FahrzeugID;
    if (cbMandantAktiv->isChecked() && cbMandant->currentIndex() >= 0)
        a.Mandant = m_mandanten[std::size_t(cbMandant->currentIndex())].Mandant;
    if (cbMonat->isChecked())
        a.Monat = edMonat->Value();
    return a;
}

// Has no rule of its own and passes at all times; calling it clears the messages of the action
// before.
bool TfoArchivhistorie::CheckPlausibilitaet()
{
    ClearFehler();
    return true;
}

// The rows were read for the old selection, so they go at once and printing stays locked until the
// next read.
void TfoArchivhistorie::auswahlGeaendert()
{
    m_zeilen.clear();
    sgDaten->setRowCount(0);
    bbAuswahl->setEnabled(true);
    bbDrucken->setEnabled(false);
    popupStatus();
}

// Reads into m_zeilen first and then builds the grid from it, item by item. The wait cursor set
// here has to be restored on the way out, as Qt stacks override cursors.
void TfoArchivhistorie::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return;
    m_zeilen.clear();
    sgDaten->setRowCount(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ArchiveHistoryResult e = ReadArchiveHistory(m_connection, Auswahl());
    m_zeilen = e.Zeilen;
    sgDaten->setRowCount(int(m_zeilen.size()));
    for (int r = 0; r < int(m_zeilen.size()); ++r) {
        const QStringList zellen = ArchiveHistoryCells(m_zeilen[std::size_t(r)], r + 1);
        for (int c = 0; c < zellen.size(); ++c)
            sgDaten->setItem(r, c, new QTableWidgetItem(zellen[c]));
        IsIntervallAbgelaufen(250, true);
    }
    // The last row becomes the current one, so "Laden" works without a click in the list;
    // popupStatus relies on this.
    if (!m_zeilen.empty())
        sgDaten->selectRow(int(m_zeilen.size()) - 1);
    QApplication::restoreOverrideCursor();
    bbDrucken->setEnabled(!m_zeilen.empty());
    if (m_zeilen.empty())
        AddFehler(MessageText(111), nullptr, true);
    if (!e.Ok)
        Debug(e.Fehler, 3);
    popupStatus();
}

// Judges by the last row, the one a read selects, and not by the row the user moves to;
// pmLadenClick therefore checks the current row itself.
void TfoArchivhistorie::popupStatus()
{
    const bool datei = !m_zeilen.empty() && !m_zeilen.back().Dateiname.isEmpty();
    pmLaden->setEnabled(datei);
    pmExport->setEnabled(datei);
}

QString TfoArchivhistorie::Zelle(int zeile, int spalte) const
{
    const QTableWidgetItem *item = sgDaten->item(zeile, spalte);
    return item ? item->text() : QString();
}

void TfoArchivhistorie::pmLadenClick()
{
    // Without a current row this is -1, which the range check below turns away along with rows
    // that have no file name.
    const int r = sgDaten->currentRow();
    if (r < 0 || r >= int(m_zeilen.size()) || m_zeilen[std::size_t(r)].Dateiname.isEmpty())
        return;
    const ArchiveHistoryRow &z = m_zeilen[std::size_t(r)];
    // The file is looked for in the archive directory of the tenant it was archived under.
    QString verzeichnis = Mandant ? Mandant->Rec.ArchivVerzeichnis : QString();
    // A separate object reads the other tenant, so the record of the current one in Mandant stays
    // as it is. If that read gives no tenant, the directory set above stays in use.
    tuMandant mandant(m_connection);
    if (mandant.LeseMandant(z.Mandant) > 0)
        verzeichnis = mandant.Rec.ArchivVerzeichnis;
    if (OnLadeArchivdatei) {
        OnLadeArchivdatei(*this, DTGDaten, verzeichnis, z.Herkunft, z.Dateiname);
        return;
    }
    WindowPreset preset;
    preset.Download = DTGDaten;
    preset.Selection.Text = verzeichnis;
    preset.FileOrigin = z.Herkunft;
    preset.Files = z.Dateiname;
    RunWindowOver(*this, QStringLiteral("foLadeArchivdatei"), preset);
}

// Row 0 takes the captions, so a list of 12 rows makes a grid of 13 and list row r lands in grid
// row r + 1. The texts come from the table as shown.
std::unique_ptr<THStringGrid> TfoArchivhistorie::alsGrid() const
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(sgDaten->columnCount());
    grid->SetRowCount(sgDaten->rowCount() + 1);
    grid->SetFixedRows(1);
    for (int c = 0; c < sgDaten->columnCount(); ++c) {
        grid->SetCells(c, 0, sgDaten->horizontalHeaderItem(c)->text());
        for (int r = 0; r < sgDaten->rowCount(); ++r)
            grid->SetCells(c, r + 1, Zelle(r, c));
    }
    return grid;
}

void TfoArchivhistorie::pmExportClick()
{
    if (m_zeilen.empty() || sgDaten->contextMenuPolicy() != Qt::ActionsContextMenu)
        return;
    const std::unique_ptr<THStringGrid> grid = alsGrid();
    exportStringGrid(this, grid.get(), QStringLiteral("Archivhistorie"));
}

// Each criterion has a fixed slot: 0 for the tenant, 2 and 3 for a card, 4 and 5 for a vehicle, 14
// for the month. A filter that is off prints as "Keine Auswahl (alle Daten)".
void TfoArchivhistorie::bbDruckenClick()
{
    if (m_zeilen.empty())
        return;
    const QString keine = Tr("Keine Auswahl (alle Daten)");
    TRecAuswahl a;
    a.Kriterium(0).Caption = cbMandantAktiv->text();
    a.Kriterium(0).Wert = cbMandantAktiv->isChecked() && cbMandant->currentIndex() >= 0
                              ? cbMandant->currentText()
                              : keine;
    if (KartenID > 0) {
        a.Kriterium(2).Caption = Tr("Nachname");
        a.Kriterium(2).Wert = KartenAnzeigename(Nachname, Vorname);
        a.Kriterium(3).Caption = Tr("Kartennummer");
        a.Kriterium(3).Wert = Kartennummer;
    } else {
        a.Kriterium(4).Caption = Tr("Amtl. Kennzeichen");
        a.Kriterium(4).Wert = RegNr;
        a.Kriterium(5).Caption = Tr("Fahrzeugkennung");
        a.Kriterium(5).Wert = VIN;
    }
    a.Kriterium(14).Caption = cbMonat->text();
    a.Kriterium(14).Wert = cbMonat->isChecked() ? edMonat->text() : keine;
    const std::unique_ptr<THStringGrid> grid = alsGrid();
    printGrid(*this, grid.get(), a, 0, DruckTyp::ArchiveHistory);
}

/*
 * Shows the due dates of a tenant in a grid and lets the user choose period, tab and scope, sort,
 * print and export. Execute prepares the window once. Berechne copies the inputs into the
 * DueDateList and runs it, and ZeigeListe then writes its entries below the header in row 0. The
 * list object keeps the entries and the grid holds only their texts, so clearGrid empties both
 * together. Changing a scope just clears the grid, while changing the tab also computes again. An
 * automatic start computes before the window is shown and ends at once if nothing is due.
 */
#include "fo_TerminListe.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "app_config.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "fo_TerminListe_logic.h"
#include "grid_print_dialog.h"
#include "printtype.h"
#include "qr_AbsBasis.h"
#include "run_protocol.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "upprtgrd.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The literals contain umlauts, so the bytes are read as UTF-8 before the text is looked up for
// translation.
QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Characters per line of the wrapped columns 3 to 7.
const int Umbruch[] = {0, 0, 0, 40, 20, 30, 35, 25};
// Starting widths by column. Column 0 carries the yyyymmdd key for sorting by date and stays at
// width 0; ZeigeListe fits the others to their texts.
const int Breiten[] = {0, 71, 28, 204, 105, 125, 143, 125};

} // namespace

// Builds the controls and connects the button, the menu actions and the double click. The signals
// of the tab bar and the scope boxes are connected later in prepare(), so filling the boxes here
// neither clears the grid nor starts a computation.
TfoTerminListe::TfoTerminListe(const WindowSession &session, THvbConnection *connection,
                               QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection),
      m_liste(std::make_unique<DueDateList>(connection))
{
    setObjectName(QStringLiteral("foTerminListe"));
    setWindowTitle(Tr("DRO|VANA Terminliste [04090]"));
    CaptionStart = windowTitle();
    setMinimumSize(850, 600);
    auto *layout = new QVBoxLayout(paDaten);
    tcSeiten = new QTabBar(paDaten);
    tcSeiten->setObjectName(QStringLiteral("tcSeiten"));
    tcSeiten->addTab(Tr("Archivierung"));
    // Without the extended system there is no second tab, so the current index cannot become 1 and
    // Berechne stays with page 0.
    if (IsErweitertesSystem())
        tcSeiten->addTab(Tr("Führerschein"));
    layout->addWidget(tcSeiten);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    auto *laVon = new QLabel(Tr("Zeitraum von"), paDaten);
    edDatumVon = new TDatumEdit(paDaten);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    auto *laBis = new QLabel(Tr("bis"), paDaten);
    edDatumBis = new TDatumEdit(paDaten);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    // Empty until the saved values or the defaults fill them.
    edDatumVon->SetValue(0);
    edDatumBis->SetValue(0);
    laUmfang = new QLabel(Tr("Umfang"), paDaten);
    laUmfang->setObjectName(QStringLiteral("laUmfang"));
    cbUmfang = new QComboBox(paDaten);
    cbUmfang->setObjectName(QStringLiteral("cbUmfang"));
    // The position of a text is the scope number handed to the list as Umfang: "nur
    // Kartenablauftermine" is 3, for example. Reordering or inserting texts changes what gets
    // computed.
    for (const char *t :
         {"alle Termine von Karten und Fahrzeugen", "nur alle Kartentermine",
          "nur fällige Kartenarchivierungen", "nur Kartenablauftermine", "nur alle Fahrzeugtermine",
          "nur fällige Fahrzeugarchivierungen", "nur fällige Fahrzeugkalibrierungen",
          "alle fälligen Archivierungen (Karten/Fahrzeuge)"})
        cbUmfang->addItem(Tr(t));
    cbUmfangFS = new QComboBox(paDaten);
    cbUmfangFS->setObjectName(QStringLiteral("cbUmfangFS"));
    // Here too the position is the code, passed on as UmfangFS, from 0 for licence expiry to 2 for
    // the visual check.
    for (const char *t : {"Führerscheinablauf", "ADR-Bescheinigung", "Führerschein-Sichtkontrolle"})
        cbUmfangFS->addItem(Tr(t));
    KeepPerUser({edDatumVon, edDatumBis, cbUmfang, cbUmfangFS});
    bbAnzeigen = new QPushButton(Tr("&Anzeigen"), paDaten);
    bbAnzeigen->setObjectName(QStringLiteral("bbAnzeigen"));
    grid->addWidget(laVon, 0, 0);
    grid->addWidget(edDatumVon, 0, 1);
    grid->addWidget(laBis, 0, 2);
    grid->addWidget(edDatumBis, 0, 3);
    grid->addWidget(laUmfang, 0, 4);
    grid->addWidget(cbUmfang, 0, 5);
    // Both scope boxes occupy the same grid cell. One of them has to be hidden at any time, which
    // tabChanged takes care of.
    grid->addWidget(cbUmfangFS, 0, 5);
    grid->addWidget(bbAnzeigen, 0, 6);
    grid->setColumnStretch(5, 1);
    cbUmfangFS->hide();

    m_grid = new THStringGrid(this);
    m_grid->SetColCount(8);
    m_grid->SetRowCount(2);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->DefaultRowHeight = 21;
    for (int c = 0; c < 8; ++c)
        m_grid->SetColWidths(c, Breiten[c]);
    sgTermine = new THStringGridView(paDaten);
    sgTermine->setObjectName(QStringLiteral("sgTermine"));
    sgTermine->SetGrid(m_grid);
    sgTermine->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(sgTermine, 1);
    pmTerminDruck = new QAction(Tr("&Drucken"), sgTermine);
    pmTerminDruck->setObjectName(QStringLiteral("pmTerminDruck"));
    pmTerminExport = new QAction(Tr("Daten e&xportieren"), sgTermine);
    pmTerminExport->setObjectName(QStringLiteral("pmTerminExport"));
    NewListPopup(sgTermine, QStringLiteral("pmTermine"), {pmTerminDruck, pmTerminExport});
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->hide();
    layout->addWidget(pbFortschritt);
    writeHeaders();

    connect(bbAnzeigen, &QPushButton::clicked, this, [this] { bbAnzeigenClick(); });
    connect(pmTerminDruck, &QAction::triggered, this, [this] { pmTerminDruckClick(); });
    connect(pmTerminExport, &QAction::triggered, this, [this] { pmTerminExportClick(); });
    // The header is an ordinary row of the view's model, so a double click on row 0 stands for a
    // click on a column title; other rows do nothing.
    connect(sgTermine, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.row() == 0)
            sortByColumn(i.column());
    });
    // The computation runs in the GUI thread. Through this callback pending events, such as
    // repaints, are handled while it is still working.
    m_liste->ProcessEvents = [] { QApplication::processEvents(); };
}

// Defaulted here and not in the header, because the header only forward-declares DueDateList and
// the unique_ptr needs the complete type to delete it.
TfoTerminListe::~TfoTerminListe() = default;

// The clock also drives the default period and the cell colours, so set it before Execute. With an
// empty function this window uses the system time.
void TfoTerminListe::SetNow(std::function<double()> now)
{
    m_liste->Now = std::move(now);
}

// The values take effect in bereichDefaults while m_autostart is set, so they must be there before
// Execute(true).
void TfoTerminListe::SetAutostartWerte(const TRecEinstellungenTerminliste &werte)
{
    m_autostartWerte = werte;
}

// Qt hides a visible window when its flags change, so call this before the window is shown.
void TfoTerminListe::SetMinimierbar(bool value)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, value);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowSystemMenuHint, true);
}

void TfoTerminListe::writeHeaders()
{
    const QStringList k{QString(),
                        Tr("Datum"),
                        Tr("Tg"),
                        Tr("Typ"),
                        Tr("Bereich"),
                        Tr("Karte") + QLatin1Char('/') + Tr("FE-Kennung"),
                        Tr("Name") + QLatin1Char('/') + Tr("Kennzeichen"),
                        Tr("Suchfeld")};
    for (int c = 0; c < 8; ++c)
        m_grid->SetCells(c, 0, k[c]);
}

// Deleting from row 1 and then setting two rows leaves the header and one blank row. The heights
// are reset because wrapped texts may have made row 1 taller.
void TfoTerminListe::clearGrid()
{
    m_liste->Clear();
    m_grid->DeleteRowsFrom(1);
    m_grid->SetRowCount(2);
    writeHeaders();
    for (int r = 0; r < 2; ++r)
        sgTermine->setRowHeight(r, m_grid->DefaultRowHeight);
    m_grid->Repaint();
}

// Zeitraum receives the current edit values and corrects them in place; 0 stands for an empty
// date. An automatic start also resets the scope to index 0, all card and vehicle dates.
void TfoTerminListe::bereichDefaults()
{
    double von = edDatumVon->Value();
    double bis = edDatumBis->Value();
    const double jetzt =
        m_liste->Now ? m_liste->Now() : QDateTimeToDateTime(QDateTime::currentDateTime());
    DueDateList::Zeitraum(jetzt, m_autostart, m_autostartWerte, von, bis);
    if (m_autostart)
        cbUmfang->setCurrentIndex(0);
    edDatumVon->SetValue(von);
    edDatumBis->SetValue(bis);
}

// Runs once per window; a second pass would connect the signals twice. Access list and tenant
// values are copied here, so they must be set before the first Execute, and later changes to them
// do not reach the list.
void TfoTerminListe::prepare()
{
    if (m_prepared)
        return;
    m_prepared = true;
    m_liste->AccessList = AccessList;
    // Without a tenant the defaults of TerminMandant remain: number 0, intervals of 28 and 90, and
    // 21 for both lead times.
    if (Mandant) {
        m_liste->Mandant.Mandant = Mandant->Rec.Mandant;
        m_liste->Mandant.IntervalFK = Mandant->Rec.IntervalFK;
        m_liste->Mandant.IntervalFE = Mandant->Rec.IntervalFE;
        m_liste->Mandant.VorlaufKartenablauf = Mandant->Rec.VorlaufKartenablauf;
        m_liste->Mandant.VorlaufNeukalibrierung = Mandant->Rec.VorlaufNeukalibrierung;
    }
    // An active ACL replaces the user level instead of adding to it. A user of level 5000 sees the
    // export without an ACL, but with an active one needs at least one of the two rights.
    bool export_ = RecBenutzer.Stufe >= 5000;
    if (ACL && ACL->IstAktiv())
        export_ = ACL->HatRecht(10, 80) || ACL->HatRecht(1010, 420);
    pmTerminExport->setVisible(export_);
    bereichDefaults();
    // The tab is set before its signal is connected, so this does not trigger tabChanged.
    tcSeiten->setCurrentIndex(0);
    connect(tcSeiten, &QTabBar::currentChanged, this, [this] { tabChanged(); });
    connect(cbUmfang, &QComboBox::currentIndexChanged, this, [this] { clearGrid(); });
    connect(cbUmfangFS, &QComboBox::currentIndexChanged, this, [this] { clearGrid(); });
    clearGrid();
}

void TfoTerminListe::AfterPropertiesLoaded()
{
    // The period as kept for the user, then the rules for an automatic start, an empty start
    // and a start after the end.
    bereichDefaults();
}

int TfoTerminListe::Execute(bool autostart)
{
    m_autostart = autostart;
    prepare();
    if (!autostart)
        return TfoVANCustomSub::Execute();
    bbClose->setEnabled(false);
    QApplication::processEvents();
    if (Berechne() == 0)
        return 0;
    // The entries already exist, so showEvent must not compute them a second time.
    m_firstShow = false;
    // The timer is queued before the modal call below, which blocks; it fires once the event loop
    // runs, and the grid is filled then.
    QTimer::singleShot(0, this, [this] {
        ZeigeListe();
        bbClose->setEnabled(true);
    });
    return TfoVANCustomSub::Execute();
}

// Computes on the first showing only, so showing the window again keeps its content. The zero
// timer defers the work until control is back in the event loop.
void TfoTerminListe::showEvent(QShowEvent *event)
{
    TfoVANCustomSub::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    QTimer::singleShot(0, this, [this] { bbAnzeigenClick(); });
}

void TfoTerminListe::tabChanged()
{
    clearGrid();
    const bool fs = tcSeiten->currentIndex() == 1;
    cbUmfang->setVisible(!fs);
    cbUmfangFS->setVisible(fs);
    bbAnzeigenClick();
}

// Computes without filling the grid; callers run ZeigeListe when the result is above 0. The grid
// is cleared first, so a result of 0 leaves no old rows behind.
int TfoTerminListe::Berechne()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w :
         std::initializer_list<QWidget *>{edDatumVon, edDatumBis, sgTermine, bbAnzeigen, bbClose})
        w->setEnabled(false);
    if (m_autostart)
        bereichDefaults();
    clearGrid();
    m_liste->Von = edDatumVon->Value();
    m_liste->Bis = edDatumBis->Value();
    m_liste->Seite = tcSeiten->currentIndex() == 1 ? 1 : 0;
    m_liste->Umfang = cbUmfang->currentIndex();
    m_liste->UmfangFS = cbUmfangFS->currentIndex();
    const int n = m_liste->Berechne();
    // The automatic period applies to one computation. After that the dates in the edits count, so
    // the user can change them.
    m_autostart = false;
    for (QWidget *w :
         std::initializer_list<QWidget *>{edDatumVon, edDatumBis, sgTermine, bbAnzeigen, bbClose})
        w->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return n;
}

void TfoTerminListe::bbAnzeigenClick()
{
    if (Berechne() > 0)
        ZeigeListe();
}

// Entry i goes to grid row i + 1, and the order of the texts below is the column order.
void TfoTerminListe::ZeigeListe()
{
    const std::vector<TObjTermin> &e = m_liste->Eintraege();
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
    pbFortschritt->show();
    const bool deutsch = GetLanguageCode().isEmpty();
    // The time of day is cut off so that colours are judged by whole days: 45000.75 becomes 45000.
    const double heute = m_liste->Now
                             ? std::floor(m_liste->Now())
                             : std::floor(QDateTimeToDateTime(QDateTime::currentDateTime()));
    m_grid->SetRowCount(int(e.size()) + 1);
    for (std::size_t i = 0; i < e.size(); ++i) {
        const TObjTermin &t = e[i];
        const int row = int(i) + 1;
        const QString texte[] = {
            FormatDateTimePattern(QStringLiteral("yyyymmdd"), t.Datum),
            DatumToStr(t.Datum),
            WochentagText(DateTimeToQDateTime(t.Datum).date().dayOfWeek()).left(2),
            TerminArtText(t, deutsch),
            TerminBereichText(t.Bereich),
            t.Kennung,
            t.Bezeichnung,
            t.Matchcode};
        // The cell with the most lines sets the row height. A text such as "a~b~c" has two
        // separators, hence three lines and 3 * 21 = 63.
        int zeilen = 1;
        for (int c = 0; c < 8; ++c) {
            const QString text = Umbruch[c] ? TerminUmbruch(texte[c], Umbruch[c]) : texte[c];
            m_grid->SetCells(c, row, text);
            zeilen = std::max(zeilen, int(text.count(QLatin1Char('~'))) + 1);
        }
        m_grid->GetCell(3, row)->Color = TerminArtFarbe(t, heute);
        sgTermine->setRowHeight(row, m_grid->DefaultRowHeight * zeilen);
        pbFortschritt->setValue(int(double(i + 1) / double(e.size()) * 100));
    }
    // The design widths are those of the original font: columns widen to their texts.
    m_grid->FitColWidthsToTexts();
    // Fitting the widths also covers the key column, so it is collapsed and hidden again
    // afterwards.
    m_grid->SetColWidths(0, 0);
    sgTermine->setColumnHidden(0, true);
    m_grid->Repaint();
    // With the header in row 0, the number of entries is also the index of the last one.
    if (!e.empty())
        sgTermine->selectRow(int(e.size()));
    pbFortschritt->hide();
}

// Sorts the grid rows only; the entries in the list keep their order, so afterwards row r need not
// show entry r - 1. Fewer than three rows means at most one entry, with nothing to sort.
void TfoTerminListe::sortByColumn(int column)
{
    if (column < 1 || column > 7 || m_grid->RowCount() < 3)
        return;
    const int breiten[] = {10, 10, 5, 30, 50, 30, 30, 20};
    // The date column is sorted by the hidden yyyymmdd text, whose text order is also the date
    // order.
    const int spalte = column == 1 ? 0 : column;
    m_grid->SortRows({{spalte, 0, breiten[spalte]}});
    m_grid->Repaint();
}

// The extended system prints through printGrid with scope and period as criteria; otherwise the
// grid is printed directly and the method ends early.
void TfoTerminListe::pmTerminDruckClick()
{
    if (!IsErweitertesSystem()) {
        // The plain grid print: the caption and the tenant above the list, landscape with the
        // columns shrunk to the page.
        TPrintGrid drucker;
        drucker.SetGrid(m_grid);
        const QString mandant =
            Mandant ? GetMandantText(Mandant->Rec.Mandant, Mandant->Rec.Name.trimmed()) : QString();
        drucker.Kopftext =
            windowTitle() + QStringLiteral("  ") + Tr("Mandant") + QStringLiteral(": ") + mandant;
        drucker.SetTitle(windowTitle());
        drucker.Skalierung = 2;
        try {
            PrintWithDialog(drucker, this);
        } catch (const TPrintGridError &e) {
            ShowUserMessage(e.text(), mtError, {mbOK});
        }
        return;
    }
    TRecAuswahl a;
    a.Kriterium(0).Caption = laUmfang->text();
    a.Kriterium(0).Wert = cbUmfang->currentText();
    a.Kriterium(14).Caption = Tr("Zeitraum");
    a.Kriterium(14).Wert =
        QStringLiteral("%1 %2 %3").arg(edDatumVon->text(), Tr("bis"), edDatumBis->text());
    printGrid(*this, m_grid, a, 0, DruckTyp::DueDateList);
}

void TfoTerminListe::pmTerminExportClick()
{
    exportStringGrid(this, m_grid, QStringLiteral("TerminListe"));
}

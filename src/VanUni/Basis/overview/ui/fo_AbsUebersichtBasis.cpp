/*
 * Builds the overview window's search row, grid, popup menu and take-over button inside the
 * inherited frame and connects them to the search logic of OverviewSearch. A search starts from
 * Execute, the "..." button or Enter and goes through Suche, which refreshes user level and tenant
 * first. SearchDone then loads the query's rows into the grid model, selects the first row and
 * sets buttons and menu to match the result. From there the grid's current row steers the query's
 * cursor, so actions on "the current record" read it from the shared query.
 */
#include "fo_AbsUebersichtBasis.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsDatenExport.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

TfoAbsUebersichtBasis::TfoAbsUebersichtBasis(const WindowSession &session, QWidget *parent)
    : TfoAbsCustomSub(session, parent)
{
    // A widget holds one layout, so a box layout already on the panel is used again; a new one is
    // made only where there is none.
    auto *bar = SpeedPanel->layout() ? qobject_cast<QBoxLayout *>(SpeedPanel->layout()) : nullptr;
    if (!bar)
        bar = new QHBoxLayout(SpeedPanel);
    bbUebernahme = new QPushButton(TranslateText(QStringLiteral("Ü&bernehmen")), SpeedPanel);
    bbUebernahme->setObjectName(QStringLiteral("bbUebernahme"));
    bbUebernahme->setToolTip(TranslateText(QStringLiteral("ausgewählten Datensatz übernehmen")));
    bbUebernahme->setDefault(true);
    // Disabled until SearchDone has a result to judge; SetUebernahme controls only whether the
    // button is visible.
    bbUebernahme->setEnabled(false);
    bbUebernahme->hide();
    bar->insertWidget(0, bbUebernahme);

    auto *data = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout()) : nullptr;
    if (!data)
        data = new QVBoxLayout(paDaten);
    Panel2 = new QFrame(paDaten);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *search = new QHBoxLayout(Panel2);
    laSuchfeld = new QLabel(Panel2);
    laSuchfeld->setObjectName(QStringLiteral("laSuchfeld"));
    edSuchbegriff = new QLineEdit(Panel2);
    edSuchbegriff->setObjectName(QStringLiteral("edSuchbegriff"));
    auto *go = new QPushButton(QStringLiteral("..."), Panel2);
    // Without focus policy the click leaves the keyboard focus where it was, so the user can go on
    // typing in the search field.
    go->setFocusPolicy(Qt::NoFocus);
    search->addWidget(laSuchfeld);
    search->addWidget(edSuchbegriff, 1);
    search->addWidget(go);
    data->addWidget(Panel2);

    dgDaten = new THDBGrid(paDaten);
    dgDaten->setObjectName(QStringLiteral("dgDaten"));
    QFont title(QStringLiteral("Arial"));
    dgDaten->TitleHeader()->setFont(title);
    dgDaten->SetTitleLines(1);
    dgDaten->TitleButtons = true;
    dgDaten->ReadOnly = true;
    dsDaten = new OverviewListModel(this);
    dgDaten->SetDataModel(dsDaten);
    data->addWidget(dgDaten, 1);

    pmBearbeiten = new QMenu(this);
    pmEigenschaften = pmBearbeiten->addAction(TranslateText(QStringLiteral("&Eigenschaften")));
    pmNeu = pmBearbeiten->addAction(TranslateText(QStringLiteral("&Neu")));
    pmBearbeiten->addSeparator();
    pmLoeschen = pmBearbeiten->addAction(TranslateText(QStringLiteral("&Löschen")));
    pmExportierenTrenner = pmBearbeiten->addSeparator();
    pmExportieren = pmBearbeiten->addAction(TranslateText(QStringLiteral("Daten exportieren")));
    const std::pair<QObject *, const char *> namen[] = {
        {pmBearbeiten, "pmBearbeiten"},
        {pmEigenschaften, "pmEigenschaften"},
        {pmNeu, "pmNeu"},
        {pmLoeschen, "pmLoeschen"},
        {pmExportierenTrenner, "pmExportierenTrenner"},
        {pmExportieren, "pmExportieren"}};
    for (const auto &[eintrag, name] : namen)
        eintrag->setObjectName(QLatin1String(name));
    // No popup before the first search: under this policy the grid does not emit
    // customContextMenuRequested. SearchDone switches to CustomContextMenu when MenueAktiv is set.
    dgDaten->setContextMenuPolicy(Qt::NoContextMenu);
    connect(dgDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        pmBearbeiten->popup(dgDaten->viewport()->mapToGlobal(at));
    });

    connect(pmEigenschaften, &QAction::triggered, this, [this]() { EigenschaftenAusfuehren(); });
    connect(pmNeu, &QAction::triggered, this, [this]() { Neu(); });
    // Deleting needs a record, so an empty list stops it here whatever the entry's state is.
    connect(pmLoeschen, &QAction::triggered, this, [this]() {
        if (!ListEmpty())
            Loeschen();
    });
    connect(pmExportieren, &QAction::triggered, this, [this]() { exportGrid(); });
    connect(bbUebernahme, &QPushButton::clicked, this, [this]() {
        if (!ListEmpty())
            done(1);
    });
    // A double click does the main action of the mode: with Uebernahme it closes with result 1, as
    // the button does, otherwise it opens the properties.
    connect(dgDaten, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
        if (Uebernahme) {
            if (!ListEmpty())
                done(1);
        } else {
            EigenschaftenAusfuehren();
        }
    });
    connect(go, &QPushButton::clicked, this, [this]() { Suche(false); });
    // Enter searches (eventFilter); the key is swallowed there.
    edSuchbegriff->installEventFilter(this);
    dgDaten->OnGetBtnParams = [this](THDBGrid *, const QString &field, QFont &, QColor &, bool) {
        return SortMarker(field);
    };
    // A click on a title is only noted in the flag; it starts no search by itself.
    dgDaten->OnTitleBtnClick = [this](THDBGrid *, int, const QString &) {
        TitelButtonGeklickt = true;
    };
    // The grid's current row is the list query's current row.
    connect(dgDaten->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The query is moved by steps, not by position: for grid row 3 it goes to the
                // first record and then calls Next three times. This holds only while the model's
                // rows stand in the query's order. Eof ends the walk early if the query has fewer
                // records, and a closed query or an invalid index changes nothing.
                THvbQuery &q = Daten();
                if (!q.Active() || !current.isValid())
                    return;
                q.First();
                for (int i = 0; i < current.row() && !q.Eof(); ++i)
                    q.Next();
            });
}

TfoAbsUebersichtBasis::~TfoAbsUebersichtBasis()
{
    Daten().Close();
}

void TfoAbsUebersichtBasis::SetUebernahme(bool value)
{
    OverviewSearch::SetUebernahme(value);
    bbUebernahme->setVisible(value);
}

void TfoAbsUebersichtBasis::SetSearchField(const QString &caption, int maxLength)
{
    laSuchfeld->setText(caption);
    edSuchbegriff->setMaxLength(maxLength);
}

void TfoAbsUebersichtBasis::WaehleSuchspalte(int index,
                                             std::initializer_list<Suchfeldspalte> spalten)
{
    // Choosing the current field again only flips the order, 1 to 2 and 2 to 1; caption, length,
    // kind and column stay as they are. No search is started here.
    if (index == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    // The index is checked after the comparison above: with three columns, index 5 or -1 selects
    // column 0 in order 1. The list must hold at least one column, because entry 0 is read without
    // a further check.
    Suchfeld = index >= 0 && index < int(spalten.size()) ? index : 0;
    Sortierung = 1;
    const Suchfeldspalte &s = spalten.begin()[Suchfeld];
    Suchart = s.Zahl ? saZahl : saText;
    SuchSpalte = QString::fromLatin1(s.Spalte);
    SetSearchField(TranslateText(QString::fromUtf8(s.Label)), s.Laenge);
}

bool TfoAbsUebersichtBasis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSuchbegriff && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The form sees the key as every key (the application-wide filter), then the search
            // runs; the key goes no further, so the default button is not pressed with it.
            TfoAbsCustomSub::eventFilter(watched, event);
            Suche(false);
            return true;
        }
    }
    return TfoAbsCustomSub::eventFilter(watched, event);
}

QString TfoAbsUebersichtBasis::SearchEditText() const
{
    return edSuchbegriff->text();
}

int TfoAbsUebersichtBasis::SearchEditMaxLength() const
{
    // A line edit without a set maximum reports 32767: that counts as none.
    return edSuchbegriff->maxLength() >= 32767 ? 0 : edSuchbegriff->maxLength();
}

void TfoAbsUebersichtBasis::AddSearchError(const QString &text)
{
    AddFehler(text, edSuchbegriff);
}

void TfoAbsUebersichtBasis::SetWaitCursor(bool on)
{
    // Qt keeps override cursors on a stack, so each call with true needs one with false, or the
    // wait cursor remains.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TfoAbsUebersichtBasis::SearchDone()
{
    // The model must be filled before a row can be chosen. Setting the current index runs the
    // currentRowChanged handler, which brings the query back to its first record after loading. An
    // empty result selects nothing.
    dsDaten->Load(Daten());
    if (dsDaten->rowCount() > 0)
        dgDaten->setCurrentIndex(dsDaten->index(0, 0));
    SetStatusText(SaetzeText(), 1);
    // Judged again after each search, since a new result can turn an empty list into a filled one
    // or the reverse.
    bbUebernahme->setEnabled(UebernahmeEnabled());
    if (MenueAktiv) {
        ApplyMenu();
        dgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    } else {
        dgDaten->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

void TfoAbsUebersichtBasis::SetzeSpaltentitel(std::initializer_list<Spaltentitel> titel)
{
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        // Only the grid's field name is raised to upper case, so an entry written "Name" would not
        // match while "NAME" does. Columns without an entry keep their title, and those other than
        // ID are explicitly shown.
        const QString f = dgDaten->FieldName(c).toUpper();
        dgDaten->setColumnHidden(c, f == QLatin1String("ID"));
        for (const Spaltentitel &t : titel)
            if (f == QLatin1String(t.Feld))
                dsDaten->setHeaderData(c, Qt::Horizontal, TranslateText(QString::fromUtf8(t.Titel)),
                                       Qt::DisplayRole);
    }
}

void TfoAbsUebersichtBasis::SpalteGanzZeigen(int column, int breite)
{
    // QTableView makes sizeHintForColumn protected, while QAbstractItemView has it public; the
    // base pointer is what lets this call compile. With breite 80, values needing 95 and a title
    // needing 60, the column becomes 95 wide.
    const QAbstractItemView *view = dgDaten;
    dgDaten->setColumnWidth(column,
                            std::max({breite, view->sizeHintForColumn(column),
                                      dgDaten->horizontalHeader()->sectionSizeHint(column)}));
}

void TfoAbsUebersichtBasis::ApplyMenu()
{
    const OverviewMenu &m = Menu();
    pmEigenschaften->setEnabled(m.Eigenschaften);
    pmNeu->setEnabled(m.Neu);
    pmLoeschen->setEnabled(m.Loeschen);
    // Export is hidden rather than greyed out, and its separator goes with it.
    pmExportieren->setVisible(m.ExportierenVisible);
    pmExportierenTrenner->setVisible(m.ExportierenVisible);
}

void TfoAbsUebersichtBasis::EigenschaftenAusfuehren()
{
    if (!MenueAktiv || ListEmpty())
        return;
    // The row is remembered because a search run during Eigenschaften ends in SearchDone, which
    // selects row 0. It is restored by position, not by record ID, so after a changed sort another
    // record may stand there. If the list has become too short, the selection is left alone.
    const int row = dgDaten->currentIndex().row();
    Eigenschaften();
    if (row >= 0 && row < dsDaten->rowCount())
        dgDaten->setCurrentIndex(dsDaten->index(row, 0));
}

void TfoAbsUebersichtBasis::exportGrid()
{
    TfoAbsDatenExport exportForm(session(), this);
    exportForm.LoadFormState(true);
    exportForm.SetKopf(QStringLiteral("DRO|VANA"));
    QString area = windowTitle();
    // Takes the nine characters of the prefix out of the title, in any letter case: "DRO|VANA
    // Kunden" gives the area "Kunden".
    const qsizetype at = area.indexOf(QStringLiteral("DRO|VANA "), 0, Qt::CaseInsensitive);
    if (at >= 0)
        area.remove(at, 9);
    exportForm.SetBereich(area);
    QString name = objectName();
    // The default name is the object name without its first "fo", matched in lower case only:
    // "foKunden" becomes "Kunden".
    const qsizetype fo = name.indexOf(QStringLiteral("fo"));
    if (fo >= 0)
        name.remove(fo, 2);
    exportForm.SetDefaultName(name);
    // The export works on the window's own query, not on a copy; the form is local and ends before
    // the query does.
    exportForm.SetQuery(&Daten());
    exportForm.Execute();
}

bool TfoAbsUebersichtBasis::Suche(bool leer)
{
    // Read anew for each search, so a changed user level or tenant counts from the next one.
    // Without a Mandant object MandantNr keeps its previous value.
    Stufe = RecBenutzer.Stufe;
    if (Mandant)
        MandantNr = Mandant->Rec.Mandant;
    return OverviewSearch::Suche(leer);
}

int TfoAbsUebersichtBasis::Execute()
{
    // Searching first means the window opens with its rows in place. Sortierung is set to 1 only
    // afterwards, so this first search still sees the value set before.
    Suche(false);
    Sortierung = 1;
    return TfoAbsCustomSub::Execute();
}

void TfoAbsUebersichtBasis::FormResize()
{
    TfoAbsCustomSub::FormResize();
}

/*
 * Lists the rule sets in a grid that can be searched and sorted, and opens the editor, import and
 * export windows from it. Suchfeld and Sortierung are the shared state: Execute and a title click
 * set them through SetSuchfeld, and GetSQL turns them into the statement. SearchDone then dresses
 * the result columns. An edit that was saved or an import that took place starts a new search,
 * while the export leaves the grid as it is.
 */
#include "fo_UAUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "evaluation_ui_common.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditVorschriften.h"
#include "fo_ExportVorschriften.h"
#include "fo_ImportVorschriften.h"
#include "ruleset_lists.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyledItemDelegate>

namespace {

/** The active flag as "Ja" or "Nein". */
class JaNeinDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the value 1 reads as "Ja"; 0, NULL and every other number give "Nein", since an invalid
    // or null QVariant converts to 0.
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return JaNeinText(value.toInt() == 1);
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base fills the option first: it may take an alignment from the model, which would
        // overwrite the centring if the order were reversed.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
};

struct Suchspalte
{
    const char *label;
    int laenge;
};

// The position is the search column index used by SetSuchfeld, dgDatenTitleClick and
// RuleSetSearchColumn, so a new or moved entry must be matched there. The number limits the length
// of the search term.
constexpr Suchspalte Suchspalten[] = {{"Nr.", 4}, {"Bezeichnung", 50}, {"Kommentar", 50}};

bool Standardsprache()
{
    return GetLanguageCode().isEmpty();
}

} // namespace

TfoUAUebersicht::TfoUAUebersicht(const WindowSession &session, QWidget *parent,
                                 THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(DatenVerbindung(connection))
{
    setObjectName(QStringLiteral("foUAUebersicht"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Übersicht Vorschriften [05050]")));
    setMinimumSize(625, 300);
    // Only a connection handed in is set on the data set; m_connection, passed on to the child
    // windows, falls back to "dbHVABS" instead.
    if (connection)
        Daten().SetConnection(connection);
    MenueAktiv = true;
    pmBearbeiten->addSeparator();
    pmImportVorschriften =
        pmBearbeiten->addAction(TranslateText(QStringLiteral("Import Vorschriften")));
    pmExportVorschriften =
        pmBearbeiten->addAction(TranslateText(QStringLiteral("Export Vorschriften")));
    pmImportVorschriften->setObjectName(QStringLiteral("pmImportVorschriften"));
    pmExportVorschriften->setObjectName(QStringLiteral("pmExportVorschriften"));
    connect(pmImportVorschriften, &QAction::triggered, this,
            [this]() { pmImportVorschriftenClick(); });
    connect(pmExportVorschriften, &QAction::triggered, this,
            [this]() { pmExportVorschriftenClick(); });
    // The handler found here is copied before it is replaced and runs first on each click; without
    // the copy its work would be lost.
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        dgDatenTitleClick(field);
    };
}

TfoUAUebersicht::~TfoUAUebersicht() = default;

int TfoUAUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    // With -1 the next call takes the full path of SetSuchfeld. If 0 were left from an earlier
    // run, that call would only flip the sort direction and return.
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

void TfoUAUebersicht::InitAnzeige()
{
    TfoAbsUebersichtBasis::InitAnzeige();
    // The level is read at each start, so import and export show only from 9000 upwards.
    const bool admin = RecBenutzer.Stufe >= 9000;
    pmImportVorschriften->setVisible(admin);
    pmExportVorschriften->setVisible(admin);
}

void TfoUAUebersicht::SetSuchfeld(int index)
{
    // An index outside 0 to 2 changes nothing, which also keeps the access to Suchspalten below
    // within its bounds.
    if (index < 0 || index >= int(std::size(Suchspalten)))
        return;
    // Choosing the current column again flips the sort order and keeps the search box as it is.
    // Example: a first click on "Bezeichnung" sets Sortierung 1, a second sets 2, a third 1 again.
    if (index == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    TfoAbsUebersichtBasis::SetSuchfeld(index);
    Sortierung = 1;
    const Suchspalte &s = Suchspalten[index];
    laSuchfeld->setText(TranslateText(QString::fromUtf8(s.label)));
    edSuchbegriff->setMaxLength(s.laenge);
    Suchart = saText;
    // With the names per language the designation and comment are those of the join.
    SuchSpalte = RuleSetSearchColumn(Standardsprache(), index);
}

QString TfoUAUebersicht::GetSQL()
{
    return RuleSetOverviewSql(Standardsprache(), Suchfeld, Sortierung == 2, GetWhere());
}

void TfoUAUebersicht::SetParameter(bool leer)
{
    TfoAbsUebersichtBasis::SetParameter(leer);
    // The parameter is bound under the same test that picks the statement in GetSQL; change both
    // together, or the parameter and the SQL text no longer fit.
    if (!Standardsprache())
        Daten().ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(GetLanguageNumber());
}

void TfoUAUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    // Columns: ID (hidden), UANr, KZAktiv, Bez, Kommentar; the active flag shows last.
    const struct
    {
        const char *titel;
        int breite;
    } spalten[] = {
        {"ID", 0}, {"Nr.", 44}, {"Aktiv", 47}, {"Bezeichnung", 243}, {"Kommentar ", 246}};
    // A result with fewer than five columns keeps its own titles and widths, as the fixed column
    // numbers below would not apply.
    if (dsDaten->columnCount() < int(std::size(spalten)))
        return;
    for (int c = 0; c < int(std::size(spalten)); ++c) {
        dsDaten->setHeaderData(c, Qt::Horizontal,
                               TranslateText(QString::fromUtf8(spalten[c].titel)), Qt::DisplayRole);
        dgDaten->setColumnWidth(c, spalten[c].breite);
    }
    dgDaten->setColumnHidden(0, true);
    // This runs after every search, so the delegate is created once only. The grid is its parent
    // and deletes it; setting a delegate does not pass ownership.
    if (!dgDaten->itemDelegateForColumn(2))
        dgDaten->setItemDelegateForColumn(2, new JaNeinDelegate(dgDaten));
    QHeaderView *header = dgDaten->horizontalHeader();
    // Only the visual place changes: the order 0, 1, 2, 3, 4 is shown as 0, 1, 3, 4, 2. The
    // logical index stays 2, so the width and delegate set above still belong to the flag.
    if (header->visualIndex(2) != 4)
        header->moveSection(header->visualIndex(2), 4);
}

void TfoUAUebersicht::dgDatenTitleClick(const QString &field)
{
    const QString f = field.toUpper();
    const int index = f == QLatin1String("UANR")        ? 0
                      : f == QLatin1String("BEZ")       ? 1
                      : f == QLatin1String("KOMMENTAR") ? 2
                                                        : -1;
    // Columns without a search field, such as KZAktiv, end here without a new search.
    if (index < 0)
        return;
    SetSuchfeld(index);
    Suche(false);
}

TfoEditVorschriften *TfoUAUebersicht::GetEditVorschriften()
{
    if (!m_edit) {
        m_edit = new TfoEditVorschriften(session(), this, m_connection);
        // The form state is loaded only on creation; later calls return the same editor unchanged.
        UebernehmeEinstellungen(*m_edit, *this);
    }
    return m_edit;
}

void TfoUAUebersicht::openEditor(std::uint8_t modus, int id)
{
    TfoEditVorschriften *edit = GetEditVorschriften();
    edit->SetModus(modus);
    // The grid is read again only if the editor returned 1 and also reports a saved record, so a
    // cancelled edit costs no search.
    if (edit->Execute(id) == 1 && edit->Gespeichert)
        Suche(false);
}

void TfoUAUebersicht::Eigenschaften()
{
    openEditor(smEdit, GetID());
}

void TfoUAUebersicht::Neu()
{
    // A new record has no ID yet, so 0 is passed instead of the selected one.
    openEditor(smNew, 0);
}

void TfoUAUebersicht::Loeschen()
{
    openEditor(smDelete, GetID());
}

void TfoUAUebersicht::pmImportVorschriftenClick()
{
    TfoImportVorschriften import(session(), this, m_connection);
    UebernehmeEinstellungen(import, *this);
    import.Execute();
    if (import.Importiert)
        Suche(false);
}

void TfoUAUebersicht::pmExportVorschriftenClick()
{
    TfoExportVorschriften exportForm(session(), this, m_connection);
    UebernehmeEinstellungen(exportForm, *this);
    exportForm.Execute();
}

int showRuleSetOverview(TfoAbsBasis &opener)
{
    // No connection is handed in, so the child windows work on "dbHVABS". The window lives on the
    // stack until Execute returns.
    TfoUAUebersicht overview(opener.session(), &opener);
    UebernehmeEinstellungen(overview, opener);
    return overview.Execute();
}

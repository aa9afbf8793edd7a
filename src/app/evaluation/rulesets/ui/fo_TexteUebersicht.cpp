/*
 * Lists either the infringement texts or the parameter names, depending on the record kind given
 * to SetSatzart, which must be called before Execute. That kind decides the title, width, columns,
 * type selection and editor. Type selection, title clicks, stored edits and completed imports all
 * lead to Suche, whose statement, parameters and column layout come from GetSQL, SetParameter and
 * SearchDone. While m_fuellen is set, changes to the type selection made in code do not start a
 * search.
 */
#include "fo_TexteUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "c1010c.h"
#include "evaluation_ui_common.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditTexte.h"
#include "fo_EditUAParameter.h"
#include "fo_ExportTexte.h"
#include "fo_ImportTexte.h"
#include "settings_file.h"
#include "texts_edit.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// The fields of the list in select order, the shown ones with title and width.
struct Spalte
{
    const char *feld;
    const char *titel; // null: hidden
    int breite;
    bool nurVerstoss; // shown only for the infringement texts
};

// The row index is the column number in the result, so this table must keep the select order of
// the statement. Hidden columns need their entry too, or every later title and width would move to
// the wrong column.
constexpr Spalte Spalten[] = {
    {"ID", nullptr, 0, false},
    {"Satzart", nullptr, 0, false},
    {"TextNr", "TextNr", 64, false},
    {"UATyp", nullptr, 0, false},
    {"Sprachcode", nullptr, 0, false},
    {"Text", "Text", 385, false},
    {"Text2", "Text 2", 530, true},
    {"Kuerzel", "Kürzel", 80, true},
    {"Rechtsnorm", "Rechtsnorm", 190, true},
    {"Baustein", nullptr, 0, false},
    {"EUCode", "EU-Code", 150, true},
    {"LaenderCode", "Länder-Code", 200, true},
    {"Artikel", "Artikel", 220, true},
};

// The order the grid shows: TextNr, Text, Text 2, Rechtsnorm, EU-Code, Länder-Code, Artikel,
// Kürzel.
constexpr int Reihenfolge[] = {2, 5, 6, 8, 10, 11, 12, 7};

} // namespace

TfoTexteUebersicht::TfoTexteUebersicht(const WindowSession &session, QWidget *parent,
                                       THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(DatenVerbindung(connection))
{
    setObjectName(QStringLiteral("foTexteUebersicht"));
    setMinimumHeight(200);
    // The dataset keeps its own connection unless the caller passes one.
    if (connection)
        Daten().SetConnection(connection);
    MenueAktiv = true;
    Verbindung = QStringLiteral(" and ");

    auto *zeile = new QHBoxLayout;
    laUATyp = new QLabel(TranslateText(QStringLiteral("Typ")), Panel2);
    laUATyp->setObjectName(QStringLiteral("laUATyp"));
    cbUATyp = new THValComboBox(Panel2);
    cbUATyp->setObjectName(QStringLiteral("cbUATyp"));
    cbUATyp->AddField(QStringLiteral("ID"), ftInteger);
    cbUATyp->AddField(QStringLiteral("Text"), ftString);
    cbUATyp->SetVisibleFields(QStringLiteral("Text"));
    cbUATyp->SetTextField(QStringLiteral("Text"));
    cbUATyp->SetPropertyMode(TPropertyMode::pmItemIndex);
    cbUATyp->SetSaveProperty(true);
    laInfo = new QLabel(Panel2);
    laInfo->setObjectName(QStringLiteral("laInfo"));
    laInfo->setStyleSheet(QStringLiteral("color: red;"));
    zeile->addWidget(laUATyp);
    zeile->addWidget(cbUATyp);
    zeile->addWidget(laInfo, 1);
    if (auto *search = qobject_cast<QBoxLayout *>(Panel2->layout()))
        search->addLayout(zeile);
    fillRuleSetTypes();

    pmBearbeiten->addSeparator();
    pmImportTexte = pmBearbeiten->addAction(TranslateText(QStringLiteral("Import Texte")));
    pmExportTexte = pmBearbeiten->addAction(TranslateText(QStringLiteral("Export Texte")));
    pmImportTexte->setObjectName(QStringLiteral("pmImportTexte"));
    pmExportTexte->setObjectName(QStringLiteral("pmExportTexte"));
    connect(pmImportTexte, &QAction::triggered, this, [this]() { pmImportTexteClick(); });
    connect(pmExportTexte, &QAction::triggered, this, [this]() { pmExportTexteClick(); });
    connect(cbUATyp, &QComboBox::currentIndexChanged, this, [this]() { cbUATypChange(); });
    // The handler already in place is kept and called first, so the new one adds to it instead of
    // replacing it.
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        dgDatenTitleClick(field);
    };
}

TfoTexteUebersicht::~TfoTexteUebersicht() = default;

void TfoTexteUebersicht::SetSatzart(int satzart)
{
    // The editors take this value when they are created, so it has to be set before one is opened.
    m_satzart = satzart;
    const QString art = satzart == SatzartVerstoss ? TranslateText(QStringLiteral("Regelverstöße"))
                        : satzart == SatzartParameter
                            ? TranslateText(QStringLiteral("Überwachungsartenparameter"))
                            : QString();
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Verwaltung Texte (%s) [05060]"))
                       .replace(QStringLiteral("%s"), art));
}

void TfoTexteUebersicht::fillRuleSetTypes()
{
    m_fuellen = true;
    cbUATyp->Data().ClearRecords();
    // The order fixes the index used elsewhere: index 0 is type 2, index 1 is type 1 and index 2
    // is type 0. Execute and FormShow rely on it.
    for (const int typ : {2, 1, 0}) {
        cbUATyp->Append();
        cbUATyp->FieldByName(QStringLiteral("ID")).SetAsInteger(typ);
        cbUATyp->FieldByName(QStringLiteral("Text")).SetAsString(UATypText(typ));
    }
    cbUATyp->setCurrentIndex(-1);
    m_fuellen = false;
}

int TfoTexteUebersicht::GewaehlterUATyp() const
{
    // Parameter names always use type 0, whatever the hidden box holds. Infringement texts use the
    // selected ID, or 2 while nothing is selected.
    if (m_satzart != SatzartVerstoss || cbUATyp->currentIndex() < 0)
        return m_satzart == SatzartVerstoss ? 2 : 0;
    return cbUATyp->GetValueAt(QStringLiteral("ID"), cbUATyp->currentIndex()).GetAsInteger();
}

int TfoTexteUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    // SetSuchfeld flips the sort order when it gets the current field. With -1 here, opening again
    // on field 0 starts at order 1 instead of switching to 2.
    Suchfeld = -1;
    SetSuchfeld(0);
    // Leaves nothing selected, so the index must be set again below.
    fillRuleSetTypes();
    const bool verstoss = m_satzart == SatzartVerstoss;
    m_fuellen = true;
    cbUATyp->setCurrentIndex(verstoss ? 0 : 2); // kind 2 for the texts, 0 for the names
    m_fuellen = false;
    laUATyp->setVisible(verstoss);
    cbUATyp->setVisible(verstoss);
    // The names show just TextNr (64) and Text (385), 449 together, which fits into 505. The eight
    // columns of the infringement texts add up to 1819, so there the grid has to scroll.
    const int breite = verstoss ? 1000 : 505;
    setMinimumWidth(breite);
    resize(breite, height());
    return TfoAbsUebersichtBasis::Execute();
}

void TfoTexteUebersicht::FormShow()
{
    TfoAbsUebersichtBasis::FormShow();
    const bool admin = RecBenutzer.Stufe >= 9000;
    pmImportTexte->setVisible(admin);
    pmExportTexte->setVisible(admin);
    if (cbUATyp->currentIndex() < 0) {
        m_fuellen = true;
        cbUATyp->setCurrentIndex(m_satzart == SatzartVerstoss ? 0 : 2);
        m_fuellen = false;
    }
    // Called directly because the selection was made while m_fuellen was set. For the infringement
    // texts this starts the first search; for the names the box is hidden and only the notice is
    // updated.
    cbUATypChange();
}

void TfoTexteUebersicht::InitAnzeige()
{
    TfoAbsUebersichtBasis::InitAnzeige();
    const bool admin = RecBenutzer.Stufe >= 9000;
    pmImportTexte->setVisible(admin);
    pmExportTexte->setVisible(admin);
}

void TfoTexteUebersicht::cbUATypChange()
{
    // Type 0 is also the normal type of the parameter names, so the record kind is tested as well
    // to keep the notice away from them.
    const bool veraltet =
        cbUATyp->currentIndex() >= 0 && GewaehlterUATyp() == 0 && m_satzart == SatzartVerstoss;
    laInfo->setText(veraltet ? TranslateText(QStringLiteral("Überwachungsart veraltet !!"))
                             : QString());
    // isVisibleTo asks whether the box would show together with its window, so the test also works
    // before the window is on screen.
    if (cbUATyp->isVisibleTo(this) && !m_fuellen)
        Suche(false);
}

void TfoTexteUebersicht::SetSuchfeld(int index)
{
    // Choosing the same field again switches the order between 1 and 2; another field starts at 1.
    // Clicking one title three times therefore gives 1, 2, 1.
    if (index == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    TfoAbsUebersichtBasis::SetSuchfeld(index);
    Sortierung = 1;
    const TTexteSuchfeld &s = TexteSuchfeld(index);
    QString label = TranslateText(QString::fromUtf8(s.Label));
    // Field 2 builds its label from the translated "Text" and a number instead of using the label
    // in the table.
    if (index == 2)
        label = TranslateText(QStringLiteral("Text")) + QStringLiteral(" 2");
    laSuchfeld->setText(label);
    edSuchbegriff->setMaxLength(s.Laenge);
    Suchart = s.Zahl ? saZahl : saText;
    SuchSpalte = QString::fromLatin1(s.Feld);
}

QString TfoTexteUebersicht::GetSQL()
{
    // Order 2 is passed as true, any other value as false.
    return TexteUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2);
}

void TfoTexteUebersicht::SetParameter(bool leer)
{
    TfoAbsUebersichtBasis::SetParameter(leer);
    // The three names must match the parameters in the statement that GetSQL returns. They are set
    // for each search, so a change of type takes effect with the next one.
    Daten().ParamByName(QStringLiteral("Satzart")).SetAsInteger(m_satzart);
    Daten().ParamByName(QStringLiteral("UATyp")).SetAsInteger(GewaehlterUATyp());
    Daten().ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(GetLanguageNumber());
}

void TfoTexteUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    // With fewer than the 13 expected columns the table would not match the result, so the layout
    // is left alone.
    if (dsDaten->columnCount() < int(std::size(Spalten)))
        return;
    const bool verstoss = m_satzart == SatzartVerstoss;
    for (int c = 0; c < int(std::size(Spalten)); ++c) {
        const Spalte &s = Spalten[c];
        const bool sichtbar = s.titel && (verstoss || !s.nurVerstoss);
        dgDaten->setColumnHidden(c, !sichtbar);
        if (s.titel) {
            dsDaten->setHeaderData(c, Qt::Horizontal, TranslateText(QString::fromUtf8(s.titel)),
                                   Qt::DisplayRole);
            dgDaten->setColumnWidth(c, s.breite);
        }
    }
    QHeaderView *header = dgDaten->horizontalHeader();
    // Places are filled from the left, so a later move takes a section from further right and
    // leaves the finished places alone. Column 2 goes to place 0, then column 5 to place 1.
    // Columns the user has dragged return to this order after each search.
    for (int i = 0; i < int(std::size(Reihenfolge)); ++i)
        if (header->visualIndex(Reihenfolge[i]) != i)
            header->moveSection(header->visualIndex(Reihenfolge[i]), i);
}

void TfoTexteUebersicht::dgDatenTitleClick(const QString &field)
{
    // A negative index means the column is no search field, and the click then changes nothing.
    const int index = TexteSuchfeldDesFeldes(field);
    if (index < 0)
        return;
    SetSuchfeld(index);
    Suche(false);
}

TfoEditTexte *TfoTexteUebersicht::GetEditTexte()
{
    // Created on first use and kept for later calls. The overview is its parent and deletes it.
    if (!m_editTexte) {
        m_editTexte = new TfoEditTexte(session(), this, m_connection);
        UebernehmeEinstellungen(*m_editTexte, *this);
        m_editTexte->SetSatzart(m_satzart);
    }
    return m_editTexte;
}

TfoEditUAParameter *TfoTexteUebersicht::GetEditUAParameter()
{
    if (!m_editParameter) {
        m_editParameter = new TfoEditUAParameter(session(), this, m_connection);
        UebernehmeEinstellungen(*m_editParameter, *this);
        m_editParameter->SetSatzart(m_satzart);
    }
    return m_editParameter;
}

void TfoTexteUebersicht::openEditor(std::uint8_t modus, int id)
{
    TextEditFormBase *edit = nullptr;
    if (m_satzart == SatzartVerstoss) {
        TfoEditTexte *texte = GetEditTexte();
        // Set at each opening because the editor is reused while the selected type may have
        // changed.
        texte->UATypVorgabe = GewaehlterUATyp();
        edit = texte;
    } else {
        edit = GetEditUAParameter();
    }
    edit->SetModus(modus);
    // The list is read again only after a confirmed and stored edit; cancelling keeps it as it is.
    if (edit->Execute(id) == 1 && edit->Gespeichert)
        Suche(false);
}

void TfoTexteUebersicht::Eigenschaften()
{
    openEditor(smEdit, GetID());
}

void TfoTexteUebersicht::Neu()
{
    // There is no record yet, so the ID is 0.
    openEditor(smNew, 0);
}

void TfoTexteUebersicht::Loeschen()
{
    openEditor(smDelete, GetID());
}

void TfoTexteUebersicht::pmImportTexteClick()
{
    TfoImportTexte import(session(), this, m_connection);
    UebernehmeEinstellungen(import, *this);
    import.Execute();
    // Asks the flag rather than the result of Execute, so completed imports are listed however the
    // window was closed.
    if (import.Importiert)
        Suche(false);
}

void TfoTexteUebersicht::pmExportTexteClick()
{
    TfoExportTexte exportForm(session(), this, m_connection);
    UebernehmeEinstellungen(exportForm, *this);
    exportForm.Execute();
}

int showTextsOverview(TfoAbsBasis &opener, int satzart)
{
    TfoTexteUebersicht overview(opener.session(), &opener);
    UebernehmeEinstellungen(overview, opener);
    // Must come before Execute, which picks size, type and visible controls by the record kind.
    overview.SetSatzart(satzart);
    return overview.Execute();
}

/*
 * Lists language-dependent texts, the vehicle status texts and the text modules, and edits them in
 * small dialogs. One overview class does the work for both and is steered by a description handed
 * to its constructor: search columns, title clicks, the SQL builder and the columns to show. The
 * dialogs share a template that limits changes to users from level 9000; each one moves values
 * between its fields and the record of its table through ZeigeSatz and UebernehmeSatz and checks
 * them in PruefeSatz. After a dialog has saved, the overview searches again.
 */
#include "fo_KfzStatusUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_KfzStatus_logic.h"
#include "main_connection.h"
#include "table_edit_dialog_impl.h"
#include "tu_Baustein.h"
#include "tu_KfzStatus.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The German text is decoded from UTF-8 and is itself what TranslateText gets to translate.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** The standard colours of the window system with their names (values as it stores them). */
const struct
{
    const char *Name;
    // Red is in the lowest byte and blue in the highest: Rot is 0x0000FF and Blau 0xFF0000. This
    // is the reverse of Qt's QRgb, so a value cannot be passed on as one without swapping the two
    // bytes.
    int Wert;
} Farben[] = {{"Schwarz", 0x000000},  {"Kastanienbraun", 0x000080}, {"Grün", 0x008000},
              {"Oliv", 0x008080},     {"Marineblau", 0x800000},     {"Purpur", 0x800080},
              {"Blaugrün", 0x808000}, {"Grau", 0x808080},           {"Silber", 0xC0C0C0},
              {"Rot", 0x0000FF},      {"Hellgrün", 0x00FF00},       {"Gelb", 0x00FFFF},
              {"Blau", 0xFF0000},     {"Fuchsie", 0xFF00FF},        {"Aqua", 0xFFFF00},
              {"Weiß", 0xFFFFFF}};

// The entry shows the translated name and carries the colour value as its data. The dialog finds
// and reads colours by that value, so neither the language nor the order of the entries affects
// what is stored.
QComboBox *FarbListe(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const auto &f : Farben)
        box->addItem(Tr(f.Name), f.Wert);
    return box;
}

// Builds one line from creation and last change, each with time and user.
QString Erfasst(double erf, const QString &erfVon, double upd, const QString &updVon)
{
    return Tr("Neuanlage") + QStringLiteral(": ") + DatumZeitToStrLeer(erf) + QLatin1Char(' ') +
           erfVon + QStringLiteral("   ") + Tr("Ltz. Änderung") + QStringLiteral(": ") +
           DatumZeitToStrLeer(upd) + QLatin1Char(' ') + updVon;
}

/** The fields of a dialog in a form layout below the record header. */
QFormLayout *Felder(QWidget *paSatzDaten)
{
    auto *aussen = new QVBoxLayout(paSatzDaten);
    auto *form = new QFormLayout;
    aussen->addLayout(form);
    // The stretch takes up the spare height, so the fields stay together at the top.
    aussen->addStretch(1);
    return form;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Overviews of texts of the current language
// ---------------------------------------------------------------------------------------------

TfoSprachtextUebersicht::TfoSprachtextUebersicht(const WindowSession &session, QWidget *parent,
                                                 THvbConnection *connection, Liste liste)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection)),
      m_liste(std::move(liste))
{
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    Verbindung = QStringLiteral(" and ");
    // The handler already set is copied before it is replaced and is called first in the new one,
    // so its work is kept.
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        const QString f = field.toUpper();
        // Only fields named in Titelsuche react. A click on the title of the current search field
        // reverses the order, because SetSuchfeld is called with the same index again.
        for (const auto &[feld, suchfeld] : m_liste.Titelsuche)
            if (f == QLatin1String(feld)) {
                SetSuchfeld(suchfeld);
                Suche(false);
            }
    };
}

TfoSprachtextUebersicht::~TfoSprachtextUebersicht() = default;

int TfoSprachtextUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    // -1 matches no field, so the next call sets up field 0 in ascending order. If Suchfeld were
    // still 0 from an earlier call, it would only flip the order.
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

// New and delete are offered from level 9000 on. The flags are set before the base class sets up
// the display.
void TfoSprachtextUebersicht::InitAnzeige()
{
    NeuAktiv = RecBenutzer.Stufe >= 9000;
    LoeschenAktiv = NeuAktiv;
    TfoAbsUebersichtBasis::InitAnzeige();
}

// The statement has a parameter for the language, which is filled here in addition to those of the
// base class; this limits the list to texts of the current language.
void TfoSprachtextUebersicht::SetParameter(bool leer)
{
    TfoAbsUebersichtBasis::SetParameter(leer);
    Daten().ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(AktuelleSprachnummer());
}

// Chooses the search field or, if it is already chosen, switches between ascending (1) and
// descending (2). Two calls with 1 on a fresh window give field 1 ascending, then descending; a
// following call with 0 starts ascending again.
void TfoSprachtextUebersicht::SetSuchfeld(int index)
{
    // Any index other than 1 counts as the first field.
    const int feld = index == 1 ? 1 : 0;
    if (feld == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    // Limits the index to the columns described: with a single search column, field 1 also uses
    // entry 0. The description must hold at least one column, since the size minus one is used as
    // the upper limit.
    const Suchspalte &s =
        m_liste
            .Suchspalten[std::min<std::size_t>(std::size_t(feld), m_liste.Suchspalten.size() - 1)];
    Suchfeld = feld;
    Sortierung = 1;
    Suchart = saText;
    SuchSpalte = QString::fromLatin1(s.Feld);
    SetSearchField(Tr(s.Label), s.Laenge);
}

// The statement comes from the builder in the description, which gets the condition, the search
// field and whether to sort in descending order.
QString TfoSprachtextUebersicht::GetSQL()
{
    return m_liste.SQL(GetWhere(), Suchfeld, Sortierung == 2);
}

// Sets titles and visibility of the columns from the description after a search. Field names are
// compared in upper case, so the names in the description must be written that way.
void TfoSprachtextUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        bool gelistet = false;
        for (const Spalte &s : m_liste.Spalten)
            if (f == QLatin1String(s.Feld)) {
                gelistet = true;
                dsDaten->setHeaderData(c, Qt::Horizontal, Tr(s.Titel), Qt::DisplayRole);
            }
        // Two ways to hide: with NurGelistete all columns that are not described disappear,
        // without it only ID does, and a column without a description stays visible under its own
        // title.
        dgDaten->setColumnHidden(c, m_liste.NurGelistete ? !gelistet : f == QLatin1String("ID"));
    }
}

// Runs a dialog in the given mode and refreshes the list only if it returned 1 and has really
// saved. After a new or changed text the search term is emptied; after a delete it stays, so the
// user keeps the place in the list.
void TfoSprachtextUebersicht::fuehreAus(TfoAbsCustomSubEdit &e, std::uint8_t modus, int id)
{
    e.SetModus(modus);
    if (e.Execute(id) == 1 && e.Gespeichert) {
        if (modus != smDelete)
            edSuchbegriff->clear();
        Suche(false);
        if (modus == smEdit)
            raise();
    }
}

void TfoSprachtextUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

// There is no record yet, so the id is 0.
void TfoSprachtextUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

void TfoSprachtextUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}

// ---------------------------------------------------------------------------------------------
// The edit dialogs of both
// ---------------------------------------------------------------------------------------------

template <typename Table>
TfoEditSprachtext<Table>::TfoEditSprachtext(const WindowSession &session, QWidget *parent,
                                            THvbConnection *connection)
    : TableEditDialog<Table>(session, parent, ConnectionOrMain(connection))
{
}

// Right to edit depends on the user level and is set before the base class shows the mode. In the
// modes up to smCopy the cursor goes to the key field.
template <typename Table> void TfoEditSprachtext<Table>::ZeigeModus()
{
    this->Bearbeitbar = this->RecBenutzer.Stufe >= 9000;
    TableEditDialog<Table>::ZeigeModus();
    if (this->Modus <= smCopy)
        edKuerzel->setFocus();
}

// Applied after the base class, so its settings cannot enable the fields again for users who may
// only read.
template <typename Table> void TfoEditSprachtext<Table>::ApplyView()
{
    TableEditDialog<Table>::ApplyView();
    // Below level 9000 a text is shown, never changed.
    const bool admin = this->RecBenutzer.Stufe >= 9000;
    this->bbAktion->setVisible(admin);
    if (!admin)
        this->paSatzDaten->setEnabled(false);
}

// The member definitions of the template stand in this source file, so the code for both table
// types has to be created here; other units could not link against them otherwise.
template class TableEditDialog<tuKfzStatusTexte>;
template class TableEditDialog<tuBaustein>;
template class TfoEditSprachtext<tuKfzStatusTexte>;
template class TfoEditSprachtext<tuBaustein>;

// ---------------------------------------------------------------------------------------------
// Status texts
// ---------------------------------------------------------------------------------------------

TfoEditKfzStatusTexte::TfoEditKfzStatusTexte(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : TfoEditSprachtext(session, parent, connection)
{
    setObjectName(QStringLiteral("foEditKfzStatusTexte"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Statuseingänge Fahrzeug [05086]"));
    CaptionStart = windowTitle();
    QFormLayout *form = Felder(paSatzDaten);
    edKuerzel = new QLineEdit(paSatzDaten);
    edKuerzel->setObjectName(QStringLiteral("edKuerzel"));
    // The limits of 10 and 30 characters equal the lengths given for the same fields in the search
    // columns of the overview.
    edKuerzel->setMaxLength(10);
    edStatusBez = new QLineEdit(paSatzDaten);
    edStatusBez->setObjectName(QStringLiteral("edStatusBez"));
    edStatusBez->setMaxLength(30);
    cbKZAktiv = new QCheckBox(Tr("Aktiv"), paSatzDaten);
    cbKZAktiv->setObjectName(QStringLiteral("cbKZAktiv"));
    edStatusAn = new QLineEdit(paSatzDaten);
    edStatusAn->setObjectName(QStringLiteral("edStatusAn"));
    edStatusAn->setMaxLength(15);
    edStatusAus = new QLineEdit(paSatzDaten);
    edStatusAus->setObjectName(QStringLiteral("edStatusAus"));
    edStatusAus->setMaxLength(15);
    cbColorAn = FarbListe(paSatzDaten, "cbColorAn");
    cbColorAus = FarbListe(paSatzDaten, "cbColorAus");
    laErfasst = new QLabel(paSatzDaten);
    laErfasst->setObjectName(QStringLiteral("laErfasst"));
    // Disabled to show it greyed; the line is information only.
    laErfasst->setEnabled(false);
    // Puts a text and its colour side by side in one form row. The layout makes both widgets
    // children of the new container, though they were created under paSatzDaten.
    auto zeile = [this](QLineEdit *e, QComboBox *c) {
        auto *w = new QWidget(paSatzDaten);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(e);
        h->addWidget(c);
        return w;
    };
    form->addRow(Tr("Kürzel"), edKuerzel);
    form->addRow(Tr("Bezeichnung"), edStatusBez);
    form->addRow(QString(), cbKZAktiv);
    form->addRow(Tr("An"), zeile(edStatusAn, cbColorAn));
    form->addRow(Tr("Aus"), zeile(edStatusAus, cbColorAus));
    form->addRow(laErfasst);
    connect(edKuerzel, &QLineEdit::textEdited, this, [this](const QString &t) {
        edKuerzel->setText(t.toUpper());
        SatzGeaendert();
    });
    // textEdited and activated are emitted for input by the user only, so filling these fields in
    // ZeigeSatz does not mark the record as changed.
    for (QLineEdit *e : {edStatusBez, edStatusAn, edStatusAus})
        connect(e, &QLineEdit::textEdited, this, [this] { SatzGeaendert(); });
    connect(cbKZAktiv, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });
    for (QComboBox *c : {cbColorAn, cbColorAus})
        connect(c, &QComboBox::activated, this, [this] { SatzGeaendert(); });
}

void TfoEditKfzStatusTexte::ZeigeSatz()
{
    const TRecKfzStatusTexte &r = m_tabelle->Rec;
    edKuerzel->setText(r.Kuerzel.trimmed());
    edStatusBez->setText(r.StatusBez.trimmed());
    edStatusAn->setText(r.StatusAn.trimmed());
    edStatusAus->setText(r.StatusAus.trimmed());
    // findData gives -1 for a value that is not among the standard colours; the maximum with 0
    // then shows the first entry, Schwarz.
    cbColorAn->setCurrentIndex(std::max(0, cbColorAn->findData(r.ColorAn)));
    cbColorAus->setCurrentIndex(std::max(0, cbColorAus->findData(r.ColorAus)));
    // Only the value 1 counts as active.
    cbKZAktiv->setChecked(r.KZAktiv == 1);
    laErfasst->setText(Erfasst(r.ErfDatum, r.ErfBenutzer, r.UpdDatum, r.UpdBenutzer));
}

// Counterpart of ZeigeSatz: writes the fields into the record of the table. The language is always
// the current one, so a saved text belongs to the language the user works in.
void TfoEditKfzStatusTexte::UebernehmeSatz()
{
    TRecKfzStatusTexte &r = m_tabelle->Rec;
    r.Sprachcode = AktuelleSprachnummer();
    r.Kuerzel = edKuerzel->text().trimmed();
    r.StatusBez = edStatusBez->text().trimmed();
    r.KZAktiv = cbKZAktiv->isChecked() ? 1 : 0;
    r.StatusAn = edStatusAn->text();
    r.ColorAn = cbColorAn->currentData().toInt();
    r.StatusAus = edStatusAus->text();
    r.ColorAus = cbColorAus->currentData().toInt();
}

// Collects all errors at once and ties each to the field it concerns, with the name field as the
// choice for every name other than edKuerzel. The list is cleared first, as errors from the last
// try would make the result false again.
bool TfoEditKfzStatusTexte::PruefeSatz()
{
    ClearFehler();
    for (const FeldFehler &f : checkStatusText(Modus, edKuerzel->text(), edStatusBez->text()))
        AddFehler(MessageText(f.Nummer),
                  f.Feld == QLatin1String("edKuerzel") ? edKuerzel : edStatusBez);
    return KeineFehler();
}

TfoKfzStatusUebersicht::TfoKfzStatusUebersicht(const WindowSession &session, QWidget *parent,
                                               THvbConnection *connection)
    : TfoSprachtextUebersichtMit(session, parent, connection,
                                 {{{"KUERZEL", "Kürzel", 10}, {"STATUSBEZ", "Bezeichnung", 30}},
                                  {{"KUERZEL", 0}, {"STATUSBEZ", 1}},
                                  &KfzStatusUebersichtSQL,
                                  {{"KUERZEL", "Kürzel"}, {"STATUSBEZ", "Bezeichnung"}},
                                  false})
{
    // The description above offers both fields for searching and by title click, and its false
    // leaves further columns of the query visible except ID.
    setObjectName(QStringLiteral("foKfzStatusUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Statuseingänge Fahrzeug [05085]"));
    CaptionStart = windowTitle();
}

// ---------------------------------------------------------------------------------------------
// Text modules
// ---------------------------------------------------------------------------------------------

TfoEditBaustein::TfoEditBaustein(const WindowSession &session, QWidget *parent,
                                 THvbConnection *connection)
    : TfoEditSprachtext(session, parent, connection)
{
    setObjectName(QStringLiteral("foEditBaustein"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Bausteintexte [05111]"));
    CaptionStart = windowTitle();
    QFormLayout *form = Felder(paSatzDaten);
    edKuerzel = new QLineEdit(paSatzDaten);
    edKuerzel->setObjectName(QStringLiteral("edKuerzel"));
    edKuerzel->setMaxLength(20);
    cbKZAktiv = new QCheckBox(Tr("Aktiv"), paSatzDaten);
    cbKZAktiv->setObjectName(QStringLiteral("cbKZAktiv"));
    cbBereich = new QComboBox(paSatzDaten);
    cbBereich->setObjectName(QStringLiteral("cbBereich"));
    // The position in this list is the value stored in Bereich, from 0 for Titel to 6 for
    // Unterschrift 2. Changing the order would give existing records another meaning; new entries
    // belong at the end.
    for (const char *b : {"Titel", "Einleitungssatz", "Nachsatz", "Ort/Datum", "Unterschrift",
                          "Nachsatz 2", "Unterschrift 2"})
        cbBereich->addItem(Tr(b));
    edBausteinText = new QTextEdit(paSatzDaten);
    edBausteinText->setObjectName(QStringLiteral("edBausteinText"));
    // Pasted formatting is dropped, which fits the storage as plain lines.
    edBausteinText->setAcceptRichText(false);
    laErfasst = new QLabel(paSatzDaten);
    laErfasst->setObjectName(QStringLiteral("laErfasst"));
    laErfasst->setEnabled(false);
    form->addRow(Tr("Kürzel"), edKuerzel);
    form->addRow(QString(), cbKZAktiv);
    form->addRow(Tr("Bereich"), cbBereich);
    form->addRow(Tr("Text"), edBausteinText);
    form->addRow(laErfasst);
    connect(edKuerzel, &QLineEdit::textEdited, this, [this] { SatzGeaendert(); });
    connect(cbKZAktiv, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });
    connect(cbBereich, &QComboBox::activated, this, [this] { SatzGeaendert(); });
    // Unlike textEdited, textChanged is also emitted when the program sets the text. Bereit keeps
    // the filling in ZeigeSatz from counting as a change.
    connect(edBausteinText, &QTextEdit::textChanged, this, [this] {
        if (Bereit)
            SatzGeaendert();
    });
}

void TfoEditBaustein::ZeigeSatz()
{
    const TRecBaustein &r = m_tabelle->Rec;
    // A stored value outside the list is moved to the nearest entry: 9 shows entry 6, -1 shows
    // entry 0.
    cbBereich->setCurrentIndex(std::clamp(r.Bereich, 0, cbBereich->count() - 1));
    edKuerzel->setText(r.Kuerzel.trimmed());
    edBausteinText->clear();
    // The text is kept as separate lines in the table object and joined for display.
    edBausteinText->setPlainText(m_tabelle->Zeilen.join(QLatin1Char('\n')));
    cbKZAktiv->setChecked(r.KZAktiv == 1);
    laErfasst->setText(Erfasst(r.ErfDatum, r.ErfBenutzer, r.UpdDatum, r.UpdBenutzer));
}

void TfoEditBaustein::UebernehmeSatz()
{
    TRecBaustein &r = m_tabelle->Rec;
    r.Bereich = cbBereich->currentIndex();
    r.Sprachcode = AktuelleSprachnummer();
    r.Kuerzel = edKuerzel->text().trimmed();
    // Reverses the join in ZeigeSatz: "A", an empty line and "B" become three entries, so blank
    // lines survive. An empty field gives one empty line, not an empty list.
    m_tabelle->Zeilen = edBausteinText->toPlainText().split(QLatin1Char('\n'));
    r.KZAktiv = cbKZAktiv->isChecked() ? 1 : 0;
}

// The check looks at the key alone, so each error is tied to that field.
bool TfoEditBaustein::PruefeSatz()
{
    ClearFehler();
    for (const FeldFehler &f : checkTextModule(Modus, edKuerzel->text()))
        AddFehler(MessageText(f.Nummer), edKuerzel);
    return KeineFehler();
}

// Sets the option on the table object itself, so it has to be done here, when m_tabelle exists,
// and not in the constructor of the dialog.
void TfoEditBaustein::tableCreated()
{
    m_tabelle->LoescheZeilenBeimLoeschen = true;
}

// Stamps time and user of the creation before the base class inserts the record. The user name is
// cut to 8 characters: "Mustermann" becomes "Musterma".
void TfoEditBaustein::InsertSatz()
{
    m_tabelle->Rec.ErfDatum = Now();
    m_tabelle->Rec.ErfBenutzer = RecBenutzer.Benutzer.left(8);
    TfoEditSprachtext::InsertSatz();
}

// Stamps the last change in the same way and leaves the creation fields alone, so both can be
// shown by ZeigeSatz.
void TfoEditBaustein::UpdateSatz()
{
    m_tabelle->Rec.UpdDatum = Now();
    m_tabelle->Rec.UpdBenutzer = RecBenutzer.Benutzer.left(8);
    TfoEditSprachtext::UpdateSatz();
}

TfoBausteinUebersicht::TfoBausteinUebersicht(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : TfoSprachtextUebersichtMit(session, parent, connection,
                                 {{{"KUERZEL", "Kürzel", 20}},
                                  {{"KUERZEL", 0}},
                                  [](const QString &where, int, bool absteigend) {
                                      // The search field is dropped because there is only one to
                                      // sort by; the lambda adapts the shorter signature to the
                                      // one the description expects.
                                      return BausteinUebersichtSQL(where, absteigend);
                                  },
                                  {{"KUERZEL", "Kürzel"}},
                                  true})
{
    // The true at the end of the description hides every column but KUERZEL, whatever else the
    // query returns.
    setObjectName(QStringLiteral("foBausteinUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Bausteine [05110]"));
    CaptionStart = windowTitle();
}

/*
 * Edits a rule set: its head data in controls and its parameters in a grid whose rows point to the
 * position objects held by the logic. BeforeExecute fills the selection lists, ZeigeSatz shows
 * head and positions, and UebernehmeSatz copies only the head back, since positions are changed
 * through their own dialog or by the standard values. While the form fills its controls, m_fuellen
 * keeps change signals from acting as user input. Copying and printing also start from here and
 * work on the same logic object.
 */
#include "fo_EditVorschriften.h"

#include "c0150c.h"
#include "c1010c.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "evaluation_ui_common.h"
#include "fo_Drucken.h"
#include "fo_EditVorschriftenParameter.h"
#include "ruleset_edit.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Titles are kept untranslated and are translated when the header row is written.
struct Spalte
{
    const char *titel;
    std::uint8_t ausrichtung; // 0 left, 1 right, 2 centre
    int breite;
};

// The order has to match the cell texts in ZeigeParameter, which takes its alignment from the same
// index. The number of entries also sets the grid's column count.
constexpr Spalte Spalten[] = {
    {"Parameter", 2, 72}, {"Bezeichnung", 0, 282}, {"Sollwert", 1, 58}, {"+/-", 2, 30},
    {"Toleranz", 1, 65},  {"Typ", 2, 69},          {"Aktiv", 2, 45},
};

// The values follow the tolerance list of the parameter editor: 1 raises the target value, 2
// lowers it, and anything else shows no sign.
QString Vorzeichen(int typToleranz)
{
    return typToleranz == 1   ? QStringLiteral("+")
           : typToleranz == 2 ? QStringLiteral("-")
                              : QString();
}

// The box needs its fields "ID" and "Text" beforehand. Selecting the first entry can emit
// currentIndexChanged, so callers set m_fuellen around this.
void FuelleListe(THValComboBox *box, const QList<int> &ids, QString (*text)(int))
{
    box->Data().ClearRecords();
    for (const int id : ids) {
        box->Append();
        box->FieldByName(QStringLiteral("ID")).SetAsInteger(id);
        box->FieldByName(QStringLiteral("Text")).SetAsString(text(id));
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

} // namespace

TfoEditVorschriften::TfoEditVorschriften(const WindowSession &session, QWidget *parent,
                                         THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent),
      m_logic(std::make_unique<RuleSetEditLogic>(DatenVerbindung(connection)))
{
    setObjectName(QStringLiteral("foEditVorschriften"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Verwaltung Vorschriften [05051]")));

    auto *daten = new QVBoxLayout(paSatzDaten);
    paKopfDaten = new QFrame(paSatzDaten);
    paKopfDaten->setObjectName(QStringLiteral("paKopfDaten"));
    auto *kopf = new QGridLayout(paKopfDaten);
    edUANr = new QLineEdit(paKopfDaten);
    edUANr->setObjectName(QStringLiteral("edUANr"));
    edUANr->setMaxLength(4);
    // This handler is connected before the one that reports the change, and Qt calls them in that
    // order, so the number is already in capitals when SatzGeaendert runs.
    connect(edUANr, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int at = edUANr->cursorPosition();
        edUANr->setText(t.toUpper());
        edUANr->setCursorPosition(at);
    });
    edBez = new QLineEdit(paKopfDaten);
    edBez->setObjectName(QStringLiteral("edBez"));
    edBez->setMaxLength(50);
    edKommentar = new QLineEdit(paKopfDaten);
    edKommentar->setObjectName(QStringLiteral("edKommentar"));
    edKommentar->setMaxLength(50);
    cbUATyp = new THValComboBox(paKopfDaten);
    cbUATyp->setObjectName(QStringLiteral("cbUATyp"));
    cbKZAZG = new THValComboBox(paKopfDaten);
    cbKZAZG->setObjectName(QStringLiteral("cbKZAZG"));
    for (THValComboBox *box : {cbUATyp, cbKZAZG}) {
        box->AddField(QStringLiteral("ID"), ftInteger);
        box->AddField(QStringLiteral("Text"), ftString);
        box->SetVisibleFields(QStringLiteral("Text"));
        box->SetTextField(QStringLiteral("Text"));
    }
    cbKZAktiv = new THCheckBox(paKopfDaten);
    cbKZAktiv->setObjectName(QStringLiteral("cbKZAktiv"));
    cbKZAktiv->setText(TranslateText(QStringLiteral("Aktiv")));
    cbKZPersBefoerd = new THCheckBox(paKopfDaten);
    cbKZPersBefoerd->setObjectName(QStringLiteral("cbKZPersBefoerd"));
    cbKZPersBefoerd->setText(
        TranslateText(QStringLiteral("Grenzüberschreitende Personenbeförderung")));
    const auto label = [this](const char *text) {
        return new QLabel(TranslateText(QString::fromUtf8(text)), paKopfDaten);
    };
    kopf->addWidget(label("Nummer"), 0, 0);
    kopf->addWidget(edUANr, 0, 1);
    kopf->addWidget(label("Bezeichnung"), 1, 0);
    kopf->addWidget(edBez, 1, 1, 1, 3);
    kopf->addWidget(label("Kommentar"), 2, 0);
    kopf->addWidget(edKommentar, 2, 1, 1, 3);
    kopf->addWidget(label("Typ"), 3, 0);
    kopf->addWidget(cbUATyp, 3, 1, 1, 3);
    kopf->addWidget(label("Umfang"), 4, 0);
    kopf->addWidget(cbKZAZG, 4, 1, 1, 3);
    kopf->addWidget(cbKZAktiv, 5, 1);
    kopf->addWidget(cbKZPersBefoerd, 5, 2, 1, 2);
    daten->addWidget(paKopfDaten);

    m_daten = new THStringGrid(this);
    m_daten->SetColCount(int(std::size(Spalten)));
    // Row 0 is the header, so positions start at row 1 and a Zeile below 1 means that a position
    // has no row yet.
    m_daten->SetRowCount(1);
    m_daten->SetFixedCols(0);
    m_daten->SetFixedRows(1);
    sgDaten = new THStringGridView(paSatzDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_daten);
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    daten->addWidget(sgDaten, 1);
    LeereParameterListe();

    bbKopieren = new QPushButton(TranslateText(QStringLiteral("&Kopieren")), SpeedPanel);
    bbKopieren->setObjectName(QStringLiteral("bbKopieren"));
    bbDruck = new QPushButton(TranslateText(QStringLiteral("Anzeige/Druck")), SpeedPanel);
    bbDruck->setObjectName(QStringLiteral("bbDruck"));
    // The buttons go behind the first item of the bar. If the panel has no box layout they are
    // left unplaced.
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout())) {
        bar->insertWidget(1, bbKopieren);
        bar->insertWidget(2, bbDruck);
    }

    for (QLineEdit *e : {edBez, edKommentar})
        connect(e, &QLineEdit::textEdited, this, [this]() { SatzGeaendert(); });
    connect(edUANr, &QLineEdit::textEdited, this, [this]() { SatzGeaendert(); });
    // toggled also fires when code changes the box, unlike textEdited above, so this needs the
    // m_fuellen check.
    for (THCheckBox *c : {cbKZAktiv, cbKZPersBefoerd})
        connect(c, &QCheckBox::toggled, this, [this]() {
            if (!m_fuellen)
                SatzGeaendert();
        });
    // A change of kind or scope applies standard values to the parameters. Without the check,
    // merely showing a stored rule set could replace its values.
    for (THValComboBox *box : {cbUATyp, cbKZAZG})
        connect(box, &QComboBox::currentIndexChanged, this, [this]() {
            if (!m_fuellen)
                cbUATypChange();
        });
    connect(sgDaten, &QAbstractItemView::doubleClicked, this, [this]() { sgDatenDblClick(); });
    connect(bbKopieren, &QPushButton::clicked, this, [this]() { bbKopierenClick(); });
    connect(bbDruck, &QPushButton::clicked, this, [this]() { bbDruckClick(); });
}

// Member objects such as m_logic are destroyed after this body, but child widgets only later in
// the base class destructor. Emptying the grid here keeps the view from reaching positions that
// are already gone.
TfoEditVorschriften::~TfoEditVorschriften()
{
    // The grid goes before the objects its rows point to.
    m_daten->DeleteRowsFrom(0);
}

// Returns -1 when nothing is selected, and that value goes on into the head record and the
// standard values.
int TfoEditVorschriften::gewaehlt(THValComboBox *box) const
{
    const int index = box->currentIndex();
    return index < 0 ? -1 : box->GetValueAt(QStringLiteral("ID"), index).GetAsInteger();
}

void TfoEditVorschriften::choose(THValComboBox *box, int id)
{
    // An ID missing from the list selects the first entry, or nothing if the list is empty.
    if (!box->Locate({QStringLiteral("ID")}, {id}))
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void TfoEditVorschriften::BeforeExecute()
{
    // Both lists are refilled and reselected here, which must not count as a change of kind.
    m_fuellen = true;
    m_logic->SetModus(Modus);
    m_logic->SetSprachcode(GetLanguageNumber());
    FuelleListe(cbUATyp, m_logic->UATypen(), &UATypText);
    FuelleListe(cbKZAZG, {0, 1, 2}, &KZAZGText);
    m_fuellen = false;
}

void TfoEditVorschriften::ZeigeModus()
{
    m_fuellen = true;
    TfoAbsCustomSubEdit::ZeigeModus();
    m_fuellen = false;
    if (RecBenutzer.Stufe >= 9000 && Modus <= smCopy)
        FocusControl(Modus == smEdit ? edBez : edUANr);
}

void TfoEditVorschriften::ApplyView()
{
    TfoAbsCustomSubEdit::ApplyView();
    const bool admin = RecBenutzer.Stufe >= 9000;
    bbAktion->setVisible(admin);
    bbKopieren->setVisible(admin);
    if (!admin) {
        // Only viewing: the grid stays usable to look at the parameters.
        paSatzKopf->setEnabled(false);
        paKopfDaten->setEnabled(false);
        return;
    }
    // In edit mode the number stays editable; in delete mode nothing is.
    paSatzKopf->setEnabled(Modus != smDelete);
    paKopfDaten->setEnabled(Modus != smDelete);
    // Only a stored rule set without pending changes can be copied, so the button needs edit mode
    // and an action button that is not enabled.
    bbKopieren->setEnabled(Modus == smEdit && !View().ActionEnabled);
}

void TfoEditVorschriften::showEvent(QShowEvent *event)
{
    TfoAbsCustomSubEdit::showEvent(event);
    // The column widths add up to 621, so a width of 665 leaves 44 for everything around them.
    if (width() < 665)
        resize(665, height());
}

void TfoEditVorschriften::LeseSatz()
{
    m_logic->SetModus(Modus);
    m_logic->LeseSatz(SatzID);
}

void TfoEditVorschriften::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_logic->NeuerSatz();
    // A new rule set has no ID yet, so the one shown before is removed.
    edID->clear();
    ZeigeSatz();
}

void TfoEditVorschriften::ZeigeSatz()
{
    // The flag is restored, not simply cleared, so that a call made while the form is already
    // being filled does not end that state early.
    const bool vorher = m_fuellen;
    m_fuellen = true;
    const TRecUAKopf &k = m_logic->Kopf;
    edUANr->setText(k.UANr.trimmed());
    edBez->setText(k.Bez);
    edKommentar->setText(k.Kommentar);
    choose(cbUATyp, k.UATyp);
    choose(cbKZAZG, k.KZAZG);
    cbKZAktiv->SetProgChecked(k.KZAktiv == 1);
    cbKZPersBefoerd->SetProgChecked(k.KZPersBefoerd == 1);
    LeereParameterListe();
    for (const auto &p : m_logic->Positionen) {
        // The rows have just been deleted, so an old row number would point nowhere. With -1,
        // ZeigeParameter appends a new row.
        p->Zeile = -1;
        ZeigeParameter(p.get());
    }
    m_fuellen = vorher;
}

void TfoEditVorschriften::UebernehmeSatz()
{
    TRecUAKopf &k = m_logic->Kopf;
    // The number is trimmed and capitalised in the same way as it is shown, so blanks at its ends
    // never reach the record.
    k.UANr = edUANr->text().trimmed().toUpper();
    k.Bez = edBez->text();
    k.Kommentar = edKommentar->text();
    k.UATyp = gewaehlt(cbUATyp);
    k.KZAZG = gewaehlt(cbKZAZG);
    k.KZAktiv = cbKZAktiv->isChecked() ? 1 : 0;
    k.KZPersBefoerd = cbKZPersBefoerd->isChecked() ? 1 : 0;
}

// Translates the field name of a check message into the control it belongs to. Other names give
// nullptr, and the error is then listed without a control.
QWidget *TfoEditVorschriften::steuerelement(const QString &name) const
{
    if (name == QLatin1String("edUANr"))
        return edUANr;
    if (name == QLatin1String("edBez"))
        return edBez;
    return nullptr;
}

bool TfoEditVorschriften::PruefeSatz()
{
    ClearFehler();
    // The logic checks its own head record, so the controls are copied first. The mode is passed
    // again because bbKopierenClick can switch an open editor to copying.
    UebernehmeSatz();
    m_logic->SetModus(Modus);
    for (const TAZKMeldung &m : m_logic->PruefeSatz())
        AddFehler(m.Text, steuerelement(m.Feld));
    return KeineFehler();
}

void TfoEditVorschriften::InsertSatz()
{
    // Override cursors are stacked, so each one set needs its restore; an early return in between
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbAktion->setEnabled(false);
    QString fehler;
    m_logic->SetModus(Modus);
    Gespeichert = m_logic->InsertSatz(&fehler);
    if (!Gespeichert)
        AddVerarbeitungsfehler(fehler);
    bbAktion->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfoEditVorschriften::UpdateSatz()
{
    QString fehler;
    Gespeichert = m_logic->UpdateSatz(&fehler);
    if (!Gespeichert)
        AddVerarbeitungsfehler(fehler);
}

void TfoEditVorschriften::DeleteSatz()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbAktion->setEnabled(false);
    QString fehler;
    Gespeichert = m_logic->DeleteSatz(&fehler);
    if (!Gespeichert)
        AddVerarbeitungsfehler(fehler);
    bbAktion->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TfoEditVorschriften::SatzGeaendert()
{
    TfoAbsCustomSubEdit::SatzGeaendert();
    // A changed rule set is saved before it can be copied.
    bbKopieren->setEnabled(false);
}

void TfoEditVorschriften::LeereParameterListe()
{
    // The header goes too and is written again below. This also drops the row pointers to the
    // positions.
    m_daten->DeleteRowsFrom(0);
    m_daten->SetRowCount(1);
    for (int c = 0; c < int(std::size(Spalten)); ++c) {
        m_daten->SetCells(c, 0, TranslateText(QString::fromUtf8(Spalten[c].titel)));
        m_daten->GetCell(c, 0)->Alignment = Spalten[c].ausrichtung;
        m_daten->SetColWidths(c, Spalten[c].breite);
    }
    m_daten->Repaint();
}

// Reloads only the parameter list; the controls of the head keep what the user entered.
void TfoEditVorschriften::LadeParameter(const QString &uaNr)
{
    m_logic->LadeParameter(uaNr);
    LeereParameterListe();
    for (const auto &p : m_logic->Positionen) {
        p->Zeile = -1;
        ZeigeParameter(p.get());
    }
}

void TfoEditVorschriften::ZeigeParameter(TObjUAPos *position)
{
    // A position without a row is appended: with only the header present RowCount is 1, so the
    // position gets row 1 and the grid grows to 2 rows. A position that has a row is rewritten in
    // place.
    if (position->Zeile < 1) {
        position->Zeile = m_daten->RowCount();
        m_daten->SetRowCount(position->Zeile + 1);
    }
    const int r = position->Zeile;
    // One text per column, in the order of Spalten. KZTyp decides how target value and tolerance
    // are formatted.
    const QString zellen[] = {
        QString::number(position->ParameterNr),
        TranslateText(position->Text),
        RuleSetEditLogic::FormatWert(position->KZTyp, position->Sollwert),
        Vorzeichen(position->TypToleranz),
        RuleSetEditLogic::FormatWert(position->KZTyp, position->Toleranz),
        TranslateText(position->TypPruefung == 1 ? QStringLiteral("Woche") : QStringLiteral("Tag")),
        JaNeinText(position->KZAktiv == 1),
    };
    for (int c = 0; c < int(std::size(zellen)); ++c) {
        m_daten->SetCells(c, r, zellen[c]);
        m_daten->GetCell(c, r)->Alignment = Spalten[c].ausrichtung;
    }
    // The grid row only refers to the position, which stays with the logic; a double click uses
    // this pointer to find it again.
    m_daten->SetRowObject(r, position);
    m_daten->Repaint();
}

void TfoEditVorschriften::SetzeStandardwerte()
{
    // The logic changes the positions themselves, so afterwards those already in the grid are
    // redrawn in their rows.
    m_logic->SetzeStandardwerte(gewaehlt(cbUATyp), gewaehlt(cbKZAZG));
    for (const auto &p : m_logic->Positionen)
        if (p->Zeile >= 1)
            ZeigeParameter(p.get());
}

void TfoEditVorschriften::cbUATypChange()
{
    SetzeStandardwerte();
    SatzGeaendert();
}

void TfoEditVorschriften::sgDatenDblClick()
{
    const int row = sgDaten->currentIndex().row();
    // Without a current cell the row is -1, and the header is 0. Both pass nullptr, so
    // EditParameter can still explain why editing is not allowed before it stops.
    EditParameter(row >= 1 ? m_daten->RowObject<TObjUAPos>(row) : nullptr);
}

void TfoEditVorschriften::EditParameter(TObjUAPos *position)
{
    m_logic->SetModus(Modus);
    TAZKMeldung meldung;
    if (!m_logic->DarfParameterBearbeiten(&meldung)) {
        // Number 0 means a refusal without a text, so nothing is shown.
        if (meldung.Nummer != 0)
            ShowUserMessage(meldung.Text, mtInformation, {mbOK});
        return;
    }
    if (!position)
        return;
    TfoEditVorschriftenParameter dialog(session(), this);
    UebernehmeEinstellungen(dialog, *this);
    dialog.SetModus(smEdit);
    // The dialog works on the position object itself, so after saving only its grid row has to be
    // refreshed.
    dialog.SetPosition(position);
    if (dialog.Execute(position->ID) == 1 && dialog.Gespeichert)
        ZeigeParameter(position);
}

// Turns the rule set on screen into an unsaved copy. The mode changes before the logic copies, the
// action button is enabled without waiting for a change, and the cursor goes to the number, where
// the copy gets its own.
void TfoEditVorschriften::bbKopierenClick()
{
    SetModus(smCopy);
    m_logic->Kopieren();
    bbKopieren->setEnabled(false);
    bbAktion->setEnabled(true);
    paSatzKopf->setEnabled(true);
    paKopfDaten->setEnabled(true);
    edUANr->setEnabled(true);
    edID->setText(QStringLiteral("0"));
    FocusControl(edUANr);
}

void TfoEditVorschriften::bbDruckClick()
{
    // The print shows what is stored under the number in the edit, with the selected kinds.
    RuleSetEditLogic &logic = *m_logic;
    // UebernehmeSatz overwrites the head with the unsaved input, so the head is saved here and put
    // back once the text is built. That happens before the failure check, so a failed build leaves
    // the record unchanged as well.
    const TRecUAKopf gemerkt = logic.Kopf;
    UebernehmeSatz();
    TRuleSetDruck druck;
    TAZKMeldung meldung;
    const bool daten = logic.buildPrintText(druck, &meldung);
    logic.Kopf = gemerkt;
    if (!daten) {
        AddFehler(meldung.Text);
        return;
    }
    // The print order holds only a pointer to this local grid, so the grid has to outlive the
    // dialog. Cells beyond the twelfth are dropped, and shorter rows leave the rest blank.
    THStringGrid grid;
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetColCount(12);
    grid.SetRowCount(int(druck.Zeilen.size()));
    for (int r = 0; r < druck.Zeilen.size(); ++r)
        for (int c = 0; c < 12 && c < druck.Zeilen.at(r).size(); ++c)
            grid.SetCells(c, r, druck.Zeilen.at(r).at(c));

    TDruckAuftrag order;
    order.DruckTyp = DruckTyp(druck.DruckTyp);
    order.Grid = &grid;
    // Selection lines 0 to 3 and 7 to 9; the flag 1 prints one rule set in the compact form.
    static constexpr int Zeilen[] = {0, 1, 2, 3, 7, 8, 9};
    for (int i = 0; i < druck.Auswahl.size() && i < int(std::size(Zeilen)); ++i) {
        order.Auswahl.Kriterium(Zeilen[i]).Caption = druck.Auswahl.at(i).first;
        order.Auswahl.Kriterium(Zeilen[i]).Wert = druck.Auswahl.at(i).second;
    }
    order.Auswahl.Abschnitt = druck.Berichtsflag;
    TfoDrucken drucken(session(), order, this);
    UebernehmeEinstellungen(drucken, *this);
    drucken.Execute();
}

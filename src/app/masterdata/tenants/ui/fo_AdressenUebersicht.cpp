/*
 * Shows the address list with its search and column sorting, and edits a single address in a
 * dialog that the list opens. The list keeps one dialog for its lifetime, sets its mode, runs it
 * with a record number and searches again when something was saved. Inside the dialog all data
 * passes through the record of one table object: ZeigeSatz copies it into the widgets,
 * UebernehmeSatz copies it back, and the insert, update and delete methods write it. That table
 * object is created in ZeigeModus, so the mode has to be shown before a record is read, displayed
 * or written.
 */
#include "fo_AdressenUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_Adressen_logic.h"
#include "main_connection.h"
#include "sub_edit_result.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The literals hold umlauts and are therefore decoded as UTF-8 before the translation looks them
// up.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// ErfBenutzer and UpdBenutzer hold 10 characters.
constexpr int BenutzerSpalte = 10;

} // namespace

// ---------------------------------------------------------------------------------------------
// Edit dialog
// ---------------------------------------------------------------------------------------------

QLineEdit *TfoEditAdresse::text(const char *name, int laenge)
{
    // textChanged fires for setText as well as for typing, so filling the form also arrives in
    // SatzGeaendert; m_laden keeps the two apart.
    auto *e = new QLineEdit(paSatzDaten);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(laenge);
    connect(e, &QLineEdit::textChanged, this, [this] { SatzGeaendert(); });
    return e;
}

TfoEditAdresse::TfoEditAdresse(const WindowSession &session, QWidget *parent,
                               THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foEditAdresse"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Adresse [05041]"));
    CaptionStart = windowTitle();
    setMinimumSize(603, 400);
    auto *form = new QFormLayout(paSatzDaten);
    edName = text("edName", 50);
    edAnschrift1 = text("edAnschrift1", 50);
    edAnschrift3 = text("edAnschrift3", 50);
    edLand = text("edLand", 3);
    edPLZ = text("edPLZ", 8);
    edOrt = text("edOrt", 50);
    edAnrede = text("edAnrede", 30);
    edKontaktPerson = text("edKontaktPerson", 50);
    edTel = text("edTel", 30);
    edFax = text("edFax", 30);
    edMobil = text("edMobil", 30);
    edEMail = text("edEMail", 128);
    edEMail_Betreff = text("edEMail_Betreff", 128);
    auto *ort = new QHBoxLayout;
    ort->addWidget(edLand);
    ort->addWidget(edPLZ);
    ort->addWidget(edOrt, 1);
    form->addRow(Tr("Name"), edName);
    form->addRow(Tr("Branche"), edAnschrift1);
    form->addRow(Tr("Straße"), edAnschrift3);
    form->addRow(Tr("Land/PLZ/Ort"), ort);
    form->addRow(Tr("Anrede"), edAnrede);
    form->addRow(Tr("Kontaktperson"), edKontaktPerson);
    form->addRow(Tr("Telefon"), edTel);
    form->addRow(Tr("Telefax"), edFax);
    form->addRow(Tr("Mobil"), edMobil);
    form->addRow(Tr("Email-Adresse"), edEMail);
    form->addRow(Tr("Betreff (Email)"), edEMail_Betreff);
    auto *anhaenge = new QGroupBox(Tr("Email-Anhänge"), paSatzDaten);
    auto *a = new QFormLayout(anhaenge);
    cbAnhaenge_Gepackt = new QCheckBox(Tr("packen (ZIP-Format)"), anhaenge);
    cbAnhaenge_Gepackt->setObjectName(QStringLiteral("cbAnhaenge_Gepackt"));
    cbAnhaenge_Verschluesselt = new QCheckBox(Tr("mit Passwort gesichert"), anhaenge);
    cbAnhaenge_Verschluesselt->setObjectName(QStringLiteral("cbAnhaenge_Verschluesselt"));
    edAnhaenge_Passwort = new QLineEdit(anhaenge);
    edAnhaenge_Passwort->setObjectName(QStringLiteral("edAnhaenge_Passwort"));
    edAnhaenge_Passwort->setMaxLength(20);
    edAnhaenge_Passwort->setEchoMode(QLineEdit::Password);
    edAnhaenge_Passwort->setEnabled(false);
    connect(edAnhaenge_Passwort, &QLineEdit::textChanged, this, [this] { SatzGeaendert(); });
    a->addRow(cbAnhaenge_Gepackt);
    a->addRow(cbAnhaenge_Verschluesselt);
    a->addRow(Tr("Passwort"), edAnhaenge_Passwort);
    form->addRow(anhaenge);
    connect(cbAnhaenge_Gepackt, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });
    // The password can be typed only while the box is ticked. Unticking disables the field but
    // leaves its text, which UebernehmeSatz still stores.
    connect(cbAnhaenge_Verschluesselt, &QCheckBox::toggled, this, [this](bool an) {
        edAnhaenge_Passwort->setEnabled(an);
        SatzGeaendert();
    });
}

TfoEditAdresse::~TfoEditAdresse() = default;

// Marks the record as changed, except while ZeigeSatz fills the widgets; without this test merely
// displaying a record would count as an edit.
void TfoEditAdresse::SatzGeaendert()
{
    if (m_laden)
        return;
    TfoAbsCustomSubEdit::SatzGeaendert();
}

void TfoEditAdresse::ZeigeModus()
{
    // Created on first use and before the base method runs, because NeuerSatz, LeseSatz and the
    // others use m_tabelle without testing it.
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuAdressen>(m_connection);
    TfoAbsCustomSubEdit::ZeigeModus();
    // An edit starts in the field after the name. The other modes up to smCopy start in the name
    // itself, and modes above smCopy leave the focus alone, so this depends on the order of the
    // mode constants.
    if (Modus == smEdit)
        edAnschrift1->setFocus();
    else if (Modus <= smCopy)
        edName->setFocus();
}

void TfoEditAdresse::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    // The record is reset first and then displayed, so the widgets show the table's initial values
    // and nothing of the address shown before.
    m_tabelle->InitSatz();
    ZeigeSatz();
}

void TfoEditAdresse::LeseSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->ReadSatz();
}

// Fills the widgets from the record, without leading and trailing blanks. A new field has to be
// entered here and in the list of UebernehmeSatz, otherwise it is shown but not stored, or the
// reverse.
void TfoEditAdresse::ZeigeSatz()
{
    m_laden = true;
    const TRecAdresse &r = m_tabelle->Rec;
    const std::pair<QLineEdit *, const QString *> felder[] = {
        {edName, &r.Name},
        {edAnschrift1, &r.Anschrift1},
        {edAnschrift3, &r.Anschrift3},
        {edLand, &r.Land},
        {edPLZ, &r.PLZ},
        {edOrt, &r.Ort},
        {edAnrede, &r.Anrede},
        {edKontaktPerson, &r.Kontaktperson},
        {edTel, &r.Tel},
        {edFax, &r.Fax},
        {edMobil, &r.Mobil},
        {edEMail, &r.EMail},
        {edEMail_Betreff, &r.EMail_Betreff},
        {edAnhaenge_Passwort, &r.Anhaenge_Passwort}};
    for (const auto &[edit, wert] : felder)
        edit->setText(wert->trimmed());
    // Only 1 counts as ticked; any other stored number shows an empty box and goes back as 0 with
    // the next save.
    cbAnhaenge_Gepackt->setChecked(r.Anhaenge_Gepackt == 1);
    cbAnhaenge_Verschluesselt->setChecked(r.Anhaenge_Verschluesselt == 1);
    // toggled is emitted only when the state changes, so the password field is set here explicitly
    // to match the record in every case.
    edAnhaenge_Passwort->setEnabled(r.Anhaenge_Verschluesselt == 1);
    m_laden = false;
}

void TfoEditAdresse::UebernehmeSatz()
{
    TRecAdresse &r = m_tabelle->Rec;
    // Only a new or copied address takes the current tenant; an edited one keeps the tenant it was
    // stored with.
    if ((Modus == smNew || Modus == smCopy) && Mandant)
        r.Mandant = Mandant->Rec.Mandant;
    const std::pair<QString *, QLineEdit *> felder[] = {
        {&r.Name, edName},
        {&r.Anschrift1, edAnschrift1},
        {&r.Anschrift3, edAnschrift3},
        {&r.Land, edLand},
        {&r.PLZ, edPLZ},
        {&r.Ort, edOrt},
        {&r.Anrede, edAnrede},
        {&r.Kontaktperson, edKontaktPerson},
        {&r.Tel, edTel},
        {&r.Fax, edFax},
        {&r.Mobil, edMobil},
        {&r.EMail, edEMail},
        {&r.EMail_Betreff, edEMail_Betreff},
        {&r.Anhaenge_Passwort, edAnhaenge_Passwort}};
    for (const auto &[wert, edit] : felder)
        *wert = edit->text();
    r.Anhaenge_Gepackt = cbAnhaenge_Gepackt->isChecked() ? 1 : 0;
    r.Anhaenge_Verschluesselt = cbAnhaenge_Verschluesselt->isChecked() ? 1 : 0;
}

// Checks the name and tenant of new and copied addresses only; the other modes pass.
// checkNewAddress answers 0 when there is no objection, otherwise a message number whose text is
// attached to the name field.
bool TfoEditAdresse::PruefeSatz()
{
    ClearFehler();
    if (Modus == smNew || Modus == smCopy) {
        const int fehler =
            checkNewAddress(m_connection, Mandant ? Mandant->Rec.Mandant : 0, edName->text());
        if (fehler)
            AddFehler(MessageText(fehler), edName);
    }
    return KeineFehler();
}

// Common last step of insert, update and delete: hands the outcome of the table object to the
// dialog.
void TfoEditAdresse::ergebnis()
{
    TakeSaveResult(*this, *m_tabelle);
}

void TfoEditAdresse::InsertSatz()
{
    TRecAdresse &r = m_tabelle->Rec;
    r.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    // Now() is evaluated once for both fields, so a new record carries identical creation and
    // change times.
    r.ErfDatum = r.UpdDatum = Now();
    // Cut to the column width: a user name of 12 characters is recorded with its first 10.
    r.ErfBenutzer = r.UpdBenutzer = RecBenutzer.Benutzer.left(BenutzerSpalte);
    m_tabelle->InsertSatz();
    ergebnis();
}

void TfoEditAdresse::UpdateSatz()
{
    TRecAdresse &r = m_tabelle->Rec;
    // Only the change stamp is renewed; ErfDatum and ErfBenutzer keep the values of the creation.
    r.UpdDatum = Now();
    r.UpdBenutzer = RecBenutzer.Benutzer.left(BenutzerSpalte);
    m_tabelle->UpdateSatz();
    ergebnis();
}

void TfoEditAdresse::DeleteSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->DeleteSatz();
    ergebnis();
}

// ---------------------------------------------------------------------------------------------
// Overview
// ---------------------------------------------------------------------------------------------

TfoAdressenUebersicht::TfoAdressenUebersicht(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foAdressenUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Adressen [05040]"));
    CaptionStart = windowTitle();
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    MandantGebunden = true;
    Verbindung = QStringLiteral(" and ");
    Suchfeld = -1;
    // The handler installed so far is copied and called first, so a title click keeps its existing
    // effect. After that a click on ORT, for instance, selects search field 2; a column outside
    // the list leaves the search field as it is. The search runs again either way.
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        static const char *const felder[] = {"NAME", "PLZ", "ORT", "EMAIL"};
        for (int i = 0; i < 4; ++i)
            if (field.compare(QLatin1String(felder[i]), Qt::CaseInsensitive) == 0)
                SetSuchfeld(i);
        Suche(false);
    };
}

TfoAdressenUebersicht::~TfoAdressenUebersicht() = default;

// Each opening starts with search field 0 and the " and " link, whatever was chosen the last time.
int TfoAdressenUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    Suchfeld = -1;
    SetSuchfeld(0);
    Verbindung = QStringLiteral(" and ");
    return TfoAbsUebersichtBasis::Execute();
}

void TfoAdressenUebersicht::SetSuchfeld(int index)
{
    chooseAddressSearchField(*this, index);
    const AdressSuchfeld &f = GetAdressSuchfeld(index);
    laSuchfeld->setText(Tr(f.Label));
    // The limit follows the chosen field; a search term already typed that is longer than the new
    // limit is cut by Qt.
    edSuchbegriff->setMaxLength(f.Laenge);
}

QString TfoAdressenUebersicht::GetSQL()
{
    return AdressUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2);
}

// Titles, widths and the hidden ID column are applied again after every search, once the base
// method is done. Field names are compared in upper case, so the spelling the database returns
// does not matter; columns missing from the table keep their title and width.
void TfoAdressenUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    static const struct
    {
        const char *Feld, *Titel;
        int Breite;
    } spalten[] = {{"NAME", "Name ", 133},
                   {"PLZ", "PLZ ", 51},
                   {"ORT", "Ort ", 147},
                   {"EMAIL", "Email-Adresse", 219}};
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        dgDaten->setColumnHidden(c, f == QLatin1String("ID"));
        for (const auto &s : spalten)
            if (f == QLatin1String(s.Feld)) {
                dsDaten->setHeaderData(c, Qt::Horizontal, Tr(s.Titel), Qt::DisplayRole);
                dgDaten->setColumnWidth(c, s.Breite);
            }
    }
}

// Creates the dialog at the first call and returns the same one afterwards, so its form state is
// loaded only once. The list is its parent and owns it.
TfoEditAdresse *TfoAdressenUebersicht::Edit()
{
    if (!m_edit) {
        m_edit = new TfoEditAdresse(session(), this, m_connection);
        m_edit->LoadFormState(true);
    }
    return m_edit;
}

// Common path of edit, new and delete. The mode must be set before Execute, and the list is
// searched again only when the dialog ended with 1 and really saved; a cancelled dialog leaves the
// list untouched.
void TfoAdressenUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TfoEditAdresse *e = Edit();
    e->SkinManager = SkinManager;
    e->SetModus(modus);
    if (e->Execute(id) == 1 && e->Gespeichert)
        Suche(false);
}

void TfoAdressenUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoAdressenUebersicht::Neu()
{
    // There is no record yet, hence the number 0.
    oeffnen(smNew, 0);
}

void TfoAdressenUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}

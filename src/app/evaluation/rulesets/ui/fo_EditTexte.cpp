/*
 * Provides the editing form for one text row and, on top of it, the editor for infringement texts.
 * The base constructor creates the common controls and the logic object that owns the record,
 * while the derived constructor adds its own fields and the layout. ZeigeSatz copies the record
 * into the controls and UebernehmeSatz copies them back; PruefeSatz does that copy before it
 * checks. Insert, update and delete do not read the controls themselves, so the record has to be
 * filled before they run.
 */
#include "fo_EditTexte.h"

#include "C1050C.h"
#include "c0150c.h"
#include "c1010c.h"
#include "evaluation_ui_common.h"
#include "settings_file.h"
#include "texts_edit.h"
#include "tu_hcomplib_text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_felder gets no layout here, because the derived editor sets its own and places the common
// controls in it. A derived constructor that leaves out edTextNr, edText or cbKZAktiv would leave
// that control unplaced.
TextEditFormBase::TextEditFormBase(const WindowSession &session, QWidget *parent,
                                   THvbConnection *connection, int satzart)
    : TfoAbsCustomSubEdit(session, parent),
      m_logic(std::make_unique<TextEditLogic>(DatenVerbindung(connection), satzart)),
      m_connection(DatenVerbindung(connection))
{
    laKopf = new QLabel(paKopfanzeige);
    laKopf->setObjectName(QStringLiteral("laKopf"));
    auto *kopf = new QHBoxLayout(paKopfanzeige);
    kopf->addWidget(laKopf);
    auto *layout = new QVBoxLayout(paSatzDaten);
    m_felder = new QWidget(paSatzDaten);
    layout->addWidget(m_felder);
    layout->addStretch(1);
    edTextNr = new TGanzzahlEdit(m_felder);
    edTextNr->setObjectName(QStringLiteral("edTextNr"));
    edTextNr->SetMinValue(0);
    edTextNr->SetMaxValue(9999);
    edTextNr->SetMaxLength(4);
    edText = new QLineEdit(m_felder);
    edText->setObjectName(QStringLiteral("edText"));
    edText->setMaxLength(50);
    cbKZAktiv = new THCheckBox(m_felder);
    cbKZAktiv->setObjectName(QStringLiteral("cbKZAktiv"));
    cbKZAktiv->setText(TranslateText(QStringLiteral("Aktiv")));
    cbKZAZG = new QComboBox(m_felder);
    cbKZAZG->setObjectName(QStringLiteral("cbKZAZG"));
    // The entries are added in the order 0, 1, 2, so the item index is the law's value and can be
    // stored directly.
    for (int law = 0; law <= 2; ++law)
        cbKZAZG->addItem(KZAZGText(law));
    // Though hidden, the box is filled by ZeigeSatz and read by UebernehmeSatz, so a loaded value
    // from 0 to 2 survives an edit.
    cbKZAZG->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{edTextNr, edText, cbKZAktiv})
        Aenderungen(w);
}

TextEditFormBase::~TextEditFormBase() = default;

// The first matching class decides which signal is used, and a control of another class stays
// unconnected without notice. textEdited and activated come from user input only, so filling a
// line edit or combo box does not mark the record as changed; toggled also reports changes made by
// code.
void TextEditFormBase::Aenderungen(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        connect(edit, &QLineEdit::textEdited, this, [this]() { SatzGeaendert(); });
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        connect(check, &QCheckBox::toggled, this, [this]() { SatzGeaendert(); });
    else if (auto *box = qobject_cast<QComboBox *>(control))
        connect(box, &QComboBox::activated, this, [this]() { SatzGeaendert(); });
}

void TextEditFormBase::SetSatzart(int satzart)
{
    // The old logic object goes together with its record, mode and language, and a reference
    // obtained from Logik() earlier becomes invalid. Set the kind before reading or creating a
    // row.
    m_logic = std::make_unique<TextEditLogic>(m_connection, satzart);
}

int TextEditFormBase::Satzart() const
{
    return m_logic->Satzart();
}

void TextEditFormBase::ZeigeModus()
{
    m_logic->SetModus(Modus);
    m_logic->SetSprachcode(GetLanguageNumber());
    TfoAbsCustomSubEdit::ZeigeModus();
    // In edit mode the cursor starts in the text, for a new or copied row in the number. The
    // comparison depends on the order of the mode constants.
    if (RecBenutzer.Stufe >= 9000 && Modus <= smCopy)
        FocusControl(Modus == smEdit ? static_cast<QWidget *>(edText) : edTextNr);
}

void TextEditFormBase::ApplyView()
{
    // The base class sets its own state first; the rights below then override it.
    TfoAbsCustomSubEdit::ApplyView();
    const bool admin = RecBenutzer.Stufe >= 9000;
    bbAktion->setVisible(admin);
    // The number stays editable in edit mode too: a number in use makes the update fail.
    paSatzKopf->setEnabled(admin);
    paSatzDaten->setEnabled(admin && Modus != smDelete);
}

void TextEditFormBase::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_logic->SetSprachcode(GetLanguageNumber());
    // Vorgabe is virtual: the base answers 0, TfoEditTexte its UATypVorgabe, which is 2 unless a
    // caller changes it.
    m_logic->NeuerSatz(Vorgabe());
    ZeigeSatz();
}

void TextEditFormBase::LeseSatz()
{
    m_logic->LeseSatz(SatzID);
}

bool TextEditFormBase::PruefeSatz()
{
    ClearFehler();
    // The checks work on the record, not on the controls, so the input has to be copied first.
    UebernehmeSatz();
    m_logic->SetModus(Modus);
    // Only a message for edTextNr points to the number; a message for another field, or for none,
    // points to the text.
    for (const TAZKMeldung &m : m_logic->PruefeSatz())
        AddFehler(m.Text,
                  m.Feld == QLatin1String("edTextNr") ? static_cast<QWidget *>(edTextNr) : edText);
    return KeineFehler();
}

void TextEditFormBase::InsertSatz()
{
    QString fehler;
    // Gespeichert carries the outcome to the caller; on failure the message from the logic goes to
    // the error list.
    Gespeichert = m_logic->InsertSatz(&fehler);
    if (!Gespeichert)
        AddVerarbeitungsfehler(fehler);
}

void TextEditFormBase::UpdateSatz()
{
    QString fehler;
    Gespeichert = m_logic->UpdateSatz(&fehler);
    if (!Gespeichert)
        AddVerarbeitungsfehler(fehler);
}

void TextEditFormBase::DeleteSatz()
{
    QString fehler;
    Gespeichert = m_logic->DeleteSatz(&fehler);
    if (!Gespeichert)
        AddVerarbeitungsfehler(fehler);
}

TfoEditTexte::TfoEditTexte(const WindowSession &session, QWidget *parent,
                           THvbConnection *connection)
    : TextEditFormBase(session, parent, connection, SatzartVerstoss)
{
    setObjectName(QStringLiteral("foEditTexte"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Verwaltung Texte [05061]")));
    laKopf->setText(TranslateText(QStringLiteral("Regelverstöße")));
    cbUATyp = new THValComboBox(m_felder);
    cbUATyp->setObjectName(QStringLiteral("cbUATyp"));
    cbUATyp->AddField(QStringLiteral("ID"), ftInteger);
    cbUATyp->AddField(QStringLiteral("Text"), ftString);
    cbUATyp->SetVisibleFields(QStringLiteral("Text"));
    cbUATyp->SetTextField(QStringLiteral("Text"));
    const auto edit = [this](const char *name, int laenge) {
        auto *e = new QLineEdit(m_felder);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(laenge);
        Aenderungen(e);
        return e;
    };
    edKuerzel = edit("edKuerzel", 10);
    // setText puts the cursor at the end, so its position is saved and restored. Typing b between
    // A and C gives AbC with the cursor at 2, and it is still at 2 after the change to ABC.
    // setText does not emit textEdited, so the handler does not call itself.
    connect(edKuerzel, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int at = edKuerzel->cursorPosition();
        edKuerzel->setText(t.toUpper());
        edKuerzel->setCursorPosition(at);
    });
    edRechtsnorm = edit("edRechtsnorm", 50);
    edEUCode = edit("edEUCode", 20);
    edLaenderCode = edit("edLaenderCode", 50);
    edArtikel = edit("edArtikel", 50);
    edText2 = edit("edText2", 100);
    // This field has no row in the form and only carries the stored value from ZeigeSatz to
    // UebernehmeSatz.
    edWertigkeit = new TGanzzahlEdit(m_felder);
    edWertigkeit->setObjectName(QStringLiteral("edWertigkeit"));
    edWertigkeit->hide();
    connect(cbUATyp, &QComboBox::activated, this, [this]() { SatzGeaendert(); });

    auto *form = new QFormLayout(m_felder);
    const auto zeile = [&](const char *label, QWidget *w) {
        form->addRow(TranslateText(QString::fromUtf8(label)), w);
    };
    zeile("Text-Nr.", edTextNr);
    zeile("Text", edText);
    zeile("Typ", cbUATyp);
    zeile("Kürzel", edKuerzel);
    zeile("Rechtsnorm", edRechtsnorm);
    zeile("EU-Code", edEUCode);
    zeile("Länder-Code", edLaenderCode);
    zeile("Artikel", edArtikel);
    zeile("Text 2", edText2);
    form->addRow(QString(), cbKZAktiv);
}

// The kinds offered depend on the mode and the preset, so the list is rebuilt here. It has to be
// filled before choose can find a kind in it.
void TfoEditTexte::BeforeExecute()
{
    cbUATyp->Data().ClearRecords();
    for (const int typ : TextUATypen(Modus, UATypVorgabe)) {
        cbUATyp->Append();
        cbUATyp->FieldByName(QStringLiteral("ID")).SetAsInteger(typ);
        cbUATyp->FieldByName(QStringLiteral("Text")).SetAsString(UATypText(typ));
    }
    cbUATyp->setCurrentIndex(cbUATyp->count() > 0 ? 0 : -1);
}

void TfoEditTexte::choose(int uaTyp)
{
    // A kind that is not in the list selects the first entry; an empty list selects nothing.
    if (!cbUATyp->Locate({QStringLiteral("ID")}, {uaTyp}))
        cbUATyp->setCurrentIndex(cbUATyp->count() > 0 ? 0 : -1);
}

void TfoEditTexte::ZeigeModus()
{
    TextEditFormBase::ZeigeModus();
    // A new or copied text starts with the preset kind, whatever was selected before.
    if (Modus == smNew || Modus == smCopy)
        choose(UATypVorgabe);
}

void TfoEditTexte::ZeigeSatz()
{
    const TRecTexte &r = Logik().Rec;
    edTextNr->SetValue(r.TextNr);
    choose(r.UATyp);
    edText->setText(r.Text);
    edText2->setText(r.Text2);
    edKuerzel->setText(r.Kuerzel);
    edWertigkeit->SetValue(r.Wertigkeit);
    edRechtsnorm->setText(r.Rechtsnorm);
    edEUCode->setText(r.EUCode);
    edLaenderCode->setText(r.LaenderCode);
    edArtikel->setText(r.Artikel);
    // A value outside 0 to 2 selects entry 0, so a stored 5 would be taken back as 0.
    cbKZAZG->setCurrentIndex(r.KZAZG >= 0 && r.KZAZG <= 2 ? r.KZAZG : 0);
    cbKZAktiv->SetProgChecked(r.KZAktiv == 1);
}

void TfoEditTexte::UebernehmeSatz()
{
    TRecTexte &r = Logik().Rec;
    // Record kind and language come from the editor, not from a control. Fields not assigned here,
    // such as KZTyp, keep the values they had in the record.
    r.Satzart = Satzart();
    r.Sprachcode = GetLanguageNumber();
    const int index = cbUATyp->currentIndex();
    r.UATyp =
        index < 0 ? UATypVorgabe : cbUATyp->GetValueAt(QStringLiteral("ID"), index).GetAsInteger();
    r.TextNr = edTextNr->Value();
    r.Text = edText->text();
    r.Text2 = edText2->text();
    // Converted again because text set by ZeigeSatz does not pass through the textEdited handler.
    r.Kuerzel = edKuerzel->text().toUpper();
    r.Wertigkeit = edWertigkeit->Value();
    r.Rechtsnorm = edRechtsnorm->text();
    r.EUCode = edEUCode->text();
    r.LaenderCode = edLaenderCode->text();
    r.Artikel = edArtikel->text();
    r.KZAZG = cbKZAZG->currentIndex();
    r.KZAktiv = cbKZAktiv->isChecked() ? 1 : 0;
}

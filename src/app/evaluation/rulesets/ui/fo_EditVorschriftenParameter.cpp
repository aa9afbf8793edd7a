/*
 * Moves one TObjUAPos between its stored form and the input fields. SetPosition comes first: it
 * keeps the caller's pointer and picks the duration or the count edits. NeuerSatz and ZeigeSatz
 * then fill the fields, UebernehmeSatz writes them back into the same object, and UpdateSatz has
 * that object store itself, so the take-over must come before the storing. Display, take-over,
 * visibility and focus all branch on istAnzahl and have to keep doing so together.
 */
#include "fo_EditVorschriftenParameter.h"

#include "C1050C.h"
#include "c0150c.h"
#include "tu_hcomplib_text.h"
#include "un_Ueberwachungsart.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>

#include <cmath>

namespace {

/** A duration edit over a count edit in one cell: only one of them shows. */
QWidget *Ueberlagert(QWidget *parent, QWidget *dauer, QWidget *anzahl)
{
    auto *cell = new QWidget(parent);
    auto *stack = new QStackedLayout(cell);
    // StackAll does not hide the pages behind the current one, so the setVisible calls in
    // SetPosition alone decide which edit shows.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(dauer);
    stack->addWidget(anzahl);
    return cell;
}

} // namespace

TfoEditVorschriftenParameter::TfoEditVorschriftenParameter(const WindowSession &session,
                                                           QWidget *parent)
    : TfoAbsCustomSubEdit(session, parent)
{
    setObjectName(QStringLiteral("foEditVorschriftenParameter"));
    setWindowTitle(
        TranslateText(QStringLiteral("DRO|VANA Verwaltung Überwachungsartparameter [05062]")));
    auto *grid = new QGridLayout(paSatzDaten);
    edParameterNr = new QLineEdit(paSatzDaten);
    edParameterNr->setObjectName(QStringLiteral("edParameterNr"));
    edParameterNr->setReadOnly(true);
    edBez = new QLineEdit(paSatzDaten);
    edBez->setObjectName(QStringLiteral("edBez"));
    edBez->setReadOnly(true);
    edSollwert = new TZeitDauerEdit(paSatzDaten);
    edSollwert->setObjectName(QStringLiteral("edSollwert"));
    edToleranz = new TZeitDauerEdit(paSatzDaten);
    edToleranz->setObjectName(QStringLiteral("edToleranz"));
    for (TZeitDauerEdit *e : {edSollwert, edToleranz}) {
        e->SetMinValue(0);
        e->SetMaxValue(99999999);
    }
    edAnzSollwert = new TGanzzahlEdit(paSatzDaten);
    edAnzSollwert->setObjectName(QStringLiteral("edAnzSollwert"));
    edAnzToleranz = new TGanzzahlEdit(paSatzDaten);
    edAnzToleranz->setObjectName(QStringLiteral("edAnzToleranz"));
    // The length of 4 digits matches the maximum of 9999; change both together.
    for (TGanzzahlEdit *e : {edAnzSollwert, edAnzToleranz}) {
        e->SetMinValue(0);
        e->SetMaxValue(9999);
        e->SetMaxLength(4);
    }
    laTypToleranz = new QLabel(paSatzDaten);
    laTypToleranz->setObjectName(QStringLiteral("laTypToleranz"));
    cbKZAktiv = new THCheckBox(paSatzDaten);
    cbKZAktiv->setObjectName(QStringLiteral("cbKZAktiv"));
    cbKZAktiv->setText(TranslateText(QStringLiteral("Aktiv")));

    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Parameter")), paSatzDaten), 0, 0);
    grid->addWidget(edParameterNr, 0, 1);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Bezeichnung")), paSatzDaten), 1, 0);
    grid->addWidget(edBez, 1, 1, 1, 2);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Sollwert")), paSatzDaten), 2, 0);
    grid->addWidget(Ueberlagert(paSatzDaten, edSollwert, edAnzSollwert), 2, 1);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Toleranz")), paSatzDaten), 3, 0);
    grid->addWidget(Ueberlagert(paSatzDaten, edToleranz, edAnzToleranz), 3, 1);
    grid->addWidget(laTypToleranz, 3, 2);
    grid->addWidget(cbKZAktiv, 4, 1);
    grid->setRowStretch(5, 1);

    // textEdited fires on user input only, so filling the line edits through setText does not
    // count as a change. The list type is spelled out because the two edit classes need their
    // common base.
    for (QLineEdit *e :
         std::initializer_list<QLineEdit *>{edSollwert, edToleranz, edAnzSollwert, edAnzToleranz})
        connect(e, &QLineEdit::textEdited, this, [this]() { SatzGeaendert(); });
    connect(cbKZAktiv, &QCheckBox::toggled, this, [this]() { SatzGeaendert(); });
}

// KZTyp 1 means a count; any other kind, and a missing object, is treated as a duration.
bool TfoEditVorschriftenParameter::istAnzahl() const
{
    return m_position && m_position->KZTyp == 1;
}

void TfoEditVorschriftenParameter::SetPosition(TObjUAPos *position)
{
    // The pointer is borrowed, so the object must stay alive while the dialog uses it. The fields
    // are not filled here; that happens in NeuerSatz or ZeigeSatz.
    m_position = position;
    const bool anzahl = istAnzahl();
    edSollwert->setVisible(!anzahl);
    edToleranz->setVisible(!anzahl);
    edAnzSollwert->setVisible(anzahl);
    edAnzToleranz->setVisible(anzahl);
}

void TfoEditVorschriftenParameter::ZeigeModus()
{
    TfoAbsCustomSubEdit::ZeigeModus();
    // Below level 9000 ApplyView disables the data panel, so there is no input to focus. The cast
    // gives both branches of the conditional one pointer type.
    if (RecBenutzer.Stufe >= 9000 && Modus <= smCopy)
        FocusControl(istAnzahl() ? static_cast<QWidget *>(edAnzSollwert) : edSollwert);
}

void TfoEditVorschriftenParameter::ApplyView()
{
    TfoAbsCustomSubEdit::ApplyView();
    // Below the administrator level the dialog only shows.
    const bool admin = RecBenutzer.Stufe >= 9000;
    bbAktion->setVisible(admin);
    if (!admin) {
        paSatzKopf->setEnabled(false);
        paSatzDaten->setEnabled(false);
    } else {
        // Enabled again explicitly, so that the state follows the current level each time the view
        // is applied.
        paSatzKopf->setEnabled(true);
        paSatzDaten->setEnabled(true);
    }
}

void TfoEditVorschriftenParameter::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    // Even a new record shows the values of the given object, with 0 as the ID when there is none.
    edID->setText(QString::number(m_position ? m_position->ID : 0));
    ZeigeSatz();
}

void TfoEditVorschriftenParameter::ZeigeSatz()
{
    if (!m_position)
        return;
    const TObjUAPos &p = *m_position;
    edParameterNr->setText(QString::number(p.ParameterNr));
    edBez->setText(TranslateText(p.Text));
    if (istAnzahl()) {
        edAnzSollwert->SetValue(int(p.Sollwert));
        edAnzToleranz->SetValue(int(p.Toleranz));
    } else {
        // The object holds sixty times less than the edit: 4.5 shows as 270, and 270 / 60.0 gives
        // 4.5 again in UebernehmeSatz. Rounding matters because a value such as 50 / 60.0 has no
        // exact binary form, and plain truncation could lose one unit.
        edSollwert->SetValue(int(std::lround(p.Sollwert * 60.0)));
        edToleranz->SetValue(int(std::lround(p.Toleranz * 60.0)));
    }
    cbKZAktiv->SetProgChecked(p.KZAktiv == 1);
    laTypToleranz->setText(p.TypToleranz == 1   ? QStringLiteral("+")
                           : p.TypToleranz == 2 ? QStringLiteral("-")
                                                : QString());
}

// Changes the caller's object directly, not a copy. The divisor must stay 60.0, since integer
// division would turn 270 into 4 instead of 4.5.
void TfoEditVorschriftenParameter::UebernehmeSatz()
{
    if (!m_position)
        return;
    TObjUAPos &p = *m_position;
    if (istAnzahl()) {
        p.Sollwert = edAnzSollwert->Value();
        p.Toleranz = edAnzToleranz->Value();
    } else {
        p.Sollwert = edSollwert->Value() / 60.0;
        p.Toleranz = edToleranz->Value() / 60.0;
    }
    p.KZAktiv = cbKZAktiv->isChecked() ? 1 : 0;
}

bool TfoEditVorschriftenParameter::PruefeSatz()
{
    ClearFehler();
    return true;
}

void TfoEditVorschriftenParameter::UpdateSatz()
{
    // Without an object the && stops before the call, and the result is reported like a failed
    // store.
    Gespeichert = m_position && m_position->SpeicherePosition();
    if (!Gespeichert)
        AddVerarbeitungsfehler(TranslateText(QStringLiteral("Parameter nicht gespeichert")));
}

void TfoEditVorschriftenParameter::InsertSatz()
{
    // Reports success without storing anything; UpdateSatz is the one step that writes the
    // position.
    Gespeichert = true;
}

void TfoEditVorschriftenParameter::DeleteSatz()
{
    Gespeichert = true;
}

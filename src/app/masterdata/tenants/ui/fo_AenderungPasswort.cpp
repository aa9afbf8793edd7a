#include "fo_AenderungPasswort.h"

#include "fo_Login_logic.h"
#include "tu_Benutzer.h"
#include "un_Fehlertexte.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLineEdit *NeuesFeld(QWidget *parent, const char *name, int laenge, bool maskiert, bool nurLesen)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (laenge > 0)
        edit->setMaxLength(laenge);
    edit->setReadOnly(nurLesen);
    if (maskiert)
        edit->setEchoMode(QLineEdit::Password);
    // Upper case as it is typed, like every password field of the suite.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const int pos = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(pos);
    });
    return edit;
}
} // namespace

TfoAenderungPasswort::TfoAenderungPasswort(const WindowSession &session, QWidget *parent)
    : TfoAbsBasis(session, parent)
{
    setObjectName(QStringLiteral("foAenderungPasswort"));
    setWindowTitle(QStringLiteral("DRO|VANA Passwort ändern [01011]"));
    SpeedPanel->hide();
    auto *grid = new QGridLayout(paDaten);
    edBenutzer = NeuesFeld(paDaten, "edBenutzer", 10, false, true);
    // The password fields cut nothing: a new password that is too long is refused on OK.
    edPasswortAlt = NeuesFeld(paDaten, "edPasswortAlt", 0, true, true);
    edPasswortNeu = NeuesFeld(paDaten, "edPasswortNeu", 0, true, false);
    edWiederholung = NeuesFeld(paDaten, "edWiederholung", 0, true, false);
    const std::pair<const char *, QLineEdit *> zeilen[] = {{"Benutzer", edBenutzer},
                                                           {"altes Kennwort", edPasswortAlt},
                                                           {"neues Kennwort", edPasswortNeu},
                                                           {"Wiederholung", edWiederholung}};
    int row = 0;
    for (const auto &[text, edit] : zeilen) {
        auto *label = new QLabel(QString::fromUtf8(text), paDaten);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row++, 1);
    }
    auto *buttons = new QHBoxLayout;
    btOK = new QPushButton(QStringLiteral("&OK"), paDaten);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCan = new QPushButton(QStringLiteral("&Abbruch"), paDaten);
    btCan->setObjectName(QStringLiteral("btCan"));
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCan);
    grid->addLayout(buttons, row, 0, 1, 2);
    connect(btOK, &QPushButton::clicked, this, &TfoAenderungPasswort::btOKClick);
    connect(btCan, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TfoAenderungPasswort::SetAltesPasswort(const QString &passwort)
{
    edPasswortAlt->setText(passwort.toUpper());
}

int TfoAenderungPasswort::Execute()
{
    if (!m_benutzer)
        return mrCancel;
    edBenutzer->setText(m_benutzer->Rec.Benutzer);
    ClearFehler();
    if (m_benutzer->Rec.Passwort == tuBenutzer::NeuerBenutzerKennung())
        AddFehler(MessageText(22));
    return exec();
}

void TfoAenderungPasswort::FormShow()
{
    TfoAbsBasis::FormShow();
    edPasswortNeu->setFocus();
}

void TfoAenderungPasswort::btOKClick()
{
    ClearFehler();
    const QString alt = edPasswortAlt->text().toUpper();
    const QString neu = edPasswortNeu->text().toUpper();
    const int fehler = KennwortAenderungFehler(alt, neu, edWiederholung->text());
    if (fehler != 0) {
        AddFehler(KennwortAenderungText(fehler), edPasswortNeu);
        return;
    }
    if (!m_benutzer)
        return;
    m_benutzer->Rec.Passwort = neu;
    m_benutzer->UpdateSatz();
    if (m_benutzer->GetFehlercode() != 0) {
        AddFehler(MessageText(19), edPasswortNeu);
        return;
    }
    m_neu = neu;
    done(mrOk);
}

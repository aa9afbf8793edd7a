/*
 * Shows the login window and couples its fields to m_logik, which takes the decisions. A typical
 * action copies options and fields into the logic, lets it check, writes its fields back and shows
 * its errors at the matching controls. For the trace, the password dialog and exclusive access the
 * logic calls back through functions set in the constructor. The user object must be set before
 * Execute(), which tries presets and command line switches first and opens the dialog if they
 * fail, except for scheduled runs. The outcome is m_logik.LoginErgebnis, not the dialog's own
 * result code.
 */
#include "fo_Login.h"

#include "DebugOutput.h"
#include "fo_AenderungPasswort.h"
#include "fo_MandantUebersicht.h"
#include "languageflagdelegate.h"
#include "list_pictures.h"
#include "sql_dialect.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <cstdio>
#include <utility>

namespace {
// Turns typed text into capitals and keeps the cursor in place. textEdited fires for user input
// and not for setText(), so the handler does not trigger itself. setText() moves the cursor to the
// end, hence the position is read before and set again after: typing "x" between "A" and "B" gives
// "AXB" with the cursor still at 2.
void GrossSchreiben(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        const int pos = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(pos);
    });
}
} // namespace

TfoLogin::TfoLogin(const WindowSession &session, QWidget *parent, THvbConnection *connection,
                   TLoginOptionen optionen)
    : TfoAbsBasis(session, parent), m_optionen(std::move(optionen)), m_logik(connection),
      m_connection(connection)
{
    setObjectName(QStringLiteral("foLogin"));
    setWindowTitle(QStringLiteral("DRO|VANA Anmeldung [01010]"));
    SpeedPanel->hide();

    auto *grid = new QGridLayout(paDaten);
    cbSprache = new QComboBox(paDaten);
    cbSprache->setObjectName(QStringLiteral("cbSprache"));
    cbSprache->setFocusPolicy(Qt::ClickFocus);
    cbSprache->setMaxVisibleItems(10);
    cbSprache->setItemDelegate(new LanguageFlagDelegate(cbSprache));
    grid->addWidget(cbSprache, 0, 0, 1, 3);

    edBenutzer = new QLineEdit(paDaten);
    edBenutzer->setObjectName(QStringLiteral("edBenutzer"));
    edBenutzer->setMaxLength(10);
    GrossSchreiben(edBenutzer);
    edPasswort = new QLineEdit(paDaten);
    edPasswort->setObjectName(QStringLiteral("edPasswort"));
    // Cuts nothing: a password longer than a password may be is refused with its reason.
    edPasswort->setEchoMode(QLineEdit::Password);
    GrossSchreiben(edPasswort);
    edMandant = new QSpinBox(paDaten);
    edMandant->setObjectName(QStringLiteral("edMandant"));
    edMandant->setRange(1, 9999);
    edMandant->setValue(1);
    btMandant = new QToolButton(paDaten);
    btMandant->setObjectName(QStringLiteral("btMandant"));
    btMandant->setText(QStringLiteral("..."));
    btMandant->setToolTip(QStringLiteral("Mandant auswählen"));

    const std::pair<const char *, QWidget *> zeilen[] = {
        {"Benutzer", edBenutzer}, {"Kennwort", edPasswort}, {"Mandant", edMandant}};
    // Row 0 belongs to the language box, so the three fields take rows 1 to 3 and row ends at 4,
    // where the buttons go. The "..." button is fixed to row 3 and must move along if the order in
    // zeilen changes.
    int row = 1;
    for (const auto &[text, control] : zeilen) {
        auto *label = new QLabel(QString::fromUtf8(text), paDaten);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
    }
    grid->addWidget(btMandant, 3, 2);

    auto *buttons = new QHBoxLayout;
    btOK = new QPushButton(QStringLiteral("&OK"), paDaten);
    btOK->setObjectName(QStringLiteral("btOK"));
    btOK->setDefault(true);
    btCan = new QPushButton(QStringLiteral("&Abbruch"), paDaten);
    btCan->setObjectName(QStringLiteral("btCan"));
    btChgPwd = new QPushButton(QStringLiteral("Ä&ndern"), paDaten);
    btChgPwd->setObjectName(QStringLiteral("btChgPwd"));
    btChgPwd->setToolTip(QStringLiteral("Kennwort ändern"));
    buttons->addWidget(btChgPwd);
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCan);
    grid->addLayout(buttons, row, 0, 1, 3);

    connect(btOK, &QPushButton::clicked, this, &TfoLogin::btOKClick);
    connect(btCan, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btChgPwd, &QPushButton::clicked, this, &TfoLogin::btChgPwdClick);
    connect(btMandant, &QToolButton::clicked, this, &TfoLogin::edMandantButtonClick);
    connect(edBenutzer, &QLineEdit::editingFinished, this, &TfoLogin::edBenutzerExit);
    connect(cbSprache, &QComboBox::currentIndexChanged, this, &TfoLogin::cbSpracheChange);

    // These functions capture this and are called later, not during construction, so
    // showPasswordDialog() reaches an override in a derived class.
    m_logik.OnDebug = [this](const QString &text, int kind) { Debug(text, kind); };
    m_logik.OnKennwortDialog = [this](const QString &alt, QString &neu) {
        return showPasswordDialog(alt, neu);
    };
    m_logik.OnSetExklusiv = [this](bool exklusiv) {
        // Calling an empty std::function throws, so without a SetExklusiv option the logic simply
        // gets false.
        return m_optionen.SetExklusiv ? m_optionen.SetExklusiv(exklusiv) : false;
    };
}

TfoLogin::~TfoLogin() = default;

// Window and logic hold the same pointer and must be changed together. The caller's object has to
// live as long as the window uses it; without one Execute() ends with -1 before trying a login.
void TfoLogin::SetBenutzer(tuBenutzer *benutzer)
{
    m_benutzer = benutzer;
    m_logik.Benutzer = benutzer;
}

void TfoLogin::SetMandant(tuMandant *mandant)
{
    SwitchTenant(mandant);
    m_logik.Mandant = mandant;
}

// LogikNachFeldern() repeats this before each check, so a change in the session's system settings
// reaches the logic with the next action. m_optionen is const and stays as constructed.
void TfoLogin::OptionenNachLogik()
{
    m_logik.System = RecSystemEinstellungen;
    m_logik.AutoLoginErlaubt = m_optionen.AutoLogin;
    m_logik.OhneVermerk = m_optionen.OhneVermerk;
    m_logik.StrukturverwaltungNoetig = m_optionen.NurStrukturverwalter;
    m_logik.AdministratorNoetig = m_optionen.NurAdministrator;
    m_logik.MandantenlisteEditierbar = m_optionen.MandantenlisteEditierbar;
    m_logik.Arbeitsplatzadresse = m_optionen.Arbeitsplatzadresse.isEmpty()
                                      ? GetSupervisorAddress()
                                      : m_optionen.Arbeitsplatzadresse;
}

// Carries the window's fields into the logic, the opposite way of FelderNachLogik(). It must run
// before the logic judges the input, otherwise the logic works on the values of the previous
// action.
void TfoLogin::LogikNachFeldern()
{
    OptionenNachLogik();
    // Capitals are made again here because GrossSchreiben() acts on typed text only; text placed
    // with setText(), as in FelderNachLogik(), passes it by.
    m_logik.FeldBenutzer = edBenutzer->text().toUpper();
    m_logik.FeldPasswort = edPasswort->text().toUpper();
    m_logik.FeldMandant = edMandant->value();
}

void TfoLogin::FelderNachLogik()
{
    edBenutzer->setText(m_logik.FeldBenutzer);
    edPasswort->setText(m_logik.FeldPasswort);
    // The spin box pulls the value into 1 to 9999: a FeldMandant of 0 is shown as 1, and the next
    // LogikNachFeldern() hands 1 back to the logic.
    edMandant->setValue(m_logik.FeldMandant);
}

// Rebuilds the display from m_logik.Fehler: old errors go first, then each entry is tied to the
// control of its field. An entry with TLoginFeld::Keins has no control. The focus goes to the
// control of the first entry, if there is one, so the order in Fehler decides where the user
// continues.
void TfoLogin::showError()
{
    ClearFehler();
    for (const TLoginFehler &f : m_logik.Fehler) {
        QWidget *control = nullptr;
        switch (f.Feld) {
        case TLoginFeld::Benutzer:
            control = edBenutzer;
            break;
        case TLoginFeld::Passwort:
            control = edPasswort;
            break;
        case TLoginFeld::Mandant:
            control = edMandant;
            break;
        case TLoginFeld::KennwortAendern:
            control = btChgPwd;
            break;
        case TLoginFeld::Keins:
            break;
        }
        AddFehler(f.Text, control);
    }
    if (!m_logik.Fehler.isEmpty())
        if (QWidget *control = FehlerControl(0))
            FocusControl(control);
}

int TfoLogin::Execute()
{
    Debug(QStringLiteral("procedure Execute"), 0);
    // -1 stands until the login decides otherwise, so a cancelled window or a missing user object
    // does not return a 0 left from an earlier run.
    m_logik.LoginErgebnis = -1;
    OptionenNachLogik();
    m_logik.LadeSprachen();
    {
        // The first entry added to an empty combo box becomes current and emits
        // currentIndexChanged; cbSpracheChange() could take that for a choice by the user and ask
        // for confirmation.
        const QSignalBlocker block(cbSprache);
        cbSprache->clear();
        // The languages of the known countries show their flag before the name.
        for (const TObjSprachauswahl &s : std::as_const(m_logik.Sprachen)) {
            if (GetLandIndex(s.Code) >= 0)
                cbSprache->addItem(QIcon(QPixmap::fromImage(CountryFlag(s.Code))), s.Name, s.Code);
            else
                cbSprache->addItem(s.Name, s.Code);
        }
        cbSprache->setCurrentIndex(m_logik.ZeigeAktuelleSprache());
    }
    if (!m_benutzer) {
        close();
        Debug(QStringLiteral("procedure Execute"), 2);
        return m_logik.LoginErgebnis;
    }
    if (SqlDialect::forKind(RecSystemEinstellungen.DBParam.DB)
            .has(SqlDialect::Capability::Embedded))
        m_logik.LoescheAlleAnmeldungen(false);
    m_logik.VersucheUebrig = 4;
    // eingabe is declared outside the condition because it must live until readLoginSwitches() has
    // read from it. A device from the options takes precedence and leaves stdin unopened; if stdin
    // cannot be opened, a null pointer is passed on.
    QFile eingabe;
    QIODevice *standardEingabe = m_optionen.StandardEingabe;
    if (!standardEingabe && eingabe.open(stdin, QIODevice::ReadOnly))
        standardEingabe = &eingabe;
    m_logik.Schalter = readLoginSwitches(m_optionen.Argumente ? *m_optionen.Argumente
                                                              : QCoreApplication::arguments(),
                                         standardEingabe);
    // The switches are stored in the logic before this call so that they are present together with
    // the presets of the user object. On success the window is never shown.
    if (!m_logik.SetAutoLogin(m_benutzer->Rec.Benutzer, m_benutzer->Rec.Passwort)) {
        Debug(QStringLiteral("Autologin nicht erfolgreich"));
        // Rejected presets must not stay in the caller's user object. The dialog can still show
        // the input, since FelderNachLogik() takes it from the logic.
        m_benutzer->Rec.Benutzer.clear();
        m_benutzer->Rec.Passwort.clear();
        // A password on standard input comes from a scheduler, which no one answers at a
        // window: the run ends with the reasons in the trace.
        const bool geplant = m_optionen.AutoLogin && m_logik.Schalter.BenutzerGegeben &&
                             m_logik.Schalter.PasswortAusEingabe && !m_logik.Schalter.Passthrough;
        // With AutoLogin on, a user switch and the password from standard input, a rejected login
        // is traced and Execute() returns. Without the user switch geplant is false, and the
        // dialog opens if dialogs are possible.
        if (geplant) {
            for (const QString &text : m_logik.Fehlertexte())
                Debug(QStringLiteral("Anmeldung abgelehnt: ") + text, DebugError);
            if (!m_logik.Schalter.PasswortGegeben)
                Debug(QStringLiteral("Anmeldung abgelehnt: kein Kennwort auf der Standardeingabe"),
                      DebugError);
        } else if (IsDialogMode()) {
            FelderNachLogik();
            // Errors of the automatic attempt are dropped so that the window opens without
            // messages about input the user has not made. The result of exec() is not needed,
            // because the handlers leave the outcome in LoginErgebnis.
            m_logik.Fehler.clear();
            ClearFehler();
            edBenutzer->setFocus();
            exec();
        }
    }
    Debug(QStringLiteral("procedure Execute"), 2);
    return m_logik.LoginErgebnis;
}

bool TfoLogin::SetAutoLogin(const QString &benutzer, const QString &passwort)
{
    OptionenNachLogik();
    const bool ok = m_logik.SetAutoLogin(benutzer, passwort);
    FelderNachLogik();
    return ok;
}

bool TfoLogin::AnmeldungMandantOk()
{
    LogikNachFeldern();
    const bool ok = m_logik.AnmeldungMandantOk();
    FelderNachLogik();
    showError();
    return ok;
}

bool TfoLogin::CheckPlausibilitaet()
{
    LogikNachFeldern();
    const bool ok = m_logik.CheckPlausibilitaet();
    FelderNachLogik();
    showError();
    return ok;
}

void TfoLogin::edMandantButtonClick()
{
    // Only a user who may log in chooses; he sees only the tenants assigned to him.
    if (!m_benutzer || !CheckPlausibilitaet())
        return;
    // The choice runs for the user who logs in.
    WindowSession fuerBenutzer = session();
    // SetBenutzerID() of the overview reads the level from its session's RecBenutzer, so the copy
    // must carry this user before the overview is created. The login window's own session stays as
    // it is.
    fuerBenutzer.RecBenutzer = m_benutzer->Rec;
    TfoMandantUebersicht auswahl(fuerBenutzer, this, m_connection);
    // Id 0 means no restriction. User 17 at level 5000 with assigned tenants sees just those; with
    // an empty Mandantenliste 0 is passed and the list is not narrowed.
    auswahl.SetBenutzerID(m_benutzer->Mandantenliste.isEmpty() ? 0 : m_benutzer->Rec.ID);
    auswahl.LoadFormState(false);
    auswahl.SetUebernahme(true);
    // Must follow the construction, because the overview's constructor sets MenueAktiv to true.
    auswahl.MenueAktiv = m_optionen.MandantenlisteEditierbar && m_benutzer->IstAdministrator();
    if (auswahl.Execute() != mrOk)
        return;
    // Without a readable row GetMandant() gives 0, and the tenant field then keeps its value.
    const int mandant = auswahl.GetMandant();
    if (mandant > 0)
        edMandant->setValue(mandant);
}

// Fehler is emptied first, so that showError() shows the findings of this check alone. Unlike
// CheckPlausibilitaet(), it does not write the logic's fields back.
bool TfoLogin::MandantOK()
{
    LogikNachFeldern();
    m_logik.Fehler.clear();
    const bool ok = m_logik.MandantOK();
    showError();
    return ok;
}

bool TfoLogin::MandantErlaubt()
{
    LogikNachFeldern();
    m_logik.Fehler.clear();
    const bool ok = m_logik.MandantErlaubt();
    showError();
    return ok;
}

// Returns the answer without calling showError(), so the errors on display stay as they were.
bool TfoLogin::CheckMandantVerzeichnisOk()
{
    LogikNachFeldern();
    return m_logik.CheckMandantVerzeichnisOk();
}

bool TfoLogin::PruefeBenutzer()
{
    LogikNachFeldern();
    const bool ok = m_logik.PruefeBenutzer();
    showError();
    return ok;
}

// The logic's way to the dialog is OnKennwortDialog, which leads back to showPasswordDialog(). The
// fields are refreshed afterwards because the logic may hold another password by then.
int TfoLogin::KennwortAendern()
{
    LogikNachFeldern();
    const int result = m_logik.KennwortAendern();
    FelderNachLogik();
    showError();
    return result;
}

// OkGedrueckt() tells whether the window closes, not whether the login worked. Closing with
// LoginErgebnis 0 gives mrOk, closing with -2 after the last attempt gives mrCancel. Otherwise the
// window stays open with the errors shown.
void TfoLogin::btOKClick()
{
    LogikNachFeldern();
    const bool schliessen = m_logik.OkGedrueckt();
    FelderNachLogik();
    if (schliessen) {
        done(m_logik.LoginErgebnis == 0 ? mrOk : mrCancel);
        return;
    }
    showError();
}

void TfoLogin::btChgPwdClick()
{
    KennwortAendern();
}

// Runs when the user field loses the focus or Enter is pressed in it. Just the tenant is written
// back, so the user name and password on display are not touched.
void TfoLogin::edBenutzerExit()
{
    LogikNachFeldern();
    m_logik.BenutzerVerlassen();
    edMandant->setValue(m_logik.FeldMandant);
}

// A confirmed change of language ends the login as cancelled with -1, so the caller must not treat
// it as logged in. An index of -1 or the starting language does nothing: with SpracheIndexStart 2,
// picking 3 asks, picking 2 returns at once.
void TfoLogin::cbSpracheChange(int index)
{
    if (index < 0 || index == m_logik.SpracheIndexStart || index >= m_logik.Sprachen.size())
        return;
    if (ShowUserMessage(230, mtConfirmation, {mbYes, mbCancel}) != mrYes) {
        const QSignalBlocker block(cbSprache);
        cbSprache->setCurrentIndex(m_logik.SpracheIndexStart);
        edBenutzer->setFocus();
        return;
    }
    TLoginLogik::SpeichereSprache(m_logik.Sprachen.at(index));
    tuEinstellungen einstellungen(m_connection);
    einstellungen.SetUpdateTexteSprachen();
    m_logik.LoginErgebnis = -1;
    done(mrCancel);
}

// neuesPasswort is written after mrOk only, so on cancel the logic finds its variable unchanged.
bool TfoLogin::showPasswordDialog(const QString &altesPasswort, QString &neuesPasswort)
{
    TfoAenderungPasswort dialog(session(), this);
    dialog.SetBenutzer(m_benutzer);
    dialog.SetAltesPasswort(altesPasswort);
    if (dialog.Execute() != mrOk)
        return false;
    neuesPasswort = dialog.NeuesPasswort();
    return true;
}

int showLogin(QWidget *parent, tuBenutzer &benutzer, tuMandant &mandant,
              const TRecSystemEinstellungen &system, const TLoginOptionen &optionen,
              THvbConnection *connection)
{
    // The session carries the system settings alone, as no user is logged in yet;
    // edMandantButtonClick() adds the user to its own copy.
    WindowSession session;
    session.RecSystemEinstellungen = system;
    TfoLogin login(session, parent, connection, optionen);
    login.SetBenutzer(&benutzer);
    login.SetMandant(&mandant);
    const int result = login.Execute();
    // The tenant is read on success only; after -1 or -2 this function leaves the tenant object
    // unread.
    if (result == 0)
        mandant.LeseMandant(login.GewaehlterMandant());
    return result;
}

/*
 * Carries a login from the command line or the dialog fields to a recorded session. TLoginLogik
 * works on its Feld values: AnmeldungMandantOk checks password and user first, then the tenant,
 * then the user's right to it, and finally records the login. Refusals are collected in Fehler
 * with the field they belong to. The user record loaded by the first check is the one the later
 * steps use, so the order matters. Questions, password dialog and exclusive access come in as
 * callbacks. The free functions handle the switches, one-time passwords and the rules for a new
 * password.
 */
#include "fo_Login_logic.h"

#include "DebugOutput.h"
#include "HvbDBSvc.h"
#include "HvbMain.h"
#include "app_config.h"
#include "fo_AbsBasis_rules.h"
#include "settings_file.h"
#include "sql_dialect.h"
#include "trace_secrets.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "upCodepage.h"

#include <QFile>
#include <QIODevice>

#include <memory>

namespace {

// Without a connection the query is bound to the named database instead, so the callers can pass
// their pointer on unchecked. The query comes back unopened, with its parameters still to be set.
std::unique_ptr<THvbQuery> NeueQuery(THvbConnection *connection, const QString &sql)
{
    auto q = std::make_unique<THvbQuery>();
    if (connection)
        q->SetConnection(connection);
    else
        q->SetDatabaseName(QStringLiteral("dbHVABS"));
    q->SetSQL(sql);
    return q;
}

// The equals sign is part of the match, so "/Benutzer" alone is not accepted. "/mandant= 7" gives
// "7": the case of the name and blanks around the value do not matter. On a mismatch wert stays as
// it was.
bool SchalterWert(const QString &argument, const QString &name, QString &wert)
{
    const QString prefix = name + QLatin1Char('=');
    if (!argument.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    wert = argument.mid(prefix.size()).trimmed();
    return true;
}

// Besides the two words, a number other than zero is true: "2" gives true, while "0", "yes" and an
// empty text give false.
bool BoolWert(const QString &text)
{
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const long long n = text.toLongLong(&ok);
    return ok && n != 0;
}

QString BoolToStr(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

QString Gequotet(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// ---------------------------------------------------------------------------------------------

TLoginSchalter readLoginSwitches(const QStringList &argumente, QIODevice *standardEingabe)
{
    TLoginSchalter s;
    // Arguments are taken in order, so a switch given twice ends with its later value. Unknown
    // arguments are skipped without a message.
    for (const QString &a : argumente) {
        QString wert;
        if (SchalterWert(a, QStringLiteral("/Benutzer"), wert)) {
            s.BenutzerGegeben = true;
            s.Benutzer = wert;
        } else if (SchalterWert(a, QStringLiteral("/Passwort"), wert)) {
            // A dash means that the password comes as one line on standard input, which keeps it
            // out of the argument list. What an earlier /Passwort switch set is dropped first, so
            // that a failed read does not leave the old value in force.
            if (wert == QStringLiteral("-")) {
                s.PasswortAusEingabe = true;
                s.PasswortGegeben = false;
                s.Passwort.clear();
                if (standardEingabe &&
                    (standardEingabe->isOpen() || standardEingabe->open(QIODevice::ReadOnly))) {
                    // At most 256 bytes are taken, so an overlong line cannot grow without limit;
                    // the rest stays unread in the device.
                    const QByteArray zeile = standardEingabe->readLine(256);
                    // Only the end of the input, or a read error, gives no bytes at all. A blank
                    // line still holds its line break and therefore counts as a given, empty
                    // password.
                    if (!zeile.isEmpty()) {
                        s.Passwort = QString::fromUtf8(zeile).trimmed();
                        s.PasswortGegeben = true;
                    }
                }
            } else {
                s.PasswortGegeben = true;
                s.Passwort = wert;
            }
            // Placed after both branches, so the password is registered whether it came as an
            // argument or from the input.
            DebugOutput::AddSecret(s.Passwort);
        } else if (SchalterWert(a, QStringLiteral("/Mandant"), wert)) {
            s.MandantGegeben = true;
            bool ok = false;
            const int n = wert.toInt(&ok);
            // An unreadable number becomes tenant 1, and MandantGegeben stays true: "/Mandant=abc"
            // acts like "/Mandant=1".
            s.Mandant = ok ? n : 1;
        } else if (SchalterWert(a, QStringLiteral("/Passthrough"), wert)) {
            s.Passthrough = BoolWert(wert);
        }
    }
    return s;
}

QStringList LoginSchalterFuerKindprogramm(const QString &benutzer, int mandant, bool passthrough)
{
    // The password itself is not in the list. The child reads it through readLoginSwitches because
    // of the dash, so whoever starts it must write the password as a line to its standard input.
    QStringList liste{QStringLiteral("/Benutzer=") + benutzer, QStringLiteral("/Passwort=-"),
                      QStringLiteral("/Mandant=%1").arg(mandant)};
    if (passthrough)
        liste << QStringLiteral("/Passthrough=True");
    return liste;
}

namespace {
// Kept in a function so that it is constructed at first use, independent of the order in which
// other static objects are set up. It lives as long as the program and is not synchronised between
// threads.
QString &SitzungsPasswort()
{
    static QString passwort;
    return passwort;
}
} // namespace

QString AngemeldetesPasswort()
{
    return SitzungsPasswort();
}

// AnmeldungMandantOk calls this after a completed login with the password in the form held by
// FeldPasswort, which SetAutoLogin has put into capitals.
void SetAngemeldetesPasswort(const QString &passwort)
{
    SitzungsPasswort() = passwort;
}

// ---------------------------------------------------------------------------------------------

TLoginLogik::TLoginLogik(THvbConnection *connection) : m_connection(connection) {}

TLoginLogik::~TLoginLogik() = default;

void TLoginLogik::Debug(const QString &text, int kind) const
{
    if (OnDebug)
        OnDebug(text, kind);
    else
        WriteDebug(text, std::uint8_t(kind), TDebugSender::Named(QStringLiteral("TfoLogin")));
}

// A handler has to answer with the dialog's result codes: the callers compare with mrYes and take
// anything else as a no.
int TLoginLogik::Frage(const QString &text)
{
    if (OnFrage)
        return OnFrage(text);
    return ShowUserMessage(text, mtConfirmation, {mbNo, mbYes});
}

// An entry is identified by its text alone. If two checks give the same text, the first one's
// field stays, and a text that FehlerlistenText turns into nothing is not listed.
void TLoginLogik::AddFehler(const QString &text, TLoginFeld feld)
{
    const QString t = FehlerlistenText(text);
    if (t.isEmpty())
        return;
    for (const TLoginFehler &f : Fehler)
        if (f.Text == t)
            return;
    Fehler.append({t, feld});
}

QStringList TLoginLogik::Fehlertexte() const
{
    QStringList liste;
    for (const TLoginFehler &f : Fehler)
        liste << f.Text;
    return liste;
}

// Given credentials come before the command line, but only when both name and password are filled;
// otherwise the switches are tried. A user switch without a password just fills the name for the
// dialog and returns false. Nothing happens unless AutoLoginErlaubt is set.
bool TLoginLogik::SetAutoLogin(const QString &benutzer, const QString &passwort)
{
    Debug(QStringLiteral("function SetAutoLogin"), 0);
    bool result = false;
    if (AutoLoginErlaubt) {
        if (!benutzer.isEmpty() && !passwort.isEmpty()) {
            FeldBenutzer = benutzer.toUpper();
            FeldPasswort = passwort.toUpper();
            // The given credentials come without a tenant, so the one of the shared tenant object
            // is used, or 1 when there is none.
            FeldMandant = Mandant ? Mandant->Rec.Mandant : 1;
            result = AnmeldungMandantOk();
        } else if (Schalter.BenutzerGegeben) {
            FeldBenutzer = Schalter.Benutzer.toUpper();
            if (Schalter.PasswortGegeben) {
                FeldPasswort = Schalter.Passwort.toUpper();
                // Without the switch, the tenant already in the field stays.
                if (Schalter.MandantGegeben)
                    FeldMandant = Schalter.Mandant;
                // The login of another program of the suite is taken over: the user is not
                // asked about a login held elsewhere and not recorded again, but every other
                // check (password, rights, tenant) still holds.
                m_passthroughLauf = Schalter.Passthrough;
                result = AnmeldungMandantOk();
                // Reset at once, so that a following attempt from the dialog asks about a login
                // held elsewhere and records itself as usual.
                m_passthroughLauf = false;
            }
        }
        Debug(QStringLiteral("  Benutzer: ") + FeldBenutzer);
        Debug(QStringLiteral("  Mandant:  ") + QString::number(FeldMandant));
    }
    Debug(QStringLiteral("function SetAutoLogin"), 2);
    return result;
}

// The three checks run in this order and stop at the first failure. CheckPlausibilitaet must come
// first because it loads the user that MandantErlaubt and the recording below rely on.
bool TLoginLogik::AnmeldungMandantOk()
{
    Debug(QStringLiteral("function AnmeldungMandantOk"), 0);
    bool result = CheckPlausibilitaet();
    if (result)
        result = MandantOK();
    if (result)
        result = MandantErlaubt();
    if (result) {
        Debug(QStringLiteral("Anmeldung ist Ok."));
        // Skipping the record also leaves the status answer of this station unchanged; the login
        // still counts as successful.
        if (OhneVermerk || m_passthroughLauf) {
            Debug(QStringLiteral("Benutzervermerk eintragen übersprungen ..."));
        } else {
            Benutzer->Anmelden(FeldMandant, Arbeitsplatzadresse);
            if (Benutzer->GetFehlercode() != 0) {
                // A login that is not recorded would let the same user in twice.
                Debug(QStringLiteral("Anmeldung nicht eingetragen: ") + Benutzer->GetFehlertext(),
                      3);
                AddFehler(MessageText(2), TLoginFeld::Benutzer);
                result = false;
            } else {
                // The station recorded now answers the status request of another workstation
                // with the user logged in here, as the check of a login held elsewhere expects.
                const QString angemeldet = Benutzer->Rec.Benutzer;
                // The lambda holds its own copy of the name, so the answer does not depend on the
                // user object still existing or still holding this user.
                GetSupervisor()->SetOnGetStatusText([angemeldet] { return angemeldet; });
            }
        }
        if (result) {
            // Set only when the recording succeeded or was skipped, so that 0 means a complete
            // login and the stored password belongs to it.
            LoginErgebnis = 0;
            SetAngemeldetesPasswort(FeldPasswort);
        }
    }
    Debug(QStringLiteral("function AnmeldungMandantOk"), 2);
    return result;
}

// Comes before any password comparison: an overlong password is refused with its own text and is
// not passed to PruefeAnmeldung.
bool TLoginLogik::KennwortLaengeOk()
{
    if (FeldPasswort.size() <= KennwortMaxLaenge)
        return true;
    Debug(QStringLiteral("Kennwort länger als %1 Zeichen").arg(KennwortMaxLaenge));
    AddFehler(KennwortZuLangText(false), TLoginFeld::Passwort);
    return false;
}

// Passes a user whose password fits, and also one without a password of his own if the one-time
// password was verified. Unlike CheckPlausibilitaet it does not load the row or look at rights and
// other logins, which is why the password change can start from it.
bool TLoginLogik::PruefeBenutzer()
{
    // Each run starts with an empty list, so messages of an earlier attempt do not mix with the
    // new ones.
    Fehler.clear();
    if (!Benutzer || !KennwortLaengeOk())
        return false;
    const int r = Benutzer->PruefeAnmeldung(FeldBenutzer, FeldPasswort.toUpper());
    // Both codes end in the same message, so the text does not tell which of the two occurred.
    if (r == -1 || r == -3) {
        AddFehler(MessageText(2), TLoginFeld::Benutzer);
        return false;
    }
    if (r == -2 && !Benutzer->EinmalPasswortGeprueft()) {
        // Whoever knows the name of a user without a password must not choose one for him.
        Debug(QStringLiteral("Kein Kennwort festgelegt, kein Einmal-Kennwort angegeben"));
        AddFehler(MessageText(22), TLoginFeld::KennwortAendern);
        AddFehler(TranslateText(QStringLiteral(
                      "Bitte melden Sie sich mit dem Einmal-Kennwort an, das Ihnen Ihr "
                      "Systemadministrator gegeben hat")),
                  TLoginFeld::Passwort);
        return false;
    }
    return true;
}

// Returns -1 when the change did not take place or the tenant is not valid, 1 when the user may
// not use the tenant, and 0 when everything holds. A missing dialog handler is treated like a
// cancelled dialog.
int TLoginLogik::KennwortAendern()
{
    if (!PruefeBenutzer())
        return -1;
    // Put into capitals to match what PruefeBenutzer has just verified.
    const QString alt = FeldPasswort.toUpper();
    QString neu;
    if (!OnKennwortDialog || !OnKennwortDialog(alt, neu))
        return -1;
    DebugOutput::AddSecret(neu);
    if (!MandantOK())
        return -1;
    // From here on the field holds the new password, so the next attempt uses it without being
    // typed again.
    FeldPasswort = neu;
    return MandantErlaubt() ? 0 : 1;
}

// True means that user and rights hold and that Benutzer now contains the user's row. The tenant
// is not looked at here. Later checks append to the same list, and the list decides the result at
// the end.
bool TLoginLogik::CheckPlausibilitaet()
{
    Fehler.clear();
    if (!Benutzer || !KennwortLaengeOk())
        return false;
    const int r = Benutzer->PruefeAnmeldung(FeldBenutzer, FeldPasswort.toUpper());
    if (r == -1 || r == -3) {
        AddFehler(MessageText(2), TLoginFeld::Benutzer);
        return false;
    }
    if (r == -2) {
        if (!Benutzer->EinmalPasswortGeprueft()) {
            // Runs the password check a second time only for its messages, 22 and the hint about
            // the one-time password.
            PruefeBenutzer(); // lists why the user cannot log in
            return false;
        }
        // The user came in with a one-time password and must choose his own now. This branch
        // returns false even when the change succeeded: message 187 is listed, and the login has
        // to be started again with the new password.
        const int k = KennwortAendern();
        // KennwortAendern may have listed messages of its own; the caller is to see just the one
        // chosen from its result: -1 gives 22, 1 gives 181 and 0 gives 187.
        Fehler.clear();
        if (k == -1)
            AddFehler(MessageText(22), TLoginFeld::KennwortAendern);
        else if (k == 1)
            AddFehler(MessageText(181), TLoginFeld::KennwortAendern);
        else
            AddFehler(MessageText(187), TLoginFeld::Keins);
        return false;
    }
    // What remains is the ID of the user. The row has to be read before the checks below, because
    // they look at its level and its Aktiv flag.
    Benutzer->ID = r;
    Benutzer->ReadSatz();
    if (Benutzer->GetFehlercode() != 0) {
        Debug(QStringLiteral("Benutzer unbekannt"));
        AddFehler(MessageText(2), TLoginFeld::Benutzer);
        return false;
    }
    // The structure administration needs its rights whether or not the user is logged in
    // elsewhere.
    if (StrukturverwaltungNoetig && KeineFehler() && !Benutzer->HatVollzugriff()) {
        Debug(QStringLiteral("Benutzer hat keine Strukturverwalter-Rechte"));
        AddFehler(MessageText(307), TLoginFeld::Benutzer);
    }
    // The return value is not needed, because a refusal is in the error list that the last line
    // evaluates. A login taken over from another program skips this, since its user is active by
    // nature.
    if (Benutzer->Rec.Aktiv == 1 && !m_passthroughLauf)
        AktiveAnmeldungPruefen();
    // Left out when something is already listed, so the user gets the first reason and not a
    // string of follow-up messages.
    if (AdministratorNoetig && KeineFehler() && !Benutzer->IstAdministrator()) {
        Debug(QStringLiteral("Benutzer hat keine Admin-Rechte"));
        AddFehler(MessageText(309), TLoginFeld::Benutzer);
    }
    return KeineFehler();
}

// Decides about a user whose row still says active. A non-administrator is refused at once. For an
// administrator it depends on where the old login sits: on this station he may confirm the
// replacement, on another one only when that station is silent. True means that the login may go
// on.
bool TLoginLogik::AktiveAnmeldungPruefen()
{
    const QString name = Benutzer->Rec.Benutzer;
    Debug(QStringLiteral("Benutzer noch aktiv: ") + name);
    if (!Benutzer->IstAdministrator()) {
        Debug(QStringLiteral("Benutzeranmeldung (kein Admin) abgelehnt"));
        AddFehler(MessageText(94), TLoginFeld::Benutzer);
        return false;
    }
    Debug(QStringLiteral("Benutzer hat Adminrechte"));
    // Nobody can answer in an unattended run. A login left on this station is then replaced
    // without a question, while one on another station is refused.
    const bool dialog = !System.Unbeaufsichtigt;
    QStringList stumm;
    if (IstBenutzerAnderswoAktiv(name, Arbeitsplatzadresse, &stumm)) {
        Debug(QStringLiteral("Anmeldung von anderem Client"));
        const QStringList aktiv = GetAktiveAdressen(name);
        bool antwortend = false;
        // This station and rows without an address do not count. One other station that did not
        // stay silent is enough to rule out the question below.
        for (const QString &a : aktiv)
            if (!a.isEmpty() && a != Arbeitsplatzadresse && !stumm.contains(a))
                antwortend = true;
        // A workstation that answers with this user holds the login; one that stays silent
        // may have died with the login still recorded: an administrator may clear that.
        bool freigeben = false;
        if (!antwortend && dialog && !stumm.isEmpty()) {
            const QString frage =
                FillMessage(TranslateText(QStringLiteral(
                                "Die Arbeitsstation %s, an der der Benutzer angemeldet ist, "
                                "antwortet nicht.\\r\\nWollen Sie diese Anmeldung löschen?")),
                            {stumm.join(QStringLiteral(", "))});
            // With stations A and B both silent, one question names "A, B" and the answer holds
            // for both.
            freigeben = Frage(frage) == mrYes;
        }
        if (!freigeben) {
            Debug(QStringLiteral("Benutzeranmeldung abgelehnt"));
            AddFehler(MessageText(94), TLoginFeld::Benutzer);
            return false;
        }
    } else {
        Debug(QStringLiteral("Anmeldung vom gleichen Client"));
        if (dialog && Frage(MessageText(95)) != mrYes) {
            Debug(QStringLiteral("Benutzeranmeldung abgelehnt"));
            AddFehler(MessageText(94), TLoginFeld::Benutzer);
            return false;
        }
    }
    const QString text =
        FillMessage(TranslateText(QStringLiteral("Anmeldung für \"%s\" gelöscht")), {name});
    WriteLogbuchEintrag(0, name, 10, text, QStringLiteral("LOGIN"), m_connection);
    Debug(text);
    Debug(QStringLiteral("Benutzer nun dennoch angemeldet (Grund: ohne UI bzw. Ersetzen Ok)"));
    return true;
}

// Returns one entry per active row, including empty ones; the callers sort those out. The
// addresses are trimmed because they are compared directly with the address of this station.
QStringList TLoginLogik::GetAktiveAdressen(const QString &benutzer)
{
    QStringList liste;
    auto q =
        NeueQuery(m_connection, QStringLiteral("Select IPAdresse from BENUTZER where Aktiv = 1 "
                                               "and Benutzer = :Benutzer "));
    q->ParamByName(QStringLiteral("Benutzer")).SetAsString(benutzer);
    if (q->Open())
        for (; !q->Eof(); q->Next())
            liste << q->FieldByName(QStringLiteral("IPAdresse")).AsString().trimmed();
    return liste;
}

// Asks each other station recorded for the user who is logged in there. A station that names the
// user stays in the list, and so does a silent one, which is also reported in stumm. One that
// names somebody else is taken out. True when an entry is left.
bool TLoginLogik::IstBenutzerAnderswoAktiv(const QString &benutzer, const QString &eigeneAdresse,
                                           QStringList *stumm)
{
    QStringList liste = GetAktiveAdressen(benutzer);
    // Goes backwards because removeAt moves the later entries up; going forwards, the entry after
    // a removed one would be skipped.
    for (qsizetype i = liste.size() - 1; i >= 0; --i) {
        const QString adresse = liste.at(i);
        if (adresse.isEmpty() || adresse == eigeneAdresse) {
            liste.removeAt(i);
            continue;
        }
        TRecSupervisor record;
        record.SetText(TRecSupervisor::OffSender, eigeneAdresse);
        // The record takes the question out and brings the answer back, so its status text is
        // valid only after a successful request.
        if (SupervisorRequest(HvbDBSvc::CmdGetStatus, adresse, record, StatusTimeout)) {
            // Letter case and surrounding blanks do not matter: a station answering "mayer " still
            // holds the login of "MAYER".
            if (record.Text(TRecSupervisor::OffStatus)
                    .trimmed()
                    .compare(benutzer.trimmed(), Qt::CaseInsensitive) != 0)
                liste.removeAt(i);
        } else if (stumm) {
            stumm->append(adresse);
        }
    }
    QString text = QStringLiteral("Der Benutzer") + Gequotet(benutzer) + QStringLiteral(" ist ");
    if (liste.isEmpty())
        text += QStringLiteral("nicht aktiv.");
    else
        text +=
            QStringLiteral("unter ") +
            (liste.size() == 1 ? QStringLiteral("der Adresse") : QStringLiteral("den Adressen")) +
            QLatin1Char(' ') + liste.join(QLatin1Char(',')) + QStringLiteral(" noch aktiv !");
    Debug(text);
    return !liste.isEmpty();
}

// Checks the tenant number in the field. The shared tenant object is used when there is one, and
// is then the object that PruefeMandant runs on; otherwise a temporary one does the check and ends
// with the call.
bool TLoginLogik::MandantOK()
{
    Debug(QStringLiteral("MandantOK"), 0);
    std::unique_ptr<tuMandant> eigener;
    tuMandant *mandant = Mandant;
    if (!mandant) {
        eigener = std::make_unique<tuMandant>(m_connection);
        mandant = eigener.get();
    }
    bool result = true;
    const int r = mandant->PruefeMandant(FeldMandant);
    if (r == -3) {
        // Result -3 is an error only if the settings make the directory matter. True from this
        // call is therefore the failing case, and false lets the tenant pass.
        if (CheckMandantVerzeichnisOk()) {
            AddFehler(MessageText(44), TLoginFeld::Mandant);
            result = false;
        }
    } else if (r < 0) {
        AddFehler(MessageText(3), TLoginFeld::Mandant);
        result = false;
    }
    Debug(QStringLiteral("MandantOK: Result = ") + BoolToStr(result));
    Debug(QStringLiteral("MandantOK"), 2);
    return result;
}

// Needs the user loaded by the check before it. Without a user object the answer is no, with the
// same message as a missing assignment.
bool TLoginLogik::MandantErlaubt()
{
    Debug(QStringLiteral("MandantErlaubt"), 0);
    const bool result = Benutzer && Benutzer->DarfMandant(FeldMandant);
    if (!result)
        AddFehler(MessageText(181), TLoginFeld::Mandant);
    Debug(QStringLiteral("MandantErlaubt: Result = ") + BoolToStr(result));
    Debug(QStringLiteral("MandantErlaubt"), 2);
    return result;
}

bool TLoginLogik::CheckMandantVerzeichnisOk()
{
    Debug(QStringLiteral("CheckMandantVerzeichnisOk"), 0);
    tuEinstellungen einstellungen(m_connection);
    const TRecEinstellungenAllgemein rec =
        einstellungen.GetEinstellungenAllgemein(FeldMandant, QString());
    // The values 0 and 2 of the archiving target give true; for any other value MandantOK
    // overlooks the result -3.
    const bool result = rec.Archivierungsziel == 0 || rec.Archivierungsziel == 2;
    Debug(QStringLiteral("CheckMandantVerzeichnisOk: Result = ") + BoolToStr(result));
    Debug(QStringLiteral("CheckMandantVerzeichnisOk"), 2);
    return result;
}

// True means that the dialog is finished, not that the login worked: LoginErgebnis tells the
// difference, 0 for success and -2 for used-up attempts.
bool TLoginLogik::OkGedrueckt()
{
    if (AnmeldungMandantOk())
        return true;
    // Counted down only after a failed attempt. Starting with 3, the first two failures return
    // false and the third reaches 0 and ends the login.
    if (--VersucheUebrig <= 0) {
        LoginErgebnis = -2;
        return true;
    }
    return false;
}

// Fills in the tenant that belongs to the typed name. An unknown name or a user without one leaves
// the field alone, so a tenant already entered is not lost.
void TLoginLogik::BenutzerVerlassen()
{
    if (!Benutzer || FeldBenutzer.trimmed().isEmpty())
        return;
    const int mandant = Benutzer->GetMandantVonBenutzer(FeldBenutzer);
    if (mandant > 0)
        FeldMandant = mandant;
}

// Clears logins left behind by programs that ended without a logout. It needs the database for
// itself and therefore runs only for an embedded one, unless forced, and only with a handler for
// the exclusive access. True means that no active login is left; false covers refusal, failure and
// logins that stay.
bool TLoginLogik::LoescheAlleAnmeldungen(bool erzwingen)
{
    if (!erzwingen && !SqlDialect::forKind(System.DBParam.DB).has(SqlDialect::Capability::Embedded))
        return false;
    if (!OnSetExklusiv)
        return false;
    if (!OnSetExklusiv(true)) {
        // Another program holds the file (the main program of this workstation, say): its
        // logins are not stale, and the login goes on at once on the shared connection.
        Debug(QStringLiteral("Anmeldungen nicht bereinigt: die Datenbank wird von einem anderen "
                             "Programm genutzt"));
        // The release is called after a refused request too, so that the handler can return to
        // shared access; each way out from here on does the same.
        OnSetExklusiv(false);
        return false;
    }
    // An exclusive open of a file database does not prove that no other program works on it
    // (one with a rollback journal holds no lock between its statements): a login whose
    // workstation answers that its user still works there stays; the others are stale and end
    // now.
    struct TAnmeldung
    {
        int ID;
        QString Benutzer;
        QString Adresse;
    };
    // All rows are read into memory and the query is closed before the first update, so the loop
    // does not change the table it is reading from.
    std::vector<TAnmeldung> anmeldungen;
    auto lesen = NeueQuery(m_connection, QStringLiteral("Select ID, Benutzer, IPAdresse from "
                                                        "BENUTZER where Aktiv = 1 "));
    if (lesen->Open())
        for (; !lesen->Eof(); lesen->Next())
            anmeldungen.push_back(
                {lesen->FieldByName(QStringLiteral("ID")).AsInteger(),
                 lesen->FieldByName(QStringLiteral("Benutzer")).AsString().trimmed(),
                 lesen->FieldByName(QStringLiteral("IPAdresse")).AsString().trimmed()});
    lesen->Close();
    // One query is used for every row with new parameter values. The test of Aktiv keeps a login
    // that has ended in the meantime from getting a second, later logout time.
    auto abmelden = NeueQuery(m_connection, QStringLiteral("Update BENUTZER set Aktiv = 0, "
                                                           "LtzAbmeldung = :LtzAbmeldung "
                                                           "where ID = :ID and Aktiv = 1 "));
    for (const TAnmeldung &a : anmeldungen) {
        // A login of this station, or one without an address, is ended without asking.
        if (!a.Adresse.isEmpty() && a.Adresse != Arbeitsplatzadresse) {
            TRecSupervisor record;
            record.SetText(TRecSupervisor::OffSender, Arbeitsplatzadresse);
            // Silence ends the login here, whereas IstBenutzerAnderswoAktiv takes a silent station
            // as still holding it. Only an answer with the same user name keeps the row.
            if (SupervisorRequest(HvbDBSvc::CmdGetStatus, a.Adresse, record, StatusTimeout) &&
                record.Text(TRecSupervisor::OffStatus)
                        .trimmed()
                        .compare(a.Benutzer, Qt::CaseInsensitive) == 0) {
                Debug(QStringLiteral("Anmeldung bleibt: ") + a.Benutzer + QStringLiteral(" an ") +
                      a.Adresse);
                continue;
            }
        }
        abmelden->ParamByName(QStringLiteral("LtzAbmeldung")).SetAsDateTime(Now());
        abmelden->ParamByName(QStringLiteral("ID")).SetAsInteger(a.ID);
        abmelden->ExecSQL();
    }
    // Stays -1 when the count cannot be read, so a failed query is not mistaken for zero active
    // logins. Counting again also covers updates that did not succeed.
    int anzahl = -1;
    auto zaehlen =
        NeueQuery(m_connection,
                  QStringLiteral("Select count( Benutzer ) Anzahl from BENUTZER where Aktiv = 1 "));
    if (zaehlen->Open() && !zaehlen->Eof())
        anzahl = zaehlen->FieldByName(QStringLiteral("Anzahl")).AsInteger();
    zaehlen->Close();
    OnSetExklusiv(false);
    return anzahl == 0;
}

// --- language choice -------------------------------------------------------------------------

void TLoginLogik::AddSprache(const QString &zeile)
{
    // A line is dropped silently if it cannot be parsed or if its language is not available.
    TObjSprachauswahl s;
    if (ParseSprachauswahl(zeile, s) && SpracheVorhanden(s.Code))
        Sprachen.append(s);
}

void TLoginLogik::LadeSprachen()
{
    // Emptied first so that a second call does not list the languages twice. The same availability
    // test as in AddSprache is passed on to the reader.
    Sprachen.clear();
    const auto liste =
        readLanguageList(GetLngDir(), SpracheVorhanden, TranslateText(QStringLiteral("Deutsch")));
    Sprachen.append(QList<TObjSprachauswahl>(liste.begin(), liste.end()));
}

// The index is also remembered in SpracheIndexStart as the starting choice. If the current code is
// not in the list, or the list is empty, it is 0, so the caller must check for an empty list
// before using it.
int TLoginLogik::ZeigeAktuelleSprache()
{
    int index = 0;
    const QString code = GetLanguageCode();
    for (int i = 0; i < Sprachen.size(); ++i)
        if (Sprachen.at(i).Code == code) {
            index = i;
            break;
        }
    SpracheIndexStart = index;
    return index;
}

// Writes the choice to the settings file and to the registry. A failure does not stop the rest;
// the result just tells whether every checked write succeeded.
bool TLoginLogik::SpeichereSprache(const TObjSprachauswahl &sprache)
{
    const QString system = QStringLiteral("System");
    bool ok = true;
    if (!sprache.Code.isEmpty()) {
        // The write stands before "&& ok" on purpose: the other way round, the first failure would
        // short-circuit all following writes.
        ok = WriteIniString(system, QStringLiteral("Country"), sprache.Code) && ok;
        ok = WriteIniString(system, QStringLiteral("Language"), sprache.Code) && ok;
        ok = WriteIniInteger(system, QStringLiteral("DatumFormat"), sprache.DatumFormat) && ok;
        ok = WriteIniInteger(system, QStringLiteral("TrennerDatum"), sprache.TrennerDatum) && ok;
        ok = WriteIniInteger(system, QStringLiteral("TrennerZeit"), sprache.TrennerZeit) && ok;
        ok =
            WriteIniInteger(system, QStringLiteral("TrennerDatumZeit"), sprache.TrennerDatumZeit) &&
            ok;
        ok =
            WriteIniInteger(system, QStringLiteral("TrennerDezimal"), sprache.TrennerDezimal) && ok;
    } else {
        // A choice without a code removes the keys, so no separator or date format of the former
        // language is left. The deletions do not influence the result.
        for (const char *key : {"Language", "Country", "DatumFormat", "TrennerDatum", "TrennerZeit",
                                "TrennerDatumZeit", "TrennerDezimal"})
            DeleteIniKey(system, QString::fromLatin1(key));
    }
    // Written in both cases, for a chosen language as well as for the removal.
    ok = WriteIniString(system, QStringLiteral("LanguageUpdate"), QStringLiteral("1")) && ok;
    TRegistryIni registry;
    // Unlike the settings file, the registry always gets a value: "276" stands in when the choice
    // has no code.
    if (registry.OpenKey(RegistryKeyDrovana(), true))
        ok = registry.WriteString(QStringLiteral("Language"),
                                  sprache.Code.isEmpty() ? QStringLiteral("276") : sprache.Code) &&
             ok;
    else
        ok = false;
    return ok;
}

// ---------------------------------------------------------------------------------------------

bool IstNochAngemeldet(const QString &benutzer, const QString &adresse, THvbConnection *connection)
{
    // Name and address must both fit, so a login of the same user on another station gives false.
    // A failed query gives false as well.
    auto q = NeueQuery(
        connection, QStringLiteral("Select count( Benutzer ) Anzahl from BENUTZER where Aktiv = 1 "
                                   "and Benutzer = :Benutzer and IPAdresse = :IPAdresse"));
    q->ParamByName(QStringLiteral("Benutzer")).SetAsString(benutzer);
    q->ParamByName(QStringLiteral("IPAdresse")).SetAsString(adresse);
    if (!q->Open() || q->Eof())
        return false;
    return q->FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
}

QString VergibEinmalPasswort(const tuBenutzer &administrator, int benutzerId,
                             THvbConnection *connection)
{
    // An empty result stands for every refusal and failure in this function, so the caller cannot
    // tell them apart.
    if (!administrator.IstAdministrator() || benutzerId <= 0)
        return QString();
    tuBenutzer benutzer(connection);
    // The row is read afresh by its ID, so the level compared below is the stored one and not one
    // supplied by the caller.
    benutzer.ID = benutzerId;
    benutzer.ReadSatz();
    // Nobody hands out the key to an account above his own level.
    if (benutzer.GetFehlercode() != 0 || benutzer.Rec.Stufe > administrator.Rec.Stufe)
        return QString();
    const QString passwort = tuBenutzer::createOneTimePassword();
    // It is shown to the administrator in a message: the trace of that message must not show it.
    DebugOutput::AddSecret(passwort);
    // The password is handed out only after it was stored; otherwise somebody would be given one
    // that does not work. The logbook entry follows for the same reason.
    if (!benutzer.setOneTimePassword(passwort))
        return QString();
    WriteLogbuchEintrag(
        0, administrator.Rec.Benutzer, 10,
        FillMessage(TranslateText(QStringLiteral("Einmal-Kennwort für \"%s\" vergeben")),
                    {benutzer.Rec.Benutzer}),
        QStringLiteral("LOGIN"), connection);
    return passwort;
}

// Gives ADMIN a one-time password as long as no administrator has a password of his own. The rows
// from level 9000 up are all examined first, and a single password of a user's own ends the
// function with an empty result and without any change.
QString ErstesEinmalPasswort(THvbConnection *connection)
{
    auto q = NeueQuery(
        connection, QStringLiteral("Select Benutzer, Passwort from BENUTZER where Stufe >= 9000 "));
    if (!q->Open())
        return QString();
    const QString marker = tuBenutzer::NeuerBenutzerKennung().toUpper();
    const QStringList eingebaut = tuBenutzer::EingebautePasswoerter();
    bool adminVorhanden = false;
    for (; !q->Eof(); q->Next()) {
        const QString wert = q->FieldByName(QStringLiteral("Passwort")).AsString();
        if (q->FieldByName(QStringLiteral("Benutzer")).AsString().trimmed().toUpper() ==
            QStringLiteral("ADMIN"))
            adminVorhanden = true;
        // These values are not passwords chosen by a user, so they do not stand in the way and the
        // next row is looked at.
        if (wert.startsWith(QLatin1Char('!')) || tuBenutzer::IstEinmalwert(wert) ||
            tuBenutzer::PasswortPasst(marker, wert))
            continue;
        bool bekannt = false;
        // The stored value cannot be compared as text, so each built-in password is tried through
        // PasswortPasst; after the first match the remaining ones are no longer tested.
        for (const QString &p : eingebaut)
            bekannt = bekannt || tuBenutzer::PasswortPasst(p, wert);
        if (!bekannt)
            return QString(); // an administrator has a password of his own
    }
    q->Close();
    // ADMIN must have been among the rows just read: a user of that name below level 9000 does not
    // count.
    if (!adminVorhanden)
        return QString();
    tuBenutzer admin(connection);
    admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
    if (admin.GetFehlercode() != 0)
        return QString();
    const QString passwort = tuBenutzer::createOneTimePassword();
    DebugOutput::AddSecret(passwort);
    // If storing fails, the new password is dropped and nothing is reported as set.
    return admin.setOneTimePassword(passwort) ? passwort : QString();
}

QString KennwortZuLangText(bool neu)
{
    return FillMessage(TranslateText(neu ? QStringLiteral("Neues Passwort ist zu lang (höchstens "
                                                          "%d Zeichen)")
                                         : QStringLiteral("Kennwort zu lang (höchstens %d "
                                                          "Zeichen)")),
                       {QString::number(KennwortMaxLaenge)});
}

// Returns a message number, 0 when the change is acceptable. The first failing rule wins.
// Comparisons ignore letter case, as the login does: "abcd" to "ABCD" is no change and gives 16.
// Three characters give 17, four pass that rule, and a repetition that differs gives 18.
int KennwortAenderungFehler(const QString &alt, const QString &neu, const QString &wiederholung)
{
    if (neu.toUpper() == alt.toUpper())
        return 16;
    if (neu.size() < 4)
        return 17;
    if (neu.size() > KennwortMaxLaenge)
        return KennwortZuLang;
    if (neu.toUpper() != wiederholung.toUpper())
        return 18;
    return 0;
}

QString KennwortAenderungText(int fehler)
{
    if (fehler == 0)
        return QString();
    // KennwortZuLang needs its own text because that one contains the permitted length; the other
    // codes are looked up directly as message numbers.
    return fehler == KennwortZuLang ? KennwortZuLangText(true) : MessageText(fehler);
}

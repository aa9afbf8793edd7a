/*
 * Builds an e-mail form and sends its content through one of two routes, an SMTP server or the
 * desktop's mail program. Execute fills in the sender and runs Init, which reads the settings into
 * m_smtp and m_server; the later check and dispatch rely on these two. A click on the send button
 * validates the fields first, and only an error-free form reaches Senden, which packs the
 * attachments if wanted, picks the route and reports through the status line and the error list.
 * Taking over a recipient's address also changes the packing choice and the zip password used
 * there.
 */
#include "fo_EMailVersand.h"

#include "filedialogs.h"
#include "fo_EMailVersand_logic.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The literals are UTF-8 and some hold umlauts, so they are decoded as such before the lookup;
// reading them as Latin-1 would garble a text like "Anhänge" and it could no longer match its
// translation.
QString MailWindowTx(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

TfoEMailVersand::TfoEMailVersand(const WindowSession &session, THvbConnection *connection,
                                 QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection)
{
    setObjectName(QStringLiteral("foEMailVersand"));
    setWindowTitle(MailWindowTx("DRO|VANA eMail versenden [01061]"));
    setMinimumSize(620, 520);
    auto *layout = new QVBoxLayout(paDaten);
    paBereich = new QLabel(paDaten);
    paBereich->setObjectName(QStringLiteral("paBereich"));
    paBereich->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 4px; }"));
    layout->addWidget(paBereich);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    // The object names are more than labels: CheckPlausibilitaet finds the control of an error by
    // name through findChild. Renaming a field here without the matching name in the check leaves
    // the error without its control.
    const auto line = [this](const char *name) {
        auto *e = new QLineEdit(paDaten);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // The address fields take an address of the address book through their button.
    const auto withButton = [this](QLineEdit *edit, const char *name) {
        auto *row = new QHBoxLayout;
        row->addWidget(edit, 1);
        auto *b = new QToolButton(paDaten);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, edit] {
            // Calling an empty std::function throws, so an unset callback has to end the click
            // here.
            if (!OnAdresseWaehlen)
                return;
            if (const int id = OnAdresseWaehlen(); id > 0)
                UebernehmeAdresse(id, edit);
        });
        return row;
    };
    edEMailSender = line("edEMailSender");
    form->addRow(MailWindowTx("Von"), withButton(edEMailSender, "sbEMailSender"));
    edEMailEmpfaenger = line("edEMailEmpfaenger");
    form->addRow(MailWindowTx("An"), withButton(edEMailEmpfaenger, "sbEMailEmpfaenger"));
    edEMailCC = line("edEMailCC");
    form->addRow(MailWindowTx("CC"), withButton(edEMailCC, "sbEMailCC"));
    edEMailBetreff = line("edEMailBetreff");
    form->addRow(MailWindowTx("Betreff"), edEMailBetreff);
    cbAnhaengeGepackt = new QCheckBox(MailWindowTx("Anhänge gepackt"), paDaten);
    cbAnhaengeGepackt->setObjectName(QStringLiteral("cbAnhaengeGepackt"));
    // Has to follow the creation of all three controls, because the member pointers are null until
    // then. The sender is not in the list; Execute sets it from the tenant.
    KeepPerUser({edEMailEmpfaenger, edEMailCC, cbAnhaengeGepackt});
    form->addRow(QString(), cbAnhaengeGepackt);
    auto *anhang = new QHBoxLayout;
    edEmailAnhang = new QPlainTextEdit(paDaten);
    edEmailAnhang->setObjectName(QStringLiteral("edEmailAnhang"));
    edEmailAnhang->setLineWrapMode(QPlainTextEdit::NoWrap);
    edEmailAnhang->setMaximumHeight(110);
    anhang->addWidget(edEmailAnhang, 1);
    sbAnhangAuswaehlen = new QToolButton(paDaten);
    sbAnhangAuswaehlen->setObjectName(QStringLiteral("sbAnhangAuswaehlen"));
    sbAnhangAuswaehlen->setText(QStringLiteral("..."));
    anhang->addWidget(sbAnhangAuswaehlen, 0, Qt::AlignTop);
    form->addRow(MailWindowTx("Anhänge"), anhang);
    edEMailBody = new QPlainTextEdit(paDaten);
    edEMailBody->setObjectName(QStringLiteral("edEMailBody"));
    layout->addWidget(edEMailBody, 1);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    layout->addWidget(paStatus);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    bbEinstellungen = new QPushButton(MailWindowTx("eMail-Einstellungen..."), paDaten);
    bbEinstellungen->setObjectName(QStringLiteral("bbEinstellungen"));
    buttons->addWidget(bbEinstellungen);
    buttons->addStretch(1);
    bbSenden = new QPushButton(MailWindowTx("Senden"), paDaten);
    bbSenden->setObjectName(QStringLiteral("bbSenden"));
    buttons->addWidget(bbSenden);

    connect(sbAnhangAuswaehlen, &QToolButton::clicked, this, [this] {
        // Each chosen file is appended as a line of its own, the form in which the check and
        // Senden split the list again. Paths already entered stay.
        for (const QString &f :
             ChooseOpenFileNames(this, QString(), QString(), MailWindowTx("Alle Dateien (*)")))
            edEmailAnhang->appendPlainText(f);
    });
    connect(bbEinstellungen, &QPushButton::clicked, this, [this] {
        if (OnEinstellungen)
            OnEinstellungen();
        // Reads the server settings again, so that a changed route or server applies at once and
        // the send button is enabled or disabled to match.
        Init();
    });
    connect(bbSenden, &QPushButton::clicked, this, &TfoEMailVersand::bbSendenClick);
}

void TfoEMailVersand::SetBereich(const QString &text)
{
    paBereich->setText(text);
}
void TfoEMailVersand::SetBetreff(const QString &text)
{
    edEMailBetreff->setText(text);
}
void TfoEMailVersand::SetText(const QString &text)
{
    edEMailBody->setPlainText(text);
}
void TfoEMailVersand::SetAnhaenge(const QString &lines)
{
    edEmailAnhang->setPlainText(lines);
}
// Hiding the box also turns packing off, even if it is checked, because Gepackt tests for a hidden
// box.
void TfoEMailVersand::SetAnhaengePackbar(bool value)
{
    cbAnhaengeGepackt->setVisible(value);
}
// Takes effect only when attachments are packed; with use false, Senden passes an empty password
// whatever is stored here.
void TfoEMailVersand::SetZipPasswort(bool use, const QString &password)
{
    m_usePassword = use;
    m_password = password;
}

void TfoEMailVersand::Init()
{
    TRecEinstellungenEMail rec;
    tuEinstellungen(m_connection).GetEMailServer(rec);
    // Type 1 in a settings record that was found selects SMTP; everything else goes to the mail
    // program. That route needs no server name, so only SMTP with a blank server blocks sending.
    m_smtp = rec.Gefunden && rec.Typ == 1;
    m_server = rec.Server.trimmed();
    const QString missing = MailWindowTx("(070) Es ist kein eMail-Server angegeben! Bitte erst "
                                         "über Einstellungen angeben!");
    if (m_smtp && m_server.isEmpty()) {
        AddFehler(missing);
        bbSenden->setEnabled(false);
    } else {
        bbSenden->setEnabled(true);
    }
    edEMailSender->setEnabled(m_smtp);
}

int TfoEMailVersand::Execute()
{
    if (Mandant)
        edEMailSender->setText(Mandant->Rec.Email.trimmed());
    Init();
    return TfoVANCustomSub::Execute();
}

void TfoEMailVersand::UebernehmeAdresse(int addressId, QLineEdit *field)
{
    tuAdressen adressen(m_connection);
    adressen.ID = addressId;
    adressen.ReadSatz();
    // Leaves before any field is touched, so a failed read keeps the previous entries.
    if (adressen.GetFehlercode() != 0)
        return;
    const TRecAdresse &a = adressen.Rec;
    // Recipient and sender are replaced, while CC collects: with "A" in the field, taking "B"
    // gives "A;B". A blank address appends nothing, so no stray separator appears.
    if (field == edEMailEmpfaenger || field == edEMailSender)
        field->clear();
    const auto append = [](QLineEdit *e, const QString &address) {
        if (address.trimmed().isEmpty())
            return;
        e->setText(e->text().trimmed().isEmpty()
                       ? address.trimmed()
                       : e->text() + QLatin1Char(';') + address.trimmed());
    };
    append(field, a.EMail);
    if (field == edEMailEmpfaenger) {
        // CC and subject are overwritten only by non-blank values. The packing choice and password
        // below are always taken over, so those of a previous recipient do not carry over to the
        // new one.
        if (!a.CCEMail.trimmed().isEmpty())
            edEMailCC->setText(a.CCEMail.trimmed());
        if (!a.EMail_Betreff.trimmed().isEmpty())
            edEMailBetreff->setText(a.EMail_Betreff.trimmed());
        cbAnhaengeGepackt->setChecked(a.Anhaenge_Gepackt != 0);
        SetZipPasswort(a.Anhaenge_Verschluesselt != 0, a.Anhaenge_Passwort);
    }
}

bool TfoEMailVersand::Gepackt() const
{
    // isHidden is used rather than isVisible, which would also be false while the window itself is
    // not shown. A disabled box counts as not packed, so the result changes once Senden has
    // disabled it.
    return !cbAnhaengeGepackt->isHidden() && cbAnhaengeGepackt->isEnabled() &&
           cbAnhaengeGepackt->isChecked();
}

bool TfoEMailVersand::CheckPlausibilitaet()
{
    // Errors of an earlier attempt must go first, since the result is true only when the list is
    // empty at the end.
    ClearFehler();
    EMailMessage m;
    m.Sender = edEMailSender->text();
    m.To = edEMailEmpfaenger->text();
    m.CC = edEMailCC->text();
    m.Attachments = edEmailAnhang->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const EMailCheckError &e : CheckEMailMessage(m, m_smtp, m_server, Gepackt()))
        AddFehler(e.Text, e.Control.isEmpty() ? nullptr : findChild<QWidget *>(e.Control));
    return Fehlertexte().isEmpty();
}

void TfoEMailVersand::Status(const QString &text)
{
    paStatus->setText(text);
    // Paints at once; setText only schedules a repaint, which would not appear while Senden keeps
    // the event loop busy.
    paStatus->repaint();
}

void TfoEMailVersand::bbSendenClick()
{
    if (!CheckPlausibilitaet())
        return;
    Senden();
    edEMailBody->clear();
}

void TfoEMailVersand::Senden()
{
    // Taken before the controls are disabled for the dispatch.
    const bool packed = Gepackt();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w : {static_cast<QWidget *>(bbEinstellungen), static_cast<QWidget *>(bbSenden),
                       static_cast<QWidget *>(cbAnhaengeGepackt)})
        w->setEnabled(false);
    // Closing is blocked as well, because processEvents below handles pending clicks while the
    // dispatch is under way.
    if (bbClose)
        bbClose->setEnabled(false);
    QCoreApplication::processEvents();
    EMailMessage m;
    m.Sender = edEMailSender->text().trimmed();
    m.To = edEMailEmpfaenger->text().trimmed();
    m.CC = edEMailCC->text().trimmed();
    m.Subject = edEMailBetreff->text();
    m.Body = edEMailBody->toPlainText();
    // A relative entry gets the program directory put in front, so "a.txt" becomes GetProgramDir()
    // followed by "a.txt"; absolute paths stay as they are.
    for (const QString &l :
         edEmailAnhang->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        m.Attachments << (QFileInfo(l.trimmed()).isAbsolute() ? l.trimmed()
                                                              : GetProgramDir() + l.trimmed());
    QString zip;
    bool ok = true;
    if (packed && !m.Attachments.isEmpty()) {
        Status(MailWindowTx("Anhänge werden gepackt ... "));
        zip = EMailZipName(GetProgramDir(), QDateTime::currentDateTime());
        QString error;
        if (!PackEMailAttachments(m.Attachments, zip, m_usePassword ? m_password : QString(),
                                  error)) {
            AddFehler(error);
            // With ok false neither route runs, and the empty name skips the removal at the end.
            // The controls and the cursor are still restored.
            zip.clear();
            ok = false;
        }
        Status(QString());
        // The text names the packed file, for example "<x.zip>" after a blank line.
        if (ok)
            m.Body += QStringLiteral("\n\n<") + QFileInfo(zip).fileName() + QLatin1Char('>');
    }
    if (ok && m_smtp) {
        QString error;
        if (SendEMailSMTP(m_server, m, zip, error)) {
            Status(MailWindowTx("Nachricht erfolgreich versandt"));
        } else {
            ShowUserMessage(MailWindowTx("(074) Fehler beim Versenden der eMail"), mtError, {mbOK});
            if (!error.isEmpty())
                AddFehler(error);
        }
    } else if (ok) {
        // A result of 0 clears the status line; another value such as 5 is shown in the form " (
        // 5)". The hint is looked up for every result and listed only when it has text.
        Status(MailWindowTx("Nachricht wird versendet ... "));
        const int result = SendEMailProgram(m, zip);
        Status(result == 0 ? QString()
                           : MailWindowTx("Fehler beim Versenden der Nachricht") +
                                 QStringLiteral(" ( %1)").arg(result));
        const QString hinweis = MailProgramHint(result);
        if (!hinweis.isEmpty())
            AddFehler(hinweis);
    }
    // The zip is a temporary file, needed until the chosen route has returned; the name is empty
    // when nothing was packed.
    if (!zip.isEmpty())
        QFile::remove(zip);
    for (QWidget *w : {static_cast<QWidget *>(bbEinstellungen), static_cast<QWidget *>(bbSenden),
                       static_cast<QWidget *>(cbAnhaengeGepackt)})
        w->setEnabled(true);
    if (bbClose)
        bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

/*
 * Builds the mail window, fills its fields and attachment list from a copy of the settings record,
 * and sends the listed files through the desktop's mail program or an SMTP server. A click on send
 * runs in a fixed order: the check, the protocol, then the dispatch, and a failed step ends the
 * run. The list widget is the one store of the attachments, and the methods read it afresh through
 * Anhaenge(). Paths of successful dispatches gather in m_versandt, and closing the window files
 * those still listed. The opener reads the changed record back through Einstellungen().
 */
#include "fo_EMailVersandSK.h"

#include "filedialogs.h"
#include "fo_EMailVersandSK_logic.h"
#include "reader_window_sk.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_FehlertexteSK.h"
#include "upnet.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using readerkit::named;
using readerkit::Tr;

namespace {

/** Entries of a ";"-list up to the first one that is blank after trimming. */
int countAddresses(const QString &liste)
{
    int n = 0;
    // An empty text still splits into one empty entry, so it counts 0. "a;b; ;c" counts 2, because
    // the blank third entry ends the loop before "c".
    for (const QString &eintrag : liste.split(QLatin1Char(';'))) {
        if (eintrag.trimmed().isEmpty())
            break;
        ++n;
    }
    return n;
}

// CheckPlausibilitaet uses this limit twice: for attachments that are not packed, and for the
// recipients and copies added together. 255 itself still passes.
constexpr int MaxMAPI = 255;

} // namespace

// Both callbacks may be empty: jetzt() then falls back to Now(), and bbEinstellungenClick skips
// the settings window.
TfoEMailVersandSK::TfoEMailVersandSK(const QString &programmOrdner,
                                     Einstellungsfenster einstellungen,
                                     std::function<TDateTime()> uhr, QWidget *parent)
    : ReaderWindowSK(parent), m_programmOrdner(programmOrdner),
      m_einstellungsfenster(std::move(einstellungen)), m_uhr(std::move(uhr))
{
    setObjectName(QStringLiteral("foEMailVersandSK"));
    baue();
}

// Removes archives still noted when the window is destroyed without a close. After FormClose the
// list is empty and nothing is left to do here.
TfoEMailVersandSK::~TfoEMailVersandSK()
{
    for (const QString &zip : std::as_const(m_mapiArchive))
        QFile::remove(zip);
}

// Reads the clock anew on each call, so the protocol and the archive of one dispatch can carry
// different seconds in their names.
TDateTime TfoEMailVersandSK::jetzt() const
{
    return m_uhr ? m_uhr() : Now();
}

// Creates the controls once, from the constructor. paDaten and bbClose are used without being
// created here, so the base class must have made them before this runs.
void TfoEMailVersandSK::baue()
{
    const auto knopf = [&](const char *name, const char *text, const char *hinweis) {
        QPushButton *b = addSpeedButton(name, text);
        b->setToolTip(Tr(hinweis));
        return b;
    };
    bbSenden = knopf("bbSenden", "S&enden", "Dateien als eMail versenden");
    bbEinstellungen =
        knopf("bbEinstellungen", "e&Mail-Einstellungen...", "eMail-Einstellungen ändern");
    bbClose->setToolTip(Tr("Formular schließen"));
    connect(bbSenden, &QPushButton::clicked, this, &TfoEMailVersandSK::bbSendenClick);
    connect(bbEinstellungen, &QPushButton::clicked, this, &TfoEMailVersandSK::bbEinstellungenClick);

    auto *haupt = new QVBoxLayout(paDaten);
    auto *oben = new QHBoxLayout();
    haupt->addLayout(oben, 1);

    paEMailAllgemein = named(new QWidget(paDaten), "paEMailAllgemein");
    auto *felder = new QFormLayout(paEMailAllgemein);
    edEMailSender = named(new QLineEdit(paEMailAllgemein), "edEMailSender");
    edEMailEmpfaenger = named(new QLineEdit(paEMailAllgemein), "edEMailEmpfaenger");
    edEMailEmpfaenger->setProperty("SaveProperty", true);
    edEMailCC = named(new QLineEdit(paEMailAllgemein), "edEMailCC");
    edEMailCC->setProperty("SaveProperty", true);
    edEMailBetreff = named(new QLineEdit(paEMailAllgemein), "edEMailBetreff");
    felder->addRow(Tr("Von"), edEMailSender);
    felder->addRow(Tr("An"), edEMailEmpfaenger);
    felder->addRow(Tr("CC"), edEMailCC);
    felder->addRow(Tr("Betreff"), edEMailBetreff);
    paEMailAllgemein->setMinimumWidth(360);
    oben->addWidget(paEMailAllgemein, 1);

    auto *rechts = new QVBoxLayout();
    oben->addLayout(rechts, 1);
    auto *kopf = new QHBoxLayout();
    cbAnhaengeGepackt =
        named(new QCheckBox(Tr("Anhänge gepackt (.zip)"), paDaten), "cbAnhaengeGepackt");
    cbAnhaengeGepackt->setProperty("SaveProperty", true);
    sbAnhangAuswaehlen = named(new QToolButton(paDaten), "sbAnhangAuswaehlen");
    sbAnhangAuswaehlen->setText(Tr("Datei(en) als Anhang &anfügen..."));
    sbAnhangAuswaehlen->setAutoRaise(true);
    connect(sbAnhangAuswaehlen, &QToolButton::clicked, this,
            &TfoEMailVersandSK::sbAnhangAuswaehlenClick);
    kopf->addWidget(sbAnhangAuswaehlen);
    kopf->addStretch(1);
    kopf->addWidget(cbAnhaengeGepackt);
    rechts->addLayout(kopf);
    edEmailAnhang = named(new QListWidget(paDaten), "edEmailAnhang");
    // The widget sorts by text, so Anhaenge() returns entries in sorted order, not in the order
    // they were added.
    edEmailAnhang->setSortingEnabled(true);
    edEmailAnhang->setSelectionMode(QAbstractItemView::ExtendedSelection);
    edEmailAnhang->setToolTip(Tr("Dateien markieren mit <Strg> und Maustaste"));
    edEmailAnhang->setContextMenuPolicy(Qt::CustomContextMenu);
    rechts->addWidget(edEmailAnhang, 1);

    pmDeleteFiles = named(new QMenu(this), "pmDeleteFiles");
    pmDeleteFile = pmDeleteFiles->addAction(Tr("&Markierte Dateien entfernen"));
    pmDeleteFile->setObjectName(QStringLiteral("pmDeleteFile"));
    mmDeleteAll = pmDeleteFiles->addAction(Tr("Alle Dateien entfernen..."));
    mmDeleteAll->setObjectName(QStringLiteral("mmDeleteAll"));
    connect(pmDeleteFile, &QAction::triggered, this, &TfoEMailVersandSK::pmDeleteFileClick);
    connect(mmDeleteAll, &QAction::triggered, this, &TfoEMailVersandSK::mmDeleteAllClick);
    // The state is set just before the menu shows. It depends on entries being present, not on a
    // selection; with nothing marked, pmDeleteFileClick removes nothing.
    connect(pmDeleteFiles, &QMenu::aboutToShow, this,
            [this] { pmDeleteFile->setEnabled(edEmailAnhang->count() > 0); });
    connect(edEmailAnhang, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmDeleteFiles->popup(edEmailAnhang->mapToGlobal(p)); });

    haupt->addWidget(new QLabel(Tr("zusätzliche Angaben"), paDaten));
    edEMailBody = named(new QTextEdit(paDaten), "edEMailBody");
    // Formatting is accepted in the editor but does not travel: Mail() and VersendeMAPI take the
    // plain text.
    edEMailBody->setAcceptRichText(true);
    haupt->addWidget(edEMailBody, 1);

    paStatus = named(new QLabel(paDaten), "paStatus");
    // Without this the label would not paint the palette's Window colour, by which SetzeStatus
    // shows the state.
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    paStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    haupt->addWidget(paStatus);
    SetzeStatus(0, QString());

    // One dialog object serves all calls, so it keeps the folder the user last went to;
    // sbAnhangAuswaehlenClick relies on that.
    opAnhang = named(new QFileDialog(this, Tr("Dateien auswählen")), "opAnhang");
    opAnhang->setFileMode(QFileDialog::ExistingFiles);
    opAnhang->setOption(QFileDialog::ReadOnly);
    opAnhang->setOption(QFileDialog::DontUseNativeDialog);
    opAnhang->setDefaultSuffix(QStringLiteral("hvc"));
    SetFileDialogFilter(*opAnhang, Tr("DROVANA-Container (*.hvc)") + QStringLiteral(";;") +
                                       Tr("Alle Dateien (*)"));

    // The three status panels of 450, 150 and 150 pixels.
    const QList<QLabel *> panels = StatusPanels();
    for (int i = 0; i < panels.size(); ++i)
        panels[i]->setFixedWidth(i == 0 ? 450 : 150);
    setMinimumSize(800, 572);
    resize(800, 572);
}

QStringList TfoEMailVersandSK::Anhaenge() const
{
    QStringList liste;
    for (int i = 0; i < edEmailAnhang->count(); ++i)
        liste << edEmailAnhang->item(i)->text();
    return liste;
}

// Replaces the whole list and refreshes the count. Duplicates are not filtered, so a file picked
// twice stands in the list twice.
void TfoEMailVersandSK::setList(const QStringList &liste)
{
    edEmailAnhang->clear();
    edEmailAnhang->addItems(liste);
    ZeigeAnzahlAnhaenge();
}

// The order matters. The record and the user come first because the subject and the list are built
// from them, and the errors are cleared before ZeigeEMailEinstellungen, which may add one about
// the missing server. Emptying m_versandt keeps paths of an earlier run from being filed with this
// one.
void TfoEMailVersandSK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    SetLoggedInUser(benutzer);
    m_einstellungen = e;
    m_versandt.clear();
    ClearFehler();
    ZeigeEMailEinstellungen();
    FuelleAnhangliste();
    setWindowTitle(
        ErsetzeEditionsname(e.Edition, Tr("DRO|VANA-WebClient eMail versenden [01061]")));
}

int TfoEMailVersandSK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    Vorbereiten(e, benutzer);
    return TfoAbsCustomSub::Execute();
}

// Chooses the dispatch way and overwrites the address fields and the subject with the record's
// values, so text typed there is lost when this runs again after the settings window. For SMTP a
// blank server name locks the send button and adds message 70; the mail program needs no server.
void TfoEMailVersandSK::ZeigeEMailEinstellungen()
{
    // 0 stands for the desktop's mail program; other values lead to SMTP.
    m_istMAPI = m_einstellungen.EMailTyp == 0;
    m_smtpServer = m_einstellungen.EMailServer;
    if (!m_istMAPI) {
        const bool server = !m_smtpServer.trimmed().isEmpty();
        bbSenden->setEnabled(server);
        if (!server)
            AddFehler(MessageTextSK(70));
    } else {
        bbSenden->setEnabled(true);
    }
    edEMailSender->setEnabled(!m_istMAPI);
    edEMailSender->setText(m_einstellungen.EMailAbsender);
    edEMailEmpfaenger->setText(m_einstellungen.EMailEmpfaenger);
    edEMailCC->setText(m_einstellungen.EMailKopieAn);
    edEMailBetreff->setText(Tr("DROVANA_VPN: DTCO-Dateien für Mandant %s")
                                .replace(QLatin1String("%s"), RecBenutzer.Benutzer));
    // With the mail program the user completes the mail in its own window.
    paEMailAllgemein->setVisible(!m_istMAPI);
}

// Clears the list first, so files added by hand go too. With a scope other than 0 or 1 the list
// stays empty and the user picks the files.
void TfoEMailVersandSK::FuelleAnhangliste()
{
    edEmailAnhang->clear();
    if (m_einstellungen.EMailUmfang == 0 || m_einstellungen.EMailUmfang == 1) {
        const readerkit::WaitCursor sanduhr;
        edEmailAnhang->addItems(AnhangslisteSK(m_einstellungen));
    }
    ZeigeAnzahlAnhaenge();
}

// Has to follow each change of the list, since no signal of the widget is connected to the count.
void TfoEMailVersandSK::ZeigeAnzahlAnhaenge()
{
    SetStatusText(Tr("%d Dateien angehängt")
                      .replace(QLatin1String("%d"), QString::number(edEmailAnhang->count())),
                  2);
    edEmailAnhang->setHorizontalScrollBarPolicy(
        edEmailAnhang->count() > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Colours the status line by `art`: 2 is cyan for work in progress, 9 is yellow on red for a
// failure. Other values give grey, so 0 and 1 look alike and differ just in the text passed.
void TfoEMailVersandSK::SetzeStatus(int art, const QString &text)
{
    QPalette p = paStatus->palette();
    QColor grund(Qt::lightGray), schrift(Qt::black);
    if (art == 2)
        grund = Qt::cyan;
    else if (art == 9) {
        grund = Qt::red;
        schrift = Qt::yellow;
    } else
        grund = QColor(0xC0, 0xC0, 0xC0);
    p.setColor(QPalette::Window, grund);
    p.setColor(QPalette::WindowText, schrift);
    paStatus->setPalette(p);
    paStatus->setText(text);
}

void TfoEMailVersandSK::bbEinstellungenClick()
{
    // The scope is remembered before the settings window runs. The list is refilled only if it
    // differs afterwards: a change from 0 to 1 reads the archive again, while 0 to 0 keeps files
    // added by hand.
    const int umfang = m_einstellungen.EMailUmfang;
    if (m_einstellungsfenster)
        m_einstellungsfenster(m_einstellungen, RecBenutzer);
    // Tenant number and text are taken over from the record before ZeigeEMailEinstellungen builds
    // the subject from RecBenutzer.
    TRecBenutzer user = RecBenutzer;
    user.Benutzer = MandantText(m_einstellungen.MandantNr);
    user.Mandant = m_einstellungen.MandantNr;
    SetLoggedInUser(user);
    ClearFehler();
    ZeigeEMailEinstellungen();
    if (m_einstellungen.EMailUmfang != umfang)
        FuelleAnhangliste();
}

void TfoEMailVersandSK::sbAnhangAuswaehlenClick()
{
    // The dialog starts in the archive folder until the user chose another one.
    if (!m_anhangOrdnerGewaehlt) {
        opAnhang->setDirectory(m_einstellungen.ArchivVerzeichnis);
        // Set before the dialog runs, so a cancelled first call counts as well and the next one
        // opens where the dialog was left.
        m_anhangOrdnerGewaehlt = true;
    }
    if (opAnhang->exec() != QDialog::Accepted)
        return;
    QStringList liste = Anhaenge();
    for (const QString &datei : opAnhang->selectedFiles())
        liste << QFileInfo(datei).absoluteFilePath();
    setList(liste);
}

void TfoEMailVersandSK::pmDeleteFileClick()
{
    // selectedItems() returns a list of its own, so deleting while looping is allowed; the
    // destructor of an item takes it out of the widget.
    for (QListWidgetItem *item : edEmailAnhang->selectedItems())
        delete item;
    ZeigeAnzahlAnhaenge();
}

void TfoEMailVersandSK::mmDeleteAllClick()
{
    if (ShowUserMessage(Tr("Dateiauswahl leeren ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    edEmailAnhang->clear();
    ZeigeAnzahlAnhaenge();
}

// Collects the errors instead of stopping at the first, so the user sees them together. It also
// fixes m_gepackt for the coming dispatch and must therefore run before Versende(), which disables
// the check box: read after that, the box would count as not ticked.
bool TfoEMailVersandSK::CheckPlausibilitaet()
{
    ClearFehler();
    m_gepackt = cbAnhaengeGepackt->isVisible() && cbAnhaengeGepackt->isEnabled() &&
                cbAnhaengeGepackt->isChecked();
    if (m_istMAPI) {
        // A packed dispatch hands over one archive, so the number of entries matters only without
        // packing: 255 pass, 256 are refused.
        if (!m_gepackt && edEmailAnhang->count() > MaxMAPI)
            AddFehler(MessageTextSK(115), cbAnhaengeGepackt);
        // Recipients and copies share the limit: 200 and 56 make 256 and are refused, although
        // each field alone would pass.
        if (countAddresses(edEMailEmpfaenger->text()) + countAddresses(edEMailCC->text()) > MaxMAPI)
            AddFehler(MessageTextSK(116), edEMailEmpfaenger);
    } else {
        if (m_smtpServer.trimmed().isEmpty())
            AddFehler(MessageTextSK(70));
        if (edEMailSender->text().trimmed().isEmpty())
            AddFehler(MessageTextSK(71), edEMailSender);
        if (edEMailEmpfaenger->text().trimmed().isEmpty())
            AddFehler(MessageTextSK(72), edEMailEmpfaenger);
        // The question appears only for an empty list. An answer other than yes becomes an error
        // and so stops the dispatch.
        if (edEmailAnhang->count() == 0 &&
            ShowUserMessage(Tr("ACHTUNG: Keine Dateien an die eMail angehängt !\n\neMail ohne "
                               "Anhang versenden ?"),
                            mtWarning, {mbYes, mbNo}) != mrYes)
            AddFehler(MessageTextSK(218));
    }
    return KeineFehler();
}

EMailSK TfoEMailVersandSK::Mail() const
{
    return EMailSK{edEMailSender->text(), edEMailEmpfaenger->text(), edEMailCC->text(),
                   edEMailBetreff->text(), edEMailBody->toPlainText()};
}

// An empty list needs no protocol and counts as success. Otherwise the protocol becomes an entry
// of the list and travels with the mail; if it cannot be written, false keeps bbSendenClick from
// sending.
bool TfoEMailVersandSK::SchreibeVersandprotokoll()
{
    QStringList liste = Anhaenge();
    if (liste.isEmpty())
        return true;
    const QString pfad =
        writeDispatchProtocol(m_einstellungen, Mail(), liste, RecBenutzer.Benutzer, jetzt());
    if (pfad.isEmpty()) {
        AddFehler(Tr("Ein-/Ausgabefehler: das Versandprotokoll kann nicht geschrieben werden"));
        return false;
    }
    setList(liste);
    return true;
}

void TfoEMailVersandSK::bbSendenClick()
{
    if (!CheckPlausibilitaet())
        return;
    if (!SchreibeVersandprotokoll())
        return;
    // Taken after the protocol was added and before the dispatch, which lets events run, so it
    // holds what the window listed when sending began.
    const QStringList liste = Anhaenge();
    // Only what a dispatch delivered is filed when the window closes.
    if (Versende()) {
        m_einstellungen.EMailGesendet = true;
        for (const QString &pfad : liste)
            if (!m_versandt.contains(pfad))
                m_versandt << pfad;
    }
    // Runs after a failed dispatch too. Otherwise the archive name that PackeAnhaenge appends
    // would stay in the text and the next dispatch would add another. A refused check or protocol
    // returns earlier and keeps the text.
    edEMailBody->clear();
}

bool TfoEMailVersandSK::Versende()
{
    const readerkit::WaitCursor sanduhr;
    // The earlier states are remembered and put back one by one, so a control that was already
    // disabled does not become enabled by a dispatch.
    const QList<QWidget *> sperren = {bbEinstellungen, bbSenden, bbClose, cbAnhaengeGepackt};
    QList<bool> vorher;
    for (QWidget *w : sperren) {
        vorher << w->isEnabled();
        w->setEnabled(false);
    }
    QApplication::processEvents();
    const bool ok = m_istMAPI ? VersendeMAPI() : VersendeSMTP();
    for (int i = 0; i < sperren.size(); ++i)
        sperren[i]->setEnabled(vorher[i]);
    return ok;
}

QString TfoEMailVersandSK::PackeAnhaenge()
{
    const QString zip = ZipnameSK(m_programmOrdner, jetzt());
    SetzeStatus(2, Tr("Anhänge werden gepackt ... "));
    QApplication::processEvents();
    // A relative entry names a file of the program folder.
    QStringList liste;
    for (const QString &pfad : Anhaenge())
        liste << (QFileInfo(pfad).isRelative() ? AddBackslash(m_programmOrdner) + pfad : pfad);
    const bool ok = PackeAnhaengeSK(liste, zip);
    SetzeStatus(0, QString());
    if (!ok)
        return QString();
    // Adds an empty line and the archive's name in angle brackets to the mail text. Both callers
    // read the text after packing, so the line is sent, while the protocol was written before it
    // existed.
    edEMailBody->append(QString());
    edEMailBody->append(QLatin1Char('<') + QFileInfo(zip).fileName() + QLatin1Char('>'));
    return zip;
}

bool TfoEMailVersandSK::VersendeMAPI()
{
    SetzeStatus(2, Tr("Nachricht wird versendet ... "));
    QApplication::processEvents();
    QString anhang;
    QString zip;
    const QStringList liste = Anhaenge();
    if (!liste.isEmpty()) {
        if (m_gepackt) {
            zip = PackeAnhaenge();
            anhang = zip;
        } else {
            // Unpacked files go over as one string with a semicolon after each: two entries become
            // "a.hvc;b.hvc;".
            for (const QString &pfad : liste)
                anhang += pfad + QLatin1Char(';');
        }
    }
    // When packing failed, -1 takes the place of a result and the mail program is not called, so
    // no mail goes out without its files. An empty list is no failure: the mail is handed over
    // without attachment.
    const int ergebnis =
        m_gepackt && !liste.isEmpty() && zip.isEmpty()
            ? -1
            : SendMailMAPI(edEMailBetreff->text(), edEMailBody->toPlainText(), anhang,
                           edEMailSender->text(), edEMailEmpfaenger->text(), edEMailCC->text());
    if (ergebnis != 0)
        SetzeStatus(9, Tr("Fehler beim Versenden der Nachricht") + QStringLiteral(" ( ") +
                           QString::number(ergebnis) + QLatin1Char(')'));
    else
        SetzeStatus(1, QString());
    // The mail program reads the archive after the hand-over: it goes when the window closes.
    if (!zip.isEmpty())
        m_mapiArchive << zip;
    return ergebnis == 0;
}

bool TfoEMailVersandSK::VersendeSMTP()
{
    SetzeStatus(2, Tr("Nachricht wird versendet ... "));
    QApplication::processEvents();
    const QStringList liste = Anhaenge();
    QString zip;
    if (!liste.isEmpty() && m_gepackt) {
        zip = PackeAnhaenge();
        if (zip.isEmpty()) {
            ShowUserMessageSK(74, mtError, {mbOK});
            SetzeStatus(9, Tr("Fehler beim Versenden der Nachricht"));
            return false;
        }
    }
    // Works on a copy, so that the server name noted by ZeigeEMailEinstellungen can be put in
    // without touching the window's record.
    TEinstellungen e = m_einstellungen;
    e.EMailServer = m_smtpServer;
    QString fehler;
    // An empty `zip` makes the entries go out singly. Mail() is called here, after packing, so
    // that the text includes the archive's name.
    const bool ok = VersendeSMTPSK(e, Mail(), liste, zip, fehler);
    if (ok) {
        SetzeStatus(1, Tr("Nachricht erfolgreich versandt"));
    } else {
        ShowUserMessageSK(74, mtError, {mbOK});
        if (!fehler.isEmpty())
            AddFehler(fehler);
        SetzeStatus(9, Tr("Fehler beim Versenden der Nachricht"));
    }
    // The dispatch has ended with success or failure, so the archive can go at once, unlike the
    // one handed to the mail program.
    if (!zip.isEmpty())
        QFile::remove(zip);
    return ok;
}

// Files an entry only if it was delivered and is still listed. If A, B and C were sent, then C was
// removed and D added, A and B are filed. Paths are compared as exact text, and protocols are left
// out.
void TfoEMailVersandSK::VerarbeiteGesendeteDateien()
{
    if (!m_einstellungen.EMailGesendet)
        return;
    // The containers still listed that a dispatch of this window delivered, in list order.
    QStringList liste;
    for (const QString &pfad : Anhaenge())
        if (m_versandt.contains(pfad) &&
            QFileInfo(pfad).suffix().compare(QLatin1String("LOG"), Qt::CaseInsensitive) != 0)
            liste << pfad;
    // Emptied before the filing, so a second close does not process the same files again.
    m_versandt.clear();
    if (liste.isEmpty())
        return;
    const readerkit::WaitCursor sanduhr;
    const int anzahl = VerarbeiteGesendeteDateienSK(liste, m_einstellungen.EMailVerzeichnis);
    if (anzahl > 0) {
        ShowUserMessage(Tr("%d Dateien ins EMail-Verzeichnis (Archiv) kopiert !")
                            .replace(QLatin1String("%d"), QString::number(anzahl)),
                        mtInformation, {mbOK});
        // With this count at 0, SchliessenFragen returns false for the record, so closing the main
        // window raises no question about files not copied.
        m_einstellungen.AnzahlGelesen = 0;
    } else {
        ShowUserMessage(Tr("ACHTUNG: Keine Dateien kopiert. Bitte prüfen, ob EMail-Verzeichnis "
                           "(SK_EMail) vorhanden ist !"),
                        mtWarning, {mbOK});
    }
    ZeigeAnzahlAnhaenge();
}

// The filing reads the list widget and may show a message. Clearing the archive list afterwards
// leaves the destructor nothing to remove.
void TfoEMailVersandSK::FormClose()
{
    TfoAbsCustomSub::FormClose();
    VerarbeiteGesendeteDateien();
    for (const QString &zip : std::as_const(m_mapiArchive))
        QFile::remove(zip);
    m_mapiArchive.clear();
}

void TfoEMailVersandSK::FormResize()
{
    TfoAbsCustomSub::FormResize();
    const QList<QLabel *> panels = StatusPanels();
    // The first panel takes the width the others leave: at 800 pixels, 800 - 150 - 150 - 8 = 492.
    // max() keeps it from going negative in a narrow window.
    if (panels.size() >= 3)
        panels[0]->setFixedWidth(
            std::max(0, width() - panels[1]->width() - panels[2]->width() - 8));
}

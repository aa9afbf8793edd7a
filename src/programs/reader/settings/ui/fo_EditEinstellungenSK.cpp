/*
 * Lets the user edit a private copy of the settings record and hands the result back through
 * Einstellungen(). Vorbereiten copies the record, lists the card readers and fills the controls;
 * the click handlers then grey out dependent fields, and saving checks the entries in a scratch
 * copy before nimm writes them into m_einstellungen. The enabled state of bbSpeichern doubles as
 * the mark for unsaved changes that mayClose reads, and m_laden keeps Geaendert quiet during
 * filling. The port test runs inside its click handler and shares m_suche and m_abbruch with
 * keyPressEvent, so that ESC can stop the search.
 */
#include "fo_EditEinstellungenSK.h"

#include "C1060C.h"
#include "fo_EditEinstellungenSK_logic.h"
#include "reader_window_sk.h"
#include "settings_logic.h"
#include "tu_hcomplib_text.h"
#include "un_CTCard.h"
#include "un_Fehlertexte.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"
#include "uprddtco.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using readerkit::named;
using readerkit::Tr;

namespace {

// The limit holds for set text as well as typed text: setText cuts a longer stored value to laenge
// characters.
QLineEdit *Text(QWidget *eltern, const char *name, int laenge)
{
    auto *edit = named(new QLineEdit(eltern), name);
    edit->setMaxLength(laenge);
    return edit;
}

// The range also clamps values set by code: with bis 9999, a stored 12000 shows as 9999.
QSpinBox *Zahl(QWidget *eltern, const char *name, int bis)
{
    auto *box = named(new QSpinBox(eltern), name);
    box->setRange(0, bis);
    return box;
}

// The order of the items matters, because fuelle and nimm use the index as the stored value; an
// item inserted in the middle would change what saved records mean.
QComboBox *Auswahl(QWidget *eltern, const char *name, std::initializer_list<const char *> items)
{
    auto *box = named(new QComboBox(eltern), name);
    for (const char *item : items)
        box->addItem(Tr(item));
    return box;
}

/** Enabled with the window colour, or disabled with the button face as its ground. */
void Schalte(QWidget *w, bool an)
{
    w->setEnabled(an);
    QPalette p = w->palette();
    // Both colours come from the application palette, not from the widget's own, so enabling
    // brings back the normal ground after any number of switches.
    p.setColor(QPalette::Base,
               QApplication::palette().color(an ? QPalette::Base : QPalette::Button));
    w->setPalette(p);
}

/** A port number (1 to 255) as the message parameter. */
QStringList Port(int port)
{
    return {QString::number(port)};
}

} // namespace

TfoEditEinstellungenSK::TfoEditEinstellungenSK(QWidget *parent) : ReaderWindowSK(parent)
{
    setObjectName(QStringLiteral("foEditEinstellungenSK"));
    baue();
}

TfoEditEinstellungenSK::~TfoEditEinstellungenSK() = default;

void TfoEditEinstellungenSK::baue()
{
    auto *haupt = new QVBoxLayout(paDaten);
    paEinstellungen = named(new QWidget(paDaten), "paEinstellungen");
    haupt->addWidget(paEinstellungen);
    auto *spalte = new QVBoxLayout(paEinstellungen);
    spalte->setContentsMargins(0, 0, 0, 0);
    const auto gruppe = [&](const char *name, const char *titel) {
        auto *g = named(new QGroupBox(Tr(titel), paEinstellungen), name);
        spalte->addWidget(g);
        return g;
    };

    QGroupBox *gbMandant = gruppe("gbMandant", "Mandant");
    auto *mandant = new QFormLayout(gbMandant);
    edMandantNr = Zahl(gbMandant, "edMandantNr", 9999);
    edMandantNr->setToolTip(Tr("Mandantennummer"));
    edMandantName = Text(gbMandant, "edMandantName", 30);
    edMandantName->setToolTip(Tr("Mandantenname/-bezeichnung"));
    mandant->addRow(Tr("Nummer"), edMandantNr);
    mandant->addRow(Tr("Name"), edMandantName);

    QGroupBox *gbDownloadkey = gruppe("gbDownloadkey", "Downloadkey");
    auto *key = new QFormLayout(gbDownloadkey);
    // With three entries, fuelle bounds DownloadkeyModus to 0..2; a fourth entry needs that upper
    // limit raised as well.
    cbDownloadkeyModus = Auswahl(gbDownloadkey, "cbDownloadkeyModus",
                                 {"Dateiname beibehalten", "Datei umbenennen", "Datei löschen"});
    key->addRow(Tr("nach Auslesen"), cbDownloadkeyModus);

    QGroupBox *gbServer = gruppe("gbServer", "DRO-VANA: AutoImport-Verzeichnis");
    auto *server = new QFormLayout(gbServer);
    cbServerKopieren = named(
        new QCheckBox(Tr("Ausgelesene Dateien in AutoImport-Verzeichnis von DRO-VANA kopieren"),
                      gbServer),
        "cbServerKopieren");
    edServerVerzeichnis = named(new THVerzeichnisEdit(gbServer), "edServerVerzeichnis");
    server->addRow(cbServerKopieren);
    server->addRow(Tr("Verzeichnis"), edServerVerzeichnis);

    QGroupBox *gbEMail = gruppe("gbEMail", "eMail-Versand");
    auto *mail = new QFormLayout(gbEMail);
    cbEMailVersand = named(new QCheckBox(Tr("Ausgelesene Dateien per eMail versenden"), gbEMail),
                           "cbEMailVersand");
    cbEMailUmfang = Auswahl(
        gbEMail, "cbEMailUmfang",
        {"Alle neuen Dateien", "Alle Dateien aus Archiv-Verzeichnis", "Dateien manuell auswählen"});
    // Index 1, the SMTP entry, is the value that EMailVersandClick, EMailTypChange and
    // checkReaderSettings test before the server name counts.
    cbEMailTyp = Auswahl(
        gbEMail, "cbEMailTyp",
        {"Versand über installiertes Emailprogramm", "Versand über vorhandenem SMTP-Emailserver"});
    edEMailServer = Text(gbEMail, "edEMailServer", 128);
    edEMailAbsender = Text(gbEMail, "edEMailAbsender", 128);
    edEMailEmpfaenger = Text(gbEMail, "edEMailEmpfaenger", 128);
    edEMailKopieAn = Text(gbEMail, "edEMailKopieAn", 128);
    mail->addRow(cbEMailVersand);
    mail->addRow(Tr("Umfang"), cbEMailUmfang);
    mail->addRow(Tr("Versand über"), cbEMailTyp);
    mail->addRow(Tr("Servername"), edEMailServer);
    mail->addRow(Tr("Absender"), edEMailAbsender);
    mail->addRow(Tr("Empfänger"), edEMailEmpfaenger);
    mail->addRow(Tr("Kopie an"), edEMailKopieAn);

    QGroupBox *gbFE = gruppe("gbFahrzeugeinheit", "Fahrzeugeinheit");
    auto *fe = new QFormLayout(gbFE);
    // Builds one port row and stores its spin box and button in the members through the reference
    // parameters. The tag tells bbFEPruefenClick which of the two fields to test.
    const auto portZeile = [&](QSpinBox *&feld, const char *name, QPushButton *&knopf,
                               const char *knopfName, int tag) {
        auto *zeile = new QHBoxLayout();
        feld = Zahl(gbFE, name, 999);
        knopf = named(new QPushButton(Tr("Fahrzeugeinheit prüfen"), gbFE), knopfName);
        // In a QDialog, Enter pressed in a field could otherwise trigger an auto-default button,
        // here a port test.
        knopf->setAutoDefault(false);
        // tag is captured by value because the click comes after baue has returned.
        connect(knopf, &QPushButton::clicked, this, [this, tag] { bbFEPruefenClick(tag); });
        zeile->addWidget(feld);
        zeile->addWidget(knopf);
        zeile->addStretch(1);
        return zeile;
    };
    fe->addRow(Tr("Anschluß an COM-Port"),
               portZeile(edFEPort, "edFEPort", bbFEPruefen1, "bbFEPruefen1", 1));
    cbSerienimportFunk = named(new QCheckBox(Tr("Serienimport Funk"), gbFE), "cbSerienimportFunk");
    cbSerienimportKfzNr =
        named(new QCheckBox(Tr("mit Kfz-Nr. prüfen"), gbFE), "cbSerienimportKfzNr");
    cbSerienimportAutomatisch =
        named(new QCheckBox(Tr("Automatisch starten"), gbFE), "cbSerienimportAutomatisch");
    fe->addRow(cbSerienimportFunk);
    fe->addRow(cbSerienimportKfzNr);
    fe->addRow(cbSerienimportAutomatisch);
    fe->addRow(Tr("Anschluß an USB-Port"), portZeile(edSerienimportUSBPort, "edSerienimportUSBPort",
                                                     bbFEPruefen2, "bbFEPruefen2", 2));
    laPruefStatus = named(new QLabel(gbFE), "laPruefStatus");
    fe->addRow(laPruefStatus);

    QGroupBox *gbKartenleser = gruppe("gbKartenleser", "Kartenleser");
    auto *leser = new QFormLayout(gbKartenleser);
    cbKartenleser = named(new QComboBox(gbKartenleser), "cbKartenleser");
    leser->addRow(Tr("Kartenleser"), cbKartenleser);
    spalte->addStretch(1);

    bbSpeichern = named(new QPushButton(Tr("S&peichern"), SpeedPanel), "bbSpeichern");
    bbSpeichern->setAutoDefault(false);
    if (auto *speed = qobject_cast<QHBoxLayout *>(SpeedPanel->layout()))
        speed->insertWidget(1, bbSpeichern);
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoEditEinstellungenSK::bbSpeichernClick);
    bbClose->setToolTip(Tr("Fenster schließen"));

    // setChecked does not emit clicked, so fuelle has to call the three checkbox handlers itself.
    connect(cbServerKopieren, &QCheckBox::clicked, this,
            &TfoEditEinstellungenSK::ServerKopierenClick);
    connect(cbEMailVersand, &QCheckBox::clicked, this, &TfoEditEinstellungenSK::EMailVersandClick);
    connect(cbEMailTyp, &QComboBox::currentIndexChanged, this,
            &TfoEditEinstellungenSK::EMailTypChange);
    connect(cbSerienimportFunk, &QCheckBox::clicked, this,
            &TfoEditEinstellungenSK::SerienimportFunkClick);
    // The loops pick up the inputs by type, so a control of these types added to a group above is
    // tracked too, provided it is created before this point.
    for (QCheckBox *box : paEinstellungen->findChildren<QCheckBox *>())
        connect(box, &QCheckBox::clicked, this, &TfoEditEinstellungenSK::Geaendert);
    for (QComboBox *box : paEinstellungen->findChildren<QComboBox *>())
        connect(box, &QComboBox::currentIndexChanged, this, &TfoEditEinstellungenSK::Geaendert);
    for (QSpinBox *box : paEinstellungen->findChildren<QSpinBox *>())
        connect(box, &QSpinBox::valueChanged, this, &TfoEditEinstellungenSK::Geaendert);
    // A spin box contains a QLineEdit of its own, which findChildren also returns; it is left out
    // because valueChanged already reports that box.
    for (QLineEdit *edit : paEinstellungen->findChildren<QLineEdit *>())
        if (!qobject_cast<QAbstractSpinBox *>(edit->parent()))
            connect(edit, &QLineEdit::textChanged, this, &TfoEditEinstellungenSK::Geaendert);
}

// Lists the names of the card readers. m_karte is created on the first call and reused later; if
// the card layer does not become active, the list stays empty.
void TfoEditEinstellungenSK::fuelleKartenleser()
{
    cbKartenleser->clear();
    if (!m_karte)
        m_karte = std::make_unique<TCTCard>();
    // The card layer is switched off again in every case, so no context stays open.
    m_karte->SetActive(true);
    const QStringList leser = m_karte->Active() ? m_karte->ReaderList() : QStringList();
    m_karte->SetActive(false);
    cbKartenleser->addItems(leser);
    // A provisional choice, which fuelle replaces with the stored reader when the list holds it.
    if (!leser.isEmpty())
        cbKartenleser->setCurrentIndex(0);
}

void TfoEditEinstellungenSK::Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    ClearFehler();
    SetLoggedInUser(benutzer);
    m_einstellungen = e;
    // Set before the reader list is touched, because clearing and filling a combo box can emit
    // currentIndexChanged, which is connected to Geaendert.
    m_laden = true;
    // The readers must be listed before fuelle runs, since it looks for the stored name among the
    // items.
    fuelleKartenleser();
    fuelle();
    m_laden = false;
    setWindowTitle(ErsetzeEditionsname(m_einstellungen.Edition,
                                       Tr("DRO|VANA-WebClient Verwaltung Einstellungen [05010]")));
    // Save starts enabled, so mayClose asks its question even before the first edit.
    bbSpeichern->setEnabled(true);
    adjustSize();
}

int TfoEditEinstellungenSK::Execute(const TEinstellungen &e, const TRecBenutzer &benutzer)
{
    Vorbereiten(e, benutzer);
    return TfoAbsCustomSub::Execute();
}

// Counterpart of nimm: a setting added here must be added there too, or its edits are not taken
// over.
void TfoEditEinstellungenSK::fuelle()
{
    const TEinstellungen &e = m_einstellungen;
    edMandantNr->setValue(e.MandantNr);
    edMandantName->setText(e.MandantName);
    // An index outside the list would leave the box without a selection, and nimm would then store
    // -1. The bounds turn a stored 7 into 2 and a stored -1 into 0.
    cbDownloadkeyModus->setCurrentIndex(qBound(0, e.DownloadkeyModus, 2));
    cbServerKopieren->setChecked(e.ServerKopieren == 1);
    edServerVerzeichnis->SetVerzeichnisName(e.ServerVerzeichnis);
    cbEMailVersand->setChecked(e.EMailVersand == 1);
    cbEMailUmfang->setCurrentIndex(qBound(0, e.EMailUmfang, 2));
    cbEMailTyp->setCurrentIndex(qBound(0, e.EMailTyp, 1));
    edEMailServer->setText(e.EMailServer);
    edEMailAbsender->setText(e.EMailAbsender);
    edEMailEmpfaenger->setText(e.EMailEmpfaenger);
    edEMailKopieAn->setText(e.EMailKopieAn);
    edFEPort->setValue(e.FEPort);
    cbSerienimportFunk->setChecked(e.SerienimportFunk);
    cbSerienimportKfzNr->setChecked(e.SerienimportKfzNr);
    cbSerienimportAutomatisch->setChecked(e.SerienimportAutomatisch);
    edSerienimportUSBPort->setValue(e.SerienimportUSBPort);
    // A stored name that is no longer listed falls back to the first reader: with A and B in the
    // box, a stored C selects A. With an empty box nothing is selected.
    const QString leser = chooseCardReader(
        [this] {
            QStringList l;
            for (int i = 0; i < cbKartenleser->count(); ++i)
                l << cbKartenleser->itemText(i);
            return l;
        }(),
        e.KartenleserTyp);
    cbKartenleser->setCurrentIndex(cbKartenleser->findText(leser));
    ServerKopierenClick();
    EMailVersandClick();
    SerienimportFunkClick();
}

// Overwrites just the members that have a control and leaves the rest of e, such as Edition, as it
// was. Callers therefore pass a record that is already filled.
void TfoEditEinstellungenSK::nimm(TEinstellungen &e) const
{
    e.MandantNr = edMandantNr->value();
    e.MandantName = edMandantName->text();
    e.DownloadkeyModus = cbDownloadkeyModus->currentIndex();
    e.ServerKopieren = cbServerKopieren->isChecked() ? 1 : 0;
    e.ServerVerzeichnis = edServerVerzeichnis->VerzeichnisName();
    e.EMailVersand = cbEMailVersand->isChecked() ? 1 : 0;
    e.EMailUmfang = cbEMailUmfang->currentIndex();
    e.EMailTyp = cbEMailTyp->currentIndex();
    e.EMailServer = edEMailServer->text();
    e.EMailAbsender = edEMailAbsender->text();
    e.EMailEmpfaenger = edEMailEmpfaenger->text();
    e.EMailKopieAn = edEMailKopieAn->text();
    e.FEPort = edFEPort->value();
    e.SerienimportFunk = cbSerienimportFunk->isChecked();
    e.SerienimportKfzNr = cbSerienimportKfzNr->isChecked();
    e.SerienimportAutomatisch = cbSerienimportAutomatisch->isChecked();
    e.SerienimportUSBPort = edSerienimportUSBPort->value();
    e.KartenleserTyp = cbKartenleser->currentText();
}

void TfoEditEinstellungenSK::Geaendert()
{
    if (!m_laden)
        bbSpeichern->setEnabled(true);
}

void TfoEditEinstellungenSK::ServerKopierenClick()
{
    Schalte(edServerVerzeichnis, cbServerKopieren->isChecked());
    Geaendert();
}

void TfoEditEinstellungenSK::EMailVersandClick()
{
    const bool an = cbEMailVersand->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{cbEMailUmfang, cbEMailTyp, edEMailAbsender,
                                                       edEMailEmpfaenger, edEMailKopieAn})
        Schalte(w, an);
    // The server name depends on two controls: with dispatch ticked and type 0, the five fields
    // above are enabled and this one is not.
    Schalte(edEMailServer, an && cbEMailTyp->currentIndex() == 1);
    Geaendert();
}

// The condition must stay the same as in EMailVersandClick, since either control can change last.
void TfoEditEinstellungenSK::EMailTypChange()
{
    Schalte(edEMailServer, cbEMailVersand->isChecked() && cbEMailTyp->currentIndex() == 1);
    Geaendert();
}

void TfoEditEinstellungenSK::SerienimportFunkClick()
{
    const bool an = cbSerienimportFunk->isChecked();
    cbSerienimportKfzNr->setEnabled(an);
    cbSerienimportAutomatisch->setEnabled(an);
    Schalte(edSerienimportUSBPort, an);
    bbFEPruefen2->setEnabled(an);
    // The tick is removed, not just greyed out, so that nimm stores false for the vehicle number
    // check while radio import is off.
    if (!an)
        cbSerienimportKfzNr->setChecked(false);
    Geaendert();
}

bool TfoEditEinstellungenSK::CheckPlausibilitaet()
{
    ClearFehler();
    // Working on a copy leaves m_einstellungen, and so the result of Einstellungen(), untouched
    // when the check fails.
    TEinstellungen e = m_einstellungen;
    nimm(e);
    for (const EinstellungFehlerSK &f : checkReaderSettings(e)) {
        // The recipient is the fallback, so a new EinstellungFeldSK value needs a branch of its
        // own here or its finding would point to that field.
        QWidget *feld = f.Feld == EinstellungFeldSK::ServerVerzeichnis ? edServerVerzeichnis
                        : f.Feld == EinstellungFeldSK::EMailServer     ? edEMailServer
                        : f.Feld == EinstellungFeldSK::EMailAbsender   ? edEMailAbsender
                                                                       : edEMailEmpfaenger;
        AddFehler(f.Text, feld);
    }
    if (!KeineFehler()) {
        // The findings were added in the order of the check, so the focus goes to the first one.
        FocusControl(FehlerControl(0));
        return false;
    }
    return true;
}

void TfoEditEinstellungenSK::bbSpeichernClick()
{
    if (!CheckPlausibilitaet())
        return;
    nimm(m_einstellungen);
    // From here on mayClose agrees without a question, as the entries have been taken.
    bbSpeichern->setEnabled(false);
    done(QDialog::Accepted);
}

// Tests the port in the chosen field and, if no unit answers and the user agrees, lets findVuPort
// search. The inputs are locked meanwhile because the search processes events. There is no early
// return, so the unlocking steps at the end are reached on each branch. Message 36 also follows
// when the user declines the search.
bool TfoEditEinstellungenSK::bbFEPruefenClick(int tag)
{
    QSpinBox *feld = tag == 2 ? edSerienimportUSBPort : edFEPort;
    ClearFehler();
    laPruefStatus->clear();
    // Clears a cancel left over from an earlier search, which would make the next one stop at its
    // first callback.
    m_abbruch = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbClose->setEnabled(false);
    paEinstellungen->setEnabled(false);
    bbFEPruefen1->setEnabled(false);
    bbFEPruefen2->setEnabled(false);
    SetStatusText(Tr("Anschluß wird geprüft! Bitte warten ..."));
    bool gefunden = false;
    {
        // The extra block ends the reader's lifetime before the controls are enabled again.
        TDTCOReader reader;
        const int port = feld->value();
        gefunden = checkVuPort(reader, port);
        if (gefunden) {
            Geaendert();
            // Override cursors form a stack: the wait cursor is popped for the message and pushed
            // again afterwards, so that the restore at the end still has its match.
            QApplication::restoreOverrideCursor();
            ShowUserMessageSK(107, mtInformation, {mbOK}, Port(port));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (ShowUserMessageSK(108, mtConfirmation, {mbYes, mbNo}, Port(port)) == mrYes) {
            m_suche = true;
            const int gefundenAn = findVuPort(reader, [this](int p) {
                if (!m_abbruch)
                    laPruefStatus->setText(FillMessage(Tr("Port %d wird geprüft"), Port(p)) +
                                           QStringLiteral("  ") + Tr("<ESC> = Abbruch"));
                // The search holds up the normal event loop, so ESC reaches keyPressEvent only
                // through this call. It may set m_abbruch, which is why the flag is read again for
                // the return value.
                QApplication::processEvents();
                return !m_abbruch;
            });
            m_suche = false;
            if (gefundenAn > 0) {
                gefunden = true;
                QApplication::restoreOverrideCursor();
                // With 3 in the field and a unit found at 5, Yes writes 5. No, or a hit at 3,
                // leaves the field alone, yet the method still returns true.
                if (ShowUserMessageSK(35, mtConfirmation, {mbYes, mbNo}, Port(gefundenAn)) ==
                        mrYes &&
                    gefundenAn != feld->value()) {
                    feld->setValue(gefundenAn);
                    Geaendert();
                }
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
            laPruefStatus->clear();
        }
    }
    SetStatusText(QString());
    bbClose->setEnabled(true);
    bbFEPruefen1->setEnabled(true);
    // This button also depends on the radio tick, as in SerienimportFunkClick, so it is not simply
    // switched on.
    bbFEPruefen2->setEnabled(cbSerienimportFunk->isChecked());
    paEinstellungen->setEnabled(true);
    QApplication::restoreOverrideCursor();
    if (!gefunden)
        ShowUserMessageSK(36, mtError, {mbOK});
    return gefunden;
}

// Takes ESC for itself only while the search runs, and then just sets the flag that the search
// callback returns; other keys go to the base class.
void TfoEditEinstellungenSK::keyPressEvent(QKeyEvent *event)
{
    if (m_suche && event->key() == Qt::Key_Escape) {
        m_abbruch = true;
        laPruefStatus->setText(Tr("Verarbeitung wird abgebrochen - bitte warten ..."));
        event->accept();
        return;
    }
    TfoAbsCustomSub::keyPressEvent(event);
}

// The question appears only while Save is enabled, and anything but Yes keeps the window open.
bool TfoEditEinstellungenSK::mayClose()
{
    return !bbSpeichern->isEnabled() ||
           ShowUserMessageSK(27, mtConfirmation, {mbNo, mbYes}) == mrYes;
}

/*
 * Lists the tenants and edits one of them in a dialog. The overview turns its search field and
 * sorting into SQL, and oeffnen() runs the dialog in a mode; if the dialog reports Gespeichert,
 * the list is read again. In the dialog the record travels from the table into the controls and
 * back through m_tabelle->Rec. ZeigeModus() has to come first, because it creates m_tabelle.
 * ZeigeSatz() also remembers the values as read, and PruefeSatz() and UpdateSatz() later compare
 * with them.
 */
#include "fo_MandantUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditMandant_logic.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Decodes the literal as UTF-8 before the lookup, so that umlauts match the source text.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// A connection handed in wins; without one, the connection registered under the name "dbHVABS" is
// looked up.
THvbConnection *DbVerbindung(THvbConnection *connection)
{
    return connection ? connection : THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}

} // namespace

// Builds the two pages of the dialog. Input reports itself through SatzGeaendert(), and the helper
// lambdas below make that connection for the text and number fields.
TfoEditMandant::TfoEditMandant(QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSubEdit(parent), m_connection(DbVerbindung(connection))
{
    setObjectName(QStringLiteral("foEditMandant"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Mandant [05031]"));
    CaptionStart = windowTitle();
    edMandant = new QSpinBox(paSatzKopf);
    edMandant->setObjectName(QStringLiteral("edMandant"));
    // 0 is allowed as "not entered yet": NeuerSatz() starts with it and PruefeSatz() refuses it
    // for a new tenant.
    edMandant->setRange(0, 9999);
    // The record header has its layout (the record ID); the tenant number joins it.
    if (auto *kopf = qobject_cast<QBoxLayout *>(paSatzKopf->layout())) {
        kopf->addWidget(new QLabel(Tr("Mandant"), paSatzKopf));
        kopf->addWidget(edMandant);
    }
    // Fires on Enter or when the field loses focus, so the directory is not proposed anew for
    // every digit typed.
    connect(edMandant, &QSpinBox::editingFinished, this, [this] { edMandantExit(); });

    auto *seiten = new QTabWidget(paSatzDaten);
    seiten->setObjectName(QStringLiteral("rcSeiten"));
    (new QVBoxLayout(paSatzDaten))->addWidget(seiten);
    auto *allgemein = new QWidget(seiten);
    auto *web = new QWidget(seiten);
    seiten->addTab(allgemein, Tr("Allgemein"));
    seiten->addTab(web, Tr("Sicherung DROVANA/Web"));
    auto *form = new QFormLayout(allgemein);
    const auto text = [this](QWidget *seite, const char *name, int laenge) {
        auto *e = new QLineEdit(seite);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(laenge);
        // textEdited reports only typing by the user, not setText(); filling the fields in
        // ZeigeSatz() therefore does not mark the record as changed through them.
        connect(e, &QLineEdit::textEdited, this, [this] { SatzGeaendert(); });
        return e;
    };
    const auto zahl = [this](QWidget *seite, const char *name) {
        auto *s = new QSpinBox(seite);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, 9999);
        // Unlike textEdited, valueChanged is also emitted when code sets a different value.
        connect(s, &QSpinBox::valueChanged, this, [this] { SatzGeaendert(); });
        return s;
    };
    edName = text(allgemein, "edName", 50);
    edStrasse = text(allgemein, "edStrasse", 50);
    edLand = text(allgemein, "edLand", 3);
    edPLZ = text(allgemein, "edPLZ", 8);
    edOrt = text(allgemein, "edOrt", 50);
    edTel = text(allgemein, "edTel", 30);
    edFax = text(allgemein, "edFax", 30);
    edEMail = text(allgemein, "edEMail", 50);
    edArchivVerzeichnis = text(allgemein, "edArchivVerzeichnis", 128);
    // The position 0 to 3 identifies a mask throughout the dialog: the titles, MaskenHinweis(),
    // sbFormatClick() and the record fields in ZeigeSatz() and UebernehmeSatz() follow this order.
    static const char *const masken[] = {"edDateimaske_FEDownload", "edDateimaske_FEKartendownload",
                                         "edDateimaske_Kartenleser",
                                         "edDateimaske_FEDownload_SDatei"};
    static const char *const maskenTitel[] = {"Fahrzeugdaten aus der FE", "Kartendaten aus der FE",
                                              "Kartendaten vom Kartenleser", "S-Dateien"};
    for (int i = 0; i < 4; ++i) {
        edDateimaske[std::size_t(i)] = text(allgemein, masken[i], 255);
        // textChanged is used here, not textEdited, so that the sample in the tooltip also follows
        // masks put in by a format button or by ZeigeSatz().
        connect(edDateimaske[std::size_t(i)], &QLineEdit::textChanged, this,
                [this, i] { edDateimaske[std::size_t(i)]->setToolTip(MaskenHinweis(i)); });
    }
    edIntervalFE = zahl(allgemein, "edIntervalFE");
    edIntervalFK = zahl(allgemein, "edIntervalFK");
    edAufbewahrungsfrist = zahl(allgemein, "edAufbewahrungsfrist");
    cbPublicKartenstamm = new QCheckBox(
        Tr("öffentlicher Kartenstamm (der Kartenstamm steht allen Mandanten zur Verfügung)"),
        allgemein);
    cbPublicKartenstamm->setObjectName(QStringLiteral("cbPublicKartenstamm"));
    edIdentKennung = text(allgemein, "edIdentKennung", 13);
    form->addRow(Tr("Name"), edName);
    form->addRow(Tr("Straße"), edStrasse);
    auto *lpo = new QHBoxLayout;
    lpo->addWidget(edLand);
    lpo->addWidget(edPLZ);
    lpo->addWidget(edOrt, 1);
    form->addRow(Tr("Land/PLZ/Ort"), lpo);
    form->addRow(Tr("Telefon"), edTel);
    form->addRow(Tr("Telefax"), edFax);
    form->addRow(Tr("Email-Adresse"), edEMail);
    form->addRow(Tr("Verzeichnis für Archivdateien"), edArchivVerzeichnis);
    for (int i = 0; i < 4; ++i)
        form->addRow(Tr(maskenTitel[i]), edDateimaske[std::size_t(i)]);
    auto *knoepfe = new QHBoxLayout;
    static const char *const saetze[] = {"sbFormatEUR", "sbFormatF", "sbFormatE"};
    for (int s = 0; s < 3; ++s) {
        auto *b = new QToolButton(allgemein);
        b->setObjectName(QString::fromLatin1(saetze[s]));
        // Drops the 8 characters of "sbFormat", so "sbFormatEUR" yields the caption "EUR". A new
        // button name needs the same prefix.
        b->setText(QString::fromLatin1(saetze[s]).mid(8));
        // The loop index is the number of the mask set given to MaskenSatz(), so the order of the
        // names above matters.
        connect(b, &QToolButton::clicked, this, [this, s] { sbFormatClick(s); });
        knoepfe->addWidget(b);
    }
    form->addRow(QString(), knoepfe);
    form->addRow(Tr("Fahrzeugeinheiten"), edIntervalFE);
    form->addRow(Tr("Fahrerkarten"), edIntervalFK);
    form->addRow(Tr("Aufbewahrungsfrist"), edAufbewahrungsfrist);
    form->addRow(QString(), cbPublicKartenstamm);
    form->addRow(Tr("Unternehmer-Nr."), edIdentKennung);
    connect(cbPublicKartenstamm, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });

    auto *webForm = new QFormLayout(web);
    cbWebBackup = new QCheckBox(Tr("Archivdaten-Sicherung ins Internet"), web);
    cbWebBackup->setObjectName(QStringLiteral("cbWebBackup"));
    cbWebProtokoll = new QComboBox(web);
    cbWebProtokoll->setObjectName(QStringLiteral("cbWebProtokoll"));
    // The index is what the record stores: 0 for https, 1 for http.
    cbWebProtokoll->addItems({QStringLiteral("https"), QStringLiteral("http")});
    edWebUser = text(web, "edWebUser", 100);
    edWebPasswort = text(web, "edWebPasswort", 100);
    edWebPasswort->setEchoMode(QLineEdit::Password);
    edWebURL = text(web, "edWebURL", 255);
    edWebSubURL = text(web, "edWebSubURL", 255);
    // zahl() has set the range to 0 to 9999; this replaces it with the upper limit the field
    // needs.
    const auto webZahl = [&zahl, web](const char *name, int bis) {
        QSpinBox *e = zahl(web, name);
        e->setRange(0, bis);
        return e;
    };
    edWebMandant = webZahl("edWebMandant", 99999999);
    // With a minimum of 1, a stored 0 is shown as 1 and would be saved as 1.
    edWebMandant->setMinimum(1);
    edWebPort = webZahl("edWebPort", 65535);
    auto *proxyIP = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // The temporary name lives until the end of this statement, which is enough because zahl()
        // copies it into a QString.
        edWebProxyIPAdresse[std::size_t(i)] =
            webZahl(QStringLiteral("edWebProxyIPAdresse%1").arg(i + 1).toLatin1().constData(), 255);
        proxyIP->addWidget(edWebProxyIPAdresse[std::size_t(i)]);
    }
    edWebProxyPort = webZahl("edWebProxyPort", 65535);
    edWebProxyUser = text(web, "edWebProxyUser", 100);
    edWebProxyPasswort = text(web, "edWebProxyPasswort", 100);
    edWebProxyPasswort->setEchoMode(QLineEdit::Password);
    bbVerbindungstest = new QPushButton(Tr("Verbindungstest"), web);
    bbVerbindungstest->setObjectName(QStringLiteral("bbVerbindungstest"));
    // The connection test belongs to the web backup's own window; it stays off here.
    bbVerbindungstest->setEnabled(false);
    webForm->addRow(QString(), cbWebBackup);
    webForm->addRow(Tr("Protokoll"), cbWebProtokoll);
    webForm->addRow(Tr("Benutzer"), edWebUser);
    webForm->addRow(Tr("Passwort"), edWebPasswort);
    webForm->addRow(Tr("URL"), edWebURL);
    webForm->addRow(Tr("Sub-URL"), edWebSubURL);
    webForm->addRow(Tr("Port"), edWebPort);
    webForm->addRow(Tr("Mandant"), edWebMandant);
    webForm->addRow(Tr("IP-Adresse"), proxyIP);
    webForm->addRow(Tr("Port"), edWebProxyPort);
    webForm->addRow(Tr("Benutzer"), edWebProxyUser);
    webForm->addRow(Tr("Passwort"), edWebProxyPasswort);
    webForm->addRow(QString(), bbVerbindungstest);
    connect(cbWebBackup, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });
    // activated comes only from a choice by the user, so showing a record keeps its stored port. A
    // record with http and port 8080 still shows 8080, while choosing a protocol, even the same
    // one again, puts in the default port.
    connect(cbWebProtokoll, &QComboBox::activated, this, [this](int index) {
        // "https" talks on port 443, "http" on 80.
        edWebPort->setValue(index == 1 ? 80 : 443);
        SatzGeaendert();
    });
}

TfoEditMandant::~TfoEditMandant() = default;

// Builds the sample from what the controls show now, not from the record, so unsaved input is
// already reflected. `feld` is the mask's position, 0 to 3.
QString TfoEditMandant::MaskenHinweis(int feld) const
{
    return MaskenBeispiel(edDateimaske[std::size_t(feld)]->text(), feld,
                          ExpandArchivPfad(edArchivVerzeichnis->text()), edMandant->value(), Now());
}

// Puts one complete set of masks into the four fields and overwrites what was typed there.
void TfoEditMandant::sbFormatClick(int satz)
{
    const MandantMasken m = MaskenSatz(satz);
    const QString *werte[] = {&m.FEDownload, &m.FEKartendownload, &m.Kartenleser,
                              &m.FEDownloadSDatei};
    for (int i = 0; i < 4; ++i)
        edDateimaske[std::size_t(i)]->setText(*werte[i]);
    // setText() does not emit textEdited, so the change has to be reported by hand.
    SatzGeaendert();
}

// Proposes the directory that belongs to the number, for a new tenant only. Leaving the number
// field again replaces a directory typed meanwhile. For an existing tenant it stays untouched,
// since UpdateSatz() treats a different directory as a move of the archive files.
void TfoEditMandant::edMandantExit()
{
    if (Modus == smNew)
        edArchivVerzeichnis->setText(StandardArchivVerzeichnis(edMandant->value()));
}

void TfoEditMandant::ZeigeModus()
{
    // Created once and kept for later showings; it has to exist before the base class goes on,
    // because the record methods use it without a check.
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuMandant>(m_connection);
    TfoAbsCustomSubEdit::ZeigeModus();
    if (Modus == smEdit)
        edName->setFocus();
    else if (Modus == smNew)
        edMandant->setFocus();
}

// Starts a new tenant from the table's default values, but without number and name.
void TfoEditMandant::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_tabelle->SetzeStandardwerte();
    m_tabelle->Rec.Mandant = 0;
    m_tabelle->Rec.Name.clear();
    ZeigeSatz();
    // Comes after ZeigeSatz(), which would otherwise fill the directory and masks from the record
    // again. The directory stays empty until a number is entered; the masks start with set 0, the
    // one behind the "EUR" button.
    edArchivVerzeichnis->clear();
    sbFormatClick(0);
}

void TfoEditMandant::LeseSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->ReadSatz();
}

// Fills the controls from the record, without surrounding blanks in the texts, and notes the
// values needed for later comparison.
void TfoEditMandant::ZeigeSatz()
{
    const TRecMandant &r = m_tabelle->Rec;
    edMandant->setValue(r.Mandant);
    const std::pair<QLineEdit *, const QString *> felder[] = {
        {edName, &r.Name},
        {edStrasse, &r.Strasse},
        {edLand, &r.Land},
        {edPLZ, &r.PLZ},
        {edOrt, &r.Ort},
        {edTel, &r.Tel},
        {edFax, &r.Fax},
        {edEMail, &r.Email},
        {edIdentKennung, &r.IdentKennung},
        {edWebUser, &r.WebUser},
        {edWebPasswort, &r.WebPasswort},
        {edWebURL, &r.WebURL},
        {edWebSubURL, &r.WebSubURL},
        {edWebProxyUser, &r.WebProxyUser},
        {edWebProxyPasswort, &r.WebProxyPasswort},
        {edArchivVerzeichnis, &r.ArchivVerzeichnis},
        {edDateimaske[0], &r.Dateimaske_FEDownload},
        {edDateimaske[1], &r.Dateimaske_FEKartenDownload},
        {edDateimaske[2], &r.Dateimaske_KartenLeser},
        {edDateimaske[3], &r.Dateimaske_FEDownload_SDatei}};
    for (const auto &[edit, wert] : felder)
        edit->setText(wert->trimmed());
    edIntervalFE->setValue(r.IntervalFE);
    edIntervalFK->setValue(r.IntervalFK);
    edAufbewahrungsfrist->setValue(r.Aufbewahrungsfrist);
    cbPublicKartenstamm->setChecked(r.PublicKartenstamm != 0);
    cbWebBackup->setChecked(r.WebBackup != 0);
    // Any stored value other than 1 is shown as https.
    cbWebProtokoll->setCurrentIndex(r.WebProtokoll == 1 ? 1 : 0);
    edWebMandant->setValue(r.WebMandant);
    edWebPort->setValue(r.WebPort);
    edWebProxyPort->setValue(r.WebProxyPort);
    const QStringList ip = r.WebProxyIPAdresse.trimmed().split(QLatin1Char('.'));
    // Only an address of exactly four parts is taken over. An empty or incomplete one shows four
    // zeros, and a part that is not a number becomes 0.
    for (int i = 0; i < 4; ++i)
        edWebProxyIPAdresse[std::size_t(i)]->setValue(ip.size() == 4 ? ip[i].toInt() : 0);
    // Kept apart from the record because UebernehmeSatz() overwrites the fields there; without
    // these copies a new directory, a switched card setting or a change made elsewhere could not
    // be recognised.
    m_archivGelesen = r.ArchivVerzeichnis;
    m_publicGelesen = r.PublicKartenstamm;
    m_updGelesen = r.UpdDatum;
}

// Copies the controls back into the record and stamps it. Number and texts are taken over even if
// they are invalid; judging them is the task of PruefeSatz().
void TfoEditMandant::UebernehmeSatz()
{
    TRecMandant &r = m_tabelle->Rec;
    r.Mandant = edMandant->value();
    QString *felder[] = {&r.Name,
                         &r.Strasse,
                         &r.Land,
                         &r.PLZ,
                         &r.Ort,
                         &r.Tel,
                         &r.Fax,
                         &r.Email,
                         &r.IdentKennung,
                         &r.WebUser,
                         &r.WebPasswort,
                         &r.WebURL,
                         &r.WebSubURL,
                         &r.WebProxyUser,
                         &r.WebProxyPasswort,
                         &r.ArchivVerzeichnis,
                         &r.Dateimaske_FEDownload,
                         &r.Dateimaske_FEKartenDownload,
                         &r.Dateimaske_KartenLeser,
                         &r.Dateimaske_FEDownload_SDatei};
    // Runs parallel to `felder`: position i of one belongs to position i of the other. A new field
    // has to go into both at the same place, or texts end up in the wrong columns.
    QLineEdit *edits[] = {edName,
                          edStrasse,
                          edLand,
                          edPLZ,
                          edOrt,
                          edTel,
                          edFax,
                          edEMail,
                          edIdentKennung,
                          edWebUser,
                          edWebPasswort,
                          edWebURL,
                          edWebSubURL,
                          edWebProxyUser,
                          edWebProxyPasswort,
                          edArchivVerzeichnis,
                          edDateimaske[0],
                          edDateimaske[1],
                          edDateimaske[2],
                          edDateimaske[3]};
    for (int i = 0; i < int(std::size(felder)); ++i)
        *felder[i] = edits[i]->text();
    // The flag is derived, not entered: it is 1 as soon as the company number holds more than
    // blanks.
    r.KZIdent = r.IdentKennung.trimmed().isEmpty() ? 0 : 1;
    r.IntervalFE = edIntervalFE->value();
    r.IntervalFK = edIntervalFK->value();
    r.Aufbewahrungsfrist = edAufbewahrungsfrist->value();
    r.PublicKartenstamm = cbPublicKartenstamm->isChecked() ? 1 : 0;
    r.WebBackup = cbWebBackup->isChecked() ? 1 : 0;
    r.WebProtokoll = cbWebProtokoll->currentIndex();
    r.WebMandant = edWebMandant->value();
    r.WebPort = edWebPort->value();
    r.WebProxyPort = edWebProxyPort->value();
    // Four untouched boxes give zeros joined by dots, so the stored address is not empty after a
    // save.
    r.WebProxyIPAdresse = QStringLiteral("%1.%2.%3.%4")
                              .arg(edWebProxyIPAdresse[0]->value())
                              .arg(edWebProxyIPAdresse[1]->value())
                              .arg(edWebProxyIPAdresse[2]->value())
                              .arg(edWebProxyIPAdresse[3]->value());
    // Taken once, so that a new record carries the same time as creation and as last change.
    const double jetzt = Now();
    // An edited record keeps its original creation stamp.
    if (Modus == smNew) {
        r.ErfDatum = jetzt;
        r.ErfBenutzer = RecBenutzer.Benutzer;
    }
    r.UpdDatum = jetzt;
    r.UpdBenutzer = RecBenutzer.Benutzer;
}

// Accepts an existing directory, and with Archivierungsziel 1 also a missing one. Otherwise the
// user may have it created; a refusal or a failed creation enters an error at the field and
// returns false.
bool TfoEditMandant::PruefeArchivVerzeichnis()
{
    const QString pfad = ExpandArchivPfad(edArchivVerzeichnis->text().trimmed());
    if (QDir(pfad).exists() || Archivierungsziel == 1)
        return true;
    if (ShowUserMessage(MessageText(42) + QLatin1Char('\n') + MessageText(43), mtConfirmation,
                        {mbYes, mbNo}) == mrYes) {
        // mkpath() creates missing parent directories too.
        if (QDir().mkpath(pfad))
            return true;
        AddFehler(MessageText(44), edArchivVerzeichnis);
        return false;
    }
    AddFehler(MessageText(42), edArchivVerzeichnis);
    return false;
}

// Collects the errors so that the user sees them together, instead of stopping at the first one.
bool TfoEditMandant::PruefeSatz()
{
    ClearFehler();
    if (Modus == smNew) {
        // Number and duplicates are checked for new tenants only. GetMandantID() is asked through
        // a temporary table object, which leaves the record being edited alone; a result of 0 or
        // more means that the number is taken.
        if (edMandant->value() == 0)
            AddFehler(MessageText(13), edMandant);
        else if (tuMandant(m_connection).GetMandantID(edMandant->value()) >= 0)
            AddFehler(MessageText(14), edMandant);
    }
    if (edName->text().trimmed().isEmpty())
        AddFehler(MessageText(15), edName);
    if (WebZugangUnverschluesselt(cbWebProtokoll->currentIndex(), edWebUser->text(),
                                  edWebPasswort->text()))
        AddFehler(Tr("Benutzer und Passwort werden nur über https übertragen"), cbWebProtokoll);
    // The return value is not needed, because a refusal has already put its error into the list.
    PruefeArchivVerzeichnis();
    // The comparison with the stored record comes last and only if the input has no errors. It
    // uses the change stamp noted on reading, since UebernehmeSatz() puts a new one into the
    // record. The result is 0 or the number of the message to show.
    if (Modus == smEdit && KeineFehler()) {
        const int aktuell = PruefeMandantAktuell(m_connection, SatzID, m_updGelesen);
        if (aktuell)
            AddFehler(MessageText(aktuell));
    }
    return KeineFehler();
}

// The lock is a message number at the same time: 0 allows the deletion and clears the hint, any
// other value forbids it and supplies the reason.
bool TfoEditMandant::LoeschenErlaubt()
{
    const int sperre = MandantLoeschSperre(m_tabelle->HatKarten(), m_tabelle->HatFahrzeuge());
    LoeschHinweis = sperre ? MessageText(sperre) : QString();
    return sperre == 0;
}

// Saves the new tenant; the standard time groups follow only on success, so a failed insert does
// not leave groups for a tenant that was not stored.
void TfoEditMandant::InsertSatz()
{
    QString fehler;
    Gespeichert = SpeichereMandant(*m_tabelle, true, false, &fehler);
    if (!Gespeichert)
        AddVerarbeitungsfehler(fehler);
    else
        SchreibeStandardZeitgruppen(m_connection, m_tabelle->Rec.Mandant, GetLanguageNumber());
}

void TfoEditMandant::UpdateSatz()
{
    // The archive files take the new directory in the same transaction as the tenant, after
    // every check passed: a failure changes neither.
    const bool neuesVerzeichnis = m_tabelle->Rec.ArchivVerzeichnis != m_archivGelesen;
    if (neuesVerzeichnis)
        ShowUserMessage(78, mtInformation, {mbOK});
    QString fehler;
    // The third argument is true only if the directory differs from the one read, so an ordinary
    // change leaves the archive files out.
    Gespeichert = SpeichereMandant(*m_tabelle, false, neuesVerzeichnis, &fehler);
    if (!Gespeichert) {
        AddVerarbeitungsfehler(fehler);
        return;
    }
    // From now on the new directory is the known one; another save without a further change does
    // not trigger the move again.
    m_archivGelesen = m_tabelle->Rec.ArchivVerzeichnis;
    // Asked only after the save succeeded and only if the setting really changed. With no as the
    // answer, the tenant stays saved and AktualisiereKartenstamm() is not called.
    if (m_tabelle->Rec.PublicKartenstamm != m_publicGelesen &&
        ShowUserMessage(238, mtConfirmation, {mbYes, mbNo}) == mrYes)
        AktualisiereKartenstamm(m_connection, m_tabelle->Rec.Mandant,
                                m_tabelle->Rec.PublicKartenstamm != 0);
}

// The deletion reports its outcome through the table's error code: 0 is success, and otherwise the
// table's text goes to the user.
void TfoEditMandant::DeleteSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->DeleteSatz();
    Gespeichert = m_tabelle->GetFehlercode() == 0;
    if (!Gespeichert)
        AddVerarbeitungsfehler(m_tabelle->GetFehlertext());
}

// Binds the list to the connection and adds the FleetBoard entry to the context menu.
TfoMandantUebersicht::TfoMandantUebersicht(QWidget *parent, THvbConnection *connection)
    : TfoAbsUebersichtBasis(parent), m_connection(DbVerbindung(connection))
{
    setObjectName(QStringLiteral("foMandantUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Mandanten [05030]"));
    CaptionStart = windowTitle();
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    pmBearbeiten->addSeparator();
    pmFleetboard = pmBearbeiten->addAction(Tr("FleetBoard..."));
    pmFleetboard->setObjectName(QStringLiteral("pmFleetboard"));
    pmFleetboard->setToolTip(Tr("FleetBoard-Einstellungen verwalten"));
    // The FleetBoard parameters window is not registered yet: the entry stays off.
    pmFleetboard->setEnabled(false);
}

// Restricts the overview for users up to level 8999 with an ID above 0; level 9000 or ID 0 sees
// the unrestricted list. It has to be called before Execute(), because InitAnzeige() and GetSQL()
// evaluate the result.
void TfoMandantUebersicht::SetBenutzerID(int id)
{
    m_eingeschraenkt = RecBenutzer.Stufe <= 8999 && id > 0;
    m_benutzerId = id;
}

// Gives the tenant number of the current row, or of the first row if none is current. The column
// is found by its field name, so its position in the query does not matter; without such a column
// the result is 0.
int TfoMandantUebersicht::GetMandant()
{
    GetID();
    const int zeile = dgDaten->currentIndex().isValid() ? dgDaten->currentIndex().row() : 0;
    for (int c = 0; c < dsDaten->columnCount(); ++c)
        if (dgDaten->FieldName(c).compare(QStringLiteral("MANDANT"), Qt::CaseInsensitive) == 0)
            return dsDaten->data(dsDaten->index(zeile, c), Qt::DisplayRole).toInt();
    return 0;
}

int TfoMandantUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    // Makes sure that SetSuchfeld(0) sees a new field. If 0 were still set, the call would only
    // flip the sorting.
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

// Reads the archiving target for the current tenant and user, which Edit() hands to the dialog,
// and withholds new and delete from restricted users.
void TfoMandantUebersicht::InitAnzeige()
{
    tuEinstellungen e(m_connection);
    m_archivierungsziel =
        e.GetEinstellungenAllgemein(Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer)
            .Archivierungsziel;
    // Both switches are set before the base class builds the display.
    NeuAktiv = !m_eingeschraenkt;
    LoeschenAktiv = !m_eingeschraenkt;
    TfoAbsUebersichtBasis::InitAnzeige();
}

// Choosing another field sorts it by 1; choosing the same field again switches between 1 and 2.
// Selecting the name three times in a row gives 1, 2, 1.
void TfoMandantUebersicht::SetSuchfeld(int index)
{
    if (index == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    static const struct
    {
        const char *Label;
        int Laenge;
        bool Zahl;
        const char *Spalte;
    } felder[] = {{"Mandant", 4, true, "MANDANT.Mandant"},
                  {"Name", 50, false, "MANDANT.Name"},
                  {"Unternehmer-Nr.", 13, false, "MANDANT.IdentKennung"}};
    // An index outside 0 to 2 falls back to the tenant number, which keeps the accesses to
    // `felder` within the table.
    Suchfeld = index >= 0 && index <= 2 ? index : 0;
    Sortierung = 1;
    Suchart = felder[Suchfeld].Zahl ? saZahl : saText;
    SuchSpalte = QString::fromLatin1(felder[Suchfeld].Spalte);
    laSuchfeld->setText(Tr(felder[Suchfeld].Label));
    edSuchbegriff->setMaxLength(felder[Suchfeld].Laenge);
}

QString TfoMandantUebersicht::GetSQL()
{
    // The base condition starts with its joint; the select joins it itself.
    Verbindung = QString();
    // Has to run while Verbindung is empty, or the condition would already carry its own "where".
    const QString bedingung = GetWhere();
    Verbindung = QStringLiteral(" where ");
    return MandantUebersichtSQL(m_eingeschraenkt, m_benutzerId, bedingung, Suchfeld,
                                Sortierung == 2);
}

// Leaves only number and name visible after a search. The other columns are merely hidden and
// remain in the model; upper case makes the comparison independent of how the database spells the
// names.
void TfoMandantUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        dgDaten->setColumnHidden(c, f != QLatin1String("MANDANT") && f != QLatin1String("NAME"));
        if (f == QLatin1String("MANDANT"))
            dsDaten->setHeaderData(c, Qt::Horizontal, Tr(" Mandant"), Qt::DisplayRole);
        else if (f == QLatin1String("NAME"))
            dsDaten->setHeaderData(c, Qt::Horizontal, Tr("Name "), Qt::DisplayRole);
    }
}

// Creates the dialog on first use as a child of the overview and gives it the session, which its
// constructor does not receive. The archiving target is set on every call, because InitAnzeige()
// may have read a new one since.
TfoEditMandant *TfoMandantUebersicht::Edit()
{
    if (!m_edit) {
        m_edit = new TfoEditMandant(this, m_connection);
        m_edit->TakeSessionFrom(*this);
    }
    m_edit->Archivierungsziel = m_archivierungsziel;
    return m_edit;
}

// Runs the dialog for record `id`. The mode must be set before Execute(), as the dialog acts
// according to it.
void TfoMandantUebersicht::oeffnen(std::uint8_t modus, int id)
{
    TfoEditMandant *e = Edit();
    e->SetModus(modus);
    if (e->Execute(id) == 1 && e->Gespeichert) {
        // The list is read again first, and GetMandant() then looks at the row that is current
        // afterwards. If that is the tenant being worked with, the shared Mandant object is
        // reloaded so that the program uses the new values.
        Suche(false);
        if (Mandant && GetMandant() == Mandant->Rec.Mandant)
            Mandant->LeseMandant(Mandant->Rec.Mandant);
    }
}

void TfoMandantUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoMandantUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

// The tenant being worked with cannot be deleted: message 45 appears and the dialog does not open.
// For others, LoeschenErlaubt() holds the check for cards and vehicles.
void TfoMandantUebersicht::Loeschen()
{
    if (Mandant && GetMandant() == Mandant->Rec.Mandant) {
        ShowUserMessage(45, mtError, {mbOK});
        return;
    }
    oeffnen(smDelete, GetID());
}

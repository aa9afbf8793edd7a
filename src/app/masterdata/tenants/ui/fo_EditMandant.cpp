#include "fo_MandantUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditMandant_logic.h"
#include "fr_KfzStatusAuswahl.h"
#include "main_connection.h"
#include "private_files.h"
#include "settings_file.h"
#include "sub_edit_result.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

TfoEditMandant::TfoEditMandant(const WindowSession &session, QWidget *parent,
                               THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foEditMandant"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Mandant [05031]"));
    CaptionStart = windowTitle();
    edMandant = new QSpinBox(paSatzKopf);
    edMandant->setObjectName(QStringLiteral("edMandant"));
    edMandant->setRange(0, 9999);
    // The record header has its layout (the record ID); the tenant number joins it.
    if (auto *kopf = qobject_cast<QBoxLayout *>(paSatzKopf->layout())) {
        kopf->addWidget(new QLabel(Tr("Mandant"), paSatzKopf));
        kopf->addWidget(edMandant);
    }
    connect(edMandant, &QSpinBox::editingFinished, this, [this] { edMandantExit(); });

    rcSeiten = new QTabWidget(paSatzDaten);
    rcSeiten->setObjectName(QStringLiteral("rcSeiten"));
    (new QVBoxLayout(paSatzDaten))->addWidget(rcSeiten);
    auto *allgemein = new QWidget(rcSeiten);
    tsStatus = new QWidget(rcSeiten);
    tsStatus->setObjectName(QStringLiteral("tsStatus"));
    tsWeb = new QWidget(rcSeiten);
    tsWeb->setObjectName(QStringLiteral("tsWeb"));
    auto *web = tsWeb;
    rcSeiten->addTab(allgemein, Tr("Allgemein"));
    rcSeiten->addTab(tsStatus, Tr("Fahrzeug Statuseingänge"));
    rcSeiten->addTab(web, Tr("Sicherung DROVANA/Web"));
    auto *form = new QFormLayout(allgemein);
    const auto text = [this](QWidget *seite, const char *name, int laenge) {
        auto *e = new QLineEdit(seite);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(laenge);
        connect(e, &QLineEdit::textEdited, this, [this] { SatzGeaendert(); });
        return e;
    };
    const auto zahl = [this](QWidget *seite, const char *name) {
        auto *s = new QSpinBox(seite);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, 9999);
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
    static const char *const masken[] = {"edDateimaske_FEDownload", "edDateimaske_FEKartendownload",
                                         "edDateimaske_Kartenleser",
                                         "edDateimaske_FEDownload_SDatei"};
    static const char *const maskenTitel[] = {"Fahrzeugdaten aus der FE", "Kartendaten aus der FE",
                                              "Kartendaten vom Kartenleser", "S-Dateien"};
    for (int i = 0; i < 4; ++i) {
        edDateimaske[std::size_t(i)] = text(allgemein, masken[i], 255);
        connect(edDateimaske[std::size_t(i)], &QLineEdit::textChanged, this,
                [this, i] { edDateimaske[std::size_t(i)]->setToolTip(MaskenHinweis(i)); });
    }
    edIntervalFE = zahl(allgemein, "edIntervalFE");
    edIntervalFK = zahl(allgemein, "edIntervalFK");
    edVorlaufNeukalibrierung = zahl(allgemein, "edVorlaufNeukalibrierung");
    edVorlaufKartenablauf = zahl(allgemein, "edVorlaufKartenablauf");
    edAufbewahrungsfrist = zahl(allgemein, "edAufbewahrungsfrist");
    cbDataSpeed = new QCheckBox(Tr("DataSpeed"), allgemein);
    cbDataSpeed->setObjectName(QStringLiteral("cbDataSpeed"));
    cbTresorDataSpeed = new QCheckBox(Tr("Sicherheitsfach öffnen (DataSpeed)"), allgemein);
    cbTresorDataSpeed->setObjectName(QStringLiteral("cbTresorDataSpeed"));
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
    // The archive directory, or the tenant number's default sub-directory at a click.
    auto *verzeichnis = new QHBoxLayout;
    verzeichnis->addWidget(edArchivVerzeichnis, 1);
    auto *standardVerzeichnis = new QPushButton(Tr("Standardverzeichnis einstellen"), allgemein);
    standardVerzeichnis->setObjectName(QStringLiteral("bbStandardverzeichnis"));
    connect(standardVerzeichnis, &QPushButton::clicked, this, [this] {
        edArchivVerzeichnis->setText(StandardArchivVerzeichnis(edMandant->value()));
    });
    verzeichnis->addWidget(standardVerzeichnis);
    form->addRow(Tr("Verzeichnis für Archivdateien"), verzeichnis);
    for (int i = 0; i < 4; ++i)
        form->addRow(Tr(maskenTitel[i]), edDateimaske[std::size_t(i)]);
    auto *knoepfe = new QHBoxLayout;
    static const char *const saetze[] = {"sbFormatEUR", "sbFormatF", "sbFormatE"};
    for (int s = 0; s < 3; ++s) {
        auto *b = new QToolButton(allgemein);
        b->setObjectName(QString::fromLatin1(saetze[s]));
        b->setText(QString::fromLatin1(saetze[s]).mid(8));
        if (s == 0)
            b->setToolTip(Tr("auf Standard zurücksetzen"));
        connect(b, &QToolButton::clicked, this, [this, s] { sbFormatClick(s); });
        knoepfe->addWidget(b);
    }
    form->addRow(QString(), knoepfe);
    // The day counts in their groups: archiving intervals and the days of notice of dates.
    auto *tage = new QHBoxLayout;
    for (const auto &[titel, name, zeilen] :
         {std::tuple{"Archivierungsintervalle", "gbArchivierungsintervalle",
                     std::array<std::pair<const char *, QSpinBox *>, 2>{
                         std::pair{"Fahrzeugeinheiten", edIntervalFE},
                         std::pair{"Fahrerkarten", edIntervalFK}}},
          std::tuple{"Vorlauftage für Termin", "gbVorlauftage",
                     std::array<std::pair<const char *, QSpinBox *>, 2>{
                         std::pair{"Neukalibrierung FE", edVorlaufNeukalibrierung},
                         std::pair{"Kartenablauf", edVorlaufKartenablauf}}}}) {
        auto *gruppe = new QGroupBox(Tr(titel), allgemein);
        gruppe->setObjectName(QString::fromLatin1(name));
        auto *gf = new QFormLayout(gruppe);
        for (const auto &[text, feld] : zeilen) {
            feld->setParent(gruppe);
            gf->addRow(Tr(text), feld);
        }
        tage->addWidget(gruppe);
    }
    form->addRow(tage);
    form->addRow(Tr("Aufbewahrungsfrist"), edAufbewahrungsfrist);
    form->addRow(QString(), cbPublicKartenstamm);
    auto *dataSpeed = new QHBoxLayout;
    dataSpeed->addWidget(cbDataSpeed);
    dataSpeed->addWidget(cbTresorDataSpeed, 1);
    form->addRow(QString(), dataSpeed);
    form->addRow(Tr("Unternehmer-Nr."), edIdentKennung);
    connect(cbPublicKartenstamm, &QCheckBox::toggled, this, [this] { SatzGeaendert(); });
    connect(cbDataSpeed, &QCheckBox::clicked, this, [this] {
        // The safe box opens only with DataSpeed.
        cbTresorDataSpeed->setEnabled(cbDataSpeed->isEnabled() && cbDataSpeed->isChecked());
        SatzGeaendert();
    });
    connect(cbTresorDataSpeed, &QCheckBox::clicked, this, [this] { SatzGeaendert(); });
    {
        // DataSpeed is offered where the terminal settings allow it (also without them).
        TRecEinstellungenTerminal terminal;
        tuEinstellungen(m_connection).GetTerminalEinstellungen(0, terminal);
        cbDataSpeed->setEnabled(terminal.DataSpeed);
        cbTresorDataSpeed->setEnabled(terminal.DataSpeed);
    }

    auto *statusSeite = new QVBoxLayout(tsStatus);
    cbKfzStatusRefAktiv =
        new QCheckBox(Tr("Statuseingänge bei Fahrzeug-Neuanlage übernehmen"), tsStatus);
    cbKfzStatusRefAktiv->setObjectName(QStringLiteral("cbKfzStatusRefAktiv"));
    statusSeite->addWidget(cbKfzStatusRefAktiv);
    auto *rahmen = new QHBoxLayout;
    statusSeite->addLayout(rahmen);
    statusSeite->addStretch(1);
    frameStatus1 = new TfrKfzStatusAuswahl(tsStatus, m_connection);
    frameStatus1->setObjectName(QStringLiteral("frameStatus1"));
    frameStatus1->setTitle(Tr("Status 1"));
    frameStatus1->Tag = 1;
    frameStatus2 = new TfrKfzStatusAuswahl(tsStatus, m_connection);
    frameStatus2->setObjectName(QStringLiteral("frameStatus2"));
    frameStatus2->setTitle(Tr("Status 2"));
    frameStatus2->Tag = 2;
    for (TfrKfzStatusAuswahl *f : {frameStatus1, frameStatus2}) {
        rahmen->addWidget(f);
        f->OnChange = [this] { SatzGeaendert(); };
    }
    connect(cbKfzStatusRefAktiv, &QCheckBox::clicked, this, [this] {
        cbKfzStatusRefAktivClick();
        SatzGeaendert();
    });

    auto *webSeite = new QVBoxLayout(web);
    cbWebBackup = new QCheckBox(Tr("Archivdaten-Sicherung ins Internet"), web);
    cbWebBackup->setObjectName(QStringLiteral("cbWebBackup"));
    webSeite->addWidget(cbWebBackup);
    gbWebVerbindung = new QGroupBox(Tr("Verbindung"), web);
    gbWebVerbindung->setObjectName(QStringLiteral("gbWebVerbindung"));
    gbWebProxy = new QGroupBox(Tr("Proxy"), web);
    gbWebProxy->setObjectName(QStringLiteral("gbWebProxy"));
    webSeite->addWidget(gbWebVerbindung);
    webSeite->addWidget(gbWebProxy);
    QWidget *vb = gbWebVerbindung;
    QWidget *px = gbWebProxy;
    cbWebProtokoll = new QComboBox(vb);
    cbWebProtokoll->setObjectName(QStringLiteral("cbWebProtokoll"));
    cbWebProtokoll->addItems({QStringLiteral("https"), QStringLiteral("http")});
    edWebUser = text(vb, "edWebUser", 100);
    edWebPasswort = text(vb, "edWebPasswort", 100);
    edWebPasswort->setEchoMode(QLineEdit::Password);
    edWebURL = text(vb, "edWebURL", 255);
    edWebSubURL = text(vb, "edWebSubURL", 255);
    const auto webZahl = [&zahl](QWidget *gruppe, const char *name, int bis) {
        QSpinBox *e = zahl(gruppe, name);
        e->setRange(0, bis);
        return e;
    };
    edWebMandant = webZahl(vb, "edWebMandant", 99999999);
    edWebMandant->setMinimum(1);
    edWebPort = webZahl(vb, "edWebPort", 65535);
    auto *proxyIP = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        static const char *const teile[] = {"edWebProxyIPAdresse1", "edWebProxyIPAdresse2",
                                            "edWebProxyIPAdresse3", "edWebProxyIPAdresse4"};
        edWebProxyIPAdresse[std::size_t(i)] = webZahl(px, teile[i], 255);
        proxyIP->addWidget(edWebProxyIPAdresse[std::size_t(i)]);
    }
    edWebProxyPort = webZahl(px, "edWebProxyPort", 65535);
    edWebProxyUser = text(px, "edWebProxyUser", 100);
    edWebProxyPasswort = text(px, "edWebProxyPasswort", 100);
    edWebProxyPasswort->setEchoMode(QLineEdit::Password);
    // "Anzeigen" unmasks its password while ticked.
    const auto anzeigen = [this](QWidget *gruppe, const char *name, QLineEdit *passwort) {
        auto *c = new QCheckBox(Tr("Anzeigen"), gruppe);
        c->setObjectName(QString::fromLatin1(name));
        connect(c, &QCheckBox::toggled, passwort, [passwort](bool an) {
            passwort->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password);
        });
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(passwort, 1);
        zeile->addWidget(c);
        return std::pair{c, zeile};
    };
    QHBoxLayout *webPasswortZeile = nullptr, *proxyPasswortZeile = nullptr;
    std::tie(cbWebPasswortAnzeigen, webPasswortZeile) =
        anzeigen(vb, "cbWebPasswortAnzeigen", edWebPasswort);
    std::tie(cbWebProxyPasswortAnzeigen, proxyPasswortZeile) =
        anzeigen(px, "cbWebProxyPasswortAnzeigen", edWebProxyPasswort);
    auto *vbForm = new QFormLayout(vb);
    vbForm->addRow(Tr("Mandant"), edWebMandant);
    vbForm->addRow(Tr("Benutzer"), edWebUser);
    vbForm->addRow(Tr("Passwort"), webPasswortZeile);
    vbForm->addRow(Tr("URL"), edWebURL);
    vbForm->addRow(Tr("Sub-URL"), edWebSubURL);
    vbForm->addRow(Tr("Protokoll"), cbWebProtokoll);
    vbForm->addRow(Tr("Port"), edWebPort);
    auto *pxForm = new QFormLayout(px);
    pxForm->addRow(Tr("IP-Adresse"), proxyIP);
    pxForm->addRow(Tr("Port"), edWebProxyPort);
    pxForm->addRow(Tr("Benutzer"), edWebProxyUser);
    pxForm->addRow(Tr("Passwort"), proxyPasswortZeile);
    bbAlleMandanten = new QPushButton(Tr("Alle Mandanten aktualisieren"), web);
    bbAlleMandanten->setObjectName(QStringLiteral("bbAlleMandanten"));
    bbVerbindungstest = new QPushButton(Tr("Verbindungstest"), web);
    bbVerbindungstest->setObjectName(QStringLiteral("bbVerbindungstest"));
    bbVerbindungstest->setToolTip(Tr("Verbindungstest ins Internet durchführen"));
    bbVerbindungstest->setEnabled(false);
    auto *webKnoepfe = new QHBoxLayout;
    webKnoepfe->addWidget(bbAlleMandanten);
    webKnoepfe->addWidget(bbVerbindungstest);
    webKnoepfe->addStretch(1);
    webSeite->addLayout(webKnoepfe);
    webSeite->addStretch(1);
    connect(cbWebBackup, &QCheckBox::clicked, this, [this] {
        cbWebBackupClick();
        SatzGeaendert();
    });
    connect(cbWebProtokoll, &QComboBox::activated, this, [this](int index) {
        // "https" talks on port 443, "http" on 80.
        edWebPort->setValue(index == 1 ? 80 : 443);
        SatzGeaendert();
    });
    connect(bbAlleMandanten, &QPushButton::clicked, this, &TfoEditMandant::bbAlleMandantenClick);
    connect(bbVerbindungstest, &QPushButton::clicked, this,
            &TfoEditMandant::bbVerbindungstestClick);
}

void TfoEditMandant::cbWebBackupClick()
{
    const bool an = cbWebBackup->isChecked();
    gbWebVerbindung->setEnabled(an);
    gbWebProxy->setEnabled(an);
    bbAlleMandanten->setEnabled(an && Modus != smDelete);
    bbVerbindungstest->setEnabled(an && Modus != smDelete &&
                                  bool(RegisteredWebBackupConnectionTest()));
}

void TfoEditMandant::cbKfzStatusRefAktivClick()
{
    frameStatus1->SetAktiv(cbKfzStatusRefAktiv->isChecked());
    frameStatus2->SetAktiv(cbKfzStatusRefAktiv->isChecked());
}

void TfoEditMandant::webNach(TRecMandant &r) const
{
    r.WebBackup = cbWebBackup->isChecked() ? 1 : 0;
    r.WebMandant = edWebMandant->value();
    r.WebPort = edWebPort->value();
    r.WebUser = edWebUser->text();
    r.WebPasswort = edWebPasswort->text();
    r.WebURL = edWebURL->text();
    r.WebSubURL = edWebSubURL->text();
    r.WebProtokoll = cbWebProtokoll->currentIndex();
    r.WebProxyIPAdresse = QStringLiteral("%1.%2.%3.%4")
                              .arg(edWebProxyIPAdresse[0]->value())
                              .arg(edWebProxyIPAdresse[1]->value())
                              .arg(edWebProxyIPAdresse[2]->value())
                              .arg(edWebProxyIPAdresse[3]->value());
    r.WebProxyPort = edWebProxyPort->value();
    r.WebProxyUser = edWebProxyUser->text();
    r.WebProxyPasswort = edWebProxyPasswort->text();
}

void TfoEditMandant::bbVerbindungstestClick()
{
    const WebBackupConnectionTest &test = RegisteredWebBackupConnectionTest();
    if (!test || ShowUserMessage(Tr("Verbindung prüfen ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    ClearFehler();
    TRecMandant werte;
    webNach(werte);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbVerbindungstest->setEnabled(false);
    bbAlleMandanten->setEnabled(false);
    const int ergebnis = test(werte);
    QApplication::restoreOverrideCursor();
    if (ergebnis == 0) {
        ShowUserMessage(Tr("Verbindung erfolgreich !"), mtInformation, {mbOK});
    } else if (ergebnis == 5) {
        ShowUserMessage(Tr("Verbindung ins Internet fehlgeschlagen !\n\n=> URL möglicherweise "
                           "falsch."),
                        mtError, {mbOK});
    } else if (ergebnis == 11) {
        ShowUserMessage(Tr("Verbindung ok, aber Benutzer nicht authentifiziert !"), mtError,
                        {mbOK});
    } else {
        const QString text = Tr("Verbindungsprüfung fehlgeschlagen ! Bitte Parameter überprüfen");
        ShowUserMessage(text, mtError, {mbOK});
        AddFehler(text + QStringLiteral(" (%1)").arg(ergebnis));
    }
    cbWebBackupClick();
}

void TfoEditMandant::bbAlleMandantenClick()
{
    ClearFehler();
    if (ShowUserMessage(Tr("Alle Mandanten aktualisieren ?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    TRecMandant quelle;
    quelle.Mandant = edMandant->value();
    webNach(quelle);
    // The credentials travel to the other tenants too: only over "https".
    if (WebZugangUnverschluesselt(quelle.WebProtokoll, quelle.WebUser, quelle.WebPasswort)) {
        AddFehler(Tr("Benutzer und Passwort werden nur über https übertragen"), cbWebProtokoll);
        return;
    }
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int anzahl = applyWebBackupToAll(m_connection, quelle, &fehler);
    QApplication::restoreOverrideCursor();
    if (anzahl < 0) {
        AddVerarbeitungsfehler(fehler);
        return;
    }
    WriteLogbuch(QStringLiteral("EDITUSER"),
                 Tr("Parameter Sicherung DROVANA/Web für alle Mandanten geändert:"), 10);
    WriteLogbuch(QStringLiteral("EDITUSER"),
                 QStringLiteral("- %1 %2: %3 %4")
                     .arg(Tr("von"), Tr("Mandant"),
                          QStringLiteral("%1").arg(quelle.Mandant, 4, 10, QLatin1Char('0')),
                          edName->text().trimmed()),
                 10);
}

TfoEditMandant::~TfoEditMandant() = default;

QString TfoEditMandant::MaskenHinweis(int feld) const
{
    return MaskenBeispiel(edDateimaske[std::size_t(feld)]->text(), feld,
                          ExpandArchivPfad(edArchivVerzeichnis->text()), edMandant->value(), Now());
}

void TfoEditMandant::sbFormatClick(int satz)
{
    const MandantMasken m = MaskenSatz(satz);
    const QString *werte[] = {&m.FEDownload, &m.FEKartendownload, &m.Kartenleser,
                              &m.FEDownloadSDatei};
    for (int i = 0; i < 4; ++i)
        edDateimaske[std::size_t(i)]->setText(*werte[i]);
    SatzGeaendert();
}

void TfoEditMandant::edMandantExit()
{
    if (Modus == smNew)
        edArchivVerzeichnis->setText(StandardArchivVerzeichnis(edMandant->value()));
}

void TfoEditMandant::ZeigeModus()
{
    if (!m_tabelle)
        m_tabelle = std::make_unique<tuMandant>(m_connection);
    // The status page only where the extended functions are offered, the web page only in
    // German; without either the tab row goes.
    const bool statusSeite = IsErweitertesSystem();
    const bool webSeite = GetLanguageCode().isEmpty();
    rcSeiten->setTabVisible(rcSeiten->indexOf(tsStatus), statusSeite);
    rcSeiten->setTabVisible(rcSeiten->indexOf(tsWeb), webSeite);
    rcSeiten->tabBar()->setVisible(statusSeite || webSeite);
    if (statusSeite) {
        frameStatus1->LeseStatusTexte();
        frameStatus2->LeseStatusTexte();
    }
    TfoAbsCustomSubEdit::ZeigeModus();
    // The web backup is the administrators' only.
    const bool admin = RecBenutzer.Stufe > 8999;
    for (QWidget *w : tsWeb->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setEnabled(admin);
    cbWebPasswortAnzeigen->setVisible(admin);
    cbWebProxyPasswortAnzeigen->setVisible(admin);
    bbVerbindungstest->setEnabled(false);
    if (admin)
        cbWebBackupClick();
    if (Modus == smEdit)
        edName->setFocus();
    else if (Modus == smNew)
        edMandant->setFocus();
}

void TfoEditMandant::NeuerSatz()
{
    TfoAbsCustomSubEdit::NeuerSatz();
    m_tabelle->SetzeStandardwerte();
    m_tabelle->Rec.Mandant = 0;
    m_tabelle->Rec.Name.clear();
    ZeigeSatz();
    edArchivVerzeichnis->clear();
    sbFormatClick(0);
}

void TfoEditMandant::LeseSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->ReadSatz();
}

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
    edArchivVerzeichnis->setText(ArchivVerzeichnisAnzeige(r.ArchivVerzeichnis.trimmed()));
    edIntervalFE->setValue(r.IntervalFE);
    edIntervalFK->setValue(r.IntervalFK);
    edAufbewahrungsfrist->setValue(r.Aufbewahrungsfrist);
    cbPublicKartenstamm->setChecked(r.PublicKartenstamm != 0);
    edVorlaufNeukalibrierung->setValue(r.VorlaufNeukalibrierung);
    edVorlaufKartenablauf->setValue(r.VorlaufKartenablauf);
    cbDataSpeed->setChecked(r.Gruppe3.left(1) == QLatin1String("1"));
    cbTresorDataSpeed->setChecked(r.Gruppe3.mid(1, 1) == QLatin1String("1"));
    cbTresorDataSpeed->setEnabled(cbDataSpeed->isEnabled() && cbDataSpeed->isChecked());
    cbKfzStatusRefAktiv->setChecked(r.KfzStatusRefAktiv != 0);
    frameStatus1->SetStatus(r.StatusRef1);
    frameStatus2->SetStatus(r.StatusRef2);
    cbKfzStatusRefAktivClick();
    cbWebBackup->setChecked(r.WebBackup != 0);
    cbWebProtokoll->setCurrentIndex(r.WebProtokoll == 1 ? 1 : 0);
    edWebMandant->setValue(r.WebMandant);
    edWebPort->setValue(r.WebPort);
    edWebProxyPort->setValue(r.WebProxyPort);
    const QStringList ip = r.WebProxyIPAdresse.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        edWebProxyIPAdresse[std::size_t(i)]->setValue(ip.size() == 4 ? ip[i].toInt() : 0);
    if (tsWeb->isEnabled() && cbWebBackup->isEnabled())
        cbWebBackupClick();
    m_archivGelesen = r.ArchivVerzeichnis;
    m_publicGelesen = r.PublicKartenstamm;
    m_updGelesen = r.UpdDatum;
}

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
    // The folder as read stays as stored while the user leaves it as shown.
    if (Modus != smNew &&
        r.ArchivVerzeichnis.trimmed() == ArchivVerzeichnisAnzeige(m_archivGelesen.trimmed()))
        r.ArchivVerzeichnis = m_archivGelesen;
    r.KZIdent = r.IdentKennung.trimmed().isEmpty() ? 0 : 1;
    r.IntervalFE = edIntervalFE->value();
    r.IntervalFK = edIntervalFK->value();
    r.Aufbewahrungsfrist = edAufbewahrungsfrist->value();
    r.PublicKartenstamm = cbPublicKartenstamm->isChecked() ? 1 : 0;
    r.VorlaufNeukalibrierung = edVorlaufNeukalibrierung->value();
    r.VorlaufKartenablauf = edVorlaufKartenablauf->value();
    // Gruppe3: the DataSpeed digit, then the safe-box digit.
    r.Gruppe3 = QString(cbDataSpeed->isChecked() ? QLatin1Char('1') : QLatin1Char('0')) +
                (cbTresorDataSpeed->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
    r.KfzStatusRefAktiv = cbKfzStatusRefAktiv->isChecked() ? 1 : 0;
    r.StatusRef1 = frameStatus1->GetStatus();
    r.StatusRef2 = frameStatus2->GetStatus();
    webNach(r);
    const double jetzt = Now();
    if (Modus == smNew) {
        r.ErfDatum = jetzt;
        r.ErfBenutzer = RecBenutzer.Benutzer;
    }
    r.UpdDatum = jetzt;
    r.UpdBenutzer = RecBenutzer.Benutzer;
}

bool TfoEditMandant::PruefeArchivVerzeichnis()
{
    const QString pfad = ExpandArchivPfad(edArchivVerzeichnis->text().trimmed());
    if (QDir(pfad).exists() || Archivierungsziel == 1)
        return true;
    if (ShowUserMessage(MessageText(42) + QLatin1Char('\n') + MessageText(43), mtConfirmation,
                        {mbYes, mbNo}) == mrYes) {
        // Like the first tenant's, the folder of downloads is its owner's alone.
        if (ForcePrivateDir(pfad) == 0)
            return true;
        AddFehler(MessageText(44), edArchivVerzeichnis);
        return false;
    }
    AddFehler(MessageText(42), edArchivVerzeichnis);
    return false;
}

bool TfoEditMandant::PruefeSatz()
{
    ClearFehler();
    if (Modus == smNew) {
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
    PruefeArchivVerzeichnis();
    if (Modus == smEdit && KeineFehler()) {
        const int aktuell = checkTenantCurrent(m_connection, SatzID, m_updGelesen);
        if (aktuell)
            AddFehler(MessageText(aktuell));
    }
    return KeineFehler();
}

bool TfoEditMandant::LoeschenErlaubt()
{
    const int sperre = MandantLoeschSperre(m_tabelle->HatKarten(), m_tabelle->HatFahrzeuge());
    LoeschHinweis = sperre ? MessageText(sperre) : QString();
    return sperre == 0;
}

void TfoEditMandant::InsertSatz()
{
    QString fehler;
    Gespeichert = saveTenant(*m_tabelle, true, false, &fehler);
    if (!Gespeichert)
        AddVerarbeitungsfehler(fehler);
    else
        writeDefaultTimeGroups(m_connection, m_tabelle->Rec.Mandant, GetLanguageNumber());
}

void TfoEditMandant::UpdateSatz()
{
    // The archive files take the new directory in the same transaction as the tenant, after
    // every check passed: a failure changes neither.
    const bool neuesVerzeichnis = m_tabelle->Rec.ArchivVerzeichnis != m_archivGelesen;
    if (neuesVerzeichnis)
        ShowUserMessage(78, mtInformation, {mbOK});
    QString fehler;
    Gespeichert = saveTenant(*m_tabelle, false, neuesVerzeichnis, &fehler);
    if (!Gespeichert) {
        AddVerarbeitungsfehler(fehler);
        return;
    }
    m_archivGelesen = m_tabelle->Rec.ArchivVerzeichnis;
    if (m_tabelle->Rec.PublicKartenstamm != m_publicGelesen &&
        ShowUserMessage(238, mtConfirmation, {mbYes, mbNo}) == mrYes)
        updateCardMasterData(m_connection, m_tabelle->Rec.Mandant,
                             m_tabelle->Rec.PublicKartenstamm != 0);
}

void TfoEditMandant::DeleteSatz()
{
    m_tabelle->ID = SatzID;
    m_tabelle->DeleteSatz();
    TakeSaveResult(*this, *m_tabelle);
}

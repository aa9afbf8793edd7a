#include "fo_MandantFleetboard.h"

#include "HvbMain.h"
#include "fleetboard_pickers.h"
#include "fleetboard_run.h"
#include "fo_FleetboardResetLtzDownload.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "tenant_choices.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

template <typename W> W *Named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

TfoMandantFleetboard::TfoMandantFleetboard(const WindowSession &session, THvbConnection *connection,
                                           int mandant, const QString &mandantName,
                                           const QString &vorgabeFlotte, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_mandant(mandant),
      m_vorgabe(vorgabeFlotte), m_ns(TSoapNamespaces::AusEinstellungen()),
      m_timeoutMs(FleetboardTimeoutMs())
{
    setObjectName(QStringLiteral("foMandantFleetboard"));
    setWindowTitle(T("DRO|VANA FleetBoard-Parameter [05036]"));
    auto *layout = new QHBoxLayout(paDaten);
    lbFlotten = Named(new QListWidget(paDaten), "lbFlotten");
    layout->addWidget(lbFlotten);
    auto *rechts = new QVBoxLayout;
    layout->addLayout(rechts, 1);
    auto *kopf = new QFormLayout;
    edMandant = Named(new QLineEdit(QString::number(mandant), paDaten), "edMandant");
    edMandant->setReadOnly(true);
    edMandantName = Named(new QLineEdit(mandantName, paDaten), "edMandantName");
    edMandantName->setReadOnly(true);
    edFlottenname = Named(new QLineEdit(paDaten), "edFlottenname");
    edFlottenname->setMaxLength(40);
    edFlottennameBez = Named(new QLineEdit(paDaten), "edFlottennameBez");
    edFlottennameBez->setMaxLength(80);
    kopf->addRow(T("Mandant"), edMandant);
    kopf->addRow(QString(), edMandantName);
    kopf->addRow(T("Flottenname"), edFlottenname);
    kopf->addRow(T("Bezeichnung"), edFlottennameBez);
    rechts->addLayout(kopf);
    auto *seiten = Named(new QTabWidget(paDaten), "pcSeiten");
    rechts->addWidget(seiten, 1);

    auto *allgemein = new QWidget(seiten);
    m_seiteAllgemein = allgemein;
    auto *fa = new QFormLayout(allgemein);
    cbWebDownload =
        Named(new QCheckBox(T("Download von FleetBoard WebService"), allgemein), "cbWebDownload");
    fa->addRow(cbWebDownload);
    rbModusManuell = Named(new QRadioButton(T("Manuell"), allgemein), "rbModusManuell");
    rbModusZeit = Named(new QRadioButton(T("Zeitgesteuert"), allgemein), "rbModusZeit");
    rbModusAuto = Named(new QRadioButton(T("Automatisch"), allgemein), "rbModusAuto");
    edModusZeit = Named(new SectionTimeEdit(allgemein), "edModusZeit");
    edModusZeit->setDisplayFormat(QStringLiteral("HH:mm"));
    edModusAutoSek = Named(new QSpinBox(allgemein), "edModusAutoSek");
    edModusAutoSek->setRange(120, 9999);
    fa->addRow(rbModusManuell);
    fa->addRow(rbModusZeit, edModusZeit);
    fa->addRow(rbModusAuto, edModusAutoSek);
    cbAuswahlBenutzer = Named(new QComboBox(allgemein), "cbAuswahlBenutzer");
    {
        // The user overview as a picker: the combo takes the chosen user's name.
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(cbAuswahlBenutzer, 1);
        auto *sbBenutzer = Named(new QToolButton(allgemein), "sbAuswahlBenutzer");
        sbBenutzer->setText(QStringLiteral("..."));
        const FleetboardPickers::UserPicker benutzer = FleetboardPickers::DefaultUserPicker();
        sbBenutzer->setEnabled(bool(benutzer));
        connect(sbBenutzer, &QToolButton::clicked, this, [this, benutzer] {
            if (!benutzer)
                return;
            const int i = cbAuswahlBenutzer->findText(benutzer(this));
            if (i >= 0)
                cbAuswahlBenutzer->setCurrentIndex(i);
        });
        zeile->addWidget(sbBenutzer);
        fa->addRow(T("Benutzer"), zeile);
    }
    cbUmfangZeit = Named(new QCheckBox(T("Zeitraum"), allgemein), "cbUmfangZeit");
    edUmfangZeitVon = Named(new SectionDateTimeEdit(allgemein), "edUmfangZeitVon");
    edUmfangZeitBis = Named(new SectionDateTimeEdit(allgemein), "edUmfangZeitBis");
    for (QDateTimeEdit *e : {edUmfangZeitVon, edUmfangZeitBis}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
        FleetboardPickers::showNoDateEmpty(e);
    }
    cbUmfangZeitBisDatum =
        Named(new QCheckBox(T("immer Tagesdatum/Uhrzeit"), allgemein), "cbUmfangZeitBisDatum");
    fa->addRow(cbUmfangZeit, edUmfangZeitVon);
    fa->addRow(cbUmfangZeitBisDatum, edUmfangZeitBis);
    cbUmfangName = Named(new QCheckBox(T("Name"), allgemein), "cbUmfangName");
    cbUmfangNameVon = Named(new QComboBox(allgemein), "cbUmfangNameVon");
    cbUmfangNameBis = Named(new QComboBox(allgemein), "cbUmfangNameBis");
    cbUmfangFahrzeug = Named(new QCheckBox(T("Kennzeichen"), allgemein), "cbUmfangFahrzeug");
    cbUmfangRegNrVon = Named(new QComboBox(allgemein), "cbUmfangRegNrVon");
    cbUmfangRegNrBis = Named(new QComboBox(allgemein), "cbUmfangRegNrBis");
    // "from" with its picker, then "to" behind the button that copies "from" into it.
    const std::function<int()> fahrer = FleetboardPickers::driverPicker(*this);
    const std::function<int()> fahrzeug = FleetboardPickers::vehiclePicker(*this);
    const auto bisZeile = [allgemein](QComboBox *von, QComboBox *bis, const QString &name,
                                      const std::function<int()> &pick) {
        QHBoxLayout *zeile =
            FleetboardPickers::rangeRow(allgemein, bis, name + QStringLiteral("Bis"), pick);
        zeile->insertWidget(
            0, FleetboardPickers::copyButton(allgemein, name + QStringLiteral("VonBis"), von, bis));
        return zeile;
    };
    fa->addRow(cbUmfangName,
               FleetboardPickers::rangeRow(allgemein, cbUmfangNameVon,
                                           QStringLiteral("sbUmfangNameVon"), fahrer));
    fa->addRow(QString(),
               bisZeile(cbUmfangNameVon, cbUmfangNameBis, QStringLiteral("sbUmfangName"), fahrer));
    fa->addRow(cbUmfangFahrzeug,
               FleetboardPickers::rangeRow(allgemein, cbUmfangRegNrVon,
                                           QStringLiteral("sbUmfangRegNrVon"), fahrzeug));
    fa->addRow(QString(), bisZeile(cbUmfangRegNrVon, cbUmfangRegNrBis,
                                   QStringLiteral("sbUmfangRegNr"), fahrzeug));
    seiten->addTab(allgemein, T("Allgemein"));

    auto *parameter = new QWidget(seiten);
    m_seiteParameter = parameter;
    auto *fp = new QFormLayout(parameter);
    edWebURL = Named(new QLineEdit(parameter), "edWebURL");
    edWebSubURL = Named(new QLineEdit(parameter), "edWebSubURL");
    cbWebProtokoll = Named(new QComboBox(parameter), "cbWebProtokoll");
    cbWebProtokoll->addItems({QStringLiteral("https"), QStringLiteral("http")});
    edWebPort = Named(new QSpinBox(parameter), "edWebPort");
    edWebPort->setRange(0, 65535);
    edWebUser = Named(new QLineEdit(parameter), "edWebUser");
    edWebPasswort = Named(new QLineEdit(parameter), "edWebPasswort");
    edWebPasswort2 = Named(new QLineEdit(parameter), "edWebPasswort2");
    edWebProxyPasswort = Named(new QLineEdit(parameter), "edWebProxyPasswort");
    edWebProxyPasswort2 = Named(new QLineEdit(parameter), "edWebProxyPasswort2");
    for (QLineEdit *e : {edWebPasswort, edWebPasswort2, edWebProxyPasswort, edWebProxyPasswort2})
        e->setEchoMode(QLineEdit::Password);
    fp->addRow(T("URL"), edWebURL);
    fp->addRow(T("Sub-URL"), edWebSubURL);
    fp->addRow(T("Protokoll"), cbWebProtokoll);
    fp->addRow(T("Port"), edWebPort);
    fp->addRow(T("Benutzer"), edWebUser);
    fp->addRow(T("Passwort"), edWebPasswort);
    fp->addRow(T("Passwort (Wiederholung)"), edWebPasswort2);
    auto *ip = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        edWebProxyIP[i] = new QSpinBox(parameter);
        edWebProxyIP[i]->setObjectName(QStringLiteral("edWebProxyIP%1").arg(i + 1));
        edWebProxyIP[i]->setRange(0, 255);
        ip->addWidget(edWebProxyIP[i]);
    }
    fp->addRow(T("Proxy"), ip);
    edWebProxyPort = Named(new QSpinBox(parameter), "edWebProxyPort");
    edWebProxyPort->setRange(0, 65535);
    edWebProxyUser = Named(new QLineEdit(parameter), "edWebProxyUser");
    fp->addRow(T("Proxy-Port"), edWebProxyPort);
    fp->addRow(T("Proxy-Benutzer"), edWebProxyUser);
    fp->addRow(T("Proxy-Passwort"), edWebProxyPasswort);
    fp->addRow(T("Proxy-Passwort (Wiederholung)"), edWebProxyPasswort2);
    edVerbindung = Named(new QSpinBox(parameter), "edVerbindung");
    edVerbindung->setRange(1, 99);
    edVerbindungZeit = Named(new QSpinBox(parameter), "edVerbindungZeit");
    edVerbindungZeit->setRange(0, 900);
    // Each count between its leading and its trailing caption.
    for (const auto &[vor, feld, nach, name] :
         {std::tuple{"Abbruch nach max.", edVerbindung, "erfolglosen Anmeldeversuchen",
                     "laVerbindung"},
          std::tuple{"Verbindung prüfen alle", edVerbindungZeit, "Sekunden", "laVerbindungZeit"}}) {
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(feld);
        zeile->addWidget(Named(new QLabel(T(nach), parameter), name));
        zeile->addStretch();
        fp->addRow(T(vor), zeile);
    }
    seiten->addTab(parameter, T("Parameter"));
    connect(seiten, &QTabWidget::currentChanged, this, [this] { SeitenKnoepfe(); });

    paStatus = Named(new QLineEdit(paDaten), "paStatus");
    paStatus->setReadOnly(true);
    rechts->addWidget(paStatus);
    auto *knoepfe = new QGridLayout;
    const auto knopf = [&](const char *name, const char *text, int spalte, int zeile) {
        auto *b = Named(new QPushButton(T(text), paDaten), name);
        knoepfe->addWidget(b, zeile, spalte);
        return b;
    };
    bbNeu = knopf("bbNeu", "Neu", 0, 0);
    bbKopieren = knopf("bbKopieren", "&Kopieren", 1, 0);
    bbLoeschen = knopf("bbLoeschen", "&Löschen", 2, 0);
    bbSpeichern = knopf("bbSpeichern", "S&peichern", 3, 0);
    bbAbbrechen = knopf("bbAbbrechen", "Abbrechen", 4, 0);
    bbVerbindungstest = knopf("bbVerbindungstest", "Verbindungstest", 0, 1);
    bbAlleAktualisieren = knopf("bbAlleAktualisieren", "Alle Flotten aktualisieren", 1, 1);
    bbResetLtzDownload = knopf("bbResetLtzDownload", "Zurücksetzen Ltz. Download...", 2, 1);
    rechts->addLayout(knoepfe);

    connect(bbNeu, &QPushButton::clicked, this, &TfoMandantFleetboard::bbNeuClick);
    connect(bbKopieren, &QPushButton::clicked, this, &TfoMandantFleetboard::bbKopierenClick);
    connect(bbLoeschen, &QPushButton::clicked, this, &TfoMandantFleetboard::bbLoeschenClick);
    connect(bbSpeichern, &QPushButton::clicked, this, [this] { bbSpeichernClick(); });
    connect(bbAbbrechen, &QPushButton::clicked, this, &TfoMandantFleetboard::bbAbbrechenClick);
    connect(bbVerbindungstest, &QPushButton::clicked, this,
            &TfoMandantFleetboard::bbVerbindungstestClick);
    connect(bbAlleAktualisieren, &QPushButton::clicked, this,
            &TfoMandantFleetboard::bbAlleAktualisierenClick);
    connect(bbResetLtzDownload, &QPushButton::clicked, this,
            &TfoMandantFleetboard::bbResetLtzDownloadClick);
    connect(lbFlotten, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *i) { showFleet(i->text()); });
    for (QRadioButton *r : {rbModusManuell, rbModusZeit, rbModusAuto})
        connect(r, &QRadioButton::toggled, this, &TfoMandantFleetboard::ModusGeaendert);
    connect(cbWebProtokoll, &QComboBox::activated, this,
            [this](int i) { edWebPort->setValue(i == 0 ? 443 : 80); });
    connect(cbUmfangZeitBisDatum, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            edUmfangZeitBis->setDateTime(QDateTime::currentDateTime());
    });
    for (QCheckBox *c : {cbUmfangZeit, cbUmfangName, cbUmfangFahrzeug})
        connect(c, &QCheckBox::toggled, this, &TfoMandantFleetboard::EnableRanges);
    connect(cbWebDownload, &QCheckBox::toggled, this, &TfoMandantFleetboard::EnableParameters);
    EnableParameters();
    // Every change of a value begins editing.
    const auto geaendert = [this] {
        if (!m_laden)
            SetBearbeitung(true);
    };
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e != paStatus && !e->isReadOnly())
            connect(e, &QLineEdit::textEdited, this, geaendert);
    for (QCheckBox *c : findChildren<QCheckBox *>())
        connect(c, &QCheckBox::toggled, this, geaendert);
    for (QRadioButton *r : findChildren<QRadioButton *>())
        connect(r, &QRadioButton::toggled, this, geaendert);
    for (QSpinBox *s : findChildren<QSpinBox *>())
        connect(s, &QSpinBox::valueChanged, this, geaendert);
    for (QComboBox *c : findChildren<QComboBox *>())
        connect(c, &QComboBox::currentIndexChanged, this, geaendert);
    for (QDateTimeEdit *d : findChildren<QDateTimeEdit *>())
        connect(d, &QDateTimeEdit::dateTimeChanged, this, geaendert);
}

TfoMandantFleetboard::~TfoMandantFleetboard() = default;

void TfoMandantFleetboard::SetVerbindung(const TSoapNamespaces &namespaces, int timeoutMs)
{
    m_ns = namespaces;
    m_timeoutMs = timeoutMs;
}

int TfoMandantFleetboard::Execute()
{
    loadFleets();
    return TfoAbsCustomSub::Execute();
}

void TfoMandantFleetboard::loadFleets()
{
    bbResetLtzDownload->setVisible(RecBenutzer.Stufe >= 9000);
    m_laden = true;
    cbAuswahlBenutzer->clear();
    cbAuswahlBenutzer->addItems(UserNamesUpToLevel(m_connection, RecBenutzer.Stufe));
    const auto fahrer =
        readDrivers(m_connection, m_mandant, AccessList, FleetboardDrivers::OwnAndPublicCards);
    const auto fahrzeuge = readVehicles(m_connection, m_mandant, AccessList);
    for (QComboBox *c : {cbUmfangNameVon, cbUmfangNameBis})
        FleetboardPickers::fill(c, fahrer);
    for (QComboBox *c : {cbUmfangRegNrVon, cbUmfangRegNrBis})
        FleetboardPickers::fill(c, fahrzeuge);
    lbFlotten->clear();
    for (const FleetboardAuswahlEintrag &e : readFleets(m_connection, m_mandant))
        if (!e.Schluessel.isEmpty())
            lbFlotten->addItem(e.Schluessel);
    m_laden = false;
    bbAlleAktualisieren->setVisible(lbFlotten->count() > 1);
    SetStatusText(QStringLiteral("Anzahl Flotten: %1").arg(lbFlotten->count()), 1);
    if (lbFlotten->count() == 0) {
        bbNeuClick();
        return;
    }
    const QString name = m_vorgabe.isEmpty() ? lbFlotten->item(0)->text() : m_vorgabe;
    const auto gefunden = lbFlotten->findItems(name, Qt::MatchExactly);
    if (gefunden.isEmpty()) {
        // A preset fleet the tenant lacks: nothing selected, nothing to edit.
        lbFlotten->setCurrentRow(-1);
        findChild<QTabWidget *>(QStringLiteral("pcSeiten"))->setEnabled(false);
        return;
    }
    lbFlotten->setCurrentItem(gefunden.first());
    showFleet(name);
}

void TfoMandantFleetboard::showFleet(const QString &name)
{
    m_editMode = 0;
    ClearFehler();
    tuMandantFleetboard t(m_connection);
    m_id = t.LeseFlotte(m_mandant, name);
    t.ID = m_id;
    t.ReadSatz();
    SatzAnzeigen(t.Rec);
    edFlottenname->setReadOnly(true);
    findChild<QTabWidget *>(QStringLiteral("pcSeiten"))->setEnabled(true);
    SetBearbeitung(false);
}

void TfoMandantFleetboard::SatzAnzeigen(const TRecMandantFleetboard &r)
{
    m_laden = true;
    m_rec = r;
    edFlottenname->setText(r.Flottenname);
    edFlottennameBez->setText(r.FlottennameBez);
    cbWebDownload->setChecked(r.Aktiv == 1);
    (r.Modus == 1 ? rbModusZeit : r.Modus == 2 ? rbModusAuto : rbModusManuell)->setChecked(true);
    edModusZeit->setTime(DateTimeToQDateTime(r.ModusZeit).time());
    edModusAutoSek->setValue(r.ModusAutoSek);
    cbAuswahlBenutzer->setCurrentIndex(cbAuswahlBenutzer->findText(r.Benutzer));
    cbUmfangZeit->setChecked(r.UmfangZeit == 1);
    edUmfangZeitVon->setDateTime(DateTimeToQDateTime(r.UmfangZeitVon));
    edUmfangZeitBis->setDateTime(DateTimeToQDateTime(r.UmfangZeitBis));
    cbUmfangZeitBisDatum->setChecked(r.UmfangZeitBisDatum == 1);
    cbUmfangName->setChecked(r.UmfangFahrer == 1);
    cbUmfangNameVon->setCurrentIndex(cbUmfangNameVon->findData(r.UmfangFahrerVon));
    cbUmfangNameBis->setCurrentIndex(cbUmfangNameBis->findData(r.UmfangFahrerBis));
    cbUmfangFahrzeug->setChecked(r.UmfangFahrzeug == 1);
    cbUmfangRegNrVon->setCurrentIndex(cbUmfangRegNrVon->findData(r.UmfangFahrzeugVon));
    cbUmfangRegNrBis->setCurrentIndex(cbUmfangRegNrBis->findData(r.UmfangFahrzeugBis));
    edWebURL->setText(r.WebURL);
    edWebSubURL->setText(r.WebSubURL);
    cbWebProtokoll->setCurrentIndex(r.WebProtokoll == 0 ? 0 : 1);
    edWebPort->setValue(r.WebPort);
    edWebUser->setText(r.WebUser);
    edWebPasswort->setText(r.WebPasswort);
    edWebPasswort2->setText(r.WebPasswort);
    const QStringList ip = r.WebProxyIPAdresse.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        edWebProxyIP[i]->setValue(ip.value(i).toInt());
    edWebProxyPort->setValue(r.WebProxyPort);
    edWebProxyUser->setText(r.WebProxyUser);
    edWebProxyPasswort->setText(r.WebProxyPasswort);
    edWebProxyPasswort2->setText(r.WebProxyPasswort);
    edVerbindung->setValue(r.Verbindung);
    edVerbindungZeit->setValue(r.VerbindungZeit);
    ModusGeaendert();
    m_laden = false;
}

FleetboardEingaben TfoMandantFleetboard::Eingaben() const
{
    FleetboardEingaben e;
    e.ID = m_id;
    e.EditMode = m_editMode;
    TRecMandantFleetboard &r = e.Rec;
    r = m_rec;
    r.Mandant = m_mandant;
    r.Flottenname = edFlottenname->text().trimmed();
    r.FlottennameBez = edFlottennameBez->text();
    r.Aktiv = cbWebDownload->isChecked() ? 1 : 0;
    r.Modus = rbModusZeit->isChecked() ? 1 : rbModusAuto->isChecked() ? 2 : 0;
    r.ModusZeit = QDateTimeToDateTime(QDateTime(QDate(1899, 12, 30), edModusZeit->time()));
    r.ModusAutoSek = edModusAutoSek->value();
    r.Benutzer = cbAuswahlBenutzer->currentText();
    r.UmfangZeit = cbUmfangZeit->isChecked() ? 1 : 0;
    r.UmfangZeitVon = QDateTimeToDateTime(edUmfangZeitVon->dateTime());
    r.UmfangZeitBis = QDateTimeToDateTime(edUmfangZeitBis->dateTime());
    r.UmfangZeitBisDatum = cbUmfangZeitBisDatum->isChecked() ? 1 : 0;
    r.UmfangFahrer = cbUmfangName->isChecked() ? 1 : 0;
    r.UmfangFahrerVon = cbUmfangNameVon->currentData().toString();
    r.UmfangFahrerBis = cbUmfangNameBis->currentData().toString();
    r.UmfangFahrzeug = cbUmfangFahrzeug->isChecked() ? 1 : 0;
    r.UmfangFahrzeugVon = cbUmfangRegNrVon->currentData().toString();
    r.UmfangFahrzeugBis = cbUmfangRegNrBis->currentData().toString();
    r.WebURL = edWebURL->text().trimmed();
    r.WebSubURL = edWebSubURL->text().trimmed();
    r.WebProtokoll = cbWebProtokoll->currentIndex();
    r.WebPort = edWebPort->value();
    r.WebUser = edWebUser->text();
    r.WebPasswort = edWebPasswort->text();
    r.WebProxyIPAdresse = QStringLiteral("%1.%2.%3.%4")
                              .arg(edWebProxyIP[0]->value())
                              .arg(edWebProxyIP[1]->value())
                              .arg(edWebProxyIP[2]->value())
                              .arg(edWebProxyIP[3]->value());
    r.WebProxyPort = edWebProxyPort->value();
    r.WebProxyUser = edWebProxyUser->text();
    r.WebProxyPasswort = edWebProxyPasswort->text();
    r.Verbindung = edVerbindung->value();
    r.VerbindungZeit = edVerbindungZeit->value();
    e.PasswortWiederholung = edWebPasswort2->text();
    e.ProxyPasswortWiederholung = edWebProxyPasswort2->text();
    return e;
}

void TfoMandantFleetboard::SetBearbeitung(bool an)
{
    m_bearbeitung = an;
    for (QPushButton *b : {bbNeu, bbKopieren, bbLoeschen, bbAlleAktualisieren})
        b->setEnabled(!an);
    bbSpeichern->setEnabled(an);
    bbAbbrechen->setEnabled(an);
    lbFlotten->setEnabled(!an || lbFlotten->count() == 0);
    SeitenKnoepfe();
    // A new fleet's name field has the tooltip ground, otherwise the fields' own.
    QPalette farben = edFlottenname->palette();
    farben.setColor(QPalette::Base,
                    QApplication::palette(edFlottenname)
                        .color(an && m_editMode == 1 ? QPalette::ToolTipBase : QPalette::Base));
    edFlottenname->setPalette(farben);
}

void TfoMandantFleetboard::SeitenKnoepfe()
{
    const auto *seiten = findChild<QTabWidget *>(QStringLiteral("pcSeiten"));
    const QWidget *seite = seiten ? seiten->currentWidget() : nullptr;
    bbVerbindungstest->setEnabled(seite && seite == m_seiteParameter);
    bbResetLtzDownload->setEnabled(seite && seite != m_seiteParameter && !m_bearbeitung &&
                                   lbFlotten->count() > 0);
}

void TfoMandantFleetboard::SetStatus(int kind, const QString &text)
{
    static const char *const farben[] = {"silver; color: black", "aqua; color: blue",
                                         "red; color: yellow"};
    const int i = kind == 2 ? 1 : kind == 9 ? 2 : 0;
    paStatus->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(farben[i])));
    paStatus->setText(text);
}

void TfoMandantFleetboard::EnableParameters()
{
    // "Download von FleetBoard WebService" switches every parameter of the fleet on and off.
    const bool an = cbWebDownload->isChecked();
    for (QWidget *w : m_seiteAllgemein->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != cbWebDownload)
            w->setEnabled(an);
    m_seiteParameter->setEnabled(an);
    ModusGeaendert();
    EnableRanges();
}

void TfoMandantFleetboard::EnableRanges()
{
    if (!cbWebDownload->isChecked())
        return;
    // "Zeitraum", "Name" and "Kennzeichen" switch their range controls on and off.
    for (QWidget *w :
         {static_cast<QWidget *>(edUmfangZeitVon), static_cast<QWidget *>(edUmfangZeitBis)})
        w->setEnabled(cbUmfangZeit->isChecked());
    for (QComboBox *c : {cbUmfangNameVon, cbUmfangNameBis})
        c->setEnabled(cbUmfangName->isChecked());
    for (QComboBox *c : {cbUmfangRegNrVon, cbUmfangRegNrBis})
        c->setEnabled(cbUmfangFahrzeug->isChecked());
}

void TfoMandantFleetboard::ModusGeaendert()
{
    if (!cbWebDownload->isChecked())
        return;
    edModusZeit->setEnabled(rbModusZeit->isChecked());
    edModusAutoSek->setEnabled(rbModusAuto->isChecked());
}

void TfoMandantFleetboard::bbNeuClick()
{
    TRecMandantFleetboard leer;
    leer.Aktiv = 1;
    leer.WebProtokoll = 0; // new fleets talk HTTPS
    leer.WebPort = 443;
    leer.WebURL = ReadIniString(QStringLiteral("WebServices"), QStringLiteral("FleetBoardServer"),
                                QStringLiteral("www.fleetboard.com"));
    SatzAnzeigen(leer);
    m_id = 0;
    m_editMode = 1;
    edFlottenname->setReadOnly(false);
    findChild<QTabWidget *>(QStringLiteral("pcSeiten"))->setEnabled(true);
    SetBearbeitung(true);
    edFlottenname->setFocus();
}

void TfoMandantFleetboard::bbKopierenClick()
{
    FleetboardEingaben e = Eingaben();
    e.Rec.Flottenname.clear();
    e.Rec.FlottennameBez.clear();
    e.Rec.LtzDownload = e.Rec.LtzDownloadVon = e.Rec.LtzDownloadBis = 0;
    SatzAnzeigen(e.Rec);
    m_id = 0;
    m_editMode = 1;
    edFlottenname->setReadOnly(false);
    SetBearbeitung(true);
}

void TfoMandantFleetboard::bbLoeschenClick()
{
    if (ShowUserMessage(T("Aktuelle Parameter löschen ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    tuMandantFleetboard t(m_connection);
    t.ID = t.LeseFlotte(m_mandant, edFlottenname->text().trimmed());
    if (t.ID > 0)
        t.DeleteSatz();
    m_vorgabe.clear();
    loadFleets();
}

void TfoMandantFleetboard::done(int result)
{
    if (m_bearbeitung && isVisible() &&
        ShowUserMessage(T("Änderungen verwerfen und Formular schließen ?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    TfoAbsCustomSub::done(result);
}

bool TfoMandantFleetboard::CheckPlausibilitaet()
{
    return Pruefe(false);
}

bool TfoMandantFleetboard::Pruefe(bool mitTest)
{
    ClearFehler();
    const auto test = [this](const TRecMandantFleetboard &r, QString &text) {
        SetStatus(2, T("Verbindung wird geprüft. Bitte warten..."));
        const int rc = TesteVerbindung(r, m_ns, m_timeoutMs, text);
        SetStatus(1, QString());
        return rc;
    };
    const auto fehler = PruefeEingaben(m_connection, Eingaben(), mitTest, test);
    for (const FleetboardEingabeFehler &f : fehler)
        AddFehler(f.Text, findChild<QWidget *>(f.Control));
    for (const FleetboardEingabeFehler &f : fehler)
        if (f.Control == QLatin1String("edWebURL"))
            SetStatus(9, T("Keine Verbindung zum FleetBoard-WebServer"));
    return fehler.empty();
}

bool TfoMandantFleetboard::bbSpeichernClick()
{
    if (!Pruefe(true))
        return false;
    SetStatus(2, T("Einstellungen werden gespeichert. Bitte warten..."));
    FleetboardEingaben e = Eingaben();
    QString fehler;
    const int id = saveFleetboard(m_connection, e, RecBenutzer.Benutzer, Now(), fehler);
    SetStatus(1, QString());
    if (id <= 0) {
        AddFehler(fehler);
        return false;
    }
    m_vorgabe = e.Rec.Flottenname;
    loadFleets();
    return true;
}

void TfoMandantFleetboard::bbAbbrechenClick()
{
    if (ShowUserMessage(T("Änderungen zurücksetzen ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    ClearFehler();
    loadFleets();
}

void TfoMandantFleetboard::bbVerbindungstestClick()
{
    if (!Pruefe(false))
        return;
    if (ShowUserMessage(T("Verbindung mit den aktuellen Parametern prüfen ?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    QString text;
    SetStatus(2, T("Verbindung wird geprüft. Bitte warten..."));
    const int rc = TesteVerbindung(Eingaben().Rec, m_ns, m_timeoutMs, text);
    SetStatus(1, QString());
    if (rc != 0) {
        SetStatus(9, T("Keine Verbindung zum FleetBoard-WebServer"));
        ShowUserMessage(MessageText(364, {text}), mtError, {mbOK});
    } else {
        ShowUserMessage(T(" Die Verbindung zum \"FleetBoard\"-Server ist in Ordnung ! "),
                        mtInformation, {mbOK});
    }
}

void TfoMandantFleetboard::bbAlleAktualisierenClick()
{
    if (ShowUserMessage(
            T("Alle zugeordneten Flottennamen mit aktuellen Parametern aktualisieren ?"),
            mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    tuMandantFleetboard t(m_connection);
    t.Rec = Eingaben().Rec;
    t.Rec.UpdDatum = Now();
    t.Rec.UpdBenutzer = RecBenutzer.Benutzer;
    if (t.SpeichereFlotte())
        ShowUserMessage(T("Alle Flottennamen mit aktuellen Parametern aktualisiert !"),
                        mtInformation, {mbOK});
    else
        AddFehler(T("Fehler beim Aktualisieren der Flottennamen: %s")
                      .replace(QStringLiteral("%s"), t.GetFehlertext()));
}

void TfoMandantFleetboard::bbResetLtzDownloadClick()
{
    TfoFleetboardResetLtzDownload d(session(), m_rec.LtzDownload, m_rec.LtzDownloadVon,
                                    m_rec.LtzDownloadBis, this);
    if (d.Execute() != QDialog::Accepted)
        return;
    m_rec.LtzDownload = d.LtzDownload();
    m_rec.LtzDownloadVon = d.LtzDownloadVon();
    m_rec.LtzDownloadBis = d.LtzDownloadBis();
    if (!m_bearbeitung)
        bbSpeichernClick();
}

#include "fo_DROVANA_DB_Main.h"

#include "HvbMain.h"
#include "LimitMe.h"
#include "db_params.h"
#include "filedialogs.h"
#include "side_program_start.h"
#include "skins.h"
#include "sql_dialect_setup.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "up_DROVANAMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** The status bar's six panels: 0 takes what the others leave. */
constexpr int PanelBreiten[6] = {0, 110, 120, 150, 170, 150};

} // namespace

TfoDROVANA_DB_Main::TfoDROVANA_DB_Main(DBAdminWindowOptions options, QWidget *parent)
    : TfoAbsCustom(parent), m_opt(std::move(options)), m_limit(std::make_unique<TLimitMe>()),
      m_quelle(std::make_unique<THvbConnection>()), m_ziel(std::make_unique<THvbConnection>())
{
    setObjectName(QStringLiteral("foDROVANA_DB_Main"));
    setWindowTitle(QStringLiteral("DRO|VANA_DB Datenbank [00000]"));
    if (m_opt.programDir.isEmpty())
        m_opt.programDir = GetProgramDir();
    m_limit->SetBija(m_opt.instanceName);
    m_limit->SetTerminate(true);
    m_limit->SetBeforeTerminate([](TLimitMe *) {
        ShowUserMessage(Tr("Programm DROVANA/DB kann nur einmal gestartet werden !"), mtInformation,
                        {mbOK});
    });
    BuildWindow();
}

TfoDROVANA_DB_Main::~TfoDROVANA_DB_Main()
{
    m_quelle->Disconnect();
    m_ziel->Disconnect();
}

void TfoDROVANA_DB_Main::BuildWindow()
{
    setMinimumSize(1024, 655);
    bbClose->setText(Tr("B&eenden"));
    auto *knoepfe = qobject_cast<QBoxLayout *>(SpeedPanel->layout());
    const auto knopf = [&](QPushButton *&b, const char *name, const char *text) {
        b = new QPushButton(Tr(text), SpeedPanel);
        b->setObjectName(QString::fromLatin1(name));
        if (knoepfe)
            knoepfe->insertWidget(knoepfe->count() - 1, b);
    };
    knopf(bbCreateTable, "bbCreateTable", "Tabellen erstellen und Daten übernehmen");
    knopf(bbAbbruch, "bbAbbruch", "&Abbrechen");
    bbCreateTable->hide();
    bbAbbruch->hide();
    bbAbbruch->setEnabled(false);
    MarkCancelButton(bbAbbruch);
    connect(bbCreateTable, &QPushButton::clicked, this, &TfoDROVANA_DB_Main::bbCreateTableClick);
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoDROVANA_DB_Main::bbAbbruchClick);

    auto *inhalt = new QVBoxLayout(paDaten);
    inhalt->setContentsMargins(2, 2, 2, 2);
    pcSeiten = new QTabWidget(paDaten);
    pcSeiten->setObjectName(QStringLiteral("pcSeiten"));
    inhalt->addWidget(pcSeiten, 1);
    tsDatenbank = new QWidget(pcSeiten);
    tsDatenbank->setObjectName(QStringLiteral("tsDatenbank"));
    pcSeiten->addTab(tsDatenbank, Tr("Datenbank"));
    tsProtokoll = new QWidget(pcSeiten);
    tsProtokoll->setObjectName(QStringLiteral("tsProtokoll"));
    pcSeiten->addTab(tsProtokoll, Tr("Protokoll"));
    meProtokoll = new QPlainTextEdit(tsProtokoll);
    meProtokoll->setObjectName(QStringLiteral("meProtokoll"));
    meProtokoll->setReadOnly(true);
    meProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(tsProtokoll))->addWidget(meProtokoll);
    BuildDatabasePage(tsDatenbank);

    paStatusU = new QWidget(paDaten);
    paStatusU->setObjectName(QStringLiteral("paStatusU"));
    auto *unten = new QVBoxLayout(paStatusU);
    unten->setContentsMargins(0, 0, 0, 0);
    paStatus = new QLabel(paStatusU);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    paStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    unten->addWidget(paStatus);
    auto *fortschritt = new QGroupBox(Tr("Fortschritt"), paStatusU);
    fortschritt->setObjectName(QStringLiteral("gbFortschritt"));
    auto *raster = new QGridLayout(fortschritt);
    const auto balken = [&](QProgressBar *&b, const char *name, const char *label, int zeile) {
        raster->addWidget(new QLabel(Tr(label), fortschritt), zeile, 0);
        b = new QProgressBar(fortschritt);
        b->setObjectName(QString::fromLatin1(name));
        b->setFormat(QStringLiteral("%p %"));
        b->setValue(0);
        raster->addWidget(b, zeile, 1);
    };
    balken(pbTabellen, "pbTabellen", "Tabellen", 0);
    balken(pbDaten, "pbDaten", "Daten", 1);
    balken(pbGesamt, "pbGesamt", "Gesamt", 2);
    unten->addWidget(fortschritt);
    inhalt->addWidget(paStatusU);
    paStatusU->hide();

    const QList<QLabel *> basis = StatusPanels();
    for (int i = int(basis.size()); i < 6; ++i) {
        auto *panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar->addWidget(panel, i == 0 ? 1 : 0);
    }
    const QList<QLabel *> panels = StatusBar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (int i = 1; i < panels.size() && i < 6; ++i)
        panels[i]->setMinimumWidth(PanelBreiten[i]);
    if (panels.size() > 1)
        panels[1]->setAlignment(Qt::AlignCenter);
    resize(1024, 655);
}

void TfoDROVANA_DB_Main::BuildDatabasePage(QWidget *seite)
{
    auto *zeilen = new QHBoxLayout(seite);
    const auto feld = [](QLineEdit *&e, const char *name, QWidget *eltern) {
        e = new QLineEdit(eltern);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };

    gbAktDatenbank = new QGroupBox(Tr("Aktuelle Datenbank"), seite);
    gbAktDatenbank->setObjectName(QStringLiteral("gbAktDatenbank"));
    auto *akt = new QGridLayout(gbAktDatenbank);
    cbAktDatenbank = new QComboBox(gbAktDatenbank);
    cbAktDatenbank->setObjectName(QStringLiteral("cbAktDatenbank"));
    akt->addWidget(new QLabel(Tr("Datenbankart"), gbAktDatenbank), 0, 0);
    akt->addWidget(cbAktDatenbank, 0, 1);
    akt->addWidget(new QLabel(Tr("Benutzer"), gbAktDatenbank), 1, 0);
    akt->addWidget(feld(edAktBenutzer, "edAktBenutzer", gbAktDatenbank), 1, 1);
    akt->addWidget(new QLabel(Tr("Passwort"), gbAktDatenbank), 2, 0);
    akt->addWidget(feld(edAktPasswort, "edAktPasswort", gbAktDatenbank), 2, 1);
    edAktPasswort->setMaxLength(15);
    edAktPasswort->setEchoMode(QLineEdit::Password);
    akt->addWidget(new QLabel(Tr("Server"), gbAktDatenbank), 3, 0);
    akt->addWidget(feld(edAktServer, "edAktServer", gbAktDatenbank), 3, 1);
    laAktDatenbank = new QLabel(Tr("Datenbank"), gbAktDatenbank);
    laAktDatenbank->setObjectName(QStringLiteral("laAktDatenbank"));
    akt->addWidget(laAktDatenbank, 4, 0);
    auto *aktDb = new QHBoxLayout();
    aktDb->addWidget(feld(edAktDatenbank, "edAktDatenbank", gbAktDatenbank));
    aktDb->addWidget(feld(edAktServerDatenbank, "edAktServerDatenbank", gbAktDatenbank));
    edAktServerDatenbank->hide();
    akt->addLayout(aktDb, 4, 1);
    akt->addWidget(new QLabel(Tr("Archiv"), gbAktDatenbank), 5, 0);
    akt->addWidget(feld(edAktArchiv, "edAktArchiv", gbAktDatenbank), 5, 1);
    akt->setRowStretch(6, 1);
    edAktBenutzer->setValidator(nullptr);
    connect(cbAktDatenbank, &QComboBox::currentIndexChanged, this,
            &TfoDROVANA_DB_Main::cbAktDatenbankChange);
    zeilen->addWidget(gbAktDatenbank, 1);

    gbNeueDatenbank = new QGroupBox(Tr("Neue Datenbank"), seite);
    gbNeueDatenbank->setObjectName(QStringLiteral("gbNeueDatenbank"));
    auto *neu = new QGridLayout(gbNeueDatenbank);
    cbNeuDatenbank = new QComboBox(gbNeueDatenbank);
    cbNeuDatenbank->setObjectName(QStringLiteral("cbNeuDatenbank"));
    neu->addWidget(new QLabel(Tr("Datenbankart"), gbNeueDatenbank), 0, 0);
    neu->addWidget(cbNeuDatenbank, 0, 1, 1, 2);
    laNeuDatenbank = new QLabel(Tr("Datenbank"), gbNeueDatenbank);
    laNeuDatenbank->setObjectName(QStringLiteral("laNeuDatenbank"));
    neu->addWidget(laNeuDatenbank, 1, 0);
    paNeuDatei = new QWidget(gbNeueDatenbank);
    auto *datei = new QHBoxLayout(paNeuDatei);
    datei->setContentsMargins(0, 0, 0, 0);
    datei->addWidget(feld(edNeuDatenbank, "edNeuDatenbank", paNeuDatei), 1);
    auto *suchen = new QPushButton(QStringLiteral("..."), paNeuDatei);
    suchen->setObjectName(QStringLiteral("bbNeuDatenbankSuchen"));
    datei->addWidget(suchen);
    cbNeuServerDatenbank = new QComboBox(paNeuDatei);
    cbNeuServerDatenbank->setObjectName(QStringLiteral("cbNeuServerDatenbank"));
    cbNeuServerDatenbank->setEditable(true);
    cbNeuServerDatenbank->hide();
    datei->addWidget(cbNeuServerDatenbank, 1);
    neu->addWidget(paNeuDatei, 1, 1, 1, 2);
    connect(suchen, &QPushButton::clicked, this, [this] {
        const QString f = ChooseOpenFileName(this, Tr("Datei auswählen ..."),
                                             edNeuDatenbank->text(), m_dateiFilter);
        if (!f.isEmpty())
            edNeuDatenbank->setText(f);
    });
    neu->addWidget(new QLabel(Tr("Benutzer"), gbNeueDatenbank), 2, 0);
    neu->addWidget(feld(edNeuBenutzer, "edNeuBenutzer", gbNeueDatenbank), 2, 1, 1, 2);
    connect(edNeuBenutzer, &QLineEdit::textEdited, this, [this](const QString &t) {
        // MariaDB tells user names apart by their case: there the name stays as typed.
        if (DatenbankMaske(m_neueArt).GrossBenutzer && t != t.toUpper())
            edNeuBenutzer->setText(t.toUpper());
    });
    neu->addWidget(new QLabel(Tr("Passwort"), gbNeueDatenbank), 3, 0);
    neu->addWidget(feld(edNeuPasswort, "edNeuPasswort", gbNeueDatenbank), 3, 1);
    edNeuPasswort->setMaxLength(15);
    edNeuPasswort->setEchoMode(QLineEdit::Password);
    cbNeuPasswort = new QCheckBox(Tr("Anzeigen"), gbNeueDatenbank);
    cbNeuPasswort->setObjectName(QStringLiteral("cbNeuPasswort"));
    neu->addWidget(cbNeuPasswort, 3, 2);
    connect(cbNeuPasswort, &QCheckBox::toggled, this, [this](bool an) {
        edNeuPasswort->setEchoMode(an ? QLineEdit::Normal : QLineEdit::Password);
    });
    neu->addWidget(new QLabel(Tr("Server"), gbNeueDatenbank), 4, 0);
    neu->addWidget(feld(edNeuServer, "edNeuServer", gbNeueDatenbank), 4, 1, 1, 2);
    neu->addWidget(new QLabel(Tr("Archiv"), gbNeueDatenbank), 5, 0);
    neu->addWidget(feld(edNeuArchiv, "edNeuArchiv", gbNeueDatenbank), 5, 1, 1, 2);
    rbDROVANAUser = new QRadioButton(Tr("DROVANA-Benutzer"), gbNeueDatenbank);
    rbDROVANAUser->setObjectName(QStringLiteral("rbDROVANAUser"));
    rbStandardUser = new QRadioButton(Tr("Standard-Benutzer"), gbNeueDatenbank);
    rbStandardUser->setObjectName(QStringLiteral("rbStandardUser"));
    rbStandardUser->setChecked(true);
    neu->addWidget(rbDROVANAUser, 6, 1);
    neu->addWidget(rbStandardUser, 6, 2);
    connect(rbStandardUser, &QRadioButton::clicked, this, &TfoDROVANA_DB_Main::rbStandardUserClick);
    connect(rbDROVANAUser, &QRadioButton::clicked, this, &TfoDROVANA_DB_Main::rbDROVANAUserClick);
    auto *aktionen = new QGridLayout();
    const auto aktion = [&](QPushButton *&b, const char *name, const char *text, const char *hint,
                            int zeile, int spalte) {
        b = new QPushButton(Tr(text), gbNeueDatenbank);
        b->setObjectName(QString::fromLatin1(name));
        if (*hint)
            b->setToolTip(Tr(hint));
        aktionen->addWidget(b, zeile, spalte);
    };
    aktion(bbBenutzerIB, "bbBenutzerIB", "Benutzername anlegen", "", 0, 0);
    aktion(bbCreateDatabase, "bbCreateDatabase", "Datenbank erstellen", "", 0, 1);
    aktion(bbWriteKonfigParam, "bbWriteKonfigParam", "Konfiguration speichern",
           "Konfiguration in DROVANA.INI schreiben", 1, 0);
    aktion(bbCheckConnection, "bbCheckConnection", "Verbindung testen", "", 1, 1);
    aktion(bbOracleInstanzen, "bbOracleInstanzen", "Instanzen", "ORACLE-Instanzen ermitteln", 2, 0);
    neu->addLayout(aktionen, 7, 0, 1, 3);
    neu->setRowStretch(8, 1);
    connect(bbBenutzerIB, &QPushButton::clicked, this, &TfoDROVANA_DB_Main::bbBenutzerIBClick);
    connect(bbCreateDatabase, &QPushButton::clicked, this,
            &TfoDROVANA_DB_Main::bbCreateDatabaseClick);
    connect(bbWriteKonfigParam, &QPushButton::clicked, this,
            &TfoDROVANA_DB_Main::bbWriteKonfigParamClick);
    connect(bbCheckConnection, &QPushButton::clicked, this,
            &TfoDROVANA_DB_Main::bbCheckConnectionClick);
    connect(bbOracleInstanzen, &QPushButton::clicked, this,
            &TfoDROVANA_DB_Main::bbOracleInstanzenClick);
    connect(cbNeuDatenbank, &QComboBox::currentIndexChanged, this,
            &TfoDROVANA_DB_Main::cbNeuDatenbankChange);
    zeilen->addWidget(gbNeueDatenbank, 1);
}

bool TfoDROVANA_DB_Main::FormCreate()
{
    if (m_limit->DoIExist())
        return false;
    if (!SideProgramInstallationPresent(m_opt.programDir)) {
        ShowUserMessage(Tr("Keine gültige Installation ! Programmstart nicht möglich !!"), mtError,
                        {mbOK});
        return false;
    }
    InitSprache();
    bbCreateTable->hide();
    bbAbbruch->hide();
    bbWriteKonfigParam->setEnabled(true);
    m_ersteAktivierung = true;
    TRecSystemEinstellungen settings = RecSystemEinstellungen;
    settings.DBPfad = GetDBPfad();
    GetDBParam(settings.DBParam);
    SetSystemSettings(settings);
    m_versionText = m_opt.version;
    SetStatusleiste(1, QStringLiteral("v") + m_versionText);
    m_schalter = LeseParameter(m_opt.arguments);
    SetzeSkin();
    return true;
}

void TfoDROVANA_DB_Main::InitSprache()
{
    // The same language set-up as the main program's: settings file, "lng/<code>" and the
    // names of days and months.
    SetLanguage();
}

void TfoDROVANA_DB_Main::SetzeSkin()
{
    if (!m_skins)
        m_skins = std::make_unique<SkinManager>();
    SetSkin(m_skins.get(), m_schalter.Skin.toInt(), m_schalter.Saturation.toInt(),
            m_schalter.HUEOffset.toInt());
}

void TfoDROVANA_DB_Main::AnwendungsFehler(const QString &meldung)
{
    ShowUserMessage(AnwendungsFehlerText(meldung), mtError, {mbOK});
}

void TfoDROVANA_DB_Main::showEvent(QShowEvent *event)
{
    TfoAbsCustom::showEvent(event);
    if (!m_ersteAktivierung)
        return;
    m_ersteAktivierung = false;
    InitAnzeige();
    PruefeNeueDB();
    LeseKonfiguration();
    cbNeuDatenbank->setFocus();
}

void TfoDROVANA_DB_Main::closeEvent(QCloseEvent *event)
{
    // A running copy is cancelled first; its run then ends and the window can close.
    if (m_laeuft) {
        m_abbruch = true;
        event->ignore();
        return;
    }
    TfoAbsCustom::closeEvent(event);
}

void TfoDROVANA_DB_Main::InitAnzeige()
{
    SetStatusleiste(2, Tr("Tabellen") + QStringLiteral(" 0/0"));
    SetStatusleiste(3, Tr("Daten") + QStringLiteral(" 0/0"));
    SetStatusleiste(4, Tr("Gesamt") + QStringLiteral(" 0/0"));
    SetStatusleiste(5, Tr("Dauer ca.") + QStringLiteral(" 00:00:00"));
    const QSignalBlocker a(cbAktDatenbank), n(cbNeuDatenbank);
    cbAktDatenbank->clear();
    cbNeuDatenbank->clear();
    // The embedded file first; as the current one besides it the configured server kind.
    const int eingebettet = SqlDialect::embedded().kind();
    cbAktDatenbank->addItem(DatenbankArtText(eingebettet), eingebettet);
    cbNeuDatenbank->addItem(DatenbankArtText(eingebettet), eingebettet);
    const int konfiguriert = RecSystemEinstellungen.DBParam.DB;
    if (DialectSetup::isOffered(konfiguriert) && !DatenbankMaske(konfiguriert).Eingebettet)
        cbAktDatenbank->addItem(DatenbankArtText(konfiguriert), konfiguriert);
    for (const int art : DialectSetup::offeredKinds())
        if (!DatenbankMaske(art).Eingebettet)
            cbNeuDatenbank->addItem(DatenbankArtText(art), art);
    cbAktDatenbank->setCurrentIndex(0);
    cbNeuDatenbank->setCurrentIndex(0);
}

void TfoDROVANA_DB_Main::PruefeNeueDB()
{
    if (!m_schalter.NeueDBGegeben)
        return;
    const int akt = RecSystemEinstellungen.DBParam.DB;
    WaehleAktDatenbank(akt);
    WaehleNeueDatenbank(NeueDBArt(m_schalter.NeueDB));
    const bool verschieden = AktuelleArt() != m_neueArt;
    bbCreateTable->setVisible(verschieden);
    bbAbbruch->setVisible(verschieden);
    bbWriteKonfigParam->hide();
    paStatusU->show();
}

void TfoDROVANA_DB_Main::LeseKonfiguration()
{
    SetzeStatus(2, Tr("Aktuelle Konfiguration wird eingelesen. Bitte warten..."));
    m_aktuell = ::LeseKonfiguration();
    edAktBenutzer->setText(m_aktuell.Benutzer);
    edAktPasswort->setText(m_aktuell.Passwort);
    edAktServer->setText(m_aktuell.Server);
    edAktDatenbank->setText(m_aktuell.Datei);
    edAktServerDatenbank->setText(m_aktuell.Name);
    edAktArchiv->setText(m_aktuell.Archiv);
    WaehleAktDatenbank(m_aktuell.Art);
    WaehleNeueDatenbank(NeueDBArt(m_schalter.NeueDB));
    edNeuArchiv->setText(m_aktuell.Archiv);
    gbAktDatenbank->setEnabled(false);
    SetzeStatus(0, QString());
}

void TfoDROVANA_DB_Main::WaehleAktDatenbank(int art)
{
    const int index = cbAktDatenbank->findData(art);
    cbAktDatenbank->setCurrentIndex(index < 0 ? 0 : index);
    cbAktDatenbankChange();
}

void TfoDROVANA_DB_Main::WaehleNeueDatenbank(int art)
{
    const int index = cbNeuDatenbank->findData(art);
    const QSignalBlocker b(cbNeuDatenbank);
    cbNeuDatenbank->setCurrentIndex(index < 0 ? 0 : index);
    cbNeuDatenbankChange();
}

int TfoDROVANA_DB_Main::AktuelleArt() const
{
    return cbAktDatenbank->currentData().isValid() ? cbAktDatenbank->currentData().toInt()
                                                   : SqlDialect::embedded().kind();
}

void TfoDROVANA_DB_Main::cbAktDatenbankChange()
{
    const TDatenbankMaske m = DatenbankMaske(AktuelleArt());
    laAktDatenbank->setText(Tr(m.Instanz ? "Instanz" : "Datenbank"));
    edAktDatenbank->setVisible(m.Datei);
    edAktServerDatenbank->setVisible(!m.Datei);
}

void TfoDROVANA_DB_Main::cbNeuDatenbankChange()
{
    m_neueArt = cbNeuDatenbank->currentData().isValid() ? cbNeuDatenbank->currentData().toInt()
                                                        : SqlDialect::embedded().kind();
    SetzeNeuFelder(m_neueArt);
}

void TfoDROVANA_DB_Main::SetzeNeuFelder(int art)
{
    const int akt = AktuelleArt();
    const TDatenbankMaske m = DatenbankMaske(art);
    const bool benutzer = m.Benutzer;
    const bool server = m.Server;
    const bool datei = m.Datei;
    for (QWidget *w : {static_cast<QWidget *>(edNeuBenutzer), static_cast<QWidget *>(edNeuPasswort),
                       static_cast<QWidget *>(cbNeuPasswort)})
        w->setEnabled(benutzer);
    edNeuServer->setEnabled(server);
    if (!m.ServerDatei)
        edNeuServer->clear();
    paNeuDatei->setVisible(true);
    edNeuDatenbank->setVisible(datei);
    paNeuDatei->findChild<QPushButton *>(QStringLiteral("bbNeuDatenbankSuchen"))->setVisible(datei);
    cbNeuServerDatenbank->setVisible(!datei);
    laNeuDatenbank->setText(Tr(m.Instanz ? "Instanz" : "Datenbank"));
    rbDROVANAUser->setEnabled(benutzer && datei);
    rbStandardUser->setEnabled(benutzer && datei);
    bbCreateDatabase->setEnabled(datei && akt != art);
    bbBenutzerIB->setEnabled(m.Produktbenutzer);
    bbCheckConnection->setEnabled(!m.Eingebettet);
    bbOracleInstanzen->setEnabled(m.Instanz);
    // The new file lies beside the current one when that is a file, else in the program folder.
    const QString ordner = (DatenbankMaske(akt).Datei && !m_aktuell.Datei.isEmpty())
                               ? QFileInfo(m_aktuell.Datei).absolutePath()
                               : m_opt.programDir;
    if (m.Eingebettet) {
        edNeuBenutzer->clear();
        edNeuPasswort->clear();
        edNeuDatenbank->setText(QDir(ordner).filePath(m.DateiName));
        m_dateiFilter = m.DateiFilter;
    } else if (datei) {
        edNeuDatenbank->setText(QDir(ordner).filePath(m.DateiName));
        m_dateiFilter = m.DateiFilter;
        if (rbStandardUser->isChecked())
            rbStandardUserClick();
        else
            rbDROVANAUserClick();
        // A database file of this computer is reached through the local server.
        edNeuServer->setText(edNeuDatenbank->text().startsWith(QLatin1Char('/'))
                                 ? QStringLiteral("localhost")
                                 : QString());
    } else {
        rbDROVANAUserClick();
        cbNeuServerDatenbank->clear();
        cbNeuServerDatenbank->addItem(QStringLiteral("DROVANA"));
        cbNeuServerDatenbank->setCurrentIndex(0);
    }
    bbCreateTable->setEnabled(akt != art);
    if (isActiveWindow()) {
        QWidget *fokus = datei       ? static_cast<QWidget *>(edNeuDatenbank)
                         : m.Instanz ? static_cast<QWidget *>(cbNeuServerDatenbank)
                                     : static_cast<QWidget *>(edNeuServer);
        fokus->setFocus();
    }
}

void TfoDROVANA_DB_Main::rbStandardUserClick()
{
    const TDBAccountDefaults konten = GetDBAccountDefaults();
    edNeuBenutzer->setText(konten.AdminUser);
    edNeuPasswort->setText(konten.AdminPassword);
}

void TfoDROVANA_DB_Main::rbDROVANAUserClick()
{
    const TDBAccountDefaults konten = GetDBAccountDefaults();
    edNeuBenutzer->setText(konten.OwnUser);
    edNeuPasswort->setText(konten.OwnPassword);
}

TDatenbankFelder TfoDROVANA_DB_Main::AktuelleFelder() const
{
    TDatenbankFelder f = m_aktuell;
    f.Art = AktuelleArt();
    return f;
}

TDatenbankFelder TfoDROVANA_DB_Main::NeueFelder() const
{
    TDatenbankFelder f;
    f.Art = m_neueArt;
    f.Benutzer = edNeuBenutzer->text();
    f.Passwort = edNeuPasswort->text();
    f.Server = edNeuServer->text();
    f.Datei = edNeuDatenbank->text();
    f.Name = cbNeuServerDatenbank->currentText();
    f.Archiv = edNeuArchiv->text();
    return f;
}

bool TfoDROVANA_DB_Main::Frage(const QString &text)
{
    return ShowUserMessage(text, mtConfirmation, {mbYes, mbNo}) == mrYes;
}

void TfoDROVANA_DB_Main::bbCreateDatabaseClick()
{
    if (!Frage(Tr("Datenbank neu erzeugen ?")))
        return;
    const TDatenbankFelder neu = NeueFelder();
    const SqlDialect::Creation erstellung = SqlDialect::forKind(std::uint8_t(neu.Art)).creation();
    if (erstellung == SqlDialect::Creation::Tool) {
        QString fehler;
        const bool vorhanden = [&] {
            KonfiguriereVerbindung(*m_ziel, neu);
            const bool ok = m_ziel->Connect();
            m_ziel->Disconnect();
            return ok;
        }();
        if (vorhanden && !Frage(Tr("Datenbank bereits vorhanden !! Überschreiben ?")))
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TErstellung e = ErstelleFirebirdDatenbank(*m_ziel, neu, vorhanden, fehler);
        QApplication::restoreOverrideCursor();
        if (e == TErstellung::Fehler)
            ShowUserMessage(Tr("Fehler beim Anlegen der Interbase/Firebird-Datenbank:") +
                                QLatin1Char(' ') + fehler,
                            mtError, {mbOK});
        else
            ShowUserMessage(Tr("Datenbank erfolgreich erstellt:") + QLatin1Char(' ') + neu.Datei,
                            mtInformation, {mbOK});
        return;
    }
    if (erstellung != SqlDialect::Creation::File)
        return;
    KonfiguriereVerbindung(*m_ziel, neu);
    if (QFileInfo::exists(neu.Datei)) {
        if (!Frage(Tr("Datenbank bereits vorhanden !! Überschreiben ?")))
            return;
        m_ziel->Disconnect();
        if (!QFile::remove(neu.Datei)) {
            ShowUserMessage(Tr("Fehler beim Anlegen der Absolute Database-Datenbank:") +
                                QLatin1Char(' ') + neu.Datei,
                            mtError, {mbOK});
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_ziel->CreateDatabase() && QFileInfo::exists(neu.Datei);
    QApplication::restoreOverrideCursor();
    if (ok)
        ShowUserMessage(Tr("Datenbank erfolgreich erstellt:") + QLatin1Char(' ') + neu.Datei,
                        mtInformation, {mbOK});
    else
        ShowUserMessage(Tr("Fehler beim Anlegen der Absolute Database-Datenbank:") +
                            QLatin1Char(' ') + m_ziel->LastErrorText(),
                        mtError, {mbOK});
    m_ziel->Disconnect();
}

void TfoDROVANA_DB_Main::bbBenutzerIBClick()
{
    if (!Frage(Tr("Benutzername anlegen ?")))
        return;
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = LegeProduktbenutzerAn(NeueFelder(), fehler);
    QApplication::restoreOverrideCursor();
    if (ok)
        ShowUserMessage(Tr("Benutzername konfiguriert !"), mtInformation, {mbOK});
    else
        ShowUserMessage(
            Tr("Benutzername ist bereits vorhanden bzw. konnte nicht angelegt werden !") +
                QLatin1Char(' ') + fehler,
            mtError, {mbOK});
}

void TfoDROVANA_DB_Main::bbCheckConnectionClick()
{
    if (!Frage(Tr("Verbindung für neue Datenbank testen ?")))
        return;
    m_quelle->Disconnect();
    m_ziel->Disconnect();
    const TDatenbankFelder neu = NeueFelder();
    SchreibeProtokoll(Tr("Neue Datenbank"));
    SchreibeProtokoll(QStringLiteral("- ") + DatenbankArtText(neu.Art));
    if (!DatenbankMaske(neu.Art).Eingebettet)
        SchreibeProtokoll(QStringLiteral("- ") + neu.Server);
    SchreibeProtokoll(QStringLiteral("- ") + neu.Datenbank());
    QString fehler;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = connectDatabase(*m_ziel, neu, fehler);
    QApplication::restoreOverrideCursor();
    if (ok)
        ShowUserMessage(Tr("Verbindung korrekt"), mtInformation, {mbOK});
    else
        ShowUserMessage(Tr("Fehler bei Verbindung:") + QLatin1Char(' ') + fehler, mtError, {mbOK});
    m_ziel->Disconnect();
}

void TfoDROVANA_DB_Main::bbOracleInstanzenClick()
{
    if (!Frage(Tr("ORACLE-Instanzen ermitteln ?")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList namen = SucheOracleInstanzen();
    QApplication::restoreOverrideCursor();
    if (namen.isEmpty())
        namen << QStringLiteral("DROVANA");
    cbNeuServerDatenbank->clear();
    cbNeuServerDatenbank->addItems(namen);
    cbNeuServerDatenbank->setMaxVisibleItems(int(namen.size()));
    cbNeuServerDatenbank->setCurrentIndex(0);
}

void TfoDROVANA_DB_Main::bbWriteKonfigParamClick()
{
    if (!Frage(Tr("Parameter für neue Datenbank in DROVANA.INI schreiben ?")))
        return;
    TRecSystemEinstellungen settings = RecSystemEinstellungen;
    SchreibeKonfiguration(NeueFelder(), settings.DBParam);
    SetSystemSettings(settings);
}

void TfoDROVANA_DB_Main::SetzeStatus(int art, const QString &text)
{
    paStatus->setText(text);
    QPalette p = paStatus->palette();
    const QColor schrift = art == 2 ? Qt::blue : art == 9 ? Qt::yellow : Qt::black;
    const QColor grund = art == 2 ? Qt::cyan : art == 9 ? Qt::red : Qt::lightGray;
    p.setColor(QPalette::WindowText, schrift);
    p.setColor(QPalette::Window, grund);
    paStatus->setPalette(p);
    paStatus->repaint();
}

void TfoDROVANA_DB_Main::SetStatusleiste(int panel, const QString &text)
{
    const QList<QLabel *> panels = StatusBar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    if (panel >= 0 && panel < panels.size())
        panels[panel]->setText(text);
    StatusBar->repaint();
}

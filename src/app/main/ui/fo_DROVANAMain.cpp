/*
 * Builds the main window and carries the program from start-up through login, commands and tenant
 * switches to its orderly end. Menu tables give each command a name, and that name ties together
 * its action, its handler, a window registered by another area and the rights applied to it.
 * Triggered actions arrive in Ausloesen, which checks the login and then runs the handler. User,
 * tenant, rights and the held download are shared objects made on first use. After a change of
 * user or tenant, kept windows go first, then rights and settings are read again, and the menus
 * and start page are set from them last.
 */
#include "fo_DROVANAMain.h"

#include "fo_Login_logic.h"
#include "sql_dialect.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "app_config.h"
#include "auto_functions.h"
#include "db_tools.h"
#include "fo_DM.h"
#include "fo_EditEinstellungen.h"
#include "fo_EditLayout.h"
#include "fo_Info.h"
#include "fo_Login_logic.h"
#include "fo_ProgrammDownload.h"
#include "fo_Spracheinstellungen.h"
#include "private_files.h"
#include "program_links.h"
#include "program_update.h"
#include "settings_file.h"
#include "settings_logic.h"
#include "single_instance.h"
#include "skins.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "up_DROVANAMain.h"
#include "upstproz.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Takes out every ampersand, so "B&eenden" becomes "Beenden". Tooltips, start-page labels and
// trace lines use it, because the mnemonic mark has a meaning in menus and not there.
QString OhneAmpersand(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The menu of the main window as data: (name, caption, shortcut); a name beginning with "ac"
// is an action of the action list, "-" a separator, ">" opens a submenu and "<" closes it.
struct TMenuEintrag
{
    // The name without its leading mark becomes the object name and the key in m_aktionen. "-"
    // alone makes an unnamed separator, while "-name" makes one that can be looked up and hidden
    // later.
    const char *Name;
    // Read as UTF-8, since the captions hold umlauts.
    const char *Caption;
    // An empty string means no shortcut. It must not be nullptr, because buildMenus looks at its
    // first character.
    const char *Shortcut;
};

// mmMandantWechsel is opened and closed at once: BuildMandantWechselMenu fills it after the login,
// when the user's tenants are known. Each ">" entry in these tables needs its "<", otherwise the
// entries after it land in the submenu.
const TMenuEintrag MenuDatei[] = {
    {"mmDateiDatenbank", "Datenbank", ""},
    {">mmDateiDatensicherung", "Datensicherung", ""},
    {"acDateiDatensicherung", "Sicherung", ""},
    {"acDateiRuecksicherung", "Rücksicherung", ""},
    {"acDateiDBReorg", "Datenbank reorganisieren", ""},
    {"<", "", ""},
    {"acSpeichern", "Speichern", ""},
    {"acSpeichernUnter", "Speichern unter ...", ""},
    {">mmSendenAn", "Daten senden", ""},
    {"acSendenAnEMailEmpfaenger", "an Email-Empfänger", ""},
    {"acSendenAnDatenarchivierung", "für Datenarchivierung", ""},
    {"<", "", ""},
    {">mmDateiLogbuch", "Logbuch", ""},
    {"acDateiLogbuch", "Allgemein", ""},
    {"mmDateiLogbuchFuehrerscheinKontrolle", "Führerschein-Sichtkontrolle", ""},
    {"<", "", ""},
    {"-", "", ""},
    {"mmBenutzerWechsel", "&Benutzer wechseln ...", "F2"},
    {">mmMandantWechsel", "Mandant wechseln", ""},
    {"<", "", ""},
    {"-", "", ""},
    {"mmBeenden", "B&eenden", ""},
};

// The separator before the reorganisation submenu has a name, so it can be hidden together with
// the submenu and leave no stray line at the end of the menu.
const TMenuEintrag MenuDaten[] = {
    {"acDatenFKKartenleser", "Auslesen Fahrerkarte über Kartenleser", ""},
    {"acDatenFKDatei", "Dateiimport Fahrerkarte", ""},
    {"acDatenFKvonFE", "Auslesen Fahrerkarte von der FE", ""},
    {"-", "", ""},
    {"acDatenFE", "Auslesen Fahrzeugeinheit", ""},
    {"acDatenFEDatei", "Dateiimport Fahzeugeinheit", ""},
    {"acDatenFESerienimport", "Serienimport Fahrzeugeinheit über Funk", ""},
    {"-", "", ""},
    {"acDatenSerienimport", "Serienimport von Dateien", ""},
    {"mmDatenAutoDateiimport", "Autom. Dateiimport", ""},
    {"acDatenFleetboardImport", "Datenübernahme Web-Server", ""},
    {"mmDatenuebernahmeSmarTach", "Datenübernahme SmarTach DBox", ""},
    {"mmGPSImport", "Datenübernahme GPS", ""},
    {"acDatenPDAImport", "Datenübernahme PDA", ""},
    {"-", "", ""},
    {"acDatenSchaublatt", "Schaublattauswertung", ""},
    {"acDatenEditSchaublattdaten", "Editieren Schaublattdaten", ""},
    {"-mmDatenReorganisationTrenner", "", ""},
    {">mmDatenReorganisation", "Reorganisation", ""},
    {"mmDatenReorganisationDTCO", "Digitale Daten", ""},
    {"mmDatenReorganisationSchaublatt", "Schaublätter", ""},
    {"mmDatenReorganisationSonstigeZeiten", "Sonstige Zeiten", ""},
    {"mmDatenReorganisationFSSichtkontrolle", "Führerschein-Sichtkontrolle", ""},
    {"mmDatenReorganisationNeuaufbauArchiv", "Neuaufbau aus Archiv", ""},
    {"mmDatenReorganisationArchiv", "Archivverwaltung", ""},
    {"<", "", ""},
};

// Names without the prefix "ac", such as Fahrzeuge1, stay out of m_actionList. HookMainMenu
// collects them for the login check instead.
const TMenuEintrag MenuStammdaten[] = {
    {"mmKartenFahrer", "&Fahrer", "F3"},
    {"mmKartenWerkstatt", "&Werkstatt", ""},
    {"mmKartenKontrollen", "&Kontrolle", ""},
    {"mmKartenUnternehmen", "&Unternehmen", ""},
    {"Fahrzeuge1", "Fahr&zeuge", "F5"},
    {"-", "", ""},
    {"mmGeraete", "Geräte", ""},
    {"mmZuweisungen", "Zuweisungen", ""},
    {">mmEinstellungenStatusKfz", "Statuseingänge", ""},
    {"mmEinstellungenStatusFahrzeuge", "Konfigurieren Fahrzeuge", ""},
    {"mmEinstellungenStatusKfzBez", "Bezeichnungen", ""},
    {"<", "", ""},
    {"-", "", ""},
    {"acAdressbuch", "&Adressbuch", ""},
    {"-mmWhiteListTrenner", "", ""},
    {">mmWhitelist", "Whitelist verwalten", ""},
    {"mmWhitelistKarten", "&Karten", ""},
    {"mmWhitelistFahrzeuge", "Fahr&zeuge", ""},
    {"<", "", ""},
};

// mmSchichtprotokollTrenner is shown and hidden together with acAnzeigeFKSchichtprotokoll by
// UpdateActionStates. The customer entries at the end have further buttons on the toolbar that
// share the same actions, so a change to an action shows in both places.
const TMenuEintrag MenuAnzeige[] = {
    {"acAnzeigeFKUebersicht", "&Datenübersicht (auch der Werkstattkarte)", ""},
    {"acAnzeigeFKArchivUebersicht", "&Archivübersicht (nur Fahrerkarte)", ""},
    {"acAnzeigeFKTaetigkeitsProtokoll", "Tätigkeitsprotokoll", ""},
    {"acAnzeigeFKTagesprotokoll", "Tagesprotokoll", ""},
    {"acAnzeigeFKNachtstunden", "Nachtstundenprotokoll", ""},
    {"acAnzeigeFKWochenprotokoll", "Wochenprotokoll", ""},
    {"acAnzeigeFKSchaublattUebersicht", "Wochenübersicht Zeitstrahl", ""},
    {"-mmSchichtprotokollTrenner", "", ""},
    {"acAnzeigeFKSchichtprotokoll", "Schichtprotokoll", ""},
    {"acAnzeigeFKAZUPruefung", "Prüfung EG-Sozialvorschriften", ""},
    {"mmBescheinigungFahrer", "Bescheinigung über arbeitsfreie Tage", ""},
    {"-", "", ""},
    {"acAnzeigeFEUebersicht", "&Datenübersicht", ""},
    {"acAnzeigeFEArchivUebersicht", "&Archivübersicht", ""},
    {"acAnzeigeFETaetigkeitsProtokoll", "Tätigkeitsprotokoll", ""},
    {"acAnzeigeFETagesprotokoll", "Tagesprotokoll", ""},
    {"acAnzeigeFEGeschwindigkeitsdaten", "Anzeige Geschwindigkeitsdaten", ""},
    {"acAnzeigeFEFahrertaetigkeiten", "Anzeige Fahrertätigkeiten (FE)", ""},
    {"-", "", ""},
    {">mmAnzeigeTermine", "&Termine", ""},
    {"acAnzeigeTerminListe", "Termin&liste", ""},
    {"acAnzeigeTerminkalender", "&Terminkalender", ""},
    {"<", "", ""},
    {"acSucheKalibrierungsdaten", "Suche Kalibrierungsdaten", ""},
    {"acErwSucheKalibrierungsdaten", "Erweiterte Suche Kalibrierungsdaten", ""},
    {"acAuswertungSDateien", "Auswertung S-Dateien", ""},
    {"-mmKundenTrenner", "", ""},
    {"mmMonatsprotokollFahrerMarvenna", "Monatsprotokoll", ""},
    {"mmSpesenauswertungBrackwell", "Spesenauswertung", ""},
    {"mmFahrerexportKolmar", "Fahrerdatenexport", ""},
    {"mmTagesprotokollFahrerTennfeld", "Tagesprotokoll Sonstige Zeiten", ""},
};

// Submenus nest here. After "mmEinstellungenSVParameterTexte" the first "<" leaves
// mmEinstellungenSozVorschriften, so the layout entry lands in mmExtrasEinstellungen; the second
// "<" leads back to mmExtras, where the user administration follows.
const TMenuEintrag MenuExtras[] = {
    {">mmExtrasEinstellungen", "&Einstellungen", ""},
    {"mmEinstellungenAllgemein", "Allgemein", "F9"},
    {">mmEinstellungenSozVorschriften", "Sozialvorschriften", ""},
    {"mmEinstellungenSZUeberwachungsarten", "Vorschriften", "F12"},
    {"mmEinstellungenSVVerstosstexte", "Verstoßbezeichnungen", ""},
    {"mmEinstellungenSVParameterTexte", "Bezeichnungen Überwachungsartenparameter", ""},
    {"<", "", ""},
    {"mmExtrasEinstellungenLayoutSaturation", "Layout...", ""},
    {"<", "", ""},
    {"mmExtrasBenutzer", "&Benutzerverwaltung", ""},
    {"mmExtrasMandanten", "&Mandantenverwaltung", ""},
    {"mmExtrasDatenquellen", "Eingabegeräte verwalten", ""},
    {"mmExtrasSprache", "Sprache", ""},
    {">mmExtrasOptionen", "&Optionen", ""},
    {"mmExtrasReorgTabellen", "&Tabellen aktualisieren", ""},
    {"mmExtrasDatenbankKomprimieren", "Datenbank &komprimieren", ""},
    {"mmExtrasDatenbankReparieren", "Datenbank &reparieren", ""},
    {"mmExtrasStandardtexte", "Standardtexte aktualisieren", ""},
    {"mmExtrasSchaublattUpdate", "Tabelle Schaublätter/Tätigkeiten prüfen und aktualisieren", ""},
    {"mmExtrasDatenbankErstellen", "Datenbank neu erstellen", ""},
    {"mmGetTableSize", "Tabellengrößen &ermitteln", ""},
    {"<", "", ""},
    {"acOptionenDBReset", "Datenbank zurücksetzen", ""},
    {"-mmTerminalTrenner", "", ""},
    {"mmTerminal", "&Terminal", ""},
    {"mmTerminalDatentransfer", "&Terminal-Datentransfer", ""},
    {"mmAutoDruck", "AutoDruck", ""},
    {"mmExtrasFeiertage", "Feiertage", ""},
};

// HookMainMenu leaves out the whole mmHilfe menu, so these entries run without the login check and
// still work after the user has been logged out.
const TMenuEintrag MenuHilfe[] = {
    {"mmHilfeInfo", "&Info", ""},
    {"pmInfoUpdates", "&Updates suchen...", ""},
    {"pmInfoInternet", "DRO|VANA im &Internet", ""},
};

// Start-page buttons with their actions, in the order of the start page.
const char *const StartseitenAktionen[] = {
    "acDatenFKKartenleser",
    "acDatenFKDatei",
    "acDatenFKvonFE",
    "acDatenFE",
    "acDatenFEDatei",
    "acDatenSerienimport",
    "acDatenSchaublatt",
    "acAnzeigeFKArchivUebersicht",
    "acAnzeigeFKTaetigkeitsProtokoll",
    "acAnzeigeFKTagesprotokoll",
    "acAnzeigeFEArchivUebersicht",
    "acAnzeigeFETaetigkeitsProtokoll",
    "acAnzeigeFETagesprotokoll",
    "acAnzeigeFKAZUPruefung",
    "acSendenAnEMailEmpfaenger",
};

/**
 * The installation's serial number: System/SerialNo of the settings file, made once from a
 * random identifier and written there when the file has none.
 */
QString Seriennummer()
{
    QString nummer =
        ReadIniString(QStringLiteral("System"), QStringLiteral("SerialNo"), QString()).trimmed();
    // A blank entry counts as missing. The new number is the first 12 of the identifier's 32
    // hexadecimal digits in capitals, for example "3F2504E04F89". It is written back at once, so
    // that the next start reads the same number instead of making another.
    if (nummer.isEmpty()) {
        nummer = QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        WriteIniString(QStringLiteral("System"), QStringLiteral("SerialNo"), nummer);
    }
    // A number entered in the settings file by hand may be longer; it is cut to 20 characters
    // here, while the file keeps the full text.
    return nummer.left(20);
}

} // namespace

QString TfoDROVANAMain::DesignCaption()
{
    // The constructor shows this title first. FormCreate translates it into m_caption once the
    // language is set, and FormShow puts the translation on the window.
    return QStringLiteral("DRO|VANA Archivierung Digitaler Tachograph [00000]");
}

TfoDROVANAMain::TfoDROVANAMain(const WindowSession &session, TfoDM *dm,
                               const WindowRegistry &windows, QWidget *parent)
    : TfoAbsCustom(session, parent), m_dm(dm), m_windows(windows)
{
    // The constructor builds widgets and does no login or database work; that belongs to
    // FormCreate, which can refuse the start with an end code.
    setObjectName(QStringLiteral("TfoDROVANAMain"));
    setWindowTitle(DesignCaption());
    setMinimumSize(800, 670);
    Argumente = QCoreApplication::arguments();
    SpeedPanel->hide();           // the main window closes through its menu
    SetFehlerlisteAutoHide(true); // the error list shows only when it has entries
    ActAppClose->setText(QStringLiteral("B&eenden"));
    ActAppClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // The menus come first: buildMenus creates ToolBar1 and the actions that buildStartPage places
    // and looks up by name.
    buildMenus();
    buildStartPage();
    buildStatusBar();
}

TfoDROVANAMain::~TfoDROVANAMain()
{
    // FormDestroy remembers in m_zerstoert that it ran, so an earlier call does no harm here.
    FormDestroy();
}

void TfoDROVANAMain::Trace(const QString &text, int kind) const
{
    Debug(text, kind);
}

// Creates a command, files it under its name and leads its trigger to Ausloesen. The window owns
// the action. Names must be unique, because a second action with the same name would take the
// first one's place in m_aktionen. imActionList decides which of the two login checks in Ausloesen
// applies.
QAction *TfoDROVANAMain::NeueAktion(const QString &name, const QString &caption, bool imActionList)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(name);
    m_aktionen.insert(name, a);
    if (imActionList)
        m_actionList << a;
    connect(a, &QAction::triggered, this, [this, a] { Ausloesen(a); });
    return a;
}

// Without a parent menu the new menu goes on the menu bar. Its own action gets the same name and
// is filed in m_aktionen, so Aktion(name) can hide or disable the submenu as a whole.
QMenu *TfoDROVANAMain::NeuesMenu(QMenu *eltern, const QString &name, const QString &caption)
{
    QMenu *menu = eltern ? eltern->addMenu(caption) : mmHauptmenu->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_aktionen.insert(name, menu->menuAction());
    return menu;
}

void TfoDROVANAMain::buildMenus()
{
    // The order inside this method matters: first the actions, then the handlers the window runs
    // itself, then the registered windows for the names still free, and the toolbar last, because
    // it reuses the finished actions.
    mmHauptmenu = new QMenuBar(this);
    mmHauptmenu->setObjectName(QStringLiteral("mmHauptmenu"));
    layout()->setMenuBar(mmHauptmenu);
    m_actionList << ActAppClose;
    m_aktionen.insert(QStringLiteral("ActAppClose"), ActAppClose);
    // ActAppClose comes from the base form and was not made by NeueAktion, so it is filed and
    // connected by hand to take the same way through Ausloesen.
    connect(ActAppClose, &QAction::triggered, this, [this] { Ausloesen(ActAppClose); });

    const auto fill = [this](QMenu *oben, const TMenuEintrag *von, const TMenuEintrag *bis) {
        // The last menu in the list is the one being filled. ">" puts a new submenu on top, "<"
        // takes it off again, and the top menu itself stays at the bottom.
        QList<QMenu *> stapel{oben};
        for (const TMenuEintrag *e = von; e != bis; ++e) {
            const QString name = QString::fromUtf8(e->Name);
            if (name == QStringLiteral("<")) {
                stapel.removeLast();
            } else if (name.startsWith(QLatin1Char('>'))) {
                stapel << NeuesMenu(stapel.last(), name.mid(1), QString::fromUtf8(e->Caption));
            } else if (name.startsWith(QLatin1Char('-'))) {
                QAction *sep = stapel.last()->addSeparator();
                // For "-mmKundenTrenner" the name after the dash is filed like an action's; a bare
                // "-" has nothing to file.
                if (name.size() > 1) {
                    sep->setObjectName(name.mid(1));
                    m_aktionen.insert(name.mid(1), sep);
                }
            } else {
                // The prefix "ac" puts the command into m_actionList, where Ausloesen checks the
                // login directly. The other names are checked through m_hooks.
                QAction *a = NeueAktion(name, QString::fromUtf8(e->Caption),
                                        name.startsWith(QStringLiteral("ac")));
                if (*e->Shortcut)
                    a->setShortcut(QKeySequence(QString::fromLatin1(e->Shortcut)));
                stapel.last()->addAction(a);
            }
        }
    };
    const auto oben = [&](const char *name, const char *caption, const TMenuEintrag *von,
                          const TMenuEintrag *bis) {
        QMenu *m = NeuesMenu(nullptr, QString::fromLatin1(name), QString::fromUtf8(caption));
        fill(m, von, bis);
        return m;
    };
    oben("mmDatei", "&Datei", std::begin(MenuDatei), std::end(MenuDatei));
    oben("mmDaten", "D&aten", std::begin(MenuDaten), std::end(MenuDaten));
    oben("mmStammdaten", "&Stammdaten", std::begin(MenuStammdaten), std::end(MenuStammdaten));
    oben("mmAnzeige", "An&zeige", std::begin(MenuAnzeige), std::end(MenuAnzeige));
    oben("mmExtras", "E&xtras", std::begin(MenuExtras), std::end(MenuExtras));
    oben("mmHilfe", "&?", std::begin(MenuHilfe), std::end(MenuHilfe));
    // The search is for a QMenu, so it finds the menu and not its action, which bears the same
    // name. The menu stays hidden until BuildMandantWechselMenu finds at least two tenants for the
    // user.
    mmMandantWechsel = findChild<QMenu *>(QStringLiteral("mmMandantWechsel"));
    mmMandantWechsel->menuAction()->setVisible(false);
    Aktion(QStringLiteral("mmKartenKontrollen"))->setVisible(false);
    Aktion(QStringLiteral("mmGetTableSize"))->setVisible(false);
    Aktion(QStringLiteral("acSpeichernUnter"))->setEnabled(false);

    // What the window runs itself; every other entry opens a window of its own.
    m_handler.insert(QStringLiteral("mmBenutzerWechsel"), [this] { mmBenutzerWechselClick(); });
    m_handler.insert(QStringLiteral("mmDateiDatenbank"), [this] { mmDateiDatenbankClick(); });
    m_handler.insert(QStringLiteral("mmHilfeInfo"), [this] { mmHilfeInfoClick(); });
    // The tenant administration may add, rename or remove tenants: the working tenant is read
    // again and the tenant switch, the rights and the start page follow.
    m_handler.insert(QStringLiteral("mmExtrasMandanten"), [this] {
        // The window must have closed before the tenant is read again, since the record may have
        // been changed in it.
        RunRegistered(QStringLiteral("mmExtrasMandanten"), nullptr);
        GetMandant()->LeseMandant(GetMandant()->Rec.Mandant);
        BuildMandantWechselMenu();
        ApplyMenuRights();
        KonfiguriereStartseite();
        StyleStartPage();
    });
    // Both ways to quit end in the same action, so the base form's closing applies to the menu
    // entry too.
    m_handler.insert(QStringLiteral("mmBeenden"), [this] { ActAppClose->trigger(); });
    m_handler.insert(QStringLiteral("ActAppClose"), [] {}); // the base form closes the window
    // This handler is set before the loop over the registered windows, which therefore leaves the
    // name alone. The registered window is still reached, by way of ArchivReorganisation, which
    // reads settings and rights again afterwards.
    m_handler.insert(QStringLiteral("mmDatenReorganisationArchiv"),
                     [this] { ArchivReorganisation(0); });
    // Every other entry an area registered opens its window; an entry the window runs itself
    // runs the registered window inside its own steps.
    for (const QString &action : m_windows.Actions()) {
        // A registered name without an action here gets no handler; such windows are started by
        // RunRegistered directly. A name that already has a handler keeps it.
        if (m_aktionen.contains(action) && !m_handler.contains(action))
            m_handler.insert(action, [this, action] { RunRegistered(action, nullptr); });
    }

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    for (const char *name :
         {"acSpeichern", "acDatenFKKartenleser", "acDatenFKDatei", "acDatenFE", "acDatenFEDatei",
          "acAnzeigeFKTaetigkeitsProtokoll", "acAnzeigeFKTagesprotokoll"})
        ToolBar1->addAction(Aktion(QString::fromLatin1(name)));
    const struct
    {
        const char *name;
        const char *aktion;
    } knoepfe[] = {{"tbNachtstunden", "acAnzeigeFKNachtstunden"},
                   {"tbDisposition", "acAnzeigeFKSchaublattUebersicht"},
                   {"tbBescheinigungFahrer", "mmBescheinigungFahrer"},
                   {"tbMarvenna", "mmMonatsprotokollFahrerMarvenna"},
                   {"tbSpesenBrackwell", "mmSpesenauswertungBrackwell"},
                   {"tbFahrerexportKolmar", "mmFahrerexportKolmar"},
                   {"tbTagesprotokollFahrerTennfeld", "mmTagesprotokollFahrerTennfeld"}};
    QAction *trenner = ToolBar1->addSeparator();
    trenner->setObjectName(QStringLiteral("tbTrenner5"));
    // Filed under a name because SetToolbarVisibility hides this separator together with the two
    // buttons behind it.
    m_aktionen.insert(QStringLiteral("tbTrenner5"), trenner);
    for (const auto &k : knoepfe) {
        auto *b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(k.name));
        // As the default action it gives the button its text, hint and enabled state, so these
        // follow the menu entry without further code.
        b->setDefaultAction(Aktion(QString::fromLatin1(k.aktion)));
        // m_aktionen keeps the action that addWidget returns, not the button: in a QToolBar a
        // widget is shown and hidden through that action.
        m_aktionen.insert(QString::fromLatin1(k.name), ToolBar1->addWidget(b));
    }
    // The disposition's tool button has a short text and a hint of its own.
    if (QAction *dispo = Aktion(QStringLiteral("acAnzeigeFKSchaublattUebersicht"))) {
        // The icon text is what tool buttons show. The menu goes on using the action's full
        // caption.
        dispo->setIconText(TranslateText(QStringLiteral("Disposition")));
        dispo->setToolTip(TranslateText(QStringLiteral("Anzeige/Druck Disposition")));
    }
    // The speed data's entry names the vehicle in its hint.
    if (QAction *speed = Aktion(QStringLiteral("acAnzeigeFEGeschwindigkeitsdaten"))) {
        speed->setToolTip(
            TranslateText(QStringLiteral("Anzeige/Druck Geschwindigkeitsdaten Fahrzeug")));
        speed->setStatusTip(speed->toolTip());
    }
}

void TfoDROVANAMain::buildStartPage()
{
    // Page structure from top to bottom: the toolbar, the tab widget with its single page, and the
    // line with the tenant. The panel paAblauf on that page holds the grid of buttons.
    auto *layout = new QVBoxLayout(paDaten);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    rcSeiten = new QTabWidget(paDaten);
    rcSeiten->setObjectName(QStringLiteral("rcSeiten"));
    rcSeiten->tabBar()->hide(); // the start page is the only page
    layout->addWidget(rcSeiten, 1);
    tsSeiteDrovana = new QWidget(rcSeiten);
    tsSeiteDrovana->setObjectName(QStringLiteral("tsSeiteDrovana"));
    rcSeiten->addTab(tsSeiteDrovana, QStringLiteral("DRO|VANA"));
    auto *seite = new QVBoxLayout(tsSeiteDrovana);
    paAblauf = new QFrame(tsSeiteDrovana);
    paAblauf->setObjectName(QStringLiteral("paAblauf"));
    paAblauf->setAutoFillBackground(true);
    seite->addWidget(paAblauf, 1);
    auto *grid = new QGridLayout(paAblauf);
    int zeile = 0;
    // One icon for every button: the style reads its image files anew for each icon it makes.
    const QIcon knopfIcon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // Makes a button "sb" + stem and a label "la" + stem in neighbouring grid columns: spalte 0
    // uses columns 0 and 1, spalte 1 uses 2 and 3. The common stem is how eventFilter and
    // StyleStartPage find one from the other. The row comes from zeile, which the caller sets
    // before the call.
    const auto paar = [&](const QString &stamm, QAction *aktion, int spalte) {
        auto *button = new QToolButton(paAblauf);
        button->setObjectName(QStringLiteral("sb") + stamm);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        if (aktion) {
            // The button triggers the action but does not take over its state; UpdateActionStates
            // copies the enabled state to the button and the label.
            connect(button, &QToolButton::clicked, aktion, &QAction::trigger);
            button->setToolTip(OhneAmpersand(aktion->text()));
        }
        button->setIcon(knopfIcon);
        auto *label = new QLabel(aktion ? OhneAmpersand(aktion->text()) : QString(), paAblauf);
        label->setObjectName(QStringLiteral("la") + stamm);
        // A click on the entry's text opens it like its button (eventFilter).
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        grid->addWidget(button, zeile, spalte * 2);
        grid->addWidget(label, zeile, spalte * 2 + 1);
    };
    int nummer = 0;
    for (const TStartseitenSpiegel &s : StartseitenSpiegel()) {
        // Two entries share a row: numbers 0 and 1 go to row 0, number 2 starts row 1. The stem is
        // the button's name without its first two letters.
        zeile = nummer / 2;
        paar(QString::fromLatin1(s.Button).mid(2), Aktion(QString::fromLatin1(s.Aktion)),
             nummer % 2);
        ++nummer;
    }
    // Rounding up gives the first free row whether or not the last one is full: 14 entries lead to
    // row 7, and 15 entries, the last alone in row 7, lead to row 8.
    zeile = (nummer + 1) / 2;
    paar(QStringLiteral("TelematikUebernahme"), Aktion(QStringLiteral("acDatenFleetboardImport")),
         0);
    ++zeile;
    // This entry has no action, so its text and hint are set by hand and its click opens the
    // registered window directly instead of passing through Ausloesen.
    paar(QStringLiteral("Telematik"), nullptr, 0);
    if (auto *la = paAblauf->findChild<QLabel *>(QStringLiteral("laTelematik")))
        la->setText(QStringLiteral("DRO|VANA Telematik"));
    if (auto *sb = paAblauf->findChild<QToolButton *>(QStringLiteral("sbTelematik"))) {
        sb->setToolTip(QStringLiteral("Anzeige von DRO-VANA Telematik im Internet"));
        connect(sb, &QToolButton::clicked, this,
                [this] { RunRegistered(QStringLiteral("sbTelematik"), nullptr); });
    }
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QFrame(paAblauf);
        panel->setObjectName(QStringLiteral("paGrafik%1").arg(i));
        auto *image = new QLabel(panel);
        image->setObjectName(QStringLiteral("imGrafik%1").arg(i));
        auto *pl = new QVBoxLayout(panel);
        pl->addWidget(image);
        // The three picture panels each span two columns, starting at columns 0, 2 and 4, one row
        // below the last entry.
        grid->addWidget(panel, zeile + 1, i * 2, 1, 2);
        image->installEventFilter(this);
        image->setCursor(Qt::PointingHandCursor);
        // A panel without a picture would be an empty frame. LoadStartPicture shows it once an
        // image file has been found.
        panel->hide();
    }
    // The empty row below the pictures takes the spare height and so keeps the entries together at
    // the top; the label columns 1 and 3 share the spare width.
    grid->setRowStretch(zeile + 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // The state lines of the areas' automatic functions (the automatic file import's).
    for (const StartPageLineMaker &make : m_windows.StartPageLines())
        if (QWidget *line = make(*this, tsSeiteDrovana))
            seite->addWidget(line);
    // The automatic FleetBoard downloads' state; shown once a due fleet row ran.
    paAutoDownloadFleetboard = new QFrame(tsSeiteDrovana);
    paAutoDownloadFleetboard->setObjectName(QStringLiteral("paAutoDownloadFleetboard"));
    auto *fl = new QHBoxLayout(paAutoDownloadFleetboard);
    laAutoDownloadFleetboard = new QLabel(paAutoDownloadFleetboard);
    laAutoDownloadFleetboard->setObjectName(QStringLiteral("laAutoDownloadFleetboard"));
    fl->addWidget(laAutoDownloadFleetboard);
    seite->addWidget(paAutoDownloadFleetboard);
    // KonfiguriereStartseite decides later whether the line appears, after the tenant's settings
    // have been read.
    paAutoDownloadFleetboard->hide();

    auto *paMandant = new QFrame(paDaten);
    paMandant->setObjectName(QStringLiteral("paMandant"));
    auto *ml = new QHBoxLayout(paMandant);
    ml->setContentsMargins(4, 2, 4, 2);
    laMandant = new QLabel(paMandant);
    laMandant->setObjectName(QStringLiteral("laMandant"));
    ml->addWidget(laMandant);
    layout->addWidget(paMandant);
}

void TfoDROVANAMain::buildStatusBar()
{
    // The base form supplies panels 0 to 2. The panels 3 to 8 made here are kept in
    // m_weiterePanels, so panel i is found there at index i - 3.
    StretchFirstPanel();
    // Panel 1 holds user name and full name, panel 2 both version numbers.
    if (StatusPanels().size() > 2) {
        StatusPanels().at(1)->setFixedWidth(260);
        StatusPanels().at(2)->setFixedWidth(130);
    }
    // Panels 3, 6 and 8 show times of day with seconds (the next import check, the last and the
    // next download): they are as wide as such a time in their font.
    for (int i = 3; i <= 8; ++i) {
        auto *panel = new QLabel(StatusBar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // 50 is the smallest width. Where a time is shown, the text "00:00:00" plus both frame
        // edges and 6 pixels decides if that is wider, which happens with large fonts.
        int breite = 50;
        if (i == 3 || i == 6 || i == 8)
            breite = std::max(breite,
                              panel->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) +
                                  2 * panel->frameWidth() + 6);
        panel->setFixedWidth(breite);
        if (i == 8)
            panel->setAlignment(Qt::AlignCenter);
        StatusBar->addWidget(panel);
        m_weiterePanels << panel;
    }
}

QString TfoDROVANAMain::Statustext(int index) const
{
    // Index 5, for example, reads entry 2 of m_weiterePanels. An index outside 0 to 8 gives an
    // empty text.
    if (index >= 0 && index <= 2)
        return StatusText(index);
    if (index >= 3 && index <= 8)
        return m_weiterePanels.at(index - 3)->text();
    return QString();
}

void TfoDROVANAMain::SetStatus(const QString &text, int index)
{
    // Texts for panels 3 to 8 are translated here before they are shown. An index outside 0 to 8
    // is ignored.
    if (index >= 0 && index <= 2)
        SetStatusText(text, index);
    else if (index >= 3 && index <= 8)
        m_weiterePanels.at(index - 3)->setText(TranslateText(text));
}

QAction *TfoDROVANAMain::Aktion(const QString &name) const
{
    // Gives nullptr for an unknown name. Callers with a name from the menu tables use the result
    // directly; callers with a name from elsewhere, such as ApplyMenuRights, must test it.
    return m_aktionen.value(name);
}

tuBenutzer *TfoDROVANAMain::GetBenutzer()
{
    // Made on first use with the data module's connection, or with none when there is no data
    // module. The window owns the object until FormDestroy. Its record and ID are the current user
    // for the whole window, so code that moves it to another row must put it back.
    if (!m_benutzer)
        m_benutzer = std::make_unique<tuBenutzer>(m_dm ? m_dm->Connection() : nullptr);
    return m_benutzer.get();
}

tuMandant *TfoDROVANAMain::GetMandant()
{
    // Works like GetBenutzer. Code that only wants to look up another tenant should use a
    // tuMandant of its own, as LoginAndLoadRights does, because this record is the working tenant.
    if (!m_mandant)
        m_mandant = std::make_unique<tuMandant>(m_dm ? m_dm->Connection() : nullptr);
    return m_mandant.get();
}

TObjACL *TfoDROVANAMain::GetACL()
{
    // SetStrukturverwaltungAktiv replaces this object at each login and tenant switch, so a
    // pointer to it must not be kept beyond that.
    if (!m_acl)
        m_acl = std::make_unique<TObjACL>();
    return m_acl.get();
}

TDTGDaten *TfoDROVANAMain::GetDTGDaten()
{
    if (!m_daten)
        m_daten = std::make_unique<TDTGDaten>(m_dm ? m_dm->Connection() : nullptr);
    // The archiving chooses the tenant and records the user through these: the window's own
    // table objects, whose records follow every user and tenant switch.
    m_daten->Benutzer = GetBenutzer();
    // Tenant and settings are set again on every call, not just on creation, so that an object
    // already holding a download works with the current ones.
    m_daten->Mandant = GetMandant();
    m_daten->SystemEinstellungen = RecSystemEinstellungen;
    return m_daten.get();
}

// Counts nested modal runs in m_modal. The count goes down on an exception as well, which is then
// passed on; otherwise it would stay one too high for the rest of the session.
void TfoDROVANAMain::RunModal(const std::function<void()> &lauf)
{
    ++m_modal;
    try {
        lauf();
    } catch (...) {
        --m_modal;
        throw;
    }
    --m_modal;
}

void TfoDROVANAMain::ZeigeEinstellungen(const QString &seite)
{
    // An empty seite comes from the general settings entry, where no particular page is asked for.
    SettingsWindowInputs inputs;
    inputs.TerminalSeite = true;
    inputs.OnArchivReorganisation = [this](int art) { ArchivReorganisation(art); };
    TfoEditEinstellungen fenster(session(), m_dm ? m_dm->Connection() : nullptr, this,
                                 std::move(inputs));
    fenster.LoadFormState(true);
    fenster.ShowPage(seite);
    fenster.Execute();
    // Read again however the window was closed, because Execute's result is not looked at. The
    // archive mode and logbook settings feed the rights, so ApplyMenuRights has to follow.
    LadeEinstellungen();
    ApplyMenuRights();
    StyleStartPage();
}

THvbConnection *TfoDROVANAMain::Connection()
{
    return m_dm ? m_dm->Connection() : nullptr;
}

TfoAbsDMBasis *TfoDROVANAMain::DataModule()
{
    return m_dm;
}

// Runs the window or function registered under a name. An empty result means that nothing is
// registered, which differs from an entry that ran and returned 0. Callers that do not care
// combine both with value_or(0).
std::optional<int> TfoDROVANAMain::RunRegistered(const QString &action, const WindowPreset *preset)
{
    const WindowEntry *entry = m_windows.Find(action);
    if (!entry)
        return std::nullopt;
    QWidget *busy =
        entry->BusyButton.isEmpty() ? nullptr : paAblauf->findChild<QWidget *>(entry->BusyButton);
    // The former state is remembered because the rights may have disabled the button already;
    // setting it to enabled afterwards would undo that.
    const bool before = busy && busy->isEnabled();
    if (busy)
        busy->setEnabled(false);
    const int result = entry->Open(*this, preset);
    if (busy)
        busy->setEnabled(before);
    return result;
}

bool TfoDROVANAMain::OpenWindow(const QString &action, const WindowPreset &preset)
{
    // True says that an entry was registered and ran. What the user did in it is not reported;
    // RunWindow gives the result number for that.
    return RunRegistered(action, &preset).has_value();
}

std::optional<int> TfoDROVANAMain::RunWindow(const QString &name, const WindowPreset &preset)
{
    return RunRegistered(name, &preset);
}

void TfoDROVANAMain::KeepWindow(QWidget *window, bool freeWithHeldData)
{
    // The main window must be the parent, so that a window not noted in m_sessionWindows is still
    // deleted at the latest with it. Those noted go earlier, in FreeCachedWindows.
    Q_ASSERT(window && window->parent() == this);
    if (freeWithHeldData)
        m_sessionWindows << window;
}

bool TfoDROVANAMain::MayDropHeldDownload()
{
    // Nothing held, or a download already archived, gives true without a question. Otherwise the
    // user must answer message 8 with yes.
    return !(m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert()) ||
           ShowUserMessage(8, mtWarning, {mbYes, mbNo}) == mrYes;
}

void TfoDROVANAMain::TakeOverOwnUser(const TRecBenutzer &user)
{
    // The user table keeps the row and reads the tenant assignments again; windows kept for
    // the old record go, and the status, start page, rights and work folders follow.
    SetLoggedInUser(user);
    GetBenutzer()->Rec = user;
    GetBenutzer()->LadeMandantenliste();
    // false keeps the held download: the user's record changed, but the person and the data being
    // worked on are the same.
    FreeCachedWindows(false);
    ShowUserInStatus();
    KonfiguriereStartseite();
    ApplyMenuRights();
    CreateWorkFolders();
}

void TfoDROVANAMain::quitProgram(int code)
{
    Trace(QStringLiteral("ExitProgramm"));
    // Stored before the exit begins, because FormDestroy uses it to recognise a start that was
    // refused.
    m_endCode = code;
    ExitProgramm(this, true, code);
}

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

int TfoDROVANAMain::FormCreate()
{
    // Goes through the start-up in a fixed order and returns -1 when the window may be shown. Any
    // other result is the exit code of a refused or ended start, and ProgramMain then never enters
    // the message loop.
    Trace(QStringLiteral("Procedure FormCreate"), DebugEnter);
    // Every refusal leaves through this helper, so the end code is stored and the trace gets the
    // closing line that belongs to its opening one.
    const auto ende = [this](int code) {
        quitProgram(code);
        Trace(QStringLiteral("Procedure FormCreate"), DebugLeave);
        return code;
    };
    // While this is false, FormCloseQuery does not reorganise the logbook.
    m_startupComplete = false;

    // 2: one instance per installation.
    m_instanz = std::make_unique<TSingleInstance>(QStringLiteral("DRO|VANA"), GetIniFileName());
    if (!m_instanz->Erwerben()) {
        // Erwerben fails in two ways. With an error text the marker could not be created, which
        // ends with code 7; without one another instance holds it, which ends with code 4.
        if (!m_instanz->ErrorText().isEmpty()) {
            // Without a folder of the user's own there is no lock another start would see (a
            // service account whose home folder does not exist): its own code, and said where
            // an unattended start is looked at.
            const QString text = QStringLiteral("The program marker cannot be created (%1): the "
                                                "user needs a home folder of his own or "
                                                "XDG_RUNTIME_DIR; the program is terminating now.")
                                     .arg(m_instanz->ErrorText());
            Trace(text);
            std::fprintf(stderr, "drovana: %s\n", text.toLocal8Bit().constData());
            m_instanz.reset();
            return ende(7);
        }
        Trace(QStringLiteral("The program is already running, the program is terminating now."));
        // Must come before the reset, since the request to the running instance is sent through
        // m_instanz.
        CloseAllIfRequested();
        // An empty m_instanz together with an end code tells FormDestroy that there is nothing to
        // clean up.
        m_instanz.reset();
        return ende(4);
    }
    Trace(QStringLiteral("Program marker created"));
    m_instanz->Lauschen([this](TSingleInstance::TAnfrage anfrage) {
        if (anfrage == TSingleInstance::CloseMessage) {
            // CloseMessage is aimed at a modal window that lies over the main window. The close is
            // queued, so it runs from the event loop and not inside the listener's call.
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
                QMetaObject::invokeMethod(modal, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        // The main window closes on request only if no other modal window is open; closing it
        // underneath one would take away the parent of a running dialog.
        if (!QApplication::activeModalWidget() || QApplication::activeModalWidget() == this)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });

    // 4: leftover debug files of the program folder.
    for (const char *datei :
         {"ftliste.txt", "orgliste.txt", "FahrzeugDebug.txt", "VanVerstossDebug.txt"})
        QFile::remove(GetProgramDir() + QString::fromLatin1(datei));
    SetLanguage();
    rcSeiten->setCurrentWidget(tsSeiteDrovana);

    // 7
    m_modal = 0;
    m_angemeldet = false;
    m_ersteAnmeldung = true;
    SkipCloseQuestions = false;

    // 8: settings and database parameters. The password never goes into a trace line.
    TRecSystemEinstellungen s = RecSystemEinstellungen;
    // s is a working copy. RecSystemEinstellungen keeps its old values until SetSystemSettings(s)
    // below.
    s.DBPfad = GetDBPfad();
    Trace(QStringLiteral("GetDBParam"));
    GetDBParam(s.DBParam);
    Trace(QStringLiteral("INI-Datei        = ") + GetIniFileName());
    Trace(QStringLiteral("DBParam.Typ      = %1").arg(s.DBParam.DB));
    Trace(QStringLiteral("DBParam.Benutzer = ") + s.DBParam.Benutzer);
    Trace(QStringLiteral("DBParam.Server   = ") + s.DBParam.Server);
    Trace(QStringLiteral("DBParam.Name     = ") + s.DBParam.Datenbank);
    Trace(QStringLiteral("DBPfad           = ") + s.DBPfad);
    m_programmVersion = GetFileVersionText();
    Trace(QStringLiteral("Programmversion  = ") + m_programmVersion + QStringLiteral(" - Rev. ") +
          QString::fromLatin1(ProgrammRevision()));
    s.SerialNo = Seriennummer();
    s.ProgramVersion = m_programmVersion;
    // The result is only traced. Whether the start goes on is decided by CheckDatenbank, which can
    // still let the user choose a database.
    const bool parameterOk = CheckDBParam(s);
    Trace(QStringLiteral("CheckDBParam = %1").arg(parameterOk ? 1 : 0));

    // 9
    SetSystemSettings(s);
    EnableSupervisor();
    // mmBenutzerWechselClick falls back on this address when the previous user's record holds
    // none.
    m_supervisorAdresse = GetSupervisorAddress();

    // 10, 11
    Trace(QStringLiteral("SetLanguage"));
    SetLanguage();
    // Taken from the title while it is still the design caption, and after the second SetLanguage,
    // so it is in the configured language.
    m_caption = TranslateText(windowTitle());

    // 12
    if (!upDROVANA_CheckKeineWartungAktiv(WartungZweckLogin, RecSystemEinstellungen, IsDialogMode(),
                                          [this](const QString &t) { Trace(t); }))
        return ende(5);

    // 13
    if (m_dm)
        m_dm->SetSystemEinstellungen(RecSystemEinstellungen);
    Trace(QStringLiteral("CheckDatenbank"));
    // Without a data module or a usable database the start ends with code 3. The steps below rely
    // on this and use m_dm without a test.
    if (!m_dm || !m_dm->CheckDatenbank(IsDialogMode(), true)) {
        Trace(QStringLiteral("CheckDatenbank not Ok."));
        return ende(3);
    }
    // 14
    SetSystemSettings(m_dm->GetSystemEinstellungen());
    // The settings as they stand after the check go back to the data module, so both sides work
    // with the same record.
    m_dm->SetSystemEinstellungen(RecSystemEinstellungen);
    WriteWartungsmarkerNotizen(m_dm->Connection());

    // A database made by this start, of whatever kind the start-up chose, has no administrator
    // who could log in: the default administrator gets a one-time password, shown to the person
    // who created the database (never written to the trace).
    if (m_dm->createdDatabase() && IsDialogMode() && !UnattendedMode()) {
        const QString einmal = ErstesEinmalPasswort(m_dm->Connection());
        // An empty password means that none was assigned; the message is left out then. The trace
        // line below records the event and not the password.
        if (!einmal.isEmpty()) {
            Trace(QStringLiteral("Einmal-Kennwort für ADMIN vergeben"));
            ShowUserMessage(
                FillMessage(TranslateText(QStringLiteral(
                                "Die Datenbank wurde neu angelegt. Der Benutzer ADMIN meldet "
                                "sich mit dem Einmal-Kennwort %s an und legt dann sein "
                                "Kennwort fest.")),
                            {einmal}),
                mtInformation, {mbOK});
        }
    }

    // 15: a newer program in the database folder, copied in only with a valid signature.
    Trace(QStringLiteral("GetNewProgramVersion"));
    const TUpdateErgebnis update = UpdateProgramFromDBDir(
        m_programmVersion, MessageText(134), m_dm->GetDateiliste(), [this](const QString &frage) {
            // Outside dialog mode nobody can answer, so the update is accepted without a question.
            return !IsDialogMode() ||
                   ShowUserMessage(frage, mtConfirmation, {mbYes, mbNo}) == mrYes;
        });
    if (update == UpdateNichtSigniert)
        AddFehler(TranslateText(
            QStringLiteral("Neuere Programmversion ohne gültige Signatur wird nicht übernommen")));
    if (update == UpdateKopiert) {
        Trace(QStringLiteral("StartProgramm"));
        // The path is the same, but the file there is now the newer program. It is started without
        // arguments, so switches given to this start are not passed on.
        StartProgram(QCoreApplication::applicationFilePath(), {});
        return ende(0);
    }

    // 16
    LoadStartPicture(findChild<QWidget *>(QStringLiteral("paGrafik1")),
                     findChild<QLabel *>(QStringLiteral("imGrafik1")),
                     QStringLiteral("drovana1.jpg"));
    LoadStartPicture(findChild<QWidget *>(QStringLiteral("paGrafik2")),
                     findChild<QLabel *>(QStringLiteral("imGrafik2")),
                     QStringLiteral("drovana2.jpg"));

    // 17
    Trace(QStringLiteral("LoginOK"));
    // Besides the login this reads rights and settings and creates m_links, all of which the steps
    // after it need.
    if (!LoginAndLoadRights())
        return ende(2);
    // 18: a maintenance may have begun while the login was open.
    Trace(QStringLiteral("CheckKeineWartungAktiv"));
    if (!upDROVANA_CheckKeineWartungAktiv(WartungZweckLogin, RecSystemEinstellungen, IsDialogMode(),
                                          [this](const QString &t) { Trace(t); }))
        return ende(5);
    WriteWartungsmarkerNotizen(m_dm->Connection());

    // 19 to 22
    m_startupComplete = true;
    // From here on FormDestroy logs the user off in the database.
    m_angemeldet = true;
    KonfiguriereStartseite();
    SetToolbarVisibility();
    StyleStartPage();
    CreateWorkFolders();
    UpdateActionStates();
    ShowUserInStatus();
    ShowTenantLine();
    // Panel 2 shows the program version and the database version with a slash between them.
    SetStatus(m_programmVersion + QStringLiteral(" / ") +
                  QString::number(RecSystemEinstellungen.DBVersion),
              2);
    for (int i = 3; i <= 8; ++i)
        SetStatus(QString(), i);
    // Runs late on purpose of order: the automatic functions need the tenant, the settings and the
    // rights, and may open windows that write to the status bar.
    CheckAutofunktionen();
    Trace(QStringLiteral("StartListener"));
    // m_links exists by now, because LadeEinstellungen made it during the login.
    m_links->StartListener();

    // 24: the database file's time, for the backup question at the end.
    const QString datei =
        RecSystemEinstellungen.DBParam.Datenbank.isEmpty()
            ? AddBackslash(RecSystemEinstellungen.DBPfad) + m_dm->GetDatenbankDateiname()
            : RecSystemEinstellungen.DBParam.Datenbank;
    const QFileInfo info(datei);
    // 0 stands for no such file, as with a database on a server; FormCloseQuery then leaves out
    // the backup question.
    m_datenbankDateiDatum = info.exists() ? QDateTimeToDateTime(info.lastModified()) : 0;

    Trace(QStringLiteral("Procedure FormCreate"), DebugLeave);
    return -1;
}

void TfoDROVANAMain::CloseAllIfRequested()
{
    // Acts only when the start was given the switch /CloseAll; an ordinary second start leaves the
    // running instance alone.
    if (!HatSchalter(Argumente, QStringLiteral("/CloseAll")))
        return;
    Trace(QStringLiteral("CloseAll"));
    const QString caption = windowTitle();
    // This window's own title is empty while the request is sent and is put back afterwards.
    setWindowTitle(QString());
    if (m_instanz)
        m_instanz->closeRunningInstance();
    setWindowTitle(caption);
}

bool TfoDROVANAMain::LoginAndLoadRights()
{
    // Runs the login and, if it succeeds, everything that depends on user and tenant. A cancelled
    // login returns false before any right or setting is replaced, which lets
    // mmBenutzerWechselClick restore the previous user.
    bool ok = false;
    RunModal([&] {
        ok = RunLogin(
            RecSystemEinstellungen, *GetBenutzer(), *GetMandant(),
            [this](const QString &t) { Trace(t); }, 0, m_ersteAnmeldung);
    });
    if (!ok)
        return false;
    if (m_dm) {
        m_dm->LogbuchMandant = GetMandant()->Rec.Mandant;
        // The logbook gets at most the first 10 characters of the user name, the same cut as in
        // WechsleMandant, so entries before and after a switch can be matched.
        m_dm->LogbuchBenutzer = GetBenutzer()->Rec.Benutzer.left(10);
    }
    SetLoggedInUser(GetBenutzer()->Rec);
    SwitchTenant(GetMandant());
    // The "Anwender" line of the reports names the installation's own company, the first
    // tenant (made with the database), and the installation's serial number.
    {
        TRecSystemEinstellungen settings = RecSystemEinstellungen;
        // A table object of its own reads tenant 1, so the working tenant in GetMandant stays
        // where it is. If tenant 1 cannot be read, the former customer name remains.
        tuMandant erster(m_dm ? m_dm->Connection() : nullptr);
        if (erster.LeseMandant(1) > 0)
            settings.CustomerName = erster.Rec.Name.trimmed();
        settings.CustomerNumber = settings.SerialNo;
        SetSystemSettings(settings);
    }
    LoadFormState(true);
    // The order counts: this sets the access rights and the structure administration,
    // LadeEinstellungen the tenant's switches, BuildMandantWechselMenu the tenant entries.
    // ApplyMenuRights reads all three.
    SetStrukturverwaltungAktiv();
    LadeEinstellungen();
    BuildMandantWechselMenu();
    ApplyMenuRights();
    // Besides collecting the menu entries this sets the login's confirmation time to now, which
    // starts the check in CheckStillLoggedIn.
    HookMainMenu();
    return true;
}

void TfoDROVANAMain::SetStrukturverwaltungAktiv()
{
    Trace(QStringLiteral("TfoDROVANAMain.SetStrukturverwaltungAktiv"), DebugEnter);
    const int mandant = GetMandant()->Rec.Mandant;
    // A fresh object, so no right of the previous user or tenant is left over. ApplyMenuRights
    // must be called afterwards, because m_kontext.HatRecht still holds the pointer to the old
    // object.
    m_acl = std::make_unique<TObjACL>();
    m_kontext.Strukturverwaltung =
        LoadUserRights(m_dm ? m_dm->Connection() : nullptr, GetBenutzer(), mandant, *m_acl);
    // The lists of cards and vehicles show the units of the user, from the tree just loaded;
    // every window takes the filter with the session. A tree that failed to load stays active
    // and empty, so the lists show nothing rather than everything.
    SetRights(m_acl.get());
    SetAccessList(MakeAccessListFilter(*GetStrukturBaum(), GetBenutzer()->ID));
    Trace(QStringLiteral("TfoDROVANAMain.SetStrukturverwaltungAktiv"), DebugLeave);
}

void TfoDROVANAMain::LadeEinstellungen()
{
    // Reads what depends on the current tenant and user into members. Nothing visible changes
    // here; callers apply the values with ApplyMenuRights and, where needed,
    // KonfiguriereStartseite or StyleStartPage.
    const int mandant = GetMandant()->Rec.Mandant;
    const QString benutzer = GetBenutzer()->Rec.Benutzer;
    tuEinstellungen einstellungen(m_dm ? m_dm->Connection() : nullptr);
    const TRecEinstellungenAllgemein allgemein =
        einstellungen.GetEinstellungenAllgemein(mandant, benutzer);
    m_archivmodus = allgemein.Archivierungsziel;
    const TRecEinstellungenLogbuch logbuch =
        einstellungen.GetLogbuchEinstellungen(0, GetBenutzer()->IstAdministrator(), benutzer);
    m_logbuchAnzeige = logbuch.AnzeigeErlaubt;
    m_logbuchReorg = logbuch.ManuelleReorganisation;
    m_logbuchFleetboard = logbuch.PruefenBeiStart;
    m_fleetboard = GetMandant()->HatFleetboardAktiv();

    // The automatic file import takes the settings too; it asks this window whether a maintenance
    // runs.
    WindowPreset autoImport;
    autoImport.Value = std::function<bool()>([this] {
        // Evaluated each time the import asks, so a maintenance begun later is noticed. The false
        // keeps the check from opening a dialog in the middle of unattended work.
        const bool frei =
            upDROVANA_CheckKeineWartungAktiv(WartungZweckAutoImport, RecSystemEinstellungen, false,
                                             [this](const QString &t) { Trace(t); });
        WriteWartungsmarkerNotizen(m_dm ? m_dm->Connection() : nullptr);
        return frei;
    });
    // Without a registered import this does nothing.
    RunRegistered(QStringLiteral("autoFileImportSettings"), &autoImport);

    // Done once, at the first call during the login; later calls for another tenant skip it. These
    // handlers must exist before ApplyMenuRights runs, because UpdateActionStates disables
    // commands without a handler.
    if (!m_links) {
        m_links = std::make_unique<ProgramLinks>();
        // Collected when a linked program asks, so it receives the tenant and user of that moment
        // and not those of the first login.
        m_links->StartValues = [this] {
            TRpcStartValues v;
            v.Mandant = GetMandant()->Rec.Mandant;
            v.Benutzer = GetBenutzer()->Rec.Benutzer;
            v.DatabaseName = m_dm ? m_dm->GetDatabase() : QString();
            v.DatabaseType = RecSystemEinstellungen.DBParam.DB;
            v.LangCountry = GetLanguageCode();
            v.LangPath = RpcLanguagePath(GetProgramDir(), v.LangCountry);
            return v;
        };
        m_handler.insert(QStringLiteral("mmExtrasSprache"), [this] {
            TfoSpracheinstellungen fenster(session(), m_dm ? m_dm->Connection() : nullptr, this);
            fenster.LoadFormState(true);
            // Message 230 appears only when the language window returns 1.
            if (fenster.Execute() == 1)
                ShowUserMessage(230, mtInformation, {mbOK});
        });
        m_handler.insert(QStringLiteral("mmEinstellungenAllgemein"),
                         [this] { ZeigeEinstellungen(QString()); });
        m_handler.insert(QStringLiteral("mmExtrasEinstellungenLayoutSaturation"), [this] {
            TfoEditLayout fenster(session(), this);
            fenster.Execute();
            if (!fenster.Gespeichert())
                return;
            // The saved look goes into the user table's record, then into the database, then into
            // the shared user record, and finally onto the screen. Leaving out SetLoggedInUser
            // would keep the old look in RecBenutzer.
            tuBenutzer *b = GetBenutzer();
            b->Rec.Layout = fenster.RecBenutzer.Layout;
            b->Rec.Saturation = fenster.RecBenutzer.Saturation;
            b->Rec.HueOffset = fenster.RecBenutzer.HueOffset;
            b->SaveSatz();
            SetLoggedInUser(b->Rec);
            // The skin manager is made when first needed and belongs to the window.
            if (!m_skins)
                m_skins = new SkinManager(this);
            SetSkin(m_skins, b->Rec.Layout, b->Rec.Saturation, b->Rec.HueOffset);
        });
        m_handler.insert(QStringLiteral("pmInfoInternet"),
                         [] { QDesktopServices::openUrl(QUrl(StandardInternetAdresse())); });
        m_handler.insert(QStringLiteral("pmInfoUpdates"), [this] {
            // The download window opens only while no other user is active in the database;
            // without a data module that cannot be asked, so nothing opens.
            if (!m_dm ||
                !IstKeinAndererBenutzerAktiv(m_dm->Connection(), GetBenutzer()->Rec.Benutzer))
                return;
            TfoProgrammDownload fenster(session(), m_programmVersion,
                                        QString::fromLatin1(ProgrammRevision()),
                                        RecSystemEinstellungen.DBVersion, this);
            fenster.LoadFormState(true);
            fenster.Execute();
        });
        m_handler.insert(QStringLiteral("mmTerminalDatentransfer"),
                         [this] { m_links->StartLinkedProgram(1); });
    }
}

bool TfoDROVANAMain::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(ereignis)->button() == Qt::LeftButton) {
        // The object name decides what a click does. Pictures call Ausloesen, so the login check
        // and the trace line apply as for the menu entry. True marks the click as used up; other
        // events go on to the base form.
        const QString name = objekt->objectName();
        if (name == QLatin1String("imGrafik0")) {
            Ausloesen(Aktion(QStringLiteral("mmTerminalDatentransfer")));
            return true;
        }
        if (name == QLatin1String("imGrafik1")) {
            Ausloesen(Aktion(QStringLiteral("acDatenFESerienimport")));
            return true;
        }
        if (name == QLatin1String("imGrafik2")) {
            // Only a web address of email.ini is opened, never a program or a file.
            QDesktopServices::openUrl(QUrl(GetInternetAdresse(GetProgramDir())));
            return true;
        }
        // The text of a start-page entry: its button's click, while the button may be used.
        auto *label = qobject_cast<QLabel *>(objekt);
        // The position must still be inside the label, so pressing there and releasing elsewhere
        // does nothing, as with a button. The parent test limits this to labels of the start page.
        if (label && name.startsWith(QLatin1String("la")) && label->parent() == paAblauf &&
            label->rect().contains(static_cast<QMouseEvent *>(ereignis)->position().toPoint())) {
            // From "laTelematik" comes "sbTelematik". Using the button's click keeps one path for
            // both and respects a button that is disabled or hidden.
            auto *button = paAblauf->findChild<QToolButton *>(QStringLiteral("sb") + name.mid(2));
            if (button && button->isEnabled() && !button->isHidden()) {
                button->click();
                return true;
            }
        }
    }
    return TfoAbsCustom::eventFilter(objekt, ereignis);
}

bool TfoDROVANAMain::IsUnterformularAktiv() const
{
    // Counts visible top-level windows derived from the program's own base form. Message boxes and
    // menus are top-level widgets too but do not count.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && qobject_cast<TfoAbsBasis *>(w))
            return true;
    }
    return false;
}

void TfoDROVANAMain::ReorganisiereLogbuch(int zeitpunkt)
{
    // zeitpunkt is 0 at the start-up and 1 at closing, and is passed on as the preset's mode.
    // Without user and tenant objects there is nothing to work for, for example when the start was
    // refused early.
    if (!m_dm || !m_benutzer || !m_mandant)
        return;
    WindowPreset moment;
    moment.Mode = zeitpunkt;
    RunRegistered(QStringLiteral("logbookAutoReorganisation"), &moment);
}

void TfoDROVANAMain::CheckLogbuchFleetBoard()
{
    Trace(QStringLiteral("TfoDROVANAMain.CheckLogbuchFleetBoard"));
    // Needs both the user's setting to check at start and a tenant with active FleetBoard; without
    // them no query is sent.
    if (!m_logbuchFleetboard || !m_fleetboard || !m_dm || !m_mandant)
        return;
    TDateTime von = 0, bis = 0;
    // Sets von and bis from the present time; the count and the logbook window use the same
    // period, so the window shows the entries that were counted.
    FleetboardLogbuchZeitraum(Now(), von, bis);
    const QString mandanten =
        FleetboardMandantenliste(m_dm->Connection(), RecBenutzer.ID, m_mandant->Rec.Mandant);
    // No entries, or a negative count, opens no window.
    if (FleetboardLogbuchAnzahl(m_dm->Connection(), RecBenutzer.Benutzer, mandanten, von, bis) <= 0)
        return;
    WindowPreset fleetboard;
    fleetboard.Mode = 2;
    fleetboard.Selection.DatumVon = von;
    fleetboard.Selection.DatumBis = bis;
    OpenWindow(QStringLiteral("acDateiLogbuch"), fleetboard);
}

void TfoDROVANAMain::CheckAutofunktionen()
{
    // Runs the automatic steps once, at the end of the start-up. Steps that would open a window
    // test for dialog mode or for entries first, so a start with nothing to do goes straight to
    // the main window.
    Trace(QStringLiteral("CheckAutofunktionen"), DebugEnter);
    ReorganisiereLogbuch(0);
    // Administrators accept the open container entries first; the window shows only when
    // there is one.
    if (CheckLogbuchContainerNoetig(RecBenutzer.Stufe, IsDialogMode())) {
        WindowPreset container;
        container.Mode = 1;
        OpenWindow(QStringLiteral("acDateiLogbuch"), container);
    }
    CheckLogbuchFleetBoard();
    // The user's driving-licence visual checks of the tenant that are still open; the window
    // shows only when there are any.
    if (IsDialogMode() && m_mandant) {
        WindowPreset sicht;
        sicht.Mode = 1;
        OpenWindow(QStringLiteral("mmDateiLogbuchFuehrerscheinKontrolle"), sicht);
    }
    // The automatic file import switches itself on as set; without it its entry stays off.
    QAction *eintrag = Aktion(QStringLiteral("mmDatenAutoDateiimport"));
    eintrag->setCheckable(true);
    if (!m_windows.Find(eintrag->objectName())) {
        // No import is registered: the entry loses its tick and is disabled. Under the structure
        // administration neither branch runs, so the import is not started there.
        eintrag->setChecked(false);
        eintrag->setEnabled(false);
    } else if (!m_kontext.Strukturverwaltung) {
        RunRegistered(QStringLiteral("autoFileImportStartUp"), nullptr);
    }
    if (m_fleetboard) {
        // Two passes, one with mode 1 and one with mode 2. They run only for a tenant with active
        // FleetBoard.
        for (const int modus : {1, 2}) {
            WindowPreset durchlauf;
            durchlauf.Mode = modus;
            RunRegistered(QStringLiteral("fleetboardAutoDownload"), &durchlauf);
        }
    }
    // The due-date list opens once the start-up has finished, where the tenant's settings ask
    // for it; never unattended, and only where the user may open it from the menu.
    QAction *termine = Aktion(QStringLiteral("mmAnzeigeTermine"));
    // The menu entry's visibility and state were set by the rights, so they serve as the
    // permission test. The call is queued: FormCreate returns first, and the list opens from the
    // message loop instead of holding up the start.
    if (IsDialogMode() && m_mandant && termine && termine->isVisible() && termine->isEnabled())
        QMetaObject::invokeMethod(
            this,
            [this] {
                WindowPreset autostart;
                autostart.Mode = 1;
                OpenWindow(QStringLiteral("acAnzeigeTerminListe"), autostart);
            },
            Qt::QueuedConnection);
    Trace(QStringLiteral("CheckAutofunktionen"), DebugLeave);
}

void TfoDROVANAMain::KonfiguriereStartseite()
{
    // Uses m_fleetboard and the structure administration as last read, so LadeEinstellungen and
    // SetStrukturverwaltungAktiv must have run before.
    m_kontext.Fleetboard = m_fleetboard;
    // Under the structure administration the FleetBoard takeover is not offered.
    paAutoDownloadFleetboard->setVisible(!m_kontext.Strukturverwaltung && m_fleetboard);
}

// ---------------------------------------------------------------------------------------------
// Rights and tenant switch
// ---------------------------------------------------------------------------------------------

void TfoDROVANAMain::ApplyMenuRights()
{
    // Gathers in m_kontext what the rights depend on, lets MenuRechte work out the states from it
    // and applies them by name. A new condition for a menu entry needs its value set here first.
    tuBenutzer *benutzer = GetBenutzer();
    m_kontext.Stufe = benutzer->Rec.Stufe;
    m_kontext.HatVollzugriff = benutzer->HatVollzugriff();
    // Holds the pointer to the present access list. After SetStrukturverwaltungAktiv has replaced
    // that list, this method must run again before HatRecht is used.
    m_kontext.HatRecht = [acl = GetACL()](int objekt, int recht) {
        return acl->HatRecht(objekt, recht);
    };
    m_kontext.EingebetteteDatenbank = SqlDialect::forKind(RecSystemEinstellungen.DBParam.DB)
                                          .has(SqlDialect::Capability::Embedded);
    const QString sprache = GetLanguageCode();
    m_kontext.ErweitertesSystem = IsErweitertesSystemLand(sprache);
    // An empty language code stands for German.
    m_kontext.DeutscheOberflaeche = sprache.isEmpty();
    m_kontext.Archivmodus = m_archivmodus;
    m_kontext.LogbuchAnzeige = m_logbuchAnzeige;
    m_kontext.LogbuchManuelleReorganisation = m_logbuchReorg;
    m_kontext.Fleetboard = m_fleetboard;
    // Depends on the tenant menu's contents, so BuildMandantWechselMenu has to come first.
    m_kontext.MandantMenuHatEintraege = mmMandantWechsel && !mmMandantWechsel->isEmpty();
    if (QAction *t = Aktion(QStringLiteral("mmTerminalDatentransfer")))
        m_kontext.TerminalDatentransferCaption = t->text();

    for (const TMenuZustand &z : MenuRechte(m_kontext)) {
        // A name is looked up as an action and then as a widget, which lets the same table of
        // rights also reach start-page elements that have no action.
        QAction *a = Aktion(z.Name);
        QWidget *w = a ? nullptr : findChild<QWidget *>(z.Name);
        if (!a && !w)
            continue; // an entry of a function this installation does not offer
        // Only values that are set are applied. An entry that gives just a caption leaves
        // visibility and enabled state as they were.
        if (z.Visible)
            a ? a->setVisible(*z.Visible) : w->setVisible(*z.Visible);
        if (z.Enabled)
            a ? a->setEnabled(*z.Enabled) : w->setEnabled(*z.Enabled);
        if (z.Caption) {
            if (a)
                a->setText(*z.Caption);
            else if (auto *label = qobject_cast<QLabel *>(w))
                label->setText(*z.Caption);
        }
        if (z.Hint)
            a ? a->setToolTip(*z.Hint) : w->setToolTip(*z.Hint);
    }
    // Comes last, because it takes back what the rights enabled when no data is loaded or no
    // window exists for the command.
    UpdateActionStates();
}

void TfoDROVANAMain::UpdateActionStates()
{
    // Reads m_daten directly and not through GetDTGDaten, which would create the object; without a
    // download the pointer is null and the display commands are off.
    TDTGDaten *daten = m_daten.get();
    const bool fk = daten && daten->StatusFK.Geladen;
    const bool fe = daten && daten->StatusFE.Geladen;
    Aktion(QStringLiteral("acAnzeigeFKUebersicht"))->setEnabled(fk);
    Aktion(QStringLiteral("acAnzeigeFEUebersicht"))->setEnabled(fe);
    // Saving is possible while data is held that has not been archived yet.
    Aktion(QStringLiteral("acSpeichern"))
        ->setEnabled(daten && daten->HatDaten() && !daten->IsArchiviert());
    Aktion(QStringLiteral("acSpeichernUnter"))->setEnabled(false);
    const bool erweitert = IsErweitertesSystem();
    Aktion(QStringLiteral("mmSchichtprotokollTrenner"))->setVisible(erweitert);
    Aktion(QStringLiteral("acAnzeigeFKSchichtprotokoll"))->setVisible(erweitert);
    Aktion(QStringLiteral("acDatenEditSchaublattdaten"))
        ->setVisible(RecBenutzer.Stufe >= 5000 && GetLanguageCode().isEmpty());
    Aktion(QStringLiteral("mmBescheinigungFahrer"))->setVisible(erweitert);

    // Commands whose window this installation does not have stay disabled, whatever the
    // rights allow: they show their caption only.
    for (auto it = m_aktionen.cbegin(); it != m_aktionen.cend(); ++it) {
        QAction *a = it.value();
        // Separators and submenus have no window of their own, and "tb" names are toolbar places
        // whose buttons follow another action. ActAppClose stays usable because buildMenus gave it
        // an empty handler.
        if (a->isSeparator() || a->menu() || m_handler.contains(it.key()) ||
            it.key().startsWith(QStringLiteral("tb")))
            continue;
        a->setEnabled(false);
    }
    // The start page mirrors the actions.
    for (const TStartseitenSpiegel &s : StartseitenSpiegel()) {
        // Runs after the loop above, so it copies the final state. A missing action counts as
        // disabled.
        QAction *a = Aktion(QString::fromLatin1(s.Aktion));
        const bool an = a && a->isEnabled();
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(s.Label)))
            w->setEnabled(an);
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(s.Button)))
            w->setEnabled(an);
    }
    // The FleetBoard takeover is not in the mirrored list and needs an active FleetBoard besides
    // its enabled action.
    for (const char *name : {"laTelematikUebernahme", "sbTelematikUebernahme"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(name)))
            w->setEnabled(Aktion(QStringLiteral("acDatenFleetboardImport"))->isEnabled() &&
                          m_fleetboard);
}

void TfoDROVANAMain::BuildMandantWechselMenu()
{
    // The hooks are plain pointers to menu actions, so they are dropped before the old tenant
    // entries are deleted.
    UnhookMainMenu();
    const std::vector<TenantEntry> zeilen =
        TenantsForSwitch(m_dm ? m_dm->Connection() : nullptr, GetBenutzer()->Rec.ID,
                         [this] { IsIntervallAbgelaufen(250, true); });
    // With no rows the old entries stay in the menu, but the menu is hidden below, since fewer
    // than two tenants were found.
    if (!zeilen.empty()) {
        for (QAction *a : mmMandantWechsel->actions())
            a->deleteLater();
        mmMandantWechsel->clear();
    }
    if (zeilen.size() >= 2) {
        QAction *auswahl = mmMandantWechsel->addAction(TranslateText(QStringLiteral("Auswahl")) +
                                                       QStringLiteral("..."));
        auswahl->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2));
        // 0 marks the selection entry. Ausloesen tells it by this value from the tenant entries,
        // which carry their tenant number.
        auswahl->setData(0);
        connect(auswahl, &QAction::triggered, this, [this, auswahl] { Ausloesen(auswahl); });
        mmMandantWechsel->addSeparator()->setData(0);
        // The 2 stands for the selection entry and the separator, which take up rows as well.
        const int zeilenProSpalte = MenuZeilenProSpalte(int(zeilen.size()) + 2);
        // A menu break starts a new column in a menu that cannot scroll; Qt menus scroll, and
        // the rows per column are kept as the entry's column number for styles that lay out
        // columns.
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const TenantEntry &z = zeilen[i];
            // The number is filled to four digits: tenant 7 named Nord appears as "0007 Nord".
            QAction *a = mmMandantWechsel->addAction(
                QStringLiteral("%1 %2").arg(z.Mandant, 4, 10, QLatin1Char('0')).arg(z.Name));
            a->setData(z.Mandant);
            a->setCheckable(true);
            // With 20 rows per column, entry 25 gets column 1. A value of 0 or less would mean
            // dividing by zero or backwards, so everything stays in column 0.
            a->setProperty("Spalte", zeilenProSpalte > 0 ? int(i) / zeilenProSpalte : 0);
            connect(a, &QAction::triggered, this, [this, a] { Ausloesen(a); });
        }
    }
    const int aktuell = GetMandant()->Rec.Mandant;
    // The selection entry and the separator cannot be ticked and are passed over.
    for (QAction *a : mmMandantWechsel->actions())
        if (a->isCheckable())
            a->setChecked(a->data().toInt() == aktuell);
    // A single tenant leaves nothing to switch to, so the menu is hidden.
    mmMandantWechsel->menuAction()->setVisible(zeilen.size() >= 2);
    // The entries are new objects without names; the hook gives them names and places them under
    // the login check.
    HookMainMenu();
}

void TfoDROVANAMain::MandantMenuItemClick(QAction *eintrag)
{
    const int mandant = eintrag->data().toInt();
    // The click has already flipped the tick. For the working tenant it is set again, so the menu
    // goes on showing which tenant is active.
    if (mandant == GetMandant()->Rec.Mandant) {
        eintrag->setChecked(true);
        return;
    }
    if (m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert() &&
        ShowUserMessage(8, mtWarning, {mbYes, mbNo}) != mrYes) {
        // The user keeps the held data, so the switch is off and the tick made by the click is
        // taken back.
        eintrag->setChecked(false);
        return;
    }
    WechsleMandant(mandant);
}

void TfoDROVANAMain::MandantAuswahlClick()
{
    // The tenant overview in its selection mode (preset mode 1) gives the chosen tenant.
    WindowPreset auswahl;
    auswahl.Mode = 1;
    // No registered window and a closed selection both give 0, which the next test treats as no
    // choice.
    const int mandant = RunRegistered(QStringLiteral("mmExtrasMandanten"), &auswahl).value_or(0);
    if (mandant <= 0 || mandant == GetMandant()->Rec.Mandant)
        return;
    // Asked only once a different tenant has been chosen, so looking through the overview costs no
    // question.
    if (m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert() &&
        ShowUserMessage(8, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    WechsleMandant(mandant);
}

void TfoDROVANAMain::WechsleMandant(int mandant)
{
    // Drops the kept windows and the held download, so callers must have asked about unarchived
    // data before.
    FreeCachedWindows(true);
    GetMandant()->LeseMandant(mandant);
    // The shared user record gets the new tenant by way of a changed copy, because SetLoggedInUser
    // is the one place where this window replaces it.
    TRecBenutzer user = RecBenutzer;
    user.Mandant = mandant;
    SetLoggedInUser(user);
    m_angemeldet = true;
    if (m_dm) {
        m_dm->LogbuchMandant = mandant;
        m_dm->LogbuchBenutzer = RecBenutzer.Benutzer.left(10);
    }
    ShowUserInStatus();
    // Moves the tick to the new tenant; the entries are not exclusive by themselves, so the old
    // one must be cleared here.
    for (QAction *a : mmMandantWechsel->actions())
        if (a->isCheckable())
            a->setChecked(a->data().toInt() == mandant);
    // The new tenant may work with or without the structure administration, and its settings
    // differ: both are read again before the rights are applied.
    SetStrukturverwaltungAktiv();
    LadeEinstellungen();
    ApplyMenuRights();
    ShowTenantLine();
    KonfiguriereStartseite();
}

// ---------------------------------------------------------------------------------------------
// Command gate and login re-check
// ---------------------------------------------------------------------------------------------

void TfoDROVANAMain::HookMainMenu()
{
    // Collects the menu commands that Ausloesen has to check through m_hooks. It starts from an
    // empty list each time, so entries of a rebuilt tenant menu are taken in and deleted ones are
    // gone.
    m_hooks.clear();
    int naechste = 0;
    // Held in a std::function so that it can call itself for submenus at any depth.
    std::function<void(QMenu *)> walk = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu()) {
                if (a->menu()->objectName() != QStringLiteral("mmHilfe"))
                    walk(a->menu());
                continue;
            }
            // Members of m_actionList are checked in Ausloesen by that list and need no hook.
            if (a->isSeparator() || m_actionList.contains(a))
                continue;
            // Switching the user and quitting must stay possible for someone whose login has
            // ended, so these two are left out.
            if (a->objectName() == QStringLiteral("mmBenutzerWechsel") ||
                a->objectName() == QStringLiteral("mmBeenden"))
                continue;
            if (a->objectName().isEmpty()) {
                // Unnamed entries such as the tenants get the first free number, for example
                // Menuitem_2 when 0 and 1 are taken. Without a name Ausloesen could not find them
                // in m_hooks.
                while (m_hooks.contains(QStringLiteral("Menuitem_%1").arg(naechste)))
                    ++naechste;
                a->setObjectName(QStringLiteral("Menuitem_%1").arg(naechste));
            }
            if (!m_hooks.contains(a->objectName()))
                m_hooks.insert(a->objectName(), a);
        }
    };
    for (QAction *oben : mmHauptmenu->actions())
        if (oben->menu() && oben->menu()->objectName() != QStringLiteral("mmHilfe"))
            walk(oben->menu());
    // The login has just been confirmed, so the next query is due after 60 seconds.
    m_letzteBestaetigung = QDateTime::currentDateTime();
}

void TfoDROVANAMain::UnhookMainMenu()
{
    m_hooks.clear();
}

bool TfoDROVANAMain::CheckStillLoggedIn()
{
    // Lets the command run at once and checks the database in the background. With a confirmation
    // at 10:00:00, a command at 10:00:50 asks nothing; one at 10:01:01 runs too, but queues
    // LoginNachpruefen. If that finds the user logged out, the time becomes invalid and the next
    // command is refused.
    if (m_letzteBestaetigung.isValid()) {
        if (m_letzteBestaetigung.secsTo(QDateTime::currentDateTime()) > 60)
            QMetaObject::invokeMethod(this, &TfoDROVANAMain::LoginNachpruefen,
                                      Qt::QueuedConnection);
        return true;
    }
    Trace(QStringLiteral("Der Benutzer wurde aus der Datenbank abgemeldet !"));
    return false;
}

void TfoDROVANAMain::LoginNachpruefen()
{
    // Several checks may be queued one after another; once one has found the login gone, the rest
    // have nothing to do.
    if (!m_letzteBestaetigung.isValid())
        return;
    // The address the login recorded for this user.
    const int n = AnzahlAngemeldet(m_dm ? m_dm->Connection() : nullptr, RecBenutzer.Benutzer,
                                   GetBenutzer()->Rec.IPAdresse);
    if (n < 0)
        return; // a failing query logs nobody out
    if (n == 0) {
        // The invalid time blocks later commands, and m_angemeldet keeps FormDestroy from logging
        // off a user the database no longer lists.
        m_letzteBestaetigung = QDateTime();
        m_angemeldet = false;
    } else {
        // The next 60 seconds count from this answer.
        m_letzteBestaetigung = QDateTime::currentDateTime();
    }
}

void TfoDROVANAMain::ShowNumberedMessage(int nummer, const QString &argument)
{
    ShowUserMessage(nummer, mtError, {mbOK}, {argument});
}

void TfoDROVANAMain::Ausloesen(QAction *aktion)
{
    // The meeting point of menu, toolbar and start page. A command first passes the login check
    // that fits its kind, is then written to the trace, and at last runs its handler.
    QString name = aktion->objectName();
    const auto lauf = [&] {
        // Tenant entries have no handler in m_handler. They are known by their menu and told apart
        // by their data value.
        if (aktion->parent() == mmMandantWechsel || mmMandantWechsel->actions().contains(aktion)) {
            if (aktion->data().toInt() == 0)
                MandantAuswahlClick();
            else
                MandantMenuItemClick(aktion);
            return;
        }
        // A name without a handler does nothing; UpdateActionStates keeps such commands disabled.
        const auto it = m_handler.constFind(name);
        if (it != m_handler.constEnd())
            (*it)();
    };
    if (m_actionList.contains(aktion)) {
        // Quitting is allowed even after the login has ended, otherwise the user could not leave
        // the program by its menu.
        if (CheckStillLoggedIn() || aktion == ActAppClose) {
            Trace(QStringLiteral("Aktion \"%1\" wurde aufgerufen")
                      .arg(OhneAmpersand(aktion->text())));
            lauf();
        } else {
            ShowNumberedMessage(403, QString());
        }
        return;
    }
    // The action itself is compared, not just the name, so another object with the same name is
    // not taken for the hooked entry. Entries without a hook go straight to their handler.
    if (m_hooks.value(name) == aktion && !name.isEmpty()) {
        if (!CheckStillLoggedIn()) {
            ShowNumberedMessage(403, QString());
            return;
        }
        Trace(
            QStringLiteral("Menüpunkt \"%1\" wurde aufgerufen").arg(OhneAmpersand(aktion->text())));
    }
    lauf();
}

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

void TfoDROVANAMain::mmBenutzerWechselClick()
{
    // Asked before anything is given up: the switch drops the held download, and a no leaves the
    // user logged in unchanged.
    if (m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert() &&
        ShowUserMessage(8, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    const int mandant = GetMandant()->Rec.Mandant;
    // A copy and not a reference, since the login overwrites the table's record.
    const TRecBenutzer vorher = GetBenutzer()->Rec;
    // The login window moves the user table to whatever name is typed: the row of the previous
    // user is found again by its key, not by the record alone.
    const int vorherId = GetBenutzer()->ID;
    // The old user is logged off and the kept windows go before the login opens, so nothing of the
    // previous user stays on screen or in memory for the next one.
    GetBenutzer()->Abmelden();
    m_angemeldet = false;
    FreeCachedWindows(true);
    if (!LoginAndLoadRights()) {
        m_angemeldet = true;
        // The login was cancelled: key and record are put back, the user is logged on again under
        // the former address, and the tenant is read anew. Rights and settings were not touched
        // and still fit.
        GetBenutzer()->ID = vorherId;
        GetBenutzer()->Rec = vorher;
        GetBenutzer()->Anmelden(mandant, vorher.IPAdresse.isEmpty() ? m_supervisorAdresse
                                                                    : vorher.IPAdresse);
        GetMandant()->LeseMandant(mandant);
        // The previous login holds again: the gate restarts from now.
        m_letzteBestaetigung = QDateTime::currentDateTime();
        return;
    }
    m_angemeldet = true;
    ShowUserInStatus();
    ShowTenantLine();
    ApplyMenuRights();
    StyleStartPage();
    CreateWorkFolders();
}

void TfoDROVANAMain::mmDateiDatenbankClick()
{
    // The database window, which the maintenance registered: 1 when the database changed.
    if (RunRegistered(QStringLiteral("foDatenbank"), nullptr).value_or(0) != 1)
        return;
    // The window stored the new connection in the settings file. It is read from there into the
    // shared settings and then passed to the data module.
    TRecSystemEinstellungen settings = RecSystemEinstellungen;
    GetDBParam(settings.DBParam);
    SetSystemSettings(settings);
    if (m_dm)
        m_dm->SetSystemEinstellungen(RecSystemEinstellungen);
    // Written after the switch, so the entry names the new kind of database.
    WriteLogbuch(QStringLiteral("DATABASE"),
                 TranslateText(QStringLiteral("Datenbank erfolgreich gewechselt: %s"))
                     .replace(QStringLiteral("%s"), m_dm ? m_dm->GetDatenbankartName() : QString()),
                 0);
}

void TfoDROVANAMain::mmHilfeInfoClick()
{
    TfoInfo info(session(), m_programmVersion, this);
    info.LoadFormState(false);
    // Run through RunModal so that m_modal counts the open window.
    RunModal([&] { info.Execute(); });
}

// ---------------------------------------------------------------------------------------------
// Start page and status
// ---------------------------------------------------------------------------------------------

void TfoDROVANAMain::ShowUserInStatus()
{
    // The full name is trimmed by itself, so a missing first or last name leaves no extra blank
    // between it and the user name.
    const TRecBenutzer &b = GetBenutzer()->Rec;
    SetStatus(b.Benutzer + QLatin1Char(' ') + (b.Vorname + QLatin1Char(' ') + b.Nachname).trimmed(),
              1);
}

void TfoDROVANAMain::ShowTenantLine()
{
    // Tenant 7 named Nord gives "Mandant <0007> Nord". The name is appended and not inserted with
    // arg, so a percent sign in it is left alone.
    const TRecMandant &m = GetMandant()->Rec;
    laMandant->setText(TranslateText(QStringLiteral("Mandant")) +
                       QStringLiteral(" <%1> ").arg(m.Mandant, 4, 10, QLatin1Char('0')) + m.Name);
}

void TfoDROVANAMain::SetToolbarVisibility()
{
    // The night hours and the disposition are offered on the toolbar in German only, and the
    // separator goes with them.
    const bool deutsch = GetLanguageCode().isEmpty();
    for (const char *name : {"tbNachtstunden", "tbDisposition", "tbTrenner5"})
        if (QAction *a = Aktion(QString::fromLatin1(name)))
            a->setVisible(deutsch);
}

void TfoDROVANAMain::StyleStartPage()
{
    // Hidden while colours and texts change, so the page is redrawn once when it is shown again.
    paAblauf->hide();
    QColor farbe(0xEF, 0xF7, 0xFF); // $FFF7EF in the blue-green-red order
    QColor schrift = Qt::black;
    // A tenant with active FleetBoard gets a dark ground and therefore white text.
    if (m_fleetboard) {
        farbe = QColor(0x0C, 0x5A, 0x8B);
        schrift = Qt::white;
    }
    QPalette p = paAblauf->palette();
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::WindowText, schrift);
    paAblauf->setPalette(p);
    for (QToolButton *b : paAblauf->findChildren<QToolButton *>()) {
        if (!b->objectName().startsWith(QStringLiteral("sb")))
            continue;
        b->setCursor(Qt::PointingHandCursor);
        // Under the structure administration the labels are left as the rights have set them.
        if (m_kontext.Strukturverwaltung)
            continue;
        if (auto *label =
                paAblauf->findChild<QLabel *>(QStringLiteral("la") + b->objectName().mid(2))) {
            // The old blanks are trimmed first, since this method runs again after each change of
            // settings and would otherwise add two more every time.
            label->setText(QLatin1Char(' ') + label->text().trimmed() + QLatin1Char(' '));
            // Copies the button's state, so the rights must have been applied before.
            label->setEnabled(b->isEnabled());
        }
    }
    paAblauf->show();
}

void TfoDROVANAMain::LoadStartPicture(QWidget *panel, QLabel *image, const QString &datei)
{
    if (!panel || !image)
        return;
    panel->show();
    QPixmap bild(GetResDir() + datei);
    // "drovana1.jpg" is followed by "drovana1.BMP" as the second choice.
    if (bild.isNull())
        bild.load(GetResDir() + QFileInfo(datei).completeBaseName() + QStringLiteral(".BMP"));
    // With neither file the panel is hidden again, and the start page simply has no picture there.
    if (bild.isNull()) {
        panel->hide();
        return;
    }
    image->setPixmap(bild);
}

void TfoDROVANAMain::CreateWorkFolders()
{
    const QString benutzer = RecBenutzer.Benutzer;
    QStringList ordner;
    // The folder names are appended directly, so this path has to end with a separator.
    const QString daten = ProgramDataDir();
    // The folders that hold downloads, copies of them, exchange files and mails are the user's
    // alone, the folder of every user's temporary files first.
    ordner << daten + QStringLiteral("temp");
    const QString temp = tuBenutzer::TempVerzeichnis(benutzer);
    // Without a temporary folder for the user the mail folder is left out too.
    if (!temp.isEmpty())
        ordner << temp << GetEMailVerzeichnis(benutzer);
    ordner << daten + QStringLiteral("Import") << daten + QStringLiteral("AutoImport")
           << daten + QStringLiteral("ImportSB") << daten + QStringLiteral("Export");
    // A folder that cannot be made is added to the error list, and the others are still tried, so
    // one failure does not stop the login.
    for (const QString &o : ordner)
        if (!o.isEmpty() && MakePrivateWorkFolder(o) != 0)
            AddFehler(MessageText(402, {o}));
    const QString downloads = daten + QStringLiteral("Updates/Downloads");
    // Creates the missing parent folder Updates as well; an existing path counts as success.
    if (!QDir().mkpath(downloads))
        AddFehler(MessageText(402, {downloads}));
}

void TfoDROVANAMain::DeleteTempDownloads()
{
    // Clears the user's own temporary folder of downloaded files. An empty path ends it at once,
    // because QDir would take it for the current folder.
    const QString temp = tuBenutzer::TempVerzeichnis(RecBenutzer.Benutzer);
    if (temp.isEmpty())
        return;
    const QDir dir(temp);
    for (const QString &name : dir.entryList(QDir::Files)) {
        if (!name.endsWith(QStringLiteral(".DDD"), Qt::CaseInsensitive))
            continue;
        // Upper case makes the comparison independent of spelling: "c_download.ddd" is kept like
        // "C_DOWNLOAD.DDD", while other .ddd files are removed.
        const QString gross = name.toUpper();
        if (gross == QStringLiteral("M_DOWNLOAD.DDD") ||
            gross == QStringLiteral("C_DOWNLOAD.DDD") || gross == QStringLiteral("CR_DOWNLOAD.DDD"))
            continue;
        QFile::remove(dir.filePath(name));
    }
}

void TfoDROVANAMain::FreeCachedWindows(bool mitDaten)
{
    // The kept windows point into the held download: they go first, the last kept first.
    while (!m_sessionWindows.isEmpty())
        delete m_sessionWindows.takeLast().data();
    // After a tenant or user switch the data must go too; TakeOverOwnUser passes false and keeps
    // it.
    if (mitDaten)
        m_daten.reset();
    // Brings the save and display commands in line with the data now held. Before the start-up is
    // complete and the window is visible, this is left to the start-up's own steps.
    if (isVisible() || m_startupComplete)
        UpdateActionStates();
}

// ---------------------------------------------------------------------------------------------
// Show, close, destroy
// ---------------------------------------------------------------------------------------------

void TfoDROVANAMain::FormShow()
{
    TfoAbsCustom::FormShow();
    if (HatSchalter(Argumente, QStringLiteral("/AutoBlendOn"))) {
        // Fades the window in: from 50 of 255 the value grows by 8 per tick, so the 26th tick
        // reaches 258, which sets full opacity and stops the timer.
        setWindowOpacity(50.0 / 255);
        auto *timer = new QTimer(this);
        timer->setObjectName(QStringLiteral("tiAlphaBlend"));
        timer->setInterval(1);
        connect(timer, &QTimer::timeout, this, [this, timer, wert = 50]() mutable {
            wert += 8;
            if (wert >= 256) {
                setWindowOpacity(1.0);
                timer->stop();
            } else {
                setWindowOpacity(wert / 255.0);
            }
        });
        timer->start();
    }
    Aktion(QStringLiteral("acDateiLogbuch"))->setText(TranslateText(QStringLiteral("Allgemein")));
    // Empty as long as FormCreate has not come to the language step; the design caption then
    // stays.
    if (!m_caption.isEmpty())
        setWindowTitle(m_caption);
}

bool TfoDROVANAMain::FormCloseQuery()
{
    // Decides whether the window may close and runs the last questions in order: linked programs,
    // the unarchived download, the backup, then the logbook. Each no ends the chain.
    Trace(QStringLiteral("procedure FormCloseQuery"), DebugEnter);
    // A linked program needs this program's login: it must end first.
    bool schliessen = !m_links || m_links->DarfSchliessen();
    // Unattended runs and callers that set SkipCloseQuestions close without questions. The linked
    // programs are asked in any case.
    if (schliessen && IsDialogMode() && !SkipCloseQuestions) {
        if (m_daten && m_daten->HatDaten() && !m_daten->IsArchiviert())
            schliessen = ShowUserMessage(61, mtWarning, {mbYes, mbNo}) == mrYes;
        // The backup question is for administrators and needs the file time noted at the start; 0
        // means there was no file to compare.
        if (schliessen && GetBenutzer()->IstAdministrator() && m_datenbankDateiDatum > 0) {
            const QString datei = RecSystemEinstellungen.DBParam.Datenbank.isEmpty()
                                      ? AddBackslash(RecSystemEinstellungen.DBPfad) +
                                            (m_dm ? m_dm->GetDatenbankDateiname() : QString())
                                      : RecSystemEinstellungen.DBParam.Datenbank;
            const QFileInfo info(datei);
            // A file changed after the start-up noted its time means there is something new to
            // back up.
            if (info.exists() && QDateTimeToDateTime(info.lastModified()) > m_datenbankDateiDatum &&
                ShowUserMessage(239, mtConfirmation, {mbYes, mbNo}) == mrYes) {
                QAction *sicherung = Aktion(QStringLiteral("acDateiDatensicherung"));
                // Uses the menu command, so the same rights and the same window apply as when the
                // user starts the backup by hand.
                if (sicherung && sicherung->isEnabled() &&
                    m_handler.contains(QStringLiteral("acDateiDatensicherung"))) {
                    sicherung->trigger();
                } else {
                    // "Ja" must never end without a backup unnoticed.
                    Trace(QStringLiteral("Datensicherung nicht verfügbar"), DebugError);
                    WriteLogbuch(QStringLiteral("ALLGEMEIN"), MessageText(101), 30);
                    ShowUserMessage(101, mtError, {mbOK});
                }
            }
        }
    }
    // Last, when closing is certain, so a cancelled close does not reorganise the logbook.
    if (schliessen && m_startupComplete)
        ReorganisiereLogbuch(1);
    Trace(QStringLiteral("procedure FormCloseQuery"), DebugLeave);
    return schliessen;
}

void TfoDROVANAMain::closeEvent(QCloseEvent *event)
{
    // An ignored event keeps the window open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The window disappears at once, while the rest of the closing may still take a moment.
    if (IsDialogMode())
        hide();
    TfoAbsCustom::closeEvent(event);
}

void TfoDROVANAMain::FormDestroy()
{
    // Called by the destructor and possibly before it; the second call must not free anything
    // again.
    if (m_zerstoert)
        return;
    m_zerstoert = true;
    if (m_endCode >= 0 && !m_instanz) {
        // A second instance: none of the start-up's objects exist.
        return;
    }
    Trace(QStringLiteral("procedure TfoDROVANAMain.FormDestroy"), DebugEnter);
    Trace(QStringLiteral("Timer stoppen ..."));
    RunRegistered(QStringLiteral("autoFileImportEnd"), nullptr); // its timer stops
    // Linked programs work with this program's login, so they end before the user is logged off.
    if (m_links)
        m_links->FreeLinkedPrograms();
    Trace(QStringLiteral("Aufräumarbeiten ..."));
    if (mmMandantWechsel)
        mmMandantWechsel->clear();
    // Needs the user's name for the folder, so it runs before the user object is released.
    if (m_benutzer)
        DeleteTempDownloads();
    // Kept windows refer to the download and may use the user and tenant objects, so they go
    // before those.
    FreeCachedWindows(true);
    Trace(QStringLiteral("Objekte freigeben ..."));
    if (m_benutzer) {
        // Skipped when the database has already ended the login or none was made.
        if (m_angemeldet)
            m_benutzer->Abmelden();
        m_benutzer.reset();
    }
    m_mandant.reset();
    m_acl.reset();
    // The shared pointers to the access list and the tenant are cleared, because the objects
    // behind them are gone.
    SetRights(nullptr);
    SwitchTenant(nullptr);
    UnhookMainMenu();
    // Near the very end, so another instance can start only after this one has logged off and
    // removed its temporary files.
    if (m_instanz)
        m_instanz->Freigeben();
    Trace(QStringLiteral("Program marker removed"));
    Trace(QStringLiteral("procedure TfoDROVANAMain.FormDestroy"), DebugLeave);
}

void TfoDROVANAMain::ArchivReorganisation(int modus)
{
    // The archive's entry refuses while other users work and marks the maintenance itself.
    WindowPreset vorgabe;
    // 0 comes from the menu entry; the settings window passes the kind chosen there.
    vorgabe.Mode = modus;
    // Only the result 1 leads to reading settings and rights again. A missing entry or a refusal
    // changes nothing.
    if (RunRegistered(QStringLiteral("mmDatenReorganisationArchiv"), &vorgabe).value_or(0) != 1)
        return;
    LadeEinstellungen();
    ApplyMenuRights();
}

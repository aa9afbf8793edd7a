/*
 * Builds the controls of the terminal dialog and lays them out on five tab pages; the rules and
 * record steps live in fo_EditTerminal_satz.cpp. Small factories create each kind of control with
 * its object name and limits, and the constructor calls one build method per page. The connections
 * come last, because they are found by searching the finished pages. List order matters
 * throughout: the record steps store and read positions such as the connection kind, the alignment
 * and the display options by index. The object names matter too, since the check step looks up the
 * refused field by name.
 */
#include "fo_EditTerminal.h"

#include "HvbMain.h"
#include "fo_EditTerminal_logic.h"
#include "main_connection.h"
#include "sectiondateedit.h"
#include "tu_Terminal.h"
#include "tu_hcomplib_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Translates a source text. The texts are read as UTF-8 because they contain umlauts, as in "Ltz.
// Änderung"; reading them as Latin-1 would garble both the lookup text and the display.
QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Creates a text field under the given object name, which PruefeSatz can later use to find it. A
// length of 0 sets no limit of its own and leaves the default of QLineEdit. A hidden field differs
// just in its display: text() still returns what was typed.
QLineEdit *Edit(QWidget *parent, const char *name, int laenge, bool verdeckt = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (laenge > 0)
        e->setMaxLength(laenge);
    if (verdeckt)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// A field for values the user sees but cannot type. Being read-only it sends no textEdited, so
// filling it does not count as a change of the record.
QLineEdit *Anzeige(QWidget *parent, const char *name)
{
    QLineEdit *e = Edit(parent, name, 0);
    e->setReadOnly(true);
    return e;
}

// Creates a number field with both limits included. QSpinBox pulls any later setValue into this
// range without an error: with 0 to 255, a value of 300 is shown, and then saved, as 255.
QSpinBox *Zahl(QWidget *parent, const QString &name, int von, int bis)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(von, bis);
    return s;
}

QCheckBox *Box(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QCheckBox(T(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QComboBox *Liste(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

// Hands out the section editor as a plain QTimeEdit; verbinde finds it under that base type as
// well. Without seconds the field shows 06:30, with them 06:30:00.
QTimeEdit *Zeit(QWidget *parent, const char *name, bool sekunden)
{
    auto *t = new SectionTimeEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setDisplayFormat(sekunden ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    return t;
}

/** Four number fields of an address in a row. */
/** The four parts of an address, each 0 to 255, named as given. */
QHBoxLayout *Adresse(QWidget *parent, const std::array<const char *, 4> &namen,
                     std::array<QSpinBox *, 4> &felder)
{
    auto *zeile = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        felder[std::size_t(i)] = Zahl(parent, QString::fromLatin1(namen[std::size_t(i)]), 0, 255);
        zeile->addWidget(felder[std::size_t(i)]);
    }
    zeile->addStretch();
    return zeile;
}

// The row position is what counts here: ZeigeSatz sets it from ZeitzonenIndex and UebernehmeSatz
// turns it back with ZeitzonenBias, so the texts must stay in the order those two functions use.
QComboBox *Zeitzonen(QWidget *parent, const char *name)
{
    QComboBox *c = Liste(parent, name);
    c->addItems(ZeitzonenTexte());
    return c;
}

// Two fixed rows read by position: row 0 is saved as 0 and row 1 as 60 in ZeitzoneSommerzeit.
// Another row would need a change in both ZeigeSatz and UebernehmeSatz.
QComboBox *Sommerzeit(QWidget *parent, const char *name)
{
    QComboBox *c = Liste(parent, name);
    c->addItems({QStringLiteral("0"), QStringLiteral("+1")});
    return c;
}

} // namespace

// The table object works on the connection chosen just before it, so m_connection has to be
// initialised first. The empty record in m_gelesen exists from the start, which lets the other
// methods dereference it before a row has been read.
TfoEditTerminal::TfoEditTerminal(const WindowSession &session, QWidget *parent,
                                 THvbConnection *connection)
    : TfoAbsCustomSubEdit(session, parent), m_connection(ConnectionOrMain(connection)),
      m_tabelle(std::make_unique<tuTerminal>(m_connection)),
      m_gelesen(std::make_unique<TRecTerminal>())
{
    setObjectName(QStringLiteral("foEditTerminal"));
    setWindowTitle(T("DRO|VANA Verwaltung Terminal [03041]"));
    setMinimumWidth(550);
    // Taken from the program's folder and not from the working directory, which depends on how the
    // program was started. BeforeExecute reads the folder when it fills the language list, so a
    // different folder must be set before that.
    IndoorSprachOrdner =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lng/VDODT"));

    auto *layout = new QVBoxLayout(paSatzDaten);
    rcDaten = new QTabWidget(paSatzDaten);
    rcDaten->setObjectName(QStringLiteral("rcDaten"));
    layout->addWidget(rcDaten);
    // Adds an empty page and returns it to be filled later. The order of these calls is the order
    // of the tabs; the rules address a tab through indexOf of its page, so the order can change
    // without touching them.
    const auto seite = [this](const char *name, const char *titel) {
        auto *w = new QWidget(rcDaten);
        w->setObjectName(QString::fromLatin1(name));
        rcDaten->addTab(w, T(titel));
        return w;
    };
    tsBasisdaten = seite("tsBasisdaten", "Basisdaten");
    tsFTP = seite("tsFTP", "FTP");
    tsRAS = seite("tsRAS", "RAS");
    rcKonfiguration = seite("rcKonfiguration", "DataSpeed");
    // The indoor page has far more rows than the others, so its content sits in a scroll area. The
    // tab is the scroll area itself, and disabling it disables the content widget inside it too.
    tsIndoor = new QScrollArea(rcDaten);
    tsIndoor->setObjectName(QStringLiteral("tsIndoor"));
    // Lets the inner widget take the width of the tab; without it the content would keep its own
    // size hint.
    tsIndoor->setWidgetResizable(true);
    auto *indoor = new QWidget(tsIndoor);
    indoor->setObjectName(QStringLiteral("paIndoor"));
    tsIndoor->setWidget(indoor);
    rcDaten->addTab(tsIndoor, T("Indoor-Terminal"));

    baueBasisdaten(tsBasisdaten);
    baueFTP(tsFTP);
    baueRAS(tsRAS);
    baueDataSpeed(rcKonfiguration);
    baueIndoor(indoor);
    // Must stay after the build methods: verbinde collects the controls with findChildren, and a
    // control created later would not report changes.
    verbinde();
}

// Defined here because the record and table types are complete in this file, which the unique_ptr
// members need for deletion.
TfoEditTerminal::~TfoEditTerminal() = default;

void TfoEditTerminal::baueBasisdaten(QWidget *s)
{
    auto *f = new QFormLayout(s);
    edTerminal = Edit(s, "edTerminal", 10);
    // Upper case as typed.
    connect(edTerminal, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            // setText puts the cursor at the end, so the position is kept and restored; otherwise
            // a letter typed in the middle of a name would throw the cursor behind the last one.
            // setText sends no textEdited, so this handler does not call itself.
            const int pos = edTerminal->cursorPosition();
            edTerminal->setText(t.toUpper());
            edTerminal->setCursorPosition(pos);
        }
    });
    f->addRow(T("Terminal"), edTerminal);
    edTerminalBez = Edit(s, "edTerminalBez", 30);
    f->addRow(T("Bezeichnung"), edTerminalBez);
    cbTerminalTyp = Liste(s, "cbTerminalTyp");
    f->addRow(T("Terminaltyp"), cbTerminalTyp);
    f->addRow(
        T("IP-Adresse"),
        Adresse(s, {"edIPAdresse1", "edIPAdresse2", "edIPAdresse3", "edIPAdresse4"}, edIPAdresse));
    cbVerbindungstyp = Liste(s, "cbVerbindungstyp");
    // The position is the stored connection kind: 0 local, 1 router, 2 RAS. cbVerbindungstypChange
    // compares against these numbers.
    cbVerbindungstyp->addItems({T("Lokal"), T("Router"), T("RAS")});
    f->addRow(T("Verbindungstyp"), cbVerbindungstyp);
    cbRouterWarten = Box(s, "cbRouterWarten", "Warten auf Leitungsabbruch Router");
    f->addRow(QString(), cbRouterWarten);
    edAbrufZeit1 = Zeit(s, "edAbrufZeit1", false);
    edAbrufZeit2 = Zeit(s, "edAbrufZeit2", false);
    f->addRow(T("Abrufzeit 1"), edAbrufZeit1);
    f->addRow(T("Abrufzeit 2"), edAbrufZeit2);
    // The upper limit is one minute less than a day: 24 * 60 - 1 = 1439.
    edAbrufIntervall = Zahl(s, QStringLiteral("edAbrufIntervall"), 0, 1439);
    auto *intervall = new QHBoxLayout;
    intervall->addWidget(edAbrufIntervall);
    intervall->addWidget(new QLabel(T("(in Minuten)"), s));
    intervall->addStretch();
    f->addRow(T("Abruf-Intervall"), intervall);
    edLtzAbruf = Anzeige(s, "edLtzAbruf");
    edLtzAbrufZeit = Anzeige(s, "edLtzAbrufZeit");
    auto *ltz = new QHBoxLayout;
    ltz->addWidget(edLtzAbruf);
    ltz->addWidget(edLtzAbrufZeit);
    f->addRow(T("Letzter Abruf am"), ltz);
    edErfDatum = Anzeige(s, "edErfDatum");
    edErfBenutzer = Anzeige(s, "edErfBenutzer");
    edUpdDatum = Anzeige(s, "edUpdDatum");
    edUpdBenutzer = Anzeige(s, "edUpdBenutzer");
    // Builds one "on date, by user" row and serves both the creation and the last change. The
    // fields come in as parameters, so they must already exist when it is called.
    const auto protokoll = [&](QLineEdit *datum, QLineEdit *benutzer) {
        auto *z = new QHBoxLayout;
        z->addWidget(new QLabel(T("am"), s));
        z->addWidget(datum);
        z->addWidget(new QLabel(T("von Benutzer"), s));
        z->addWidget(benutzer);
        return z;
    };
    f->addRow(T("Neuanlage"), protokoll(edErfDatum, edErfBenutzer));
    f->addRow(T("Ltz. Änderung"), protokoll(edUpdDatum, edUpdBenutzer));
    bbUebernahmeDownloadTerminal =
        new QPushButton(T("Übernahme Daten aus Download Terminal Service"), s);
    bbUebernahmeDownloadTerminal->setObjectName(QStringLiteral("bbUebernahmeDownloadTerminal"));
    // Stays disabled until BeforeExecute has seen that the file to take the data from exists.
    bbUebernahmeDownloadTerminal->setEnabled(false);
    f->addRow(QString(), bbUebernahmeDownloadTerminal);
}

void TfoEditTerminal::baueFTP(QWidget *s)
{
    auto *f = new QFormLayout(s);
    edFTPBenutzer = Edit(s, "edFTPBenutzer", 20);
    // The last argument masks the input on the screen; the length limit of 20 applies as for the
    // user name.
    edFTPPasswort = Edit(s, "edFTPPasswort", 20, true);
    edFTPPfad = Edit(s, "edFTPPfad", 255);
    // The recall connects to this port (FTP's own, 21, for a row without one).
    edFTPPort = Zahl(s, QStringLiteral("edFTPPort"), 1, 65535);
    f->addRow(T("Benutzer"), edFTPBenutzer);
    f->addRow(T("Passwort"), edFTPPasswort);
    f->addRow(T("Server-Pfad"), edFTPPfad);
    f->addRow(T("Port"), edFTPPort);
    // One of three boxes for the same flag bit, each on the page of its terminal type.
    // UebernehmeSatz reads the one that belongs to the chosen type and ignores the other two.
    cbFTPSystemFilesNotUseful = Box(s, "cbFTPSystemFilesNotUseful",
                                    "S-Dateien nicht transferieren (wird vom Server gelöscht)");
    f->addRow(QString(), cbFTPSystemFilesNotUseful);
}

void TfoEditTerminal::baueRAS(QWidget *s)
{
    auto *f = new QFormLayout(s);
    edRASVerbindung = Edit(s, "edRASVerbindung", 20);
    edRASTelNr = Edit(s, "edRASTelNr", 20, true);
    edRASBenutzer = Edit(s, "edRASBenutzer", 20);
    edRASPasswort = Edit(s, "edRASPasswort", 20, true);
    f->addRow(T("Verbindung"), edRASVerbindung);
    f->addRow(T("Telefonnummer"), edRASTelNr);
    f->addRow(T("Benutzer"), edRASBenutzer);
    f->addRow(T("Passwort"), edRASPasswort);
}

void TfoEditTerminal::baueDataSpeed(QWidget *s)
{
    auto *spalten = new QHBoxLayout(s);
    auto *f = new QFormLayout;
    spalten->addLayout(f);
    edMachineGroupID = Zahl(s, QStringLiteral("edMachineGroupID"), 0, 65535);
    edMachineID = Zahl(s, QStringLiteral("edMachineID"), 0, 65535);
    f->addRow(T("Automatennummernkreis"), edMachineGroupID);
    f->addRow(T("Automatennummer"), edMachineID);
    cbCountryTable = Liste(s, "cbCountryTable");
    f->addRow(T("Land"), cbCountryTable);
    cbLanguageTable = Liste(s, "cbLanguageTable");
    // Shows the code of the selected language next to its name; zeigeSprachcode fills it, as the
    // list itself shows just the name.
    edShowLanguageID = Anzeige(s, "edShowLanguageID");
    edShowLanguageID->setMaximumWidth(40);
    auto *sprache = new QHBoxLayout;
    sprache->addWidget(cbLanguageTable, 1);
    sprache->addWidget(edShowLanguageID);
    f->addRow(T("Sprachvoreinstellung"), sprache);
    // Both separators are read-only: they come from the row or from the chosen country, never from
    // typing.
    edTrennerDezimal = Anzeige(s, "edTrennerDezimal");
    edTrennerTausender = Anzeige(s, "edTrennerTausender");
    f->addRow(T("Dezimaltrenner"), edTrennerDezimal);
    f->addRow(T("Tausendertrenner"), edTrennerTausender);
    cbZeitzone = Zeitzonen(s, "cbZeitzone");
    cbSommerzeit = Sommerzeit(s, "cbSommerzeit");
    auto *zone = new QHBoxLayout;
    zone->addWidget(cbZeitzone, 1);
    zone->addWidget(cbSommerzeit);
    f->addRow(T("Zeitzone"), zone);
    // The same range, 0 to 6, is applied by the clamp in ZeigeSatz, so both places have to change
    // together.
    edDoorOpenerActivationTime = Zahl(s, QStringLiteral("edDoorOpenerActivationTime"), 0, 6);
    f->addRow(T("Öffnungsdauer Sicherheitsfach"), edDoorOpenerActivationTime);
    cbAutoDeleteLogFiles = Box(s, "cbAutoDeleteLogFiles", "Autom. Löschen Logbücher");
    f->addRow(QString(), cbAutoDeleteLogFiles);
    // Usable just while the automatic deletion above is ticked; zeigeLogFelder switches it.
    ednLogfilesToBeKept = Zahl(s, QStringLiteral("ednLogfilesToBeKept"), 0, 14);
    f->addRow(T("Anzahl verbleibender Logbücher"), ednLogfilesToBeKept);
    cbExportLogFiles = Box(s, "cbExportLogFiles", "Export Logbücher");
    f->addRow(QString(), cbExportLogFiles);

    auto *rechts = new QVBoxLayout;
    spalten->addLayout(rechts);
    cbWhitelist = Box(s, "cbWhitelist", "Zulassungs-Verarbeitung");
    cbMoveFilesToMemStick = Box(s, "cbMoveFilesToMemStick",
                                "Dateien vom Downloadkey verschieben (andernfalls kopieren)");
    cbDownloadkeyAccessAllCards =
        Box(s, "cbDownloadkeyAccessAllCards", "öffne Tür bei jeder Karte");
    cbDSSystemFilesNotUseful = Box(s, "cbDSSystemFilesNotUseful",
                                   "S-Dateien nicht transferieren (wird im Terminal archiviert)");
    for (QCheckBox *b : {cbWhitelist, cbMoveFilesToMemStick, cbDownloadkeyAccessAllCards,
                         cbDSSystemFilesNotUseful})
        rechts->addWidget(b);
    auto *adresse = new QGroupBox(T("Adresse"), s);
    adresse->setObjectName(QStringLiteral("gbAdresse"));
    auto *a = new QVBoxLayout(adresse);
    static const char *const zeilen[] = {"edWelcomeScreenLine1", "edWelcomeScreenLine2",
                                         "edWelcomeScreenLine3", "edWelcomeScreenLine4"};
    // The limit of 32 characters matches the cut in UebernehmeSatz. The array index is the line
    // number minus one: index 0 belongs to AdressText1.
    for (int i = 0; i < 4; ++i) {
        edWelcomeScreenLine[std::size_t(i)] = Edit(adresse, zeilen[i], 32);
        a->addWidget(edWelcomeScreenLine[std::size_t(i)]);
    }
    rgAusrichtung = new QButtonGroup(adresse);
    auto *knoepfe = new QHBoxLayout;
    const std::pair<const char *, const char *> arten[] = {
        {"rbZentriert", "zentriert"}, {"rbLinks", "linksbündig"}, {"rbRechts", "rechtsbündig"}};
    // The ids follow the order of the array: 0 centred, 1 left, 2 right. ausrichtung and
    // setzeAusrichtung translate between these ids and the stored values, so reordering the
    // entries would change the meaning of a button.
    int id = 0;
    for (const auto &[name, text] : arten) {
        auto *r = new QRadioButton(T(text), adresse);
        r->setObjectName(QString::fromLatin1(name));
        rgAusrichtung->addButton(r, id++);
        knoepfe->addWidget(r);
    }
    a->addLayout(knoepfe);
    mmPreviewWelcomeScreen = new QPlainTextEdit(adresse);
    mmPreviewWelcomeScreen->setObjectName(QStringLiteral("mmPreviewWelcomeScreen"));
    mmPreviewWelcomeScreen->setReadOnly(true);
    // A fixed-width font is needed because the preview shows the alignment as plain text; with a
    // proportional font, spaces and letters would differ in width and the lines would look
    // shifted. The style hint picks a substitute where the named font is not installed.
    QFont fest(QStringLiteral("Monospace"));
    fest.setStyleHint(QFont::TypeWriter);
    mmPreviewWelcomeScreen->setFont(fest);
    // Five line heights for the four address lines leave some room for the margins of the text
    // field.
    mmPreviewWelcomeScreen->setMinimumHeight(mmPreviewWelcomeScreen->fontMetrics().lineSpacing() *
                                             5);
    a->addWidget(mmPreviewWelcomeScreen);
    rechts->addWidget(adresse);
    rechts->addStretch();
}

void TfoEditTerminal::baueIndoor(QWidget *s)
{
    auto *f = new QFormLayout(s);
    auto *mac = new QHBoxLayout;
    // Accepts none, one or two hex digits, so a field may be emptied while typing. One validator
    // serves the six fields and belongs to the page, not to a single field.
    auto *hex =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), s);
    static const char *const teile[] = {"edIndoorMacAdresse1", "edIndoorMacAdresse2",
                                        "edIndoorMacAdresse3", "edIndoorMacAdresse4",
                                        "edIndoorMacAdresse5", "edIndoorMacAdresse6"};
    // Each field holds one byte of the device id, the first byte at index 0. An empty field is
    // read as 0 when the record is taken over.
    for (int i = 0; i < 6; ++i) {
        QLineEdit *e = Edit(s, teile[i], 2);
        e->setValidator(hex);
        e->setMaximumWidth(40);
        edIndoorMacAdresse[std::size_t(i)] = e;
        mac->addWidget(e);
    }
    mac->addStretch();
    f->addRow(T("Geräte-ID"), mac);
    // The indoor page has its own pair of zone lists, though they show the same columns as the
    // pair on the DataSpeed page. The terminal type decides which pair is saved.
    cbIndoorZeitzone = Zeitzonen(s, "cbIndoorZeitzone");
    cbIndoorSommerzeitDelta = Sommerzeit(s, "cbIndoorSommerzeitDelta");
    auto *zone = new QHBoxLayout;
    zone->addWidget(cbIndoorZeitzone, 1);
    zone->addWidget(cbIndoorSommerzeitDelta);
    f->addRow(T("Zeitzone"), zone);
    cbIndoorSommerzeit = Box(s, "cbIndoorSommerzeit", "mit Sommerzeit");
    f->addRow(QString(), cbIndoorSommerzeit);
    edIndoorMaxTageArchiv = Zahl(s, QStringLiteral("edIndoorMaxTageArchiv"), 0, 9999);
    edIndoorMinSpeicherFrei = Zahl(s, QStringLiteral("edIndoorMinSpeicherFrei"), 0, 99999);
    f->addRow(T("Archivdauer (Tage)"), edIndoorMaxTageArchiv);
    f->addRow(T("Min. freier Speicherplatz (MBytes)"), edIndoorMinSpeicherFrei);
    cbIndoorSprachKz = Liste(s, "cbIndoorSprachKz");
    f->addRow(T("Sprache"), cbIndoorSprachKz);
    cbIndoorAbrufMethode = Liste(s, "cbIndoorAbrufMethode");
    // The position is stored as the method: 0 none, 1 serial, 2 TCP/IP. cbIndoorAbrufMethodeChange
    // enables the port or the address fields by these numbers.
    cbIndoorAbrufMethode->addItems({T("Keine Auswahl"), T("Seriell"), T("TCP/IP")});
    f->addRow(T("Verbindungsparameter"), cbIndoorAbrufMethode);
    // The button beside the number opens the port selection and writes its result into this field.
    edIndoorComPort = Zahl(s, QStringLiteral("edIndoorComPort"), 0, 128);
    bbIndoorComPort = new QPushButton(QStringLiteral("..."), s);
    bbIndoorComPort->setObjectName(QStringLiteral("bbIndoorComPort"));
    auto *com = new QHBoxLayout;
    com->addWidget(edIndoorComPort);
    com->addWidget(bbIndoorComPort);
    com->addStretch();
    f->addRow(T("COM-Port"), com);
    auto *tcp = new QGroupBox(T("TCP/IP"), s);
    tcp->setObjectName(QStringLiteral("gbIndoorTCPIP"));
    auto *t = new QFormLayout(tcp);
    t->addRow(T("IP-Adresse (neu)"), Adresse(tcp,
                                             {"edIndoorIPAdresse1", "edIndoorIPAdresse2",
                                              "edIndoorIPAdresse3", "edIndoorIPAdresse4"},
                                             edIndoorIPAdresse));
    t->addRow(T("Subnet-Maske"), Adresse(tcp,
                                         {"edIndoorSubnetMaske1", "edIndoorSubnetMaske2",
                                          "edIndoorSubnetMaske3", "edIndoorSubnetMaske4"},
                                         edIndoorSubnetMaske));
    t->addRow(T("Default-Gateway"), Adresse(tcp,
                                            {"edIndoorGateway1", "edIndoorGateway2",
                                             "edIndoorGateway3", "edIndoorGateway4"},
                                            edIndoorGateway));
    edIndoorTCPDatenport = Zahl(tcp, QStringLiteral("edIndoorTCPDatenport"), 0, 65535);
    edIndoorTCPDatenportNeu = Zahl(tcp, QStringLiteral("edIndoorTCPDatenportNeu"), 0, 65535);
    t->addRow(T("TCP-Datenport"), edIndoorTCPDatenport);
    t->addRow(T("TCP-Datenport (neu)"), edIndoorTCPDatenportNeu);
    f->addRow(tcp);
    auto *gprs = new QGroupBox(T("GPRS"), s);
    gprs->setObjectName(QStringLiteral("gbIndoorGPRS"));
    auto *g = new QFormLayout(gprs);
    edIndoorGPRSAccessPoint = Edit(gprs, "edIndoorGPRSAccessPoint", 30);
    edIndoorGPRSHostAdresse = Edit(gprs, "edIndoorGPRSHostAdresse", 30);
    edIndoorGPRSHostPort = Zahl(gprs, QStringLiteral("edIndoorGPRSHostPort"), 0, 65535);
    edIndoorGPRSDnsServer = Edit(gprs, "edIndoorGPRSDnsServer", 30);
    edIndoorGPRSBenutzer = Edit(gprs, "edIndoorGPRSBenutzer", 30);
    edIndoorGPRSPasswort = Edit(gprs, "edIndoorGPRSPasswort", 30, true);
    // Unlike the two recall times on the first page, these limits are edited to the second.
    edIndoorGPRSAccessVon = Zeit(gprs, "edIndoorGPRSAccessVon", true);
    edIndoorGPRSAccessBis = Zeit(gprs, "edIndoorGPRSAccessBis", true);
    g->addRow(T("Access-Point-Name (APN)"), edIndoorGPRSAccessPoint);
    g->addRow(T("Server-IP-Adresse/Name"), edIndoorGPRSHostAdresse);
    g->addRow(T("Server-Portnummer"), edIndoorGPRSHostPort);
    g->addRow(T("DNS-Server"), edIndoorGPRSDnsServer);
    g->addRow(T("Benutzername"), edIndoorGPRSBenutzer);
    g->addRow(T("Passwort"), edIndoorGPRSPasswort);
    g->addRow(T("Verbindung von"), edIndoorGPRSAccessVon);
    g->addRow(T("Verbindung bis"), edIndoorGPRSAccessBis);
    f->addRow(gprs);
    cbIndoorMoveFilesToMemStick = Box(s, "cbIndoorMoveFilesToMemStick",
                                      "Dateien vom Downloadkey verschieben (andernfalls kopieren)");
    cbIndoorSystemFilesNotUseful =
        Box(s, "cbIndoorSystemFilesNotUseful",
            "S-Dateien nicht transferieren (wird im Terminal archiviert)");
    f->addRow(QString(), cbIndoorMoveFilesToMemStick);
    f->addRow(QString(), cbIndoorSystemFilesNotUseful);
    auto *anzeige = new QGroupBox(T("Anzeigeoptionen bei Karten-Download"), s);
    anzeige->setObjectName(QStringLiteral("gbAnzeigeoptionen"));
    auto *a = new QFormLayout(anzeige);
    // The order is the bit order of IndoorDisplayOptions: the first text is bit 0, the sixth bit
    // 5. Moving a text would change what stored values mean.
    const char *optionen[] = {"letzte Aktivität",          "Summe des aktuellen Tages",
                              "Summe des aktuellen Woche", "Summe des aktuellen Monats",
                              "nächster Download",         "restliche Lenk- und Arbeitszeit"};
    for (int i = 0; i < 6; ++i) {
        // Gives cbIndoorDisplayOption1 to cbIndoorDisplayOption6, counted from 1 while the array
        // counts from 0. The byte array has to live in its own variable because Box receives a
        // bare pointer into it.
        const QByteArray name = "cbIndoorDisplayOption" + QByteArray::number(i + 1);
        cbIndoorDisplayOption[std::size_t(i)] = Box(anzeige, name.constData(), optionen[i]);
        a->addRow(cbIndoorDisplayOption[std::size_t(i)]);
    }
    edIndoorDisplayDuration = Zahl(anzeige, QStringLiteral("edIndoorDisplayDuration"), 0, 9999);
    edIndoorDisplayNextDL = Zahl(anzeige, QStringLiteral("edIndoorDisplayNextDL"), 0, 365);
    a->addRow(T("Anzeigedauer (Sekunden)"), edIndoorDisplayDuration);
    a->addRow(T("Intervall für den nächsten Download (Tage)"), edIndoorDisplayNextDL);
    f->addRow(anzeige);
}

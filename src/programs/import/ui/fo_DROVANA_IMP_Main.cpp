// The import program's window: its controls, the start, the tenant choice, the statistics
// grid, the status line, the menus and closing. The runs and timers are in
#include "VersionInfo.h"
// fo_DROVANA_IMP_Main_runs.cpp.

#include "fo_DROVANA_IMP_Main.h"

#include "HvbMain.h"
#include "LimitMe.h"
#include "filedialogs.h"
#include "fo_AbsDMBasis.h"
#include "fo_DROVANA_IMP_Einstellungen.h"
#include "fo_Info.h"
#include "import_protocol.h"
#include "settings_file.h"
#include "side_program_login.h"
#include "side_program_start.h"
#include "tenant_choices.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "uplang.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns the control with its own type, so naming fits inside the assignment that creates it. The
// names are more than decoration: faerbeStatistik decides a label's colour by its object name.
template <class T> T *benannt(T *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QString tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// One row of the statistics grid: its group, its four fields (Neu, Vorhanden, Gesamt, Fehler),
// its label.
struct Zeile
{
    ImportGroup gruppe;
    // The order Neu, Vorhanden, Gesamt, Fehler has to match the column headings in baueStatistik
    // and the value array in zeigeZaehler, because all three are joined only by the index 0 to 3.
    const char *felder[4];
    const char *label;
    const char *text;
    const char *abschnitt; ///< the heading above the row, with its label name, or null
    const char *abschnittLabel;
};

// The order here is the order on screen. baueStatistik creates the fields from this table and
// zeigeZaehler walks the same table, so a new group needs one row here and is then both shown and
// updated. The prefix of the label name also matters: "laArchivdaten..." and "laSonstigeZeiten..."
// are what faerbeStatistik tests for.
const Zeile kZeilen[] = {
    {ImportGroup::Mandanten,
     {"edMandantNeu", "edMandantUpd", "edMandantGesamt", "edMandantErr"},
     "laStammdatenMandanten",
     "Mandanten",
     "Stammdaten",
     "laStammdaten"},
    {ImportGroup::Fahrer,
     {"edFahrerNeu", "edFahrerUpd", "edFahrerGesamt", "edFahrerErr"},
     "laStammdatenFahrer",
     "Fahrer",
     nullptr,
     nullptr},
    {ImportGroup::Fahrzeuge,
     {"edFahrzeugNeu", "edFahrzeugUpd", "edFahrzeugGesamt", "edFahrzeugErr"},
     "laStammdatenFahrzeuge",
     "Fahrzeuge",
     nullptr,
     nullptr},
    {ImportGroup::SBTage,
     {"edSBTageNeu", "edSBTageUpd", "edSBTageGesamt", "edSBTageErr"},
     "laSchaublattTage",
     "Tage",
     "Schaublattdaten",
     "laSchaublattdaten"},
    {ImportGroup::SBBitmaps,
     {"edSBNeu", "edSBUpd", "edSBGesamt", "edSBErr"},
     "laSchaublattBitmaps",
     "Bitmaps",
     nullptr,
     nullptr},
    {ImportGroup::SBEvents,
     {"edSBEventsNeu", "edSBEventsUpd", "edSBEventsGesamt", "edSBEventsErr"},
     "laSchaublattEvents",
     "Fahrertätigkeiten",
     nullptr,
     nullptr},
    {ImportGroup::SonstigeZeiten,
     {"edSZTageNeu", "edSZTageUpd", "edSZTageGesamt", "edSZTageErr"},
     "laSonstigeZeitenTage",
     "Tage",
     "Sonstige Zeiten",
     "laSonstigeZeiten"},
    {ImportGroup::ArchivFahrer,
     {"edFKNeu", "edFKUpd", "edFKGesamt", "edFKErr"},
     "laArchivdatenFahrer",
     "Fahrer",
     "Archivdaten",
     "laArchivdaten"},
    {ImportGroup::CDateien,
     {"edCNeu", "edCUpd", "edCGesamt", "edCErr"},
     "laArchivdatenCDateien",
     "C-Dateien",
     nullptr,
     nullptr},
    {ImportGroup::ArchivFahrzeuge,
     {"edFENeu", "edFEUpd", "edFEGesamt", "edFEErr"},
     "laArchivdatenFahrzeuge",
     "Fahrzeuge",
     nullptr,
     nullptr},
    {ImportGroup::MDateien,
     {"edMNeu", "edMUpd", "edMGesamt", "edMErr"},
     "laArchivdatenMDateien",
     "M-Dateien",
     nullptr,
     nullptr},
    {ImportGroup::Tage,
     {"edTageNeu", "edTageUpd", "edTageGesamt", "edTageErr"},
     "laArchivdatenTage",
     "Tage",
     nullptr,
     nullptr},
    {ImportGroup::EditDigitaleDaten,
     {"edEditDDDNeu", "edEditDDDUpd", "edEditDDDGesamt", "edEditDDDErr"},
     "laArchivdatenEditDDD",
     "Manuell geänderte Digitale Daten",
     nullptr,
     nullptr},
};

// The fields of the total row, in the same column order as Zeile::felder; the third is plain
// "edGesamt", without a suffix.
const char *const kGesamtFelder[] = {"edGesamtNeu", "edGesamtUpd", "edGesamt", "edGesamtErr"};

// A right-aligned number field that the user cannot edit. It starts at "0", so the grid reads as a
// complete count before zeigeZaehler has run.
QLineEdit *zahlfeld(QWidget *eltern, const QString &name)
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setReadOnly(true);
    feld->setAlignment(Qt::AlignRight);
    feld->setFixedWidth(70);
    feld->setText(QStringLiteral("0"));
    return feld;
}

// The suite's language: with a language code in the settings the translation reads the
// settings file and the language folder "lng/<code>" of the program.
void setzeSprache(const QString &programmOrdner)
{
    const QString code = GetLanguageCode();
    // Without a language code the translation settings are left untouched.
    if (code.isEmpty())
        return;
    SetLanguageIni(GetIniFileName());
    SetLanguageCode(code);
    // The code is appended as a folder name: code "en" gives the folder "lng/en" below the program
    // folder.
    SetLanguageDir(QDir(programmOrdner).filePath(QStringLiteral("lng/") + code));
}

// A password may come only through standard input ("/Passwort=-"): one written into the
// command line, where every user of the machine can read it, is left out.
QStringList ohneKlartextPasswort(QStringList argumente)
{
    // remove_if only moves the kept arguments to the front, and erase then cuts off the rest. The
    // option name is compared without regard to case and is 10 characters long, so mid(10) is the
    // value: "/passwort=abc" is dropped, "/Passwort=-" and "/Passwort= -" stay, and an empty value
    // is dropped too.
    argumente.erase(std::remove_if(argumente.begin(), argumente.end(),
                                   [](const QString &a) {
                                       const QString s = a.trimmed();
                                       return s.startsWith(QLatin1String("/Passwort="),
                                                           Qt::CaseInsensitive) &&
                                              s.mid(10).trimmed() != QLatin1String("-");
                                   }),
                    argumente.end());
    return argumente;
}

} // namespace

QString TfoDROVANA_IMP_Main::Programmversion()
{
    return BuildVersionText();
}

TfoDROVANA_IMP_Main::TfoDROVANA_IMP_Main(const WindowSession &session, TfoAbsDMBasis *dm,
                                         Umgebung umgebung, QWidget *parent)
    : TfoAbsCustom(session, parent), m_dm(dm), m_umgebung(std::move(umgebung))
{
    setObjectName(QStringLiteral("TfoDROVANA_IMP_Main"));
    setWindowTitle(QStringLiteral("DRO|VANA_IMP Archivierung Digitaler Tachograph [00000]"));
    setMinimumSize(785, 630);
    // jetzt() calls Uhr without testing it, so a caller that passes no clock gets the system time
    // here. A clock passed in replaces the time wherever this class asks jetzt().
    if (!m_umgebung.Uhr)
        m_umgebung.Uhr = [] { return Now(); };
    baueFenster();
    LimitMe1 = new TLimitMe(this);
    LimitMe1->setObjectName(QStringLiteral("LimitMe1"));
    LimitMe1->SetBija(m_umgebung.Instanzname);
    LimitMe1->SetTerminate(true);
    // This only registers the message. The question whether another instance is running is asked
    // in FormCreate through DoIExist.
    LimitMe1->SetBeforeTerminate([](TLimitMe *) {
        ShowUserMessage(tr("Programm DROVANA/Import kann nur einmal gestartet werden !"),
                        mtInformation, {mbOK});
    });
    tiAutoImport = new QTimer(this);
    tiAutoImport->setObjectName(QStringLiteral("tiAutoImport"));
    connect(tiAutoImport, &QTimer::timeout, this, [this] {
        // One timer serves two purposes, and its interval tells them apart: 100 ms means the
        // single start, any other interval the repeated check. A repeated schedule must therefore
        // never use exactly 100 ms.
        if (tiAutoImport->interval() == 100)
            tiAutoImportTimerOnce();
        else
            tiAutoImportTimer();
    });
}

TfoDROVANA_IMP_Main::~TfoDROVANA_IMP_Main() = default;

// Builds the controls once, from the constructor. SpeedPanel, paDaten, StatusBar and bbClose are
// used here without being created, so they must exist before this runs. The order inside matters
// as well: SetStatus writes to paStatus and can only be called once that label has been made.
void TfoDROVANA_IMP_Main::baueFenster()
{
    auto *menue = new QMenuBar(this);
    layout()->setMenuBar(menue);
    QMenu *datei = menue->addMenu(tr("&Datei"));
    QAction *beenden = datei->addAction(tr("B&eenden"), this, &QWidget::close);
    beenden->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    QMenu *extras = menue->addMenu(tr("E&xtras"));
    extras->addAction(tr("&Protokoll einlesen.."), this, &TfoDROVANA_IMP_Main::protokollEinlesen)
        ->setObjectName(QStringLiteral("mmExtrasProtokollRead"));
    extras->addAction(tr("Protokoll &speichern..."), this, &TfoDROVANA_IMP_Main::protokollSpeichern)
        ->setObjectName(QStringLiteral("mmExtrasProtokollSpeichern"));
    extras->addSeparator();
    extras
        ->addAction(tr("&Einstellungen..."), this, &TfoDROVANA_IMP_Main::mmExtrasEinstellungenClick)
        ->setObjectName(QStringLiteral("mmExtrasEinstellungen"));
    QMenu *hilfe = menue->addMenu(tr("&?"));
    hilfe
        ->addAction(tr("&Info..."), this,
                    [this] {
                        // The timer rests while the dialog is open, so no automatic run starts
                        // behind it. The inner block destroys the dialog before the timer is
                        // switched on again.
                        SetTimerAktiv(false);
                        {
                            TfoInfo info(session(), Programmversion(), this);
                            info.Execute();
                        }
                        SetTimerAktiv(true);
                    })
        ->setObjectName(QStringLiteral("mmHilfeInfo"));
    hilfe->addSeparator();
    hilfe->addAction(tr("Internet"), this, [this] {
        // Without a configured address the menu entry does nothing.
        if (!m_umgebung.Internetadresse.isEmpty())
            QDesktopServices::openUrl(QUrl(m_umgebung.Internetadresse));
    });

    bbPruefen = benannt(new QPushButton(tr("&Prüfen"), SpeedPanel), "bbPruefen");
    bbPruefen->setToolTip(tr("Daten für Import prüfen"));
    bbImport = benannt(new QPushButton(tr("&Import"), SpeedPanel), "bbImport");
    bbImport->setToolTip(tr("Import starten"));
    bbAbbruch = benannt(new QPushButton(tr("&Abbrechen"), SpeedPanel), "bbAbbruch");
    // Nothing is running yet, so there is nothing to cancel.
    bbAbbruch->setEnabled(false);
    MarkCancelButton(bbAbbruch);
    bbClose->setText(tr("B&eenden"));
    if (SpeedPanel->layout())
        for (QPushButton *b : {bbPruefen, bbImport, bbAbbruch})
            SpeedPanel->layout()->addWidget(b);
    connect(bbPruefen, &QPushButton::clicked, this, &TfoDROVANA_IMP_Main::bbPruefenClick);
    connect(bbImport, &QPushButton::clicked, this, &TfoDROVANA_IMP_Main::bbImportClick);
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoDROVANA_IMP_Main::bbAbbruchClick);

    auto *inhalt = new QVBoxLayout(paDaten);
    gbMandant = benannt(new QGroupBox(tr("Importieren für Mandant"), paDaten), "gbMandant");
    auto *mandant = new QHBoxLayout(gbMandant);
    cbImportMandant = benannt(new QComboBox(gbMandant), "cbImportMandant");
    mandant->addWidget(cbImportMandant, 1);
    inhalt->addWidget(gbMandant);
    auto *mitte = new QHBoxLayout;
    mitte->addWidget(baueStatistik());
    gbProtokoll = benannt(new QGroupBox(tr("Protokoll"), paDaten), "gbProtokoll");
    auto *protokoll = new QVBoxLayout(gbProtokoll);
    meProtokoll = benannt(new QPlainTextEdit(gbProtokoll), "meProtokoll");
    meProtokoll->setReadOnly(true);
    meProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    meProtokoll->setFont(QFont(QStringLiteral("Monospace")));
    protokoll->addWidget(meProtokoll);
    mitte->addWidget(gbProtokoll, 1);
    inhalt->addLayout(mitte, 1);
    paStatus = benannt(new QLabel(paDaten), "paStatus");
    // A QLabel does not fill its background by default; without this the Window colour set by
    // SetStatus would not show.
    paStatus->setAutoFillBackground(true);
    paStatus->setAlignment(Qt::AlignCenter);
    paStatus->setMinimumHeight(24);
    inhalt->addWidget(paStatus);
    pbFortschritt = benannt(new QProgressBar(paDaten), "pbFortschritt");
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    inhalt->addWidget(pbFortschritt);
    laMandant = benannt(new QLabel(paDaten), "laMandant");
    inhalt->addWidget(laMandant);
    SetStatus(0, QString());

    // Five panels: hints, time mode, versions, mode, free.
    m_panels = StatusPanels();
    // Panels that StatusPanels() already supplies are kept and only the missing ones are added.
    // The loop below indexes 0 to 4 and relies on at least five being there.
    while (m_panels.size() < 5) {
        auto *panel = new QLabel(StatusBar);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusBar->addWidget(panel);
        m_panels << panel;
    }
    // The first width is only a starting value, since FormResize gives panel 0 whatever the other
    // four leave over.
    const int breiten[] = {300, 150, 100, 65, 50};
    for (int i = 0; i < 5; ++i) {
        m_panels[i]->setFixedWidth(breiten[i]);
        if (i >= 1 && i <= 3)
            m_panels[i]->setAlignment(Qt::AlignCenter);
    }
    resize(900, 680);
}

// Row 0 holds the column headings. Each table row takes one grid row, and a row with a section
// heading takes one more above it: "Stammdaten" lands in row 1, "Mandanten" in row 2,
// "Schaublattdaten" in row 5. With 13 rows and 4 headings the total comes to row 18.
QWidget *TfoDROVANA_IMP_Main::baueStatistik()
{
    gbStatistik = benannt(new QGroupBox(tr("Statistik"), paDaten), "gbStatistik");
    auto *raster = new QGridLayout(gbStatistik);
    raster->setVerticalSpacing(2);
    const char *spalten[] = {"Neu", "Vorhanden", "Gesamt", "Fehler"};
    for (int s = 0; s < 4; ++s) {
        auto *kopf = new QLabel(tr(spalten[s]), gbStatistik);
        // The name is built from the untranslated heading, for example "laZeileNeu", so the
        // "laZeile" prefix that faerbeStatistik skips does not depend on the language.
        kopf->setObjectName(QStringLiteral("laZeile%1").arg(QLatin1String(spalten[s])));
        raster->addWidget(kopf, 0, s + 1, Qt::AlignRight);
    }
    int zeile = 1;
    for (const Zeile &z : kZeilen) {
        if (z.abschnitt) {
            auto *abschnitt =
                new QLabel(QStringLiteral("<b>%1</b>").arg(tr(z.abschnitt)), gbStatistik);
            abschnitt->setObjectName(QString::fromLatin1(z.abschnittLabel));
            raster->addWidget(abschnitt, zeile++, 0, 1, 5);
        }
        auto *label = new QLabel(QStringLiteral("  ") + tr(z.text), gbStatistik);
        label->setObjectName(QString::fromLatin1(z.label));
        raster->addWidget(label, zeile, 0);
        for (int s = 0; s < 4; ++s) {
            QLineEdit *feld = zahlfeld(gbStatistik, QString::fromLatin1(z.felder[s]));
            // The field is stored under the number of its group, not under its table position, so
            // rows can be reordered in kZeilen without disturbing zeigeZaehler.
            m_felder[std::size_t(z.gruppe)][std::size_t(s)] = feld;
            raster->addWidget(feld, zeile, s + 1);
        }
        ++zeile;
    }
    auto *gesamt = new QLabel(QStringLiteral("<b>%1</b>").arg(tr("Gesamt")), gbStatistik);
    gesamt->setObjectName(QStringLiteral("laGesamt"));
    raster->addWidget(gesamt, zeile, 0);
    for (int s = 0; s < 4; ++s) {
        m_gesamt[std::size_t(s)] = zahlfeld(gbStatistik, QString::fromLatin1(kGesamtFelder[s]));
        raster->addWidget(m_gesamt[std::size_t(s)], zeile, s + 1);
    }
    // The empty row below the total takes up all spare height; otherwise the number rows would be
    // pulled apart when the window grows.
    raster->setRowStretch(zeile + 1, 1);
    return gbStatistik;
}

TDateTime TfoDROVANA_IMP_Main::jetzt() const
{
    return m_umgebung.Uhr();
}

// Runs the start checks in order and stops at the first that fails, with the reason in m_endcode.
// Each step leans on the earlier ones: the settings need a valid program folder, the login needs
// the database objects. Only a complete start sets m_gestartet.
bool TfoDROVANA_IMP_Main::FormCreate()
{
    // 1: one instance only.
    if (LimitMe1->DoIExist()) {
        m_endcode = EndeLaeuftSchon;
        return false;
    }
    // 2: beside the main program and its settings.
    if (!SideProgramInstallationPresent(m_umgebung.Programmordner)) {
        m_endcode = EndeInstallation;
        ShowUserMessage(tr("Keine gültige Installation ! Programmstart nicht möglich !!"), mtError,
                        {mbOK});
        return false;
    }
    // 3, 4: the run state and the settings.
    m_zustand = ImportRunState();
    // A TDateTime carries the day in its whole part and the time in its fraction, so floor passes
    // today at midnight: 45000.75 becomes 45000.
    m_einstellungen =
        LadeImpEinstellungen(ImpEinstellungenDatei(m_umgebung.Programmordner), std::floor(jetzt()));
    // 5: the suite's language.
    setzeSprache(m_umgebung.Programmordner);
    // 7: the database.
    TRecSystemEinstellungen system = ReadSideProgramSettings();
    // The freshly read settings replace the global ones below. The unattended flag is carried over
    // from the current global settings first, or SetSystemSettings would lose it.
    system.Unbeaufsichtigt = RecSystemEinstellungen.Unbeaufsichtigt;
    // The null test has to stand first, because the check dereferences m_dm. A missing data module
    // ends the start in the same way as a failed database check.
    if (!m_dm || !CheckSideProgramDatabase(*m_dm, system, !system.Unbeaufsichtigt)) {
        m_endcode = EndeDatenbank;
        return false;
    }
    SetSystemSettings(system);
    // Created only after the database check has passed, and before anmelden, which dereferences
    // m_benutzer and m_mandanten.
    m_benutzer = std::make_unique<tuBenutzer>(m_dm->Connection());
    m_mandanten = std::make_unique<tuMandant>(m_dm->Connection());
    m_karten = std::make_unique<tuKarten>(m_dm->Connection());
    // 9, 10: an administrator logs in.
    anmelden();
    if (!m_angemeldet) {
        m_endcode = EndeAnmeldung;
        return false;
    }
    // FormShow and gibObjekteFrei both return at once while this is false, so a refused start
    // neither fills the window nor writes the settings file.
    m_gestartet = true;
    return true;
}

// Reports its result through m_angemeldet alone: on a failed or cancelled login it returns early,
// the flag stays false and FormCreate ends with EndeAnmeldung. Everything after that return may
// rely on the user and tenant records being filled.
void TfoDROVANA_IMP_Main::anmelden()
{
    SideProgramLoginSource quelle;
    quelle.arguments = ohneKlartextPasswort(m_umgebung.Argumente);
    quelle.standardInput = m_umgebung.StandardEingabe;
    quelle.administratorOnly = true;
    bool ersteAnmeldung = true;
    if (!RunSideProgramLogin(nullptr, m_dm, *m_benutzer, *m_mandanten, RecSystemEinstellungen,
                             ersteAnmeldung, quelle))
        return;
    m_angemeldet = true;
    SetLoggedInUser(m_benutzer->Rec);
    m_mandant = m_mandanten->Rec.Mandant;
    SwitchTenant(m_mandanten.get());
    FormStateAktiv = true;
    SetStatusPanel(
        1, QStringLiteral("%1 %2").arg(
               RecBenutzer.Benutzer,
               QStringLiteral("%1 %2").arg(RecBenutzer.Vorname, RecBenutzer.Nachname).trimmed()));
    // The tenant number is padded to four digits: 7 is shown as "0007".
    laMandant->setText(
        QStringLiteral("%1 %2").arg(m_mandant, 4, 10, QLatin1Char('0')).arg(m_mandanten->Rec.Name));
    SetStatusPanel(
        2, QStringLiteral("%1 / %2").arg(Programmversion()).arg(RecSystemEinstellungen.DBVersion));
}

void TfoDROVANA_IMP_Main::FormShow()
{
    TfoAbsCustom::FormShow();
    if (!m_gestartet)
        return;
    // With Mandant 0 the list is not loaded here. For the other values it has to be filled before
    // selektiereImportMandant can look up an entry in it.
    if (m_einstellungen.Mandant != 0)
        ladeMandanten();
    zeigeZeitmodus();
    zeigeMandantAuswahl();
    faerbeStatistik();
    selektiereImportMandant();
    // For Typ 1 the source is the file that belongs to the variant, and variant 2 never counts as
    // missing; for any other Typ it is the folder. The variant is limited to 0 to 2, so a stray
    // value in the settings cannot index past the array.
    const bool fehlt = m_einstellungen.Typ == 1
                           ? !QFileInfo::exists(m_einstellungen.DateiVariante[std::size_t(
                                 qBound(0, m_einstellungen.Variante, 2))]) &&
                                 m_einstellungen.Variante != 2
                           : !QFileInfo(m_einstellungen.Verzeichnis).isDir();
    // An automatic run that ends the program has no one to answer the settings: it ends with
    // the reason in its protocol instead.
    if (fehlt && !endetNachImport())
        QTimer::singleShot(0, this, &TfoDROVANA_IMP_Main::mmExtrasEinstellungenClick);
    StarteTimer();
}

void TfoDROVANA_IMP_Main::FormResize()
{
    TfoAbsCustom::FormResize();
    if (m_panels.size() == 5)
        m_panels[0]->setFixedWidth(std::max(50, width() - 150 - 100 - 65 - 50));
}

// Rebuilds the list, so an earlier selection is lost and the first entry becomes current, or none
// when there are no tenants. The number is stored as item data; lookups use that and never parse
// the visible "number;name" text.
void TfoDROVANA_IMP_Main::ladeMandanten()
{
    cbImportMandant->clear();
    for (const TenantChoice &t : AllTenants(m_dm->Connection()))
        cbImportMandant->addItem(QStringLiteral("%1;%2").arg(t.Mandant).arg(t.Name.trimmed()),
                                 t.Mandant);
    cbImportMandant->setCurrentIndex(cbImportMandant->count() > 0 ? 0 : -1);
}

// The setting is kept per tenant and user, so this needs a completed login. It is read anew on
// each call, which lets a change show after the settings dialog closes.
void TfoDROVANA_IMP_Main::zeigeZeitmodus()
{
    tuEinstellungen einstellungen(m_dm->Connection());
    const bool lokal =
        einstellungen.GetEinstellungenAllgemein(m_mandant, RecBenutzer.Benutzer).Ortszeit;
    SetStatusPanel(1, lokal ? tr("Zeiten in lokaler Zeit") : tr("Zeiten in UTC-Zeit"));
}

// For 0 and 1 the user has nothing to choose and the box is hidden. The hidden list still counts
// with 1: selektiereImportMandant sets it to the login tenant, and importMandant reads it from
// there.
void TfoDROVANA_IMP_Main::zeigeMandantAuswahl()
{
    switch (m_einstellungen.Mandant) {
    case 0:
        gbMandant->setVisible(false);
        break;
    case 1:
        gbMandant->setVisible(false);
        gbMandant->setEnabled(false);
        break;
    default:
        gbMandant->setVisible(true);
        gbMandant->setEnabled(true);
        break;
    }
}

void TfoDROVANA_IMP_Main::selektiereImportMandant()
{
    // 1 stands for the login tenant and 2 for the tenant remembered in the settings. Any other
    // value yields -1 and leaves the current selection alone.
    const int nummer = m_einstellungen.Mandant == 1   ? m_mandant
                       : m_einstellungen.Mandant == 2 ? m_einstellungen.ImportMandant
                                                      : -1;
    if (nummer >= 0) {
        const int index = cbImportMandant->findData(nummer);
        // A number that is not in the list falls back to the first entry, and an empty list to no
        // selection.
        cbImportMandant->setCurrentIndex(index >= 0 ? index : (cbImportMandant->count() ? 0 : -1));
    }
    const QString modi[] = {tr("Manuell"), tr("Auto"), tr("Timer")};
    SetStatusPanel(3, modi[qBound(0, m_einstellungen.Modus, 2)].toUpper());
}

int TfoDROVANA_IMP_Main::importMandant() const
{
    // The selection in the list wins; the stored tenant is used only when nothing is selected, as
    // with a list that was never loaded.
    return cbImportMandant->currentIndex() >= 0 ? cbImportMandant->currentData().toInt()
                                                : m_einstellungen.ImportMandant;
}

// Greys the labels of the data that the chosen variant does not cover. Variant 0 greys other times
// and archive data, variant 2 everything but other times and the total, and any other variant
// nothing. So "laArchivdatenTage" is grey in 0 and 2, "laStammdatenFahrer" only in 2,
// "laSonstigeZeitenTage" only in 0.
void TfoDROVANA_IMP_Main::faerbeStatistik()
{
    const int variante = m_einstellungen.Variante;
    for (QLabel *label : gbStatistik->findChildren<QLabel *>()) {
        const QString name = label->objectName();
        if (name.startsWith(QLatin1String("laZeile")))
            continue;
        const bool szOderArchiv = name.startsWith(QLatin1String("laSonstigeZeiten")) ||
                                  name.startsWith(QLatin1String("laArchivdaten"));
        bool grau = false;
        if (variante == 0)
            grau = szOderArchiv;
        else if (variante == 2)
            grau = !name.startsWith(QLatin1String("laSonstigeZeiten")) &&
                   !name.startsWith(QLatin1String("laGesamt"));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, grau ? QColor(Qt::gray) : QColor(Qt::black));
        label->setPalette(p);
    }
}

// Writes all counters into the grid. The total row comes from the sums of the run state itself and
// is not added up from the fields.
void TfoDROVANA_IMP_Main::zeigeZaehler(const ImportRunState &z)
{
    for (const Zeile &zeile : kZeilen) {
        const ImportCounter &c = z[zeile.gruppe];
        const int werte[] = {c.Neu, c.Vorhanden, c.Gesamt(), c.Fehler};
        for (int s = 0; s < 4; ++s)
            m_felder[std::size_t(zeile.gruppe)][std::size_t(s)]->setText(QString::number(werte[s]));
    }
    const int summen[] = {z.GesamtNeu(), z.GesamtUpd(), z.Gesamt(), z.GesamtErr()};
    for (int s = 0; s < 4; ++s)
        m_gesamt[std::size_t(s)]->setText(QString::number(summen[s]));
}

void TfoDROVANA_IMP_Main::zeigeProtokoll()
{
    // A line is shown in one piece of the text layout: every line is bounded first.
    meProtokoll->setPlainText(BegrenzteProtokollzeilen(m_protokoll).join(u'\n'));
    // Two moves are needed: End scrolls to the newest line, and StartOfLine takes the cursor back
    // to its left edge, so a long last line does not leave the view scrolled to the right.
    meProtokoll->moveCursor(QTextCursor::End);
    meProtokoll->moveCursor(QTextCursor::StartOfLine);
    meProtokoll->horizontalScrollBar()->setValue(0);
}

// The scheme number picks a pair of background and text colours; unlisted numbers, 0 among them,
// give black on grey. The text is translated here, so callers pass the source text.
void TfoDROVANA_IMP_Main::SetStatus(int schema, const QString &text)
{
    QColor grund = Qt::lightGray;
    QColor schrift = Qt::black;
    switch (schema) {
    case 2:
        grund = Qt::yellow;
        schrift = Qt::blue;
        break;
    case 3:
        grund = Qt::cyan;
        schrift = Qt::blue;
        break;
    case 4:
        grund = Qt::blue;
        schrift = Qt::yellow;
        break;
    case 5:
        grund = Qt::green;
        schrift = Qt::black;
        break;
    case 8:
        grund = QColor(0, 0, 128);
        schrift = Qt::white;
        break;
    case 9:
        grund = Qt::red;
        schrift = Qt::yellow;
        break;
    default:
        grund = QColor(192, 192, 192);
        break;
    }
    // Starts from the label's current palette, so only the two colours change.
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, grund);
    p.setColor(QPalette::WindowText, schrift);
    paStatus->setPalette(p);
    paStatus->setText(TranslateText(text));
    // Draws immediately instead of waiting for the event loop, so the status is visible even when
    // the caller goes on with long work.
    paStatus->repaint();
}

void TfoDROVANA_IMP_Main::SetStatusPanel(int index, const QString &text)
{
    // An index outside the panels is ignored, which also covers a call made before the panels
    // exist.
    if (index >= 0 && index < m_panels.size())
        m_panels[index]->setText(text);
}

void TfoDROVANA_IMP_Main::SpeichereEinstellungen()
{
    SpeichereImpEinstellungen(ImpEinstellungenDatei(m_umgebung.Programmordner), m_einstellungen);
}

void TfoDROVANA_IMP_Main::mmExtrasEinstellungenClick()
{
    SetTimerAktiv(false);
    {
        TfoDROVANA_IMP_Einstellungen dialog(session(), m_einstellungen, this);
        if (dialog.Execute() == mrOk) {
            // The dialog worked on a copy taken when it opened. The next appointment is not the
            // dialog's to change, so the window's own value is put back over the one in the
            // returned copy.
            const TDateTime termin = m_einstellungen.NaechsterTermin;
            m_einstellungen = dialog.Einstellungen();
            m_einstellungen.NaechsterTermin = termin;
        }
    }
    if (m_einstellungen.Mandant != 0)
        ladeMandanten();
    zeigeZeitmodus();
    zeigeMandantAuswahl();
    faerbeStatistik();
    if (cbImportMandant->currentIndex() >= 0)
        m_einstellungen.ImportMandant = cbImportMandant->currentData().toInt();
    SpeichereEinstellungen();
    selektiereImportMandant();
    if (m_einstellungen.ModusStart == 1)
        StarteTimer();
}

void TfoDROVANA_IMP_Main::protokollEinlesen()
{
    const QString ordner = GetImportVerzeichnis(m_einstellungen);
    // A ProtokollDialog function in the environment replaces the file dialog. Its first argument
    // is false for opening and true for saving, and an empty name means cancelled in both cases.
    const QString datei = m_umgebung.ProtokollDialog
                              ? m_umgebung.ProtokollDialog(false, ordner)
                              : ChooseOpenFileName(this, tr("Protokoll öffnen"), ordner,
                                                   tr("Protokolldateien (*.log)"));
    if (datei.isEmpty())
        return;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Reads at most ProtokollDateiMax bytes, which bounds the memory used for an oversized file.
    // Text mode turns "\r\n" into "\n", so the files written by protokollSpeichern split cleanly.
    m_protokoll = QString::fromUtf8(f.read(ProtokollDateiMax)).split(u'\n');
    // A closing line break leaves an empty last element: "a\nb\n" splits into three parts and
    // becomes two lines. An empty file ends up as an empty protocol in the same way.
    if (!m_protokoll.isEmpty() && m_protokoll.last().isEmpty())
        m_protokoll.removeLast();
    zeigeProtokoll();
}

void TfoDROVANA_IMP_Main::protokollSpeichern()
{
    const QString ordner = GetImportVerzeichnis(m_einstellungen);
    QString datei = m_umgebung.ProtokollDialog
                        ? m_umgebung.ProtokollDialog(true, ordner)
                        : ChooseSaveFileName(this, tr("Protokoll speichern"), ordner,
                                             tr("Protokolldateien (*.log)"));
    if (datei.isEmpty() || m_protokoll.isEmpty())
        return;
    // Only a name without a suffix is extended: "lauf" becomes "lauf.log", while "lauf.txt" stays
    // as it is.
    if (QFileInfo(datei).suffix().isEmpty())
        datei += QStringLiteral(".log");
    // Opened without text mode because the line ends are written out as "\r\n"; on Windows text
    // mode would turn them into "\r\r\n".
    QFile f(datei);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((m_protokoll.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// Saves the settings and logs the user out. Clearing m_gestartet at the end makes a second call
// return at once, so a repeated close neither saves nor logs out twice.
void TfoDROVANA_IMP_Main::gibObjekteFrei()
{
    if (!m_gestartet)
        return;
    // Remembers the tenant last selected for the next start; without a selection the stored one is
    // kept.
    if (cbImportMandant->currentIndex() >= 0)
        m_einstellungen.ImportMandant = cbImportMandant->currentData().toInt();
    SpeichereEinstellungen();
    if (m_angemeldet && m_benutzer)
        m_benutzer->Abmelden();
    m_angemeldet = false;
    m_gestartet = false;
}

void TfoDROVANA_IMP_Main::closeEvent(QCloseEvent *event)
{
    // The menu entry and Alt+F4 arrive here too, since both call close(). During a run the window
    // stays open and nothing is released that the run still uses.
    if (m_laeuft) {
        // Only Abbrechen ends a run.
        event->ignore();
        return;
    }
    // The timer is stopped before the release, so no later timeout can start a run once the user
    // is logged out.
    tiAutoImport->stop();
    gibObjekteFrei();
    TfoAbsCustom::closeEvent(event);
}

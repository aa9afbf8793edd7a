/*
 * Builds the main window of the structure administration and takes it through its start: instance
 * check, settings, database check, login, table setup and rights. FormCreate() drives this
 * sequence and returns a code that tells where it stopped. Which actions are enabled follows from
 * the user's level, the rights object m_acl and the openers registered by name, so LadeRechte()
 * and then SetzeAktionsrechte() run again whenever user, tenant or groups change. The logged-in
 * user is held both in the global RecBenutzer and in m_benutzer, and the methods read from both.
 */
#include "fo_DROVANA_SV_Main.h"

#include "HvbMain.h"
#include "LimitMe.h"
#include "fo_AbsDMBasis.h"
#include "fo_EditSVEinstellungen.h"
#include "fo_Info.h"
#include "fo_Spracheinstellungen.h"
#include "settings_file.h"
#include "settings_logic.h"
#include "side_program_start.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_SVStruktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "un_SVUebersicht.h"
#include "upstproz.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

namespace {

QString Tr(const char *german)
{
    return TranslateText(german);
}

} // namespace

TfoDROVANA_SV_Main::TfoDROVANA_SV_Main(TfoAbsDMBasis *dm, SVWindowOptions options, QWidget *parent)
    : TfoAbsCustom(parent), m_dm(dm), m_opt(std::move(options)),
      m_limit(std::make_unique<TLimitMe>()), m_benutzer(std::make_unique<tuBenutzer>()),
      m_mandant(std::make_unique<tuMandant>())
{
    setObjectName(QStringLiteral("foDROVANA_SV_Main"));
    setWindowTitle(QStringLiteral("DRO|VANA_SV  Strukturverwaltung [00000]"));
    // The instance check is only prepared here; DoIExist() is asked at the start of FormCreate().
    m_limit->SetBija(m_opt.instanceName);
    m_limit->SetTerminate(true);
    // The widgets exist when the constructor ends, but the actions created through the helper in
    // BuildWindow() are disabled until the rights are known.
    BuildWindow();
}

TfoDROVANA_SV_Main::~TfoDROVANA_SV_Main()
{
    // m_angemeldet guards the logoff: nothing is logged off when the login failed or a user change
    // already did it.
    if (m_angemeldet)
        m_benutzer->Abmelden();
}

void TfoDROVANA_SV_Main::BuildWindow()
{
    setMinimumSize(715, 580);
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("mmHauptmenue"));
    // Creates an action, names it and leaves it disabled. The name matters beyond lookup, since it
    // is also the key under which SetOeffner() registers the window. An empty hint sets no tooltip
    // of its own.
    const auto aktion = [this](QAction *&a, const char *name, const char *text, const char *hint) {
        a = new QAction(Tr(text), this);
        a->setObjectName(QString::fromLatin1(name));
        if (*hint)
            a->setToolTip(Tr(hint));
        a->setEnabled(false);
    };
    aktion(acDatenStrukturBearbeiten, "acDatenStrukturBearbeiten", "&Struktur bearbeiten", "");
    aktion(acExtrasEinstellungen, "acExtrasEinstellungen", "&Einstellungen",
           "Einstellungen bearbeiten");
    aktion(acExtrasBenutzerGruppen, "acExtrasBenutzerGruppen", "&Gruppe",
           "Verwaltung Benutzergruppen");
    aktion(acExtrasBenutzerBenutzer, "acExtrasBenutzerBenutzer", "&Benutzer",
           "Verwaltung Benutzer");
    aktion(acExtrasMandanten, "acExtrasMandanten", "&Mandatenverwaltung", "Verwaltung Mandanten");
    aktion(acDateiBenutzerwechsel, "acDateiBenutzerwechsel", "Benutzer wechseln",
           "Benutzer wechseln");
    connect(acExtrasEinstellungen, &QAction::triggered, this,
            &TfoDROVANA_SV_Main::acExtrasEinstellungenExecute);
    connect(acDateiBenutzerwechsel, &QAction::triggered, this,
            &TfoDROVANA_SV_Main::acDateiBenutzerwechselExecute);
    // These four actions open windows that this class does not create itself. The name is captured
    // by value, and Oeffne() looks the opener up at the click, so one registered after this
    // connect is found as well.
    for (QAction *a : {acDatenStrukturBearbeiten, acExtrasBenutzerGruppen, acExtrasBenutzerBenutzer,
                       acExtrasMandanten}) {
        const QString name = a->objectName();
        connect(a, &QAction::triggered, this, [this, name] { Oeffne(name); });
    }

    QMenu *datei = m_menu->addMenu(Tr("&Datei"));
    datei->addAction(acDateiBenutzerwechsel);
    mmMandantWechseln = datei->addMenu(Tr("Mandant wechseln"));
    mmMandantWechseln->setObjectName(QStringLiteral("mmMandantWechseln"));
    // The submenu stays hidden until ErstelleMandantenMenue() finds at least two tenants and the
    // right to switch.
    mmMandantWechseln->menuAction()->setVisible(false);
    QAction *beenden = datei->addAction(Tr("B&eenden"));
    beenden->setObjectName(QStringLiteral("mmDateiBeenden"));
    beenden->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    beenden->setToolTip(Tr("Anwendung beenden"));
    connect(beenden, &QAction::triggered, this, &QWidget::close);
    m_menu->addMenu(Tr("D&aten "))->addAction(acDatenStrukturBearbeiten);
    QMenu *extras = m_menu->addMenu(Tr("E&xtras"));
    extras->addAction(acExtrasEinstellungen);
    QMenu *verwaltung = extras->addMenu(Tr("&Benutzerverwaltung"));
    verwaltung->addAction(acExtrasBenutzerGruppen);
    verwaltung->addAction(acExtrasBenutzerBenutzer);
    extras->addAction(acExtrasMandanten);
    QMenu *optionen = extras->addMenu(Tr("&Optionen"));
    mmExtrasSprache = optionen->addAction(Tr("Sprache"));
    mmExtrasSprache->setObjectName(QStringLiteral("mmExtrasSprache"));
    connect(mmExtrasSprache, &QAction::triggered, this, &TfoDROVANA_SV_Main::mmExtrasSpracheClick);
    QMenu *hilfe = m_menu->addMenu(Tr("&?"));
    QAction *info = hilfe->addAction(Tr("&Info"));
    info->setObjectName(QStringLiteral("mmHilfeInfo"));
    connect(info, &QAction::triggered, this, &TfoDROVANA_SV_Main::mmHilfeInfoClick);
    // The separator is kept as a member because FormCreate() shows or hides it together with the
    // entry below; otherwise two separators would meet.
    pmInfoNetViewerTrenner = hilfe->addSeparator();
    pmInfoNetViewer = hilfe->addAction(QStringLiteral("NetViewer"));
    pmInfoNetViewer->setObjectName(QStringLiteral("pmInfoNetViewer"));
    connect(pmInfoNetViewer, &QAction::triggered, this, &TfoDROVANA_SV_Main::pmInfoNetViewerClick);
    hilfe->addSeparator();
    // The doubled ampersand displays as one character. A single one would mark the next letter as
    // the menu shortcut.
    pmInfoInternet = hilfe->addAction(Tr("hv&&b im Internet"));
    pmInfoInternet->setObjectName(QStringLiteral("pmInfoInternet"));
    connect(pmInfoInternet, &QAction::triggered, this, &TfoDROVANA_SV_Main::pmInfoInternetClick);
    // The menu bar becomes the first entry of the window's existing layout, above the speed
    // buttons and the data area.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->insertWidget(0, m_menu);

    bbClose->setText(Tr("B&eenden"));
    const QList<QLabel *> panels = StatusPanels();
    // Indexes 1 and 2 are used below, so fewer than three panels must skip this block. Panel 1
    // later shows the user, panel 2 the versions.
    if (panels.size() >= 3) {
        panels[1]->setFixedWidth(200);
        panels[1]->setAlignment(Qt::AlignCenter);
        panels[2]->setAlignment(Qt::AlignCenter);
    }
    if (auto *knoepfe = qobject_cast<QBoxLayout *>(SpeedPanel->layout())) {
        auto *struktur = new QToolButton(SpeedPanel);
        struktur->setObjectName(QStringLiteral("tbStrukturBearbeiten"));
        // With the action as its default, the button follows the action's text and enabled state;
        // SetzeAktionsrechte() need not handle it separately.
        struktur->setDefaultAction(acDatenStrukturBearbeiten);
        struktur->setToolButtonStyle(Qt::ToolButtonTextOnly);
        knoepfe->insertWidget(0, struktur);
    }
    auto *inhalt = new QVBoxLayout(paDaten);
    inhalt->setContentsMargins(50, 50, 50, 10);
    imGrafik1 = new QLabel(paDaten);
    imGrafik1->setObjectName(QStringLiteral("imGrafik1"));
    imGrafik1->setAlignment(Qt::AlignCenter);
    imGrafik1->setVisible(false);
    inhalt->addWidget(imGrafik1, 1);
    inhalt->addStretch();
    laSVStatus = new QLabel(paDaten);
    laSVStatus->setObjectName(QStringLiteral("laSVStatus"));
    laSVStatus->setAlignment(Qt::AlignCenter);
    QFont f = laSVStatus->font();
    f.setBold(true);
    // The status line is made larger relative to the default font: 9 points become 13.
    f.setPointSize(f.pointSize() + 4);
    laSVStatus->setFont(f);
    inhalt->addWidget(laSVStatus);
}

// Runs the start sequence. The result is -1 when the window is ready, 4 when another instance was
// found, 3 when the database check fails, 2 when the login fails and 5 when the structure table is
// still absent at the end.
int TfoDROVANA_SV_Main::FormCreate()
{
    if (m_limit->DoIExist())
        return 4;
    // The start picture, when the program folder holds it.
    const QPixmap bild(QDir(ProgrammOrdner()).filePath(QStringLiteral("res/drovanasv1.jpg")));
    // If the file is absent, the pixmap is null and the label stays hidden, so the start does not
    // depend on the picture.
    imGrafik1->setPixmap(bild);
    imGrafik1->setVisible(!bild.isNull());
    const bool fernwartung = !SVFernwartungsProgramm(ProgrammOrdner(), QString()).isEmpty();
    pmInfoNetViewer->setVisible(fernwartung);
    pmInfoNetViewerTrenner->setVisible(fernwartung);
    TRecSystemEinstellungen settings = ReadSideProgramSettings();
    // The settings are published before the check and once more after it, so that what the
    // structure holds after the check is the valid state even if the start ends with 3.
    SetSystemSettings(settings);
    // Without a data module the check is skipped and counts as failed. Past this point m_dm is
    // therefore not null, which the direct calls further down rely on.
    const bool datenbankOk = m_dm && CheckSideProgramDatabase(*m_dm, settings, IsDialogMode());
    SetSystemSettings(settings);
    if (!datenbankOk)
        return 3;
    if (!Anmelden())
        return 2;
    m_angemeldet = true;
    // The actions are set here for the first time and again at the end, since the setup of the
    // tables in between can change what is allowed.
    SetzeAktionsrechte();
    ZeigeBenutzer();
    SetStatusText(m_opt.version + QStringLiteral(" / ") +
                      QString::number(RecSystemEinstellungen.DBVersion),
                  2);
    // The setup is offered to users with full access. For others the structure action is switched
    // off and the start ends with 5 below.
    if (!StrukturTabelleVorhanden()) {
        if (m_benutzer->HatVollzugriff()) {
            // The window is shown and its pending events are handled first, so the setup question
            // appears above a painted main window.
            show();
            QApplication::processEvents();
            RichteDatenbankEin();
        } else {
            acDatenStrukturBearbeiten->setEnabled(false);
        }
    }
    // The table is looked up again instead of using the result of the setup. This covers a
    // declined question, a failed setup and a user without full access in one place.
    if (!StrukturTabelleVorhanden())
        return 5;
    PruefeStrukturEinstellungen();
    // The method table is checked before the rights are loaded again, so LadeRechte() works on the
    // checked table.
    TObjACL::PruefeMethodenTabelle(m_dm->Connection());
    // The rights of a first setup: the tables exist now.
    LadeRechte();
    SetzeAktionsrechte();
    return -1;
}

bool TfoDROVANA_SV_Main::StrukturTabelleVorhanden() const
{
    // Asks the connection each time and stores nothing, so the answer changes as soon as the setup
    // has created the table. No data module, no connection or a closed one count as "not present".
    // Case is ignored when the names are compared.
    THvbConnection *c = m_dm ? m_dm->Connection() : nullptr;
    return c && c->Connected() &&
           c->GetTableNames().contains(QStringLiteral("SVSTRUKTUR"), Qt::CaseInsensitive);
}

bool TfoDROVANA_SV_Main::Anmelden()
{
    // Fills m_benutzer and m_mandant. On failure nothing below runs, so the global user, the
    // rights and the menu keep their previous state. The callers set m_angemeldet.
    const bool ok = RunSideProgramLogin(nullptr, m_dm, *m_benutzer, *m_mandant,
                                        RecSystemEinstellungen, m_ersteAnmeldung, m_opt.login);
    if (!ok)
        return false;
    // The order matters: the tenant menu reads RecBenutzer and m_acl, so the user must be
    // published and the rights loaded before it is built.
    SetLoggedInUser(m_benutzer->Rec);
    SwitchTenant(m_mandant.get());
    LadeRechte();
    ErstelleMandantenMenue();
    LoadFormState(true);
    return true;
}

void TfoDROVANA_SV_Main::LadeRechte()
{
    // The rights object is created once and then refilled, so m_acl keeps its address over user
    // and tenant changes.
    if (!m_acl) {
        m_acl = std::make_unique<TObjACL>();
        m_acl->AdminHatAlleRechte = true;
    }
    // Without the structure table no rights are read, but the object is still handed to
    // SetRights() below.
    if (StrukturTabelleVorhanden()) {
        const int mandant = m_mandant->Rec.Mandant;
        // An administrator in a tenant without groups gets the rights loaded without a user. As
        // soon as the group count changes the decision can change too, which is why
        // NachBenutzergruppen() loads again.
        if (SVAdministratorOhneGruppen(m_benutzer->Rec.Stufe,
                                       readStructureGroupCount(Connection(), mandant)))
            m_acl->LadeRechte(nullptr, mandant); // no group restricts anyone yet
        else
            m_acl->LadeRechte(m_benutzer.get(), mandant);
    }
    SetRights(m_acl.get());
}

void TfoDROVANA_SV_Main::SetzeAktionsrechte()
{
    // Reads the level from RecBenutzer and the rights from m_acl, so both have to be current
    // before the call.
    m_rechte = SVAktionsrechte(RecBenutzer.Stufe, m_acl.get());
    acDateiBenutzerwechsel->setEnabled(m_rechte.Benutzerwechsel);
    acExtrasEinstellungen->setEnabled(m_rechte.Einstellungen);
    // An action whose window is not registered stays off.
    const auto setze = [this](QAction *a, bool recht) {
        // Openers must be registered before this runs, or SetzeAktionsrechte() has to be called
        // again. A user with the tenant right but no opener under "acExtrasMandanten" sees that
        // entry greyed out.
        a->setEnabled(recht && m_oeffner.count(a->objectName()) > 0);
    };
    // Structure and groups need the structure table as well as the right; users and tenants are
    // managed without it.
    setze(acDatenStrukturBearbeiten, m_rechte.Struktur && StrukturTabelleVorhanden());
    setze(acExtrasBenutzerGruppen, m_rechte.Gruppe && StrukturTabelleVorhanden());
    setze(acExtrasBenutzerBenutzer, m_rechte.Benutzer);
    setze(acExtrasMandanten, m_rechte.Mandanten);
}

// The key is the object name of the action, for example "acExtrasBenutzerGruppen". A second call
// with the same name replaces the first opener.
void TfoDROVANA_SV_Main::SetOeffner(const QString &aktion, Oeffner oeffner)
{
    m_oeffner[aktion] = std::move(oeffner);
}

bool TfoDROVANA_SV_Main::Oeffne(const QString &aktion)
{
    const auto it = m_oeffner.find(aktion);
    // An entry can exist and still hold an empty function, and calling that would throw, so both
    // cases return false.
    if (it == m_oeffner.end() || !it->second)
        return false;
    // The opener is copied before the call. It receives this window and could replace its own
    // entry through SetOeffner(), which would destroy a function that is still running.
    const Oeffner oeffner = it->second;
    oeffner(*this);
    return true;
}

// Returns null without a data module, so callers have to expect that.
THvbConnection *TfoDROVANA_SV_Main::Connection() const
{
    return m_dm ? m_dm->Connection() : nullptr;
}

QString TfoDROVANA_SV_Main::ProgrammOrdner() const
{
    // A folder set with SetProgrammOrdner() takes precedence over the real program folder.
    return m_programmOrdner.isEmpty() ? GetProgramDir() : m_programmOrdner;
}

// Set this before FormCreate() if it is to affect the start picture and the visibility of the
// NetViewer entry; both are decided there.
void TfoDROVANA_SV_Main::SetProgrammOrdner(const QString &ordner)
{
    m_programmOrdner = ordner;
}

// To be called after groups were edited: the logged-in user's own rights may have changed, and
// with them the enabled actions.
void TfoDROVANA_SV_Main::NachBenutzergruppen()
{
    LadeRechte();
    SetzeAktionsrechte();
}

void TfoDROVANA_SV_Main::UebernimmEigenenBenutzer(const TRecBenutzer &rec)
{
    // Both copies of the user are replaced before anything is recomputed. LadeRechte() reads
    // m_benutzer, while SetzeAktionsrechte(), the menu and the status panel read RecBenutzer;
    // updating one alone would mix old and new data.
    SetLoggedInUser(rec);
    m_benutzer->Rec = rec;
    LadeRechte();
    SetzeAktionsrechte();
    ErstelleMandantenMenue();
    ZeigeBenutzer();
}

void TfoDROVANA_SV_Main::NachMandanten()
{
    // Rereads the current tenant under its own number and rebuilds the menu, so changed tenant
    // data shows up there.
    m_mandant->LeseMandant(m_mandant->Rec.Mandant);
    ErstelleMandantenMenue();
}

void TfoDROVANA_SV_Main::mmExtrasSpracheClick()
{
    TfoSpracheinstellungen fenster(session(), Connection(), this);
    fenster.LoadFormState(true);
    // The message appears only after the dialog was confirmed, not after a cancel.
    if (fenster.Execute() == 1)
        ShowUserMessage(230, mtInformation, {mbOK});
}

void TfoDROVANA_SV_Main::pmInfoNetViewerClick()
{
    // The program is looked up at each click with the current language code. If none is found,
    // nothing is started.
    const QString programm = SVFernwartungsProgramm(ProgrammOrdner(), GetLanguageCode());
    if (!programm.isEmpty())
        StartProgram(programm, {});
}

void TfoDROVANA_SV_Main::pmInfoInternetClick()
{
    QDesktopServices::openUrl(QUrl(GetInternetAdresse(ProgrammOrdner())));
}

void TfoDROVANA_SV_Main::StatusBarResize()
{
    const QList<QLabel *> panels = StatusPanels();
    const std::vector<int> breiten = SVStatusleistenBreiten(StatusBar->width(), int(panels.size()));
    // The loop ends at the shorter of the two lists. A negative width means that the panel keeps
    // its size: with -1, 200, 150 panel 0 is left alone and the other two are fixed.
    for (int i = 0; i < int(panels.size()) && i < int(breiten.size()); ++i)
        if (breiten[std::size_t(i)] >= 0)
            panels[i]->setFixedWidth(breiten[std::size_t(i)]);
}

void TfoDROVANA_SV_Main::FormResize()
{
    // The base class lays out first, so the status bar is measured afterwards.
    TfoAbsCustom::FormResize();
    StatusBarResize();
}

void TfoDROVANA_SV_Main::ZeigeBenutzer()
{
    // simplified() removes the gaps that missing names leave: a user "AB" without first name and
    // with last name "C" shows as "AB C" with one blank.
    SetStatusText((RecBenutzer.Benutzer + QLatin1Char(' ') + RecBenutzer.Vorname +
                   QLatin1Char(' ') + RecBenutzer.Nachname)
                      .simplified(),
                  1);
}

void TfoDROVANA_SV_Main::ZeigeStrukturStatus(bool aktiv)
{
    laSVStatus->setText(aktiv ? Tr("Strukturverwaltung aktiv")
                              : Tr("Strukturverwaltung nicht aktiv"));
}

void TfoDROVANA_SV_Main::PruefeStrukturEinstellungen()
{
    tuEinstellungen e;
    TRecEinstellungenSV sv;
    e.GetSVEinstellungen(m_mandant->Rec.Mandant, sv);
    ZeigeStrukturStatus(sv.Aktiv);
    // The question depends on whether settings are stored for the tenant, not on whether they are
    // active. A stored "inactive" is respected and not asked about again. Answering No stores
    // nothing, so the settings stay absent and the next check asks once more.
    if (!sv.Gefunden &&
        ShowUserMessage(Tr("(304) Soll die Strukturverwaltung/Benutzerberechtigung für den "
                           "angemeldeten Mandanten gleich aktiviert werden?"),
                        mtConfirmation, {mbYes, mbNo}) == mrYes) {
        sv.Aktiv = true;
        e.SetSVEinstellungen(m_mandant->Rec.Mandant, sv);
        // The label shows what is stored now, not what was read before the question.
        TRecEinstellungenSV gespeichert;
        e.GetSVEinstellungen(m_mandant->Rec.Mandant, gespeichert);
        ZeigeStrukturStatus(gespeichert.Aktiv);
    }
}

// Returns true after the tables were created, false when the user declines or the creation fails.
// The failure message carries the error text on its own line.
bool TfoDROVANA_SV_Main::RichteDatenbankEin()
{
    if (ShowUserMessage(
            Tr("(302) Soll die Datenbank für die Strukturverwaltung eingerichtet werden?"),
            mtConfirmation, {mbYes, mbNo}) != mrYes)
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fehler;
    const bool ok = ErstelleStrukturTabellen(m_dm->Connection(), fehler);
    // The wait cursor is restored before the result is evaluated, so neither message box appears
    // under an hourglass.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        ShowUserMessage(Tr("(301) Fehler beim Einrichten der Datenbank für die "
                           "Strukturverwaltung!") +
                            QLatin1Char('\n') + fehler,
                        mtError, {mbOK});
        return false;
    }
    ShowUserMessage(Tr("(303) Datenbank für Strukturverwaltung eingerichtet!"), mtInformation,
                    {mbOK});
    return true;
}

void TfoDROVANA_SV_Main::ErstelleMandantenMenue()
{
    std::vector<std::pair<int, QString>> mandanten;
    // If the tenants cannot be read or there are none, the menu remains as it was, including its
    // visibility.
    QString fehler;
    if (!readStructureTenants(m_dm ? m_dm->Connection() : nullptr, m_benutzer->ID, mandanten,
                              fehler) ||
        mandanten.empty())
        return;
    mmMandantWechseln->clear();
    m_mandantenMenue = SVMandantenMenue(mandanten);
    for (const TSVMandantEintrag &e : m_mandantenMenue) {
        // An entry flagged as the start of a new column gets a separator in front of it.
        if (e.NeueSpalte)
            mmMandantWechseln->addSeparator();
        QAction *a = mmMandantWechseln->addAction(e.Text);
        a->setCheckable(true);
        a->setChecked(e.Mandant == m_mandant->Rec.Mandant);
        a->setData(e.Mandant);
        // The number is copied for the lambda, because the list entry may be gone when the user
        // clicks: m_mandantenMenue is replaced at each rebuild.
        const int nummer = e.Mandant;
        connect(a, &QAction::triggered, this, [this, nummer] { WechsleMandant(nummer); });
    }
    // Two conditions must hold: at least two tenants to choose from, and permission through the
    // user's level, a missing rights object or the right 9010 of group 30. With a single tenant
    // the submenu stays hidden even for a system user.
    const bool sichtbar =
        m_mandantenMenue.size() >= 2 &&
        (RecBenutzer.Stufe >= SVSystembenutzerStufe || !m_acl || m_acl->HatRecht(30, 9010));
    mmMandantWechseln->menuAction()->setVisible(sichtbar);
    if (!sichtbar)
        m_mandantenMenue.clear();
}

void TfoDROVANA_SV_Main::WechsleMandant(int mandant)
{
    // The previous number is remembered because LeseMandant() works on the shared m_mandant. If
    // the new tenant cannot be read, the old one is loaded back and user and rights stay
    // unchanged.
    const int bisher = m_mandant->Rec.Mandant;
    if (mandant != bisher) {
        m_mandant->LeseMandant(mandant);
        if (m_mandant->GetFehlercode() != 0) {
            m_mandant->LeseMandant(bisher);
            return;
        }
        // A copy of the current user gets the new tenant number and is published as a whole.
        // LadeRechte() below takes the tenant from m_mandant, which was already read.
        TRecBenutzer user = RecBenutzer;
        user.Mandant = mandant;
        SetLoggedInUser(user);
        m_angemeldet = true;
        // The rights of the new tenant, not those of the login's.
        LadeRechte();
        SetzeAktionsrechte();
        ZeigeBenutzer();
    }
    // Qt toggles a checkable action when it is clicked, so choosing the current tenant would
    // remove its mark. Setting all marks again leaves exactly the current tenant ticked. The menu
    // is not rebuilt here, since the clicked action belongs to it.
    for (QAction *a : mmMandantWechseln->actions())
        a->setChecked(a->data().toInt() == m_mandant->Rec.Mandant);
}

void TfoDROVANA_SV_Main::acExtrasEinstellungenExecute()
{
    // The dialog is told whether the user has system level or the right 30 of group 610, and
    // whether the structure table exists.
    TfoEditSVEinstellungen dialog(session(), m_mandant->Rec.Mandant,
                                  RecBenutzer.Stufe >= SVSystembenutzerStufe ||
                                      (m_acl && m_acl->HatRecht(610, 30)),
                                  StrukturTabelleVorhanden(), this);
    dialog.LoadFormState(true);
    dialog.Execute();
    // The label is updated from the dialog whichever way it was closed.
    ZeigeStrukturStatus(dialog.IstAktiv());
}

void TfoDROVANA_SV_Main::acDateiBenutzerwechselExecute()
{
    // The old user is logged off before the new login starts. m_angemeldet is cleared at once, so
    // a cancelled login does not lead to a second logoff in the destructor.
    m_benutzer->Abmelden();
    m_angemeldet = false;
    if (!Anmelden()) {
        // There is no way back to the previous user after a failed login, so the window closes.
        close();
        return;
    }
    m_angemeldet = true;
    // Anmelden() has already loaded rights and tenant menu; the status panel and the enabled
    // actions still have to follow the new user.
    ZeigeBenutzer();
    SetzeAktionsrechte();
}

void TfoDROVANA_SV_Main::mmHilfeInfoClick()
{
    TfoInfo info(session(), m_opt.version, this);
    info.Execute();
}

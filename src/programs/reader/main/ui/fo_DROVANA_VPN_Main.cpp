/*
 * Runs the reader's main window from start to close. The constructor calls erstelle, which builds
 * the menu and the flow panel and may stop early with m_beendet set; many methods check that flag
 * first, since the controls may not exist then. The window actions lead to Oeffne, which hands a
 * copy of m_einstellungen to the function registered with SetOeffner, takes it back, writes the
 * settings file and refreshes user, picture and counts. Deleting, copying and counting are done by
 * free functions that return a result record; the methods here add the questions, the wait cursor
 * and the messages.
 */
#include "fo_DROVANA_VPN_Main.h"

#include "LimitMe.h"
#include "VersionInfo.h"
#include "fo_DROVANA_VPN_Main_logic.h"
#include "fo_InfoSK.h"
#include "program_update.h"
#include "reader_window_sk.h"
#include "settings_file.h"
#include "settings_logic.h"
#include "skins.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_FehlertexteSK.h"
#include "uplang.h"
#include "upstproz.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using readerkit::Tr;

namespace {

// An empty result means there is nothing to tell the user, so callers can pass on the message of a
// result without checking it.
void Zeige(const std::optional<ReaderMeldung> &m)
{
    if (m)
        ShowUserMessage(m->Text, m->Art, {mbOK});
}

/** A picture that answers a left click. */
class Bild final : public QLabel
{
public:
    Bild(std::function<void()> klick, QWidget *parent) : QLabel(parent), m_klick(std::move(klick))
    {
        setCursor(Qt::PointingHandCursor);
        setFrameShape(QFrame::Box);
        // The picture is stretched to the label, so an image file of another size still fills the
        // fixed frame that baueAblauf gives it.
        setScaledContents(true);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // imGrafik1 is disabled while SerienimportFunk is off, and m_klick may be empty; calling
        // an empty std::function would throw.
        if (e->button() == Qt::LeftButton && isEnabled() && m_klick)
            m_klick();
    }

private:
    std::function<void()> m_klick;
};

/** The maker's web page of the "&?" menu and the second picture (the suite's setting). */
QUrl Webseite()
{
    return QUrl(StandardInternetAdresse());
}

// One row describes one action for both builders: baueMenue makes the QAction from Name, Caption
// and Hint, and baueAblauf makes the flow button and its text from Knopf and Label.
struct AktionText
{
    // The key under which the action is kept in m_aktionen and its opening function in m_oeffner.
    TfoDROVANA_VPN_Main::Fenster Fenster;
    const char *Name;
    const char *Caption;
    const char *Hint;
    const char *Knopf; // the flow button, empty for none
    const char *Label;
};

// The row order is also the order of the buttons in the flow panel. Einstellungen has no row, so
// m_aktionen holds no entry for it and SetOeffner treats it apart. The last row has an empty Knopf
// and so gets no button; imGrafik1 opens that window instead.
const AktionText Aktionen[] = {
    {TfoDROVANA_VPN_Main::Fenster::EMail, "acSendenAnEMailEmpfaenger", "an Email-Empfänger",
     "Daten per Email versenden", "sbSendenAnEMailEmpfaenger", "Daten per Email versenden"},
    {TfoDROVANA_VPN_Main::Fenster::FKKartenleser, "acDatenFKKartenleser",
     "Auslesen Fahrerkarte über Kartenleser", "Auslesen Fahrerkarte über Kartenleser",
     "sbDatenFKKartenleser", "Auslesen über Kartenleser"},
    {TfoDROVANA_VPN_Main::Fenster::FKDatei, "acDatenFKDatei", "Dateiimport Fahrerkarte",
     "Dateiimport Fahrerkarte (CD, Diskette, Downloadkey ...)", "sbDatenFKDatei",
     "Dateiimport Fahrerkarte"},
    {TfoDROVANA_VPN_Main::Fenster::FKvonFE, "acDatenFKvonFE", "Auslesen Fahrerkarte von der FE",
     "Auslesen Fahrerkarte von der FE (Direktanschluß)", "sbDatenFKvonFE",
     "Auslesen Fahrerkarte über FE"},
    {TfoDROVANA_VPN_Main::Fenster::FE, "acDatenFE", "Auslesen Fahrzeugeinheit",
     "Auslesen der Fahrzeugeinheit (Direktanschluß)", "sbDatenFE", "Auslesen der Fahrzeugeinheit"},
    {TfoDROVANA_VPN_Main::Fenster::FEDatei, "acDatenFEDatei", "Dateiimport Fahzeugeinheit",
     "Dateiimport Fahrzeugeinheit (CD, Diskette, Downloadkey ...)", "sbDatenFEDatei",
     "Dateiimport Fahrzeugeinheit"},
    {TfoDROVANA_VPN_Main::Fenster::FESerienimport, "acDatenFESerienimport",
     "Serienimport Fahrzeugeinheit über Funk", "Serienimport Fahrzeugeinheit (Funkanbindung)", "",
     ""},
};

} // namespace

TfoDROVANA_VPN_Main::TfoDROVANA_VPN_Main(Optionen optionen, QWidget *parent)
    : TfoAbsCustom(parent), m_optionen(std::move(optionen))
{
    // Both defaults must be in place before erstelle runs: it builds its paths from
    // ProgrammOrdner, and jetzt calls Uhr without checking it.
    if (!m_optionen.Uhr)
        m_optionen.Uhr = [] { return Now(); };
    if (m_optionen.ProgrammOrdner.isEmpty())
        m_optionen.ProgrammOrdner = GetProgramDir();
    setObjectName(QStringLiteral("foDROVANA_VPN_Main"));
    // No database: window placements live in the file beside the program, nothing in tables.
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    setWindowTitle(QStringLiteral("DRO|VANA_VPN Archivierung Digitaler Tachograph [00000]"));
    setMinimumSize(790, 620);
    bbClose->hide();
    SetFehlerlisteAutoHide(true);
    erstelle();
}

// Defined here because the header only forward-declares TLimitMe, TDTGDaten and SkinManager, and
// the unique_ptr members need the complete types to delete them.
TfoDROVANA_VPN_Main::~TfoDROVANA_VPN_Main() = default;

TDateTime TfoDROVANA_VPN_Main::jetzt() const
{
    return m_optionen.Uhr();
}

TDTGDaten &TfoDROVANA_VPN_Main::DTGDaten()
{
    // Created at the first request and then kept, so callers share one object.
    // RecSystemEinstellungen is assigned only at that moment; a later change to it is not carried
    // over here.
    if (!m_dtgDaten) {
        m_dtgDaten = std::make_unique<TDTGDaten>();
        m_dtgDaten->SystemEinstellungen = RecSystemEinstellungen;
    }
    return *m_dtgDaten;
}

void TfoDROVANA_VPN_Main::erstelle()
{
    const QString ini = EinstellungenDatei(m_optionen.ProgrammOrdner);
    // 1: the language module, when a language is configured.
    if (!GetLanguageCode().isEmpty()) {
        // Has to come before baueMenue and baueAblauf, because captions go through Tr once, while
        // the controls are being built.
        SetLanguageIni(ini);
        SetLanguageDir(
            QDir(m_optionen.ProgrammOrdner).filePath(QStringLiteral("lng/") + GetLanguageCode()));
    }
    // The names of days and months (the card's day list: "Di. 12.01.2016") follow the language
    // setting, not the machine's locale (often "C", English).
    QLocale::setDefault(LanguageLocale(GetLanguageCode()));
    // 3: one running reader; the name is its own, apart from the main program's.
    m_limit = std::make_unique<TLimitMe>();
    m_limit->SetBija(QStringLiteral("DROVANA"));
    m_limit->SetTerminate(false);
    // A second start leaves here before menu, panel and skins exist. Their pointers stay null, and
    // the creator learns of it through Beendet().
    if (m_limit->DoIExist()) {
        m_beendet = true; // the program block ends without showing the window
        return;
    }
    // 4
    LeseEinstellungen(m_einstellungen, m_optionen.ProgrammOrdner);
    // The order matters: baueAblauf puts the actions on the tool bar and the flow buttons that
    // baueMenue has stored in m_aktionen.
    baueMenue();
    baueAblauf();
    // 5: the stored layout through the skin menu.
    m_skins = std::make_unique<SkinManager>();
    // Needs the menu entries and m_skins from above, as it ticks the entry and switches the skin
    // in one go.
    chooseLayout(m_einstellungen.Layout);
    // 6
    TRecBenutzer user = RecBenutzer;
    // Works on a copy of the current record, so only the name and the client number change and the
    // other fields keep their values.
    user.Benutzer = MandantText(m_einstellungen.MandantNr);
    user.Mandant = m_einstellungen.MandantNr;
    SetLoggedInUser(user);
    imGrafik1->setEnabled(m_einstellungen.SerienimportFunk);
    // 7: a newer program in the database folder, copied in only with a valid signature.
    if (m_optionen.Programmaktualisierung) {
        const TUpdateErgebnis update = UpdateProgramFromDBDir(
            GetOwnFileVersion(), MessageTextSK(134), QString(), [](const QString &frage) {
                return ShowUserMessage(frage, mtConfirmation, {mbYes, mbNo}) == mrYes;
            });
        // Only a copied update ends this instance, after starting the program again from the same
        // path. With any other result the start goes on with the present program.
        if (update == UpdateKopiert) {
            StartProgram(QCoreApplication::applicationFilePath(), {});
            m_beendet = true;
            return;
        }
    }
    // 8: the pictures of the resource folder, when they exist.
    const QString res = QDir(m_optionen.ProgrammOrdner).filePath(QStringLiteral("res"));
    const struct
    {
        QLabel *bild;
        const char *datei;
    } bilder[] = {{imGrafik1, "drovana1.jpg"}, {imGrafik2, "drovana2.jpg"}};
    for (const auto &b : bilder) {
        const QString pfad = QDir(res).filePath(QLatin1String(b.datei));
        // Without the file the label keeps no pixmap but still answers clicks.
        if (QFileInfo(pfad).isFile())
            b.bild->setPixmap(QPixmap(pfad));
    }
    // 10
    for (const QString &d : {m_einstellungen.ArchivVerzeichnis, m_einstellungen.EMailVerzeichnis,
                             m_einstellungen.FunkVerzeichnis})
        QDir().mkpath(d);
    // 11
    updateCounters();
    // 12: the automatic radio series download of a complete set-up.
    if (m_einstellungen.EinstellungenVollstaendig && m_einstellungen.SerienimportFunk &&
        m_einstellungen.SerienimportAutomatisch) {
        m_einstellungen.MinimiertGestartet = MinimiertSchalter(m_optionen.Argumente);
        if (m_einstellungen.MinimiertGestartet) {
            setWindowState(windowState() | Qt::WindowMinimized);
            QApplication::processEvents();
        }
        QApplication::processEvents();
        Oeffne(Fenster::FESerienimport);
    }
}

void TfoDROVANA_VPN_Main::baueMenue()
{
    mmHauptmenu = new QMenuBar(this);
    mmHauptmenu->setObjectName(QStringLiteral("mmHauptmenu"));
    // The menu bar is placed through the layout of the base window; without a layout it is only a
    // child widget.
    if (layout())
        layout()->setMenuBar(mmHauptmenu);
    for (const AktionText &a : Aktionen) {
        auto *act = new QAction(Tr(a.Caption), this);
        act->setObjectName(QString::fromLatin1(a.Name));
        act->setToolTip(Tr(a.Hint));
        act->setStatusTip(Tr(a.Hint));
        act->setIcon(style()->standardIcon(a.Fenster == Fenster::EMail ? QStyle::SP_DialogYesButton
                                           : a.Fenster == Fenster::FKKartenleser ||
                                                   a.Fenster == Fenster::FKDatei ||
                                                   a.Fenster == Fenster::FKvonFE
                                               ? QStyle::SP_DriveFDIcon
                                               : QStyle::SP_DriveHDIcon));
        const Fenster f = a.Fenster;
        connect(act, &QAction::triggered, this, [this, f] { Oeffne(f); });
        m_aktionen[f] = act;
        act->setEnabled(false); // until a window is set for it
    }
    ActAppClose->setText(Tr("B&eenden"));
    ActAppClose->setToolTip(Tr("Anwendung beenden"));
    ActAppClose->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    ActAppClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Adding the action to the window itself ties its shortcut to the window and not just to the
    // menu and tool bar that show it.
    addAction(ActAppClose);

    QMenu *datei = mmHauptmenu->addMenu(Tr("&Datei"));
    QAction *mail = datei->addAction(Tr("e&Mail-Versand..."));
    // The menu entry has a text of its own and only triggers the shared action, so it still passes
    // through Oeffne, which does nothing while no window is set.
    connect(mail, &QAction::triggered, m_aktionen[Fenster::EMail], &QAction::trigger);
    datei->addSeparator();
    datei->addAction(ActAppClose);

    QMenu *daten = mmHauptmenu->addMenu(Tr("D&aten"));
    QMenu *karte = daten->addMenu(Tr("Fahrer&karte"));
    karte->addAction(m_aktionen[Fenster::FKKartenleser]);
    karte->addAction(m_aktionen[Fenster::FKDatei]);
    karte->addAction(m_aktionen[Fenster::FKvonFE]);
    QMenu *fe = daten->addMenu(Tr("&Fahrzeugeinheit"));
    QAction *feDatei = fe->addAction(Tr("&Dateiimport Fahrzeugeinheit..."));
    connect(feDatei, &QAction::triggered, m_aktionen[Fenster::FEDatei], &QAction::trigger);
    QAction *feAuslesen = fe->addAction(Tr("Auslesen &Fahrzeugeinheit..."));
    connect(feAuslesen, &QAction::triggered, m_aktionen[Fenster::FE], &QAction::trigger);
    QAction *funk = fe->addAction(Tr("Serienimport Fahrzeugeinheit über Funk"));
    funk->setVisible(false);
    funk->setEnabled(false);
    daten->addSeparator();
    mmReorganisation = daten->addAction(Tr("&Reorganisation..."));
    mmReorganisation->setObjectName(QStringLiteral("mmReorganisation"));
    connect(mmReorganisation, &QAction::triggered, this, [this] { mmReorganisationClick(); });

    QMenu *extras = mmHauptmenu->addMenu(Tr("E&xtras"));
    mmServerKopieren = extras->addAction(Tr("&Archivdateien in Server-Verzeichnis kopieren..."));
    mmServerKopieren->setObjectName(QStringLiteral("mmServerKopieren"));
    connect(mmServerKopieren, &QAction::triggered, this, [this] { copyToServer(true); });
    extras->addSeparator();
    mmLayout = extras->addMenu(Tr("Layout"));
    mmLayout->setObjectName(QStringLiteral("mmLayout"));
    // The index i is the layout number and also the position in m_layoutEintraege; chooseLayout
    // relies on the two being equal. The entries are not in an action group, so chooseLayout keeps
    // the ticks exclusive itself.
    for (int i = 0; i < 8; ++i) {
        QAction *a = mmLayout->addAction(Tr(LayoutSkin(i).Caption));
        a->setObjectName(QStringLiteral("mmLayout%1").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { chooseLayout(i); });
        m_layoutEintraege << a;
    }
    mmEinstellungen = extras->addAction(Tr("&Einstellungen..."));
    mmEinstellungen->setObjectName(QStringLiteral("mmEinstellungen"));
    connect(mmEinstellungen, &QAction::triggered, this, [this] { Oeffne(Fenster::Einstellungen); });
    // Stays disabled until SetOeffner receives a function for Einstellungen.
    mmEinstellungen->setEnabled(false);

    QMenu *hilfe = mmHauptmenu->addMenu(Tr("&?"));
    mmInfo = hilfe->addAction(Tr("&Info..."));
    mmInfo->setObjectName(QStringLiteral("mmInfo"));
    connect(mmInfo, &QAction::triggered, this, [this] { mmInfoClick(); });
    hilfe->addSeparator();
    QAction *web = hilfe->addAction(Tr("DRO|VANA im Internet..."));
    web->setToolTip(Webseite().toString());
    connect(web, &QAction::triggered, this, [] { QDesktopServices::openUrl(Webseite()); });

    // The status bar: hints, the local archive, the server folder.
    const QList<QLabel *> panels = StatusBar->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    // The panels are addressed by position: 1 is the local archive, 2 the server folder. With
    // fewer than three labels the widths are left alone.
    if (panels.size() >= 3) {
        // 200 pixels, or what the longest text needs in the font in use.
        const QFontMetrics fm(panels[2]->font());
        // A text 150 pixels wide gives 166 and therefore 200; one of 230 pixels gives 246.
        const int breite =
            std::max(200, fm.horizontalAdvance(Tr("Server-Verzeichnis nicht verfügbar !!")) + 16);
        panels[1]->setFixedWidth(breite);
        panels[2]->setFixedWidth(breite);
    }
    // updateCounters writes panel 1 only when the count has LokalGesetzt, so until then this
    // starting text remains visible.
    SetStatusText(QStringLiteral("Lokales Verzeichnis: 0 Dateien"), 1);
    SetStatusText(QStringLiteral("Server-Verzeichnis: 0 Dateien"), 2);
}

void TfoDROVANA_VPN_Main::baueAblauf()
{
    auto *haupt = new QVBoxLayout(paDaten);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto *leiste = new QToolBar(paDaten);
    leiste->setObjectName(QStringLiteral("tbHaupt"));
    leiste->setIconSize(QSize(24, 24));
    leiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The tool bar shows the same QAction objects as the flow buttons, so enabling one in
    // SetOeffner takes effect in both places.
    for (Fenster f : {Fenster::FKKartenleser, Fenster::FKDatei, Fenster::FKvonFE, Fenster::FE,
                      Fenster::FEDatei})
        leiste->addAction(m_aktionen[f]);
    leiste->addSeparator();
    leiste->addAction(m_aktionen[Fenster::EMail]);
    leiste->addSeparator();
    leiste->addAction(ActAppClose);
    haupt->addWidget(leiste);

    paAblauf = new QFrame(paDaten);
    paAblauf->setObjectName(QStringLiteral("paAblauf"));
    paAblauf->setAutoFillBackground(true);
    QPalette farbe = paAblauf->palette();
    farbe.setColor(QPalette::Window, QColor(0xEF, 0xF6, 0xFF)); // 16775151 as BGR
    paAblauf->setPalette(farbe);
    auto *raster = new QGridLayout(paAblauf);
    raster->setContentsMargins(10, 10, 10, 10);
    paAblauf->hide();
    int zeile = 0;
    for (const AktionText &a : Aktionen) {
        // Skipped before zeile is raised, so a row without a button leaves no gap in the grid.
        if (!*a.Knopf)
            continue;
        auto *sb = new QToolButton(paAblauf);
        sb->setObjectName(QString::fromLatin1(a.Knopf));
        // A click on the button triggers the action, and the button takes its enabled state from
        // it.
        sb->setDefaultAction(m_aktionen[a.Fenster]);
        sb->setAutoRaise(true);
        sb->setToolButtonStyle(Qt::ToolButtonIconOnly);
        sb->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
        sb->setIconSize(QSize(32, 32));
        sb->setCursor(Qt::PointingHandCursor);
        auto *la = new QLabel(Tr(a.Label), paAblauf);
        // The text gets the button's name with another prefix: sbDatenFE becomes laDatenFE.
        la->setObjectName(
            QString::fromLatin1(a.Knopf).replace(QStringLiteral("sb"), QStringLiteral("la")));
        la->setEnabled(sb->isEnabled());
        // A plain label does not follow an action, so it copies the button's state at each change.
        // With la as the context object the connection ends when the label is destroyed.
        connect(m_aktionen[a.Fenster], &QAction::changed, la,
                [la, sb] { la->setEnabled(sb->isEnabled()); });
        raster->addWidget(sb, zeile, 0);
        raster->addWidget(la, zeile, 1);
        ++zeile;
    }
    auto *pc = new QLabel(paAblauf);
    pc->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(64, 64));
    // zeile is now the number of button rows, 6 with the present table: the computer picture spans
    // rows 0 to 5, row 6 takes the spare height and the pictures go into row 7.
    raster->addWidget(pc, 0, 2, zeile, 1, Qt::AlignCenter);
    raster->setColumnStretch(3, 1);
    raster->setRowStretch(zeile, 1);
    auto *bilder = new QHBoxLayout();
    bilder->addStretch(1);
    paGrafik1 = new QWidget(paAblauf);
    paGrafik2 = new QWidget(paAblauf);
    // The click takes the same way as the actions, so the checks in Oeffne apply to it as well.
    imGrafik1 = new Bild([this] { Oeffne(Fenster::FESerienimport); }, paGrafik1);
    imGrafik1->setObjectName(QStringLiteral("imGrafik1"));
    imGrafik1->setToolTip(Tr("Serienabruf Fahrzeugeinheit über Funk"));
    imGrafik2 = new Bild([] { QDesktopServices::openUrl(Webseite()); }, paGrafik2);
    imGrafik2->setObjectName(QStringLiteral("imGrafik2"));
    imGrafik2->setToolTip(Webseite().toString());
    for (QWidget *p : {paGrafik1, paGrafik2}) {
        p->setFixedSize(160, 100);
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        // Finds the picture because it was created with this frame as its parent. The search asks
        // for QLabel, as Bild has no Q_OBJECT of its own; a second label in the frame would make
        // the result ambiguous.
        l->addWidget(p->findChild<QLabel *>());
        bilder->addWidget(p);
        bilder->addSpacing(2);
    }
    raster->addLayout(bilder, zeile + 1, 0, 1, 4);
    paAblauf->show();
    haupt->addWidget(paAblauf, 1);
}

void TfoDROVANA_VPN_Main::SetOeffner(Fenster fenster, Oeffner oeffner)
{
    // Must be read before the move, since the state of a moved-from std::function is unspecified.
    // An empty function takes the window away again and disables its action.
    const bool da = bool(oeffner);
    m_oeffner[fenster] = std::move(oeffner);
    if (m_beendet)
        return; // ended at creation: no controls
    if (fenster == Fenster::Einstellungen)
        mmEinstellungen->setEnabled(da);
    else if (m_aktionen.count(fenster))
        m_aktionen[fenster]->setEnabled(da);
}

// Checks that the window may open, lets the registered function work on a copy of the settings,
// then takes the copy over and refreshes the main window. The function's bool result does not
// alter these steps.
void TfoDROVANA_VPN_Main::Oeffne(Fenster fenster)
{
    if (m_beendet)
        return;
    // Holds for every caller, so the series import cannot open while the radio setting is off.
    if (fenster == Fenster::FESerienimport && !m_einstellungen.SerienimportFunk)
        return;
    const auto it = m_oeffner.find(fenster);
    // An entry can exist and still be empty, because SetOeffner also stores empty functions.
    if (it == m_oeffner.end() || !it->second)
        return;
    // While the window is open, methods called on the main window still see the old settings; the
    // new ones count only after it returns.
    TEinstellungen kopie = m_einstellungen;
    // The window hands its copy back when it closes, also after a failure; the settings are
    // written in every case.
    it->second(*this, kopie, RecBenutzer);
    // The whole record is replaced, so an opening function has to make its changes in the copy it
    // was given.
    m_einstellungen = kopie;
    aktualisiereNachFenster();
}

void TfoDROVANA_VPN_Main::aktualisiereNachFenster()
{
    // The window may have changed any setting, so whatever depends on them is brought up to date
    // here: the file, the logged-in user, the radio picture and the counts, which read the folders
    // anew.
    SchreibeEinstellungen(m_einstellungen, m_optionen.ProgrammOrdner);
    TRecBenutzer user = RecBenutzer;
    user.Benutzer = MandantText(m_einstellungen.MandantNr);
    user.Mandant = m_einstellungen.MandantNr;
    SetLoggedInUser(user);
    imGrafik1->setEnabled(m_einstellungen.SerienimportFunk);
    updateCounters();
}

void TfoDROVANA_VPN_Main::updateCounters()
{
    if (m_beendet)
        return;
    const readerkit::WaitCursor sanduhr;
    const ReaderZaehlung z = countArchives(m_einstellungen);
    // When the local count was not set, panel 1 keeps the text it has; the server panel is
    // rewritten each time.
    if (z.LokalGesetzt)
        SetStatusText(z.Lokal, 1);
    SetStatusText(z.Server, 2);
}

bool TfoDROVANA_VPN_Main::deleteArchiveFiles(bool alle)
{
    ReaderLoeschung r;
    {
        // The inner block ends the wait cursor before Zeige opens its message, so the user does
        // not answer a dialog under an hourglass.
        const readerkit::WaitCursor sanduhr;
        // The leading :: selects the free function; without it the name would resolve to this
        // method.
        r = ::deleteArchiveFiles(m_einstellungen, RecBenutzer.Benutzer, alle, jetzt());
    }
    Zeige(r.Meldung);
    return r.Ergebnis;
}

bool TfoDROVANA_VPN_Main::deleteProtocols(bool alle)
{
    ReaderLoeschung r;
    {
        const readerkit::WaitCursor sanduhr;
        // Same course as deleteArchiveFiles: the free function works under the wait cursor and the
        // message follows after it.
        r = ::deleteProtocols(m_einstellungen, RecBenutzer.Benutzer, alle, jetzt());
    }
    Zeige(r.Meldung);
    return r.Ergebnis;
}

void TfoDROVANA_VPN_Main::AutomatischeReorganisation()
{
    // With false only files past the age limit go, and no question is asked first. It runs once
    // after the first show and again at each permitted close.
    deleteArchiveFiles(false);
    deleteProtocols(false);
}

void TfoDROVANA_VPN_Main::mmReorganisationClick()
{
    if (ShowUserMessage(Tr("Alle bereits verarbeiteten Archivdateien und Protokolle löschen ?"),
                        mtConfirmation, {mbYes, mbNo}) == mrYes) {
        // Both results are stored before they are combined. Calling the deletions inside the &&
        // below would skip the protocols whenever archive files had been deleted.
        const bool archiv = deleteArchiveFiles(true);
        const bool protokolle = deleteProtocols(true);
        if (!archiv && !protokolle)
            ShowUserMessage(Tr("Keine Archivdateien zum Löschen vorhanden!"), mtInformation,
                            {mbOK});
    }
    updateCounters();
}

void TfoDROVANA_VPN_Main::copyToServer(bool fragen)
{
    // The question belongs to the menu entry. FormCloseQuery passes false because the user has
    // just agreed in its own dialog.
    if (fragen && ShowUserMessage(Tr("Archivdateien ins Server-Verzeichnis kopieren ?"),
                                  mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    ReaderKopie k;
    {
        const readerkit::WaitCursor sanduhr;
        k = copyIntoServerFolder(m_einstellungen, RecBenutzer.Benutzer);
    }
    // If the copy was not carried out, there is neither a message nor a new count.
    if (!k.Ausgefuehrt)
        return;
    Zeige(k.Meldung);
    updateCounters();
}

void TfoDROVANA_VPN_Main::chooseLayout(int layout)
{
    if (m_beendet)
        return;
    // The number may come from the settings file, so it is brought into the valid range before it
    // is used as an index.
    const int l = GueltigesLayout(layout);
    // A click on a checkable entry has already toggled it, and choosing the current layout again
    // would leave it without a tick. So all ticks are cleared and the chosen one is set at the
    // end.
    for (QAction *a : m_layoutEintraege)
        a->setChecked(false);
    // Only kept in memory here; the file is written after the next window closes or when the main
    // window is closed.
    m_einstellungen.Layout = l;
    if (m_skins) {
        // Layout 0 means no skin. For the others the skin is selected first and then switched on.
        if (l == 0) {
            m_skins->SetActive(false);
        } else {
            m_skins->SetSkin(QString::fromLatin1(LayoutSkin(l).Skin), 0, 0);
            m_skins->SetActive(true);
        }
    }
    if (l < m_layoutEintraege.size())
        m_layoutEintraege[l]->setChecked(true);
}

void TfoDROVANA_VPN_Main::mmInfoClick()
{
    TfoInfoSK info(m_einstellungen.Edition, this);
    info.Execute();
}

void TfoDROVANA_VPN_Main::showEvent(QShowEvent *event)
{
    TfoAbsCustom::showEvent(event);
    // A window can get several show events, for instance when it is shown again after being
    // hidden; the flag limits the start steps to the first.
    if (!m_erstmals || m_beendet)
        return;
    // The steps below can open dialogs, so they are queued and run after this show event has
    // returned.
    m_erstmals = false;
    // After the first show: the automatic reorganisation, then the settings of a first start.
    QMetaObject::invokeMethod(
        this,
        [this] {
            AutomatischeReorganisation();
            // Counted after the deletion, so that the panels show what is left.
            updateCounters();
            if (!m_einstellungen.EinstellungenVollstaendig)
                Oeffne(Fenster::Einstellungen);
        },
        Qt::QueuedConnection);
}

bool TfoDROVANA_VPN_Main::FormCloseQuery()
{
    // Written before any question, so the settings are kept even if the user then cancels the
    // closing.
    SchreibeEinstellungen(m_einstellungen, m_optionen.ProgrammOrdner);
    if (SchliessenFragen(m_einstellungen)) {
        const int antwort = ShowUserMessage(
            Tr("ACHTUNG: Es wurden noch nicht alle ausgelesenen Dateien ins "
               "DROVANA-AutoImport-Verzeichnis kopiert.\\n\\nDateien aus Archiv kopieren ?"),
            mtWarning, {mbYes, mbNo, mbCancel});
        // Cancel leaves before anything is copied or deleted. No goes on closing without the copy.
        if (antwort == mrCancel)
            return false;
        if (antwort == mrYes)
            copyToServer(false);
    }
    // Comes after the copy, so that archive files can reach the server folder before the old ones
    // are deleted.
    AutomatischeReorganisation();
    return true;
}

void TfoDROVANA_VPN_Main::closeEvent(QCloseEvent *event)
{
    // A window that ended at its creation closes without writing settings or asking. Otherwise a
    // refused query ignores the event, which keeps the window open.
    if (!m_beendet && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    TfoAbsCustom::closeEvent(event);
}

void TfoDROVANA_VPN_Main::FormResize()
{
    TfoAbsCustom::FormResize();
}

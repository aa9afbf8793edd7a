/*
 * Runs the window and tray icon with which driving licences laid on a card reader are checked.
 * ReaderWatch signals end in TagGelesen and TagEntfernt, which note the tag's UID and hand it to
 * the InspectionFlow; the two buttons and the one-second timer drive the same flow. Its answer
 * goes through Anwenden, which redraws the controls by showState and then shows or hides the
 * window. Tags are ignored until FormCreate has set m_initialisiert, and reject clears it again
 * after saving and logging off. Database access is bracketed by OeffneDatenbank and
 * SchliesseDatenbank, which share one counter.
 */
#include "Main.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "db_params.h"
#include "fo_DM.h"
#include "fo_EditFS_Vorlage.h"
#include "fo_Info.h"
#include "side_program_start.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "tu_hlib.h"
#include "un_FSEinstellungen.h"
#include "un_FSKontrolle.h"
#include "un_FSLeserWacht.h"
#include "un_Fehlertexte.h"
#include "up_DROVANAMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The literals are read as UTF-8 because several carry umlauts, which a Latin-1 reading would
// garble before the translation.
QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

constexpr int Zeilenhoehe = 20;
constexpr int Spaltenbreite = 144;

} // namespace

// Builds the controls and wires the flow without opening the database or starting the reader;
// FormCreate does both. ZeigeFelder and ZeigeZusatzdaten come last because they use the grid, the
// group box and the menu action created above them.
Tfo_Main::Tfo_Main(const WindowSession &session, TfoDM *dm, const QString &leser, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_dm(dm), m_leser(leser),
      m_flow(std::make_unique<InspectionFlow>())
{
    setObjectName(QStringLiteral("Tfo_Main"));
    setWindowTitle(Tr("DRO|VANA Führerschein Sicht-Kontrolle"));
    m_caption = windowTitle();

    auto *layout = new QVBoxLayout(paDaten);
    auto *oben = new QHBoxLayout;
    layout->addLayout(oben);
    auto *leserText = new QLabel(Tr("Kartenleser"), paDaten);
    oben->addWidget(leserText);
    cbLeser = new QComboBox(paDaten);
    cbLeser->setObjectName(QStringLiteral("cbLeser"));
    cbLeser->setEnabled(false);
    cbLeser->setMinimumWidth(220);
    oben->addWidget(cbLeser, 1);

    m_grid = new THStringGrid(this);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(0);
    m_grid->SetColCount(2);
    m_grid->SetRowCount(12);
    m_grid->DefaultRowHeight = Zeilenhoehe;
    m_grid->SetColWidths(0, Spaltenbreite);
    m_grid->SetColWidths(1, Spaltenbreite);
    sgData = new THStringGridView(paDaten);
    sgData->setObjectName(QStringLiteral("sgData"));
    sgData->SetGrid(m_grid);
    sgData->horizontalHeader()->hide();
    sgData->verticalHeader()->hide();
    sgData->verticalHeader()->setDefaultSectionSize(Zeilenhoehe);
    // Twelve rows of 20 pixels plus 4 give a minimum height of 244; two columns of 144 plus 4 give
    // a minimum width of 292.
    sgData->setMinimumHeight(12 * Zeilenhoehe + 4);
    sgData->setMinimumWidth(2 * Spaltenbreite + 4);
    auto *mitte = new QHBoxLayout;
    layout->addLayout(mitte, 1);
    mitte->addWidget(sgData, 1);

    paZusatzdaten = new QGroupBox(Tr("Zusatzdaten"), paDaten);
    paZusatzdaten->setObjectName(QStringLiteral("paZusatzdaten"));
    auto *zusatz = new QFormLayout(paZusatzdaten);
    const auto wert = [this](const char *name) {
        auto *l = new QLabel(paZusatzdaten);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    laKartentyp = wert("laKartentyp");
    laName = wert("laName");
    laSeriennr = wert("laSeriennr");
    laATR = wert("laATR");
    laUID = wert("laUID");
    zusatz->addRow(Tr("Kartentyp"), laKartentyp);
    zusatz->addRow(Tr("Name"), laName);
    zusatz->addRow(Tr("Seriennr."), laSeriennr);
    zusatz->addRow(Tr("ATR"), laATR);
    zusatz->addRow(Tr("UID (RFID)"), laUID);
    mitte->addWidget(paZusatzdaten);

    layout->addWidget(new QLabel(Tr("Bemerkungen"), paDaten));
    meBemerkung = new QPlainTextEdit(paDaten);
    meBemerkung->setObjectName(QStringLiteral("meBemerkung"));
    meBemerkung->setMaximumHeight(70);
    layout->addWidget(meBemerkung);
    connect(meBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        m_flow->BemerkungGeaendert(meBemerkung->toPlainText());
        // A remark longer than the stored text has room for beside the code's text is cut.
        if (meBemerkung->toPlainText() != m_flow->Bemerkung()) {
            // Without the blocker, setPlainText would emit textChanged and enter this handler
            // again.
            const QSignalBlocker sperre(meBemerkung);
            meBemerkung->setPlainText(m_flow->Bemerkung());
            // setPlainText puts the cursor at the start, so it is moved back to where the user was
            // most likely typing.
            meBemerkung->moveCursor(QTextCursor::End);
        }
        showState();
    });

    auto *knoepfe = SpeedPanel->layout() ? qobject_cast<QBoxLayout *>(SpeedPanel->layout())
                                         : new QHBoxLayout(SpeedPanel);
    bbAkzeptieren = new QPushButton(Tr("&Akzeptieren"), SpeedPanel);
    bbAkzeptieren->setObjectName(QStringLiteral("bbAkzeptieren"));
    bbAkzeptieren->setEnabled(false);
    bbAblehnen = new QPushButton(Tr("A&blehnen"), SpeedPanel);
    bbAblehnen->setObjectName(QStringLiteral("bbAblehnen"));
    bbAblehnen->setEnabled(false);
    // Positions 0 and 1 put the two buttons in front of whatever the panel's layout already holds.
    knoepfe->insertWidget(0, bbAkzeptieren);
    knoepfe->insertWidget(1, bbAblehnen);
    connect(bbAkzeptieren, &QPushButton::clicked, this, &Tfo_Main::bbAkzeptierenClick);
    connect(bbAblehnen, &QPushButton::clicked, this, &Tfo_Main::bbAblehnenClick);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto aktion = [this](const char *name, const char *text, void (Tfo_Main::*slot)()) {
        QAction *a = PopupMenu1->addAction(Tr(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    ppmSichtbar = aktion("ppmSichtbar", "Sichtbar", &Tfo_Main::AcSichtbarExecute);
    acZusatzdaten =
        aktion("acZusatzdaten", "Zusatzdaten anzeigen", &Tfo_Main::acZusatzdatenExecute);
    acVorgang = aktion("acVorgang", "Vorgänge bearbeiten", &Tfo_Main::acVorgangExecute);
    acEinstellungen = aktion("acEinstellungen", "Einstellungen", &Tfo_Main::acEinstellungenExecute);
    PopupMenu1->addSeparator();
    acInfo = aktion("acInfo", "Info", &Tfo_Main::acInfoExecute);
    acProgClose = aktion("acProgClose", "Programm beenden", &Tfo_Main::acProgCloseExecute);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &Tfo_Main::PopupMenu1Popup);

    TrayIcon1 = new QSystemTrayIcon(this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
    // A tray icon needs a picture to be visible, so a standard one of the style stands in when the
    // application has none.
    TrayIcon1->setIcon(QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_DriveNetIcon)
                           : QApplication::windowIcon());
    TrayIcon1->setContextMenu(PopupMenu1);
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason grund) {
                // Single and double clicks bring the window up; a right click arrives with another
                // reason and is left to the context menu.
                if (grund == QSystemTrayIcon::Trigger || grund == QSystemTrayIcon::DoubleClick)
                    TrayIcon1Click();
            });

    tiFormUnvisible = new QTimer(this);
    tiFormUnvisible->setObjectName(QStringLiteral("tiFormUnvisible"));
    tiFormUnvisible->setInterval(1000);
    connect(tiFormUnvisible, &QTimer::timeout, this, &Tfo_Main::tiFormUnvisibleTimer);

    // The flow's requests use the same counter as the window's own, so closing inside an outer
    // bracket does not cut the connection off early.
    m_flow->OnOeffnen = [this] { OeffneDatenbank(); };
    m_flow->OnSchliessen = [this] { SchliesseDatenbank(); };
    m_flow->OnFehlerDialog = [](const QString &text) { ShowUserMessage(text, mtError, {mbOK}); };
    m_flow->OnFehlerListe = [this](const QString &text) { AddFehler(text); };
    ZeigeFelder();
    ZeigeZusatzdaten(false);
    resize(560, 520);
}

// m_watch is null when no reader was named or the start failed. Otherwise it is stopped here,
// before the members its signals work on are destroyed.
Tfo_Main::~Tfo_Main()
{
    if (m_watch)
        m_watch->Stop();
}

// Opens on the step from 0 to 1 and otherwise just counts. Two nested brackets run 0, 1, 2, 1, 0:
// the first call opens, the last one closes. Each call therefore needs its SchliesseDatenbank, on
// failure paths too.
void Tfo_Main::OeffneDatenbank()
{
    if (m_offen++ == 0 && m_dm && !m_dm->IstVerbunden())
        m_dm->OpenDatabase();
}

// The test for a positive count keeps a surplus call from driving it below zero, after which the
// next OeffneDatenbank would no longer open.
void Tfo_Main::SchliesseDatenbank()
{
    if (m_offen > 0 && --m_offen == 0 && m_dm)
        m_dm->CloseDatabase();
}

// Starts the program in a fixed order: settings, database check, login, Initialisiere, reader,
// tray icon. False means that the check or the login failed; m_initialisiert then stays false and
// no reader is watched.
bool Tfo_Main::FormCreate()
{
    m_initialisiert = false;
    m_showHide = false;
    // Kept aside because the settings read next replace the global record, and this flag has to
    // outlive that.
    const bool unbeaufsichtigt = RecSystemEinstellungen.Unbeaufsichtigt;
    TRecSystemEinstellungen s = ReadSideProgramSettings();
    s.Unbeaufsichtigt = unbeaufsichtigt;
    m_version = GetFileVersionText();
    SetSystemSettings(s);
    EnableSupervisor();
    SetLanguage();
    const bool datenbankOk = m_dm && CheckSideProgramDatabase(*m_dm, s, !unbeaufsichtigt);
    // Published again whatever the result, so that the global settings match s as it stands after
    // the check.
    SetSystemSettings(s);
    if (!datenbankOk || !m_dm->IstVerbunden())
        return false;
    // The connection found open here was not counted by m_offen, so it is closed directly and the
    // login starts from a count of 0.
    m_dm->CloseDatabase();

    OeffneDatenbank();
    m_benutzer = std::make_unique<tuBenutzer>(m_dm->Connection());
    m_mandant = std::make_unique<tuMandant>(m_dm->Connection());
    bool erste = true;
    const bool angemeldet = RunLogin(
        RecSystemEinstellungen, *m_benutzer, *m_mandant, [this](const QString &t) { Debug(t); }, 0,
        erste);
    // Stands before the test of the result, so that a refused login gives its count back as well.
    SchliesseDatenbank();
    if (!angemeldet)
        return false;
    SetLoggedInUser(m_benutzer->Rec);
    SwitchTenant(m_mandant.get());
    m_dm->LogbuchMandant = m_mandant->Rec.Mandant;
    // The logbook gets at most ten characters of the user name: "Administrator" becomes
    // "Administra".
    m_dm->LogbuchBenutzer = RecBenutzer.Benutzer.left(10);
    SetStatusText(FillMessage(Tr("Mandant: %d"), {QString::number(m_mandant->Rec.Mandant)}), 2);
    Initialisiere();
    // Has to be set before the watch starts, because TagGelesen drops every tag that arrives while
    // it is false.
    m_initialisiert = true;
    if (!m_leser.isEmpty()) {
        m_watch = std::make_unique<ReaderWatch>(m_leser);
        connect(m_watch.get(), &ReaderWatch::ReaderListChanged, this, &Tfo_Main::LeserListe);
        connect(
            m_watch.get(), &ReaderWatch::TagRead, this,
            qOverload<const QString &, const QByteArray &, const QString &, const TTagAttribute &>(
                &Tfo_Main::TagGelesen));
        connect(m_watch.get(), &ReaderWatch::TagRemoved, this, &Tfo_Main::TagEntfernt);
        m_watch->start();
    }
    if (QSystemTrayIcon::isSystemTrayAvailable())
        TrayIcon1->show();
    else
        show(); // without a notification area the window is the only way in
    return true;
}

// Loads the tenant's stored settings and hands the flow its connection, tenant, user and station.
// It needs the login's results, so FormCreate calls it after SwitchTenant.
void Tfo_Main::Initialisiere()
{
    LoadFormState(true);
    m_settings = std::make_unique<TObjEinstellungen>(m_dm->Connection());
    // Both hooks are set before Lade, since the bracket of the login is already closed and loading
    // needs a connection of its own.
    m_settings->OnVorZugriff = [this] { OeffneDatenbank(); };
    m_settings->OnNachZugriff = [this] { SchliesseDatenbank(); };
    m_settings->Lade(m_mandant->Rec.Mandant, FS_VORLAGE);
    m_einstellungen = EinstellungenAusText(m_settings->GetWert(QStringLiteral("wert_char")),
                                           RecBenutzer.Benutzer, Now());
    ZeigeZusatzdaten(m_einstellungen.Zusatzdaten != 0);

    m_flow->Connection = m_dm->Connection();
    m_flow->Mandant = m_mandant->Rec.Mandant;
    m_flow->Benutzer = RecBenutzer.Benutzer;
    m_flow->Station = GetRechnername();
    m_flow->Einstellungen = m_einstellungen;
    setWindowTitle(m_caption + FillMessage(Tr(" - Station: %s"), {m_flow->Station}));
    TrayIcon1->setToolTip(windowTitle());
}

// Redraws the grid from the flow's field table, one row per field with its caption on the left.
// The row count follows the table, so the twelve rows set at construction are just a start value.
void Tfo_Main::ZeigeFelder()
{
    const TArFelder &felder = m_flow->Felder();
    m_grid->SetRowCount(int(felder.size()));
    for (int r = 0; r < int(felder.size()); ++r) {
        const TFeldRec &f = felder.at(std::size_t(r));
        THColumnInfo *caption = m_grid->GetCell(0, r);
        caption->Text = TranslateText(FahrerFeldCaption(f.Name));
        caption->Color = QColor(0xFF, 0xFB, 0xF0);
        THColumnInfo *w = m_grid->GetCell(1, r);
        w->Color = QColor(0xFF, 0xFB, 0xF0);
        const bool rfid = f.Name.compare(QLatin1String("FSSKRFID"), Qt::CaseInsensitive) == 0;
        // A tag was read but no driver belongs to it: the row shows the UID from the reader in red
        // instead of the empty or old field value.
        if (rfid && !m_flow->UID().isEmpty() && !m_flow->FahrerGefunden()) {
            w->Text = m_flow->UID();
            w->FontColor = Qt::red;
        } else {
            w->Text = f.Wert;
            w->FontColor = QColor(0, 0, 0x80);
        }
    }
    m_grid->Repaint();
}

// Brings all controls in line with the flow. It can be called at any time, since it reads the
// flow's state and changes nothing in it.
void Tfo_Main::showState()
{
    ZeigeFelder();
    bbAkzeptieren->setEnabled(m_flow->AkzeptierenAktiv());
    bbAblehnen->setEnabled(m_flow->AblehnenAktiv());
    // A box with the focus is left alone, so that text and cursor do not jump while the user
    // types.
    if (meBemerkung->toPlainText() != m_flow->Bemerkung() && !meBemerkung->hasFocus()) {
        const QSignalBlocker sperre(meBemerkung);
        meBemerkung->setPlainText(m_flow->Bemerkung());
    }
    // The timer is touched just when its state differs from the flow's. Each keystroke in the
    // remark comes through here, and starting a running QTimer again would begin its second anew,
    // so steady typing would hold the countdown.
    if (m_flow->CountdownLaeuft() != tiFormUnvisible->isActive()) {
        if (m_flow->CountdownLaeuft())
            tiFormUnvisible->start();
        else
            tiFormUnvisible->stop();
    }
    SetStatusText(m_flow->RestzeitText(), 0);
}

void Tfo_Main::ZeigeZusatzdaten(bool an)
{
    m_einstellungen.Zusatzdaten = an ? 1 : 0;
    paZusatzdaten->setVisible(an);
    acZusatzdaten->setText(an ? Tr("Zusatzdaten ausblenden") : Tr("Zusatzdaten anzeigen"));
}

// Carries out the flow's answer. Example: tag B is laid on while the check of A is pending, so
// TagGelesen merely notes B. Once A is recorded, the flow's UID differs from m_tagUID, and B is
// reported here with its answer replacing the old one. For a removed tag the old answer stays in
// force.
void Tfo_Main::Anwenden(int sicht)
{
    // The reader's own state once the check is recorded: a tag taken away (or another laid
    // on) while the check was pending is seen now.
    if (m_flow->Erfasst() && m_flow->UID() != m_tagUID && !m_tagUID.isEmpty())
        sicht = m_flow->LeserAktualisieren(m_tagUID, isVisible());
    else if (m_flow->Erfasst() && m_tagUID.isEmpty() && !m_flow->UID().isEmpty() &&
             sicht != InspectionFlow::Zeigen)
        m_flow->LeserAktualisieren(QString(), isVisible());
    showState();
    // The controls are already redrawn, but a show or hide event is being handled, and changing
    // the visibility from inside it would nest another one.
    if (m_showHide)
        return;
    if (sicht == InspectionFlow::Zeigen && !isVisible())
        bringToFront();
    else if (sicht == InspectionFlow::Verbergen && isVisible())
        hide();
}

void Tfo_Main::LeserListe(const QStringList &leser, int index)
{
    const QSignalBlocker sperre(cbLeser);
    cbLeser->clear();
    cbLeser->addItems(leser);
    cbLeser->setCurrentIndex(index);
    // Only the reader of the settings is watched; when it is not attached the box says which one
    // it waits for instead of staying blank over the readers it lists.
    cbLeser->setPlaceholderText(
        index >= 0 ? QString()
                   : FillMessage(Tr("Kartenleser \"%s\" nicht angeschlossen"), {m_leser}));
}

// Readings without card attributes take the same path as the others, with default ones. This
// overload is why the connect in FormCreate needs qOverload.
void Tfo_Main::TagGelesen(const QString &leser, const QByteArray &atr, const QString &uid)
{
    TagGelesen(leser, atr, uid, TTagAttribute());
}

void Tfo_Main::TagGelesen(const QString &, const QByteArray &atr, const QString &uid,
                          const TTagAttribute &zusatz)
{
    if (!m_initialisiert)
        return;
    // Noted even while a check is pending, because Anwenden compares it with the flow's UID
    // afterwards.
    m_tagUID = uid;
    if (!m_flow->Erfasst())
        return; // a pending check ignores the reader
    laKartentyp->setText(zusatz.Kartentyp);
    laName->setText(zusatz.Name);
    laSeriennr->setText(zusatz.Seriennr);
    // The bytes are shown as spaced capitals: 0x3b 0x8f becomes "3B 8F".
    laATR->setText(QString::fromLatin1(atr.toHex(' ').toUpper()));
    laUID->setText(uid);
    Anwenden(m_flow->LeserAktualisieren(uid, isVisible()));
}

// The counterpart of TagGelesen: an empty UID stands for an empty reader. During a pending check
// just m_tagUID is cleared, and the labels keep the card being checked.
void Tfo_Main::TagEntfernt()
{
    if (!m_initialisiert)
        return;
    m_tagUID.clear();
    if (!m_flow->Erfasst())
        return;
    laKartentyp->clear();
    laName->clear();
    laSeriennr->clear();
    laATR->clear();
    laUID->clear();
    Anwenden(m_flow->LeserAktualisieren(QString(), isVisible()));
}

bool Tfo_Main::AktualisiereFahrer(int idKarte, const QString &benutzer, const QString *uid)
{
    OeffneDatenbank();
    QString fehler;
    // The leading :: reaches the free function; without it the name would resolve to this method.
    const bool ok = ::AktualisiereFahrer(m_dm->Connection(), idKarte, benutzer, Now(), uid, fehler);
    // Closed before the message appears, so that a waiting dialog does not hold this bracket open.
    SchliesseDatenbank();
    if (!ok)
        ShowUserMessage(
            FillMessage(Tr("Fehler beim Aktualisieren Stammdaten Fahrer: %s"), {fehler}), mtError,
            {mbOK});
    return ok;
}

void Tfo_Main::bbAkzeptierenClick()
{
    Anwenden(m_flow->Akzeptieren());
}

void Tfo_Main::bbAblehnenClick()
{
    Anwenden(m_flow->Ablehnen());
}

void Tfo_Main::tiFormUnvisibleTimer()
{
    // No tick while the row is written and an error dialog may be open.
    tiFormUnvisible->stop();
    const int sicht = m_flow->Tick();
    // The timer was stopped above; showState, called in here, starts it again if the countdown
    // goes on.
    Anwenden(sicht);
}

void Tfo_Main::FormShow()
{
    TfoAbsCustomSub::FormShow();
    if (!m_initialisiert)
        return;
    SetStatusText(QStringLiteral(" ") + RecBenutzer.Benutzer, 1);
    // The window is already appearing, so Anwenden may refresh the controls but must not show or
    // hide it. The tag noted last is reported again, now with the window visible.
    m_showHide = true;
    Anwenden(m_flow->LeserAktualisieren(m_tagUID, true));
    m_showHide = false;
}

// Covers every way of hiding, by menu, flow or closing. The flow is told first, so that showState
// then sets buttons and timer from its new state.
void Tfo_Main::hideEvent(QHideEvent *event)
{
    TfoAbsCustomSub::hideEvent(event);
    m_showHide = true;
    m_flow->Verborgen();
    showState();
    m_showHide = false;
}

void Tfo_Main::AcSichtbarExecute()
{
    if (m_showHide)
        return;
    if (isVisible()) {
        hide();
    } else {
        bringToFront();
    }
}

void Tfo_Main::bringToFront()
{
    Debug(QStringLiteral("bringToFront"));
    if (!TrayIcon1->toolTip().isEmpty())
        setWindowTitle(TrayIcon1->toolTip());
    showNormal();
    raise();
    activateWindow();
}

void Tfo_Main::TrayIcon1Click()
{
    if (!m_showHide)
        bringToFront();
}

// While the dialog of BearbeiteVorgaenge is open all entries are disabled, including the one that
// ends the program, so it cannot be opened twice or lose its parent.
void Tfo_Main::PopupMenu1Popup()
{
    for (QAction *a : PopupMenu1->actions())
        a->setEnabled(!m_vorgaengeOffen);
    ppmSichtbar->setText(isVisible() ? Tr("Ausblenden") : Tr("Einblenden"));
}

void Tfo_Main::acZusatzdatenExecute()
{
    ZeigeZusatzdaten(m_einstellungen.Zusatzdaten == 0);
}

// Opens the dialog on the given page with copies of the settings and the tenant. Driver updates
// come back through AktualisiereFahrer, so they use the database counter too.
void Tfo_Main::BearbeiteVorgaenge(int seite)
{
    TfoEditFS_Vorlage vorgaenge(session(), m_dm, this);
    vorgaenge.SetEinstellungen(m_einstellungen);
    vorgaenge.SetMandant(m_flow->Mandant);
    vorgaenge.SetAdministrator(RecBenutzer.Stufe >= 9000);
    vorgaenge.SetSeite(seite);
    vorgaenge.OnAktualisiereFahrer = [this](int id, const QString &benutzer, const QString *uid) {
        return AktualisiereFahrer(id, benutzer, uid);
    };
    m_vorgaengeOffen = true;
    // Any result other than 1 discards the dialog's settings. On 1 the flow needs its own
    // assignment, because it holds a copy; storing them waits until reject.
    if (vorgaenge.Execute(0) == 1) {
        m_einstellungen = vorgaenge.Einstellungen();
        m_flow->Einstellungen = m_einstellungen;
        ZeigeZusatzdaten(m_einstellungen.Zusatzdaten != 0);
    }
    m_vorgaengeOffen = false;
}

void Tfo_Main::acInfoExecute()
{
    TfoInfo info(session(), m_version, this);
    info.Execute();
}

void Tfo_Main::SpeichereEinstellungen()
{
    if (!m_settings)
        return;
    if (!m_settings->Speichere(
            {{QStringLiteral("wert_char"), EinstellungenAlsText(m_einstellungen)}}))
        ShowUserMessage(FillMessage(Tr("Fehler beim Speichern der Einstellungen: %s"),
                                    {m_settings->Fehlertext()}),
                        mtError, {mbOK});
}

// Ends the program, from the menu as well as from the window. The question is skipped when
// start-up did not finish or it was already answered with yes; any other answer leaves everything
// running.
void Tfo_Main::reject()
{
    if (m_initialisiert && !m_schliessenBestaetigt &&
        ShowUserMessage(Tr("Wollen Sie das Programm wirklich schliessen?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    m_schliessenBestaetigt = true;
    if (m_initialisiert) {
        SpeichereEinstellungen();
        // The login ends with the program: left recorded, it would hold the user at this
        // station and refuse his next login elsewhere.
        if (m_benutzer) {
            OeffneDatenbank();
            m_benutzer->Abmelden();
            SchliesseDatenbank();
        }
    }
    // Cleared after saving and logging off, which depend on it, and before the watch stops, so
    // that a tag signal still arriving is dropped.
    m_initialisiert = false;
    if (m_watch)
        m_watch->Stop();
    TfoAbsCustomSub::reject();
    TrayIcon1->hide();
    Q_EMIT ProgrammEnde();
}

void Tfo_Main::acProgCloseExecute()
{
    reject();
}

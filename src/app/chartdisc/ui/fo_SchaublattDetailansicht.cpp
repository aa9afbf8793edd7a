/*
 * Displays one chart disc as header data, disc drawing, time bar and picture. The disc either
 * belongs to the caller or is built from a digital file and then owned by the window; both ways
 * end in the same pointer, which the display methods read. A disc must be set before the display
 * is refreshed, and the time display before a digital file is loaded, because it goes into the
 * conversion. A refresh first sets up visibility, captions and the sums grid for the kind of disc
 * and then fills in the values. The disc drawing and the time bar share one event list and one set
 * of colours.
 */
#include "fo_SchaublattDetailansicht.h"

#include "C0201C.h"
#include "fo_SchaublattDetailansicht_logic.h"
#include "list_pictures.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "upcursor.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// The literals hold umlauts in UTF-8, so they are decoded as such before the German text is looked
// up for translation.
QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// The object name is set here so that each value field can be found by the name of its member.
QLabel *Panel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(80);
    return l;
}

const QColor Silber(192, 192, 192);

/** Forwards the wheel on the picture page to the window's zoom. */
class TRadFilter final : public QObject
{
public:
    // Made without Q_OBJECT, since it overrides a virtual method and has no signals or slots of
    // its own. The parent given here owns it.
    explicit TRadFilter(std::function<void(int)> zoom, QObject *parent)
        : QObject(parent), m_zoom(std::move(zoom))
    {
    }
    // Returning true consumes the wheel event, so the picture zooms and does not scroll as well;
    // other events pass through. The cast is valid because the type was tested before. Just the
    // vertical part counts: a usual notch gives 120 or -120, a purely horizontal movement 0.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel)
            return false;
        m_zoom(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }

private:
    std::function<void(int)> m_zoom;
};

} // namespace

TfoSchaublattDetailansicht::TfoSchaublattDetailansicht(const WindowSession &session,
                                                       THvbConnection *connection, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection)
{
    setObjectName(QStringLiteral("foSchaublattDetailansicht"));
    setWindowTitle(T("DRO|VANA Anzeige Schaublatt [02201]"));
    setMinimumSize(850, 640);
    // The default colours are loaded first and applied after buildSurface, because SetFarben
    // dereferences the disc and time bar widgets created there.
    InitTaetigkeitsFarben(m_farben);
    buildSurface();
    SetFarben(m_farben);
    SetStatusText(QString(), 1);
}

TfoSchaublattDetailansicht::~TfoSchaublattDetailansicht() = default;

// Returns a prepared window without a disc; the caller still has to set one and call Execute. The
// result has two owners, the returned pointer and the opener as Qt parent, so the pointer must be
// released before the opener's child widgets are deleted. A member of the opener meets this, as
// members go before the QWidget base.
std::unique_ptr<TfoSchaublattDetailansicht>
TfoSchaublattDetailansicht::ForArchiveWindow(THvbConnection *connection, TfoAbsBasis &opener,
                                             bool local, std::function<int(int, double)> navigate)
{
    auto view = std::make_unique<TfoSchaublattDetailansicht>(opener.session(), connection, &opener);
    view->LoadFormState(true);
    view->SetZeitanzeige(local ? 1 : 0);
    view->SetBlaetternAktiv(true);
    view->OnBlaettern = std::move(navigate);
    return view;
}

void TfoSchaublattDetailansicht::buildSurface()
{
    auto *layout = new QVBoxLayout(paDaten);
    auto *knoepfe = new QHBoxLayout;
    layout->addLayout(knoepfe);
    const auto knopf = [this](const char *name, const QString &text, QWidget *eltern) {
        auto *b = new QPushButton(text, eltern);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    bbLoeschen = knopf("bbLoeschen", T("Löschen"), paDaten);
    bbLoeschen->setToolTip(T("angezeigtes Schaublatt löschen"));
    // Delete and save start hidden; InitAnsicht decides for each disc whether they appear.
    bbLoeschen->hide();
    bbSpeichern = knopf("bbSpeichern", T("S&peichern"), paDaten);
    bbSpeichern->setToolTip(T("angezeigtes Schaublatt speichern"));
    bbSpeichern->hide();
    bbDrucken = knopf("bbDrucken", T("Drucken") + QStringLiteral("..."), paDaten);
    knoepfe->addWidget(bbLoeschen);
    knoepfe->addWidget(bbSpeichern);
    knoepfe->addWidget(bbDrucken);
    knoepfe->addStretch(1);
    paBlaettern = new QWidget(paDaten);
    paBlaettern->setObjectName(QStringLiteral("paBlaettern"));
    auto *bl = new QHBoxLayout(paBlaettern);
    bl->setContentsMargins(0, 0, 0, 0);
    // The four buttons share one handler and differ by this number: 1 for "<<", 2 for "<", 3 for
    // ">" and 4 for ">>". The lambda must capture it by value, since the variable goes on counting
    // and ends with this method.
    int tag = 1;
    // Each tuple carries the address of a member pointer, so the loop both creates the button and
    // stores it in the right member.
    for (auto [ziel, name, text] :
         {std::tuple{&bbErster, "bbErster", "<<"}, std::tuple{&bbVorheriger, "bbVorheriger", "<"},
          std::tuple{&bbNaechster, "bbNaechster", ">"},
          std::tuple{&bbLetzter, "bbLetzter", ">>"}}) {
        *ziel = knopf(name, QString::fromLatin1(text), paBlaettern);
        bl->addWidget(*ziel);
        connect(*ziel, &QPushButton::clicked, this, [this, tag] { bbVorherigerClick(tag); });
        ++tag;
    }
    knoepfe->addWidget(paBlaettern);
    connect(bbLoeschen, &QPushButton::clicked, this, &TfoSchaublattDetailansicht::bbLoeschenClick);
    connect(bbDrucken, &QPushButton::clicked, this, &TfoSchaublattDetailansicht::bbDruckenClick);
    connect(bbSpeichern, &QPushButton::clicked, this,
            &TfoSchaublattDetailansicht::bbSpeichernClick);

    gbSchaublattangaben = new QGroupBox(T("Schaublattangaben"), paDaten);
    gbSchaublattangaben->setObjectName(QStringLiteral("gbSchaublattangaben"));
    auto *kopf = new QGridLayout(gbSchaublattangaben);
    int spalte = 0;
    // Captions go to row 0 and values to row 1 of the same column, from column 0 for the date to
    // column 4 for the VIN.
    for (auto [ziel, name, text] :
         {std::tuple{&paDatum, "paDatum", "Datum"},
          std::tuple{&paFahrername, "paFahrername", "Fahrername"},
          std::tuple{&paKartenNr, "paKartenNr", "Karten-Nr."},
          std::tuple{&paVRN, "paVRN", "Kennzeichen"}, std::tuple{&paVIN, "paVIN", "Kennung"}}) {
        kopf->addWidget(new QLabel(T(text), gbSchaublattangaben), 0, spalte);
        *ziel = Panel(gbSchaublattangaben, name);
        kopf->addWidget(*ziel, 1, spalte++);
    }
    layout->addWidget(gbSchaublattangaben);
    // The header for digital files. Its title and the captions of laH1 and laH2 stay empty here
    // because they depend on the kind of file, which InitAnsicht knows.
    gbHeaderSchaublattangaben = new QGroupBox(paDaten);
    gbHeaderSchaublattangaben->setObjectName(QStringLiteral("gbHeaderSchaublattangaben"));
    auto *kopf2 = new QGridLayout(gbHeaderSchaublattangaben);
    kopf2->addWidget(new QLabel(T("Datum"), gbHeaderSchaublattangaben), 0, 0);
    paHDatum = Panel(gbHeaderSchaublattangaben, "paHDatum");
    kopf2->addWidget(paHDatum, 1, 0);
    laH1 = new QLabel(gbHeaderSchaublattangaben);
    laH2 = new QLabel(gbHeaderSchaublattangaben);
    paH1 = Panel(gbHeaderSchaublattangaben, "paH1");
    paH2 = Panel(gbHeaderSchaublattangaben, "paH2");
    kopf2->addWidget(laH1, 0, 1);
    kopf2->addWidget(paH1, 1, 1);
    kopf2->addWidget(laH2, 0, 2);
    kopf2->addWidget(paH2, 1, 2);
    gbHeaderSchaublattangaben->hide();
    layout->addWidget(gbHeaderSchaublattangaben);

    rcSeiten = new QTabWidget(paDaten);
    rcSeiten->setObjectName(QStringLiteral("rcSeiten"));
    layout->addWidget(rcSeiten, 1);
    tsAllgemein = buildGeneralPage();
    rcSeiten->addTab(tsAllgemein, T("Allgemein"));
    rsSchaublatt = buildDiscPage();
    rcSeiten->addTab(rsSchaublatt, T("Schaublattdarstellung"));
    rsZeitstrahl = new QWidget(rcSeiten);
    rsZeitstrahl->setObjectName(QStringLiteral("rsZeitstrahl"));
    auto *zl = new QVBoxLayout(rsZeitstrahl);
    szZeitstrahl = new TZeitStrahl(rsZeitstrahl);
    szZeitstrahl->setObjectName(QStringLiteral("szZeitstrahl"));
    szZeitstrahl->SetHintsEnabled(false);
    // Graph, ferry/train and out-of-scope, time scale at the top, zoom and pan, legend.
    TimeBarCore &bar = szZeitstrahl->Bar();
    bar.AddArea(ttbGraph);
    bar.AddArea(ttbFerryTrainScope, 24);
    bar.AddArea(ttbTimeLine, 22);
    bar.AddArea(ttbZoomAndPan, 22);
    bar.AddArea(ttbLegend, 36);
    zl->addWidget(szZeitstrahl, 1);
    rcSeiten->addTab(rsZeitstrahl, T("Zeitstrahl"));
    // The page gets the tab widget as parent but is not added as a tab here. The label is created
    // without a parent because setWidget makes the scroll area its owner.
    rsSchaublattbild = new QScrollArea(rcSeiten);
    rsSchaublattbild->setObjectName(QStringLiteral("rsSchaublattbild"));
    ivBild = new QLabel;
    ivBild->setObjectName(QStringLiteral("ivBild"));
    ivBild->setToolTip(T("Mausrad dient zum vergrößern/verkleinern"));
    static_cast<QScrollArea *>(rsSchaublattbild)->setWidget(ivBild);
    rsSchaublattbild->installEventFilter(
        new TRadFilter([this](int delta) { ZoomBild(delta); }, rsSchaublattbild));
    // The start page is chosen before the signal is connected, so this first switch does not run
    // the handler below.
    rcSeiten->setCurrentWidget(rsSchaublatt);
    // The handler repaints the drawing whose page comes to the front, since it may have been
    // changed while its page was hidden.
    connect(rcSeiten, &QTabWidget::currentChanged, this, [this] {
        if (rcSeiten->currentWidget() == rsZeitstrahl)
            szZeitstrahl->Repaint();
        else if (rcSeiten->currentWidget() == rsSchaublatt)
            szSchaublatt->Repaint();
    });
}

QWidget *TfoSchaublattDetailansicht::buildGeneralPage()
{
    auto *seite = new QWidget(rcSeiten);
    seite->setObjectName(QStringLiteral("tsAllgemein"));
    auto *layout = new QVBoxLayout(seite);
    auto *g = new QGridLayout;
    layout->addLayout(g);
    // The panel comes in as a reference to the member pointer, so each call below also fills the
    // member it names.
    const auto zeile = [&](int z, const char *text, QLabel *&panel, const char *name) {
        g->addWidget(new QLabel(T(text), seite), z, 0);
        panel = Panel(seite, name);
        g->addWidget(panel, z, 1);
    };
    zeile(0, "KM Ende", paKMEnde, "paKMEnde");
    zeile(1, "KM Beginn", paKMBeginn, "paKMBeginn");
    zeile(2, "gef. KM", paGefKM, "paGefKM");
    zeile(3, "ausgew. KM", paAusgewKM, "paAusgewKM");
    zeile(4, "Team", paTeam, "paTeam");
    zeile(5, "Land Beginn", paLandBeginn, "paLandBeginn");
    zeile(6, "Land Ende", paLandEnde, "paLandEnde");
    // The tuples copy the panel pointers when the loop starts, so both panels must already exist.
    // Each edit field lies inside its panel and covers it. The validator limits typing to whole
    // numbers of at most eight digits; text set by code is not checked by it.
    for (auto [ziel, name, panel] : {std::tuple{&edKMEnde, "edKMEnde", paKMEnde},
                                     std::tuple{&edKMBeginn, "edKMBeginn", paKMBeginn}}) {
        *ziel = new QLineEdit(panel);
        (*ziel)->setObjectName(QString::fromLatin1(name));
        (*ziel)->setValidator(new QIntValidator(0, 99999999, *ziel));
        auto *pl = new QHBoxLayout(panel);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(*ziel);
        // textChanged also fires when code sets the text, so edKMChange runs while the fields are
        // being filled and not just on typing.
        connect(*ziel, &QLineEdit::textChanged, this, [this] { edKMChange(); });
    }
    cbTeam = new QCheckBox(paTeam);
    cbTeam->setObjectName(QStringLiteral("cbTeam"));
    g->addWidget(cbTeam, 4, 2);
    // In contrast to the edit fields, clicked comes from the user alone; a setChecked in code does
    // not call the handler.
    connect(cbTeam, &QCheckBox::clicked, this, [this] { cbTeamClick(true); });
    // A label does not normally paint its own background; with this a background colour from its
    // palette becomes visible.
    paAusgewKM->setAutoFillBackground(true);

    paErfassung = new QWidget(seite);
    auto *e = new QGridLayout(paErfassung);
    e->addWidget(new QLabel(T("Neuanlage"), paErfassung), 0, 0);
    e->addWidget(new QLabel(T("Ltz. Änderung"), paErfassung), 1, 0);
    edErfDatum = Panel(paErfassung, "edErfDatum");
    edErfBenutzer = Panel(paErfassung, "edErfBenutzer");
    edUpdDatum = Panel(paErfassung, "edUpdDatum");
    edUpdBenutzer = Panel(paErfassung, "edUpdBenutzer");
    e->addWidget(edErfDatum, 0, 1);
    e->addWidget(edErfBenutzer, 0, 2);
    e->addWidget(edUpdDatum, 1, 1);
    e->addWidget(edUpdBenutzer, 1, 2);
    layout->addWidget(paErfassung);

    // The title is provisional: InitAnsicht replaces it with the drivers or the vehicles before
    // the group is shown.
    gbDetaildaten = new QGroupBox(T("Detaildaten"), seite);
    gbDetaildaten->setObjectName(QStringLiteral("gbDetaildaten"));
    auto *dl = new QVBoxLayout(gbDetaildaten);
    sgDetaildaten = new QTableWidget(gbDetaildaten);
    sgDetaildaten->setObjectName(QStringLiteral("sgDetaildaten"));
    sgDetaildaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dl->addWidget(sgDetaildaten);
    gbDetaildaten->hide();
    layout->addWidget(gbDetaildaten, 1);
    layout->addStretch(0);
    return seite;
}

QWidget *TfoSchaublattDetailansicht::buildDiscPage()
{
    auto *seite = new QWidget(rcSeiten);
    seite->setObjectName(QStringLiteral("rsSchaublatt"));
    auto *layout = new QHBoxLayout(seite);
    auto *links = new QVBoxLayout;
    layout->addLayout(links, 1);
    szSchaublatt = new TSchaublatt(seite);
    szSchaublatt->setObjectName(QStringLiteral("szSchaublatt"));
    szSchaublatt->SetHintsEnabled(false);
    // The drawing's own legend is off because the legend has its own column at the right edge of
    // the page.
    szSchaublatt->SetLegendAreaVisible(false);
    szSchaublatt->setMinimumSize(360, 360);
    links->addWidget(szSchaublatt, 1);
    auto *schicht = new QGridLayout;
    links->addLayout(schicht);
    int s = 0;
    for (auto [ziel, name, text] : {std::tuple{&paSBBeginn, "paSBBeginn", "Schichtzeit Beginn"},
                                    std::tuple{&paSBEnde, "paSBEnde", "Schichtzeit Ende"},
                                    std::tuple{&paSBDauer, "paSBDauer", "Schichtzeit Dauer"}}) {
        schicht->addWidget(new QLabel(T(text), seite), 0, s);
        *ziel = Panel(seite, name);
        schicht->addWidget(*ziel, 1, s++);
    }
    // Six rows are one heading row and five kinds of activity. The table's built-in headers are
    // hidden because InitAnsicht writes the headings into row 0 as ordinary cells.
    sgEreignissummen = new QTableWidget(6, 5, seite);
    sgEreignissummen->setObjectName(QStringLiteral("sgEreignissummen"));
    sgEreignissummen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgEreignissummen->horizontalHeader()->hide();
    sgEreignissummen->verticalHeader()->hide();
    sgEreignissummen->setMaximumHeight(170);
    links->addWidget(sgEreignissummen);

    auto *rechts = new QWidget(seite);
    rechts->setObjectName(QStringLiteral("paLegende"));
    rechts->setFixedWidth(70);
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    imLegend = new QLabel(rechts);
    imLegend->setObjectName(QStringLiteral("imLegend"));
    imLegend->setMinimumHeight(231);
    rl->addWidget(imLegend);
    rl->addStretch(1);
    layout->addWidget(rechts);

    // The menu is built for every disc, but the signal that opens it comes only while the context
    // menu policy is Qt::CustomContextMenu, which InitAnsicht sets when a correction is offered.
    pmSBKorrektur = new QMenu(this);
    pmSBKorrektur->setObjectName(QStringLiteral("pmSBKorrektur"));
    QMenu *korrektur = pmSBKorrektur->addMenu(T("&Korrektur"));
    korrektur->setObjectName(QStringLiteral("pmKorrektur"));
    QAction *manuell = korrektur->addAction(T("&Manuell..."));
    manuell->setObjectName(QStringLiteral("pmKorrekturManuell"));
    QAction *auto_ = korrektur->addAction(T("&Automatisch"));
    auto_->setObjectName(QStringLiteral("pmKorrekturAuto"));
    connect(manuell, &QAction::triggered, this,
            &TfoSchaublattDetailansicht::pmKorrekturManuellClick);
    connect(auto_, &QAction::triggered, this, &TfoSchaublattDetailansicht::pmKorrekturAutoClick);
    connect(szSchaublatt, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmSBKorrektur->popup(szSchaublatt->mapToGlobal(p)); });
    return seite;
}

// Takes a disc that stays the property of the caller and must outlive its display here. A disc the
// window itself owns is freed first, so that one must not be passed in. Nothing is redrawn until
// Execute or Aktualisiere is called.
void TfoSchaublattDetailansicht::SetSchaublatt(TObjSchaublatt *schaublatt, int modus)
{
    m_eigene.reset();
    m_schaublatt = schaublatt;
    m_modus = modus;
    m_istDigital = false;
    m_geloescht = false;
}

// Stores the mode and changes the status text: 1 is local time, other values read as UTC. A disc
// that is already loaded is not converted again, so this belongs before SetDTGDaten.
void TfoSchaublattDetailansicht::SetZeitanzeige(int modus)
{
    m_zeitanzeige = modus;
    SetStatusText(modus == 1 ? T("Zeiten in lokaler Zeit") : T("Zeiten in UTC-Zeit"), 1);
}

void TfoSchaublattDetailansicht::SetFarben(const TRecTaetigkeitsFarben &farben)
{
    m_farben = farben;
    szSchaublatt->SetColor0(WindowsFarbeNachRgb(farben.Farbe[0]));
    szSchaublatt->SetColor1(WindowsFarbeNachRgb(farben.Farbe[1]));
    szSchaublatt->SetColor2(WindowsFarbeNachRgb(farben.Farbe[2]));
    szSchaublatt->SetColor3(WindowsFarbeNachRgb(farben.Farbe[3]));
    szSchaublatt->SetColor4(WindowsFarbeNachRgb(farben.Farbe[4]));
    // The time bar takes its settings from the disc drawing, so the five colours must be set there
    // first; otherwise the two would show different colours for the same activity.
    szZeitstrahl->Core().AssignSettings(szSchaublatt->Core(), 2);
    szZeitstrahl->Core().SetZoomEnabledWithoutControl(true);
}

// Builds the disc from a digital file. If the file does not exist or the conversion returns
// nothing, the disc, its mode and the digital mark stay as they were. The Debug calls with 0 and 2
// frame the procedure, which is why the early return writes its own closing entry.
void TfoSchaublattDetailansicht::SetDTGDaten(const TRecDTGDaten &rec)
{
    Debug(QStringLiteral("procedure TfoSchaublattDetailansicht.SetDTGDaten"), 0);
    m_dtgDaten = rec;
    Debug(QStringLiteral("FileExists"));
    if (!QFileInfo::exists(rec.Dateiname)) {
        ShowUserMessage(68, mtError, {mbOK});
        Debug(QStringLiteral("procedure TfoSchaublattDetailansicht.SetDTGDaten"), 2);
        return;
    }
    Debug(QStringLiteral("LoadEinstellungen"));
    tuEinstellungen einstellungen(m_connection);
    // Without a tenant object the tenant of the logged-in user decides which settings apply.
    const int mandant = Mandant ? Mandant->Rec.Mandant : RecBenutzer.Mandant;
    // The user's setting for times without a card goes into the conversion below, so it has to be
    // read before it.
    m_mitUngesteckt =
        einstellungen.GetEinstellungenAllgemein(mandant, RecBenutzer.Benutzer).OhneKarteAnzeigen;
    QString hinweis;
    // The hint is filled by the call itself and goes to the second status field; the first one
    // keeps the time display.
    if (SBDetail::RepariertHinweis(GetLanguageCode(), rec.Dateiname, hinweis))
        SetStatusText(hinweis, 2);
    Debug(QStringLiteral("GetDTGDateiAsSchaublatt"));
    std::unique_ptr<TObjSchaublatt> sb =
        GetDTGDateiAsSchaublatt(rec, m_zeitanzeige, m_mitUngesteckt, nullptr, m_connection);
    // The new disc replaces the old one only once it exists. The assignment frees the disc owned
    // before, and m_schaublatt is at once set to the new one, so it does not keep pointing at
    // freed memory.
    if (sb) {
        m_eigene = std::move(sb);
        m_schaublatt = m_eigene.get();
        m_istDigital = true;
        m_modus = 2;
        m_geloescht = false;
    }
    Debug(QStringLiteral("procedure TfoSchaublattDetailansicht.SetDTGDaten"), 2);
}

int TfoSchaublattDetailansicht::Stufe() const
{
    return RecBenutzer.Stufe;
}

// Without a disc nothing happens and the result is 0. If the window is already open, the content
// is just refreshed, so a caller can set another disc while paging and call this again without
// starting a second modal loop.
int TfoSchaublattDetailansicht::Execute(bool anzeigen)
{
    if (!m_schaublatt)
        return 0;
    Aktualisiere();
    ShowSchaublattbild();
    if (anzeigen && !isVisible())
        return TfoAbsCustomSub::Execute();
    return 0;
}

// Needs a disc, since the steps dereference it without a test; Execute makes sure of that.
// InitAnsicht comes first because it replaces the cells of the sums grid and would wipe values
// entered earlier. The time bar follows the disc drawing, whose event list it shares.
void TfoSchaublattDetailansicht::Aktualisiere()
{
    InitAnsicht();
    ShowHeader();
    ShowKilometer();
    ShowFahrerDetails();
    ShowFahrzeugDetails();
    ShowSchaublatt();
    ShowZeitstrahl();
}

void TfoSchaublattDetailansicht::FormShow()
{
    TfoAbsCustomSub::FormShow();
    if (width() < 850)
        resize(850, height());
}

void TfoSchaublattDetailansicht::InitAnsicht()
{
    szSchaublatt->Core().SetFormatDatum(GetDatumFormat());
    szSchaublatt->Core().SetFormatZeit(GetZeitFormat());
    // Level, origin and mode together decide whether a correction is offered. The menu policy and
    // the hand cursor follow the same value, so the cursor does not promise a menu that will not
    // open.
    const bool korrektur = SBDetail::KorrekturAngeboten(Stufe(), m_istDigital, m_modus);
    szSchaublatt->setContextMenuPolicy(korrektur ? Qt::CustomContextMenu : Qt::NoContextMenu);
    szSchaublatt->setCursor(korrektur ? QCursor(Qt::PointingHandCursor) : QCursor());
    // From here on the time bar works with the event list of the disc drawing and does not need to
    // be filled with events of its own.
    szZeitstrahl->Core().LinkEventList(szSchaublatt->Core());

    // The sums grid: kind, picture, count, duration, km.
    const QStringList kopf{T("Art"), QString(), T("Anz"), T("Dauer"), T("km")};
    // The names here and the pictures below must keep the same order, as both are read with the
    // same index: row 4 takes index 3 and shows "Fahrt" with the driving picture.
    const QStringList arten{T("Pause"), T("Bereit"), T("Arbeit"), T("Fahrt"), T("Unbekannt")};
    const QImage &imPause = ActivityPicture(ActivityPictureKind::Rest);
    const QImage &imBereitschaft = ActivityPicture(ActivityPictureKind::Availability);
    const QImage &imArbeitszeit = ActivityPicture(ActivityPictureKind::Work);
    const QImage &imLenkzeit = ActivityPicture(ActivityPictureKind::Driving);
    const QImage &imUnbekannteZeit = ActivityPicture(ActivityPictureKind::Unknown);
    const QImage *bilder[] = {&imPause, &imBereitschaft, &imArbeitszeit, &imLenkzeit,
                              &imUnbekannteZeit};
    // New cells are made on each refresh. The table owns its items and deletes the old one when
    // setItem replaces it, so repeated calls do not pile up cells.
    for (int s = 0; s < 5; ++s) {
        auto *k = new QTableWidgetItem(kopf[s]);
        k->setBackground(Silber);
        sgEreignissummen->setItem(0, s, k);
    }
    for (int z = 1; z <= 5; ++z)
        for (int s = 0; s < 5; ++s) {
            auto *item = new QTableWidgetItem(s == 0 ? arten[z - 1] : QString());
            // Count, duration and km are numbers and align to the right; columns 0 and 1 hold the
            // name and the picture.
            if (s >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(Silber);
            if (s == 1)
                item->setData(Qt::DecorationRole, *bilder[z - 1]);
            sgEreignissummen->setItem(z, s, item);
        }

    // Deleting and paging exclude each other: where delete is visible, the paging buttons and save
    // disappear. Otherwise save depends on whether the odometers may be edited.
    const bool loeschen = SBDetail::LoeschenSichtbar(m_modus, m_schaublatt->Header.ID);
    bbLoeschen->setVisible(loeschen);
    bbLoeschen->setEnabled(loeschen);
    paBlaettern->setVisible(!loeschen);
    if (loeschen)
        bbSpeichern->hide();
    else
        bbSpeichern->setVisible(m_kmBearbeitbar);
    // Paging buttons that are visible can still be disabled, as long as no caller has switched
    // paging on.
    for (QPushButton *b : {bbErster, bbVorheriger, bbNaechster, bbLetzter})
        b->setEnabled(m_blaetternAktiv);

    gbSchaublattangaben->setVisible(!m_istDigital);
    paErfassung->setVisible(!m_istDigital);
    // The digital mark must be tested as well, because m_dtgDaten keeps the last file's data when
    // SetSchaublatt later sets another disc.
    const bool fe = m_istDigital && IstFEArt(m_dtgDaten.Art);
    const bool karte = m_istDigital && IstKartenArt(m_dtgDaten.Art);
    // A digital disc of neither kind shows neither header group, as the ordinary one is already
    // hidden for all digital discs.
    gbHeaderSchaublattangaben->setVisible(fe || karte);
    gbDetaildaten->setVisible(fe || karte);
    if (fe || karte) {
        gbHeaderSchaublattangaben->setTitle(gbSchaublattangaben->title());
        // Header and details complement each other: where the header names the vehicle, the
        // details list drivers, and where it names the driver, they list vehicles.
        gbDetaildaten->setTitle(fe ? T("Fahrer") : T("Fahrzeuge"));
        laH1->setText(fe ? T("Kennzeichen") : T("Fahrername"));
        laH2->setText(fe ? T("Kennung") : T("Karten-Nr."));
    }
}

void TfoSchaublattDetailansicht::ShowHeader()
{
    const TRecSBHeader &h = m_schaublatt->Header;
    // The date counts days from 30 December 1899 with the time as a fraction. Rounding down keeps
    // the day: 45414.75 becomes 45414, which is 2 May 2024, a Thursday.
    const QDate tag = QDate(1899, 12, 30).addDays(qint64(std::floor(h.Datum)));
    const QString datum = DatumToStr(h.Datum) + QStringLiteral("  ") +
                          TranslateText(QLocale(QLocale::German).dayName(tag.dayOfWeek()));
    paDatum->setText(datum);
    paFahrername->setText(m_schaublatt->GetFahrerName());
    paKartenNr->setText(h.Kartennummer);
    paVRN->setText(h.Kennzeichen);
    paVIN->setText(h.VIN);
    // The choice uses the same test as the captions in InitAnsicht, so value and caption match:
    // plate and VIN for one kind, driver name and card number for the other. The ordinary header
    // fields above are filled too, although their group is hidden for a digital disc.
    if (m_istDigital) {
        paHDatum->setText(datum);
        const bool fe = IstFEArt(m_dtgDaten.Art);
        paH1->setText(fe ? h.Kennzeichen : m_schaublatt->GetFahrerName());
        paH2->setText(fe ? h.VIN : h.Kartennummer);
    }
}

/*
 * Builds and runs the holiday administration window: a tree of regions and their years on one tab,
 * the list of holiday names on the other. Selecting a tree node loads the region record and
 * chooses the page beside the tree; a year node also lists its holidays. Database work goes
 * through lazily created helpers, and successful saves and deletes end by filling the views again.
 * Bearbeitungsmodus holds 0 for viewing or changing, 1 for a new record and 3 for deleting.
 * m_regionID and m_nameID name the loaded record, and m_laden silences handlers while code fills
 * widgets.
 */
#include "fo_FeiertageUebersicht.h"

#include "HvbMain.h"
#include "fo_EditFeiertage.h"
#include "settings_file.h"
#include "tu_Region.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Feiertage.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// QVariant can carry these structs only when they are declared as metatypes, and the declaration
// has to stand at global scope. The tree and list items below store their record keys this way.
Q_DECLARE_METATYPE(TObjRegion)
Q_DECLARE_METATYPE(TObjFeiertage)
Q_DECLARE_METATYPE(TObjFeiertageBez)

namespace {

// Role under which an item keeps its key struct, apart from the displayed text. In the trees it is
// stored on column 0, so reads have to ask for column 0 too.
constexpr int ObjRolle = Qt::UserRole + 1;

/** Processes pending window messages at most every 250 ms while a list is filled. */
class Nachrichten
{
public:
    // Starting the clock here means that a list filled in less than 250 ms processes no messages
    // at all.
    Nachrichten() { m_uhr.start(); }
    // Call this once per row inside a fill loop. The clock restarts after the messages are done,
    // so their own run time does not count towards the next 250 ms.
    void Pruefen()
    {
        if (m_uhr.elapsed() >= 250) {
            QCoreApplication::processEvents();
            m_uhr.restart();
        }
    }

private:
    QElapsedTimer m_uhr;
};

// Strips the shortcut marker from a menu text before it goes to the status bar, where it would
// show as a plain character. The argument is a copy, so the action keeps its text.
QString OhneKaufmannsUnd(QString text)
{
    return text.remove(QLatin1Char('&'));
}

} // namespace

// Builds the widgets, menus and connections by hand and reads no data; the first fill happens in
// Execute. The connection pointer is only stored here and is handed on when a helper object is
// first needed.
TfoFeiertageUebersicht::TfoFeiertageUebersicht(const WindowSession &session, QWidget *parent,
                                               THvbConnection *connection)
    : TfoVANCustomSub(session, parent), m_connection(connection)
{
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Verwaltung Feiertage [05200]")));
    resize(800, 560);
    // Panel 3 is a label of this window, while the other panel numbers belong to the base class.
    // SetStatus and Statuspanel hide that difference from the rest of the code.
    m_panel3 = new QLabel(StatusBar);
    m_panel3->setObjectName(QStringLiteral("StatusPanel3"));
    m_panel3->setFixedWidth(150);
    m_panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar->addWidget(m_panel3);

    auto *haupt = new QVBoxLayout(paDaten);
    pcDaten = new QTabWidget(paDaten);
    pcDaten->setObjectName(QStringLiteral("pcDaten"));
    haupt->addWidget(pcDaten);

    // Tab "Region/Jahr": the tree, and the page its node chooses.
    tsRegionJahr = new QWidget(pcDaten);
    tsRegionJahr->setObjectName(QStringLiteral("tsRegionJahr"));
    pcDaten->addTab(tsRegionJahr, TranslateText(QStringLiteral("Region/Jahr")));
    auto *regionLayout = new QHBoxLayout(tsRegionJahr);
    auto *teiler = new QSplitter(tsRegionJahr);
    regionLayout->addWidget(teiler);
    tvDaten = new QTreeWidget(teiler);
    tvDaten->setObjectName(QStringLiteral("tvDaten"));
    tvDaten->setHeaderHidden(true);
    tvDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    // The stack holds three pages: statistics for the root node, the region form for a region node
    // and the holiday list for a year node. tvDatenChange picks the page.
    pcRegion = new QStackedWidget(teiler);
    pcRegion->setObjectName(QStringLiteral("pcRegion"));
    teiler->setStretchFactor(1, 1);

    tsStatistik = new QWidget(pcRegion);
    tsStatistik->setObjectName(QStringLiteral("tsStatistik"));
    pcRegion->addWidget(tsStatistik);
    auto *statistikLayout = new QVBoxLayout(tsStatistik);
    auto *gbStatistik = new QGroupBox(TranslateText(QStringLiteral("Statistik")), tsStatistik);
    gbStatistik->setObjectName(QStringLiteral("gbStatistik"));
    statistikLayout->addWidget(gbStatistik);
    statistikLayout->addStretch(1);
    auto *statistik = new QFormLayout(gbStatistik);
    laStatistikVerwaltungFeiertage = new QLabel(
        TranslateText(QStringLiteral("Verwaltung von regionsbezogenen Feiertagen:")), gbStatistik);
    laStatistikVerwaltungFeiertage->setObjectName(QStringLiteral("laStatistikVerwaltungFeiertage"));
    QFont unterstrichen = laStatistikVerwaltungFeiertage->font();
    unterstrichen.setUnderline(true);
    laStatistikVerwaltungFeiertage->setFont(unterstrichen);
    statistik->addRow(laStatistikVerwaltungFeiertage);
    stAnzRegion = new QLabel(gbStatistik);
    stAnzRegion->setObjectName(QStringLiteral("stAnzRegion"));
    statistik->addRow(TranslateText(QStringLiteral("Regionen")), stAnzRegion);
    stAnzJahre = new QLabel(gbStatistik);
    stAnzJahre->setObjectName(QStringLiteral("stAnzJahre"));
    statistik->addRow(TranslateText(QStringLiteral("Jahre")), stAnzJahre);

    tsRegion = new QWidget(pcRegion);
    tsRegion->setObjectName(QStringLiteral("tsRegion"));
    pcRegion->addWidget(tsRegion);
    auto *regionSeite = new QVBoxLayout(tsRegion);
    gbRegion = new QGroupBox(TranslateText(QStringLiteral("Region")), tsRegion);
    gbRegion->setObjectName(QStringLiteral("gbRegion"));
    regionSeite->addWidget(gbRegion);
    auto *regionForm = new QFormLayout(gbRegion);
    edRegionKuerzel = new QLineEdit(gbRegion);
    edRegionKuerzel->setObjectName(QStringLiteral("edRegionKuerzel"));
    // The same limit of 10 is applied again with left(10) where the code is preset and where it is
    // saved.
    edRegionKuerzel->setMaxLength(10);
    regionForm->addRow(TranslateText(QStringLiteral("Kürzel")), edRegionKuerzel);
    edRegionBezeichnung = new QLineEdit(gbRegion);
    edRegionBezeichnung->setObjectName(QStringLiteral("edRegionBezeichnung"));
    edRegionBezeichnung->setMaxLength(50);
    regionForm->addRow(TranslateText(QStringLiteral("Bezeichnung")), edRegionBezeichnung);
    cbKZAktiv = new QCheckBox(TranslateText(QStringLiteral("Aktiv")), gbRegion);
    cbKZAktiv->setObjectName(QStringLiteral("cbKZAktiv"));
    regionForm->addRow(QString(), cbKZAktiv);
    regionSeite->addWidget(BuildHolidayStamps(tsRegion, m_stempel));
    regionSeite->addStretch(1);

    tsFeiertage = new QWidget(pcRegion);
    tsFeiertage->setObjectName(QStringLiteral("tsFeiertage"));
    pcRegion->addWidget(tsFeiertage);
    auto *feiertageSeite = new QVBoxLayout(tsFeiertage);
    auto *feiertageKopf = new QHBoxLayout;
    feiertageSeite->addLayout(feiertageKopf);
    feiertageKopf->addWidget(new QLabel(TranslateText(QStringLiteral("Region")), tsFeiertage));
    edRegion = HolidayReadOnlyEdit(tsFeiertage, "edRegion");
    edRegionBez = HolidayReadOnlyEdit(tsFeiertage, "edRegionBez");
    edRegion->setEnabled(false);
    edRegionBez->setEnabled(false);
    feiertageKopf->addWidget(edRegion);
    feiertageKopf->addWidget(edRegionBez, 1);
    lvDaten = new QTreeWidget(tsFeiertage);
    lvDaten->setObjectName(QStringLiteral("lvDaten"));
    lvDaten->setRootIsDecorated(false);
    lvDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    lvDaten->setHeaderLabels(
        {TranslateText(QStringLiteral("Tag")), TranslateText(QStringLiteral("Datum")),
         TranslateText(QStringLiteral("Bezeichnung")), TranslateText(QStringLiteral("Typ")),
         TranslateText(QStringLiteral("Aktiv"))});
    // Only the header cells are centred here. ListeFeiertage centres the same columns 1, 3 and 4
    // row by row, so both places have to change together.
    for (int spalte : {1, 3, 4})
        lvDaten->headerItem()->setTextAlignment(spalte, Qt::AlignCenter);
    lvDaten->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    lvDaten->header()->setStretchLastSection(false);
    feiertageSeite->addWidget(lvDaten, 1);
    auto *legende = new QHBoxLayout;
    feiertageSeite->addLayout(legende);
    legende->addWidget(new QLabel(TranslateText(QStringLiteral("Erläuterung:")), tsFeiertage));
    legende->addWidget(new QLabel(
        TranslateText(QStringLiteral("F=Feste Feiertage, B=Bewegliche Feiertage")), tsFeiertage));
    legende->addStretch(1);

    // Tab "Feiertagsbezeichnungen".
    tsFeiertagBez = new QWidget(pcDaten);
    tsFeiertagBez->setObjectName(QStringLiteral("tsFeiertagBez"));
    pcDaten->addTab(tsFeiertagBez, TranslateText(QStringLiteral("Feiertagsbezeichnungen")));
    auto *namenLayout = new QHBoxLayout(tsFeiertagBez);
    lbFeiertagBez = new QListWidget(tsFeiertagBez);
    lbFeiertagBez->setObjectName(QStringLiteral("lbFeiertagBez"));
    lbFeiertagBez->setContextMenuPolicy(Qt::CustomContextMenu);
    namenLayout->addWidget(lbFeiertagBez);
    gbFeiertagBez = new QGroupBox(tsFeiertagBez);
    gbFeiertagBez->setObjectName(QStringLiteral("gbFeiertagBez"));
    namenLayout->addWidget(gbFeiertagBez, 1);
    auto *namenForm = new QFormLayout(gbFeiertagBez);
    edFeiertagBez = new QLineEdit(gbFeiertagBez);
    edFeiertagBez->setObjectName(QStringLiteral("edFeiertagBez"));
    edFeiertagBez->setMaxLength(50);
    namenForm->addRow(TranslateText(QStringLiteral("Bezeichnung")), edFeiertagBez);

    // Buttons before the inherited close button.
    const auto knopf = [this](const char *name, const char *text) {
        // The texts contain umlauts and are therefore read as UTF-8, while the object names are
        // plain ASCII.
        auto *b = new QPushButton(TranslateText(QString::fromUtf8(text)), Panel1);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    bbNeu = knopf("bbNeu", "Neu");
    bbSpeichern = knopf("bbSpeichern", "S&peichern");
    bbAbbruch = knopf("bbAbbruch", "Abbrechen");
    bbLoeschen = knopf("bbLoeschen", "&Löschen");
    // Delete shares its place with save: pmEditRegionLoeschenClick swaps the two, and finishing or
    // cancelling swaps them back.
    bbLoeschen->hide();
    // Inserting at position 0 pushes the earlier buttons to the right, so this list runs
    // backwards. The result is new, save, delete, cancel and then what the panel already held, the
    // same order that the other branch gets by appending.
    if (auto *box = qobject_cast<QBoxLayout *>(Panel1->layout())) {
        for (QPushButton *b : {bbAbbruch, bbLoeschen, bbSpeichern, bbNeu})
            box->insertWidget(0, b);
    } else {
        auto *box2 = new QHBoxLayout(Panel1);
        for (QPushButton *b : {bbNeu, bbSpeichern, bbLoeschen, bbAbbruch})
            box2->addWidget(b);
    }

    // Menus.
    const auto eintrag = [this](QMenu *menu, const char *name, const char *text) {
        QAction *a = menu->addAction(TranslateText(QString::fromUtf8(text)));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    pmEditRegion = new QMenu(this);
    pmEditRegion->setObjectName(QStringLiteral("pmEditRegion"));
    pmEditRegionNeu = eintrag(pmEditRegion, "pmEditRegionNeu", "&Neue Region");
    pmEditRegionJahrNeu = eintrag(pmEditRegion, "pmEditRegionJahrNeu", "Neues Jahr");
    pmEditRegionLoeschen = eintrag(pmEditRegion, "pmEditRegionLoeschen", "Löschen");
    pmEditRegion->addSeparator();
    pmEditRegionAlle = eintrag(pmEditRegion, "pmEditRegionAlle", "Alle Regionen anzeigen");
    pmEditRegionAktiv = eintrag(pmEditRegion, "pmEditRegionAktiv", "nur aktive Regionen");
    pmEditRegionInaktiv = eintrag(pmEditRegion, "pmEditRegionInaktiv", "nur inaktive Regionen");
    // The group is exclusive: checking one action unchecks the other two. buildTree reads these
    // marks, so the menu itself is the store of the region filter.
    auto *regionFilter = new QActionGroup(this);
    for (QAction *a : {pmEditRegionAlle, pmEditRegionAktiv, pmEditRegionInaktiv}) {
        a->setCheckable(true);
        regionFilter->addAction(a);
    }
    pmEditRegionAlle->setChecked(true);
    pmEditRegion->addSeparator();
    pmUpdateRegion = eintrag(pmEditRegion, "pmUpdateRegion", "Aktualisieren");

    pmEditFeiertage = new QMenu(this);
    pmEditFeiertage->setObjectName(QStringLiteral("pmEditFeiertage"));
    pmEditFeiertageNeu = eintrag(pmEditFeiertage, "pmEditFeiertageNeu", "Neu");
    pmEditFeiertageAendern = eintrag(pmEditFeiertage, "pmEditFeiertageAendern", "Ändern");
    pmEditFeiertageKopieren = eintrag(pmEditFeiertage, "pmEditFeiertageKopieren", "Kopieren");
    pmEditFeiertageLoeschen = eintrag(pmEditFeiertage, "pmEditFeiertageLoeschen", "Löschen");
    // The tags 1 to 4 stand for new, change, copy and delete. pmEditFeiertageNeuClick uses them as
    // an index into its table of modes, so the order of this list matters.
    int tag = 1;
    for (QAction *a : {pmEditFeiertageNeu, pmEditFeiertageAendern, pmEditFeiertageKopieren,
                       pmEditFeiertageLoeschen}) {
        a->setData(tag++);
        connect(a, &QAction::triggered, this,
                [this, a] { pmEditFeiertageNeuClick(a->data().toInt()); });
    }
    pmEditFeiertage->addSeparator();
    pmEditFeiertageAlle = eintrag(pmEditFeiertage, "pmEditFeiertageAlle", "Alle Feiertage");
    pmEditFeiertageFest = eintrag(pmEditFeiertage, "pmEditFeiertageFest", "nur feste Feiertage");
    pmEditFeiertageBeweglich =
        eintrag(pmEditFeiertage, "pmEditFeiertageBeweglich", "nur bewegliche Feiertage");
    auto *feiertagFilter = new QActionGroup(this);
    for (QAction *a : {pmEditFeiertageAlle, pmEditFeiertageFest, pmEditFeiertageBeweglich}) {
        a->setCheckable(true);
        feiertagFilter->addAction(a);
    }
    pmEditFeiertageAlle->setChecked(true);
    pmEditFeiertage->addSeparator();
    pmEditFeiertageErmitteln = pmEditFeiertage->addMenu(TranslateText(QStringLiteral("Ermitteln")));
    pmEditFeiertageErmitteln->setObjectName(QStringLiteral("pmEditFeiertageErmitteln"));
    pmEditFeiertageErmittelnAlle = eintrag(pmEditFeiertageErmitteln, "pmEditFeiertageErmittelnAlle",
                                           "Alle Feiertage ermitteln");
    pmEditFeiertageErmittelnFest = eintrag(pmEditFeiertageErmitteln, "pmEditFeiertageErmittelnFest",
                                           "nur feste Feiertage ermitteln");
    pmEditFeiertageErmittelnBeweglich =
        eintrag(pmEditFeiertageErmitteln, "pmEditFeiertageErmittelnBeweglich",
                "nur bewegliche Feiertage ermitteln");
    // These tags start at 0 and match the values of Filter(): 0 for both kinds, 1 for fixed and 2
    // for movable. The handler passes the tag on as the list filter too.
    tag = 0;
    for (QAction *a : {pmEditFeiertageErmittelnAlle, pmEditFeiertageErmittelnFest,
                       pmEditFeiertageErmittelnBeweglich}) {
        a->setData(tag++);
        connect(a, &QAction::triggered, this,
                [this, a] { pmEditFeiertageErmittelnAlleClick(a->data().toInt()); });
    }

    pmEditFeiertagBez = new QMenu(this);
    pmEditFeiertagBez->setObjectName(QStringLiteral("pmEditFeiertagBez"));
    pmEditFeiertagBezNeu = eintrag(pmEditFeiertagBez, "pmEditFeiertagBezNeu", "&Neue Bezeichnung");
    pmEditFeiertagBezLoeschen = eintrag(pmEditFeiertagBez, "pmEditFeiertagBezLoeschen", "Löschen");

    // Events.
    connect(tvDaten, &QTreeWidget::currentItemChanged, this, [this] { tvDatenChange(); });
    connect(lvDaten, &QTreeWidget::itemDoubleClicked, this, [this] { lvDatenDblClick(); });
    // Clearing and refilling the list also changes the current row. The guard keeps that from
    // reading a name record in the middle of fillNames, which calls showName itself at the end.
    connect(lbFeiertagBez, &QListWidget::currentRowChanged, this, [this] {
        if (!m_laden)
            lbFeiertagBezClick();
    });
    connect(bbNeu, &QPushButton::clicked, this, [this] { pmEditRegionNeuClick(); });
    connect(bbSpeichern, &QPushButton::clicked, this, [this] { bbSpeichernClick(); });
    connect(bbAbbruch, &QPushButton::clicked, this, [this] { bbAbbruchClick(); });
    connect(bbLoeschen, &QPushButton::clicked, this, [this] { bbLoeschenClick(); });
    connect(pmEditRegionNeu, &QAction::triggered, this, [this] { pmEditRegionNeuClick(); });
    connect(pmEditRegionJahrNeu, &QAction::triggered, this, [this] { pmEditRegionJahrNeuClick(); });
    connect(pmEditRegionLoeschen, &QAction::triggered, this,
            [this] { pmEditRegionLoeschenClick(); });
    connect(pmEditRegionAlle, &QAction::triggered, this, [this] { pmEditRegionAlleClick(); });
    connect(pmEditRegionAktiv, &QAction::triggered, this, [this] { pmEditRegionAktivClick(); });
    connect(pmEditRegionInaktiv, &QAction::triggered, this, [this] { pmEditRegionInaktivClick(); });
    connect(pmUpdateRegion, &QAction::triggered, this, [this] { pmUpdateRegionClick(); });
    connect(pmEditFeiertageAlle, &QAction::triggered, this, [this] { pmEditFeiertageAlleClick(); });
    connect(pmEditFeiertageFest, &QAction::triggered, this, [this] { pmEditFeiertageFestClick(); });
    connect(pmEditFeiertageBeweglich, &QAction::triggered, this,
            [this] { pmEditFeiertageBeweglichClick(); });
    // The names menu shares its two handlers with the region menu and with the new button. The
    // handlers ask AufNamen() which tab is in front and act on that half of the window.
    connect(pmEditFeiertagBezNeu, &QAction::triggered, this, [this] { pmEditRegionNeuClick(); });
    connect(pmEditFeiertagBezLoeschen, &QAction::triggered, this,
            [this] { pmEditRegionLoeschenClick(); });
    // The entries are enabled for the current node, so they have to be set before the menu opens.
    connect(tvDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmEditRegionPopup();
        pmEditRegion->popup(tvDaten->viewport()->mapToGlobal(p));
    });
    connect(lvDaten, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmEditFeiertagePopup();
        pmEditFeiertage->popup(lvDaten->viewport()->mapToGlobal(p));
    });
    connect(lbFeiertagBez, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        pmEditFeiertagBezPopup();
        pmEditFeiertagBez->popup(lbFeiertagBez->viewport()->mapToGlobal(p));
    });
    // textEdited and clicked report user input only, unlike textChanged and toggled. Filling the
    // form from a record therefore does not switch the window into its editing state.
    connect(edRegionKuerzel, &QLineEdit::textEdited, this, [this] { edRegionKuerzelChange(); });
    connect(edRegionBezeichnung, &QLineEdit::textEdited, this, [this] { edRegionKuerzelChange(); });
    connect(cbKZAktiv, &QCheckBox::clicked, this, [this] { edRegionKuerzelChange(); });
    connect(edFeiertagBez, &QLineEdit::textEdited, this, [this] { edFeiertagBezChange(); });
    // The new button serves both tabs, so its state is worked out again on a change of tab. On the
    // names tab it depends on the mode, on the other one tvDatenChange decides from the selected
    // node.
    connect(pcDaten, &QTabWidget::currentChanged, this, [this] {
        if (AufNamen())
            bbNeu->setEnabled(Bearbeitungsmodus == 0);
        else
            tvDatenChange();
    });
    Bearbeitungsmodus = 0;
}

TfoFeiertageUebersicht::~TfoFeiertageUebersicht() = default;

// Created on first use and then kept, so opening the window costs nothing until data is needed.
// Regionen() and Namen() follow the same pattern.
HolidayManager &TfoFeiertageUebersicht::Manager()
{
    if (!m_manager)
        m_manager = std::make_unique<HolidayManager>(m_connection);
    return *m_manager;
}

// This table object holds one current record: set ID, call ReadSatz, check the error code, then
// read Rec. The next read replaces the contents, so values have to be copied out before that.
tuRegion &TfoFeiertageUebersicht::Regionen()
{
    if (!m_regionen)
        m_regionen = std::make_unique<tuRegion>(m_connection);
    return *m_regionen;
}

tuRegionFeiertageBez &TfoFeiertageUebersicht::Namen()
{
    if (!m_namen)
        m_namen = std::make_unique<tuRegionFeiertageBez>(m_connection);
    return *m_namen;
}

void TfoFeiertageUebersicht::SetStatus(int index, const QString &text)
{
    if (index == 3)
        m_panel3->setText(text);
    else
        SetStatusText(text, index);
}

QString TfoFeiertageUebersicht::Statuspanel(int index) const
{
    return index == 3 ? m_panel3->text() : StatusText(index);
}

// Tells which half of the window the shared buttons and handlers work on. It compares the page
// itself, so it does not depend on the order of the tabs.
bool TfoFeiertageUebersicht::AufNamen() const
{
    return pcDaten->currentWidget() == tsFeiertagBez;
}

// The tree, the first page and the names are filled before the base class runs the window.
int TfoFeiertageUebersicht::Execute()
{
    Aktualisieren();
    return TfoVANCustomSub::Execute();
}

void TfoFeiertageUebersicht::FormShow()
{
    TfoVANCustomSub::FormShow();
    // The filter marks are reset on the first show only. A later show keeps what the user has
    // chosen since.
    if (m_showDone)
        return;
    m_showDone = true;
    // Only the marks and the status texts of the first filters; nothing is listed again.
    pmEditFeiertageAlle->setChecked(true);
    SetStatus(2, OhneKaufmannsUnd(pmEditFeiertageAlle->text()));
    pmEditRegionAlle->setChecked(true);
    SetStatus(1, pmEditRegionAlle->text());
}

// Reads everything again and moves to the first region, or to the root when there is none. The
// previous selection is not kept; chooseRegion is the way to return to a certain region after a
// rebuild.
void TfoFeiertageUebersicht::Aktualisieren()
{
    SetStatus(3, QString());
    buildTree();
    QTreeWidgetItem *erster = m_root->childCount() > 0 ? m_root->child(0) : m_root;
    tvDaten->setCurrentItem(erster);
    // Setting the current item sends a signal only if the item really changes. The direct call
    // makes sure that the page is loaded in either case.
    tvDatenChange();
    Statistik();
    fillNames(0);
}

// Leaves the new button disabled even for the root node, so a caller that wants it has to run
// tvDatenChange afterwards, which enables it there.
void TfoFeiertageUebersicht::KnoepfeNormal()
{
    bbNeu->setEnabled(false);
    bbSpeichern->setEnabled(false);
    bbSpeichern->show();
    bbLoeschen->hide();
    bbAbbruch->setEnabled(false);
    tvDaten->setEnabled(true);
    lvDaten->setEnabled(true);
}

// Rebuilds the tree for the marked region filter and discards the old items, so node pointers held
// from before are invalid afterwards. No node is selected here; Aktualisieren and chooseRegion do
// that as a second step.
void TfoFeiertageUebersicht::buildTree()
{
    KnoepfeNormal();
    // Blocking the signals stops the tree's own notifications. m_laden also stops tvDatenChange
    // when it is reached another way, for example by a change of tab while messages are processed
    // in the loop.
    m_laden = true;
    tvDaten->blockSignals(true);
    tvDaten->clear();
    m_root = new QTreeWidgetItem(tvDaten, {TranslateText(QStringLiteral("Region"))});
    m_root->setData(0, ObjRolle, QVariant());
    lvDaten->clear();
    // Lower and upper bound of the active flag: 0 to 1 takes every region, 1 to 1 the active ones
    // and 0 to 0 the inactive ones.
    int von = 0, bis = 1;
    if (pmEditRegionAktiv->isChecked())
        von = 1;
    else if (pmEditRegionInaktiv->isChecked())
        bis = 0;
    Nachrichten nachrichten;
    for (const HolidayManager::Region &r : Manager().Baum(GetLanguageNumber(), von, bis)) {
        auto *region = new QTreeWidgetItem(m_root, {r.Kuerzel});
        // Year 0 marks the region node itself; its children repeat the region ID with a real year.
        // Code elsewhere tells the two levels apart by this year alone.
        region->setData(0, ObjRolle, QVariant::fromValue(TObjRegion{r.ID, 0}));
        for (int jahr : r.Jahre) {
            auto *knoten = new QTreeWidgetItem(region, {QString::number(jahr)});
            knoten->setData(0, ObjRolle, QVariant::fromValue(TObjRegion{r.ID, jahr}));
        }
        nachrichten.Pruefen();
    }
    if (m_root->childCount() > 0)
        tvDaten->expandAll();
    tvDaten->blockSignals(false);
    m_laden = false;
    Bearbeitungsmodus = 0;
    Statistik();
}

// Counts tree nodes, not database rows, so the figures follow the region filter. A year is counted
// once per region: two regions with 3 and 2 years give 2 regions and 5 years, even if the years
// are the same.
void TfoFeiertageUebersicht::Statistik()
{
    int regionen = 0, jahre = 0;
    // The root exists only after the first buildTree; until then both figures are 0.
    if (m_root) {
        regionen = m_root->childCount();
        for (int i = 0; i < regionen; ++i)
            jahre += m_root->child(i)->childCount();
    }
    stAnzRegion->setText(QString::asprintf("%d ", regionen));
    stAnzJahre->setText(QString::asprintf("%d ", jahre));
}

// Gives the key of a node, or an empty key with ID 0 and year 0 for no node and for the root.
// Callers can therefore test the ID or the year without checking the pointer first.
TObjRegion TfoFeiertageUebersicht::Knoten(const QTreeWidgetItem *item) const
{
    if (!item || item == m_root)
        return {};
    return item->data(0, ObjRolle).value<TObjRegion>();
}

// Gives 0 unless a year node is selected; callers use that as the sign for "no year".
int TfoFeiertageUebersicht::GewaehltesJahr() const
{
    return Knoten(tvDaten->currentItem()).Jahr;
}

// Brings the right-hand side in line with the selected node. It is also called directly to reload
// a page, and because showRegion reads the record again, unsaved input in the region form is lost.
void TfoFeiertageUebersicht::tvDatenChange()
{
    if (m_laden)
        return;
    QTreeWidgetItem *item = tvDaten->currentItem();
    if (!item || item == m_root) {
        pcRegion->setCurrentWidget(tsStatistik);
        Statistik();
        // A new region can be started from the root only, so the button is switched off for region
        // and year nodes below.
        bbNeu->setEnabled(true);
        return;
    }
    const TObjRegion knoten = Knoten(item);
    // This has to come before the list: showRegion sets m_regionID, and ListeFeiertage takes the
    // region from there and not from a parameter.
    showRegion(knoten.ID);
    bbNeu->setEnabled(false);
    if (knoten.Jahr == 0) {
        pcRegion->setCurrentWidget(tsRegion);
    } else {
        pcRegion->setCurrentWidget(tsFeiertage);
        ListeFeiertage(0, knoten.Jahr);
    }
}

// Loads a region into the form and into the header of the holiday page. The fields and m_regionID
// change only after a successful read, and the mode returns to 0 in either case.
void TfoFeiertageUebersicht::showRegion(int id)
{
    SetStatus(3, QString());
    tuRegion &r = Regionen();
    r.ID = id;
    r.ReadSatz();
    if (r.GetFehlercode() == 0) {
        m_laden = true;
        m_regionID = id;
        edRegionKuerzel->setText(r.Rec.Region);
        // The code of a stored region cannot be edited; only pmEditRegionNeuClick unlocks the
        // field for a new one.
        edRegionKuerzel->setReadOnly(true);
        edRegionBezeichnung->setText(r.Rec.RegionBez);
        cbKZAktiv->setChecked(r.Rec.Aktiv == 1);
        ShowHolidayStamps(m_stempel, r.Rec.ErfDatum, r.Rec.ErfBenutzer, r.Rec.UpdDatum,
                          r.Rec.UpdBenutzer);
        edRegion->setText(r.Rec.Region);
        edRegionBez->setText(r.Rec.RegionBez);
        m_laden = false;
    }
    Bearbeitungsmodus = 0;
}

int TfoFeiertageUebersicht::Filter() const
{
    if (pmEditFeiertageFest->isChecked())
        return 1;
    if (pmEditFeiertageBeweglich->isChecked())
        return 2;
    return 0;
}

// Lists the holidays of the loaded region for a year. filter takes the values of Filter().
// auswahlID names the holiday to select again; with 0, or an ID that is not in the list, the first
// row is selected.
void TfoFeiertageUebersicht::ListeFeiertage(int filter, int jahr, int auswahlID)
{
    lvDaten->clear();
    SetStatus(3, QString());
    Nachrichten nachrichten;
    int auswahl = 0, i = 0;
    for (const HolidayManager::Zeile &z :
         Manager().Feiertage(m_regionID, jahr, filter, GetLanguageNumber())) {
        auto *item =
            new QTreeWidgetItem(lvDaten, {z.Wochentag, z.Datum, z.Bezeichnung, z.Typ, z.Aktiv});
        for (int spalte : {1, 3, 4})
            item->setTextAlignment(spalte, Qt::AlignCenter);
        // The year stored here is that of the record, not the one being listed. It is 0 for a
        // fixed holiday, and pmEditFeiertageNeuClick relies on that.
        item->setData(0, ObjRolle,
                      QVariant::fromValue(TObjFeiertage{z.ID, z.Jahr, z.Monat, z.Tag}));
        // Remembers the row number, not the item: if the wanted ID comes third, auswahl becomes 2.
        if (auswahlID != 0 && z.ID == auswahlID)
            auswahl = i;
        ++i;
        nachrichten.Pruefen();
    }
    if (lvDaten->topLevelItemCount() > 0)
        lvDaten->setCurrentItem(lvDaten->topLevelItem(auswahl));
    // The count is shown only while a year node is selected. Otherwise panel 3 stays empty, as
    // cleared at the start.
    if (GewaehltesJahr() > 0)
        SetStatus(3, QString::asprintf("%d ", lvDaten->topLevelItemCount()) +
                         TranslateText(QStringLiteral("Feiertage")));
}

void TfoFeiertageUebersicht::pmEditFeiertageAlleClick()
{
    // Checking the action again changes nothing after a menu click, but keeps mark, status text
    // and list in step when the method is called directly.
    pmEditFeiertageAlle->setChecked(true);
    SetStatus(2, OhneKaufmannsUnd(pmEditFeiertageAlle->text()));
    ListeFeiertage(0, GewaehltesJahr());
}

void TfoFeiertageUebersicht::pmEditFeiertageFestClick()
{
    pmEditFeiertageFest->setChecked(true);
    SetStatus(2, OhneKaufmannsUnd(pmEditFeiertageFest->text()));
    ListeFeiertage(1, GewaehltesJahr());
}

void TfoFeiertageUebersicht::pmEditFeiertageBeweglichClick()
{
    pmEditFeiertageBeweglich->setChecked(true);
    SetStatus(2, OhneKaufmannsUnd(pmEditFeiertageBeweglich->text()));
    ListeFeiertage(2, GewaehltesJahr());
}

void TfoFeiertageUebersicht::pmEditRegionAlleClick()
{
    // The mark has to be set before buildTree, which reads its filter from the menu and takes no
    // parameter.
    pmEditRegionAlle->setChecked(true);
    SetStatus(1, pmEditRegionAlle->text());
    buildTree();
}

void TfoFeiertageUebersicht::pmEditRegionAktivClick()
{
    pmEditRegionAktiv->setChecked(true);
    SetStatus(1, pmEditRegionAktiv->text());
    buildTree();
}

void TfoFeiertageUebersicht::pmEditRegionInaktivClick()
{
    pmEditRegionInaktiv->setChecked(true);
    SetStatus(1, pmEditRegionInaktiv->text());
    buildTree();
}

void TfoFeiertageUebersicht::pmUpdateRegionClick()
{
    Aktualisieren();
}

// Fits the menu to the current node: new region and the filters for the root, a new year for a
// region node only. Deleting works on region and year nodes and also needs a sufficient user
// level.
void TfoFeiertageUebersicht::pmEditRegionPopup()
{
    QTreeWidgetItem *item = tvDaten->currentItem();
    const bool wurzel = !item || item == m_root;
    const TObjRegion knoten = Knoten(item);
    pmEditRegionNeu->setEnabled(wurzel);
    pmEditRegionJahrNeu->setVisible(!wurzel && knoten.Jahr == 0);
    pmEditRegionLoeschen->setEnabled(!wurzel && HolidayManager::DarfBearbeiten(RecBenutzer.Stufe));
    for (QAction *a : {pmEditRegionAlle, pmEditRegionAktiv, pmEditRegionInaktiv})
        a->setVisible(wurzel);
}

void TfoFeiertageUebersicht::pmEditFeiertagePopup()
{
    // Changing, copying and deleting need a row. New and the submenu for determining holidays stay
    // usable with an empty list, since they are the ways to fill it.
    const bool eintraege = lvDaten->topLevelItemCount() > 0;
    for (QAction *a : {pmEditFeiertageAendern, pmEditFeiertageKopieren, pmEditFeiertageLoeschen})
        a->setEnabled(eintraege);
    for (QAction *a : {pmEditFeiertageAlle, pmEditFeiertageFest, pmEditFeiertageBeweglich})
        a->setVisible(eintraege);
}

void TfoFeiertageUebersicht::pmEditFeiertagBezPopup()
{
    pmEditFeiertagBezLoeschen->setEnabled(lbFeiertagBez->count() > 0);
}

void TfoFeiertageUebersicht::lvDatenDblClick()
{
    // A double click acts like the change entry of the menu, which has tag 2.
    if (lvDaten->currentItem())
        pmEditFeiertageNeuClick(2);
}

// Runs the edit dialog for new, change, copy or delete and lists the holidays again if it was
// accepted. Cancelling leaves the list and its selection untouched.
void TfoFeiertageUebersicht::pmEditFeiertageNeuClick(int tag)
{
    // The region ID is 0 while a new region has not been saved yet, so there is nothing a holiday
    // could belong to.
    if (m_regionID == 0)
        return;
    const QTreeWidgetItem *item = lvDaten->currentItem();
    const TObjFeiertage gewaehlt =
        item ? item->data(0, ObjRolle).value<TObjFeiertage>() : TObjFeiertage{};
    // Only a new holiday can do without a selected row.
    if (tag != 1 && gewaehlt.ID == 0)
        return;
    const QDate heute = QDate::currentDate();
    // A new holiday starts with today's year and month, even if another year is selected in the
    // tree. The other modes take both from the selected row, which gives year 0 for a fixed
    // holiday.
    const int jahr = tag != 1 && item ? gewaehlt.Jahr : heute.year();
    const int monat = tag != 1 && item ? gewaehlt.Monat : heute.month();
    TfoEditFeiertage dialog(session(), this, m_connection);
    dialog.LoadFormState(true);
    dialog.SetRegionID(m_regionID);
    dialog.SetRegion(edRegion->text());
    dialog.SetRegionBez(edRegionBez->text());
    dialog.SetJahr(jahr);
    dialog.SetMonat(monat);
    // Indexed by tag. Entry 0 only fills the place before tag 1, and a tag outside 1 to 4 is
    // treated as new.
    const std::uint8_t modi[] = {smNew, smNew, smEdit, smCopy, smDelete};
    dialog.SetModus(modi[tag >= 1 && tag <= 4 ? tag : 1]);
    if (dialog.Execute(tag == 1 ? 0 : gewaehlt.ID) != QDialog::Accepted)
        return;
    // A fixed holiday (year 0) is listed again under the selected year.
    const int liste = jahr == 0 || tag == 1 ? GewaehltesJahr() : jahr;
    // After a change the same row is selected again, after a copy the record whose ID the dialog
    // holds. New and delete pass 0 and so land on the first row.
    const int auswahl = tag == 2 ? gewaehlt.ID : (tag == 3 ? dialog.SatzID : 0);
    // The fallback covers a dialog opened from a region node, where no year is selected. A fixed
    // holiday changed under 2024 has year 0 and is listed under 2024; a new one from a region node
    // has 0 selected and is listed under today's year.
    ListeFeiertage(Filter(), liste > 0 ? liste : jahr, auswahl);
}

// A year is started by entering a first holiday for it; there is no separate input of a year. The
// tree is read again even after a cancelled dialog, which moves the selection to the first region.
void TfoFeiertageUebersicht::pmEditRegionJahrNeuClick()
{
    pcRegion->setCurrentWidget(tsFeiertage);
    pmEditFeiertageNeuClick(1);
    Aktualisieren();
}

void TfoFeiertageUebersicht::pmEditFeiertageErmittelnAlleClick(int tag)
{
    const int jahr = GewaehltesJahr();
    // Determining needs a concrete year, so the call does nothing on a region node or the root.
    if (m_regionID == 0 || jahr <= 0)
        return;
    // The tag also serves as the list filter, so afterwards just the kind of holiday that was
    // determined is shown. If the call fails, the list stays as it was.
    if (Manager().determine(tag, GetLanguageNumber(), jahr, m_regionID))
        ListeFeiertage(tag, jahr);
}

// Reads the names again and selects the given row as nearly as possible. Callers may pass an old
// row number: after deleting the last of five names, position 4 is clamped to 3, and -1 for no row
// becomes 0.
void TfoFeiertageUebersicht::fillNames(int position)
{
    m_laden = true;
    lbFeiertagBez->clear();
    Nachrichten nachrichten;
    for (const HolidayManager::Name &n : Manager().Namen(GetLanguageNumber())) {
        const TObjFeiertageBez obj{n.ID, n.Bez};
        auto *eintrag = new QListWidgetItem(obj.Bez, lbFeiertagBez);
        eintrag->setData(ObjRolle, QVariant::fromValue(obj));
        nachrichten.Pruefen();
    }
    // With an empty list the upper bound would be -1, below the lower one, and std::clamp is
    // undefined for that.
    if (lbFeiertagBez->count() > 0)
        lbFeiertagBez->setCurrentRow(std::clamp(position, 0, lbFeiertagBez->count() - 1));
    m_laden = false;
    // Called directly because the row change above was silenced. It also clears the field when the
    // list is empty.
    showName();
}

// Starts from "no name" and fills in ID and text only after a successful read. An empty list or a
// failed read thus leaves m_nameID at 0 and the field blank.
void TfoFeiertageUebersicht::showName()
{
    m_laden = true;
    m_nameID = 0;
    edFeiertagBez->clear();
    if (const QListWidgetItem *eintrag = lbFeiertagBez->currentItem()) {
        tuRegionFeiertageBez &namen = Namen();
        namen.ID = eintrag->data(ObjRolle).value<TObjFeiertageBez>().ID;
        namen.ReadSatz();
        if (namen.GetFehlercode() == 0) {
            m_nameID = namen.ID;
            edFeiertagBez->setText(namen.Rec.Bez);
        }
    }
    m_laden = false;
    Bearbeitungsmodus = 0;
}

void TfoFeiertageUebersicht::lbFeiertagBezClick()
{
    showName();
}

// Prepares an empty record on the tab in front; nothing is stored until save. Save and cancel are
// not enabled here but by the first edit, through the change handlers.
void TfoFeiertageUebersicht::pmEditRegionNeuClick()
{
    if (!AufNamen()) {
        m_laden = true;
        // ID 0 marks the region as not yet stored. Until it is saved, it also blocks the holiday
        // dialog and the determining of holidays.
        m_regionID = 0;
        edRegionKuerzel->setReadOnly(false);
        edRegionKuerzel->setText(TranslateText(QStringLiteral("Feiertage")).toUpper().left(10));
        edRegionBezeichnung->setText(TranslateText(QStringLiteral("Feiertage in")));
        cbKZAktiv->setChecked(true);
        // The creation stamp is preset with the current time and user. The change stamp gets 0 and
        // an empty name because there has been no change yet.
        ShowHolidayStamps(m_stempel, Now(), RecBenutzer.Benutzer, 0, QString());
        m_laden = false;
        pcRegion->setCurrentWidget(tsRegion);
        // The other tab is locked so that the shared buttons keep referring to the record being
        // entered. The names branch does the same with the region tab, and save or cancel unlocks
        // it.
        tsFeiertagBez->setEnabled(false);
        bbNeu->setEnabled(false);
        gbRegion->setEnabled(true);
        FocusControl(edRegionKuerzel);
    } else {
        bbNeu->setEnabled(false);
        tsRegionJahr->setEnabled(false);
        m_nameID = 0;
        m_laden = true;
        edFeiertagBez->clear();
        m_laden = false;
        FocusControl(edFeiertagBez);
    }
    Bearbeitungsmodus = 1;
}

// The first edit opens the way to save or cancel and locks the tree, since selecting another node
// would reload the form over the input. The mode is left alone: 0 with a loaded ID means a change,
// 1 a new region.
void TfoFeiertageUebersicht::edRegionKuerzelChange()
{
    if (m_laden)
        return;
    bbSpeichern->setEnabled(true);
    bbAbbruch->setEnabled(true);
    tvDaten->setEnabled(false);
}

void TfoFeiertageUebersicht::edFeiertagBezChange()
{
    if (m_laden)
        return;
    bbNeu->setEnabled(false);
    bbSpeichern->setEnabled(true);
    bbAbbruch->setEnabled(true);
    // Moving to another row would load that name over the input, so the list stays locked until
    // save or cancel.
    lbFeiertagBez->setEnabled(false);
}

// Used before saving and before deleting; the mode passed to check tells it which of the two is
// meant. Old messages are cleared first, and new ones are attached to the one field checked on
// this tab, the region code or the name.
bool TfoFeiertageUebersicht::CheckPlausibilitaet()
{
    ClearFehler();
    const bool namen = AufNamen();
    QLineEdit *feld = namen ? edFeiertagBez : edRegionKuerzel;
    for (const QString &fehler :
         Manager().check(namen, Bearbeitungsmodus, feld->text(), GetLanguageNumber()))
        AddFehler(fehler, feld);
    return KeineFehler();
}

// Selects a region by its code after buildTree, and below it the year if jahr is above 0. If the
// code is not in the tree, for example because the filter hides the region, the selection stays as
// it is.
void TfoFeiertageUebersicht::chooseRegion(const QString &kuerzel, int jahr)
{
    for (int i = 0; i < m_root->childCount(); ++i) {
        QTreeWidgetItem *region = m_root->child(i);
        if (region->text(0) != kuerzel)
            continue;
        QTreeWidgetItem *ziel = region;
        if (jahr > 0) {
            const TObjRegion obj = Knoten(region);
            ziel = nullptr;
            for (int j = 0; j < region->childCount() && !ziel; ++j)
                if (Knoten(region->child(j)).Jahr == jahr)
                    ziel = region->child(j);
            // A region that was just created has no years yet. A node for the wanted year is added
            // to the tree only, not to the database, so that holidays can be entered there at
            // once. The next buildTree discards it again unless the data then contain that year.
            if (!ziel) {
                ziel = new QTreeWidgetItem(region, {QString::number(jahr)});
                ziel->setData(0, ObjRolle, QVariant::fromValue(TObjRegion{obj.ID, jahr}));
            }
            region->setExpanded(true);
        }
        tvDaten->setCurrentItem(ziel);
        tvDatenChange();
        return;
    }
}

// Checks, stores and then reads the saved half of the window again. If the check or the save
// fails, it returns early and leaves the input, the locks and the mode in place, so the user can
// correct and retry.
void TfoFeiertageUebersicht::bbSpeichernClick()
{
    if (!CheckPlausibilitaet())
        return;
    if (!AufNamen()) {
        int id = m_regionID;
        // Settled before the save and the rebuild, because chooseRegion ends in showRegion, which
        // sets m_regionID and resets the mode.
        const bool neu = id == 0 || Bearbeitungsmodus == 1;
        // The upper-case form is what gets stored and what the tree shows, so chooseRegion has to
        // search for exactly this text.
        const QString kuerzel = edRegionKuerzel->text().toUpper().left(10);
        if (!Manager().saveRegion(id, Bearbeitungsmodus, GetLanguageNumber(), kuerzel,
                                  edRegionBezeichnung->text(), cbKZAktiv->isChecked(),
                                  RecBenutzer.Benutzer))
            return; // the window stays in its editing state
        bbSpeichern->setEnabled(false);
        bbAbbruch->setEnabled(false);
        tsFeiertagBez->setEnabled(true);
        tvDaten->setEnabled(true);
        buildTree();
        // A new region opens at the current year, ready for its holidays; a changed one passes 0
        // and opens at its own node.
        chooseRegion(kuerzel, neu ? QDate::currentDate().year() : 0);
        Statistik();
    } else {
        int id = m_nameID;
        const bool neu = id == 0 || Bearbeitungsmodus == 1;
        // The row is read before fillNames clears the list. A changed name keeps its row number,
        // while after a new one the first row is selected.
        const int position = neu ? 0 : lbFeiertagBez->currentRow();
        if (!Manager().saveName(id, Bearbeitungsmodus, GetLanguageNumber(), edFeiertagBez->text()))
            return;
        bbNeu->setEnabled(true);
        bbSpeichern->setEnabled(false);
        bbAbbruch->setEnabled(false);
        tsRegionJahr->setEnabled(true);
        lbFeiertagBez->setEnabled(true);
        fillNames(position);
    }
    Bearbeitungsmodus = 0;
}

// Only arms the deletion: the delete button takes the place of save, and lists and fields are
// locked so the chosen record stays put. bbLoeschenClick carries it out, and bbAbbruchClick steps
// back.
void TfoFeiertageUebersicht::pmEditRegionLoeschenClick()
{
    bbNeu->setEnabled(false);
    bbLoeschen->show();
    bbLoeschen->setEnabled(true);
    bbSpeichern->hide();
    bbAbbruch->setEnabled(true);
    if (!AufNamen()) {
        tvDaten->setEnabled(false);
        lvDaten->setEnabled(false);
        gbRegion->setEnabled(false);
    } else {
        lbFeiertagBez->setEnabled(false);
        gbFeiertagBez->setEnabled(false);
    }
    FocusControl(bbLoeschen);
    Bearbeitungsmodus = 3;
}

void TfoFeiertageUebersicht::bbLoeschenClick()
{
    if (!CheckPlausibilitaet())
        return;
    if (!AufNamen()) {
        const TObjRegion knoten = Knoten(tvDaten->currentItem());
        // The user level is checked here as well, not only when the menu opens. ID 0 stands for
        // the root, which cannot be deleted.
        if (knoten.ID == 0 || !HolidayManager::DarfBearbeiten(RecBenutzer.Stufe))
            return;
        // The node decides the extent: a region node, with year 0, deletes the region, and a node
        // such as 2024 deletes only that year of the region.
        const bool ok = knoten.Jahr == 0 ? Manager().deleteRegion(knoten.ID)
                                         : Manager().LoescheJahr(knoten.ID, knoten.Jahr);
        if (!ok)
            return; // stays in delete mode
        KnoepfeNormal();
        gbRegion->setEnabled(true);
        Aktualisieren();
    } else {
        const QListWidgetItem *eintrag = lbFeiertagBez->currentItem();
        if (!eintrag || !Manager().deleteName(eintrag->data(ObjRolle).value<TObjFeiertageBez>().ID))
            return;
        bbSpeichern->show();
        bbSpeichern->setEnabled(false);
        bbLoeschen->hide();
        bbAbbruch->setEnabled(false);
        tsRegionJahr->setEnabled(true);
        lbFeiertagBez->setEnabled(true);
        gbFeiertagBez->setEnabled(true);
        // The row number is taken before the list is cleared, so the name that follows the deleted
        // one moves into the selection.
        fillNames(lbFeiertagBez->currentRow());
    }
    Bearbeitungsmodus = 0;
}

// Leaves new, change or delete without storing anything. The record is read again from the
// database, which overwrites the input, and then the buttons and locks return to viewing.
void TfoFeiertageUebersicht::bbAbbruchClick()
{
    if (!AufNamen()) {
        QTreeWidgetItem *item = tvDaten->currentItem();
        const bool wurzel = !item || item == m_root;
        // A new region is started from the root, which has no record to go back to, so the first
        // region is shown instead. With the root selected in mode 0 there is nothing to reload.
        if (Bearbeitungsmodus != 0 && wurzel) {
            tvDaten->setCurrentItem(m_root->childCount() > 0 ? m_root->child(0) : m_root);
            tvDatenChange();
        } else if (!wurzel) {
            tvDatenChange();
        }
        bbSpeichern->show();
        bbSpeichern->setEnabled(false);
        bbLoeschen->hide();
        bbAbbruch->setEnabled(false);
        tvDaten->setEnabled(true);
        lvDaten->setEnabled(true);
        gbRegion->setEnabled(true);
        tsFeiertagBez->setEnabled(true);
    } else {
        // Reads the selected name again and so drops the typed text. After a cancelled new name,
        // m_nameID points to the selected row once more.
        showName();
        bbSpeichern->show();
        bbSpeichern->setEnabled(false);
        bbLoeschen->hide();
        bbAbbruch->setEnabled(false);
        bbNeu->setEnabled(true);
        tsRegionJahr->setEnabled(true);
        lbFeiertagBez->setEnabled(true);
        gbFeiertagBez->setEnabled(true);
    }
    Bearbeitungsmodus = 0;
}

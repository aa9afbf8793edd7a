/*
 * Lets the user choose ranges, runs the extended calibration search on them, and shows the hits as
 * a tree with details that can be printed. Init() fills the range boxes once; after that a changed
 * criterion leads to veraltet(), which marks the result as out of date. bbAuswahlClick() checks
 * the criteria and calls suche(), which runs m_suche and builds the tree through baueBaum(). The
 * selected tree node then decides what knotenGewaehlt() lists and what bbDruckClick() prints. The
 * tree items carry plain pointers to hits owned by m_suche, so the tree has to be emptied before a
 * new run.
 */
#include "fo_RechercheKalibrierungsdatenHALDOR.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "driver_selection_box.h"
#include "fo_Drucken.h"
#include "fo_RechercheKalibrierungsdatenHALDOR_logic.h"
#include "fo_RechercheKalibrierungsdaten_logic.h"
#include "panel_buttons.h"
#include "printtype.h"
#include "qr_AbsBasis.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_NationTexte.h"
#include "vehicle_selection_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Colours go into the style sheet by name: cyan and blue give "background:#00ffff;color:#0000ff;".
// veraltet() takes this back with an empty style sheet.
void farbe(QLabel *panel, const QColor &hinten, const QColor &vorn, const QString &text)
{
    panel->setStyleSheet(QStringLiteral("background:%1;color:%2;").arg(hinten.name(), vorn.name()));
    panel->setText(text);
}

} // namespace

// Builds the widgets and connects them, but reads nothing from the database; the range boxes and
// the sort box stay empty until Init().
TfoRechercheKalibrierungsdatenHALDOR::TfoRechercheKalibrierungsdatenHALDOR(
    const WindowSession &session, THvbConnection *connection, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection),
      m_suche(std::make_unique<ErwKalibrierungSuche>(connection))
{
    setObjectName(QStringLiteral("foRechercheKalibrierungsdatenHALDOR"));
    setWindowTitle(Tr("DRO|VANA Erweiterte Recherche Kalibrierungsdaten [03025]"));
    setMinimumSize(612, 540);
    auto *layout = new QVBoxLayout(paDaten);
    rcDaten = new QTabWidget(paDaten);
    rcDaten->setObjectName(QStringLiteral("rcDaten"));
    layout->addWidget(rcDaten, 1);
    auto *rsAuswahl = new QWidget(rcDaten);
    rsAuswahl->setObjectName(QStringLiteral("rsAuswahl"));
    rcDaten->addTab(rsAuswahl, Tr("Auswahl"));
    auto *al = new QVBoxLayout(rsAuswahl);
    gbAuswahl = new QGroupBox(Tr("Auswahl"), rsAuswahl);
    gbAuswahl->setObjectName(QStringLiteral("gbAuswahl"));
    al->addWidget(gbAuswahl);
    auto *grid = new QGridLayout(gbAuswahl);
    // kriterium() fetches the grid through gbAuswahl->layout(), so the grid must exist before this
    // first call. The row numbers continue below with the date in row 5.
    m_name = kriterium(gbAuswahl, 0, "Name", "Name");
    m_kartenNr = kriterium(gbAuswahl, 1, "KartenNr", "Kartennummer");
    m_regNr = kriterium(gbAuswahl, 2, "RegNr", "Kennzeichen");
    m_vin = kriterium(gbAuswahl, 3, "VIN", "FE-Kennung");
    m_matchcode = kriterium(gbAuswahl, 4, "Matchcode", "Suchfeld");
    cbDatum = new QCheckBox(Tr("Datum"), gbAuswahl);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new TDatumEdit(gbAuswahl);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new TDatumEdit(gbAuswahl);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    grid->addWidget(cbDatum, 5, 0);
    grid->addWidget(edDatumVon, 5, 1);
    grid->addWidget(edDatumBis, 5, 4);
    grid->addWidget(new QLabel(Tr("Sortierung"), gbAuswahl), 6, 0);
    cbSortierung = new QComboBox(gbAuswahl);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    grid->addWidget(cbSortierung, 6, 1);
    grid->addWidget(new QLabel(Tr("Drucken"), gbAuswahl), 7, 0);
    rbOptionVIN = new QRadioButton(Tr("FE-Kennung"), gbAuswahl);
    rbOptionVIN->setObjectName(QStringLiteral("rbOptionVIN"));
    rbOptionVIN->setChecked(true);
    rbOptionMatchcode = new QRadioButton(Tr("Suchfeld"), gbAuswahl);
    rbOptionMatchcode->setObjectName(QStringLiteral("rbOptionMatchcode"));
    KeepPerUser({cbDatum, edDatumVon, edDatumBis, cbSortierung, rbOptionVIN, rbOptionMatchcode});
    grid->addWidget(rbOptionVIN, 7, 1);
    grid->addWidget(rbOptionMatchcode, 7, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    paStatus = new QLabel(rsAuswahl);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    paStatus->setMinimumHeight(24);
    al->addWidget(paStatus);
    pbFortschritt = new QProgressBar(rsAuswahl);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    al->addWidget(pbFortschritt);
    al->addStretch(1);

    auto *rsDaten = new QWidget(rcDaten);
    rsDaten->setObjectName(QStringLiteral("rsDaten"));
    rcDaten->addTab(rsDaten, Tr("Daten"));
    auto *dl = new QHBoxLayout(rsDaten);
    auto *baumSeite = new QVBoxLayout;
    dl->addLayout(baumSeite);
    auto *baumKnoepfe = new QHBoxLayout;
    baumSeite->addLayout(baumKnoepfe);
    const auto baumKnopf = [&](const char *name, const char *text, const char *hinweis) {
        auto *b = new QToolButton(rsDaten);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        b->setToolTip(Tr(hinweis));
        baumKnoepfe->addWidget(b);
        return b;
    };
    sbBaumAuf = baumKnopf("sbBaumAuf", "++", "Alles aufklappen");
    sbBaumZu = baumKnopf("sbBaumZu", "--", "Alles zuklappen");
    sbEbeneAuf = baumKnopf("sbEbeneAuf", "+", "Ebene aufklappen");
    sbEbeneZu = baumKnopf("sbEbeneZu", "-", "Ebene zuklappen");
    baumKnoepfe->addStretch(1);
    tvDaten = new QTreeWidget(rsDaten);
    tvDaten->setObjectName(QStringLiteral("tvDaten"));
    tvDaten->setHeaderHidden(true);
    tvDaten->setMinimumWidth(250);
    // Long holder names scroll instead of being cut.
    tvDaten->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvDaten->header()->setStretchLastSection(false);
    baumSeite->addWidget(tvDaten, 1);
    lvDaten = new QTreeWidget(rsDaten);
    lvDaten->setObjectName(QStringLiteral("lvDaten"));
    lvDaten->setRootIsDecorated(false);
    lvDaten->setHeaderLabels({QString(), Tr("Bereich"), Tr("Daten")});
    lvDaten->setColumnWidth(0, 20);
    lvDaten->setColumnWidth(1, 200);
    lvDaten->setColumnWidth(2, 500);
    dl->addWidget(lvDaten, 1);

    bbAuswahl = new QPushButton(Tr("Auswahl"), SpeedPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAuswahl->setDefault(true);
    bbAbbruch = new QPushButton(Tr("Abbrechen"), SpeedPanel);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    bbDruck = new QPushButton(Tr("Anzeige/Druck"), SpeedPanel);
    bbDruck->setObjectName(QStringLiteral("bbDruck"));
    bbDruck->setEnabled(false);
    InsertPanelButtons(SpeedPanel, {bbAuswahl, bbAbbruch, bbDruck});

    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    connect(bbDruck, &QPushButton::clicked, this, [this] { bbDruckClick(); });
    // This click arrives during a search because m_suche->Abbrechen handles pending events. The
    // arrow cursor is pushed over the wait cursor for the question and popped afterwards. The
    // answer is merely stored; the search stops when it next asks, before the following file.
    connect(bbAbbruch, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_abbrechen = ShowUserMessage(Tr("(137) Verarbeitung wirklich abbrechen?"), mtConfirmation,
                                      {mbYes, mbNo}) == mrYes;
        QApplication::restoreOverrideCursor();
    });
    // Index 1 is the Daten tab. Opening it with an outdated result acts like the Auswahl button,
    // so criteria that fail the check lead back to the first tab.
    connect(rcDaten, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1 && m_veraltet)
            bbAuswahlClick();
    });
    connect(tvDaten, &QTreeWidget::itemSelectionChanged, this, [this] { knotenGewaehlt(); });
    connect(sbBaumAuf, &QToolButton::clicked, tvDaten, &QTreeWidget::expandAll);
    connect(sbBaumZu, &QToolButton::clicked, tvDaten, &QTreeWidget::collapseAll);
    connect(sbEbeneAuf, &QToolButton::clicked, this, [this] {
        if (QTreeWidgetItem *item = tvDaten->currentItem())
            item->setExpanded(true);
    });
    // Closes the whole branch below the node, whereas the "+" button above opens just the node
    // itself.
    connect(sbEbeneZu, &QToolButton::clicked, this, [this] {
        if (QTreeWidgetItem *item = tvDaten->currentItem())
            collapseFully(item);
    });
    // The clicked signal comes from user action and not from setChecked() in code. The two print
    // options also count as criteria here, so switching them calls for a new search before
    // printing.
    for (QAbstractButton *b :
         std::initializer_list<QAbstractButton *>{cbDatum, rbOptionVIN, rbOptionMatchcode})
        connect(b, &QAbstractButton::clicked, this, [this] { veraltet(); });
    for (TDatumEdit *e : {edDatumVon, edDatumBis}) {
        connect(e, &QLineEdit::textChanged, this, [this] { veraltet(); });
        // "Datum" switches its two date edits.
        e->setEnabled(cbDatum->isChecked());
        connect(cbDatum, &QCheckBox::toggled, e, &QWidget::setEnabled);
    }
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { veraltet(); });
    // The search runs in the GUI thread, and this call before each file is where the window
    // repaints and a click on Abbrechen gets through. While one file is being loaded the window
    // does not react.
    m_suche->Abbrechen = [this] {
        QApplication::processEvents();
        return m_abbrechen;
    };
    m_suche->OnDateien = [this](int n) {
        SetStatusText(QStringLiteral("%1 %2").arg(n).arg(Tr("Datensätze selektiert")), 2);
    };
}

TfoRechercheKalibrierungsdatenHALDOR::~TfoRechercheKalibrierungsdatenHALDOR() = default;

// Creates one row of the selection grid: check box, from box, its picker, copy button, to box, its
// picker, in columns 0 to 5. Object names come from name: "VIN" gives cbVIN, cbVINVon, cbVINBis,
// sbVINVon, sbVINBis and sbVINVonBis. Further down, waehle() tells the criteria apart by the same
// name, so renaming one means changing both.
TfoRechercheKalibrierungsdatenHALDOR::Kriterium
TfoRechercheKalibrierungsdatenHALDOR::kriterium(QGroupBox *group, int row, const char *name,
                                                const char *caption)
{
    Kriterium k;
    const QString n = QString::fromLatin1(name);
    k.Box = new QCheckBox(Tr(caption), group);
    k.Box->setObjectName(QStringLiteral("cb") + n);
    k.Von = new QComboBox(group);
    k.Von->setObjectName(QStringLiteral("cb") + n + QStringLiteral("Von"));
    k.Bis = new QComboBox(group);
    k.Bis->setObjectName(QStringLiteral("cb") + n + QStringLiteral("Bis"));
    KeepPerUser({k.Box, k.Von, k.Bis}); // every criterion is kept per user
    k.VonBis = new QToolButton(group);
    k.VonBis->setObjectName(QStringLiteral("sb") + n + QStringLiteral("VonBis"));
    k.VonBis->setText(QStringLiteral(">>"));
    const bool fahrzeug = n == QLatin1String("RegNr") || n == QLatin1String("VIN");
    for (const bool bisKnopf : {false, true}) {
        auto *b = new QToolButton(group);
        b->setObjectName(QStringLiteral("sb") + n +
                         (bisKnopf ? QStringLiteral("Bis") : QStringLiteral("Von")));
        b->setText(QStringLiteral("..."));
        if (fahrzeug)
            b->setToolTip(Tr("Fahrzeuge auswählen"));
        (bisKnopf ? k.PickBis : k.PickVon) = b;
    }
    // The cast is unchecked: group must already have a QGridLayout.
    auto *grid = static_cast<QGridLayout *>(group->layout());
    grid->addWidget(k.Box, row, 0);
    grid->addWidget(k.Von, row, 1);
    grid->addWidget(k.PickVon, row, 2);
    grid->addWidget(k.VonBis, row, 3);
    grid->addWidget(k.Bis, row, 4);
    grid->addWidget(k.PickBis, row, 5);
    QComboBox *von = k.Von, *bis = k.Bis;
    QCheckBox *box = k.Box;
    const std::initializer_list<QWidget *> schalter{von, bis, k.VonBis, k.PickVon, k.PickBis};
    // The widgets are copied into a vector because the lambda lives on in the connection below,
    // while the array behind the initializer list ends with this function.
    const auto enable = [box, widgets = std::vector<QWidget *>(schalter)] {
        for (QWidget *w : widgets)
            w->setEnabled(box->isChecked());
    };
    enable();
    connect(k.Box, &QCheckBox::clicked, this, [this, enable] {
        enable();
        veraltet();
    });
    // Copying the index is enough because fill() gives both boxes the same entries in the same
    // order. veraltet() is called here as well, since an unchanged index emits no signal.
    connect(k.VonBis, &QToolButton::clicked, this, [this, von, bis] {
        bis->setCurrentIndex(von->currentIndex());
        veraltet();
    });
    connect(k.PickVon, &QToolButton::clicked, this, [this, n, von] { waehle(n, von); });
    connect(k.PickBis, &QToolButton::clicked, this, [this, n, bis] { waehle(n, bis); });
    for (QComboBox *c : {von, bis})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { veraltet(); });
    return k;
}

// The target box keeps its entry when there is no picker, when the picker returns no positive ID,
// or when the record cannot be read; in these cases the result is not marked as outdated either.
void TfoRechercheKalibrierungsdatenHALDOR::waehle(const QString &kriterium, QComboBox *ziel)
{
    // Card criteria pick a workshop card, the others a vehicle searched by that column; the box
    // is then positioned on the entry with the picked record's key.
    QVariant schluessel;
    if (kriterium == QLatin1String("Name") || kriterium == QLatin1String("KartenNr")) {
        const auto picker = DriverSelectionBox::WorkshopCardPicker();
        const bool name = kriterium == QLatin1String("Name");
        const int id = picker ? picker(this, name ? QStringLiteral("Nachname")
                                                  : QStringLiteral("Kartennummer"))
                              : 0;
        if (id <= 0)
            return;
        tuKarten karte(m_connection);
        karte.ID = id;
        karte.ReadSatz();
        if (karte.GetFehlercode() != 0)
            return;
        // The key must have the same shape as the item data set in Init(): a list of surname and
        // first name for the Name box, a single string for the others. Otherwise findData() below
        // finds nothing.
        schluessel = name ? QVariant(QStringList{karte.Rec.Nachname, karte.Rec.Vorname})
                          : QVariant(karte.Rec.Kartennummer);
    } else {
        const auto picker = VehicleSelectionBox::DefaultPicker();
        const QString suchfeld = kriterium == QLatin1String("RegNr") ? Tr("Kennzeichen")
                                 : kriterium == QLatin1String("VIN") ? Tr("Fahrzeugkennung")
                                                                     : Tr("Suchfeld");
        const int id = picker ? picker(this, suchfeld) : 0;
        if (id <= 0)
            return;
        tuFahrzeuge fahrzeug(m_connection);
        fahrzeug.ID = id;
        fahrzeug.ReadSatz();
        if (fahrzeug.GetFehlercode() != 0)
            return;
        schluessel = kriterium == QLatin1String("RegNr") ? fahrzeug.Rec.RegNr
                     : kriterium == QLatin1String("VIN") ? fahrzeug.Rec.VIN
                                                         : fahrzeug.Rec.Matchcode;
    }
    // A picked record need not be in the box, which holds just what the access filter let through;
    // findData() then gives -1 and the selection stays. With equal search fields the first entry
    // is taken.
    const int index = ziel->findData(schluessel);
    if (index >= 0)
        ziel->setCurrentIndex(index);
    veraltet();
}

// Children are closed before their parent, so that a node opened again later shows its next level
// closed.
void TfoRechercheKalibrierungsdatenHALDOR::collapseFully(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        collapseFully(item->child(i));
    item->setExpanded(false);
}

// Adds the same entries to both boxes; werte needs at least as many elements as texte. The
// blockers keep the filling from calling veraltet() for index changes, which Init() does once at
// its end. Entries are appended without clearing, which works because Init() runs its body once.
// With no entries the from box has index -1 and auswahl() reads empty strings.
void TfoRechercheKalibrierungsdatenHALDOR::fill(Kriterium &k, const QStringList &texte,
                                                const QList<QVariant> &werte)
{
    const QSignalBlocker b1(k.Von), b2(k.Bis);
    for (int i = 0; i < texte.size(); ++i) {
        k.Von->addItem(texte[i], werte[i]);
        k.Bis->addItem(texte[i], werte[i]);
    }
    k.Von->setCurrentIndex(texte.isEmpty() ? -1 : 0);
}

// Later calls return at once, so the settings and picker lists are those of the first call.
// Without a tenant object the number 0 is used.
void TfoRechercheKalibrierungsdatenHALDOR::Init()
{
    if (m_initialised)
        return;
    m_initialised = true;
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    const TRecEinstellungenAllgemein a =
        tuEinstellungen(m_connection).GetEinstellungenAllgemein(mandant, RecBenutzer.Benutzer);
    m_zeitmodus = a.Ortszeit ? 1 : 0;
    // Without a settings record the mode falls back to 0, which makes the search read the archive
    // files instead of the stored content.
    m_archivmodus = a.Gefunden ? a.Archivierungsziel : 0;
    SetStatusText(m_zeitmodus == 0 ? Tr("Zeiten in UTC-Zeit") : Tr("Zeiten in lokaler Zeit"), 1);
    // The item data 1 and 2 are the values SortKey() distinguishes; auswahl() reads them back, so
    // the captions can change freely.
    cbSortierung->addItem(Tr("nach FE-Kennung"), 1);
    cbSortierung->addItem(Tr("Datum"), 2);
    cbSortierung->setCurrentIndex(0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ErwKalibrierungListen l = loadExtendedCalibrationLists(m_connection, mandant, AccessList);
    QApplication::restoreOverrideCursor();
    QStringList t;
    QList<QVariant> w;
    for (const auto &k : l.Namen) {
        t << (k.Vorname.isEmpty() ? k.Nachname : k.Nachname + QStringLiteral(", ") + k.Vorname);
        // Surname and first name are stored separately because the shown text "Nachname, Vorname"
        // could not be split again with certainty if a name held a comma.
        w << QStringList{k.Nachname, k.Vorname};
    }
    fill(m_name, t, w);
    t.clear();
    w.clear();
    for (const auto &k : l.Kartennummern) {
        t << k.Kartennummer;
        w << k.Kartennummer;
    }
    fill(m_kartenNr, t, w);
    // Fills one vehicle criterion, with art 0 for registration, 1 for VIN and 2 for search field.
    // The shown text may say more than the value: registration "AB 12" with nation text "D" reads
    // "AB 12 (D)", but "AB 12" alone is stored and becomes the end of the range.
    const auto fahrzeuge = [&](Kriterium &k, const std::vector<ErwKalibrierungListen::Fahrzeug> &v,
                               int art) {
        QStringList texte;
        QList<QVariant> werte;
        for (const auto &f : v) {
            const QString land = GetNationText(f.RegLand).trimmed();
            if (art == 0) {
                texte << f.RegNr + QStringLiteral(" (") + land + QLatin1Char(')');
                werte << f.RegNr;
            } else if (art == 1) {
                texte << f.VIN + QStringLiteral("  ") + f.RegNr + QStringLiteral(" (") + land +
                             QLatin1Char(')');
                werte << f.VIN;
            } else {
                texte << f.Matchcode;
                werte << f.Matchcode;
            }
        }
        fill(k, texte, werte);
    };
    fahrzeuge(m_regNr, l.Kennzeichen, 0);
    fahrzeuge(m_vin, l.VINs, 1);
    fahrzeuge(m_matchcode, l.Matchcodes, 2);
    veraltet();
}

int TfoRechercheKalibrierungsdatenHALDOR::Execute()
{
    Init();
    return TfoVANCustomSub::Execute();
}

// Marks the result as outdated without starting a search. The old tree stays visible and can be
// browsed until the next run, but printing is blocked, because the printout would name the new
// criteria beside the old hits.
void TfoRechercheKalibrierungsdatenHALDOR::veraltet()
{
    m_veraltet = true;
    bbDruck->setEnabled(false);
    SetStatusText(QString(), 2);
    paStatus->clear();
    paStatus->setStyleSheet(QString());
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
}

// Copies the ranges even of criteria that are switched off; the search looks at a range only if
// its flag is set. The values come from the item data, not from the shown text.
ErwKalibrierungAuswahl TfoRechercheKalibrierungsdatenHALDOR::auswahl() const
{
    ErwKalibrierungAuswahl a;
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    a.Archivmodus = m_archivmodus;
    a.Name = m_name.Box->isChecked();
    // With no entry selected the list is empty, and value() then gives an empty string where an
    // index access would be out of range.
    const QStringList von = m_name.Von->currentData().toStringList();
    const QStringList bis = m_name.Bis->currentData().toStringList();
    a.NameVonNachname = von.value(0);
    a.NameVonVorname = von.value(1);
    a.NameBisNachname = bis.value(0);
    a.NameBisVorname = bis.value(1);
    const auto wert = [](const QComboBox *c) { return c->currentData().toString(); };
    a.KartenNr = m_kartenNr.Box->isChecked();
    a.KartenNrVon = wert(m_kartenNr.Von);
    a.KartenNrBis = wert(m_kartenNr.Bis);
    a.RegNr = m_regNr.Box->isChecked();
    a.RegNrVon = wert(m_regNr.Von);
    a.RegNrBis = wert(m_regNr.Bis);
    a.VIN = m_vin.Box->isChecked();
    a.VINVon = wert(m_vin.Von);
    a.VINBis = wert(m_vin.Bis);
    a.Matchcode = m_matchcode.Box->isChecked();
    a.MatchcodeVon = wert(m_matchcode.Von);
    a.MatchcodeBis = wert(m_matchcode.Bis);
    a.Datum = cbDatum->isChecked();
    a.DatumVon = edDatumVon->Value();
    a.DatumBis = edDatumBis->Value();
    a.Sortierung = cbSortierung->currentData().toInt();
    return a;
}

bool TfoRechercheKalibrierungsdatenHALDOR::CheckPlausibilitaet()
{
    ClearFehler();
    const ErwKalibrierungAuswahl a = auswahl();
    for (const QString &f : ErwKalibrierungSuche::Pruefe(a)) {
        // The field to mark is found by the number at the start of the message, so translations
        // must keep that number in front. Anything but (091) and (092) is assigned to the from
        // date.
        QWidget *control =
            f.startsWith(QStringLiteral("(091)"))   ? static_cast<QWidget *>(m_regNr.Von)
            : f.startsWith(QStringLiteral("(092)")) ? static_cast<QWidget *>(m_vin.Von)
                                                    : edDatumVon;
        AddFehler(f, control);
    }
    return KeineFehler();
}

// Failed checks bring the selection tab to the front, where the marked fields are. With a result
// that is still current the click does nothing more.
void TfoRechercheKalibrierungsdatenHALDOR::bbAuswahlClick()
{
    if (!CheckPlausibilitaet()) {
        rcDaten->setCurrentIndex(0);
        return;
    }
    if (m_veraltet)
        suche();
}

// Empties the views, runs the search and builds the tree from whatever hits there are, so a
// cancelled run still shows the files read so far. Buttons, cursor and progress bar are set back
// at the end.
void TfoRechercheKalibrierungsdatenHALDOR::suche()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Events are handled during the run, so the criteria and these buttons have to be locked
    // against clicks; Abbrechen is enabled instead.
    for (QWidget *w : std::initializer_list<QWidget *>{bbAuswahl, bbClose, gbAuswahl})
        w->setEnabled(false);
    bbAbbruch->setEnabled(true);
    // A cancellation left over from the previous run would otherwise stop this one before its
    // first file.
    m_abbrechen = false;
    farbe(paStatus, Qt::cyan, Qt::blue, Tr("Daten werden eingelesen! Bitte warten ..."));
    pbFortschritt->setRange(0, 0); // a moving bar while the search runs
    // The tree goes first: its items point to hits that Run() destroys at its start, and a
    // selection among them would read freed memory.
    tvDaten->clear();
    lvDaten->clear();
    const bool ok = m_suche->Run(auswahl());
    pbFortschritt->setRange(0, 100);
    baueBaum();
    SetStatusText(QStringLiteral("%1 %2").arg(m_suche->Dateien()).arg(Tr("Datensätze selektiert")),
                  2);
    farbe(paStatus, QColor(192, 192, 192), Qt::black, Tr("Dateneinlesen beendet!"));
    for (const QString &f : m_suche->Fehler())
        AddFehler(f);
    // After a cancellation printing stays disabled and the tab is not switched. The last branch
    // covers an empty result as well as a failed file select.
    if (m_suche->Abgebrochen()) {
        AddFehler(Tr("(067) Vorgang durch Benutzer abgebrochen!"));
    } else if (ok && !m_suche->Treffer().empty()) {
        bbDruck->setEnabled(true);
        rcDaten->setCurrentIndex(1);
    } else {
        AddFehler(Tr("(111) Keine Daten für Auswahl vorhanden"));
    }
    m_veraltet = false;
    for (QWidget *w : std::initializer_list<QWidget *>{bbAuswahl, bbClose, gbAuswahl})
        w->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

// Copies the nodes below knoten into tree items, level by level; the recursion ends at the
// calibrations, which have no children. Each item keeps its level under UserRole and the address
// of its hit, stored as an integer, under UserRole + 1. knotenGewaehlt() and bbDruckClick() read
// both back with the same roles and types.
void TfoRechercheKalibrierungsdatenHALDOR::addNodes(QTreeWidgetItem *parent,
                                                    const ErwKalibrierungKnoten &knoten)
{
    for (const ErwKalibrierungKnoten &k : knoten.Kinder) {
        auto *item = new QTreeWidgetItem(parent, {k.Text});
        item->setData(0, Qt::UserRole, k.Ebene);
        item->setData(0, Qt::UserRole + 1,
                      QVariant::fromValue(reinterpret_cast<quintptr>(k.Treffer)));
        addNodes(item, k);
    }
}

// Leaves the tree empty when there are no hits. The root item gets a level but no hit, so its
// readers see a null pointer and must check for it.
void TfoRechercheKalibrierungsdatenHALDOR::baueBaum()
{
    const ErwKalibrierungKnoten root = m_suche->Baum(Tr("Kalibrierungsdaten"));
    if (m_suche->Treffer().empty())
        return;
    auto *item = new QTreeWidgetItem(tvDaten, {root.Text});
    item->setData(0, Qt::UserRole, 0);
    addNodes(item, root);
    // Making the root current selects it, which calls knotenGewaehlt() and fills the list with the
    // totals at once.
    tvDaten->setCurrentItem(item);
    item->setExpanded(true);
}

// Fills the detail list for the current node. A calibration shows its own fields; the root and the
// holders show figures counted from the hits. No current item, as after clearing the tree, leaves
// the list empty.
void TfoRechercheKalibrierungsdatenHALDOR::knotenGewaehlt()
{
    lvDaten->clear();
    const QTreeWidgetItem *item = tvDaten->currentItem();
    if (!item)
        return;
    const int ebene = item->data(0, Qt::UserRole).toInt();
    const auto *treffer = reinterpret_cast<const TObjKalibrierungsdaten *>(
        item->data(0, Qt::UserRole + 1).value<quintptr>());
    const auto zeile = [this](const QString &label, const QString &wert) {
        new QTreeWidgetItem(lvDaten, {QString(), TranslateText(label), wert});
    };
    if (ebene == 3 && treffer) {
        for (const KalibrierungDetail &d : KalibrierungDetails(*treffer))
            zeile(d.Titel, d.Wert);
        return;
    }
    // The root takes in all hits. Below it the card number decides, and not the holder's name, so
    // two holders of the same name stay apart.
    std::vector<const TObjKalibrierungsdaten *> hits;
    for (const auto &t : m_suche->Treffer())
        if (ebene == 0 || (treffer && t->Kartennummer == treffer->Kartennummer))
            hits.push_back(t.get());
    if (ebene == 2) {
        zeile(QStringLiteral("Anzahl Tage"), QString::number(item->childCount()));
        return;
    }
    QSet<QString> karten, vins, tage;
    // Zero stands for "no time yet", which works because the search drops records with a time of
    // zero or less. Hits at 45010.5 and 45002.25 give von 45002.25 and bis 45010.5.
    double von = 0, bis = 0;
    for (const TObjKalibrierungsdaten *t : hits) {
        karten << t->Kartennummer;
        vins << t->VIN;
        // The date without its time is the key, so two calibrations on one day count as one day.
        tage << FormatDateTimePattern(QStringLiteral("yyyymmdd"), t->ZeitAlt);
        von = von == 0 ? t->ZeitAlt : std::min(von, t->ZeitAlt);
        bis = std::max(bis, t->ZeitAlt);
    }
    const QString zeitraum = FormatDateTimePattern(GetDatumZeitSekFormat(), von) +
                             QStringLiteral(" - ") +
                             FormatDateTimePattern(GetDatumZeitSekFormat(), bis);
    if (ebene == 0) {
        zeile(QStringLiteral("Anzahl Werkstattkarten"), QString::number(karten.size()));
        zeile(QStringLiteral("Anzahl Fahrzeuge"), QString::number(vins.size()));
    } else {
        zeile(QStringLiteral("Anzahl Fahrzeuge"), QString::number(vins.size()));
        zeile(QStringLiteral("Anzahl Tage"), QString::number(tage.size()));
    }
    zeile(QStringLiteral("Zeitraum"), zeitraum);
}

// Describes the criteria for the printout and then chooses its content by the current node: a
// single calibration goes out as a grid of its details, any other node as the list of hits.
// Nothing happens without a current node or without hits.
void TfoRechercheKalibrierungsdatenHALDOR::bbDruckClick()
{
    const QTreeWidgetItem *item = tvDaten->currentItem();
    if (!item || m_suche->Treffer().empty())
        return;
    const int ebene = item->data(0, Qt::UserRole).toInt();
    const auto *treffer = reinterpret_cast<const TObjKalibrierungsdaten *>(
        item->data(0, Qt::UserRole + 1).value<quintptr>());
    const QString keine = Tr("Keine Auswahl (alle Daten)");
    TRecAuswahl a;
    a.Kriterium(0).Caption = Tr("Sortierung");
    a.Kriterium(0).Wert = cbSortierung->currentText();
    a.Kriterium(1).Caption = m_name.Box->text();
    // A holder or vehicle node names its holder, the root names the chosen name range, and a
    // calibration node falls through to the text for "no selection".
    if ((ebene == 1 || ebene == 2) && treffer)
        a.Kriterium(1).Wert =
            treffer->Nachname.trimmed() + QStringLiteral(", ") + treffer->Vorname.trimmed();
    else if (ebene == 0 && m_name.Box->isChecked())
        a.Kriterium(1).Wert =
            m_name.Von->currentText() + QStringLiteral(" - ") + m_name.Bis->currentText();
    else
        a.Kriterium(1).Wert = keine;
    // The four criteria take slots 2 to 5 in the order of this list. Slot 6 is set separately
    // below, so a fifth entry here would collide with it.
    int zeile = 2;
    for (const Kriterium *k : {&m_kartenNr, &m_regNr, &m_vin, &m_matchcode}) {
        a.Kriterium(zeile).Caption = k->Box->text();
        a.Kriterium(zeile).Wert = k->Box->isChecked()
                                      ? k->Von->currentData().toString() + QStringLiteral(" - ") +
                                            k->Bis->currentData().toString()
                                      : keine;
        ++zeile;
    }
    a.Kriterium(14).Caption = cbDatum->text();
    a.Kriterium(14).Wert = cbDatum->isChecked()
                               ? edDatumVon->text() + QStringLiteral(" - ") + edDatumBis->text()
                               : keine;
    const bool matchcode = rbOptionMatchcode->isChecked();
    a.Kriterium(6).Caption = Tr("Drucken");
    a.Kriterium(6).Wert =
        (matchcode ? rbOptionMatchcode : rbOptionVIN)->text() + QStringLiteral(": ") + Tr("Ja");
    a.Option = matchcode ? 1 : 0;
    TDruckAuftrag order;
    order.Auswahl = a;
    order.Zeitdarstellung = std::uint8_t(m_zeitmodus);
    // The order receives a pointer to this local list, so the list is declared before the print
    // dialog and outlives it.
    TDruckListe liste;
    if (ebene == 3 && treffer) {
        // The order takes a plain pointer to the grid; the member keeps the grid alive until the
        // next detail printout replaces it.
        m_detailGrid = std::make_unique<THStringGrid>();
        const std::vector<KalibrierungDetail> details = KalibrierungDetails(*treffer);
        m_detailGrid->SetColCount(3);
        m_detailGrid->SetRowCount(int(details.size()));
        for (std::size_t i = 0; i < details.size(); ++i) {
            m_detailGrid->SetCells(0, int(i), QString::number(i + 1));
            m_detailGrid->SetCells(1, int(i), details[i].Titel);
            m_detailGrid->SetCells(2, int(i), details[i].Wert);
        }
        order.Grid = m_detailGrid.get();
        order.DruckTyp = DruckTyp(15);
    } else {
        for (const auto &t : m_suche->Treffer())
            liste.emplace_back(t->Kartennummer, t.get());
        order.Liste = &liste;
        // The list above holds the hits of every card, even for a single holder. The card number
        // passed here names the chosen one; for the root it stays empty, and a vehicle node passes
        // the number of its holder's card.
        order.Suchtext = ebene == 0 || !treffer ? QString() : treffer->Kartennummer;
        order.DruckTyp = DruckTyp(14);
    }
    TfoDrucken drucken(session(), order, this);
    drucken.LoadFormState(true);
    drucken.Execute();
}

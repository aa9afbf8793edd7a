/*
 * Shows the logbook rows that match a selection and deletes, accepts, prints or exports them.
 * auswahl() turns the controls into one LogbuchAuswahl, CheckPlausibilitaet tests it and LeseDaten
 * reads rows into m_zeilen, which the table model shows by reference. m_geaendert links the two
 * pages: a change in the controls sets it, and a read is skipped while it is off. Execute and
 * ExecuteAkzeptieren both call Vorbereiten first, since it fills the lists that presets are ticked
 * in. Rows of the user and tenant lists match m_benutzer and m_mandanten, those of the area and
 * level lists match LogbuchBereiche() and the level classes.
 */
#include "fo_Logbuch.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "logbook_parts.h"
#include "panel_buttons.h"
#include "printtype.h"
#include "qr_AbsBasis.h"
#include "sectiondateedit.h"
#include "tu_Logbuch.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

QBoxLayout *DatenLayout(QWidget *paDaten)
{
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    return layout ? layout : new QVBoxLayout(paDaten);
}

// Each item whose tick changes emits itemChanged and so runs auswahlGeaendert; ticking from code
// marks the selection as changed just as the user does.
void AlleHaken(QListWidget *liste, bool an)
{
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

// Gives row numbers in ascending order, not texts: rows 0 and 2 ticked give {0, 2}. Callers use
// them as indexes, so a list must keep the order of the data it was filled from.
QList<int> Angehakt(const QListWidget *liste)
{
    QList<int> l;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            l << i;
    return l;
}

QDateTime AlsLesung(double wert)
{
    return HvbMain::DateTimeToReading(wert);
}

// Takes the fields as they are displayed, with no zone conversion, and drops milliseconds:
// 12:00:05.700 becomes 12:00:05.
double AusLesung(const QDateTime &wert)
{
    return EncodeDateTime(wert.date().year(), wert.date().month(), wert.date().day(),
                          wert.time().hour(), wert.time().minute(), wert.time().second());
}

// The class must be 0 to 4, as the array is indexed unchecked. Class 0 holds an invalid colour,
// and the model does not ask for it.
const QColor &StufenFarbe(int klasse)
{
    static const QColor farben[] = {QColor(), QColor(Qt::cyan), QColor(Qt::yellow), QColor(Qt::red),
                                    QColor(Qt::magenta)};
    return farben[klasse];
}

} // namespace

/**
 * The rows as the grid shows them: six columns of texts made when a cell is shown, the level
 * cell on its class's colour; the captions in the header.
 */
class TfoLogbuch::Tabelle final : public QAbstractTableModel
{
public:
    // Keeps a reference to the window's vector, not a copy, so the vector must outlive the model
    // and each replacement has to go through neu(). The captions are fetched once, here.
    Tabelle(const std::vector<LogbuchZeile> &zeilen, QObject *parent)
        : QAbstractTableModel(parent), m_zeilen(zeilen), m_titel(LogbuchSpaltentitel())
    {
    }
    /** Tells the views that the rows were replaced. */
    void neu(const std::function<void()> &ersetzen)
    {
        // Views drop their indexes and selection on a reset; swapping the rows outside these two
        // calls would leave a view with indexes to rows that are gone.
        beginResetModel();
        ersetzen();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_zeilen.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_titel.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(m_zeilen.size()))
            return {};
        const LogbuchZeile &z = m_zeilen[std::size_t(index.row())];
        if (role == Qt::DisplayRole)
            return LogbuchZelle(z, index.column());
        if (role == Qt::BackgroundRole && index.column() == 4) {
            // Level 25 falls in class 2 and gives yellow; a level below 10 is class 0 and keeps
            // the view's own background.
            const int klasse = LogbuchStufenKlasse(z.Stufe);
            if (klasse > 0)
                return StufenFarbe(klasse);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < int(m_titel.size()))
            return m_titel[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    const std::vector<LogbuchZeile> &m_zeilen;
    QStringList m_titel;
};

TfoLogbuch::TfoLogbuch(const WindowSession &session, QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(connection)
{
    setObjectName(QStringLiteral("foLogbuch"));
    setWindowTitle(Tr("DRO|VANA Logbuch [01080]"));
    CaptionStart = windowTitle();
    setMinimumSize(800, 690);

    bbAuswahl = new QPushButton(Tr("Auswahl"), SpeedPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAbbrechen = new QPushButton(Tr("Abbrechen"), SpeedPanel);
    bbAbbrechen->setObjectName(QStringLiteral("bbAbbrechen"));
    bbAbbrechen->setEnabled(false);
    bbDrucken = new QPushButton(Tr("Anzeige/Druck"), SpeedPanel);
    bbDrucken->setObjectName(QStringLiteral("bbDrucken"));
    bbDrucken->setEnabled(false);
    bbReorganisation = new QPushButton(Tr("Reorganisation"), SpeedPanel);
    bbReorganisation->setObjectName(QStringLiteral("bbReorganisation"));
    bbReorganisation->setToolTip(Tr("Ausgewählte Daten löschen"));
    bbAkzeptieren = new QPushButton(Tr("Akzeptieren"), SpeedPanel);
    bbAkzeptieren->setObjectName(QStringLiteral("bbAkzeptieren"));
    bbAkzeptieren->setToolTip(Tr("Alle Logbucheinträge als \"Gelesen\" markieren"));
    bbAkzeptieren->setVisible(false);
    InsertPanelButtons(SpeedPanel,
                       {bbAuswahl, bbAbbrechen, bbDrucken, bbReorganisation, bbAkzeptieren});
    connect(bbAbbrechen, &QPushButton::clicked, this, [this] { bbAbbrechenClick(); });
    connect(bbDrucken, &QPushButton::clicked, this, [this] { bbDruckenClick(); });
    connect(bbAuswahl, &QPushButton::clicked, this, [this] {
        if (CheckPlausibilitaet())
            LeseDaten();
    });
    connect(bbReorganisation, &QPushButton::clicked, this, [this] { Reorganisation(); });
    connect(bbAkzeptieren, &QPushButton::clicked, this, [this] { Akzeptieren(); });

    pcAuswahl = new QTabWidget(paDaten);
    pcAuswahl->setObjectName(QStringLiteral("pcAuswahl"));
    auto *seite = new QWidget(pcAuswahl);
    auto *g = new QGridLayout(seite);
    // Takes the member pointer by reference and sets it, so box() has to run before liste() gets
    // the same check box to connect to.
    const auto box = [&](QCheckBox *&cb, const char *name, const char *text, int zeile) {
        cb = new QCheckBox(Tr(text), seite);
        cb->setObjectName(QString::fromLatin1(name));
        g->addWidget(cb, zeile, 0, Qt::AlignTop);
        connect(cb, &QCheckBox::toggled, this, [this] { auswahlGeaendert(); });
    };
    const auto liste = [&](QListWidget *&lb, const char *name, QCheckBox *cb, int zeile) {
        lb = new QListWidget(seite);
        lb->setObjectName(QString::fromLatin1(name));
        g->addWidget(lb, zeile, 1, 1, 2);
        connect(cb, &QCheckBox::toggled, lb, &QWidget::setEnabled);
        connect(lb, &QListWidget::itemChanged, this, [this] { auswahlGeaendert(); });
        AddAlleAnAusPopup(lb, [this] { auswahlGeaendert(); });
    };
    box(cbMandant, "cbMandant", "Mandant", 0);
    edMandant = new QComboBox(seite);
    edMandant->setObjectName(QStringLiteral("edMandant"));
    g->addWidget(edMandant, 0, 1, 1, 2);
    connect(cbMandant, &QCheckBox::toggled, edMandant, &QWidget::setEnabled);
    g->addWidget(new QLabel(Tr("Sortierung"), seite), 1, 0);
    cbSortierung = new QComboBox(seite);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    for (const char *s : {"Datum/Zeit", "Mandant", "Benutzer", "Bereich", "Stufe", "Meldung"})
        cbSortierung->addItem(Tr(s));
    g->addWidget(cbSortierung, 1, 1, 1, 2);
    box(cbBenutzer, "cbBenutzer", "Benutzer", 2);
    liste(lbBenutzer, "lbBenutzer", cbBenutzer, 2);
    box(cbBereich, "cbBereich", "Bereich", 3);
    liste(lbBereich, "lbBereich", cbBereich, 3);
    box(cbStufe, "cbStufe", "Stufe", 4);
    liste(lbStufe, "lbStufe", cbStufe, 4);
    box(cbDatum, "cbDatum", "Datum", 5);
    edVon = new SectionDateTimeEdit(seite);
    edVon->setObjectName(QStringLiteral("edVon"));
    edBis = new SectionDateTimeEdit(seite);
    edBis->setObjectName(QStringLiteral("edBis"));
    for (QDateTimeEdit *e : {edVon, edBis}) {
        e->setTimeSpec(Qt::UTC); // a reading, never shifted by the local zone
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        connect(cbDatum, &QCheckBox::toggled, e, &QWidget::setEnabled);
        connect(e, &QDateTimeEdit::dateTimeChanged, this, [this] { auswahlGeaendert(); });
    }
    g->addWidget(edVon, 5, 1);
    g->addWidget(edBis, 5, 2);
    g->addWidget(new QLabel(Tr("Optionen"), seite), 6, 0);
    rgOptionen = new QComboBox(seite);
    rgOptionen->setObjectName(QStringLiteral("rgOptionen"));
    rgOptionen->addItems({Tr("Anzeige/Druck"), Tr("Reorganisation")});
    g->addWidget(rgOptionen, 6, 1);
    cbKomprimieren = new QCheckBox(Tr("Datenbank komprimieren"), seite);
    cbKomprimieren->setObjectName(QStringLiteral("cbKomprimieren"));
    cbKomprimieren->setEnabled(false);
    g->addWidget(cbKomprimieren, 6, 2);
    // The check boxes, the sort box and the period are kept per user; the lists are not.
    KeepPerUser({cbMandant, cbSortierung, cbBenutzer, cbBereich, cbStufe, cbDatum, edVon, edBis});
    // Compacting is offered for variant 1, the reorganisation, alone. The tick is removed on each
    // switch, so going to display and back does not leave it set unseen.
    connect(rgOptionen, &QComboBox::currentIndexChanged, this, [this](int v) {
        cbKomprimieren->setChecked(false);
        cbKomprimieren->setEnabled(v == 1);
        auswahlGeaendert();
    });
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { auswahlGeaendert(); });
    connect(edMandant, &QComboBox::currentIndexChanged, this, [this] { auswahlGeaendert(); });
    pcAuswahl->addTab(seite, Tr("Auswahl"));

    sgDaten = new QTableView(pcAuswahl);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDaten->verticalHeader()->hide();
    m_tabelle = new Tabelle(m_zeilen, sgDaten);
    sgDaten->setModel(m_tabelle);
    pmExport = AddDatenExportAction(sgDaten, [this] { pmExportClick(); });
    pcAuswahl->addTab(sgDaten, Tr("Daten"));
    // Opening the data page reads if the selection changed since the last read, and a failed check
    // sends the user back to page 0, where this handler does nothing.
    connect(pcAuswahl, &QTabWidget::currentChanged, this, [this](int seite) {
        if (seite == 1 && m_geaendert && !(CheckPlausibilitaet() && LeseDaten()))
            pcAuswahl->setCurrentIndex(0);
    });
    DatenLayout(paDaten)->addWidget(pcAuswahl, 1);
}

TfoLogbuch::~TfoLogbuch() = default;

// Sets rights, control states and lists for the current user and empties the grid. It can be
// called again for each opening, as each list is cleared before it is filled.
void TfoLogbuch::Vorbereiten()
{
    const QSignalBlocker sperre(this);
    const int stufe = RecBenutzer.Stufe;
    const bool admin = stufe >= 9000;
    rgOptionen->setEnabled(LogbuchReorganisationErlaubt(stufe));
    rgOptionen->setCurrentIndex(0);
    // Below that level the grid has no pop-up: no export.
    sgDaten->setContextMenuPolicy(LogbuchReorganisationErlaubt(stufe) ? Qt::ActionsContextMenu
                                                                      : Qt::NoContextMenu);
    bbReorganisation->setEnabled(false);
    bbDrucken->setEnabled(false);
    cbMandant->setEnabled(admin);
    edMandant->setEnabled(admin && cbMandant->isChecked());
    cbBenutzer->setEnabled(admin);
    lbBenutzer->setEnabled(cbBenutzer->isChecked());
    lbBereich->setEnabled(cbBereich->isChecked());
    lbStufe->setEnabled(cbStufe->isChecked());
    edVon->setEnabled(cbDatum->isChecked());
    edBis->setEnabled(cbDatum->isChecked());

    const int aktuell = Mandant ? Mandant->Rec.Mandant : RecBenutzer.Mandant;
    edMandant->clear();
    m_mandanten = LogbuchMandanten(m_connection);
    for (const LogbuchEintrag &m : m_mandanten) {
        edMandant->addItem(QStringLiteral("%1 %2").arg(m.Nummer).arg(m.Name));
        // The entry just added is the last one, hence count() - 1. If no number matches, the first
        // entry remains selected, as Qt picks it when the box gets its first item.
        if (m.Nummer == aktuell)
            edMandant->setCurrentIndex(edMandant->count() - 1);
    }
    lbBenutzer->clear();
    m_benutzer = LogbuchBenutzer(m_connection, stufe, RecBenutzer.Benutzer);
    // The login is padded on the right to ten characters: "anna" gets six blanks, then one blank
    // and the name follow. Longer logins are not cut.
    for (const LogbuchEintrag &b : m_benutzer)
        lbBenutzer->addItem(QStringLiteral("%1 %2").arg(b.Kuerzel, -10).arg(b.Name));
    lbBereich->clear();
    for (const LogbuchBereich &b : LogbuchBereiche())
        lbBereich->addItem(Tr(b.Text));
    // Row k is class k, which lets auswahl() use the ticked rows as classes without a lookup.
    lbStufe->clear();
    for (int k = 0; k < int(LogbuchStufen().size()); ++k)
        lbStufe->addItem(LogbuchStufenText(k));
    for (QListWidget *l : {lbBenutzer, lbBereich, lbStufe}) {
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setFlags(l->item(i)->flags() | Qt::ItemIsUserCheckable);
        AlleHaken(l, true);
    }
    setzeZeilen({});
    m_geaendert = true;
}

// Only the minimise button depends on the argument. Qt hides a visible window when its flags
// change, so this belongs before showing it.
void TfoLogbuch::SetMinimierbar(bool value)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, value);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowSystemMenuHint, true);
}

// Without a preset the window opens with an empty grid and waits for the user. With one it also
// sets the controls and reads before showing; if the check fails, it opens without rows.
int TfoLogbuch::Execute(bool Vorgabe)
{
    Vorbereiten();
    if (Vorgabe) {
        // The preset is the opener's, not the user's choice: it is not kept for the user.
        for (QWidget *w : std::initializer_list<QWidget *>{cbMandant, cbBenutzer, cbBereich,
                                                           cbDatum, edVon, edBis})
            w->setProperty("SaveProperty", false);
        cbMandant->setChecked(false);
        for (std::size_t i = 0; i < m_mandanten.size(); ++i)
            if (m_mandanten[i].Nummer == VorgabeMandant)
                edMandant->setCurrentIndex(int(i));
        // Vorbereiten ticked every user, so the ticks are cleared before the one login is set. The
        // login is compared without regard to case; an unknown one leaves the filter on with
        // nothing ticked.
        cbBenutzer->setChecked(true);
        AlleHaken(lbBenutzer, false);
        for (std::size_t i = 0; i < m_benutzer.size(); ++i)
            if (m_benutzer[i].Kuerzel.toUpper() == VorgabeBenutzer.toUpper())
                lbBenutzer->item(int(i))->setCheckState(Qt::Checked);
        cbBereich->setChecked(true);
        AlleHaken(lbBereich, false);
        for (std::size_t i = 0; i < LogbuchBereiche().size(); ++i)
            if (QLatin1String(LogbuchBereiche()[i].Code) == VorgabeBereich)
                lbBereich->item(int(i))->setCheckState(Qt::Checked);
        cbDatum->setChecked(true);
        edVon->setDateTime(AlsLesung(VorgabeVon));
        edBis->setDateTime(AlsLesung(VorgabeBis));
        if (CheckPlausibilitaet())
            LeseDaten();
    }
    return TfoAbsCustomSub::Execute();
}

// Opens the window to confirm entries of a preset area and period. With nothing to accept it
// returns mrCancel and the window does not show.
int TfoLogbuch::ExecuteAkzeptieren()
{
    AkzeptierModus = true;
    Vorbereiten();
    for (QCheckBox *cb : {cbMandant, cbBenutzer, cbBereich, cbStufe})
        cb->setChecked(false);
    for (QListWidget *l : {lbBenutzer, lbBereich, lbStufe})
        AlleHaken(l, false);
    // The tick only displays the area: cbBereich is off, so auswahl() sets no area filter from the
    // list and hands the code over in VorgabeBereich.
    for (std::size_t i = 0; i < LogbuchBereiche().size(); ++i)
        if (QLatin1String(LogbuchBereiche()[i].Code) == VorgabeBereich)
            lbBereich->item(int(i))->setCheckState(Qt::Checked);
    cbDatum->setChecked(true);
    edVon->setDateTime(AlsLesung(VorgabeVon));
    // A missing end means up to now; it is stored back because auswahl() reads VorgabeBis itself
    // and not edBis in this mode.
    if (VorgabeBis <= 0)
        VorgabeBis = Now();
    edBis->setDateTime(AlsLesung(VorgabeBis));
    if (!LeseDaten())
        return mrCancel;
    // With the tab bar hidden the user cannot get to the selection. The page is switched after the
    // read, when m_geaendert is off, so the tab handler does not read again.
    pcAuswahl->tabBar()->hide();
    pcAuswahl->setCurrentIndex(1);
    bbAuswahl->hide();
    bbReorganisation->hide();
    bbAkzeptieren->setVisible(true);
    bbAkzeptieren->setEnabled(true);
    sgDaten->setColumnHidden(3, true);
    return TfoAbsCustomSub::Execute();
}

LogbuchAuswahl TfoLogbuch::auswahl() const
{
    LogbuchAuswahl a;
    a.Benutzerstufe = RecBenutzer.Stufe;
    a.Login = RecBenutzer.Benutzer;
    a.AktuellerMandant = Mandant ? Mandant->Rec.Mandant : RecBenutzer.Mandant;
    if (cbMandant->isEnabled() && cbMandant->isChecked() && edMandant->currentIndex() >= 0)
        a.Mandant = m_mandanten[std::size_t(edMandant->currentIndex())].Nummer;
    // A ticked box with no ticked user gives an empty list, which differs from no value: the first
    // is a filter that names nobody, the second no filter.
    if (cbBenutzer->isChecked()) {
        QStringList l;
        for (int i : Angehakt(lbBenutzer))
            l << m_benutzer[std::size_t(i)].Kuerzel;
        a.Benutzer = l;
    }
    if (cbBereich->isChecked()) {
        QStringList l;
        for (int i : Angehakt(lbBereich))
            l << QLatin1String(LogbuchBereiche()[std::size_t(i)].Code);
        a.Bereiche = l;
    }
    if (cbStufe->isChecked())
        a.Stufen = Angehakt(lbStufe);
    // With VorgabeBis at 12:00:05.700 the field would return 12:00:05 and lose an entry written at
    // 12:00:05.400.
    if (AkzeptierModus)
        // The preset span to the millisecond: an entry written in the last second counts.
        a.Zeitraum = {{VorgabeVon, VorgabeBis}};
    else if (cbDatum->isChecked())
        a.Zeitraum = {{AusLesung(edVon->dateTime()), AusLesung(edBis->dateTime())}};
    a.Sortierung = cbSortierung->currentIndex();
    a.AkzeptierModus = AkzeptierModus;
    a.VorgabeBereich = VorgabeBereich;
    return a;
}

// Collects every message instead of stopping at the first. The index of rgOptionen is the variant:
// 0 display, 1 reorganisation.
bool TfoLogbuch::CheckPlausibilitaet()
{
    ClearFehler();
    for (const QString &f :
         checkLogbookSelection(auswahl(), rgOptionen->currentIndex(), Einstellungen))
        AddFehler(f);
    return KeineFehler();
}

// The old rows stay in the grid, but they may no longer match, so printing and deleting are locked
// and the count is cleared until a new read.
void TfoLogbuch::auswahlGeaendert()
{
    m_geaendert = true;
    bbReorganisation->setEnabled(false);
    bbDrucken->setEnabled(false);
    SetStatusText(QString(), 2);
}

// Reads in the calling thread and keeps the window responsive by handling events from the row
// callback. The result is false in one case only, accept mode without rows; otherwise a failed or
// cancelled read reports through AddFehler and still returns true.
bool TfoLogbuch::LeseDaten()
{
    if (!m_geaendert)
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The read handles events, so the selection page and these buttons are locked to keep the user
    // from changing the selection halfway.
    bbAuswahl->setEnabled(false);
    bbClose->setEnabled(false);
    pcAuswahl->widget(0)->setEnabled(false);
    bbAbbrechen->setEnabled(true);
    // Reset before the read, as the flag still holds the answer of a cancelled one; m_liest tells
    // bbAbbrechenClick that there is a read to stop.
    m_abbrechen = false;
    m_liest = true;
    SetStatusText(Tr("Daten werden eingelesen! Bitte warten ..."));
    setzeZeilen({}); // the rows of the read before go first
    QElapsedTimer seitEreignissen;
    // Pending events (the "Abbrechen" button among them) are handled before the first row and
    // then at most every 250 ms.
    LogbuchErgebnis e = readLogbook(m_connection, auswahl(), [&](int, int) {
        if (!seitEreignissen.isValid() || seitEreignissen.elapsed() >= 250) {
            QCoreApplication::processEvents();
            seitEreignissen.start();
        }
        return !m_abbrechen;
    });
    m_liest = false;
    // A failed read shows nothing; a cancelled one that reports Ok keeps the rows read so far in
    // view.
    setzeZeilen(e.Ok ? std::move(e.Zeilen) : std::vector<LogbuchZeile>());
    // Counts the select's records, before the in-memory filters, so 500 can be reported with 20
    // rows in the grid.
    SetStatusText(QStringLiteral("%1 %2").arg(e.Anzahl).arg(Tr("Datensätze selektiert")), 2);
    fuelleGrid();
    SetStatusText(Tr("Dateneinlesen beendet!"));
    const bool abgebrochen = e.Abgebrochen || m_abbrechen;
    // One message at most, in this order: failure, cancel, no rows. A complete read with rows
    // moves to the data page; in accept mode ExecuteAkzeptieren does that after hiding the tabs.
    if (!e.Ok)
        AddFehler(e.Fehler);
    else if (abgebrochen)
        AddFehler(MessageText(67));
    else if (m_zeilen.empty())
        AddFehler(MessageText(111));
    else if (!AkzeptierModus)
        pcAuswahl->setCurrentIndex(1);
    // Printing and deleting need a complete read, so a cancelled one leaves both locked even with
    // rows in view. At most one of them opens, depending on the variant.
    const bool daten = e.Ok && !abgebrochen && !m_zeilen.empty();
    bbDrucken->setEnabled(daten && rgOptionen->currentIndex() == 0);
    bbReorganisation->setEnabled(daten && rgOptionen->currentIndex() == 1);
    m_geaendert = false;
    bbAbbrechen->setEnabled(false);
    pcAuswahl->widget(0)->setEnabled(true);
    bbClose->setEnabled(true);
    bbAuswahl->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return !(AkzeptierModus && m_zeilen.empty());
}

// The place where m_zeilen is replaced, so that the model reset surrounds the change. The vector
// is taken by value and moved, which spares a copy of the rows.
void TfoLogbuch::setzeZeilen(std::vector<LogbuchZeile> zeilen)
{
    m_tabelle->neu([&] { m_zeilen = std::move(zeilen); });
}

void TfoLogbuch::fuelleGrid()
{
    if (!m_zeilen.empty())
        sgDaten->selectRow(int(m_zeilen.size()) - 1);
}

QString TfoLogbuch::Zelle(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= int(m_zeilen.size()))
        return QString();
    return LogbuchZelle(m_zeilen[std::size_t(zeile)], spalte);
}

// Deletes what the selection finds now, not the rows in the grid: it reads again and passes that
// result on. This read has no callback, so it cannot be cancelled.
void TfoLogbuch::Reorganisation()
{
    if (!CheckPlausibilitaet())
        return;
    if (ShowUserMessage(Tr("Ausgewählte Daten löschen ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    bbAuswahl->setEnabled(false);
    const LogbuchErgebnis e = readLogbook(m_connection, auswahl());
    QString fehler = e.Fehler;
    std::optional<int> geloescht;
    if (e.Ok)
        geloescht = deleteLogbookRows(m_connection, e.Zeilen, &fehler);
    if (!geloescht) {
        AddFehler(MessageText(340, {fehler}));
    } else if (!e.Zeilen.empty()) {
        ShowUserMessage(QStringLiteral("%1 %2").arg(*geloescht).arg(Tr("Datensätze gelöscht !")),
                        mtInformation, {mbOK});
        // Logged after the delete, so the new lines cannot be among the rows it removes.
        schreibeReorgLogbuch(*geloescht);
        if (cbKomprimieren->isChecked())
            komprimiere();
    }
    pcAuswahl->setCurrentIndex(0);
    // Marks the grid as stale, so the next visit to the data page reads the rows that are left.
    auswahlGeaendert();
    bbAuswahl->setEnabled(true);
}

void TfoLogbuch::schreibeReorgLogbuch(int geloescht)
{
    const LogbuchAuswahl a = auswahl();
    LogbuchReorgAngaben g;
    g.MandantCaption = cbMandant->text();
    g.BenutzerCaption = cbBenutzer->text();
    g.StufeCaption = cbStufe->text();
    g.DatumCaption = cbDatum->text();
    if (cbMandant->isChecked() && edMandant->currentIndex() >= 0)
        g.Mandant = edMandant->currentText();
    g.Benutzer = a.Benutzer;
    if (cbStufe->isChecked()) {
        QStringList l;
        for (int k : Angehakt(lbStufe))
            l << lbStufe->item(k)->text();
        g.Stufen = l;
    }
    if (cbDatum->isChecked())
        g.Zeitraum = QStringLiteral("%1 - %2").arg(
            edVon->dateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
            edBis->dateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    g.Geloescht = geloescht;
    tuLogbuch log(m_connection);
    log.Mandant = a.Mandant.value_or(a.AktuellerMandant);
    log.Benutzer = RecBenutzer.Benutzer;
    log.Bereich = QStringLiteral("DELETELOGBUCH");
    log.Stufe = 10;
    for (const QString &text : LogbuchReorgTexte(g)) {
        log.Meldung = text;
        log.InsertMeldung();
    }
}

void TfoLogbuch::komprimiere()
{
    if (ShowUserMessage(Tr("Datenbank komprimieren ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    const LogbuchKompression k =
        KomprimiereLogbuchDatenbank(m_connection, m_connection->Database());
    if (k == LogbuchKompression::Belegt) {
        ShowUserMessage(Tr("Datenbank wird von mind. einem anderen Benutzer genutzt"), mtError,
                        {mbOK});
        return;
    }
    tuLogbuch log(m_connection);
    log.Mandant = auswahl().Mandant.value_or(auswahl().AktuellerMandant);
    log.Benutzer = RecBenutzer.Benutzer;
    log.Bereich = QStringLiteral("DELETELOGBUCH");
    const bool ok = k == LogbuchKompression::Komprimiert;
    // Level 10 is class 1 and shows cyan in the grid, level 20 is class 2 and shows yellow, so a
    // failed run stands out.
    log.Stufe = ok ? 10 : 20;
    log.Meldung = ok ? Tr("Datenbank erfolgreich komprimiert")
                     : Tr("Datenbank konnte nicht komprimiert werden");
    log.InsertMeldung();
}

// Marks the rows read earlier, not a new selection, so entries written since then stay unaccepted.
void TfoLogbuch::Akzeptieren()
{
    const QString frage =
        Tr("Alle Logbucheinträge als \"Gelesen\" akzeptieren ?\\n\\nHinweis: Als \"Gelesen\" "
           "markierte Einträge werden nicht wieder angezeigt !");
    if (ShowUserMessage(frage, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    SetStatusText(Tr("Logbucheinträge werden als \"Gelesen\" markiert. Bitte warten..."));
    AkzeptiereLogbuchZeilen(m_connection, m_zeilen, RecBenutzer.Benutzer, Now());
    bbAkzeptieren->setEnabled(false);
    SetStatusText(QString());
}

// The click arrives through processEvents inside the row callback, so the read stands still while
// the question is open. The flag set here is returned to readLogbook by that callback.
void TfoLogbuch::bbAbbrechenClick()
{
    if (!m_liest)
        return;
    if (ShowUserMessage(MessageText(137), mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbrechen = true;
}

// Built from m_zeilen and not from the view, so the area column is included even when accept mode
// hides it on screen.
std::unique_ptr<THStringGrid> TfoLogbuch::alsGrid() const
{
    auto grid = std::make_unique<THStringGrid>();
    FuelleLogbuchGrid(*grid, m_zeilen);
    return grid;
}

void TfoLogbuch::bbDruckenClick()
{
    if (m_zeilen.empty())
        return;
    const QString keine = Tr("Keine Auswahl (alle Daten)");
    // Joins the texts of the ticked rows: rows 0 and 2 of a, b, c give "a, c". value() returns an
    // empty text for a row past the end of the list.
    const auto angehakt = [](const QListWidget *liste, const QStringList &texte) {
        QStringList l;
        for (int i : Angehakt(liste))
            l << texte.value(i);
        return l.join(QStringLiteral(", "));
    };
    TRecAuswahl a;
    QStringList logins, stufen, bereiche;
    for (const LogbuchEintrag &b : m_benutzer)
        logins << b.Kuerzel;
    for (int i = 0; i < lbStufe->count(); ++i)
        stufen << lbStufe->item(i)->text();
    for (int i = 0; i < lbBereich->count(); ++i)
        bereiche << lbBereich->item(i)->text();
    a.Kriterium(0).Caption = cbBenutzer->text();
    a.Kriterium(0).Wert = cbBenutzer->isChecked() ? angehakt(lbBenutzer, logins) : keine;
    a.Kriterium(1).Caption = Tr("Sortierung");
    a.Kriterium(1).Wert = cbSortierung->currentText();
    a.Kriterium(2).Caption = cbMandant->text();
    a.Kriterium(2).Wert = edMandant->currentText();
    a.Kriterium(3).Caption = cbStufe->text();
    a.Kriterium(3).Wert = cbStufe->isChecked() ? angehakt(lbStufe, stufen) : keine;
    a.Kriterium(4).Caption = cbBereich->text();
    a.Kriterium(4).Wert = cbBereich->isChecked() ? angehakt(lbBereich, bereiche) : keine;
    a.Kriterium(14).Caption = cbDatum->text();
    a.Kriterium(14).Wert =
        cbDatum->isChecked()
            ? QStringLiteral("%1 - %2").arg(
                  edVon->dateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                  edBis->dateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")))
            : keine;
    const std::unique_ptr<THStringGrid> grid = alsGrid();
    printGrid(*this, grid.get(), a, 0, DruckTyp::Logbook);
}

void TfoLogbuch::pmExportClick()
{
    // The level is checked again at the click, independent of the grid's menu policy. With no rows
    // the export grid still holds the captions.
    if (!LogbuchReorganisationErlaubt(RecBenutzer.Stufe))
        return;
    const std::unique_ptr<THStringGrid> grid = alsGrid();
    exportStringGrid(this, grid.get(), QStringLiteral("Logbuch"));
}

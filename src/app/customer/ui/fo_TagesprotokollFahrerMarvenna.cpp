/*
 * Evaluates one calendar month of driver activities and shows the result as a monthly list, a
 * driver list and an accounting list, each on its own tab. Execute loads settings, holiday regions
 * and time groups, and the base window then drives the run through the overridden hooks.
 * VorDemLesen has to run before buildRows, because it clears the state of the last run and
 * installs the hook that collects the master data by card number. buildRows merges the reader's
 * events with the manual corrections, has a local MarvennaMonat compute the rows and hands these
 * to m_listen, which fills all three grids. The current tab decides what is printed.
 */
#include "fo_TagesprotokollFahrerMarvenna.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "customer_protocol.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "protocol_memo.h"
#include "protocol_window_steps.h"
#include "qr_Fahrerprotokolle.h"
#include "sectiondateedit.h"
#include "status_panel.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Drucken.h"
#include "un_Fehlertexte.h"
#include "un_UniEreignis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lowest user level that gets the accounting tab and the settings item. The comparisons include
// the value itself, so 9000 is enough and 8999 is not.
constexpr int kAdministrator = 9000;

QString jetzt()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

/** Column widths as the grid font's width of that many "M". */
void breiten(THStringGridView *view, const std::vector<TRecGridColumn> &spalten)
{
    // The lower bound of 1 keeps a font that reports no width from collapsing the columns. With an
    // "M" 11 pixels wide, a column of Breite 8 becomes 88 pixels.
    const int m = std::max(1, view->fontMetrics().horizontalAdvance(QLatin1Char('M')));
    for (std::size_t c = 0; c < spalten.size(); ++c)
        view->setColumnWidth(int(c), spalten[c].Breite * m);
}

} // namespace

TfoTagesprotokollFahrerMarvenna::TfoTagesprotokollFahrerMarvenna(const WindowSession &session,
                                                                 QWidget *parent)
    : CustomerDayProtocolWindow(session, parent, std::nullopt),
      m_fahrer(std::make_unique<THStringGrid>()), m_buchhaltung(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foTagesprotokollFahrerMarvenna"));
    setWindowTitle(TranslateText("DRO|VANA Monatsauswertung [04047]"));
    setMinimumSize(775, 630);
    // The period is one month; unknown times are always part of the day.
    cbDatum->setChecked(true);
    // These inherited inputs are hidden, not removed, so base code can go on reading them.
    // completeSelection sets the period and the unknown times itself and does not depend on them.
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbDatum, edDatumVon, edDatumBis, cbUnbekannteZeiten})
        w->hide();
    cbUnbekannteZeiten->setChecked(true);

    auto *monat = new QHBoxLayout();
    monat->addWidget(new QLabel(TranslateText("Monat/Jahr"), rsAuswahl));
    edMonatJahr = new SectionDateEdit(QDate::currentDate(), rsAuswahl);
    edMonatJahr->setObjectName(QStringLiteral("edMonatJahr"));
    edMonatJahr->setDisplayFormat(QStringLiteral("MM.yyyy"));
    edMonatJahr->setProperty("SaveProperty", true);
    monat->addWidget(edMonatJahr);
    monat->addSpacing(20);
    monat->addWidget(new QLabel(TranslateText("Feiertagsregion"), rsAuswahl));
    cbFeiertagRegion = new QComboBox(rsAuswahl);
    cbFeiertagRegion->setObjectName(QStringLiteral("cbFeiertagRegion"));
    cbFeiertagRegion->setProperty("SaveProperty", true);
    monat->addWidget(cbFeiertagRegion, 1);
    m_extra->addLayout(monat);
    cbShowEditDDD =
        new QCheckBox(TranslateText("manuell geänderte Digitale Daten berücksichtigen"), rsAuswahl);
    cbShowEditDDD->setObjectName(QStringLiteral("cbShowEditDDD"));
    cbShowEditDDD->setChecked(true);
    cbShowEditDDD->setProperty("SaveProperty", true);
    m_extra->addWidget(cbShowEditDDD);

    // The data page: the three lists on tabs below the jump list.
    auto *datenLayout = qobject_cast<QVBoxLayout *>(rsDaten->layout());
    rcListen = new QTabWidget(rsDaten);
    rcListen->setObjectName(QStringLiteral("rcListen"));
    rcListen->setTabPosition(QTabWidget::South);
    if (datenLayout) {
        // The inherited monthly grid leaves the page's own layout so that the tab widget can take
        // its place; the grid itself then moves onto the first tab. The tab order 0, 1, 2 is fixed
        // from here on: DruckTyp, the tool tip, springe and bbDruckClick all test these indexes.
        datenLayout->removeWidget(sgDaten);
        datenLayout->addWidget(rcListen, 1);
    }
    sgDaten->setObjectName(QStringLiteral("sgDaten1"));
    auto *seite1 = new QWidget(rcListen);
    seite1->setObjectName(QStringLiteral("rsMonatsliste"));
    (new QVBoxLayout(seite1))->addWidget(sgDaten);
    sgDaten->setParent(seite1);
    seite1->layout()->addWidget(sgDaten);
    rcListen->addTab(seite1, TranslateText("Monatsliste"));
    auto *seite2 = new QWidget(rcListen);
    seite2->setObjectName(QStringLiteral("rsFahrerliste"));
    sgDaten2 = neueListe(seite2, "sgDaten2", m_fahrer.get());
    rcListen->addTab(seite2, TranslateText("Fahrerliste"));
    // Kept as a member because Execute looks up this page's tab by the widget to show or hide it.
    rsBuchhaltung = new QWidget(rcListen);
    rsBuchhaltung->setObjectName(QStringLiteral("rsBuchhaltungsliste"));
    sgDaten3 = neueListe(rsBuchhaltung, "sgDaten3", m_buchhaltung.get());
    rcListen->addTab(rsBuchhaltung, TranslateText("Buchhaltungsliste"));

    addProtocolTab("Protokoll speichern unter", {QStringLiteral("Protokolldateien (*.log)"),
                                                 QStringLiteral("Alle Dateien (*.*)")});

    QMenu *optionen = addMenuBar();
    mmOptionenEinstellungen = optionen->addAction(TranslateText("&Einstellungen"));
    mmOptionenEinstellungen->setObjectName(QStringLiteral("mmOptionenEinstellungen"));

    // Connected only after the defaults above are set, so building the window does not count as a
    // change by the user.
    connect(edMonatJahr, &QDateEdit::dateChanged, this, [this] { SetGeaendert(); });
    connect(cbFeiertagRegion, &QComboBox::currentIndexChanged, this, [this] { SetGeaendert(); });
    connect(cbShowEditDDD, &QCheckBox::toggled, this, [this] { SetGeaendert(); });
    connect(mmOptionenFeiertage, &QAction::triggered, this,
            &TfoTagesprotokollFahrerMarvenna::mmOptionenFeiertageClick);
    connect(mmOptionenEinstellungen, &QAction::triggered, this,
            &TfoTagesprotokollFahrerMarvenna::mmEinstellungenClick);
    connect(rcListen, &QTabWidget::currentChanged, this, [this] { aktualisiereHinweis(); });
    // QComboBox::activated comes only from a choice by the user, so filling the jump list from
    // code does not move the lists. It also comes when the same entry is chosen again, which
    // repeats the jump.
    connect(cbAnzeigen, &QComboBox::activated, this, [this] { springe(); });
    aktualisiereHinweis();
}

// m_listen is declared after m_fahrer and m_buchhaltung and is therefore destroyed before them,
// and the base's grid lives longer still. Emptying the grids here, while the row objects exist,
// keeps them from holding pointers to freed rows. A new grid filled from m_listen needs the same
// treatment.
TfoTagesprotokollFahrerMarvenna::~TfoTagesprotokollFahrerMarvenna()
{
    // The grids only point at the lists' row objects.
    m_fahrer->DeleteRowsFrom(0);
    m_buchhaltung->DeleteRowsFrom(0);
    Grid()->DeleteRowsFrom(0);
}

// Builds one list page: a view on the given grid, and a popup for exporting it. The view does not
// take over the grid, which stays with its unique_ptr in the window; the popup belongs to the view
// and goes with it.
THStringGridView *TfoTagesprotokollFahrerMarvenna::neueListe(QWidget *parent, const char *name,
                                                             THStringGrid *grid)
{
    auto *view = new THStringGridView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->SetGrid(grid);
    (new QVBoxLayout(parent))->addWidget(view);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(view);
    QAction *export_ = menu->addAction(TranslateText("Daten exportieren"));
    export_->setObjectName(QStringLiteral("pmDatenexport"));
    connect(view, &QWidget::customContextMenuRequested, this, [this, view, menu](const QPoint &p) {
        if (ExportErlaubt())
            menu->popup(view->viewport()->mapToGlobal(p));
    });
    // The permission is asked again here, since it is otherwise checked only when the popup opens.
    // mid(2) cuts the "fo" from the window's object name, so the export gets
    // "TagesprotokollFahrerMarvenna".
    connect(export_, &QAction::triggered, this, [this, grid] {
        if (ExportErlaubt())
            exportStringGrid(this, grid, objectName().mid(2));
    });
    return view;
}

// Loads what a run needs before the base takes over. Without a tenant, number 1 is used for the
// time groups; without a connection they keep their present content. The rights are applied here
// and not in the constructor, so they follow the user level at the time the window is run.
int TfoTagesprotokollFahrerMarvenna::Execute()
{
    LoadEinstellungen();
    LoadFeiertagRegionen();
    if (THvbConnection *db = Verbindung())
        tuEinstellungen(db).GetZeitGruppen(Mandant ? Mandant->Rec.Mandant : 1, GetLanguageNumber(),
                                           m_zeitgruppen);
    const bool administrator = RecBenutzer.Stufe >= kAdministrator;
    mmOptionenEinstellungen->setVisible(administrator);
    rcListen->setTabVisible(rcListen->indexOf(rsBuchhaltung), administrator);
    return DriverProtocolWindow::Execute();
}

void TfoTagesprotokollFahrerMarvenna::FormShow()
{
    DriverProtocolWindow::FormShow();
    // A saved month that is gone keeps the current one.
    if (!edMonatJahr->date().isValid())
        edMonatJahr->setDate(QDate::currentDate());
}

// Starts from default values each time, so that without a connection no settings of an earlier
// load survive.
void TfoTagesprotokollFahrerMarvenna::LoadEinstellungen()
{
    m_einstellungen = TRecEinstellungenMarvenna();
    if (THvbConnection *db = Verbindung())
        tuEinstellungen(db).GetEinstellungenMarvenna(0, m_einstellungen);
}

// Refills the combo box and keeps the chosen region by its ID, not by its position. If ID 7 was
// chosen and no longer exists, findData gives -1 and the first region is taken; an empty list ends
// at index -1. The signals are blocked because clear and addItem would otherwise report changes
// through SetGeaendert.
void TfoTagesprotokollFahrerMarvenna::LoadFeiertagRegionen()
{
    const int gewaehlt = cbFeiertagRegion->currentData().toInt();
    const QSignalBlocker block(cbFeiertagRegion);
    cbFeiertagRegion->clear();
    for (const HolidayRegion &r : ::LoadFeiertagRegionen(Verbindung(), GetLanguageNumber())) {
        cbFeiertagRegion->addItem(r.Region, r.ID);
        // The region's description travels with the entry under its own role; DruckAuswahl reads
        // it from there for the report header.
        cbFeiertagRegion->setItemData(cbFeiertagRegion->count() - 1, r.RegionBez, Qt::UserRole + 1);
    }
    const int index = cbFeiertagRegion->findData(gewaehlt);
    cbFeiertagRegion->setCurrentIndex(index >= 0 ? index : (cbFeiertagRegion->count() ? 0 : -1));
    // Drops the holiday calendar, so that the next buildRows creates a new one and does not go on
    // with holidays read before the administration was opened.
    m_feiertage.reset();
}

// Marks the window as changed even if the region list looks the same, because the holidays within
// a region may have been edited.
void TfoTagesprotokollFahrerMarvenna::mmOptionenFeiertageClick()
{
    if (OnFeiertage)
        OnFeiertage(*this);
    LoadFeiertagRegionen();
    SetGeaendert();
}

// The level is checked here too, so the handler does not rely on the menu item being hidden. The
// settings are read again after the callback returns, and the shown result counts as changed.
void TfoTagesprotokollFahrerMarvenna::mmEinstellungenClick()
{
    if (RecBenutzer.Stufe < kAdministrator)
        return;
    if (OnEinstellungen)
        OnEinstellungen();
    LoadEinstellungen();
    SetGeaendert();
}

// Turns the month field into a period from its first to its last day, whatever day the field holds
// internally. For February of a leap year this gives the 1st and the 29th. DatumBis is the start
// of the last day, not its end.
void TfoTagesprotokollFahrerMarvenna::completeSelection(DriverProtocolSelection &auswahl) const
{
    const QDate m = edMonatJahr->date();
    auswahl.Datum = true;
    auswahl.DatumVon = QDateTimeToDateTime(QDate(m.year(), m.month(), 1).startOfDay());
    auswahl.DatumBis =
        QDateTimeToDateTime(QDate(m.year(), m.month(), m.daysInMonth()).startOfDay());
    auswahl.UnbekannteZeiten = true;
    auswahl.Fahrzeugwerte = true;
}

::DruckTyp TfoTagesprotokollFahrerMarvenna::DruckTyp() const
{
    switch (rcListen->currentIndex()) {
    case 1:
        return ::DruckTyp::MarvennaDriverList;
    case 2:
        return ::DruckTyp::MarvennaAccounting;
    default:
        return ::DruckTyp::MarvennaMonthlyList;
    }
}

void TfoTagesprotokollFahrerMarvenna::aktualisiereHinweis()
{
    static const char *const kHinweise[] = {"Anzeige/Druck Monatsliste ",
                                            "Anzeige/Druck Fahrerliste ",
                                            "Anzeige/Druck Buchhaltungsliste "};
    // currentIndex is -1 while there is no current tab; the clamp turns that into 0 and keeps the
    // array access in range.
    bbDruck->setToolTip(TranslateText(kHinweise[std::clamp(rcListen->currentIndex(), 0, 2)]));
}

// After the base's own checks, this asks whether to include corrected digital data if the option
// is off and the period contains some. It is a question, not a barrier: "no" leaves the option off
// and the run goes on. Without a connection there is nothing to ask about.
bool TfoTagesprotokollFahrerMarvenna::CheckPlausibilitaet()
{
    if (!DriverProtocolWindow::CheckPlausibilitaet())
        return false;
    if (cbShowEditDDD->isChecked())
        return true;
    THvbConnection *db = Verbindung();
    if (!db)
        return true;
    const DriverProtocolSelection a = Auswahl();
    TDateTime von = 0, bis = 0;
    DriverSelectionPeriod(a, von, bis);
    tuEditDigitaleDaten korrekturen(db);
    // Criteria that are not selected are passed as empty strings, so the names and card numbers
    // count only when the user has switched them on.
    const bool vorhanden = korrekturen.HatKorrekturenImZeitraum(
        a.Mandant, von, bis,
        a.Name ? GetNamensSchluessel(a.NameVonNachname, a.NameVonVorname) : QString(),
        a.Name ? GetNamensSchluessel(a.NameBisNachname, a.NameBisVorname) : QString(),
        a.KartenNr ? a.KartenNrVon : QString(), a.KartenNr ? a.KartenNrBis : QString(), QString(),
        QString(), QString());
    if (vorhanden &&
        ShowUserMessage(TranslateText("Es sind geänderte Digitale Daten im gewählten Zeitraum "
                                      "vorhanden.\n\nSollen diese für die Auswertung "
                                      "berücksichtigt werden ?"),
                        mtConfirmation, {mbYes, mbNo}) == mrYes) {
        // The run picks the corrections up through this check box, which buildRows reads later.
        // Blocking its signals keeps the toggled handler from calling SetGeaendert while the check
        // is under way.
        const QSignalBlocker block(cbShowEditDDD);
        cbShowEditDDD->setChecked(true);
    }
    return true;
}

void TfoTagesprotokollFahrerMarvenna::buildGridHeader()
{
    // The lists get the current settings before their headers are built; the column widths are
    // applied last, when the grids have their columns.
    m_listen.Einstellungen = m_einstellungen;
    m_listen.InitGrids(*Grid(), *m_fahrer, *m_buchhaltung);
    breiten(sgDaten, MarvennaMonatSpalten());
    breiten(sgDaten2, MarvennaFahrerSpalten());
    breiten(sgDaten3, MarvennaBuchhaltungSpalten());
}

// Resets everything a run accumulates and starts its log. m_start is taken first, so the duration
// logged at the end covers the reading as well as the computing.
void TfoTagesprotokollFahrerMarvenna::VorDemLesen()
{
    m_start = QDateTime::currentMSecsSinceEpoch();
    m_ueberschneidungen = 0;
    m_stammdaten.clear();
    buildGridHeader();
    edProtokoll->clear();
    protokoll(QStringLiteral("Protokoll %1 vom %2")
                  .arg(windowTitle(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    protokoll(QString());
    protokoll(TranslateText("Statistik"));
    protokoll(QString::asprintf("- %-15s: %s", qPrintable(TranslateText("Selektion")),
                                qPrintable(jetzt())));
    DriverDayProtocol &leser = Protokoll();
    // The master data of every driver come with the rows of the selects.
    leser.SatzGelesen = [this](const THvbQuery &q, int, bool) {
        const QString karte = q.FieldByName(QStringLiteral("Kartennummer")).AsString();
        if (!m_stammdaten.contains(karte))
            m_stammdaten.insert(karte, MarvennaStammdatenAus(q));
    };
}

// Runs in a fixed order: collect events, add corrections, compute the month, fill the grids,
// finish the log. A cancel during collecting or computing returns before Fuelle, so the grids are
// not filled with half a month and the log has no "Ende" line.
void TfoTagesprotokollFahrerMarvenna::buildRows()
{
    DriverDayProtocol &leser = Protokoll();
    const DriverProtocolSelection &a = leser.Selection();
    THvbConnection *db = Verbindung();
    MarvennaEreignisliste liste(a.Sortierung);
    // Each event is converted with the time groups and the master data gathered during reading.
    // Returning false ends the walk as soon as the user has cancelled.
    leser.DurchlaufeEreignisse([&](const TRecUniEreignis &r) {
        TRecUniEreignis e = MarvennaEreignisAusLeser(r, m_zeitgruppen, m_stammdaten);
        liste.Add(std::move(e));
        return !leser.Cancelled();
    });
    const TRecFahrerHerkunft &h = GewaehlteHerkunft(a);
    // Corrections belong to the archive data, so they are read only if the chosen origin has at
    // least one record type other than -1.
    const bool archiv =
        std::any_of(h.Satzart.begin(), h.Satzart.end(), [](int s) { return s != -1; });
    if (db && archiv && cbShowEditDDD->isChecked() && !leser.Cancelled()) {
        TDateTime von = 0, bis = 0;
        DriverSelectionPeriod(a, von, bis);
        // The access list is copied into the filter, which puts the user's card restriction into
        // this select as well; without it, corrections of other cards would enter the lists.
        const ProtocolSelect s = MarvennaKorrekturenSelect(
            a, von, bis, [filter = AccessList](const QString &sql) { return filter.Cards(sql); });
        THvbQuery q;
        if (OpenProtocolSelect(q, db, s)) {
            // The record count shown grows by the corrections: 1200 records read plus 30
            // corrections are displayed as 1230.
            ShowSelectedRecords(*this, leser.RecordTotal() + q.RecordCount());
            readMarvennaCorrections(q, a.Mandant, liste, m_stammdaten, [&leser] {
                leser.Pump();
                return leser.Cancelled();
            });
        } else {
            AddFehler(q.LastErrorText());
        }
    }
    protokoll(QString::asprintf("- %-15s: %s", qPrintable(TranslateText("Anzeige")),
                                qPrintable(jetzt())));
    if (leser.Cancelled())
        return;

    const QDate m = edMonatJahr->date();
    MarvennaMonat monat;
    monat.Einstellungen = m_einstellungen;
    monat.Jahr = m.year();
    monat.Monat = m.month();
    monat.Lokal = a.Zeitdarstellung == 1;
    // The calendar is created on first use and then kept for later runs, until
    // LoadFeiertagRegionen discards it.
    if (!m_feiertage)
        m_feiertage = std::make_unique<HolidayCalendar>(db);
    const int region = cbFeiertagRegion->currentData().toInt();
    monat.IstFeiertag = [this, region](TDateTime tag) {
        return m_feiertage->IsFeiertag(region, tag);
    };
    // Pumping inside the abort check keeps the window responsive during the computation and is
    // what lets a click on cancel be noticed at all.
    monat.Abbruch = [&leser] {
        leser.Pump();
        return leser.Cancelled();
    };
    const std::vector<TRecUniEreignis> ereignisse = liste.Ereignisse();
    if (!monat.BuildZeilen(ereignisse))
        return;
    StatusPanel::Show(
        paStatus, StatusPanel::Working,
        TranslateText("Erweiterte Mehrzeit Amplitude wird berechnet. Bitte warten..."));
    paStatus->repaint();
    m_listen.Einstellungen = m_einstellungen;
    m_listen.IstFeiertag = monat.IstFeiertag;
    m_listen.Fuelle(monat.Zeilen(), *Grid(), *m_fahrer, *m_buchhaltung);
    const QStringList &ueber = monat.Ueberschneidungen();
    // The first three overlap lines are not counted, though all lines go to the log. Five lines
    // give 2, three or fewer give 0. The size is cast to int before the subtraction so that a
    // short list yields a negative number, which max then raises to 0.
    m_ueberschneidungen = std::max<int>(0, int(ueber.size()) - 3);
    for (const QString &zeile : ueber)
        protokoll(zeile);
    if (m_ueberschneidungen > 0)
        protokoll(QStringLiteral("  ") + QString(160, QLatin1Char('=')));
    protokoll(
        QString::asprintf("- %-15s: %s", qPrintable(TranslateText("Ende")), qPrintable(jetzt())));
    protokoll(QString::asprintf(
        "- %-15s: %s", qPrintable(TranslateText("Dauer")),
        qPrintable(QTime(0, 0)
                       .addMSecs(int(std::clamp<qint64>(
                           QDateTime::currentMSecsSinceEpoch() - m_start, 0, 86399999)))
                       .toString(QStringLiteral("hh:mm:ss")))));
    m_fahrer->Repaint();
    m_buchhaltung->Repaint();
    {
        // Returns to the monthly list without the currentChanged signal; the tool tip is therefore
        // refreshed by hand right after.
        const QSignalBlocker block(rcListen);
        rcListen->setCurrentIndex(0);
    }
    aktualisiereHinweis();
}

// If overlaps were counted, the protocol page opens first so that the user sees them; otherwise it
// is page 1. buildRows sets the counter, so the answer holds only after it has run.
int TfoTagesprotokollFahrerMarvenna::SeiteNachDemLesen() const
{
    return m_ueberschneidungen > 0 ? rcDaten->indexOf(rsProtokoll) : 1;
}

int TfoTagesprotokollFahrerMarvenna::ZeilenAnzahl() const
{
    return int(m_listen.Zeilen().size());
}

const std::vector<DriverDayProtocol::JumpEntry> &
TfoTagesprotokollFahrerMarvenna::SprungEintraege() const
{
    return m_listen.Sprungliste();
}

// Moves the driver list and the accounting list to the chosen jump entry, including those on
// hidden tabs, so they are in place when the user changes tabs. Row 0 is never a target, hence the
// lower bound of 1.
void TfoTagesprotokollFahrerMarvenna::springe()
{
    // The driver list follows the monthly list; the accounting list finds its own line.
    const int zeile = std::max(1, cbAnzeigen->currentData().toInt());
    if (zeile < m_fahrer->RowCount()) {
        sgDaten2->scrollTo(m_fahrer->index(zeile, 0), QAbstractItemView::PositionAtTop);
        sgDaten2->selectRow(zeile);
    }
    // Accounting lines are searched from row 3 on, and row 3 is also the target for the first jump
    // entry or when nothing matches. The row numbers differ between the lists, so the line is
    // found by comparing its first three cells with those of the monthly row. For entry row 12,
    // the first accounting line with the same three cells as monthly row 12 is selected.
    int linie = 3;
    if (cbAnzeigen->currentIndex() > 0) {
        const QString karte = Grid()->Cells(2, zeile);
        for (int r = 3; r < m_buchhaltung->RowCount(); ++r) {
            if (m_buchhaltung->Cells(0, r) == Grid()->Cells(0, zeile) &&
                m_buchhaltung->Cells(1, r) == Grid()->Cells(1, zeile) &&
                m_buchhaltung->Cells(2, r) == karte) {
                linie = r;
                break;
            }
        }
    }
    if (linie < m_buchhaltung->RowCount()) {
        sgDaten3->scrollTo(m_buchhaltung->index(linie, 0), QAbstractItemView::PositionAtTop);
        sgDaten3->selectRow(linie);
    }
    QWidget *aktiv = rcListen->currentIndex() == 1   ? static_cast<QWidget *>(sgDaten2)
                     : rcListen->currentIndex() == 2 ? static_cast<QWidget *>(sgDaten3)
                                                     : static_cast<QWidget *>(sgDaten);
    aktiv->setFocus();
}

// Replaces the base's criterion 14 with the full month and adds the holiday region. The month
// names are always German, while the labels around them go through TranslateText.
TRecAuswahl TfoTagesprotokollFahrerMarvenna::DruckAuswahl() const
{
    TRecAuswahl r = CustomerDayProtocolWindow::DruckAuswahl();
    const QDate m = edMonatJahr->date();
    const QLocale de(QLocale::German);
    r.Kriterium(14) = {
        TranslateText("Zeitraum"),
        QStringLiteral("%1 %2 %3")
            .arg(de.toString(QDate(m.year(), m.month(), 1), QStringLiteral("dd. MMMM yyyy")),
                 TranslateText("bis"),
                 de.toString(QDate(m.year(), m.month(), m.daysInMonth()),
                             QStringLiteral("dd. MMMM yyyy")))};
    r.Kriterium25 = {
        TranslateText("Feiertagsregion"),
        QStringLiteral("%1 - %2").arg(cbFeiertagRegion->currentText(),
                                      cbFeiertagRegion->currentData(Qt::UserRole + 1).toString())};
    return r;
}

void TfoTagesprotokollFahrerMarvenna::bbDruckClick()
{
    TDruckAuftrag order;
    order.Auswahl = DruckAuswahl();
    // Grid and DruckTyp both derive from the open tab and must describe the same list. The order
    // only borrows the grid, which stays owned by this window.
    order.Grid = rcListen->currentIndex() == 1   ? m_fahrer.get()
                 : rcListen->currentIndex() == 2 ? m_buchhaltung.get()
                                                 : Grid();
    order.Zeitdarstellung = std::uint8_t(Zeitdarstellung());
    order.DruckTyp = DruckTyp();
    order.EinstellungenMarvenna = m_einstellungen;
    TfoDrucken drucken(session(), order, this);
    drucken.LoadFormState(true);
    drucken.Execute();
}

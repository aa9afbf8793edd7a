/*
 * Builds a window that reads driving licence checks by a selection, lists them in a grid, and
 * prints, exports or marks them accepted. Execute() fills the lists through vorbereiten() and,
 * with a preset, sets the filters and reads at once; otherwise reading starts from the selection
 * button or on opening the data tab. CheckPlausibilitaet() has to pass before LeseDaten(), which
 * does no checking itself. The rows go into m_zeilen, fuelleGrid() copies them to the grid, print
 * and export work from the grid, and Akzeptieren() takes its IDs from m_zeilen. m_geaendert marks
 * the rows as stale, while m_liest and m_abbrechen steer a running read.
 */
#include "fo_LogbuchFSSichtkontrolle.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "logbook_parts.h"
#include "main_connection.h"
#include "panel_buttons.h"
#include "printtype.h"
#include "qr_AbsBasis.h"
#include "sectiondateedit.h"
#include "status_panel.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Decodes the literal as UTF-8, so umlauts in the texts need this source to be compiled with UTF-8
// literals.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Used for the period in the printed selection only; the grid takes its format from
// GetDatumZeitSekFormat().
const QString ZeitFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

} // namespace

// Creates the widgets first and connects the change signals last, because auswahlGeaendert()
// touches the print button, the status panel and the progress bar, which must exist by then.
TfoLogbuchFSSichtkontrolle::TfoLogbuchFSSichtkontrolle(const WindowSession &session,
                                                       QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foLogbuchFSSichtkontrolle"));
    setWindowTitle(Tr("DRO|VANA Logbuch Führerschein-Sichtkontrolle [01081]"));
    CaptionStart = windowTitle();
    setMinimumSize(650, 600);
    const auto knopf = [this](const char *name, const char *text) {
        auto *b = new QPushButton(Tr(text), SpeedPanel);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    bbAuswahl = knopf("bbAuswahl", "Auswahl");
    bbAbbrechen = knopf("bbAbbrechen", "Abbrechen");
    // Enabled only while LeseDaten() runs.
    bbAbbrechen->setEnabled(false);
    bbDrucken = knopf("bbDrucken", "Anzeige/Druck");
    bbDrucken->setEnabled(false);
    bbAkzeptieren = knopf("bbAkzeptieren", "Akzeptieren");
    // Stays hidden until Execute(true) switches to the acceptance layout.
    bbAkzeptieren->hide();
    InsertPanelButtons(SpeedPanel, {bbAuswahl, bbAbbrechen, bbDrucken, bbAkzeptieren});
    // Reads again even when the selection is unchanged, unlike the tab change below, which reads
    // stale data only.
    connect(bbAuswahl, &QPushButton::clicked, this, [this] {
        if (CheckPlausibilitaet())
            LeseDaten();
    });
    connect(bbAbbrechen, &QPushButton::clicked, this, [this] { bbAbbrechenClick(); });
    connect(bbDrucken, &QPushButton::clicked, this, [this] { bbDruckenClick(); });
    connect(bbAkzeptieren, &QPushButton::clicked, this, [this] { Akzeptieren(); });

    // A widget can hold only one layout, so an existing one is reused; it has to be a QBoxLayout
    // for the cast to return it.
    auto *v = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                : new QVBoxLayout(paDaten);
    pcAuswahl = new QTabWidget(paDaten);
    pcAuswahl->setObjectName(QStringLiteral("pcAuswahl"));
    auto *seite = new QWidget(pcAuswahl);
    auto *sv = new QVBoxLayout(seite);
    auto *gb = new QGroupBox(Tr("Auswahl"), seite);
    gbAuswahl = gb;
    sv->addWidget(gb);
    sv->addStretch(1);
    auto *g = new QGridLayout(gb);
    const auto haken = [gb](const char *name, const char *text) {
        auto *c = new QCheckBox(Tr(text), gb);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    cbMandant = haken("cbMandant", "Mandant");
    edMandant = new QComboBox(gb);
    edMandant->setObjectName(QStringLiteral("edMandant"));
    cbSortierung = new QComboBox(gb);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    // The position is the value: auswahl() passes the index as Sortierung, so 0 is date/time and 3
    // is the driver. Reordering the entries changes what a given index means to the reader.
    cbSortierung->addItems({Tr("Datum/Zeit"), Tr("Mandant"), Tr("Benutzer"), Tr("Fahrer")});
    cbBenutzer = haken("cbBenutzer", "Benutzer");
    lbBenutzer = new QListWidget(gb);
    lbBenutzer->setObjectName(QStringLiteral("lbBenutzer"));
    lbBenutzer->setMaximumHeight(110);
    AddAlleAnAusPopup(lbBenutzer, [this] { auswahlGeaendert(); });
    cbUmfang = haken("cbUmfang", "Umfang");
    edUmfang = new QComboBox(gb);
    edUmfang->setObjectName(QStringLiteral("edUmfang"));
    // The index is the value here too: 0 selects checks not yet accepted, 1 those already
    // accepted. VorgabeUmfang uses the same numbers.
    edUmfang->addItems({Tr("nur noch nicht akzeptierte Sichtkontrollen"),
                        Tr("nur bereits akzeptierte Sichtkontrollen")});
    cbDatum = haken("cbDatum", "Datum");
    const QDateTime heute(QDate::currentDate(), QTime(0, 0));
    edVon = new SectionDateTimeEdit(heute, gb);
    edVon->setObjectName(QStringLiteral("edVon"));
    // 86399 is one second less than 24 hours, so on a day of normal length the period runs from
    // 00:00:00 to 23:59:59 of today.
    edBis = new SectionDateTimeEdit(heute.addSecs(86399), gb);
    edBis->setObjectName(QStringLiteral("edBis"));
    for (QDateTimeEdit *e : {edVon, edBis}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    // The check boxes, the sort box, the scope and the period are kept per user.
    KeepPerUser({cbMandant, cbSortierung, cbBenutzer, cbUmfang, edUmfang, cbDatum, edVon, edBis});
    g->addWidget(cbMandant, 0, 0);
    g->addWidget(edMandant, 0, 1);
    g->addWidget(new QLabel(Tr("Sortierung"), gb), 1, 0);
    g->addWidget(cbSortierung, 1, 1);
    g->addWidget(cbBenutzer, 2, 0, Qt::AlignTop);
    g->addWidget(lbBenutzer, 2, 1);
    g->addWidget(cbUmfang, 3, 0);
    g->addWidget(edUmfang, 3, 1);
    g->addWidget(cbDatum, 4, 0);
    auto *datum = new QHBoxLayout;
    datum->addWidget(edVon);
    datum->addWidget(new QLabel(QStringLiteral("-"), gb));
    datum->addWidget(edBis);
    g->addLayout(datum, 4, 1);
    g->setColumnStretch(1, 1);
    pcAuswahl->addTab(seite, Tr("Auswahl"));

    sgDaten = new QTableWidget(0, 7, pcAuswahl);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDaten->verticalHeader()->hide();
    // The order of the columns must match the array of values in fuelleGrid(), which fills the
    // cells purely by index.
    const struct
    {
        const char *Titel;
        int Breite;
    } spalten[] = {{"Datum/Uhrzeit", 15}, {"Mandant", 10},        {"Benutzer", 10},  {"RFID", 25},
                   {"Fahrer", 10},        {"Stationsnummer", 30}, {"Bemerkung", 255}};
    const int m = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < 7; ++c) {
        sgDaten->setHorizontalHeaderItem(c, new QTableWidgetItem(Tr(spalten[c].Titel)));
        // The widths count characters and are capped at 40: RFID keeps its 25, while Bemerkung
        // with 255 gets 40 times the width of an "M" and does not push the grid far out of view.
        sgDaten->setColumnWidth(c, std::min(spalten[c].Breite, 40) * m);
    }
    pmExport = AddDatenExportAction(sgDaten, [this] { pmExportClick(); });
    pcAuswahl->addTab(sgDaten, Tr("Daten"));
    // Index 1 is the data tab. LeseDaten() returns true in every case, so only a failed
    // plausibility check sends the user back to the selection. Testing m_liest keeps a tab click
    // that is handled during a read from starting another one.
    connect(pcAuswahl, &QTabWidget::currentChanged, this, [this](int s) {
        if (s == 1 && m_geaendert && !m_liest && !(CheckPlausibilitaet() && LeseDaten()))
            pcAuswahl->setCurrentIndex(0);
    });
    v->addWidget(pcAuswahl, 1);
    paStatus = StatusPanel::New(paDaten);
    v->addWidget(paStatus);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(0);
    v->addWidget(pbFortschritt);

    // Pairs each check box with the field it enables; the date box appears twice because it
    // governs both ends of the period. The sort box is missing on purpose of use: auswahl() passes
    // it without any check box.
    const std::pair<QCheckBox *, QWidget *> folgen[] = {{cbMandant, edMandant},
                                                        {cbBenutzer, lbBenutzer},
                                                        {cbUmfang, edUmfang},
                                                        {cbDatum, edVon},
                                                        {cbDatum, edBis}};
    for (const auto &[box, ziel] : folgen) {
        // The toggled signal comes only on a change, so the state for an unchecked box has to be
        // set by hand.
        ziel->setEnabled(false);
        connect(box, &QCheckBox::toggled, ziel, &QWidget::setEnabled);
    }
    // Every filter but the user check box itself makes the listed rows stale.
    for (QCheckBox *box : {cbMandant, cbUmfang, cbDatum})
        connect(box, &QCheckBox::toggled, this, [this] { auswahlGeaendert(); });
    for (QComboBox *box : {edMandant, cbSortierung, edUmfang})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { auswahlGeaendert(); });
    for (QDateTimeEdit *e : {edVon, edBis})
        connect(e, &QDateTimeEdit::dateTimeChanged, this, [this] { auswahlGeaendert(); });
    // Fires for each tick in the list, which is why code that fills the list has to block its
    // signals.
    connect(lbBenutzer, &QListWidget::itemChanged, this, [this] { auswahlGeaendert(); });
    resize(900, 650);
}

TfoLogbuchFSSichtkontrolle::~TfoLogbuchFSSichtkontrolle() = default;

// Brings the lists, the rights and the grid to their starting state. It must run before a preset
// is applied, since the preset looks up its tenant and user in the lists filled here.
void TfoLogbuchFSSichtkontrolle::vorbereiten()
{
    // Adding and ticking the items would otherwise call auswahlGeaendert() through itemChanged for
    // every user.
    const QSignalBlocker sperre(lbBenutzer);
    const bool admin = RecBenutzer.Stufe >= 9000;
    // Below that level the grid has no pop-up: no export.
    sgDaten->setContextMenuPolicy(LogbuchReorganisationErlaubt(RecBenutzer.Stufe)
                                      ? Qt::ActionsContextMenu
                                      : Qt::NoContextMenu);
    edMandant->clear();
    for (const LogbuchEintrag &e : LogbuchMandanten(m_connection))
        edMandant->addItem(QStringLiteral("%1 %2").arg(e.Nummer).arg(e.Name), e.Nummer);
    const int aktuell = Mandant ? Mandant->Rec.Mandant : 0;
    // findData() gives -1 for a tenant that is not in the list; the maximum turns that into 0, the
    // first entry.
    edMandant->setCurrentIndex(std::max(0, edMandant->findData(aktuell)));
    cbMandant->setEnabled(admin);
    lbBenutzer->clear();
    // Row i of lbBenutzer belongs to m_benutzer[i]. Other methods rely on this to get the Kuerzel
    // without parsing the row text, so the list must not be sorted or filtered on its own.
    m_benutzer = LogbuchBenutzer(m_connection, RecBenutzer.Stufe, RecBenutzer.Benutzer);
    for (const LogbuchEintrag &e : m_benutzer) {
        // The width of -10 pads on the right: a Kuerzel of three characters is followed by seven
        // blanks before the separating blank and the name.
        auto *item = new QListWidgetItem(QStringLiteral("%1 %2").arg(e.Kuerzel, -10).arg(e.Name),
                                         lbBenutzer);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    cbBenutzer->setEnabled(admin);
    sgDaten->setRowCount(0);
    m_zeilen.clear();
    m_geaendert = true;
}

int TfoLogbuchFSSichtkontrolle::Execute(bool Vorgabe)
{
    SetStatusText(QString());
    vorbereiten();
    if (Vorgabe) {
        // Holds auswahlGeaendert() off while the filters are set one after another; m_geaendert is
        // therefore set by hand afterwards.
        m_vorgabe = true;
        cbMandant->setChecked(false);
        edMandant->setCurrentIndex(std::max(0, edMandant->findData(VorgabeMandant)));
        cbBenutzer->setChecked(true);
        cbBenutzer->setEnabled(RecBenutzer.Stufe >= 9000);
        // Compares without regard to case, so "abc" ticks "ABC". All other users are unticked, and
        // a preset that matches nobody leaves the whole list unticked.
        for (int i = 0; i < lbBenutzer->count(); ++i)
            lbBenutzer->item(i)->setCheckState(m_benutzer[std::size_t(i)].Kuerzel.toUpper() ==
                                                       VorgabeBenutzer.toUpper()
                                                   ? Qt::Checked
                                                   : Qt::Unchecked);
        cbUmfang->setChecked(true);
        cbUmfang->setEnabled(false);
        edUmfang->setCurrentIndex(VorgabeUmfang);
        // Must follow the ticking of cbUmfang, whose toggled signal enables this field again.
        edUmfang->setEnabled(false);
        cbDatum->setChecked(true);
        edVon->setDateTime(DateTimeToQDateTime(VorgabeVon));
        edBis->setDateTime(DateTimeToQDateTime(VorgabeBis));
        m_vorgabe = false;
        m_geaendert = true;
        if (CheckPlausibilitaet())
            LeseDaten();
        // The acceptance layout: the selection buttons go, the print panel keeps its print.
        bbAuswahl->hide();
        bbAbbrechen->hide();
        bbAkzeptieren->show();
        bbAkzeptieren->setEnabled(true);
    }
    return TfoAbsCustomSub::Execute();
}

// Turns the widgets into the selection for the check and the read. A criterion whose box is not
// ticked keeps the default of the structure; level, login, current tenant and sorting are set
// regardless.
SichtkontrolleAuswahl TfoLogbuchFSSichtkontrolle::auswahl() const
{
    SichtkontrolleAuswahl a;
    a.Benutzerstufe = RecBenutzer.Stufe;
    a.Login = RecBenutzer.Benutzer;
    a.AktuellerMandant = Mandant ? Mandant->Rec.Mandant : 0;
    // Takes the tenant number stored as item data, not the displayed text, which also contains the
    // name.
    if (cbMandant->isChecked())
        a.Mandant = edMandant->currentData().toInt();
    if (cbBenutzer->isEnabled() && cbBenutzer->isChecked()) {
        QStringList benutzer;
        for (int i = 0; i < lbBenutzer->count(); ++i)
            if (lbBenutzer->item(i)->checkState() == Qt::Checked)
                benutzer << m_benutzer[std::size_t(i)].Kuerzel;
        a.Benutzer = benutzer;
    }
    if (cbUmfang->isChecked())
        a.Umfang = edUmfang->currentIndex();
    if (cbDatum->isChecked())
        a.Zeitraum = std::make_pair(QDateTimeToDateTime(edVon->dateTime()),
                                    QDateTimeToDateTime(edBis->dateTime()));
    a.Sortierung = cbSortierung->currentIndex();
    return a;
}

bool TfoLogbuchFSSichtkontrolle::CheckPlausibilitaet()
{
    // Errors of an earlier attempt have to go first, or KeineFehler() would still count them.
    ClearFehler();
    AddFehlerListe(checkLicenceCheckSelection(auswahl()));
    return KeineFehler();
}

// Marks the listed rows as stale and blocks printing, but leaves them in the grid until the next
// read. Changes made by a preset or during a read are ignored.
void TfoLogbuchFSSichtkontrolle::auswahlGeaendert()
{
    if (m_vorgabe || m_liest)
        return;
    m_geaendert = true;
    bbDrucken->setEnabled(false);
    StatusPanel::Show(paStatus, StatusPanel::Idle, QString());
    SetStatusText(QString(), 2);
    pbFortschritt->setValue(0);
}

// Locks the controls, reads through two callbacks that keep the window responsive, then shows the
// outcome. Failure, abort and an empty result are reported through AddFehler(), not through the
// return value.
bool TfoLogbuchFSSichtkontrolle::LeseDaten()
{
    // Override cursors are stacked, so this needs the matching restore at the end. A return added
    // in between would leave the wait cursor and the locked buttons behind.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbAuswahl->setEnabled(false);
    bbClose->setEnabled(false);
    gbAuswahl->setEnabled(false);
    bbAbbrechen->setEnabled(true);
    bbDrucken->setEnabled(false);
    // A "Yes" left over from an earlier read would stop this one at its first row.
    m_abbrechen = false;
    m_liest = true;
    StatusPanel::Show(paStatus, StatusPanel::Working,
                      Tr("Daten werden eingelesen! Bitte warten ..."));
    sgDaten->setRowCount(0);
    m_zeilen.clear();
    pbFortschritt->setRange(0, 0); // moving while the select opens
    // Lets the locked controls and the status text be painted before the select holds up the event
    // loop.
    QCoreApplication::processEvents();
    QElapsedTimer seitEreignissen;
    const SichtkontrolleErgebnis e = readLicenceChecks(
        m_connection, auswahl(),
        [this](int anzahl) {
            // The number of rows is known now, so the bar changes from moving to percent.
            pbFortschritt->setRange(0, 100);
            pbFortschritt->setValue(0);
            SetStatusText(QStringLiteral("%1 %2").arg(anzahl).arg(Tr("Datensätze selektiert")), 2);
        },
        [&](int gelesen, int gesamt) {
            // Skips the division when the total is 0. 100LL makes the product 64 bits wide:
            // 30,000,000 rows times 100 would exceed an int. 50 of 200 rows give 25.
            if (gesamt > 0)
                pbFortschritt->setValue(int(gelesen * 100LL / gesamt));
            // Pending events ("Abbrechen" among them) before the first row, then at most
            // every 250 ms.
            if (!seitEreignissen.isValid() || seitEreignissen.elapsed() >= 250) {
                QCoreApplication::processEvents();
                // Restarted after the events, so time spent in the abort question does not count
                // towards the 250 ms.
                seitEreignissen.start();
            }
            // bbAbbrechenClick() sets the flag from within processEvents() above; returning false
            // tells the reader to stop.
            return !m_abbrechen;
        });
    m_liest = false;
    pbFortschritt->setRange(0, 100);
    pbFortschritt->setValue(e.Ok && !e.Abgebrochen ? 100 : 0);
    // A failed or aborted read drops its partial rows, so the grid does not present a fragment as
    // the full result.
    m_zeilen = e.Ok && !e.Abgebrochen ? e.Zeilen : std::vector<SichtkontrolleZeile>();
    fuelleGrid();
    StatusPanel::Show(paStatus, StatusPanel::Idle, Tr("Dateneinlesen beendet!"));
    const bool abgebrochen = e.Abgebrochen || m_abbrechen;
    // The order decides which single message appears: a failure comes before an abort, and an
    // abort before "no rows".
    if (!e.Ok)
        AddFehler(e.Fehler, nullptr, true);
    else if (abgebrochen)
        AddFehler(MessageText(67), nullptr, true);
    else if (m_zeilen.empty())
        AddFehler(MessageText(111), nullptr, true);
    else
        pcAuswahl->setCurrentIndex(1);
    bbDrucken->setEnabled(e.Ok && !abgebrochen && !m_zeilen.empty());
    // Cleared after a failed or aborted read as well, so opening the data tab does not repeat it;
    // the selection button does.
    m_geaendert = false;
    bbAbbrechen->setEnabled(false);
    gbAuswahl->setEnabled(true);
    bbClose->setEnabled(true);
    bbAuswahl->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return true;
}

// Rebuilds the grid from m_zeilen, row r from element r. The table takes ownership of the items.
// Placing them by index relies on sorting being off, because a sorting table would move rows while
// they are filled.
void TfoLogbuchFSSichtkontrolle::fuelleGrid()
{
    sgDaten->setRowCount(int(m_zeilen.size()));
    const QString format = GetDatumZeitSekFormat();
    for (int r = 0; r < int(m_zeilen.size()); ++r) {
        const SichtkontrolleZeile &z = m_zeilen[std::size_t(r)];
        const QString werte[] = {FormatDateTimePattern(format, z.Datum),
                                 QString::number(z.Mandant),
                                 z.ErfBenutzer,
                                 z.RFID,
                                 z.Fahrer,
                                 z.Ident_Station,
                                 z.Bemerkung};
        for (int c = 0; c < 7; ++c)
            sgDaten->setItem(r, c, new QTableWidgetItem(werte[c]));
    }
    // Selects the last row; with no rows the index would be -1.
    if (!m_zeilen.empty())
        sgDaten->selectRow(int(m_zeilen.size()) - 1);
}

// Only sets a flag, which the row callback of LeseDaten() picks up. The question opens inside that
// callback's event processing, so the read waits until it is answered.
void TfoLogbuchFSSichtkontrolle::bbAbbrechenClick()
{
    if (!m_liest)
        return;
    if (ShowUserMessage(MessageText(137), mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_abbrechen = true;
}

void TfoLogbuchFSSichtkontrolle::bbDruckenClick()
{
    if (m_zeilen.empty())
        return;
    const QString keine = Tr("Keine Auswahl (alle Daten)");
    TRecAuswahl a;
    a.Kriterium(0).Caption = cbBenutzer->text();
    a.Kriterium(0).Wert = keine;
    // Lists the ticked users by Kuerzel, such as "AB, CD"; with the box ticked but no user chosen,
    // the text is empty.
    if (cbBenutzer->isChecked()) {
        QStringList logins;
        for (int i = 0; i < lbBenutzer->count(); ++i)
            if (lbBenutzer->item(i)->checkState() == Qt::Checked)
                logins << m_benutzer[std::size_t(i)].Kuerzel;
        a.Kriterium(0).Wert = logins.join(QStringLiteral(", "));
    }
    a.Kriterium(1).Caption = Tr("Sortierung");
    a.Kriterium(1).Wert = cbSortierung->currentText();
    a.Kriterium(2).Caption = cbMandant->text();
    a.Kriterium(2).Wert = edMandant->currentText();
    a.Kriterium(3).Wert = keine;
    a.Kriterium(4).Caption = cbUmfang->text();
    a.Kriterium(4).Wert = cbUmfang->isChecked() ? edUmfang->currentText() : keine;
    a.Kriterium(14).Caption = cbDatum->text();
    a.Kriterium(14).Wert =
        cbDatum->isChecked() ? QStringLiteral("%1 - %2").arg(edVon->dateTime().toString(ZeitFormat),
                                                             edBis->dateTime().toString(ZeitFormat))
                             : keine;
    // The copy is owned here and freed on return, so printGrid() must have finished with the
    // pointer by then.
    const std::unique_ptr<THStringGrid> grid = LogbuchAlsGrid(*sgDaten);
    printGrid(*this, grid.get(), a, 0, DruckTyp::Logbook);
}

void TfoLogbuchFSSichtkontrolle::pmExportClick()
{
    // vorbereiten() merely takes away the pop-up below this level; the action still exists, so the
    // level is tested again here.
    if (!LogbuchReorganisationErlaubt(RecBenutzer.Stufe))
        return;
    const std::unique_ptr<THStringGrid> grid = LogbuchAlsGrid(*sgDaten);
    exportStringGrid(this, grid.get(), QStringLiteral("LogbuchFSSichtkontrolle"));
}

// Works on all rows of the last read, whatever is selected in the grid. The rows stay listed
// afterwards, and the button stays disabled until the next Execute(true).
void TfoLogbuchFSSichtkontrolle::Akzeptieren()
{
    if (ShowUserMessage(Tr("Alle Logbucheinträge als \"Gelesen\" akzeptieren ?\n\nHinweis: Als "
                           "\"Gelesen\" markierte Einträge werden nicht wieder angezeigt !"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    SetStatusText(Tr("Logbucheinträge werden als \"Gelesen\" markiert. Bitte warten..."));
    std::vector<int> ids;
    for (const SichtkontrolleZeile &z : m_zeilen)
        ids.push_back(z.ID);
    // Now() is evaluated once, so all IDs are passed with one common time.
    AkzeptiereSichtkontrollen(m_connection, ids, RecBenutzer.Benutzer, Now());
    bbAkzeptieren->setEnabled(false);
    SetStatusText(QString());
}

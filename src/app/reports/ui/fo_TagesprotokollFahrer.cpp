/*
 * Provides the selection window shared by the driver protocols and, built on it, the day protocol
 * of the driver card. Execute loads the tenant's settings and the choice lists before the window
 * is shown. Changed inputs go through SetGeaendert, which marks the result as outdated and locks
 * printing. LeseDaten collects the inputs with Auswahl, checks them and has DriverDayProtocol read
 * the data and build the grid, which bbDruckClick hands to the print window. The reading runs
 * inside the calling event handler and processes events in between, so m_liest and disabled
 * controls keep a second reading from starting.
 */
#include "fo_TagesprotokollFahrer.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_Drucken.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "propertiesdatei.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Finds the connection by its name at each call and keeps no pointer. The result can be null:
// Execute then leaves the settings alone, and fuelleListen fills only the lists that need no
// database.
THvbConnection *verbindung()
{
    return THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}

// Without a tenant, number 1 applies. Settings, lists and selection all take the number from here
// and so agree with each other.
int mandantNummer(const tuMandant *mandant)
{
    return mandant ? mandant->Rec.Mandant : 1;
}

// The object name matters: CheckPlausibilitaet finds the control to mark by this name. The parent
// owns the box.
QComboBox *combo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

// The grid exists before bauen because the view is attached to it there, and bauen comes before
// the Progress callback is set because that callback writes to the progress bar created in it.
DriverProtocolWindow::DriverProtocolWindow(bool nachtstunden, QWidget *parent)
    : TfoVANCustomSub(parent), m_nacht(nachtstunden), m_grid(std::make_unique<THStringGrid>()),
      m_protokoll(std::make_unique<DriverDayProtocol>())
{
    bauen();
    // Without this the window would not react while reading, and a click on the cancel button
    // would arrive only after the end.
    m_protokoll->Yield = [] { QCoreApplication::processEvents(); };
    m_protokoll->Progress = [this](int position, int maximum) {
        pbFortschritt->setMaximum(maximum);
        pbFortschritt->setValue(position);
    };
}

DriverProtocolWindow::~DriverProtocolWindow()
{
    // The card selection list is kept per user as a property of the form.
    if (ErstmalsAngezeigt && !RecBenutzer.Benutzer.isEmpty() &&
        !RecSystemEinstellungen.SerialNo.isEmpty()) {
        // User, form and component name form the key under which AfterPropertiesLoaded finds the
        // list again, so both places must use the same component name. InitProperty comes first so
        // that the fields not set here have defined contents.
        TRecProperties row;
        TObjPropertiesDatei::InitProperty(row);
        row.Benutzer = RecBenutzer.Benutzer;
        row.Formular = FormularName();
        row.Komponente = QStringLiteral("fSelectedFahrerIDs");
        row.VString = fSelectedFahrerIDs;
        GetPropertiesDatei()->WriteProperty(row);
    }
    // The grid only points at the day values; drop the pointers before the values go.
    m_grid->DeleteRowsFrom(0);
}

// Builds both sheets and the buttons. The signals are connected at the very end, so the default
// values set on the way do not trigger any handler.
void DriverProtocolWindow::bauen()
{
    auto *layout = new QVBoxLayout(paDaten);
    rcDaten = new QTabWidget(paDaten);
    rcDaten->setObjectName(QStringLiteral("rcDaten"));
    layout->addWidget(rcDaten);
    rsAuswahl = new QWidget(rcDaten);
    rsAuswahl->setObjectName(QStringLiteral("rsAuswahl"));
    rsDaten = new QWidget(rcDaten);
    rsDaten->setObjectName(QStringLiteral("rsDaten"));
    rcDaten->addTab(rsAuswahl, TranslateText("Auswahl"));
    rcDaten->addTab(rsDaten, TranslateText("Daten"));

    auto *auswahlLayout = new QVBoxLayout(rsAuswahl);
    gbAuswahl = new QGroupBox(TranslateText("Auswahl"), rsAuswahl);
    gbAuswahl->setObjectName(QStringLiteral("gbAuswahl"));
    auswahlLayout->addWidget(gbAuswahl);
    auto *g = new QGridLayout(gbAuswahl);
    // The counter runs through the whole group: 0 sort order, 1 origin, 2 the von/bis headings, 3
    // name, 4 card number, 5 date, 6 to 8 the groups, 9 the card selection, 10 and 11 the options.
    int row = 0;
    g->addWidget(new QLabel(TranslateText("Sortierung"), gbAuswahl), row, 0);
    cbSortierung = combo(gbAuswahl, "cbSortierung");
    g->addWidget(cbSortierung, row++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("Herkunft"), gbAuswahl), row, 0);
    cbHerkunft = combo(gbAuswahl, "cbHerkunft");
    g->addWidget(cbHerkunft, row++, 1, 1, 3);
    g->addWidget(new QLabel(TranslateText("von"), gbAuswahl), row, 1);
    g->addWidget(new QLabel(TranslateText("bis"), gbAuswahl), row++, 2);
    // Adds one from/to row and moves the counter on. The check box is passed as a reference to the
    // pointer so that the member itself is set. Both fields start disabled, matching the unchecked
    // box, and bereichUmschalten enables them later.
    auto bereich = [&](QCheckBox *&check, const char *checkName, const char *text, QWidget *von,
                       QWidget *bis) {
        check = new QCheckBox(TranslateText(text), gbAuswahl);
        check->setObjectName(QString::fromLatin1(checkName));
        g->addWidget(check, row, 0);
        g->addWidget(von, row, 1);
        g->addWidget(bis, row++, 2);
        von->setEnabled(false);
        bis->setEnabled(false);
    };
    cbNameVon = combo(gbAuswahl, "cbNameVon");
    cbNameBis = combo(gbAuswahl, "cbNameBis");
    bereich(cbName, "cbName", "Name", cbNameVon, cbNameBis);
    cbKartenNrVon = combo(gbAuswahl, "cbKartenNrVon");
    cbKartenNrBis = combo(gbAuswahl, "cbKartenNrBis");
    bereich(cbKartenNr, "cbKartenNr", "Kartennummer", cbKartenNrVon, cbKartenNrBis);
    edDatumVon = new QDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis = new QDateEdit(QDate::currentDate(), gbAuswahl);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    bereich(cbDatum, "cbDatum", "Datum", edDatumVon, edDatumBis);
    // The arrays hold the addresses of the member pointers, so the loop can create the controls
    // and store them in the members. For i = 0, n is "1", which gives edGruppe1Von, edGruppe1Bis,
    // cbGruppe1 and the text "Gruppe 1".
    QCheckBox **gruppen[] = {&cbGruppe1, &cbGruppe2, &cbGruppe3};
    QComboBox **von[] = {&edGruppe1Von, &edGruppe2Von, &edGruppe3Von};
    QComboBox **bis[] = {&edGruppe1Bis, &edGruppe2Bis, &edGruppe3Bis};
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        *von[i] = combo(gbAuswahl, ("edGruppe" + n + "Von").constData());
        *bis[i] = combo(gbAuswahl, ("edGruppe" + n + "Bis").constData());
        // Group limits may also be typed in, so a limit need not occur as a group value of a card.
        // For this reason Auswahl reads the text of these boxes and not item data.
        for (QComboBox *c : {*von[i], *bis[i]})
            c->setEditable(true);
        bereich(*gruppen[i], ("cbGruppe" + n).constData(), ("Gruppe " + n).constData(), *von[i],
                *bis[i]);
    }
    cbKartenAuswahl = new QCheckBox(TranslateText("Auswahl"), gbAuswahl);
    cbKartenAuswahl->setObjectName(QStringLiteral("cbKartenAuswahl"));
    edKartenAuswahl = new QLineEdit(TranslateText("Alle"), gbAuswahl);
    edKartenAuswahl->setObjectName(QStringLiteral("edKartenAuswahl"));
    edKartenAuswahl->setReadOnly(true);
    sbKartenAuswahl = new QToolButton(gbAuswahl);
    sbKartenAuswahl->setObjectName(QStringLiteral("sbKartenAuswahl"));
    sbKartenAuswahl->setEnabled(false);
    g->addWidget(cbKartenAuswahl, row, 0);
    g->addWidget(edKartenAuswahl, row, 1);
    g->addWidget(sbKartenAuswahl, row++, 2);
    // The card pickers need the card overview and the record selection window, which this
    // program does not have yet: they stay disabled.
    for (QToolButton **b : {&sbNameVon, &sbNameBis, &sbKartenNrVon, &sbKartenNrBis}) {
        *b = new QToolButton(gbAuswahl);
        (*b)->setEnabled(false);
        (*b)->setToolTip(TranslateText("Fahrer auswählen"));
    }
    sbNameVon->setObjectName(QStringLiteral("sbNameVon"));
    sbNameBis->setObjectName(QStringLiteral("sbNameBis"));
    sbKartenNrVon->setObjectName(QStringLiteral("sbKartenNrVon"));
    sbKartenNrBis->setObjectName(QStringLiteral("sbKartenNrBis"));
    g->addWidget(new QLabel(TranslateText("Optionen"), gbAuswahl), row, 0);
    cbUngesteckteZeiten = new QCheckBox(
        TranslateText("Manuell nachgetragene Zeiten bei ungesteckter Fahrerkarte berücksichtigen"),
        gbAuswahl);
    cbUngesteckteZeiten->setObjectName(QStringLiteral("cbUngesteckteZeiten"));
    cbUngesteckteZeiten->setChecked(true);
    g->addWidget(cbUngesteckteZeiten, row++, 1, 1, 3);
    cbUnbekannteZeiten =
        new QCheckBox(TranslateText("Unbekannte Zeiten (?) berücksichtigen"), gbAuswahl);
    cbUnbekannteZeiten->setObjectName(QStringLiteral("cbUnbekannteZeiten"));
    cbUnbekannteZeiten->setChecked(true);
    g->addWidget(cbUnbekannteZeiten, row++, 1, 1, 3);
    // An empty place between the selection group and the progress bar where derived windows put
    // their own options; the day protocol adds its weekly total there.
    m_extra = new QVBoxLayout();
    auswahlLayout->addLayout(m_extra);
    pbFortschritt = new QProgressBar(rsAuswahl);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    auswahlLayout->addWidget(pbFortschritt);
    auswahlLayout->addStretch(1);

    auto *datenLayout = new QVBoxLayout(rsDaten);
    auto *anzeigen = new QHBoxLayout();
    anzeigen->addWidget(new QLabel(TranslateText("Anzeigen ab"), rsDaten));
    cbAnzeigen = combo(rsDaten, "cbAnzeigen");
    anzeigen->addWidget(cbAnzeigen, 1);
    datenLayout->addLayout(anzeigen);
    sgDaten = new THStringGridView(rsDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_grid.get());
    datenLayout->addWidget(sgDaten, 1);

    bbAuswahl = new QPushButton(TranslateText("Auswahl"), Panel1);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAuswahl->setDefault(true);
    bbAbbruch = new QPushButton(TranslateText("Abbrechen"), Panel1);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    bbAbbruch->setEnabled(false);
    bbDruck = new QPushButton(TranslateText("Anzeige/Druck"), Panel1);
    bbDruck->setObjectName(QStringLiteral("bbDruck"));
    bbDruck->setEnabled(false);
    // Each button is inserted at position 0 and pushes the earlier ones to the right, so the
    // reversed calls give the order Auswahl, Abbrechen, Anzeige/Druck, ahead of what the panel
    // already holds. Without a box layout a new one is created and filled in reading order.
    if (auto *box = qobject_cast<QBoxLayout *>(Panel1->layout())) {
        box->insertWidget(0, bbDruck);
        box->insertWidget(0, bbAbbruch);
        box->insertWidget(0, bbAuswahl);
    } else {
        auto *box2 = new QHBoxLayout(Panel1);
        box2->addWidget(bbAuswahl);
        box2->addWidget(bbAbbruch);
        box2->addWidget(bbDruck);
    }

    // The controls whose values are kept per user.
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbSortierung,        cbHerkunft,        cbName,
                                          cbNameVon,           cbNameBis,         cbKartenNr,
                                          cbKartenNrVon,       cbKartenNrBis,     cbDatum,
                                          cbGruppe1,           cbGruppe2,         cbGruppe3,
                                          edGruppe1Von,        edGruppe1Bis,      edGruppe2Von,
                                          edGruppe2Bis,        edGruppe3Von,      edGruppe3Bis,
                                          cbUngesteckteZeiten, cbUnbekannteZeiten})
        w->setProperty("SaveProperty", true);
    // The button needs no return value because LeseDaten itself switches to the data sheet when
    // there are rows; only the tab handler below evaluates it.
    connect(bbAuswahl, &QPushButton::clicked, this, [this] { LeseDaten(); });
    connect(bbAbbruch, &QPushButton::clicked, this, &DriverProtocolWindow::bbAbbruchClick);
    connect(bbDruck, &QPushButton::clicked, this, &DriverProtocolWindow::bbDruckClick);
    connect(cbAnzeigen, &QComboBox::activated, this, &DriverProtocolWindow::cbAnzeigenChange);
    // One handler serves all the check boxes, since bereichUmschalten sets every range at once and
    // repeated calls do no harm.
    for (QCheckBox *c : {cbName, cbKartenNr, cbDatum, cbGruppe1, cbGruppe2, cbGruppe3,
                         cbKartenAuswahl, cbUngesteckteZeiten, cbUnbekannteZeiten})
        connect(c, &QCheckBox::toggled, this, [this] {
            bereichUmschalten();
            SetGeaendert();
        });
    // The text signal fires both on a choice from the list and on typing, which the editable group
    // boxes need.
    for (QComboBox *c :
         {cbSortierung, cbHerkunft, cbNameVon, cbNameBis, cbKartenNrVon, cbKartenNrBis,
          edGruppe1Von, edGruppe1Bis, edGruppe2Von, edGruppe2Bis, edGruppe3Von, edGruppe3Bis})
        connect(c, &QComboBox::currentTextChanged, this, [this] { SetGeaendert(); });
    for (QDateEdit *e : {edDatumVon, edDatumBis})
        connect(e, &QDateEdit::dateChanged, this, [this] { SetGeaendert(); });
    connect(rcDaten, &QTabWidget::currentChanged, this, [this](int index) {
        // Only the change to the data sheet, index 1, starts a reading. The tabs stay usable while
        // data is read, so m_liest keeps a click on them from starting a second reading within the
        // first.
        if (index != 1 || m_liest)
            return;
        // The change to the data sheet runs the check; a failed check refuses it.
        if (!LeseDaten()) {
            // The blocker keeps the jump back from calling this handler again.
            const QSignalBlocker block(rcDaten);
            rcDaten->setCurrentIndex(0);
        }
    });
}

// If no saved entry is found, the list stays as it is. The text field tells whether the list
// contains any IDs: an empty list shows "Alle", any parsed ID "laut Auswahl".
void DriverProtocolWindow::AfterPropertiesLoaded()
{
    if (GetPropertiesDatei()->ReadProperty(QString(), RecBenutzer.Benutzer,
                                           QStringLiteral("fSelectedFahrerIDs"), FormularName()))
        fSelectedFahrerIDs = GetPropertiesDatei()->Rec.VString;
    // Auswahl compares this text with the same translated string, so the wording must stay
    // identical in both places.
    edKartenAuswahl->setText(ParseFahrerIDs(fSelectedFahrerIDs).empty()
                                 ? TranslateText("Alle")
                                 : TranslateText("laut Auswahl"));
}

void DriverProtocolWindow::bereichUmschalten()
{
    // Pairs each check box with the two fields it governs. A new range has to be entered here, or
    // its fields would stay disabled as bauen left them.
    const std::pair<QCheckBox *, std::vector<QWidget *>> bereiche[] = {
        {cbName, {cbNameVon, cbNameBis}},          {cbKartenNr, {cbKartenNrVon, cbKartenNrBis}},
        {cbDatum, {edDatumVon, edDatumBis}},       {cbGruppe1, {edGruppe1Von, edGruppe1Bis}},
        {cbGruppe2, {edGruppe2Von, edGruppe2Bis}}, {cbGruppe3, {edGruppe3Von, edGruppe3Bis}},
    };
    for (const auto &[check, controls] : bereiche) {
        for (QWidget *w : controls)
            w->setEnabled(check->isChecked());
    }
}

void DriverProtocolWindow::SetGeaendert()
{
    // Before the window is shown, filling the lists and loading saved values also raise change
    // signals; those are not edits by the user.
    if (!Angezeigt)
        return;
    m_geaendert = true;
    // The grid still shows the rows of the old selection, so printing stays locked until a new
    // reading. Status field 1 is left alone because it holds the time display, which does not
    // depend on the inputs.
    bbDruck->setEnabled(false);
    SetStatusText(QString(), 0);
    SetStatusText(QString(), 2);
    pbFortschritt->setValue(0);
}

void DriverProtocolWindow::fuelleListen()
{
    // The entries of origin and sort order are passed on by their index in Auswahl, so their order
    // carries meaning and must not be changed for display reasons alone.
    cbHerkunft->clear();
    for (const TRecFahrerHerkunft *h : TagesprotokollHerkuenfte())
        cbHerkunft->addItem(TranslateText(h->Text));
    cbSortierung->clear();
    cbSortierung->addItems({TranslateText("nach Name"), TranslateText("nach Kartennummer"),
                            TranslateText("nach Personalnummer")});
    m_protokoll->BaueGridKopf(*m_grid);
    THvbConnection *db = verbindung();
    if (!db)
        return;
    // The wait cursor is set only after the null test. Failed queries below merely continue the
    // loop, so the matching restore at the end is always reached.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Two passes over the same cards, because each pair of boxes needs its own order: pass 0 sorts
    // by name for the name boxes, pass 1 by number for the card number boxes. The tenant's own
    // cards and the public ones are offered.
    for (int art = 0; art < 2; ++art) {
        THvbQuery q;
        q.SetConnection(db);
        q.SetSQL(QStringLiteral("Select ID, Mandant, Nachname, Vorname, NachVorname, Kartennummer, "
                                "KartenTyp from KARTEN where (( Mandant = :Mandant ) or ( "
                                "PublicKarte = 1 )) order by ") +
                 (art == 0 ? QStringLiteral("NachVorname ") : QStringLiteral("Kartennummer ")));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandantNummer(Mandant));
        if (!q.Open())
            continue;
        for (; !q.Eof(); q.Next()) {
            const QString nach = q.FieldByName(QStringLiteral("Nachname")).AsString();
            const QString vor = q.FieldByName(QStringLiteral("Vorname")).AsString();
            const QString nummer = q.FieldByName(QStringLiteral("Kartennummer")).AsString();
            if (art == 0) {
                // Last name and first name are kept apart as item data. Auswahl reads them from
                // there and need not split the displayed text, which would go wrong with a
                // semicolon inside a name.
                const QStringList daten{nach, vor};
                cbNameVon->addItem(nach + QLatin1Char(';') + vor, daten);
                cbNameBis->addItem(nach + QLatin1Char(';') + vor, daten);
            } else {
                cbKartenNrVon->addItem(nummer + QLatin1Char(';') + nach, nummer);
                cbKartenNrBis->addItem(nummer + QLatin1Char(';') + nach, nummer);
            }
        }
    }
    QComboBox *gruppen[3][2] = {
        {edGruppe1Von, edGruppe1Bis}, {edGruppe2Von, edGruppe2Bis}, {edGruppe3Von, edGruppe3Bis}};
    for (int i = 0; i < 3; ++i) {
        THvbQuery q;
        q.SetConnection(db);
        // The column name cannot be a query parameter, so the loop number is put into the text:
        // Gruppe1 to Gruppe3. Unlike the cards above, only values of the tenant's own cards are
        // listed, each once.
        q.SetSQL(QStringLiteral("Select distinct Gruppe%1 Wert from KARTEN where Mandant = "
                                ":Mandant order by 1")
                     .arg(i + 1));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandantNummer(Mandant));
        if (!q.Open())
            continue;
        for (; !q.Eof(); q.Next()) {
            const QString wert = q.FieldByName(QStringLiteral("Wert")).AsString();
            // Cards without a group would otherwise put a blank entry into both boxes.
            if (wert.isEmpty())
                continue;
            gruppen[i][0]->addItem(wert);
            gruppen[i][1]->addItem(wert);
        }
    }
    QApplication::restoreOverrideCursor();
}

// The settings are read first because the status text shows the time display, and the base class
// call comes last because it shows the window. The time display is 1 for local time and 0 for UTC,
// the same values the print window expects.
int DriverProtocolWindow::Execute()
{
    THvbConnection *db = verbindung();
    if (db) {
        tuEinstellungen einstellungen(db);
        const TRecEinstellungenAllgemein rec =
            einstellungen.GetEinstellungenAllgemein(mandantNummer(Mandant), RecBenutzer.Benutzer);
        m_zeitdarstellung = rec.Ortszeit ? 1 : 0;
        m_archivmodus = rec.Archivierungsziel;
    }
    SetStatusText(Fahrerprotokoll::ZeitdarstellungText(m_zeitdarstellung), 1);
    fuelleListen();
    return TfoVANCustomSub::Execute();
}

void DriverProtocolWindow::FormShow()
{
    TfoVANCustomSub::FormShow();
    // An index of -1 means nothing is chosen, so the first entry is taken; an existing choice is
    // kept.
    if (cbHerkunft->currentIndex() < 0)
        cbHerkunft->setCurrentIndex(0);
    if (cbSortierung->currentIndex() < 0)
        cbSortierung->setCurrentIndex(0);
}

// Takes a snapshot of all inputs. Ranges are filled in even if their check box is off; the flags
// Name, KartenNr, Datum and Gruppe tell whether they are to count.
DriverProtocolSelection DriverProtocolWindow::Auswahl() const
{
    DriverProtocolSelection a;
    a.Mandant = mandantNummer(Mandant);
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.SortierungText = cbSortierung->currentText();
    a.Herkunft = std::max(0, cbHerkunft->currentIndex());
    a.Name = cbName->isChecked();
    // With nothing chosen the item data is invalid and gives an empty list; value() then returns
    // an empty string where an index access would fail.
    const QStringList nameVon = cbNameVon->currentData().toStringList();
    const QStringList nameBis = cbNameBis->currentData().toStringList();
    a.NameVonNachname = nameVon.value(0);
    a.NameVonVorname = nameVon.value(1);
    a.NameBisNachname = nameBis.value(0);
    a.NameBisVorname = nameBis.value(1);
    a.KartenNr = cbKartenNr->isChecked();
    a.KartenNrVon = cbKartenNrVon->currentData().toString();
    a.KartenNrBis = cbKartenNrBis->currentData().toString();
    a.Datum = cbDatum->isChecked();
    // Both limits are passed as the start of their day, so DatumBis stands for 00:00 of the last
    // day and not for its end.
    a.DatumVon = QDateTimeToDateTime(edDatumVon->date().startOfDay());
    a.DatumBis = QDateTimeToDateTime(edDatumBis->date().startOfDay());
    const QComboBox *von[] = {edGruppe1Von, edGruppe2Von, edGruppe3Von};
    const QComboBox *bis[] = {edGruppe1Bis, edGruppe2Bis, edGruppe3Bis};
    const QCheckBox *gruppen[] = {cbGruppe1, cbGruppe2, cbGruppe3};
    for (std::size_t i = 0; i < 3; ++i) {
        a.Gruppe[i] = gruppen[i]->isChecked();
        // The text is cut to 20 characters after the conversion because upper case can be longer:
        // "ß" becomes "SS", so cutting first could still leave more than 20.
        a.GruppeVon[i] = von[i]->currentText().toUpper().left(20);
        a.GruppeBis[i] = bis[i]->currentText().toUpper().left(20);
    }
    a.KartenAuswahl = cbKartenAuswahl->isVisible() && cbKartenAuswahl->isChecked() &&
                      edKartenAuswahl->text() == TranslateText("laut Auswahl");
    a.SelectedFahrerIDs = fSelectedFahrerIDs;
    a.UngesteckteZeiten = cbUngesteckteZeiten->isChecked();
    a.UnbekannteZeiten = cbUnbekannteZeiten->isChecked();
    a.Zeitdarstellung = m_zeitdarstellung;
    a.Archivmodus = m_archivmodus;
    a.Deutsch = GetLanguageCode().isEmpty();
    a.Nachtstunden = m_nacht;
    // Derived windows add their own options last, when all the common fields are already filled;
    // the day protocol sets the weekly total here.
    ErgaenzeAuswahl(a);
    return a;
}

// Old messages are removed first so that they do not count again in KeineFehler. The leading :: is
// needed because this method hides the free function of the same name. Each error names its
// control, which is looked up by object name.
bool DriverProtocolWindow::CheckPlausibilitaet()
{
    ClearFehler();
    for (const SelectionError &f : ::CheckPlausibilitaet(Auswahl(), verbindung()))
        AddFehler(f.Text, findChild<QWidget *>(f.Control));
    return KeineFehler();
}

// Returns true without work while nothing has changed, and false when the check or the reading
// fails. After a failed check m_geaendert stays set, so the next attempt checks again.
bool DriverProtocolWindow::LeseDaten()
{
    if (!m_geaendert)
        return true;
    if (!CheckPlausibilitaet())
        return false;
    // From here until the end of the method the input group, the start button and the close button
    // are locked, because Yield lets user events through in the middle of the reading. Only the
    // cancel button is opened.
    m_liest = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbAuswahl->setEnabled(false);
    bbClose->setEnabled(false);
    gbAuswahl->setEnabled(false);
    bbAbbruch->setEnabled(true);
    SetStatusText(TranslateText("Daten werden eingelesen! Bitte warten ..."), 0);
    SetStatusText(QStringLiteral("%1 %2").arg(0).arg(TranslateText("Datensätze selektiert")), 2);
    // With minimum and maximum both 0, Qt shows a busy bar until the first Progress call sets the
    // real maximum.
    pbFortschritt->setMaximum(0);
    pbFortschritt->setValue(0);
    cbAnzeigen->clear();
    // The first entry carries row 0, which cbAnzeigenChange turns into the first data row.
    cbAnzeigen->addItem(TranslateText("Alle Fahrer"), 0);
    // The rows point at the day values, so they have to go before Clear discards those values.
    m_grid->DeleteRowsFrom(0);
    m_protokoll->SetSelection(Auswahl());
    m_protokoll->Clear();
    const bool gelesen = m_protokoll->LeseDaten(verbindung());
    SetStatusText(QStringLiteral("%1 %2")
                      .arg(m_protokoll->RecordTotal())
                      .arg(TranslateText("Datensätze selektiert")),
                  2);
    for (const QString &fehler : m_protokoll->Fehler())
        AddFehler(fehler);
    // The grid is built only from a complete reading; after a failure or a cancel no partial day
    // values are shown.
    if (gelesen && !m_protokoll->Cancelled())
        m_protokoll->BaueTageswerte(*m_grid);
    m_grid->Repaint();
    SetStatusText(TranslateText("Dateneinlesen beendet!"), 0);
    if (m_protokoll->Cancelled()) {
        bbDruck->setEnabled(false);
        AddFehler(MessageText(67));
    } else if (m_protokoll->Zeilen() > 0) {
        // Each entry keeps the grid row of its driver as item data, so the jump does not depend on
        // the displayed text.
        for (const auto &e : m_protokoll->Sprungliste())
            cbAnzeigen->addItem(e.Nachname + QStringLiteral(", ") + e.Vorname +
                                    QStringLiteral(" (") + e.Kartennummer + QLatin1Char(')'),
                                e.Zeile);
        cbAnzeigen->setCurrentIndex(0);
        // At most 20 entries are visible at once: 7 drivers plus "Alle Fahrer" give 8 and no
        // scrolling, 50 drivers give 51 entries of which 20 show.
        cbAnzeigen->setMaxVisibleItems(std::min(20, cbAnzeigen->count()));
        bbDruck->setEnabled(true);
        const QSignalBlocker block(rcDaten);
        rcDaten->setCurrentIndex(1);
    } else {
        bbDruck->setEnabled(false);
        AddFehler(MessageText(111));
    }
    // The inputs that call SetGeaendert all lie in gbAuswahl, which is still disabled here, so
    // clearing the flag cannot swallow a change made by the user during the reading.
    m_geaendert = false;
    gbAuswahl->setEnabled(true);
    bbAuswahl->setEnabled(true);
    bbClose->setEnabled(true);
    bbAbbruch->setEnabled(false);
    QApplication::restoreOverrideCursor();
    m_liest = false;
    return gelesen;
}

// Runs from within Yield, so the reading waits while the question is open. After a Yes, LeseDaten
// learns of the cancel through Cancelled(), builds no day values and reports message 67.
void DriverProtocolWindow::bbAbbruchClick()
{
    if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
        m_protokoll->Cancel();
}

void DriverProtocolWindow::cbAnzeigenChange()
{
    // Row 0 is the grid header. "Alle Fahrer" carries 0 and therefore leads to row 1, while a
    // driver entry with row 15 leads to row 15. An entry without data gives 0 as well.
    const int zeile = cbAnzeigen->currentData().toInt();
    const int ziel = zeile > 0 ? zeile : 1;
    m_grid->SetRow(ziel);
    sgDaten->scrollTo(m_grid->index(ziel, 0), QAbstractItemView::PositionAtTop);
    sgDaten->selectRow(ziel);
    sgDaten->setFocus();
}

void DriverProtocolWindow::bbDruckClick()
{
    TfoDrucken drucken(this);
    // User, tenant and settings are handed over before LoadFormState, since the saved window state
    // is looked up for that user.
    drucken.RecBenutzer = RecBenutzer;
    drucken.Mandant = Mandant;
    drucken.RecSystemEinstellungen = RecSystemEinstellungen;
    drucken.LoadFormState(true);
    // The protocol supplies the selection it was read with, not the current state of the controls,
    // so the printed selection matches the rows. The grid is only lent; the print window is a
    // local object and ends before it.
    drucken.Auswahl = m_protokoll->GetAuswahl();
    drucken.Grid = m_grid.get();
    drucken.Zeitdarstellung = std::uint8_t(m_zeitdarstellung);
    drucken.DruckTyp = std::uint8_t(DruckTyp());
    drucken.Execute();
}

// Passes false for the night hours mode, which Auswahl puts into the selection as Nachtstunden.
// The check box can be added only after the base constructor, which creates rsAuswahl and m_extra.
// It also sets SaveProperty itself because the list in bauen does not include it.
TfoTagesprotokollFahrer::TfoTagesprotokollFahrer(QWidget *parent)
    : DriverProtocolWindow(false, parent)
{
    setObjectName(QStringLiteral("foTagesprotokollFahrer"));
    setWindowTitle(TranslateText("DRO|VANA Tagesprotokoll Fahrerkarte [04040]"));
    setMinimumSize(670, 560);
    cbWochensumme = new QCheckBox(TranslateText("Wochensumme"), rsAuswahl);
    cbWochensumme->setObjectName(QStringLiteral("cbWochensumme"));
    cbWochensumme->setChecked(true);
    cbWochensumme->setProperty("SaveProperty", true);
    m_extra->addWidget(cbWochensumme);
}

void TfoTagesprotokollFahrer::ErgaenzeAuswahl(DriverProtocolSelection &auswahl) const
{
    auswahl.Wochensumme = cbWochensumme->isChecked();
}

// Opens the window with the caller's user, tenant and settings. These are set before LoadFormState
// because AfterPropertiesLoaded looks up the saved card list by user name. The window is a local
// object, so its destructor stores that list again when this function returns.
void ZeigeTagesprotokollFahrer(const TfoAbsBasis &aufrufer)
{
    TfoTagesprotokollFahrer fenster;
    fenster.RecBenutzer = aufrufer.RecBenutzer;
    fenster.Mandant = aufrufer.Mandant;
    fenster.RecSystemEinstellungen = aufrufer.RecSystemEinstellungen;
    fenster.LoadFormState(true);
    fenster.Execute();
}

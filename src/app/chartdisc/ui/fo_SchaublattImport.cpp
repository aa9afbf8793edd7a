/*
 * Lets a user work through a directory of chart disc pictures: list them, view one, enter driver,
 * vehicle and kilometres, evaluate the picture and store the result. bbAnzeigeClick builds the
 * list, LadeSchaublattDatei loads the current row, bbAuswertenClick fills m_disc, bbSpeichernClick
 * stores and logs it and renames or deletes the file, and NaechsteDatei drops the row and prepares
 * the next one. With automatic saving on, one evaluation runs through this whole chain. m_geladen
 * and m_dateiGeladen tie the picture in memory to a list row, and m_disc.Status == 1 marks an
 * evaluated disc. While an evaluated disc waits for manual saving, the list is locked so that the
 * selection cannot move to another file.
 */
#include "fo_SchaublattImport.h"

#include "disc_saving.h"
#include "fo_SchaublattDetailansicht.h"
#include "sectiondateedit.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace SBAuswertung;

namespace {

// Sets the object name and hands back the same pointer with its concrete type, so a widget can be
// created, named and stored in one expression.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Marks a separator row. Rows are told apart by this role and not by their text; file rows leave
// it unset, which reads as false in IstTrenner.
constexpr int kTrennerRolle = Qt::UserRole + 1;

} // namespace

TfoSchaublattImport::TfoSchaublattImport(const WindowSession &session, THvbConnection *connection,
                                         SchaublattImportInputs inputs, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("foSchaublattImport"));
    setWindowTitle(TranslateText("DRO|VANA Schaublattimport [02210]"));
    // An empty program directory is replaced once here, so bbAuswertenClick can pass the value on
    // without checking it again.
    if (m_inputs.Programmordner.isEmpty())
        m_inputs.Programmordner = GetProgramDir();
    buildLayout();
    resize(1000, 640);
}

TfoSchaublattImport::~TfoSchaublattImport() = default;

// Creates the widgets first and wires them last. The order counts: the popup copies the texts of
// finished buttons, updateButtons needs its four buttons to exist, and the handlers that clear the
// list are connected after the combo boxes have been given their first items.
void TfoSchaublattImport::buildLayout()
{
    auto *v = new QVBoxLayout(paDaten);
    auto *optionen = new QGridLayout;
    edImportVerzeichnis = named(new QLineEdit(paDaten), "edImportVerzeichnis");
    cbDateiFilter = named(new QComboBox(paDaten), "cbDateiFilter");
    cbDateiStatus = named(new QComboBox(paDaten), "cbDateiStatus");
    // The position of an entry is its meaning: ProtokollDateiaktion renames at index 1, deletes at
    // index 2 and leaves the file alone otherwise. Reordering or inserting entries has to be
    // matched there and in the default that FormShow sets.
    cbDateiStatus->addItems({TranslateText("Keine Änderung"), TranslateText("Datei umbenennen"),
                             TranslateText("Datei löschen")});
    cbMandant = named(new QComboBox(paDaten), "cbMandant");
    // Index 0 restricts the listing to the current Mandant; bbAnzeigeClick tests for exactly that
    // index.
    cbMandant->addItems({TranslateText("nur aktueller Mandant"), TranslateText("alle Mandanten")});
    // Nothing chosen until the stored values or the defaults at show.
    cbDateiStatus->setCurrentIndex(-1);
    // Adding items to an empty combo box selects the first one, so -1 has to be set explicitly.
    // FormShow reads -1 as "no value yet" and only then puts in its default.
    cbMandant->setCurrentIndex(-1);
    bbAnzeige = named(new QPushButton(TranslateText("Dateien anzeigen"), paDaten), "bbAnzeige");
    optionen->addWidget(new QLabel(TranslateText("Verzeichnis"), paDaten), 0, 0);
    optionen->addWidget(edImportVerzeichnis, 0, 1, 1, 3);
    optionen->addWidget(bbAnzeige, 0, 4);
    optionen->addWidget(new QLabel(TranslateText("Dateifilter"), paDaten), 1, 0);
    optionen->addWidget(cbDateiFilter, 1, 1);
    optionen->addWidget(new QLabel(TranslateText("Dateistatus"), paDaten), 1, 2);
    optionen->addWidget(cbDateiStatus, 1, 3);
    optionen->addWidget(cbMandant, 1, 4);
    v->addLayout(optionen);

    auto *mitte = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    lvDateien = named(new QTreeWidget(paDaten), "lvDateien");
    lvDateien->setRootIsDecorated(false);
    lvDateien->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDateien->setHeaderLabels({TranslateText("Datei"), TranslateText("Datum"),
                                TranslateText("Größe"), TranslateText("Status")});
    lvDateien->setColumnWidth(0, 150);
    links->addWidget(lvDateien);
    // The counters of the listing are kept, not shown: the protocol lists them.
    auto *gbStatistik = named(new QGroupBox(TranslateText("Statistik"), paDaten), "gbStatistik");
    auto *statistik = new QFormLayout(gbStatistik);
    const auto stat = [&](const char *name, const char *label) {
        auto *e = named(new QLineEdit(gbStatistik), name);
        e->setReadOnly(true);
        statistik->addRow(TranslateText(label), e);
        return e;
    };
    edAnzSB = stat("edAnzSB", "Anzahl Schaublätter");
    edAnzStapel = stat("edAnzStapel", "Anzahl Stapel");
    edAnzNeu = stat("edAnzNeu", "Noch nicht verarbeitet");
    edAnzAlt = stat("edAnzAlt", "Bereits verarbeitet");
    links->addWidget(gbStatistik);
    gbStatistik->setVisible(false);
    mitte->addLayout(links, 1);

    pcSeiten = named(new QTabWidget(paDaten), "pcSeiten");
    auto *seite = new QWidget(pcSeiten);
    auto *sv = new QVBoxLayout(seite);
    auto *scroll = new QScrollArea(seite);
    imSchaublatt = named(new QLabel(scroll), "imSchaublatt");
    imSchaublatt->setAlignment(Qt::AlignCenter);
    scroll->setWidget(imSchaublatt);
    // The label keeps the size that showPicture gives it, and scroll bars appear once the picture
    // outgrows the viewport. A resizable widget would be stretched to the viewport and undo the
    // zoom size.
    scroll->setWidgetResizable(false);
    // Wheel events over the picture arrive at the viewport, not at the scroll area itself, so the
    // filter has to sit there for the zoom to work.
    scroll->viewport()->installEventFilter(this);
    sv->addWidget(scroll, 1);
    sv->addWidget(buildHeader(seite));
    pcSeiten->addTab(seite, TranslateText("S&chaublatt"));
    auto *protokollSeite = new QWidget(pcSeiten);
    auto *pv = new QVBoxLayout(protokollSeite);
    cbAutoSpeichern =
        named(new QCheckBox(TranslateText("Schaublatt nach Auswertung automatisch speichern"),
                            protokollSeite),
              "cbAutoSpeichern");
    cbAutoDatum = named(
        new QCheckBox(TranslateText("Schaublattdatum automatisch hochzählen"), protokollSeite),
        "cbAutoDatum");
    cbAutoSpeichern->setChecked(true);
    cbAutoDatum->setChecked(true);
    mmProtokoll = named(new QPlainTextEdit(protokollSeite), "mmProtokoll");
    mmProtokoll->setReadOnly(true);
    mmProtokoll->setFont(QFont(QStringLiteral("Monospace")));
    pv->addWidget(cbAutoSpeichern);
    pv->addWidget(cbAutoDatum);
    pv->addWidget(mmProtokoll, 1);
    pcSeiten->addTab(protokollSeite, TranslateText("&Einstellungen/Protokoll"));
    mitte->addWidget(pcSeiten, 2);
    v->addLayout(mitte, 1);

    auto *knoepfe = new QHBoxLayout;
    const auto knopf = [&](const char *name, const char *text) {
        auto *b = named(new QPushButton(TranslateText(text), paDaten), name);
        knoepfe->addWidget(b);
        return b;
    };
    bbAuswerten = knopf("bbAuswerten", "&Auswerten");
    bbAuswerten->setToolTip(TranslateText("Aktuelles Schaublatt auswerten"));
    bbSpeichern = knopf("bbSpeichern", "Schaublatt s&peichern");
    bbSpeichern->setToolTip(TranslateText("Ausgewertetes Schaublatt speichern"));
    bbVerwerfen = knopf("bbVerwerfen", "Auswertung &verwerfen");
    bbVerwerfen->setToolTip(TranslateText("Auswertung verwerfen"));
    MarkCancelButton(bbVerwerfen);
    bbLoeschen = knopf("bbLoeschen", "&Löschen");
    bbLoeschen->setToolTip(TranslateText("Schaublatt löschen"));
    paVerarbeitungsstatus = named(new QLabel(paDaten), "paVerarbeitungsstatus");
    knoepfe->addWidget(paVerarbeitungsstatus, 1);
    v->addLayout(knoepfe);
    updateButtons(false, false, false, false);

    // The list's popup: the twins of the two buttons, and the check of the stored discs.
    pmAuswerten = named(new QMenu(lvDateien), "pmAuswerten");
    pmAuswertenSB = named(pmAuswerten->addAction(bbAuswerten->text()), "pmAuswertenSB");
    pmAuswertenSB->setToolTip(bbAuswerten->toolTip());
    pmLoeschenSB = named(pmAuswerten->addAction(bbLoeschen->text()), "pmLoeschenSB");
    pmLoeschenSB->setToolTip(bbLoeschen->toolTip());
    pmAuswerten->addSeparator();
    QMenu *pruefen =
        named(pmAuswerten->addMenu(TranslateText("&Schaublattdaten prüfen")), "pmPruefenSBMenu");
    // The action that stands for the whole submenu; hiding it in FormShow takes both sort variants
    // away at once.
    pmPruefenSB = pruefen->menuAction();
    pmPruefenSB->setObjectName(QStringLiteral("pmPruefenSB"));
    pmPruefenSB_ID =
        named(pruefen->addAction(TranslateText("Sortiert nach &ID")), "pmPruefenSB_ID");
    pmPruefenSB_ID->setData(1);
    pmPruefenSB_Beginn = named(pruefen->addAction(TranslateText("Sortiert nach &Beginn-Datum")),
                               "pmPruefenSB_Beginn");
    pmPruefenSB_Beginn->setData(2);
    lvDateien->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvDateien, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The commands act on the loaded file: the row the popup is opened on is loaded first,
        // so that they never reach another file than the one selected.
        const int row = lvDateien->indexOfTopLevelItem(lvDateien->currentItem());
        // A separator has no file to load, and a row that is already loaded is not read a second
        // time.
        if (row >= 0 && !IstTrenner(row) && (row != m_geladen || !m_dateiGeladen))
            LadeSchaublattDatei();
        // Comes after the loading, because LadeSchaublattDatei switches the buttons too and would
        // otherwise overwrite the state set here.
        pmAuswertenPopup();
        pmAuswerten->popup(lvDateien->viewport()->mapToGlobal(at));
    });
    connect(pmAuswertenSB, &QAction::triggered, this, &TfoSchaublattImport::AuswertenSB);
    connect(pmLoeschenSB, &QAction::triggered, this, &TfoSchaublattImport::bbLoeschenClick);
    tmShow = named(new QTimer(this), "tmShow");
    // One shot per start: together with the restart in eventFilter this loads a file once after a
    // run of arrow keys, not once per row passed.
    tmShow->setSingleShot(true);
    tmShow->setInterval(300);
    lvDateien->installEventFilter(this);

    connect(bbAnzeige, &QPushButton::clicked, this, &TfoSchaublattImport::bbAnzeigeClick);
    connect(lvDateien, &QTreeWidget::itemClicked, this, [this] { lvDateienClick(); });
    connect(lvDateien, &QTreeWidget::itemDoubleClicked, this, [this] { lvDateienDblClick(); });
    connect(tmShow, &QTimer::timeout, this, [this] { LadeSchaublattDatei(); });
    connect(bbAuswerten, &QPushButton::clicked, this, &TfoSchaublattImport::bbAuswertenClick);
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoSchaublattImport::bbSpeichernClick);
    connect(bbVerwerfen, &QPushButton::clicked, this, [this] {
        // Discarding loses the evaluated disc, so it is confirmed first. The internal calls of
        // VerwerfeAuswertung skip the question.
        if (ShowUserMessage(207, mtConfirmation, {mbYes, mbNo}) == mrYes)
            VerwerfeAuswertung();
    });
    connect(bbLoeschen, &QPushButton::clicked, this, &TfoSchaublattImport::bbLoeschenClick);
    connect(pmPruefenSB_ID, &QAction::triggered, this, [this] { pmPruefenSBClick(false); });
    connect(pmPruefenSB_Beginn, &QAction::triggered, this, [this] { pmPruefenSBClick(true); });
    // A list built with other settings would no longer match what the fields say, so a change to
    // one of them empties it until the files are listed again.
    const auto leeren = [this] { lvDateien->clear(); };
    connect(edImportVerzeichnis, &QLineEdit::textChanged, this, leeren);
    connect(cbDateiFilter, &QComboBox::currentIndexChanged, this, leeren);
    connect(cbDateiStatus, &QComboBox::currentIndexChanged, this, leeren);
    connect(cbMandant, &QComboBox::currentIndexChanged, this, leeren);
}

// Builds the entry fields for the disc's header data below the picture. Columns 1 to 6 hold a
// title each with its field underneath, and column 0 is left to the button that moves the date on
// by a day.
QWidget *TfoSchaublattImport::buildHeader(QWidget *parent)
{
    auto *w = named(new QWidget(parent), "paSB1");
    auto *g = new QGridLayout(w);
    const char *titel[] = {
        "Schaublattdatum", "Fahrer (Karten-Nr.)", "Fahrzeug (FE-Kennung)", "KM Beginn", "KM Ende",
        "Gef.KM"};
    for (int i = 0; i < 6; ++i)
        g->addWidget(new QLabel(TranslateText(titel[i]), w), 0, i + 1);
    sbSB1TagPlus = named(new QToolButton(w), "sbSB1TagPlus");
    sbSB1TagPlus->setText(TranslateText("+1 Tag"));
    edSB1Datum = named(new SectionDateEdit(QDate::currentDate(), w), "edSB1Datum");
    edSB1Datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edSB1KartenNr = named(new QLineEdit(w), "edSB1KartenNr");
    edSB1KartenNr->setMaxLength(16);
    // The limit comes from the evaluation's own VinLength, so the field cannot hold a longer
    // identification than that constant allows.
    edSB1VIN = named(new QLineEdit(w), "edSB1VIN");
    edSB1VIN->setMaxLength(SBAuswertung::VinLength);
    const auto km = [&](const char *name, int max) {
        auto *s = named(new QSpinBox(w), name);
        s->setRange(0, max);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        return s;
    };
    edSB1KMBeginn = km("edSB1KMBeginn", 99999999);
    edSB1KMEnde = km("edSB1KMEnde", 99999999);
    edSB1GefKM = km("edSB1GefKM", 99999);
    edSB1GefKM->setReadOnly(true);
    cbSB1Team = named(new QCheckBox(TranslateText("Team"), w), "cbSB1Team");
    bbSB1Details = named(new QPushButton(TranslateText("Details"), w), "bbSB1Details");
    bbSB1Details->setEnabled(false);
    paSB1Fahrer = named(new QLabel(w), "paSB1Fahrer");
    paSB1Fahrzeug = named(new QLabel(w), "paSB1Fahrzeug");
    paSB1Status = named(new QLabel(w), "paSB1Status");
    g->addWidget(sbSB1TagPlus, 1, 0);
    g->addWidget(edSB1Datum, 1, 1);
    g->addWidget(edSB1KartenNr, 1, 2);
    g->addWidget(edSB1VIN, 1, 3);
    g->addWidget(edSB1KMBeginn, 1, 4);
    g->addWidget(edSB1KMEnde, 1, 5);
    g->addWidget(edSB1GefKM, 1, 6);
    g->addWidget(paSB1Status, 2, 1);
    g->addWidget(paSB1Fahrer, 2, 2);
    g->addWidget(paSB1Fahrzeug, 2, 3);
    g->addWidget(cbSB1Team, 2, 4);
    g->addWidget(bbSB1Details, 2, 6);
    // Keeps the driven distance in step with both readings. From 120000 to 120450 it shows 450;
    // with the end still at 0 or below the beginning it shows 0 instead of a negative number, and
    // larger distances are capped at the field's maximum of 99999.
    const auto kmChange = [this] {
        const int b = edSB1KMBeginn->value(), e = edSB1KMEnde->value();
        edSB1GefKM->setValue(e > b ? std::min(e - b, 99999) : 0);
    };
    connect(edSB1KMBeginn, &QSpinBox::valueChanged, this, kmChange);
    connect(edSB1KMEnde, &QSpinBox::valueChanged, this, kmChange);
    connect(sbSB1TagPlus, &QToolButton::clicked, this,
            [this] { edSB1Datum->setDate(edSB1Datum->date().addDays(1)); });
    // A disc that has been evaluated already is shifted to the new date, so correcting the date
    // needs no second evaluation. Before the evaluation the date is just read from the field by
    // bbAuswertenClick.
    connect(edSB1Datum, &QDateEdit::dateChanged, this, [this] {
        if (m_disc.Status == 1)
            moveDisc(m_disc, QDateTimeToDateTime(edSB1Datum->date().startOfDay()));
    });
    connect(bbSB1Details, &QPushButton::clicked, this, [this] {
        TfoSchaublattDetailansicht detail(session(), m_connection, this);
        detail.SetZeitanzeige(m_inputs.Zeitanzeige);
        detail.SetFarben(m_inputs.Farben);
        // The view gets a pointer to m_disc, not a disc of its own. It is a local object that ends
        // with this handler, while m_disc lives as long as the form.
        detail.SetSchaublatt(&m_disc, 0);
        detail.Execute();
    });
    return w;
}

// Fills the filter list, lets the base class do its part, and then supplies defaults for whatever
// is still empty. The listing comes last because it reads all of these fields.
void TfoSchaublattImport::FormShow()
{
    // Emptied first, since the form can be shown more than once and the entries would otherwise
    // pile up. The index of an entry is handed to SBImport::DateiMuster, so the order matters here
    // too.
    cbDateiFilter->clear();
    cbDateiFilter->addItem(TranslateText("Neue Schaublattdateien") +
                           QStringLiteral(" (*.jpg, *.hvc)"));
    cbDateiFilter->addItem(TranslateText("Archivierte Schaublattdateien") +
                           QStringLiteral(" (*.aaa)"));
    if (RecBenutzer.Stufe >= 9000)
        cbDateiFilter->addItem(TranslateText("Alle Dateien (*.*)"));
    TfoAbsCustomSub::FormShow();
    // From here on only gaps are filled: text that is present and an index of 0 or more are left
    // as they are.
    if (edImportVerzeichnis->text().isEmpty())
        edImportVerzeichnis->setText(ProgramDataDir() + QStringLiteral("ImportSB"));
    if (cbMandant->currentIndex() < 0)
        cbMandant->setCurrentIndex(1);
    if (cbDateiFilter->currentIndex() < 0)
        cbDateiFilter->setCurrentIndex(0);
    if (cbDateiStatus->currentIndex() < 0)
        cbDateiStatus->setCurrentIndex(1);
    pmPruefenSB->setVisible(RecBenutzer.Stufe >= 9000);
    // A card number that is already in the field is looked up again so that the driver's name can
    // be shown. checkDriver returns an error text, empty on success, and works on m_disc.Header,
    // from which the name is then read. A failed lookup is passed over silently here, because the
    // user has not asked for anything yet; CheckSchaublattKopf reports it later.
    if (!edSB1KartenNr->text().isEmpty() &&
        checkDriver(m_connection, RecBenutzer.Mandant, edSB1KartenNr->text(), 1, m_disc.Header)
            .isEmpty())
        paSB1Fahrer->setText(m_disc.GetFahrerName());
    if (!edSB1VIN->text().isEmpty() &&
        checkVehicle(m_connection, RecBenutzer.Mandant, edSB1VIN->text(), 1, m_disc.Header)
            .isEmpty())
        paSB1Fahrzeug->setText(m_disc.Header.Kennzeichen);
    ZeigeStatistik();
    bbAnzeigeClick();
}

// Callers append a file name directly to the result, hence the trimmed text with a closing
// separator.
QString TfoSchaublattImport::ImportVerzeichnis() const
{
    return AddBackslash(edImportVerzeichnis->text().trimmed());
}

QString TfoSchaublattImport::Protokoll() const
{
    return mmProtokoll->toPlainText();
}

void TfoSchaublattImport::AddProtokoll(const QString &text)
{
    mmProtokoll->appendPlainText(text);
}

// Writes the complete protocol and replaces an existing file of that name. Since the text is
// cleared only by a new listing, a log rewritten after each saved disc still holds the entries of
// the earlier ones. A file that cannot be opened is passed over, so logging never stops the
// import.
void TfoSchaublattImport::SchreibeProtokoll(const QString &name)
{
    QFile f(ImportVerzeichnis() + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(mmProtokoll->toPlainText().toUtf8()); // a failed write is passed over
}

void TfoSchaublattImport::updateButtons(bool auswerten, bool speichern, bool verwerfen,
                                        bool loeschen)
{
    bbAuswerten->setEnabled(auswerten);
    bbSpeichern->setEnabled(speichern);
    bbVerwerfen->setEnabled(verwerfen);
    bbLoeschen->setEnabled(loeschen);
}

// Shows the number of discs saved since the last listing against the number listed, for instance 3
// of 20. m_gelistet keeps its value while rows disappear from the list, so the second number stays
// the starting total.
void TfoSchaublattImport::ZeigeStatistik()
{
    SetStatusText(FillMessage(TranslateText("%d von %d Dateien"),
                              {QString::number(m_gespeichert), QString::number(m_gelistet)}),
                  1);
    if (GetLanguageCode().isEmpty())
        SetStatusText(FillMessage(TranslateText("Bild in Datenbank speichern: %s"),
                                  {JaNeinText(m_inputs.BildSpeichern)}),
                      2);
}

// Starts a fresh run: resets counters, protocol and load state, reads the directory, fills the
// list and loads its first row. The protocol opens with the user, the settings and the counts, so
// that a log written later explains under which conditions it arose.
void TfoSchaublattImport::bbAnzeigeClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_gespeichert = 0;
    updateButtons(false, false, false, false);
    lvDateien->clear();
    mmProtokoll->clear();
    // The old row number must not survive, or the new list's row with the same number would be
    // taken for the loaded file.
    m_geladen = -1;
    m_dateiGeladen = false;
    AddProtokoll(windowTitle());
    AddProtokoll(QString());
    AddProtokoll(
        SBImport::ProtokollZeile("Datum", FormatDateTimePattern(GetDatumZeitSekFormat(), Now())));
    AddProtokoll(SBImport::ProtokollZeile(
        "Benutzer", RecBenutzer.Benutzer + QLatin1Char(' ') + RecBenutzer.Vorname +
                        QStringLiteral(", ") + RecBenutzer.Nachname));
    // Padded with zeros to four digits, so 7 is logged as 0007.
    AddProtokoll(SBImport::ProtokollZeile(
        "Mandant", QStringLiteral("%1").arg(RecBenutzer.Mandant, 4, 10, QLatin1Char('0'))));
    AddProtokoll(SBImport::ProtokollZeile("Verzeichnis", edImportVerzeichnis->text()));
    AddProtokoll(SBImport::ProtokollZeile("Dateifilter", cbDateiFilter->currentText()));
    AddProtokoll(SBImport::ProtokollZeile("Dateistatus", cbDateiStatus->currentText()));
    const SBImport::TImportListe l = SBImport::ListeImportVerzeichnis(
        ImportVerzeichnis(),
        SBImport::DateiMuster(cbDateiFilter->currentIndex(), cbMandant->currentIndex() == 0,
                              RecBenutzer.Mandant));
    // The rows are collected and added in one call, which spares the view an update per file.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(qsizetype(l.Zeilen.size()));
    for (const SBImport::TImportZeile &z : l.Zeilen) {
        auto *item = new QTreeWidgetItem;
        if (z.Trenner) {
            // Only the first column is filled, with a drawn line. SelektierteDatei would return
            // that line as a file name, so IstTrenner has to be asked before a path is built from
            // a row.
            item->setData(0, kTrennerRolle, true);
            item->setText(0, QString(20, QChar(0x2500)));
        } else {
            item->setText(0, z.Name);
            item->setText(1, z.Zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
            item->setText(2, QString::number(z.Groesse));
            item->setText(3, z.Ausgewertet ? TranslateText("ausgewertet") : TranslateText("neu"));
        }
        rows << item;
    }
    lvDateien->addTopLevelItems(rows);
    edAnzStapel->setText(QString::number(l.Stapel));
    edAnzSB->setText(QString::number(l.Schaublaetter));
    edAnzNeu->setText(QString::number(l.Neu));
    edAnzAlt->setText(QString::number(l.Alt));
    m_gelistet = l.Schaublaetter;
    AddProtokoll(TranslateText("Statistik"));
    AddProtokoll(SBImport::ProtokollZeile("Anzahl Stapel", QString::number(l.Stapel)));
    AddProtokoll(SBImport::ProtokollZeile("Anzahl Schaublätter", QString::number(l.Schaublaetter)));
    AddProtokoll(SBImport::ProtokollZeile("Noch nicht verarbeitet", QString::number(l.Neu)));
    AddProtokoll(SBImport::ProtokollZeile("Bereits verarbeitet", QString::number(l.Alt)));
    AddProtokoll(QString());
    ZeigeStatistik();
    if (lvDateien->topLevelItemCount() > 0) {
        pcSeiten->setCurrentIndex(0);
        // Setting the current item from code does not emit itemClicked, so the click handler is
        // called by hand to load the picture.
        lvDateien->setCurrentItem(lvDateien->topLevelItem(0));
        lvDateienClick();
        lvDateien->setFocus();
    } else {
        m_bild = QImage();
        showPicture();
    }
    QApplication::restoreOverrideCursor();
}

bool TfoSchaublattImport::IstTrenner(int row) const
{
    const QTreeWidgetItem *item = lvDateien->topLevelItem(row);
    return item && item->data(0, kTrennerRolle).toBool();
}

QString TfoSchaublattImport::SelektierteDatei() const
{
    const QTreeWidgetItem *item = lvDateien->currentItem();
    return item ? item->text(0) : QString();
}

// Draws m_bild at the current scale; a picture of 1600 x 1200 at 0.25 becomes 400 x 300. Scaling
// starts from the full picture each time, so repeated zooming does not wear down the quality.
// Without a picture the label shrinks to nothing.
void TfoSchaublattImport::showPicture()
{
    if (m_bild.isNull()) {
        imSchaublatt->clear();
        imSchaublatt->resize(0, 0);
        return;
    }
    const QSize s = (QSizeF(m_bild.size()) * m_scale).toSize();
    imSchaublatt->setPixmap(
        QPixmap::fromImage(m_bild).scaled(s, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    imSchaublatt->resize(s);
}

// Loads the file of the current row into m_arbeitspfad, m_bild and m_jpeg and sets the buttons to
// suit it. The load state is reset before the first return, so an empty list or a separator leaves
// the form with nothing loaded.
void TfoSchaublattImport::LadeSchaublattDatei()
{
    m_geladen = -1;
    m_dateiGeladen = false;
    ClearFehler();
    const int row = lvDateien->indexOfTopLevelItem(lvDateien->currentItem());
    if (lvDateien->topLevelItemCount() == 0 || row < 0)
        return;
    m_bild = QImage();
    m_jpeg.clear();
    showPicture();
    if (IstTrenner(row)) {
        bbAuswerten->setEnabled(false);
        bbLoeschen->setEnabled(false);
        return;
    }
    // Set after the early returns, because override cursors stack and each one set needs its
    // restore. When bbAnzeigeClick calls in here, its own wait cursor lies underneath and stays in
    // force.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_geladen = row;
    m_zielpfad.clear();
    // Every file, an archived one too, is read where it lies and keeps its name.
    m_arbeitspfad = ImportVerzeichnis() + SelektierteDatei();
    const SBImport::TImportBild b = SBImport::loadImportPicture(m_arbeitspfad);
    // m_jpeg is filled only if the data also decodes, so the bytes later passed to the evaluation
    // and the picture on screen belong together or are both empty.
    if (!b.Jpeg.isEmpty() && m_bild.loadFromData(b.Jpeg, "JPG"))
        m_jpeg = b.Jpeg;
    else
        m_bild = QImage();
    // True for an unreadable picture as well: the row counts as loaded and can be deleted, but
    // bbAuswerten stays disabled below and an error is shown.
    m_dateiGeladen = true;
    if (!m_bild.isNull()) {
        const QSize view = imSchaublatt->parentWidget()->size();
        // Fits the shorter side of the picture to the shorter side of the viewport. With a
        // viewport of 600 x 400 and a picture of 1600 x 800 the scale is 400 / 800 = 0.5, giving
        // 800 x 400, so the longer side may need scrolling. The max guards the division against
        // zero.
        m_scale = double(std::min(view.width(), view.height())) /
                  std::max(1, std::min(m_bild.width(), m_bild.height()));
    }
    showPicture();
    bbAuswerten->setEnabled(!m_bild.isNull());
    bbLoeschen->setEnabled(true);
    if (m_bild.isNull())
        AddFehler(MessageText(294));
    QApplication::restoreOverrideCursor();
}

// Loads the clicked row unless it is loaded already, and then carries out a double click that came
// in meanwhile. m_imKlick is set for the whole time, which tells lvDateienDblClick to leave only
// its flag and not to start a second evaluation inside this one.
void TfoSchaublattImport::lvDateienClick()
{
    m_imKlick = true;
    const int row = lvDateien->indexOfTopLevelItem(lvDateien->currentItem());
    if (row != m_geladen || !m_dateiGeladen)
        LadeSchaublattDatei();
    if (m_doppelklick) {
        m_doppelklick = false;
        if (m_dateiGeladen && bbAuswerten->isEnabled())
            bbAuswertenClick();
    }
    m_imKlick = false;
}

void TfoSchaublattImport::lvDateienDblClick()
{
    m_doppelklick = true;
    // lvDateienClick is still running and will pick up m_doppelklick itself; otherwise the
    // evaluation starts right here.
    if (m_imKlick)
        return;
    AuswertenSB();
}

// Shared by the double click and the popup. It loads the current row if another one or none is
// loaded, and evaluates only if the button is enabled. The flag is cleared at the end so that a
// later single click does not evaluate by mistake.
void TfoSchaublattImport::AuswertenSB()
{
    const int row = lvDateien->indexOfTopLevelItem(lvDateien->currentItem());
    if (row != m_geladen || m_geladen < 0)
        LadeSchaublattDatei();
    if (m_dateiGeladen && bbAuswerten->isEnabled())
        bbAuswertenClick();
    m_doppelklick = false;
}

void TfoSchaublattImport::pmAuswertenPopup()
{
    QTreeWidgetItem *item = lvDateien->currentItem();
    const bool datei = item && !IstTrenner(lvDateien->indexOfTopLevelItem(item));
    for (QWidget *button :
         {static_cast<QWidget *>(bbAuswerten), static_cast<QWidget *>(bbLoeschen)})
        button->setEnabled(datei);
    pmAuswertenSB->setEnabled(datei);
    pmLoeschenSB->setEnabled(datei);
}

// Handles keys in the file list and the wheel over the picture. Return and Enter are used up here,
// while the arrow keys are passed on so that the list itself moves the current row.
bool TfoSchaublattImport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvDateien && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && lvDateien->currentItem()) {
            const int row = lvDateien->indexOfTopLevelItem(lvDateien->currentItem());
            if (IstTrenner(row)) {
                if (!m_bild.isNull())
                    m_bild.fill(Qt::black);
                showPicture();
            } else {
                LadeSchaublattDatei();
            }
            return true;
        }
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            tmShow->start(); // the picture follows 300 ms after the last arrow key
    }
    // Wheel events are consumed while the picture page is in front, so the scroll area zooms
    // instead of scrolling.
    if (event->type() == QEvent::Wheel && pcSeiten->currentIndex() == 0) {
        Zoom(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    return TfoAbsCustomSub::eventFilter(watched, event);
}

// Changes the scale in proportion to its present value: a usual wheel notch of 120 turns 1.0 into
// 1.048. The limits are tested before the step and by direction, so a scale just past 5 or below
// 0.05 is possible and can still be brought back the other way.
void TfoSchaublattImport::Zoom(int delta)
{
    if (m_bild.isNull() || (delta > 0 && m_scale > 5) || (delta < 0 && m_scale < 0.05))
        return;
    m_scale += delta * m_scale / 2500.0;
    showPicture();
}

// Derives the status text and the details button from m_disc.Status, so it has to be called after
// m_disc changes.
void TfoSchaublattImport::ZeigeSBStatus()
{
    paSB1Status->setText(m_disc.Status == 1 ? TranslateText("ausgewertet") : TranslateText("neu"));
    edSB1Datum->setEnabled(true);
    bbSB1Details->setEnabled(m_disc.Status == 1);
}

// Checks the entered header data and carries it into m_disc.Header; it runs before the evaluation
// (modus 1) and again before saving (modus 2), since the fields can be edited in between. Errors
// are collected rather than stopping at the first, so the user sees every wrong field at once. The
// header may be partly updated even when the result is false.
bool TfoSchaublattImport::CheckSchaublattKopf(int modus)
{
    ClearFehler();
    const QString f =
        checkDriver(m_connection, RecBenutzer.Mandant, edSB1KartenNr->text(), 1, m_disc.Header);
    if (!f.isEmpty())
        AddFehler(f, edSB1KartenNr);
    else
        paSB1Fahrer->setText(m_disc.GetFahrerName());
    const QString v =
        checkVehicle(m_connection, RecBenutzer.Mandant, edSB1VIN->text(), 1, m_disc.Header);
    if (!v.isEmpty())
        AddFehler(v, edSB1VIN);
    else
        paSB1Fahrzeug->setText(m_disc.Header.Kennzeichen);
    // Equal readings are accepted and give a distance of 0; only an end below the beginning is an
    // error.
    if (edSB1KMEnde->value() < edSB1KMBeginn->value()) {
        AddFehler(MessageText(206, {QStringLiteral("1")}), edSB1KMBeginn);
    } else {
        TRecSBHeader &h = m_disc.Header;
        h.KMBeginn = edSB1KMBeginn->value();
        h.KMEnde = edSB1KMEnde->value();
        h.GefKM = h.KMEnde - h.KMBeginn;
        // Queried only when driver, vehicle and readings are free of errors, because the search
        // uses the ids and kilometres in the header. An overlap is not an error as such: the user
        // may go on, and only a refusal is recorded as one, which makes the check fail.
        if (KeineFehler() &&
            SBImport::countKmOverlaps(m_connection, RecBenutzer.Mandant, h.ID_Karte, h.ID_Fahrzeug,
                                      h.KMBeginn, h.KMEnde) > 0) {
            const QString wort = TranslateText(modus == 1 ? "auswerten" : "Speichern").toLower();
            const QString frage =
                TranslateText("ACHTUNG: Eingegebener Kilometerstand überschneidet sich mit "
                              "bereits gespeicherten Kilometerstand !") +
                QStringLiteral("\n\n") + FillMessage(TranslateText("Trotzdem %s ?"), {wort});
            if (ShowUserMessage(frage, mtWarning, {mbYes, mbNo}) != mrYes)
                AddFehler(MessageText(206, {QStringLiteral("1")}), edSB1KMBeginn);
        }
    }
    m_disc.Header.Team = cbSB1Team->isChecked();
    return KeineFehler();
}

// Evaluates the loaded picture into m_disc. Afterwards the disc is either saved at once or kept
// for the user to decide on, with the list locked meanwhile.
void TfoSchaublattImport::bbAuswertenClick()
{
    if (!m_dateiGeladen || !CheckSchaublattKopf(1))
        return;
    TAuswertungsEingaben in;
    in.Programmordner = m_inputs.Programmordner;
    in.Param = m_inputs.Param;
    in.Benutzer = RecBenutzer.Benutzer;
    in.Mandant = RecBenutzer.Mandant;
    const double tag = QDateTimeToDateTime(edSB1Datum->date().startOfDay());
    // The evaluation takes three dates and three discs. The import handles one disc at a time, so
    // the same day fills all the dates, and the second and third disc are null.
    in.Datum = {tag, tag, tag};
    in.Farben = m_inputs.Farben;
    in.Skin = RecBenutzer.Layout;
    in.Saettigung = RecBenutzer.Saturation;
    in.Farbton = RecBenutzer.HueOffset;
    in.BildSpeichern = m_inputs.BildSpeichern;
    in.Import = true;
    in.ImportBild = m_jpeg;
    const TAuswertungsErgebnis r =
        StartSchaublattauswertung(in, m_connection, this, {&m_disc, nullptr, nullptr});
    // Copied back so that the next evaluation starts from the parameters as this one left them.
    m_inputs.Param = in.Param;
    for (const QString &f : r.Fehler)
        AddFehler(f);
    if (r.NichtAusgewertet[0])
        paSB1Status->setText(TranslateText("nicht ausgewertet"));
    // Without a received disc the buttons and the list stay as they were, so the user can correct
    // the entries and try again.
    if (r.Empfangen == 0)
        return;
    ZeigeSBStatus();
    if (cbAutoSpeichern->isChecked()) {
        bbSpeichernClick();
        return;
    }
    updateButtons(false, true, true, true);
    bbSB1Details->setEnabled(true);
    // Another row must not be loaded now, since saving takes its file name and path from the
    // current selection. VerwerfeAuswertung unlocks the list again.
    lvDateien->setEnabled(false);
}

// Stores m_disc and reports the outcome by number: 0 for saved, -1 for wrong sums, -2 for a disc
// that is not evaluated or was refused, and the writer's own result after a failed write.
// bbSpeichernClick treats 0 and -1 specially and lets the user try again on the rest. m_disc is
// cleared only on success; after a failure it is still needed for the protocol or the next
// attempt.
int TfoSchaublattImport::SpeichernSchaublatt()
{
    if (m_disc.Status != 1)
        return -2;
    TSchreibErgebnis r;
    const DiscSaving saved =
        SaveDisc(*this, m_connection, m_disc,
                 CheckSummen(m_disc, 1, true, QStringLiteral("[3] "), QStringLiteral("[4] ")), 0,
                 m_antwort, m_inputs.BildSpeichern, r);
    if (saved == DiscSaving::SumsWrong)
        return -1;
    if (saved == DiscSaving::Refused)
        return -2;
    if (saved == DiscSaving::WriteFailed) {
        ShowUserMessage((r.Ergebnis == -3 ? QStringLiteral("[2] ") : QStringLiteral("[1] ")) +
                            MessageText(208, {QStringLiteral("1")}) + QStringLiteral("\r\n") +
                            TranslateText(r.Meldung) + QStringLiteral(": ") + r.Fehlertext,
                        mtError, {mbOK});
        return r.Ergebnis;
    }
    m_disc.Clear();
    ZeigeSBStatus();
    return 0;
}

// Logs the current file and the header fields under the given title. It reads the list row and the
// entry fields directly, so it has to run before NaechsteDatei removes the row and resets those
// fields.
void TfoSchaublattImport::ProtokollSchaublatt(const QString &titel)
{
    AddProtokoll(titel);
    AddProtokoll(
        SBImport::ProtokollZeile("Datum", FormatDateTimePattern(GetDatumZeitSekFormat(), Now())));
    AddProtokoll(SBImport::ProtokollZeile(
        "Benutzer", RecBenutzer.Benutzer + QLatin1Char(' ') + RecBenutzer.Vorname +
                        QStringLiteral(", ") + RecBenutzer.Nachname));
    AddProtokoll(QString());
    const QString datei = SelektierteDatei();
    AddProtokoll(SBImport::ProtokollZeile("Schaublattdatei", m_arbeitspfad));
    AddProtokoll(SBImport::ProtokollZeile("Stapel-Nr.", SBImport::GetStapelNr(datei)));
    AddProtokoll(SBImport::ProtokollZeile("Lfd.-Nr.", SBImport::GetLfdNr(datei)));
    AddProtokoll(SBImport::ProtokollZeile(
        "Status",
        lvDateien->currentItem() ? lvDateien->currentItem()->text(3).trimmed() : QString()));
    AddProtokoll(QString());
    AddProtokoll(SBImport::ProtokollZeile("Schaublattdatum", edSB1Datum->text()));
    AddProtokoll(SBImport::ProtokollZeile(
        "Fahrer (Karten-Nr.)", edSB1KartenNr->text() + QLatin1Char(' ') + paSB1Fahrer->text()));
    AddProtokoll(SBImport::ProtokollZeile(
        "Fahrzeug (FE-Kennung)", edSB1VIN->text() + QLatin1Char(' ') + paSB1Fahrzeug->text()));
    AddProtokoll(SBImport::ProtokollZeile("KM Beginn", edSB1KMBeginn->text()));
    AddProtokoll(SBImport::ProtokollZeile("KM Ende", edSB1KMEnde->text()));
    AddProtokoll(SBImport::ProtokollZeile("Gef.KM", edSB1GefKM->text()));
}

// Does with the file what the user chose for processed files and logs the result. A failed rename
// or deletion is logged only: the disc is stored by then, and the import goes on.
void TfoSchaublattImport::ProtokollDateiaktion()
{
    const double tag = QDateTimeToDateTime(edSB1Datum->date().startOfDay());
    switch (cbDateiStatus->currentIndex()) {
    case 1: {
        AddProtokoll(QString());
        QString ziel;
        // Returns -2 if the target name is taken and -1 on other failures; ziel is used only in
        // the remaining case.
        const int r = SBImport::UmbenennenVerarbeitet(m_arbeitspfad, tag, &ziel);
        if (r == -2)
            AddProtokoll(QStringLiteral("=> %1 %2 %3")
                             .arg(TranslateText("FEHLER: Datei"), m_arbeitspfad,
                                  TranslateText("Datei bereits vorhanden")));
        else if (r == -1)
            AddProtokoll(QStringLiteral("=> ") +
                         TranslateText("FEHLER: Unbekannter Fehler beim Umbenennen:") +
                         QLatin1Char(' ') + m_arbeitspfad);
        else
            AddProtokoll(QStringLiteral("=> %1 %2")
                             .arg(TranslateText("Schaublattdatei umbenannt in"), ziel));
        break;
    }
    case 2:
        if (QFile::remove(m_arbeitspfad))
            AddProtokoll(QStringLiteral("=> %1 %2 %3")
                             .arg(TranslateText("Schaublattdatei"), m_arbeitspfad,
                                  TranslateText("gelöscht")));
        else
            AddProtokoll(QStringLiteral("=> %1 %2 %3")
                             .arg(TranslateText("FEHLER: Schaublattdatei"), m_arbeitspfad,
                                  TranslateText("konnte nicht gelöscht werden")));
        break;
    // Covers index 0 as well as an empty selection, so without a choice the file is left
    // untouched.
    default:
        AddProtokoll(QStringLiteral("%1: %2").arg(
            PadRight(TranslateText("Schaublattdatei"), QLatin1Char('.'), 25),
            TranslateText("nicht geändert")));
        break;
    }
    AddProtokoll(QString(90, QLatin1Char('=')));
    AddProtokoll(QString());
}

// Checks the header, saves m_disc and then follows the result: on success it logs, handles the
// file and moves on; with wrong sums it logs the overlap and discards the disc; otherwise it keeps
// the disc and offers saving again.
void TfoSchaublattImport::bbSpeichernClick()
{
    if (!CheckSchaublattKopf(2))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The buttons, including the one that closes the form, are off before processEvents runs
    // below; a click handled there could otherwise start a second save or close the form in the
    // middle of this one.
    updateButtons(false, false, false, false);
    if (bbClose)
        bbClose->setEnabled(false);
    paVerarbeitungsstatus->setText(
        FillMessage(TranslateText("Schaublatt %d wird gespeichert"), {QStringLiteral("1")}));
    paVerarbeitungsstatus->setStyleSheet(QStringLiteral("background: rgb(0,255,255)"));
    // Lets the status label be painted before the save blocks the event loop.
    QCoreApplication::processEvents();
    const int r = SpeichernSchaublatt();
    paVerarbeitungsstatus->clear();
    paVerarbeitungsstatus->setStyleSheet(QStringLiteral("background: rgb(192,192,192)"));
    // Taken now, because the selected row is gone or changed after NaechsteDatei.
    const QString stapel = SBImport::GetStapelNr(SelektierteDatei());
    if (r == 0) {
        ++m_gespeichert;
        edAnzAlt->setText(QString::number(edAnzAlt->text().toInt() + 1));
        edAnzNeu->setText(QString::number(std::max(0, edAnzNeu->text().toInt() - 1)));
        if (lvDateien->currentItem()) {
            // The protocol comes before the file action, so it records the path under which the
            // file was evaluated; the new name follows on its own line.
            ProtokollSchaublatt(TranslateText("Speichern"));
            ProtokollDateiaktion();
            SchreibeProtokoll(QStringLiteral("ImportSB_%1.log").arg(stapel));
        }
        VerwerfeAuswertung();
        ZeigeStatistik();
        // Last in this branch, because it sets the buttons for the next file and so replaces the
        // state left by VerwerfeAuswertung.
        NaechsteDatei(true);
    } else if (r == -1) {
        if (lvDateien->currentItem()) {
            ProtokollSchaublatt(TranslateText("Schaublatt nicht gespeichert:"));
            // The overlaps are read from m_disc, so this must happen before VerwerfeAuswertung
            // clears it.
            for (const QString &zeile : SBImport::ProtokollUeberschneidung(m_disc))
                AddProtokoll(zeile);
        }
        VerwerfeAuswertung();
        // The time stamp in the name gives the failed attempt its own log beside the one for the
        // batch.
        SchreibeProtokoll(
            QStringLiteral("ImportSB_%1_%2.log").arg(stapel, DateTimeToStampStr(Now())));
    } else {
        updateButtons(false, true, true, true);
    }
    if (bbClose)
        bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Empties m_disc and returns the form to the state before the evaluation, with the list usable
// again. The file and the entered header data are not touched.
void TfoSchaublattImport::VerwerfeAuswertung()
{
    m_disc.Clear();
    ZeigeSBStatus();
    updateButtons(true, false, false, bbLoeschen->isEnabled());
    lvDateien->setEnabled(true);
}

// Removes the finished row, selects the one that moves up, and prepares the header fields for it.
// gespeichert tells a saved disc, whose values carry over to its successor, from a deleted one.
void TfoSchaublattImport::NaechsteDatei(bool gespeichert)
{
    // The next file often takes over the index of the removed one: after row 3 goes, the former
    // row 4 is row 3 and equals m_geladen. Without this reset lvDateienClick would think it was
    // loaded and keep the old picture.
    m_dateiGeladen = false;
    int i = lvDateien->indexOfTopLevelItem(lvDateien->currentItem());
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete lvDateien->takeTopLevelItem(i);
    // After the last row the selection starts over at the top, where files skipped earlier may
    // still be waiting.
    if (i >= lvDateien->topLevelItemCount())
        i = 0;
    if (lvDateien->topLevelItemCount() == 0) {
        if (!m_bild.isNull())
            m_bild.fill(Qt::black);
        showPicture();
        bbAuswerten->setEnabled(false);
        bbLoeschen->setEnabled(false);
        return;
    }
    if (IstTrenner(i)) {
        // A separator that has come up to the top has no files left above it and is dropped. For
        // example, once the only file before it is saved, the separator is row 0; after its
        // removal the first file behind it is row 0.
        if (gespeichert || i == 0) {
            delete lvDateien->takeTopLevelItem(i);
            if (i > 0)
                --i;
        } else if (i + 1 < lvDateien->topLevelItemCount() - 1) {
            ++i;
        }
        i = std::min(i, lvDateien->topLevelItemCount() - 1);
        // Behind a separator the driver, vehicle and kilometres are entered afresh, so nothing
        // carries over; only the date is kept.
        edSB1KartenNr->clear();
        paSB1Fahrer->clear();
        edSB1VIN->clear();
        paSB1Fahrzeug->clear();
        edSB1KMBeginn->setValue(0);
        edSB1KMEnde->setValue(0);
    } else {
        if (gespeichert) {
            if (cbAutoDatum->isChecked())
                edSB1Datum->setDate(edSB1Datum->date().addDays(1));
            // The next disc begins where this one ended: after 1000 to 1450 the beginning becomes
            // 1450. The end field is reset only afterwards, since it supplies this value.
            edSB1KMBeginn->setValue(edSB1KMEnde->value());
        } else {
            edSB1KMBeginn->setValue(0);
        }
        edSB1KMEnde->setValue(0);
    }
    // i is -1 if the removed separator was the last row left; then there is nothing to select.
    if (i >= 0 && i < lvDateien->topLevelItemCount())
        lvDateien->setCurrentItem(lvDateien->topLevelItem(i));
    paSB1Status->clear();
    lvDateienClick();
    updateButtons(!m_bild.isNull(), false, false, true);
}

// Deletes the file after a confirmation. The row is removed only if the file really went, so a
// file that is missing or cannot be deleted stays in the list.
void TfoSchaublattImport::bbLoeschenClick()
{
    if (ShowUserMessage(TranslateText("Ausgewähltes Schaublatt löschen ?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    if (QFileInfo::exists(m_arbeitspfad) && QFile::remove(m_arbeitspfad)) {
        AddProtokoll(QStringLiteral("=> %1 %2 %3")
                         .arg(TranslateText("Schaublattdatei"), m_arbeitspfad,
                              TranslateText("manuell gelöscht")));
        // Passing false means that the date is not moved on and the end reading is not carried
        // over, because no disc was stored for this file.
        NaechsteDatei(false);
        // Deleting is also possible while an evaluated disc waits for saving, when the list is
        // locked; it has to be opened again for the next file.
        lvDateien->setEnabled(true);
    }
    const bool rows = lvDateien->topLevelItemCount() > 0;
    updateButtons(rows, false, false, rows);
}

// Checks the stored discs for overlapping times, independent of the listed files, ordered by id or
// by beginning. The callback keeps events going during the long run so that the window still
// repaints.
void TfoSchaublattImport::pmPruefenSBClick(bool nachBeginn)
{
    if (ShowUserMessage(TranslateText("Schaublattdaten auf Zeitüberschneidung prüfen ?\\n\\n"
                                      "ACHTUNG: Dieser Vorgang kann mehrere Minuten dauern "
                                      "!!\\n\\nWollen Sie die Prüfung starten ?"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    paVerarbeitungsstatus->setText(
        TranslateText("Schaublätter werden auf Zeitüberschneidungen geprüft. Bitte warten..."));
    pcSeiten->setCurrentIndex(1);
    QStringList zeilen{windowTitle(), QString()};
    QString fehler;
    const bool ok = SBImport::checkAllDiscs(m_connection, nachBeginn, zeilen, &fehler,
                                            [] { QCoreApplication::processEvents(); });
    paVerarbeitungsstatus->clear();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        AddFehler(fehler);
        return;
    }
    // The report starts with two lines of its own, the title and a blank one. It replaces the
    // import protocol and is written to the import directory only if it has grown beyond four
    // lines.
    if (zeilen.size() > 4) {
        mmProtokoll->setPlainText(zeilen.join(QLatin1Char('\n')));
        SchreibeProtokoll(QStringLiteral("CheckSB.txt"));
    }
}

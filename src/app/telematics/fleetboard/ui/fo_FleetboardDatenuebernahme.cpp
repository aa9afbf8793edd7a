/*
 * Lets the user, or a timer through a fleet row's ID, download driver and vehicle data of
 * FleetBoard fleets and shows the progress. The window owns the run object m_lauf and hands it
 * hooks, through which the run writes the protocol, status and progress and asks about retries.
 * Choosing a tenant fills the fleet and range lists, and choosing a fleet loads its stored scope
 * into the controls. Both starts give the run its session and tenant and clear an earlier abort
 * before FlotteLaden does the passes. The run works inside the click or call that started it, so
 * events have to be processed in between for the abort button to react.
 */
#include "fo_FleetboardDatenuebernahme.h"

#include "fleetboard_pickers.h"
#include "fo_CheckDownload.h"
#include "sectiondateedit.h"
#include "tu_Benutzer.h"
#include "tu_Logbuch.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextStream>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Joins the two edits into one value; Setze is the way back.
TDateTime Zusammen(const QDateEdit *d, const QTimeEdit *t)
{
    return QDateTimeToDateTime(QDateTime(d->date(), t->time()));
}

void Setze(QDateEdit *d, QTimeEdit *t, TDateTime wert)
{
    const QDateTime dt = DateTimeToQDateTime(wert);
    d->setDate(dt.date());
    t->setTime(dt.time());
}

// The key goes in as item data, because the selections are found and read by key and not by the
// displayed text. With `mitSchluessel` the key is also shown in front: key 5 and text "Nord" give
// "5 Nord".
void Fuelle(QComboBox *box, const std::vector<FleetboardAuswahlEintrag> &eintraege,
            bool mitSchluessel = false)
{
    box->clear();
    for (const FleetboardAuswahlEintrag &e : eintraege)
        box->addItem(mitSchluessel ? QStringLiteral("%1 %2").arg(e.Schluessel, e.Text) : e.Text,
                     e.Schluessel);
}

} // namespace

// The hooks built at the end capture `this`; that holds because the window owns the run through
// m_lauf. The widgets must exist before EnableRanges is called as the last step.
TfoFleetboardDatenuebernahme::TfoFleetboardDatenuebernahme(const WindowSession &session,
                                                           FleetboardKontext kontext,
                                                           QWidget *parent, QString protokollDatei)
    : TfoAbsCustomSub(session, parent), m_kontext(std::move(kontext)),
      m_protokollDatei(std::move(protokollDatei))
{
    setObjectName(QStringLiteral("foFleetboardDatenuebernahme"));
    setWindowTitle(T("DRO|VANA Daten vom FleetBoard WebService holen [02082]"));
    setMinimumSize(850, 700);
    if (m_protokollDatei.isEmpty())
        m_protokollDatei = QDir(GetProgramDir()).filePath(QStringLiteral("Fleetboard.log"));
    // The controls start as children of paDaten and move to the group box whose layout takes them
    // in. MarkScopeValues and SetBedienbar rely on that parentage, since they reach the controls
    // through the group boxes.
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(paDaten);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto check = [this](const char *name, const char *text) {
        auto *c = new QCheckBox(T(text), paDaten);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    auto *layout = new QVBoxLayout(paDaten);
    auto *allgemein = new QGroupBox(T("Allgemein"), paDaten);
    allgemein->setObjectName(QStringLiteral("gbAllgemein"));
    auto *ga = new QGridLayout(allgemein);
    ga->addWidget(new QLabel(T("Mandant"), allgemein), 0, 0);
    cbMandant = combo("cbMandant");
    ga->addWidget(cbMandant, 0, 1);
    cbAuswahlFlotte = check("cbAuswahlFlotte", "Flotte");
    ga->addWidget(cbAuswahlFlotte, 1, 0);
    cbFlottenname = combo("cbFlottenname");
    ga->addWidget(cbFlottenname, 1, 1);
    layout->addWidget(allgemein);

    auto *umfang = new QGroupBox(T("Umfang"), paDaten);
    umfang->setObjectName(QStringLiteral("gbUmfang"));
    auto *gu = new QGridLayout(umfang);
    cbUmfang = combo("cbUmfang");
    // The position in the list is the scope number used by EnableRanges, FlotteLaden and the
    // stored fleet settings: 0 everything, 1 drivers, 2 vehicles, 3 both from known entries. The
    // order must therefore stay as it is.
    cbUmfang->addItems(
        {T("Alle Fahrer- und Fahrzeugdaten vom FleetBoard-Server abrufen"),
         T("nur Fahrerdaten von bereits heruntergeladenen Fahrern abrufen"),
         T("nur  Fahrzeugdaten von bereits heruntergeladenen Fahrzeugen abrufen"),
         T("nur Fahrer- und Fahrzeugdaten von bereits heruntergeladenen Fahrern/Fahrzeugen "
           "abrufen")});
    gu->addWidget(cbUmfang, 0, 0, 1, 4);
    cbUmfangNameVon = combo("cbUmfangNameVon");
    cbUmfangNameBis = combo("cbUmfangNameBis");
    cbUmfangRegNrVon = combo("cbUmfangRegNrVon");
    cbUmfangRegNrBis = combo("cbUmfangRegNrBis");
    // Each range: "from" with its picker, the copy button, "to" with its picker.
    const std::function<int()> fahrer = FleetboardPickers::driverPicker(*this);
    const std::function<int()> fahrzeug = FleetboardPickers::vehiclePicker(*this);
    auto *bereiche = new QGridLayout;
    // Row `zeile`: caption, "from" with its picker, the copy button, "to" with its picker; the
    // buttons' names in that order.
    const auto bereich = [&](int zeile, const char *text, const std::array<QString, 3> &knoepfe,
                             QComboBox *von, QComboBox *bis, const std::function<int()> &waehlen) {
        bereiche->addWidget(new QLabel(T(text), umfang), zeile, 0);
        bereiche->addLayout(FleetboardPickers::rangeRow(umfang, von, knoepfe[0], waehlen), zeile,
                            1);
        bereiche->addWidget(FleetboardPickers::copyButton(umfang, knoepfe[1], von, bis), zeile, 2);
        bereiche->addLayout(FleetboardPickers::rangeRow(umfang, bis, knoepfe[2], waehlen), zeile,
                            3);
    };
    bereich(0, "Fahrer",
            {QStringLiteral("sbUmfangNameVon"), QStringLiteral("sbUmfangNameVonBis"),
             QStringLiteral("sbUmfangNameBis")},
            cbUmfangNameVon, cbUmfangNameBis, fahrer);
    bereich(1, "Fahrzeug",
            {QStringLiteral("sbUmfangRegNrVon"), QStringLiteral("sbUmfangRegNrVonBis"),
             QStringLiteral("sbUmfangRegNrBis")},
            cbUmfangRegNrVon, cbUmfangRegNrBis, fahrzeug);
    bereiche->setColumnStretch(1, 1);
    bereiche->setColumnStretch(3, 1);
    // Nesting this grid also makes the range combos children of the scope group, so they are found
    // there later.
    gu->addLayout(bereiche, 1, 0, 2, 4);
    cbUmfangZeit = check("cbUmfangZeit", "Zeitraum");
    gu->addWidget(cbUmfangZeit, 3, 0);
    edUmfangDatumVon = new SectionDateEdit(umfang);
    edUmfangDatumVon->setObjectName(QStringLiteral("edUmfangDatumVon"));
    edUmfangZeitVon = new SectionTimeEdit(umfang);
    edUmfangZeitVon->setObjectName(QStringLiteral("edUmfangZeitVon"));
    edUmfangDatumBis = new SectionDateEdit(umfang);
    edUmfangDatumBis->setObjectName(QStringLiteral("edUmfangDatumBis"));
    edUmfangZeitBis = new SectionTimeEdit(umfang);
    edUmfangZeitBis->setObjectName(QStringLiteral("edUmfangZeitBis"));
    for (QDateEdit *d : {edUmfangDatumVon, edUmfangDatumBis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        FleetboardPickers::showNoDateEmpty(d);
    }
    for (QTimeEdit *t : {edUmfangZeitVon, edUmfangZeitBis})
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    FleetboardPickers::showTimeEmptyWithDate(edUmfangDatumVon, edUmfangZeitVon);
    FleetboardPickers::showTimeEmptyWithDate(edUmfangDatumBis, edUmfangZeitBis);
    gu->addWidget(edUmfangDatumVon, 3, 1);
    gu->addWidget(edUmfangZeitVon, 3, 2);
    gu->addWidget(edUmfangDatumBis, 4, 1);
    gu->addWidget(edUmfangZeitBis, 4, 2);
    cbUmfangZeitBisDatum = check("cbUmfangZeitBisDatum", "immer Tagesdatum/Uhrzeit");
    gu->addWidget(cbUmfangZeitBisDatum, 4, 3);
    layout->addWidget(umfang);

    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAutoFillBackground(true);
    layout->addWidget(paStatus);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    layout->addWidget(pbFortschritt);
    auto *protokoll = new QGroupBox(T("Protokoll"), paDaten);
    auto *gp = new QVBoxLayout(protokoll);
    edProtokoll = new QPlainTextEdit(protokoll);
    edProtokoll->setObjectName(QStringLiteral("edProtokoll"));
    edProtokoll->setReadOnly(true);
    edProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    gp->addWidget(edProtokoll);
    layout->addWidget(protokoll, 1);

    auto *knoepfe = new QHBoxLayout;
    bbDownloadStarten = new QPushButton(T("Dateien vom FleetBoard-Server holen"), paDaten);
    bbDownloadStarten->setObjectName(QStringLiteral("bbDownloadStarten"));
    bbDownloadStarten->setToolTip(T("Download vom Fleetboard-Server starten"));
    bbAbbruch = new QPushButton(T("Abbrechen"), paDaten);
    bbAbbruch->setObjectName(QStringLiteral("bbAbbruch"));
    // Abort is usable just during a run; SetBedienbar switches it opposite to the other controls.
    bbAbbruch->setEnabled(false);
    bbFleetboardParameter = new QPushButton(T("FleetBoard-Parameter..."), paDaten);
    bbFleetboardParameter->setObjectName(QStringLiteral("bbFleetboardParameter"));
    bbFleetboardParameter->setToolTip(T("Fleetboard-Parameter verwalten"));
    knoepfe->addWidget(bbDownloadStarten);
    knoepfe->addWidget(bbAbbruch);
    knoepfe->addWidget(bbFleetboardParameter);
    layout->addLayout(knoepfe);

    connect(bbDownloadStarten, &QPushButton::clicked, this,
            &TfoFleetboardDatenuebernahme::bbDownloadStartenClick);
    connect(bbAbbruch, &QPushButton::clicked, this, &TfoFleetboardDatenuebernahme::bbAbbruchClick);
    connect(bbFleetboardParameter, &QPushButton::clicked, this,
            &TfoFleetboardDatenuebernahme::bbFleetboardParameterClick);
    // `activated` reports choices of the user, not index changes made by code. LadeAuswahl and
    // chooseFleet therefore call cbMandantChange themselves, and the lists are not reloaded while
    // they are still being filled.
    connect(cbMandant, &QComboBox::activated, this, &TfoFleetboardDatenuebernahme::cbMandantChange);
    connect(cbFlottenname, &QComboBox::activated, this,
            &TfoFleetboardDatenuebernahme::cbFlottennameChange);
    // "Flotte" and the scope are kept per user; the rest of the scope group only while
    // "Flotte" is ticked (the values then belong to the chosen fleet).
    cbAuswahlFlotte->setProperty("SaveProperty", true);
    cbUmfang->setProperty("SaveProperty", true);
    // With a single fleet in the list there is nothing to choose, so ticking loads its settings at
    // once. With several, the settings load when the user picks one.
    connect(cbAuswahlFlotte, &QCheckBox::toggled, this, [this](bool an) {
        cbFlottenname->setEnabled(an);
        MarkScopeValues();
        if (an && cbFlottenname->count() == 1)
            cbFlottennameChange();
    });
    connect(cbUmfang, &QComboBox::currentIndexChanged, this,
            &TfoFleetboardDatenuebernahme::EnableRanges);
    connect(cbUmfangZeit, &QCheckBox::toggled, this, &TfoFleetboardDatenuebernahme::EnableRanges);
    // Ticking writes the current date and time into the "to" edits once; unticking leaves them
    // unchanged.
    connect(cbUmfangZeitBisDatum, &QCheckBox::toggled, this, [this](bool an) {
        if (an)
            Setze(edUmfangDatumBis, edUmfangZeitBis, Now());
    });

    // Status bar: 0 the rest, 1 records read (210, centred), 2 archived (130), 3 not archived
    // (150), 4 the time since the fleet's start (60, centred), 5 free (50).
    StatusPanels()[1]->setFixedWidth(210);
    StatusPanels()[1]->setAlignment(Qt::AlignCenter);
    StatusPanels()[2]->setFixedWidth(130);
    AddStatusPanel(150);
    AddStatusPanel(60, Qt::AlignCenter);
    AddStatusPanel(50);

    // The default answer to a failed download is the retry dialog over this window; SetRetryDialog
    // can replace it.
    m_retry = [this](const FleetboardRetryFrage &f) {
        return showCheckDownload(this->session(), f, this);
    };
    FleetboardHooks hooks;
    hooks.protokoll = [this](const QString &t) { ProtokollAdd(t); };
    hooks.status = [this](int kind, const QString &t) { SetStatus(kind, t); };
    hooks.panel = [this](int panel, const QString &t) { SetStatusText(t, panel); };
    hooks.fortschritt = [this](std::int64_t gelesen, std::int64_t erwartet) {
        // Without a known total the bar keeps its value, which also avoids a division by zero.
        // Multiplying before dividing keeps the fraction: 50 of 200 gives 5000 / 200 = 25 percent.
        if (erwartet > 0)
            pbFortschritt->setValue(static_cast<int>(gelesen * 100 / erwartet));
        // An automatic run brings its window to the front again with each progress report.
        if (m_automatisch)
            raise();
    };
    hooks.fortschrittSichtbar = [this](bool an) { pbFortschritt->setVisible(an); };
    // Gives the window a chance to repaint and to take a click on the abort button while the run
    // holds the thread.
    hooks.nachrichten = [] { QCoreApplication::processEvents(); };
    // The hook looks m_retry up at the moment of the call, so a function set by SetRetryDialog
    // after construction takes effect as well.
    hooks.wiederholung = [this](const FleetboardRetryFrage &f) { return m_retry(f); };
    m_lauf = std::make_unique<FleetboardUebernahme>(m_kontext, hooks);
    EnableRanges();
}

TfoFleetboardDatenuebernahme::~TfoFleetboardDatenuebernahme() = default;

// `d` must be callable: the hook calls it without testing, and an empty std::function would throw.
void TfoFleetboardDatenuebernahme::SetRetryDialog(
    std::function<FleetboardRetryAntwort(const FleetboardRetryFrage &)> d)
{
    m_retry = std::move(d);
}

// Without an opener the parameter button opens nothing. The opener gets the tenant's number, its
// displayed text and the fleet key, which is empty when "Flotte" is not ticked.
void TfoFleetboardDatenuebernahme::SetParameterOpener(
    std::function<void(int, const QString &, const QString &)> opener)
{
    m_parameter = std::move(opener);
}

// The menu registration reads this after ExecuteAutomatic and returns it to the timer as the
// number of files archived.
int TfoFleetboardDatenuebernahme::count() const
{
    return m_lauf->count();
}

// Returns the displayed protocol line by line; an empty protocol gives a list with one empty
// string, not an empty list.
QStringList TfoFleetboardDatenuebernahme::Protokoll() const
{
    return edProtokoll->toPlainText().split(QLatin1Char('\n'));
}

// A user object or tenant in the context takes precedence over the window's session. Otherwise the
// window creates its own user object once and refreshes its record before each run, because the
// window can be kept and its session renewed between runs. The run gets a plain pointer to that
// object, so m_benutzer must stay alive as long as the run uses it.
void TfoFleetboardDatenuebernahme::Sitzung()
{
    tuBenutzer *benutzer = m_kontext.Benutzer;
    if (!benutzer) {
        if (!m_benutzer)
            m_benutzer = std::make_unique<tuBenutzer>(m_kontext.Connection);
        m_benutzer->Rec = RecBenutzer;
        benutzer = m_benutzer.get();
    }
    m_lauf->SetSitzung(benutzer, m_kontext.Mandant ? m_kontext.Mandant : Mandant);
}

// The number comes from the item data; with nothing selected the result is 0.
int TfoFleetboardDatenuebernahme::MandantNr() const
{
    return cbMandant->currentData().toInt();
}

// Sets or clears the save mark on the scope controls according to "Flotte". cbUmfang is left out
// because its mark is set permanently in the constructor.
void TfoFleetboardDatenuebernahme::MarkScopeValues()
{
    const bool an = cbAuswahlFlotte->isChecked();
    // The search goes through all levels below the group, so the type test is what leaves out
    // labels, pick buttons and inner parts of the edits. QDateTimeEdit covers both the date and
    // the time edits, which derive from it.
    for (QWidget *w : findChild<QGroupBox *>(QStringLiteral("gbUmfang"))->findChildren<QWidget *>())
        if (w != cbUmfang && (qobject_cast<QCheckBox *>(w) || qobject_cast<QComboBox *>(w) ||
                              qobject_cast<QDateTimeEdit *>(w)))
            w->setProperty("SaveProperty", an);
}

// The marks are set before the base class does its part, so that it finds them matching the state
// of "Flotte".
void TfoFleetboardDatenuebernahme::FormShow()
{
    MarkScopeValues();
    TfoAbsCustomSub::FormShow();
    // A translation may leave empty entries behind the four scopes: they go.
    while (cbUmfang->count() > 4 && cbUmfang->itemText(cbUmfang->count() - 1).isEmpty())
        cbUmfang->removeItem(cbUmfang->count() - 1);
    // Both states are set directly, because the signals that normally do it stay silent when a
    // value has not changed.
    cbFlottenname->setEnabled(cbAuswahlFlotte->isChecked());
    EnableRanges();
}

// Requires an auto-import directory that is named and exists. The name is tested for being empty
// first, because QDir takes an empty path as the current directory, which would pass the existence
// test.
bool TfoFleetboardDatenuebernahme::CheckPlausibilitaet()
{
    ClearFehler();
    if (m_kontext.AutoImportVerzeichnis.isEmpty() ||
        !QDir(m_kontext.AutoImportVerzeichnis).exists())
        AddFehler(MessageText(221));
    return KeineFehler();
}

// Scope 1 opens the driver range, 2 the vehicle range, 3 both and 0 neither; the period edits
// depend on their own check box alone. Disabling does not reset a control, so its choice is still
// there when the scope changes back.
void TfoFleetboardDatenuebernahme::EnableRanges()
{
    const int u = cbUmfang->currentIndex();
    for (QComboBox *c : {cbUmfangNameVon, cbUmfangNameBis})
        c->setEnabled(u == 1 || u == 3);
    for (QComboBox *c : {cbUmfangRegNrVon, cbUmfangRegNrBis})
        c->setEnabled(u == 2 || u == 3);
    const bool zeit = cbUmfangZeit->isChecked();
    edUmfangDatumVon->setEnabled(zeit);
    edUmfangZeitVon->setEnabled(zeit);
    edUmfangDatumBis->setEnabled(zeit);
    edUmfangZeitBis->setEnabled(zeit);
}

void TfoFleetboardDatenuebernahme::LadeAuswahl()
{
    // Read before the list is refilled, since filling clears the box and with it the selection.
    const QString vorher = cbMandant->currentData().toString();
    Fuelle(cbMandant, readFleetboardTenants(m_kontext.Connection, RecBenutzer.ID), true);
    // The session's tenant wins over the earlier choice, and the first entry is taken when neither
    // is in the list. The number is turned into text because the keys are stored as strings.
    const QString eigener = Mandant ? QString::number(Mandant->Rec.Mandant) : vorher;
    const int i = cbMandant->findData(eigener);
    cbMandant->setCurrentIndex(i >= 0 ? i : 0);
    cbMandantChange();
}

// Rebuilds what depends on the tenant: the fleets, and the drivers and vehicles for both ends of
// the ranges, read with the session's access list.
void TfoFleetboardDatenuebernahme::cbMandantChange()
{
    const int mandant = MandantNr();
    cbFlottenname->clear();
    // The item data is the fleet name that LadeFlotte compares with the rows; the text puts it
    // behind the entry's description.
    for (const FleetboardAuswahlEintrag &e : readFleets(m_kontext.Connection, mandant))
        cbFlottenname->addItem(QStringLiteral("%1 %2").arg(e.Text, e.Schluessel), e.Schluessel);
    const auto fahrer =
        readDrivers(m_kontext.Connection, mandant, AccessList, FleetboardDrivers::OwnDriverCards);
    const auto fahrzeuge = readVehicles(m_kontext.Connection, mandant, AccessList);
    FleetboardPickers::fill(cbUmfangNameVon, fahrer);
    FleetboardPickers::fill(cbUmfangNameBis, fahrer);
    FleetboardPickers::fill(cbUmfangRegNrVon, fahrzeuge);
    FleetboardPickers::fill(cbUmfangRegNrBis, fahrzeuge);
    // Comes last because loading a fleet positions the range combos, which works only once they
    // hold the new tenant's entries.
    if (cbAuswahlFlotte->isChecked())
        cbFlottennameChange();
}

void TfoFleetboardDatenuebernahme::cbFlottennameChange()
{
    LadeFlotte(MandantNr(), cbFlottenname->currentData().toString());
}

// Preselects a tenant and a fleet from code. The tenant comes first, because cbMandantChange
// empties and refills the fleet list in which the fleet is then looked up. A tenant or fleet that
// is not found gives -1, which is raised to 0 and selects the first entry.
void TfoFleetboardDatenuebernahme::chooseFleet(int mandant, const QString &flotte)
{
    if (cbMandant->count() == 0)
        LadeAuswahl();
    cbMandant->setCurrentIndex(std::max(0, cbMandant->findData(QString::number(mandant))));
    cbMandantChange();
    cbAuswahlFlotte->setChecked(true);
    cbFlottenname->setCurrentIndex(std::max(0, cbFlottenname->findData(flotte)));
    cbFlottennameChange();
}

// Puts the stored settings of the first active row with exactly this fleet name into the controls.
// The name is compared again here because the query is also used with an empty name, when no fleet
// is chosen. Without a match the controls keep their values.
void TfoFleetboardDatenuebernahme::LadeFlotte(int mandant, const QString &flotte)
{
    for (const FleetboardZeile &z : readActiveFleets(m_kontext.Connection, mandant, flotte))
        if (z.Rec.Flottenname == flotte) {
            SetzeAuswahl(FleetboardAuswahlAusZeile(z.Rec, Now()));
            return;
        }
}

// Shows a selection in the controls. A driver or vehicle key that is not in its list leaves that
// combo where it was, so reading the controls back need not give the same selection.
void TfoFleetboardDatenuebernahme::SetzeAuswahl(const FleetboardManuelleAuswahl &a)
{
    cbUmfangZeit->setChecked(a.UmfangZeit);
    Setze(edUmfangDatumVon, edUmfangZeitVon, a.Von);
    Setze(edUmfangDatumBis, edUmfangZeitBis, a.Bis);
    cbUmfang->setCurrentIndex(a.Umfang);
    const auto position = [](QComboBox *c, const QString &key) {
        const int i = c->findData(key);
        if (i >= 0)
            c->setCurrentIndex(i);
    };
    position(cbUmfangNameVon, a.FahrerVon);
    position(cbUmfangNameBis, a.FahrerBis);
    position(cbUmfangRegNrVon, a.RegNrVon);
    position(cbUmfangRegNrBis, a.RegNrBis);
    // Needed even after the index was set, because an unchanged scope sends no signal.
    EnableRanges();
}

// Takes a snapshot of the scope controls, including those EnableRanges has disabled. The range
// ends are taken as keys, for the drivers also as displayed texts.
FleetboardManuelleAuswahl TfoFleetboardDatenuebernahme::Auswahl() const
{
    FleetboardManuelleAuswahl a;
    a.UmfangZeit = cbUmfangZeit->isChecked();
    a.Von = Zusammen(edUmfangDatumVon, edUmfangZeitVon);
    a.Bis = Zusammen(edUmfangDatumBis, edUmfangZeitBis);
    a.Umfang = cbUmfang->currentIndex();
    a.FahrerVon = cbUmfangNameVon->currentData().toString();
    a.FahrerBis = cbUmfangNameBis->currentData().toString();
    a.FahrerVonText = cbUmfangNameVon->currentText();
    a.FahrerBisText = cbUmfangNameBis->currentText();
    a.RegNrVon = cbUmfangRegNrVon->currentData().toString();
    a.RegNrBis = cbUmfangRegNrBis->currentData().toString();
    return a;
}

// Switches between idle (`an` true) and running. During a run the close button is locked along
// with the inputs, and abort is the one button switched on here.
void TfoFleetboardDatenuebernahme::SetBedienbar(bool an)
{
    bbDownloadStarten->setEnabled(an);
    bbFleetboardParameter->setEnabled(an);
    bbClose->setEnabled(an);
    findChild<QGroupBox *>(QStringLiteral("gbAllgemein"))->setEnabled(an);
    findChild<QGroupBox *>(QStringLiteral("gbUmfang"))->setEnabled(an);
    bbAbbruch->setEnabled(!an);
}

void TfoFleetboardDatenuebernahme::SetStatus(int kind, const QString &text)
{
    static const char *const farben[][2] = {
        {"silver", "black"}, {"aqua", "blue"}, {"blue", "yellow"}, {"yellow", "blue"}};
    // Kinds run from 1 to 4 and the table from 0 to 3: kind 2 gives index 1, blue on aqua. Values
    // outside are pulled in, so 0 is shown like 1 and 9 like 4.
    const int i = std::clamp(kind, 1, 4) - 1;
    paStatus->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                                .arg(QLatin1String(farben[i][0]), QLatin1String(farben[i][1])));
    paStatus->setText(text);
}

// Appends a line with date and time in front; an empty text gives a blank line without a time
// stamp.
void TfoFleetboardDatenuebernahme::ProtokollAdd(const QString &text)
{
    if (text.isEmpty())
        edProtokoll->appendPlainText(QString());
    else
        edProtokoll->appendPlainText(
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss ")) +
            TranslateText(text));
    // Shows the line at once. Events are handled here, so an abort click can be processed inside
    // this call and callers must expect the abort state to change across it.
    QCoreApplication::processEvents();
}

void TfoFleetboardDatenuebernahme::ProtokollLeeren()
{
    edProtokoll->clear();
    ProtokollAdd(windowTitle());
    ProtokollAdd(QString());
}

// Loads one fleet in up to two passes, 1 for drivers and 2 for vehicles. Scopes 0 and 3 run both,
// scope 1 just the first and scope 2 just the second. An abort during the driver pass skips the
// vehicle pass.
void TfoFleetboardDatenuebernahme::FlotteLaden(const FleetboardZeile &zeile, bool automatisch,
                                               const FleetboardManuelleAuswahl &auswahl)
{
    const int u = auswahl.Umfang;
    if (u == 0 || u == 1 || u == 3)
        m_lauf->DownloadFlotte(1, automatisch, zeile.ID, zeile.Rec, auswahl);
    if (!m_lauf->Abgebrochen() && (u == 0 || u == 2 || u == 3))
        m_lauf->DownloadFlotte(2, automatisch, zeile.ID, zeile.Rec, auswahl);
}

// Resets the display and fills the lists before the base class takes over, so a kept window opens
// without the protocol and progress of its last use.
int TfoFleetboardDatenuebernahme::Execute()
{
    setSizeGripEnabled(true);
    SetStatus(1, QString());
    pbFortschritt->setValue(0);
    LadeAuswahl();
    edProtokoll->clear();
    return TfoAbsCustomSub::Execute();
}

// The manual run over one fleet or the tenant's active fleets. Checks and the confirmation come
// first, so a refusal leaves protocol and controls untouched.
void TfoFleetboardDatenuebernahme::bbDownloadStartenClick()
{
    if (!CheckPlausibilitaet())
        return;
    if (ShowUserMessage(T("Download vom Fleetboard-Server starten ?"), mtConfirmation,
                        {mbYes, mbNo}) != mrYes)
        return;
    ProtokollLeeren();
    // The abort state outlives a run; without the reset, a run after an aborted one would stop
    // before its first fleet.
    m_lauf->ResetAbbruch();
    SetBedienbar(false);
    SetStatus(2, T("Daten werden selektiert. Bitte warten..."));
    // The protocol is kept also when the run ends by an exception.
    const auto ende = qScopeGuard([this] {
        // Each manual run overwrites the file, so it holds the last run alone. If it cannot be
        // opened, the step is skipped and the controls are still released.
        QFile f(m_protokollDatei);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            QTextStream s(&f);
            s << edProtokoll->toPlainText() << '\n';
        }
        pbFortschritt->setValue(0);
        SetBedienbar(true);
    });
    Sitzung();
    m_lauf->SetMandant(MandantNr(), cbMandant->currentText());
    // Read once before the loop, so the same selection applies to each fleet of this run.
    const FleetboardManuelleAuswahl auswahl = Auswahl();
    const auto zeilen = readActiveFleets(
        m_kontext.Connection, MandantNr(),
        cbAuswahlFlotte->isChecked() ? cbFlottenname->currentData().toString() : QString());
    for (const FleetboardZeile &z : zeilen) {
        // Checked between fleets, so after an abort the remaining ones are not started.
        if (m_lauf->Abgebrochen())
            break;
        FlotteLaden(z, false, auswahl);
        QCoreApplication::processEvents();
    }
    const QString ende_text = m_lauf->Abgebrochen() ? T("Verarbeitung vom Anwender abgebrochen")
                                                    : T("Verarbeitung durchgeführt");
    // Written while the guard above is still pending, so the closing line also reaches the
    // protocol file.
    ProtokollAdd(ende_text);
    SetStatus(1, ende_text);
}

// Downloads one fleet row without asking for confirmation and closes the window afterwards. False
// means the row could not be read, and then the window is not touched. True says the row was
// handled, even if the directory check failed, so it is no proof of a download.
bool TfoFleetboardDatenuebernahme::ExecuteAutomatic(int rowId)
{
    FleetboardZeile zeile;
    if (!readFleetRow(m_kontext.Connection, rowId, zeile))
        return false;
    m_automatisch = true;
    // Restores the state on each way out from here, including the early return and exceptions, so
    // the kept window is usable for the next call.
    const auto ende = qScopeGuard([this] {
        m_automatisch = false;
        SetBedienbar(true);
        close();
    });
    SetStatus(1, QString());
    pbFortschritt->setValue(0);
    LadeAuswahl();
    edProtokoll->clear();
    SetBedienbar(false);
    show();
    if (!CheckPlausibilitaet()) {
        // A failed check goes into the logbook as two entries, the message and then the directory
        // concerned. They are filed under the session's tenant, or the row's when the session has
        // none.
        tuLogbuch log(m_kontext.Connection);
        log.Mandant = Mandant ? Mandant->Rec.Mandant : zeile.Rec.Mandant;
        log.Benutzer = RecBenutzer.Benutzer;
        log.Bereich = QStringLiteral("FLEETBOARD");
        log.Stufe = 30;
        for (const QString &m :
             {MessageText(221), QStringLiteral("- ") + m_kontext.AutoImportVerzeichnis}) {
            log.Meldung = m;
            log.InsertMeldung();
        }
        return true;
    }
    const int i = cbMandant->findData(QString::number(zeile.Rec.Mandant));
    if (i >= 0)
        cbMandant->setCurrentIndex(i);
    Sitzung();
    // The number comes from the row, not from the combo, which keeps its position when the user's
    // list lacks that tenant.
    m_lauf->SetMandant(zeile.Rec.Mandant, cbMandant->currentText());
    m_lauf->ResetAbbruch();
    // The run gets this selection directly, and the controls just display it. Keys that are
    // missing from the lists therefore still reach the download.
    FleetboardManuelleAuswahl auswahl = FleetboardAuswahlAusZeile(zeile.Rec, Now());
    SetzeAuswahl(auswahl);
    FlotteLaden(zeile, true, auswahl);
    return true;
}

// The click is handled while the run processes events, so the run stands still until the question
// is answered. Confirming sets the abort state; the run then ends at its next check, not at once.
void TfoFleetboardDatenuebernahme::bbAbbruchClick()
{
    if (ShowUserMessage(MessageText(137), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    SetStatus(4, T("Verarbeitung wird abgebrochen. Bitte warten..."));
    m_lauf->Abbrechen();
}

void TfoFleetboardDatenuebernahme::bbFleetboardParameterClick()
{
    if (m_parameter)
        m_parameter(MandantNr(), cbMandant->currentText(),
                    cbAuswahlFlotte->isChecked() ? cbFlottenname->currentData().toString()
                                                 : QString());
    // The settings may have been changed in the dialog, so the chosen fleet's stored scope is
    // loaded again.
    if (cbAuswahlFlotte->isChecked())
        cbFlottennameChange();
}

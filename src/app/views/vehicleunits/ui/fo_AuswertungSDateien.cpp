/*
 * Lets the user narrow down S files by tenant, vehicle, group, date and input state, evaluates the
 * matching ones and shows the entries in a grid for printing or export. Vorbereiten and
 * FuelleListen fill the choices before the window runs. Later changes go through Geaendert, which
 * marks the result as outdated; bbAuswahlClick then checks the choices, gathers them with Auswahl
 * and lets m_auswertung fill m_grid, which the view, the print order and the export share.
 * m_fuellt silences the change handlers while code fills the controls, and m_abbrechen carries the
 * cancel request into the running evaluation.
 */
#include "fo_AuswertungSDateien.h"

#include "HComboBox.h"
#include "c1010c.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "fo_Drucken.h"
#include "protocol_pages.h"
#include "qr_AbsBasis.h"
#include "sectiondateedit.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_KfzStatus.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "window_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Column names of the table FAHRZEUGE, and also part of the object names. The captions in the
// constructor and the pointer array in Auswahl use the same index, so all three must keep one
// order.
const char *const GruppenSpalten[7] = {"Gruppe1",      "Gruppe2",     "Gruppe3",    "Abteilung",
                                       "Kostenstelle", "Hauptgruppe", "Untergruppe"};

QToolButton *Knopf(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    return b;
}

/** The value of a field of the selected record of a value list; empty without a selection. */
QString Wert(const THValComboBox *box, const char *feld)
{
    if (box->currentIndex() < 0 || box->GetRecordCount() == 0)
        return {};
    return const_cast<THValComboBox *>(box)
        ->GetValueAt(QString::fromLatin1(feld), box->currentIndex())
        .GetAsString();
}

/** Selects the record whose field has the value; a value the list lacks keeps the selection. */
void Finde(THValComboBox *box, const QString &feld, const QString &wert)
{
    const int vorher = box->currentIndex();
    if (!box->Locate({feld}, {wert}))
        box->setCurrentIndex(vorher);
}

} // namespace

// Builds the whole window, but leaves the lists empty and the tenant list locked until Vorbereiten
// has run. The grid is created in the initialiser list, before the view further down is given a
// raw pointer to it.
TfoAuswertungSDateien::TfoAuswertungSDateien(const WindowSession &session,
                                             THvbConnection *connection, int mandantNr,
                                             QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_mandantNr(mandantNr),
      m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foAuswertungSDateien"));
    setWindowTitle(Tr("DRO|VANA Auswertung S-Dateien") + QStringLiteral(" [03026]"));
    setMinimumSize(800, 704);
    auto *haupt = new QVBoxLayout(paDaten);
    auto *leiste = new QHBoxLayout();
    haupt->addLayout(leiste);
    bbAuswahl = new QPushButton(Tr("Auswahl"), paDaten);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAuswahl->setDefault(true);
    bbAbbrechen = new QPushButton(Tr("Abbrechen"), paDaten);
    bbAbbrechen->setObjectName(QStringLiteral("bbAbbrechen"));
    // Cancel is available only during a run, and printing only after a run that ended without a
    // message.
    bbAbbrechen->setEnabled(false);
    MarkCancelButton(bbAbbrechen);
    bbDruck = new QPushButton(Tr("Anzeige/Druck"), paDaten);
    bbDruck->setObjectName(QStringLiteral("bbDruck"));
    bbDruck->setEnabled(false);
    leiste->addWidget(bbAuswahl);
    leiste->addWidget(bbAbbrechen);
    leiste->addWidget(bbDruck);
    leiste->addStretch(1);
    pcAuswahl = new QTabWidget(paDaten);
    pcAuswahl->setObjectName(QStringLiteral("pcAuswahl"));
    haupt->addWidget(pcAuswahl, 1);
    auto *seite = new QWidget(pcAuswahl);
    auto *seitenLayout = new QVBoxLayout(seite);
    gbAuswahl = new QGroupBox(Tr("Auswahl"), seite);
    gbAuswahl->setObjectName(QStringLiteral("gbAuswahl"));
    seitenLayout->addWidget(gbAuswahl);
    auto *raster = new QGridLayout(gbAuswahl);
    raster->addWidget(new QLabel(Tr("Mandant"), gbAuswahl), 0, 0);
    edMandant = new THValComboBox(gbAuswahl);
    edMandant->setObjectName(QStringLiteral("edMandant"));
    edMandant->AddField(QStringLiteral("ID"), ftInteger);
    edMandant->AddField(QStringLiteral("Mandant"), ftInteger);
    edMandant->AddField(QStringLiteral("Name"), ftString);
    edMandant->AddField(QStringLiteral("ArchivVerzeichnis"), ftString);
    edMandant->SetVisibleFields(QStringLiteral("Mandant;Name"));
    edMandant->setEnabled(false);
    raster->addWidget(edMandant, 0, 1, 1, 2);
    raster->addWidget(new QLabel(Tr("von"), gbAuswahl), 1, 1);
    raster->addWidget(new QLabel(Tr("bis"), gbAuswahl), 1, 2);

    // A range of value lists: check box, "von" and "bis" with their choose buttons (picking in
    // the list `liste`, see sbWaehlenClick), and the copy button.
    int zeile = 2;
    // Builds one row and stores the widgets in the members passed by reference. The calls for
    // registration, VIN, search field and input state differ just in names, record fields and
    // picker list.
    const auto bereich = [&](QCheckBox *&box, const char *text, THValComboBox *&von,
                             THValComboBox *&bis, const char *name, QToolButton *&sbVon,
                             QToolButton *&sbBis, QToolButton *&sbVonBis,
                             std::initializer_list<std::pair<const char *, std::uint8_t>> felder,
                             const char *sichtbar, Auswahlliste liste) {
        const QString n = QString::fromLatin1(name);
        box = new QCheckBox(Tr(text), gbAuswahl);
        // The name comes from the untranslated caption without blanks and hyphens: "FE-Kennung"
        // gives cbFEKennung, whatever the display language.
        box->setObjectName(QStringLiteral("cb%1").arg(
            QString::fromLatin1(text).remove(QLatin1Char(' ')).remove(QLatin1Char('-'))));
        von = new THValComboBox(gbAuswahl);
        bis = new THValComboBox(gbAuswahl);
        von->setObjectName(QStringLiteral("cb%1Von").arg(n));
        bis->setObjectName(QStringLiteral("cb%1Bis").arg(n));
        sbVon = Knopf(gbAuswahl, QStringLiteral("sb%1Von").arg(n), QStringLiteral("..."));
        sbBis = Knopf(gbAuswahl, QStringLiteral("sb%1Bis").arg(n), QStringLiteral("..."));
        sbVonBis = Knopf(gbAuswahl, QStringLiteral("sb%1VonBis").arg(n), QStringLiteral(">"));
        for (THValComboBox *c : {von, bis}) {
            for (const auto &[feld, typ] : felder)
                c->AddField(QString::fromLatin1(feld), typ);
            c->SetVisibleFields(QString::fromLatin1(sichtbar));
            // The second field becomes the text field of the box, so each field list must start
            // with ID and then the value to display: for registrations that is RegNr.
            c->SetTextField(QString::fromLatin1(felder.begin()[1].first));
            c->SetPropertyMode(TPropertyMode::pmQueryByID);
            c->SetSaveProperty(true);
            connect(c, &QComboBox::currentIndexChanged, this, [this] { Geaendert(); });
        }
        auto *zelleVon = new QHBoxLayout();
        zelleVon->addWidget(von, 1);
        zelleVon->addWidget(sbVon);
        auto *zelleBis = new QHBoxLayout();
        zelleBis->addWidget(bis, 1);
        zelleBis->addWidget(sbBis);
        zelleBis->addWidget(sbVonBis);
        raster->addWidget(box, zeile, 0);
        raster->addLayout(zelleVon, zeile, 1);
        raster->addLayout(zelleBis, zeile, 2);
        // zeile is captured by reference; each call claims a row, and the date and group rows
        // below go on counting from there.
        ++zeile;
        // Copies the pointers rather than referring to the parameters, because the handlers run
        // long after this call has ended.
        const auto schalten = [box, von, bis, sbVon, sbBis, sbVonBis] {
            for (QWidget *w : std::initializer_list<QWidget *>{von, bis, sbVon, sbBis, sbVonBis})
                w->setEnabled(box->isChecked());
        };
        // Called once by hand, since a new, unticked check box sends no toggled signal.
        schalten();
        connect(sbVon, &QToolButton::clicked, this,
                [this, von, liste] { sbWaehlenClick(von, liste); });
        connect(sbBis, &QToolButton::clicked, this,
                [this, bis, liste] { sbWaehlenClick(bis, liste); });
        connect(box, &QCheckBox::toggled, this, [this, schalten] {
            schalten();
            Geaendert();
        });
        // Copying the index is enough because FuelleListen gives both boxes the same records.
        // Geaendert is called explicitly, as setting an index that is already current sends no
        // signal.
        connect(sbVonBis, &QToolButton::clicked, this, [this, von, bis] {
            bis->setCurrentIndex(von->currentIndex());
            Geaendert();
        });
    };
    bereich(cbKennzeichen, "Kennzeichen", cbRegNrVon, cbRegNrBis, "RegNr", sbRegNrVon, sbRegNrBis,
            sbRegNrVonBis, {{"ID", ftInteger}, {"RegNr", ftString}, {"RegLand", ftString}},
            "RegNr;RegLand", Auswahlliste::Kennzeichen);
    bereich(cbFEKennung, "FE-Kennung", cbVINVon, cbVINBis, "VIN", sbVINVon, sbVINBis, sbVINVonBis,
            {{"ID", ftInteger}, {"VIN", ftString}, {"RegNr", ftString}, {"RegLand", ftString}},
            "VIN;RegNr;RegLand", Auswahlliste::FEKennung);
    bereich(
        cbSuchfeld, "Suchfeld", cbMatchcodeVon, cbMatchcodeBis, "Matchcode", sbMatchcodeVon,
        sbMatchcodeBis, sbMatchcodeVonBis,
        {{"ID", ftInteger}, {"MATCHCODE", ftString}, {"RegNr", ftString}, {"RegLand", ftString}},
        "MATCHCODE;RegNr;RegLand", Auswahlliste::Suchfeld);
    for (QToolButton *b : {sbRegNrVon, sbRegNrBis, sbVINVon, sbVINBis})
        b->setToolTip(Tr("Fahrzeuge auswählen"));

    cbDatum = new QCheckBox(Tr("Datum"), gbAuswahl);
    cbDatum->setObjectName(QStringLiteral("cbDatum"));
    edDatumVon = new SectionDateEdit(gbAuswahl);
    edDatumBis = new SectionDateEdit(gbAuswahl);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (QDateEdit *e : {edDatumVon, edDatumBis}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setDate(QDate::currentDate());
        e->setEnabled(false);
        connect(e, &QDateEdit::dateChanged, this, [this] { Geaendert(); });
    }
    connect(cbDatum, &QCheckBox::toggled, this, [this](bool an) {
        edDatumVon->setEnabled(an);
        edDatumBis->setEnabled(an);
        Geaendert();
    });
    raster->addWidget(cbDatum, zeile, 0);
    raster->addWidget(edDatumVon, zeile, 1);
    raster->addWidget(edDatumBis, zeile, 2);
    ++zeile;

    static const char *const gruppen[7] = {"Gruppe 1",     "Gruppe 2",    "Gruppe 3",   "Abteilung",
                                           "Kostenstelle", "Hauptgruppe", "Untergruppe"};
    for (int i = 0; i < 7; ++i) {
        const QString spalte = QString::fromLatin1(GruppenSpalten[i]);
        cbGruppe[i] = new QCheckBox(Tr(gruppen[i]), gbAuswahl);
        cbGruppe[i]->setObjectName(QStringLiteral("cb") + spalte);
        edGruppeVon[i] = new THComboBox(gbAuswahl);
        edGruppeBis[i] = new THComboBox(gbAuswahl);
        edGruppeVon[i]->setObjectName(QStringLiteral("ed%1Von").arg(spalte));
        edGruppeBis[i]->setObjectName(QStringLiteral("ed%1Bis").arg(spalte));
        for (THComboBox *c : {edGruppeVon[i], edGruppeBis[i]}) {
            c->SetSaveProperty(true);
            c->setEnabled(false);
            connect(c, &QComboBox::currentIndexChanged, this, [this] { Geaendert(); });
        }
        QCheckBox *box = cbGruppe[i];
        THComboBox *von = edGruppeVon[i];
        THComboBox *bis = edGruppeBis[i];
        connect(box, &QCheckBox::toggled, this, [this, von, bis](bool an) {
            von->setEnabled(an);
            bis->setEnabled(an);
            Geaendert();
        });
        raster->addWidget(box, zeile, 0);
        raster->addWidget(von, zeile, 1);
        raster->addWidget(bis, zeile, 2);
        ++zeile;
    }
    // Called only now so that its row comes below the groups.
    bereich(cbEingangszustand, "Eingangszustand", cbEingangszustandVon, cbEingangszustandBis,
            "Eingangszustand", sbEingangszustandVon, sbEingangszustandBis, sbEingangszustandVonBis,
            {{"ID", ftInteger}, {"StatusBez", ftString}, {"Kuerzel", ftString}},
            "StatusBez;Kuerzel", Auswahlliste::Eingangszustand);

    raster->addWidget(new QLabel(Tr("Sortierung"), gbAuswahl), zeile, 0);
    cbSortierung = new THComboBox(gbAuswahl);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    cbSortierung->SetSaveProperty(true);
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { Geaendert(); });
    raster->addWidget(cbSortierung, zeile, 1);
    // Runs after the last check box is built, because it marks just those that exist at this
    // point; one added later would miss the mark.
    for (QCheckBox *c : gbAuswahl->findChildren<QCheckBox *>())
        c->setProperty("SaveProperty", true);

    paStatus = new QLabel(seite);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(24);
    seitenLayout->addWidget(paStatus);
    pbFortschritt = new QProgressBar(seite);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    pbFortschritt->setValue(0);
    seitenLayout->addWidget(pbFortschritt);
    seitenLayout->addStretch(1);
    pcAuswahl->addTab(seite, Tr("Auswahl"));
    sgDaten = new THStringGridView(pcAuswahl);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    // The view gets a plain pointer; m_grid stays the owner.
    sgDaten->SetGrid(m_grid.get());
    pcAuswahl->addTab(sgDaten, Tr("Daten"));
    pmDaten = new QMenu(this);
    pmDaten->addAction(Tr("Daten exportieren"), this, [this] { pmDatenexportClick(); });
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgDaten, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { pmDaten->popup(sgDaten->mapToGlobal(p)); });
    SDateiAuswertung::GridKopf(*m_grid);

    // Panel 3 of the status bar: the number of collected entries.
    m_panelSaetze = new QLabel(StatusBar);
    m_panelSaetze->setObjectName(QStringLiteral("StatusPanel3"));
    m_panelSaetze->setFixedWidth(150);
    m_panelSaetze->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar->addWidget(m_panelSaetze);

    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    // Only sets a flag. The click arrives while bbAuswahlClick handles pending events, so the
    // evaluation waits until the question is answered and learns of the request from its
    // callback's return value.
    connect(bbAbbrechen, &QPushButton::clicked, this, [this] {
        if (ShowUserMessage(137, mtConfirmation, {mbYes, mbNo}) == mrYes)
            m_abbrechen = true;
    });
    connect(bbDruck, &QPushButton::clicked, this, [this] { bbDruckClick(); });
    // activated reports choices by the user and not index changes by code, so filling the list
    // does not reload everything. The m_fuellt check covers a choice made while FuelleListen
    // handles pending events.
    connect(edMandant, &QComboBox::activated, this, [this] {
        if (m_fuellt)
            return;
        FuelleListen();
        Geaendert();
    });
    // Opening the data page with an outdated result runs the evaluation first. With a current
    // result the page simply opens.
    connect(pcAuswahl, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1 && m_noetig && !bbAuswahlClick()) {
            const QSignalBlocker block(pcAuswahl);
            pcAuswahl->setCurrentIndex(0); // the change is refused while the checks fail
        }
    });
}

TfoAuswertungSDateien::~TfoAuswertungSDateien()
{
    // The grid only points at the entries; drop the pointers before the entries go.
    m_grid->DeleteRowsFrom(0);
}

// Only stores the values; they take effect when Ausfuehren is called with true afterwards.
// fahrzeug is matched with the ID field of the VIN list.
void TfoAuswertungSDateien::SetVorgabe(int fahrzeug, TDateTime von, TDateTime bis)
{
    m_vorgabeFahrzeug = fahrzeug;
    m_vorgabeVon = von;
    m_vorgabeBis = bis;
}

void TfoAuswertungSDateien::SetzeStatus(const QString &text, int art)
{
    ShowStatusLine(*paStatus, text, art);
}

// Marks the result as outdated: printing is locked and the progress and counts are cleared, while
// the grid keeps its rows until the next evaluation. Changes before the window shows or while
// lists are being filled do not count.
void TfoAuswertungSDateien::Geaendert()
{
    if (m_fuellt || !Angezeigt)
        return;
    m_noetig = true;
    bbDruck->setEnabled(false);
    pbFortschritt->setValue(0);
    SetzeStatus(QString(), 1);
    SetStatusText(QString(), 2);
    m_panelSaetze->clear();
}

// Opens an overview for picking and selects the picked record in ziel. A cancelled pick, a failed
// read or a value absent from the list leaves the selection as it was.
void TfoAuswertungSDateien::sbWaehlenClick(THValComboBox *ziel, Auswahlliste liste)
{
    if (liste == Auswahlliste::Eingangszustand) {
        // The status text overview picks; the list is located at the text's designation.
        tuKfzStatusTexte text(m_connection);
        if (PickRow(*this, QStringLiteral("foKfzStatusUebersicht"), text) > 0 &&
            text.GetFehlercode() == 0)
            Finde(ziel, QStringLiteral("StatusBez"), text.Rec.StatusBez.trimmed());
    } else {
        // The vehicle overview picks, searching in the column of the list; the list is located
        // at the vehicle's registration, VIN or search field.
        static const char *const suchfelder[] = {"Kennzeichen", "Fahrzeugkennung", "Suchfeld"};
        // art indexes suchfelder, felder and werte alike, so the enumerators must be 0, 1 and 2 in
        // this order. FEKennung as 1 searches "Fahrzeugkennung", takes f.VIN and locates it in the
        // field VIN.
        static const char *const felder[] = {"RegNr", "VIN", "MATCHCODE"};
        const int art = int(liste);
        WindowPreset preset;
        preset.Selection.Text = QString::fromLatin1(suchfelder[art]);
        tuFahrzeuge fahrzeug(m_connection);
        if (PickRow(*this, QStringLiteral("foFahrzeugUebersicht"), fahrzeug, preset) > 0 &&
            fahrzeug.GetFehlercode() == 0) {
            const TRecFahrzeuge &f = fahrzeug.Rec;
            const QString werte[] = {f.RegNr, f.VIN, f.Matchcode};
            Finde(ziel, QString::fromLatin1(felder[art]), werte[art].trimmed());
        }
    }
    Geaendert();
}

// An active ACL decides alone: a user of level 9000 without the right is refused, and the level
// matters only when no ACL is active.
bool TfoAuswertungSDateien::ExportErlaubt() const
{
    if (ACL && ACL->IstAktiv())
        return ACL->HatRecht(110, 80);
    return RecBenutzer.Stufe >= 5000;
}

// Falls back to the tenant given at construction, or the one Vorbereiten took over, while the list
// is empty or has no selection.
int TfoAuswertungSDateien::GewaehlterMandant() const
{
    if (edMandant->GetRecordCount() > 0 && edMandant->currentIndex() >= 0)
        return const_cast<THValComboBox *>(edMandant)
            ->GetValueAt(QStringLiteral("Mandant"), edMandant->currentIndex())
            .GetAsInteger();
    return m_mandantNr;
}

// Must run before Execute and keeps a fixed order: the tenant has to be settled before
// FuelleListen, because the vehicle and group queries there depend on it.
void TfoAuswertungSDateien::Vorbereiten()
{
    m_fuellt = true;
    if (Mandant && m_mandantNr == 0)
        m_mandantNr = Mandant->Rec.Mandant;
    // (1) The tenant's time mode and archive place.
    if (m_connection) {
        tuEinstellungen einstellungen(m_connection);
        const TRecEinstellungenAllgemein rec =
            einstellungen.GetEinstellungenAllgemein(m_mandantNr, RecBenutzer.Benutzer);
        m_zeitmodus = rec.Ortszeit ? 1 : 0;
        m_archivort = rec.Archivierungsziel;
    }
    SetStatusText(m_zeitmodus == 1 ? Tr("Zeiten in lokaler Zeit") : Tr("Zeiten in UTC-Zeit"), 1);
    // (2) Status panel and sort choices; the export needs its right in the organisation
    // structure (object 110, right 80), without one a user level of 5000 or more.
    SetzeStatus(QString(), 1);
    cbSortierung->clear();
    // The position is the value: Auswahl passes the index 0, 1 or 2 on as the sort order.
    cbSortierung->addItems(
        {Tr("nach Kennzeichen"), Tr("nach FE-Kennung"), Tr("nach Suchfeld (Matchcode)")});
    cbSortierung->setCurrentIndex(0);
    if (!ExportErlaubt()) {
        sgDaten->setContextMenuPolicy(Qt::NoContextMenu);
        sgDaten->setCursor(Qt::ArrowCursor);
    }
    // (3) The tenants: the current one selected; only administrators may switch.
    edMandant->Data().ClearRecords();
    edMandant->clear();
    for (const SDateiMandant &m : SDateiMandanten(m_connection)) {
        edMandant->Append();
        edMandant->FieldByName(QStringLiteral("ID")).SetAsInteger(m.ID);
        edMandant->FieldByName(QStringLiteral("Mandant")).SetAsInteger(m.Mandant);
        edMandant->FieldByName(QStringLiteral("Name")).SetAsString(m.Name);
        edMandant->FieldByName(QStringLiteral("ArchivVerzeichnis"))
            .SetAsString(m.ArchivVerzeichnis);
    }
    // If the tenant is not in the list, the first one is taken, so later queries use that one
    // instead of m_mandantNr.
    if (!edMandant->Locate({QStringLiteral("Mandant")}, {m_mandantNr}) &&
        edMandant->GetRecordCount() > 0)
        edMandant->setCurrentIndex(0);
    edMandant->setEnabled(RecBenutzer.Stufe >= 9000);
    m_fuellt = false;
    // (4) The selection lists of the tenant.
    FuelleListen();
}

// Refills the lists for the chosen tenant, both at start and after a change of tenant. Setting
// m_fuellt keeps the many index changes from being taken for edits.
void TfoAuswertungSDateien::FuelleListen()
{
    m_fuellt = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int mandant = GewaehlterMandant();
    QElapsedTimer takt;
    takt.start();
    // Handles pending events at most every 250 ms, so the window stays alive with long lists.
    const auto warten = [&takt] {
        if (takt.elapsed() >= 250) {
            QApplication::processEvents();
            takt.restart();
        }
    };
    // The row number is also the ordnung passed to the query and decides the extra field below: 0
    // registration, 1 VIN, 2 search field.
    THValComboBox *listen[3][2] = {
        {cbRegNrVon, cbRegNrBis}, {cbVINVon, cbVINBis}, {cbMatchcodeVon, cbMatchcodeBis}};
    for (int ordnung = 0; ordnung < 3; ++ordnung) {
        THValComboBox *von = listen[ordnung][0];
        THValComboBox *bis = listen[ordnung][1];
        von->Data().ClearRecords();
        von->clear();
        for (const SDateiFahrzeug &f :
             SDateiFahrzeuge(m_connection, mandant, ordnung, AccessList)) {
            von->Append();
            von->FieldByName(QStringLiteral("ID")).SetAsInteger(f.ID);
            von->FieldByName(QStringLiteral("RegNr")).SetAsString(f.RegNr);
            // The registration list shows the nation as its number, the others as its text.
            von->FieldByName(QStringLiteral("RegLand"))
                .SetAsString(ordnung == 0 ? QString::number(f.RegLand) : GetNationText(f.RegLand));
            if (ordnung == 1)
                von->FieldByName(QStringLiteral("VIN")).SetAsString(f.VIN);
            if (ordnung == 2)
                von->FieldByName(QStringLiteral("MATCHCODE")).SetAsString(f.Matchcode);
            warten();
        }
        // bis takes over the records instead of querying again. The default range spans the list:
        // with 12 vehicles von is at 0 and bis at 11; with none both get -1, meaning no selection.
        bis->AssignFrom(*von);
        von->setCurrentIndex(von->GetRecordCount() > 0 ? 0 : -1);
        bis->setCurrentIndex(bis->GetRecordCount() - 1);
    }
    cbEingangszustandVon->Data().ClearRecords();
    cbEingangszustandVon->clear();
    for (const SDateiStatustext &t : SDateiStatustexte(m_connection)) {
        cbEingangszustandVon->Append();
        cbEingangszustandVon->FieldByName(QStringLiteral("ID")).SetAsInteger(t.ID);
        cbEingangszustandVon->FieldByName(QStringLiteral("Kuerzel")).SetAsString(t.Kuerzel);
        cbEingangszustandVon->FieldByName(QStringLiteral("StatusBez")).SetAsString(t.StatusBez);
        warten();
    }
    cbEingangszustandBis->AssignFrom(*cbEingangszustandVon);
    cbEingangszustandVon->setCurrentIndex(cbEingangszustandVon->GetRecordCount() > 0 ? 0 : -1);
    cbEingangszustandBis->setCurrentIndex(cbEingangszustandBis->GetRecordCount() - 1);
    for (int i = 0; i < 7; ++i) {
        QStringList werte;
        if (m_connection)
            FillComboAusTabelle(werte, QString::fromLatin1(GruppenSpalten[i]),
                                QStringLiteral("FAHRZEUGE"), mandant, m_connection);
        // The entry shows shortened text but carries the full value as its data, which Auswahl
        // reads. "Nahverkehr Sued Depot 7" appears as "NAHVERKEHR SUED DEPO" and is still passed
        // on in its original form.
        for (THComboBox *c : {edGruppeVon[i], edGruppeBis[i]}) {
            c->clear();
            // Drop-down lists of up to 20 capitals.
            for (const QString &w : werte)
                c->addItem(w.left(20).toUpper(), w);
        }
    }
    QApplication::restoreOverrideCursor();
    m_fuellt = false;
}

int TfoAuswertungSDateien::Ausfuehren(bool vorgabe)
{
    // Fills the lists before Execute, so that stored values and presets find entries to select.
    Vorbereiten();
    if (vorgabe) {
        // Applied once the window shows, after the user's stored values were restored.
        QTimer::singleShot(0, this, [this] { VorgabenAnwenden(); });
    }
    return Execute();
}

// Limits the evaluation to one vehicle and a period from SetVorgabe. The other criteria are
// switched off first, because ticks restored from the user's settings would narrow the result
// further.
void TfoAuswertungSDateien::VorgabenAnwenden()
{
    SavePropertiesAktiv = false; // the user's stored selection stays as it was
    m_fuellt = true;
    cbSortierung->setCurrentIndex(0);
    cbKennzeichen->setChecked(false);
    cbSuchfeld->setChecked(false);
    cbEingangszustand->setChecked(false);
    for (QCheckBox *g : cbGruppe)
        g->setChecked(false);
    cbFEKennung->setChecked(true);
    cbVINVon->Locate({QStringLiteral("ID")}, {m_vorgabeFahrzeug});
    cbVINBis->Locate({QStringLiteral("ID")}, {m_vorgabeFahrzeug});
    cbDatum->setChecked(true);
    edDatumVon->setDate(DateTimeToQDateTime(m_vorgabeVon).date());
    edDatumBis->setDate(DateTimeToQDateTime(m_vorgabeBis).date());
    m_fuellt = false;
    // One call at the end replaces the many muted ones; it needs m_fuellt to be false again.
    Geaendert();
}

// Takes a snapshot of the controls; the check, the evaluation and the print order each ask for a
// fresh one. A range's first member tells whether its check box is ticked, and the two values are
// filled in even when it is not.
SDateiAuswahl TfoAuswertungSDateien::Auswahl() const
{
    SDateiAuswahl a;
    a.Mandant = GewaehlterMandant();
    a.AccessList = AccessList;
    a.Sortierung = std::max(0, cbSortierung->currentIndex());
    a.RegNr = {cbKennzeichen->isChecked(), Wert(cbRegNrVon, "RegNr"), Wert(cbRegNrBis, "RegNr")};
    a.VIN = {cbFEKennung->isChecked(), Wert(cbVINVon, "VIN"), Wert(cbVINBis, "VIN")};
    a.Matchcode = {cbSuchfeld->isChecked(), Wert(cbMatchcodeVon, "MATCHCODE"),
                   Wert(cbMatchcodeBis, "MATCHCODE")};
    SDateiBereich *gruppen[7] = {&a.Gruppe1,      &a.Gruppe2,     &a.Gruppe3,    &a.Abteilung,
                                 &a.Kostenstelle, &a.Hauptgruppe, &a.Untergruppe};
    for (int i = 0; i < 7; ++i)
        *gruppen[i] = {cbGruppe[i]->isChecked(), edGruppeVon[i]->currentData().toString(),
                       edGruppeBis[i]->currentData().toString()};
    a.Eingangszustand = {cbEingangszustand->isChecked(), Wert(cbEingangszustandVon, "StatusBez"),
                         Wert(cbEingangszustandBis, "StatusBez")};
    a.Datum = cbDatum->isChecked();
    // Both dates are passed as midnight at the start of their day, so DatumBis marks the beginning
    // of the last day, not its end.
    a.DatumVon = QDateTimeToDateTime(edDatumVon->date().startOfDay());
    a.DatumBis = QDateTimeToDateTime(edDatumBis->date().startOfDay());
    a.Zeitmodus = m_zeitmodus;
    a.Archivort = m_archivort;
    return a;
}

// Drops earlier messages, then adds one for each number the static check returns, tied to the
// control concerned. 91 points to the registration, 92 to the VIN and the rest to the start date.
bool TfoAuswertungSDateien::CheckPlausibilitaet()
{
    ClearFehler();
    for (int n : SDateiAuswertung::CheckPlausibilitaet(Auswahl())) {
        QWidget *ziel = n == 91   ? static_cast<QWidget *>(cbRegNrVon)
                        : n == 92 ? static_cast<QWidget *>(cbVINVon)
                                  : static_cast<QWidget *>(edDatumVon);
        AddFehler(MessageText(n), ziel);
    }
    return KeineFehler();
}

// False means only that the checks failed, so the tab handler turns back. True also covers a
// result that is still current, a cancelled run and one ending in a message.
bool TfoAuswertungSDateien::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return false;
    if (!m_noetig)
        return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The evaluation's callback handles events while the run is going on, so the start and print
    // buttons, closing and the criteria are locked to keep clicks on them from interfering.
    bbAuswahl->setEnabled(false);
    bbDruck->setEnabled(false);
    if (bbClose)
        bbClose->setEnabled(false);
    gbAuswahl->setEnabled(false);
    bbAbbrechen->setEnabled(true);
    // Cleared at each start, or an earlier cancel would stop the new run at once.
    m_abbrechen = false;
    SetzeStatus(Tr("Daten werden eingelesen! Bitte warten ..."), 2);
    SetStatusText(QStringLiteral("%1: %2").arg(Tr("Datensätze selektiert")).arg(0), 2);
    m_panelSaetze->setText(QStringLiteral("%1: %2").arg(Tr("Anzahl Statussätze")).arg(0));
    // A range of 0 to 0 shows a busy bar until the first percentage arrives.
    pbFortschritt->setRange(0, 0);
    QElapsedTimer takt;
    takt.start();
    // The first percentage turns the busy bar into one from 0 to 100; later calls only move it.
    m_auswertung.OnFortschritt = [this](int prozent) {
        if (pbFortschritt->maximum() != 100)
            pbFortschritt->setRange(0, 100); // the output phase: entries done
        pbFortschritt->setValue(prozent);
    };
    // Undoes the locks and the wait cursor. It runs on success and on an exception alike, since
    // each setOverrideCursor needs its matching restoreOverrideCursor.
    const auto fertig = [this] {
        m_noetig = false;
        gbAuswahl->setEnabled(true);
        bbAuswahl->setEnabled(true);
        if (bbClose)
            bbClose->setEnabled(true);
        bbAbbrechen->setEnabled(false);
        pbFortschritt->setRange(0, 100);
        QApplication::restoreOverrideCursor();
    };
    try {
        m_ergebnis = m_auswertung.Auswerten(m_connection, Auswahl(), *m_grid, [this, &takt] {
            // Pending events at most every 250 ms, so that "Abbrechen" is reached.
            if (takt.elapsed() >= 250) {
                QApplication::processEvents();
                takt.restart();
            }
            return m_abbrechen;
        });
    } catch (...) {
        fertig();
        throw;
    }
    for (const QString &f : m_ergebnis.Fehler)
        AddFehler(f);
    SetStatusText(QStringLiteral("%1: %2").arg(Tr("Datensätze selektiert")).arg(m_ergebnis.Dateien),
                  2);
    m_panelSaetze->setText(
        QStringLiteral("%1: %2").arg(Tr("Anzahl Statussätze")).arg(m_ergebnis.Eintraege));
    fertig();
    SetzeStatus(Tr("Dateneinlesen beendet!"), 1);
    // A message number of 0 means a usable result: printing is unlocked and the data page opens.
    // Otherwise the message is added and the page stays.
    if (m_ergebnis.Meldung != 0) {
        AddFehler(MessageText(m_ergebnis.Meldung));
    } else {
        bbDruck->setEnabled(true);
        const QSignalBlocker block(pcAuswahl);
        pcAuswahl->setCurrentIndex(1);
    }
    return true;
}

// The button is enabled only while the choices are unchanged since the run, so the fresh Auswahl
// matches the rows in the grid. The order holds a plain pointer to the grid, which lives on while
// the local dialog runs.
void TfoAuswertungSDateien::bbDruckClick()
{
    TDruckAuftrag order;
    SDateiDruckAuswahl(Auswahl(), order.Auswahl);
    order.Grid = m_grid.get();
    order.DruckTyp = DruckTyp::StatusFileInputs;
    order.Zeitdarstellung = std::uint8_t(m_zeitmodus);
    TfoDrucken drucken(session(), order, this);
    drucken.LoadFormState(true);
    drucken.Execute();
}

void TfoAuswertungSDateien::pmDatenexportClick()
{
    // The export gets the object name without its prefix: foAuswertungSDateien gives
    // AuswertungSDateien.
    QString name = objectName();
    name.remove(name.indexOf(QLatin1String("fo")), 2);
    exportStringGrid(this, m_grid.get(), name);
}

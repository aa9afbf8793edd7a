/*
 * The form collects filter ranges, dates and a sort order, has them checked and evaluated into a
 * grid, and hands that grid to the print dialog. Each change of an input goes through Geaendert,
 * which sets m_noetig and blocks printing; bbAuswahlClick evaluates only while that flag is set
 * and clears it afterwards. Checks, evaluation and printing all read the controls through
 * Auswahl(), so they work from the same set of values. The grid belongs to the form and is shared
 * by pointer with the table view and the print dialog.
 */
#include "fo_AuswertungSDateien.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_Drucken.h"
#include "qr_AbsBasis.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The texts contain umlauts and are therefore decoded as UTF-8 before the lookup.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

} // namespace

// Builds the controls in code, then connects them; fields are created disabled and follow their
// check box.
TfoAuswertungSDateien::TfoAuswertungSDateien(QWidget *parent)
    : TfoAbsCustomSub(parent), m_grid(std::make_unique<THStringGrid>())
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
    // Usable only while an evaluation runs.
    bbAbbrechen->setEnabled(false);
    bbDruck = new QPushButton(Tr("Anzeige/Druck"), paDaten);
    bbDruck->setObjectName(QStringLiteral("bbDruck"));
    bbDruck->setEnabled(false);
    leiste->addWidget(bbAuswahl);
    leiste->addWidget(bbAbbrechen);
    leiste->addWidget(bbDruck);
    leiste->addStretch(1);
    pcAuswahl = new QTabWidget(paDaten);
    haupt->addWidget(pcAuswahl, 1);
    auto *seite = new QWidget(pcAuswahl);
    auto *raster = new QGridLayout(seite);
    // Creates one row with a check box and a from/to pair. The pointers come in by reference
    // because the members are assigned here, so each member is valid only after its call.
    const auto bereich = [&](int zeile, QCheckBox *&box, const char *text, QLineEdit *&von,
                             QLineEdit *&bis, const char *name) {
        box = new QCheckBox(Tr(text), seite);
        von = new QLineEdit(seite);
        bis = new QLineEdit(seite);
        von->setObjectName(QStringLiteral("cb%1Von").arg(QString::fromLatin1(name)));
        bis->setObjectName(QStringLiteral("cb%1Bis").arg(QString::fromLatin1(name)));
        raster->addWidget(box, zeile, 0);
        raster->addWidget(von, zeile, 1);
        raster->addWidget(bis, zeile, 2);
        for (QLineEdit *e : {von, bis}) {
            e->setEnabled(false);
            // textChanged also fires when the program sets the text, so presets mark the result as
            // outdated just as typing does.
            connect(e, &QLineEdit::textChanged, this, [this] { Geaendert(); });
        }
        // von and bis are captured by value: the handler runs long after this lambda's reference
        // parameters are gone.
        connect(box, &QCheckBox::toggled, this, [this, von, bis](bool an) {
            von->setEnabled(an);
            bis->setEnabled(an);
            Geaendert();
        });
    };
    bereich(0, cbKennzeichen, "Kennzeichen", cbRegNrVon, cbRegNrBis, "RegNr");
    bereich(1, cbFEKennung, "FE-Kennung", cbVINVon, cbVINBis, "VIN");
    bereich(2, cbSuchfeld, "Suchfeld", cbMatchcodeVon, cbMatchcodeBis, "Matchcode");
    // Caption and object name part of each group. The order must match the list in Auswahl(),
    // because both are joined only by the index.
    static const char *const gruppen[7][2] = {
        {"Gruppe 1", "Gruppe1"},          {"Gruppe 2", "Gruppe2"},
        {"Gruppe 3", "Gruppe3"},          {"Abteilung", "Abteilung"},
        {"Kostenstelle", "Kostenstelle"}, {"Hauptgruppe", "Hauptgruppe"},
        {"Untergruppe", "Untergruppe"}};
    // The groups take grid rows 10 to 16; the input state follows in row 17.
    for (int i = 0; i < 7; ++i) {
        bereich(10 + i, cbGruppe[i], gruppen[i][0], edGruppeVon[i], edGruppeBis[i], gruppen[i][1]);
        // Drop-down texts of up to 20 capitals.
        for (QLineEdit *e : {edGruppeVon[i], edGruppeBis[i]}) {
            e->setMaxLength(20);
            // Replaces the name starting with "cb" that was given when the row was created.
            e->setObjectName(QStringLiteral("ed%1%2").arg(
                QString::fromLatin1(gruppen[i][1]),
                e == edGruppeVon[i] ? QStringLiteral("Von") : QStringLiteral("Bis")));
            // textEdited fires only for user input, so the setText inside does not call this
            // handler again. Texts set by the program are not converted to capitals.
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                if (t != t.toUpper())
                    e->setText(t.toUpper());
            });
        }
    }
    bereich(17, cbEingangszustand, "Eingangszustand", cbEingangszustandVon, cbEingangszustandBis,
            "Eingangszustand");
    cbDatum = new QCheckBox(Tr("Datum"), seite);
    edDatumVon = new QDateEdit(seite);
    edDatumBis = new QDateEdit(seite);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    for (QDateEdit *e : {edDatumVon, edDatumBis}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setEnabled(false);
        connect(e, &QDateEdit::dateChanged, this, [this] { Geaendert(); });
    }
    connect(cbDatum, &QCheckBox::toggled, this, [this](bool an) {
        edDatumVon->setEnabled(an);
        edDatumBis->setEnabled(an);
        Geaendert();
    });
    raster->addWidget(cbDatum, 3, 0);
    raster->addWidget(edDatumVon, 3, 1);
    raster->addWidget(edDatumBis, 3, 2);
    cbSortierung = new QComboBox(seite);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    cbSortierung->addItems(
        {Tr("nach Kennzeichen"), Tr("nach FE-Kennung"), Tr("nach Suchfeld (Matchcode)")});
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { Geaendert(); });
    raster->addWidget(new QLabel(Tr("Sortierung"), seite), 4, 0);
    raster->addWidget(cbSortierung, 4, 1);
    pbFortschritt = new QProgressBar(seite);
    raster->addWidget(pbFortschritt, 20, 0, 1, 3);
    raster->setRowStretch(21, 1);
    pcAuswahl->addTab(seite, Tr("Auswahl"));
    sgDaten = new THStringGridView(pcAuswahl);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    sgDaten->SetGrid(m_grid.get());
    pcAuswahl->addTab(sgDaten, Tr("Daten"));
    SDateiAuswertung::GridKopf(*m_grid);
    connect(bbAuswahl, &QPushButton::clicked, this, [this] { bbAuswahlClick(); });
    // Only sets a flag; the running evaluation picks it up through its callback.
    connect(bbAbbrechen, &QPushButton::clicked, this, [this] { m_abbrechen = true; });
    connect(bbDruck, &QPushButton::clicked, this, [this] { bbDruckClick(); });
    // Opening the data tab with changed inputs starts the evaluation first. The signal arrives
    // after the switch, so a refusal has to switch back; the signal this causes carries tab 0 and
    // does nothing.
    connect(pcAuswahl, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1 && m_noetig && !bbAuswahlClick())
            pcAuswahl->setCurrentIndex(0); // the change is refused while the checks fail
    });
}

TfoAuswertungSDateien::~TfoAuswertungSDateien() = default;

// The grid no longer matches the inputs, so printing is blocked and the progress and the two
// counts in the status bar are cleared. The grid's rows stay until the next evaluation.
void TfoAuswertungSDateien::Geaendert()
{
    m_noetig = true;
    bbDruck->setEnabled(false);
    pbFortschritt->setValue(0);
    SetStatusText(QString(), 1);
    SetStatusText(QString(), 2);
}

// Narrows the selection to a single vehicle and the preset period, without starting the
// evaluation. The other filters are switched off, but their texts stay in the fields.
void TfoAuswertungSDateien::VorgabenAnwenden(const QString &vin)
{
    SavePropertiesAktiv = false; // the user's stored selection stays as it was
    cbSortierung->setCurrentIndex(0);
    cbKennzeichen->setChecked(false);
    cbSuchfeld->setChecked(false);
    cbEingangszustand->setChecked(false);
    for (QCheckBox *g : cbGruppe)
        g->setChecked(false);
    cbFEKennung->setChecked(true);
    // Equal bounds select just this one value.
    cbVINVon->setText(vin);
    cbVINBis->setText(vin);
    // A begin of 0 means that no period was preset, and the date filter stays off.
    cbDatum->setChecked(VorgabeVon > 0);
    edDatumVon->setDate(DateTimeToQDateTime(VorgabeVon).date());
    edDatumBis->setDate(DateTimeToQDateTime(VorgabeBis).date());
}

// A snapshot of all inputs. Texts of unchecked ranges are passed on as well, with the flag in
// front saying whether the range counts.
SDateiAuswahl TfoAuswertungSDateien::Auswahl() const
{
    SDateiAuswahl a;
    a.Mandant = MandantNr;
    a.Sortierung = cbSortierung->currentIndex();
    a.RegNr = {cbKennzeichen->isChecked(), cbRegNrVon->text(), cbRegNrBis->text()};
    a.VIN = {cbFEKennung->isChecked(), cbVINVon->text(), cbVINBis->text()};
    a.Matchcode = {cbSuchfeld->isChecked(), cbMatchcodeVon->text(), cbMatchcodeBis->text()};
    // Same order as the captions in the constructor: index 3, for example, is Abteilung in both.
    SDateiBereich *gruppen[7] = {&a.Gruppe1,      &a.Gruppe2,     &a.Gruppe3,    &a.Abteilung,
                                 &a.Kostenstelle, &a.Hauptgruppe, &a.Untergruppe};
    for (int i = 0; i < 7; ++i)
        *gruppen[i] = {cbGruppe[i]->isChecked(), edGruppeVon[i]->text(), edGruppeBis[i]->text()};
    a.Eingangszustand = {cbEingangszustand->isChecked(), cbEingangszustandVon->text(),
                         cbEingangszustandBis->text()};
    a.Datum = cbDatum->isChecked();
    // Both dates are passed as the start of their day, so DatumBis marks the beginning of the last
    // day, not its end.
    a.DatumVon = QDateTimeToDateTime(edDatumVon->date().startOfDay());
    a.DatumBis = QDateTimeToDateTime(edDatumBis->date().startOfDay());
    a.Zeitmodus = Zeitmodus;
    a.Archivort = Archivort;
    return a;
}

// Old messages are removed first, so the result reflects the current inputs alone. All findings
// are listed together, each tied to the field it concerns.
bool TfoAuswertungSDateien::CheckPlausibilitaet()
{
    ClearFehler();
    for (int n : SDateiAuswertung::CheckPlausibilitaet(Auswahl())) {
        // 91 leads to the Kennzeichen field, 92 to the FE-Kennung, and every other number to the
        // begin date; a check on a further field needs its own branch here.
        QWidget *ziel = n == 91   ? static_cast<QWidget *>(cbRegNrVon)
                        : n == 92 ? static_cast<QWidget *>(cbVINVon)
                                  : static_cast<QWidget *>(edDatumVon);
        AddFehler(MessageText(n), ziel);
    }
    return KeineFehler();
}

// Returns false only when the checks fail. Unchanged inputs, a cancelled run and an evaluation
// that ends with a message all return true, so the caller cannot tell them apart.
bool TfoAuswertungSDateien::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return false;
    if (!m_noetig)
        return true;
    setCursor(Qt::WaitCursor);
    // The callback below processes events, so without this a second click could start another
    // evaluation inside the running one.
    bbAuswahl->setEnabled(false);
    bbDruck->setEnabled(false);
    bbAbbrechen->setEnabled(true);
    // Drops a cancel request left over from an earlier run.
    m_abbrechen = false;
    SetStatusText(Tr("Daten werden eingelesen! Bitte warten ..."), 0);
    QElapsedTimer takt;
    takt.start();
    // The selection is read once, before the evaluation starts. The callback keeps the window
    // responsive and returns the user's wish to cancel.
    m_ergebnis = m_auswertung.Auswerten(Verbindung, Auswahl(), *m_grid, [this, &takt] {
        // Pending events at most every 250 ms, so that "Abbrechen" is reached.
        if (takt.elapsed() >= 250) {
            QApplication::processEvents();
            takt.restart();
        }
        return m_abbrechen;
    });
    // Errors collected during the run are listed whether or not it produced a usable result.
    for (const QString &f : m_ergebnis.Fehler)
        AddFehler(f);
    SetStatusText(QStringLiteral("%1: %2").arg(Tr("Datensätze selektiert")).arg(m_ergebnis.Dateien),
                  1);
    SetStatusText(QStringLiteral("%1: %2").arg(Tr("Anzahl Statussätze")).arg(m_ergebnis.Eintraege),
                  2);
    SetStatusText(Tr("Dateneinlesen beendet!"), 0);
    // 0 stands for a result that can be shown: printing is released and the data tab opened.
    // Otherwise the message is listed and printing stays blocked.
    if (m_ergebnis.Meldung != 0) {
        AddFehler(MessageText(m_ergebnis.Meldung));
    } else {
        bbDruck->setEnabled(true);
        pcAuswahl->setCurrentIndex(1);
    }
    m_noetig = false;
    bbAuswahl->setEnabled(true);
    bbAbbrechen->setEnabled(false);
    unsetCursor();
    return true;
}

// The dialog lives only within this call and borrows the grid, which the form keeps alive.
void TfoAuswertungSDateien::bbDruckClick()
{
    TfoDrucken drucken(this);
    drucken.RecBenutzer = RecBenutzer;
    drucken.Mandant = Mandant;
    drucken.RecSystemEinstellungen = RecSystemEinstellungen;
    // Read anew from the controls, which still match the grid because any change to them disables
    // the print button.
    SDateiDruckAuswahl(Auswahl(), drucken.Auswahl);
    drucken.Grid = m_grid.get();
    drucken.DruckTyp = 21;
    drucken.Zeitdarstellung = std::uint8_t(Zeitmodus);
    drucken.Execute();
}

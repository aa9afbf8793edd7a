/*
 * Reads driver data for a period and tenant, shows it as rows and writes it to an export file,
 * with a running log and timings. VorDemLesen resets the last run and hooks into the reader, which
 * then reports each row and so fills m_update. buildRows turns what was read into grid rows
 * through m_kolmar. bbDruckClick exports the grid together with m_update, so both must come from
 * the same load run. The choice of tenant, variant and directory feeds the selection and the file
 * name.
 */
#include "fo_TagesprotokollFahrerKolmar.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "customer_protocol.h"
#include "fo_AbsBasis_rules.h"
#include "fo_Drucken.h"
#include "protocol_memo.h"
#include "tenant_choices.h"
#include "tu_Mandant.h"
#include "tu_hcomplib.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "vehicle_unit_days.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/** A text with "%d" placeholders filled in order. */
QString mitZahlen(QString text, std::initializer_list<qint64> zahlen)
{
    // Each number replaces the first "%d" still left: "Exportiert %d Gesamt %d" with 5 and 20
    // becomes "Exportiert 5 Gesamt 20". Surplus numbers are dropped, surplus placeholders stay in
    // the text.
    for (const qint64 z : zahlen) {
        const int i = text.indexOf(QStringLiteral("%d"));
        if (i < 0)
            break;
        text.replace(i, 2, QString::number(z));
    }
    return text;
}

} // namespace

TfoTagesprotokollFahrerKolmar::TfoTagesprotokollFahrerKolmar(const WindowSession &session,
                                                             QWidget *parent)
    : CustomerDayProtocolWindow(session, parent, CustomerWindow::Kolmar),
      m_fahrzeugeinheit(std::make_unique<VehicleUnitDays>())
{
    setObjectName(QStringLiteral("foTagesprotokollFahrerKolmar"));
    setWindowTitle(TranslateText("DRO|VANA Fahrerdatenexport [04049]"));
    setMinimumSize(850, 715);
    bbDruck->setObjectName(QStringLiteral("bbExport"));
    bbDruck->setText(TranslateText("Export/Druck"));
    // The period is always asked for; the unknown times never count.
    cbDatum->setChecked(true);
    cbDatum->setEnabled(false);
    cbUnbekannteZeiten->setChecked(false);
    cbUnbekannteZeiten->hide();
    cbUngesteckteZeiten->setObjectName(QStringLiteral("cbOptionEventsOhneKarte"));
    cbUngesteckteZeiten->setText(
        TranslateText("Manuell nachgetragene Zeiten bei ungesteckter Fahrerkarte berücksichtigen"));

    auto *mandant = new QHBoxLayout();
    cbMandant = new QCheckBox(TranslateText("Mandant"), rsAuswahl);
    cbMandant->setObjectName(QStringLiteral("cbMandant"));
    cbMandant->setProperty("SaveProperty", true);
    mandant->addWidget(cbMandant);
    cbExpMandant = new QComboBox(rsAuswahl);
    cbExpMandant->setObjectName(QStringLiteral("cbExpMandant"));
    cbExpMandant->setProperty("SaveProperty", true);
    cbExpMandant->setEnabled(false);
    mandant->addWidget(cbExpMandant, 1);
    m_extra->addLayout(mandant);
    auto *auswahl = new QHBoxLayout();
    auswahl->addWidget(new QLabel(TranslateText("Variante"), rsAuswahl));
    // Unlike the boxes around it, this one has no SaveProperty: Execute refills it and starts with
    // the first variant.
    cbExpVariante = new QComboBox(rsAuswahl);
    cbExpVariante->setObjectName(QStringLiteral("cbExpVariante"));
    auswahl->addWidget(cbExpVariante, 1);
    m_extra->addLayout(auswahl);
    cbOptionSonstigeZeiten =
        new QCheckBox(TranslateText("Tätigkeiten aus Sonstigen Zeiten berücksichtigen"), rsAuswahl);
    cbOptionSonstigeZeiten->setObjectName(QStringLiteral("cbOptionSonstigeZeiten"));
    cbOptionSonstigeZeiten->setProperty("SaveProperty", true);
    m_extra->addWidget(cbOptionSonstigeZeiten);
    cbSchaublattGefKM = new QCheckBox(
        TranslateText("Schaublattdaten: Gefahrene Kilometer aus einzelnen Lenkzeiten ermitteln "
                      "(ausgewertete Km durch DiscReader)"),
        rsAuswahl);
    cbSchaublattGefKM->setObjectName(QStringLiteral("cbSchaublattGefKM"));
    cbSchaublattGefKM->setProperty("SaveProperty", true);
    m_extra->addWidget(cbSchaublattGefKM);

    auto *datei = new QGroupBox(TranslateText("Exportdatei"), rsAuswahl);
    datei->setObjectName(QStringLiteral("gbExportdatei"));
    auto *raster = new QGridLayout(datei);
    raster->addWidget(new QLabel(TranslateText("Verzeichnis"), datei), 0, 0);
    edExpVerzeichnis = new QLineEdit(datei);
    edExpVerzeichnis->setObjectName(QStringLiteral("edExpVerzeichnis"));
    edExpVerzeichnis->setProperty("SaveProperty", true);
    raster->addWidget(edExpVerzeichnis, 0, 1);
    sbExpVerzeichnis = new QToolButton(datei);
    sbExpVerzeichnis->setObjectName(QStringLiteral("sbExpVerzeichnis"));
    sbExpVerzeichnis->setText(QStringLiteral("..."));
    raster->addWidget(sbExpVerzeichnis, 0, 2);
    raster->addWidget(new QLabel(TranslateText("Konstante"), datei), 1, 0);
    // Not marked with SaveProperty either, because FormShow sets the constant anew.
    edExpKonstante = new QLineEdit(datei);
    edExpKonstante->setObjectName(QStringLiteral("edExpKonstante"));
    edExpKonstante->setMaxLength(3);
    edExpKonstante->setMaximumWidth(60);
    raster->addWidget(edExpKonstante, 1, 1, Qt::AlignLeft);
    raster->addWidget(new QLabel(TranslateText("Dateiname"), datei), 2, 0);
    laExpDateinameBsp = new QLabel(datei);
    laExpDateinameBsp->setObjectName(QStringLiteral("laExpDateinameBsp"));
    raster->addWidget(laExpDateinameBsp, 2, 1, 1, 2);
    raster->setColumnStretch(1, 1);
    m_extra->addWidget(datei);

    addProtocolTab("Datei speichern unter", {QStringLiteral("Protokolldateien (*.log)")});

    // The export window has no jump list.
    MitSprungliste = false;
    paAnzeigen->hide();

    // Eight status panels: 0 the rest, 1 time basis, 2 records, 3 progress, 4-6 the
    // durations of reading, building and exporting, 7 free.
    formStatusPanels();
    // The panels are added in the order of their numbers, following those that formStatusPanels
    // creates.
    paStatus3 = addStatusPanel("paStatus3", 150, false);
    // A duration panel is as wide as its text plus 8 pixels, but at least 55: a text of 60 pixels
    // gives 68, one of 40 gives 55.
    const int dauerBreite =
        std::max(55, fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 8);
    paStatus4 = addStatusPanel("paStatus4", dauerBreite, true);
    paStatus5 = addStatusPanel("paStatus5", dauerBreite, true);
    paStatus6 = addStatusPanel("paStatus6", dauerBreite, true);
    paStatus7 = addStatusPanel("paStatus7", 50, false);
    for (QLabel *p : {paStatus4, paStatus5, paStatus6})
        p->setText(QStringLiteral("00:00:00"));

    // A first filling, so that the file name can already be formed; Execute replaces it.
    for (const KolmarVariantenEintrag &v : KolmarVarianten(RecBenutzer.Stufe))
        cbExpVariante->addItem(v.Text, int(v.Wert));
    QDate von, bis;
    KolmarVorschlagZeitraum(QDate::currentDate(), von, bis);
    edDatumVon->setDate(von);
    edDatumBis->setDate(bis);
    // The folder "Export" beside the program is suggested only when it exists; otherwise the field
    // stays empty here.
    const QString export_ =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Export"));
    if (QDir(export_).exists())
        edExpVerzeichnis->setText(export_);

    // The handlers are connected after the initial values are set, so filling the variants, dates
    // and directory above does not run them.
    connect(cbExpVariante, &QComboBox::currentIndexChanged, this, [this] {
        aktualisiereDateiname();
        SetGeaendert();
    });
    // Only the end date is watched, because the file name is built from "bis" and not from "von".
    connect(edDatumBis, &QDateEdit::dateChanged, this, [this] { aktualisiereDateiname(); });
    connect(edExpVerzeichnis, &QLineEdit::textChanged, this, [this] { aktualisiereDateiname(); });
    // textEdited reports user input only, so the setText below does not call this handler again.
    // setText moves the cursor to the end, hence the saved position: typing "x" between A and B
    // gives "AxB" with the cursor at 2, and it is still at 2 after the change to "AXB".
    connect(edExpKonstante, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString gross = text.toUpper();
        if (gross != text) {
            const int pos = edExpKonstante->cursorPosition();
            edExpKonstante->setText(gross);
            edExpKonstante->setCursorPosition(pos);
        }
        aktualisiereDateiname();
    });
    for (QCheckBox *box : {cbOptionSonstigeZeiten, cbSchaublattGefKM})
        connect(box, &QCheckBox::toggled, this, [this] { SetGeaendert(); });
    connect(cbMandant, &QCheckBox::toggled, this, &TfoTagesprotokollFahrerKolmar::cbMandantClick);
    // The signal's index is dropped on purpose; the method's bool parameter means something else.
    connect(cbExpMandant, &QComboBox::currentIndexChanged, this,
            [this] { cbExpMandantChange(true); });
    connect(sbExpVerzeichnis, &QToolButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(
            this, TranslateText("Exportverzeichnis auswählen"), edExpVerzeichnis->text());
        // A cancelled dialog returns an empty text and leaves the directory unchanged. A chosen
        // one reaches the file name through textChanged, which also fires for setText.
        if (!dir.isEmpty())
            edExpVerzeichnis->setText(QDir::toNativeSeparators(dir));
    });
}

// Defined here because VehicleUnitDays is only forward-declared in the header and must be complete
// for the unique_ptr to delete it.
TfoTagesprotokollFahrerKolmar::~TfoTagesprotokollFahrerKolmar() = default;

int TfoTagesprotokollFahrerKolmar::Execute()
{
    // The level is known now: the variants offered follow it, the first one is chosen.
    cbExpVariante->clear();
    for (const KolmarVariantenEintrag &v : KolmarVarianten(RecBenutzer.Stufe))
        cbExpVariante->addItem(v.Text, int(v.Wert));
    cbExpVariante->setCurrentIndex(0);
    // Another tenant's data only for administrators; below, the tick is neither offered nor
    // kept.
    const bool administrator = RecBenutzer.Stufe >= 9000;
    // DatenMandant also checks that the box is enabled, so a tick without the needed level has no
    // effect.
    cbMandant->setEnabled(administrator);
    cbMandant->setProperty("SaveProperty", administrator);
    cbExpMandant->setProperty("SaveProperty", administrator);
    // The tenants are loaded before the base class takes over, so the list is already filled when
    // the window runs.
    LoadMandanten();
    return DriverProtocolWindow::Execute();
}

void TfoTagesprotokollFahrerKolmar::LoadMandanten()
{
    // Without the blocker, filling the box would run cbExpMandantChange, which clears the driver
    // filters and reloads the driver lists.
    const QSignalBlocker block(cbExpMandant);
    cbExpMandant->clear();
    THvbConnection *db = Verbindung();
    if (db) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The text shown joins number and name with a semicolon, while the number alone is stored
        // as the entry's data; DatenMandant reads the latter.
        for (const TenantChoice &t : AllTenants(db))
            cbExpMandant->addItem(QStringLiteral("%1;%2").arg(t.Mandant).arg(t.Name), t.Mandant);
        QApplication::restoreOverrideCursor();
    }
    // The window's own tenant is preselected, or number 1 when no tenant is set. If it is not in
    // the list, the first entry is taken; an empty list leaves nothing selected.
    const int eigener = cbExpMandant->findData(Mandant ? Mandant->Rec.Mandant : 1);
    cbExpMandant->setCurrentIndex(eigener >= 0 ? eigener : (cbExpMandant->count() ? 0 : -1));
}

// The chosen tenant counts only when the box is ticked, enabled and an entry is selected; in every
// other case the window's own tenant applies. GetExportMandant returns this value too, so the
// logbook entries follow the same choice.
int TfoTagesprotokollFahrerKolmar::DatenMandant() const
{
    if (cbMandant && cbMandant->isChecked() && cbMandant->isEnabled() &&
        cbExpMandant->currentIndex() >= 0)
        return cbExpMandant->currentData().toInt();
    return DriverProtocolWindow::DatenMandant();
}

void TfoTagesprotokollFahrerKolmar::cbMandantClick()
{
    cbExpMandant->setEnabled(cbMandant->isChecked() && cbMandant->isEnabled());
    // This also runs when the tick is removed, because the data then comes from the window's own
    // tenant again.
    cbExpMandantChange(true);
    SetGeaendert();
}

void TfoTagesprotokollFahrerKolmar::cbExpMandantChange(bool vomMandanten)
{
    // Another tenant has other drivers: the driver filters start over.
    for (QCheckBox *box : {cbName, cbKartenNr, cbKartenAuswahl, cbGruppe1, cbGruppe2, cbGruppe3})
        if (box)
            box->setChecked(false);
    // The filters are unticked before the driver lists are reloaded, so no filter stays active
    // with values of the previous tenant.
    if (vomMandanten) {
        LadeEinstellungen();
        loadDriverLists();
    }
    SetGeaendert();
}

KolmarVariante TfoTagesprotokollFahrerKolmar::variante() const
{
    // With no entry selected the data is invalid and converts to 0.
    return KolmarVariante(cbExpVariante->currentData().toInt());
}

QString TfoTagesprotokollFahrerKolmar::ExportDateiname() const
{
    // The directory is trimmed, and the end date goes in as the start of its day, so no time of
    // day gets into the name.
    return KolmarExportDateiname(edExpVerzeichnis->text().trimmed(), edExpKonstante->text(),
                                 QDateTimeToDateTime(edDatumBis->date().startOfDay()), variante());
}

void TfoTagesprotokollFahrerKolmar::aktualisiereDateiname()
{
    laExpDateinameBsp->setText(ExportDateiname());
}

void TfoTagesprotokollFahrerKolmar::zeigeDauer(QLabel *p, qint64 seit) const
{
    // seit is a start time in milliseconds since the epoch, taken from the same clock as here.
    p->setText(Laufzeit(QDateTime::currentMSecsSinceEpoch() - seit));
}

void TfoTagesprotokollFahrerKolmar::completeSelection(DriverProtocolSelection &auswahl) const
{
    waehleHerkunft(auswahl);
    // Period and unknown times are fixed here whatever the boxes say, since a restored form state
    // could have changed them.
    auswahl.Datum = true;
    auswahl.UnbekannteZeiten = false;
    auswahl.Fahrzeugwerte = true;
    auswahl.Export6 = KolmarExport6(variante());
    // The flag is the reverse of the tick: ticked means that the kilometres are worked out from
    // the single driving times.
    auswahl.SchaublattKopfKM = !cbSchaublattGefKM->isChecked();
}

void TfoTagesprotokollFahrerKolmar::buildGridHeader()
{
    m_kolmar.InitGrid(*Grid());
}

// Prepares a load run: it clears the log, the timings and the update list, then sets the reader's
// callbacks. All this has to happen before the first row is read.
void TfoTagesprotokollFahrerKolmar::VorDemLesen()
{
    m_start = QDateTime::currentMSecsSinceEpoch();
    // Without this, a second load would add to the entries of the first, and the export would
    // receive rows that are no longer shown.
    m_update.clear();
    edProtokoll->clear();
    for (QLabel *p : {paStatus4, paStatus5, paStatus6})
        p->setText(QStringLiteral("00:00:00"));
    paStatus3->clear();
    protokoll(QStringLiteral(" %1 vom %2")
                  .arg(windowTitle(), QDateTime::currentDateTime().toString(
                                          QStringLiteral("dd.MM.yyyy hh:mm:ss"))));
    protokoll(QString());
    DriverDayProtocol &leser = Protokoll();
    // The tenant is taken from the reader's selection and captured by value, so every entry of
    // this run carries the tenant it was read for, even if the box changes meanwhile.
    const int mandant = leser.Selection().Mandant;
    m_fahrzeugeinheit->ConnectTo(leser, Archivmodus());
    // Other times count only when asked for; unasked their rows are read but left unmarked.
    if (cbOptionSonstigeZeiten->isChecked())
        leser.SonstigeZeiten = nullptr;
    else
        leser.SonstigeZeiten = [](int, int, TDateTime) { return std::vector<TRecUniEreignis>(); };
    // A row whose archive file was not read keeps its mark: its activities are not exported.
    leser.SatzGelesen = [this, mandant, &leser](const THvbQuery &q, int satzart, bool gelesen) {
        // The entries collected here are what bbDruckClick later passes on as the update list.
        if (gelesen) {
            m_update.push_back(KolmarUpdateFuerSatz(q, satzart, mandant));
            return;
        }
        const KolmarUpdateEintrag e = KolmarUpdateFuerSatz(q, satzart, mandant);
        // Both placeholders are replaced as one piece by "Nachname, Vorname (Kartennummer)
        // dd.MM.yyyy". A translation must therefore keep "%s %s" together, or the text appears
        // without these details.
        leser.AddFehler(
            TranslateText("Nicht markiert (Archivdatei nicht gelesen): %s %s")
                .replace(
                    QStringLiteral("%s %s"),
                    q.FieldByName(QStringLiteral("Nachname")).AsString() + QStringLiteral(", ") +
                        q.FieldByName(QStringLiteral("Vorname")).AsString() + QStringLiteral(" (") +
                        q.FieldByName(QStringLiteral("Kartennummer")).AsString() +
                        QStringLiteral(") ") +
                        DateTimeToQDateTime(e.Datum).toString(QStringLiteral("dd.MM.yyyy"))));
    };
}

void TfoTagesprotokollFahrerKolmar::buildRows()
{
    DriverDayProtocol &leser = Protokoll();
    // Reading has just ended, so the time since VorDemLesen is the reading time.
    zeigeDauer(paStatus4, m_start);
    protokoll(QStringLiteral("%1 %2")
                  .arg(leser.RecordTotal())
                  .arg(TranslateText("Datensätze selektiert")));
    for (const QString &zeile : KolmarUpdateProtokoll(m_update))
        protokoll(zeile);
    protokoll(QStringLiteral("Dauer Selektion........: %1")
                  .arg(Laufzeit(QDateTime::currentMSecsSinceEpoch() - m_start)));
    protokoll(QString());
    const DriverProtocolSelection &a = leser.Selection();
    // The values set below follow TakePeriod so that they have the last word over what it takes
    // from the selection.
    m_kolmar.TakePeriod(a);
    m_kolmar.Datum = true; // an export always keeps to its period
    m_kolmar.Mandant = a.Mandant;
    m_kolmar.SchaublattGefKM = cbSchaublattGefKM->isChecked();
    // m_kolmar gets the vehicle number through this callback, so the connection is fetched at each
    // lookup and not held by the row builder.
    m_kolmar.FahrzeugNr = [](int mandant, const QString &kennzeichen) {
        return KolmarFahrzeugNr(Verbindung(), mandant, kennzeichen);
    };
    // A second start time separates the building of the rows from the reading measured by m_start.
    m_gebaut = QDateTime::currentMSecsSinceEpoch();
    m_kolmar.BuildZeilen(leser, Grid());
    zeigeDauer(paStatus5, m_gebaut);
    protokoll(QStringLiteral("Dauer Anzeige Daten....: %1")
                  .arg(Laufzeit(QDateTime::currentMSecsSinceEpoch() - m_gebaut)));
}

int TfoTagesprotokollFahrerKolmar::ZeilenAnzahl() const
{
    return m_kolmar.Zeilen();
}

const std::vector<DriverDayProtocol::JumpEntry> &
TfoTagesprotokollFahrerKolmar::SprungEintraege() const
{
    return m_kolmar.Sprungliste();
}

void TfoTagesprotokollFahrerKolmar::FormShow()
{
    startBisOnLastEntry();
    DriverProtocolWindow::FormShow();
    cbDatum->setChecked(true); // a saved state never takes the period away
    // A box without a selection is set to its first entry; an existing choice is kept.
    if (cbHerkunft->currentIndex() < 0 && cbHerkunft->count() > 0)
        cbHerkunft->setCurrentIndex(0);
    if (cbSortierung->currentIndex() < 0 && cbSortierung->count() > 0)
        cbSortierung->setCurrentIndex(0);
    // The constant starts as "FZ" each time the window is shown. setText does not fire textEdited,
    // so the file name has to be refreshed explicitly at the end of this method.
    edExpKonstante->setText(QStringLiteral("FZ"));
    for (QToolButton *b : {sbNameVon, sbNameBis, sbKartenNrVon, sbKartenNrBis})
        if (b)
            b->setToolTip(TranslateText("Fahrer auswählen"));
    aktualisiereDateiname();
}

void TfoTagesprotokollFahrerKolmar::schreibeLogbuch(const QString &text)
{
    // The entries belong to the tenant exported.
    WriteLogbuchEintrag(GetExportMandant(), RecBenutzer.Benutzer, 0, text,
                        QStringLiteral("ALLGEMEIN"));
}

// Checks the parameters, asks where needed, locks the buttons, exports and then logs the outcome.
// The early returns all come before the buttons are locked and the wait cursor is set, so they
// have nothing to restore.
void TfoTagesprotokollFahrerKolmar::bbDruckClick()
{
    ClearFehler();
    const QStringList pruefung =
        CheckKolmarExportParameter(edExpVerzeichnis->text(), edExpKonstante->text());
    for (const QString &f : pruefung)
        AddFehler(f, edExpVerzeichnis);
    if (!KeineFehler())
        return;
    // Only users below level 5000 are asked: 4999 gets the question, 5000 does not.
    if (RecBenutzer.Stufe < 5000 && ShowMessageDialog(TranslateText("Export durchführen ?"),
                                                      mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;

    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The progress callback processes events during the export, so clicks do arrive. The locked
    // buttons keep a second export, a new load or closing from starting in the middle; only the
    // cancel button stays usable.
    bbAuswahl->setEnabled(false);
    bbAbbruch->setEnabled(true);
    bbDruck->setEnabled(false);
    bbClose->setEnabled(false);
    SetStatusText(TranslateText("Daten werden exportiert. Bitte warten..."), 0);

    KolmarExportInput input;
    input.Grid = Grid();
    // Name and variant are fixed once here, and the logbook below uses the same file name that was
    // written.
    input.Dateiname = ExportDateiname();
    input.Variante = variante();
    for (const KolmarUpdateEintrag &e : m_update)
        input.UpdateListe << KolmarUpdateText(e);
    // Equal texts are passed only once, in sorted order: B, A, B becomes A, B.
    input.UpdateListe.sort();
    input.UpdateListe.removeDuplicates();
    input.Connection = Verbindung();
    bool abbruch = false;
    // Called during the export with the rows written and the total; returning true asks for it to
    // stop.
    input.Abbruch = [this, &abbruch](int geschrieben, int zeilen) {
        paStatus3->setText(
            mitZahlen(TranslateText("Exportiert %d Gesamt %d"), {geschrieben, zeilen}));
        // Events are handled only when the interval has run out, not for every row. Without this
        // call a click on cancel would not be delivered and abbruch would stay false.
        if (IsIntervallAbgelaufen(250, true))
            QCoreApplication::processEvents();
        return abbruch;
    };
    input.Status = [this](const QString &text) { SetStatusText(text, 0); };
    // The handler writes to a local variable of this method. It must be disconnected before the
    // method returns, or a later click would write to a variable that no longer exists.
    const auto verbindung =
        connect(bbAbbruch, &QPushButton::clicked, this, [&abbruch] { abbruch = true; });
    const KolmarExportResult r = ExportKolmar(input);
    disconnect(verbindung);

    // Log lines and errors are taken over whether or not the export succeeded.
    for (const QString &zeile : r.Protokoll)
        protokoll(zeile);
    for (const QString &f : r.Fehler)
        AddFehler(f);
    if (r.Exportiert) {
        // The base class does the printing. The qualified name is needed, since a plain call would
        // start this export again.
        DriverProtocolWindow::bbDruckClick();
        const QString variantenText = cbExpVariante->currentText();
        // The entry reads like "title Datum von dd.MM.yyyy bis dd.MM.yyyy Variante: name : file".
        // The five texts go into one arg call, so a percent sign inside one of them is not taken
        // for a placeholder.
        schreibeLogbuch(windowTitle() + QLatin1Char(' ') +
                        QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(TranslateText("Datum"), TranslateText("von"),
                                 edDatumVon->date().toString(QStringLiteral("dd.MM.yyyy")),
                                 TranslateText("bis"),
                                 edDatumBis->date().toString(QStringLiteral("dd.MM.yyyy"))) +
                        QLatin1Char(' ') +
                        QStringLiteral("%1: %2").arg(TranslateText("Variante"), variantenText) +
                        QLatin1Char(' ') + QStringLiteral(": %1").arg(input.Dateiname));
        schreibeLogbuch(TranslateText("%d Datensätze exportiert.")
                            .replace(QStringLiteral("%d"), QString::number(r.Zeilen)));
        // Only the final variant reports updated records.
        if (input.Variante == KolmarVariante::Endgueltig) {
            const struct
            {
                int Anzahl;
                const char *Text;
            } zaehler[] = {{r.DigitaleDaten, "%d Digitale Daten aktualisiert"},
                           {r.SonstigeZeiten, "%d Sonstige Zeiten aktualisiert"},
                           {r.Schaublattdaten, "%d Schaublattdaten aktualisiert"}};
            // Counts of zero get no entry: 12, 0 and 3 give one for the digital data and one for
            // the chart data, none for the other times.
            for (const auto &z : zaehler)
                if (z.Anzahl > 0)
                    schreibeLogbuch(TranslateText(z.Text).replace(QStringLiteral("%d"),
                                                                  QString::number(z.Anzahl)));
        }
    }
    SetStatusText(QString(), 0);
    // This duration covers the export, the printing and the logbook entries, since start was taken
    // before all of them.
    zeigeDauer(paStatus6, start);
    protokoll(
        TranslateText("Dauer Export/Protokoll.: %s")
            .replace(QStringLiteral("%s"), Laufzeit(QDateTime::currentMSecsSinceEpoch() - start)));
    // Reached after a successful, failed or cancelled export alike, so the buttons and the cursor
    // pushed above are restored in each case.
    bbAuswahl->setEnabled(true);
    bbAbbruch->setEnabled(false);
    bbDruck->setEnabled(true);
    bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

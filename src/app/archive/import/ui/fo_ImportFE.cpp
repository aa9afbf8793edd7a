/*
 * Reads a vehicle unit over the cable in two passes, both started by the same button. The first
 * click fetches the overview and proposes the periods; the second passes the chosen blocks and
 * period to the download flow, which writes a work file that the view then loads. The current
 * stage lives in the flow object, and SetStufe turns it into button texts and enabled states. Both
 * reads block inside the click handler, while progress reports pump the event loop so that the
 * cancel button still reacts. Vorbereiten must run before the first click, because it looks for
 * the port that enables reading.
 */
#include "fo_ImportFE.h"

#include "fo_DatenArchivierung.h"
#include "fo_ImportFE_logic.h"
#include "fr_FEDateiLesen.h"
#include "import_window_parts.h"
#include "sectiondateedit.h"
#include "speedbuttons.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"
#include "uprddtco.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Decodes the literal as UTF-8 before the lookup, so that texts with umlauts reach the translation
// intact.
QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

// Gives midnight at the start of the chosen day, for end dates too: 31.03. becomes 31.03. 00:00,
// not the end of that day.
double Tag(const QDateEdit *e)
{
    return QDateTimeToDateTime(QDateTime(e->date(), QTime(0, 0)));
}

// Drops the time of day; a value set here and read back through Tag comes back as midnight.
void setDay(QDateEdit *e, double wert)
{
    e->setDate(DateTimeToQDateTime(wert).date());
}

// Zero or less counts as "no date" and gives an empty text instead of a formatted day from the
// start of the date scale.
QString DatumText(double wert)
{
    return wert > 0 ? FormatDateTimePattern(GetDatumZeitFormat(), wert) : QString();
}

} // namespace

// Builds the widgets from top to bottom and ends in the first stage. Neither the flow nor the file
// view exists yet; Logik and GetDateiLesen create them on first use.
TfoImportFE::TfoImportFE(const WindowSession &session, const DownloadWindowInputs &inputs,
                         QWidget *parent)
    : VuCableWindow(session, inputs, parent)
{
    setObjectName(QStringLiteral("foImportFE"));
    setWindowTitle(QStringLiteral("DRO|VANA Auslesen Fahrzeugeinheit [02050]"));
    SpeedButtons leiste(SpeedPanel);
    bbEinlesen = leiste.Add("bbEinlesen", "Überblick &auslesen");
    bbAbbrechen = leiste.Add("bbAbbrechen", "Abbrechen");
    bbFEPruefen = leiste.Add("bbFEPruefen", "Fahrzeugeinheit einstellen");
    bbArchivierung = leiste.Add("bbArchivierung", "Archivierung");
    // The settings may have changed the port, so it is looked up again and the current stage
    // reapplied; otherwise the read button would keep its old state.
    connectSettings(bbFEPruefen, [this] {
        LeseVUPort();
        SetStufe(Stufe());
    });
    bbArchivierung->setEnabled(false);
    connect(bbEinlesen, &QPushButton::clicked, this, &TfoImportFE::bbEinlesenClick);
    connect(bbAbbrechen, &QPushButton::clicked, this, &TfoImportFE::bbAbbrechenClick);
    connect(bbArchivierung, &QPushButton::clicked, this, &TfoImportFE::bbArchivierungClick);

    // A widget can have only one layout, so an existing one is extended rather than replaced.
    auto *daten = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    auto *auswahl = new QWidget(paDaten);
    auto *raster = new QGridLayout(auswahl);
    int zeile = 0;
    // The three helpers block, feld and gruppe share the row counter and each moves it on by one
    // row, so the order of the calls is the order on screen.
    const auto block = [&](const char *name, const char *text, const char *beschreibung) {
        auto *c = new QCheckBox(Tr(text), auswahl);
        c->setObjectName(QString::fromLatin1(name));
        c->setProperty("SaveProperty", true);
        raster->addWidget(c, zeile, 0);
        // Long block descriptions wrap instead of running out of the window.
        auto *inhalt = new QLabel(Tr(beschreibung), auswahl);
        inhalt->setWordWrap(true);
        raster->addWidget(inhalt, zeile, 1, 1, 3);
        ++zeile;
        return c;
    };
    const auto feld = [&](const char *name, const char *text) {
        raster->addWidget(new QLabel(Tr(text), auswahl), zeile, 0);
        auto *e = new QLineEdit(auswahl);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        raster->addWidget(e, zeile, 1);
        ++zeile;
        return e;
    };
    cbBlock1 = block("cbBlock1", "Übersicht",
                     "(Block1) Fahrzeugkennung; Datum und Zeit; herunterladbarer Zeitraum; Art der "
                     "in der FE gesteckten Karten; vorhergehender Download; "
                     "Unternehmenssperreinträge; Kontrolldaten");
    cbBlock1->setChecked(true);
    edFahrzeugIdentNo = feld("edFahrzeugIdentNo", "Fahrzeugkennung");
    edLtzDownload = feld("edLtzDownload", "lt.FE");
    edFELtzAktivitaet = feld("edFELtzAktivitaet", "Ltz.Download: lt.Stamm");
    cbBlock2 = block("cbBlock2", "Block 2",
                     "Tagesdaten mit Datum; KM-Stand am Tagesende; Kartensteckdaten; "
                     "Fahrertätigkeiten; Ortsdaten;spezifische Bedingungen");
    // The parent is the group box and not the grid, because the caller places the field in the row
    // of its group.
    const auto datum = [&](QWidget *eltern, const char *name) {
        auto *d = new SectionDateEdit(eltern);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setProperty("SaveProperty", true);
        return d;
    };
    // Returns the box with its layout, so that the caller can append its own fields behind the
    // radio button.
    const auto gruppe = [&](const char *titel, const char *radio, const char *radioText) {
        auto *g = new QGroupBox(Tr(titel), auswahl);
        auto *l = new QHBoxLayout(g);
        auto *r = new QRadioButton(Tr(radioText), g);
        r->setObjectName(QString::fromLatin1(radio));
        r->setProperty("SaveProperty", true);
        l->addWidget(r);
        raster->addWidget(g, zeile++, 0, 1, 4);
        return std::pair{g, l};
    };
    auto [gStamm, lStamm] =
        gruppe("Auslesen lt. ltz.Downl. Stamm", "cbLtzDownloadStamm", "oder vom");
    // The group holds exactly one radio button, so a search by type alone finds the right one.
    cbLtzDownloadStamm = gStamm->findChild<QRadioButton *>();
    edVonDatumStamm = datum(gStamm, "edVonDatumStamm");
    edBisDatumStamm = datum(gStamm, "edBisDatumStamm");
    lStamm->addWidget(edVonDatumStamm);
    lStamm->addWidget(new QLabel(Tr("bis einschl."), gStamm));
    lStamm->addWidget(edBisDatumStamm);
    auto [gFe, lFe] = gruppe("Auslesen lt. ltz. Downl. FE", "cbLtzDownloadFe", "oder vom");
    cbLtzDownloadFe = gFe->findChild<QRadioButton *>();
    edVonDatumFE = datum(gFe, "edVonDatumFE");
    edBisDatumFE = datum(gFe, "edBisDatumFE");
    lFe->addWidget(edVonDatumFE);
    lFe->addWidget(new QLabel(Tr("bis einschl."), gFe));
    lFe->addWidget(edBisDatumFE);
    auto [gTage, lTage] = gruppe("Letzte Tage auslesen", "cbAnzahlTage", "Auslesen der letzten ");
    cbAnzahlTage = gTage->findChild<QRadioButton *>();
    edAnzTage = new QSpinBox(gTage);
    edAnzTage->setObjectName(QStringLiteral("edAnzTage"));
    // At least one day, so the flow never gets zero or a negative number of days from this field.
    edAnzTage->setRange(1, 999);
    edAnzTage->setProperty("SaveProperty", true);
    lTage->addWidget(edAnzTage);
    lTage->addWidget(new QLabel(Tr("Tage"), gTage));
    lTage->addWidget(new QLabel(Tr("bis einschließl."), gTage));
    edEndDatum = datum(gTage, "edEndDatum");
    lTage->addWidget(edEndDatum);
    // The three period groups keep the height their date and day fields need: a short window
    // takes its height from the file view below, not from these fields.
    for (QGroupBox *g : {gStamm, gFe, gTage})
        g->setMinimumHeight(g->sizeHint().height());
    // The three options lie in three groups; choosing one clears the other two.
    auto *optionen = new QButtonGroup(this);
    for (QRadioButton *r : {cbAnzahlTage, cbLtzDownloadFe, cbLtzDownloadStamm}) {
        optionen->addButton(r);
        // Choosing another option fires this twice, once for the cleared button and once for the
        // new one. That does no harm, as the slot works everything out from the current state. The
        // connections come after all date fields exist, because the slot touches each of them.
        connect(r, &QRadioButton::toggled, this, &TfoImportFE::Zeitraumoptionen);
    }
    connect(cbBlock2, &QCheckBox::toggled, this, &TfoImportFE::Zeitraumoptionen);
    cbBlock3 = block("cbBlock3", "Block 3",
                     "Ereignisse; Störungen; Geschwindigkeitsüberschreitung; "
                     "Zeiteinstellungsereignisse");
    cbBlock4 = block("cbBlock4", "Block 4", "Geschwindigkeitsdaten");
    cbBlock5 = block("cbBlock5", "Block 5", "Kalibrierungsdaten");
    daten->addWidget(auswahl);
    auto *fortschritt = new QWidget(paDaten);
    auto *fl = new QHBoxLayout(fortschritt);
    paStatus = new QLabel(fortschritt);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paFortschritt = new QLabel(fortschritt);
    paFortschritt->setObjectName(QStringLiteral("paFortschritt"));
    pbFortschritt = new QProgressBar(fortschritt);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setFormat(QStringLiteral("%p %"));
    fl->addWidget(paStatus);
    fl->addWidget(paFortschritt, 1);
    fl->addWidget(pbFortschritt, 1);
    daten->addWidget(fortschritt);
    paFEDaten = new QWidget(paDaten);
    // GetDateiLesen adds the view to this layout without checking for one, so it has to exist from
    // here on.
    new QVBoxLayout(paFEDaten);
    paFEDaten->layout()->setContentsMargins(0, 0, 0, 0);
    daten->addWidget(paFEDaten);
    // Only a vertical box layout knows stretch factors; with one, the file view takes the spare
    // height.
    if (auto *box = qobject_cast<QVBoxLayout *>(daten))
        box->setStretchFactor(paFEDaten, 1);
    setMinimumSize(900, 700);
    // No port has been looked up yet, so the read button stays disabled until Vorbereiten has run.
    SetStufe(VuDownloadFlow::ReadyForOverview);
}

TfoImportFE::~TfoImportFE() = default;

// Creates the flow on first use and wires its callbacks to this window. They capture this, which
// holds because the window owns the flow.
VuDownloadFlow &TfoImportFE::Logik()
{
    if (!m_logik) {
        m_logik = std::make_unique<VuDownloadFlow>(GetReader(), *m_held);
        // An unknown vehicle and a failed database lookup both give 0, which DatumText would show
        // as an empty field.
        m_logik->LastActivity = [this](const QString &vin) {
            double letzte = 0;
            return SucheFahrzeug(vin, letzte) ? letzte : 0.0;
        };
        m_logik->OnErrorDialog = [](const QString &text) {
            ShowUserMessage(text, mtError, {mbOK});
        };
        // Runs in the middle of a blocking read; Fortschritt updates the display and lets waiting
        // clicks through.
        m_logik->OnProgress = [this](int s, const QString &t, int m, int p) {
            Fortschritt(s, t, m, p);
        };
    }
    return *m_logik;
}

// Creates the view once, inside paFEDaten, and loads the user's saved properties only at that
// moment; later calls return the same view.
TfrFEDateiLesen *TfoImportFE::GetDateiLesen()
{
    if (!m_frame) {
        ViewFrame::Inputs inputs;
        inputs.FensterTitel = windowTitle();
        inputs.Besitzerformular = this;
        inputs.OnMeldung = [this](const QString &t, bool h) { DateiHinweis(t, h); };
        m_frame = new TfrFEDateiLesen(paFEDaten, std::move(inputs));
        paFEDaten->layout()->addWidget(m_frame);
        m_frame->LoadProperties(FormularName(), RecBenutzer.Benutzer);
    }
    return m_frame;
}

// Each finding goes into the error list. The blocking flag is only ever set here, so a later
// harmless finding doesn't lift it; bbEinlesenClick resets it at the start of the next click.
void TfoImportFE::DateiHinweis(const QString &text, bool archivierbar)
{
    AddFehler(text);
    if (!archivierbar)
        Logik().BlockierenderHinweis = true;
}

// Searches by tenant and trimmed VIN, with tenant 0 if none is set. On false, ltzAktivitaet keeps
// the caller's value, so callers should initialise it.
bool TfoImportFE::SucheFahrzeug(const QString &vin, double &ltzAktivitaet)
{
    tuFahrzeuge fahrzeuge(m_connection);
    const int mandant = Mandant ? Mandant->Rec.Mandant : 0;
    if (fahrzeuge.FindSatz({QStringLiteral("Mandant"), QStringLiteral("VIN")},
                           {mandant, vin.trimmed()}) < 0 ||
        fahrzeuge.GetFehlercode() != 0)
        return false;
    ltzAktivitaet = fahrzeuge.Rec.LtzAktivitaet;
    return true;
}

bool TfoImportFE::LeseVUPort()
{
    // A device path that is already set counts as a port even if the lookup finds none. The lookup
    // stands first in the condition and therefore runs in either case.
    m_portGefunden = readVUPort().Gefunden || !m_devicePath.isEmpty();
    return m_portGefunden;
}

// Before the flow exists, the window counts as being in the first stage.
std::uint8_t TfoImportFE::Stufe() const
{
    return m_logik ? m_logik->Stufe : VuDownloadFlow::ReadyForOverview;
}

// Stores the stage in the flow, if there is one, and derives the buttons from it. In ChooseBlocks,
// for example, blocks 2 to 5 are open, the read button says "Daten auslesen" and the other one
// "Zurück".
void TfoImportFE::SetStufe(std::uint8_t stufe)
{
    if (m_logik)
        m_logik->Stufe = stufe;
    const bool wahl = stufe == VuDownloadFlow::ChooseBlocks;
    cbBlock1->setEnabled(false); // always part of the download
    for (QCheckBox *c : {cbBlock2, cbBlock3, cbBlock4, cbBlock5})
        c->setEnabled(wahl);
    // The first stage needs a port, the later ones need ChooseBlocks; during Reading the button is
    // therefore locked against a second start.
    bbEinlesen->setEnabled(stufe == VuDownloadFlow::ReadyForOverview ? m_portGefunden : wahl);
    bbEinlesen->setText(stufe == VuDownloadFlow::ReadyForOverview ? Tr("Überblick &auslesen")
                                                                  : Tr("Daten &auslesen"));
    bbAbbrechen->setText(stufe == VuDownloadFlow::ReadyForOverview ||
                                 stufe == VuDownloadFlow::Reading
                             ? Tr("Abbrechen")
                             : Tr("Zurück"));
    bbAbbrechen->setEnabled(stufe != VuDownloadFlow::ReadyForOverview);
    // Has to come after the block boxes are switched, since it asks whether cbBlock2 is enabled.
    Zeitraumoptionen();
}

// The period belongs to block 2 alone: its options open only if that box is both ticked and
// enabled, and only the fields of the chosen option can be edited.
void TfoImportFE::Zeitraumoptionen()
{
    const bool an = cbBlock2->isChecked() && cbBlock2->isEnabled();
    for (QRadioButton *r : {cbAnzahlTage, cbLtzDownloadFe, cbLtzDownloadStamm})
        r->setEnabled(an);
    edAnzTage->setEnabled(an && cbAnzahlTage->isChecked());
    edEndDatum->setEnabled(an && cbAnzahlTage->isChecked());
    edVonDatumFE->setEnabled(an && cbLtzDownloadFe->isChecked());
    edBisDatumFE->setEnabled(an && cbLtzDownloadFe->isChecked());
    edVonDatumStamm->setEnabled(an && cbLtzDownloadStamm->isChecked());
    edBisDatumStamm->setEnabled(an && cbLtzDownloadStamm->isChecked());
}

// Resets fields, errors and held data for a new download and connects the view to the holder. Also
// used without showing the window.
bool TfoImportFE::Vorbereiten()
{
    ClearFehler();
    edFahrzeugIdentNo->clear();
    edFELtzAktivitaet->clear();
    edLtzDownload->clear();
    SetStatusText(QStringLiteral("Zeiten in UTC-Zeit"), 1);
    m_held->Clear();
    // The view gets a plain pointer; the DTCO object still belongs to the holder.
    GetDateiLesen()->SetDTCO(m_held->DTCO.get());
    GetDateiLesen()->SetMandant(Mandant ? Mandant->Rec.Mandant : 0, m_connection);
    GetDateiLesen()->SetListenModus(0);
    LeseVUPort();
    // Creates the flow before SetStufe, which can store the stage only in an existing one.
    Logik();
    SetStufe(VuDownloadFlow::ReadyForOverview);
    bbFEPruefen->setEnabled(bool(m_openSettings));
    return true;
}

int TfoImportFE::Ausfuehren()
{
    if (!Vorbereiten()) {
        close();
        return 0;
    }
    return Execute();
}

// The status picks one of five texts, 0 to 4; any other value leaves the panel empty.
void TfoImportFE::Fortschritt(int status, const QString &text, int maximum, int position)
{
    static const char *const texte[] = {"n/a", "Warten auf Fahrzeugeinheit", "Warten auf Antwort",
                                        "Information", "Daten empfangen"};
    paStatus->setText(status >= 0 && status <= 4 ? Tr(texte[status]) : QString());
    paFortschritt->setText(text);
    // A maximum of 0 would turn the Qt bar into a busy indicator, and a value above the maximum
    // would be ignored. So both are limited: maximum 0 with position 5 shows as 1 of 1.
    pbFortschritt->setMaximum(qMax(1, maximum));
    pbFortschritt->setValue(qMin(position, qMax(1, maximum)));
    // Without this the cancel click would wait until the read is over. It also lets other clicks
    // in, which is why reading and closing are disabled meanwhile.
    QCoreApplication::processEvents();
}

// Runs one of two passes depending on the stage: overview from ReadyForOverview, data from
// ChooseBlocks. Each pass locks the buttons, blocks until the flow returns and then sets the next
// stage.
void TfoImportFE::bbEinlesenClick()
{
    VuDownloadFlow &flow = Logik();
    bbArchivierung->setEnabled(false);
    // Cleared before the view loads anything, so that only findings of this pass count.
    flow.BlockierenderHinweis = false;
    SetStatusText(QString(), 2);
    paStatus->clear();
    paFortschritt->clear();
    pbFortschritt->setValue(0);
    aimReader();
    // Undoes the wait cursor and the locked close button, so it must run once after each blocking
    // read. The read button is left to SetStufe.
    const auto ende = [this] {
        bbClose->setEnabled(true);
        QApplication::restoreOverrideCursor();
    };
    if (flow.Stufe == VuDownloadFlow::ReadyForOverview) {
        // If the data is to be kept, nothing held has been cleared yet and the stage stays as it
        // is.
        if (!ImportWindow::DatenVerwerfen(*m_held))
            return;
        m_held->Clear();
        ClearFehler();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bbEinlesen->setEnabled(false);
        bbClose->setEnabled(false);
        SetStufe(VuDownloadFlow::Reading);
        SetStatusText(QStringLiteral("FE-Übersicht wird gelesen! Bitte warten ..."), 0);
        const bool ok = flow.LeseUebersicht();
        ende();
        // Reported on success as well, since the list may hold messages even then. The const view
        // spares the Qt list a needless copy in the loop.
        for (const QString &f : std::as_const(flow.Fehlerliste))
            AddFehler(f);
        if (ok) {
            SetStatusText(QString(), 0);
            edFahrzeugIdentNo->setText(flow.FahrzeugIdentNo);
            edLtzDownload->setText(DatumText(flow.LtzDownload));
            edFELtzAktivitaet->setText(DatumText(flow.FELtzAktivitaet));
            // The flow's dates are only proposals: the user can change them, and the second pass
            // reads them back from these fields.
            setDay(edEndDatum, flow.EndDatum);
            setDay(edBisDatumFE, flow.BisDatumFE);
            setDay(edBisDatumStamm, flow.BisDatumStamm);
            setDay(edVonDatumFE, flow.VonDatumFE);
            setDay(edVonDatumStamm, flow.VonDatumStamm);
        }
        // After a failure the user is back at the first stage and can start the overview again.
        SetStufe(ok ? VuDownloadFlow::ChooseBlocks : VuDownloadFlow::ReadyForOverview);
        return;
    }
    // From here on only the data pass remains; a click in any other stage has no effect.
    if (flow.Stufe != VuDownloadFlow::ChooseBlocks)
        return;
    QElapsedTimer uhr;
    uhr.start();
    flow.Block2 = cbBlock2->isChecked();
    flow.Block3 = cbBlock3->isChecked();
    flow.Block4 = cbBlock4->isChecked();
    flow.Block5 = cbBlock5->isChecked();
    // The buttons exclude each other, so the order of the tests doesn't matter. With none chosen
    // the period is None, and PruefeBloecke judges the selection.
    flow.Zeitraum = cbAnzahlTage->isChecked()         ? VuDownloadFlow::Period::LastDays
                    : cbLtzDownloadFe->isChecked()    ? VuDownloadFlow::Period::FromVu
                    : cbLtzDownloadStamm->isChecked() ? VuDownloadFlow::Period::FromMasterData
                                                      : VuDownloadFlow::Period::None;
    flow.AnzTage = edAnzTage->value();
    flow.EndDatum = Tag(edEndDatum);
    flow.VonDatumFE = Tag(edVonDatumFE);
    flow.BisDatumFE = Tag(edBisDatumFE);
    flow.VonDatumStamm = Tag(edVonDatumStamm);
    flow.BisDatumStamm = Tag(edBisDatumStamm);
    ClearFehler();
    // Stops before the cable is used and keeps the stage, so the selection can be corrected at
    // once. value(0) gives an empty text if the list has no entry.
    if (!flow.PruefeBloecke()) {
        AddFehler(flow.Fehlerliste.value(0), cbBlock2);
        return;
    }
    flow.Arbeitsdatei = workFile(QStringLiteral("M_Download.DDD"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbEinlesen->setEnabled(false);
    bbClose->setEnabled(false);
    SetStufe(VuDownloadFlow::Reading);
    SetStatusText(QStringLiteral("FE-Daten werden gelesen! Bitte warten ..."), 0);
    const bool geladen = flow.LeseDaten();
    ende();
    for (const QString &f : std::as_const(flow.Fehlerliste))
        AddFehler(f);
    if (geladen) {
        // Whole seconds, with the fraction cut off: 125900 ms become 125 s and show as 02:05.
        const qint64 s = uhr.elapsed() / 1000;
        SetStatusText(Tr("Dauer") + QStringLiteral(": %1:%2")
                                        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                        .arg(s % 60, 2, 10, QLatin1Char('0')),
                      2);
        // The view loads the file again and reports its findings.
        const TRecStatusdaten status = m_held->StatusFE;
        // Switches the view from the list mode set in Vorbereiten before the file is loaded.
        GetDateiLesen()->SetListenModus(1);
        GetDateiLesen()->LoadFromFile(flow.Arbeitsdatei, false);
        // Puts back the status saved before the load, so that changes the load makes to it don't
        // replace the status of the download itself.
        m_held->StatusFE = status;
        // Asked only after the load, because the view may have reported a blocking finding through
        // DateiHinweis by then.
        bbArchivierung->setEnabled(flow.ArchivierungErlaubt());
        SetStatusText(QString(), 0);
        paStatus->setText(Tr("Auslesen der Fahrzeugeinheit erfolgreich beendet"));
        paFortschritt->clear();
    }
    // Applies after success and failure alike: the next click starts with a new overview.
    SetStufe(VuDownloadFlow::ReadyForOverview);
}

// During a read this runs from inside Fortschritt, with bbEinlesenClick still waiting further up
// the stack. In the other stages it only steps back.
void TfoImportFE::bbAbbrechenClick()
{
    switch (Stufe()) {
    case VuDownloadFlow::Reading:
        // Shows the normal pointer while the question is open. On "no" the wait cursor is set
        // again for the rest of the read; on "yes" the later restore in bbEinlesenClick finds
        // nothing to undo, which Qt ignores.
        QApplication::restoreOverrideCursor();
        if (ShowUserMessage(7, mtConfirmation, {mbYes, mbNo}) == mrYes)
            Logik().Abbrechen();
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case VuDownloadFlow::ChooseBlocks:
        SetStufe(VuDownloadFlow::ReadyForOverview);
        break;
    case VuDownloadFlow::Loading:
        SetStufe(VuDownloadFlow::ChooseBlocks);
        break;
    default:
        break;
    }
}

// Asks the flow again after a successful archiving; otherwise the button stays enabled for another
// try.
void TfoImportFE::bbArchivierungClick()
{
    if (archive())
        bbArchivierung->setEnabled(Logik().ArchivierungErlaubt());
}

/*
 * Reads GPS positions from a data logger or an NMEA file into m_daten, loads them into the map,
 * and stores them through storeNmea when the user saves. Data moves one way: bbEinlesenClick fills
 * m_daten and the map, then bbSpeichernClick or bbVerwerfenClick ends the cycle, and reset()
 * brings the window back to step 0. Between reading and that end m_datenGelesen is true, which
 * makes closing ask first. Progress from the device, the file reader and the map meets in
 * fortschritt(), which scales it by m_phase and m_phasen. A timer keeps the list of connected
 * loggers current alongside this.
 */
#include "fo_ImportNMEA.h"

#include "HvbMain.h"
#include "NMEAList.h"
#include "filedialogs.h"
#include "fo_GeraeteUebersicht.h"
#include "fo_ZuweisungsUebersicht.h"
#include "main_connection.h"
#include "tu_Geraete.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "upGPSData.h"
#include "upHvbMap.h"
#include "upImportNMEA.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The German text, decoded as UTF-8 so that umlauts survive, is itself what gets handed to
// TranslateText.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Default port source of the window. The entries are copied by value because the detector is
// destroyed when the function returns.
std::vector<TComPortInfos> SystemPorts()
{
    TDetectComPorts ports;
    ports.Refresh();
    std::vector<TComPortInfos> liste;
    for (int i = 0; i < ports.PortCount(); ++i)
        liste.push_back(*ports.PortByIndex(i));
    return liste;
}

/** Roles of a logger row beside its text. */
enum : int { RolleProtocol = Qt::UserRole + 1, RolleComPort, RolleDeviceType };

QString Zeitpunkt(TDateTime utc)
{
    return DatumZeitToStr(UTCToLocalTime(utc));
}

} // namespace

// Builds the widgets first, then wires signals, and calls reset() last, since reset() writes to
// the labels and the progress bar. A caller may pass its own port source; an empty one falls back
// to SystemPorts.
TfoImportNMEA::TfoImportNMEA(const WindowSession &session, QWidget *parent,
                             THvbConnection *connection, TPortQuelle ports)
    : TfoTelematikBase(session, parent), m_connection(ConnectionOrMain(connection)),
      m_ports(ports ? std::move(ports) : TPortQuelle(SystemPorts)),
      m_gps(std::make_unique<TGPSData>())
{
    setObjectName(QStringLiteral("foImportNMEA"));
    setWindowTitle(Tr("DRO|VANA Import von GPS-Daten [07100]"));
    CaptionStart = windowTitle();
    auto *spalte = new QVBoxLayout(paControl);
    auto *gbStatus = new QGroupBox(Tr(" Status "), paControl);
    auto *status = new QFormLayout(gbStatus);
    const auto label = [gbStatus](const char *name, const QString &text = QString()) {
        auto *l = new QLabel(text, gbStatus);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    laSchritt_ = label("laSchritt_");
    laSchritt = label("laSchritt");
    laIdent = label("laIdent");
    laStartTime = label("laStartTime");
    laEndTime = label("laEndTime");
    status->addRow(laSchritt_, laSchritt);
    status->addRow(label("laIdent_", Tr("Identifikation:")), laIdent);
    status->addRow(label("laStartTime_", Tr("Start der Daten:")), laStartTime);
    status->addRow(label("laEndTime_", Tr("Ende der Daten:")), laEndTime);
    ProgressBar = new QProgressBar(gbStatus);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    // One unit of the bar is a tenth of a percent, so 75.0 % is the value 750.
    ProgressBar->setRange(0, 1000);
    ProgressBar->setTextVisible(true);
    status->addRow(ProgressBar);
    spalte->addWidget(gbStatus);

    auto *gbImport = new QGroupBox(Tr(" Daten-Quelle "), paControl);
    auto *quelle = new QVBoxLayout(gbImport);
    rbDataLoggerImport = new QRadioButton(Tr("Lesen vom Daten-Logger (GPS)"), gbImport);
    rbDataLoggerImport->setObjectName(QStringLiteral("rbDataLoggerImport"));
    rbDataLoggerImport->setChecked(true);
    cbDataLogger = new QComboBox(gbImport);
    cbDataLogger->setObjectName(QStringLiteral("cbDataLogger"));
    cbDataLogger->setEnabled(false);
    rbFileImport = new QRadioButton(Tr("Datei-Import (NMEA-Format)"), gbImport);
    rbFileImport->setObjectName(QStringLiteral("rbFileImport"));
    deFileImport = new QLineEdit(gbImport);
    deFileImport->setObjectName(QStringLiteral("deFileImport"));
    bbDatei = new QPushButton(QStringLiteral("..."), gbImport);
    bbDatei->setObjectName(QStringLiteral("bbDatei"));
    rbServerImport = new QRadioButton(Tr("Import vom Daten-Server"), gbImport);
    rbServerImport->setObjectName(QStringLiteral("rbServerImport"));
    rbServerImport->setEnabled(false);
    edServerImport = new QLineEdit(gbImport);
    edServerImport->setObjectName(QStringLiteral("edServerImport"));
    edServerImport->setEnabled(false);
    auto *datei = new QHBoxLayout;
    datei->addWidget(deFileImport, 1);
    datei->addWidget(bbDatei);
    quelle->addWidget(rbDataLoggerImport);
    quelle->addWidget(cbDataLogger);
    quelle->addWidget(rbFileImport);
    quelle->addLayout(datei);
    quelle->addWidget(rbServerImport);
    quelle->addWidget(edServerImport);
    spalte->addWidget(gbImport);

    auto *gbOptionen = new QWidget(paControl);
    gbOptionen->setObjectName(QStringLiteral("gbOptionen"));
    auto *optionen = new QVBoxLayout(gbOptionen);
    cbShowTracks = new QCheckBox(Tr("Routen in die Karte einzeichnen"), gbOptionen);
    cbShowTracks->setObjectName(QStringLiteral("cbShowTracks"));
    cbShowTracks->setChecked(true);
    cbAutoSave = new QCheckBox(Tr("gelesene Daten automatisch speichern "), gbOptionen);
    cbAutoSave->setObjectName(QStringLiteral("cbAutoSave"));
    optionen->addWidget(cbShowTracks);
    optionen->addWidget(cbAutoSave);
    spalte->addStretch(1);
    spalte->addWidget(gbOptionen);
    // These two hidden boxes hold the map centre so that KeepPerUser can treat it like an ordinary
    // input. Range and decimals must be set: with Qt's defaults of 0 to 99.99 and two decimals, a
    // negative longitude would become 0 and 50.048123 would become 50.05.
    fkeLatitude = new QDoubleSpinBox(paControl);
    fkeLatitude->setObjectName(QStringLiteral("fkeLatitude"));
    fkeLongitude = new QDoubleSpinBox(paControl);
    fkeLongitude->setObjectName(QStringLiteral("fkeLongitude"));
    for (QDoubleSpinBox *e : {fkeLatitude, fkeLongitude}) {
        e->setRange(-180, 180);
        e->setDecimals(6);
        e->setVisible(false);
    }

    auto *knoepfe = new QHBoxLayout;
    bbEinlesen = new QPushButton(Tr("D&aten einlesen"), paControl);
    bbEinlesen->setObjectName(QStringLiteral("bbEinlesen"));
    bbSpeichern = new QPushButton(Tr("Daten s&peichern"), paControl);
    bbSpeichern->setObjectName(QStringLiteral("bbSpeichern"));
    bbVerwerfen = new QPushButton(Tr("Daten &verwerfen"), paControl);
    bbVerwerfen->setObjectName(QStringLiteral("bbVerwerfen"));
    MarkCancelButton(bbVerwerfen);
    knoepfe->addWidget(bbEinlesen);
    knoepfe->addWidget(bbSpeichern);
    knoepfe->addWidget(bbVerwerfen);
    spalte->addLayout(knoepfe);
    // Reading stays locked until OnMapInit fires, because the positions are loaded into the map.
    bbEinlesen->setEnabled(false);
    bbSpeichern->setEnabled(false);
    bbVerwerfen->setEnabled(false);

    connect(bbEinlesen, &QPushButton::clicked, this, [this] { bbEinlesenClick(); });
    connect(bbSpeichern, &QPushButton::clicked, this, [this] { bbSpeichernClick(); });
    connect(bbVerwerfen, &QPushButton::clicked, this, [this] { bbVerwerfenClick(); });
    // Switching the source fires toggled on the button left as well as on the one chosen, so
    // rbImportClick runs twice. It just derives states from the current selection, so the repeat
    // changes nothing.
    for (QRadioButton *r : {rbDataLoggerImport, rbFileImport, rbServerImport})
        connect(r, &QRadioButton::toggled, this, [this] { rbImportClick(); });
    connect(bbDatei, &QPushButton::clicked, this, [this] {
        const QString titel = Tr("GPS-Datei auswählen ...");
        // The title is the key for the top-most bookkeeping, so adding and removing must use the
        // same string, and both happen on cancel as well.
        AddTopMostWindow(titel, QString());
        SetTopMostWatch(true);
        const QString f = ChooseOpenFileName(this, titel, deFileImport->text(),
                                             Tr("NMEA-Dateien (*.nmea)") + QStringLiteral(";;") +
                                                 Tr("Alle Dateien (*.*)"));
        SetTopMostWatch(false);
        RemoveTopMostWindow(titel, QString());
        if (!f.isEmpty())
            deFileImport->setText(f);
    });
    // Loggers come and go with their USB cable: the list is looked at again every second.
    tiGpsUpdate = new QTimer(this);
    tiGpsUpdate->setInterval(1000);
    connect(tiGpsUpdate, &QTimer::timeout, this, [this] { tiGpsUpdateTimer(); });
    // The null sender tells fortschritt() that the report comes from a running operation and not
    // from this window, which lets it pick up the device's identification.
    m_gps->SetProgress([this](TGPSData *, double v) { fortschritt(nullptr, v, false); });
    OnMapInit = [this](TfoTelematikBase *) { bbEinlesen->setEnabled(true); };

    // The source, the file, the options and the map's centre are kept per user.
    KeepPerUser({rbDataLoggerImport, rbFileImport, rbServerImport, deFileImport, cbShowTracks,
                 cbAutoSave, fkeLatitude, fkeLongitude});
    reset();
    // Called directly so that loggers already plugged in are listed at once instead of after the
    // first second. rbImportClick follows because toggled is not emitted when the selection did
    // not change.
    tiGpsUpdateTimer();
    rbImportClick();
    tiGpsUpdate->start();
    resize(900, 600);
}

TfoImportNMEA::~TfoImportNMEA() = default;

void TfoImportNMEA::showEvent(QShowEvent *event)
{
    TfoTelematikBase::showEvent(event);
    const double lat = fkeLatitude->value();
    const double lon = fkeLongitude->value();
    // Exactly 0/0 counts as "no centre stored yet" and leads to the built-in start position.
    SetStartCenter(lat == 0 && lon == 0 ? TGeoPoint{50.048, 8.7962} : TGeoPoint{lat, lon});
}

void TfoImportNMEA::closeEvent(QCloseEvent *event)
{
    // Declining leaves the window fully alive, with the timer still running and the data kept, so
    // this question has to come before any of the shutdown steps.
    if (m_datenGelesen && ShowUserMessage(MessageText(8), mtConfirmation, {mbYes, mbNo}) != mrYes) {
        event->ignore();
        return;
    }
    // The centre goes into the hidden boxes before the base class handles the close. Without a map
    // the earlier values remain.
    if (Map()) {
        const TGeoPoint c = Map()->GetCenter();
        fkeLatitude->setValue(c.Lat);
        fkeLongitude->setValue(c.Lon);
    }
    tiGpsUpdate->stop();
    TfoTelematikBase::closeEvent(event);
}

void TfoImportNMEA::rbImportClick()
{
    deFileImport->setEnabled(rbFileImport->isChecked());
    bbDatei->setEnabled(rbFileImport->isChecked());
    edServerImport->setEnabled(rbServerImport->isChecked());
    cbDataLogger->setEnabled(false);
}

// Rebuilds the logger list when the connected ports differ from the listed ones, and otherwise
// leaves the combo box alone. The selection is remembered by port name, because row numbers change
// with a rebuild.
void TfoImportNMEA::tiGpsUpdateTimer()
{
    const QString gewaehlt = cbDataLogger->currentData(RolleComPort).toString();
    std::vector<std::pair<QString, int>> gefunden; // port, logger index
    for (const TComPortInfos &p : m_ports()) {
        if (!p.IsPresent())
            continue;
        // The higher table index is tried first, and the break gives each port at most one row
        // even if both entries match.
        for (int i = 2; i >= 1; --i)
            if (p.HasVidPid(GpsLogger[i].VendorID, GpsLogger[i].ProductID)) {
                gefunden.emplace_back(p.PortName, i);
                break;
            }
    }
    // The count alone is not enough: if COM3 goes and COM4 arrives, both counts are 1, but COM4 is
    // not found in the list and forces the rebuild.
    bool geaendert = int(gefunden.size()) != cbDataLogger->count();
    for (const auto &[port, index] : gefunden)
        if (cbDataLogger->findData(port, RolleComPort) < 0)
            geaendert = true;
    if (geaendert) {
        cbDataLogger->clear();
        for (const auto &[port, index] : gefunden) {
            const tGpsLoggerDetailRec &l = GpsLogger[index];
            cbDataLogger->addItem(QString::fromUtf8(l.Name) + QStringLiteral(" an ") + port);
            const int zeile = cbDataLogger->count() - 1;
            cbDataLogger->setItemData(zeile, QString::fromLatin1(l.Format), RolleProtocol);
            cbDataLogger->setItemData(zeile, port, RolleComPort);
            cbDataLogger->setItemData(zeile, int(l.DeviceType), RolleDeviceType);
            // Each new row becomes current, so the last one found wins when nothing was selected
            // before.
            cbDataLogger->setCurrentIndex(zeile);
        }
    }
    // Returns to the previously chosen port, or to the first row if that port has gone.
    if (cbDataLogger->count() > 0 && !gewaehlt.isEmpty()) {
        const int i = cbDataLogger->findData(gewaehlt, RolleComPort);
        cbDataLogger->setCurrentIndex(i >= 0 ? i : 0);
    }
}

// Turns a report into an overall percentage. List reports are fractions and are multiplied by 100;
// the others already are percentages. With m_phase 1, m_phasen 2 and a list value of 0.5, the
// position is (100 + 50) / 2 = 75, so the bar is set to 750. A negative value moves the bar by its
// magnitude but shows no text.
void TfoImportNMEA::fortschritt(const QObject *sender, double wert, bool liste)
{
    // The device text becomes known while the logger is being read, so it is taken from the first
    // report that has it. Calls that pass this as sender skip this step.
    if (m_ident.isEmpty() && !liste && !sender && !m_gps->Geraetetext().isEmpty()) {
        m_ident = m_gps->Geraetetext();
        zeigeIdent();
    }
    double v = std::abs(wert);
    if (liste)
        v *= 100;
    const double position = (m_phase * 100 + v) / m_phasen;
    ProgressBar->setValue(int(std::clamp(position, 0.0, 100.0) * 10));
    ProgressBar->setFormat(wert >= 0 ? QString::asprintf("%0.1f %%", position) : QString());
    // Keeps the window painting during long work, but also lets timer ticks and clicks run in the
    // middle of it. Callers must therefore expect the logger list to change while they report
    // progress.
    QCoreApplication::processEvents();
}

// Shows the device's name from the database, or the raw identification if no name is found.
void TfoImportNMEA::zeigeIdent()
{
    if (m_ident.isEmpty()) {
        laIdent->setText(Tr("unbekannt"));
        return;
    }
    const QString name = GeraeteBezeichnung(m_connection, m_ident);
    laIdent->setText(name.isEmpty() ? m_ident : name);
}

// Appends the step to m_schritte, so that list holds the order of steps passed, including each
// return to 0.
void TfoImportNMEA::zeigeSchritt()
{
    laSchritt_->setText(ImportSchrittTitel(m_schritt));
    laSchritt->setText(ImportSchrittText(m_schritt));
    m_schritte.push_back(m_schritt);
    fortschritt(this, 0, false);
}

void TfoImportNMEA::schrittWeiter()
{
    ++m_schritt;
    // Must be cleared before zeigeSchritt() draws the bar, or the new step would start at the
    // previous step's phase.
    m_phase = 0;
    zeigeSchritt();
}

// Drops data, identification and map contents and returns to step 0. It also runs from the
// constructor, hence the check for a missing map.
void TfoImportNMEA::reset()
{
    m_daten.clear();
    laStartTime->setText(Tr("unbekannt"));
    laEndTime->setText(Tr("unbekannt"));
    m_schritt = 0;
    m_phase = 0;
    zeigeSchritt();
    m_ident.clear();
    zeigeIdent();
    // Passing this as sender matters here: with a null sender, the device text still held by m_gps
    // could refill the identification just cleared.
    fortschritt(this, 0, false);
    if (Map()) {
        Map()->Clear();
        Map()->OnProgress = nullptr;
    }
    m_datenGelesen = false;
}

// Reading and saving or discarding exclude each other, so loaded data must be dealt with before
// the next read.
void TfoImportNMEA::buttons(bool gelesen)
{
    bbEinlesen->setEnabled(!gelesen);
    bbSpeichern->setEnabled(gelesen);
    bbVerwerfen->setEnabled(gelesen);
}

// Runs the whole import. A successful read passes steps 1 (read), 2 (load and merge), 3 (evaluate)
// and 4 (done); any failure ends in reset() and step 0. The server source does not satisfy the
// start condition, so it returns without effect.
void TfoImportNMEA::bbEinlesenClick()
{
    const bool logger = rbDataLoggerImport->isChecked();
    const bool bereit =
        Map() && ((logger && cbDataLogger->currentIndex() >= 0) ||
                  (rbFileImport->isChecked() && QFileInfo(deFileImport->text()).isFile()));
    if (!bereit)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbEinlesen->setEnabled(false);
    reset();
    schrittWeiter();
    bool ok = false;
    if (logger) {
        // The selection is copied out before reading starts, so a list rebuilt by the timer during
        // progress reports cannot alter the running transfer.
        tGPSDeviceParamRec p;
        p.DeviceType = std::uint8_t(cbDataLogger->currentData(RolleDeviceType).toInt());
        p.Port = cbDataLogger->currentData(RolleComPort).toString();
        p.Format = cbDataLogger->currentData(RolleProtocol).toString();
        ok = m_gps->ReadLogger(p.Format, p.Port, TimeoutLesen, false, m_daten);
        if (ok) {
            m_typ = p.DeviceType;
            fortschritt(this, 100, false);
        } else if (!m_gps->Fehlertext().isEmpty()) {
            Debug(m_gps->Fehlertext(), 3);
        }
    } else {
        m_typ = 1;
        // Has to follow reset(), which empties m_ident. For a logger the identification arrives
        // through the progress reports instead.
        m_ident = DateiIdentifikation(deFileImport->text());
        zeigeIdent();
        ok = readNmeaFile(deFileImport->text(), m_daten,
                          [this](double v) { fortschritt(this, v, false); });
    }
    if (ok) {
        THvbMap *map = Map();
        schrittWeiter();
        // Loading fills the first half of the bar and merging the second. m_phasen goes back to 1
        // afterwards so that later steps use the full width again.
        m_phasen = 2;
        map->Positions().OnProgress = [this](TNMEAList *, double v) {
            fortschritt(nullptr, v, true);
        };
        map->LoadPositionsFromStream(m_daten, nmeaTypes({NmeaSentence::Rmc, NmeaSentence::Gga}),
                                     false);
        m_phase = 1;
        map->MergeFixes(1, 2);
        m_phasen = 1;
        map->Positions().OnProgress = nullptr;
        const std::vector<int> &ungueltig = map->Positions().RejectedLines();
        if (!ungueltig.empty())
            Debug(QStringLiteral("Ungültige Zeilen in %1: %2")
                      .arg(deFileImport->text())
                      .arg(ungueltig.size()),
                  3);
        schrittWeiter();
        ok = map->PositionCount() > 0;
        // A file without a single position (garbage) says which lines were no sentence.
        if (!ok && !logger && !ungueltig.empty())
            ShowUserMessage(UngueltigeZeilenMeldung(deFileImport->text(), ungueltig), mtError,
                            {mbOK});
        if (ok) {
            // First() and Last() are read below only because at least one position is known to
            // exist.
            m_datenGelesen = true;
            laStartTime->setText(Zeitpunkt(map->Positions().First().Time));
            laEndTime->setText(Zeitpunkt(map->Positions().Last().Time));
            map->OnProgress = [this](THvbMap *, double v) { fortschritt(nullptr, v, false); };
            if (cbShowTracks->isChecked()) {
                map->BuildTracks();
                map->ShowAllPositions();
                map->DrawTracks(0.75);
            }
            schrittWeiter();
        }
    }
    // Clears whatever a failed run has left in m_daten and on the map, so nothing partial can be
    // saved.
    if (!ok)
        reset();
    bbEinlesen->setEnabled(true);
    buttons(ok);
    QApplication::restoreOverrideCursor();
    // Saving starts after the wait cursor is restored and the buttons are set, so if storing does
    // not succeed, the user can still save again or discard.
    if (ok && cbAutoSave->isChecked())
        bbSpeichernClick();
}

// Hands the data to storeNmea together with callbacks for messages, for creating a device and for
// creating an assignment, so that storing can ask the user along the way.
void TfoImportNMEA::bbSpeichernClick()
{
    TImportNMEADialoge d;
    d.Meldung = [](const QString &text, int art) { ShowUserMessage(text, art, {mbOK}); };
    d.NeuesGeraet = [this](const QString &ident, int typIndex) {
        TfoEditGeraet e(session(), this, m_connection);
        TRecGeraete preset;
        preset.Identifikation = ident;
        // The clamp keeps the index inside the table: -1 picks the first entry, and one past the
        // end picks the last.
        preset.Typ = Geraetetypen[std::clamp(typIndex, 0, int(std::size(Geraetetypen)) - 1)].Typ;
        e.SetPreset(preset);
        e.SetModus(smNew);
        // Counts as done only if the dialog was confirmed and a record was really written.
        return e.Execute(0) == 1 && e.Gespeichert;
    };
    d.NeueZuweisung = [this](int geraet) {
        TfoEditZuweisung e(session(), this, m_connection);
        TRecZuweisungen preset;
        preset.ID_Geraet = geraet;
        e.SetPreset(preset);
        e.SetModus(smNew);
        return e.Execute(0) == 1 && e.Gespeichert;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int neu =
        storeNmea(m_connection, Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer, m_ident,
                  m_typ, m_daten, d, [this](double v) { fortschritt(this, v, false); });
    QApplication::restoreOverrideCursor();
    // A negative result leaves data, map and buttons untouched, so saving can be tried again. Zero
    // goes on like any other success.
    if (neu < 0)
        return;
    // Only a logger is erased; a file source never is.
    if (rbDataLoggerImport->isChecked() && rbDataLoggerImport->isEnabled() && Map() &&
        Map()->PositionCount() > 0 && cbDataLogger->currentIndex() >= 0) {
        // Erasing follows a successful store, so the logger's contents are still there if storing
        // fails. It also precedes reset(), which clears the map whose position count is tested
        // above.
        schrittWeiter();
        m_gps->EraseLogger(cbDataLogger->currentData(RolleProtocol).toString(),
                           cbDataLogger->currentData(RolleComPort).toString(), TimeoutLoeschen);
    }
    buttons(false);
    reset();
}

// Drops the data without asking. The logger is not erased, so the same data can be read again.
void TfoImportNMEA::bbVerwerfenClick()
{
    buttons(false);
    reset();
}

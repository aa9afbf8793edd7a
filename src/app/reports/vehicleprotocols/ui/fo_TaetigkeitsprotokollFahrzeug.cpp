/*
 * Reads the activity periods of the selected vehicles into a VehicleActivityProtocol, shows them
 * as grid rows and lets the user print, export or correct them. A reading goes through
 * bbAuswahlClick: first CheckPlausibilitaet, then LeseDaten, which hands the selection to the
 * protocol and rebuilds the grid with fillGrid. The rows hold plain pointers to the protocol's
 * events, so they have to be dropped before a new reading or the end of the window frees those
 * events. Prepare can post WMAutoStart and WMAutoEdit, which preset the selection and read without
 * a click. Corrections run through one hook shared by all windows of this class.
 */
#include "fo_TaetigkeitsprotokollFahrzeug.h"

#include "HvbMain.h"
#include "ThreadProgressBar.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_Drucken.h"
#include "fo_TaetigkeitsprotokollFahrzeug_logic.h"
#include "protocol_pages.h"
#include "protocol_window_steps.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "vehicle_selection_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

#include <array>

namespace {

// Built once on the first call and kept until the program ends: the grid cells store pointers to
// these images, so a temporary array would leave them dangling.
const std::array<QImage, 5> &Bilder()
{
    static const std::array<QImage, 5> bilder = {
        Fahrerprotokoll::TaetigkeitsBild(0), Fahrerprotokoll::TaetigkeitsBild(1),
        Fahrerprotokoll::TaetigkeitsBild(2), Fahrerprotokoll::TaetigkeitsBild(3),
        Fahrerprotokoll::TaetigkeitsBild(4)};
    return bilder;
}

QDate DatumVon(TDateTime t)
{
    return DateTimeToQDateTime(t).date();
}

// Holds the one correction function for all windows. It is empty until SetKorrekturfenster is
// called, and pmEditDigitaleDatenClick tests for that before calling it.
TfoTaetigkeitsprotokollFahrzeug::Korrekturfenster &KorrekturfensterHook()
{
    static TfoTaetigkeitsprotokollFahrzeug::Korrekturfenster fenster;
    return fenster;
}

} // namespace

TfoTaetigkeitsprotokollFahrzeug::TfoTaetigkeitsprotokollFahrzeug(
    const WindowSession &session, THvbConnection *connection, QWidget *parent,
    const TRecVorgabenListenauswahl &vorgabe)
    : TfoVehicleProtocolWindow(session, connection, parent), m_vorgabe(vorgabe),
      m_protocol(std::make_unique<VehicleActivityProtocol>())
{
    setObjectName(QStringLiteral("foTaetigkeitsprotokollFahrzeug"));
    setWindowTitle(TranslateText("DRO|VANA Tätigkeitsprotokoll Fahrzeug [04050]"));
    setMinimumSize(645, 610);
    buildLayout();
    m_grid->DefaultRowHeight = 20;
    // Handles pending events whenever the run yields, so clicks and repaints can arrive in the
    // middle of a reading.
    m_protocol->Run().Yield = [] { QCoreApplication::processEvents(); };
    fillGrid();
}

TfoTaetigkeitsprotokollFahrzeug::~TfoTaetigkeitsprotokollFahrzeug()
{
    // WMAutoStart switches this flag off, so a window opened with a preset vehicle leaves the
    // user's saved list as it was.
    if (SavePropertiesAktiv)
        m_controls.Fahrzeuge->SaveSelectedIDs(*this);
    // The rows only point at the events; drop the pointers before the events go.
    m_grid->DeleteRowsFrom(0);
}

ProtocolRun &TfoTaetigkeitsprotokollFahrzeug::protocolRun() const
{
    return m_protocol->Run();
}

void TfoTaetigkeitsprotokollFahrzeug::SetKorrekturfenster(Korrekturfenster fenster)
{
    KorrekturfensterHook() = std::move(fenster);
}

void TfoTaetigkeitsprotokollFahrzeug::buildLayout()
{
    int row = 0;
    buildSelection(row);
    QGroupBox *gbAuswahl = m_pages->SelectionGroup();
    QGridLayout *g = m_pages->SelectionGrid();
    cbShowEditDDD =
        new QCheckBox(TranslateText("manuell geänderte Digitale Daten berücksichtigen"), gbAuswahl);
    cbShowEditDDD->setObjectName(QStringLiteral("cbShowEditDDD"));
    g->addWidget(cbShowEditDDD, row++, 1, 1, 2);

    QMenu *pmExport = m_pages->ContextMenu();
    pmEditDigitaleDaten = pmExport->addMenu(TranslateText("Tätigkeit editieren"));
    pmEditDigitaleDaten->setObjectName(QStringLiteral("pmEditDigitaleDaten"));
    const auto named = [](QAction *a, const char *name) {
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    pmEditNeu = named(pmEditDigitaleDaten->addAction(TranslateText("&Neu")), "pmEditNeu");
    pmEditUpdate = named(pmEditDigitaleDaten->addAction(TranslateText("&Ändern")), "pmEditUpdate");
    pmEditLoeschen =
        named(pmEditDigitaleDaten->addAction(TranslateText("&Löschen")), "pmEditLoeschen");
    // The index is the action number passed on to the correction window: 0 new, 1 change, 2
    // delete. It is captured by value, so each entry keeps its own number.
    for (int i = 0; i < 3; ++i) {
        QAction *a = i == 0 ? pmEditNeu : i == 1 ? pmEditUpdate : pmEditLoeschen;
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, i] { pmEditDigitaleDatenClick(i); });
    }
    QAction *export_ =
        named(pmExport->addAction(TranslateText("Daten exportieren")), "pmDatenexport");
    connect(export_, &QAction::triggered, this,
            &TfoTaetigkeitsprotokollFahrzeug::pmDatenexportClick);
    m_pages->MenuAboutToShow = [this] { pmExportPopup(); };
    m_pages->Read = [this] { return bbAuswahlClick(); };
    m_pages->PrintRequested = [this] { bbDruckClick(); };
    watchSelection({cbShowEditDDD});
}

bool TfoTaetigkeitsprotokollFahrzeug::MenueErlaubt() const
{
    return ExportErlaubt();
}

void TfoTaetigkeitsprotokollFahrzeug::Prepare(bool autoStart, bool editAllowed)
{
    readSettings();
    // Without the right the grid has no menu: no correction and no export.
    m_pages->EnableMenu(MenueErlaubt());
    cbShowEditDDD->setVisible(true);
    m_pages->JumpPanel()->setVisible(GetLanguageCode().isEmpty());
    fillVehicles();
    fillGrid();
    // Posted: the window first restores its saved values when shown, then the preset wins.
    if (autoStart)
        QMetaObject::invokeMethod(this, &TfoTaetigkeitsprotokollFahrzeug::WMAutoStart,
                                  Qt::QueuedConnection);
    pmEditDigitaleDaten->menuAction()->setVisible(editAllowed);
    if (editAllowed) {
        setWindowState(windowState() | Qt::WindowMaximized);
        // Posted after WMAutoStart and therefore delivered after it: with both flags set, the
        // preset vehicle and days are in the controls before the reading starts.
        QMetaObject::invokeMethod(this, &TfoTaetigkeitsprotokollFahrzeug::WMAutoEdit,
                                  Qt::QueuedConnection);
    }
}

int TfoTaetigkeitsprotokollFahrzeug::Execute(bool autoStart, bool editAllowed)
{
    Prepare(autoStart, editAllowed);
    return TfoVANCustomSub::Execute();
}

void TfoTaetigkeitsprotokollFahrzeug::WMAutoStart()
{
    // The preset must not replace the user's saved selection.
    SavePropertiesAktiv = false;
    m_controls.cbSortierung->setCurrentIndex(0);
    m_controls.Fahrzeuge->PresetVehicle(1, m_vorgabe.ID);
    m_controls.cbDatum->setChecked(true);
    m_controls.edDatumVon->setDate(DatumVon(m_vorgabe.DatumVon));
    m_controls.edDatumBis->setDate(DatumVon(m_vorgabe.DatumBis));
    updateEnabled();
}

void TfoTaetigkeitsprotokollFahrzeug::WMAutoEdit()
{
    cbShowEditDDD->setChecked(true);
    // The timer is tied to this window, so the reading is dropped if the window is destroyed
    // within the 250 ms. The call goes through bbAuswahlClick, so the plausibility check applies
    // here too.
    QTimer::singleShot(250, this, [this] { bbAuswahlClick(); });
}

void TfoTaetigkeitsprotokollFahrzeug::FormShow()
{
    TfoVehicleProtocolWindow::FormShow();
    resize(std::max(width(), 645), std::max(height(), 610));
}

VehicleActivitySelection TfoTaetigkeitsprotokollFahrzeug::Auswahl() const
{
    VehicleActivitySelection a;
    fillSelection(a);
    // isVisible is also false as long as the window itself is not shown, so the fillGrid calls in
    // the constructor and in Prepare before showing lay out the columns without corrections, even
    // if the box is ticked.
    a.Korrekturen = cbShowEditDDD->isVisible() && cbShowEditDDD->isChecked();
    return a;
}

// The conditions run from cheap to costly: corrections are looked up in the database only if the
// selection is valid, the box is not ticked and there is a connection. Answering yes ticks the
// box, so the Auswahl call in LeseDaten then includes the corrections. Answering no is not an
// error and the reading goes on without them.
bool TfoTaetigkeitsprotokollFahrzeug::CheckPlausibilitaet()
{
    const VehicleActivitySelection a = Auswahl();
    if (ShowSelectionErrors(*this, CheckVehicleActivitySelection(a, m_connection)) &&
        !cbShowEditDDD->isChecked() && m_connection &&
        HatFahrzeugKorrekturen(a, m_connection, Now()) &&
        ShowUserMessage(TranslateText("Es sind geänderte Digitale Daten im gewählten Zeitraum "
                                      "vorhanden.\\n\\nSollen diese für die Auswertung "
                                      "berücksichtigt werden ?"),
                        mtConfirmation, {mbYes, mbNo}) == mrYes)
        cbShowEditDDD->setChecked(true);
    return KeineFehler();
}

bool TfoTaetigkeitsprotokollFahrzeug::bbAuswahlClick()
{
    if (!CheckPlausibilitaet())
        return false;
    return LeseDaten();
}

void TfoTaetigkeitsprotokollFahrzeug::fillGrid()
{
    const VehicleActivitySelection a = Auswahl();
    const auto spalten = VehicleActivityColumns(a.OptionMatchcode, a.Korrekturen);
    const std::size_t zeilen = m_protocol->Zeilen().size();
    m_grid->DeleteRowsFrom(0);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetColCount(int(spalten.size()));
    // Row 0 is the header and at least one row stays below it: 5 activities give 6 rows, none give
    // 2.
    m_grid->SetRowCount(std::max<int>(2, int(zeilen) + 1));
    const QFontMetrics fm(m_grid->Font());
    for (std::size_t c = 0; c < spalten.size(); ++c) {
        THColumnInfo *cell = m_grid->GetCell(int(c), 0);
        cell->Text = TranslateText(spalten[c].Titel);
        cell->Alignment = std::uint8_t(spalten[c].Ausrichtung);
        cell->Kind = std::uint8_t(spalten[c].Art);
        // Breite counts characters: 10 makes the column as wide as ten letters M in the grid font,
        // and 0 is passed on as width 0.
        m_grid->SetColWidths(int(c), spalten[c].Breite == 0
                                         ? 0
                                         : fm.horizontalAdvance(QString(spalten[c].Breite, 'M')));
    }
    for (std::size_t i = 0; i < zeilen; ++i) {
        const VehicleActivityRow &z = m_protocol->Zeilen()[i];
        const int row = int(i) + 1;
        for (std::size_t c = 0; c < spalten.size(); ++c) {
            THColumnInfo *cell = m_grid->GetCell(int(c), row);
            // Cells are taken by column index, so each row must hold its texts in the order of
            // VehicleActivityColumns and have at least as many of them.
            cell->Text = z.Zellen[c];
            cell->Alignment = std::uint8_t(spalten[c].Ausrichtung);
            cell->Kind = std::uint8_t(spalten[c].Art);
            cell->Color = c < 3 && z.Silber ? QColor(192, 192, 192) : QColor(Qt::white);
        }
        THColumnInfo *bild = m_grid->GetCell(5, row);
        // Clamped because the array has five images: a Bild of -1 takes image 0, a 7 takes image
        // 4.
        bild->Graphic = &Bilder()[std::size_t(std::clamp(z.Bild, 0, 4))];
        bild->PictureAlignment = 2;
        // The pointer links the row to its event; pmExportPopup and pmEditDigitaleDatenClick get
        // the event back through it.
        m_grid->SetRowObject(row, z.Ereignis);
        // A wrapped remark makes the row as many default heights high as it has lines.
        m_grid->SetRowHeights(row, z.Zeilen >= 2 ? z.Zeilen * m_grid->DefaultRowHeight : 0);
    }
}

bool TfoTaetigkeitsprotokollFahrzeug::LeseDaten()
{
    // An unchanged selection is not read again. The result page comes to the front only if it has
    // rows, and the call still counts as successful.
    if (!m_protocol->Run().NeedsReading()) {
        if (!m_protocol->Zeilen().empty())
            m_pages->Tabs()->setCurrentIndex(1);
        return true;
    }
    // A named local, so it lasts until the function returns or an exception leaves it.
    const ProtocolPages::Run run(*m_pages, TranslateText("Alle Fahrzeuge"), 1);
    ShowSelectedRecords(*this, 0);
    // The rows drop their events before the next reading frees them.
    m_grid->DeleteRowsFrom(0);
    m_grid->SetRowCount(2);
    m_protocol->SetSelection(Auswahl());
    // The filter works on its own copy of the access list, taken anew for each reading.
    m_protocol->ReplaceACL = [filter = AccessList](const QString &sql) {
        return filter.Vehicles(sql);
    };
    startAnimation();
    try {
        // The animation has to end on both ways out; an exception is passed on to the caller once
        // it has stopped.
        m_protocol->LeseDaten(m_connection);
    } catch (...) {
        stoppeAnimation();
        throw;
    }
    stoppeAnimation();
    ShowSelectedRecords(*this, m_protocol->RecordTotal());
    fillGrid();
    m_grid->Repaint();
    m_pages->Progress()->setRange(0, 100);
    // A cancelled run resets the bar to empty, a completed one fills it. The rows read so far are
    // shown in either case.
    m_pages->Progress()->setValue(m_protocol->Run().Cancelled() ? 0 : 100);
    FinishVehicleProtocolRun(*this, *m_pages, m_protocol->Run(), int(m_protocol->Zeilen().size()),
                             m_protocol->Sprungliste());
    return true;
}

void TfoTaetigkeitsprotokollFahrzeug::startAnimation()
{
    // Ends a running animation first, so that m_animation never loses track of one still drawing
    // on the bar. With 250 steps of 30 ms the segment needs 7.5 seconds for the width of the bar.
    stoppeAnimation();
    // A navy segment of 10 % of the bar over white, moving 1/250 of the width every 30 ms.
    m_animation = new TAnimationThread(m_pages->Progress(),
                                       m_pages->Progress()->rect().adjusted(1, 1, -1, -1),
                                       QColor(255, 255, 255), QColor(0, 0, 128), 250, 30, 10);
    ++m_animationen;
}

void TfoTaetigkeitsprotokollFahrzeug::stoppeAnimation()
{
    // The QPointer turns null by itself if the animation object has already been deleted, so
    // Terminate is not called on a dead object. Calling this without an animation does nothing.
    if (m_animation)
        m_animation->Terminate();
    m_animation = nullptr;
}

TAnimationThread *TfoTaetigkeitsprotokollFahrzeug::Animation() const
{
    return m_animation.data();
}

void TfoTaetigkeitsprotokollFahrzeug::bbDruckClick()
{
    VehicleActivityProtocol::PrintTexts texte;
    fillPrintTexts(texte);
    printGrid(*this, m_grid.get(), m_protocol->GetAuswahl(texte, printCaptions()),
              m_zeitdarstellung, DruckTyp::VehicleActivityProtocol);
}

void TfoTaetigkeitsprotokollFahrzeug::pmDatenexportClick()
{
    exportGrid(QStringLiteral("TaetigkeitsprotokollFahrzeug"));
}

void TfoTaetigkeitsprotokollFahrzeug::pmExportPopup()
{
    const int row = m_grid->Row();
    const auto *e = row > 0 ? m_grid->RowObject<const TObjUniEreignis>(row) : nullptr;
    // Corrections are offered for Herkunft 5 to 8 and 12; an event with 4 or 9, the header row or
    // a row without an event disables the submenu.
    const bool digital = e && ((e->Herkunft >= 5 && e->Herkunft <= 8) || e->Herkunft == 12);
    pmEditDigitaleDaten->setEnabled(digital);
    bool korrektur = false;
    if (digital && m_connection) {
        const bool lokal = m_zeitdarstellung == 1;
        // The events carry display time, which is local when m_zeitdarstellung is 1, while the
        // correction key is built in UTC.
        const auto utc = [lokal](TDateTime t) { return lokal ? LocalTimeToUTC(t) : t; };
        TRecEditDigitaleDaten key;
        key.Mandant = Mandant ? Mandant->Rec.Mandant : 1;
        key.Satzart = 2;
        key.ID_Karte = -1;
        key.ID_Fahrzeug = e->ID;
        key.Datum = e->Datum;
        key.Beginn = utc(e->Beginn);
        key.Ende = utc(e->Ende);
        key.TypBeginn = utc(e->TypBeginn);
        key.TypEnde = utc(e->TypEnde);
        tuEditDigitaleDaten korrekturen(m_connection);
        // A LfdNr of 0 or less searches with FindKorrektur, a positive one counts with
        // ZaehleKorrekturen; a result above 0 means that a correction exists.
        korrektur = (e->LfdNr <= 0 ? korrekturen.FindKorrektur(key)
                                   : korrekturen.ZaehleKorrekturen(key)) > 0;
    }
    // New and change exclude each other, so just one of them is visible. Delete stays visible but
    // is greyed out without a correction.
    pmEditNeu->setVisible(!korrektur);
    pmEditUpdate->setVisible(korrektur);
    pmEditNeu->setEnabled(true);
    pmEditUpdate->setEnabled(true);
    pmEditLoeschen->setEnabled(korrektur);
}

void TfoTaetigkeitsprotokollFahrzeug::pmEditDigitaleDatenClick(int tag)
{
    // The top row of the selection is corrected; the selection is restored afterwards.
    const int row = m_grid->Row();
    auto *e = row > 0 ? m_grid->RowObject<TObjUniEreignis>(row) : nullptr;
    if (!e || !MenueErlaubt() || !KorrekturfensterHook())
        return;
    // The correction window works on a copy. The event behind the row changes only through
    // AssignRec below, so result 0 leaves it untouched.
    TRecUniEreignis neu = *e;
    const int ergebnis =
        KorrekturfensterHook()(m_connection, *this, neu, 2, tag, m_zeitdarstellung == 1);
    // Without the box ticked the grid shows uncorrected data, so it stays as it is whatever was
    // stored.
    if (!cbShowEditDDD->isChecked())
        return;
    if (ergebnis == 1) {
        // The row shows the corrected activity in place.
        const int art = neu.TypEdit;
        // Other values keep the picture the row already has.
        if (art >= 0 && art <= 4) {
            THColumnInfo *bild = m_grid->GetCell(5, row);
            bild->Graphic = &Bilder()[std::size_t(art)];
            bild->PictureAlignment = 2;
        }
        m_grid->GetCell(6, row)->Text = neu.TypText;
        int zeilen = 1;
        const QString bemerkung = VehicleActivityBemerkung(neu, &zeilen);
        m_grid->GetCell(18, row)->Text = bemerkung;
        m_grid->SetRowHeights(row, zeilen >= 2 ? zeilen * m_grid->DefaultRowHeight : 0);
        // Set before AssignRec, so that the event holds the same remark as the grid.
        neu.Bemerkung = bemerkung;
        e->AssignRec(neu);
        m_grid->Repaint();
    } else if (ergebnis == 2) {
        // The selection itself is unchanged, so without this mark LeseDaten would return early
        // with the old rows. The reading frees the old events: e must not be used after it.
        m_protocol->Run().MarkChanged();
        LeseDaten();
        // The grid may be shorter now: row 9 of a grid that has 8 rows left becomes row 7, the
        // last one.
        const int ziel = std::min(row, m_grid->RowCount() - 1);
        m_grid->SetRow(ziel);
        m_pages->GridView()->selectRow(ziel);
    }
}

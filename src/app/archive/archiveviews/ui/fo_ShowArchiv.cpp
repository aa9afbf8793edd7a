/*
 * Shows the archived days of one record as a calendar grid, with a period to choose, a legend, a
 * details area and a day menu. The record is set first through SetAnzeigedaten; SetDatum or
 * Aktualisieren then runs the window, and FormShow settles the period and queues the first load.
 * DatenAnzeigen rebuilds the calendar from the two date fields, lets a local loader fill it and
 * tells the table model to read it anew. Details, menu and paging then read their days from that
 * same calendar, so its row and column numbers are the common key between them.
 */
#include "fo_ShowArchiv.h"

#include "fo_SchaublattDetailansicht.h"
#include "fo_SchaublattDetailansicht_logic.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "archive_day_actions.h"
#include "archive_legend.h"
#include "archivtaggrid.h"
#include "fo_ShowArchiv_logic.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

using namespace ArchivAnzeige;

// Builds the controls once and loads no data. The calendar exists before the body runs because the
// table model created here is given a plain pointer to it.
TfoShowArchiv::TfoShowArchiv(const WindowSession &session, QWidget *parent,
                             THvbConnection *connection, ArchiveViewInputs inputs)
    : ArchiveDayWindow(session, parent, connection, std::move(inputs)),
      m_kalender(std::make_unique<TArchivKalender>())
{
    setObjectName(QStringLiteral("foShowArchiv"));
    setWindowTitle(QStringLiteral("DRO|VANA Anzeige archivierter Daten [04021]"));
    auto *haupt = paDaten->layout() ? qobject_cast<QVBoxLayout *>(paDaten->layout()) : nullptr;
    // An existing box layout of paDaten is extended; a new one is made only if there is none of
    // that kind.
    if (!haupt)
        haupt = new QVBoxLayout(paDaten);

    auto *kopf = new QHBoxLayout;
    paBereich = new QLabel(paDaten);
    paBereich->setObjectName(QStringLiteral("paBereich"));
    paBereich->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QFont fett = paBereich->font();
    fett.setBold(true);
    paBereich->setFont(fett);
    kopf->addWidget(paBereich);
    laInfo1Caption = new QLabel(paDaten);
    laInfo1Caption->setObjectName(QStringLiteral("laInfo1Caption"));
    laInfo1Text = new QLabel(paDaten);
    laInfo1Text->setObjectName(QStringLiteral("laInfo1Text"));
    laInfo2Caption = new QLabel(paDaten);
    laInfo2Caption->setObjectName(QStringLiteral("laInfo2Caption"));
    laInfo2Text = new QLabel(paDaten);
    laInfo2Text->setObjectName(QStringLiteral("laInfo2Text"));
    for (QLabel *l : {laInfo1Caption, laInfo1Text, laInfo2Caption, laInfo2Text})
        kopf->addWidget(l);
    kopf->addStretch(1);
    auto *laVon = new QLabel(TranslateText(QStringLiteral("Zeitraum von")), paDaten);
    edDatumVon = new TDatumEdit(paDaten);
    edDatumVon->setObjectName(QStringLiteral("edDatumVon"));
    auto *laBis = new QLabel(TranslateText(QStringLiteral("bis")), paDaten);
    edDatumBis = new TDatumEdit(paDaten);
    edDatumBis->setObjectName(QStringLiteral("edDatumBis"));
    // The period is kept per user, unless the window shows the months around one day.
    edDatumVon->SetSaveProperty(true);
    edDatumBis->SetSaveProperty(true);
    // Empty until a period is set or restored: the first show then takes the default period.
    for (TDatumEdit *e : {edDatumVon, edDatumBis}) {
        e->SetZeroEmpty(true);
        e->SetValue(0);
    }
    bbAnzeigen = new QPushButton(TranslateText(QStringLiteral("&Anzeigen")), paDaten);
    bbAnzeigen->setObjectName(QStringLiteral("bbAnzeigen"));
    for (QWidget *w :
         std::initializer_list<QWidget *>{laVon, edDatumVon, laBis, edDatumBis, bbAnzeigen})
        kopf->addWidget(w);
    haupt->addLayout(kopf);
    connect(bbAnzeigen, &QPushButton::clicked, this, &TfoShowArchiv::bbAnzeigenClick);

    // The model reads the calendar through this pointer, and later code only calls Neu on it.
    // Refill the same calendar object; putting another one into m_kalender would leave the model
    // pointing at a deleted one.
    m_model = new TArchivKalenderModel(m_kalender.get(), this);
    // The menu opens on every cell: off the days it offers what it can.
    buildDayGrid(haupt, m_model, true);

    auto *details = new QGridLayout;
    buildDetailLabels(false);
    details->addWidget(paWochentag, 0, 0);
    details->addWidget(new QLabel(TranslateText(QStringLiteral("von")), paDaten), 0, 1);
    details->addWidget(paBeginn, 0, 2);
    details->addWidget(new QLabel(TranslateText(QStringLiteral("bis")), paDaten), 0, 3);
    details->addWidget(paEnde, 0, 4);
    details->addWidget(paHinweis, 1, 0, 1, 5);
    details->addWidget(new QLabel(TranslateText(QStringLiteral("Archivdatei(en)")), paDaten), 0, 5);
    details->addWidget(laArchivdateien, 1, 5, 2, 1);
    haupt->addLayout(details);
    buildLegend(paDaten);

    buildDayMenu();

    // The panels are sized only if there are at least three, since indexes 1 and 2 are used.
    if (StatusPanels().size() > 2) {
        StatusPanels()[1]->setFixedWidth(160);
        StatusPanels()[2]->setFixedWidth(60);
    }
    resize(1000, 650);
}

TfoShowArchiv::~TfoShowArchiv() = default;

// Takes the common legend and adds two pictures drawn here, so that their patterns come from the
// same drawDay routine as ArchivTagGrid.
void TfoShowArchiv::buildLegend(QWidget *parent)
{
    const ArchivLegende eintraege = BaueArchivLegende(
        parent, QStringLiteral("! = Kalibrierung bald fällig"), ArchivLegendenArt::Gefuellt);
    QGridLayout *legende = eintraege.Raster;
    takeLegend(eintraege);
    // The two pictures: the GPS and D8 patterns on white, the edit mark on yellow.
    const auto bild = [&](const char *name, const QString &text, QColor grund, bool gps, bool d8,
                          bool edit) {
        // The picture is 140 pixels wide. With two patterns it splits at 70: pattern at 0 to 16
        // and text from 18 on the left, pattern at 70 to 86 and text from 88 on the right. With
        // the edit mark alone, one text runs from 24 to the right edge.
        QImage img(140, Zeilenhoehe, QImage::Format_RGB32);
        img.fill(grund);
        QPainter p(&img);
        if (gps || d8) {
            // Each of the two calls passes only one of the flags, so the left sample shows the GPS
            // pattern alone and the right one the D8 pattern alone.
            ArchivTagGrid::drawDay(&p, QRect(0, 0, 16, Zeilenhoehe), false, gps, false, false,
                                   Zeilenhoehe);
            ArchivTagGrid::drawDay(&p, QRect(70, 0, 16, Zeilenhoehe), false, false, d8, false,
                                   Zeilenhoehe);
        } else {
            ArchivTagGrid::drawDay(&p, QRect(0, 0, Zeilenhoehe, Zeilenhoehe), false, false, false,
                                   edit, Zeilenhoehe);
        }
        p.setPen(Qt::black);
        if (gps || d8) {
            // The caller joins both captions with a semicolon, which must therefore not occur in
            // the translated word itself. value() gives an empty text if a part is missing.
            const QStringList teile = text.split(QLatin1Char(';'));
            p.drawText(QRect(18, 0, 52, Zeilenhoehe), Qt::AlignVCenter, teile.value(0));
            p.drawText(QRect(88, 0, 52, Zeilenhoehe), Qt::AlignVCenter, teile.value(1));
        } else {
            p.drawText(QRect(24, 0, 116, Zeilenhoehe), Qt::AlignVCenter, text);
        }
        p.end();
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->setPixmap(QPixmap::fromImage(img));
        l->setToolTip(text);
        return l;
    };
    const QString daten = TranslateText(QStringLiteral("Daten"));
    auto *gpsBild =
        bild("im_GPS_D8_Daten",
             QStringLiteral("GPS-") + daten + QLatin1Char(';') + QStringLiteral("D8-") + daten,
             Qt::white, true, true, false);
    auto *editBild = bild("imEditDDD", TranslateText(QStringLiteral("Edit C/FE-Datei")),
                          QColor(0xFF, 0xFF, 0x00), false, false, true);
    legende->addWidget(gpsBild, 1, 5);
    legende->addWidget(editBild, 0, 6);
    qobject_cast<QVBoxLayout *>(paDaten->layout())->addLayout(legende);
    // Hidden until SetAnzeigedaten knows whether the record is a vehicle.
    for (QWidget *w : m_fahrzeugLegende)
        w->hide();
    // Appears only after a load in which the loader reports SDateienGefunden.
    paFE_SDateien->hide();
}

// Takes over the record to show and adapts heading, legend and menu to it. It reads nothing from
// the archive; the grid changes only with the next load.
void TfoShowArchiv::SetAnzeigedaten(const TRecAnzeigedaten &daten)
{
    m_daten = daten;
    // An upper bound below the lower one is raised to it, so the range is never reversed: 5 to 0
    // becomes 5 to 5.
    if (m_daten.BisSatzart < m_daten.VonSatzart)
        m_daten.BisSatzart = m_daten.VonSatzart;
    const ShowArchiv::TKopf kopf = ShowArchiv::Kopf(m_daten);
    paBereich->setText(kopf.Bereich);
    laInfo1Caption->setText(kopf.Info1Caption);
    laInfo1Text->setText(kopf.Info1Text);
    laInfo2Caption->setText(kopf.Info2Caption);
    laInfo2Text->setText(kopf.Info2Text);
    const bool fahrzeug = m_daten.IstFahrzeug();
    showLegendFor(fahrzeug);
    m_menue->Sichtbarkeit(fahrzeug, RecBenutzer.Stufe >= 5000, Recht(RechtProtokoll));
}

// Only fills the date fields, without a check. The calendar follows when FormShow or DatenAnzeigen
// builds it from them.
void TfoShowArchiv::SetPeriode(double von, double bis)
{
    edDatumVon->SetValue(von);
    edDatumBis->SetValue(bis);
}

// Opens the window on the months around one day and returns the result of Execute. Loading and
// saving of properties are switched off before Aktualisieren, so that this temporary period is
// neither replaced by the user's stored one nor stored in its place.
int TfoShowArchiv::SetDatum(double datum)
{
    double von = 0, bis = 0;
    ShowArchiv::PeriodeUm(datum, von, bis);
    SetPeriode(von, bis);
    m_periodeFest = true;
    LoadPropertiesAktiv = false;
    SavePropertiesAktiv = false;
    return Aktualisieren();
}

bool TfoShowArchiv::isVehicle() const
{
    return m_daten.IstFahrzeug();
}

// Describes the grid's current cell for the day actions. A date of 0 or less means that the cell
// is no day, and the cell argument then stays untouched. A day without archive data still returns
// true, with a null Tag. Tag is a plain pointer that does not keep the day object alive, so do not
// hold it across a reload.
bool TfoShowArchiv::currentDay(DayCell &cell) const
{
    const QModelIndex i = sgArchiv->currentIndex();
    const double datum = i.isValid() ? m_kalender->Datum(i.row(), i.column()) : 0;
    if (datum <= 0)
        return false;
    cell.ID = m_daten.ID;
    cell.Schluessel = m_daten.Schluessel;
    cell.Datum = datum;
    cell.Tag = m_kalender->Zelle(i.row(), i.column())->Tag.get();
    return true;
}

// Notes that data was changed and reloads at once with the dates in the fields, without running
// CheckPlausibilitaet first.
void TfoShowArchiv::reloadAfterChange()
{
    m_geaendert = true;
    DatenAnzeigen();
}

// Resets the state of the previous showing before Execute. The flag set first is what makes
// FormShow load; m_geaendert starts at false so that it reflects only changes made during this
// showing.
int TfoShowArchiv::Aktualisieren()
{
    m_ladenBeiAnzeige = true;
    SetStatusText(QString(), 2);
    const bool fahrzeug = m_daten.IstFahrzeug();
    m_menue->Sichtbarkeit(fahrzeug, RecBenutzer.Stufe >= 5000, Recht(RechtProtokoll));
    readSettings();
    ClearFehler();
    m_geaendert = false;
    return Execute();
}

void TfoShowArchiv::FormShow()
{
    TfoVANCustomSub::FormShow();
    m_startzeit = Now();
    m_kopien.SetBenutzer(RecBenutzer.Benutzer);
    // Values up to 1 count as empty, which includes the 0 set in the constructor.
    if (edDatumVon->Value() <= 1) {
        // No period chosen yet: the months around the record's last activity, where its data
        // lie; without one, the months around today.
        double von = 0, bis = 0;
        if (m_daten.LetzteAktivitaet > 1)
            ShowArchiv::PeriodeUm(m_daten.LetzteAktivitaet, von, bis);
        else
            ShowArchiv::StandardPeriode(Now(), von, bis);
        SetPeriode(von, bis);
    } else if (!(edDatumVon->Value() < edDatumBis->Value())) {
        // Reached when the end is empty, before the start or equal to it. The start is kept and
        // the end moves to the close of the month 24 months later.
        edDatumBis->SetValue(Monatsende(MonatVerschoben(edDatumVon->Value(), 24)));
    }
    // The empty calendar is built first so that the grid already has its rows when the window
    // appears.
    m_kalender->Aufbauen(edDatumVon->Value(), edDatumBis->Value());
    m_model->Neu();
    sgArchiv->setColumnWidth(0, 60);
    // Column 1 stays in the model with no width. Day cells therefore begin at index 2, as the
    // loops over the columns expect.
    sgArchiv->setColumnWidth(1, 0);
    for (int c = 2; c < TArchivKalender::Spalten; ++c)
        sgArchiv->setColumnWidth(c, 24);
    // The flag is cleared before the load is queued, so showing the window again without
    // Aktualisieren does not load a second time. The queued call runs once control is back in the
    // event loop, after FormShow has finished.
    if (m_ladenBeiAnzeige) {
        m_ladenBeiAnzeige = false;
        QMetaObject::invokeMethod(
            this, [this] { DatenAnzeigen(); }, Qt::QueuedConnection);
    }
}

bool TfoShowArchiv::CheckPlausibilitaet()
{
    ClearFehler();
    int feld = 0;
    const QString text = ShowArchiv::checkPeriod(edDatumVon->Value(), edDatumBis->Value(), feld);
    // Field number 0 stands for the start date, any other for the end date; the message is
    // attached to the matching control.
    if (!text.isEmpty())
        AddFehler(text, feld == 0 ? static_cast<QWidget *>(edDatumVon) : edDatumBis);
    return KeineFehler();
}

void TfoShowArchiv::bbAnzeigenClick()
{
    if (!CheckPlausibilitaet())
        return;
    DatenAnzeigen();
}

// Loads the period synchronously and returns whether that worked. Wait cursor, disabled controls
// and progress display are undone at the end, so a return added in between would leave the window
// locked and the cursor stack unbalanced.
bool TfoShowArchiv::DatenAnzeigen()
{
    const double start = Now();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w : std::initializer_list<QWidget *>{bbAnzeigen, bbClose, edDatumVon, edDatumBis})
        w->setEnabled(false);
    paStatus->show();
    pbFortschritt->show();
    SetStatusText(QString(), 2);
    // Built again here because the dates may have been edited since FormShow.
    m_kalender->Aufbauen(edDatumVon->Value(), edDatumBis->Value());
    m_kopien.SetBenutzer(RecBenutzer.Benutzer);
    TArchivKalenderParameter p;
    p.Daten = m_daten;
    // Without a tenant the number is 0 and the two lead times keep the defaults of the parameter
    // type.
    p.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    p.Lokal = m_lokal;
    p.Speichermodus = m_speichermodus;
    if (Mandant) {
        p.VorlaufKartenablauf = Mandant->Rec.VorlaufKartenablauf;
        p.VorlaufNeukalibrierung = Mandant->Rec.VorlaufNeukalibrierung;
    }
    TArchivKalenderLader lader(m_connection);
    // The loader only borrows the copies object, which belongs to the window and so outlives this
    // local loader.
    lader.Kopien = &m_kopien;
    lader.Fortschritt = progress();
    // Without a connection loadData is not called: the result is false and the calendar stays as
    // Aufbauen left it.
    const bool ok = m_connection && lader.loadData(p, *m_kalender);
    if (lader.SDateienGefunden)
        paFE_SDateien->show();
    if (!ok && !lader.Fehler.isEmpty())
        AddFehler(lader.Fehler);
    showDuration(start);
    // Needed after a failed load too, because the calendar behind the model has already been
    // rebuilt.
    m_model->Neu();
    paStatus->hide();
    pbFortschritt->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{bbAnzeigen, bbClose, edDatumVon, edDatumBis})
        w->setEnabled(true);
    edDatumVon->setFocus();
    QApplication::restoreOverrideCursor();
    return ok;
}

void TfoShowArchiv::showDetails(int zeile, int spalte)
{
    if (!m_kalender->IstTag(zeile, spalte)) {
        clearDayDetails();
        return;
    }
    const TArchivZelle *z = m_kalender->Zelle(zeile, spalte);
    // The last argument is true if the day has no archive object or its file list is empty.
    showDayDetails(z->Tag.get(), m_kalender->Datum(zeile, spalte), z->Text,
                   !z->Tag || z->Tag->Dateiliste.isEmpty());
}

// Fills the menu for any cell and returns whether it is a day. The tag is null both off the days
// and on a day without data, which is why tageszelle is passed along separately.
bool TfoShowArchiv::prepareMenu(int zeile, int spalte)
{
    const bool tageszelle = m_kalender->IstTag(zeile, spalte);
    const TObjTag *tag = tageszelle ? m_kalender->Zelle(zeile, spalte)->Tag.get() : nullptr;
    // A file shown as disc takes the day of the cell current when the entry is chosen.
    fillDayMenu(tageszelle, tag, [this] {
        const QModelIndex i = sgArchiv->currentIndex();
        return i.isValid() ? m_kalender->Datum(i.row(), i.column()) : 0;
    });
    return tageszelle;
}

// Pages from the given date along a row of the calendar; -1 means that the date has no day cell in
// the period shown.
int TfoShowArchiv::navigate(int richtung, double datum)
{
    int zeile = 0, spalte = 0;
    if (!m_kalender->ZelleVon(datum, zeile, spalte) || !m_kalender->IstTag(zeile, spalte))
        return -1;
    zeile = sgArchiv->currentIndex().isValid() ? sgArchiv->currentIndex().row() : zeile;
    // Indexed by grid column, so entries 0 and 1 stay null. A missing cell and a day without data
    // both appear as null to navigateRow, which turns a column back into a date through the
    // callback.
    std::vector<const TObjTag *> tage(TArchivKalender::Spalten, nullptr);
    for (int c = 2; c < TArchivKalender::Spalten; ++c)
        if (const TArchivZelle *z = m_kalender->Zelle(zeile, c))
            tage[std::size_t(c)] = z->Tag.get();
    return navigateRow(tage, zeile, spalte, richtung,
                       [this, zeile](int c) { return m_kalender->Datum(zeile, c); });
}

// Clears up the copies made for the display before the base class ends the dialog.
void TfoShowArchiv::done(int result)
{
    m_kopien.Aufraeumen();
    TfoVANCustomSub::done(result);
}

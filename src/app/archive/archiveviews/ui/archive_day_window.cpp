/*
 * Common part of the archive windows that show days in a grid: it builds grid, menu, labels and
 * legend and turns menu clicks into calls of the opener's callbacks. A right click makes the cell
 * current, fills the menu for it and opens it; the chosen action then asks currentDay for the day
 * again. Discs and files go to one detail view, which pages back into the window through
 * Navigiere. Changes made in other windows or in that view lead to reloadAfterChange.
 */
#include "archive_day_window.h"

#include "archive_day_actions.h"
#include "archive_legend.h"
#include "archivtaggrid.h"
#include "elidedlabel.h"
#include "fo_SchaublattDetailansicht.h"
#include "fo_SchaublattDetailansicht_logic.h"
#include "main_connection.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_SBTypes.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

using namespace ArchivAnzeige;

ArchiveDayWindow::ArchiveDayWindow(const WindowSession &session, QWidget *parent,
                                   THvbConnection *connection, ArchiveViewInputs inputs)
    : TfoVANCustomSub(session, parent), m_connection(ConnectionOrMain(connection)),
      m_inputs(std::move(inputs))
{
}

// The temporary file copies last as long as the window and are cleared up with it.
ArchiveDayWindow::~ArchiveDayWindow()
{
    m_kopien.Aufraeumen();
}

bool ArchiveDayWindow::Recht(int art) const
{
    return HatRecht(ACL, isVehicle(), art);
}

void ArchiveDayWindow::buildDayGrid(QVBoxLayout *layout, QAbstractItemModel *model,
                                    bool menuOffDays)
{
    ArchivTagGrid::buildStatusLine(paDaten, layout, paStatus, pbFortschritt);
    sgArchiv = ArchivTagGrid::buildDayGrid(paDaten, model, Zeilenhoehe);
    layout->addWidget(sgArchiv, 1);
    connect(sgArchiv, &QTableView::entered, this,
            [this](const QModelIndex &i) { showDetails(i.row(), i.column()); });
    connect(sgArchiv, &QWidget::customContextMenuRequested, this,
            [this, menuOffDays](const QPoint &p) {
                const QModelIndex i = sgArchiv->indexAt(p);
                if (!i.isValid())
                    return;
                // Must come before the menu: its actions work on the current cell, which would
                // otherwise still be the one selected before the right click.
                sgArchiv->setCurrentIndex(i);
                // prepareMenu stands first because it has to run in either case; with the operands
                // swapped, menuOffDays would skip it and the menu would show entries of an earlier
                // cell.
                if (prepareMenu(i.row(), i.column()) || menuOffDays)
                    m_menue->pmArchiv->popup(sgArchiv->viewport()->mapToGlobal(p + QPoint(4, 4)));
            });
}

// Three entries share one handler and differ by the number passed: 0 opens the activity report, 1
// opens it for editing, 2 opens the other times. It must run before the first right click, since
// m_menue is empty until then.
void ArchiveDayWindow::buildDayMenu()
{
    m_menue = std::make_unique<TArchivTagMenue>(this);
    connect(m_menue->pmDisposition, &QAction::triggered, this,
            &ArchiveDayWindow::pmDispositionClick);
    connect(m_menue->pmTaetigkeitsprotokoll, &QAction::triggered, this,
            [this] { pmTaetigkeitsprotokollClick(0); });
    connect(m_menue->pmSonstigeZeiten, &QAction::triggered, this,
            [this] { pmTaetigkeitsprotokollClick(2); });
    connect(m_menue->pmEditDigitaleDaten, &QAction::triggered, this,
            [this] { pmTaetigkeitsprotokollClick(1); });
    connect(m_menue->pmAuswertungSDateien, &QAction::triggered, this,
            &ArchiveDayWindow::pmAuswertungSDateienClick);
    connect(m_menue->pmAuswertungGPSDaten, &QAction::triggered, this,
            &ArchiveDayWindow::pmAuswertungGPSDatenClick);
}

void ArchiveDayWindow::buildDetailLabels(bool elided)
{
    // Takes the member pointer by reference, because the label is created here and stored in the
    // member.
    const auto label = [&](QLabel *&l, const char *name) {
        l = elided ? new ElidedLabel(paDaten) : new QLabel(paDaten);
        l->setObjectName(QLatin1String(name));
        l->setAutoFillBackground(!elided);
        l->setStyleSheet(QStringLiteral("background-color: #FFFFE1;"));
    };
    label(paWochentag, "paWochentag");
    label(paBeginn, "paBeginn");
    label(paEnde, "paEnde");
    label(paHinweis, "paHinweis");
    label(laArchivdateien, "laArchivdateien");
}

// Keeps the pointers in two groups so that showLegendFor can switch between card and vehicle
// entries. It has to run before showLegendFor, which uses them unchecked.
void ArchiveDayWindow::takeLegend(const ArchivLegende &legende)
{
    paFE_SDateien = legende.FE_SDateien;
    m_euLegende = legende.NichtEUkonform;
    m_kartenLegende = {legende.GueltigBis, legende.GueltigBisVorlauf, legende.AusLeser,
                       legende.AusFE, legende.SonstigeZeiten};
    m_fahrzeugLegende = {legende.Kalibrierung, legende.KalibrierungVorlauf};
}

void ArchiveDayWindow::showLegendFor(bool vehicle)
{
    for (QWidget *w : std::as_const(m_kartenLegende))
        w->setVisible(!vehicle);
    for (QWidget *w : std::as_const(m_fahrzeugLegende))
        w->setVisible(vehicle);
    paFE_SDateien->hide();
    m_euLegende->setVisible(GetLanguageCode().isEmpty());
}

// Without a connection the time and storage settings keep their previous values, and the status
// text still follows m_lokal. Without a Mandant the settings are read for number 0.
void ArchiveDayWindow::readSettings()
{
    if (m_connection) {
        tuEinstellungen e(m_connection);
        const TRecEinstellungenAllgemein a =
            e.GetEinstellungenAllgemein(Mandant ? Mandant->Rec.Mandant : 0, RecBenutzer.Benutzer);
        m_lokal = a.Ortszeit;
        m_speichermodus = a.Archivierungsziel;
    }
    SetStatusText(TranslateText(m_lokal ? QStringLiteral("Zeiten in lokaler Zeit")
                                        : QStringLiteral("Zeiten in UTC-Zeit")),
                  1);
}

// The returned function holds the window's pointer, so it must not be called after the window is
// gone.
std::function<void(int)> ArchiveDayWindow::progress()
{
    return [this](int prozent) {
        pbFortschritt->setValue(prozent);
        IsIntervallAbgelaufen(250, true);
    };
}

void ArchiveDayWindow::showDuration(double start)
{
    // Now() counts in days, so the factor 86400 gives seconds. 95 seconds show as 01:35, and 59.6
    // are rounded to 60 and show as 01:00. Two digits are a minimum: 6000 seconds give 100:00.
    const int sekunden = int(std::lround((Now() - start) * 86400));
    SetStatusText(QStringLiteral("%1:%2")
                      .arg(sekunden / 60, 2, 10, QLatin1Char('0'))
                      .arg(sekunden % 60, 2, 10, QLatin1Char('0')),
                  2);
}

void ArchiveDayWindow::showDayDetails(const TObjTag *tag, double datum, const QString &text,
                                      bool ohneArchivdaten)
{
    const bool fahrzeug = isVehicle();
    // Vehicles count their lead days to the recalibration, cards to their expiry; without a
    // Mandant the lead is 0.
    const int vorlauf = fahrzeug ? (Mandant ? Mandant->Rec.VorlaufNeukalibrierung : 0)
                                 : (Mandant ? Mandant->Rec.VorlaufKartenablauf : 0);
    const TTagesdetails d =
        Tagesdetails(tag, datum, text, ohneArchivdaten, fahrzeug, vorlauf, QLatin1Char('\n'));
    paWochentag->setText(d.Wochentag);
    paBeginn->setText(d.Von);
    paEnde->setText(d.Bis);
    paHinweis->setText(d.Hinweis);
    laArchivdateien->setText(d.Dateien);
}

void ArchiveDayWindow::clearDayDetails()
{
    for (QLabel *l : {paWochentag, paBeginn, paEnde, paHinweis, laArchivdateien})
        l->clear();
}

void ArchiveDayWindow::fillDayMenu(bool tageszelle, const TObjTag *tag,
                                   const std::function<double()> &datum)
{
    // The namespace is needed here, since the member buildDayMenu would hide the function of the
    // same name.
    const TTagMenue m = ArchivAnzeige::buildDayMenu(
        isVehicle(), tageszelle, tag, [this](int art) { return Recht(art); }, m_menue->GPSCaption);
    m_menue->fill(
        m, [this](int herkunft, const QString &pfad) { LadeDatei(herkunft, pfad); },
        [this](int id, int modus) { ZeigeSchaublatt(id, modus); },
        [this, datum](int herkunft, const QString &pfad) {
            ZeigeDateiAlsSB(herkunft, pfad, true, datum());
        });
    EnableArchiveDayMenu(*m_menue, m, m_inputs, isVehicle());
}

void ArchiveDayWindow::pmAuswertungSDateienClick()
{
    DayCell z;
    if (!isVehicle() || !m_inputs.OnAuswertungSDateien || !currentDay(z))
        return;
    m_inputs.OnAuswertungSDateien(ArchiveDay(z.ID, z.Datum));
    QCoreApplication::processEvents();
}

void ArchiveDayWindow::pmAuswertungGPSDatenClick()
{
    DayCell z;
    // OpenArchiveGpsRoute relies on this check of the callback.
    if (!m_inputs.OnGPSRoutendaten || !currentDay(z))
        return;
    OpenArchiveGpsRoute(*m_menue, m_inputs, z.ID, z.Datum, z.Tag, isVehicle());
}

void ArchiveDayWindow::pmTaetigkeitsprotokollClick(int tag)
{
    DayCell z;
    if (tag == 2) {
        if (isVehicle() || !m_inputs.OnSonstigeZeiten || !currentDay(z))
            return;
        // A copy run and the saved day show in the window at once.
        const auto auffrischen = [this] { reloadAfterChange(); };
        if (m_inputs.OnSonstigeZeiten(ArchiveDay(z.ID, z.Datum), auffrischen) == mrOk)
            reloadAfterChange();
        return;
    }
    const auto &oeffnen =
        isVehicle() ? m_inputs.OnFahrzeugTaetigkeitsprotokoll : m_inputs.OnTaetigkeitsprotokoll;
    if (!oeffnen || !currentDay(z))
        return;
    // The grid selects single cells: the anchor and the current cell are the same day.
    oeffnen(ArchiveDay(z.ID, z.Datum), tag == 1);
}

void ArchiveDayWindow::pmDispositionClick()
{
    DayCell z;
    if (isVehicle() || !m_inputs.OnDisposition || !currentDay(z))
        return;
    // The range covers the 28 days before the chosen day and the day itself, so 29 March asks for
    // 1 to 29 March.
    m_inputs.OnDisposition(z.Schluessel.trimmed(), z.Datum - 28, z.Datum);
}

void ArchiveDayWindow::LadeDatei(int herkunft, const QString &pfad)
{
    LoadArchiveFile(*this, m_inputs, herkunft, pfad);
}

// Creates the view on first use and returns the same one afterwards, which lets paging continue in
// the open window. m_lokal is read at creation, so readSettings belongs before it.
TfoSchaublattDetailansicht &ArchiveDayWindow::Detailansicht()
{
    if (!m_detail)
        m_detail = TfoSchaublattDetailansicht::ForArchiveWindow(
            m_connection, *this, m_lokal,
            [this](int richtung, double datum) { return Navigiere(richtung, datum); });
    return *m_detail;
}

void ArchiveDayWindow::ZeigeSchaublatt(int id, int modus, bool anzeigen)
{
    // The view is passed as a function, so that it is created only once the disc has been read. A
    // reload follows only if the disc was deleted.
    if (ShowStoredDisc([this]() -> TfoSchaublattDetailansicht & { return Detailansicht(); },
                       m_connection, m_lokal, id, modus, anzeigen, m_schaublatt))
        reloadAfterChange();
}

void ArchiveDayWindow::ZeigeDateiAlsSB(int herkunft, const QString &pfad, bool anzeigen,
                                       double datum)
{
    // Checked here as well as in ShowFileAsDisc, because the call below would already create the
    // view for its first argument.
    if (pfad.isEmpty())
        return;
    ShowFileAsDisc(Detailansicht(), *this, m_lokal, herkunft, pfad, anzeigen, datum);
}

// Called by the detail view when it pages. An exception from navigate ends here and becomes -2, so
// that it does not travel through the view's code.
int ArchiveDayWindow::Navigiere(int richtung, double datum)
{
    try {
        return navigate(richtung, datum);
    } catch (const std::exception &) {
        return -2;
    }
}

int ArchiveDayWindow::navigateRow(const std::vector<const TObjTag *> &tage, int zeile, int spalte,
                                  int richtung, const std::function<double(int)> &datumVonSpalte)
{
    const TNavigation n = ArchivAnzeige::Navigiere(tage, 2, spalte, richtung, isVehicle());
    // The current cell moves first, so that grid and detail view stand on the same day. A stored
    // disc takes precedence over a file: with SchaublattID 12 and a file name the disc is shown.
    // Any result other than 0 leaves grid and view as they are and goes back to the caller.
    if (n.Ergebnis == 0) {
        sgArchiv->setCurrentIndex(sgArchiv->model()->index(zeile, n.Spalte));
        if (n.SchaublattID > 0)
            ZeigeSchaublatt(n.SchaublattID, 0, false);
        else if (!n.Datei.isEmpty())
            ZeigeDateiAlsSB(n.Herkunft, n.Datei, false, datumVonSpalte(n.Spalte));
    }
    return n.Ergebnis;
}

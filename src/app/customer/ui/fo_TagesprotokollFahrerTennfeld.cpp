#include "fo_TagesprotokollFahrerTennfeld.h"

#include "c1030c.h"
#include "customer_protocol.h"
#include "qr_AbsBasis.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "vehicle_unit_days.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTime>

#include <algorithm>

TfoTagesprotokollFahrerTENNFELD::TfoTagesprotokollFahrerTENNFELD(const WindowSession &session,
                                                                 QWidget *parent)
    : CustomerDayProtocolWindow(session, parent, CustomerWindow::Tennfeld),
      m_fahrzeugeinheit(std::make_unique<VehicleUnitDays>())
{
    setObjectName(QStringLiteral("foTagesprotokollFahrerTENNFELD"));
    setWindowTitle(TranslateText("DRO|VANA Tagesprotokoll Sonstige Zeiten [04300]"));
    setMinimumSize(800, 600);
    // The manual-times option has its own name here.
    cbUngesteckteZeiten->setObjectName(QStringLiteral("cbOptionEventsOhneKarte"));
    // Six status panels: 0 takes the rest of the width, 1 the time basis, 2 the record count,
    // 3 is emptied at each run, 4 the run's time, 5 stays free.
    formStatusPanels();
    paStatus3 = addStatusPanel("paStatus3", 150, false);
    paStatus4 = addStatusPanel("paStatus4", 55, true);
    paStatus5 = addStatusPanel("paStatus5", 50, false);
    // The run's time is never cut: the panel grows when the font needs more than its width.
    paStatus4->setFixedWidth(
        std::max(55, paStatus4->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) +
                         2 * paStatus4->frameWidth() + 4));
    paStatus4->setText(QStringLiteral("00:00:00"));
    // "von" on the first day of a month; "bis" stays where it is typed.
    RasteMonate(false);
}

void TfoTagesprotokollFahrerTENNFELD::zeigeDauer()
{
    paStatus4->setText(Laufzeit(QDateTime::currentMSecsSinceEpoch() - m_start));
    StatusBar->repaint();
}

TfoTagesprotokollFahrerTENNFELD::~TfoTagesprotokollFahrerTENNFELD() = default;

int TfoTagesprotokollFahrerTENNFELD::Execute()
{
    if (THvbConnection *db = Verbindung())
        tuEinstellungen(db).GetZeitGruppen(Mandant ? Mandant->Rec.Mandant : 1, GetLanguageNumber(),
                                           m_tennfeld.Zeitgruppen);
    return DriverProtocolWindow::Execute();
}

void TfoTagesprotokollFahrerTENNFELD::completeSelection(DriverProtocolSelection &auswahl) const
{
    waehleHerkunft(auswahl);
    auswahl.ZeitgruppeAlsArt = true;
    auswahl.Fahrzeugwerte = true;
}

void TfoTagesprotokollFahrerTENNFELD::buildGridHeader()
{
    m_tennfeld.InitGrid(*Grid());
}

void TfoTagesprotokollFahrerTENNFELD::VorDemLesen()
{
    m_start = QDateTime::currentMSecsSinceEpoch();
    paStatus3->clear();
    paStatus4->setText(QStringLiteral("00:00:00"));
    m_fahrzeugeinheit->ConnectTo(Protokoll(), Archivmodus());
}

void TfoTagesprotokollFahrerTENNFELD::buildRows()
{
    const DriverProtocolSelection &a = Protokoll().Selection();
    m_tennfeld.TakePeriod(a);
    zeigeDauer(); // the data are read
    m_tennfeld.BuildZeilen(Protokoll(), Grid());
    zeigeDauer(); // the rows are built
}

int TfoTagesprotokollFahrerTENNFELD::ZeilenAnzahl() const
{
    return m_tennfeld.Zeilen();
}

const std::vector<DriverDayProtocol::JumpEntry> &
TfoTagesprotokollFahrerTENNFELD::SprungEintraege() const
{
    return m_tennfeld.Sprungliste();
}

void TfoTagesprotokollFahrerTENNFELD::FormShow()
{
    startBisOnLastEntry();
    DriverProtocolWindow::FormShow();
    RasteDaten();
}

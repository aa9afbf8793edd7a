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
#include <QLineEdit>

TfoTagesprotokollFahrerTENNFELD::TfoTagesprotokollFahrerTENNFELD(QWidget *parent)
    : DriverProtocolWindow(false, parent), m_fahrzeugeinheit(std::make_unique<VehicleUnitDays>())
{
    setObjectName(QStringLiteral("foTagesprotokollFahrerTENNFELD"));
    setWindowTitle(TranslateText("DRO|VANA Tagesprotokoll Sonstige Zeiten [04300]"));
    setMinimumSize(800, 600);
    // The manual-times option has its own name here.
    cbUngesteckteZeiten->setObjectName(QStringLiteral("cbOptionEventsOhneKarte"));
}

TfoTagesprotokollFahrerTENNFELD::~TfoTagesprotokollFahrerTENNFELD() = default;

int TfoTagesprotokollFahrerTENNFELD::Execute()
{
    if (THvbConnection *db = Verbindung())
        tuEinstellungen(db).GetZeitGruppen(Mandant ? Mandant->Rec.Mandant : 1, GetLanguageNumber(),
                                           m_tennfeld.Zeitgruppen);
    return DriverProtocolWindow::Execute();
}

std::vector<const TRecFahrerHerkunft *> TfoTagesprotokollFahrerTENNFELD::Herkuenfte() const
{
    return CustomerHerkuenfte(CustomerWindow::Tennfeld);
}

void TfoTagesprotokollFahrerTENNFELD::completeSelection(DriverProtocolSelection &auswahl) const
{
    const auto herkuenfte = Herkuenfte();
    auswahl.HerkunftEintrag =
        herkuenfte[std::size_t(std::clamp<int>(auswahl.Herkunft, 0, int(herkuenfte.size()) - 1))];
    auswahl.ZeitgruppeAlsArt = true;
    auswahl.Fahrzeugwerte = true;
}

void TfoTagesprotokollFahrerTENNFELD::buildGridHeader()
{
    m_tennfeld.InitGrid(*Grid());
}

void TfoTagesprotokollFahrerTENNFELD::VorDemLesen()
{
    DriverDayProtocol &leser = Protokoll();
    m_fahrzeugeinheit->Mandant = leser.Selection().Mandant;
    m_fahrzeugeinheit->Archivmodus = Archivmodus();
    m_fahrzeugeinheit->AddEreignis = [&leser](const TRecUniEreignis &e) { leser.AddEreignis(e); };
    m_fahrzeugeinheit->AddFehler = [&leser](const QString &text) { leser.AddFehler(text); };
    leser.AndereSatzart = [this](const THvbQuery &q) { m_fahrzeugeinheit->ProcessFEDatei(q); };
}

void TfoTagesprotokollFahrerTENNFELD::buildRows()
{
    const DriverProtocolSelection &a = Protokoll().Selection();
    m_tennfeld.Datum = a.Datum;
    m_tennfeld.Lokal = a.Zeitdarstellung == 1;
    m_tennfeld.DatumVon = a.DatumVon;
    m_tennfeld.DatumBis = a.DatumBis;
    m_tennfeld.BuildZeilen(Protokoll(), Grid());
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

TRecAuswahl TfoTagesprotokollFahrerTENNFELD::DruckAuswahl() const
{
    CustomerCaptions c;
    c.KartenAuswahlText = edKartenAuswahl ? edKartenAuswahl->text() : QString();
    return BuildAuswahl(Protokoll().Selection(), c);
}

/*
 * Builds the expense window on top of the shared day protocol window and turns the read protocol
 * into expense rows. Execute fills the list of holiday regions before the base class takes over.
 * buildRows passes the region settings, a holiday lookup and the period to m_brackwell, which then
 * writes the rows into the grid. bbDruckClick hands that same grid to the export dialog.
 */
#include "fo_TagesprotokollFahrerBrackwell.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "customer_protocol.h"
#include "fo_DatenExportBrackwell.h"
#include "settings_file.h"
#include "tu_Region.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TfoTagesprotokollFahrerBrackwell::TfoTagesprotokollFahrerBrackwell(const WindowSession &session,
                                                                   QWidget *parent)
    : CustomerDayProtocolWindow(session, parent, CustomerWindow::Brackwell)
{
    setObjectName(QStringLiteral("foTagesprotokollFahrerBrackwell"));
    setWindowTitle(TranslateText("DRO|VANA Spesenauswertung [04048]"));
    setMinimumSize(670, 625);
    bbDruck->setText(TranslateText("Excel-Export..."));
    cbDatum->setChecked(true);

    auto *region = new QHBoxLayout();
    cbAuswahlFeiertagRegion = new QCheckBox(TranslateText("Feiertagsregion"), rsAuswahl);
    cbAuswahlFeiertagRegion->setObjectName(QStringLiteral("cbAuswahlFeiertagRegion"));
    cbAuswahlFeiertagRegion->setProperty("SaveProperty", true);
    cbFeiertagRegion = new QComboBox(rsAuswahl);
    cbFeiertagRegion->setObjectName(QStringLiteral("cbFeiertagRegion"));
    cbFeiertagRegion->setProperty("SaveProperty", true);
    cbFeiertagRegion->setEnabled(false);
    region->addWidget(cbAuswahlFeiertagRegion);
    region->addWidget(cbFeiertagRegion, 1);
    m_extra->addLayout(region);
    cbDauerNormalzeit = new QCheckBox(TranslateText("Dauer in Normalzeit"), rsAuswahl);
    cbDauerNormalzeit->setObjectName(QStringLiteral("cbDauerNormalzeit"));
    cbDauerNormalzeit->hide();
    m_extra->addWidget(cbDauerNormalzeit);
    // The expense protocol has no jump list.
    MitSprungliste = false;
    paAnzeigen->hide();

    addMenuBar();

    connect(cbAuswahlFeiertagRegion, &QCheckBox::toggled, this, [this](bool an) {
        cbFeiertagRegion->setEnabled(an);
        SetGeaendert();
    });
    connect(cbFeiertagRegion, &QComboBox::currentIndexChanged, this, [this] { SetGeaendert(); });
    connect(mmOptionenFeiertage, &QAction::triggered, this,
            &TfoTagesprotokollFahrerBrackwell::mmOptionenFeiertageClick);
    // A number in one of these group fields can preselect the holiday region, see
    // edGruppe1VonChange.
    for (QComboBox *edit :
         {edGruppe1Von, edGruppe1Bis, edGruppe2Von, edGruppe2Bis, edGruppe3Von, edGruppe3Bis}) {
        if (edit)
            connect(edit, &QComboBox::currentTextChanged, this,
                    &TfoTagesprotokollFahrerBrackwell::edGruppe1VonChange);
    }
    // The period covers whole months: "von" on the first, "bis" on the last day.
    RasteMonate(true);
}

// Defined here because the header only forward-declares HolidayCalendar, and the unique_ptr needs
// the complete type to delete it.
TfoTagesprotokollFahrerBrackwell::~TfoTagesprotokollFahrerBrackwell() = default;

int TfoTagesprotokollFahrerBrackwell::Execute()
{
    LoadFeiertagRegionen();
    return DriverProtocolWindow::Execute();
}

void TfoTagesprotokollFahrerBrackwell::FormShow()
{
    DriverProtocolWindow::FormShow();
    if (height() < 625)
        setMinimumHeight(625);
    // The toggled handler runs only when the tick changes, so the enabled state is derived from
    // the tick again here.
    cbFeiertagRegion->setEnabled(cbAuswahlFeiertagRegion->isChecked());
    RasteDaten();
}

void TfoTagesprotokollFahrerBrackwell::LoadFeiertagRegionen()
{
    // The choice is remembered by region ID, since positions can shift when the list is read
    // again. An empty box gives 0.
    const int gewaehlt = cbFeiertagRegion->currentData().toInt();
    // Clearing and refilling would otherwise fire currentIndexChanged and so SetGeaendert,
    // although the user changed nothing.
    const QSignalBlocker block(cbFeiertagRegion);
    cbFeiertagRegion->clear();
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which takes no arguments.
    for (const HolidayRegion &r : ::LoadFeiertagRegionen(Verbindung(), GetLanguageNumber()))
        cbFeiertagRegion->addItem(r.Region, r.ID);
    // A region that no longer exists falls back to the first entry, an empty list to no selection
    // (-1).
    const int index = cbFeiertagRegion->findData(gewaehlt);
    cbFeiertagRegion->setCurrentIndex(index >= 0 ? index : (cbFeiertagRegion->count() ? 0 : -1));
}

void TfoTagesprotokollFahrerBrackwell::mmOptionenFeiertageClick()
{
    // OnFeiertage stays empty until the opener sets it, and calling an empty std::function throws.
    if (OnFeiertage)
        OnFeiertage(*this);
    LoadFeiertagRegionen();
    SetGeaendert();
}

// Only the whole numbers 1 and 2 select a region: " 2 " is trimmed and picks D_SACHSEN, while "12"
// or "abc" leaves the region as it is. The change is reported in either case.
void TfoTagesprotokollFahrerBrackwell::edGruppe1VonChange(const QString &text)
{
    bool ok = false;
    const int zahl = text.trimmed().toInt(&ok);
    if (ok && (zahl == 1 || zahl == 2)) {
        const QString name = TranslateText(zahl == 1 ? "D_BAYERN" : "D_SACHSEN");
        // The search compares the translated name with the entries' text, not their IDs. A name
        // that is not in the list selects the first region.
        const int index = cbFeiertagRegion->findText(name);
        cbFeiertagRegion->setCurrentIndex(index >= 0 ? index
                                                     : (cbFeiertagRegion->count() ? 0 : -1));
    }
    SetGeaendert();
}

void TfoTagesprotokollFahrerBrackwell::completeSelection(DriverProtocolSelection &auswahl) const
{
    waehleHerkunft(auswahl);
    auswahl.NachPersonalNr = true;
    auswahl.PersonalNrJedeSortierung = true;
}

void TfoTagesprotokollFahrerBrackwell::buildGridHeader()
{
    BrackwellProtocol::InitGrid(*Grid());
    hoherKopf();
}

void TfoTagesprotokollFahrerBrackwell::hoherKopf()
{
    // The captions have up to three lines: the header row is three rows high.
    if (sgDaten)
        sgDaten->setRowHeight(0, 3 * Grid()->DefaultRowHeight);
}

void TfoTagesprotokollFahrerBrackwell::buildRows()
{
    const DriverProtocolSelection &a = Protokoll().Selection();
    // The calendar is created on the first build and kept for later ones.
    if (!m_feiertage)
        m_feiertage = std::make_unique<HolidayCalendar>(Verbindung());
    m_brackwell.IsFeiertag = [this](int region, TDateTime tag) {
        return m_feiertage->IsFeiertag(region, tag);
    };
    m_brackwell.Feiertage.RegionGewaehlt = cbAuswahlFeiertagRegion->isChecked();
    // The region is passed even when the box is unticked; RegionGewaehlt carries the tick
    // separately.
    m_brackwell.Feiertage.Region = cbFeiertagRegion->currentData().toInt();
    tuRegion regionen(Verbindung());
    m_brackwell.Feiertage.Bayern =
        regionen.GetIDByName(GetLanguageNumber(), QStringLiteral("D_BAYERN"));
    m_brackwell.Feiertage.Sachsen =
        regionen.GetIDByName(GetLanguageNumber(), QStringLiteral("D_SACHSEN"));
    // Period, holiday lookup and region IDs are inputs of BuildZeilen, so they must all be set
    // before it runs.
    m_brackwell.TakePeriod(a);
    m_brackwell.BuildZeilen(Protokoll(), Grid());
    hoherKopf();
}

int TfoTagesprotokollFahrerBrackwell::ZeilenAnzahl() const
{
    return m_brackwell.Zeilen();
}

const std::vector<DriverDayProtocol::JumpEntry> &
TfoTagesprotokollFahrerBrackwell::SprungEintraege() const
{
    // This list is never filled. It is a member because the method returns a reference, which must
    // outlive the call.
    return m_keineSprungliste;
}

void TfoTagesprotokollFahrerBrackwell::bbDruckClick()
{
    const DriverProtocolSelection a = Auswahl();
    // Without a ticked period the dialog gets 0 as start and today as end; with one, both limits
    // are cut to the plain date. The dialog works on this window's grid itself, not on a copy of
    // the rows.
    TfoDatenExportBrackwell fenster(session(), Grid(), a.Datum ? DateOnly(a.DatumVon) : 0,
                                    a.Datum ? DateOnly(a.DatumBis) : DateOnly(Now()), a.Sortierung,
                                    TranslateText("Spesenauswertung") + QStringLiteral(".xlsx"),
                                    this);
    fenster.LoadFormState(true);
    fenster.Execute();
}

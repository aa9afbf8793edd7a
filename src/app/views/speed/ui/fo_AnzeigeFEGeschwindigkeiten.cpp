/*
 * Lets the user choose a period within the one a vehicle-unit model offers, lists the runs found
 * in it and exports the list. SetDTCO has to come before Execute, which returns 0 without a model
 * and otherwise prepares the edits and the grid before the window opens. The display button checks
 * the period, collects the runs in Daten and fills the grid from them. Export becomes available
 * only when that left at least one run.
 */
#include "fo_AnzeigeFEGeschwindigkeiten.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "fo_AbsDatenExport.h"
#include "sectiondateedit.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The literals contain umlauts, so they are decoded as UTF-8 before the translation is looked up.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Writes one time stamp into a pair of edits. The time is rebuilt from hour, minute and second,
// which drops the milliseconds: 10:15:30.500 is set as 10:15:30.
void Setze(QDateEdit *d, QTimeEdit *t, TDateTime wert)
{
    const QDateTime dt = DateTimeToQDateTime(wert);
    d->setDate(dt.date());
    t->setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
}

// The counterpart of Setze: joins the date of one edit and the time of the other into a single
// time stamp.
TDateTime readNext(const QDateEdit *d, const QTimeEdit *t)
{
    return QDateTimeToDateTime(QDateTime(d->date(), t->time()));
}

} // namespace

TfoAnzeigeFEGeschwindigkeiten::TfoAnzeigeFEGeschwindigkeiten(const WindowSession &session,
                                                             QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foAnzeigeFEGeschwindigkeiten"));
    setWindowTitle(Tr("DRO|VANA Anzeige Geschwindigkeitsdaten") + QStringLiteral(" [02052]"));
    auto *haupt = new QVBoxLayout(paDaten);
    // The header panel: the period the download offers and the period chosen.
    auto *paKopfdaten = new QFrame(paDaten);
    paKopfdaten->setObjectName(QStringLiteral("paKopfdaten"));
    auto *oben = new QGridLayout(paKopfdaten);
    oben->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(paKopfdaten);
    // Both factories take the object name and whether the user may edit the field. The Min and Max
    // edits are created disabled because they only show what the download offers.
    const auto datum = [this](const char *name, bool aktiv) {
        auto *e = new SectionDateEdit(paDaten);
        e->setObjectName(QString::fromLatin1(name));
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setEnabled(aktiv);
        return e;
    };
    const auto zeit = [this](const char *name, bool aktiv) {
        auto *e = new SectionTimeEdit(paDaten);
        e->setObjectName(QString::fromLatin1(name));
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        e->setEnabled(aktiv);
        return e;
    };
    edDatumMin = datum("edDatumMin", false);
    edZeitMin = zeit("edZeitMin", false);
    edDatumMax = datum("edDatumMax", false);
    edZeitMax = zeit("edZeitMax", false);
    edDatumVon = datum("edDatumVon", true);
    edZeitVon = zeit("edZeitVon", true);
    edDatumBis = datum("edDatumBis", true);
    edZeitBis = zeit("edZeitBis", true);
    oben->addWidget(new QLabel(Tr("zur Verfügung stehender Zeitraum"), paDaten), 0, 0);
    oben->addWidget(edDatumMin, 0, 1);
    oben->addWidget(edZeitMin, 0, 2);
    oben->addWidget(new QLabel(Tr("bis"), paDaten), 0, 3);
    oben->addWidget(edDatumMax, 0, 4);
    oben->addWidget(edZeitMax, 0, 5);
    oben->addWidget(new QLabel(Tr("Auswahlzeitraum"), paDaten), 1, 0);
    oben->addWidget(edDatumVon, 1, 1);
    oben->addWidget(edZeitVon, 1, 2);
    oben->addWidget(new QLabel(Tr("bis"), paDaten), 1, 3);
    oben->addWidget(edDatumBis, 1, 4);
    oben->addWidget(edZeitBis, 1, 5);
    bbAnzeige = new QPushButton(Tr("Anzeigen"), paDaten);
    bbAnzeige->setObjectName(QStringLiteral("bbAnzeige"));
    bbAnzeige->setDefault(true);
    bbExport = new QPushButton(Tr("Export..."), paDaten);
    bbExport->setObjectName(QStringLiteral("bbExport"));
    bbExport->setEnabled(false);
    oben->addWidget(bbAnzeige, 1, 6);
    oben->addWidget(bbExport, 1, 7);
    sgDaten = new THStringGridView(paDaten);
    sgDaten->setObjectName(QStringLiteral("sgDaten"));
    // The view gets a plain pointer; the window keeps owning the grid through m_grid.
    sgDaten->SetGrid(m_grid.get());
    haupt->addWidget(sgDaten, 1);
    auto *pmExport = new QMenu(this);
    pmDatenexport = pmExport->addAction(Tr("Daten exportieren"));
    pmDatenexport->setEnabled(false);
    sgDaten->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the view's coordinates, while a popup needs screen coordinates.
    connect(sgDaten, &QWidget::customContextMenuRequested, this,
            [this, pmExport](const QPoint &p) { pmExport->popup(sgDaten->mapToGlobal(p)); });
    connect(bbAnzeige, &QPushButton::clicked, this, [this] { bbAnzeigeClick(); });
    connect(bbExport, &QPushButton::clicked, this, [this] { pmDatenexportClick(); });
    connect(pmDatenexport, &QAction::triggered, this, [this] { pmDatenexportClick(); });
}

TfoAnzeigeFEGeschwindigkeiten::~TfoAnzeigeFEGeschwindigkeiten() = default;

// Only stores the pointer. The model is handed on to Daten in Vorbereiten, so it must still exist
// then.
void TfoAnzeigeFEGeschwindigkeiten::SetDTCO(TObjDTCO *dtco)
{
    m_dtco = dtco;
}

void TfoAnzeigeFEGeschwindigkeiten::Vorbereiten()
{
    // Daten has to take the model first, because the four periods written into the edits below are
    // read from Daten.
    Daten.SetDTCO(m_dtco);
    Setze(edDatumMin, edZeitMin, Daten.VerfuegbarVon);
    Setze(edDatumMax, edZeitMax, Daten.VerfuegbarBis);
    Setze(edDatumVon, edZeitVon, Daten.Von);
    Setze(edDatumBis, edZeitBis, Daten.Bis);
    // The count of eleven is repeated in the loop below and in bbAnzeigeClick; a change to the
    // columns of SpeedDataState has to be made in all of them. The two rows are the header and one
    // still empty data row.
    m_grid->SetColCount(11);
    m_grid->SetRowCount(2);
    const QFontMetrics fm(sgDaten->font());
    for (int c = 0; c < 11; ++c) {
        const auto &s = SpeedDataState::Spalten[c];
        // Breite is a width in characters, measured as that many capital M in the view's font: a
        // Breite of 10 with an M of 9 pixels gives about 90 pixels.
        m_grid->SetColWidths(c, fm.horizontalAdvance(QString(s.Breite, QLatin1Char('M'))));
        m_grid->SetCells(c, 0, Tr(s.Caption));
        m_grid->GetCell(c, 0)->Alignment = s.Ausrichtung;
    }
}

int TfoAnzeigeFEGeschwindigkeiten::Execute()
{
    if (!m_dtco)
        return 0;
    Vorbereiten();
    return TfoAbsCustomSub::Execute();
}

// Takes the period from the edits into Daten, adjusts its ends to the available period and
// collects the errors. True means that Daten.Von and Daten.Bis are ready for SammleLaeufe.
bool TfoAnzeigeFEGeschwindigkeiten::CheckPlausibilitaet()
{
    ClearFehler();
    // The edits show minutes; a period that ends within the last minute counts up to its end.
    Daten.Von = readNext(edDatumVon, edZeitVon);
    Daten.Bis = readNext(edDatumBis, edZeitBis);
    const TDateTime minute = 1.0 / 1440;
    // Both times are compared as whole minutes. An available end at minute 600.7 and a chosen end
    // at 600.2 both give 600, so the chosen end becomes 600.7 and the last seconds are not cut
    // off.
    if (std::floor(Daten.VerfuegbarBis / minute) == std::floor(Daten.Bis / minute + 1e-9))
        Daten.Bis = Daten.VerfuegbarBis;
    // The start is only ever moved later. With data from minute 500.5, a chosen 500.0 becomes
    // 500.5, while 500.8 lies inside the data already and stays.
    if (std::floor(Daten.VerfuegbarVon / minute) == std::floor(Daten.Von / minute + 1e-9) &&
        Daten.Von < Daten.VerfuegbarVon)
        Daten.Von = Daten.VerfuegbarVon;
    // An error is attached to the date edit of the end it concerns: edDatumBis when f.Bis is set,
    // else edDatumVon.
    for (const SpeedDataFehler &f : Daten.CheckPlausibilitaet())
        AddFehler(MessageText(f.Nummer), f.Bis ? static_cast<QWidget *>(edDatumBis) : edDatumVon);
    return KeineFehler();
}

void TfoAnzeigeFEGeschwindigkeiten::bbAnzeigeClick()
{
    if (!CheckPlausibilitaet())
        return;
    // Nothing was locked before the check above, so its early return has nothing to restore.
    // bbClose can be null and is tested both here and when it is enabled again.
    setCursor(Qt::WaitCursor);
    bbAnzeige->setEnabled(false);
    if (bbClose)
        bbClose->setEnabled(false);
    // Shrinks the grid to the header and one data row, then blanks that row's cells and its
    // object, so the filling starts without remains of the previous listing.
    m_grid->SetRowCount(2);
    for (int c = 0; c < 11; ++c)
        m_grid->SetCells(c, 1, QString());
    m_grid->SetRowObject(1, nullptr);
    Daten.SammleLaeufe();
    Daten.FuelleGrid(*m_grid);
    // Button and menu entry follow the same condition, so a later search without runs disables
    // both again.
    const bool da = !Daten.Laeufe().empty();
    bbExport->setEnabled(da);
    pmDatenexport->setEnabled(da);
    bbAnzeige->setEnabled(true);
    if (bbClose)
        bbClose->setEnabled(true);
    unsetCursor();
}

void TfoAnzeigeFEGeschwindigkeiten::pmDatenexportClick()
{
    // Dropping the first two characters of the object name hands "AnzeigeFEGeschwindigkeiten" to
    // the export.
    exportStringGrid(this, m_grid.get(), objectName().mid(2));
}

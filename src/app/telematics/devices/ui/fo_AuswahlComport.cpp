/*
 * Lets the user pick one of the machine's serial ports. Execute rescans the ports, fills the grid,
 * runs the base class's dialog and reads the number back from column 0 of the selected row. The
 * button and a double click share one path, which closes the window with code 1 only if
 * CheckPlausibilitaet finds a selected row. The caller's variable is written on that path alone.
 */
#include "fo_AuswahlComport.h"

#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"
#include "upComDetect.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfoAuswahlComport::TfoAuswahlComport(const WindowSession &session, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_ports(std::make_unique<TDetectComPorts>())
{
    setObjectName(QStringLiteral("foAuswahlComport"));
    setWindowTitle(TranslateText(QStringLiteral("Auswahl serielle Schnittstelle")));
    sgComPorts = new QTableWidget(paDaten);
    sgComPorts->setObjectName(QStringLiteral("sgComPorts"));
    sgComPorts->setColumnCount(3);
    sgComPorts->setHorizontalHeaderLabels({TranslateText(QStringLiteral("Nummer")),
                                           TranslateText(QStringLiteral("Name")),
                                           TranslateText(QStringLiteral("Bezeichnung"))});
    sgComPorts->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgComPorts->setSelectionMode(QAbstractItemView::SingleSelection);
    sgComPorts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgComPorts->verticalHeader()->hide();
    sgComPorts->horizontalHeader()->setStretchLastSection(true);
    // The grid joins a box layout the panel already has; without one a vertical layout is created
    // for it.
    if (auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout()))
        layout->addWidget(sgComPorts);
    else
        (new QVBoxLayout(paDaten))->addWidget(sgComPorts);
    bbUebernehmen = new QPushButton(TranslateText(QStringLiteral("Ü&bernehmen")), SpeedPanel);
    bbUebernehmen->setObjectName(QStringLiteral("bbUebernehmen"));
    bbUebernehmen->setToolTip(TranslateText(QStringLiteral("Schnittstelle übernehmen")));
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbUebernehmen);
    connect(bbUebernehmen, &QPushButton::clicked, this, [this] { bbUebernehmenClick(); });
    connect(sgComPorts, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { bbUebernehmenClick(); });
    resize(480, 300);
}

TfoAuswahlComport::~TfoAuswahlComport() = default;

bool TfoAuswahlComport::Execute(int &port)
{
    // Scanned at each call, so an adapter plugged in since the window was built is listed too.
    m_ports->Refresh();
    sgComPorts->clearContents();
    sgComPorts->setRowCount(m_ports->PortCount());
    bool namen = false;
    for (int i = 0; i < m_ports->PortCount(); ++i) {
        const TComPortInfos *p = m_ports->PortByIndex(i);
        // A port without a friendly name shows its device name instead; `namen` remembers whether
        // at least one port had a friendly name.
        const QString name = p->FriendlyName.trimmed().isEmpty() ? p->DeviceName : p->FriendlyName;
        namen = namen || !p->FriendlyName.trimmed().isEmpty();
        sgComPorts->setItem(i, 0, new QTableWidgetItem(QString::number(p->PortNumber)));
        sgComPorts->setItem(i, 1, new QTableWidgetItem(p->PortName));
        sgComPorts->setItem(i, 2, new QTableWidgetItem(name));
    }
    // When no port has a friendly name, the third column would repeat device names only and is
    // dropped.
    sgComPorts->setColumnCount(namen ? 3 : 2);
    // Without ports the window is not shown at all, and `port` keeps its value.
    if (m_ports->PortCount() == 0) {
        ShowUserMessage(TranslateText(QStringLiteral(
                            "(00/001) Es ist dem System keine serielle Schnittstelle bekannt. "
                            "Bitte System kontrollieren.")),
                        mtError, {mbOK});
        return false;
    }
    sgComPorts->clearSelection();
    // The current cell is removed along with the selection, so no row counts as chosen until the
    // user picks one; "Übernehmen" pressed straight away ends in message 00/002.
    sgComPorts->setCurrentCell(-1, -1);
    // 1 is the code bbUebernehmenClick passes to done(); another way of closing leaves `port`
    // untouched.
    if (TfoAbsCustomSub::Execute() != 1)
        return false;
    const QModelIndexList zeilen = sgComPorts->selectionModel()->selectedRows();
    if (zeilen.isEmpty())
        return false;
    // The row is identified by its cell text, not by an index into m_ports: a row showing "5"
    // gives port 5. Column 0 therefore has to stay a plain number.
    port = sgComPorts->item(zeilen.first().row(), 0)->text().toInt();
    return true;
}

bool TfoAuswahlComport::CheckPlausibilitaet()
{
    ClearFehler();
    if (sgComPorts->selectionModel()->selectedRows().isEmpty())
        AddFehler(
            TranslateText(QStringLiteral("(00/002) Keine serielle Schnittstelle ausgewählt.")),
            sgComPorts);
    return KeineFehler();
}

void TfoAuswahlComport::bbUebernehmenClick()
{
    if (CheckPlausibilitaet())
        done(1);
}

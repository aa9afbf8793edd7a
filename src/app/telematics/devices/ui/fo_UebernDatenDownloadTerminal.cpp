#include "fo_UebernDatenDownloadTerminal.h"

#include "tu_hcomplib_text.h"
#include "un_KienzleTABTable.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString T(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}
} // namespace

TfoUebernDatenDownloadTerminal::TfoUebernDatenDownloadTerminal(const WindowSession &session,
                                                               QWidget *parent)
    : TfoAbsCustomSub(session, parent)
{
    setObjectName(QStringLiteral("foUebernDatenDownloadTerminal"));
    setWindowTitle(T("Übernahme Daten des Indoor-Terminals"));
    sgDevices = new QTableWidget(paDaten);
    sgDevices->setObjectName(QStringLiteral("sgDevices"));
    sgDevices->setColumnCount(2);
    sgDevices->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgDevices->setSelectionMode(QAbstractItemView::SingleSelection);
    sgDevices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgDevices->verticalHeader()->hide();
    sgDevices->horizontalHeader()->setStretchLastSection(true);
    if (auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout()))
        layout->addWidget(sgDevices);
    else
        (new QVBoxLayout(paDaten))->addWidget(sgDevices);
    bbUebernehmen = new QPushButton(T("Ü&bernehmen"), SpeedPanel);
    bbUebernehmen->setObjectName(QStringLiteral("bbUebernehmen"));
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbUebernehmen);
    connect(bbUebernehmen, &QPushButton::clicked, this, [this] { done(1); });
    connect(sgDevices, &QTableWidget::cellDoubleClicked, this, [this](int, int) { done(1); });
    resize(520, 320);
}

TfoUebernDatenDownloadTerminal::~TfoUebernDatenDownloadTerminal() = default;

void TfoUebernDatenDownloadTerminal::LoadDevices()
{
    m_items.clear();
    const QString pfad = TABFilePath();
    if (!pfad.isEmpty())
        m_items = ::LoadDevices(pfad);
}

bool TfoUebernDatenDownloadTerminal::Execute(const TDownloadTerminalDeviceItem *&eintrag)
{
    eintrag = nullptr;
    sgDevices->setHorizontalHeaderLabels({T("Geräte-ID"), T("Bezeichnung")});
    LoadDevices();
    sgDevices->clearContents();
    sgDevices->setRowCount(int(m_items.size()));
    for (int i = 0; i < int(m_items.size()); ++i) {
        const TDownloadTerminalDeviceItem &e = *m_items[std::size_t(i)];
        sgDevices->setItem(i, 0, new QTableWidgetItem(e.Value(QStringLiteral("Geräte-ID"))));
        sgDevices->setItem(i, 1, new QTableWidgetItem(e.Value(QStringLiteral("Bezeichnung"))));
    }
    if (!m_items.empty())
        sgDevices->selectRow(0);
    sgDevices->resizeColumnToContents(0);
    if (TfoAbsCustomSub::Execute() != 1 || m_items.empty())
        return false;
    const int zeile = sgDevices->currentRow();
    if (zeile >= 0 && zeile < int(m_items.size()))
        eintrag = m_items[std::size_t(zeile)].get();
    return eintrag != nullptr;
}

#pragma once

#include "fo_AbsBasis.h"

#include <memory>
#include <vector>

class QPushButton;
class QTableWidget;
class TDownloadTerminalDeviceItem;

/**
 * "Übernahme Daten des Indoor-Terminals": the terminals of the download terminal service's
 * table, one picked from a grid.
 */
class TfoUebernDatenDownloadTerminal final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoUebernDatenDownloadTerminal(const WindowSession &session,
                                            QWidget *parent = nullptr);
    ~TfoUebernDatenDownloadTerminal() override;

    /**
     * Lists the table's terminals and runs the window: true with the chosen terminal in
     * `eintrag` (null otherwise). The entry belongs to the window and lives as long as it does.
     */
    bool Execute(const TDownloadTerminalDeviceItem *&eintrag);
    using TfoAbsCustomSub::Execute;

private:
    void LoadDevices();

    std::vector<std::unique_ptr<TDownloadTerminalDeviceItem>> m_items;
    QTableWidget *sgDevices = nullptr;
    QPushButton *bbUebernehmen = nullptr;
};

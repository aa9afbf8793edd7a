#pragma once

#include "exchange_window.h"

class QComboBox;
class QListWidget;
class THvbConnection;

/**
 * Export window of the rule sets: writes the positions of all or of the ticked rule sets and
 * the parameter catalogue into the rule-set file of a folder, optionally encrypted.
 */
class TfoExportVorschriften : public ExportWindow
{
    Q_OBJECT
public:
    explicit TfoExportVorschriften(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoExportVorschriften() override;

    /** Lists the rule sets again, every entry ticked. */
    void LeereUAListe();
    void fillRuleSetList();
    void cbUmfangChange();
    /** (341) when the folder does not exist; true when the run may start. */
    bool PruefeEingaben();
    /** Checks and runs the export. */
    void bbStartClick();

protected:
    void FormShow() override;
    void sperren(bool gesperrt) override;

private:
    QComboBox *cbUmfang = nullptr;
    QListWidget *clbUA = nullptr;
};

#pragma once

#include "fo_AbsBasis.h"
#include "tu_hlibTy.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class THStringGrid;

/**
 * The workbook export dialog of the expense protocol: the output file, "Datei anzeigen" (a
 * temporary workbook opened with the desktop's program for it) and the export with its status.
 */
class TfoDatenExportBrackwell final : public TfoAbsCustom
{
    Q_OBJECT
public:
    /** The grid (rows carry the day values), the period (von 0: none), sort and default name. */
    explicit TfoDatenExportBrackwell(const WindowSession &session, THStringGrid *grid,
                                     TDateTime von, TDateTime bis, int sortierung,
                                     const QString &standardName, QWidget *parent = nullptr);

    int Execute() override;
    bool CheckPlausibilitaet() override;
    void AfterPropertiesLoaded() override;
    /** Runs the export; true when the workbook was written. */
    bool bbExportClick();
    /** The workbook last written (the temporary one with "Datei anzeigen"). */
    const QString &LetzteDatei() const { return m_letzteDatei; }

private:
    void SetAusgabedatei(const QString &standardName);
    void SetExportStatus(int art, const QString &text);
    void cbDateiAnzeigenClick();

    QLineEdit *edAusgabedatei = nullptr;
    QToolButton *sbAusgabedatei = nullptr;
    QCheckBox *cbDateiAnzeigen = nullptr;
    QLabel *paStatus = nullptr;
    QPushButton *bbExport = nullptr;
    THStringGrid *m_grid = nullptr;
    TDateTime m_von = 0, m_bis = 0;
    int m_sortierung = 0;
    QString m_standardName;
    QString m_letzteDatei;
};

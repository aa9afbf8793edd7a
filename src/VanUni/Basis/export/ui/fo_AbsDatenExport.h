#pragma once

// The data export window: format, page options and output file for the rows of a list query
// or a string grid. Checks, names and the writing are DataExportRules'; this window wires them
// to its controls.

#include "fo_AbsBasis.h"
#include "fo_AbsDatenExport_rules.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class THCheckBox;
class THRadioGroup;
class TReiterControl;
class TReiterSheet;

/** Data export form [04900]. */
class TfoAbsDatenExport : public TfoAbsCustom
{
    Q_OBJECT
public:
    explicit TfoAbsDatenExport(const WindowSession &session, QWidget *parent = nullptr);

    void SetBereich(const QString &text);
    void SetKopf(const QString &text) { m_rules.Kopf = text; }
    void SetDefaultName(const QString &name) { m_rules.DefaultName = name; }
    void SetQuery(THvbQuery *query) { m_rules.SetQuery(query); }
    void SetStringGrid(THStringGrid *grid) { m_rules.SetStringGrid(grid); }
    int Execute() override;

    DataExportRules &Rules() { return m_rules; }

    void AfterPropertiesLoaded() override;
    bool CheckPlausibilitaet() override;
    /** The export button. */
    void bbExportClick();
    /** A format was chosen. */
    void rgAusgabeformatClick();

private:
    void ReadPageSettings();
    void WritePageSettings();
    void TakeControls();

    DataExportRules m_rules;

    TReiterControl *rcSeiten = nullptr;
    TReiterSheet *rsFormat = nullptr;
    TReiterSheet *rsOptionen = nullptr;
    QLabel *paBereich = nullptr;
    THRadioGroup *rgAusgabeformat = nullptr;
    THRadioGroup *rgPageOrientation = nullptr;
    QSpinBox *edFontSize = nullptr;
    QLineEdit *edAusgabedatei = nullptr;
    QPushButton *btAusgabedatei = nullptr;
    THCheckBox *cbAnzeige = nullptr;
    QPushButton *bbExport = nullptr;
};

/**
 * Opens the export window for a string grid of `owner`, with the owner's user, tenant and
 * settings, "DRO|VANA" as head, the owner's caption without "DRO|VANA " as area and
 * `defaultName` as the proposed file name. Returns the window's result.
 */
int exportStringGrid(TfoAbsBasis *owner, THStringGrid *grid, const QString &defaultName);

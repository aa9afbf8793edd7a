#pragma once

// The window the chart-disc and the entry reorganisations share: the criteria box with a range
// and a period, the count or listing of the data, the run and its cancel.

#include "fr_AbsBasis.h"
#include "reorg_common.h"
#include "reorg_run_controls.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QVBoxLayout;
class ReorgRangeControls;
class TDatumEdit;
class THvbConnection;

/**
 * The base of the reorganisation windows that choose their data by a range and a period, then
 * run over them: what a window adds are its own criteria, its count and its run.
 */
class ReorgWindow : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /** Presets, lists and the window modally. */
    int Execute() override;
    /** The presets and range lists without showing the window (Execute runs it first). */
    void Init();
    /** "Daten auswählen": checks, then the count or listing into the protocol. */
    void bbAuswahlClick();
    /** "Reorganisation starten": question, then the run. */
    void bbStartClick();
    /** "&Abbrechen": asks, and on Yes stops the run after the current step. */
    void bbAbbrechenClick();
    bool CheckPlausibilitaet() override;

protected:
    /** `mitFahrzeugen`: the ranges offer vehicles beside drivers. */
    ReorgWindow(const WindowSession &session, THvbConnection *connection, bool mitFahrzeugen,
                QWidget *parent);
    ~ReorgWindow() override;

    /** What the run of a window offers the frame: its criteria, progress, events and abort. */
    struct RunParts
    {
        ReorgCriteria &Input;
        ReorgProtocol &Protocol;
        std::function<void(int)> &OnProgress;
        std::function<void()> &ProcessEvents;
        bool &Abbrechen;
    };
    /**
     * Once the window built its criteria: the run controls into `layout`, the period and the
     * ranges watched and the run followed.
     */
    void buildRun(QVBoxLayout *layout, const RunParts &run);
    /** The criteria changed: the enabling, and start waits for a new count. */
    void criteriaChanged();
    /** The criteria into the run's input. */
    void fillInput();

    /** The window's presets of Init beside the period. */
    virtual void initCriteria() {}
    /** The enabling of the window's own criteria and ranges. */
    virtual void updateCriteria() = 0;
    /** The kind of range chosen. */
    virtual ReorgRange::Kind rangeKind() const = 0;
    /** The window's own criteria into the run's input (after the range). */
    virtual void fillOwnInput() = 0;
    /** The count or listing of the data; how many the run would take. */
    virtual int choose() = 0;
    /** The question of the cancel button. */
    virtual const char *cancelQuestion() const = 0;
    /** The status text while the run works. */
    virtual QString runText() const = 0;
    /** The run itself. */
    virtual void runReorganisation() = 0;

    THvbConnection *const m_connection;
    QGroupBox *gbVorgaben = nullptr;
    QCheckBox *m_zeitraum = nullptr;
    TDatumEdit *edZeitraumVon = nullptr;
    TDatumEdit *edZeitraumBis = nullptr;
    ReorgRangeControls *m_ranges = nullptr;
    ReorgRunControls m_runControls;

private:
    const bool m_mitFahrzeugen;
    ReorgCriteria *m_input = nullptr;
    bool *m_abbrechen = nullptr;
    bool m_initialised = false;
    int m_count = 0;
};

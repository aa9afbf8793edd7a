#pragma once

#include "fr_AbsBasis.h"
#include "reorg_run_controls.h"

#include <memory>

class EntryReorganisation;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ReorgRangeControls;
class TDatumEdit;
class THvbConnection;

/**
 * The window both entry reorganisations share: driver range, period, (visual checks) the
 * acceptance scope, the protocol with the listing and the run with its cancel button.
 */
class EntryReorgWindow : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /** Presets, lists and the window modally. */
    int Execute() override;
    /** The presets and driver lists without showing the window (Execute runs it first). */
    void Init();
    /** "Daten auswählen": checks, then the listing into the protocol. */
    void bbAuswahlClick();
    /** "Reorganisation starten": question, then the run. */
    void bbStartClick();
    /** "&Abbrechen": asks, and on Yes stops the run after the current entry. */
    void bbAbbrechenClick();
    bool CheckPlausibilitaet() override;
    const EntryReorganisation &Run() const { return *m_run; }

protected:
    explicit EntryReorgWindow(const WindowSession &session, THvbConnection *connection,
                              bool sichtkontrolle, QWidget *parent);
    ~EntryReorgWindow() override;

private:
    void criteriaChanged();
    void updateEnabled();
    void fillInput();

    THvbConnection *m_connection;
    std::unique_ptr<EntryReorganisation> m_run;
    bool m_sichtkontrolle;
    bool m_initialised = false;
    int m_listed = 0;

    QGroupBox *gbVorgaben = nullptr;
    QCheckBox *m_fahrer = nullptr;
    QCheckBox *m_zeitraum = nullptr;
    QCheckBox *cbAuswahlUmfang = nullptr;
    QComboBox *cbUmfang = nullptr;
    QLabel *laNameVon = nullptr;
    QLabel *laNameBis = nullptr;
    QLabel *laZeitraumVon = nullptr;
    QLabel *laZeitraumBis = nullptr;
    TDatumEdit *edZeitraumVon = nullptr;
    TDatumEdit *edZeitraumBis = nullptr;
    ReorgRangeControls *m_ranges = nullptr;
    ReorgRunControls m_runControls;
};

/** Window of the reorganisation of other times. */
class TfoDatenReorganisationSonstigeZeiten final : public EntryReorgWindow
{
    Q_OBJECT
public:
    explicit TfoDatenReorganisationSonstigeZeiten(const WindowSession &session,
                                                  THvbConnection *connection,
                                                  QWidget *parent = nullptr);
};

/** Window of the reorganisation of driving-licence visual checks. */
class TfoDatenReorganisationFSSichtkontrolle final : public EntryReorgWindow
{
    Q_OBJECT
public:
    explicit TfoDatenReorganisationFSSichtkontrolle(const WindowSession &session,
                                                    THvbConnection *connection,
                                                    QWidget *parent = nullptr);
};

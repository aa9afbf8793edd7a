#pragma once

#include "reorg_window.h"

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
class EntryReorgWindow : public ReorgWindow
{
    Q_OBJECT
public:
    const EntryReorganisation &Run() const { return *m_run; }

protected:
    explicit EntryReorgWindow(const WindowSession &session, THvbConnection *connection,
                              bool sichtkontrolle, QWidget *parent);
    ~EntryReorgWindow() override;

private:
    void updateCriteria() override;
    ReorgRange::Kind rangeKind() const override;
    void fillOwnInput() override;
    int choose() override;
    const char *cancelQuestion() const override;
    QString runText() const override;
    void runReorganisation() override;

    std::unique_ptr<EntryReorganisation> m_run;
    bool m_sichtkontrolle;

    QCheckBox *m_fahrer = nullptr;
    QCheckBox *cbAuswahlUmfang = nullptr;
    QComboBox *cbUmfang = nullptr;
    QLabel *laNameVon = nullptr;
    QLabel *laNameBis = nullptr;
    QLabel *laZeitraumVon = nullptr;
    QLabel *laZeitraumBis = nullptr;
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

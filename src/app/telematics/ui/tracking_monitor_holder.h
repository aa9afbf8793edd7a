#pragma once

#include <QWidget>

#include <memory>

class TrackingMonitorLink;

/**
 * The tracking monitor the main program started from its start page, kept for the whole run
 * (hidden, a child of the main window): a running monitor is asked to close when the holder
 * goes with the main window.
 */
class TrackingMonitorHolder final : public QWidget
{
    Q_OBJECT
public:
    explicit TrackingMonitorHolder(QWidget *parent);
    ~TrackingMonitorHolder() override;

    TrackingMonitorLink &Link() { return *m_link; }

private:
    std::unique_ptr<TrackingMonitorLink> m_link;
};

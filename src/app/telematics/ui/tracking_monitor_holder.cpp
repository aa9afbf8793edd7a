#include "tracking_monitor_holder.h"

#include "tracking_monitor_start.h"

TrackingMonitorHolder::TrackingMonitorHolder(QWidget *parent)
    : QWidget(parent), m_link(std::make_unique<TrackingMonitorLink>())
{
    setObjectName(QStringLiteral("trackingMonitorHolder"));
    hide();
}

TrackingMonitorHolder::~TrackingMonitorHolder()
{
    m_link->CloseTrackingMonitor();
}

#pragma once

class WindowRegistry;

/**
 * Registers the chart-disc windows: the data administration of the stored discs, the driver
 * shift protocol and the check and update of the chart-disc and activity tables.
 */
void RegisterChartdiscWindows(WindowRegistry &registry);

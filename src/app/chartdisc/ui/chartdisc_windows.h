#pragma once

class WindowRegistry;

/** Registers the check and update of the chart-disc and activity tables. */
void RegisterChartdiscWindows(WindowRegistry &registry);

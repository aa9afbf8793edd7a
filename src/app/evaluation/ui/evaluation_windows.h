#pragma once

class WindowRegistry;

/**
 * Registers the evaluation's windows with the entries that open them: the rule sets and their
 * texts, the time-line overview and the check run.
 */
void RegisterEvaluationWindows(WindowRegistry &registry);

#pragma once

class WindowRegistry;

/** Registers the whitelist overview of the cards and of the vehicles. */
void RegisterWhitelistWindows(WindowRegistry &registry);

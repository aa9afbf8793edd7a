#pragma once

class WindowRegistry;

/** Registers the customer day protocol windows with the entries that open them. */
void RegisterCustomerWindows(WindowRegistry &registry);

#pragma once

// The buttons a sub-window adds to the button panel of its frame.

#include <initializer_list>

class QPushButton;
class QWidget;

/**
 * Puts `buttons`, in the order given, in front of what the panel already holds (the inherited
 * close button). A panel without a box layout gets one, holding the buttons in that order.
 */
void InsertPanelButtons(QWidget *panel, std::initializer_list<QPushButton *> buttons);

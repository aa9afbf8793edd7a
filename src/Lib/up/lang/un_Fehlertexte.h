#pragma once

// The table of the numbered messages the programs show: text n begins with n in three digits in
// parentheses and a blank ("(027) Eingaben verwerfen?"). The German text is the key of the
// translation; the table itself never changes at run time.

#include "tu_hcomplib_text.h"

#include <QString>
#include <QStringList>

/** Number of texts in the table; message numbers run from 1 to this. */
constexpr int MessageCount = 458;

/**
 * The German text of message n as the table holds it (just "(nnn)" for a number whose wording
 * the table lacks); empty for a number outside the table.
 */
QString MessageKey(int number);

/**
 * The text of message n in the current language (through TranslateText), with its "%s"/"%d"
 * places filled by args in order. Empty for a number outside the table.
 */
QString MessageText(int number, const QStringList &args = QStringList());

/**
 * Fills the conversions of a message text ("%s", "%d", "%u", "%x" with optional flags, width and
 * precision, as in "%2.2d") with the given texts in order; "%%" gives one "%". A place without
 * an argument becomes empty, so a text never reads past its arguments.
 */
QString FillMessage(const QString &text, const QStringList &args);

/**
 * Shows message n through ShowUserMessage (the message dialog, or the trace when unattended)
 * and returns the modal result of the pressed button.
 */
int ShowUserMessage(int number, int kind, const TMsgDlgButtons &buttons,
                    const QStringList &args = QStringList());

#pragma once

// The reduced reader's table of numbered messages: the main program's texts of the same number,
// with the entries that speak of the local archive, the server folder and the download folder of
// this program in their own wording.

#include "tu_hcomplib_text.h"

#include <QString>
#include <QStringList>

/** Number of texts of the reduced reader's table. */
constexpr int MessageCountSK = 226;

/** The German text of message n of the reduced reader; empty outside 1 to 226. */
QString MessageKeySK(int number);
/** The translated text of message n with its places filled. */
QString MessageTextSK(int number, const QStringList &args = QStringList());
/** Shows message n of the reduced reader's table; the modal result of the pressed button. */
int ShowUserMessageSK(int number, int kind, const TMsgDlgButtons &buttons,
                      const QStringList &args = QStringList());

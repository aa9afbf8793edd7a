#pragma once

// The reduced reader's text tables, each indexed from 0: card kinds, states of a vehicle-unit
// download and its errors. Texts outside a table are empty.

#include <QString>

QString KartenartTextSK(int index);
QString DownloadStatusTextSK(int index);
QString DownloadFehlerTextSK(int index);

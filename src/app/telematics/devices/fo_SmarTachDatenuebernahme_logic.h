#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TDBOXTransfer;
class TDetectComPorts;

/** The items of the language choice of the D-Box dialog, in their order. */
QStringList SmarTachLanguages();
/** The box's language code of an item ("Französisch" 0 ... "Polnisch" 14); 1 for none. */
int SmarTachLanguageCode(const QString &item);
/** The item the program's language code selects ("" German, "826" English, ...). */
QString SmarTachLanguageForProgram(const QString &languageCode);

/** The first port whose friendly name begins "XIRING USB SERIAL PORT"; 0 when none. */
int FindSmarTachPort(const TDetectComPorts &ports);

/** A line of the dialog's protocol: the text and whether it is an error line. */
using SmarTachLog = std::function<void(const QString &text, bool error)>;

/** What fetching from the box gave: -1 failed, 1 no data, 0 files (and their names). */
struct SmarTachFetch
{
    int Result = -1;
    QStringList Files;
    /** The produced files' names without folder, each followed by ";". */
    QString FileList;
};

/**
 * `HolenVonDBox`: downloads the box's memory into the transfer's target folder (the box deletes
 * its files when `deleteOnBox`), splits it and clears up, logging every step.
 */
SmarTachFetch HolenVonDBox(TDBOXTransfer &transfer, bool deleteOnBox, const SmarTachLog &log);

/** The text of the transfer's last error (`FehlerText`). */
QString SmarTachErrorText(const TDBOXTransfer &transfer);

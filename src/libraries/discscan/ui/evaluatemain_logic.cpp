/*
 * Decides which commands of the evaluation window are enabled and builds its file names, texts and
 * settings. The functions keep no state between calls: the decisions follow from their arguments,
 * the part count from the folder's content, and the settings from a registry object made for each
 * call. Settings are read through ModuleSetting, where an empty stored value counts as not set.
 */
#include "evaluatemain_logic.h"

#include "tu_Registry.h"

#include "DiscReader.h"

#include <QDir>
#include <QFileInfo>

namespace DiscEval {

QString PartFileName(int n)
{
    return QStringLiteral("part%1.bmp").arg(n);
}

int CountPartFiles(const QString &dir)
{
    const QDir folder(dir);
    int count = 0;
    // Counting stops at the first gap: with part1, part2 and part4 present the result is 2.
    while (count < 6 && QFileInfo::exists(folder.filePath(PartFileName(count + 1))))
        ++count;
    return count;
}

bool BlattEnabled(const TRecCalibrateInfo &info, int discCount, int n)
{
    // The range tests on n must stay before the array access, which they guard by
    // short-circuiting.
    return info.Mode != 3 && n >= 1 && n <= 6 && n <= discCount && info.Discs[n - 1].InUse != 0;
}

bool CanFinish(const TRecCalibrateInfo &info, int discCount, const std::vector<int> &rowCounts,
               bool scanRunning)
{
    if (scanRunning || discCount <= 0)
        return false;
    // A disc not in use is skipped, and a missing row count is treated like zero. With two discs
    // in use and row counts 12 and 0 the answer is false; with the second not in use it is true.
    for (int i = 0; i < discCount && i < 6; ++i) {
        if (info.Discs[i].InUse == 0)
            continue;
        if (i >= static_cast<int>(rowCounts.size()) || rowCounts[i] <= 0)
            return false;
    }
    return true;
}

bool CanScan(const TRecCalibrateInfo &info, bool scanRunning)
{
    return info.Mode != 3 && info.Mode != 4 && info.Mode != 5 && !scanRunning &&
           info.ReadFromFile == 0;
}

int TimeFormatFor(int minimalDuration)
{
    return minimalDuration == 0 ? 1 : 0;
}

QString TimeDisplayPattern(int timeFormat)
{
    return timeFormat == 1 ? QStringLiteral("hh:nn:ss") : QStringLiteral("hh:nn");
}

bool SmoothResampler(int resampler)
{
    return resampler >= 2 && resampler <= 6;
}

QString MakeCaption(const QString &designCaption, const QString &articleNumber,
                    const QString &label, const QString &scannerName)
{
    QString caption = designCaption;
    // An empty article number would be found at position 0 and put the label in front of the
    // caption, so both texts must be present. Only the first occurrence is replaced.
    if (!label.isEmpty() && !articleNumber.isEmpty()) {
        const qsizetype at = caption.indexOf(articleNumber);
        if (at >= 0)
            caption.replace(at, articleNumber.size(), label);
    }
    if (!scannerName.isEmpty())
        caption += QStringLiteral(" - ") + scannerName;
    return caption;
}

QString VersionText(const QString &caller)
{
    QString text = QStringLiteral("DiscReader: %1.%2.%3.%4")
                       .arg(DiscReaderVersionMajor)
                       .arg(DiscReaderVersionMinor)
                       .arg(DiscReaderVersionRelease)
                       .arg(DiscReaderVersionBuild);
    // Trimming serves the test alone; the caller's text is appended with its blanks.
    if (!caller.trimmed().isEmpty())
        text += QStringLiteral(" (") + caller + QLatin1Char(')');
    return text;
}

} // namespace DiscEval

namespace DiscEval {

namespace {

const QString ModuleKey = QStringLiteral("SOFTWARE\\HVB\\DROVANA\\DiscReader");

} // namespace

QString ModuleSetting(const QString &name, const QString &fallback)
{
    TRegistryIni registry;
    QString value;
    if (registry.OpenKey(ModuleKey, false) && registry.ReadString(name, value) && !value.isEmpty())
        return value;
    return fallback;
}

QString PreferredScanner()
{
    // The environment variable arrives as bytes in the local encoding and is used only when the
    // setting is missing or empty.
    return ModuleSetting(QStringLiteral("Scanner"),
                         QString::fromLocal8Bit(qgetenv("SANE_DEFAULT_DEVICE")))
        .trimmed();
}

bool SetPreferredScanner(const QString &device)
{
    TRegistryIni registry;
    // The value is written only once the key has been opened, and either failure gives false.
    return registry.OpenKey(ModuleKey, true) &&
           registry.WriteString(QStringLiteral("Scanner"), device);
}

QStringList ScannerExtraOptions()
{
    QStringList options;
    // The order of the parts is kept. "a=1; b ;;c=2" gives "a=1" and "c=2": the empty part is
    // dropped by the split, and "b" for lack of an equals sign.
    for (const QString &part : ModuleSetting(QStringLiteral("ScannerOptions"))
                                   .split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString option = part.trimmed();
        if (option.contains(QLatin1Char('=')))
            options << option;
    }
    return options;
}

} // namespace DiscEval

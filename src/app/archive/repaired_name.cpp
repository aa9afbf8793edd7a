#include "repaired_name.h"

#include <algorithm>

bool IsRepairedFileName(const QString &file)
{
    // Stored archive names may carry either separator.
    const qsizetype cut =
        std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\')));
    return file.mid(cut + 1).contains(QLatin1String("_REP"), Qt::CaseSensitive);
}

#pragma once

#include <QString>

#include <functional>

class TfoAbsBasis;

/**
 * Archives the files a device window took over: the batch import over the window on the
 * folder and the ";"-separated names of its files.
 */
using ArchiveTakenFiles =
    std::function<void(TfoAbsBasis &window, const QString &folder, const QString &files)>;

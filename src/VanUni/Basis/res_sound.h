#pragma once
// The program's sounds are played by a module that is loaded when the first sound plays, so that
// no program loads the multimedia library and the audio libraries it brings at its start. The
// module's file name and its two C exports; the caller side is PlayResSound (app_config.h).

#include <QString>

/** Changes whenever the exports change: a module of another interface is refused. */
inline constexpr int kSoundInterface = 1;

/** The module's file name without folder, and its two C exports. */
inline constexpr char kSoundModuleName[] = "drovana_sound";
inline constexpr char kSoundInterfaceExport[] = "drovanaSoundInterface";
/** void (const QString &path): plays the wave file without waiting; one player per program. */
inline constexpr char kSoundPlayExport[] = "drovanaPlaySound";

/** The folder the module is loaded from: the program's own folder unless one is set here. */
void SetSoundModuleFolder(const QString &folder);

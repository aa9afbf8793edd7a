#include "autoimport_windows.h"

#include "auto_file_import.h"
#include "auto_import.h"
#include "fo_AbsBasis.h"
#include "window_registry.h"

#include <QFrame>

#include <any>
#include <functional>

namespace {

/** The automatic file import kept beside the opener; made when `machen` and none is kept. */
AutoFileImport *Import(WindowHost &host, bool machen)
{
    auto *import = host.KeptWindow<AutoFileImport>(QStringLiteral("autoFileImport"));
    if (!import && machen) {
        import = new AutoFileImport(host, &host.Opener());
        host.KeepWindow(import, false);
    }
    return import;
}

/** What the opener tells the import under one name, once the settings made it. */
WindowOpener Told(std::function<void(AutoFileImport &, const WindowPreset *)> tell)
{
    return [tell = std::move(tell)](WindowHost &host, const WindowPreset *preset) {
        AutoFileImport *import = Import(host, false);
        if (!import || !import->HasEngine())
            return 0;
        tell(*import, preset);
        return 1;
    };
}

} // namespace

void RegisterAutoImportWindows(WindowRegistry &registry)
{
    const QString klasse = QStringLiteral("AutoFileImport");
    registry.AddStartPageLine([](WindowHost &host, QWidget *parent) -> QWidget * {
        return Import(host, true)->MakeStatusLine(parent);
    });
    registry.Add(QStringLiteral("mmDatenAutoDateiimport"), klasse, {},
                 Told([](AutoFileImport &import, const WindowPreset *) { import.EntryClicked(); }));
    registry.AddWindow(QStringLiteral("autoFileImportSettings"), klasse,
                       [](WindowHost &host, const WindowPreset *preset) {
                           AutoFileImport *import = Import(host, true);
                           if (preset)
                               if (const auto *pruefung =
                                       std::any_cast<std::function<bool()>>(&preset->Value))
                                   import->SetMaintenanceCheck(*pruefung);
                           import->TakeSettings();
                           return 1;
                       });
    registry.AddWindow(
        QStringLiteral("autoFileImportStartUp"), klasse,
        Told([](AutoFileImport &import, const WindowPreset *) { import.CheckAutofunktionen(); }));
    registry.AddWindow(QStringLiteral("autoFileImportStartMessage"), klasse,
                       Told([](AutoFileImport &import, const WindowPreset *preset) {
                           import.PostStartAutoDateiimport(preset ? preset->Selection.ID : 0);
                       }));
    registry.AddWindow(QStringLiteral("autoFileImportEnd"), klasse,
                       Told([](AutoFileImport &import, const WindowPreset *) {
                           import.Engine().SetAutoImportTimerEnabled(false);
                       }));
}

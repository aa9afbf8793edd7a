// Cost of translating a new window of 200 controls against a form-text file of 20,000 entries
// (the window's texts spread over it, half of them translated).
#include "LngWriter.h"
#include "uplang.h"
#include "uplang_forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Entries = 20000;
constexpr int Controls = 200;

// Creates the one QApplication on the first call and hands back the same object later.
// QApplication keeps a reference to argc and the argv pointer, so these must outlive it and are
// static too.
QApplication &App()
{
    static int argc = 1;
    static char name[] = "frame_ui_bench";
    static char *argv[] = {name, nullptr};
    // This must happen before the QApplication is constructed, which is when Qt picks its platform
    // plugin. A value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The labels and check boxes alternate, 100 of each, and belong to the dialog, which deletes them.
std::unique_ptr<QDialog> NewWindow()
{
    auto window = std::make_unique<QDialog>();
    window->setWindowTitle(QStringLiteral("Fahrzeuge [01020]"));
    for (int i = 0; i < Controls; ++i) {
        if (i % 2 == 0)
            new QLabel(QStringLiteral("Feld %1:").arg(i), window.get());
        else
            new QCheckBox(QStringLiteral("Option %1").arg(i), window.get());
    }
    return window;
}

void BM_TranslateWindowOf200Controls(benchmark::State &state)
{
    App();
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("lng/826"));
    LngWriter w;
    for (int i = 0; i < Entries; ++i) // other forms' texts
        w.Add(QStringLiteral("TFOFORMULAR%1|Text %2").arg(i, 5, 10, QLatin1Char('0')).arg(i),
              QStringLiteral("Text %1").arg(i));
    // Stepping by 2 hits the even numbers, which NewWindow gives to labels, so the check boxes
    // find no entry in the file.
    for (int i = 0; i < Controls; i += 2) // half of the window's texts
        w.Add(QStringLiteral("QDIALOG|Feld %1:").arg(i), QStringLiteral("Field %1:").arg(i));
    w.Write(dir.filePath(QStringLiteral("lng/826/FORM826.LNG")));
    SetLanguageIni(dir.filePath(QStringLiteral("drovana.ini")));
    SetLanguageDir(dir.filePath(QStringLiteral("lng/826")));
    SetLanguageCode(QStringLiteral("826"));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<QDialog> window = NewWindow();
        state.ResumeTiming();
        TranslateForm(window.get());
        state.PauseTiming();
        // Destroyed here while the clock stands; left to the end of the scope, the deletion of 200
        // controls would be timed.
        window.reset();
        state.ResumeTiming();
    }
    SetLanguageCode(QString());
}
BENCHMARK(BM_TranslateWindowOf200Controls)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

} // namespace

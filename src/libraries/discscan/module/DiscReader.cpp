// The exports of the chart-disc scan module. Every export runs inside one guard: nothing is
// thrown into the caller, a failed execute returns 0 and keeps its reason for LastErrorText.
#include "DiscReader.h"
#include "evaluatemain_logic.h"

#include "frmevaluatemain.h"
#include "sanescan.h"
#include "tu_hcomplib.h"

#include <QApplication>
#include <QInputDialog>
#include <QStringList>

#include <exception>
#include <stdexcept>
#include <string>

namespace {

// Each thread keeps its own reason, so LastErrorText must be asked on the thread whose call
// failed.
thread_local std::u16string lastError;

class CallError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Returns the body's value, or 0 once anything is thrown. The reason is cleared before the body
// runs, so even a successful guarded call such as Fileversion wipes an earlier failure.
template <typename Body> std::int32_t RunGuarded(Body &&body) noexcept
{
    try {
        lastError.clear();
        return body();
    } catch (const std::exception &e) {
        // Copying the text allocates and may throw again; in a noexcept function that would end
        // the process, so the reason is left empty instead.
        try {
            const std::string text = e.what();
            lastError.assign(text.begin(), text.end()); // the texts are ASCII
        } catch (...) {
            lastError.clear();
        }
    } catch (...) {
        lastError = u"internal error";
    }
    return 0;
}

// Call it only inside a RunGuarded body, which turns the exception into a return of 0 and the text
// into the reason.
void Require(bool condition, const char *text)
{
    if (!condition)
        throw CallError(text);
}

} // namespace

extern "C" {

// Returns 1 when the dialog ends with 1, 2 when it ends with any other result, and 0 when a check
// or the window throws. The null checks come first because the later ones read through the
// pointers.
DISCREADER_EXPORT std::int32_t execute(QWidget *window, TRecCalibrateInfo *calibrateInfo,
                                       TRecDiscResults *results, TRecDiscOptions *options)
{
    return RunGuarded([&]() -> std::int32_t {
        Require(calibrateInfo != nullptr, "CalibrateInfo cannot be empty");
        Require(results != nullptr, "Buffer cannot be empty");
        Require(options != nullptr, "Options cannot be empty");
        Require(calibrateInfo->DiscCount >= 1 && calibrateInfo->DiscCount <= 6,
                "The number of discs must be 1 to 6");
        Require(calibrateInfo->Mode <= 5, "Unknown calibration mode");
        Require(qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr,
                "The evaluation window needs the caller's application");
        Require(results->DiscCount <= 6, "The number of result buffers must be 0 to 6");
        // The module keeps its own copy of the base library: its messages show as dialogs too.
        InstallMessageDialog();
        TfrmEvaluateMain form(*calibrateInfo, *results, *options, window);
        form.SetStartAction(form.StartActionFor());
        form.setWindowModality(Qt::ApplicationModal);
        form.setWindowState(Qt::WindowMaximized);
        return form.exec() == 1 ? 1 : 2;
    });
}

DISCREADER_EXPORT void Fileversion(std::uint32_t *version)
{
    RunGuarded([&]() -> std::int32_t {
        if (version) {
            // Two 16-bit numbers share each element: major 2 with minor 3 gives 0x00020003 in
            // version[1]. The caller's array needs room for two elements.
            version[0] = (std::uint32_t{DiscReaderVersionRelease} << 16) | DiscReaderVersionBuild;
            version[1] = (std::uint32_t{DiscReaderVersionMajor} << 16) | DiscReaderVersionMinor;
        }
        return 1;
    });
}

DISCREADER_EXPORT const char *ShowTwainDialog()
{
    // Static so that the returned pointer outlives the call; the text lasts until the next call
    // clears it. Cancelling, an empty scanner list and a missing QApplication all give "".
    static std::string chosen;
    chosen.clear();
    RunGuarded([&]() -> std::int32_t {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return 0;
        const std::vector<DiscEval::ScannerDevice> devices = DiscEval::ListScanners();
        QStringList names;
        for (const DiscEval::ScannerDevice &device : devices)
            names << device.ProductName();
        if (names.isEmpty())
            return 0;
        bool ok = false;
        // The list is not editable, so an accepted name is one of `names` and indexOf below cannot
        // give -1.
        const QString name =
            QInputDialog::getItem(nullptr, QStringLiteral("Scanner Auswahl"),
                                  QStringLiteral("Scanner:"), names, 0, false, &ok);
        if (ok) {
            chosen = name.toStdString();
            // As the source manager's selection does: the chosen source scans from now on.
            DiscEval::SetPreferredScanner(
                devices[static_cast<std::size_t>(names.indexOf(name))].Name);
        }
        return 1;
    });
    return chosen.c_str();
}

DISCREADER_EXPORT const char16_t *LastErrorText()
{
    // Not run through RunGuarded, which would clear the very text asked for. The next guarded call
    // on this thread changes the string behind the pointer.
    return lastError.c_str();
}

} // extern "C"

/*
 * Drives a scanner through the SANE library and turns its data into a QImage; it also lists
 * devices, picks one by name, words the messages and saves grey bitmaps. A scan opens the library,
 * then the device, sets the options, starts, and gathers bytes into lines until the device reports
 * the end. Once started, it leaves through EndScan on every path, before the device is closed and
 * the library released. Failures become a ScanOutcome with status, code and text, while a
 * cancelled scan carries its own status and no error text.
 */
#include "sanescan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <pthread.h>
#include <sane/sane.h>
#include <sane/saneopts.h>
#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace DiscEval {

namespace {

// Looks the texts up under the context of another class, so a translation must be filed under that
// name. Without one, the German source text is returned.
QString tr(const char *text)
{
    return QCoreApplication::translate("TfrmEvaluateMain", text);
}

/** The ids of this process's threads. */
QStringList ThreadIds()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

/** Whether the thread `id` of this process sleeps in a write (or has ended). */
bool WaitsInWrite(const QString &id)
{
    QFile file(QStringLiteral("/proc/self/task/%1/syscall").arg(id));
    if (!file.open(QIODevice::ReadOnly))
        return true; // ended
    const QByteArray text = file.readAll();
    bool ok = false;
    // The file starts with the number of the system call the thread is blocked in. For a running
    // thread it holds a word instead, the conversion fails, and the answer is false.
    const long number = text.left(text.indexOf(' ')).toLong(&ok);
    return ok && number == SYS_write;
}

/**
 * Ends a started scan and waits, at most five seconds, until the threads started since
 * `before` are gone. A backend reading on a thread of its own may stop that thread on cancel
 * without waiting for its end (the library's test device does); closing the device and
 * unloading the backend while the thread still runs in the backend's code hangs the program
 * in the loader or crashes it.
 */
void EndScan(SANE_Handle handle, const QStringList &before)
{
    // Lists the threads that weren't there before the start: with 100 and 101 before and 100, 101
    // and 107 now, it gives 107. It reads the folder anew at each call.
    const auto started = [&before] {
        QStringList ids = ThreadIds();
        ids.removeIf([&before](const QString &id) { return before.contains(id); });
        return ids;
    };
    // Such a backend cancels its thread asynchronously: struck while it allocates memory, the
    // thread keeps the allocator's lock and hangs in its own end. Once the lines are no longer
    // read the thread soon waits in writing them to its pipe, where a cancel is harmless; the
    // cancel waits for that, at most a second.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1000) {
        const QStringList ids = started();
        // With no new threads the condition holds for the empty list, so a backend without threads
        // of its own is cancelled without delay.
        if (std::all_of(ids.begin(), ids.end(), WaitsInWrite))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // SANE wants this call at the end of a scan that finished normally too, not just to break one
    // off.
    sane_cancel(handle);
    timer.restart();
    // After five seconds the wait gives up and the caller goes on to close the device.
    while (timer.elapsed() < 5000 && !started().isEmpty())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void *EndAtOnce(void *)
{
    pthread_exit(nullptr);
}

/**
 * Lets one thread of our own end through pthread_exit, once a process. The C library loads
 * its stack unwinder when a thread first ends that way, under the loader's lock; a backend
 * thread that ends first and is cancelled by its backend meanwhile dies inside the loader
 * with the lock held, and the next unloading of a library hangs for ever.
 */
void LoadThreadUnwinder()
{
    // A static local is initialised once, even if several threads arrive together, and the result
    // is kept, so a failed attempt isn't repeated.
    static const bool loaded = [] {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, EndAtOnce, nullptr) != 0)
            return false;
        // The join makes sure the thread has ended, and with it that the unwinder is loaded,
        // before the constructor goes on to sane_init.
        pthread_join(thread, nullptr);
        return true;
    }();
    Q_UNUSED(loaded);
}

/** The library is initialised for the lifetime of this object. */
class SaneLibrary final
{
public:
    SaneLibrary()
    {
        // Must come before sane_init, while no backend thread can exist yet.
        LoadThreadUnwinder();
        m_status = sane_init(nullptr, nullptr);
    }
    ~SaneLibrary()
    {
        // Balances a successful sane_init; after a failed one there is nothing to release.
        if (m_status == SANE_STATUS_GOOD)
            sane_exit();
    }
    // A copy would call sane_exit a second time, under an object that still uses the library.
    SaneLibrary(const SaneLibrary &) = delete;
    SaneLibrary &operator=(const SaneLibrary &) = delete;
    SANE_Status Status() const { return m_status; }

private:
    SANE_Status m_status;
};

/** An open device, closed on leaving. */
class SaneDevice final
{
public:
    explicit SaneDevice(const QString &name)
    {
        m_status = sane_open(name.toUtf8().constData(), &m_handle);
        // A null handle marks the failed open: the destructor then closes nothing, and RunScan
        // tests it before setting options.
        if (m_status != SANE_STATUS_GOOD)
            m_handle = nullptr;
    }
    ~SaneDevice()
    {
        if (m_handle)
            sane_close(m_handle);
    }
    SaneDevice(const SaneDevice &) = delete;
    SaneDevice &operator=(const SaneDevice &) = delete;
    SANE_Handle Handle() const { return m_handle; }
    SANE_Status Status() const { return m_status; }

    /** The option called `name`, active and settable; -1 when there is none. */
    int FindOption(const char *name, const SANE_Option_Descriptor **descriptor) const
    {
        // Option 0 holds the number of options, so the search starts at 1. It ends when the
        // library returns no descriptor for an index past the last one.
        for (SANE_Int i = 1;; ++i) {
            const SANE_Option_Descriptor *d = sane_get_option_descriptor(m_handle, i);
            if (!d)
                return -1;
            // An option may have no name, so the pointer is tested before the comparison. Inactive
            // or read-only options count as absent, because setting them would fail.
            if (d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap) &&
                SANE_OPTION_IS_SETTABLE(d->cap)) {
                *descriptor = d;
                return i;
            }
        }
    }

    SANE_Status SetWord(int option, SANE_Word value)
    {
        // Setting one option can change others. No reload flag is asked for here; instead the
        // setters fetch their descriptor afresh through FindOption.
        return sane_control_option(m_handle, option, SANE_ACTION_SET_VALUE, &value, nullptr);
    }

    /** Sets an option from its text, read as the option's type demands. */
    SANE_Status SetText(const char *name, const QString &text)
    {
        const SANE_Option_Descriptor *d = nullptr;
        const int option = FindOption(name, &d);
        if (option < 0)
            return SANE_STATUS_UNSUPPORTED;
        bool ok = true;
        switch (d->type) {
        case SANE_TYPE_BOOL: {
            const QString t = text.trimmed().toLower();
            // Any other text, including an empty or misspelt one, switches the option off rather
            // than being refused.
            const bool on = t == QLatin1String("yes") || t == QLatin1String("true") ||
                            t == QLatin1String("1") || t == QLatin1String("on");
            return SetWord(option, on ? SANE_TRUE : SANE_FALSE);
        }
        case SANE_TYPE_INT: {
            // The whole text must be a number: "300" is set, "300dpi" gives SANE_STATUS_INVAL.
            const int value = text.trimmed().toInt(&ok);
            return ok ? SetWord(option, value) : SANE_STATUS_INVAL;
        }
        case SANE_TYPE_FIXED: {
            const double value = text.trimmed().toDouble(&ok);
            // Fixed-point words count in 1/65536, so "1.5" is sent as 98304.
            return ok ? SetWord(option, SANE_FIX(value)) : SANE_STATUS_INVAL;
        }
        case SANE_TYPE_STRING: {
            QByteArray value = text.toUtf8();
            // The size is in bytes and includes the closing zero: a size of 8 takes at most 7
            // bytes of UTF-8, so an umlaut uses two of them.
            if (value.size() >= d->size)
                return SANE_STATUS_INVAL;
            // The backend may use the full size and write the value it really set back into the
            // buffer, so the buffer is brought to that length.
            value.resize(d->size, '\0');
            return sane_control_option(m_handle, option, SANE_ACTION_SET_VALUE, value.data(),
                                       nullptr);
        }
        case SANE_TYPE_BUTTON:
            // A button has no value; the text after the equals sign is ignored.
            return sane_control_option(m_handle, option, SANE_ACTION_SET_VALUE, nullptr, nullptr);
        default:
            return SANE_STATUS_UNSUPPORTED;
        }
    }

    /** The scan mode: the entry named `wanted`, else one that reads like it. */
    void SetMode(bool colour)
    {
        const SANE_Option_Descriptor *d = nullptr;
        const int option = FindOption(SANE_NAME_SCAN_MODE, &d);
        // Without a list of names there is nothing to choose from, and the device keeps its
        // current mode.
        if (option < 0 || d->constraint_type != SANE_CONSTRAINT_STRING_LIST)
            return;
        const char *exact = colour ? SANE_VALUE_SCAN_MODE_COLOR : SANE_VALUE_SCAN_MODE_GRAY;
        QString chosen;
        for (const SANE_String_Const *s = d->constraint.string_list; *s; ++s) {
            const QString entry = QString::fromUtf8(*s);
            if (entry == QLatin1String(exact)) {
                chosen = entry;
                break;
            }
            const QString lower = entry.toLower();
            // "colo" matches both "Color" and "Colour", just as both spellings of grey are tried.
            const bool like = colour ? lower.contains(QLatin1String("colo"))
                                     : (lower.contains(QLatin1String("gray")) ||
                                        lower.contains(QLatin1String("grey")));
            // Remembers the first similar entry but keeps looking: with "24bit Color" before
            // "Color" the exact name still wins.
            if (like && chosen.isEmpty())
                chosen = entry;
        }
        if (!chosen.isEmpty())
            SetText(SANE_NAME_SCAN_MODE, chosen);
    }

    void SetResolution(int dpi)
    {
        const SANE_Option_Descriptor *d = nullptr;
        const int option = FindOption(SANE_NAME_SCAN_RESOLUTION, &d);
        // The same resolution needs the option's own unit: 300 is sent as 300 to an integer option
        // and as 19660800 to a fixed-point one.
        if (option >= 0)
            SetWord(option, d->type == SANE_TYPE_FIXED ? SANE_FIX(dpi) : dpi);
    }

    /** A value of -1000 .. 1000 spread over the option's range around its middle. */
    void SetRelative(const char *name, int value)
    {
        const SANE_Option_Descriptor *d = nullptr;
        const int option = FindOption(name, &d);
        if (option < 0 || d->constraint_type != SANE_CONSTRAINT_RANGE ||
            (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED))
            return;
        // The limits are raw words in the option's own unit, so the sum needs no conversion for
        // fixed-point options. For a range of -100 to 100, a value of 500 gives 0 + 0.5 * 100 =
        // 50.
        const double min = d->constraint.range->min;
        const double max = d->constraint.range->max;
        const double middle = (min + max) / 2.0;
        // Values outside the scale are clamped, so the result can't leave the option's range; 0
        // gives the middle.
        const double share = std::clamp(value, -1000, 1000) / 1000.0;
        SetWord(option, static_cast<SANE_Word>(std::lround(middle + share * (max - middle))));
    }

    /** The scan area: the option's smallest (top left) or largest (bottom right) value. */
    void SetEdge(const char *name, bool largest)
    {
        const SANE_Option_Descriptor *d = nullptr;
        const int option = FindOption(name, &d);
        // The limit is already a word of the option's type and is passed on as it is. A device
        // without this option keeps its own area.
        if (option >= 0 && d->constraint_type == SANE_CONSTRAINT_RANGE)
            SetWord(option, largest ? d->constraint.range->max : d->constraint.range->min);
    }

private:
    SANE_Handle m_handle = nullptr;
    SANE_Status m_status = SANE_STATUS_GOOD;
};

// `additional` is the second number in the message; RunScan passes the count of rows received when
// reading breaks off, otherwise 0.
ScanOutcome Failure(SANE_Status status, int additional)
{
    ScanOutcome outcome;
    outcome.Status = ScanOutcome::Failed;
    outcome.SaneStatus = status;
    // The number alone tells the user nothing: its meaning follows.
    outcome.Error =
        ScanErrorText(status, additional) + QStringLiteral(": ") + ScanStatusText(status);
    return outcome;
}

/** Copies one line of the device's format into row `row` of the picture. */
void StoreLine(QImage &picture, int row, const SANE_Parameters &p, const unsigned char *line)
{
    // The caller provides a row inside the picture and a complete device line. Only the pixels are
    // copied, since the device and QImage may pad their lines differently.
    unsigned char *out = picture.scanLine(row);
    const int width = p.pixels_per_line;
    if (p.format == SANE_FRAME_GRAY) {
        if (p.depth == 8) {
            std::memcpy(out, line, static_cast<std::size_t>(width));
        } else if (p.depth == 16) {
            for (int x = 0; x < width; ++x) // samples in the host's byte order
                out[x] = static_cast<unsigned char>(
                    reinterpret_cast<const std::uint16_t *>(line)[x] >> 8);
        } else { // depth 1: a set bit is black
            for (int x = 0; x < width; ++x)
                out[x] = (line[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
        }
        return;
    }
    // RunScan admits colour with 8 or 16 bits alone, so the other branch can take 16 for granted.
    // The three samples of a pixel lie side by side in both formats.
    if (p.depth == 8) {
        std::memcpy(out, line, static_cast<std::size_t>(width) * 3);
    } else {
        for (int x = 0; x < width * 3; ++x)
            out[x] =
                static_cast<unsigned char>(reinterpret_cast<const std::uint16_t *>(line)[x] >> 8);
    }
}

} // namespace

QString ScannerDevice::ProductName() const
{
    // With vendor and model both empty this is a single space, not an empty string; ScannerCaption
    // trims it for that reason.
    return Vendor + QLatin1Char(' ') + Model;
}

// An empty result with `error` untouched means that the search worked and found no device.
std::vector<ScannerDevice> ListScanners(QString *error)
{
    std::vector<ScannerDevice> devices;
    // Stays alive until the return, because the device list belongs to the library. The names are
    // copied into QStrings before it is released.
    const SaneLibrary library;
    if (library.Status() != SANE_STATUS_GOOD) {
        if (error)
            *error = QString::fromUtf8(sane_strstatus(library.Status()));
        return devices;
    }
    const SANE_Device **list = nullptr;
    // SANE_FALSE asks for devices reached over the network as well as local ones.
    const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
    if (status != SANE_STATUS_GOOD) {
        if (error)
            *error = QString::fromUtf8(sane_strstatus(status));
        return devices;
    }
    for (const SANE_Device **d = list; d && *d; ++d) {
        devices.push_back({QString::fromUtf8((*d)->name), QString::fromUtf8((*d)->vendor),
                           QString::fromUtf8((*d)->model)});
    }
    return devices;
}

QString ScannerCaption(const ScannerDevice &device)
{
    const QString product = device.ProductName().trimmed();
    return product.isEmpty() ? device.Name
                             : product + QStringLiteral(" (") + device.Name + QLatin1Char(')');
}

// Tries `scannerName` first, then `preferred`, then the first device found. The result is empty
// when there is neither a device nor a preferred name.
ChosenScanner ResolveScanner(const QString &scannerName, const QString &preferred, QString *error)
{
    const std::vector<ScannerDevice> devices = ListScanners(error);
    const auto listed = [&devices](const QString &name) {
        int found = -1;
        // The search doesn't stop at a hit, so of two devices with the same product name the last
        // one is taken, as in ChooseScanner.
        for (std::size_t i = 0; i < devices.size(); ++i)
            if (!name.isEmpty() && (devices[i].ProductName() == name || devices[i].Name == name))
                found = static_cast<int>(i);
        return found;
    };
    int index = listed(scannerName);
    if (index < 0 && !preferred.trimmed().isEmpty()) {
        index = listed(preferred.trimmed());
        // A preferred name that isn't listed is handed back as it stands, so a device that the
        // search doesn't report can still be tried.
        if (index < 0)
            return {preferred.trimmed(), preferred.trimmed()};
    }
    if (index < 0 && !devices.empty())
        index = 0;
    if (index < 0)
        return {};
    const ScannerDevice &device = devices[static_cast<std::size_t>(index)];
    return {device.Name, ScannerCaption(device)};
}

// An unknown or empty name falls back to the first device; -1 is returned for an empty list alone.
int ChooseScanner(const std::vector<ScannerDevice> &devices, const QString &scannerName)
{
    if (devices.empty())
        return -1;
    int chosen = 0;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (!scannerName.isEmpty() &&
            (devices[i].ProductName() == scannerName || devices[i].Name == scannerName))
            chosen = static_cast<int>(i);
    }
    return chosen;
}

QString NoScannerText()
{
    return tr("Es wurde kein Scanner gefunden.");
}

QString NoPictureText()
{
    return tr("Der Scanner hat kein Bild geliefert.");
}

QString ScanErrorText(int code, int additional)
{
    // The text keeps its two "%d" places, so the translation may order them as it likes.
    QString text = tr("Fehler beim Scannen: Error-Code: %d (%d)");
    qsizetype at = 0;
    // The first place takes the code and the second the additional number: 9 and 120 give
    // "Error-Code: 9 (120)".
    for (const int value : {code, additional}) {
        at = text.indexOf(QLatin1String("%d"), at);
        // A translation with fewer places loses the remaining numbers but still yields a message.
        if (at < 0)
            break;
        const QString number = QString::number(value);
        text.replace(at, 2, number);
        // Goes on behind the inserted number, so the next search finds the following place.
        at += number.size();
    }
    return text;
}

QString ScanStatusText(int code)
{
    switch (code) {
    case SANE_STATUS_GOOD:
        return tr("kein Fehler");
    case SANE_STATUS_UNSUPPORTED:
        return tr("Vorgang wird vom Scanner nicht unterstützt");
    case SANE_STATUS_CANCELLED:
        return tr("Vorgang abgebrochen");
    case SANE_STATUS_DEVICE_BUSY:
        return tr("Scanner ist belegt");
    case SANE_STATUS_INVAL:
        return tr("Scanner nicht nutzbar oder Einstellung ungültig");
    case SANE_STATUS_EOF:
        return tr("keine weiteren Daten");
    case SANE_STATUS_JAMMED:
        return tr("Papierstau im Einzug");
    case SANE_STATUS_NO_DOCS:
        return tr("kein Dokument im Einzug");
    case SANE_STATUS_COVER_OPEN:
        return tr("Abdeckung des Scanners ist offen");
    case SANE_STATUS_IO_ERROR:
        return tr("Fehler bei der Übertragung vom Scanner");
    case SANE_STATUS_NO_MEM:
        return tr("nicht genügend Speicher");
    case SANE_STATUS_ACCESS_DENIED:
        return tr("Zugriff auf den Scanner verweigert");
    default:
        return tr("unbekannter Fehler");
    }
}

ScanOutcome RunScan(const ScanSettings &settings, const ScanLineCallback &lineArrived)
{
    // Declared before the device, so it is destroyed after it: sane_close must run before
    // sane_exit.
    const SaneLibrary library;
    if (library.Status() != SANE_STATUS_GOOD)
        return Failure(library.Status(), 0);
    SANE_Status status = SANE_STATUS_GOOD;
    QString deviceName = settings.DeviceName;
    if (deviceName.isEmpty()) {
        // Asks the library directly because ListScanners has a SaneLibrary of its own, whose end
        // would call sane_exit in the middle of this scan.
        const SANE_Device **list = nullptr;
        status = sane_get_devices(&list, SANE_FALSE);
        if (status != SANE_STATUS_GOOD)
            return Failure(status, 0);
        std::vector<ScannerDevice> devices;
        for (const SANE_Device **d = list; d && *d; ++d)
            devices.push_back({QString::fromUtf8((*d)->name), QString::fromUtf8((*d)->vendor),
                               QString::fromUtf8((*d)->model)});
        const int index = ChooseScanner(devices, settings.ScannerName);
        if (index >= 0)
            deviceName = devices[static_cast<std::size_t>(index)].Name;
    }
    if (deviceName.isEmpty()) {
        // Failure supplies the status fields; its general text then gives way to a plainer
        // message.
        ScanOutcome outcome = Failure(SANE_STATUS_INVAL, 0);
        outcome.Error = NoScannerText();
        return outcome;
    }
    SaneDevice device(deviceName);
    if (!device.Handle()) {
        ScanOutcome outcome = Failure(device.Status(), 0);
        outcome.Error += QStringLiteral(" - ") + deviceName;
        return outcome;
    }

    // The mode comes first because the options a device offers, and their ranges, can depend on
    // it. The results of these settings are not checked, so a scanner without, say, a contrast
    // option still scans.
    device.SetMode(settings.Colour);
    device.SetResolution(settings.Resolution);
    device.SetRelative(SANE_NAME_BRIGHTNESS, settings.Brightness);
    device.SetRelative(SANE_NAME_CONTRAST, settings.Contrast);
    device.SetEdge(SANE_NAME_SCAN_TL_X, false);
    device.SetEdge(SANE_NAME_SCAN_TL_Y, false);
    device.SetEdge(SANE_NAME_SCAN_BR_X, true);
    device.SetEdge(SANE_NAME_SCAN_BR_Y, true);
    // These come last and so override the settings above. Unlike those, one that fails ends the
    // scan, with its text added to the message.
    for (const QString &extra : settings.ExtraOptions) {
        const qsizetype eq = extra.indexOf(QLatin1Char('='));
        // Skips entries without a name or an equals sign. The first sign splits, so "a=b=c" sets
        // "a" to "b=c".
        if (eq <= 0)
            continue;
        const QByteArray name = extra.left(eq).trimmed().toUtf8();
        status = device.SetText(name.constData(), extra.mid(eq + 1));
        if (status != SANE_STATUS_GOOD) {
            ScanOutcome outcome = Failure(status, 0);
            outcome.Error += QStringLiteral(" - ") + extra;
            return outcome;
        }
    }

    // Taken right before the start, so EndScan waits for threads the scan creates and not for
    // those the program, or opening the device, already had.
    const QStringList threadsBefore = ThreadIds();
    status = sane_start(device.Handle());
    if (status == SANE_STATUS_CANCELLED) {
        ScanOutcome outcome;
        outcome.Status = ScanOutcome::Cancelled;
        return outcome;
    }
    // A start that failed leaves no scan running, so the function returns without EndScan and the
    // destructors close the device.
    if (status != SANE_STATUS_GOOD)
        return Failure(status, 0);
    // Cleared first, because the format and depth are read below before the status is tested.
    SANE_Parameters p{};
    status = sane_get_parameters(device.Handle(), &p);
    // These combinations are the ones StoreLine can convert. Others, such as separate colour
    // frames, end as unsupported.
    const bool grey =
        p.format == SANE_FRAME_GRAY && (p.depth == 1 || p.depth == 8 || p.depth == 16);
    const bool rgb = p.format == SANE_FRAME_RGB && (p.depth == 8 || p.depth == 16);
    if (status != SANE_STATUS_GOOD || (!grey && !rgb)) {
        EndScan(device.Handle(), threadsBefore);
        return Failure(status != SANE_STATUS_GOOD ? status : SANE_STATUS_UNSUPPORTED, 0);
    }
    // Zero lines means no picture, but a negative number passes: SANE reports -1 when the length
    // isn't known in advance.
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || p.lines == 0) {
        EndScan(device.Handle(), threadsBefore);
        ScanOutcome outcome = Failure(SANE_STATUS_EOF, 0);
        outcome.Error = NoPictureText();
        return outcome;
    }

    const QImage::Format format = grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888;
    const int expected = p.lines;
    // With an unknown length the picture starts at 256 rows and grows in the read loop.
    QImage picture(p.pixels_per_line, expected > 0 ? expected : 256, format);
    if (picture.isNull()) {
        EndScan(device.Handle(), threadsBefore);
        return Failure(SANE_STATUS_NO_MEM, 0);
    }
    // Collects one device line, because a read may end anywhere within a line; `filled` carries
    // the part already there over to the next read.
    std::vector<unsigned char> line(static_cast<std::size_t>(p.bytes_per_line));
    std::vector<unsigned char> buffer(64 * 1024);
    std::size_t filled = 0;
    int row = 0;
    for (;;) {
        SANE_Int length = 0;
        status = sane_read(device.Handle(), buffer.data(), static_cast<SANE_Int>(buffer.size()),
                           &length);
        if (status == SANE_STATUS_EOF)
            break;
        if (status != SANE_STATUS_GOOD) {
            EndScan(device.Handle(), threadsBefore);
            if (status == SANE_STATUS_CANCELLED) {
                ScanOutcome outcome;
                outcome.Status = ScanOutcome::Cancelled;
                return outcome;
            }
            // Passes the rows received so far, so the message shows how far the scan came.
            return Failure(status, row);
        }
        for (SANE_Int at = 0; at < length;) {
            // Takes what the line still needs or what the read still holds, whichever is less.
            // With 2480 bytes a line, a read of 4000 completes one line and leaves 1520; the next
            // read adds the missing 960.
            const std::size_t take =
                std::min(line.size() - filled, static_cast<std::size_t>(length - at));
            std::memcpy(line.data() + filled, buffer.data() + at, take);
            filled += take;
            at += static_cast<SANE_Int>(take);
            if (filled < line.size())
                continue;
            filled = 0;
            if (row >= picture.height()) {
                if (expected > 0)
                    continue; // more lines than announced are dropped
                // Doubling, 256 to 512 to 1024 rows, keeps the number of copies small on long
                // pages.
                QImage larger(picture.width(), picture.height() * 2, format);
                // Both pictures have the same width and format, hence the same bytes per line, so
                // whole rows can be copied.
                for (int y = 0; y < picture.height(); ++y)
                    std::memcpy(larger.scanLine(y), picture.constScanLine(y),
                                static_cast<std::size_t>(picture.bytesPerLine()));
                picture = std::move(larger);
            }
            StoreLine(picture, row, p, line.data());
            ++row;
            // The callback gets the number of rows stored, already counting this one, and the
            // announced height, which is negative when unknown. Returning false cancels the scan
            // and discards the picture.
            if (lineArrived && !lineArrived(picture, row, expected)) {
                EndScan(device.Handle(), threadsBefore);
                ScanOutcome outcome;
                outcome.Status = ScanOutcome::Cancelled;
                return outcome;
            }
        }
    }
    // Needed after a normal end as well, since the device is closed on return and the backend's
    // thread must be gone by then. An incomplete last line is not stored.
    EndScan(device.Handle(), threadsBefore);
    if (row == 0) {
        ScanOutcome outcome = Failure(SANE_STATUS_EOF, 0);
        outcome.Error = NoPictureText();
        outcome.Device = deviceName;
        return outcome;
    }
    ScanOutcome outcome;
    outcome.Status = ScanOutcome::Done;
    outcome.Device = deviceName;
    // Cuts off rows that were never filled, whether the device sent fewer lines than announced or
    // the picture had grown beyond the end.
    outcome.Picture = row < picture.height() ? picture.copy(0, 0, picture.width(), row) : picture;
    return outcome;
}

QImage GreyPicture(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QImage out(grey.size(), QImage::Format_Indexed8);
    QList<QRgb> table(256);
    // Entry i is the grey value i, so the grey bytes can serve as palette indexes unchanged.
    for (int i = 0; i < 256; ++i)
        table[i] = qRgb(i, i, i);
    out.setColorTable(table);
    // Copies row by row and no more than the width, so the padding at the end of the rows doesn't
    // matter.
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(out.scanLine(y), grey.constScanLine(y), static_cast<std::size_t>(grey.width()));
    return out;
}

bool SaveGreyBitmap(const QImage &picture, const QString &path, QString *error)
{
    QFile file(path);
    // Opening for writing empties an existing file, so a save that fails afterwards doesn't keep
    // the earlier picture. The conversion runs once the file is open.
    if (!file.open(QIODevice::WriteOnly) || !GreyPicture(picture).save(&file, "BMP")) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace DiscEval

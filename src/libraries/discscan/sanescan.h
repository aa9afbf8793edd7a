#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

/**
 * Scanning through the scanner access library: the device whose vendor and model equal the
 * scanner name (else the first), grey or colour at 300 dots per inch over the whole glass with
 * the options' brightness and contrast and any further device options, the lines read one by
 * one into a picture, and the scan saved as an 8-bit grey bitmap.
 */
namespace DiscEval {

/** One device the scanner access library offers. */
struct ScannerDevice
{
    QString Name; ///< the library's device name, e.g. "test:0"
    QString Vendor;
    QString Model;
    /** Vendor and model, as the scanner name of the calling record names a scanner. */
    QString ProductName() const;
};

/** The devices present; `error` says why none could be listed. */
std::vector<ScannerDevice> ListScanners(QString *error = nullptr);

/**
 * Index of the device to use: the last one whose product name (or device name) equals
 * `scannerName`, else 0; -1 without devices.
 */
int ChooseScanner(const std::vector<ScannerDevice> &devices, const QString &scannerName);

/** The device a scan uses, and how the evaluation window names it. */
struct ChosenScanner
{
    QString Name;    ///< the library's device name, e.g. "test:0"; empty when there is none
    QString Caption; ///< "vendor model (name)"; the name alone for a device that is not listed
};

/** How the window names a listed device: "vendor model (name)". */
QString ScannerCaption(const ScannerDevice &device);

/**
 * The device for a scan: the last listed one whose product name or device name equals
 * `scannerName`; else `preferred` (the device chosen last, or the library's default device),
 * also when the library does not list it (a backend it loads on demand); else the first listed
 * device. Empty when there is none; `error` then says why none could be listed.
 */
ChosenScanner ResolveScanner(const QString &scannerName, const QString &preferred,
                             QString *error = nullptr);

/** What a scan uses. */
struct ScanSettings
{
    QString ScannerName;
    QString DeviceName;       ///< when set, this device is opened without listing the devices
    bool Colour = false;      ///< else grey
    int Resolution = 300;     ///< dots per inch
    int Brightness = 0;       ///< -1000 .. 1000, mapped onto the device's range
    int Contrast = 0;         ///< -1000 .. 1000
    QStringList ExtraOptions; ///< "name=value", set after the others in this order
};

/** How a scan ended. */
struct ScanOutcome
{
    enum Result { Done, Cancelled, Failed };
    Result Status = Failed;
    QString Error;      ///< the message for the user when failed
    int SaneStatus = 0; ///< the library's status of the failure
    QImage Picture;     ///< 8-bit grey or 24-bit colour
    QString Device;     ///< the device name used
};

/**
 * Called after each line with the picture so far, the lines read and the lines expected (-1
 * when the device does not know); false cancels the scan.
 */
using ScanLineCallback = std::function<bool(const QImage &picture, int line, int lines)>;

/** Runs one scan. */
ScanOutcome RunScan(const ScanSettings &settings, const ScanLineCallback &lineArrived = {});

/** The message when the library offers no device. */
QString NoScannerText();

/** The message of a scan that ended without a single line of picture. */
QString NoPictureText();

/** "Fehler beim Scannen: Error-Code: <code> (<additional code>)". */
QString ScanErrorText(int code, int additional);

/** What a status of the scanner library means, in German ("Gerät belegt" for 3). */
QString ScanStatusText(int code);

/** The picture in 8-bit grey with the 256 grey levels as its palette. */
QImage GreyPicture(const QImage &picture);

/** Saves the picture as an 8-bit grey bitmap; false with `error` set when it cannot. */
bool SaveGreyBitmap(const QImage &picture, const QString &path, QString *error = nullptr);

} // namespace DiscEval

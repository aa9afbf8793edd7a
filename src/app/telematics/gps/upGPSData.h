#pragma once

// Reading and erasing GPS data loggers through gpsbabel: the known loggers, the two calls with
// their argument lists, and the interpretation of the program's progress output.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TConsoleProcess;

/** A known GPS logger: USB identity, name, gpsbabel input format, device type index. */
struct tGpsLoggerDetailRec
{
    std::uint16_t VendorID;
    std::uint16_t ProductID;
    const char *Name;
    const char *Format;
    std::uint8_t DeviceType;
};

inline constexpr tGpsLoggerDetailRec GpsLogger[] = {
    {0, 0, "unbekannt", "", 0},
    {0x10C4, 0xEA60, "Wintec WBT-201", "wbt", 3},
    {0x0E8D, 0x3329, "Qstarz BT-Q1000X", "mtk", 2},
};

/** The parameters of one read: device type index, input format, port (or file name). */
struct tGPSDeviceParamRec
{
    std::uint8_t DeviceType = 0;
    QString Format;
    QString Port;
};

/**
 * The interpreter of gpsbabel's output lines. Every line may report progress (a percentage,
 * or a negative value for progress whose end cannot be foreseen) and the logger's device text.
 */
class TGPSProgressParser
{
public:
    /** Feeds text as it came; complete lines are interpreted, a rest waits for its end. */
    void Feed(const QByteArray &text);
    /** Interprets one line (without its line end). */
    void Line(const QString &line);
    /** Progress values in the order they arose; the caller takes them. */
    std::vector<double> Werte;
    /** The device text of the last "Reading device" line. */
    QString Geraetetext;
    int Aktivitaet = 0;

private:
    QByteArray m_rest;
};

/** Trims the text and gives what stands between the quote characters; see the rules there. */
QString UnquoteText(const QString &text, QChar quote);

/** Reads and erases GPS loggers through gpsbabel. */
class TGPSData
{
public:
    TGPSData();
    ~TGPSData();

    /** Progress callback: 0 at the start, 100 at the end, percentages, negative: unforeseen. */
    using Progress = std::function<void(TGPSData *, double)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }

    /** The gpsbabel program; from the settings file (section GPS, key GPSBabel). */
    QString Programm;

    /** Reads the logger into the stream; false when the program fell silent or failed. */
    bool ReadLogger(const QString &format, const QString &port, int timeoutMs, bool erase,
                    QByteArray &stream);
    /** Erases the logger; false when the program fell silent. */
    bool EraseLogger(const QString &format, const QString &port, int timeoutMs);

    /** The argument lists of the two calls. */
    static QStringList ReadArguments(const QString &format, const QString &port, bool erase,
                                     const QString &file);
    static QStringList EraseArguments(const QString &format, const QString &port);

    QString Geraetetext() const { return m_parser.Geraetetext; }
    /** Why the last call failed (the start's error text), or empty. */
    QString Fehlertext() const { return m_fehler; }

private:
    bool lauf(const QStringList &arguments, int timeoutMs);
    void ausgabe(const QByteArray &text);

    std::unique_ptr<TConsoleProcess> m_process;
    TGPSProgressParser m_parser;
    Progress m_progress;
    int m_timeout = 0;
    int m_rest = 0;
    QString m_fehler;
};

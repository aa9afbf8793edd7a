#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QFile;

/** What the split read from the data to name the files (byte for byte, blanks kept). */
struct DBoxIdentification
{
    QString Vin = QStringLiteral("UNKNOWN");
    std::uint8_t Nation = 52;
    std::uint8_t RegistrationCodePage = 0;
    QString Registration = QStringLiteral("UNKNOWN");
    QString CardNumber = QStringLiteral("UNKNOWN");
    std::uint8_t SurnameCodePage = 1;
    QString Surname = QStringLiteral("UNKNOWN");
    std::uint8_t FirstNamesCodePage = 1;
    QString FirstNames = QStringLiteral("UNKNOWN");
};

/** `ParseOverview`: VIN, nation and registration of an 0xA1 value (starts 0x76 0x01). */
void ParseOverview(const QByteArray &value, DBoxIdentification &id);
/**
 * `ParseCardIdentification`: card number and names from the record of EF Identification
 * (0x0520) of a card element; an 0xA6 value must start with 0x76 0x06.
 */
void ParseCardIdentification(const QByteArray &value, bool throughVehicleUnit,
                             DBoxIdentification &id);
/** `NationText`: the NationAlpha sign of a nation code ("UNK" for codes without one). */
QString NationText(std::uint8_t nation);
/**
 * A text from the data made fit to stand in a file name: characters a file name may not hold
 * (path delimiters, drive colons, wildcards, control characters) become "_".
 */
QString SafeNamePart(const QString &text);

/**
 * `ExtractFiles`: splits the TLV file of a D-Box download into ordinary download files in the
 * target directory, one per 0xF1 container (and one more where manufacturer elements follow
 * standard vehicle-unit elements), named after the driver or the vehicle.
 */
class DBoxSplitter
{
public:
    using Clock = std::function<QDateTime()>;

    explicit DBoxSplitter(const QString &targetDir);
    ~DBoxSplitter();

    /** The local time the names use (tests set a fixed one); the current time by default. */
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    /** True on success; else `ErrorCode()` (-1, -2, -3, -9) and `OSError()`. */
    bool Extract(const QString &tlvFile);

    int ErrorCode() const { return m_error; }
    std::uint32_t OSError() const { return m_osError; }
    /** Full paths of the produced files, in order of production. */
    const QStringList &Files() const { return m_files; }
    const DBoxIdentification &Identification() const { return m_id; }

private:
    bool Fail(int code, std::uint32_t osError = 0);
    bool NextFile(bool closeForGood);
    bool WriteAll(const QByteArray &data);
    QString FinalName(const QString &pattern, const QStringList &values);
    void NameFile(const QString &tempPath);

    QString m_dir;
    Clock m_clock;
    std::unique_ptr<QFile> m_out;
    std::uint32_t m_held = 0; // bit (tag - 0xA0) for each element tag the open file holds
    int m_tempNumber = 0;
    QByteArray m_overview;
    DBoxIdentification m_id;
    QStringList m_files;
    QHash<QString, QDateTime> m_lastMinute;
    int m_error = 0;
    std::uint32_t m_osError = 0;
};

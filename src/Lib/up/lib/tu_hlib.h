#pragma once

// The general helper unit: texts, numbers and tokens; dates, calendar and tachograph time;
// files, folders and the command line; checksums, the own text codings and UTF-8.
// None of these routines throws, shows a dialog or (unless stated) writes to the trace.
// Character positions count from 1; "trimmed" means without leading and trailing characters
// of code 32 and below.

#include "tu_hlibTy.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <variant>

class QIODevice;
class QMetaObject;
class QObject;

// ---------------------------------------------------------------------------------------------
// Texts and numbers
// ---------------------------------------------------------------------------------------------

/** The text without leading and trailing characters of code 32 and below. */
QString TrimCtl(const QString &text);

/** The trimmed text read as a signed 32-bit integer (decimal, or hexadecimal after "$"/"0x"). */
std::int32_t StrToIntDefTrim(const QString &text, std::int32_t def);
/** As StrToIntDefTrim, keeping the low 8 bits of the number ("300" gives 44). */
std::uint8_t StrToByteDefTrim(const QString &text, std::uint8_t def);
/**
 * The text as a number whose decimal separator is its last "." or ","; no thousands separators.
 * With truncate the fraction is dropped (towards zero). The default on any error.
 */
double StrToFloatDefSep(const QString &text, bool truncate, double def);
/** The same with the arguments in the order (text, default, truncate). */
double StrToFloatDefSep(const QString &text, double def, bool truncate);
/** Hexadecimal digits to a 32-bit value; other characters count as the digit 0. */
std::uint32_t HexStrToInt(const QString &text);
/** True when the trimmed text is not empty and holds only the digits 0 to 9. */
bool IsDigitsOnly(const QString &text);
/** True when the trimmed text is empty. */
bool IsEmptyStr(const QString &text);
/** 1 for true, 0 for false. */
int BoolToInt(bool value);
/**
 * Rounds half away from zero on the decimal text of the value to the number of digits;
 * mode 1 rounds further to multiples of 0.05. A negative digit count returns the value.
 */
double RoundDecimals(int digits, int mode, double value);

// ---------------------------------------------------------------------------------------------
// Tokens, joining and escaping
// ---------------------------------------------------------------------------------------------

/**
 * Returns the part of var before the first occurrence of separator and removes that part and
 * one more character from var; without separator returns all of var and empties it.
 */
QString ExtractToken(QString &var, const QString &separator);
/** ExtractToken on the separator's first character; with unescape the token is unescaped. */
QString ExtractTokenEsc(QString &var, const QString &separator, bool unescape);

/** One value of JoinValues. */
class TJoinValue
{
public:
    // Every integer type by name, so int64_t (long) and qint64 (long long) both fit.
    TJoinValue(int v) : m_value(std::int32_t(v)) {}
    TJoinValue(unsigned v) : m_value(std::int64_t(v)) {}
    TJoinValue(long v) : m_value(std::int64_t(v)) {}
    TJoinValue(long long v) : m_value(std::int64_t(v)) {}
    TJoinValue(unsigned long v) : m_value(std::int64_t(v)) {}
    TJoinValue(unsigned long long v) : m_value(std::int64_t(v)) {}
    TJoinValue(bool v) : m_value(v) {}
    TJoinValue(QChar v) : m_value(v) {}
    TJoinValue(char v) : m_value(QChar::fromLatin1(v)) {}
    TJoinValue(double v) : m_value(v) {}
    TJoinValue(const QString &v) : m_value(v) {}
    TJoinValue(const char *v) : m_value(QString::fromUtf8(v)) {}
    /** The value's text, unescaped. */
    QString Text() const;

private:
    std::variant<std::int32_t, std::int64_t, bool, QChar, double, QString> m_value;
};

/**
 * Every value's text followed by the separator (also after the last). With escape, each text
 * passes EscapeChar with "\", the separator's first character and "~".
 */
QString JoinValues(std::initializer_list<TJoinValue> values, const QString &separator, bool escape);
/** second when first is empty, else first + " " + second. */
QString AppendWithBlank(const QString &first, const QString &second);
/** second when first is empty, else first + separator + second. */
QString JoinNonEmpty(const QString &first, const QString &second, const QString &separator);
/** Index (from 0) of the first entry equal to text ignoring case; -1 when none. */
int IndexOfText(const QString &text, const QStringList &list, bool textIsUpper);
/** Splits "host:port" (":" at position 2 or later); otherwise the whole text and port 0. */
bool SplitHostPort(const QString &text, THostPort &hostPort);

/** Doubles every escape character and writes every special character as escape + replacement. */
QString EscapeChar(const QString &text, QChar escape, QChar special, QChar replacement);
/** Reverses EscapeChar: escape+escape gives escape, escape+anything else the special character. */
QString UnescapeChar(const QString &text, QChar escape, QChar special);
/**
 * escape+escape gives one escape; escape + the n-th character of replacements gives the n-th
 * character of specials; escape + any other character keeps both.
 */
QString UnescapeChars(const QString &text, QChar escape, const QString &replacements,
                      const QString &specials);
/** UnescapeChars with letters and their replacements (the text translation uses "rn", "\r\n"). */
QString ExpandEscapes(const QString &text, QChar escape, const QString &letters,
                      const QString &replacements);

// ---------------------------------------------------------------------------------------------
// Padding, case and characters
// ---------------------------------------------------------------------------------------------

/** Fill appended up to length, then cut to exactly length. */
QString PadRight(const QString &text, QChar fill, std::int32_t length);
/** Fill put in front up to length, then cut to exactly length (keeping the first characters). */
QString PadLeft(const QString &text, QChar fill, std::uint8_t length);
/** The trimmed text cut to width and aligned (0 left, 1 centre, 2 right); pad fills with blanks. */
QString FormatAligned(const QString &text, int alignment, int width, bool pad);
/** ä ö ü ß Ä Ö Ü and the double quote replaced by ae oe ue ss Ae Oe Ue and a single quote. */
QString ReplaceUmlauts(const QString &text);
/** Upper case, character by character (national characters included, ß stays). */
QString UpperStr(const QString &text);
/** Replaces every occurrence of ch in var by newCh. */
void ReplaceCharInPlace(QString &var, QChar ch, QChar newCh);
/**
 * While sought occurs in var, the character at its first position becomes the first character
 * of replacement (a blank when empty). Does nothing when that would never end.
 */
void ReplaceEachChar(QString &var, const QString &sought, const QString &replacement);
/** The character at the 1-based position, or def beyond the text. */
QChar CharAtDef(const QString &text, int position, QChar def);
/** The code of the character at the 1-based position, 0 outside the text. */
int CharCodeAt(const QString &text, int position);
/**
 * The characters of the array (8-bit, Windows-1252), stopping before the first one equal to the
 * terminator when it lies in 0 to 255; any other terminator copies the whole array.
 */
QString CharArrayToStr(QByteArrayView chars, int terminator);
/** The same for a plain array given with its highest index (highIndex + 1 characters). */
QString CharArrayToStr(const char *chars, int highIndex, int terminator);
/** A text of exactly count characters copied byte by byte (Windows-1252). */
QString BufToStr(const void *buffer, int count);
QString BytesToStr(const void *buffer, int count);
/** count characters "0"/"1" for the count lowest bits; lowFirst puts bit 0 first. */
QString IntToBitStr(std::uint32_t value, int count, bool lowFirst);
/** The bit of the character code in the set. */
bool BitInSet(std::uint8_t code, const TCharSet &set);
/** value | mask when set, else value & ~mask. */
std::uint32_t SetOrClearBits(std::uint32_t value, std::uint32_t mask, bool set);

// Windows-1252, the 8-bit code page of texts and files of the suite (converted in upCodepage).
/** Bytes in Windows-1252 to text: Windows1252ToStr. */
QString AnsiToStr(QByteArrayView bytes);
/** Text to Windows-1252 bytes, characters without a code as "?": StrToWindows1252. */
QByteArray StrToAnsi(const QString &text);

// ---------------------------------------------------------------------------------------------
// Bytes and memory
// ---------------------------------------------------------------------------------------------

/** The four bytes in reverse order (big-endian fields of tachograph files). */
constexpr std::uint32_t SwapLong(std::uint32_t v)
{
    return ((v & 0xFFu) << 24) | ((v & 0xFF00u) << 8) | ((v >> 8) & 0xFF00u) | (v >> 24);
}
/** The two bytes exchanged. */
constexpr std::uint16_t SwapWord(std::uint16_t v)
{
    return static_cast<std::uint16_t>((v << 8) | (v >> 8));
}
/** Copies count bytes; overlapping areas are allowed. */
void MoveBytes(const void *source, void *destination, std::size_t count);
/** A block of size + 4 bytes holding the size in its first 4; the address behind them, or null. */
void *AllocSizedBuffer(std::int32_t size);
/** Frees a block made by AllocSizedBuffer (null is allowed). */
void FreeSizedBuffer(void *buffer);
/** The usable size of a block made by AllocSizedBuffer. */
std::int32_t SizedBufferSize(const void *buffer);
/** Frees the object and clears the pointer. */
template <typename T> void FreeObj(T *&object)
{
    delete object;
    object = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Properties of objects by name (Qt's meta-object system)
// ---------------------------------------------------------------------------------------------

/** Names of the properties the class itself declares, in declaration order. */
QStringList GetPublishedFieldNames(const QMetaObject &metaObject);
/** The object named name among owner's children, searched in the owner first, then depth-first. */
QObject *FindComponentDeep(QObject *owner, const QString &name);
/** The text property's value; empty when the object has no such property. */
QString GetStrPropByName(const QObject *object, const char *name);
/** Sets the text property; false when there is no such property. */
bool SetStrPropByName(QObject *object, const char *name, const QString &value);

// ---------------------------------------------------------------------------------------------
// Dates, calendar and tachograph time
// ---------------------------------------------------------------------------------------------

/** The date-time of a calendar date and time; 0 is returned through ok=false when invalid. */
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int msec = 0, bool *ok = nullptr);
/** Splits a date-time; false when it lies outside the years 1 to 9999. */
bool DecodeDateTime(TDateTime value, int &year, int &month, int &day, int &hour, int &minute,
                    int &second, int &msec);
/** Edge conversions to and from QDateTime (local wall-clock values, no zone arithmetic). */
TDateTime QDateTimeToDateTime(const class QDateTime &value);
class QDateTime DateTimeToQDateTime(TDateTime value);
/** The current local date-time (with milliseconds). */
TDateTime Now();

QString DateTimeToStampStr(TDateTime value);
QString DateToStampStr(TDateTime value);
TDateTime StampStrToDateTime(const QString &stamp, TDateTime def);
TDateTime ParseDateDMY(const QString &text);
TDateTime ParseTimeHM(const QString &text, TDateTime def);

TDateTime TimeRealToDateTime(TTimeReal value);
TTimeReal DateTimeToTimeReal(TDateTime value);
TDateTime UnixToDateTime(std::uint32_t seconds);
std::int64_t DateTimeToUnix(TDateTime value);

bool IsLeapYear(int year);
/** Sunday = 1 to Saturday = 7. */
int DayOfWeek(TDateTime date);
/** Monday = 1 to Sunday = 7. */
int DayOfWeekISO(TDateTime date);
/** The week number; 29 to 31 December never move into week 1 of the next year. */
int WeekOfYearISO(TDateTime date);
int CountMondaysAfter(TDateTime first, TDateTime last);
TDateTime MondayOnOrBefore(TDateTime value);
TDateTime SundayOnOrAfter(TDateTime value);
TDateTime DateOnly(TDateTime value);
int YearOfDate(TDateTime value);
int MonthOfDate(TDateTime value);
int DayOfDate(TDateTime value);
int YearMonthNumber(TDateTime value);
int YearOfYearMonth(int yearMonth);
int MonthOfYearMonth(int yearMonth);
int MonthIndex(int yearMonth);
int MonthsBetween(int firstYearMonth, int lastYearMonth);
TDateTime FirstDayOfMonth(int month, int year, TDateTime date);
/** The first day (00:00) of the date's month. */
TDateTime FirstDayOfMonth(TDateTime date);
TDateTime LastDayOfMonth(int month, int year, bool withTime, TDateTime date);
/** The last day of the date's month, at 23:59:59.999 with withTime. */
TDateTime LastDayOfMonth(TDateTime date, bool withTime);
int DaysOfMonth(int month, int year, TDateTime date);
TDateTime ShiftMonths(int count, int direction, int daysToAdd, TDateTime date);
/** The time of day 23:59:59.999. */
TDateTime EndOfDayTime();
TDateTime EasterSunday(int year);

TDateTime AddTimes(TDateTime a, TDateTime b);
TDateTime CombineDateAndTime(TDateTime timeSource, TDateTime dateSource);
TDateTime TruncToMinute(bool signFlag, TDateTime value);
TDateTime TruncToSecond(TDateTime value);
std::int32_t DateTimeToMinutes(TDateTime value);
TDateTime MinutesToDateTime(std::int32_t minutes);
TDateTime SecondsToTime(std::int32_t seconds);
/**
 * Formats a duration (days) with three integer arguments: total hours, minutes and seconds
 * ("%d"-style conversions with width and precision); trimmed; empty on a format error.
 */
QString FormatDurationHMS(const QString &format, TDateTime duration);
/** The same as FormatDurationHMS. */
QString FormatTimeSpan(const QString &format, TDateTime duration);
/** Total hours and minutes of the absolute duration; "-" in front of a negative one. */
QString FormatDurationHM(const QString &format, TDateTime duration);
/** As FormatDurationHMS with 64-bit values, untrimmed. */
QString FormatDurationLong(const QString &format, TDateTime duration);
QString FormatSecondsDHMS(std::uint32_t seconds, int mode);

TDateTime GetUTCDateTime(bool timeOnly);
TDateTime GetUTCDateTime2(bool timeOnly);
TDateTime GetUTCNow();
TDateTime UTCToLocalTime(TDateTime utc);
TDateTime UTCToLocalTimeChecked(TDateTime utc);
TDateTime GetUTCOffset(bool flag, TDateTime utc);
/**
 * The UTC date-time of a local one by the system's time-zone rules; -2 for a local time in the
 * hour skipped when summer time begins, -1 for one in the hour that occurs twice, and -1 when it
 * cannot be converted.
 */
TDateTime LocalTimeToUTC(TDateTime local);

/** Which hour a local time that exists twice means, for LocalTimeToUTCCentralEurope. */
enum class TDstChoice { None, Summer, Winter };
/**
 * The fixed Central European rule (UTC+1, summer time UTC+2 from the last Sunday of March 02:00
 * to the last Sunday of October 03:00 local time): -2 in the skipped hour, -1 in the repeated
 * hour without a choice.
 */
TDateTime LocalTimeToUTCCentralEurope(TDateTime local, TDstChoice choice = TDstChoice::None);

// ---------------------------------------------------------------------------------------------
// Checksums and codings
// ---------------------------------------------------------------------------------------------

/** One byte into a reflected CRC-16 (polynomial 0x8408 gives CRC-16/KERMIT). */
std::uint16_t UpdateCRC16(std::uint16_t crc, std::uint8_t byte, std::uint16_t polynomial);
/** CRC-16 over the bytes, starting from 0. */
std::uint16_t CRC16(QByteArrayView bytes, std::uint16_t polynomial = 0x8408);
/** CRC-16 of a file (limit -1 whole file, else that many bytes); -1 when it cannot be opened. */
std::int32_t GetFileCRC16(const QString &fileName, std::int64_t byteLimit);
/** One byte into the system's own CRC-32 (callers start from 0 and apply no final xor). */
std::uint32_t UpdateCRC32(std::uint32_t crc, std::uint8_t byte);
std::uint32_t CRC32(QByteArrayView bytes, std::uint32_t crc = 0);

/** The system's own 6-bit text coding (texts go through Windows-1252). */
QString EncodeText64(const QString &text);
QString DecodeText64(const QString &text);
QByteArray EncodeBytes64(QByteArrayView bytes);
QByteArray DecodeBytes64(QByteArrayView text);
/** Letters-and-digits coding with symbols of 5 or 6 bits. */
QString EncodeText36(const QString &text);
QByteArray EncodeBytes36(QByteArrayView bytes);

int Utf8SequenceLength(std::uint8_t firstByte);
bool IsUtf8Continuation(std::uint8_t byte);
bool IsValidUtf8(const void *data, std::int64_t length);
/** UTF-8 bytes to 8-bit Latin-1 bytes; see the unit for what invalid sequences give. */
QByteArray Utf8ToLatin1(QByteArrayView text);

// ---------------------------------------------------------------------------------------------
// Files, folders, paths and the command line
// Folders handed out end with the path delimiter "/" (PathDelim).
// ---------------------------------------------------------------------------------------------

inline constexpr QChar PathDelim = u'/';

QString GetProgramDir();
QString GetResDir();
QString GetModuleName();
/** The text with the path delimiter appended unless it already ends with one ("" gives "/"). */
QString AddBackslash(const QString &path);
QString ExtractDriveRoot(const QString &path);
QString ExtractExtNoDot(const QString &fileName);
QString NumberedExtName(const QString &fileName, int number);
QString GetTempDir();
QString GetWindowsDir();
/** Shell folder identifiers understood by GetSpecialFolder. */
enum : int {
    CSIDL_APPDATA = 26,
    CSIDL_LOCAL_APPDATA = 28,
    CSIDL_COMMON_APPDATA = 35,
    CSIDL_PROGRAM_FILES = 38,
    CSIDL_PERSONAL = 5,
    CSIDL_DESKTOPDIRECTORY = 16,
};
bool GetSpecialFolder(int folderId, QString &path);
QString GetAppDataDir();
QString GetLocalAppDataDir();
QString GetCommonAppDataDir();
QString GetProgramFilesDir();
/** Logger of FindIniFolder: receives one line per failed candidate. */
using TLogLineEvent = std::function<void(const QString &line)>;
bool FindIniFolder(const QString &fileName, const QString &subFolder, QString &folder,
                   const TLogLineEvent &logger = {});
QString GetSettingsFolder();
QString GetBenutzerVerzeichnis();
bool DirExists(const QString &path);
int ForceDir(const QString &path);

bool FileCanOpen(const QString &fileName);
QString CreateTempFileName(const QString &prefix);
std::int64_t GetFileSize64(const QString &fileName);
bool GetDiskSpace(const QString &path, std::int64_t &total, std::int64_t &free);
std::int64_t GetDiskFree(const QString &path);
int MoveFileNoReplace(const QString &source, const QString &target);
bool MoveToNumberedName(QString &fileName, int highest);
bool CopyFileBuffered(const QString &source, const QString &target, std::uint16_t blockSize,
                      bool keepDate);
bool CompareFiles(const QString &first, const QString &second, std::uint16_t blockSize);
bool CompareFilesBuffered(const QString &first, const QString &second, std::uint16_t blockSize);
/** Progress callback of CompareStreams: the caller's data and the percentage. */
using TCompareProgress = std::function<void(void *data, double percent)>;
bool CompareStreams(QIODevice &first, QIODevice &second, const TCompareProgress &progress,
                    void *data);
bool IsJFIFStream(QIODevice &stream);
bool DeleteFilesInDir(const QString &folder, const QString &mask);
int DeleteFilesOlderThan(const QString &folder, const QString &mask, TDateTime date);
bool DeleteDirTree(const QString &folder);
void FindFiles(const QString &pathMask, const QString &folderMask, QStringList *list,
               bool recursive);
/** The file's last-write time in local time; 0 when it does not exist. */
TDateTime GetFileDate(const QString &fileName);

bool HasParam(const QString &name, bool part);
bool GetParamValue(QString &value, const QString &name, bool part);
/** Replaces the arguments HasParam and GetParamValue look at (argument 0 is the program). */
void SetParamList(const QStringList &arguments);
QString GetEnvVar(const QString &name);
QString GetComputerNameStr();
QString GetComputerNameText();
bool CEServicesConnectAllowed();

/**
 * Ends the program from its start: marks the main window as not to be shown and posts a quit
 * (quit set) or a close request to the window, handled when the event loop runs.
 */
void CloseAppWindow(QObject *window, bool quit);
/** True once CloseAppWindow asked that the main window is not shown. */
bool MainWindowSuppressed();

// ---------------------------------------------------------------------------------------------
// Small helpers other units ask for
// ---------------------------------------------------------------------------------------------

/**
 * A form of the text safe for file names: the characters 0 to 34, "*", "/", ":", "<", ">", "?",
 * "\", "|" and 127 to 255 become "!" and their code as two upper-case hexadecimal digits.
 */
QString EscapeDateiname(const QString &text);
/**
 * Splits the lines at line breaks (trailing blanks cut) and wraps every line longer than width
 * after its last blank within the width (or the blank just behind it), else hard at the width.
 */
void WrapLines(QStringList &lines, int width);
/** A dotted IPv4 address with every part as a plain decimal number; other texts unchanged. */
QString NormalisiereIPAdresse(const QString &text);
/** True when the text is empty or normalises to 0.0.0.0. */
bool IstIPAdresseLeer(const QString &text);

// The same routines under the names some units use for them.
inline QString AlignText(const QString &text, int alignment, int width, bool pad)
{
    return FormatAligned(text, alignment, width, pad);
}
inline bool DateienGleich(const QString &first, const QString &second, std::uint16_t blockSize)
{
    return CompareFiles(first, second, blockSize);
}
inline void FindFilesRecursive(const QString &pathMask, const QString &folderMask,
                               QStringList *list, bool recursive)
{
    FindFiles(pathMask, folderMask, list, recursive);
}
inline QString FormatSekunden(std::uint32_t seconds, std::uint8_t detail)
{
    return FormatSecondsDHMS(seconds, detail);
}
/** Local time minus UTC now, in days rounded to whole minutes; 0 when off. */
inline TDateTime GetLocalTimeOffset(bool on)
{
    return GetUTCOffset(on, GetUTCNow());
}
inline bool GetProgramFilesFolder(QString &path)
{
    return GetSpecialFolder(CSIDL_PROGRAM_FILES, path);
}
inline QString GetRechnername()
{
    return GetComputerNameStr();
}
inline bool IstGueltigesUtf8(QByteArrayView bytes)
{
    return IsValidUtf8(bytes.data(), bytes.size());
}
/** Mondays after the earlier day up to the later day. */
inline int MondaysBetween(TDateTime later, TDateTime earlier)
{
    return CountMondaysAfter(earlier, later);
}
inline bool RenameToNumberedExt(const QString &fileName, int count)
{
    QString name = fileName;
    return MoveToNumberedName(name, count);
}
inline double RoundHalfUp(int decimals, int mode, double value)
{
    return RoundDecimals(decimals, mode, value);
}
/** UTF-8 bytes as a text of the 8-bit range (see Utf8ToLatin1). */
inline QString UTF8ToAnsiText(QByteArrayView bytes)
{
    return QString::fromLatin1(Utf8ToLatin1(bytes));
}
inline TDateTime TextToDatum(const QString &text)
{
    return ParseDateDMY(text);
}
inline TDateTime TextToZeit(const QString &text, TDateTime def)
{
    return ParseTimeHM(text, def);
}

#pragma once

#include "tu_hlibTy.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>

/** How the reading of one exchange file ended. */
enum class ExchangeFileOutcome {
    Valid,      ///< a "000" line was read
    NoHeader,   ///< no "000" line before the first record: not an exchange file
    Cancelled,  ///< the run was cancelled between two lines
    Unreadable, ///< the file could not be opened
    TooLong,    ///< a line is longer than ExchangeMaxLineBytes: the file is no exchange file
    Cut,        ///< the last line has no line end: the file ends inside a record
};

/**
 * The longest line an exchange file may hold, in bytes: far above the longest record the
 * export writes (about 130 fields of at most 512 characters, each escaped at most twice).
 */
inline constexpr qint64 ExchangeMaxLineBytes = qint64(1) << 20;

/**
 * The files of an import folder that end in ".txt" (any case), sorted by name so that a run is
 * repeatable; full paths.
 */
QStringList ImportDateien(const QString &verzeichnis);

/**
 * The handler key of a record line for an import variant (0, 1 or 2): "005", "010", "011",
 * "012", "020", "110", "111" in every variant; "120", "125"/"126", "130", "140"/"141",
 * "145"/"146", "150" in variants 1 and 2. Empty for every other line.
 */
QString DispatchType(const QString &line, int variante);

/** True when the line starts with a record type some import variant handles (or "000"). */
bool IsKnownRecordType(const QString &line);

/**
 * Reads an exchange file line by line: lines empty after trimming are skipped; a line starting
 * with "000" makes the file valid; a record line before the first "000" line ends the reading.
 * Every record line with a handler in the variant goes to `handle`; record lines of types only
 * other variants handle are passed over; any other line (no known record, such as the rest of
 * a text split by a line break) goes to `skipped` with its line number, when given.
 * `cancelled` is asked before every line. The text is UTF-8, or Windows-1252 when it is not
 * valid UTF-8. A line longer than ExchangeMaxLineBytes ends the reading (TooLong, `fehler`
 * names the line) before it is held whole. Every line of the format ends with CR LF: a last
 * record without its line end is the rest of a file cut short (Cut, not handed on).
 * `zeile`, when given, holds the number (from 1) of the line being handed to `handle`.
 */
ExchangeFileOutcome
ReadExchangeFile(const QString &pfad, int variante, const std::function<bool()> &cancelled,
                 const std::function<void(const QString &satzart, const QString &line)> &handle,
                 QString *fehler = nullptr,
                 const std::function<void(int zeile, const QString &line)> &skipped = {},
                 int *zeile = nullptr);

// ---------------------------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------------------------

/** The header line of every exchange file (and of every run appended to one). */
inline constexpr const char *ExchangeHeaderType = "000";

/** An integer field. */
QString ExchangeInteger(qint64 value);
/** A text field as it is joined: a line break (CR, LF or both) becomes one blank. */
QString ExchangeText(const QString &value);
/** A time stamp field "yyyymmddhhnnss"; 0 gives the stamp of 30 December 1899. */
QString ExchangeStamp(TDateTime value);
/** A decimal field: up to 15 significant digits, the locale's decimal separator. */
QString ExchangeDecimal(double value);

/**
 * One record line without its line end: every field escaped ("\" for "\", "\~" for ";") and
 * followed by ";". Line breaks inside a field become blanks, so a record stays one line.
 */
QString ExchangeLine(const QStringList &fields);
/** Appends one field as ExchangeLine writes it (escaped, line breaks as blanks, ";"). */
void AppendExchangeField(QString &line, QStringView field);
/** Appends a time stamp field with its ";". */
void AppendExchangeStamp(QString &line, TDateTime value);
/** Appends an integer field with its ";". */
void AppendExchangeInteger(QString &line, qint64 value);

/**
 * Writes the lines of an exchange file in Windows-1252 with CR LF (the code page its readers
 * expect). Characters the code page lacks are written as "?", and each line that holds one is
 * handed to OnInexact before it is written, so that the writer can name what was changed.
 * Errors stick: once a write failed, Ok() stays false.
 */
class ExchangeFileWriter
{
public:
    ExchangeFileWriter();
    ~ExchangeFileWriter();
    ExchangeFileWriter(const ExchangeFileWriter &) = delete;
    ExchangeFileWriter &operator=(const ExchangeFileWriter &) = delete;

    /** Creates the file (or opens it for appending); false with the system's text. */
    bool Open(const QString &pfad, bool append, QString *fehler = nullptr);
    /** The header record "000;DROVANA;". */
    bool WriteHeader();
    /** One record from its fields. */
    bool WriteRecord(const QStringList &fields);
    /** One line as it stands (its CR LF is added). */
    bool WriteLine(const QString &line);
    /** Text as it stands, with whatever line ends it carries (the CSV lines). */
    bool WriteText(const QString &text);
    /** Flushes and closes; false when a write or the flush failed. */
    bool Close(QString *fehler = nullptr);
    bool IsOpen() const { return m_file.isOpen(); }
    bool Ok() const { return m_ok; }
    QString FileName() const { return m_file.fileName(); }
    /** Lines written since Open. */
    qint64 Lines() const { return m_lines; }

    /** A line (as given, before encoding) with a character Windows-1252 has no code for. */
    std::function<void(const QString &line)> OnInexact;

private:
    QFile m_file;
    QByteArray m_buffer;
    bool m_ok = true;
    qint64 m_lines = 0;
    QString m_error;
};

/** Whether every character of the text has a Windows-1252 code (is written exactly). */
bool IsExactInWindows1252(QStringView text);

/** "DROVANA_IMP_yyyymmddhhnnss.LOG" for the moment. */
QString GetProtokollDateiname(TDateTime jetzt);

/**
 * Moves a file handled by a successful import out of the way: variants 0 and 1 to the same base
 * name with ".AAA", variant 2 to the base name, "_", the moment and ".AAA". An existing target is
 * never replaced: the file then keeps its name. The new name, or empty when it was not moved.
 */
QString BenenneImportierteDateiUm(const QString &pfad, int variante, TDateTime jetzt);

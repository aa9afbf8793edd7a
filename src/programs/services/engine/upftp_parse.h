#pragma once

// The parts of the FTP client that need no connection: taking reply lines and the passive-mode
// reply apart, reading directory listings by a column format, and counting the bytes, records
// and search patterns of transferred data.

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

/** One directory entry of a listing. */
struct THFtpListeElem
{
    QString Rights;
    qint32 ElementCount = 0;
    QString User;
    QString Group;
    qint32 Size = 0;
    QString Date;
    QString Name;
};

/** One reply line taken apart: the three-digit code (-1 when there is none) and the text. */
struct FtpReplyLine
{
    int Code = -1;
    QString Text;
};

/**
 * Code from characters 1-3 and the trimmed rest from character 4; a line that does not start
 * with three digits gives code -1 and the whole line as text.
 */
FtpReplyLine ZerlegeAntwort(const QString &line);

/**
 * Address and port of a "227" reply (RFC 959, section 4.2: "h1,h2,h3,h4,p1,p2" in brackets).
 * False, and nothing set, when the brackets or one of the six numbers 0..255 is missing.
 */
bool ParsePassiveReply(const QString &text, QString *host, quint16 *port);

/** The list format for the system type of a SYST reply (its first word). */
QString ListFormatForSystem(const QString &systemType);

/**
 * One listing line read by the column format: R rights, E element count, U user, G group,
 * S size, T date, F name; "(n)" after a letter takes n characters, "(*)" the rest of the line,
 * else the letter takes one blank-separated token. An empty format reads nine tokens.
 */
THFtpListeElem ZerlegeListenzeile(const QString &line, const QString &format);

/** The entries of a listing: each non-empty line ended by CR or LF; a cut last line is left. */
QList<THFtpListeElem> ParseListing(QByteArrayView text, const QString &format);

/** Counters of transferred data: bytes, records (lines started) and up to 11 search patterns. */
class FtpCounters final
{
public:
    static constexpr int MaxPatterns = 11;

    /** Zero counts, empty pattern window, at the start of a record. */
    void Reset();
    /** Patterns separated by "|", compared ignoring case; empty pieces take no place. */
    void SetPattern(const QString &text);
    QString Pattern() const { return m_patternText; }
    /** Counts bytes, records and pattern matches of a piece of transferred data. */
    void Add(QByteArrayView data);

    qint64 Bytes() const { return m_bytes; }
    qint32 Records() const { return m_records; }
    /** Count of pattern index 0..10; 0 for any other index. */
    qint32 PatternCount(int index) const;

private:
    qint64 m_bytes = 0;
    qint32 m_records = 0;
    bool m_recordStart = true;
    QString m_patternText;
    QList<QByteArray> m_patterns;
    std::array<qint32, MaxPatterns> m_counts{};
    QByteArray m_window; ///< the last bytes, upper case, at most the longest pattern's length
    qsizetype m_longest = 0;
};

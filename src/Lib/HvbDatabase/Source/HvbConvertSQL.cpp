/*
 * Rewrites one SQL statement from the words of a source dialect into those of a target engine, by
 * text search and replacement, not by parsing. ConvertSQL builds one TConverter per call, which
 * collapses blanks, chooses its steps by the first words of the statement and edits a single
 * string in place. FindOutside supplies the places to change and passes over quoted text; its
 * patterns hold single blanks, which is why blanks are collapsed first. Index definitions cut out
 * of a CREATE TABLE are appended to the caller's list as statements of their own. An empty result
 * can mean that the target has nothing to run.
 */
#include "HvbConvertSQL.h"

#include "HvbDBTy.h"
#include "sql_dialect.h"

#include <QLocale>
#include <QVector>

#include <algorithm>

#include <array>

namespace {

using Words = std::array<QString, 7>;

// Word tables indexed by kind. Source words (the dialect a statement is written in) and
// target words differ for kind 1: statements are written in the embedded dialect, and the
// embedded kind itself runs on SQLite.
struct TWordTable
{
    // Indexed by the source kind. An empty word switches the table off for that source, because
    // ReplaceType and ConvertDefaultDate then return at once.
    Words source;
    // Indexed by the target kind. It is written even where it equals the source word, which then
    // only evens out the letter case.
    Words target;
};

// Objects of one source file are built in the order of their definition, so these words must stand
// above the tables that copy them.
const QString Pk = QStringLiteral("PRIMARY KEY");
const QString Dbl = QStringLiteral("DOUBLE PRECISION");

const TWordTable FloatTypes = {{QString(), QStringLiteral("EXTENDED"), Dbl, Dbl, Dbl, Dbl, Dbl},
                               {QString(), Dbl, Dbl, Dbl, Dbl, Dbl, Dbl}};

// MySQL's FLOAT is single precision, and its client reads it back with six significant digits
// only: a table declared there takes DOUBLE, which keeps every digit the other engines keep.
const QString Flt = QStringLiteral("FLOAT");
// Only source kind 1 has a word here, so FLOAT in statements of other dialects stays as it is.
// From kind 1 to kind 5, " RATE FLOAT," becomes " RATE DOUBLE,".
const TWordTable SingleFloatTypes = {
    {QString(), Flt, QString(), QString(), QString(), QString(), QString()},
    {QString(), Flt, Flt, Flt, Flt, QStringLiteral("DOUBLE"), Flt}};

// Firebird's dialect-3 DATE has no time of day: both time-stamp types become TIMESTAMP there.
// MySQL's DATETIME keeps whole seconds unless it is given fractional digits: its dialect
// names the type with them.
const QString MySqlDateTime = SqlDialect::forKind(HvbDBTy::DBKindMySQL).timestampTypeName();

// Source kinds 2 and 4 have DATE here, the same word as in DateTypes. This table is applied first,
// so it decides what such a column becomes.
const TWordTable TimestampTypes = {
    {QString(), QStringLiteral("TIMESTAMP"), QStringLiteral("DATE"), QStringLiteral("DATETIME"),
     QStringLiteral("DATE"), QStringLiteral("DATETIME"), QStringLiteral("TIMESTAMP")},
    {QString(), QStringLiteral("TIMESTAMP"), QStringLiteral("TIMESTAMP"),
     QStringLiteral("DATETIME"), QStringLiteral("DATE"), MySqlDateTime,
     QStringLiteral("TIMESTAMP")}};

// Differs from TimestampTypes in slot 1 only: a kind 1 DATETIME also turns into TIMESTAMP for kind
// 2 and DATE for kind 4.
const TWordTable DateTimeTypes = {
    {QString(), QStringLiteral("DATETIME"), QStringLiteral("DATE"), QStringLiteral("DATETIME"),
     QStringLiteral("DATE"), QStringLiteral("DATETIME"), QStringLiteral("TIMESTAMP")},
    {QString(), QStringLiteral("DATETIME"), QStringLiteral("TIMESTAMP"), QStringLiteral("DATETIME"),
     QStringLiteral("DATE"), MySqlDateTime, QStringLiteral("TIMESTAMP")}};

const TWordTable DateTypes = {
    {QString(), QStringLiteral("DATE"), QStringLiteral("DATE"), QStringLiteral("DATETIME"),
     QStringLiteral("DATE"), QStringLiteral("DATE"), QStringLiteral("DATE")},
    {QString(), QStringLiteral("DATE"), QStringLiteral("DATE"), QStringLiteral("DATETIME"),
     QStringLiteral("DATE"), QStringLiteral("DATE"), QStringLiteral("DATE")}};

const TWordTable BlobTypes = {
    {QString(), QStringLiteral("BLOB"), QStringLiteral("BLOB"), QStringLiteral("IMAGE"),
     QStringLiteral("BLOB"), QStringLiteral("LONGBLOB"), QStringLiteral("BLOB")},
    {QString(), QStringLiteral("BLOB"), QStringLiteral("BLOB"), QStringLiteral("IMAGE"),
     QStringLiteral("BLOB"), QStringLiteral("LONGBLOB"), QStringLiteral("BLOB")}};

// None of the target engines knows MINVALUE/MAXVALUE column clauses.
const Words MinValueClauses = {QString(),
                               QStringLiteral("MINVALUE *"),
                               QStringLiteral("MINVALUE *"),
                               QStringLiteral("MINVALUE *"),
                               QStringLiteral("MINVALUE *"),
                               QStringLiteral("MINVALUE *"),
                               QStringLiteral("MINVALUE *")};
// The star stands for one word to remove after the keyword. RemoveValueClause counts the stars and
// searches for what is left of the entry, here MAXVALUE.
const Words MaxValueClauses = {QString(),
                               QStringLiteral("MAXVALUE *"),
                               QStringLiteral("MAXVALUE *"),
                               QStringLiteral("MAXVALUE *"),
                               QStringLiteral("MAXVALUE *"),
                               QStringLiteral("MAXVALUE *"),
                               QStringLiteral("MAXVALUE *")};

// ConvertAlterTable tries the words in this order and handles the first one found.
// AlterColumnWords is read with the same index, so both arrays change together.
const std::array<QString, 4> AlterOperations = {QStringLiteral("ADD"), QStringLiteral("DROP"),
                                                QStringLiteral("MODIFY"), QStringLiteral("ALTER")};
// Put before the column for SQL Server when the definition stood in brackets: DROP (C) becomes
// DROP COLUMN C. MODIFY has no word because ConvertModify writes ALTER COLUMN itself.
const std::array<QString, 4> AlterColumnWords = {QString(), QStringLiteral("COLUMN"), QString(),
                                                 QStringLiteral("COLUMN")};

bool IsQuote(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`');
}

/** For each character: inside a quoted literal or quoted identifier (quotes included). */
QVector<bool> QuoteMask(const QString &s)
{
    QVector<bool> mask(s.size(), false);
    // Null while outside quotes, otherwise the quote that opened. Only the same character closes
    // it, so an apostrophe between double quotes is plain text. An unclosed quote masks the rest
    // of the string.
    QChar open;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (open.isNull()) {
            if (IsQuote(c)) {
                open = c;
                mask[i] = true;
            }
        } else {
            mask[i] = true;
            if (c == open) {
                // A doubled quote stays inside the literal.
                if (i + 1 < s.size() && s.at(i + 1) == open) {
                    // In 'a''b' c the two middle quotes are taken as a pair, so the first six
                    // characters are masked and the rest is not.
                    mask[i + 1] = true;
                    ++i;
                } else {
                    open = QChar();
                }
            }
        }
    }
    return mask;
}

bool IsAscii(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t AsciiLower(char16_t c)
{
    // Setting bit 0x20 turns A (0x41) into a (0x61). The range test is needed because the same bit
    // would turn [ into {.
    return c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
}

/**
 * s.indexOf(needle, from, Qt::CaseInsensitive) for a non-empty needle and from >= 0, s and
 * needle ASCII: there the case folding is that of the 26 letters, and a plain loop finds the
 * same place several times faster than the search for any text.
 */
qsizetype IndexOfAsciiCaseless(const QString &s, const QString &needle, qsizetype from)
{
    const qsizetype n = s.size();
    const qsizetype m = needle.size();
    const auto *h = reinterpret_cast<const char16_t *>(s.utf16());
    const auto *p = reinterpret_cast<const char16_t *>(needle.utf16());
    // Reading the first character here is the reason why the needle must not be empty.
    const char16_t first = AsciiLower(p[0]);
    // Tests only places where the whole needle fits, so a start beyond the end gives -1 without
    // reading anything.
    for (qsizetype i = from; i + m <= n; ++i) {
        if (AsciiLower(h[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < m && AsciiLower(h[i + k]) == AsciiLower(p[k]))
            ++k;
        if (k == m)
            return i;
    }
    return -1;
}

/** First case-insensitive hit of needle at or after from that is not inside quotes. */
qsizetype FindOutside(const QString &s, const QString &needle, qsizetype from = 0)
{
    if (needle.isEmpty())
        return -1;
    // The converter's statements and words are ASCII; other text takes Qt's search.
    const bool ascii = from >= 0 && IsAscii(s) && IsAscii(needle);
    const auto find = [&](qsizetype at) {
        return ascii ? IndexOfAsciiCaseless(s, needle, at)
                     : s.indexOf(needle, at, Qt::CaseInsensitive);
    };
    qsizetype pos = find(from);
    if (pos < 0)
        return -1;
    // Only a hit needs the places of the quotes (most searches find nothing).
    const QVector<bool> mask = QuoteMask(s);
    // Testing the first character of a hit is enough: the needles used here contain no quotes, so
    // a hit that starts outside lies outside completely.
    while (pos >= 0 && mask.at(pos))
        pos = find(pos + 1);
    return pos;
}

/** Replaces every occurrence of from by to outside quotes until none is left. */
QString ReplaceRepeatedOutside(QString s, const QString &from, const QString &to)
{
    qsizetype pos = FindOutside(s, from);
    // Ends only if the new text does not itself contain the searched text; both uses here shorten
    // the string.
    while (pos >= 0) {
        s.replace(pos, from.size(), to);
        // Steps back by the length of the searched text, because a replacement can form a new hit
        // with what stands before it: ",,," becomes ",," and then ",".
        pos = FindOutside(s, from, qMax<qsizetype>(0, pos - from.size()));
    }
    return s;
}

bool IsOneOf(QChar c, const char *set)
{
    for (const char *p = set; *p; ++p)
        if (c == QLatin1Char(*p))
            return true;
    return false;
}

// Converts a single statement. The steps share m_s and depend on its state, so their order
// matters. The follow-up list belongs to the caller, must outlive the object and is only appended
// to.
class TConverter
{
public:
    TConverter(const QString &statement, QStringList &followUps, std::uint8_t target,
               std::uint8_t source)
        : m_s(statement), m_followUps(followUps), m_target(target), m_source(source)
    {
    }

    QString Run()
    {
        // Removes leading blanks and line breaks as well, so that the tests on the first words
        // match a statement spread over several lines.
        m_s = HvbConvertSQL::NormalizeBlanks(m_s);
        // The word tables are indexed directly by kind, so an invalid kind has to leave here, with
        // nothing but its blanks changed.
        if (!HvbDBTy::IsValidKind(m_target) || !HvbDBTy::IsValidKind(m_source))
            return m_s;
        ConvertByStatement();
        return m_s;
    }

private:
    bool StartsWith(const QString &word) const { return m_s.startsWith(word, Qt::CaseInsensitive); }

    // The first matching start decides. Other statements, such as UPDATE or DELETE, pass with only
    // their blanks collapsed.
    void ConvertByStatement()
    {
        if (StartsWith(QStringLiteral("SELECT ")))
            return;
        if (StartsWith(QStringLiteral("INSERT "))) {
            ConvertInsertNow();
        } else if (StartsWith(QStringLiteral("CREATE TABLE "))) {
            ConvertPrimaryKey();
            ConvertColumnTypes();
            RemoveValueClause(MinValueClauses[m_target]);
            RemoveValueClause(MaxValueClauses[m_target]);
            ConvertIndexes();
            // Added last, behind the closing bracket, so that none of the list conversions
            // searches the options.
            m_s += SqlDialect::forKind(m_target).createTableOptions();
        } else if (StartsWith(QStringLiteral("ALTER TABLE "))) {
            ConvertColumnTypes();
            ConvertAlterTable();
        } else if (StartsWith(QStringLiteral("DROP INDEX "))) {
            ConvertDropIndex();
        } else if (StartsWith(QStringLiteral("CREATE COVERING INDEX "))) {
            // 22 is the length of the searched start including its blank. Without the capability
            // the result is empty: there is no index to create.
            m_s = Covering() ? QStringLiteral("CREATE INDEX ") + m_s.mid(22) : QString();
        }
    }

    // An index that serves a list from its key alone (Firebird's keys have no room for it,
    // and its selects read every row anyway).
    bool Covering() const
    {
        return SqlDialect::forKind(m_target).has(SqlDialect::Capability::CoveringIndexes);
    }

    // Repairs a list after an entry was cut out. Blanks go first, since "A, , B" has to become
    // "A,, B" before the doubled comma can be found; ",)" covers a cut at the end of the list.
    void NormalizeList()
    {
        m_s = HvbConvertSQL::NormalizeBlanks(m_s);
        m_s = ReplaceRepeatedOutside(m_s, QStringLiteral(",,"), QStringLiteral(","));
        m_s = ReplaceRepeatedOutside(m_s, QStringLiteral(",)"), QStringLiteral(")"));
    }

    // Prefix and suffix must match but stay in the text, which keeps names that merely contain the
    // word, such as MYDATE, from being changed.
    void ReplaceEnclosed(const QString &from, const QString &to, const QString &prefix,
                         const QString &suffix)
    {
        if (from.isEmpty())
            return;
        const QString pattern = prefix + from + suffix;
        qsizetype pos = FindOutside(m_s, pattern);
        while (pos >= 0) {
            m_s.replace(pos + prefix.size(), from.size(), to);
            // Goes on at the suffix, not behind it, because that blank may be the prefix of the
            // next hit. The new word is skipped, so replacing FLOAT by FLOAT ends too.
            pos = FindOutside(m_s, pattern, pos + prefix.size() + to.size());
        }
    }

    // Covers a type that closes the statement, as in ALTER TABLE T ADD C FLOAT, where no suffix
    // follows for ReplaceEnclosed.
    void ReplaceAtEnd(const QString &from, const QString &to, const QString &prefix)
    {
        if (from.isEmpty())
            return;
        if (m_s.endsWith(prefix + from, Qt::CaseInsensitive))
            m_s.replace(m_s.size() - from.size(), from.size(), to);
    }

    // A type counts if a blank stands before it and a blank, comma, closing bracket or the end
    // follows. From kind 1 to kind 2, "D DATETIME, E" becomes "D TIMESTAMP, E".
    void ReplaceType(const TWordTable &table)
    {
        const QString &from = table.source[m_source];
        const QString &to = table.target[m_target];
        if (from.isEmpty())
            return;
        const QString blank = QStringLiteral(" ");
        ReplaceEnclosed(from, to, blank, blank);
        ReplaceEnclosed(from, to, blank, QStringLiteral(","));
        ReplaceEnclosed(from, to, blank, QStringLiteral(")"));
        ReplaceAtEnd(from, to, blank);
    }

    // The primary key of the embedded dialect carries an index name before its column list
    // ("PRIMARY KEY IndexName (ID)"); no target engine takes a name there.
    void ConvertPrimaryKey()
    {
        const QString words = Pk + QLatin1Char(' ');
        qsizetype pos = FindOutside(m_s, words);
        while (pos >= 0) {
            const qsizetype nameStart = pos + words.size();
            qsizetype i = nameStart;
            while (i < m_s.size() && !IsOneOf(m_s.at(i), " ("))
                ++i;
            // Empty for "PRIMARY KEY (ID)", where the bracket follows at once and nothing has to
            // go.
            if (i > nameStart && i < m_s.size()) {
                qsizetype j = i;
                while (j < m_s.size() && m_s.at(j) == QLatin1Char(' '))
                    ++j;
                // Only a word followed by a bracket is an index name. In "PRIMARY KEY NOT NULL"
                // the word NOT is followed by another word and stays.
                if (j < m_s.size() && m_s.at(j) == QLatin1Char('('))
                    m_s.replace(nameStart, j - nameStart, QString());
            }
            // Evens out the letter case. The length is the same, so pos stays valid.
            m_s.replace(pos, Pk.size(), Pk);
            pos = FindOutside(m_s, words, pos + 1);
        }
    }

    void ConvertColumnTypes()
    {
        // Default values come before the types, because they are found by the source word of the
        // type, which ReplaceType overwrites.
        ConvertDefaultDate(TimestampTypes, true);
        ConvertDefaultDate(DateTimeTypes, true);
        ConvertDefaultDate(DateTypes, false);
        ReplaceType(TimestampTypes);
        ReplaceType(DateTimeTypes);
        ReplaceType(DateTypes);
        ReplaceType(FloatTypes);
        ReplaceType(SingleFloatTypes);
        ReplaceType(BlobTypes);
    }

    // Rewrites the value after "TYPE DEFAULT " as a date literal of the target. For SQL Server,
    // TIMESTAMP DEFAULT '31.12.2020' gets the value '2020-12-31T00:00:00'; the type word itself is
    // left to ReplaceType.
    void ConvertDefaultDate(const TWordTable &table, bool withTime)
    {
        const QString &word = table.source[m_source];
        if (word.isEmpty())
            return;
        const QString keyword = word + QStringLiteral(" DEFAULT ");
        qsizetype pos = FindOutside(m_s, keyword);
        while (pos >= 0) {
            // The word must start at a blank, or the end of a longer word would be taken for the
            // type.
            if (pos == 0 || m_s.at(pos - 1) == QLatin1Char(' ')) {
                const qsizetype start = pos + keyword.size();
                qsizetype end = start;
                if (end < m_s.size() && IsQuote(m_s.at(end))) {
                    const QChar q = m_s.at(end);
                    end = m_s.indexOf(q, end + 1);
                    // Without a closing quote the value reaches to the end of the statement.
                    end = end < 0 ? m_s.size() : end + 1;
                } else {
                    while (end < m_s.size() && !IsOneOf(m_s.at(end), " ),"))
                        ++end;
                }
                const QString value = m_s.mid(start, end - start);
                const QString literal = HvbConvertSQL::FormatDateLiteral(
                    m_target, withTime, HvbConvertSQL::ReadDateDefault(value));
                m_s.replace(start, end - start, literal);
            }
            pos = FindOutside(m_s, keyword, pos + 1);
        }
    }

    static bool IsNowDelimiter(QChar c) { return IsOneOf(c, " (),"); }

    // Replaces the bare word NOW in the value list by the client's current time as a literal.
    // Column names before VALUES are not searched, so a column called NOW keeps its name.
    void ConvertInsertNow()
    {
        const qsizetype values = FindOutside(m_s, QStringLiteral("VALUES"));
        if (values < 0)
            return;
        const qsizetype partStart = values + 6;
        // The part ends before the last closing bracket; without one after VALUES it runs to the
        // end of the statement.
        qsizetype partEnd = m_s.lastIndexOf(QLatin1Char(')'));
        if (partEnd < partStart)
            partEnd = m_s.size();
        QString part = m_s.mid(partStart, partEnd - partStart);
        const QString now = QStringLiteral("NOW");
        qsizetype pos = FindOutside(part, now);
        while (pos >= 0) {
            const bool before = pos > 0 && IsNowDelimiter(part.at(pos - 1));
            // In "VALUES (1,NOW)" the cut-off bracket directly follows NOW, so at the end of the
            // part it is enough that a bracket was found. The delimiter tests keep words like KNOW
            // or NOWHERE.
            const bool after =
                pos + 3 < part.size() ? IsNowDelimiter(part.at(pos + 3)) : partEnd < m_s.size();
            if (before && after) {
                const QString literal =
                    HvbConvertSQL::FormatDateLiteral(m_target, true, QDateTime::currentDateTime());
                part.replace(pos, 3, literal);
                // Continues behind the literal, whose length differs from the three characters of
                // NOW.
                pos = FindOutside(part, now, pos + literal.size());
            } else {
                pos = FindOutside(part, now, pos + 1);
            }
        }
        m_s.replace(partStart, partEnd - partStart, part);
    }

    // Cuts the keyword and as many words after it as the entry has stars. "A INTEGER MINVALUE 0
    // MAXVALUE 9, B" loses "MINVALUE 0" in the first call and "MAXVALUE 9" in the second.
    void RemoveValueClause(const QString &entry)
    {
        if (entry.isEmpty())
            return;
        const int words = int(entry.count(QLatin1Char('*')));
        const QString keyword =
            HvbConvertSQL::NormalizeBlanks(QString(entry).remove(QLatin1Char('*')));
        qsizetype pos = FindOutside(m_s, keyword);
        while (pos >= 0) {
            qsizetype i = pos + keyword.size();
            int found = 0;
            bool ok = true;
            for (int w = 0; w < words && i < m_s.size(); ++w) {
                while (i < m_s.size() && m_s.at(i) == QLatin1Char(' '))
                    ++i;
                while (i < m_s.size() && !IsOneOf(m_s.at(i), " (),"))
                    ++i;
                if (i < m_s.size() - 1)
                    ++found;
                else
                    ok = false;
            }
            if (ok && found == words && i < m_s.size() - 1) {
                m_s.remove(pos, i - pos);
                // The text behind the cut has moved up to pos, so the search resumes there without
                // a step. Doubled blanks left by the cut go in NormalizeList.
                pos = FindOutside(m_s, keyword, pos);
            } else {
                pos = FindOutside(m_s, keyword, pos + keyword.size());
            }
        }
        NormalizeList();
    }

    // Takes the text up to the next blank or bracket, so "CREATE TABLE T (" and "CREATE TABLE T("
    // both give T.
    QString TableName() const
    {
        const QString head = QStringLiteral("CREATE TABLE ");
        const qsizetype pos = m_s.indexOf(head, 0, Qt::CaseInsensitive);
        if (pos < 0)
            return QString();
        const qsizetype start = pos + head.size();
        qsizetype end = start;
        while (end < m_s.size() && !IsOneOf(m_s.at(end), " ("))
            ++end;
        return m_s.mid(start, end - start);
    }

    // Moves index definitions out of the column list into statements of their own. "Unique Index
    // IX (A,B)" in table T becomes "CREATE Unique Index IX ON T (A,B)". With keep false the
    // definition is removed and no statement is made; a non-empty as takes the place of the
    // keyword.
    void ExtractIndexes(const QString &keyword, const QString &table, bool keep = true,
                        const QString &as = QString())
    {
        qsizetype pos = FindOutside(m_s, keyword);
        while (pos >= 0) {
            // The keyword has to begin an entry or a word; a name that only ends in these letters
            // is passed over.
            if (pos > 0 && IsOneOf(m_s.at(pos - 1), " (,")) {
                int depth = 0;
                qsizetype end = pos;
                for (; end < m_s.size(); ++end) {
                    const QChar c = m_s.at(end);
                    if (c == QLatin1Char('('))
                        ++depth;
                    else if (c == QLatin1Char(')'))
                        --depth;
                    // The comma in "(A,B)" lies at depth 1 and is passed; the one behind the
                    // bracket, at depth 0, ends the entry. For the last entry the table's own
                    // closing bracket takes the depth to -1. This character is not cut.
                    if (depth < 0 || (depth == 0 && c == QLatin1Char(',')))
                        break;
                }
                QString definition = m_s.mid(pos, end - pos);
                if (!as.isEmpty())
                    definition.replace(0, keyword.size(), as);
                const qsizetype bracket = definition.indexOf(QLatin1Char('('));
                if (bracket >= 0)
                    definition.insert(bracket, QStringLiteral(" ON ") + table + QLatin1Char(' '));
                if (keep)
                    m_followUps.append(
                        HvbConvertSQL::NormalizeBlanks(QStringLiteral("CREATE ") + definition));
                m_s.remove(pos, end - pos);
                pos = FindOutside(m_s, keyword, pos);
            } else {
                pos = FindOutside(m_s, keyword, pos + 1);
            }
        }
    }

    void ConvertIndexes()
    {
        const QString table = TableName();
        // The longer keywords must go first: a search for "Index " would also hit inside "Covering
        // Index " and "Unique Index " and leave the first word behind in the table.
        ExtractIndexes(QStringLiteral("Covering Index "), table, Covering(),
                       QStringLiteral("INDEX "));
        ExtractIndexes(QStringLiteral("Unique Index "), table);
        ExtractIndexes(QStringLiteral("Index "), table);
        // Each cut leaves its comma behind, and this closes the gaps.
        NormalizeList();
    }

    // Handles the first operation word found: it takes the brackets off the definition and, for
    // MODIFY, hands over to ConvertModify. Types are already converted by then.
    void ConvertAlterTable()
    {
        using namespace HvbDBTy;
        for (std::size_t op = 0; op < AlterOperations.size(); ++op) {
            const QString &word = AlterOperations[op];
            // Oracle is left out for DROP, since it takes the form DROP (C) with its brackets. A
            // kind not named here keeps the statement as it stands.
            const bool applies = m_target == DBKindFirebird || m_target == DBKindMSSQL ||
                                 m_target == DBKindMySQL || m_target == DBKindEmbedded ||
                                 (m_target == DBKindOracle && word != QStringLiteral("DROP"));
            if (!applies)
                continue;
            // The blank in front keeps the ALTER that starts the statement from matching, as no
            // blank precedes it after normalizing.
            qsizetype hit = FindOutside(m_s, QLatin1Char(' ') + word + QLatin1Char(' '));
            if (hit < 0)
                hit = FindOutside(m_s, QLatin1Char(' ') + word + QLatin1Char('('));
            if (hit <= 0)
                continue;
            // Skips the blank and the word, so head ends with the operation word; ConvertModify
            // relies on that.
            const qsizetype split = hit + 1 + word.size();
            const QString head = m_s.left(split).trimmed();
            QString rest = m_s.mid(split).trimmed();
            // Only brackets that enclose the whole definition go; a definition without them
            // keeps its own, such as a VARCHAR length.
            if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')'))) {
                // "(C VARCHAR(40))" becomes "C VARCHAR(40)": one character goes at each end and
                // the inner brackets stay.
                rest = rest.mid(1, rest.size() - 2).trimmed();
                if (m_target == DBKindMSSQL && !AlterColumnWords[op].isEmpty())
                    rest = AlterColumnWords[op] + QLatin1Char(' ') + rest;
            }
            rest = rest.trimmed();
            m_s = HvbConvertSQL::NormalizeBlanks(head + QLatin1Char(' ') + rest);
            if (word == QStringLiteral("MODIFY"))
                ConvertModify(head, rest);
            // One operation per statement; going on would search text that has just been
            // rewritten.
            return;
        }
    }

    // A changed column definition: MySQL and Oracle take MODIFY; Firebird and SQL Server
    // change a column with ALTER COLUMN; SQLite keeps any length in any column, so a length
    // change has nothing to do there.
    void ConvertModify(const QString &head, const QString &rest)
    {
        using namespace HvbDBTy;
        const QString table = head.left(head.size() - 6).trimmed(); // without "MODIFY"
        // The first word is the column and the rest its definition. For "C VARCHAR(40)" in table
        // T, Firebird gets "ALTER TABLE T ALTER COLUMN C TYPE VARCHAR(40)" and SQL Server the same
        // without TYPE.
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const QString column = blank < 0 ? rest : rest.left(blank);
        const QString definition = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
        // Targets without a branch here, MySQL and Oracle among them, keep the MODIFY statement
        // that ConvertAlterTable has put together.
        if (m_target == DBKindEmbedded)
            m_s.clear();
        else if (m_target == DBKindFirebird)
            m_s = table + QStringLiteral(" ALTER COLUMN ") + column + QStringLiteral(" TYPE ") +
                  definition;
        else if (m_target == DBKindMSSQL)
            m_s = table + QStringLiteral(" ALTER COLUMN ") + column + QLatin1Char(' ') + definition;
    }

    // "DROP INDEX Table.Index" of the embedded dialect: the index name alone for the engines
    // whose index names are global, "Index ON Table" for MySQL and SQL Server.
    void ConvertDropIndex()
    {
        using namespace HvbDBTy;
        const QString rest = m_s.mid(11).trimmed();
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        // Without a table before a dot, or with more words as in "DROP INDEX IX ON T", the
        // statement is not in the embedded form and stays unchanged.
        if (dot <= 0 || rest.contains(QLatin1Char(' ')))
            return;
        const QString table = rest.left(dot);
        const QString index = rest.mid(dot + 1);
        // "DROP INDEX T.IX" becomes "DROP INDEX IX ON T" here and "DROP INDEX IX" in the other
        // branch.
        if (m_target == DBKindMySQL || m_target == DBKindMSSQL)
            m_s = QStringLiteral("DROP INDEX ") + index + QStringLiteral(" ON ") + table;
        else
            m_s = QStringLiteral("DROP INDEX ") + index;
    }

    // The statement in its current state. Positions found in it are invalid after a replacement
    // that changes the length before them.
    QString m_s;
    QStringList &m_followUps;
    const std::uint8_t m_target;
    const std::uint8_t m_source;
};

} // namespace

namespace HvbConvertSQL {

// Reduces runs of blanks, tabs and line breaks to one blank and drops them at both ends and before
// a comma or closing bracket. "A  INT , B )" becomes "A INT, B)". Quoted text is copied unchanged.
QString NormalizeBlanks(const QString &statement)
{
    QString out;
    out.reserve(statement.size());
    bool pendingBlank = false;
    QChar open;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement.at(i);
        if (!open.isNull()) {
            out.append(c);
            if (c == open) {
                // A doubled quote is copied as a pair and does not close the text, the same rule
                // as in QuoteMask.
                if (i + 1 < statement.size() && statement.at(i + 1) == open)
                    out.append(statement.at(++i));
                else
                    open = QChar();
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\t')) {
            pendingBlank = true;
            continue;
        }
        // A blank is written only once the next character is known. That is how trailing blanks
        // vanish, and why none is left before a comma or closing bracket.
        if (pendingBlank && !out.isEmpty() && c != QLatin1Char(',') && c != QLatin1Char(')'))
            out.append(QLatin1Char(' '));
        pendingBlank = false;
        out.append(c);
        if (IsQuote(c))
            open = c;
    }
    return out;
}

// Writes a date as SQL text for the given kind. Milliseconds are kept for the embedded kind only;
// the others get whole seconds.
QString FormatDateLiteral(std::uint8_t kind, bool withTime, const QDateTime &value)
{
    auto quoted = [](const QString &text) {
        return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    };
    switch (kind) {
    case HvbDBTy::DBKindEmbedded:
        // The form Qt's SQLite driver writes for bound date-times, so stored values compare.
        return quoted(value.toString(withTime ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                              : QStringLiteral("yyyy-MM-dd")));
    case HvbDBTy::DBKindOracle:
        // The format is spelled out, so the literal does not depend on the date settings of the
        // session. The time is written even if withTime is false.
        return QStringLiteral("TO_DATE('") + value.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
               QStringLiteral("','DD.MM.YYYY HH24:MI:SS')");
    case HvbDBTy::DBKindMSSQL:
        // SQL Server reads both forms the same way whatever the language of the login, unlike a
        // date with hyphens and a blank before the time.
        return quoted(value.toString(withTime ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                              : QStringLiteral("yyyyMMdd")));
    case HvbDBTy::DBKindFirebird:
    case HvbDBTy::DBKindMySQL:
    case HvbDBTy::DBKindDB2:
    default:
        return quoted(value.toString(withTime ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                              : QStringLiteral("yyyy-MM-dd")));
    }
}

// Reads a default value as written in a statement, with or without quotes. The fixed formats are
// tried in order, then the short formats of the default locale. A value without a time gets
// midnight: '1.2.2003' gives 1 February 2003, 00:00.
QDateTime ReadDateDefault(const QString &value)
{
    QString text = value.trimmed();
    // Both ends must carry the same quote, and the size test keeps a single quote character from
    // counting as both.
    if (text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front())
        text = text.mid(1, text.size() - 2).trimmed();
    static const char *const formats[] = {
        "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm",    "dd.MM.yyyy", "d.M.yyyy",
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd", "dd.MM.yy",
    };
    for (const char *format : formats) {
        const QString f = QString::fromLatin1(format);
        QDateTime dt = QDateTime::fromString(text, f);
        if (dt.isValid())
            return dt;
        const QDate d = QDate::fromString(text, f);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    // From here on the result depends on the locale the program runs with, so the fixed formats
    // have to come first.
    const QLocale locale;
    QDateTime dt = locale.toDateTime(text, QLocale::ShortFormat);
    if (dt.isValid())
        return dt;
    const QDate d = locale.toDate(text, QLocale::ShortFormat);
    if (d.isValid())
        return QDateTime(d, QTime(0, 0));
    // Text that no format can read gives this fixed date instead of an invalid value, so callers
    // always get something FormatDateLiteral can write.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// Lists, in upper case, the names that stand between the word INDEX and an opening bracket.
// "Unique Index ix_a (A)" gives IX_A, while "CREATE INDEX IX ON T (A)" gives nothing because ON
// follows the name. Any white space separates, so the statement need not be normalized; repeated
// names are kept.
QStringList InlineIndexNames(const QString &statement)
{
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    const auto isBlank = [](QChar c) { return c.isSpace(); };
    const QLatin1String keyword("INDEX");
    QStringList names;
    const qsizetype n = statement.size();
    for (qsizetype at = statement.indexOf(keyword, 0, Qt::CaseInsensitive); at >= 0;
         at = statement.indexOf(keyword, at + keyword.size(), Qt::CaseInsensitive)) {
        qsizetype i = at + keyword.size();
        // Skips INDEX as the end of a longer word or without a blank behind it. The length test
        // stands before the read at i, which would otherwise go past the end.
        if ((at > 0 && isWord(statement.at(at - 1))) || i >= n || !isBlank(statement.at(i)))
            continue;
        while (i < n && isBlank(statement.at(i)))
            ++i;
        const qsizetype start = i;
        while (i < n && isWord(statement.at(i)))
            ++i;
        const qsizetype end = i;
        while (i < n && isBlank(statement.at(i)))
            ++i;
        if (end > start && i < n && statement.at(i) == QLatin1Char('('))
            names << statement.mid(start, end - start).toUpper();
    }
    return names;
}

} // namespace HvbConvertSQL

// Returns the converted statement and appends any index statements to followUps. Those name the
// new table, so they can run only after the returned statement.
QString ConvertSQL(const QString &statement, QStringList &followUps, std::uint8_t targetKind,
                   std::uint8_t sourceKind)
{
    return TConverter(statement, followUps, targetKind, sourceKind).Run();
}

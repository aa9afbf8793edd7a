#pragma once
// Statements that change rows of an embedded (SQLite) database, run on the engine's own handle:
// prepared once per connection and bound value by value, as the Qt driver binds them, without
// the driver's copies of the statement's values and names per row.

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSqlError;
class QVariant;
class THvbParam;
struct DirectStatementSlot;
struct sqlite3;
struct sqlite3_stmt;

class DirectStatements
{
public:
    /** What run() did: it did not take the statement (the caller runs it), or ran it. */
    enum class Outcome { NotTaken, Done, Failed };

    explicit DirectStatements(sqlite3 *db);
    ~DirectStatements(); // finalizes every kept statement: before the handle goes
    DirectStatements(const DirectStatements &) = delete;
    DirectStatements &operator=(const DirectStatements &) = delete;

    /**
     * Runs `text` (a statement without a result) with the value of `values[i]` bound to
     * `placeholders[i]`. NotTaken when a value is of a type the driver would bind as text of
     * its own making, or the statement cannot be prepared here: nothing ran, the caller runs
     * it. Failed with the engine's error in the driver's form ("Unable to fetch row", the
     * engine's text and code); `error` is left as it is otherwise. `slot` (when given) keeps
     * where the statement was found, so that the next run of the same text with the same slot
     * finds it without looking the text up.
     */
    Outcome run(const QString &text, const QStringList &placeholders,
                const std::vector<const THvbParam *> &values, int &rowsAffected, QSqlError &error,
                DirectStatementSlot *slot = nullptr);

    /** How many prepared statements are kept. */
    qsizetype keptCount() const { return m_kept.size(); }

    /** True when the value is of a type bound here as the driver binds it. */
    static bool bindable(const QVariant &value);

private:
    /**
     * How a value is bound: as NULL, as a reading's text, as the int or double it was set to,
     * as its QVariant, or not here.
     */
    enum class Kind : std::uint8_t { Null, Reading, Integer, Float, Value, Other };
    /**
     * What a place of a kept statement holds from its run before: NULL, an int, a double or a
     * reading's text (kept in the place itself), bound again only when the next run's value
     * differs. A value of another kind is unbound after its run (its text is not ours to keep);
     * Other: not known.
     */
    struct Held
    {
        Kind kind = Kind::Other;
        std::uint64_t bits = 0; // of the int, the double or the reading
        char text[23];          // the reading's text
    };
    struct Kept
    {
        sqlite3_stmt *statement = nullptr;
        std::vector<int> slots; // the engine's index of each placeholder
        std::vector<Held> held; // of each placeholder
        QString text;           // the text it was prepared from
    };
    static Kind kindOf(const THvbParam &param);
    Kept *find(const QString &text, const QStringList &placeholders);
    /** Binds the value `index` of the run, of the kind found for it, unless `held` has it. */
    int bind(sqlite3_stmt *s, int slot, std::size_t index, const THvbParam &param, Held &held);
    /** After a run: the places bound to texts or bytes that are not the statement's own. */
    static void unbindBorrowed(Kept &k);
    void forgetAll();

    sqlite3 *m_db;
    QHash<QString, std::shared_ptr<Kept>> m_kept;
    std::uint64_t m_generation; // new for each instance and each time the kept ones go
    // Texts bound without a copy until the statement has run: those of plain ASCII, in UTF-8
    // (the engine's own encoding, which it then need not translate).
    std::vector<Kind> m_kinds; // of each value of the run
    std::vector<std::string> m_texts;
    std::vector<QString> m_dateTimeTexts; // those of QDateTime values
};

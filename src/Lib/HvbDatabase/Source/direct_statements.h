#pragma once
// Statements that change rows of an embedded (SQLite) database, run on the engine's own handle:
// prepared once per connection and bound value by value, as the Qt driver binds them, without
// the driver's copies of the statement's values and names per row.

#include <QHash>
#include <QStringList>

#include <vector>

class QSqlError;
class QVariant;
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
     * Runs `text` (a statement without a result) with `values[i]` bound to `placeholders[i]`.
     * NotTaken when a value is of a type the driver would bind as text of its own making, or the
     * statement cannot be prepared here: nothing ran, the caller runs it. Failed with the
     * engine's error in the driver's form ("Unable to fetch row", the engine's text and code).
     */
    Outcome run(const QString &text, const QStringList &placeholders,
                const std::vector<const QVariant *> &values, int &rowsAffected, QSqlError &error);

    /** How many prepared statements are kept. */
    qsizetype keptCount() const { return m_kept.size(); }

    /** True when the value is of a type bound here as the driver binds it. */
    static bool bindable(const QVariant &value);

private:
    struct Kept
    {
        sqlite3_stmt *statement = nullptr;
        std::vector<int> slots; // the engine's index of each placeholder
    };
    Kept *find(const QString &text, const QStringList &placeholders);

    sqlite3 *m_db;
    QHash<QString, Kept> m_kept;
};

#pragma once

// What the query class needs to know about a statement text before it runs it: whether it is a
// script, its conversion for the engine, the statements the conversion splits off, its
// parameter names and whether it defines schema. All of it follows from the text and the
// database kind alone, so it is worked out once per text and kind and then looked up.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

/** The facts of one statement text for one database kind and one use. */
struct StatementFacts
{
    bool script = false;      // several statements: runs as a script, nothing else is filled
    QString converted;        // the text that runs (for an executed statement, the conversion)
    QStringList followUps;    // statements the conversion split off, run after it
    QStringList paramNames;   // ":name" parameters of `converted`, in order, without repeats
    QStringList placeholders; // the same names with their ":", as they are bound
    bool definition = false;  // CREATE, ALTER or DROP: changes no rows
    bool remembered = false;  // the same for every later use of the text (none with NOW)
};

/**
 * The process-wide memory of statement facts, keyed by the exact statement text, the database
 * kind and whether the text is opened (a SELECT, run as written) or executed (converted
 * first). A text whose conversion depends on the clock (the word NOW becomes the current time)
 * is worked out anew each time. Thread-safe.
 */
namespace StatementCache {

enum class Use : std::uint8_t { Open, Execute };

/** The facts of a text for a kind; never null. */
std::shared_ptr<const StatementFacts> Facts(const QString &text, Use use, std::uint8_t kind);

/** How many texts were worked out (not answered from memory) in this process. */
std::uint64_t Conversions();

/** Forgets every remembered text. */
void Clear();

} // namespace StatementCache

/*
 * Turns a file type filter in either of two notations into entries for Qt's file dialog.
 * FileDialogNameFilters picks the parser by the presence of "|". Both parsers send their pattern
 * lists through patternsOf, which makes each pattern case-blind, and build their results with
 * entry.
 */
#include "file_filter.h"

#include <QRegularExpression>

namespace {

/** The patterns of a list separated by ";", "," or blanks, each made case-blind, no twice. */
QStringList patternsOf(const QString &list)
{
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    QStringList patterns;
    for (const QString &p : list.split(separators, Qt::SkipEmptyParts)) {
        const QString blind = CaseInsensitivePattern(p);
        // Compared after the rewrite, so "*.TXT" and "*.txt", both now "*.[tT][xX][tT]", count as
        // one.
        if (!patterns.contains(blind))
            patterns << blind;
    }
    return patterns;
}

QString entry(const QString &description, const QStringList &patterns)
{
    const QString shown = description.simplified();
    return (shown.isEmpty() ? patterns.join(QLatin1Char(' ')) : shown) + QStringLiteral(" (") +
           patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

/** Qt's form: the patterns stand in the last brackets of each entry. */
QStringList fromQtForm(const QString &filter)
{
    QStringList result;
    for (const QString &part : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QString text = part.trimmed();
        const qsizetype open = text.lastIndexOf(QLatin1Char('('));
        if (text.endsWith(QLatin1Char(')')) && open >= 0) {
            // In "Text (*.txt)" the bracket opens at 5 of 12 characters, so mid(6, 5) cuts out
            // "*.txt".
            const QStringList patterns = patternsOf(text.mid(open + 1, text.size() - open - 2));
            if (!patterns.isEmpty()) {
                result << entry(text, patterns);
                continue;
            }
        }
        // An entry of patterns only ("*.txt *.log").
        const QStringList patterns = patternsOf(text);
        if (!patterns.isEmpty())
            result << entry(text, patterns);
    }
    return result;
}

/** The Windows form: descriptions and pattern lists alternate, separated by "|". */
QStringList fromWindowsForm(const QString &filter)
{
    // Empty parts are kept, since dropping one would shift descriptions into the place of
    // patterns. A trailing "|" leaves an empty last part, which the odd-count test below ignores.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = patternsOf(parts.at(i + 1));
        if (!patterns.isEmpty())
            result << entry(parts.at(i), patterns);
    }
    // A description left without its patterns names them itself, as in Qt's form.
    if (parts.size() % 2 == 1 && !parts.constLast().trimmed().isEmpty())
        result << fromQtForm(parts.constLast());
    return result;
}

} // namespace

QString CaseInsensitivePattern(const QString &pattern)
{
    if (pattern == QLatin1String("*.*"))
        return QStringLiteral("*");
    QString result;
    bool inSet = false;
    // Letters inside a set are copied as they stand, so a pattern that was already rewritten
    // passes through unchanged. A set without its closing bracket runs to the end of the text.
    for (const QChar c : pattern) {
        if (inSet) {
            result += c;
            inSet = c != QLatin1Char(']');
        } else if (c == QLatin1Char('[')) {
            result += c;
            inSet = true;
        } else if (c.toLower() != c.toUpper()) {
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        } else {
            result += c;
        }
    }
    return result;
}

QStringList FileDialogNameFilters(const QString &filter)
{
    const QStringList result =
        filter.contains(QLatin1Char('|')) ? fromWindowsForm(filter) : fromQtForm(filter);
    // An empty filter becomes "* (*)"; otherwise the text itself serves as the description.
    if (result.isEmpty())
        return {entry(filter.isEmpty() ? QStringLiteral("*") : filter, {QStringLiteral("*")})};
    return result;
}

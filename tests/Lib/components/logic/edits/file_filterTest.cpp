/*
 * Checks how filter strings for file dialogs become name filter entries, and whether those entries
 * find files whatever the case of their names. The first test compares the produced texts exactly.
 * The second takes the patterns back out of the entries with PatternsOf and runs them through
 * fnmatch, so it judges what the patterns do rather than how they are written.
 */
#include "file_filter.h"

#include <fnmatch.h>

#include <gtest/gtest.h>

namespace {

// The card import's filter, written for the Windows common dialogs: description and pattern
// list alternate, separated by "|", the patterns of a list by ";" (OPENFILENAME, lpstrFilter).
const QString CardFilter = QStringLiteral(
    "Fahrerdateien(C*.DDD,*.C1B,C*.TGD,*.CRD)|C*.DDD;*.C1B;C*.TGD;*.CRD|Alle "
    "DTG-Dateien(*.DDD,*.C1B,C*.TGD,*.CRD)|*.DDD;*.C1B;C*.TGD;*.CRD|Alle Dateien(*.*)|*.*");

/** The patterns of a name filter entry "description (pattern pattern)". */
QStringList PatternsOf(const QString &entry)
{
    // Descriptions may contain parentheses of their own, so the last opening one starts the
    // pattern list. For "Alle Dateien(*.*) (*)" it is at 18 of 21 characters; mid(19, 1) then
    // gives "*" without the closing parenthesis.
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    return entry.mid(open + 1, entry.size() - open - 2).split(QLatin1Char(' '));
}

/** Whether a case-sensitive shell glob (POSIX fnmatch) of the entry matches the name. */
bool Matches(const QString &entry, const QString &name)
{
    // With flags of 0 fnmatch tells upper from lower case, so a name in the other case matches
    // only through the bracket sets in the pattern. It returns 0 for a match; one matching pattern
    // is enough.
    for (const QString &p : PatternsOf(entry))
        if (fnmatch(p.toUtf8().constData(), name.toUtf8().constData(), 0) == 0)
            return true;
    return false;
}

} // namespace

TEST(FileDialogNameFilters, TakesBothFormsAndShowsTheDescriptionsAsWritten)
{
    // Letters in a pattern turn into sets of both cases, while digits and wildcards stay. "*.*"
    // becomes "*", because a shell glob would otherwise demand a dot in the name. The description
    // keeps its own parentheses and the patterns follow in a new pair, also in the Qt form.
    const struct
    {
        const char *why;
        QString filter;
        QStringList expected;
    } cases[] = {
        {"Windows form, several patterns a type",
         CardFilter,
         {QStringLiteral("Fahrerdateien(C*.DDD,*.C1B,C*.TGD,*.CRD) ([cC]*.[dD][dD][dD] "
                         "*.[cC]1[bB] [cC]*.[tT][gG][dD] *.[cC][rR][dD])"),
          QStringLiteral("Alle DTG-Dateien(*.DDD,*.C1B,C*.TGD,*.CRD) (*.[dD][dD][dD] "
                         "*.[cC]1[bB] [cC]*.[tT][gG][dD] *.[cC][rR][dD])"),
          QStringLiteral("Alle Dateien(*.*) (*)")}},
        {"Windows form, patterns separated by commas",
         QStringLiteral("Textdateien|*.csv,*.txt|Alle Dateien|*.*"),
         {QStringLiteral("Textdateien (*.[cC][sS][vV] *.[tT][xX][tT])"),
          QStringLiteral("Alle Dateien (*)")}},
        {"Windows form, a name part before the wildcard",
         QStringLiteral("DROVANA-Sicherungsdateien|DROVANA*.zip|Alle Dateien (*.*)|*.*"),
         {QStringLiteral("DROVANA-Sicherungsdateien ([dD][rR][oO][vV][aA][nN][aA]*.[zZ][iI][pP])"),
          QStringLiteral("Alle Dateien (*.*) (*)")}},
        {"Qt form",
         QStringLiteral("Strukturdateien (*.hvs);;Textdateien (*.txt);;Alle Dateien (*.*)"),
         {QStringLiteral("Strukturdateien (*.hvs) (*.[hH][vV][sS])"),
          QStringLiteral("Textdateien (*.txt) (*.[tT][xX][tT])"),
          QStringLiteral("Alle Dateien (*.*) (*)")}},
        {"Qt form, two patterns in one type",
         QStringLiteral("Firebird (*.fdb);;Interbase (*.gdb *.ib)"),
         {QStringLiteral("Firebird (*.fdb) (*.[fF][dD][bB])"),
          QStringLiteral("Interbase (*.gdb *.ib) (*.[gG][dD][bB] *.[iI][bB])")}},
        {"Qt form, patterns only",
         QStringLiteral("*.log"),
         {QStringLiteral("*.log (*.[lL][oO][gG])")}},
        {"a bracket set stays as written",
         QStringLiteral("Quellen|*.[ch]"),
         {QStringLiteral("Quellen (*.[ch])")}},
        {"no filter: every file", QString(), {QStringLiteral("* (*)")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FileDialogNameFilters(c.filter), c.expected);
    }
}

TEST(FileDialogNameFilters, EachTypeListsItsFilesWhateverTheCaseOfTheirNames)
{
    const QStringList filters = FileDialogNameFilters(CardFilter);
    // Stops here if the count differs, since the loop below indexes entries 0 to 2.
    ASSERT_EQ(filters.size(), 3);
    // A ".DDD" name starting with M fits the second type but not the first, which wants a leading
    // C. "karte.c1b" fits both through "*.C1B", and "LIESMICH" shows that the last type needs no
    // dot.
    const struct
    {
        const char *name;
        bool driver, tachograph, all;
    } cases[] = {
        {"C_20250912_1130_DRIVER.DDD", true, true, true},
        {"c_20250912_1130_driver.ddd", true, true, true},
        {"C_20250912_1130_Driver.Ddd", true, true, true},
        {"M_20220907_1009_5104JNL.DDD", false, true, true},
        {"m_20220907_1009_5104jnl.ddd", false, true, true},
        {"karte.c1b", true, true, true},
        {"C_20250912.TXT", false, false, true},
        {"LIESMICH", false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(Matches(filters[0], name), c.driver);
        EXPECT_EQ(Matches(filters[1], name), c.tachograph);
        EXPECT_EQ(Matches(filters[2], name), c.all);
    }
}

#pragma once

// The Windows culture list the indoor download terminals name their language files by: culture
// name, locale identifier, ISO 639 codes, the Windows three-letter language name and a display
// name, neutral cultures before their specific ones, the invariant culture last.

#include <QString>

struct TLangIdentifier
{
    const char *Name;        ///< culture name ("de-DE"; empty for the invariant culture)
    int LCID;                ///< locale identifier
    const char *ISO6391;     ///< two-letter ISO 639-1 code (three letters where none exists)
    const char *ISO6392;     ///< three-letter ISO 639-2 code
    const char *WinLang;     ///< Windows three-letter language name ("DEU")
    const char *DisplayName; ///< UTF-8
};

/** The number of entries (202). */
int LangIdentifierCount();
/** The entry at an index 0 .. LangIdentifierCount() - 1. */
const TLangIdentifier &LangIdentifier(int index);

/** The index of a culture name, letter case ignored; -1 when unknown. */
int CultureIndexByName(const QString &name);
/** The first entry with a Windows three-letter language name, letter case ignored; -1 if none. */
int CultureIndexByWinLang(const QString &winLang);
/** The display name of an entry; empty for an index outside the table. */
QString CultureDisplayName(int index);

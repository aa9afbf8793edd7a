#pragma once

#include <QString>

/**
 * Text and HTML character-entity routines of the small XML reader. Characters are those of the
 * Windows-1252 code page; entity names are the HTML 4 Latin-1 names with the spellings this
 * system has always written ("pund" for 163, "frac43" for 190, "Aelig" for 198, "apos" for 146).
 */
namespace hXMLLib {

/** True when the upper-case forms are equal. */
bool TextEquals(const QString &a, const QString &b);
/**
 * The part before the first `separator` (before flag) or after it; without the separator an
 * empty text (`emptyIfMissing`) or the whole text.
 */
QString SplitAtText(const QString &text, const QString &separator, bool before,
                    bool emptyIfMissing);
/**
 * Replaces the first occurrence, or with `all` every occurrence, starting again at the beginning
 * after each replacement. A replacement that holds the sought text would never end that way:
 * then the search goes on behind the inserted text instead.
 */
QString ReplaceText(const QString &text, const QString &sought, const QString &replacement,
                    bool ignoreCase, bool all);
/** The character itself, "&name;" or "&#code;". */
QString EncodeEntity(QChar c);
QString EncodeEntities(const QString &text);
/**
 * The Windows-1252 code of an entity ("&auml;", "&#65;"); 0 for an unknown name. A numeric
 * entity that is no number gives 0 with `ok` false.
 */
int DecodeEntity(const QString &entity, bool *ok = nullptr);
/** Replaces entities; unknown ones are left out, and a "&" without ";" ends the text. */
QString DecodeEntities(const QString &text, bool *ok = nullptr);

} // namespace hXMLLib

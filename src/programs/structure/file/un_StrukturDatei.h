#pragma once

// The structure file (".hvs"): the names of a tenant's units, one line per unit in tree order
// (a unit before its children), each line one TAB per level, the name and CR LF, in the
// Windows code page 1252. No short names, no assignments.

#include <QByteArray>
#include <QString>

#include <vector>

/** One line of a structure file: the unit's level (0 the top) and its name. */
struct TStrukturZeile
{
    int Ebene = 0;
    QString Name;

    bool operator==(const TStrukturZeile &) const = default;
};

/** The longest unit name the file may hold (the width of the name column). */
constexpr int MaxStrukturName = 50;

/**
 * Reads a structure file. The leading TABs or blanks of a line give its level: the first line
 * is a top unit whatever its indent, a line at the level of the one before is its sibling, one
 * level deeper its child, a smaller level a sibling of the ancestor at that level (level 0 a
 * further top unit). The whole file is checked before anything is given back: a line more than
 * one level deeper than the one before, an empty name or one longer than 50 characters, a last
 * line without its line end, a byte that is no text of the code page, or a file without lines
 * gives false, no lines and the reason in fehler.
 */
bool readStructureFile(const QByteArray &inhalt, std::vector<TStrukturZeile> &zeilen,
                       QString &fehler);

/** The file of the lines: TABs by level, the name in code page 1252, CR LF after each. */
QByteArray writeStructureFile(const std::vector<TStrukturZeile> &zeilen);

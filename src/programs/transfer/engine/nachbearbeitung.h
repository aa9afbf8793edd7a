#pragma once

#include <QString>
#include <QStringList>

/** What the post-processing of a recall could not do: the last error code and the hints. */
struct TNachbearbeitung
{
    qint32 Fehler = 0;
    QStringList Hinweise;
};

/**
 * Moves the fetched files of a source folder into the tenant's auto-import folder: each
 * tachograph file as a container named "%4.4d_" + its name (a second file of a name joins the
 * existing container), other known files as they are; a target that exists with other content
 * gets a number "(02)" to "(99)", one with the same content makes the new copy superfluous.
 * Never fails: what cannot be moved stays in the source folder, with a hint.
 */
void Nachbearbeitung(const QString &sourceDir, const QString &targetDir, int mandant,
                     TNachbearbeitung &result);
/** "name(nn).rest" with the number before the first "." (at the end when there is none). */
QString NummerierterName(const QString &fileName, int number);

#pragma once

// What the reduced reader's two file import windows share without their controls: the import
// file made ready (blanks moved to "_", an encrypted "_" file read from its decrypted copy), the
// archive name of the file read and the marking after the copy into the server folder.

#include <QString>

/** The file named in the edit and the one actually read. */
struct ImportdateiSK
{
    /** The file named in the edit (after the move of a name with blanks). */
    QString Angegeben;
    /** The file read: the same, or the decrypted copy beside an encrypted one. */
    QString Gelesen;
    bool Entschluesselt = false;
};

/**
 * Moves a file whose name holds blanks to the name with "_" in the same folder (kept when the
 * move fails), then decrypts a file whose name begins with "_" beside it.
 */
ImportdateiSK BereiteImportdateiVor(const QString &pfad);

/** The archive name of an imported file: archive folder + tenant text + "_" + name read. */
QString ImportArchivnameSK(const QString &archivVerzeichnis, const QString &mandantText,
                           const ImportdateiSK &datei);

/*
 * Readies an import file by moving a name with blanks, then trying to decrypt it, and builds the
 * archive name from the file read. ImportArchivnameSK needs the Gelesen that BereiteImportdateiVor
 * fills.
 */
#include "fo_ImportDateiSK_logic.h"

#include "fo_DROVANA_SK_MainTy.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFileInfo>

ImportdateiSK BereiteImportdateiVor(const QString &pfad)
{
    ImportdateiSK d;
    d.Angegeben = pfad;
    const QFileInfo info(pfad);
    if (info.fileName().contains(QLatin1Char(' '))) {
        const QString neu = info.dir().filePath(DateinameOhneLeerzeichen(pfad));
        if (MoveFileNoReplace(pfad, neu) == 0)
            d.Angegeben = neu;
    }
    d.Gelesen = d.Angegeben;
    d.Entschluesselt = EntschluesseleDatei(d.Gelesen);
    // Without a decrypted copy, the named file itself is read.
    if (!d.Entschluesselt)
        d.Gelesen = d.Angegeben;
    return d;
}

QString ImportArchivnameSK(const QString &archivVerzeichnis, const QString &mandantText,
                           const ImportdateiSK &datei)
{
    return AddBackslash(archivVerzeichnis) + mandantText + QLatin1Char('_') +
           QFileInfo(datei.Gelesen).fileName();
}

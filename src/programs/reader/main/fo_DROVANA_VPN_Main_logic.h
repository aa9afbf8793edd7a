#pragma once

// What the reduced reader's main window decides, without the window: the counts of its status
// bar, the deletion of processed archive files and protocols, the copy of the archive's
// containers into the server folder, the close question and the skins of its layout menu.

#include "fo_DROVANA_SK_MainTy.h"

#include <QString>
#include <QStringList>

#include <optional>

/** A message the window shows: text (translated where shown) and dialog kind. */
struct ReaderMeldung
{
    QString Text;
    int Art = 2; ///< mtInformation
};

/** The two count panels of the status bar; panel 1 stays as it is when `LokalGesetzt` is false. */
struct ReaderZaehlung
{
    bool LokalGesetzt = false;
    QString Lokal;
    QString Server;
};

/** Counts the containers of the local archive and the server folder. */
ReaderZaehlung countArchives(const TEinstellungen &rec);

/** What a deletion did: the files collected and deleted, and the message to show (if any). */
struct ReaderLoeschung
{
    int Gesammelt = 0;
    int Geloescht = 0;
    std::optional<ReaderMeldung> Meldung;
    bool Ergebnis = false;
};

/**
 * Deletes the processed archive files of the tenant ("%s_*.AAA" after the conversion of old
 * files): those whose file day lies before today minus 30 days, or all with `alle`.
 */
ReaderLoeschung deleteArchiveFiles(const TEinstellungen &rec, const QString &mandantText, bool alle,
                                   TDateTime heute);
/** The same for the tenant's dispatch protocols ("%s_*.LOG"). */
ReaderLoeschung deleteProtocols(const TEinstellungen &rec, const QString &mandantText, bool alle,
                                TDateTime heute);

/** What a copy into the server folder did. */
struct ReaderKopie
{
    bool Ausgefuehrt = false; ///< false when the server folder does not exist
    int Gesammelt = 0;
    int Kopiert = 0;
    std::optional<ReaderMeldung> Meldung;
};

/**
 * Copies the tenant's containers of the local archive into the server folder and gives each
 * copied one the extension ".AAA". Each copy is written under a temporary name ending in
 * ".part" and renamed when whole, so that an import watching the folder never takes a partial
 * file.
 */
ReaderKopie copyIntoServerFolder(const TEinstellungen &rec, const QString &mandantText);

/** Whether closing asks whether the files read but not copied are to be copied. */
bool SchliessenFragen(const TEinstellungen &rec);

/** A skin of the layout menu: menu caption and the skin name ("" for skins off). */
struct ReaderSkin
{
    const char *Caption;
    const char *Skin;
};
/** The skin of a `Layout` value; values outside 0 to 7 count as 4. */
const ReaderSkin &LayoutSkin(int layout);
/** `Layout` values outside 0 to 7 count as 4. */
int GueltigesLayout(int layout);

/** True when the first command-line parameter (after the program), upper-cased, is "/M". */
bool MinimiertSchalter(const QStringList &argumente);

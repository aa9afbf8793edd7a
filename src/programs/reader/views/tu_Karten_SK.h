#pragma once

// The card record of the reduced reader's card file view, built from the card's images without
// a database.

#include "tu_hlibTy.h"

struct TKartenAbbilder;
struct TRecKarten;

/** Card record builder of the reduced reader: a plain object without database. */
class tuKartenSK
{
public:
    /**
     * The reader's preset of a record: texts empty, numbers and dates 0, except `PublicKarte`
     * and `ArchivKarte` 1, `ArchivBeginn` today and `ArchivEnde` 31.12.3999.
     */
    static void InitRecKarten(TRecKarten &rec, TDateTime heute);
    /**
     * Fills the record from the images by the card type byte (1 to 4; any other type leaves the
     * preset). Names, addresses and authorities are the 35 characters of the image as they
     * stand, not trimmed. Parts missing from short images stay empty or 0.
     */
    static void SetKartendaten(const TKartenAbbilder &karte, TRecKarten &rec, TDateTime heute);
};

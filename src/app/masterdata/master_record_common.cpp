/*
 * Sets the search column and sort order of an overview and picks a refusal message from two flags.
 */
#include "master_record_common.h"

#include "fo_AbsUebersichtBasis_search.h"

void chooseOverviewSearchColumn(OverviewSearch &suche, int index,
                                const OverviewSearchColumn &spalte, std::uint8_t von)
{
    if (index == suche.Suchfeld) {
        // `3 - von` swaps 1 and 2: with `von` 1, order 1 becomes 2 and the next call gives 1
        // again.
        suche.Sortierung = suche.Sortierung == von ? std::uint8_t(3 - von) : von;
        return;
    }
    suche.Suchfeld = index;
    suche.Sortierung = 1;
    suche.Suchart = spalte.Zahl ? saZahl : saText;
    suche.SuchSpalte = QString::fromLatin1(spalte.Spalte);
}

int deleteBlockMessage(bool erste, bool zweite, int nurErste, int nurZweite, int beide)
{
    if (erste && zweite)
        return beide;
    if (erste)
        return nurErste;
    if (zweite)
        return nurZweite;
    return 0;
}

int archivedDataDeleteBlock(bool hatTage, bool hatSchaublaetter)
{
    return deleteBlockMessage(hatTage, hatSchaublaetter, 176, 210, 211);
}

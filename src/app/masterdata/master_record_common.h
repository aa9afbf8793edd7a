#pragma once

// What the vehicle and card master data share: a search column of their overviews and its
// choice, the refusal to delete a record with archived data and the marks of a manual creation
// and change.

#include <QString>

#include <cstdint>

class OverviewSearch;

/** One search column of a master data overview. */
struct OverviewSearchColumn
{
    const char *Label;
    int Laenge;
    bool Gross; ///< the term is typed in upper case
    bool Zahl;  ///< a number search (else text)
    const char *Spalte;
    const char *Order;
};

/**
 * Chooses the search column `index` described by `spalte`: the current one again switches the
 * order away from `von` (any other order becomes `von`), another one starts ascending with its
 * kind and column.
 */
void chooseOverviewSearchColumn(OverviewSearch &suche, int index,
                                const OverviewSearchColumn &spalte, std::uint8_t von);

/**
 * The message refusing to delete a record that other data hold on to: `nurErste` when only the
 * first kind holds it, `nurZweite` when only the second, `beide` for both; 0 allowed.
 */
int deleteBlockMessage(bool erste, bool zweite, int nurErste, int nurZweite, int beide);
/** The refusal to delete a record: 176 days, 210 chart discs, 211 both; 0 allowed. */
int archivedDataDeleteBlock(bool hatTage, bool hatSchaublaetter);

/** ErfBenutzer and UpdBenutzer hold 8 characters; a longer login is cut to them. */
constexpr int RecordUserColumn = 8;

/** A manual creation: tenant, creation and change time and user, origin 9. */
template <typename Rec>
void markManualRecordCreation(Rec &rec, int mandant, const QString &benutzer, double jetzt)
{
    rec.Mandant = mandant;
    rec.ErfDatum = jetzt;
    rec.UpdDatum = jetzt;
    rec.ErfBenutzer = benutzer.left(RecordUserColumn);
    rec.UpdBenutzer = rec.ErfBenutzer;
    rec.ErfGrund = 9;
}

/** A manual change: change time and user, origin 9 and every export marker back to 0. */
template <typename Rec> void markManualRecordChange(Rec &rec, const QString &benutzer, double jetzt)
{
    rec.UpdDatum = jetzt;
    rec.UpdBenutzer = benutzer.left(RecordUserColumn);
    rec.UpdGrund = 9;
    for (int *e : {&rec.Export1, &rec.Export2, &rec.Export3, &rec.Export4, &rec.Export5,
                   &rec.Export6, &rec.Export7, &rec.Export8, &rec.Export9, &rec.Export10,
                   &rec.Export11, &rec.Export12, &rec.Export13, &rec.Export14, &rec.Export15})
        *e = 0;
}

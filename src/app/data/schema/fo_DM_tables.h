#pragma once

#include <QString>
#include <QStringList>

#include <array>

/** One table of the schema list: upper-case name, creation statement, drop statement. */
struct TRecTabellen
{
    QString Tabelle;
    QString CreateSQL;
    QString DropSQL;
};

/**
 * The schema list in its fixed order: every table of the database with its creation
 * statement in the embedded dialect. The table check creates each table the database lacks.
 */
extern const std::array<TRecTabellen, 51> Tabellen;

/** Tables that only their table classes define (data sources, monitor windows). */
extern const std::array<TRecTabellen, 2> KlassenTabellen;

/**
 * The card overview's index on KARTEN, name and columns: the list's columns with those of its
 * search and its order, so that a search reads the index alone, not the wide rows. A covering
 * index in the embedded dialect (left out on engines whose selects read every row anyway).
 */
extern const QString KartenUebersichtIndex;

/** The columns of the web backup that MANDANT and MANDANTFLEETBOARD share, in their order. */
QStringList WebBackupSpalten();

/** The entry of a table name (any case) in either list, or nullptr. */
const TRecTabellen *findTable(const QString &name);

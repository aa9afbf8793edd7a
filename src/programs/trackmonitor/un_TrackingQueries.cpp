/*
 * Reads assignments, positions and telematics states from the database into the monitor's rows.
 * Single lookups go through query(), which keeps one statement per index; refresh reads go through
 * perEntry(), which binds a block of rows to one UNION ALL statement. ReadPositions runs readBlock
 * per block: the newest times first, then the columns of newer rows, then readNmeaDays for rows
 * that took no fix. LoadAssignment has to fill a row's device and validity beforehand, since the
 * refresh selects by them. Statements are shared members, so a result has to be read before its
 * statement is used again.
 */
#include "un_TrackingQueries.h"

#include "HvbMain.h"
#include "NMEAList.h"
#include "tu_GeoDaten.h"
#include "tu_Karten.h"
#include "tu_TMDTCDaten.h"
#include "un_NationTexte.h"

#include <QStringList>

#include <algorithm>

namespace {

enum Abfrage { qZuweisungen, qZuweisung, qFahrzeug, qKarte, qAnzahl };

/** The statements of a refresh, each for a block of rows. */
enum Block { bMaxima, bGpsRows, bDtcRows, bGeoMax };

/**
 * Rows per block: a block's statements hold two branches per row, within every engine's limits
 * on the branches of a union; where an engine counts each branch's table among the few tables
 * a statement may name (Firebird: 256), a smaller block.
 */
constexpr std::size_t BlockSize = 200;
constexpr std::size_t FewTablesBlockSize = 50;

/**
 * The number of entries a block statement is written for: the next power of two, at most the
 * block. A refresh thus runs one of a few statements of each kind, prepared once, whatever the
 * number of rows with news.
 */
std::size_t Shape(std::size_t entries, std::size_t block)
{
    // Five entries give 8; 150 entries double up to 256, which a block of 200 then caps. No
    // entries would still give 1, so callers with nothing to read pass 0 branches themselves.
    std::size_t shape = 1;
    while (shape < entries)
        shape *= 2;
    return std::min(shape, block);
}

/** A value read by a block statement, converted as a field's. */
THvbField Feld(const QVariant &value)
{
    return THvbField(QString(), value);
}

/** The first value of an entry's row (null without a row). */
QVariant Erster(const std::vector<std::vector<QVariant>> &rows, std::size_t entry)
{
    return rows[entry].empty() ? QVariant() : rows[entry].front();
}

} // namespace

// The connection is kept as a plain pointer and shared by the table objects and the statements, so
// it has to stay valid as long as this object is used. The query slots start out null and are
// filled by query() on first use.
TrackingQueries::TrackingQueries(THvbConnection *connection, int mandant)
    : m_connection(connection), m_mandant(mandant),
      m_karten(std::make_unique<tuKarten>(connection)),
      m_geoDaten(std::make_unique<tuGeoDaten>(connection)),
      m_dtc(std::make_unique<tuTMDTCDaten>(connection))
{
    m_queries.resize(qAnzahl);
}

// Defined here, where the classes the header only declares are complete: unique_ptr needs the full
// type to delete its object.
TrackingQueries::~TrackingQueries() = default;

// Creates the statement on first use and later returns the same object, closed and ready for new
// parameters. The text counts only on that first use, so an index has to come with the same SQL
// everywhere, as qFahrzeug and qKarte do in both loading methods. Asking for an index again closes
// the result an earlier caller was reading.
THvbQuery &TrackingQueries::query(int index, const QString &sql)
{
    auto &q = m_queries[std::size_t(index)];
    if (!q) {
        q = std::make_unique<THvbQuery>();
        q->SetConnection(m_connection);
        q->SetSQL(sql);
    }
    q->Close();
    return *q;
}

// Works in two passes: the assignments are read completely and their statement closed, then each
// one's vehicle or card is looked up for the caption. A lookup without a row leaves the caption as
// constructed, and the assignment is listed all the same.
bool TrackingQueries::LoadAssignmentRows(std::vector<TAssignmentRow> &rows)
{
    rows.clear();
    THvbQuery &q = query(qZuweisungen,
                         QStringLiteral("SELECT ID, Bezeichnung, Bereich, ID_Stammsatz, DatumAb, "
                                        "DatumBis FROM ZUWEISUNGEN WHERE Mandant = :Mandant"));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(m_mandant);
    if (!q.Open()) {
        m_error = q.LastErrorText();
        return false;
    }
    struct Roh
    {
        TAssignmentRow row;
        int stamm;
    };
    std::vector<Roh> roh;
    for (; !q.Eof(); q.Next()) {
        Roh r;
        r.row.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        r.row.Group = GroupOfBereich(q.FieldByName(QStringLiteral("Bereich")).AsInteger());
        r.stamm = q.FieldByName(QStringLiteral("ID_Stammsatz")).AsInteger();
        r.row.SubItems = {q.FieldByName(QStringLiteral("Bezeichnung")).AsString(),
                          ValidityText(q.FieldByName(QStringLiteral("DatumAb")).AsDateTime()),
                          ValidityText(q.FieldByName(QStringLiteral("DatumBis")).AsDateTime())};
        roh.push_back(std::move(r));
    }
    q.Close();
    for (Roh &r : roh) {
        // Group 1 is looked up in FAHRZEUGE, group 2 in KARTEN, other groups not at all. With an
        // empty nation text the two separating blanks would lead the caption, which trimmed()
        // prevents.
        if (r.row.Group == 1) {
            THvbQuery &f =
                query(qFahrzeug, QStringLiteral("SELECT * FROM FAHRZEUGE WHERE ID = :ID"));
            f.ParamByName(QStringLiteral("ID")).SetAsInteger(r.stamm);
            if (f.Open() && !f.Eof())
                r.row.Caption =
                    (GetNationText(f.FieldByName(QStringLiteral("RegLand")).AsInteger()) +
                     QStringLiteral("  ") + f.FieldByName(QStringLiteral("RegNr")).AsString())
                        .trimmed();
        } else if (r.row.Group == 2) {
            THvbQuery &k = query(qKarte, QStringLiteral("SELECT * FROM KARTEN WHERE ID = :ID"));
            k.ParamByName(QStringLiteral("ID")).SetAsInteger(r.stamm);
            if (k.Open() && !k.Eof())
                r.row.Caption =
                    DriverDisplayName(k.FieldByName(QStringLiteral("Nachname")).AsString(),
                                      k.FieldByName(QStringLiteral("Vorname")).AsString());
        }
        rows.push_back(std::move(r.row));
    }
    return true;
}

// A missing assignment is no error: Found becomes false and the result is true, with the row's
// other fields untouched. The tenant in the condition keeps an ID of another tenant from being
// loaded.
bool TrackingQueries::LoadAssignment(TMonitorData &row)
{
    THvbQuery &q = query(qZuweisung, QStringLiteral("SELECT * FROM ZUWEISUNGEN WHERE ID = :ID "
                                                    "AND Mandant = :Mandant"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(row.Zuweisung);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(m_mandant);
    if (!q.Open()) {
        m_error = q.LastErrorText();
        return false;
    }
    row.Found = !q.Eof();
    if (!row.Found)
        return true;
    row.ID_Geraet = q.FieldByName(QStringLiteral("ID_Geraet")).AsInteger();
    row.ID_Stammsatz = q.FieldByName(QStringLiteral("ID_Stammsatz")).AsInteger();
    row.DatumAb = q.FieldByName(QStringLiteral("DatumAb")).AsDateTime();
    row.DatumBis = q.FieldByName(QStringLiteral("DatumBis")).AsDateTime();
    row.Kind = GroupOfBereich(q.FieldByName(QStringLiteral("Bereich")).AsInteger());
    q.Close();
    // Found is decided anew by the vehicle or card, so an assignment whose master row is gone
    // counts as not found. For any other kind the assignment alone decides.
    if (row.Kind == 1) {
        THvbQuery &f = query(qFahrzeug, QStringLiteral("SELECT * FROM FAHRZEUGE WHERE ID = :ID"));
        f.ParamByName(QStringLiteral("ID")).SetAsInteger(row.ID_Stammsatz);
        row.Found = f.Open() && !f.Eof();
        if (row.Found) {
            row.RegNr = f.FieldByName(QStringLiteral("RegNr")).AsString();
            row.NationText = GetNationText(f.FieldByName(QStringLiteral("RegLand")).AsInteger());
        }
    } else if (row.Kind == 2) {
        THvbQuery &k = query(qKarte, QStringLiteral("SELECT * FROM KARTEN WHERE ID = :ID"));
        k.ParamByName(QStringLiteral("ID")).SetAsInteger(row.ID_Stammsatz);
        row.Found = k.Open() && !k.Eof();
        if (row.Found)
            row.DriverName = DriverDisplayName(k.FieldByName(QStringLiteral("Nachname")).AsString(),
                                               k.FieldByName(QStringLiteral("Vorname")).AsString());
    }
    return true;
}

// The first use of a kind and size builds the text and keeps the statement; later uses only bind
// again. A union promises no order, so the number in the first column puts each result row back to
// its entry.
bool TrackingQueries::perEntry(int kind, std::size_t branches,
                               const std::function<bool(std::size_t)> &real,
                               const std::function<QString(std::size_t)> &branch,
                               const std::function<void(THvbQuery &, std::size_t)> &bind,
                               std::vector<std::vector<QVariant>> &values,
                               const std::function<QString(const QString &)> &around)
{
    values.assign(branches, {});
    if (branches == 0)
        return true;
    // The key has to determine the whole text, because a kept statement is not rebuilt: branch and
    // around may vary only with the entry and the number of branches. The maxima comply, as their
    // split at m is half the branches.
    BlockStatement &s = m_blocks[{kind, branches}];
    if (!s.query) {
        QStringList zweige;
        zweige.reserve(qsizetype(branches));
        s.params.reserve(branches);
        for (std::size_t e = 0; e < branches; ++e) {
            zweige << branch(e);
            s.params.push_back(THvbQuery::ParseParamNames(zweige.back()));
        }
        s.query = std::make_unique<THvbQuery>();
        s.query->SetConnection(m_connection);
        const QString vereint = zweige.join(QStringLiteral(" UNION ALL "));
        s.query->SetSQL(around ? around(vereint) : vereint);
    }
    THvbQuery &q = *s.query;
    q.Close();
    for (std::size_t e = 0; e < branches; ++e) {
        if (real(e)) {
            bind(q, e);
            continue;
        }
        // A branch beyond the entries: null matches nothing, so it reads no row.
        for (const QString &name : std::as_const(s.params[e]))
            q.ParamByName(name).Clear();
    }
    if (!q.Open()) {
        m_error = q.LastErrorText();
        return false;
    }
    const int spalten = int(q.GetFieldNames().size());
    for (; !q.Eof(); q.Next()) {
        const int nr = q.FieldByIndex(0).AsInteger();
        // An aggregate without GROUP BY returns a row even when nothing matched, so unused
        // branches of the maxima answer too, with null. real() drops them, along with numbers
        // outside the block.
        if (nr < 0 || std::size_t(nr) >= branches || !real(std::size_t(nr)))
            continue;
        std::vector<QVariant> &werte = values[std::size_t(nr)];
        werte.clear();
        for (int c = 1; c < spalten; ++c)
            werte.push_back(q.FieldByIndex(c).Value());
    }
    q.Close();
    return true;
}

bool TrackingQueries::ReadPositions(TMonitorData &row, TDateTime now)
{
    return ReadPositions(std::vector<TMonitorData *>{&row}, now);
}

// Cuts the rows into consecutive blocks: 450 rows at 200 per block run as 200, 200 and 50. The
// first failing block ends the refresh, and the blocks after it keep even their old LastPoll.
bool TrackingQueries::ReadPositions(const std::vector<TMonitorData *> &rows, TDateTime now)
{
    const std::size_t groesse = blockSize();
    for (std::size_t von = 0; von < rows.size(); von += groesse) {
        const auto anfang = rows.begin() + std::ptrdiff_t(von);
        const std::vector<TMonitorData *> block(
            anfang, anfang + std::ptrdiff_t(std::min(groesse, rows.size() - von)));
        if (!readBlock(block, now))
            return false;
    }
    return true;
}

// The threshold is 800 tables, twice the 400 branches a full maxima statement has. A limit of 256
// thus gives 50 rows; a limit of 1000, or a value of 0 or less, gives 200.
std::size_t TrackingQueries::blockSize() const
{
    const int tables = m_connection->dialect().maxStatementTables();
    return tables > 0 && std::size_t(tables) < 4 * BlockSize ? FewTablesBlockSize : BlockSize;
}

// Asks for the newest times first and fetches columns only for rows whose time beats the one they
// hold, so a block without news runs no row statement. LastPoll is set before the first statement
// and so moves on even if a read fails.
bool TrackingQueries::readBlock(const std::vector<TMonitorData *> &rows, TDateTime now)
{
    const std::size_t n = rows.size();
    for (TMonitorData *r : rows)
        r->LastPoll = now;
    const QString dtc = m_dtc->GetTabellenname();
    // The latest fix and the latest state of each device within the validity, maxima from the
    // indexes: entries 0 to m - 1 the fixes, m to 2m - 1 the states, of the statement's m rows.
    const std::size_t m = Shape(n, blockSize());
    std::vector<std::vector<QVariant>> maxima;
    // With 130 rows and blocks of 200, m is 200 and the statement has 400 branches: row 3 owns
    // entries 3 and 203, while 130 to 199 and 330 to 399 stay unused.
    if (!perEntry(
            bMaxima, 2 * m, [&](std::size_t e) { return e % m < n; },
            [&](std::size_t e) {
                // arg() replaces every %1, so entry 3 selects the number 3 and uses :G3, :Von3 and
                // :Bis3. The numbers keep the branches' parameters apart within one statement.
                return (e < m ? QStringLiteral("SELECT %1 Nr, MAX(GPSDatum) Wert FROM TMGPSDATEN "
                                               "WHERE ID_Geraete = :G%1 AND GPSRC = 1 AND "
                                               "GPSDatum BETWEEN :Von%1 AND :Bis%1")
                              : QStringLiteral("SELECT %1 Nr, MAX(Datum) Wert FROM ") + dtc +
                                    QStringLiteral(" WHERE ID_Geraete = :G%1 AND Datum BETWEEN "
                                                   ":Von%1 AND :Bis%1"))
                    .arg(e);
            },
            [&](THvbQuery &q, std::size_t e) {
                const TMonitorData &r = *rows[e % m];
                q.ParamByName(QStringLiteral("G%1").arg(e)).SetAsInteger(r.ID_Geraet);
                q.ParamByName(QStringLiteral("Von%1").arg(e)).SetAsDateTime(r.DatumAb);
                q.ParamByName(QStringLiteral("Bis%1").arg(e)).SetAsDateTime(r.DatumBis);
            },
            maxima))
        return false;
    const auto zeit = [](const QVariant &v) { return v.isNull() ? 0 : Feld(v).AsDateTime(); };
    std::vector<TDateTime> fixZeit(n, 0), standZeit(n, 0);
    std::vector<std::size_t> neueFixe, neueStaende;
    for (std::size_t i = 0; i < n; ++i) {
        fixZeit[i] = zeit(Erster(maxima, i));
        // Only a strictly later time counts, so a fix already held is not read again. The list
        // maps entries to rows: with news in rows 2 and 7, entry 0 below is row 2 and entry 1 is
        // row 7.
        if (fixZeit[i] > 0 && fixZeit[i] > rows[i]->PositionTime)
            neueFixe.push_back(i);
        standZeit[i] = zeit(Erster(maxima, m + i));
        if (standZeit[i] > rows[i]->State.Datum)
            neueStaende.push_back(i);
    }
    // The rows of the newer times, the one of the lowest ID of a device and time, joined to the
    // union of their IDs: the time lies within the validity already, and a range beside the
    // equality would let an engine walk the device's whole range.
    const std::size_t a = neueFixe.size();
    const std::size_t b = neueStaende.size();
    std::vector<std::vector<QVariant>> fixe;
    if (!perEntry(
            bGpsRows, a == 0 ? 0 : Shape(a, blockSize()), [&](std::size_t e) { return e < a; },
            [](std::size_t e) {
                return QStringLiteral("SELECT %1 Nr, MIN(ID) Wert FROM TMGPSDATEN WHERE "
                                      "ID_Geraete = :G%1 AND GPSRC = 1 AND GPSDatum = :T%1")
                    .arg(e);
            },
            [&](THvbQuery &q, std::size_t e) {
                const std::size_t i = neueFixe[e];
                q.ParamByName(QStringLiteral("G%1").arg(e)).SetAsInteger(rows[i]->ID_Geraet);
                q.ParamByName(QStringLiteral("T%1").arg(e)).SetAsDateTime(fixZeit[i]);
            },
            fixe,
            [](const QString &ids) {
                // The inner join drops an entry whose MIN(ID) is null, as in unused branches, so
                // its values stay empty and the size check below skips it.
                return QStringLiteral("SELECT u.Nr, t.gpsLat, t.gpsLng, t.gpsAlt, t.gpsGeschw "
                                      "FROM (") +
                       ids + QStringLiteral(") u JOIN TMGPSDATEN t ON t.ID = u.Wert");
            }))
        return false;
    // The state's columns that the window shows, not the whole row.
    std::vector<std::vector<QVariant>> staende;
    if (!perEntry(
            bDtcRows, b == 0 ? 0 : Shape(b, blockSize()), [&](std::size_t e) { return e < b; },
            [&](std::size_t e) {
                return QStringLiteral("SELECT %1 Nr, MIN(ID) Wert FROM ").arg(e) + dtc +
                       QStringLiteral(" WHERE ID_Geraete = :G%1 AND Datum = :T%1").arg(e);
            },
            [&](THvbQuery &q, std::size_t e) {
                const std::size_t i = neueStaende[e];
                q.ParamByName(QStringLiteral("G%1").arg(e)).SetAsInteger(rows[i]->ID_Geraet);
                q.ParamByName(QStringLiteral("T%1").arg(e)).SetAsDateTime(standZeit[i]);
            },
            staende,
            [&](const QString &ids) {
                // takeState reads these 22 columns by position, not by name. A column added,
                // removed or moved here has to change there too, and a new count in the size check
                // below.
                return QStringLiteral(
                           "SELECT u.Nr, t.gpsGeschw, t.dtcGeschw, t.dtcGeschwDa, t.dtcKMStand, "
                           "t.dtcUPS, t.dtcUPSDa, t.dtcKNrFahrer1, t.dtcKNrFahrer1Da, "
                           "t.dtcKNrFahrer2, t.dtcKNrFahrer2Da, t.dtcAFahrer1, t.dtcAFahrer1Da, "
                           "t.dtcAFahrer2, t.dtcAFahrer2Da, t.dtcFahrzBewegung, "
                           "t.dtcFahrzBewegungDa, t.dtcLZF1Status, t.dtcLZF1StatusDa, "
                           "t.dtcLZF2Status, t.dtcLZF2StatusDa, t.dtcGeschwUeberschr, "
                           "t.dtcGeschwUeberschrDa FROM (") +
                       ids + QStringLiteral(") u JOIN ") + dtc +
                       QStringLiteral(" t ON t.ID = u.Wert");
            }))
        return false;
    // Stays false for a row without a newer fix and for one where SetPosition returns false; both
    // go on to the NMEA days.
    std::vector<bool> genommen(n, false);
    for (std::size_t e = 0; e < a; ++e) {
        const std::vector<QVariant> &w = fixe[e];
        if (w.size() < 4)
            continue;
        const std::size_t i = neueFixe[e];
        genommen[i] = SetPosition(*rows[i], fixZeit[i], Feld(w[0]).AsFloat(), Feld(w[1]).AsFloat(),
                                  Feld(w[2]).AsFloat(), Feld(w[3]).AsFloat(), now);
    }
    // takeState takes 22 values without checking, so shorter rows, such as the empty ones the join
    // leaves, are passed over.
    for (std::size_t e = 0; e < b; ++e)
        if (staende[e].size() >= 22)
            takeState(*rows[neueStaende[e]], standZeit[neueStaende[e]], staende[e]);
    return readNmeaDays(rows, genommen, now);
}

// One statement finds the latest end per device. The NMEA data itself is loaded only where that
// end is later than the position held, with one call per such row.
bool TrackingQueries::readNmeaDays(const std::vector<TMonitorData *> &rows,
                                   const std::vector<bool> &taken, TDateTime now)
{
    // Without a new fix: the end of the latest NMEA day stored within the validity.
    std::vector<std::size_t> ohne;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!taken[i])
            ohne.push_back(i);
    std::vector<std::vector<QVariant>> enden;
    if (!perEntry(
            bGeoMax, ohne.empty() ? 0 : Shape(ohne.size(), blockSize()),
            [&](std::size_t e) { return e < ohne.size(); },
            [](std::size_t e) {
                // Two spans overlap when neither starts after the other's end, so a day lying only
                // partly within the validity counts too.
                return QStringLiteral("SELECT %1 Nr, MAX(EndDateTime) Wert FROM GEODATEN WHERE "
                                      "ID_Source = :S%1 AND ( NOT(StartDateTime > :Bis%1) AND "
                                      "NOT(EndDateTime < :Von%1) )")
                    .arg(e);
            },
            [&](THvbQuery &q, std::size_t e) {
                const TMonitorData &r = *rows[ohne[e]];
                q.ParamByName(QStringLiteral("S%1").arg(e)).SetAsInteger(r.ID_Geraet);
                q.ParamByName(QStringLiteral("Bis%1").arg(e)).SetAsDateTime(r.DatumBis);
                q.ParamByName(QStringLiteral("Von%1").arg(e)).SetAsDateTime(r.DatumAb);
            },
            enden))
        return false;
    for (std::size_t e = 0; e < ohne.size(); ++e) {
        TMonitorData &r = *rows[ohne[e]];
        const QVariant v = Erster(enden, e);
        const TDateTime ende = v.isNull() ? 0 : Feld(v).AsDateTime();
        if (!(ende > 0 && ende > r.PositionTime))
            continue;
        TNMEAList liste;
        // The range asked for is the single moment of the stored end, and the last entry returned
        // gives the position. No speed is taken from the entry; -1 is passed in its place.
        if (m_geoDaten->LoadNMEAList(r.ID_Geraet, liste, ende, ende) > 0 && liste.Count() > 0) {
            const TNMEAEntry *p = liste.GetEntry(liste.Count() - 1);
            SetPosition(r, ende, p->Position.Lat, p->Position.Lon, p->Altitude, -1, now);
        }
    }
    return true;
}

// Builds the new state completely before touching the row, then shifts the current one to
// PrevState. The drivers come last, as they are resolved from the card numbers of the new state.
void TrackingQueries::takeState(TMonitorData &row, TDateTime time,
                                const std::vector<QVariant> &values)
{
    std::size_t spalte = 0;
    // Each call takes the next value, so the assignments below have to stay one per column in the
    // order of the select; leaving one out would shift all that follow.
    const auto feld = [&values, &spalte] { return Feld(values[spalte++]); };
    const auto zahl = [&feld] { return feld().AsFloat(); };
    const auto ganz = [&feld] { return feld().AsInteger(); };
    // Trimming turns a card number of blanks into an empty one, which ResolveDriver answers
    // without a search.
    const auto text = [&feld] { return feld().AsString().trimmed(); };
    T_TMDTCDatenRec neu;
    neu.ID_Geraete = row.ID_Geraet;
    neu.Datum = time;
    neu.gpsGeschw = zahl();
    neu.dtcGeschw = zahl();
    neu.dtcGeschwDa = ganz();
    neu.dtcKMStand = ganz();
    neu.dtcUPS = zahl();
    neu.dtcUPSDa = ganz();
    neu.dtcKNrFahrer1 = text();
    neu.dtcKNrFahrer1Da = ganz();
    neu.dtcKNrFahrer2 = text();
    neu.dtcKNrFahrer2Da = ganz();
    neu.dtcAFahrer1 = ganz();
    neu.dtcAFahrer1Da = ganz();
    neu.dtcAFahrer2 = ganz();
    neu.dtcAFahrer2Da = ganz();
    neu.dtcFahrzBewegung = ganz();
    neu.dtcFahrzBewegungDa = ganz();
    neu.dtcLZF1Status = ganz();
    neu.dtcLZF1StatusDa = ganz();
    neu.dtcLZF2Status = ganz();
    neu.dtcLZF2StatusDa = ganz();
    neu.dtcGeschwUeberschr = ganz();
    neu.dtcGeschwUeberschrDa = ganz();
    // Has to come before the new state is assigned, or PrevState would hold the new one as well.
    row.PrevState = row.State;
    row.State = neu;
    row.Driver1 = ResolveDriver(row.State.dtcKNrFahrer1Da, row.State.dtcKNrFahrer1);
    row.Driver2 = ResolveDriver(row.State.dtcKNrFahrer2Da, row.State.dtcKNrFahrer2);
}

// Both drivers are searched with the same m_karten, so the fields are copied from its Rec into the
// result at once. Without a delivered number, or with an error code other than 0, the default
// record goes back.
TMonitorDriverRec TrackingQueries::ResolveDriver(int delivered, const QString &kartennummer)
{
    TMonitorDriverRec d;
    if (delivered == 0 || kartennummer.isEmpty())
        return d;
    m_karten->FindSatz({QStringLiteral("Kartennummer"), QStringLiteral("Mandant")},
                       {kartennummer, m_mandant});
    if (m_karten->GetFehlercode() != 0)
        return d;
    d.Found = true;
    d.Nachname = m_karten->Rec.Nachname;
    d.Vorname = m_karten->Rec.Vorname;
    d.Mobil = m_karten->Rec.Mobil;
    return d;
}

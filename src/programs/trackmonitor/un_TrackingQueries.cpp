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
enum Block { bMaxima, bIds, bGpsRows, bDtcRows, bGeoMax };

/**
 * Rows per block: a block's statements hold two branches per row, within every engine's limits
 * on the branches of a union; Firebird counts each branch's table among at most 256 of a
 * statement.
 */
constexpr std::size_t BlockSize = 200;
constexpr std::size_t FirebirdBlockSize = 50;

/** A value read by a block statement, converted as a field's. */
THvbField Feld(const QVariant &value)
{
    return THvbField(QString(), value);
}

} // namespace

TrackingQueries::TrackingQueries(THvbConnection *connection, int mandant)
    : m_connection(connection), m_mandant(mandant),
      m_karten(std::make_unique<tuKarten>(connection)),
      m_geoDaten(std::make_unique<tuGeoDaten>(connection)),
      m_dtc(std::make_unique<tuTMDTCDaten>(connection))
{
    m_queries.resize(qAnzahl);
}

TrackingQueries::~TrackingQueries() = default;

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

bool TrackingQueries::perEntry(int kind, std::size_t shape, std::size_t count,
                               const std::function<QString(std::size_t)> &branch,
                               const std::function<void(THvbQuery &, std::size_t)> &bind,
                               std::vector<QVariant> &values)
{
    values.assign(count, QVariant());
    if (count == 0)
        return true;
    auto &q = m_blocks[{kind, shape}];
    if (!q) {
        QStringList zweige;
        zweige.reserve(qsizetype(count));
        for (std::size_t i = 0; i < count; ++i)
            zweige << branch(i);
        q = std::make_unique<THvbQuery>();
        q->SetConnection(m_connection);
        q->SetSQL(zweige.join(QStringLiteral(" UNION ALL ")));
    }
    q->Close();
    for (std::size_t i = 0; i < count; ++i)
        bind(*q, i);
    if (!q->Open()) {
        m_error = q->LastErrorText();
        return false;
    }
    for (; !q->Eof(); q->Next()) {
        const int nr = q->FieldByIndex(0).AsInteger();
        if (nr >= 0 && std::size_t(nr) < count)
            values[std::size_t(nr)] = q->FieldByIndex(1).Value();
    }
    q->Close();
    return true;
}

bool TrackingQueries::rowsById(int kind, const QString &select, const std::vector<int> &ids,
                               std::map<int, std::vector<QVariant>> &rows)
{
    rows.clear();
    if (ids.empty())
        return true;
    auto &q = m_blocks[{kind, ids.size()}];
    if (!q) {
        QStringList namen;
        for (std::size_t i = 0; i < ids.size(); ++i)
            namen << QStringLiteral(":ID%1").arg(i);
        q = std::make_unique<THvbQuery>();
        q->SetConnection(m_connection);
        q->SetSQL(select + QStringLiteral(" WHERE ID IN (") + namen.join(QLatin1Char(',')) +
                  QLatin1Char(')'));
    }
    q->Close();
    for (std::size_t i = 0; i < ids.size(); ++i)
        q->ParamByName(QStringLiteral("ID%1").arg(i)).SetAsInteger(ids[i]);
    if (!q->Open()) {
        m_error = q->LastErrorText();
        return false;
    }
    const int spalten = int(q->GetFieldNames().size());
    for (; !q->Eof(); q->Next()) {
        std::vector<QVariant> werte;
        werte.reserve(std::size_t(std::max(0, spalten - 1)));
        for (int c = 1; c < spalten; ++c)
            werte.push_back(q->FieldByIndex(c).Value());
        rows[q->FieldByIndex(0).AsInteger()] = std::move(werte);
    }
    q->Close();
    return true;
}

bool TrackingQueries::ReadPositions(TMonitorData &row, TDateTime now)
{
    return ReadPositions(std::vector<TMonitorData *>{&row}, now);
}

bool TrackingQueries::ReadPositions(const std::vector<TMonitorData *> &rows, TDateTime now)
{
    const std::size_t groesse =
        m_connection->DatabaseTyp() == HvbDBTy::DBKindFirebird ? FirebirdBlockSize : BlockSize;
    for (std::size_t von = 0; von < rows.size(); von += groesse) {
        const auto anfang = rows.begin() + std::ptrdiff_t(von);
        const std::vector<TMonitorData *> block(
            anfang, anfang + std::ptrdiff_t(std::min(groesse, rows.size() - von)));
        if (!readBlock(block, now))
            return false;
    }
    return true;
}

bool TrackingQueries::readBlock(const std::vector<TMonitorData *> &rows, TDateTime now)
{
    const std::size_t n = rows.size();
    for (TMonitorData *r : rows)
        r->LastPoll = now;
    const QString dtc = m_dtc->GetTabellenname();
    // The latest fix and the latest state of each device within the validity, maxima from the
    // indexes: entries 0 to n - 1 the fixes, n to 2n - 1 the states.
    std::vector<QVariant> maxima;
    if (!perEntry(
            bMaxima, n, 2 * n,
            [&](std::size_t e) {
                return (e < n ? QStringLiteral("SELECT %1 Nr, MAX(GPSDatum) Wert FROM TMGPSDATEN "
                                               "WHERE ID_Geraete = :G%1 AND GPSRC = 1 AND "
                                               "GPSDatum BETWEEN :Von%1 AND :Bis%1")
                              : QStringLiteral("SELECT %1 Nr, MAX(Datum) Wert FROM ") + dtc +
                                    QStringLiteral(" WHERE ID_Geraete = :G%1 AND Datum BETWEEN "
                                                   ":Von%1 AND :Bis%1"))
                    .arg(e);
            },
            [&](THvbQuery &q, std::size_t e) {
                const TMonitorData &r = *rows[e % n];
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
        fixZeit[i] = zeit(maxima[i]);
        if (fixZeit[i] > 0 && fixZeit[i] > rows[i]->PositionTime)
            neueFixe.push_back(i);
        standZeit[i] = zeit(maxima[n + i]);
        if (standZeit[i] > rows[i]->State.Datum)
            neueStaende.push_back(i);
    }
    // The rows of the newer times, found by their ID: the time lies within the validity
    // already, and a range beside the equality would let an engine walk the device's whole
    // range. Entries 0 to a - 1 the fixes, then the states.
    const std::size_t a = neueFixe.size();
    const std::size_t b = neueStaende.size();
    std::vector<QVariant> ids;
    if (!perEntry(
            bIds, a * (BlockSize + 1) + b, a + b,
            [&](std::size_t e) {
                return (e < a ? QStringLiteral("SELECT %1 Nr, MIN(ID) Wert FROM TMGPSDATEN WHERE "
                                               "ID_Geraete = :G%1 AND GPSRC = 1 AND GPSDatum = "
                                               ":T%1")
                              : QStringLiteral("SELECT %1 Nr, MIN(ID) Wert FROM ") + dtc +
                                    QStringLiteral(" WHERE ID_Geraete = :G%1 AND Datum = :T%1"))
                    .arg(e);
            },
            [&](THvbQuery &q, std::size_t e) {
                const std::size_t i = e < a ? neueFixe[e] : neueStaende[e - a];
                q.ParamByName(QStringLiteral("G%1").arg(e)).SetAsInteger(rows[i]->ID_Geraet);
                q.ParamByName(QStringLiteral("T%1").arg(e))
                    .SetAsDateTime(e < a ? fixZeit[i] : standZeit[i]);
            },
            ids))
        return false;
    std::vector<int> fixIds, standIds;
    for (std::size_t e = 0; e < ids.size(); ++e)
        if (!ids[e].isNull())
            (e < a ? fixIds : standIds).push_back(ids[e].toInt());
    std::map<int, std::vector<QVariant>> fixe;
    if (!rowsById(bGpsRows,
                  QStringLiteral("SELECT ID, gpsLat, gpsLng, gpsAlt, gpsGeschw FROM TMGPSDATEN"),
                  fixIds, fixe))
        return false;
    // The state's columns that the window shows, not the whole row.
    std::map<int, std::vector<QVariant>> staende;
    if (!rowsById(bDtcRows,
                  QStringLiteral(
                      "SELECT ID, gpsGeschw, dtcGeschw, dtcGeschwDa, dtcKMStand, dtcUPS, "
                      "dtcUPSDa, dtcKNrFahrer1, dtcKNrFahrer1Da, dtcKNrFahrer2, dtcKNrFahrer2Da, "
                      "dtcAFahrer1, dtcAFahrer1Da, dtcAFahrer2, dtcAFahrer2Da, dtcFahrzBewegung, "
                      "dtcFahrzBewegungDa, dtcLZF1Status, dtcLZF1StatusDa, dtcLZF2Status, "
                      "dtcLZF2StatusDa, dtcGeschwUeberschr, dtcGeschwUeberschrDa FROM ") +
                      dtc,
                  standIds, staende))
        return false;
    std::vector<bool> genommen(n, false);
    for (std::size_t e = 0; e < a; ++e) {
        const auto f = ids[e].isNull() ? fixe.end() : fixe.find(ids[e].toInt());
        if (f == fixe.end() || f->second.size() < 4)
            continue;
        const std::vector<QVariant> &w = f->second;
        const std::size_t i = neueFixe[e];
        genommen[i] = SetPosition(*rows[i], fixZeit[i], Feld(w[0]).AsFloat(), Feld(w[1]).AsFloat(),
                                  Feld(w[2]).AsFloat(), Feld(w[3]).AsFloat(), now);
    }
    for (std::size_t e = a; e < a + b; ++e) {
        const auto s = ids[e].isNull() ? staende.end() : staende.find(ids[e].toInt());
        if (s != staende.end() && s->second.size() >= 22)
            takeState(*rows[neueStaende[e - a]], standZeit[neueStaende[e - a]], s->second);
    }
    return readNmeaDays(rows, genommen, now);
}

bool TrackingQueries::readNmeaDays(const std::vector<TMonitorData *> &rows,
                                   const std::vector<bool> &taken, TDateTime now)
{
    // Without a new fix: the end of the latest NMEA day stored within the validity.
    std::vector<std::size_t> ohne;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!taken[i])
            ohne.push_back(i);
    std::vector<QVariant> enden;
    if (!perEntry(
            bGeoMax, ohne.size(), ohne.size(),
            [](std::size_t e) {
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
        const TDateTime ende = enden[e].isNull() ? 0 : Feld(enden[e]).AsDateTime();
        if (!(ende > 0 && ende > r.PositionTime))
            continue;
        TNMEAList liste;
        if (m_geoDaten->LoadNMEAList(r.ID_Geraet, liste, ende, ende) > 0 && liste.Count() > 0) {
            const TNMEAEntry *p = liste.GetEntry(liste.Count() - 1);
            SetPosition(r, ende, p->Position.Lat, p->Position.Lon, p->Altitude, -1, now);
        }
    }
    return true;
}

void TrackingQueries::takeState(TMonitorData &row, TDateTime time,
                                const std::vector<QVariant> &values)
{
    std::size_t spalte = 0;
    const auto feld = [&values, &spalte] { return Feld(values[spalte++]); };
    const auto zahl = [&feld] { return feld().AsFloat(); };
    const auto ganz = [&feld] { return feld().AsInteger(); };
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
    row.PrevState = row.State;
    row.State = neu;
    row.Driver1 = ResolveDriver(row.State.dtcKNrFahrer1Da, row.State.dtcKNrFahrer1);
    row.Driver2 = ResolveDriver(row.State.dtcKNrFahrer2Da, row.State.dtcKNrFahrer2);
}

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

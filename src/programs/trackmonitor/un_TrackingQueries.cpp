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
enum Block { bGpsMax, bGpsId, bGpsRows, bGeoMax, bDtcMax, bDtcId, bDtcRows };

/**
 * Rows per statement: within every engine's limits on the branches of a union and the
 * relations of one statement.
 */
constexpr std::size_t BlockSize = 100;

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

bool TrackingQueries::perEntry(int kind, const QString &branch, std::size_t count,
                               const std::function<void(THvbQuery &, std::size_t)> &bind,
                               std::vector<QVariant> &values)
{
    values.assign(count, QVariant());
    if (count == 0)
        return true;
    auto &q = m_blocks[{kind, count}];
    if (!q) {
        QStringList zweige;
        zweige.reserve(qsizetype(count));
        for (std::size_t i = 0; i < count; ++i)
            zweige << branch.arg(i);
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
    for (std::size_t von = 0; von < rows.size(); von += BlockSize) {
        const auto anfang = rows.begin() + std::ptrdiff_t(von);
        const std::vector<TMonitorData *> block(
            anfang, anfang + std::ptrdiff_t(std::min(BlockSize, rows.size() - von)));
        if (!readBlock(block, now))
            return false;
    }
    return true;
}

bool TrackingQueries::readBlock(const std::vector<TMonitorData *> &rows, TDateTime now)
{
    for (TMonitorData *r : rows)
        r->LastPoll = now;
    const auto gueltigkeit = [&rows](THvbQuery &q, std::size_t i, const QString &geraet) {
        q.ParamByName(geraet + QString::number(i)).SetAsInteger(rows[i]->ID_Geraet);
        q.ParamByName(QStringLiteral("Von%1").arg(i)).SetAsDateTime(rows[i]->DatumAb);
        q.ParamByName(QStringLiteral("Bis%1").arg(i)).SetAsDateTime(rows[i]->DatumBis);
    };
    // The latest fix of each device within the validity: a maximum from the index.
    std::vector<QVariant> neueste;
    if (!perEntry(
            bGpsMax,
            QStringLiteral("SELECT %1 Nr, MAX(GPSDatum) Wert FROM TMGPSDATEN WHERE "
                           "ID_Geraete = :G%1 AND GPSRC = 1 AND GPSDatum BETWEEN :Von%1 "
                           "AND :Bis%1"),
            rows.size(),
            [&](THvbQuery &q, std::size_t i) { gueltigkeit(q, i, QStringLiteral("G")); }, neueste))
        return false;
    std::vector<std::size_t> neuer;
    std::vector<TDateTime> zeiten(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        zeiten[i] = neueste[i].isNull() ? 0 : Feld(neueste[i]).AsDateTime();
        if (zeiten[i] > 0 && zeiten[i] > rows[i]->PositionTime)
            neuer.push_back(i);
    }
    // The rows of those times, found by their ID: the time lies within the validity already,
    // and a range beside the equality would let an engine walk the device's whole range.
    std::vector<QVariant> ids;
    if (!perEntry(
            bGpsId,
            QStringLiteral("SELECT %1 Nr, MIN(ID) Wert FROM TMGPSDATEN WHERE ID_Geraete = "
                           ":G%1 AND GPSRC = 1 AND GPSDatum = :T%1"),
            neuer.size(),
            [&](THvbQuery &q, std::size_t n) {
                q.ParamByName(QStringLiteral("G%1").arg(n)).SetAsInteger(rows[neuer[n]]->ID_Geraet);
                q.ParamByName(QStringLiteral("T%1").arg(n)).SetAsDateTime(zeiten[neuer[n]]);
            },
            ids))
        return false;
    std::vector<int> gesucht;
    for (const QVariant &id : ids)
        if (!id.isNull())
            gesucht.push_back(id.toInt());
    std::map<int, std::vector<QVariant>> fixe;
    if (!rowsById(bGpsRows,
                  QStringLiteral("SELECT ID, gpsLat, gpsLng, gpsAlt, gpsGeschw FROM TMGPSDATEN"),
                  gesucht, fixe))
        return false;
    std::vector<bool> genommen(rows.size(), false);
    for (std::size_t n = 0; n < neuer.size(); ++n) {
        if (ids[n].isNull())
            continue;
        const auto f = fixe.find(ids[n].toInt());
        if (f == fixe.end() || f->second.size() < 4)
            continue;
        const std::vector<QVariant> &w = f->second;
        const std::size_t i = neuer[n];
        genommen[i] = SetPosition(*rows[i], zeiten[i], Feld(w[0]).AsFloat(), Feld(w[1]).AsFloat(),
                                  Feld(w[2]).AsFloat(), Feld(w[3]).AsFloat(), now);
    }
    // Without a new fix: the end of the latest NMEA day stored within the validity.
    std::vector<std::size_t> ohne;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!genommen[i])
            ohne.push_back(i);
    std::vector<QVariant> enden;
    if (!perEntry(
            bGeoMax,
            QStringLiteral("SELECT %1 Nr, MAX(EndDateTime) Wert FROM GEODATEN WHERE "
                           "ID_Source = :S%1 AND ( NOT(StartDateTime > :Bis%1) AND "
                           "NOT(EndDateTime < :Von%1) )"),
            ohne.size(),
            [&](THvbQuery &q, std::size_t n) {
                const TMonitorData &r = *rows[ohne[n]];
                q.ParamByName(QStringLiteral("S%1").arg(n)).SetAsInteger(r.ID_Geraet);
                q.ParamByName(QStringLiteral("Bis%1").arg(n)).SetAsDateTime(r.DatumBis);
                q.ParamByName(QStringLiteral("Von%1").arg(n)).SetAsDateTime(r.DatumAb);
            },
            enden))
        return false;
    for (std::size_t n = 0; n < ohne.size(); ++n) {
        TMonitorData &r = *rows[ohne[n]];
        const TDateTime ende = enden[n].isNull() ? 0 : Feld(enden[n]).AsDateTime();
        if (!(ende > 0 && ende > r.PositionTime))
            continue;
        TNMEAList liste;
        if (m_geoDaten->LoadNMEAList(r.ID_Geraet, liste, ende, ende) > 0 && liste.Count() > 0) {
            const TNMEAEntry *e = liste.GetEntry(liste.Count() - 1);
            SetPosition(r, ende, e->Position.Lat, e->Position.Lon, e->Altitude, -1, now);
        }
    }
    return readStates(rows);
}

bool TrackingQueries::readStates(const std::vector<TMonitorData *> &rows)
{
    const QString tabelle = m_dtc->GetTabellenname();
    std::vector<QVariant> neueste;
    if (!perEntry(
            bDtcMax,
            QStringLiteral("SELECT %1 Nr, MAX(Datum) Wert FROM ") + tabelle +
                QStringLiteral(" WHERE ID_Geraete = :G%1 AND Datum BETWEEN :Von%1 AND "
                               ":Bis%1"),
            rows.size(),
            [&rows](THvbQuery &q, std::size_t i) {
                q.ParamByName(QStringLiteral("G%1").arg(i)).SetAsInteger(rows[i]->ID_Geraet);
                q.ParamByName(QStringLiteral("Von%1").arg(i)).SetAsDateTime(rows[i]->DatumAb);
                q.ParamByName(QStringLiteral("Bis%1").arg(i)).SetAsDateTime(rows[i]->DatumBis);
            },
            neueste))
        return false;
    std::vector<std::size_t> neuer;
    std::vector<TDateTime> zeiten(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        zeiten[i] = neueste[i].isNull() ? 0 : Feld(neueste[i]).AsDateTime();
        if (zeiten[i] > rows[i]->State.Datum)
            neuer.push_back(i);
    }
    std::vector<QVariant> ids;
    if (!perEntry(
            bDtcId,
            QStringLiteral("SELECT %1 Nr, MIN(ID) Wert FROM ") + tabelle +
                QStringLiteral(" WHERE ID_Geraete = :G%1 AND Datum = :T%1"),
            neuer.size(),
            [&](THvbQuery &q, std::size_t n) {
                q.ParamByName(QStringLiteral("G%1").arg(n)).SetAsInteger(rows[neuer[n]]->ID_Geraet);
                q.ParamByName(QStringLiteral("T%1").arg(n)).SetAsDateTime(zeiten[neuer[n]]);
            },
            ids))
        return false;
    std::vector<int> gesucht;
    for (const QVariant &id : ids)
        if (!id.isNull())
            gesucht.push_back(id.toInt());
    // The state's columns that the window shows, not the whole row.
    std::map<int, std::vector<QVariant>> staende;
    if (!rowsById(bDtcRows,
                  QStringLiteral(
                      "SELECT ID, gpsGeschw, dtcGeschw, dtcGeschwDa, dtcKMStand, dtcUPS, "
                      "dtcUPSDa, dtcKNrFahrer1, dtcKNrFahrer1Da, dtcKNrFahrer2, dtcKNrFahrer2Da, "
                      "dtcAFahrer1, dtcAFahrer1Da, dtcAFahrer2, dtcAFahrer2Da, dtcFahrzBewegung, "
                      "dtcFahrzBewegungDa, dtcLZF1Status, dtcLZF1StatusDa, dtcLZF2Status, "
                      "dtcLZF2StatusDa, dtcGeschwUeberschr, dtcGeschwUeberschrDa FROM ") +
                      tabelle,
                  gesucht, staende))
        return false;
    for (std::size_t n = 0; n < neuer.size(); ++n) {
        if (ids[n].isNull())
            continue;
        const auto s = staende.find(ids[n].toInt());
        if (s == staende.end() || s->second.size() < 22)
            continue;
        TMonitorData &row = *rows[neuer[n]];
        std::size_t spalte = 0;
        const auto feld = [&s, &spalte] { return Feld(s->second[spalte++]); };
        const auto zahl = [&feld] { return feld().AsFloat(); };
        const auto ganz = [&feld] { return feld().AsInteger(); };
        const auto text = [&feld] { return feld().AsString().trimmed(); };
        T_TMDTCDatenRec neu;
        neu.ID_Geraete = row.ID_Geraet;
        neu.Datum = zeiten[neuer[n]];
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
    return true;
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

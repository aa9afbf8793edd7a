#include "un_TrackingQueries.h"

#include "HvbMain.h"
#include "NMEAList.h"
#include "tu_GeoDaten.h"
#include "tu_Karten.h"
#include "tu_TMDTCDaten.h"
#include "un_NationTexte.h"

namespace {

enum Abfrage {
    qZuweisungen,
    qZuweisung,
    qFahrzeug,
    qKarte,
    qGpsMax,
    qGpsZeile,
    qGeoMax,
    qDtcMax,
    qDtcZeile,
    qAnzahl
};

const QString GpsMitte = QStringLiteral("FROM TMGPSDATEN WHERE ID_Geraete = :ID_Geraete AND "
                                        "GPSRC = :GPSRC AND GPSDatum BETWEEN :DatumVon AND "
                                        ":DatumBis ");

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

bool TrackingQueries::ReadPositions(TMonitorData &row, TDateTime now)
{
    row.LastPoll = now;
    THvbQuery &m = query(qGpsMax, QStringLiteral("SELECT MAX(GPSDatum) GPSDatum ") + GpsMitte +
                                      QStringLiteral(";"));
    const auto binde = [&row](THvbQuery &q) {
        q.ParamByName(QStringLiteral("ID_Geraete")).SetAsInteger(row.ID_Geraet);
        q.ParamByName(QStringLiteral("GPSRC")).SetAsInteger(1);
        q.ParamByName(QStringLiteral("DatumVon")).SetAsDateTime(row.DatumAb);
        q.ParamByName(QStringLiteral("DatumBis")).SetAsDateTime(row.DatumBis);
    };
    binde(m);
    if (!m.Open()) {
        m_error = m.LastErrorText();
        return false;
    }
    const TDateTime neueste = m.Eof() ? 0 : m.FieldByName(QStringLiteral("GPSDatum")).AsDateTime();
    m.Close();
    bool neu = false;
    if (neueste > 0 && neueste > row.PositionTime) {
        // The time lies within the validity already: with the range beside the equality an
        // engine may walk the device's whole range instead of finding the one time.
        THvbQuery &z =
            query(qGpsZeile,
                  QStringLiteral("SELECT gpsLat, gpsLng, gpsAlt, gpsGeschw FROM TMGPSDATEN WHERE "
                                 "ID_Geraete = :ID_Geraete AND GPSRC = "
                                 ":GPSRC AND GPSDatum = :GPSDatum;"));
        z.ParamByName(QStringLiteral("ID_Geraete")).SetAsInteger(row.ID_Geraet);
        z.ParamByName(QStringLiteral("GPSRC")).SetAsInteger(1);
        z.ParamByName(QStringLiteral("GPSDatum")).SetAsDateTime(neueste);
        if (!z.Open()) {
            m_error = z.LastErrorText();
            return false;
        }
        if (!z.Eof())
            neu = SetPosition(row, neueste, z.FieldByName(QStringLiteral("gpsLat")).AsFloat(),
                              z.FieldByName(QStringLiteral("gpsLng")).AsFloat(),
                              z.FieldByName(QStringLiteral("gpsAlt")).AsFloat(),
                              z.FieldByName(QStringLiteral("gpsGeschw")).AsFloat(), now);
        z.Close();
    }
    if (!neu) {
        THvbQuery &g = query(qGeoMax, QStringLiteral("SELECT MAX(EndDateTime) GPSDatum FROM "
                                                     "GEODATEN WHERE ID_Source = :ID_Source AND ( "
                                                     "NOT(StartDateTime > :DatumBis) AND "
                                                     "NOT(EndDateTime < :DatumVon) );"));
        g.ParamByName(QStringLiteral("ID_Source")).SetAsInteger(row.ID_Geraet);
        g.ParamByName(QStringLiteral("DatumBis")).SetAsDateTime(row.DatumBis);
        g.ParamByName(QStringLiteral("DatumVon")).SetAsDateTime(row.DatumAb);
        if (!g.Open()) {
            m_error = g.LastErrorText();
            return false;
        }
        const TDateTime ende = g.Eof() ? 0 : g.FieldByName(QStringLiteral("GPSDatum")).AsDateTime();
        g.Close();
        if (ende > 0 && ende > row.PositionTime) {
            TNMEAList liste;
            if (m_geoDaten->LoadNMEAList(row.ID_Geraet, liste, ende, ende) > 0 &&
                liste.Count() > 0) {
                const TNMEAEntry *e = liste.GetEntry(liste.Count() - 1);
                SetPosition(row, ende, e->Position.Lat, e->Position.Lon, e->Altitude, -1, now);
            }
        }
    }
    bool genommen = false;
    return ReadTelematikStatus(row, genommen);
}

bool TrackingQueries::ReadTelematikStatus(TMonitorData &row, bool &taken)
{
    taken = false;
    THvbQuery &m = query(qDtcMax, QStringLiteral("SELECT MAX(Datum) MaxDatum FROM TMDTCDATEN "
                                                 "WHERE ID_Geraete = :ID_Geraete AND Datum "
                                                 "BETWEEN :DatumVon AND :DatumBis;"));
    m.ParamByName(QStringLiteral("ID_Geraete")).SetAsInteger(row.ID_Geraet);
    m.ParamByName(QStringLiteral("DatumVon")).SetAsDateTime(row.DatumAb);
    m.ParamByName(QStringLiteral("DatumBis")).SetAsDateTime(row.DatumBis);
    if (!m.Open()) {
        m_error = m.LastErrorText();
        return false;
    }
    const TDateTime neueste = m.Eof() ? 0 : m.FieldByName(QStringLiteral("MaxDatum")).AsDateTime();
    m.Close();
    if (!(neueste > row.State.Datum))
        return true;
    // The state's columns that the window shows, not the whole row: a refresh reads one state
    // per object and must stay quick.
    THvbQuery &z = query(
        qDtcZeile,
        QStringLiteral("SELECT Datum, gpsGeschw, dtcGeschw, dtcGeschwDa, dtcKMStand, dtcUPS, "
                       "dtcUPSDa, dtcKNrFahrer1, dtcKNrFahrer1Da, dtcKNrFahrer2, dtcKNrFahrer2Da, "
                       "dtcAFahrer1, dtcAFahrer1Da, dtcAFahrer2, dtcAFahrer2Da, dtcFahrzBewegung, "
                       "dtcFahrzBewegungDa, dtcLZF1Status, dtcLZF1StatusDa, dtcLZF2Status, "
                       "dtcLZF2StatusDa, dtcGeschwUeberschr, dtcGeschwUeberschrDa FROM ") +
            m_dtc->GetTabellenname() +
            QStringLiteral(" WHERE ID_Geraete = :PID_Geraete AND Datum = :PDatum"));
    z.ParamByName(QStringLiteral("PID_Geraete")).SetAsInteger(row.ID_Geraet);
    z.ParamByName(QStringLiteral("PDatum")).SetAsDateTime(neueste);
    if (!z.Open()) {
        m_error = z.LastErrorText();
        return false;
    }
    if (z.Eof())
        return true;
    T_TMDTCDatenRec neu;
    neu.ID_Geraete = row.ID_Geraet;
    neu.Datum = neueste;
    int spalte = 1;
    const auto zahl = [&z, &spalte] { return z.FieldByIndex(spalte++).AsFloat(); };
    const auto ganz = [&z, &spalte] { return z.FieldByIndex(spalte++).AsInteger(); };
    const auto text = [&z, &spalte] { return z.FieldByIndex(spalte++).AsString().trimmed(); };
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
    z.Close();
    row.PrevState = row.State;
    row.State = neu;
    row.Driver1 = ResolveDriver(row.State.dtcKNrFahrer1Da, row.State.dtcKNrFahrer1);
    row.Driver2 = ResolveDriver(row.State.dtcKNrFahrer2Da, row.State.dtcKNrFahrer2);
    taken = true;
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

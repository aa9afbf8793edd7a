// Takeover of raw telematics positions (TMGPSDaten) into the stored GPS data (GeoDaten).
#include "NMEAList.h"
#include "main_connection.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_GeoDaten.h"

#include <cmath>
#include <memory>

namespace {

// Picks rows whose gpsRC is 0 or 1. %1 takes the column list, so the count and the read share one
// condition and the total matches the rows that are walked.
const QString SelectTemplate =
    QStringLiteral("SELECT %1 FROM TMGPSDATEN WHERE ( gpsRC=0 ) OR ( gpsRC=1 )");
// Added to a row's gpsRC once the row has been handled: 0 becomes 65536 and 1 becomes 65537.
// Neither value matches the select above, and the delete looks for exactly these two.
constexpr int TakenOver = 65536;

struct RawPosition
{
    int id = 0;
    int device = 0;
    TDateTime time = 0;
    int rc = 0;
    double lat = 0;
    double lng = 0;
    double alt = 0;
};

} // namespace

// Uses this list itself as the workspace: earlier entries are lost as soon as the first device-day
// is processed, and the list is empty after success. With no matching rows it returns true and
// leaves the entries alone. The error text is written only on failure.
bool TNMEAList::UebernehmeTMGPSDaten(THvbConnection *connection, QString *error)
{
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const auto query = [&](const QString &sql) {
        auto q = std::make_unique<THvbQuery>();
        if (connection)
            q->SetConnection(connection);
        else
            q->SetDatabaseName(QStringLiteral("dbHVABS"));
        q->SetSQL(sql);
        return q;
    };

    int total = 0;
    // The count serves the progress fraction alone, so the extra query is skipped when nobody
    // listens; total then stays 0 and progress() reports nothing.
    if (OnProgress) {
        auto count = query(SelectTemplate.arg(QStringLiteral("count(*) Anzahl")));
        if (!count->Open())
            return fail(count->LastErrorText());
        total = count->FieldByName(QStringLiteral("Anzahl")).AsInteger();
    }
    // The rows are read before anything is written: each device-day commits on its own, which
    // must not end the reading cursor.
    std::vector<RawPosition> rows;
    {
        // The grouping loop below depends on this order: the rows of one device and day must lie
        // next to each other, or a day would be split over several transactions.
        auto select = query(SelectTemplate.arg(QStringLiteral("*")) +
                            QStringLiteral(" ORDER BY ID_Geraete, gpsDatum"));
        if (!select->Open())
            return fail(select->LastErrorText());
        for (; !select->Eof(); select->Next()) {
            RawPosition r;
            r.id = select->FieldByName(QStringLiteral("ID")).AsInteger();
            r.device = select->FieldByName(QStringLiteral("ID_Geraete")).AsInteger();
            r.time = select->FieldByName(QStringLiteral("gpsDatum")).AsDateTime();
            r.rc = select->FieldByName(QStringLiteral("gpsRC")).AsInteger();
            r.lat = select->FieldByName(QStringLiteral("gpsLat")).AsFloat();
            r.lng = select->FieldByName(QStringLiteral("gpsLng")).AsFloat();
            r.alt = select->FieldByName(QStringLiteral("gpsAlt")).AsFloat();
            rows.push_back(r);
        }
    }
    THvbConnection *const conn = ConnectionOrMain(connection);

    auto mark = query(QStringLiteral("UPDATE TMGPSDATEN SET gpsRC = :PGPSRC WHERE ID=:PID"));
    auto remove = query(QStringLiteral("DELETE FROM TMGPSDATEN WHERE gpsRC IN (%1)")
                            .arg(QStringLiteral("%1, %2").arg(TakenOver).arg(TakenOver + 1)));
    // Starts at -1 so that the call before the loop reports 0. With 4 rows the reports are 0,
    // 0.25, 0.5, 0.75 and 1.
    int step = -1;
    const auto progress = [&] {
        ++step;
        if (OnProgress && total > 0)
            OnProgress(this, double(step) / total);
    };
    progress();

    // Made before any transaction: it creates its table where missing, which some engines do
    // not allow inside a transaction that then uses it.
    tuGeoDaten geo(conn);
    std::size_t i = 0;
    while (i < rows.size()) {
        // One device-day: stored, marked and deleted in one transaction.
        const int device = rows[i].device;
        // The whole part of a TDateTime is the day: 45000.25 and 45000.75 both give 45000 and fall
        // into one group.
        const double day = std::trunc(rows[i].time);
        std::size_t end = i;
        while (end < rows.size() && rows[end].device == device && std::trunc(rows[end].time) == day)
            ++end;

        TransactionGuard transaction(conn, TransactionGuard::Policy::Always);
        if (transaction.beginFailed())
            return fail(transaction.errorText());
        Clear();
        for (std::size_t k = i; k < end; ++k) {
            // Rows with gpsRC 0 are not stored, but the marking loop below still covers them, so
            // they leave the raw table together with the stored ones.
            if (rows[k].rc != 1)
                continue;
            TNMEAEntry e;
            e.SentenceType = NmeaSentence::Rmc;
            e.Time = rows[k].time;
            e.Position = {rows[k].lat, rows[k].lng};
            e.Altitude = rows[k].alt;
            Add(e);
        }
        if (!IsEmpty()) {
            QByteArray stream;
            // SaveCompactToStream reports its own two phases. The callback is taken away meanwhile
            // so that those fractions do not mix with the row count, and is put back before any
            // return.
            const auto saved = std::move(OnProgress);
            OnProgress = nullptr;
            SaveCompactToStream(stream);
            OnProgress = saved;
            if (geo.ImportNMEAStream(device, stream, QStringLiteral("SYSTEM")) < 0)
                return fail(geo.GetFehlertext());
            Clear();
        }
        for (std::size_t k = i; k < end; ++k) {
            mark->ParamByName(QStringLiteral("PID")).SetAsInteger(rows[k].id);
            mark->ParamByName(QStringLiteral("PGPSRC")).SetAsInteger(rows[k].rc + TakenOver);
            if (!mark->ExecSQL())
                return fail(mark->LastErrorText());
            progress();
        }
        if (!remove->ExecSQL())
            return fail(remove->LastErrorText());
        // Each return before this point leaves the device-day uncommitted; days committed in
        // earlier rounds stay taken over.
        if (!transaction.commit())
            return fail(transaction.errorText());
        i = end;
    }
    return true;
}

/*
 * Saves disc headers and their activities, deletes a header with its activities, and moves the
 * activities by whole days. On saving, the column list binds every field first, then SetSatz binds
 * the times again through bindTimes, which converts them to UTC by LokalzeitNachUTC when
 * KonvertiereUTC is set. The record keeps its local times, since only the query parameters are
 * converted. Activities belong to a header through ID_SBKopf, so LoescheEreignisse and
 * VerschiebeEreignisse work on the header whose ID the object currently holds.
 */
#include "tu_SBKopf.h"

#include "table_columns.h"
#include "tu_hlib.h"

#include <QDateTime>

#include <cmath>
#include <optional>

namespace {

constexpr double UnixEpochTage = 25569.0; // 1.1.1970 in days since 30.12.1899
constexpr qint64 MsProTag = 86400000;

// Gives the local zone's offset in seconds at this instant, daylight saving included. It is
// positive east of Greenwich, for example 7200 for UTC+2, so local time minus the offset is UTC.
int OffsetBei(qint64 utcMs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc();
}

// Datum, Beginn, Ende and Dauer are bound by rules of their own after the list (SetSatz).
const Columns<TRecSBKopf> KopfSpalten = {
    Column<TRecSBKopf>::integer("Mandant", &TRecSBKopf::Mandant),
    Column<TRecSBKopf>::integer("ID_Karte", &TRecSBKopf::ID_Karte),
    Column<TRecSBKopf>::integer("ID_Fahrzeug", &TRecSBKopf::ID_Fahrzeug),
    Column<TRecSBKopf>::day("Datum", &TRecSBKopf::Datum),
    Column<TRecSBKopf>::dateTime("Beginn", &TRecSBKopf::Beginn),
    Column<TRecSBKopf>::dateTime("Ende", &TRecSBKopf::Ende),
    Column<TRecSBKopf>::dateTime("Dauer", &TRecSBKopf::Dauer),
    Column<TRecSBKopf>::blob("Bild", &TRecSBKopf::Bild),
    Column<TRecSBKopf>::integer("Satzart", &TRecSBKopf::Satzart),
    Column<TRecSBKopf>::integer("KMBeginn", &TRecSBKopf::KMBeginn),
    Column<TRecSBKopf>::integer("KMEnde", &TRecSBKopf::KMEnde),
    Column<TRecSBKopf>::integer("GefKM", &TRecSBKopf::GefKM),
    Column<TRecSBKopf>::integer("AusgewKM", &TRecSBKopf::AusgewKM),
    Column<TRecSBKopf>::integer("Team", &TRecSBKopf::Team),
    Column<TRecSBKopf>::text("Bemerkung1", &TRecSBKopf::Bemerkung1, 256),
    Column<TRecSBKopf>::text("Bemerkung2", &TRecSBKopf::Bemerkung2, 256),
    Column<TRecSBKopf>::dateTime("ErfDatum", &TRecSBKopf::ErfDatum),
    Column<TRecSBKopf>::text("ErfBenutzer", &TRecSBKopf::ErfBenutzer, 8),
    Column<TRecSBKopf>::integer("Export1", &TRecSBKopf::Export1),
    Column<TRecSBKopf>::integer("Export2", &TRecSBKopf::Export2),
    Column<TRecSBKopf>::integer("Export3", &TRecSBKopf::Export3),
    Column<TRecSBKopf>::integer("Export4", &TRecSBKopf::Export4),
    Column<TRecSBKopf>::integer("Export5", &TRecSBKopf::Export5),
    Column<TRecSBKopf>::integer("Export6", &TRecSBKopf::Export6),
    Column<TRecSBKopf>::dateTime("UpdDatum", &TRecSBKopf::UpdDatum),
    Column<TRecSBKopf>::text("UpdBenutzer", &TRecSBKopf::UpdBenutzer, 8),
    Column<TRecSBKopf>::integer("Export7", &TRecSBKopf::Export7),
    Column<TRecSBKopf>::integer("Export8", &TRecSBKopf::Export8),
    Column<TRecSBKopf>::integer("Export9", &TRecSBKopf::Export9),
    Column<TRecSBKopf>::integer("Export10", &TRecSBKopf::Export10),
    Column<TRecSBKopf>::integer("Export11", &TRecSBKopf::Export11),
    Column<TRecSBKopf>::integer("Export12", &TRecSBKopf::Export12),
    Column<TRecSBKopf>::integer("Export13", &TRecSBKopf::Export13),
    Column<TRecSBKopf>::integer("Export14", &TRecSBKopf::Export14),
    Column<TRecSBKopf>::integer("Export15", &TRecSBKopf::Export15),
};

/**
 * Binds Beginn, Ende and Dauer (and returns the day of the local begin): converted to UTC when
 * asked, the duration from the written times, never negative. False when a time cannot be
 * converted; the table then reports -3 and writes nothing.
 */
bool bindTimes(TuAbsFBasis &tabelle, THvbQuery &q, bool konvertieren, double beginn, double ende)
{
    // Both times are converted before anything is bound, so a failure leaves the parameters
    // untouched. Without conversion the given values are bound as they are.
    double b = beginn, e = ende;
    if (konvertieren && (!LokalzeitNachUTC(beginn, b) || !LokalzeitNachUTC(ende, e))) {
        tabelle.SetFehlercode(TuFehler::SQLFehler);
        tabelle.SetFehlertext(QStringLiteral("Zeit ausserhalb des Datumsbereichs"));
        return false;
    }
    q.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(b);
    q.ParamByName(QStringLiteral("Ende")).SetAsDateTime(e);
    // Taken from the converted times, so it is the time that really passed: from 01:00 to 04:00
    // across the spring change it is two hours, not three. An end before the begin gives 0.
    q.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(std::max(0.0, e - b));
    return true;
}

const Columns<TRecSBEreignisse> EreignisSpalten = {
    Column<TRecSBEreignisse>::integer("ID_SBKopf", &TRecSBEreignisse::ID_SBKopf),
    Column<TRecSBEreignisse>::dateTime("Beginn", &TRecSBEreignisse::Beginn),
    Column<TRecSBEreignisse>::dateTime("Ende", &TRecSBEreignisse::Ende),
    Column<TRecSBEreignisse>::dateTime("Dauer", &TRecSBEreignisse::Dauer),
    Column<TRecSBEreignisse>::integer("Typ", &TRecSBEreignisse::Typ),
    Column<TRecSBEreignisse>::integer("GefKM", &TRecSBEreignisse::GefKM),
};

} // namespace

bool LokalzeitNachUTC(double lokal, double &utc)
{
    // Zero, the default of the date fields, and negative values are passed on unchanged and count
    // as success, so an unset time stays unset.
    if (!(lokal > 0)) {
        utc = lokal;
        return true;
    }
    if (!std::isfinite(lokal) || lokal >= 2958466.0) // after 31.12.9999
        return false;
    // Rounds to whole milliseconds because a day fraction is rarely exact in a double. For example
    // 25570.5 is 1.5 days after the epoch and gives 129600000.
    const qint64 wand =
        std::llround((lokal - UnixEpochTage) * double(MsProTag)); // the reading as if it were UTC
    // A zone changes its offset at most once within a day around the reading.
    const int vorher = OffsetBei(wand - MsProTag);
    std::optional<qint64> erstes;
    for (const int o : {vorher, OffsetBei(wand), OffsetBei(wand + MsProTag)}) {
        const qint64 kandidat = wand - qint64(o) * 1000;
        // An offset is accepted only if it really applies at the instant it leads to. Take a
        // change from UTC+2 to UTC+1 at 01:00 UTC: the reading 02:30 occurs twice, at 00:30 and
        // 01:30 UTC. Both pass the test and 00:30 is kept.
        if (OffsetBei(kandidat) == o && (!erstes || kandidat < *erstes))
            erstes = kandidat; // the earliest instant that shows this reading
    }
    // No instant shows it: the skipped hour, read with the offset before the change.
    const qint64 ergebnis = erstes ? *erstes : wand - qint64(vorher) * 1000;
    utc = double(ergebnis) / double(MsProTag) + UnixEpochTage;
    return true;
}

// ---------------------------------------------------------------------------------------------
tuSBKopf::tuSBKopf(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuSBKopf::~tuSBKopf() = default;

void tuSBKopf::InitSatz()
{
    ID = 0;
    Rec = TRecSBKopf();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

const Columns<TRecSBKopf> &tuSBKopf::columns() const
{
    return KopfSpalten;
}

// Satzart is set after reading, so the record holds 1000 whatever the column contains.
void tuSBKopf::GetSatz(THvbQuery &q)
{
    ColumnTable::GetSatz(q);
    Rec.Satzart = 1000;
}

void tuSBKopf::SetSatz(THvbQuery &q)
{
    // Must precede the base call, which binds Satzart from the record. The day and the times must
    // follow it, because the column list would otherwise bind their unconverted values over them.
    Rec.Satzart = 1000;
    ColumnTable::SetSatz(q);
    // The disc's day is the day of its local begin, also when the begin moves to the day before in
    // UTC.
    const double tag = KonvertiereUTC ? std::floor(Rec.Beginn) : std::floor(Rec.Datum);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(tag);
    bindTimes(*this, q, KonvertiereUTC, Rec.Beginn, Rec.Ende);
}

// The statement is prepared on first use and then reused with the current ID. A header without
// activities is no error, since only a failed statement gives false.
bool tuSBKopf::LoescheEreignisse()
{
    if (!m_loescheEreignisse) {
        m_loescheEreignisse = std::make_unique<THvbQuery>();
        m_loescheEreignisse->SetConnection(GetConnection());
        m_loescheEreignisse->SetSQL(
            QStringLiteral("Delete from SBEREIGNISSE where ID_SBKopf = :ID_SBKopf "));
    }
    m_loescheEreignisse->ParamByName(QStringLiteral("ID_SBKopf")).SetAsInteger(ID);
    if (m_loescheEreignisse->ExecSQL())
        return true;
    SetFehlercode(TuFehler::SQLFehler);
    SetFehlertext(m_loescheEreignisse->LastErrorText());
    LogSQLFehler(QStringLiteral("tuSBKopf.LoescheEreignisse:"), m_loescheEreignisse.get(),
                 GetFehlertext(), 3);
    return false;
}

void tuSBKopf::BeforeDelete()
{
    TuAbsFBasis::BeforeDelete();
    // The result is not tested here; a failure is passed on through the error code that
    // LoescheEreignisse sets.
    LoescheEreignisse();
}

void tuSBKopf::DeleteSatz()
{
    // The qualified name calls the base version inside the transaction; an unqualified call would
    // enter this method again.
    runInAutoTransaction([this] { TuAbsFBasis::DeleteSatz(); });
}

QString tuSBKopf::GetVerschiebeSQL() const
{
    // Dauer needs no update because begin and end move by the same number of days.
    return QStringLiteral("Update SBEREIGNISSE Set Beginn = :Beginn, Ende = :Ende Where ID = :ID");
}

// Changes only the activities; the header's own day and times stay as they are. Zero days succeed
// without a query. Example for the order: with activities at 08:00 on days 10 and 11 and a move by
// 1, day 11 must go first, or the other would land on its begin.
bool tuSBKopf::VerschiebeEreignisse(int tage)
{
    SetFehlercode(0);
    if (tage == 0)
        return true;
    // Moving forward walks from the last activity back, so that no moved begin meets one not
    // yet moved under the unique (header, begin) index.
    TableQuery lesen(
        *this, tage > 0
                   ? QStringLiteral(
                         "Select ID, Beginn, Ende from SBEREIGNISSE Where ID_SBKopf = :ID_SBKopf "
                         "Order By Beginn Desc, Ende Desc ")
                   : QStringLiteral(
                         "Select ID, Beginn, Ende from SBEREIGNISSE Where ID_SBKopf = :ID_SBKopf "
                         "Order By Beginn, Ende "));
    lesen.q.ParamByName(QStringLiteral("ID_SBKopf")).SetAsInteger(ID);
    if (!lesen.q.Open()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(lesen.q.LastErrorText());
        return false;
    }
    // Adds the days to the date part and puts the time of day back unchanged: 45000.75 moved by 2
    // gives 45002.75, by -1 it gives 44999.75.
    const auto verschoben = [tage](double t) { return std::floor(t) + tage + (t - std::floor(t)); };
    TableQuery schreiben(*this, GetVerschiebeSQL());
    return runInAutoTransaction([&] {
        for (; !lesen.q.Eof(); lesen.q.Next()) {
            schreiben.q.ParamByName(QStringLiteral("Beginn"))
                .SetAsDateTime(verschoben(GetFeldDatum(lesen.q, QStringLiteral("Beginn"))));
            schreiben.q.ParamByName(QStringLiteral("Ende"))
                .SetAsDateTime(verschoben(GetFeldDatum(lesen.q, QStringLiteral("Ende"))));
            schreiben.q.ParamByName(QStringLiteral("ID"))
                .SetAsInteger(GetFeldInteger(lesen.q, QStringLiteral("ID")));
            // A row that no longer exists also ends the move. The lambda returns nothing, so the
            // error code set here is what tells the surrounding transaction of the failure.
            if (!schreiben.q.ExecSQL() || schreiben.q.RowsAffected() <= 0) {
                SetFehlercode(TuFehler::SQLFehler);
                SetFehlertext(schreiben.q.LastErrorText());
                return;
            }
        }
    });
}

// ---------------------------------------------------------------------------------------------
tuSBEreignisse::tuSBEreignisse(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecSBEreignisse> &tuSBEreignisse::columns() const
{
    return EreignisSpalten;
}

void tuSBEreignisse::SetSatz(THvbQuery &q)
{
    // Binds the whole column list first; bindTimes then replaces begin, end and duration, so this
    // order must stay.
    ColumnTable::SetSatz(q);
    bindTimes(*this, q, KonvertiereUTC, Rec.Beginn, Rec.Ende);
}

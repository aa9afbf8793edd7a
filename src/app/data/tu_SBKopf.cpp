/*
 * Stores disc headers and their activities, which sit in SBEREIGNISSE and point to the header
 * through ID_SBKopf. Both table classes build their SQL from column lists and bind their times
 * through one shared helper, which can turn local time into UTC and works out the duration. A time
 * that cannot be converted is reported through the table's error code. Deleting a header takes its
 * activities along, and a header can also move its activities by whole days. Times are day numbers
 * with the time of day as the fraction.
 */
#include "tu_SBKopf.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

#include <QDateTime>

#include <cmath>
#include <optional>

namespace {

constexpr double UnixEpochTage = 25569.0; // 1.1.1970 in days since 30.12.1899
constexpr qint64 MsProTag = 86400000;

// The offset in seconds, positive east of Greenwich, that the system's time zone has at this UTC
// instant. It depends on the date because of summer time.
int OffsetBei(qint64 utcMs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc();
}

QString CreateAusSchema(const QString &name)
{
    const TRecTabellen *t = FindeTabelle(name);
    // A name the schema does not know gives an empty statement.
    return t ? t->CreateSQL : QString();
}

// Columns written and read as they are; Mandant … Dauer, Bild and Satzart have rules of their own.
const TSpalten<TRecSBKopf> KopfSpalten = {
    TSpalte<TRecSBKopf>::I("KMBeginn", &TRecSBKopf::KMBeginn),
    TSpalte<TRecSBKopf>::I("KMEnde", &TRecSBKopf::KMEnde),
    TSpalte<TRecSBKopf>::I("GefKM", &TRecSBKopf::GefKM),
    TSpalte<TRecSBKopf>::I("AusgewKM", &TRecSBKopf::AusgewKM),
    TSpalte<TRecSBKopf>::I("Team", &TRecSBKopf::Team),
    TSpalte<TRecSBKopf>::S("Bemerkung1", &TRecSBKopf::Bemerkung1, 256),
    TSpalte<TRecSBKopf>::S("Bemerkung2", &TRecSBKopf::Bemerkung2, 256),
    TSpalte<TRecSBKopf>::D("ErfDatum", &TRecSBKopf::ErfDatum),
    TSpalte<TRecSBKopf>::S("ErfBenutzer", &TRecSBKopf::ErfBenutzer, 8),
    TSpalte<TRecSBKopf>::I("Export1", &TRecSBKopf::Export1),
    TSpalte<TRecSBKopf>::I("Export2", &TRecSBKopf::Export2),
    TSpalte<TRecSBKopf>::I("Export3", &TRecSBKopf::Export3),
    TSpalte<TRecSBKopf>::I("Export4", &TRecSBKopf::Export4),
    TSpalte<TRecSBKopf>::I("Export5", &TRecSBKopf::Export5),
    TSpalte<TRecSBKopf>::I("Export6", &TRecSBKopf::Export6),
    TSpalte<TRecSBKopf>::D("UpdDatum", &TRecSBKopf::UpdDatum),
    TSpalte<TRecSBKopf>::S("UpdBenutzer", &TRecSBKopf::UpdBenutzer, 8),
    TSpalte<TRecSBKopf>::I("Export7", &TRecSBKopf::Export7),
    TSpalte<TRecSBKopf>::I("Export8", &TRecSBKopf::Export8),
    TSpalte<TRecSBKopf>::I("Export9", &TRecSBKopf::Export9),
    TSpalte<TRecSBKopf>::I("Export10", &TRecSBKopf::Export10),
    TSpalte<TRecSBKopf>::I("Export11", &TRecSBKopf::Export11),
    TSpalte<TRecSBKopf>::I("Export12", &TRecSBKopf::Export12),
    TSpalte<TRecSBKopf>::I("Export13", &TRecSBKopf::Export13),
    TSpalte<TRecSBKopf>::I("Export14", &TRecSBKopf::Export14),
    TSpalte<TRecSBKopf>::I("Export15", &TRecSBKopf::Export15),
};

// The columns that GetSatz and SetSatz treat one by one. A name belongs either here or in
// KopfSpalten; in both lists it would appear twice in the SQL.
const QStringList KopfEigeneSpalten = {
    QStringLiteral("Mandant"), QStringLiteral("ID_Karte"), QStringLiteral("ID_Fahrzeug"),
    QStringLiteral("Datum"),   QStringLiteral("Beginn"),   QStringLiteral("Ende"),
    QStringLiteral("Dauer"),   QStringLiteral("Bild"),     QStringLiteral("Satzart")};

const QStringList EreignisSpalten = {QStringLiteral("ID_SBKopf"), QStringLiteral("Beginn"),
                                     QStringLiteral("Ende"),      QStringLiteral("Dauer"),
                                     QStringLiteral("Typ"),       QStringLiteral("GefKM")};

// ID only selects the row and must not be in spalten, or the statement would set the key as well.
QString UpdateSQL(const QString &table, const QStringList &spalten)
{
    QStringList sets;
    for (const QString &s : spalten)
        sets << s + QStringLiteral(" = :") + s;
    return QStringLiteral("UPDATE %1 SET %2 WHERE ( ID = :ID ) ")
        .arg(table, sets.join(QStringLiteral(", ")));
}

// Puts ID in front of the given columns, so the activities get "VALUES ( :ID, :ID_SBKopf, :Beginn"
// and so on.
QString InsertSQL(const QString &table, const QStringList &spalten)
{
    const QStringList all = QStringList{QStringLiteral("ID")} + spalten;
    return QStringLiteral("INSERT INTO %1 ( %2 ) VALUES ( :%3 )")
        .arg(table, all.join(QStringLiteral(", ")), all.join(QStringLiteral(", :")));
}

/**
 * Binds Beginn, Ende and Dauer (and returns the day of the local begin): converted to UTC when
 * asked, the duration from the written times, never negative. False when a time cannot be
 * converted; the table then reports -3 and writes nothing.
 */
bool BindeZeiten(TuAbsFBasis &tabelle, THvbQuery &q, bool konvertieren, double beginn, double ende)
{
    // Preset with the input, so that times pass through unchanged when no conversion is asked for.
    double b = beginn, e = ende;
    if (konvertieren && (!LokalzeitNachUTC(beginn, b) || !LokalzeitNachUTC(ende, e))) {
        tabelle.SetFehlercode(TuFehler::SQLFehler);
        tabelle.SetFehlertext(QStringLiteral("Zeit ausserhalb des Datumsbereichs"));
        return false;
    }
    q.ParamByName(QStringLiteral("Beginn")).SetAsDateTime(b);
    q.ParamByName(QStringLiteral("Ende")).SetAsDateTime(e);
    // Taken after the conversion so that a clock change does not distort it: from 01:00 to 04:00
    // local time in a night that skips one hour, the result is 2 hours, or 2/24 of a day. An end
    // before the begin gives 0.
    q.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(std::max(0.0, e - b));
    return true;
}

} // namespace

// Works by trial: each offset in force around the reading proposes an instant, which counts only
// if the zone really has that offset then. utc is written only when the result is true.
bool LokalzeitNachUTC(double lokal, double &utc)
{
    // Zero and negative values come back unchanged and count as success, so an empty time stays 0
    // and is not shifted by the offset.
    if (!(lokal > 0)) {
        utc = lokal;
        return true;
    }
    if (!std::isfinite(lokal) || lokal >= 2958466.0) // after 31.12.9999
        return false;
    // For example 25569.5 is half a day after the epoch and gives 43200000. Rounding absorbs the
    // small error of the fraction.
    const qint64 wand =
        std::llround((lokal - UnixEpochTage) * double(MsProTag)); // the reading as if it were UTC
    // A zone changes its offset at most once within a day around the reading.
    const int vorher = OffsetBei(wand - MsProTag);
    std::optional<qint64> erstes;
    // When clocks go back from UTC+2 to UTC+1 at 03:00, the reading 02:30 occurs twice. Offset
    // 7200 proposes 00:30 UTC and 3600 proposes 01:30 UTC; both hold, and the earlier one is
    // taken.
    for (const int o : {vorher, OffsetBei(wand), OffsetBei(wand + MsProTag)}) {
        const qint64 kandidat = wand - qint64(o) * 1000;
        // When clocks jump from 02:00 to 03:00, the reading 02:30 fails here for both offsets:
        // 01:30 UTC already has 7200 and not 3600, while 00:30 UTC still has 3600 and not 7200.
        // The fallback then gives 01:30 UTC, shown locally as 03:30.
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

QString tuSBKopf::GetCreateSQL()
{
    return CreateAusSchema(GetTabellenname());
}

QString tuSBKopf::GetUpdateSQL()
{
    return UpdateSQL(GetTabellenname(), KopfEigeneSpalten + SpaltenNamen(KopfSpalten));
}

QString tuSBKopf::GetInsertSQL()
{
    return InsertSQL(GetTabellenname(), KopfEigeneSpalten + SpaltenNamen(KopfSpalten));
}

void tuSBKopf::InitSatz()
{
    ID = 0;
    Rec = TRecSBKopf();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

// Beginn and Ende are taken as stored, with no step back to local time. With KonvertiereUTC set,
// SetSatz expects local times, so a loaded record holding UTC must not be saved that way.
void tuSBKopf::GetSatz(THvbQuery &q)
{
    ID = GetFeldInteger(q, QStringLiteral("ID"));
    Rec.Mandant = GetFeldInteger(q, QStringLiteral("Mandant"));
    Rec.ID_Karte = GetFeldInteger(q, QStringLiteral("ID_Karte"));
    Rec.ID_Fahrzeug = GetFeldInteger(q, QStringLiteral("ID_Fahrzeug"));
    Rec.Datum = GetFeldDatum(q, QStringLiteral("Datum"));
    Rec.Beginn = GetFeldDatum(q, QStringLiteral("Beginn"));
    Rec.Ende = GetFeldDatum(q, QStringLiteral("Ende"));
    Rec.Dauer = GetFeldDatum(q, QStringLiteral("Dauer"));
    Rec.Bild = q.FieldByName(QStringLiteral("Bild")).AsBytes();
    LeseSpalten(q, Rec, KopfSpalten);
    // Set to the fixed 1000 whatever the row holds, matching what SetSatz writes.
    Rec.Satzart = 1000;
}

void tuSBKopf::SetSatz(THvbQuery &q)
{
    SetFehlercode(0);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(Rec.ID_Karte);
    q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(Rec.ID_Fahrzeug);
    // The disc's day is the day of its local begin, also when the begin moves to the day before in
    // UTC.
    const double tag = KonvertiereUTC ? std::floor(Rec.Beginn) : std::floor(Rec.Datum);
    // With UTC+1, a begin at 00:30 on day 45000 is written as 23:30 on day 44999, yet Datum stays
    // 45000. Without conversion Beginn may already be in UTC, so the day comes from Rec.Datum.
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(tag);
    // A failure leaves the remaining parameters unbound and shows only in the error code, which is
    // why the code is cleared at the start and not at the end. Rec.Dauer plays no part in what is
    // written.
    if (!BindeZeiten(*this, q, KonvertiereUTC, Rec.Beginn, Rec.Ende))
        return;
    THvbParam &bild = q.ParamByName(QStringLiteral("Bild"));
    // An empty image clears the parameter instead of binding a blob of zero bytes.
    if (Rec.Bild.isEmpty())
        bild.Clear();
    else
        bild.SetAsBlob(Rec.Bild);
    Rec.Satzart = 1000;
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(Rec.Satzart);
    BindeSpalten(q, Rec, KopfSpalten);
}

// Works on the current ID, so the header must be loaded or its ID set. The statement is created
// once and reused.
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

// Removes the activities ahead of their header, so that none is left pointing to a header that is
// gone.
void tuSBKopf::BeforeDelete()
{
    TuAbsFBasis::BeforeDelete();
    LoescheEreignisse();
}

// The transaction encloses the whole base delete, so that activities and header are removed
// together.
void tuSBKopf::DeleteSatz()
{
    runInAutoTransaction([this] { TuAbsFBasis::DeleteSatz(); });
}

// Dauer is left out because moving both ends by the same number of days does not change it.
QString tuSBKopf::GetVerschiebeSQL() const
{
    return QStringLiteral("Update SBEREIGNISSE Set Beginn = :Beginn, Ende = :Ende Where ID = :ID");
}

// Moves only the activities; the header's own Datum, Beginn and Ende stay as they are. tage may be
// negative, and 0 succeeds without touching the database.
bool tuSBKopf::VerschiebeEreignisse(int tage)
{
    SetFehlercode(0);
    if (tage == 0)
        return true;
    // Moving forward walks from the last activity back, so that no moved begin meets one not
    // yet moved under the unique (header, begin) index.
    TEigeneAbfrage lesen(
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
    // Shifts the whole day and adds the time of day back: 45000.25 moved by -1 gives 44999.25,
    // still 06:00.
    const auto verschoben = [tage](double t) { return std::floor(t) + tage + (t - std::floor(t)); };
    TEigeneAbfrage schreiben(*this, GetVerschiebeSQL());
    return runInAutoTransaction([&] {
        for (; !lesen.q.Eof(); lesen.q.Next()) {
            schreiben.q.ParamByName(QStringLiteral("Beginn"))
                .SetAsDateTime(verschoben(GetFeldDatum(lesen.q, QStringLiteral("Beginn"))));
            schreiben.q.ParamByName(QStringLiteral("Ende"))
                .SetAsDateTime(verschoben(GetFeldDatum(lesen.q, QStringLiteral("Ende"))));
            schreiben.q.ParamByName(QStringLiteral("ID"))
                .SetAsInteger(GetFeldInteger(lesen.q, QStringLiteral("ID")));
            // An update that hits no row counts as an error too, since the ID was read just
            // before.
            if (!schreiben.q.ExecSQL() || schreiben.q.RowsAffected() <= 0) {
                SetFehlercode(TuFehler::SQLFehler);
                SetFehlertext(schreiben.q.LastErrorText());
                // Leaves only the lambda and ends the loop; the failure is passed on through the
                // error code.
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

QString tuSBEreignisse::GetCreateSQL()
{
    return CreateAusSchema(GetTabellenname());
}

QString tuSBEreignisse::GetUpdateSQL()
{
    return UpdateSQL(GetTabellenname(), EreignisSpalten);
}

QString tuSBEreignisse::GetInsertSQL()
{
    return InsertSQL(GetTabellenname(), EreignisSpalten);
}

void tuSBEreignisse::InitSatz()
{
    ID = 0;
    Rec = TRecSBEreignisse();
}

void tuSBEreignisse::GetSatz(THvbQuery &q)
{
    ID = GetFeldInteger(q, QStringLiteral("ID"));
    Rec.ID_SBKopf = GetFeldInteger(q, QStringLiteral("ID_SBKopf"));
    Rec.Beginn = GetFeldDatum(q, QStringLiteral("Beginn"));
    Rec.Ende = GetFeldDatum(q, QStringLiteral("Ende"));
    Rec.Dauer = GetFeldDatum(q, QStringLiteral("Dauer"));
    Rec.Typ = GetFeldInteger(q, QStringLiteral("Typ"));
    Rec.GefKM = GetFeldInteger(q, QStringLiteral("GefKM"));
}

// As with the header, the duration is worked out from the bound times and Rec.Dauer is ignored.
// KonvertiereUTC should match the header's setting, or the times in the two tables would differ by
// the offset.
void tuSBEreignisse::SetSatz(THvbQuery &q)
{
    SetFehlercode(0);
    q.ParamByName(QStringLiteral("ID_SBKopf")).SetAsInteger(Rec.ID_SBKopf);
    if (!BindeZeiten(*this, q, KonvertiereUTC, Rec.Beginn, Rec.Ende))
        return;
    q.ParamByName(QStringLiteral("Typ")).SetAsInteger(Rec.Typ);
    q.ParamByName(QStringLiteral("GefKM")).SetAsInteger(Rec.GefKM);
}

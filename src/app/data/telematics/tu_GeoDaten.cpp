/*
 * Keeps GPS positions as one zipped NMEA text per source and day, and merges new text into days
 * already stored. Rec.Stream links memory and table: GetSatz unpacks a row's archive into the
 * buffer it points to, and SetSatz packs that buffer for writing. The load and import methods
 * point it at a local buffer for a while and put the old pointer back before they return. An
 * import first reduces its input to PHVB lines, then reads, merges and writes one day per
 * transaction. The flag m_datenLesbar, set by GetSatz, stops it at a day that cannot be unpacked.
 */
#include "tu_GeoDaten.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "transaction_guard.h"
#include "tu_hlib.h"

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>

namespace {

const QString Member = QStringLiteral("Data.nmea");

// Discarding drops the archive without writing it, which suits every early return. packNmea closes
// its archive itself and then takes it away from this deleter.
struct ZipArchivZu
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipQuelleFrei
{
    void operator()(zip_source_t *s) const { zip_source_free(s); }
};
struct ZipDateiZu
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

/** Builds a row's statement of its own on the table's connection. */
std::unique_ptr<THvbQuery> Abfrage(TuAbsFBasis &t, const QString &sql)
{
    auto q = std::make_unique<THvbQuery>();
    q->SetConnection(t.GetConnection());
    q->SetSQL(sql);
    return q;
}

// Finds rows that share at least one instant with the range, ends included. A row from 08:00 to
// 17:00 matches a query from 16:00 to 20:00, because it neither starts after 20:00 nor ends before
// 16:00.
const QString UeberlappSQL = QStringLiteral("SELECT ID, RecordCount FROM GEODATEN WHERE ID_SOURCE "
                                            "= :ID_SOURCE AND NOT ((StartDateTime > :EndDT) "
                                            "OR (EndDateTime < :StartDT))");

} // namespace

// The archive is built in a growing memory source and read back from there, because libzip writes
// its output only in zip_close. On false, zip is left empty.
bool tuGeoDaten::packNmea(const QByteArray &nmea, QByteArray &zip)
{
    zip.clear();
    zip_error_t fehler;
    zip_error_init(&fehler);
    std::unique_ptr<zip_source_t, ZipQuelleFrei> ziel(
        zip_source_buffer_create(nullptr, 0, 0, &fehler));
    zip_error_fini(&fehler);
    if (!ziel)
        return false;
    zip_source_keep(ziel.get()); // the archive's close frees one reference, we read the rest
    zip_error_init(&fehler);
    zip_t *roh = zip_open_from_source(ziel.get(), ZIP_TRUNCATE, &fehler);
    zip_error_fini(&fehler);
    if (!roh) {
        zip_source_free(ziel.get()); // the reference the archive did not take
        return false;
    }
    // Declared after ziel, so on an early return the archive is discarded before our own reference
    // to the source goes.
    std::unique_ptr<zip_t, ZipArchivZu> archiv(roh);
    // The buffer is not copied, and the last argument 0 leaves it with the caller. nmea must stay
    // unchanged until zip_close, where it is read and compressed.
    zip_source_t *inhalt =
        zip_source_buffer(archiv.get(), nmea.constData(), zip_uint64_t(nmea.size()), 0);
    if (!inhalt)
        return false;
    // A successful add hands inhalt to the archive, so only the failure branch may free it.
    const zip_int64_t index = zip_file_add(archiv.get(), "Data.nmea", inhalt, ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(inhalt);
        return false;
    }
    // Normal deflate, archive attribute (0x20) as a DOS attribute, time stamp now.
    zip_set_file_compression(archiv.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
    zip_file_set_external_attributes(archiv.get(), zip_uint64_t(index), 0, ZIP_OPSYS_DOS, 0x20);
    zip_file_set_mtime(archiv.get(), zip_uint64_t(index), std::time(nullptr), 0);
    // A successful close frees the handle, hence the release that follows; a second discard would
    // touch freed memory. A failed close leaves the handle valid, and the deleter discards it.
    if (zip_close(archiv.get()) != 0)
        return false;
    (void)archiv.release();

    zip_stat_t st;
    zip_stat_init(&st);
    // The size is known only after the close. The source must also be opened again before its
    // bytes can be read.
    if (zip_source_stat(ziel.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        zip_source_open(ziel.get()) != 0)
        return false;
    zip.resize(qsizetype(st.size));
    const zip_int64_t gelesen = zip_source_read(ziel.get(), zip.data(), st.size);
    zip_source_close(ziel.get());
    if (gelesen != zip_int64_t(st.size)) {
        zip.clear();
        return false;
    }
    return true;
}

bool tuGeoDaten::unpackNmea(const QByteArray &zip, QByteArray &nmea, QString *fehler)
{
    nmea.clear();
    // Common exit for failures: pieces already read are thrown away, so a caller never sees half a
    // day.
    auto schlecht = [&](const QString &grund) {
        nmea.clear();
        if (fehler)
            *fehler = grund;
        return false;
    };
    if (zip.isEmpty())
        return schlecht(QStringLiteral("no archive"));
    zip_error_t err;
    zip_error_init(&err);
    // The source refers to the bytes of zip without copying them, so zip has to outlive the
    // archive opened on it.
    zip_source_t *quelle =
        zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &err);
    zip_error_fini(&err);
    if (!quelle)
        return schlecht(QStringLiteral("no archive"));
    zip_error_init(&err);
    zip_t *roh = zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    // Copied before zip_error_fini, since the message text can belong to err.
    const QString grund = QString::fromUtf8(zip_error_strerror(&err));
    zip_error_fini(&err);
    if (!roh) {
        zip_source_free(quelle);
        return schlecht(QStringLiteral("not a readable ZIP archive: ") + grund);
    }
    // From here the archive owns quelle, and discarding it frees both.
    std::unique_ptr<zip_t, ZipArchivZu> archiv(roh);
    const zip_int64_t index = zip_name_locate(archiv.get(), "Data.nmea", ZIP_FL_NOCASE);
    if (index < 0)
        return schlecht(QStringLiteral("member Data.nmea missing"));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archiv.get(), zip_uint64_t(index), 0, &st) != 0)
        return schlecht(QStringLiteral("member Data.nmea unreadable"));
    // Turns away an oversized member before anything is unpacked. The limit is 268,435,456 bytes.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(MaxNMEAGroesse))
        return schlecht(QStringLiteral("member Data.nmea too large"));
    // Declared after archiv so that the member is closed before its archive.
    std::unique_ptr<zip_file_t, ZipDateiZu> datei(
        zip_fopen_index(archiv.get(), zip_uint64_t(index), 0));
    if (!datei)
        return schlecht(
            QStringLiteral("member Data.nmea unreadable (encrypted or unknown method)"));
    // Read in pieces up to the limit whatever the directory claims: sizes are outside data.
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(datei.get(), buffer, sizeof buffer);
        if (n < 0)
            return schlecht(QStringLiteral("member Data.nmea damaged"));
        if (n == 0)
            break;
        // Tested before appending, so nmea never grows past the limit.
        if (nmea.size() + n > MaxNMEAGroesse)
            return schlecht(QStringLiteral("member Data.nmea too large"));
        nmea.append(buffer, qsizetype(n));
    }
    return true;
}

tuGeoDaten::tuGeoDaten(THvbConnection *connection)
{
    // The object is already a tuGeoDaten here, so virtual calls made during Initialize reach this
    // class's overrides. From a base class constructor they would not.
    SetConnection(connection);
    Initialize();
}

const Columns<TRecGeoDaten> &tuGeoDaten::columns() const
{
    using C = Column<TRecGeoDaten>;
    // Built on the first call and shared by all instances. The archive column "Data" is not in the
    // list; extraColumnNames names it, and GetSatz and SetSatz move its content.
    static const Columns<TRecGeoDaten> list = {
        C::integer("ID_SOURCE", &TRecGeoDaten::ID_SOURCE),
        C::integer("Satzart", &TRecGeoDaten::Satzart),
        C::dateTime("StartDateTime", &TRecGeoDaten::StartDateTime),
        C::dateTime("EndDateTime", &TRecGeoDaten::EndDateTime),
        C::integer("RecordCount", &TRecGeoDaten::RecordCount),
        C::dateTime("ErfDatum", &TRecGeoDaten::ErfDatum),
        C::text("ErfBenutzer", &TRecGeoDaten::ErfBenutzer, 8),
        C::dateTime("UpdDatum", &TRecGeoDaten::UpdDatum),
        C::text("UpdBenutzer", &TRecGeoDaten::UpdBenutzer, 8),
    };
    return list;
}

void tuGeoDaten::InitSatz()
{
    // Replacing the whole record also resets Rec.Stream to null. Code that wants the text of a
    // fresh record must set the pointer again afterwards.
    ID = 0;
    Rec = TRecGeoDaten();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

void tuGeoDaten::GetSatz(THvbQuery &query)
{
    // The archive is unpacked only if Rec.Stream is set, so a caller interested in the plain
    // columns saves that work. A row with an empty archive counts as readable and clears the
    // buffer.
    ColumnTable::GetSatz(query);
    const QByteArray zip = query.FieldByName(QStringLiteral("Data")).AsBytes();
    m_datenLesbar = true;
    if (Rec.Stream) {
        QString grund;
        if (!zip.isEmpty() && !unpackNmea(zip, *Rec.Stream, &grund)) {
            // Reads as no positions; the flag keeps a merge from overwriting the stored day.
            m_datenLesbar = false;
            LogText(QStringLiteral("GEODATEN %1: %2").arg(ID).arg(grund), 1);
        } else if (zip.isEmpty()) {
            Rec.Stream->clear();
        }
    }
    SetFehlercode(0);
}

void tuGeoDaten::SetSatz(THvbQuery &query)
{
    // Without a stream an empty text is packed, which stores an archive with an empty member.
    ColumnTable::SetSatz(query);
    QByteArray zip;
    if (packNmea(Rec.Stream ? *Rec.Stream : QByteArray(), zip))
        query.ParamByName(QStringLiteral("Data")).SetAsBlob(zip);
    else
        query.ParamByName(QStringLiteral("Data")).Clear();
}

void tuGeoDaten::Fortschritt(double position, double gesamt, double anteil)
{
    // Position counts finished steps and anteil is the share of the current one: position 2 and
    // anteil 0.5 of 4 steps report 62.5 percent.
    if (OnProgress && gesamt > 0)
        OnProgress(this, (position + anteil) * 100.0 / gesamt);
}

int tuGeoDaten::LoadNMEAList(int quelle, TNMEAList &liste, TDateTime von, TDateTime bis)
{
    liste.Clear();
    auto q = Abfrage(*this, UeberlappSQL + QStringLiteral(" ORDER BY StartDateTime"));
    q->ParamByName(QStringLiteral("ID_SOURCE")).SetAsInteger(quelle);
    q->ParamByName(QStringLiteral("StartDT")).SetAsDateTime(von);
    q->ParamByName(QStringLiteral("EndDT")).SetAsDateTime(bis);
    if (!q->Open()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(q->LastErrorText());
        return -1;
    }
    // ReadSatz delivers each row's text through this buffer. A row that cannot be unpacked leaves
    // it empty and adds nothing, without failing the load.
    QByteArray text;
    QByteArray *alt = Rec.Stream;
    Rec.Stream = &text;
    for (; !q->Eof(); q->Next()) {
        ID = q->FieldByName(QStringLiteral("ID")).AsInteger();
        ReadSatz();
        if (GetFehlercode() != 0) {
            Rec.Stream = alt;
            const QString t = GetFehlertext();
            SetFehlercode(TuFehler::SQLFehler);
            SetFehlertext(t);
            return -1;
        }
        liste.LoadFromStream(text, nmeaTypes({NmeaSentence::Phvb}), true);
    }
    Rec.Stream = alt;
    // The query picks whole rows, which can reach beyond the requested times, so the surplus at
    // both ends is cut off below.
    liste.SortByTime();
    int first = 0;
    liste.FindTime(von, first);
    int last = liste.Count() - 1;
    while (last >= 0 && liste[last].Time > bis)
        --last;
    // The tail goes first, and both loops run backwards, so the indexes still to be deleted stay
    // valid.
    for (int i = liste.Count() - 1; i > last; --i)
        liste.DeleteEntry(i);
    for (int i = std::min(first, liste.Count()) - 1; i >= 0; --i)
        liste.DeleteEntry(i);
    SetFehlercode(0);
    return liste.Count();
}

int tuGeoDaten::ImportNMEAStream(int quelle, const QByteArray &stream, const QString &benutzer)
{
    constexpr double gesamt = 4;
    Fortschritt(0, gesamt, 0);
    TNMEAList a;
    double position = 0;
    // Captures position by reference, so raising it between the steps moves the reported range
    // along.
    a.OnProgress = [&](TNMEAList *, double x) { Fortschritt(position, gesamt, x); };
    a.LoadFromStream(stream, nmeaTypes({NmeaSentence::Phvb, NmeaSentence::Rmc, NmeaSentence::Gga}),
                     false);
    position = 1;
    // Joined and written as PHVB lines, then read back: GGA sentences without their RMC carry
    // no date and are left out.
    QByteArray kompakt;
    a.SaveCompactToStream(kompakt);
    position = 2;
    a.LoadFromStream(kompakt, nmeaTypes({NmeaSentence::Phvb}), false);
    position = 3;
    a.OnProgress = nullptr;
    const int n = a.Count();
    const QString name = benutzer.left(8);

    QByteArray text;
    QByteArray *alt = Rec.Stream;
    int summe = 0;
    auto fehler = [&](const QString &t) {
        Rec.Stream = alt;
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(t);
        return -1;
    };
    while (!a.IsEmpty()) {
        // Each pass handles the day of the first remaining entry. Only ExtractDay touches a in
        // this loop, so it has to take that day's entries out for the loop to end.
        const TDateTime tag = std::trunc(a.First().Time);
        auto q = Abfrage(*this, UeberlappSQL);
        q->ParamByName(QStringLiteral("ID_SOURCE")).SetAsInteger(quelle);
        q->ParamByName(QStringLiteral("StartDT")).SetAsDateTime(tag);
        // The last millisecond of the day, 23:59:59.999, so a row starting at the next midnight is
        // not found.
        q->ParamByName(QStringLiteral("EndDT"))
            .SetAsDateTime(tag + (86400000.0 - 1.0) / 86400000.0);

        // One day is written in one transaction: the empty row inserted first never stays
        // behind without its data when the update fails (leaving early rolls the day back).
        TransactionGuard transaction(GetConnection(), TransactionGuard::Policy::AutoTransaction);
        if (transaction.beginFailed())
            return fehler(transaction.errorText());
        if (!q->Open())
            return fehler(q->LastErrorText());
        text.clear();
        Rec.Stream = &text;
        // A new day gets its row first, and the update below then fills in text, times and count.
        // The stream pointer is set again because clearing the record can drop it.
        if (q->Eof()) {
            q->Close();
            ClearSatz();
            Rec.Stream = &text;
            Rec.ID_SOURCE = quelle;
            Rec.ErfBenutzer = name;
            InsertSatz();
            if (GetFehlercode() != 0)
                return fehler(GetFehlertext());
        } else {
            ID = q->FieldByName(QStringLiteral("ID")).AsInteger();
            q->Close();
            ReadSatz();
            if (GetFehlercode() != 0)
                return fehler(GetFehlertext());
            if (!m_datenLesbar)
                // Merging into a day whose stored positions cannot be read would replace them.
                return fehler(
                    QStringLiteral(
                        "(GEODATEN %1) stored positions cannot be read; day %2 not merged")
                        .arg(ID)
                        .arg(DateToStampStr(tag)));
            Rec.UpdBenutzer = name;
            Rec.UpdDatum = Now();
        }
        TNMEAList b;
        b.LoadFromStream(text, nmeaTypes({NmeaSentence::Phvb}), false);
        b.SortByTime();
        const int m = a.ExtractDay(b, tag);
        // With nothing left for the day its row is removed, even one inserted just above. A stored
        // day that gained no positions passes both branches and keeps its row unchanged.
        if (b.IsEmpty()) {
            DeleteSatz();
            if (GetFehlercode() != 0)
                return fehler(GetFehlertext());
        } else if (m > 0) {
            // UpdateSatz packs this text through SetSatz. The start and end times must follow the
            // merged list, because the overlap query finds the day by them.
            b.SaveToStream(text);
            Rec.StartDateTime = b.First().Time;
            Rec.EndDateTime = b.Last().Time;
            Rec.RecordCount = b.Count();
            UpdateSatz();
            if (GetFehlercode() != 0)
                return fehler(GetFehlertext());
            summe += m;
        }
        // Days committed before a later failure stay stored, although the method then returns -1.
        if (!transaction.commit())
            return fehler(transaction.errorText());
        // With 40 of 100 entries left, the last step is 0.6 done and 90 percent is reported.
        Fortschritt(3, gesamt, n > 0 ? 1.0 - double(a.Count()) / n : 1.0);
    }
    Rec.Stream = alt;
    Fortschritt(gesamt, gesamt, 0);
    SetFehlercode(0);
    return summe;
}

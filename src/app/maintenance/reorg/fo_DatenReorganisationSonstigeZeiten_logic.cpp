/*
 * Deletes the entries of one of two tables, chosen by Input.Tabelle, and can first list them in a
 * protocol. Liste and loesche build their select from the same fromWhere and bind, so both pick
 * rows by the same criteria. Run wraps loesche in one transaction, which ends in a commit, or in a
 * rollback after a cancel or an EntryFailure. Input must be filled before either call. Run does
 * not clear the protocol, so its lines follow those Liste left there.
 */
#include "fo_DatenReorganisationSonstigeZeiten_logic.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_EditFSSichtkontrolle.h"
#include "tu_KartenZusatz.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <stdexcept>

namespace {

// Signals a failed step of the run. Run catches only this type, so a step that is to end in the
// rollback there must throw it. The message travels as a std::string and becomes a protocol line.
struct EntryFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// A table name cannot be a bound parameter, so it is put into the SQL as text, chosen from these
// two fixed names. The values of Input are bound as parameters instead.
QString tabelle(EntryReorgInput::Table t)
{
    return t == EntryReorgInput::Table::SonstigeZeiten ? QStringLiteral("SONSTIGEZEITEN")
                                                       : QStringLiteral("EDITFSSICHTKONTROLLE");
}

} // namespace

EntryReorganisation::EntryReorganisation(THvbConnection *connection) : m_connection(connection) {}

// Calling an empty std::function throws, so a caller without an event loop may leave ProcessEvents
// unset.
void EntryReorganisation::events()
{
    if (ProcessEvents)
        ProcessEvents();
}

// Both sets are function statics, so the returned reference stays valid. The texts are plain char
// pointers holding UTF-8, which is why the users convert them with fromUtf8.
const EntryReorganisation::Texte &EntryReorganisation::texte() const
{
    // The initialisers are matched by position with the members of Texte: running, carried out,
    // deleted, completed, failed. A new member has to be added at the same place in both sets.
    static const Texte sonstigeZeiten{"Sonstige Zeiten werden reorganisiert. Bitte warten...",
                                      "Datenreorganisation Sonstige Zeiten durchgeführt.",
                                      "Sonstige Zeiten gelöscht",
                                      "Datenreorganisation Sonstige Zeiten abgeschlossen",
                                      "Datenreorganisation Sonstige Zeiten fehlerhaft!"};
    static const Texte sichtkontrollen{"FS-Sichtkontrollen werden reorganisiert. Bitte warten...",
                                       "Datenreorganisation FS-Sichtkontrollen durchgeführt.",
                                       "FS-Sichtkontrollen gelöscht",
                                       "Datenreorganisation FS-Sichtkontrollen abgeschlossen",
                                       "Datenreorganisation FS-Sichtkontrollen fehlerhaft!"};
    return Input.Tabelle == EntryReorgInput::Table::SonstigeZeiten ? sonstigeZeiten
                                                                   : sichtkontrollen;
}

// Without the filter the range 0..9 takes in both states. With it, index 1 gives 9..9 and any
// other index 0..0.
std::pair<int, int> EntryReorganisation::AkzeptiertBereich() const
{
    if (!Input.Umfang)
        return {0, 9};
    return Input.UmfangIndex == 1 ? std::pair{9, 9} : std::pair{0, 0};
}

// Builds the part of the select that Liste and loesche share. A driver range filters on
// KARTEN.NachVorname, so the caller must then pass mitKarten as true, or the condition names a
// table that is not in the statement. leftJoin has no effect without mitKarten.
QString EntryReorganisation::fromWhere(bool mitKarten, bool leftJoin) const
{
    const QString t = tabelle(Input.Tabelle);
    QString sql = QStringLiteral(" from ") + t;
    if (mitKarten)
        sql += (leftJoin ? QStringLiteral(" left join ") : QStringLiteral(" inner join ")) +
               QStringLiteral("KARTEN on %1.ID_Karte = KARTEN.ID").arg(t);
    sql += QStringLiteral(" where %1.Mandant = :Mandant and %1.Datum between :VonDatum and "
                          ":BisDatum")
               .arg(t);
    // Only this table gets the acceptance condition; bind tests the same case, and the two must
    // change together.
    if (Input.Tabelle == EntryReorgInput::Table::FSSichtkontrolle)
        sql += QStringLiteral(" and %1.KZ_Akzeptiert between :VonKZAkzeptiert and "
                              ":BisKZAkzeptiert")
                   .arg(t);
    if (Input.Range.Art == ReorgRange::Kind::Driver)
        sql += QStringLiteral(" and KARTEN.NachVorname between :VonName and :BisName");
    return sql;
}

// Sets the parameters that fromWhere put into the text, so each condition there needs its
// counterpart here. The date condition is in the SQL even when no period was chosen, hence
// BindReorgPeriod gets the Zeitraum flag along with the two dates.
void EntryReorganisation::bind(THvbQuery &q) const
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Input.Mandant);
    BindReorgPeriod(q, Input.Zeitraum, Input.VonDatum, Input.BisDatum);
    if (Input.Tabelle == EntryReorgInput::Table::FSSichtkontrolle) {
        const auto [von, bis] = AkzeptiertBereich();
        q.ParamByName(QStringLiteral("VonKZAkzeptiert")).SetAsInteger(von);
        q.ParamByName(QStringLiteral("BisKZAkzeptiert")).SetAsInteger(bis);
    }
    BindReorgRange(q, Input.Range);
}

// Starts a fresh protocol: first the criteria that apply, then one block per card with a line for
// each entry. It only reads, so it can be called without a later Run.
int EntryReorganisation::Liste()
{
    Protocol.Clear();
    Protocol.AddLine(Input.Caption, true);
    Protocol.AddRaw(QString());
    Protocol.AddRaw(Input.VorgabenCaption);
    Protocol.AddRaw(QStringLiteral("- %1: %2 %3")
                        .arg(ReorgLabel(QStringLiteral("Mandant"), 30))
                        .arg(Input.Mandant, 4, 10, QLatin1Char('0'))
                        .arg(Input.MandantName));
    const auto pad = [](const QString &t) { return PadRight(t, QLatin1Char('.'), 30); };
    // The arg overload with several strings replaces all markers in one pass, so a percent sign
    // followed by a digit in a name is not taken for a marker.
    if (Input.Range.Art == ReorgRange::Kind::Driver)
        Protocol.AddRaw(QStringLiteral("- %1: %2 %3 %4")
                            .arg(pad(Input.FahrerCaption), Input.VonNameText, Input.BisLabel,
                                 Input.BisNameText));
    if (Input.Tabelle == EntryReorgInput::Table::FSSichtkontrolle && Input.Umfang)
        Protocol.AddRaw(QStringLiteral("- %1: %2").arg(pad(Input.UmfangCaption), Input.UmfangText));
    if (Input.Zeitraum)
        Protocol.AddRaw(QStringLiteral("- %1: %2 %3 %4")
                            .arg(pad(Input.ZeitraumCaption), Input.VonDatumText, Input.BisLabel,
                                 Input.BisDatumText));
    Protocol.AddRaw(QString());
    const QString t = tabelle(Input.Tabelle);
    // Joined to the cards from the left: an entry whose card is gone is deleted as well, so it
    // is listed too.
    THvbQuery q;
    q.SetConnection(m_connection);
    // A driver range can only match entries that have a card, so the inner join loses nothing
    // there. The sort by name, then ID_Karte, keeps the entries of one card together even when two
    // drivers share a name; the grouping below depends on it.
    q.SetSQL(
        QStringLiteral("select %1.Datum, %1.ID_Karte, KARTEN.Kartennummer, KARTEN.Nachname, "
                       "KARTEN.Vorname")
            .arg(t) +
        fromWhere(true, Input.Range.Art != ReorgRange::Kind::Driver) +
        QStringLiteral(" order by KARTEN.Nachname, KARTEN.Vorname, %1.ID_Karte, %1.Datum").arg(t));
    bind(q);
    int count = 0;
    int karte = 0;
    q.ForEachRow([&](const THvbRow &row) {
        const int id = row.Field(row.Index(QStringLiteral("ID_Karte"))).AsInteger();
        // A new heading starts when the card changes. Cards 5, 5, 8 give headings at the first and
        // third row, with an empty line before the second heading. The test on count makes the
        // first row open a block even if its ID_Karte is 0, the start value of karte.
        if (count == 0 || id != karte) {
            if (count > 0)
                Protocol.AddRaw(QString());
            Protocol.AddRaw(QStringLiteral("%1: %2").arg(
                TranslateText("Fahrer"),
                ReorgRange::NameText(row.Field(row.Index(QStringLiteral("Nachname"))).AsString(),
                                     row.Field(row.Index(QStringLiteral("Vorname"))).AsString())));
            karte = id;
        }
        // Other times show the day only, visual checks the day and time. A date of 0 or less
        // leaves the text after the dash empty.
        Protocol.AddRaw(QStringLiteral("- %1").arg(
            row.Field(row.Index(QStringLiteral("Datum"))).AsDateTime() > 0
                ? (Input.Tabelle == EntryReorgInput::Table::SonstigeZeiten
                       ? DatumToStr
                       : DatumZeitToStr)(row.Field(row.Index(QStringLiteral("Datum"))).AsDateTime())
                : QString()));
        ++count;
        events();
        return true;
    });
    if (count > 0)
        Protocol.AddRaw(QString());
    return count;
}

// Collects the matching IDs first, then reads and deletes the records one by one. Returns the
// number deleted; selected counts the entries taken up, so after a cancel it can be smaller than
// the number of IDs.
int EntryReorganisation::loesche(int &notProcessed, int &selected)
{
    THvbQuery q;
    q.SetConnection(m_connection);
    const QString t = tabelle(Input.Tabelle);
    q.SetSQL(QStringLiteral("select %1.ID").arg(t) +
             fromWhere(Input.Range.Art == ReorgRange::Kind::Driver, false));
    bind(q);
    if (!q.Open())
        throw EntryFailure(q.LastErrorText().toStdString());
    const std::vector<int> ids = ReorgIDs(q);
    // Nothing matched: selected stays 0 and no running line is written, so Run skips both the
    // replacement of that line and the statistics.
    if (ids.empty())
        return 0;
    Protocol.AddLine(QString::fromUtf8(texte().laeuft), true);
    // Lives until loesche returns or throws, so it spans all record accesses of the loop and is
    // gone before Run commits or rolls back.
    const AutoTransactionPause pause(m_connection);
    tuSonstigeZeiten sz(m_connection);
    sz.TagLoeschen = true;
    tuEditFSSichtkontrolle fs(m_connection);
    // The loop works through the common base class. The casts are needed because the two branches
    // of the conditional have unrelated types otherwise.
    TuAbsFBasis &table = Input.Tabelle == EntryReorgInput::Table::SonstigeZeiten
                             ? static_cast<TuAbsFBasis &>(sz)
                             : static_cast<TuAbsFBasis &>(fs);
    int deleted = 0;
    for (int id : ids) {
        // Checked before an entry is taken up, so the one in progress is always finished. The flag
        // can change in the events() call at the end of each pass.
        if (Abbrechen)
            break;
        ++selected;
        table.ID = id;
        table.ReadSatz();
        // A record that cannot be read is counted and skipped; it does not fail the run.
        if (table.GetFehlercode() != 0) {
            ++notProcessed;
        } else {
            table.DeleteSatz();
            ZaehleReorgSchritt(table, deleted, notProcessed);
        }
        if (OnProgress)
            OnProgress(selected);
        events();
    }
    return deleted;
}

// A run that finds no entries still writes its logbook lines, commits and ends as Done. On
// Cancelled and Failed, deleted is set back to 0 because the rollback restores the rows.
EntryReorganisation::Result EntryReorganisation::Run(int &deleted)
{
    deleted = 0;
    Abbrechen = false;
    // Work already pending on the connection is committed first, so that it does not become part
    // of what a rollback of this run undoes.
    if (m_connection->InTransaction())
        m_connection->Commit(true);
    m_connection->StartTransaction();
    Result result = Result::Done;
    try {
        int notProcessed = 0, selected = 0;
        deleted = loesche(notProcessed, selected);
        if (selected > 0) {
            // The running line that loesche added gives way to the finished text. This needs it to
            // be still the last line, so the delete loop must not add protocol lines.
            Protocol.ReplaceLast(TranslateText(QString::fromUtf8(texte().durchgefuehrt)));
            Protocol.AddRaw(QString());
            Protocol.AddLine(QStringLiteral("Statistik"), true);
            const QString geloescht = QString::fromUtf8(texte().geloescht);
            for (const auto &[label, value] :
                 {std::pair{QStringLiteral("Datensätze selektiert"), selected},
                  std::pair{geloescht, deleted},
                  std::pair{QStringLiteral("Nicht verarbeitet"), notProcessed}})
                Protocol.AddRaw(
                    QStringLiteral("- %1: %2").arg(ReorgLabel(label, 30)).arg(value, 8));
        }
        // Also reached when the flag was set during the last entry: the run is then rolled back
        // although the loop had come to its end.
        if (Abbrechen) {
            Protocol.AddLine(
                QStringLiteral(
                    "Reorganisation vom Anwender abgebrochen. Datenbank wird zurückgesetzt !"),
                true);
            m_connection->Rollback();
            deleted = 0;
            result = Result::Cancelled;
        } else {
            const QString fertig = QString::fromUtf8(texte().abgeschlossen);
            Protocol.AddRaw(QString());
            Protocol.AddLine(fertig, true);
            QStringList log{TranslateText(fertig)};
            if (Input.Range.Art == ReorgRange::Kind::Driver)
                log << Input.VonLabel + QLatin1Char(' ') + Input.VonNameText
                    << Input.BisLabel + QLatin1Char(' ') + Input.BisNameText;
            if (Input.Tabelle == EntryReorgInput::Table::FSSichtkontrolle && Input.Umfang)
                log << Input.UmfangCaption + QLatin1Char(' ') + Input.UmfangText;
            if (Input.Zeitraum)
                log << Input.VonLabel + QLatin1Char(' ') + Input.VonDatumText
                    << Input.BisLabel + QLatin1Char(' ') + Input.BisDatumText;
            // The logbook lines belong to the same transaction as the deletes, so a line that
            // cannot be written takes the deletes back too. A driver range and a period together
            // give five lines: the title, two names and two dates.
            for (const QString &line : log)
                if (!WriteReorgLogbuch(m_connection, Input.Mandant, Input.Benutzer, line))
                    throw EntryFailure("Logbuch nicht geschrieben");
            if (!m_connection->Commit(true))
                throw EntryFailure(m_connection->LastErrorText().toStdString());
        }
    } catch (const EntryFailure &e) {
        Protocol.AddRaw(QString());
        Protocol.AddLine(QString::fromUtf8(texte().fehlerhaft), true, true);
        Protocol.AddLine(QString::fromStdString(e.what()), false, true);
        m_connection->Rollback();
        deleted = 0;
        result = Result::Failed;
    }
    // Placed after the catch block so that a cancelled or failed run leaves its log file as well.
    if (!Input.ProgramDirectory.isEmpty())
        Protocol.Save(Input.ProgramDirectory, LogFile());
    if (result == Result::Done)
        ShowUserMessage(TranslateText("(131) Datenreorganisation abgeschlossen"), mtInformation,
                        {mbOK});
    else if (result == Result::Failed)
        ShowUserMessage(TranslateText("(132) Datenreorganisation fehlerhaft!"), mtConfirmation,
                        {mbOK});
    return result;
}

/*
 * Moves, copies or merges the archived data of a driver card or vehicle between tenants, as one
 * database transaction plus a set of file operations. RebookDriver, RebookVehicle and MergeDriver
 * each build a Lauf and hand their steps to Lauf::laufe, which checks the preconditions, commits
 * or rolls back and writes the record. The steps re-point rows through shared helpers, while Lauf
 * collects the protocol, the progress, the last error and the files to remove. A step returns
 * false to fail the run; on a cancel it returns true, and laufe asks for the cancel again before
 * it commits.
 */
#include "un_Umbuchen.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_Benutzer.h"
#include "tu_Fahrzeuge.h"
#include "tu_Logbuch.h"
#include "tu_Mandant.h"
#include "tu_SBKopf.h"
#include "tu_Tage.h"
#include "tu_WhitelistAutoimport.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_Fehlertexte.h"
#include "un_Umbuchen_werte.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace RebookingSql;

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// SHA-256 over the file's content. A file that cannot be opened gives an empty array, while a
// readable file of zero bytes still gives a 32-byte hash, so the two cases stay apart.
QByteArray Pruefsumme(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return h.result();
}

/** One run: its protocol, its statements on the shared connection and its files. */
class Lauf
{
public:
    // Keeps a reference to the session, not a copy, so the session must outlive the run.
    explicit Lauf(const RebookingSession &s) : m_s(s) {}

    // Adds a line to the protocol, passes it to OnZeile and keeps it for the logbook without the
    // time. `zeit` false leaves the time out, `logbuch` false keeps the line out of the logbook.
    // An empty text is a spacer: it gets no time and does not reach the logbook.
    void zeile(const QString &text, bool zeit = true, bool logbuch = true)
    {
        const QString t =
            text.isEmpty() || !zeit
                ? text
                : FormatDateTimePattern(GetZeitSekFormat(), Now()) + QLatin1Char(' ') + text;
        r.Protokoll << t;
        if (m_s.OnZeile)
            m_s.OnZeile(t);
        if (logbuch && !text.isEmpty())
            m_logbuch << text;
    }
    void wert(const QString &label, const QString &wert)
    {
        // Dots fill the label up to 20 characters so that the values line up: "Kartennummer" with
        // its 12 gets 8 dots before the colon. A longer label is not cut.
        zeile(QStringLiteral("%1: %2").arg(label.leftJustified(20, QLatin1Char('.')), wert));
    }
    bool abbruch() const { return m_s.Abbruch && m_s.Abbruch(); }

    /** The run's number of steps; none finished yet. */
    void schritte(int anzahl)
    {
        m_schritte = anzahl;
        m_schritt = 0;
        zeilenAnfang(0);
    }
    /** A step begins over that many rows. */
    void zeilenAnfang(int anzahl)
    {
        m_zeilen = anzahl;
        m_zeile = 0;
        melde();
    }
    /** Sets the rows done of the current step. */
    void zeilenStand(int stand)
    {
        m_zeile = stand;
        melde();
    }
    void zeileFertig() { zeilenStand(m_zeile + 1); }
    /** The current step is finished (all its rows done). */
    void schrittFertig()
    {
        // Counted up before the rows are reported, so that one report carries both the new step
        // and its full row count.
        ++m_schritt;
        zeilenStand(m_zeilen);
    }
    /** A step done in one statement over that many rows. */
    void schrittFertig(int zeilen)
    {
        // For 12 rows the listener hears 0 of 12, then 12 of 12 with the step counted; 0 rows
        // still finish the step.
        zeilenAnfang(zeilen);
        schrittFertig();
    }

    /** The rows of a select, each read by `lies`; false (with the error) when it fails. */
    bool zeilen(const QString &sql, const Werte &werte,
                const std::function<void(const THvbRow &)> &lies)
    {
        THvbQuery q;
        q.SetConnection(m_s.Connection);
        q.SetSQL(sql);
        binde(q, werte);
        // Rows may have reached `lies` before a failure, so a list filled by it is complete only
        // when the result is true.
        if (!q.ForEachRow([&](const THvbRow &row) {
                lies(row);
                return true;
            })) {
            m_fehler = q.LastErrorText();
            return false;
        }
        return true;
    }
    std::vector<int> ids(const QString &sql, const Werte &werte)
    {
        std::vector<int> out;
        zeilen(sql, werte, [&](const THvbRow &row) { out.push_back(row.Field(0).AsInteger()); });
        return out;
    }
    int anzahl(const QString &sql, const Werte &werte)
    {
        int n = -1;
        zeilen(sql, werte, [&](const THvbRow &row) { n = row.Field(0).AsInteger(); });
        return n;
    }
    /** Runs a statement; the rows it changed, -1 (with the error) when it fails. */
    int exec(const QString &sql, const Werte &werte)
    {
        THvbQuery q;
        q.SetConnection(m_s.Connection);
        q.SetSQL(sql);
        binde(q, werte);
        if (!q.ExecSQL()) {
            m_fehler = q.LastErrorText();
            return -1;
        }
        // 0 changed rows is a success, so callers test for less than 0.
        return q.RowsAffected();
    }
    /**
     * Runs a statement on a table and protocols "Tabelle ... aktualisiert" (`tabelle`, the
     * German line) when it changed rows; false (with the error) when it fails.
     */
    bool aktualisiere(const char *tabelle, const QString &sql, const Werte &werte,
                      bool schritt = true)
    {
        const int n = exec(sql, werte);
        if (n > 0)
            zeile(QStringLiteral("- ") + Tr(tabelle));
        // `schritt` false is for a statement outside the announced number of steps, such as the
        // card row in RebookDriver; counting it would push the run past its total.
        if (n >= 0 && schritt)
            schrittFertig(n);
        return n >= 0;
    }
    /** The protocol's line of a tenant number, four digits wide. */
    void mandantWert(const char *label, int mandant)
    {
        wert(Tr(label), QStringLiteral("%1").arg(mandant, 4, 10, QLatin1Char('0')));
    }

    /**
     * The archive files of the select copied into the target directory (modes 0 and 2). A
     * target of the same name is taken only when its content equals the source's; otherwise
     * the run stops, so that no other file is overwritten.
     */
    bool kopiereDateien(const QString &sql, const Werte &werte)
    {
        // In the other modes no file is touched, but the step is still closed so that the run's
        // bar can reach its end.
        if (m_s.ArchivModus != 0 && m_s.ArchivModus != 2) {
            schrittFertig(0);
            return true;
        }
        std::vector<std::pair<QString, QString>> dateien;
        if (!zeilen(sql, werte, [&](const THvbRow &row) {
                dateien.emplace_back(row.Field(row.Index(QStringLiteral("Dateipfad"))).AsString(),
                                     row.Field(row.Index(QStringLiteral("Dateiname"))).AsString());
            }))
            return false;
        const QString ziel = ExpandArchivPfad(m_zielVerzeichnis);
        int fehlgeschlagen = 0;
        zeilenAnfang(int(dateien.size()));
        for (const auto &[pfad, name] : dateien) {
            zeileFertig();
            const QString quelle = QDir(ExpandArchivPfad(pfad)).filePath(name);
            const QString nach = QDir(ziel).filePath(name);
            // Must come before the test for an existing target. A file already in the target
            // directory would otherwise match itself, be listed in m_quellen and be deleted after
            // the commit.
            if (QFileInfo(quelle).absoluteFilePath() == QFileInfo(nach).absoluteFilePath())
                continue; // the file is where it belongs already
            // A failed file is counted and the loop goes on, so that the protocol can give the
            // total. One failure is enough to fail the run after the loop.
            if (!QDir().mkpath(ziel)) {
                ++fehlgeschlagen;
                continue;
            }
            if (QFileInfo::exists(nach)) {
                const QByteArray a = Pruefsumme(quelle);
                // The test for an empty checksum matters: two unreadable files would both give an
                // empty array and pass as equal.
                if (a.isEmpty() || a != Pruefsumme(nach)) {
                    m_fehler = Tr("Zieldatei \"%1\" vorhanden mit anderem Inhalt").arg(nach);
                    zeile(m_fehler);
                    return false;
                }
                // The target was there before this run, so it is not added to m_angelegt; a
                // rollback would otherwise delete it. The source is still listed, because its
                // content now exists in the target directory.
                m_quellen << quelle;
                ++r.DateienKopiert;
                continue;
            }
            // The target did not exist a moment ago, so what is removed here is the remainder of
            // this copy and not an older file.
            if (!CopyFileBuffered(quelle, nach, 1024, false) || !QFileInfo::exists(nach)) {
                QFile::remove(nach);
                ++fehlgeschlagen;
                continue;
            }
            m_angelegt << nach;
            m_quellen << quelle;
            ++r.DateienKopiert;
        }
        if (fehlgeschlagen > 0) {
            m_fehler = Tr("Dateien konnten nicht kopiert/verschoben werden !");
            zeile(Tr("%1 Dateien nicht verschoben").arg(fehlgeschlagen));
            return false;
        }
        schrittFertig();
        return true;
    }

    /**
     * The frame of every run: the user's right on the target, nobody else logged in, then the
     * steps inside one transaction with the automatic-transaction switch off for their time.
     */
    RebookingResult laufe(int zielMandant, bool zusammenfuehren,
                          const std::function<bool()> &schritte)
    {
        const QString login = m_s.Benutzer ? m_s.Benutzer->Rec.Benutzer : QString();
        if (!m_s.Benutzer) {
            r.Fehler = Tr("Kein angemeldeter Benutzer");
            return r;
        }
        // An empty text means no refusal. The checks go on only while no error is set, and the
        // returns up to the tenant lookup come before the logbook and protocol file are written,
        // so a refused run leaves no record in either.
        r.Fehler = RebookingRefusal(*m_s.Benutzer, zielMandant, zusammenfuehren);
        if (r.Fehler.isEmpty() && OtherUsersLoggedIn(m_s.Connection, login) != 0)
            r.Fehler = Tr("Es sind noch andere Benutzer angemeldet. Umbuchung kann nicht "
                          "durchgeführt werden !");
        if (!r.Fehler.isEmpty())
            return r;
        tuMandant ziel(m_s.Connection);
        if (ziel.LeseMandant(zielMandant) <= 0) {
            r.Fehler = Tr("Mandant %1 nicht vorhanden").arg(zielMandant);
            return r;
        }
        m_zielVerzeichnis = ziel.Rec.ArchivVerzeichnis;
        {
            // The declaration order counts: the guard is destroyed before the pause, so the
            // transaction object is gone by the time the pause ends. The block also closes before
            // the logbook is written, which puts those rows outside the run's transaction.
            const AutoTransactionPause pause(m_s.Connection);
            TransactionGuard transaktion(m_s.Connection);
            // `schritte` is the callback parameter here and hides the method of the same name. It
            // does not run when the transaction could not begin.
            bool ok = !transaktion.beginFailed() && schritte();
            // An error set by a step is kept; the guard's text fills in only when there is none.
            if (!ok && m_fehler.isEmpty())
                m_fehler = transaktion.errorText();
            // Steps leave early with true on a cancel, so this question is what turns their result
            // into a rollback. It relies on Abbruch still answering true. A step that failed is
            // reported as a failure even if the user cancelled too.
            if (ok && abbruch()) {
                r.Abgebrochen = true;
                ok = false;
            }
            if (ok && !transaktion.commit()) {
                m_fehler = transaktion.errorText();
                ok = false;
            }
            if (!ok) {
                // The rows go back first, then the copies made for them are deleted. The sources
                // are untouched up to here, so the restored rows find their files again.
                transaktion.rollback();
                for (const QString &f : std::as_const(m_angelegt))
                    QFile::remove(f);
            } else {
                // Only now that the moved rows are stored do the sources go.
                for (const QString &f : std::as_const(m_quellen))
                    QFile::remove(f);
                if (r.DateienKopiert > 0)
                    zeile(Tr("%1 Archivdateien verschoben").arg(r.DateienKopiert));
            }
            r.Ok = ok;
        }
        // A cancelled run leaves r.Fehler empty; Abgebrochen alone tells the caller what happened.
        if (r.Abgebrochen) {
            zeile(Tr("Umbuchen durch Anwender abgebrochen. Verarbeitung wird zurückgesetzt"));
        } else if (!r.Ok) {
            r.Fehler = m_fehler;
            zeile(MessageText(268, {m_fehler}));
        } else {
            zeile(Tr("Umbuchen erfolgreich durchgeführt !"));
        }
        schreibeLogbuch(login);
        schreibeProtokolldatei(login);
        return r;
    }

    QString zielVerzeichnis() const { return m_zielVerzeichnis; }
    /** Files made by others for this run (the batch import): removed when it fails. */
    void angelegt(const QStringList &dateien) { m_angelegt << dateien; }
    void setFehler(const QString &f) { m_fehler = f; }

    RebookingResult r;

private:
    void melde() const
    {
        if (m_s.OnFortschritt)
            m_s.OnFortschritt(m_schritt, m_schritte, m_zeile, m_zeilen);
    }
    void schreibeLogbuch(const QString &login)
    {
        // Written after the transaction ended, so that a rolled-back run keeps its record.
        tuLogbuch log(m_s.Connection);
        log.Mandant = m_s.LoginMandant;
        log.Benutzer = login;
        log.Bereich = QStringLiteral("UMBUCHEN");
        log.Stufe = 10;
        // One logbook row for each collected text, without the time that zeile puts into the
        // protocol.
        for (const QString &m : std::as_const(m_logbuch)) {
            log.Meldung = m;
            log.InsertMeldung();
        }
    }
    void schreibeProtokolldatei(const QString &login)
    {
        // No file name or no directory means no protocol file, and the run's result stays as it
        // is. QSaveFile replaces an existing file only at commit, so a failed write leaves the old
        // one whole.
        const QString datei = RebookingLogFile(login);
        if (datei.isEmpty() || !QDir().mkpath(QFileInfo(datei).path()))
            return;
        QSaveFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            return;
        f.write(r.Protokoll.join(QLatin1Char('\n')).toUtf8());
        f.write("\n");
        f.commit();
    }

    const RebookingSession &m_s;
    // m_quellen holds the source files to delete after a commit, m_angelegt the new files to
    // delete after a rollback. A file copied by kopiereDateien puts its source in the first list
    // and its target in the second; just one of the lists is worked off.
    QStringList m_logbuch, m_quellen, m_angelegt;
    QString m_zielVerzeichnis, m_fehler;
    int m_schritt = 0, m_schritte = 0, m_zeile = 0, m_zeilen = 0;
};

/** The days of a card or vehicle re-pointed; a day the target holds already is replaced. */
bool bucheTage(Lauf &l, THvbConnection *c, const QString &spalte, int aktMandant, int id,
               int neuMandant, int zielId, const std::function<void(int andereId)> &folge)
{
    struct Tag
    {
        int ID, Satzart, Karte, Fahrzeug;
        double Datum;
    };
    // The days are read completely before the loop starts, because the loop deletes and updates
    // rows of the same table.
    std::vector<Tag> tage;
    if (!l.zeilen(QStringLiteral("Select ID, Satzart, Datum, ID_Karte, ID_Fahrzeug from TAGE "
                                 "Where Mandant = :AktMandant and %1 = :ID")
                      .arg(spalte),
                  {{"AktMandant", aktMandant}, {"ID", id}}, [&](const THvbRow &row) {
                      tage.push_back({row.Field(0).AsInteger(), row.Field(1).AsInteger(),
                                      row.Field(3).AsInteger(), row.Field(4).AsInteger(),
                                      row.Field(2).AsDateTime()});
                  }))
        return false;
    // `spalte` is put into the SQL text itself, so it must be a column name and not a value from
    // outside. ID_Karte selects card mode; any other name is handled as the vehicle.
    const bool karte = spalte == QLatin1String("ID_Karte");
    int geaendert = 0;
    l.zeilenAnfang(int(tage.size()));
    for (const Tag &t : tage) {
        // True does not mean that all days were moved. laufe asks for the cancel again and rolls
        // back, so the half-done table is not stored.
        if (l.abbruch())
            return true;
        // The target tenant is searched twice for each day, under the id the row has now and under
        // the id it will get. The other side of the day stays as it is: in card mode the vehicle
        // is taken from the row, in vehicle mode the card.
        for (int schluessel : {karte ? t.Karte : t.Fahrzeug, zielId}) {
            TRecTage rec;
            rec.Mandant = neuMandant;
            rec.Satzart = t.Satzart;
            rec.Datum = t.Datum;
            rec.ID_Karte = karte ? schluessel : t.Karte;
            rec.ID_Fahrzeug = karte ? t.Fahrzeug : schluessel;
            tuTage tag(c);
            // The ID test spares the row being moved. When card 5 is merged into card 9 inside one
            // tenant, the search under 5 can find the very day that is to move; deleting it would
            // lose the data.
            if (tag.FindTag(rec) > 0 && tag.ID != t.ID) {
                tag.DeleteSatz();
                if (tag.GetFehlercode() != 0) {
                    l.setFehler(tag.GetFehlertext());
                    return false;
                }
            }
        }
        if (l.exec(QStringLiteral("Update TAGE Set Mandant = :Mandant, %1 = :Ziel Where ID = :ID")
                       .arg(spalte),
                   {{"Mandant", neuMandant}, {"Ziel", zielId}, {"ID", t.ID}}) < 0)
            return false;
        ++geaendert;
        // Hands the other side of the moved day to the caller: the vehicle in card mode, the card
        // in vehicle mode. An id of 0 means there is none. The same id can come many times, so the
        // callers filter duplicates.
        if (folge && (karte ? t.Fahrzeug : t.Karte) > 0)
            folge(karte ? t.Fahrzeug : t.Karte);
        l.zeileFertig();
    }
    if (geaendert > 0)
        l.zeile(QStringLiteral("- ") + Tr("Tabelle Tage aktualisiert"));
    l.schrittFertig();
    return true;
}

/** The archive-file rows re-pointed into the target directory; a same-named target row goes. */
bool bucheArchivzeilen(Lauf &l, const QString &spalte, int aktMandant, int id, int neuMandant,
                       int zielId, bool gleicheKarte)
{
    struct Zeile
    {
        int ID;
        QString Name;
    };
    std::vector<Zeile> zeilen;
    if (!l.zeilen(QStringLiteral("Select ID, Dateiname from ARCHIVDATEIEN Where Mandant = "
                                 ":AktMandant and %1 = :ID Order by Dateipfad")
                      .arg(spalte),
                  {{"AktMandant", aktMandant}, {"ID", id}}, [&](const THvbRow &row) {
                      zeilen.push_back({row.Field(0).AsInteger(), row.Field(1).AsString()});
                  }))
        return false;
    l.zeilenAnfang(int(zeilen.size()));
    for (const Zeile &z : zeilen) {
        // `gleicheKarte` sets how far the search for a same-named row goes: true looks at the
        // target id alone, false at the whole target tenant. The row itself is excluded by its ID.
        // Two moved rows with one name also meet here: the first is already in the target when the
        // second comes, so the one later by Dateipfad stays.
        const QString doppelt =
            gleicheKarte ? QStringLiteral("Delete from ARCHIVDATEIEN Where %1 = :Ziel and "
                                          "Dateiname = :Name and ID <> :ID")
                               .arg(spalte)
                         : QStringLiteral("Delete from ARCHIVDATEIEN Where Mandant = :Ziel and "
                                          "Dateiname = :Name and ID <> :ID");
        if (l.exec(doppelt,
                   {{"Ziel", gleicheKarte ? zielId : neuMandant}, {"Name", z.Name}, {"ID", z.ID}}) <
            0)
            return false;
        // Comes after the delete, so that the target does not hold two rows of this name at any
        // moment.
        if (l.exec(QStringLiteral("Update ARCHIVDATEIEN Set Mandant = :Mandant, Dateipfad = "
                                  ":Pfad, %1 = :Ziel Where ID = :ID")
                       .arg(spalte),
                   {{"Mandant", neuMandant},
                    {"Pfad", l.zielVerzeichnis()},
                    {"Ziel", zielId},
                    {"ID", z.ID}}) < 0)
            return false;
        l.zeileFertig();
    }
    if (!zeilen.empty())
        l.zeile(QStringLiteral("- ") + Tr("Tabelle Archivdateien aktualisiert"));
    l.schrittFertig();
    return true;
}

/** The other times of a card re-pointed; a period the target card holds already keeps its row. */
bool bucheSonstigeZeiten(Lauf &l, int aktMandant, int karte, int neuMandant, int zielKarte)
{
    struct Zeit
    {
        int ID;
        double Datum, Beginn;
    };
    std::vector<Zeit> zeiten;
    if (!l.zeilen(QStringLiteral("Select ID, Datum, Beginn from SONSTIGEZEITEN Where Mandant = "
                                 ":AktMandant and ID_Karte = :ID_Karte"),
                  {{"AktMandant", aktMandant}, {"ID_Karte", karte}}, [&](const THvbRow &row) {
                      zeiten.push_back({row.Field(0).AsInteger(), row.Field(1).AsDateTime(),
                                        row.Field(2).AsDateTime()});
                  }))
        return false;
    // The target card's periods, looked up first (never guessed from an engine's error text):
    // a period it holds already wins and the moved card's row of it goes.
    std::vector<std::pair<double, double>> ziel;
    if (!l.zeilen(QStringLiteral("Select Datum, Beginn from SONSTIGEZEITEN Where Mandant = "
                                 ":Mandant and ID_Karte = :ID_Karte"),
                  {{"Mandant", neuMandant}, {"ID_Karte", zielKarte}}, [&](const THvbRow &row) {
                      ziel.emplace_back(row.Field(0).AsDateTime(), row.Field(1).AsDateTime());
                  }))
        return false;
    // Dates are fractions of a day, so equal times can differ in the last digits. Half a second is
    // about 0.0000058 of a day: a rounding difference passes as equal, while two times one second
    // apart (about 0.0000116) stay different.
    const auto gleich = [](double a, double b) { return std::abs(a - b) < 0.5 / 86400.0; };
    l.zeilenAnfang(int(zeiten.size()));
    for (const Zeit &z : zeiten) {
        if (l.abbruch())
            return true;
        // With card and tenant both unchanged, `ziel` would hold the very rows being moved. Each
        // would find itself and be deleted, so the comparison runs only when one of the two
        // differs.
        const bool vorhanden =
            zielKarte != karte || neuMandant != aktMandant
                ? std::any_of(ziel.begin(), ziel.end(),
                              [&](const auto &t) {
                                  return gleich(t.first, z.Datum) && gleich(t.second, z.Beginn);
                              })
                : false;
        const int n =
            vorhanden ? l.exec(QStringLiteral("Delete from SONSTIGEZEITEN Where ID = :ID"),
                               {{"ID", z.ID}})
                      : l.exec(QStringLiteral("Update SONSTIGEZEITEN Set Mandant = :Mandant, "
                                              "ID_Karte = :ID_Karte Where ID = :ID"),
                               {{"Mandant", neuMandant}, {"ID_Karte", zielKarte}, {"ID", z.ID}});
        if (n < 0)
            return false;
        l.zeileFertig();
    }
    if (!zeiten.empty())
        l.zeile(QStringLiteral("- ") + Tr("Tabelle Sonstige Zeiten aktualisiert"));
    l.schrittFertig();
    return true;
}

// The ID of a card with this number in the tenant, leaving out the card `ausser`; 0 when there is
// none. Leaving it out keeps a card from being taken for its own target.
int kartenIdIn(Lauf &l, int mandant, const QString &kartennummer, int ausser)
{
    int id = 0;
    l.zeilen(QStringLiteral("Select ID from KARTEN Where Mandant = :Mandant and Kartennummer = "
                            ":Nr and ID <> :ID"),
             {{"Mandant", mandant}, {"Nr", kartennummer}, {"ID", ausser}},
             [&](const THvbRow &row) { id = row.Field(0).AsInteger(); });
    return id;
}

} // namespace

RebookingResult RebookDriver(const RebookingSession &s, const DriverRebooking &a)
{
    Lauf l(s);
    return l.laufe(a.NeuMandant, false, [&] {
        THvbConnection *c = s.Connection;
        l.mandantWert("Aktueller Mandant", a.AktMandant);
        l.wert(Tr("Kartennummer"), a.Kartennummer);
        l.mandantWert("Neuer Mandant", a.NeuMandant);
        l.zeile({});
        l.zeile(Tr("Folgende Verarbeitungsschritte werden durchgeführt:"), true, false);
        // The steps over rows: whitelist, other times, chart discs, files, their rows, days.
        l.schritte(6);
        // 1. The card: kept where the target holds it already, else moved.
        int ziel = kartenIdIn(l, a.NeuMandant, a.Kartennummer, a.KartenID);
        // With no such card in the target, the card row itself changes tenant and keeps its ID, so
        // `ziel` equals KartenID from here on. Otherwise `ziel` is the other card's ID, and the
        // steps below move the data from one card to the other.
        if (ziel == 0) {
            ziel = a.KartenID;
            if (!l.aktualisiere("Tabelle Karten aktualisiert",
                                QStringLiteral("Update KARTEN Set Mandant = :NeuMandant Where "
                                               "Mandant = :AktMandant and ID = :ID_Karte"),
                                {{"NeuMandant", a.NeuMandant},
                                 {"AktMandant", a.AktMandant},
                                 {"ID_Karte", a.KartenID}},
                                false))
                return false;
        }
        // 2. Whitelist, 3. other times, 4. chart discs.
        if (!l.aktualisiere("Tabelle Whitelist aktualisiert",
                            QStringLiteral("Update WHITELISTAUTOIMPORT Set Mandant = :Neu Where "
                                           "Mandant = :Akt and KartenNr = :Nr"),
                            {{"Neu", a.NeuMandant}, {"Akt", a.AktMandant}, {"Nr", a.Kartennummer}}))
            return false;
        if (!bucheSonstigeZeiten(l, a.AktMandant, a.KartenID, a.NeuMandant, ziel))
            return false;
        if (!l.aktualisiere("Tabelle Schaublattdaten aktualisiert",
                            QStringLiteral("Update SBKOPF Set Mandant = :Mandant, ID_Karte = "
                                           ":Ziel Where Mandant = :Akt and ID_Karte = :ID"),
                            {{"Mandant", a.NeuMandant},
                             {"Ziel", ziel},
                             {"Akt", a.AktMandant},
                             {"ID", a.KartenID}}))
            return false;
        if (l.abbruch())
            return true;
        // 6. The files (no abort from here on), 7. their rows, 8. the days.
        const Werte archiv{{"AktMandant", a.AktMandant}, {"ID", a.KartenID}};
        if (!l.kopiereDateien(QStringLiteral("Select * from ARCHIVDATEIEN Where Mandant = "
                                             ":AktMandant and ID_Karte = :ID Order By Dateiname"),
                              archiv))
            return false;
        if (!bucheArchivzeilen(l, QStringLiteral("ID_Karte"), a.AktMandant, a.KartenID,
                               a.NeuMandant, ziel, false))
            return false;
        // Each vehicle is kept once, although it is reported for every moved day; the check below
        // needs to run just once for it.
        std::vector<int> fahrzeuge;
        if (!bucheTage(l, c, QStringLiteral("ID_Karte"), a.AktMandant, a.KartenID, a.NeuMandant,
                       ziel, [&](int f) {
                           if (std::find(fahrzeuge.begin(), fahrzeuge.end(), f) == fahrzeuge.end())
                               fahrzeuge.push_back(f);
                       }))
            return false;
        // A vehicle whose days all belong to the moved driver follows him.
        for (int f : fahrzeuge) {
            std::vector<std::pair<int, int>> gruppen;
            l.zeilen(QStringLiteral("select mandant, id_karte, count(*) anzahl from TAGE where "
                                    "id_Fahrzeug = :ID_Fahrzeug group by mandant, id_karte"),
                     {{"ID_Fahrzeug", f}}, [&](const THvbRow &row) {
                         gruppen.emplace_back(row.Field(0).AsInteger(), row.Field(1).AsInteger());
                     });
            // The days were re-pointed before this query, so they already count for the target. If
            // vehicle 12 has days only under tenant 3 and card 40, the new pair, it follows; one
            // more group, such as tenant 3 with card 41, keeps it where it is.
            if (gruppen.size() != 1 || gruppen[0] != std::make_pair(a.NeuMandant, ziel))
                continue;
            // The condition on the tenant leaves out a vehicle that is in the target already, so
            // that FahrzeugeVerschoben counts real moves.
            const int n =
                l.exec(QStringLiteral("Update FAHRZEUGE Set Mandant = :Mandant Where "
                                      "ID = :ID and Mandant <> :Mandant2"),
                       {{"Mandant", a.NeuMandant}, {"ID", f}, {"Mandant2", a.NeuMandant}});
            if (n < 0)
                return false;
            l.r.FahrzeugeVerschoben += n;
        }
        if (l.r.FahrzeugeVerschoben > 0)
            l.zeile(QStringLiteral("- ") + Tr("Tabelle Fahrzeuge aktualisiert") +
                    QStringLiteral(" (%1)").arg(l.r.FahrzeugeVerschoben));
        // The source card, now empty, when the target held the card already.
        if (a.QuelleLoeschen && ziel != a.KartenID &&
            l.exec(QStringLiteral("Delete from KARTEN Where ID = :ID and Mandant = :Akt"),
                   {{"ID", a.KartenID}, {"Akt", a.AktMandant}}) < 0)
            return false;
        return true;
    });
}

namespace {

/** Variant 2: the downloads archived again into the target, then the vehicle, whitelist and
 * chart-disc headers copied. */
bool kopiereArchiv(Lauf &l, const RebookingSession &s, const VehicleRebooking &a, int ziel,
                   const std::function<int()> &kopiereFahrzeug)
{
    THvbConnection *c = s.Connection;
    tuMandant mandant(c);
    mandant.LeseMandant(a.NeuMandant);
    const DownloadCopy k = CopyVehicleDownloads(
        c, *s.Benutzer, mandant, s.ArchivModus, a.FahrzeugID, a.AbDatum,
        [&](const QString &t, bool zeit) { l.zeile(t, zeit, false); }, s.Abbruch,
        [&](int stand, int anzahl) {
            // A position of 0 opens the step with the number of downloads; later calls only move
            // the position on.
            if (stand == 0)
                l.zeilenAnfang(anzahl);
            else
                l.zeilenStand(stand);
        });
    // Taken over before the result is tested, so that a copy that failed halfway has its files
    // removed by the rollback in laufe.
    l.angelegt(k.Angelegt);
    if (!k.Ok) {
        l.setFehler(k.Fehler);
        return false;
    }
    l.schrittFertig();
    // The import may have made the vehicle in the target already.
    l.zeilen(QStringLiteral("Select ID from FAHRZEUGE Where Mandant = :Mandant and VIN = :VIN"),
             {{"Mandant", a.NeuMandant}, {"VIN", a.VIN}},
             [&](const THvbRow &row) { ziel = row.Field(0).AsInteger(); });
    // The source row is copied only when the target has no vehicle of this VIN even after the
    // import; a second row for it is thus avoided.
    if (ziel == 0 && (ziel = kopiereFahrzeug()) <= 0)
        return false;
    l.zeile(QStringLiteral("- ") + Tr("Tabelle Fahrzeuge aktualisiert"));
    const int whitelist = CopyWhitelistRows(c, a.AktMandant, a.NeuMandant, a.RegNr, a.VIN);
    if (whitelist > 0)
        l.zeile(QStringLiteral("- ") + Tr("Tabelle Whitelist aktualisiert"));
    l.schrittFertig(whitelist);
    const int sb = CopyDiscHeaders(c, a.AktMandant, a.FahrzeugID, a.AbDatum, a.NeuMandant, ziel);
    if (sb > 0)
        l.zeile(QStringLiteral("- ") + Tr("Tabelle Schaublattdaten aktualisiert"));
    l.schrittFertig(sb);
    return true;
}

} // namespace

// Moves or copies a vehicle according to `Variante`. 0 moves the vehicle row itself unless the
// target has its VIN already. 2 leaves through kopiereArchiv, the one path that uses AbDatum. Any
// other value moves the archive but keeps the source row and gives the target a copy if it lacks
// the VIN. The steps after this choice rely on `ziel` being the vehicle's ID in the target tenant.
RebookingResult RebookVehicle(const RebookingSession &s, const VehicleRebooking &a)
{
    Lauf l(s);
    return l.laufe(a.NeuMandant, false, [&] {
        THvbConnection *c = s.Connection;
        l.mandantWert("Aktueller Mandant", a.AktMandant);
        l.wert(Tr("Fahrzeugkennung"), a.VIN);
        l.wert(Tr("Amtl. Kennzeichen"), a.RegNr);
        l.mandantWert("Neuer Mandant", a.NeuMandant);
        l.zeile({});
        l.zeile(Tr("Folgende Verarbeitungsschritte werden durchgeführt:"), true, false);
        // The steps over rows: whitelist, chart discs, files, their rows, days (the copy:
        // the downloads, whitelist, chart discs).
        l.schritte(a.Variante == 2 ? 3 : 5);
        int ziel = 0;
        l.zeilen(QStringLiteral("Select ID from FAHRZEUGE Where Mandant = :Mandant and VIN = :VIN"),
                 {{"Mandant", a.NeuMandant}, {"VIN", a.VIN}},
                 [&](const THvbRow &row) { ziel = row.Field(0).AsInteger(); });
        // A copy of the vehicle row for the target; the source row stays.
        const auto kopiereFahrzeug = [&] {
            tuFahrzeuge kopie(c);
            kopie.ID = a.FahrzeugID;
            kopie.ReadSatz();
            // The insert runs only after a good read, and the test below then covers both calls. 0
            // stands for a failure, which is why the callers test for <= 0.
            if (kopie.GetFehlercode() == 0) {
                kopie.Rec.Mandant = a.NeuMandant;
                kopie.Rec.ErfDatum = kopie.Rec.UpdDatum = Now();
                kopie.Rec.ErfBenutzer = kopie.Rec.UpdBenutzer = s.Benutzer->Rec.Benutzer;
                kopie.InsertSatz();
            }
            if (kopie.GetFehlercode() != 0) {
                l.setFehler(kopie.GetFehlertext());
                return 0;
            }
            return kopie.ID;
        };
        if (a.Variante == 2)
            return kopiereArchiv(l, s, a, ziel, kopiereFahrzeug);
        // Changing the tenant keeps the vehicle's ID, so `ziel` becomes FahrzeugID and the later
        // updates change only the tenant. When the target has the VIN already, neither branch runs
        // and the data goes to that vehicle.
        if (ziel == 0 && a.Variante == 0) {
            ziel = a.FahrzeugID;
            if (l.exec(QStringLiteral("Update FAHRZEUGE Set Mandant = :Neu Where Mandant = :Akt "
                                      "and ID = :ID"),
                       {{"Neu", a.NeuMandant}, {"Akt", a.AktMandant}, {"ID", a.FahrzeugID}}) < 0)
                return false;
        } else if (ziel == 0 && (ziel = kopiereFahrzeug()) <= 0) {
            return false;
        }
        l.zeile(QStringLiteral("- ") + Tr("Tabelle Fahrzeuge aktualisiert"));
        if (!l.aktualisiere("Tabelle Whitelist aktualisiert",
                            QStringLiteral("Update WHITELISTAUTOIMPORT Set Mandant = :Neu Where "
                                           "Mandant = :Akt and KfzNr = :Nr"),
                            {{"Neu", a.NeuMandant}, {"Akt", a.AktMandant}, {"Nr", a.RegNr}}))
            return false;
        const int scheiben =
            l.exec(QStringLiteral("Update SBKOPF Set Mandant = :Mandant, ID_Fahrzeug = :Ziel "
                                  "Where Mandant = :Akt and ID_Fahrzeug = :ID"),
                   {{"Mandant", a.NeuMandant},
                    {"Ziel", ziel},
                    {"Akt", a.AktMandant},
                    {"ID", a.FahrzeugID}});
        if (scheiben < 0)
            return false;
        l.schrittFertig(scheiben);
        if (l.abbruch())
            return true;
        if (!l.kopiereDateien(QStringLiteral("Select * from ARCHIVDATEIEN Where Mandant = "
                                             ":AktMandant and ID_Fahrzeug = :ID Order By "
                                             "Dateiname"),
                              {{"AktMandant", a.AktMandant}, {"ID", a.FahrzeugID}}))
            return false;
        if (!bucheArchivzeilen(l, QStringLiteral("ID_Fahrzeug"), a.AktMandant, a.FahrzeugID,
                               a.NeuMandant, ziel, false))
            return false;
        std::vector<int> karten;
        if (!bucheTage(l, c, QStringLiteral("ID_Fahrzeug"), a.AktMandant, a.FahrzeugID,
                       a.NeuMandant, ziel, [&](int k) {
                           // Cards are collected in variant 0 alone, so in the other variants the
                           // loop below has nothing to do and the cards stay in their tenant.
                           if (a.Variante == 0 &&
                               std::find(karten.begin(), karten.end(), k) == karten.end())
                               karten.push_back(k);
                       }))
            return false;
        // Variant 0: a card whose days all lie on the moved vehicle follows it.
        for (int k : karten) {
            std::vector<std::pair<int, int>> gruppen;
            l.zeilen(QStringLiteral("select mandant, id_fahrzeug, count(*) anzahl from TAGE where "
                                    "id_karte = :ID_Karte group by mandant, id_fahrzeug"),
                     {{"ID_Karte", k}}, [&](const THvbRow &row) {
                         gruppen.emplace_back(row.Field(0).AsInteger(), row.Field(1).AsInteger());
                     });
            // Works on the days as already re-pointed. A card whose days form the single group of
            // the new tenant and `ziel` follows; a second group, such as a day on another vehicle,
            // keeps it in its tenant.
            if (gruppen.size() == 1 && gruppen[0] == std::make_pair(a.NeuMandant, ziel) &&
                l.exec(QStringLiteral("Update KARTEN Set Mandant = :Mandant Where ID = :ID"),
                       {{"Mandant", a.NeuMandant}, {"ID", k}}) < 0)
                return false;
        }
        // Needed only where the target had its own row for this VIN. If the row was moved, `ziel`
        // equals FahrzeugID and a delete would aim at the vehicle just rebooked.
        if (a.QuelleLoeschen && a.Variante == 0 && ziel != a.FahrzeugID &&
            l.exec(QStringLiteral("Delete from FAHRZEUGE Where ID = :ID and Mandant = :Akt"),
                   {{"ID", a.FahrzeugID}, {"Akt", a.AktMandant}}) < 0)
            return false;
        return true;
    });
}

// Joins an old card into a new one, within one tenant or across two, and deletes the old card at
// the end. It uses the same helpers as RebookDriver, but the target card is given by the caller
// instead of being looked up by number, and laufe checks the user's right for a merge.
RebookingResult MergeDriver(const RebookingSession &s, const DriverMerge &a)
{
    Lauf l(s);
    return l.laufe(a.NeuMandant, true, [&] {
        THvbConnection *c = s.Connection;
        // The same card as source and target must not get through: its rows would be re-pointed to
        // itself and the final delete would then aim at it. The test sits inside the run, so the
        // refusal reaches the protocol and the logbook.
        if (a.NeueKartenID <= 0 || a.NeueKartenID == a.AlteKartenID) {
            l.setFehler(Tr("Keine Auswahl für neuen Fahrer !"));
            return false;
        }
        l.wert(Tr("Aktueller Fahrer"), a.AlteKartennummer);
        l.zeile({});
        l.wert(Tr("Neuer Fahrer"), a.NeueKartennummer);
        l.wert(Tr("Nachname"), a.Nachname);
        l.wert(Tr("Vorname"), a.Vorname);
        l.zeile({});
        l.zeile(Tr("Folgende Verarbeitungsschritte werden durchgeführt:"), true, false);
        l.schritte(6);
        // 1. Whitelist rows of the old card number become the new driver's.
        int w = 0;
        // Rows that carry the new number already are left out. When both cards have the same
        // number, the list is therefore empty and the whitelist stays as it is.
        const std::vector<int> whitelist = l.ids(
            QStringLiteral("Select ID from WHITELISTAUTOIMPORT Where Mandant = "
                           ":Akt and KartenNr = :Nr and KartenNr <> :NeuNr"),
            {{"Akt", a.AltMandant}, {"Nr", a.AlteKartennummer}, {"NeuNr", a.NeueKartennummer}});
        l.zeilenAnfang(int(whitelist.size()));
        for (int id : whitelist) {
            const int n = l.exec(
                QStringLiteral("Update WHITELISTAUTOIMPORT Set Mandant = :Mandant, KartenNr = "
                               ":Nr, Nachname = :Nachname, Vorname = :Vorname, GebDatum = :Geb "
                               "Where ID = :ID"),
                {{"Mandant", a.NeuMandant},
                 {"Nr", a.NeueKartennummer},
                 {"Nachname", a.Nachname},
                 {"Vorname", a.Vorname},
                 {"Geb", Wert::Datum(a.GebDatum)},
                 {"ID", id}});
            // A row that cannot be given the new number is deleted instead, and the run goes on.
            // Only when the delete fails too does the run stop.
            if (n < 0 && l.exec(QStringLiteral("Delete from WHITELISTAUTOIMPORT Where ID = :ID"),
                                {{"ID", id}}) < 0)
                return false;
            ++w;
            l.zeileFertig();
        }
        if (w > 0)
            l.zeile(QStringLiteral("- ") + Tr("Tabelle Whitelist aktualisiert"));
        l.schrittFertig();
        // 2. Other times, 3. chart discs.
        if (!bucheSonstigeZeiten(l, a.AltMandant, a.AlteKartenID, a.NeuMandant, a.NeueKartenID))
            return false;
        if (!l.aktualisiere("Tabelle Schaublattdaten aktualisiert",
                            QStringLiteral("Update SBKOPF Set Mandant = :Mandant, ID_Karte = "
                                           ":Ziel Where Mandant = :Akt and ID_Karte = :ID"),
                            {{"Mandant", a.NeuMandant},
                             {"Ziel", a.NeueKartenID},
                             {"Akt", a.AltMandant},
                             {"ID", a.AlteKartenID}}))
            return false;
        if (l.abbruch())
            return true;
        // 4. The files, only into another tenant, 5. their rows, 6. the days.
        if (a.NeuMandant == a.AltMandant)
            l.schrittFertig(0);
        else if (!l.kopiereDateien(
                     QStringLiteral("Select * from ARCHIVDATEIEN Where Mandant = "
                                    ":AktMandant and ID_Karte = :ID Order By Dateiname"),
                     {{"AktMandant", a.AltMandant}, {"ID", a.AlteKartenID}}))
            return false;
        // The last argument limits the search for same-named rows to the new card. In a merge
        // within one tenant, rows of other cards are thus left alone.
        if (!bucheArchivzeilen(l, QStringLiteral("ID_Karte"), a.AltMandant, a.AlteKartenID,
                               a.NeuMandant, a.NeueKartenID, true))
            return false;
        if (!bucheTage(l, c, QStringLiteral("ID_Karte"), a.AltMandant, a.AlteKartenID, a.NeuMandant,
                       a.NeueKartenID, {}))
            return false;
        // The old card row goes with the run.
        const int k = l.exec(QStringLiteral("Delete from KARTEN Where ID = :ID and Mandant = :Akt"),
                             {{"ID", a.AlteKartenID}, {"Akt", a.AltMandant}});
        if (k < 0)
            return false;
        l.zeile(QStringLiteral("- ") + Tr("Tabelle Karten aktualisiert"));
        return true;
    });
}

/*
 * Writes an exchange file record by record: a header, then tenants, drivers, vehicles and discs,
 * and for the digital data also other times, archive files and edited data. Each step runs one
 * select through schritt(), which hands the rows to a lambda that writes the row's record, its
 * detail records and its export key. Image and archive copies go beside the exchange file, and
 * their names are put into the records. The steps share the first error text, the key list, the
 * record counter and the names of the drivers and vehicles already written. These names serve the
 * messages about inexact characters, so the master data steps come first.
 */
#include "un_ExpAustausch.h"

#include "HvbMain.h"
#include "exchange_file.h"
#include "exchange_layout.h"
#include "exchange_record.h"
#include "private_files.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_ExpArchivLeser.h"
#include "un_ExpProtokoll.h"
#include "upAES.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace DrovanaExp {

namespace {

// The literals are read as UTF-8, so umlauts reach the translation lookup unharmed.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** The IDs a step's select gives, as a sub-select for the detail rows of all of them. */
QString unterabfrage(const AustauschSelect &s, const QString &tabelle)
{
    // Example: "Select SBKOPF.* from SBKOPF Where ... Order by ID" becomes "Select SBKOPF.ID from
    // SBKOPF Where ...". The parameter names stay in the text, so the detail select needs the same
    // values bound as the step's own select.
    QString sql = s.sql;
    const QString kopf = QStringLiteral("Select %1.* from").arg(tabelle);
    // Only the exact, case-sensitive beginning is replaced, because a sub-select behind "in" may
    // give just one column. A select that begins otherwise keeps its column list.
    if (sql.startsWith(kopf))
        sql = QStringLiteral("Select %1.ID from").arg(tabelle) + sql.mid(kopf.size());
    // The last match is the sort of the whole select. It has no effect inside "in (...)", and the
    // detail select sorts its rows itself.
    const qsizetype order = sql.lastIndexOf(QStringLiteral(" Order by"));
    if (order >= 0)
        sql.truncate(order);
    return sql;
}

/**
 * The detail rows of all rows of a step in one select, ordered by the row they belong to: the
 * step walks its rows by rising ID and takes each row's details as the cursor passes them.
 */
class Detailfolge
{
public:
    // `sql` must sort by the column `schluessel` first, rising, since fuer() only moves forward.
    // On failure the text is in fehler().
    bool oeffne(THvbConnection *verbindung, const QString &sql, const AustauschSelect &s,
                const QString &schluessel)
    {
        m_q.SetConnection(verbindung);
        m_q.SetSQL(sql);
        // The sub-select inside `sql` carries the step's parameters; one that the text does not
        // contain is passed over.
        for (const auto &[name, wert] : s.params)
            if (m_q.HasParam(name))
                m_q.ParamByName(name).SetValue(wert);
        if (!m_q.Open())
            return false;
        // Looked up once here, because the key is read for each detail row, often twice.
        m_index = m_q.FieldIndex(schluessel);
        return true;
    }
    /** The rows of the ID; false when `zeile` failed. */
    bool fuer(int id, const std::function<bool(const THvbQuery &)> &zeile)
    {
        // Passes the details of parents that were not asked for. With rows for 4, 4 and 9, fuer(4)
        // takes two rows, fuer(7) none, and fuer(9) the last one. An ID lower than an earlier one
        // would find nothing, as the cursor cannot go back.
        while (!m_q.Eof() && schluessel() < id)
            m_q.Next();
        // Stops on the first row of a higher ID and leaves it for the next call. An ID without
        // rows gives true.
        for (; !m_q.Eof() && schluessel() == id; m_q.Next())
            if (!zeile(m_q))
                return false;
        return true;
    }
    QString fehler() const { return m_q.LastErrorText(); }

private:
    int schluessel() const { return m_q.FieldByIndex(m_index).AsInteger(); }

    THvbQuery m_q;
    int m_index = -1;
};

} // namespace

// Keeps a reference to `datei`, which has to outlive this object because the destructor still
// writes to it.
ExportAustauschSchreiber::ExportAustauschSchreiber(THvbConnection *verbindung,
                                                   ExchangeFileWriter &datei,
                                                   AustauschKontext kontext)
    : m_verbindung(verbindung), m_datei(datei), m_k(std::move(kontext))
{
    // Started here so that pumpen() has a valid time to compare with from its first call.
    m_takt.start();
    // Lets the writer hand back a line that Windows-1252 cannot hold exactly; ungenau() turns it
    // into readable messages.
    m_datei.OnInexact = [this](const QString &zeile) { ungenau(zeile); };
}

ExportAustauschSchreiber::~ExportAustauschSchreiber()
{
    // The callback holds `this`, so a writer that lives on must not keep it.
    m_datei.OnInexact = nullptr;
}

namespace {

/** Field n (from 1) of a record whose layout names the column. */
int feldVon(const QString &satzart, const char *spalte)
{
    // Upper and lower case are ignored, and the first matching column wins.
    for (const ExchangeColumn &c : ExchangeLayout(satzart))
        if (c.spalte.compare(QLatin1String(spalte), Qt::CaseInsensitive) == 0)
            return c.feld;
    // Fields count from 1, so 0 means that the layout has no such column.
    return 0;
}

} // namespace

// Splits the finished line into fields again, finds out whose row it is, and reports each field
// with characters outside the character set. One line can therefore give several messages.
void ExportAustauschSchreiber::ungenau(const QString &zeile)
{
    const ExchangeRecord r = ExchangeRecord::FromLine(zeile);
    const QString satzart = r.Type();
    const auto feld = [&](const char *spalte) {
        return r.Text(feldVon(satzart, spalte)).trimmed();
    };
    // Missing or non-numeric text gives 0, which the tests for > 0 below treat as no ID.
    const auto nummer = [&](const char *spalte) { return feld(spalte).toInt(); };
    // Whose row it is: the driver or vehicle as written before, or the row's own names.
    QString wem;
    // Master records name themselves from their own fields. Other records are traced by ID_Karte
    // first and ID_Fahrzeug second, so a row with both is reported under its driver.
    if (satzart == QLatin1String("010")) {
        // The three texts go in with one arg() call, so a "%1" inside a name is not taken for a
        // placeholder.
        wem = Tr("Fahrer %1, %2 (%3)").arg(feld("Nachname"), feld("Vorname"), feld("Kartennummer"));
    } else if (satzart == QLatin1String("020")) {
        wem = Tr("Fahrzeug %1").arg(feld("RegNr"));
    } else if (satzart == QLatin1String("005")) {
        wem = Tr("Mandant %1").arg(feld("Name"));
    } else if (const int karte = nummer("ID_Karte"); karte > 0) {
        // An ID that SchreibeFahrer() has not met falls back to its number: card 17 gives "Fahrer
        // ID 17".
        wem = m_fahrer.value(karte, Tr("Fahrer ID %1").arg(karte));
    } else if (const int fahrzeug = nummer("ID_Fahrzeug"); fahrzeug > 0) {
        wem = m_fahrzeuge.value(fahrzeug, Tr("Fahrzeug ID %1").arg(fahrzeug));
    } else {
        wem = Tr("Satzart %1 ID %2").arg(satzart, feld("ID"));
    }
    for (const ExchangeColumn &c : ExchangeLayout(satzart)) {
        // Taken untrimmed and tested field by field, so that the message points to the column
        // concerned and not just to the line.
        const QString wert = r.Text(c.feld);
        if (IsExactInWindows1252(wert))
            continue;
        const QString text =
            Tr("Zeichen nicht im Zeichensatz der Exportdatei (Windows-1252), als \"?\" "
               "exportiert: %1, %2: %3")
                .arg(wem, c.spalte.isEmpty() ? Tr("Feld %1").arg(c.feld) : c.spalte, wert);
        // Kept in the list even when no log is connected.
        Ungenau << text;
        if (Protokoll)
            Protokoll(text);
    }
}

// Called for each row, but lets the caller's Pumpe run at most about every 250 ms. The clock
// restarts after the call, so the time spent inside Pumpe does not count towards the next
// interval.
void ExportAustauschSchreiber::pumpen()
{
    if (Pumpe && m_takt.elapsed() >= 250) {
        Pumpe();
        m_takt.restart();
    }
}

// The set answers quickly whether a key is known, while the list keeps the order of first entry.
// Kind 13 with ID 42 gives "13;42"; the same ID under another kind is a key of its own.
void ExportAustauschSchreiber::merke(int art, int id)
{
    const QString s = QStringLiteral("%1;%2").arg(art).arg(id);
    if (m_gemerkt.contains(s))
        return;
    m_gemerkt.insert(s);
    ExportSchluessel.append(s);
}

// Keeps the first text, since later errors are often only its consequences. The result is false
// throughout, so that callers can fail with "return fehler(...)".
bool ExportAustauschSchreiber::fehler(const QString &text)
{
    if (m_fehler.isEmpty())
        m_fehler = text;
    return false;
}

bool ExportAustauschSchreiber::fehler(const THvbQuery &q)
{
    return fehler(q.LastErrorText());
}

bool ExportAustauschSchreiber::schreibe(const QStringList &felder)
{
    if (m_datei.WriteRecord(felder))
        return true;
    return fehler(Tr("Exportdatei kann nicht geschrieben werden: %1").arg(m_datei.FileName()));
}

bool ExportAustauschSchreiber::schreibeZeile(const QString &zeile)
{
    if (m_datei.WriteLine(zeile))
        return true;
    return fehler(Tr("Exportdatei kann nicht geschrieben werden: %1").arg(m_datei.FileName()));
}

// Binds the values that the select text knows and opens it. A failure is recorded here, so callers
// only pass on the false.
bool ExportAustauschSchreiber::oeffne(THvbQuery &q, const AustauschSelect &s)
{
    q.SetConnection(m_verbindung);
    q.SetSQL(s.sql);
    for (const auto &[name, wert] : s.params)
        if (q.HasParam(name))
            q.ParamByName(name).SetValue(wert);
    return q.Open() || fehler(q);
}

// The count is right-aligned to six places, so that the numbers of the steps line up: 42 becomes
// four blanks and "42".
void ExportAustauschSchreiber::zaehlzeile(const QString &label, int anzahl, const QString &einheit)
{
    if (Protokoll)
        Protokoll(QStringLiteral("%1: %2 %3")
                      .arg(ProtokollLabel(label))
                      .arg(anzahl, 6)
                      .arg(TranslateText(einheit)));
}

// Runs one select and calls `zeile` per row, with progress and message pumping in between. False
// means a recorded error. An empty result and a run ended by abbruch() both give true, so true
// does not prove that all rows were written.
bool ExportAustauschSchreiber::schritt(const QString &status, const AustauschSelect &s,
                                       const std::function<bool(const THvbQuery &)> &zeile)
{
    // With an empty status the message of the step before stays on display.
    if (!status.isEmpty() && Status)
        Status(3, TranslateText(status));
    // Resets the progress before the select, which may take a while; the real maximum is set once
    // rows are known to exist.
    if (FortschrittStart)
        FortschrittStart(0);
    THvbQuery q;
    if (!oeffne(q, s))
        return false;
    if (q.Eof())
        return true;
    if (FortschrittStart)
        FortschrittStart(q.RecordCount());
    for (; !q.Eof() && !abbruch(); q.Next()) {
        if (!zeile(q))
            return false;
        if (FortschrittSchritt)
            FortschrittSchritt();
        pumpen();
    }
    return true;
}

// Tenant index 1 admits all tenants; any other index admits only the tenant of the context.
bool ExportAustauschSchreiber::IstMandantGewaehlt(int mandant) const
{
    return m_k.auswahl.tenantIndex == 1 || mandant == m_k.mandant;
}

bool ExportAustauschSchreiber::SchreibeKopfsatz()
{
    return m_datei.WriteHeader() ||
           fehler(Tr("Exportdatei kann nicht geschrieben werden: %1").arg(m_datei.FileName()));
}

// The select reads all tenants and the choice is made per row. Both counters take the rows read:
// with five tenants and one chosen, one 005 record is written and the log shows 5.
bool ExportAustauschSchreiber::SchreibeMandanten()
{
    int gelesen = 0;
    const bool ok =
        schritt(QStringLiteral("Mandantenstammdaten werden exportiert. Bitte warten..."),
                {QStringLiteral("Select * from MANDANT Order by ID"), {}},
                [this, &gelesen](const THvbQuery &q) {
                    ++gelesen;
                    ++AnzahlDatensaetze;
                    if (!IstMandantGewaehlt(q.FieldByName(QStringLiteral("Mandant")).AsInteger()))
                        return true;
                    return schreibe(ExchangeFields(QStringLiteral("005"), q));
                });
    if (gelesen > 0)
        zaehlzeile(QStringLiteral("Mandant"), gelesen, QStringLiteral("Datensätze"));
    return ok;
}

// Writes the detail rows of one parent with a select of its own, opened per call. `param` must be
// the parameter name used in `sql`. With `art` above 0 the rows also enter the key list, for which
// they need a column ID.
bool ExportAustauschSchreiber::details(const QString &sql, const char *param, int id,
                                       const QString &satzart, int art)
{
    THvbQuery q;
    q.SetConnection(m_verbindung);
    q.SetSQL(sql);
    q.ParamByName(QString::fromLatin1(param)).SetAsInteger(id);
    if (!q.Open())
        return fehler(q);
    for (; !q.Eof() && !abbruch(); q.Next()) {
        if (!schreibe(ExchangeFields(satzart, q)))
            return false;
        if (art > 0)
            merke(art, q.FieldByName(QStringLiteral("ID")).AsInteger());
        pumpen();
    }
    return true;
}

// Writes each driver's 010 record followed directly by its 011 and 012 records. The key kinds
// depend on the variant: 3, 13 and 15 for variant 1, otherwise 6, 14 and 16.
bool ExportAustauschSchreiber::SchreibeFahrer()
{
    const bool v1 = m_k.variante == 1;
    int anzahl = 0;
    const bool ok = schritt(
        QStringLiteral("Fahrerstammdaten werden exportiert. Bitte warten..."), GetFahrerSQL(m_k),
        [&](const THvbQuery &q) {
            const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
            // Entered before anything of this driver is written, because writing a detail record
            // can call ungenau(), which looks the name up here.
            m_fahrer.insert(
                id, Tr("Fahrer %1, %2 (%3)")
                        .arg(q.FieldByName(QStringLiteral("Nachname")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("Vorname")).AsString().trimmed(),
                             q.FieldByName(QStringLiteral("Kartennummer")).AsString().trimmed()));
            if (!schreibe(ExchangeFields(QStringLiteral("010"), q)))
                return false;
            if (!details(QStringLiteral("Select * from EDITFSDETAILDATEN Where ID_Karte = "
                                        ":ID_Karte Order by ID"),
                         "ID_Karte", id, QStringLiteral("011"), v1 ? 13 : 14) ||
                !details(QStringLiteral("Select * from KARTENFAHRERINFO Where ID_Karte = "
                                        ":ID_Karte Order by ID"),
                         "ID_Karte", id, QStringLiteral("012"), v1 ? 15 : 16))
                return false;
            // Reached only when the record and its details went through, so a driver with a write
            // error gets no key.
            merke(v1 ? 3 : 6, id);
            ++AnzahlDatensaetze;
            ++anzahl;
            return true;
        });
    if (anzahl > 0)
        zaehlzeile(QStringLiteral("Fahrer"), anzahl, QStringLiteral("Datensätze"));
    return ok;
}

// The names gathered here serve later records that carry only ID_Fahrzeug. The key kind is 4 for
// variant 1, otherwise 7.
bool ExportAustauschSchreiber::SchreibeFahrzeuge()
{
    int anzahl = 0;
    const bool ok = schritt(
        QStringLiteral("Fahrzeugstammdaten werden exportiert. Bitte warten..."),
        GetFahrzeugSQL(m_k), [&](const THvbQuery &q) {
            m_fahrzeuge.insert(
                q.FieldByName(QStringLiteral("ID")).AsInteger(),
                Tr("Fahrzeug %1").arg(q.FieldByName(QStringLiteral("RegNr")).AsString().trimmed()));
            if (!schreibe(ExchangeFields(QStringLiteral("020"), q)))
                return false;
            merke(m_k.variante == 1 ? 4 : 7, q.FieldByName(QStringLiteral("ID")).AsInteger());
            ++AnzahlDatensaetze;
            ++anzahl;
            return true;
        });
    if (anzahl > 0)
        zaehlzeile(QStringLiteral("Fahrzeuge"), anzahl, QStringLiteral("Datensätze"));
    return ok;
}

// Puts the encrypted file beside the clear one with a leading underscore, "x.jpg" giving "_x.jpg",
// and returns its path. An empty result means that one of the steps failed.
QString ExportAustauschSchreiber::verschluessele(const QString &klar)
{
    const QFileInfo info(klar);
    const QString ziel = info.dir().filePath(u'_' + info.fileName());
    // Listed before it is written, so that a partly written file is known to the owner of the list
    // too.
    Begleitdateien << ziel;
    // The order matters: the clear file is removed only after the encryption succeeded and its
    // result exists.
    if (EncryptFileAES(ziel, klar) && QFileInfo::exists(ziel) && QFile::remove(klar))
        return ziel;
    return QString();
}

// Returns the bare file name for the 110 record. Empty stands for images not wanted, a disc
// without image and a write error alike; only m_fehler tells the error apart.
QString ExportAustauschSchreiber::schreibeBild(const THvbQuery &kopf)
{
    if (m_k.schaublatt != 1)
        return QString();
    const QByteArray bild = kopf.FieldByName(QStringLiteral("Bild")).AsBytes();
    if (bild.isEmpty())
        return QString();
    const QString name = GetSchaublattBildname(m_k.verzeichnis, QString(), m_k.standort,
                                               kopf.FieldByName(QStringLiteral("ID")).AsInteger(),
                                               m_k.exportZeitpunkt);
    // The stored image is a JPEG image of the disc; its bytes are written as they are.
    QFile f(name);
    Begleitdateien << name;
    // Fewer bytes written than the image holds, as on a full disk, also count as a failure.
    if (!OpenPrivate(f, QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(bild) != bild.size()) {
        fehler(Tr("Schaublattbild kann nicht geschrieben werden: %1").arg(name));
        return QString();
    }
    // verschluessele() opens the file by name, so the buffered bytes must be on disk by then.
    f.close();
    if (m_k.option == 1) {
        const QString verschluesselt = verschluessele(name);
        if (verschluesselt.isEmpty())
            return QFileInfo(name).fileName();
        ++m_bilder;
        return QFileInfo(verschluesselt).fileName();
    }
    ++m_bilder;
    return QFileInfo(name).fileName();
}

// Walks two selects side by side: the discs, and the events of all these discs sorted by disc.
// This spares a select per disc but needs the discs in rising ID order.
bool ExportAustauschSchreiber::SchreibeSchaublaetter()
{
    int anzahl = 0;
    int letzte = -1;
    const AustauschSelect s = GetSchaublattSQL(m_k);
    Detailfolge ereignisse;
    if (!ereignisse.oeffne(m_verbindung,
                           QStringLiteral("Select * from SBEREIGNISSE Where ID_SBKopf in (%1) "
                                          "Order By ID_SBKopf, Beginn")
                               .arg(unterabfrage(s, QStringLiteral("SBKOPF"))),
                           s, QStringLiteral("ID_SBKopf")))
        return fehler(ereignisse.fehler());
    ExchangeFieldMap kopfFelder(QStringLiteral("110")), ereignisFelder(QStringLiteral("111"));
    const bool ok =
        schritt(QStringLiteral("Schaublattdaten werden exportiert. Bitte warten..."), s,
                [&](const THvbQuery &q) {
                    const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
                    // The select may give a disc several times in a row. Without this test its
                    // image, record and count would be repeated.
                    if (id == letzte)
                        return true;
                    letzte = id;
                    const QString bild = schreibeBild(q);
                    // An empty name is also normal for a disc without image, so the error text
                    // decides.
                    if (!m_fehler.isEmpty())
                        return false;
                    if (!schreibe(ExchangeFields(QStringLiteral("110"), q, bild)))
                        return false;
                    // After an abort the remaining events are passed over as successes, so that
                    // the abort is not taken for an error.
                    if (!ereignisse.fuer(id, [this](const THvbQuery &e) {
                            pumpen();
                            return abbruch() || schreibe(ExchangeFields(QStringLiteral("111"), e));
                        }))
                        return false;
                    merke(m_k.variante == 1 ? 5 : 8, id);
                    ++AnzahlDatensaetze;
                    ++anzahl;
                    return true;
                });
    if (anzahl > 0) {
        zaehlzeile(QStringLiteral("Schaublätter"), anzahl, QStringLiteral("Datensätze"));
        zaehlzeile(QStringLiteral("Schaublätter (.jpg)"), m_bilder, QStringLiteral("Dateien"));
    }
    return ok;
}

// Returns how many days were written. `ok` is only ever set to false, so the caller must start it
// with true; the count stays right for the days written before a failure.
int ExportAustauschSchreiber::schreibeTage(int modus, int id, TDateTime datum, bool &ok)
{
    if (Status)
        Status(3, Tr("Tage werden exportiert. Bitte warten..."));
    THvbQuery q;
    q.SetConnection(m_verbindung);
    (void)modus;
    q.SetSQL(QStringLiteral("Select * from TAGE Where ID_Karte = :ID_Karte  and Satzart    = "
                            ":Satzart   and Datum = :Datum Order By Mandant, Datum "));
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(400);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(datum);
    if (!q.Open()) {
        ok = fehler(q);
        return 0;
    }
    int anzahl = 0;
    for (; !q.Eof() && !abbruch(); q.Next()) {
        if (!schreibe(ExchangeFields(QStringLiteral("140"), q))) {
            ok = false;
            return anzahl;
        }
        // SchreibeArchivdateien() uses kind 10 as well. A day written by both steps gives two 140
        // records but one key.
        merke(10, q.FieldByName(QStringLiteral("ID")).AsInteger());
        ++AnzahlDatensaetze;
        ++anzahl;
        pumpen();
    }
    return anzahl;
}

// Each 120 record is followed at once by the 140 records of the same card and date.
bool ExportAustauschSchreiber::SchreibeSonstigeZeiten()
{
    int anzahl = 0;
    int tage = 0;
    int letzte = -1;
    const bool ok =
        schritt(QStringLiteral("Sonstige Zeiten werden exportiert. Bitte warten..."),
                GetSonstigeZeitenSQL(m_k), [&](const THvbQuery &zeile) {
                    const int id = zeile.FieldByName(QStringLiteral("ID")).AsInteger();
                    if (id == letzte)
                        return true;
                    letzte = id;
                    const THvbQuery &q = zeile;
                    // Carries a failure out of schreibeTage(), whose return value is already used
                    // for the count.
                    bool gut = true;
                    if (!schreibe(ExchangeFields(QStringLiteral("120"), q)))
                        return false;
                    ++AnzahlDatensaetze;
                    tage += schreibeTage(2, q.FieldByName(QStringLiteral("ID_Karte")).AsInteger(),
                                         q.FieldByName(QStringLiteral("Datum")).AsDateTime(), gut);
                    merke(11, id);
                    ++anzahl;
                    return gut;
                });
    if (anzahl > 0) {
        zaehlzeile(QStringLiteral("Sonstige Zeiten"), anzahl, QStringLiteral("Datensätze"));
        zaehlzeile(QStringLiteral("- Tage der Sonstigen Zeiten"), tage,
                   QStringLiteral("Datensätze"));
    }
    return ok;
}

// Makes the copy of an archive file and returns the name its 130 record shall carry. Without a
// copy this is the stored Dateiname in folder mode and empty in database mode.
QString ExportAustauschSchreiber::schreibeKopie(const THvbQuery &datei)
{
    const QString dateiname = datei.FieldByName(QStringLiteral("Dateiname")).AsString();
    const bool inDatenbank = m_k.archivSpeicherart == 1 || m_k.archivSpeicherart == 2;
    const QString ohne = inDatenbank ? QString() : dateiname;
    const QString kopie =
        GetArchivdateiKopiename(m_k.verzeichnis, QString(), m_k.standort, dateiname);
    if (kopie.isEmpty())
        return ohne;
    if (inDatenbank) {
        // An empty content is no error: the record is written without a copy.
        const QByteArray inhalt = GetDTCODateiStream(datei);
        if (inhalt.isEmpty())
            return ohne;
        // The file object ends with this block and closes the copy, so its bytes are complete
        // before verschluessele() reads it below.
        QFile f(kopie);
        Begleitdateien << kopie;
        if (!OpenPrivate(f, QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(inhalt) != inhalt.size()) {
            fehler(Tr("Kopie der Archivdatei kann nicht geschrieben werden: %1").arg(kopie));
            return ohne;
        }
    } else {
        const QString quelle = ExportArchivLeser::ArchivDateiPfad(datei);
        // A missing source does not stop the export; the record then keeps the stored name.
        if (dateiname.isEmpty() || !QFileInfo(quelle).isFile())
            return ohne;
        Begleitdateien << kopie;
        // The target is prepared before the bytes arrive, and either failure ends the step through
        // m_fehler.
        if (!PreparePrivateFile(kopie) || !CopyFileBuffered(quelle, kopie, 1024, false)) {
            fehler(Tr("Kopie der Archivdatei kann nicht geschrieben werden: %1").arg(kopie));
            return ohne;
        }
    }
    if (!QFileInfo::exists(kopie))
        return ohne;
    if (m_k.option == 1) {
        const QString verschluesselt = verschluessele(kopie);
        if (verschluesselt.isEmpty())
            return ohne;
        ++m_kopien;
        return QFileInfo(verschluesselt).fileName();
    }
    ++m_kopien;
    return QFileInfo(kopie).fileName();
}

// Writes each archive file's 130 record and then its 140 records, taken from one select over the
// days of all chosen files. As with the discs, the files must come in rising ID order.
bool ExportAustauschSchreiber::SchreibeArchivdateien()
{
    int anzahl = 0;
    int tage = 0;
    int letzte = -1;
    const AustauschSelect s = GetArchivdateienSQL(m_k);
    Detailfolge tagesfolge;
    if (!tagesfolge.oeffne(m_verbindung,
                           QStringLiteral("Select * from TAGE Where ID_Archivdatei in (%1) Order "
                                          "By ID_Archivdatei, Mandant, Datum")
                               .arg(unterabfrage(s, QStringLiteral("ARCHIVDATEIEN"))),
                           s, QStringLiteral("ID_Archivdatei")))
        return fehler(tagesfolge.fehler());
    // Made once for the whole step and used again for each row.
    ExchangeFieldMap dateiFelder(QStringLiteral("130")), tagFelder(QStringLiteral("140"));
    bool tageGezeigt = false;
    const bool ok = schritt(QStringLiteral("Archivdateien werden exportiert. Bitte warten..."), s,
                            [&](const THvbQuery &q) {
                                const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
                                if (id == letzte)
                                    return true;
                                letzte = id;
                                const QString kopie = schreibeKopie(q);
                                // schreibeKopie() returns a usable name even after an error, so
                                // its result cannot show the failure.
                                if (!m_fehler.isEmpty())
                                    return false;
                                if (!schreibeZeile(dateiFelder.Line(q, kopie)))
                                    return false;
                                ++AnzahlDatensaetze;
                                const bool gut = tagesfolge.fuer(id, [&](const THvbQuery &t) {
                                    if (abbruch())
                                        return true;
                                    // Shown once, at the first day found; a run without days keeps
                                    // the message about the archive files.
                                    if (!tageGezeigt && Status) {
                                        Status(3, Tr("Tage werden exportiert. Bitte warten..."));
                                        tageGezeigt = true;
                                    }
                                    if (!schreibeZeile(tagFelder.Line(t)))
                                        return false;
                                    merke(10, t.FieldByName(QStringLiteral("ID")).AsInteger());
                                    ++AnzahlDatensaetze;
                                    ++tage;
                                    pumpen();
                                    return true;
                                });
                                merke(9, id);
                                ++anzahl;
                                return gut;
                            });
    if (anzahl > 0) {
        zaehlzeile(QStringLiteral("Archivdaten"), anzahl, QStringLiteral("Datensätze"));
        zaehlzeile(QStringLiteral("- Dateien (.ddd)"), m_kopien, QStringLiteral("Dateien"));
        // Every day of each file goes with it, also one the selection did not choose.
        zaehlzeile(QStringLiteral("- Tage der Archivdateien"), tage, QStringLiteral("Datensätze"));
    }
    return ok;
}

// Runs without a status message of its own. Repeated rows of one ID are written once, as in the
// steps before.
bool ExportAustauschSchreiber::SchreibeEditDigitaleDaten()
{
    int anzahl = 0;
    int letzte = -1;
    const bool ok = schritt(QString(), GetEditDigitaleDatenSQL(m_k), [&](const THvbQuery &zeile) {
        const int id = zeile.FieldByName(QStringLiteral("ID")).AsInteger();
        if (id == letzte)
            return true;
        letzte = id;
        if (!schreibe(ExchangeFields(QStringLiteral("150"), zeile)))
            return false;
        merke(12, id);
        ++AnzahlDatensaetze;
        ++anzahl;
        return true;
    });
    if (anzahl > 0)
        zaehlzeile(QStringLiteral("Manuell geänderte Digitale Daten"), anzahl,
                   QStringLiteral("Datensätze"));
    return ok;
}

// The chain stops at the first step that fails. Drivers and vehicles stand before the discs so
// that messages about disc records can name them.
bool ExportAustauschSchreiber::ExportiereSchaublaetter()
{
    return SchreibeKopfsatz() && SchreibeMandanten() && SchreibeFahrer() && SchreibeFahrzeuge() &&
           SchreibeSchaublaetter();
}

// Contains the whole disc export, header included. Calling both functions on one writer would
// write the master data and discs twice.
bool ExportAustauschSchreiber::ExportiereDigitaleDaten()
{
    return ExportiereSchaublaetter() && SchreibeSonstigeZeiten() && SchreibeArchivdateien() &&
           SchreibeEditDigitaleDaten();
}

} // namespace DrovanaExp

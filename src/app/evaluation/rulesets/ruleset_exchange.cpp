/*
 * Imports and exports rule sets and texts between the database and XML exchange files. An import
 * works on a copy in a work folder, decrypted when the name begins with "_", and parses the whole
 * file into records before it opens a transaction, so a malformed file changes no row. Each record
 * is then merged: its row is read by key, the values given in the file are laid over it, and it is
 * updated or inserted. An export creates the file anew, declares its fields before appending
 * records, and saves, closes and optionally encrypts it. Errors come back as numbered messages
 * inside the result.
 */
#include "ruleset_exchange.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_Texte.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "upAES.h"
#include "upxmltable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <initializer_list>
#include <map>

namespace {

// Serves both as the table name inside the exchange file and as its base name, so the rule-set
// export writes "DROVANA_02044.xml", or "_DROVANA_02044.xml" when encrypted.
const QString RuleSetTable = QStringLiteral("DROVANA_02044");
const QString TextTable = QStringLiteral("DROVANA_02033");
// More records than any installation holds: a file beyond it is no exchange file.
constexpr int MaxRecords = 200000;

// Takes UTF-8 because some labels passed in, such as "Verstöße", contain non-ASCII letters.
QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

TAZKMeldung Meldung341()
{
    return {341, MessageText(341), QStringLiteral("Verzeichnis")};
}
TAZKMeldung Meldung342()
{
    return {342, MessageText(342), QStringLiteral("Datei")};
}
// The text is inserted into message 343. ImportTexts also tests for this number to decide whether
// the error goes into the log.
TAZKMeldung Meldung343(const QString &text)
{
    return {343, MessageText(343, {text}), QString()};
}
TAZKMeldung Meldung344()
{
    return {344, MessageText(344), QString()};
}

/** Reads one field of a record; false with the reader's text when it is missing or bad. */
class FieldReader
{
public:
    // Keeps only the pointer, so the table that owns the record must outlive the reader. A new
    // reader is made per record, which also starts with an empty error.
    explicit FieldReader(THXMLTableRecordClass *record) : m_record(record) {}

    // Lets a caller ask for an optional field first. Reading a missing field directly would set
    // the error and get the whole file refused.
    bool Has(const QString &name) const { return m_record->IndexOf(name) >= 0; }
    QString Text(const QString &name)
    {
        THXMLTableFieldValueClass *v = Field(name);
        return v ? v->GetAsString() : QString();
    }
    // Returns -1 for a missing field, the same value that later means "not given". The two cases
    // differ only through Error(), so callers must check it before they use the values.
    int Integer(const QString &name)
    {
        THXMLTableFieldValueClass *v = Field(name);
        if (!v)
            return -1;
        bool ok = false;
        const int value = v->GetAsInteger(&ok);
        if (!ok && m_error.isEmpty())
            m_error = QStringLiteral("Feld \"%1\" ist keine Zahl").arg(name);
        return value;
    }
    // Infinity and NaN count as bad numbers just like unreadable text. They come back as -1, so no
    // non-finite limit can reach a record.
    double Float(const QString &name)
    {
        THXMLTableFieldValueClass *v = Field(name);
        if (!v)
            return -1;
        bool ok = false;
        const double value = v->GetAsFloat(&ok);
        if ((!ok || !std::isfinite(value)) && m_error.isEmpty())
            m_error = QStringLiteral("Feld \"%1\" ist keine Zahl").arg(name);
        return std::isfinite(value) ? value : -1;
    }
    // Holds the first error only, since later ones never overwrite it. A caller can therefore read
    // many fields in a row and check once at the end, and the message still names the field that
    // failed first.
    const QString &Error() const { return m_error; }

private:
    // The reader's own error text wins; the "not found" text is used only when the lookup fails
    // without giving one.
    THXMLTableFieldValueClass *Field(const QString &name)
    {
        QString error;
        THXMLTableFieldValueClass *v = m_record->FieldByName(name, &error);
        if (!v && m_error.isEmpty())
            m_error = error.isEmpty() ? QStringLiteral("Field \"%1\" not found").arg(name) : error;
        return v;
    }
    THXMLTableRecordClass *m_record;
    QString m_error;
};

// Shared entry check of both file readers. The caller owns the table and must keep it alive while
// it walks the records.
bool OpenTable(THXMLTableClass &table, const QString &datei, TAZKMeldung &fehler)
{
    // Checked before opening because Open also accepts a path without a file: StartExport relies
    // on that right after removing the old one.
    if (!QFileInfo(datei).isFile()) {
        fehler = Meldung342();
        return false;
    }
    // Only the last suffix is dropped, so "DROVANA_02044.xml" gives the table name
    // "DROVANA_02044".
    table.SetTableName(QFileInfo(datei).completeBaseName());
    if (!table.Open(datei)) {
        fehler = Meldung344();
        return false;
    }
    const int count = table.Records().Count();
    // An empty table is an error, not an import of nothing. For a rule-set import of scope 2 this
    // stops the run before the stored rule sets are deleted.
    if (count == 0 || count > MaxRecords) {
        fehler = Meldung344();
        return false;
    }
    return true;
}

/** The working copy of an import file; the decrypted one for a name beginning with "_". */
class WorkingCopy
{
public:
    // Ends with m_file naming the file to read: the decrypted file, else the copy, else the
    // original. If copying fails, the original is used without an error; only a failed decryption
    // sets Failed().
    WorkingCopy(const QString &datei, const QString &ordner)
    {
        m_file = datei;
        if (ordner.isEmpty() || !QDir().mkpath(ordner))
            return; // no work folder: the file is read where it lies
        const QFileInfo info(datei);
        const QString copy = QDir(ordner).filePath(info.fileName());
        // When the file already lies in the work folder, source and copy are the same path.
        // Removing the "old copy" would then delete the import file itself, so copying is skipped
        // and m_copy stays empty.
        if (QFileInfo(copy).absoluteFilePath() != info.absoluteFilePath()) {
            QFile::remove(copy);
            if (CopyFileBuffered(datei, copy, 1024, true)) {
                m_copy = copy;
                m_file = copy;
            }
        }
        // Dropping the first character gives the plain name: "_DROVANA_02044.xml" is decrypted
        // into "DROVANA_02044.xml" in the work folder. Both AES helpers take the target first and
        // the source second.
        if (info.fileName().startsWith(QLatin1Char('_'))) {
            const QString plain = QDir(ordner).filePath(info.fileName().mid(1));
            QFile::remove(plain);
            if (DecryptFileAES(plain, m_file)) {
                m_plain = plain;
                m_file = plain;
            } else {
                m_failed = true;
            }
        }
    }
    // Removes only paths recorded after a successful copy or decryption. An import file read in
    // place was never recorded and therefore stays. The object must live until the file has been
    // read.
    ~WorkingCopy()
    {
        if (!m_copy.isEmpty())
            QFile::remove(m_copy);
        if (!m_plain.isEmpty())
            QFile::remove(m_plain);
    }
    QString File() const { return m_file; }
    bool Failed() const { return m_failed; }

private:
    QString m_file, m_copy, m_plain;
    bool m_failed = false;
};

// Tests the folder before the file, so a wrong path reports the directory field (341) and only a
// wrong name in an existing folder reports the file field (342).
bool CheckImportFile(const QString &datei, TAZKMeldung &fehler)
{
    if (!QFileInfo(datei).absoluteDir().exists()) {
        fehler = Meldung341();
        return false;
    }
    if (!QFileInfo(datei).isFile()) {
        fehler = Meldung342();
        return false;
    }
    return true;
}

// Writes "_<name>" beside the plain file and then removes the plain one. `datei` is changed only
// on success, so the caller's result names the encrypted file only when it exists.
bool Encrypt(const QString &ordner, const QString &name, QString &datei)
{
    const QString plain = QDir(ordner).filePath(name);
    const QString target = QStringLiteral("%1/_%2").arg(QDir(ordner).absolutePath(), name);
    if (!EncryptFileAES(target, plain))
        return false;
    QFile::remove(plain);
    datei = target;
    return true;
}

/** Opens the exchange file "<tabelle>.xml" in `ordner` anew; false with the error in `e`. */
bool StartExport(THXMLTableClass &table, const QString &ordner, const QString &tabelle,
                 QString &name, QString &datei, TAZKExportErgebnis &e)
{
    // The export folder must exist already; unlike the work folder of an import, it is not created
    // here.
    if (ordner.isEmpty() || !QDir(ordner).exists()) {
        e.Fehler.append(Meldung341());
        return false;
    }
    name = tabelle + QStringLiteral(".xml");
    datei = QDir(ordner).filePath(name);
    // Removing the old file and then clearing records and field definitions makes sure nothing of
    // an earlier export survives. The caller has to declare its fields again before it appends a
    // record.
    QFile::remove(datei);
    table.SetTableName(tabelle);
    if (!table.Open(datei)) {
        e.Fehler.append({125, MessageText(125), QString()});
        return false;
    }
    table.Records().Clear();
    table.FieldDefs().Clear();
    return true;
}

/** Saves and closes the exchange file, encrypted when asked; the result of the export. */
TAZKExportErgebnis FinishExport(THXMLTableClass &table, const QString &ordner, const QString &name,
                                const QString &datei, bool verschluesseln, TAZKExportErgebnis e)
{
    // Save comes before Close, and encryption after both, because it reads the finished file from
    // disk.
    if (!table.Save()) {
        e.Fehler.append({125, MessageText(125), QString()});
        return e;
    }
    table.Close();
    e.Datei = datei;
    if (verschluesseln) {
        // An encrypted file of an earlier export is removed first, so a failed encryption does not
        // leave an outdated one that looks like the new result.
        QFile::remove(QStringLiteral("%1/_%2").arg(QDir(ordner).absolutePath(), name));
        if (!Encrypt(ordner, name, e.Datei)) {
            e.Fehler.append({125, MessageText(125), QString()});
            return e;
        }
    }
    // Set only here, after every step has succeeded. The error returns above leave Ok as the
    // caller passed it in.
    e.Ok = true;
    return e;
}

/** The fields of one new record of an exchange file. */
class RecordWriter
{
    THXMLTableRecordClass *m_record;
    // The looked-up field is used without a null check, so each name written must have been
    // declared with AddFields on the same table.
    auto field(const char *feld) { return m_record->FieldByName(QString::fromLatin1(feld)); }

public:
    // Constructing a writer already appends the record. Create one only for a row that is really
    // exported, after any filter; otherwise an empty record ends up in the file.
    explicit RecordWriter(THXMLTableClass &table) : m_record(table.Records().Append()) {}
    void Text(const char *feld, const QString &wert) { field(feld)->SetAsString(wert); }
    void Zahl(const char *feld, int wert) { field(feld)->SetAsInteger(wert); }
    void Float(const char *feld, double wert) { field(feld)->SetAsFloat(wert); }
};

/** A field of an exchange file. */
struct FieldDef
{
    const char *name;
    TXMLFieldType type;
};

// Must run between StartExport, which clears the definitions, and the first RecordWriter.
void AddFields(THXMLTableClass &table, std::initializer_list<FieldDef> felder)
{
    auto &defs = table.FieldDefs();
    for (const FieldDef &fd : felder)
        defs.AddField(QString::fromLatin1(fd.name), fd.type);
}

/** The fields of the current row of an open query: texts trimmed. */
class QueryRow
{
    THvbQuery &m_query;

public:
    // Holds a reference to the query, not to a row, so one object follows every Next() and even a
    // new statement on the same query. The query must be open and on a row when a value is read.
    explicit QueryRow(THvbQuery &query) : m_query(query) {}
    QString Text(const char *name) const
    {
        return m_query.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
    }
    int Zahl(const char *name) const
    {
        return m_query.FieldByName(QString::fromLatin1(name)).AsInteger();
    }
    double Float(const char *name) const
    {
        return m_query.FieldByName(QString::fromLatin1(name)).AsFloat();
    }
};

/** Counts a record written (1 new, 2 updated) in its column. */
void Zaehle(TAZKImportErgebnis &z, std::size_t spalte, int ergebnis)
{
    // Column 0 counts rule-set heads or violation texts, column 1 positions or parameter texts. A
    // result of 0, meaning skipped or failed, is not counted anywhere.
    if (ergebnis == 1)
        ++z.Neu[spalte];
    else if (ergebnis == 2)
        ++z.Update[spalte];
}

// --- rule-set records --------------------------------------------------------------------------

/** 1 inserted, 2 updated, 0 nothing. */
/**
 * Writes the row as the scope allows: scope 1 changes an existing row, scopes 0 and 2 add a
 * missing one. 2 = changed, 1 = added, 0 = nothing written or the write failed.
 */
int writeByScope(TuAbsFBasis &tabelle, int umfang, bool vorhanden)
{
    // Example: for a row that exists, scope 1 updates it and returns 2, while scopes 0 and 2 leave
    // it alone and return 0. For a missing row it is the reverse: scopes 0 and 2 insert and return
    // 1, scope 1 does nothing.
    if (umfang == 1 && vorhanden) {
        tabelle.UpdateSatz();
        return tabelle.GetFehlercode() == 0 ? 2 : 0;
    }
    if ((umfang == 0 || umfang == 2) && !vorhanden) {
        tabelle.InsertSatz();
        return tabelle.GetFehlercode() == 0 ? 1 : 0;
    }
    return 0;
}

/**
 * Reads the row whose keys `schluessel` sets into a fresh record; without the row the record
 * is fresh again with the keys alone. True when the row was there.
 */
template <typename Table, typename Keys, typename Read>
bool LeseOderNeu(Table &tabelle, const Keys &schluessel, const Read &lesen)
{
    // The order matters: clear the record, set the keys, then read by them. The error code of the
    // read tells whether the row exists. The second InitSatz also wipes the keys, which is why
    // they are set again before the caller fills in values for an insert.
    tabelle.InitSatz();
    schluessel(tabelle.Rec);
    lesen(tabelle);
    const bool vorhanden = tabelle.GetFehlercode() == 0;
    if (!vorhanden) {
        tabelle.InitSatz();
        schluessel(tabelle.Rec);
    }
    return vorhanden;
}

/** A value of the file other than -1 (not given) replaces the field. */
template <typename Wert, typename Feld> void Uebernimm(Wert wert, Feld &feld)
{
    // Because -1 means "not given", an import can never set a field to -1. On an existing row the
    // stored value stays; on a new one the default from InitSatz stays.
    if (wert != -1)
        feld = wert;
}

/** A text of the file other than an empty one (not given) replaces the field. */
void Uebernimm(const QString &wert, QString &feld)
{
    // An import can therefore replace a stored text but never blank it. This non-template overload
    // is preferred for QString arguments, which keeps them away from the comparison with -1.
    if (!wert.isEmpty())
        feld = wert;
}

/** The check kind, the tolerance kind and the active flag of the file, where given. */
template <typename Pruefung, typename Toleranz, typename Aktiv>
void UebernimmPruefung(const TVorschriftSatz &s, Pruefung &pruefung, Toleranz &toleranz,
                       Aktiv &aktiv)
{
    Uebernimm(s.UAPruefung, pruefung);
    Uebernimm(s.UATolTyp, toleranz);
    Uebernimm(s.UAAktiv, aktiv);
}

// The row is found by the rule-set number alone. The head is always written as active, so a scope
// 1 update also reactivates a head that was switched off; UAAktiv of the file applies to the
// position, not to the head.
int ImportiereKopf(THvbConnection *c, const TVorschriftSatz &s, int umfang)
{
    tuUAKopf k(c);
    const bool vorhanden = LeseOderNeu(
        k, [&](TRecUAKopf &rec) { rec.UANr = s.UA; }, [](tuUAKopf &t) { t.LeseKopf(); });
    Uebernimm(s.UABez, k.Rec.Bez);
    Uebernimm(s.UATyp, k.Rec.UATyp);
    k.Rec.KZAktiv = 1;
    return writeByScope(k, umfang, vorhanden);
}

// A position is keyed by rule-set number and parameter number, and its scope test is independent
// of the head. In scope 0, a rule set that already exists keeps its head and positions but still
// receives parameters it lacks.
int ImportierePosition(THvbConnection *c, const TVorschriftSatz &s, int umfang)
{
    tuUAPosition p(c);
    const bool vorhanden = LeseOderNeu(
        p,
        [&](TRecUAPosition &rec) {
            rec.UANr = s.UA;
            rec.ParameterNr = s.KennNr;
        },
        [](tuUAPosition &t) { t.LesePosition(); });
    Uebernimm(s.UAWert, p.Rec.Sollwert);
    Uebernimm(s.UAToleranz, p.Rec.Toleranz);
    UebernimmPruefung(s, p.Rec.TypPruefung, p.Rec.TypToleranz, p.Rec.KZAktiv);
    return writeByScope(p, umfang, vorhanden);
}

// Parameter texts of a rule-set file go to language 0. A kind of -1 (not given) becomes 0 here
// because it is part of the key, where the "not given" marker must not be stored.
int ImportiereParameterText(THvbConnection *c, const TVorschriftSatz &s, int umfang)
{
    tuTexte t(c);
    const bool vorhanden = LeseOderNeu(
        t,
        [&](TRecTexte &rec) {
            rec.Satzart = s.Satzart;
            rec.TextNr = s.KennNr;
            rec.UATyp = s.UATyp == -1 ? 0 : s.UATyp;
            rec.Sprachcode = 0;
        },
        [](tuTexte &tabelle) { tabelle.LeseText(); });
    Uebernimm(s.UABez, t.Rec.Text);
    UebernimmPruefung(s, t.Rec.TYPPruefung, t.Rec.TYPToleranz, t.Rec.KZAktiv);
    return writeByScope(t, umfang, vorhanden);
}

// Values are bound by position: the first value goes to the first name that ParseParamNames
// returns, so the list must follow the order of the placeholders in the statement.
bool Exec(THvbConnection *c, const QString &sql, const QVariantList &werte = {})
{
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(sql);
    const QStringList names = THvbQuery::ParseParamNames(sql);
    for (int i = 0; i < names.size() && i < werte.size(); ++i)
        q.ParamByName(names.at(i)).SetValue(werte.at(i));
    return q.ExecSQL();
}

// Maps each rule-set number to its head's ID. Numbers are trimmed so that the maps taken before
// and after a full replacement can be compared by key.
std::map<QString, int> HeadIDs(THvbConnection *c)
{
    std::map<QString, int> ids;
    THvbQuery q;
    q.SetConnection(c);
    q.SetSQL(QStringLiteral("select ID, UANr from UAKOPF"));
    if (q.Open())
        for (; !q.Eof(); q.Next())
            ids[q.FieldByName(QStringLiteral("UANr")).AsString().trimmed()] =
                q.FieldByName(QStringLiteral("ID")).AsInteger();
    return ids;
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool ReadRuleSetFile(const QString &datei, QList<TVorschriftSatz> &saetze, TAZKMeldung &fehler)
{
    // When the result is false, the list may still hold the records read before the bad one, so
    // callers must not use it.
    saetze.clear();
    THXMLTableClass table;
    if (!OpenTable(table, datei, fehler))
        return false;
    auto &records = table.Records();
    for (int i = 0; i < records.Count(); ++i) {
        FieldReader r(records.Items(i));
        const QString programm = r.Text(QStringLiteral("Programm")).trimmed();
        if (!r.Error().isEmpty()) {
            fehler = Meldung343(r.Error());
            return false;
        }
        // Rule-set files carry program "002", text files "001" or "010". One record with another
        // program refuses the whole file, so a text file chosen by mistake is not imported as rule
        // sets.
        if (programm != QStringLiteral("002")) {
            fehler = Meldung344();
            return false;
        }
        TVorschriftSatz s;
        s.Satzart = r.Integer(QStringLiteral("Satzart"));
        // A Satzart that could not be read may land in this branch too. The error is checked
        // before skipping, since otherwise a damaged record would pass as one of another kind.
        if (s.Satzart != 0 && s.Satzart != 100) {
            if (!r.Error().isEmpty()) {
                fehler = Meldung343(r.Error());
                return false;
            }
            continue; // other record kinds are passed over
        }
        // Trimmed and upper-cased before it becomes a key, so " a1 " and "A1" in a file address
        // the same rule set.
        s.UA = r.Text(QStringLiteral("UA")).trimmed().toUpper();
        s.UABez = r.Text(QStringLiteral("UABez")).trimmed();
        s.UATyp = r.Integer(QStringLiteral("UATyp"));
        s.KennNr = r.Integer(QStringLiteral("KennNr"));
        s.UAPruefung = r.Integer(QStringLiteral("UAPruefung"));
        s.UATolTyp = r.Integer(QStringLiteral("UATolTyp"));
        s.UAAktiv = r.Integer(QStringLiteral("UAAktiv"));
        // Limit and tolerance exist only on positions. The export leaves both fields unset on
        // parameter texts (Satzart 100), so they are not read there.
        if (s.Satzart == 0) {
            s.UAWert = r.Float(QStringLiteral("UAWert"));
            s.UAToleranz = r.Float(QStringLiteral("UAToleranz"));
        }
        if (!r.Error().isEmpty()) {
            fehler = Meldung343(r.Error());
            return false;
        }
        // Keys the tables cannot hold make the file invalid rather than merge rule sets.
        if (s.KennNr < 1 || s.KennNr > 9999 ||
            (s.Satzart == 0 && (s.UA.isEmpty() || s.UA.size() > 4)) || s.UABez.size() > 50) {
            // Reached, for example, by KennNr 0, -1 or 10000, by a position whose UA is empty or
            // "12345", or by a designation of 51 characters. A parameter text may have an empty
            // UA.
            fehler = Meldung344();
            return false;
        }
        saetze.append(s);
    }
    return true;
}

TAZKImportErgebnis ImportRuleSets(THvbConnection *connection, const QString &datei, int umfang,
                                  const QString &arbeitsordner)
{
    // Two results are kept apart: `e` carries errors and is returned on every failure, `z` carries
    // the counts and is returned only after the commit. A failed import thus never reports records
    // as imported.
    TAZKImportErgebnis e;
    TAZKMeldung fehler;
    if (!CheckImportFile(datei, fehler)) {
        e.Fehler.append(fehler);
        return e;
    }
    // Lives until the function returns and then removes its files. Everything is read into
    // `saetze` first, so the transaction below no longer depends on the file.
    const WorkingCopy arbeit(datei, arbeitsordner);
    QList<TVorschriftSatz> saetze;
    if (arbeit.Failed()) {
        e.Fehler.append(Meldung344());
        return e;
    }
    if (!ReadRuleSetFile(arbeit.File(), saetze, fehler)) {
        e.Fehler.append(fehler);
        return e;
    }

    TransactionGuard guard(connection);
    if (guard.beginFailed()) {
        e.Fehler.append({125, MessageText(125) + QLatin1Char(' ') + guard.errorText(), QString()});
        return e;
    }
    std::map<QString, int> alteKoepfe;
    // Scope 2 replaces everything. The IDs by number have to be fetched before the delete, because
    // afterwards nothing links the names in UAKOPFBEZ to a rule-set number.
    if (umfang == 2) {
        // The record counters stay, so that names per language keep pointing at their heads.
        alteKoepfe = HeadIDs(connection);
        if (!Exec(connection, QStringLiteral("Delete from UAKOPF")) ||
            !Exec(connection, QStringLiteral("Delete from UAPOSITION")) ||
            !Exec(connection, QStringLiteral("Delete from TEXTE Where Satzart=100"))) {
            guard.rollback();
            e.Fehler.append({125, MessageText(125), QString()});
            return e;
        }
    }
    TAZKImportErgebnis z;
    QString letzterKopf;
    bool ersterKopf = true;
    // With scope 2 the tables were just emptied, so the first record of a key is inserted and a
    // repeated key is skipped: the first one wins. With scope 1 each repetition updates the row
    // again, so the last given value wins.
    for (const TVorschriftSatz &s : saetze) {
        if (s.Satzart == 0) {
            // Each position repeats the head's data, so the head is written only when the number
            // changes. Records in the order A, A, B write two heads; A, B, A handles A twice, and
            // in scope 1 counts two updates for it.
            if (ersterKopf || s.UA != letzterKopf) {
                Zaehle(z, 0, ImportiereKopf(connection, s, umfang));
                letzterKopf = s.UA;
                ersterKopf = false;
            }
            Zaehle(z, 1, ImportierePosition(connection, s, umfang));
        } else {
            Zaehle(z, 1, ImportiereParameterText(connection, s, umfang));
        }
    }
    if (umfang == 2) {
        // Names per language follow their rule set to its new head; those of rule sets that
        // are gone are removed.
        const std::map<QString, int> neueKoepfe = HeadIDs(connection);
        // Example: A had ID 1 and B had 2; after the import B has 1 and A has 2. Moving A's names
        // straight to 2 would mix them with B's, which would then move to 1 together. Instead A's
        // go to -2 and B's to -1, and the closing update flips the sign. The deletion for a
        // vanished rule set looks for the positive old ID and so cannot hit names already moved.
        for (const auto &[nr, alt] : alteKoepfe) {
            const auto it = neueKoepfe.find(nr);
            const bool ok =
                it == neueKoepfe.end()
                    ? Exec(connection,
                           QStringLiteral("Delete from UAKOPFBEZ where ID_UAKopf = :Alt"), {alt})
                    : Exec(connection,
                           QStringLiteral(
                               "Update UAKOPFBEZ set ID_UAKopf = :Neu where ID_UAKopf = :Alt"),
                           {-it->second, alt});
            if (!ok) {
                guard.rollback();
                e.Fehler.append({125, MessageText(125), QString()});
                return e;
            }
        }
        // Negative keys above keep a new head's ID apart from an old one of the same value.
        if (!Exec(connection,
                  QStringLiteral(
                      "Update UAKOPFBEZ set ID_UAKopf = -ID_UAKopf where ID_UAKopf < 0"))) {
            guard.rollback();
            e.Fehler.append({125, MessageText(125), QString()});
            return e;
        }
    }
    // Rows, deletions and moved names become permanent together. If the commit fails, `e` is
    // returned, without the counts gathered in `z`.
    if (!guard.commit()) {
        e.Fehler.append({125, MessageText(125) + QLatin1Char(' ') + guard.errorText(), QString()});
        return e;
    }
    z.Importiert = true;
    return z;
}

TAZKExportErgebnis ExportRuleSets(THvbConnection *connection, const QString &ordner,
                                  const QStringList &auswahl, bool verschluesseln)
{
    TAZKExportErgebnis e;
    QString name, datei;
    THXMLTableClass table;
    // On failure the error is already in `e`. From here on `name` and `datei` are set and the
    // table is open and empty.
    if (!StartExport(table, ordner, RuleSetTable, name, datei, e))
        return e;
    AddFields(table, {{"Programm", TXMLFieldType::STRING},
                      {"Satzart", TXMLFieldType::INTEGER},
                      {"UA", TXMLFieldType::STRING},
                      {"UABez", TXMLFieldType::STRING},
                      {"UATyp", TXMLFieldType::INTEGER},
                      {"Bereich", TXMLFieldType::INTEGER},
                      {"KennNr", TXMLFieldType::INTEGER},
                      {"UAWert", TXMLFieldType::FLOAT},
                      {"UAToleranz", TXMLFieldType::FLOAT},
                      {"UAPruefung", TXMLFieldType::INTEGER},
                      {"UATolTyp", TXMLFieldType::INTEGER},
                      {"UAAktiv", TXMLFieldType::INTEGER}});

    // The join yields one row per stored position, so a rule set without positions does not appear
    // in the file. The sorting by number is needed for the counting below.
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral(
        "select UAKOPF.UANr, UAKOPF.Bez, UAKOPF.UATyp, UAPOSITION.ParameterNr, "
        "UAPOSITION.Sollwert, UAPOSITION.Toleranz, UAPOSITION.TypPruefung, "
        "UAPOSITION.TypToleranz, UAPOSITION.KZAktiv PosAktiv from UAKOPF, UAPOSITION where "
        "UAKOPF.UANr = UAPOSITION.UANr order by UAKOPF.UANr, UAPOSITION.ParameterNr"));
    if (!q.Open()) {
        e.Fehler.append({125, MessageText(125) + QLatin1Char(' ') + q.LastErrorText(), QString()});
        return e;
    }
    const QueryRow row(q);
    QString letzte;
    for (; !q.Eof(); q.Next()) {
        // The trimmed number is compared exactly, including case, with the selection. An empty
        // selection exports every rule set.
        const QString nr = row.Text("UANr");
        if (!auswahl.isEmpty() && !auswahl.contains(nr))
            continue;
        RecordWriter r(table);
        r.Text("Programm", QStringLiteral("002"));
        r.Zahl("Satzart", 0);
        r.Text("UA", nr);
        r.Text("UABez", row.Text("Bez"));
        r.Zahl("UATyp", row.Zahl("UATyp"));
        r.Zahl("Bereich", 0);
        r.Zahl("KennNr", row.Zahl("ParameterNr"));
        r.Float("UAWert", row.Float("Sollwert"));
        r.Float("UAToleranz", row.Float("Toleranz"));
        r.Zahl("UAPruefung", row.Zahl("TypPruefung"));
        r.Zahl("UATolTyp", row.Zahl("TypToleranz"));
        r.Zahl("UAAktiv", row.Zahl("PosAktiv"));
        // Counts changes of the number, which equals the number of rule sets only because the rows
        // are sorted by it: A, A, B gives 2.
        if (nr != letzte)
            ++e.Vorschriften;
        letzte = nr;
        // Counts positions only. The parameter texts appended further down change neither this
        // counter nor the total.
        ++e.Parameter;
        ++e.Gesamt;
    }
    q.Close();
    // The parameter texts of language 0 are added whatever rule sets were selected. They are
    // written with UATyp 0, the same kind and language under which ImportiereParameterText looks
    // them up again.
    q.SetSQL(QStringLiteral("Select * from TEXTE Where Satzart = 100 and Sprachcode = :Sprachcode "
                            "order by TextNr"));
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(0);
    if (q.Open()) {
        for (; !q.Eof(); q.Next()) {
            RecordWriter r(table);
            r.Text("Programm", QStringLiteral("002"));
            r.Zahl("Satzart", 100);
            r.Text("UA", QString());
            r.Text("UABez", row.Text("Text"));
            r.Zahl("UATyp", 0);
            r.Zahl("Bereich", 0);
            r.Zahl("KennNr", row.Zahl("TextNr"));
            r.Zahl("UAPruefung", row.Zahl("TYPPruefung"));
            r.Zahl("UATolTyp", row.Zahl("TYPToleranz"));
            r.Zahl("UAAktiv", row.Zahl("KZAktiv"));
        }
    }
    return FinishExport(table, ordner, name, datei, verschluesseln, e);
}

// --- texts ------------------------------------------------------------------------------------

bool ReadTextFile(const QString &datei, QList<TTextSatz> &saetze, TAZKMeldung &fehler)
{
    // As with the rule-set reader, a false result may leave a partly filled list behind that must
    // not be used.
    saetze.clear();
    THXMLTableClass table;
    if (!OpenTable(table, datei, fehler))
        return false;
    auto &records = table.Records();
    for (int i = 0; i < records.Count(); ++i) {
        FieldReader r(records.Items(i));
        TTextSatz s;
        s.Programm = r.Text(QStringLiteral("Programm")).trimmed();
        if (!r.Error().isEmpty()) {
            fehler = Meldung343(r.Error());
            return false;
        }
        // Two forms of text file are accepted; "010" has three more fields, which are read further
        // down. Any other program refuses the whole file.
        if (s.Programm != QStringLiteral("001") && s.Programm != QStringLiteral("010")) {
            fehler = Meldung344();
            return false;
        }
        s.SA = r.Integer(QStringLiteral("SA"));
        s.UATyp = r.Integer(QStringLiteral("UATyp"));
        // Files without a language field are valid; the record then keeps its default. The field
        // is asked for first because a direct read would record an error.
        if (r.Has(QStringLiteral("Sprachcode")))
            s.Sprachcode = r.Integer(QStringLiteral("Sprachcode"));
        s.KennNr = r.Integer(QStringLiteral("KennNr"));
        s.Text = r.Text(QStringLiteral("Text")).trimmed();
        s.Bez = r.Text(QStringLiteral("Bez")).trimmed();
        s.StatistikKz = r.Integer(QStringLiteral("StatistikKz"));
        s.BussgeldKz = r.Integer(QStringLiteral("BussgeldKz"));
        s.VerstossKz = r.Integer(QStringLiteral("VerstossKz"));
        s.Rechtsnorm = r.Text(QStringLiteral("Rechtsnorm")).trimmed();
        s.Baustein = r.Text(QStringLiteral("Baustein")).trimmed();
        s.EUCode = r.Text(QStringLiteral("EUCode")).trimmed();
        s.LaenderCode = r.Text(QStringLiteral("LaenderCode")).trimmed();
        s.Artikel = r.Text(QStringLiteral("Artikel")).trimmed();
        // These fields are read only for "010". ImportiereText tests the same program before it
        // applies them, so the two conditions have to be changed together.
        if (s.Programm == QStringLiteral("010")) {
            s.KZTyp = r.Integer(QStringLiteral("KZTyp"));
            s.TypToleranz = r.Integer(QStringLiteral("TypToleranz"));
            s.TypPruefung = r.Integer(QStringLiteral("TypPruefung"));
        }
        if (!r.Error().isEmpty()) {
            fehler = Meldung343(r.Error());
            return false;
        }
        // The number range is checked only for kinds 10 and 100, the ones ImportTexts can store.
        // Records of other kinds stay in the list and are passed over there.
        if ((s.SA == 10 || s.SA == 100) && (s.KennNr < 1 || s.KennNr > 9999)) {
            fehler = Meldung344();
            return false;
        }
        saetze.append(s);
    }
    return true;
}

namespace {

/** One text record into Texte: 1 inserted, 2 updated, 0 nothing. */
int ImportiereText(THvbConnection *c, const TTextSatz &s, int sprachcode)
{
    // Unlike the rule-set import there is no scope: an existing row is updated and a missing one
    // inserted. Fields the file does not give keep their stored value.
    tuTexte t(c);
    const bool vorhanden = LeseOderNeu(
        t,
        [&](TRecTexte &rec) {
            rec.Satzart = s.SA;
            rec.TextNr = s.KennNr;
            rec.UATyp = s.UATyp;
            // The language in the record wins over the one chosen for the import; the chosen one
            // applies only to records with -1. A file exported in language 2 therefore returns to
            // language 2 whatever is selected.
            rec.Sprachcode = s.Sprachcode == -1 ? sprachcode : s.Sprachcode;
        },
        [](tuTexte &tabelle) { tabelle.LeseText(); });
    Uebernimm(s.Text, t.Rec.Text);
    Uebernimm(s.Bez, t.Rec.Text2);
    Uebernimm(s.StatistikKz, t.Rec.KZStatistik);
    Uebernimm(s.BussgeldKz, t.Rec.KZBussgeld);
    Uebernimm(s.VerstossKz, t.Rec.KZVerstoss);
    Uebernimm(s.Rechtsnorm, t.Rec.Rechtsnorm);
    Uebernimm(s.Baustein, t.Rec.Baustein);
    Uebernimm(s.EUCode, t.Rec.EUCode);
    Uebernimm(s.LaenderCode, t.Rec.LaenderCode);
    Uebernimm(s.Artikel, t.Rec.Artikel);
    if (s.Programm == QStringLiteral("010")) {
        Uebernimm(s.KZTyp, t.Rec.KZTyp);
        Uebernimm(s.TypToleranz, t.Rec.TYPToleranz);
        Uebernimm(s.TypPruefung, t.Rec.TYPPruefung);
    }
    // The branch depends on the earlier read by kind, number, rule-set kind and language. The
    // error code checked next is that of the write, and a failed write gives 0, so it is not
    // counted.
    if (vorhanden)
        t.UpdateSatz();
    else
        t.InsertSatz();
    if (t.GetFehlercode() != 0)
        return 0;
    return vorhanden ? 2 : 1;
}

} // namespace

TAZKImportErgebnis ImportTexts(THvbConnection *connection, const QString &datei, bool verstosstexte,
                               bool parametertexte, int sprachcode, const QString &arbeitsordner)
{
    TAZKImportErgebnis e;
    TAZKMeldung fehler;
    if (!CheckImportFile(datei, fehler)) {
        e.Fehler.append(fehler);
        return e;
    }
    // Checked after the path but before any file is copied or decrypted. The message carries the
    // name of the control that takes the focus.
    if (!verstosstexte && !parametertexte) {
        e.Fehler.append({345, MessageText(345), QStringLiteral("Verstoßtexte")});
        return e;
    }
    const WorkingCopy arbeit(datei, arbeitsordner);
    if (arbeit.Failed()) {
        e.Fehler.append(Meldung344());
        return e;
    }
    QList<TTextSatz> saetze;
    if (!ReadTextFile(arbeit.File(), saetze, fehler)) {
        e.Fehler.append(fehler);
        // Only a field error (343) is also written to the log, since its text names the field
        // concerned.
        if (fehler.Nummer == 343)
            e.Logbuch.append(fehler.Text);
        return e;
    }
    TransactionGuard guard(connection);
    if (guard.beginFailed()) {
        e.Fehler.append({125, MessageText(125), QString()});
        return e;
    }
    TAZKImportErgebnis z;
    for (const TTextSatz &s : saetze) {
        // Stays -1 for records that are not wanted: other kinds, kinds not ticked, and violation
        // texts without a positive UATyp. The value doubles as the counter column, hence the test
        // before it is converted to an unsigned index.
        int spalte = -1;
        if (s.SA == 10 && verstosstexte && s.UATyp > 0)
            spalte = 0;
        else if (s.SA == 100 && parametertexte)
            spalte = 1;
        if (spalte < 0)
            continue;
        Zaehle(z, std::size_t(spalte), ImportiereText(connection, s, sprachcode));
    }
    if (!guard.commit()) {
        e.Fehler.append({125, MessageText(125), QString()});
        return e;
    }
    z.Importiert = true;
    z.Logbuch.append(Tr("Texte importiert"));
    // Adds three log lines for one column: the label, the new and the updated records. It is
    // called only for kinds that were selected, so an unselected kind is not listed with zeros.
    const auto lines = [&](const char *label, int spalte) {
        z.Logbuch.append(QStringLiteral("- %1").arg(Tr(label)));
        z.Logbuch.append(
            QStringLiteral("  => %1: %2").arg(Tr("Neu")).arg(z.Neu[std::size_t(spalte)]));
        z.Logbuch.append(
            QStringLiteral("  => %1: %2").arg(Tr("Update")).arg(z.Update[std::size_t(spalte)]));
    };
    if (verstosstexte)
        lines("Verstöße", 0);
    if (parametertexte)
        lines("Parameter", 1);
    return z;
}

TAZKExportErgebnis ExportTexts(THvbConnection *connection, const QString &ordner, int sprachcode,
                               bool verschluesseln)
{
    TAZKExportErgebnis e;
    QString name, datei;
    THXMLTableClass table;
    if (!StartExport(table, ordner, TextTable, name, datei, e))
        return e;
    // The declared names must match those written below. DruckKZ and Wertigkeit are exported as
    // well, though ReadTextFile does not read them.
    AddFields(table,
              {{"Programm", TXMLFieldType::STRING},     {"SA", TXMLFieldType::INTEGER},
               {"UATyp", TXMLFieldType::INTEGER},       {"Sprachcode", TXMLFieldType::INTEGER},
               {"KennNr", TXMLFieldType::INTEGER},      {"Text", TXMLFieldType::STRING},
               {"BussgeldKZ", TXMLFieldType::INTEGER},  {"StatistikKZ", TXMLFieldType::INTEGER},
               {"VerstossKZ", TXMLFieldType::INTEGER},  {"DruckKZ", TXMLFieldType::INTEGER},
               {"Wertigkeit", TXMLFieldType::INTEGER},  {"Bez", TXMLFieldType::STRING},
               {"Rechtsnorm", TXMLFieldType::STRING},   {"EUCode", TXMLFieldType::STRING},
               {"LaenderCode", TXMLFieldType::STRING},  {"Artikel", TXMLFieldType::STRING},
               {"Baustein", TXMLFieldType::STRING},     {"KZTyp", TXMLFieldType::INTEGER},
               {"TypToleranz", TXMLFieldType::INTEGER}, {"TypPruefung", TXMLFieldType::INTEGER}});

    THvbQuery q;
    q.SetConnection(connection);
    // Exports every text kind of the one language, not only 10 and 100.
    q.SetSQL(QStringLiteral("Select * from TEXTE Where Sprachcode = :Sprachcode Order By Satzart, "
                            "UATyp, TextNr "));
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprachcode);
    if (!q.Open()) {
        e.Fehler.append({125, MessageText(125), QString()});
        return e;
    }
    const QueryRow row(q);
    for (; !q.Eof(); q.Next()) {
        RecordWriter r(table);
        // Always the fuller form, so KZTyp, TypToleranz and TypPruefung are taken over when the
        // file is imported again.
        r.Text("Programm", QStringLiteral("010"));
        r.Zahl("SA", row.Zahl("Satzart"));
        r.Zahl("UATyp", row.Zahl("UATyp"));
        r.Zahl("Sprachcode", row.Zahl("Sprachcode"));
        r.Zahl("KennNr", row.Zahl("TextNr"));
        r.Text("Text", row.Text("Text"));
        r.Zahl("BussgeldKZ", row.Zahl("KZBussgeld"));
        r.Zahl("StatistikKZ", row.Zahl("KZStatistik"));
        r.Zahl("VerstossKZ", row.Zahl("KZVerstoss"));
        r.Zahl("DruckKZ", 1);
        r.Zahl("Wertigkeit", row.Zahl("Wertigkeit"));
        r.Text("Bez", row.Text("Text2"));
        r.Text("Rechtsnorm", row.Text("Rechtsnorm"));
        r.Text("EUCode", row.Text("EUCode"));
        r.Text("LaenderCode", row.Text("LaenderCode"));
        r.Text("Artikel", row.Text("Artikel"));
        r.Text("Baustein", row.Text("Baustein"));
        r.Zahl("KZTyp", row.Zahl("KZTyp"));
        r.Zahl("TypToleranz", row.Zahl("TYPToleranz"));
        r.Zahl("TypPruefung", row.Zahl("TYPPruefung"));
        const int sa = row.Zahl("Satzart");
        // Kinds other than 10 and 100 count only in the total, so Gesamt can exceed the sum of the
        // other two: rows of kinds 10, 100 and 20 give 1, 1 and 3.
        if (sa == 10)
            ++e.Vorschriften;
        else if (sa == 100)
            ++e.Parameter;
        ++e.Gesamt;
    }
    return FinishExport(table, ordner, name, datei, verschluesseln, e);
}

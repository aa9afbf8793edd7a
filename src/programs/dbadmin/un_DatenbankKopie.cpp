#include "un_DatenbankKopie.h"

#include "HvbMain.h"
#include "db_bulkload.h"
#include "fo_DM_tables.h"
#include "sql_dialect_setup.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

/**
 * The text of a failed row's field in the protocol (which also goes into the log file): a
 * password column (BENUTZER.Passwort, MANDANT.FTPPasswort, WebPasswort, ...) is never written,
 * only masked, whatever its value.
 */
QString FeldText(const QString &feld, const QVariant &wert)
{
    for (const char *geheim : {"passwort", "kennwort", "password"})
        if (feld.contains(QLatin1String(geheim), Qt::CaseInsensitive))
            return wert.toString().isEmpty() ? QString() : QStringLiteral("********");
    return wert.toString();
}

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

/** The large column that is left out of a table's read and copied after its row. */
QString GrosseSpalte(const QString &tabelle)
{
    if (tabelle.compare(QLatin1String("SBKOPF"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Bild");
    if (tabelle.compare(QLatin1String("GEODATEN"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Data");
    return QString();
}

/** The columns that the schema's creation statement declares of a type, upper case. */
QSet<QString> SpaltenVomTyp(const TRecTabellen &schema, const QRegularExpression &typ)
{
    QSet<QString> spalten;
    for (auto m = typ.globalMatch(schema.CreateSQL); m.hasNext();)
        spalten.insert(m.next().captured(1).toUpper());
    return spalten;
}

QSet<QString> BlobSpalten(const TRecTabellen &schema)
{
    static const QRegularExpression blob(QStringLiteral("(\\w+)\\s+BLOB\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return SpaltenVomTyp(schema, blob);
}

QSet<QString> ZeitstempelSpalten(const TRecTabellen &schema)
{
    static const QRegularExpression stempel(QStringLiteral("(\\w+)\\s+TIMESTAMP\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return SpaltenVomTyp(schema, stempel);
}

/**
 * A time stamp as the embedded file keeps it ("yyyy-MM-ddTHH:mm:ss[.zzz]", the wall-clock time)
 * as a date-time of exactly that wall-clock time, so that a server's driver takes its date and
 * time as they stand: read as local time, a time that the change to summer time skips would be
 * moved by an hour, and each reading would look up the local zone. Any other value unchanged.
 */
QVariant AlsZeitstempel(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString s = v.toString();
    const qsizetype n = s.size();
    if ((n != 19 && n != 23) || s[4] != u'-' || s[7] != u'-' || (s[10] != u'T' && s[10] != u' ') ||
        s[13] != u':' || s[16] != u':' || (n == 23 && s[19] != u'.'))
        return v;
    const auto zahl = [&s](int von, int stellen, bool &ok) {
        int wert = 0;
        for (int i = von; i < von + stellen; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                ok = false;
            wert = wert * 10 + int(c - u'0');
        }
        return wert;
    };
    bool ok = true;
    const QDate datum(zahl(0, 4, ok), zahl(5, 2, ok), zahl(8, 2, ok));
    const QTime zeit(zahl(11, 2, ok), zahl(14, 2, ok), zahl(17, 2, ok),
                     n == 23 ? zahl(20, 3, ok) : 0);
    if (!ok || !datum.isValid() || !zeit.isValid())
        return v;
    return QDateTime(datum, zeit, Qt::UTC);
}

/**
 * The value as it is bound: an empty blob stays empty (a null byte array would be bound as
 * NULL); a text that the engine gave as bytes (MariaDB does for binary collations) is bound as
 * text again, so that a target that types its values (SQLite) stores a text; everything else
 * unchanged.
 */
QVariant Wert(const QVariant &v, bool blob)
{
    if (v.isNull() || v.metaType().id() != QMetaType::QByteArray)
        return v;
    if (!blob)
        return QVariant(QString::fromUtf8(v.toByteArray()));
    if (v.toByteArray().isNull())
        return QVariant(QByteArray("", 0));
    return v;
}

bool Ausfuehren(THvbConnection *verbindung, const QString &sql, QString &fehler)
{
    THvbQuery q;
    q.SetConnection(verbindung);
    q.SetSQL(sql);
    if (q.ExecSQL())
        return true;
    fehler = q.LastErrorText();
    return false;
}

} // namespace

DatabaseCopy::DatabaseCopy(THvbConnection *quelle, THvbConnection *ziel)
    : m_quelle(quelle), m_ziel(ziel)
{
}

bool DatabaseCopy::IstSchemaTabelle(const QString &tabelle)
{
    return findTable(tabelle) != nullptr;
}

std::int64_t DatabaseCopy::ZaehleDatensaetze(THvbConnection *verbindung, const QStringList &namen)
{
    std::int64_t summe = 0;
    THvbQuery q;
    q.SetConnection(verbindung);
    for (const QString &name : namen) {
        if (!IstSchemaTabelle(name))
            continue;
        q.Close();
        q.SetSQL(QStringLiteral("Select count(*) Anzahl from %1").arg(name));
        if (q.Open())
            summe += q.FieldByName(QStringLiteral("Anzahl")).Value().toLongLong();
    }
    q.Close();
    return summe;
}

QString DatabaseCopy::Schaetzung(double sekunden, std::int64_t kopiert, std::int64_t gesamt)
{
    const std::int64_t s =
        kopiert > 0 ? std::int64_t(std::llround(sekunden / double(kopiert) * double(gesamt))) : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void DatabaseCopy::status(const QString &text)
{
    if (OnStatus)
        OnStatus(text);
}

void DatabaseCopy::Zeile(const QString &text)
{
    m_protokoll << text;
    if (OnProtokoll)
        OnProtokoll(text);
}

bool DatabaseCopy::SchreibeProtokoll(const QString &datei) const
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString &z : m_protokoll)
        f.write(z.toUtf8() + "\r\n");
    return f.commit();
}

DatabaseCopy::TErgebnis DatabaseCopy::KopiereTabellen()
{
    m_protokoll.clear();
    m_abbruch = false;
    m_stand = TKopieStand();
    const bool marker = !MarkerDatenbank.isEmpty();
    if (marker && !CreateDBWartungLog(MarkerDatenbank, QStringLiteral("Create"))) {
        Zeile(Tr("Wartungskennung kann nicht geschrieben werden: ") + MarkerDatenbank);
        return Fehler;
    }
    QStringList quelle = m_quelle->GetTableNames();
    const QStringList ziel = m_ziel->GetTableNames();
    std::sort(quelle.begin(), quelle.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    Zeile(Tr("Erstellen/Kopieren Tabellen:"));
    TBulkLoad bulk(*m_ziel);
    m_bulk = &bulk;
    if (!bulk.Ok()) {
        m_bulk = nullptr;
        Zeile(QStringLiteral("  => %1: %2")
                  .arg(QStringLiteral("Globaler SQL-Fehler"), m_ziel->LastErrorText()));
        if (marker)
            DeleteDBWartungLog(MarkerDatenbank);
        return Fehler;
    }
    m_stand.Tabellen = int(quelle.size());
    m_stand.Gesamt = ZaehleDatensaetze(m_quelle, quelle);
    m_stand.Dauer = Schaetzung(0, 0, 0);
    m_start = Now();
    if (OnFortschritt)
        OnFortschritt(m_stand);
    bool erfolg = true;
    for (const QString &name : quelle) {
        if (m_abbruch)
            break;
        if (IstSchemaTabelle(name)) {
            const bool vorhanden = std::any_of(ziel.begin(), ziel.end(), [&](const QString &z) {
                return z.compare(name, Qt::CaseInsensitive) == 0;
            });
            erfolg = copyTable(name, vorhanden) && erfolg;
        }
        ++m_stand.Tabelle;
        if (OnFortschritt)
            OnFortschritt(m_stand);
    }
    m_bulk = nullptr;
    if (m_ziel->InTransaction()) {
        m_ziel->Rollback();
        Zeile(QStringLiteral("   => %1 !!").arg(Tr("Offene Transaktion zurückgesetzt")));
    }
    // The target was loaded without waiting for its disk: the whole result is made durable.
    QString fehler;
    if (!m_abbruch && erfolg && !bulk.Finish(fehler)) {
        Zeile(QStringLiteral("  => %1: %2").arg(QStringLiteral("Globaler SQL-Fehler"), fehler));
        erfolg = false;
    }
    if (marker)
        DeleteDBWartungLog(MarkerDatenbank);
    if (m_abbruch) {
        Zeile(Tr("Datenübernahme vom Anwender abgebrochen"));
        return Abgebrochen;
    }
    if (!erfolg)
        return Fehler;
    Zeile(Tr("Tabellen erfolgreich in neue Datenbank übernommen"));
    return Erfolg;
}

bool DatabaseCopy::copyTable(const QString &name, bool vorhanden)
{
    const TRecTabellen *schema = findTable(name);
    Zeile(QStringLiteral("- ") + name.toUpper());
    m_stand.Zeilen = 0;
    m_stand.Anzahl = 0;
    QString fehler;
    THvbQuery lesen;
    lesen.SetConnection(m_quelle);
    const auto scheitern = [&](const QString &text) {
        if (m_ziel->InTransaction())
            m_ziel->Rollback();
        Zeile(QStringLiteral("  => %1: %2").arg(QStringLiteral("Globaler SQL-Fehler"), text));
        if (lesen.Active() && !lesen.Eof())
            for (const QString &feld : lesen.GetFieldNames()) {
                const QVariant v = lesen.FieldByName(feld).Value();
                const int typ = v.metaType().id();
                if (typ == QMetaType::QString || typ == QMetaType::Int ||
                    typ == QMetaType::LongLong)
                    Zeile(QStringLiteral("  ===> %1: %2").arg(feld.toUpper(), FeldText(feld, v)));
            }
        lesen.Close();
        return false;
    };
    if (vorhanden && !Ausfuehren(m_ziel, schema->DropSQL, fehler))
        return scheitern(fehler);
    if (!Ausfuehren(m_ziel, schema->CreateSQL, fehler))
        return scheitern(fehler);

    const QString gross = GrosseSpalte(name);
    QString felder = QStringLiteral("*");
    if (!gross.isEmpty()) {
        lesen.SetSQL(QStringLiteral("Select * from %1 where 1 = 0").arg(name));
        if (!lesen.Open())
            return scheitern(lesen.LastErrorText());
        QStringList ohne = lesen.GetFieldNames();
        ohne.removeIf([&](const QString &f) { return f.compare(gross, Qt::CaseInsensitive) == 0; });
        felder = ohne.join(QStringLiteral(", "));
        lesen.Close();
    }
    if (!m_ziel->StartTransaction())
        return scheitern(m_ziel->LastErrorText());
    if (m_bulk && !m_bulk->DeferIndexes(name, fehler))
        return scheitern(fehler);
    status(Tr("Daten werden ermittelt. Bitte warten..."));
    if (OnFortschritt)
        OnFortschritt(m_stand);
    // The rows are counted first (for the progress) and then walked once from first to last:
    // only the rows of the statement being written are held.
    lesen.SetSQL(QStringLiteral("Select count(*) Anzahl from %1").arg(name));
    if (!lesen.Open())
        return scheitern(lesen.LastErrorText());
    m_stand.Anzahl = lesen.FieldByName(QStringLiteral("Anzahl")).Value().toInt();
    lesen.Close();
    if (m_stand.Anzahl > 0)
        status(Tr("Daten werden übernommen. Bitte warten..."));
    lesen.SetSQL(QStringLiteral("Select %1 from %2").arg(felder, name));
    // The read's field names, from a select of no rows (the walk gives its rows only).
    QStringList feldnamen;
    {
        THvbQuery kopf;
        kopf.SetConnection(m_quelle);
        kopf.SetSQL(QStringLiteral("Select %1 from %2 where 1 = 0").arg(felder, name));
        if (!kopf.Open())
            return scheitern(kopf.LastErrorText());
        feldnamen = kopf.GetFieldNames();
    }
    // Per field its name, whether it is a blob, and its parameter in each row of a statement:
    // worked out once, as a table of many rows asks for them row after row.
    const std::vector<QString> namen(feldnamen.begin(), feldnamen.end());
    const QSet<QString> blobs = BlobSpalten(*schema);
    std::vector<bool> blob;
    for (const QString &n : namen)
        blob.push_back(blobs.contains(n.toUpper()));
    // Time stamps from the embedded file go to Firebird by their wall-clock time.
    const QSet<QString> stempel =
        DialectSetup::copiesTimestampsAsWallClock(m_quelle->dialect(), m_ziel->dialect())
            ? ZeitstempelSpalten(*schema)
            : QSet<QString>();
    std::vector<bool> zeitstempel;
    for (const QString &n : namen)
        zeitstempel.push_back(stempel.contains(n.toUpper()));
    // Rows go over several to a statement: as a list of rows where the engine takes one, else
    // (Firebird) as a union of selects; a statement the target refuses is tried again row by
    // row, so that the failing row is the one logged.
    const bool vereinigung = DialectSetup::insertsRowsAsUnion(m_ziel->dialect());
    const int proAnweisung =
        vereinigung ? (m_bulk ? m_bulk->UnionRows(name, feldnamen, 50) : 1)
                    : std::max(1, std::min(20, 30000 / std::max(1, int(namen.size()))));
    // Firebird reports a statement's rows only when asked again over the network: there the
    // rows of the whole table are counted once before its commit instead.
    const bool zeilenJeAnweisung = !vereinigung;
    std::vector<QString> parameterNamen, platzhalter;
    for (int z = 0; z < proAnweisung; ++z)
        for (const QString &n : namen) {
            parameterNamen.push_back(QStringLiteral("%1_%2").arg(n).arg(z));
            platzhalter.push_back(QLatin1Char(':') + parameterNamen.back());
        }
    // Each statement (by its number of rows) is prepared once for the table.
    std::map<int, std::unique_ptr<TBulkInsert>> anweisungen;
    const auto anweisung = [&](int zeilen) -> TBulkInsert & {
        std::unique_ptr<TBulkInsert> &q = anweisungen[zeilen];
        if (!q) {
            QString sql = vereinigung && zeilen > 1 && m_bulk
                              ? m_bulk->UnionInsert(name, feldnamen, zeilen)
                              : QString();
            if (sql.isEmpty()) {
                QStringList listen;
                for (int z = 0; z < zeilen; ++z) {
                    QStringList p;
                    for (std::size_t f = 0; f < namen.size(); ++f)
                        p << QLatin1Char(':') + parameterNamen[std::size_t(z) * namen.size() + f];
                    listen << QLatin1Char('(') + p.join(QStringLiteral(", ")) + QLatin1Char(')');
                }
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(name, feldnamen.join(QStringLiteral(", ")),
                               listen.join(QStringLiteral(", ")));
            }
            q = std::make_unique<TBulkInsert>(*m_ziel, sql);
        }
        return *q;
    };
    THvbQuery grossLesen, grossSchreiben;
    if (!gross.isEmpty()) {
        grossLesen.SetConnection(m_quelle);
        grossLesen.SetSQL(QStringLiteral("Select %1 from %2 Where ID = :ID").arg(gross, name));
        grossSchreiben.SetConnection(m_ziel);
        grossSchreiben.SetSQL(
            QStringLiteral("Update %1 Set %2 = :%2 Where ID = :ID ").arg(name, gross));
    }
    // The rows of the statement being written, field after field as the read gave them.
    const std::size_t breite = namen.size();
    std::vector<QVariant> puffer;
    puffer.reserve(std::size_t(proAnweisung) * breite);
    int imPuffer = 0;
    int idSpalte = -1;
    for (std::size_t f = 0; f < breite; ++f)
        if (namen[f].compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            idSpalte = int(f);
    // The row whose fields an error logs (-1: none).
    int fehlerZeile = -1;
    QString fehlerText;
    const auto scheiternMitZeile = [&](const QString &text) {
        if (m_ziel->InTransaction())
            m_ziel->Rollback();
        Zeile(QStringLiteral("  => %1: %2").arg(QStringLiteral("Globaler SQL-Fehler"), text));
        if (fehlerZeile >= 0)
            for (std::size_t f = 0; f < breite; ++f) {
                const QVariant &v = puffer[std::size_t(fehlerZeile) * breite + f];
                const int typ = v.metaType().id();
                if (typ == QMetaType::QString || typ == QMetaType::Int ||
                    typ == QMetaType::LongLong)
                    Zeile(QStringLiteral("  ===> %1: %2")
                              .arg(namen[f].toUpper(), FeldText(namen[f], v)));
            }
        return false;
    };
    // Inserts rows [von, von + anzahl) of the buffer; false with the error text.
    const auto schreibe = [&](int von, int anzahl, QString &text) {
        TBulkInsert &q = anweisung(anzahl);
        if (!q.Ok()) {
            text = q.ErrorText();
            return false;
        }
        std::size_t stelle = 0;
        for (int i = 0; i < anzahl; ++i)
            for (std::size_t f = 0; f < breite; ++f, ++stelle)
                q.Bind(int(stelle), platzhalter[stelle],
                       zeitstempel[f]
                           ? AlsZeitstempel(Wert(puffer[std::size_t(von + i) * breite + f], false))
                           : Wert(puffer[std::size_t(von + i) * breite + f], blob[f]));
        if (!q.Exec(zeilenJeAnweisung)) {
            text = q.ErrorText();
            return false;
        }
        if (zeilenJeAnweisung && q.RowsAffected() < anzahl) {
            text = Tr("Datensatz nicht übernommen");
            return false;
        }
        return true;
    };
    // Writes the buffered rows with their large column; false (fehlerText, fehlerZeile) when
    // a row is refused.
    const auto leere = [&]() {
        const int stueck = imPuffer;
        if (stueck == 0)
            return true;
        QString text;
        if (!schreibe(0, stueck, text)) {
            if (stueck == 1) {
                fehlerZeile = 0;
                fehlerText = text;
                return false;
            }
            // Row by row up to the one refused, which is then logged with its fields.
            for (int i = 0; i < stueck; ++i)
                if (!schreibe(i, 1, text)) {
                    fehlerZeile = i;
                    fehlerText = text;
                    return false;
                }
        }
        if (!gross.isEmpty()) {
            for (int i = 0; i < stueck; ++i) {
                const QVariant id = idSpalte >= 0
                                        ? puffer[std::size_t(i) * breite + std::size_t(idSpalte)]
                                        : QVariant();
                grossLesen.Close();
                grossLesen.ParamByName(QStringLiteral("ID")).SetValue(id);
                if (!grossLesen.Open()) {
                    fehlerZeile = i;
                    fehlerText = grossLesen.LastErrorText();
                    return false;
                }
                const QVariant wert =
                    grossLesen.Eof() ? QVariant() : grossLesen.FieldByName(gross).Value();
                grossLesen.Close();
                if (!wert.isNull()) {
                    grossSchreiben.ParamByName(gross).SetValue(Wert(wert, true));
                    grossSchreiben.ParamByName(QStringLiteral("ID")).SetValue(id);
                    if (!grossSchreiben.ExecSQL()) {
                        fehlerZeile = i;
                        fehlerText = grossSchreiben.LastErrorText();
                        return false;
                    }
                }
            }
        }
        m_stand.Zeilen += stueck;
        m_stand.Kopiert += stueck;
        m_stand.Dauer = Schaetzung((Now() - m_start) * 86400.0, m_stand.Kopiert, m_stand.Gesamt);
        if (OnFortschritt)
            OnFortschritt(m_stand);
        puffer.clear();
        imPuffer = 0;
        return true;
    };
    std::vector<int> spalten;
    int gelesen = 0;
    bool abgebrochen = false, gescheitert = false;
    const auto fuelle = [&]() {
        if (OnAbbruch && OnAbbruch()) {
            abgebrochen = true;
            return false;
        }
        if (!leere()) {
            gescheitert = true;
            return false;
        }
        return true;
    };
    const bool gelaufen = lesen.ForEachRow([&](const THvbRow &zeile) {
        if (spalten.empty())
            for (const QString &feld : namen)
                spalten.push_back(zeile.Index(feld));
        for (const int s : spalten)
            puffer.push_back(zeile.Field(s).Value());
        ++imPuffer;
        ++gelesen;
        return imPuffer < proAnweisung || fuelle();
    });
    if (!gelaufen)
        return scheitern(lesen.LastErrorText());
    if (!abgebrochen && !gescheitert && imPuffer > 0)
        fuelle();
    if (abgebrochen) {
        m_abbruch = true;
        m_ziel->Rollback();
        return false;
    }
    if (gescheitert)
        return scheiternMitZeile(fehlerText);
    m_stand.Anzahl = gelesen;
    if (!zeilenJeAnweisung) {
        THvbQuery zaehlen;
        zaehlen.SetConnection(m_ziel);
        zaehlen.SetSQL(QStringLiteral("Select count(*) Anzahl from %1").arg(name));
        if (!zaehlen.Open())
            return scheitern(zaehlen.LastErrorText());
        if (zaehlen.FieldByName(QStringLiteral("Anzahl")).Value().toInt() != gelesen)
            return scheitern(Tr("Datensätze gelesen und übernommen ungleich"));
    }
    if (m_stand.Zeilen != m_stand.Anzahl)
        return scheitern(Tr("Datensätze gelesen und übernommen ungleich"));
    if (m_bulk && !m_bulk->RestoreIndexes(fehler))
        return scheitern(fehler);
    if (!m_ziel->Commit(true))
        return scheitern(m_ziel->LastErrorText());
    Zeile(QStringLiteral("  => OK: %1 %2").arg(m_stand.Zeilen).arg(Tr("Datensätze übernommen")));
    return true;
}

#include "un_DatenbankKopie.h"

#include "HvbMain.h"
#include "fo_DM_tables.h"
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

/** The columns that the schema's creation statement declares as blobs, upper case. */
QSet<QString> BlobSpalten(const TRecTabellen &schema)
{
    static const QRegularExpression blob(QStringLiteral("(\\w+)\\s+BLOB\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<QString> spalten;
    for (auto m = blob.globalMatch(schema.CreateSQL); m.hasNext();)
        spalten.insert(m.next().captured(1).toUpper());
    return spalten;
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
            erfolg = KopiereTabelle(name, vorhanden) && erfolg;
        }
        ++m_stand.Tabelle;
        if (OnFortschritt)
            OnFortschritt(m_stand);
    }
    if (m_ziel->InTransaction()) {
        m_ziel->Rollback();
        Zeile(QStringLiteral("   => %1 !!").arg(Tr("Offene Transaktion zurückgesetzt")));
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

bool DatabaseCopy::KopiereTabelle(const QString &name, bool vorhanden)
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
                    Zeile(QStringLiteral("  ===> %1: %2").arg(feld.toUpper(), v.toString()));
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
    lesen.SetSQL(QStringLiteral("Select %1 from %2").arg(felder, name));
    if (!lesen.Open())
        return scheitern(lesen.LastErrorText());
    m_stand.Anzahl = lesen.RecordCount();
    const QStringList namen = lesen.GetFieldNames();
    const QSet<QString> blobs = BlobSpalten(*schema);
    QStringList parameter;
    for (const QString &n : namen)
        parameter << QLatin1Char(':') + n;
    // Rows go over several to a statement where the engine takes a list of rows (one each on
    // Firebird); a list the target refuses is tried again row by row, so that the failing row
    // is the one logged.
    const int proAnweisung =
        m_ziel->DatabaseTyp() == HvbDBTy::DBKindFirebird
            ? 1
            : std::max(1, std::min(20, 30000 / std::max(1, int(namen.size()))));
    std::map<int, std::unique_ptr<THvbQuery>> anweisungen;
    const auto anweisung = [&](int zeilen) -> THvbQuery & {
        std::unique_ptr<THvbQuery> &q = anweisungen[zeilen];
        if (!q) {
            q = std::make_unique<THvbQuery>();
            q->SetConnection(m_ziel);
            QStringList listen;
            for (int z = 0; z < zeilen; ++z) {
                QStringList p;
                for (const QString &n : namen)
                    p << QStringLiteral(":%1_%2").arg(n).arg(z);
                listen << QLatin1Char('(') + p.join(QStringLiteral(", ")) + QLatin1Char(')');
            }
            q->SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                          .arg(name, namen.join(QStringLiteral(", ")),
                               listen.join(QStringLiteral(", "))));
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
    // The read's current row, moved forward without going back to its start where it can.
    int position = 0;
    lesen.First();
    const auto gehe = [&](int zeile) {
        if (zeile < position) {
            lesen.First();
            position = 0;
        }
        for (; position < zeile; ++position)
            lesen.Next();
    };
    // Inserts rows [von, von + anzahl) of the read; false with the error text.
    const auto schreibe = [&](int von, int anzahl, QString &text) {
        THvbQuery &q = anweisung(anzahl);
        gehe(von);
        for (int i = 0; i < anzahl; ++i, gehe(von + i))
            for (int f = 0; f < int(namen.size()); ++f)
                q.ParamByName(QStringLiteral("%1_%2").arg(namen.at(f)).arg(i))
                    .SetValue(Wert(lesen.FieldByName(namen.at(f)).Value(),
                                   blobs.contains(namen.at(f).toUpper())));
        if (!q.ExecSQL()) {
            text = q.LastErrorText();
            return false;
        }
        if (q.RowsAffected() < anzahl) {
            text = Tr("Datensatz nicht übernommen");
            return false;
        }
        return true;
    };
    const int anzahl = lesen.RecordCount();
    for (int von = 0; von < anzahl;) {
        if (OnAbbruch && OnAbbruch()) {
            m_abbruch = true;
            m_ziel->Rollback();
            lesen.Close();
            return false;
        }
        const int stueck = std::min(proAnweisung, anzahl - von);
        QString text;
        if (!schreibe(von, stueck, text)) {
            if (stueck == 1) {
                gehe(von);
                return scheitern(text);
            }
            // Row by row up to the one refused, which is then logged with its fields.
            for (int i = 0; i < stueck; ++i)
                if (!schreibe(von + i, 1, text)) {
                    gehe(von + i);
                    return scheitern(text);
                }
        }
        if (!gross.isEmpty()) {
            for (int i = 0; i < stueck; ++i) {
                gehe(von + i);
                const QVariant id = lesen.FieldByName(QStringLiteral("ID")).Value();
                grossLesen.Close();
                grossLesen.ParamByName(QStringLiteral("ID")).SetValue(id);
                if (!grossLesen.Open())
                    return scheitern(grossLesen.LastErrorText());
                const QVariant wert =
                    grossLesen.Eof() ? QVariant() : grossLesen.FieldByName(gross).Value();
                grossLesen.Close();
                if (!wert.isNull()) {
                    grossSchreiben.ParamByName(gross).SetValue(Wert(wert, true));
                    grossSchreiben.ParamByName(QStringLiteral("ID")).SetValue(id);
                    if (!grossSchreiben.ExecSQL())
                        return scheitern(grossSchreiben.LastErrorText());
                }
            }
        }
        von += stueck;
        m_stand.Zeilen += stueck;
        m_stand.Kopiert += stueck;
        m_stand.Dauer = Schaetzung((Now() - m_start) * 86400.0, m_stand.Kopiert, m_stand.Gesamt);
        if (OnFortschritt)
            OnFortschritt(m_stand);
    }
    lesen.Close();
    if (m_stand.Zeilen != m_stand.Anzahl)
        return scheitern(Tr("Datensätze gelesen und übernommen ungleich"));
    if (!m_ziel->Commit(true))
        return scheitern(m_ziel->LastErrorText());
    Zeile(QStringLiteral("  => OK: %1 %2").arg(m_stand.Zeilen).arg(Tr("Datensätze übernommen")));
    return true;
}

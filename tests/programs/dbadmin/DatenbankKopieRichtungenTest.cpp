// The database copy in every direction between the engines, of a source that fills every table
// of the schema: a row of values of each column's type (umlauts, edge blanks, the largest
// integers, decimals, millisecond stamps, pictures and position data) and a row of NULLs and
// empty blobs. Per table the target holds as many rows as the source and the same values; the
// record counter continues; a second run gives the same.

#include "HvbMain.h"
#include "TestEngines.h"
#include "Tu_AbsBasis.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "un_DatenbankKopie.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <map>
#include <vector>

using namespace TestEngines;

namespace {

struct TSpalte
{
    QString Name;
    QString Typ; // declared type, upper case
    int Laenge = 0;
    bool NotNull = false;
};

/** Every schema table with its columns, as a SQLite database declares them. */
const std::map<QString, std::vector<TSpalte>> &Schema()
{
    static const std::map<QString, std::vector<TSpalte>> schema = [] {
        std::map<QString, std::vector<TSpalte>> s;
        TTestDatabase db(TEngine::SQLite);
        THvbConnection c;
        if (!db.CreateAndOpen(c))
            return s;
        std::vector<const TRecTabellen *> alle;
        for (const TRecTabellen &t : Tabellen)
            alle.push_back(&t);
        for (const TRecTabellen &t : KlassenTabellen)
            alle.push_back(&t);
        for (const TRecTabellen *t : alle) {
            THvbQuery q;
            q.SetConnection(&c);
            q.SetSQL(t->CreateSQL);
            if (!q.ExecSQL())
                continue;
            QSqlQuery info(c.SqlDatabase());
            info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(t->Tabelle));
            while (info.next()) {
                TSpalte sp;
                sp.Name = info.value(1).toString();
                QString typ = info.value(2).toString().toUpper();
                const qsizetype klammer = typ.indexOf(QLatin1Char('('));
                if (klammer > 0) {
                    sp.Laenge = typ.mid(klammer + 1).section(QLatin1Char(')'), 0, 0).toInt();
                    typ = typ.left(klammer).trimmed();
                }
                sp.Typ = typ;
                sp.NotNull = info.value(3).toInt() != 0 || info.value(5).toInt() != 0;
                s[t->Tabelle].push_back(sp);
            }
        }
        c.Disconnect();
        return s;
    }();
    return schema;
}

/** The value of a column in row 1 (every column filled) or row 2 (NULLs where allowed). */
QVariant Wert(const QString &tabelle, const TSpalte &sp, int zeile, int spalte)
{
    const QDateTime ms(QDate(2026, 12, 19), QTime(8, 30, 15, 123));
    if (zeile == 2 && !sp.NotNull && sp.Name.compare(QLatin1String("ID"), Qt::CaseInsensitive))
        return sp.Typ == QLatin1String("BLOB") ? QVariant(QByteArray("")) : QVariant();
    if (sp.Typ.contains(QLatin1String("INT")))
        return zeile == 1 && sp.Name.compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0
                   ? QVariant(2147483600 + spalte)
                   : QVariant(zeile);
    if (sp.Typ.contains(QLatin1String("CHAR"))) {
        const QString text = zeile == 1 ? QStringLiteral("%1 Größe Öl ").arg(zeile)
                                        : QStringLiteral("%1 ßü").arg(zeile);
        return text.left(std::max(1, sp.Laenge));
    }
    // Seven significant digits, exact in single precision: more than a reading with six
    // digits keeps.
    if (sp.Typ == QLatin1String("FLOAT"))
        return 1234.5625 * zeile;
    if (sp.Typ.contains(QLatin1String("DOUBLE")) || sp.Typ == QLatin1String("EXTENDED") ||
        sp.Typ.contains(QLatin1String("NUMERIC")) || sp.Typ.contains(QLatin1String("DECIMAL")))
        return 1234.5625 * zeile;
    if (sp.Typ == QLatin1String("DATE"))
        return QDate(2026, 12, zeile);
    if (sp.Typ.contains(QLatin1String("TIMESTAMP")) || sp.Typ == QLatin1String("DATETIME"))
        return ms.addDays(zeile);
    if (sp.Typ == QLatin1String("TIME"))
        return QTime(8, 30, zeile);
    if (sp.Typ == QLatin1String("BLOB")) {
        if (tabelle == QLatin1String("GEODATEN"))
            return QByteArray(
                "$GPRMC,083015.12,A,5006.000,N,00836.000,E,27.0,45.0,191226,,*00\r\n");
        QByteArray bild(tabelle == QLatin1String("SBKOPF") ? 200 * 1024 : 300, '\0');
        for (int i = 0; i < bild.size(); ++i)
            bild[i] = char((i * 7 + spalte) & 0xFF);
        return bild;
    }
    return QStringLiteral("%1").arg(zeile);
}

/** A value as text whatever the engine gave: numbers, stamps to the millisecond, bytes. */
QString Text(const TSpalte &sp, const QVariant &wert)
{
    if (wert.isNull())
        return QStringLiteral("<null>");
    if (sp.Typ == QLatin1String("BLOB")) {
        const QByteArray b = wert.toByteArray();
        return QStringLiteral("bytes:%1/%2")
            .arg(QString::fromLatin1(
                     QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex()),
                 QString::number(b.size()));
    }
    const QVariant v = wert.metaType().id() == QMetaType::QByteArray
                           ? QVariant(QString::fromUtf8(wert.toByteArray()))
                           : wert;
    if (sp.Typ.contains(QLatin1String("CHAR")))
        return v.toString();
    if (sp.Typ == QLatin1String("DATE"))
        return v.toDate().toString(Qt::ISODate);
    if (sp.Typ == QLatin1String("TIME"))
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    if (sp.Typ.contains(QLatin1String("TIMESTAMP"))) {
        QDateTime t = v.toDateTime();
        if (!t.isValid())
            t = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    }
    return QString::number(v.toDouble(), 'g', 17);
}

/** The table's rows, each value typed as text, in sorted order. */
QByteArray Auszug(THvbConnection &v, const QString &tabelle, int *anzahl)
{
    THvbQuery q;
    q.SetConnection(&v);
    q.SetSQL(QStringLiteral("select * from %1").arg(tabelle));
    if (!q.Open())
        return "error: " + q.LastErrorText().toUtf8();
    QStringList zeilen;
    for (q.First(); !q.Eof(); q.Next()) {
        QString z;
        for (const TSpalte &sp : Schema().at(tabelle))
            z += sp.Name.toUpper() + QLatin1Char('=') + Text(sp, q.FieldByName(sp.Name).Value()) +
                 QLatin1Char(';');
        zeilen << z;
    }
    q.Close();
    zeilen.sort();
    *anzahl = int(zeilen.size());
    return zeilen.join(QLatin1Char('\n')).toUtf8();
}

/**
 * The table's rows as a SQLite file stores them: per column its storage class and the engine's
 * literal of the value, in sorted order.
 */
QStringList RohAuszug(THvbConnection &v, const QString &tabelle)
{
    QStringList spalten;
    for (const TSpalte &sp : Schema().at(tabelle))
        spalten << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(sp.Name);
    QSqlQuery q(v.SqlDatabase());
    QStringList zeilen;
    if (!q.exec(
            QStringLiteral("SELECT %1 FROM %2").arg(spalten.join(QStringLiteral(", ")), tabelle)))
        return {QStringLiteral("error: ") + q.lastError().text()};
    while (q.next()) {
        QStringList z;
        for (int i = 0; i < int(spalten.size()); ++i)
            z << q.value(i).toString();
        zeilen << z.join(QLatin1Char(';'));
    }
    zeilen.sort();
    return zeilen;
}

/** The two rows the source was given, as Auszug gives them. */
QByteArray Geschrieben(const QString &tabelle)
{
    QStringList zeilen;
    const std::vector<TSpalte> &spalten = Schema().at(tabelle);
    for (int zeile = 1; zeile <= 2; ++zeile) {
        QString z;
        for (int i = 0; i < int(spalten.size()); ++i) {
            const TSpalte &sp = spalten[std::size_t(i)];
            z += sp.Name.toUpper() + QLatin1Char('=') + Text(sp, Wert(tabelle, sp, zeile, i)) +
                 QLatin1Char(';');
        }
        zeilen << z;
    }
    zeilen.sort();
    return zeilen.join(QLatin1Char('\n')).toUtf8();
}

using TRichtung = std::pair<TEngine, TEngine>;

class DatenbankKopieRichtung : public ::testing::TestWithParam<TRichtung>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
        ASSERT_EQ(Schema().size(), Tabellen.size() + KlassenTabellen.size());
        m_quelleDb = std::make_unique<TTestDatabase>(GetParam().first);
        m_zielDb = std::make_unique<TTestDatabase>(GetParam().second);
        DROVANA_REQUIRE_ENGINE(*m_quelleDb);
        DROVANA_REQUIRE_ENGINE(*m_zielDb);
        ASSERT_TRUE(m_quelleDb->CreateAndOpen(m_quelle)) << m_quelle.LastErrorText().toStdString();
        ASSERT_TRUE(m_zielDb->CreateAndOpen(m_ziel)) << m_ziel.LastErrorText().toStdString();
        // The tables first: Firebird shows a table to inserts only once its creation is
        // committed.
        for (const auto &[tabelle, spalten] : Schema()) {
            THvbQuery q;
            q.SetConnection(&m_quelle);
            q.SetSQL(findTable(tabelle)->CreateSQL);
            ASSERT_TRUE(q.ExecSQL())
                << tabelle.toStdString() << ": " << q.LastErrorText().toStdString();
        }
        ASSERT_TRUE(m_quelle.StartTransaction());
        for (const auto &[tabelle, spalten] : Schema()) {
            THvbQuery q;
            q.SetConnection(&m_quelle);
            QStringList namen, parameter;
            for (const TSpalte &sp : spalten) {
                namen << sp.Name;
                parameter << QLatin1Char(':') + sp.Name;
            }
            q.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tabelle, namen.join(QStringLiteral(", ")),
                              parameter.join(QStringLiteral(", "))));
            for (int zeile = 1; zeile <= 2; ++zeile) {
                for (int i = 0; i < int(spalten.size()); ++i)
                    q.ParamByName(spalten[std::size_t(i)].Name)
                        .SetValue(Wert(tabelle, spalten[std::size_t(i)], zeile, i));
                ASSERT_TRUE(q.ExecSQL()) << tabelle.toStdString() << " row " << zeile << ": "
                                         << q.LastErrorText().toStdString();
            }
        }
        // The record counter's second row counts a table of the suite.
        THvbQuery q;
        q.SetConnection(&m_quelle);
        q.SetSQL(QStringLiteral(
            "UPDATE SATZZAEHLER SET Tabelle = 'KARTEN', LastID = 41 WHERE LastID IS NULL"));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        ASSERT_TRUE(m_quelle.Commit(true));
    }
    void TearDown() override
    {
        m_quelle.Disconnect();
        m_ziel.Disconnect();
        SetIniFileName(QString());
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TTestDatabase> m_quelleDb, m_zielDb;
    THvbConnection m_quelle, m_ziel;
};

TEST_P(DatenbankKopieRichtung, EveryTableArrivesUnchangedAndARerunGivesTheSame)
{
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        DatabaseCopy kopie(&m_quelle, &m_ziel);
        ASSERT_EQ(kopie.KopiereTabellen(), DatabaseCopy::Erfolg)
            << kopie.Protokoll().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(kopie.Protokoll().count(QStringLiteral("  => OK: 2 Datensätze übernommen")),
                  int(Schema().size()));
        for (const auto &[tabelle, spalten] : Schema()) {
            SCOPED_TRACE(tabelle.toStdString());
            int quelle = 0, ziel = 0;
            const QByteArray a = Auszug(m_quelle, tabelle, &quelle);
            const QByteArray b = Auszug(m_ziel, tabelle, &ziel);
            EXPECT_EQ(quelle, 2);
            EXPECT_EQ(ziel, 2);
            EXPECT_EQ(QCryptographicHash::hash(a, QCryptographicHash::Sha256),
                      QCryptographicHash::hash(b, QCryptographicHash::Sha256))
                << a.toStdString() << "\n---\n"
                << b.toStdString();
            // The single-precision numbers read back as the source was given them: a reading
            // that loses digits on both sides would hide behind the comparison above.
            if (std::any_of(spalten.begin(), spalten.end(),
                            [](const TSpalte &sp) { return sp.Typ == QLatin1String("FLOAT"); }))
                EXPECT_EQ(b.toStdString(), Geschrieben(tabelle).toStdString());
            // Between two files each value arrives with its storage class and its bytes.
            if (m_quelleDb->Engine() == TEngine::SQLite && m_zielDb->Engine() == TEngine::SQLite)
                EXPECT_EQ(RohAuszug(m_ziel, tabelle), RohAuszug(m_quelle, tabelle));
        }
    }
    // The indexes that the load made only after the rows are there, and the file has its
    // write-ahead log again.
    EXPECT_TRUE(m_ziel.IndexExists(QStringLiteral("IDX_TAGE_KARTE_BEGINN")));
    EXPECT_TRUE(m_ziel.IndexExists(QStringLiteral("IDX_TAGE_SA_DATUM")));
    if (m_zielDb->Engine() == TEngine::SQLite) {
        QSqlQuery q(m_ziel.SqlDatabase());
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
        EXPECT_EQ(q.value(0).toString().toLower(), QStringLiteral("wal"));
    }
    // The record counter continues in the new database.
    tuSatzID zaehler(&m_ziel);
    int id = 0;
    QString fehler;
    ASSERT_TRUE(m_ziel.StartTransaction());
    ASSERT_TRUE(zaehler.GetNextID(QStringLiteral("KARTEN"), id, fehler)) << fehler.toStdString();
    m_ziel.Commit(true);
    EXPECT_EQ(id, 42);
}

INSTANTIATE_TEST_SUITE_P(Richtungen, DatenbankKopieRichtung,
                         ::testing::Values(TRichtung{TEngine::SQLite, TEngine::SQLite},
                                           TRichtung{TEngine::SQLite, TEngine::Firebird},
                                           TRichtung{TEngine::SQLite, TEngine::MariaDB},
                                           TRichtung{TEngine::Firebird, TEngine::MariaDB},
                                           TRichtung{TEngine::MariaDB, TEngine::Firebird},
                                           TRichtung{TEngine::Firebird, TEngine::SQLite},
                                           TRichtung{TEngine::MariaDB, TEngine::SQLite}),
                         [](const ::testing::TestParamInfo<TRichtung> &info) {
                             return std::string(EngineName(info.param.first)) + "To" +
                                    EngineName(info.param.second);
                         });

} // namespace

// The rows and archive files of a fixed set of archived downloads, against a dump recorded
// before the archiving path was made faster: every change of speed must leave them the same,
// byte for byte.
#include "ArchivFixture.h"

#include "archive_group.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

class ArchivDump : public TArchivTest
{
protected:
    void Vergleiche(bool gruppiert);
};

INSTANTIATE_TEST_SUITE_P(Engines, ArchivDump, ::testing::Values(TEngine::SQLite), PrintEngine);

/** Columns that hold the time of the run or the test's own folders, not what was archived. */
bool IstLaufabhaengig(const QString &spalte)
{
    static const QStringList spalten = {
        QStringLiteral("ErfDatum"),         QStringLiteral("UpdDatum"),
        QStringLiteral("ArchivDatum"),      QStringLiteral("ImportDateipfad"),
        QStringLiteral("LtzArchivDatum"),   QStringLiteral("LtzArchivDatum_FE"),
        QStringLiteral("LtzArchivDatum_FK")};
    return spalten.contains(spalte, Qt::CaseInsensitive);
}

QString Hash(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString DumpExpected()
{
    QFile f(QStringLiteral(ARCHIVE_EXPECTED_DIR "/archived_rows.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Vehicle-unit download, three cards (one downloaded twice, its days merged): every column of
// every row but the run's own times and the source folder, and each archive file's bytes; the
// files archived one by one, and all of them in one archive group.
TEST_P(ArchivDump, RowsAndArchiveFilesAreThoseRecorded)
{
    Vergleiche(false);
}

TEST_P(ArchivDump, GroupedFilesGiveTheRecordedRowsAndArchiveFiles)
{
    Vergleiche(true);
}

void ArchivDump::Vergleiche(bool gruppiert)
{
    const struct
    {
        const char *name;
        QByteArray inhalt;
        bool fe;
    } downloads[] = {
        {"download.ddd", Datei(QStringLiteral("vu-gen1-a.ddd")), true},
        {"CR_20230101_120000_a.DDD", Kartendatei(), false},
        {"CR_20230102_120000_b.DDD", Kartendatei("DRIVER00000002"), false},
        {"CR_20230103_120000_c.DDD", Kartendatei("DRIVER00000003"), false},
        {"CR_20230301_080000_a.DDD", Kartendatei(), false},
    };
    auto gruppe = std::make_unique<ArchiveGroup>(&m_connection);
    std::vector<std::unique_ptr<TDTGDaten>> halter; // alive until the group is told its outcome
    int festgeschrieben = 0;
    for (const auto &d : downloads) {
        SCOPED_TRACE(d.name);
        ASSERT_FALSE(d.inhalt.isEmpty());
        const QString quelle = writeOut(QString::fromLatin1(d.name), d.inhalt);
        {
            // The file's time is archived too: a fixed one, not the test's.
            QFile f(quelle);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2023, 6, 1), QTime(12, 0), Qt::UTC),
                                      QFileDevice::FileModificationTime));
        }
        halter.push_back(Halter());
        TDTGDaten &h = *halter.back();
        h.Group = gruppiert ? gruppe.get() : nullptr;
        ASSERT_TRUE(d.fe ? LadeFE(h, quelle) : loadCard(h, quelle));
        ASSERT_EQ(h.Archiviere(), gruppiert ? ArchiveResult::Pending : ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
        if (gruppiert)
            gruppe->whenSettled([&](bool ok, const QString &) { festgeschrieben += ok ? 1 : 0; });
        else
            halter.clear();
    }
    ASSERT_TRUE(gruppe->commit()) << gruppe->errorText().toStdString();
    EXPECT_EQ(festgeschrieben, gruppiert ? 5 : 0);
    halter.clear();
    gruppe.reset(); // its journal entries go with it

    QStringList dump;
    const QString today = QDateTime(QDate::currentDate(), QTime(0, 0)).toString(Qt::ISODateWithMs);
    for (const char *tabelle : {"ARCHIVDATEIEN", "KARTEN", "FAHRZEUGE", "TAGE", "TAGEDATEIENREF"}) {
        QSqlQuery q(m_connection.SqlDatabase());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(tabelle)));
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList zeile{QString::fromLatin1(tabelle)};
            for (int i = 0; i < r.count(); ++i) {
                if (IstLaufabhaengig(r.fieldName(i)))
                    continue;
                const QVariant v = r.value(i);
                QString text = v.isNull() ? QStringLiteral("NULL")
                               : v.typeId() == QMetaType::QByteArray
                                   ? QStringLiteral("sha256:") + Hash(v.toByteArray())
                                   : v.toString();
                // A day the archiving takes from the clock (a new card's archive begin) is
                // written as "today", so the recording holds on any day.
                if (text == today)
                    text = QStringLiteral("today");
                zeile << r.fieldName(i) + QLatin1Char('=') + text;
            }
            dump << zeile.join(QLatin1Char('|'));
        }
    }
    for (const QString &datei : Dateien(m_dbDir)) {
        QFile f(QDir(m_dbDir).filePath(datei));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        const QByteArray bytes = f.readAll();
        dump
            << QStringLiteral("FILE|%1|%2|sha256:%3").arg(datei).arg(bytes.size()).arg(Hash(bytes));
    }
    const QString text = dump.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (qEnvironmentVariableIsSet("DROVANA_RECORD_ARCHIVE_DUMP")) {
        QFile f(QStringLiteral(ARCHIVE_EXPECTED_DIR "/archived_rows.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        GTEST_SKIP() << "dump recorded";
    }
    const QString erwartet = DumpExpected();
    ASSERT_FALSE(erwartet.isEmpty());
    // Line by line, so that a difference names its row.
    const QStringList ist = text.split(QLatin1Char('\n'));
    const QStringList soll = erwartet.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMin(ist.size(), soll.size()); ++i)
        ASSERT_EQ(ist[i].toStdString(), soll[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(ist.size(), soll.size());
}

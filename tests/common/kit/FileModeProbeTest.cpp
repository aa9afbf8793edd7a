// The probe of what a run leaves on disk, on real files and folders with their modes.
#include "FileModeProbe.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <iterator>

namespace {

// True only if the whole content was written and the mode was then set. The explicit chmod matters
// because the umask can take bits away when a file is created, so 0644 here gives exactly 0644.
bool Schreibe(const QString &pfad, const QByteArray &inhalt, mode_t modus)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size() &&
           (f.close(), ::chmod(QFile::encodeName(pfad).constData(), modus) == 0);
}

} // namespace

TEST(FileModeProbe, NamesWhatARunCreatedAndWhatOthersCanReadOfIt)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir r(root.path());
    const QByteArray karte = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_GT(karte.size(), 1000);
    // This file has to exist before the probe is built. If the probe reported it, the count of new
    // entries checked below would be one too high.
    ASSERT_TRUE(Schreibe(r.filePath(QStringLiteral("vorher.txt")), "da", 0644));

    FileModeProbe::Probe probe({root.path()});
    ASSERT_TRUE(r.mkdir(QStringLiteral("offen")));
    // mkdir is subject to the umask too, so both folders get their modes by chmod. The modes
    // decide a case below: hinter-zu.bin is 0644 itself, but its folder zu is 0700, so others
    // cannot reach it.
    ASSERT_EQ(::chmod(QFile::encodeName(r.filePath(QStringLiteral("offen"))).constData(), 0755), 0);
    ASSERT_TRUE(r.mkdir(QStringLiteral("zu")));
    ASSERT_EQ(::chmod(QFile::encodeName(r.filePath(QStringLiteral("zu"))).constData(), 0700), 0);
    // Each case gives the path, content and mode to write, then the kind of content expected in
    // Holds and whether others can read it. Group access alone counts as readable, as the 0640
    // database shows.
    const struct
    {
        const char *pfad;
        QByteArray inhalt;
        mode_t modus;
        const char *haelt;
        bool offen;
    } faelle[] = {
        // two kilobytes of the download among other bytes: a copy of it
        {"offen/kopie.bin", "xx" + karte.mid(4000, 2048) + "yy", 0644, "download", true},
        {"offen/privat.bin", karte, 0600, "download", false},
        {"zu/hinter-zu.bin", karte, 0644, "download", false},
        {"offen/db.sqlite", QByteArray("SQLite format 3", 16) + QByteArray(100, '\0'), 0640,
         "database", true},
        {"offen/protokoll.log", "Fahrer: Müller-Łukasz\n", 0644, "database rows", true},
        {"offen/geheim.ini", "[System]\nPasswort=KILOMETER#26\n", 0644, "secret", true},
        {"offen/leer.txt", "nichts von Belang\n", 0644, "", false},
    };
    for (const auto &f : faelle)
        ASSERT_TRUE(Schreibe(r.filePath(QLatin1String(f.pfad)), f.inhalt, f.modus)) << f.pfad;

    FileModeProbe::Markers m;
    m.Downloads << karte;
    m.Rows << QByteArrayLiteral("Müller-Łukasz");
    m.Secrets << QByteArrayLiteral("KILOMETER#26");
    const QList<FileModeProbe::Entry> neu = probe.Created(m);
    // Two folders and the files, not what was there before.
    ASSERT_EQ(neu.size(), qsizetype(2 + std::size(faelle)))
        << FileModeProbe::Probe::Listing(neu).toStdString();
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.pfad);
        // Entries are looked up by path, so the test does not depend on the order in which the
        // probe returns them.
        const auto it = std::find_if(neu.begin(), neu.end(), [&](const FileModeProbe::Entry &e) {
            return e.Path == r.filePath(QLatin1String(f.pfad));
        });
        ASSERT_NE(it, neu.end());
        EXPECT_EQ(it->Mode, unsigned(f.modus));
        EXPECT_EQ(it->Holds, QLatin1String(f.haelt));
        // Both conditions are needed: leer.txt has mode 0644 but nothing in it matches a marker,
        // so its case expects false.
        EXPECT_EQ(it->Exposed && !it->Holds.isEmpty(), f.offen);
    }
    const QStringList offen = FileModeProbe::Probe::Exposed(neu);
    // The four are kopie.bin, db.sqlite, protokoll.log and geheim.ini, the cases whose last column
    // is true.
    EXPECT_EQ(offen.size(), qsizetype(4)) << offen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(FileModeProbe::Probe::Listing(neu).contains(QStringLiteral("0700 folder ")));
}

// The reduced reader's mail dispatch: the protocol that travels with the mail, the containers
// sent to a local SMTP server (aiosmtpd) as they are or packed, and their filing.
#include "fo_EMailVersandSK_logic.h"

#include "MailTestSupport.h"
#include "TestSupport.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

namespace {

// A fixed time makes the file names predictable: it appears in them as 20240305_140709.
const TDateTime Versandzeit = EncodeDateTime(2024, 3, 5, 14, 7, 9);

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// with the expected content.
QByteArray Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the path, so that a file can be created inside a list initialiser. The file is closed on
// return and its content is then on disk for the code under test.
QString Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return pfad;
}

/** A container's bytes: every byte value, so a change of encoding shows. */
QByteArray Inhalt(int n)
{
    QByteArray b;
    // 7 and 256 have no common factor, so every 256 steps run through all byte values. n shifts
    // both start and length: Inhalt(1) has 3001 bytes from 1 on, Inhalt(2) has 3002 from 2 on, so
    // swapped files are noticed.
    for (int i = 0; i < 3000 + n; ++i)
        b.append(char((i * 7 + n) & 0xFF));
    return b;
}

// A program folder for one test, with the settings already pointing to its archive and mail
// folders. The folder is deleted with the object, so its paths must not be used longer than that.
struct Ordner
{
    QTemporaryDir dir;
    TEinstellungen e;
    Ordner()
    {
        QDir d(dir.path());
        d.mkpath(QStringLiteral("VPN_ARCHIV"));
        d.mkpath(QStringLiteral("VPN_EMAIL"));
        e.ArchivVerzeichnis = d.filePath(QStringLiteral("VPN_ARCHIV"));
        e.EMailVerzeichnis = d.filePath(QStringLiteral("VPN_EMAIL"));
    }
    // Builds the path only; no file is created.
    QString Archiv(const QString &name) const { return QDir(e.ArchivVerzeichnis).filePath(name); }
};

} // namespace

TEST(VersandprotokollSK, TheNumbersHaveAsManyDigitsAsTheTotal)
{
    // The empty third field is the copy recipient. The protocol then has no line for it, which
    // puts the subject at index 5.
    EMailSK mail{QStringLiteral("a@b.de"), QStringLiteral("c@d.de"), QString(),
                 QStringLiteral("Betreff"), QString()};
    // 9 and 10 lie on either side of the step from one digit to two.
    for (const int anzahl : {9, 10}) {
        SCOPED_TRACE(anzahl);
        QStringList liste;
        for (int i = 1; i <= anzahl; ++i)
            liste << QStringLiteral("/a/0001_%1_%2.hvc")
                         .arg(i % 2 ? QStringLiteral("C") : QStringLiteral("M"))
                         .arg(i);
        // An earlier protocol in the list must be neither counted nor listed.
        liste << QStringLiteral("/a/0001_20240101_000000.LOG");
        const QStringList z = VersandprotokollSK(mail, liste, QStringLiteral("0001"), Versandzeit);
        EXPECT_EQ(z.at(0),
                  QStringLiteral("PROTOKOLLDATEI EMAIL-VERSAND NOLVO ARCHIVIERUNGSSERVICE"));
        EXPECT_EQ(z.at(1), QStringLiteral("Mandant.......: 0001"));
        EXPECT_EQ(z.at(5), QStringLiteral("Betreff.......: Betreff")) << "no copy line";
        EXPECT_EQ(z.at(6), QStringLiteral("Anzahl Dateien: %1").arg(anzahl));
        // Odd numbers are C files and even ones M files: 9 gives 5 and 4, 10 gives 5 and 5.
        EXPECT_EQ(z.at(7), QStringLiteral("- davon FK....: %1").arg((anzahl + 1) / 2));
        EXPECT_EQ(z.at(8), QStringLiteral("- davon FE....: %1").arg(anzahl / 2));
        EXPECT_EQ(z.at(10), QStringLiteral("Dateiliste:"));
        // Indexes 0 to 10 are the head, followed by one line for each container: 20 lines for 9
        // files.
        EXPECT_EQ(z.size(), 11 + anzahl) << "the protocol is not listed";
        // The numbers are padded with zeros to the width of the total, and the names appear in
        // upper case.
        EXPECT_EQ(z.at(11), anzahl == 9 ? QStringLiteral("1. 0001_C_1.HVC")
                                        : QStringLiteral("01. 0001_C_1.HVC"));
        EXPECT_EQ(z.last(), anzahl == 9 ? QStringLiteral("9. 0001_C_9.HVC")
                                        : QStringLiteral("10. 0001_M_10.HVC"));
    }
}

TEST(writeDispatchProtocol, ANewProtocolTakesThePlaceOfTheLastOne)
{
    Ordner o;
    // Neither file is created, so the protocol has to be built from the names alone.
    QStringList liste = {o.Archiv(QStringLiteral("0001_C_x.hvc")),
                         o.Archiv(QStringLiteral("0001_20240101_000000.LOG"))};
    // The list goes in and comes out changed: the old .LOG entry makes way for the path of the new
    // protocol, which is also the return value.
    const QString pfad =
        writeDispatchProtocol(o.e, EMailSK{}, liste, QStringLiteral("0001"), Versandzeit);
    EXPECT_EQ(pfad, o.Archiv(QStringLiteral("0001_20240305_140709.LOG")));
    EXPECT_EQ(liste, QStringList({o.Archiv(QStringLiteral("0001_C_x.hvc")), pfad}));
    EXPECT_TRUE(Lies(pfad).endsWith("1. 0001_C_X.HVC\r\n"));
    // The same protocol is stored a second time, in the mail folder.
    EXPECT_EQ(Lies(QDir(o.e.EMailVerzeichnis).filePath(QStringLiteral("0001_20240305_140709.LOG"))),
              Lies(pfad));
}

TEST(VersendeSMTPSK, TheServerReceivesTextAndContainersByteEqualAsTheyAreOrPacked)
{
    MailTest::SmtpSink sink;
    // An empty port means that the server did not start; nothing below could work then.
    ASSERT_FALSE(sink.Port().isEmpty())
        << sink.Error().toStdString() << " (python3-aiosmtpd must be installed)";
    Ordner o;
    // The third path is deliberately not written: a file that has vanished is left out and does
    // not make the dispatch fail.
    const QStringList liste = {Schreibe(o.Archiv(QStringLiteral("0001_C_a.hvc")), Inhalt(1)),
                               Schreibe(o.Archiv(QStringLiteral("0001_M_b.hvc")), Inhalt(2)),
                               o.Archiv(QStringLiteral("0001_M_weg.hvc"))};
    o.e.EMailServer = QStringLiteral("127.0.0.1:") + sink.Port();
    EMailSK mail{QStringLiteral("leser@example.test"), QStringLiteral("buero@example.test"),
                 QString(), QStringLiteral("DTCO-Dateien"), QStringLiteral("Hallo Büro")};
    QString fehler;
    // An empty archive name sends the files one by one.
    ASSERT_TRUE(VersendeSMTPSK(o.e, mail, liste, QString(), fehler)) << fehler.toStdString();
    const QJsonArray teile =
        sink.Json(QStringLiteral("1.parts.json"))[QStringLiteral("parts")].toArray();
    ASSERT_EQ(teile.size(), 3) << "text and the two files that exist";
    EXPECT_EQ(teile[0].toObject()[QStringLiteral("content_type")].toString(),
              QStringLiteral("text/plain"));
    // Trimmed because the received text may end with a line break. The umlaut shows whether the
    // text arrives as UTF-8.
    EXPECT_EQ(sink.Read(QStringLiteral("1.part0")).trimmed(),
              QStringLiteral("Hallo Büro").toUtf8());
    EXPECT_EQ(teile[1].toObject()[QStringLiteral("filename")].toString(),
              QStringLiteral("0001_C_a.hvc"));
    EXPECT_EQ(teile[1].toObject()[QStringLiteral("content_type")].toString(),
              QStringLiteral("application/octet-stream"));
    EXPECT_EQ(sink.Read(QStringLiteral("1.part1")), Inhalt(1));
    EXPECT_EQ(sink.Read(QStringLiteral("1.part2")), Inhalt(2));

    // Packed: one archive that holds the bare names.
    const QString zip = ZipnameSK(o.dir.path(), Versandzeit);
    EXPECT_TRUE(zip.endsWith(QStringLiteral("/drovana_20240305_140709.zip")));
    // The archive must be written before the dispatch, which attaches the file at this path in
    // place of the single containers. The missing third file does not make packing fail either.
    ASSERT_TRUE(PackeAnhaengeSK(liste, zip));
    ASSERT_TRUE(VersendeSMTPSK(o.e, mail, liste, zip, fehler)) << fehler.toStdString();
    // The sink numbers the mails, so the second one is read under "2.".
    const QByteArray gepackt = sink.Read(QStringLiteral("2.part1"));
    EXPECT_EQ(gepackt, Lies(zip));
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &code);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(zip_get_num_entries(z, 0), 2);
    for (int i : {1, 2}) {
        const QByteArray name = (i == 1 ? "0001_C_a.hvc" : "0001_M_b.hvc");
        zip_file_t *f = zip_fopen(z, name.constData(), 0);
        ASSERT_NE(f, nullptr) << name.constData();
        // The buffer is ten bytes longer than the expected content, so an entry that is too long
        // gives a longer result and fails the comparison instead of being cut to fit.
        QByteArray daten(Inhalt(i).size() + 10, '\0');
        const zip_int64_t n = zip_fread(f, daten.data(), zip_uint64_t(daten.size()));
        zip_fclose(f);
        EXPECT_EQ(daten.left(int(n)), Inhalt(i));
    }
    zip_close(z);
}

TEST(VersendeSMTPSK, AnUnreachableServerFailsWithTheReason)
{
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), since a closed server reports 0.
    const quint16 port = frei.serverPort();
    frei.close(); // nobody listens there now
    TEinstellungen e;
    e.EMailServer = QStringLiteral("127.0.0.1:%1").arg(port);
    QString fehler;
    EXPECT_FALSE(VersendeSMTPSK(e,
                                EMailSK{QStringLiteral("a@b.test"), QStringLiteral("c@d.test"),
                                        QString(), QStringLiteral("x"), QStringLiteral("y")},
                                {}, QString(), fehler));
    // The caller gets the reason through the last parameter, next to the false result.
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(VerarbeiteGesendeteDateienSK, SentContainersAreCopiedAndMarkedProtocolsKeepTheirNames)
{
    Ordner o;
    const QStringList liste = {Schreibe(o.Archiv(QStringLiteral("0001_C_a.hvc")), Inhalt(1)),
                               Schreibe(o.Archiv(QStringLiteral("0001_M_b.hvc")), Inhalt(2)),
                               Schreibe(o.Archiv(QStringLiteral("0001_x.LOG")), "log")};
    // A processed file of this name is already there. QFile::rename does not overwrite, so the old
    // file has to be removed before the new one can take its name.
    Schreibe(o.Archiv(QStringLiteral("0001_C_a.AAA")), "alt");
    // Counts the two containers; the protocol stays in the archive under its own name.
    EXPECT_EQ(VerarbeiteGesendeteDateienSK(liste, o.e.EMailVerzeichnis), 2);
    EXPECT_EQ(QDir(o.e.ArchivVerzeichnis).entryList(QDir::Files, QDir::Name),
              QStringList({QStringLiteral("0001_C_a.AAA"), QStringLiteral("0001_M_b.AAA"),
                           QStringLiteral("0001_x.LOG")}));
    EXPECT_EQ(Lies(o.Archiv(QStringLiteral("0001_C_a.AAA"))), Inhalt(1)) << "the old one replaced";
    // The copy in the mail folder keeps the .hvc ending; the .AAA mark is given in the archive
    // alone.
    EXPECT_EQ(Lies(QDir(o.e.EMailVerzeichnis).filePath(QStringLiteral("0001_M_b.hvc"))), Inhalt(2));
}

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "un_GetPDAVorgaenge.h"
#include "upAES.h"
#include "upxmltable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

struct Record
{
    const char *card;
    const char *vu;
};

/** An SD card of the PDA application in a temporary folder: hvpda/hvpda.exe and hvpda/dat. */
class PdaCard
{
public:
    explicit PdaCard(bool encrypted) : m_encrypted(encrypted)
    {
        QDir().mkpath(Data());
        WriteFile(m_dir.filePath(QStringLiteral("hvpda/hvpda.exe")), "MZ");
        if (encrypted)
            WriteFile(Data() + QStringLiteral("_F3000.xml"), "marker");
    }
    QString Data() const { return m_dir.filePath(QStringLiteral("hvpda/dat/")); }
    /** A file of the data folder, encrypted as the PDA stores it when it encrypts. */
    void Put(const QString &name, const QByteArray &content)
    {
        if (!m_encrypted) {
            WriteFile(Data() + name, content);
            return;
        }
        const QString plain = m_plain.filePath(name);
        WriteFile(plain, content);
        ASSERT_TRUE(EncryptFileAES(Data() + QLatin1Char('_') + name, plain));
    }
    void Table(const std::vector<Record> &records, bool systemField)
    {
        const QString file = m_plain.filePath(QStringLiteral("F3500.xml"));
        {
            THXMLTableClass t;
            t.SetTableName(QStringLiteral("F3500"));
            ASSERT_TRUE(t.Open(file));
            t.FieldDefs().AddField(QStringLiteral("CARDDDDFILENAME"), TXMLFieldType::STRING);
            t.FieldDefs().AddField(QStringLiteral("DTCODDDFILENAME"), TXMLFieldType::STRING);
            if (systemField)
                t.FieldDefs().AddField(QStringLiteral("SYSTEMDDDFILENAME"), TXMLFieldType::STRING);
            for (const Record &r : records) {
                THXMLTableRecordClass *rec = t.Records().Append();
                rec->FieldByName(QStringLiteral("CARDDDDFILENAME"))
                    ->SetAsString(QString::fromLatin1(r.card));
                rec->FieldByName(QStringLiteral("DTCODDDFILENAME"))
                    ->SetAsString(QString::fromLatin1(r.vu));
            }
            ASSERT_TRUE(t.Save());
        }
        Put(QStringLiteral("F3500.xml"), ReadFile(file));
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_plain;
    bool m_encrypted;
};

} // namespace

TEST(TObjGetPDAVorgaenge, TakesOverListedFilesPlainAndEncrypted)
{
    const QByteArray vu = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    const QByteArray card = CardSampleFiles::SampleCardFile();
    for (const bool encrypted : {false, true}) {
        SCOPED_TRACE(encrypted ? "encrypted" : "plain");
        PdaCard sd(encrypted);
        sd.Put(QStringLiteral("C_1.DDD"), card);
        sd.Put(QStringLiteral("M_1.DDD"), vu);
        sd.Put(QStringLiteral("C_2.DDD"), card);
        sd.Put(QStringLiteral("other.DDD"), "not listed");
        sd.Table({{"\\SD Card\\hvpda\\dat\\C_1.DDD", "\\SD Card\\hvpda\\dat\\M_1.DDD"},
                  {"\\Storage Card\\hvpda\\dat\\C_2.DDD", ""},
                  {"\\Windows\\system.ddd", "..\\..\\etc\\passwd"},
                  {"\\SD Card\\hvpda\\dat\\missing.DDD", ""}},
                 false);
        QTemporaryDir target;
        TObjGetPDAVorgaenge t;
        t.CardReaderFolder = sd.Data();
        t.TargetFolder = target.path();
        t.DeleteAfter = true;
        QStringList skipped, errors, deleted;
        t.OnSkipped = [&skipped](const QString &n) { skipped << n; };
        t.OnError = [&errors](int, const QString &s, int, const QString &) { errors << s; };
        t.OnDeleted = [&deleted](int, const QString &f) { deleted << QFileInfo(f).fileName(); };
        ASSERT_TRUE(t.CheckSource());
        ASSERT_TRUE(t.DataPresent());
        EXPECT_EQ(t.Encrypted(), encrypted);
        ASSERT_TRUE(t.Run());
        EXPECT_EQ(t.CopiedFiles(), QStringLiteral("C_1.DDD;M_1.DDD;C_2.DDD;"));
        EXPECT_EQ(ReadFile(target.filePath(QStringLiteral("C_1.DDD"))), card);
        EXPECT_EQ(ReadFile(target.filePath(QStringLiteral("M_1.DDD"))), vu);
        EXPECT_EQ(ReadFile(target.filePath(QStringLiteral("C_2.DDD"))), card);
        EXPECT_EQ(skipped, QStringList({QStringLiteral("\\Windows\\system.ddd"),
                                        QStringLiteral("..\\..\\etc\\passwd")}));
        EXPECT_EQ(errors.size(), 1); // the listed file that is not there
        // only what was copied is deleted on the card
        const QString p = encrypted ? QStringLiteral("_") : QString();
        EXPECT_EQ(deleted,
                  QStringList({p + QStringLiteral("F3500.xml"), p + QStringLiteral("C_1.DDD"),
                               p + QStringLiteral("M_1.DDD"), p + QStringLiteral("C_2.DDD")}));
        EXPECT_TRUE(QFileInfo::exists(sd.Data() + p + QStringLiteral("other.DDD")));
        EXPECT_FALSE(QFileInfo::exists(sd.Data() + p + QStringLiteral("C_1.DDD")));
    }
}

TEST(TObjGetPDAVorgaenge, NoTableNoRecordsAndTheHandheld)
{
    PdaCard sd(false);
    QTemporaryDir target;
    TObjGetPDAVorgaenge t;
    t.CardReaderFolder = sd.Data();
    t.TargetFolder = target.path();
    EXPECT_FALSE(t.DataPresent()); // no F3500.xml: nothing to take
    sd.Table({}, true);
    EXPECT_TRUE(t.DataPresent());
    EXPECT_FALSE(t.Run()); // a table without records is a failure
    TObjGetPDAVorgaenge handheld;
    handheld.SourceKind = TObjGetPDAVorgaenge::DeviceSdCard;
    EXPECT_FALSE(handheld.CheckSource());
}

TEST(PDADataFileName, OnlyNamesInTheDataFolder)
{
    EXPECT_EQ(PDADataFileName(QStringLiteral("\\SD Card\\hvpda\\dat\\C_1.DDD")),
              QStringLiteral("C_1.DDD"));
    EXPECT_EQ(PDADataFileName(QStringLiteral("\\SD Card\\HVPDA\\DAT\\_M_1.DDD")),
              QStringLiteral("M_1.DDD"));
    EXPECT_EQ(PDADataFileName(QStringLiteral("C_1.DDD")), QStringLiteral("C_1.DDD"));
    EXPECT_EQ(PDADataFileName(QStringLiteral("\\hvpda\\dat\\..")), QString());
    EXPECT_EQ(PDADataFileName(QStringLiteral("\\hvpda\\dat\\")), QString());
    EXPECT_EQ(PDADataFileName(QStringLiteral("\\Windows\\x.DDD")), QString());
}

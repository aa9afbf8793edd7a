#pragma once
// A database on each engine with the tables archiving writes, two tenants, and temporary
// import, automatic-import and database folders; card and vehicle-unit download files made from
// the checked-in samples.

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "db_params.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <cstdint>
#include <functional>
#include <memory>

namespace ArchivTestdaten {

inline QByteArray Datei(const QString &name)
{
    QFile f(TestSupport::DataPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/**
 * The sample driver card as a card download file. `nummer` replaces the 14 characters of the
 * driver identification (offset 1 of EF Identification) when given.
 */
inline QByteArray Kartendatei(const QByteArray &nummer = QByteArray())
{
    return CardSampleFiles::SampleCardFile(false, nummer);
}

/** The card number of the sample card: identification, replacement and renewal index. */
inline const QString Kartennummer = QStringLiteral("DRIVER0000000100");
/** Annex IB NationNumeric of Finland, issuer of the sample card. */
constexpr int Finnland = 0x12;

} // namespace ArchivTestdaten

class TArchivTest : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("KFZSTATUSREF"), QStringLiteral("TAGE"),
                 QStringLiteral("TAGEDATEIENREF"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("LOGBUCH"), QStringLiteral("EINSTELLUNGEN"),
                 QStringLiteral("WHITELISTAUTOIMPORT")});
        if (HasFatalFailure() || IsSkipped())
            return;
        m_dbDir = m_dir.filePath(QStringLiteral("db"));
        m_import = m_dir.filePath(QStringLiteral("import"));
        m_autoImport = m_dir.filePath(QStringLiteral("autoimport"));
        for (const QString &d : {m_dbDir, m_import, m_autoImport})
            ASSERT_TRUE(QDir().mkpath(d));
        {
            QSettings ini(GetIniFileName(), QSettings::IniFormat);
            ini.setValue(QStringLiteral("System/DBPfad"), m_dbDir);
        }
        for (int n : {1, 2}) {
            tuMandant m(&m_connection);
            m.SetzeStandardwerte();
            m.Rec.Mandant = n;
            m.Rec.Name = QStringLiteral("Mandant %1").arg(n);
            m.Rec.ArchivVerzeichnis = QStringLiteral("archiv/m%1").arg(n, 4, 10, QLatin1Char('0'));
            m.InsertSatz();
            ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        }
        m_mandantObj = std::make_unique<tuMandant>(&m_connection);
        ASSERT_GT(m_mandantObj->LeseMandant(1), 0);
        m_benutzerObj = std::make_unique<tuBenutzer>(&m_connection);
        m_benutzerObj->Rec.Benutzer = QStringLiteral("TESTER");
    }

    void TearDown() override
    {
        m_connection.AutoTransaction = true;
        m_mandantObj.reset();
        m_benutzerObj.reset();
        TTabellenTest::TearDown();
    }

    QString Archiv(int mandant = 1) const
    {
        return QDir(m_dbDir).filePath(
            QStringLiteral("archiv/m%1").arg(mandant, 4, 10, QLatin1Char('0')));
    }

    QString writeOut(const QString &name, const QByteArray &daten, QString dir = QString())
    {
        if (dir.isEmpty())
            dir = m_import;
        const QString pfad = QDir(dir).filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(daten);
        return pfad;
    }

    std::unique_ptr<TDTGDaten> Halter()
    {
        auto h = std::make_unique<TDTGDaten>(&m_connection);
        h->Benutzer = m_benutzerObj.get();
        h->Mandant = m_mandantObj.get();
        h->AutoImportVerzeichnis = m_autoImport;
        h->KartenAnlegen = true;
        h->OnStatus = [this](const QString &s, const QString &f) {
            if (!s.isEmpty())
                m_status << s;
            if (!f.isEmpty())
                m_fehler << f;
        };
        return h;
    }

    /** Loads a file into the holder as an import does (the models' headers clash: two units). */
    static bool loadCard(TDTGDaten &h, const QString &pfad, std::uint8_t herkunft = 4);
    static bool LadeFE(TDTGDaten &h, const QString &pfad, std::uint8_t herkunft = 8);

    /** Rows of the run-relevant tables, in one text for comparisons. */
    QString Zeilen()
    {
        QStringList t;
        for (const char *tab : {"ARCHIVDATEIEN", "KARTEN", "FAHRZEUGE", "TAGE", "TAGEDATEIENREF"})
            t << QStringLiteral("%1=%2")
                     .arg(QLatin1String(tab))
                     .arg(
                         Anzahl(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tab))));
        return t.join(QLatin1Char(' '));
    }

    /** Every file below a folder (relative paths), hidden ones included. */
    static QStringList Dateien(const QString &dir)
    {
        QStringList out;
        const QDir base(dir);
        std::function<void(const QString &)> walk = [&](const QString &d) {
            const QDir q(d);
            for (const QFileInfo &i :
                 q.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (i.isDir())
                    walk(i.filePath());
                else
                    out << base.relativeFilePath(i.filePath());
            }
        };
        walk(dir);
        out.sort();
        return out;
    }

    QString m_dbDir, m_import, m_autoImport;
    std::unique_ptr<tuMandant> m_mandantObj;
    std::unique_ptr<tuBenutzer> m_benutzerObj;
    QStringList m_status, m_fehler;
};

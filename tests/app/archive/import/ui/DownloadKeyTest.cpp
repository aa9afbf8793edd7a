// The file import windows at their first activation with a download key among the volumes:
// exactly one matching file is read at once; more than one opens the file dialog in the key's
// folder; a key-less system does nothing.
#include "ArchivFixture.h"
#include "ImportTestSupport.h"

#include "C1060C.h"
#include "fo_ImportFKDatei.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "un_DTGDaten.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace TestEngines;

namespace {

/** One removable volume labelled as a download key, rooted in a folder of the test. */
class Schluessel final : public TLaufwerksliste
{
public:
    explicit Schluessel(QString wurzel) : m_wurzel(std::move(wurzel)) {}
    std::vector<TLaufwerk> Laufwerke() const override
    {
        return {{m_wurzel, QStringLiteral("DOWNLOADKEY"), true}};
    }

private:
    QString m_wurzel;
};

class DownloadKey : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (Stopped())
            return;
        ImportTestdaten::VertraueTestkette(GetIniFileName());
        SetUnattendedMode(true);
        m_key = m_dir.filePath(QStringLiteral("stick"));
        ASSERT_TRUE(QDir().mkpath(m_key + QStringLiteral("/download")));
        SetLaufwerksliste(std::make_shared<Schluessel>(m_key));
        m_halter = Halter();
        m_halter->OnStatus = nullptr;
    }
    void TearDown() override
    {
        SetLaufwerksliste(nullptr);
        m_halter.reset();
        TArchivTest::TearDown();
    }

    QString m_key;
    std::unique_ptr<TDTGDaten> m_halter;
};

INSTANTIATE_TEST_SUITE_P(SQLite, DownloadKey, ::testing::Values(TEngine::SQLite), PrintEngine);

} // namespace

TEST_P(DownloadKey, OneCardFileOnTheKeyIsReadAtTheFirstActivation)
{
    const QString ordner = m_key + QStringLiteral("/download");
    writeOut(QStringLiteral("c_20230101_1200_key.ddd"), ImportTestdaten::SignierteKartendatei(),
             ordner);
    writeOut(QStringLiteral("M_20230101_1200_KEY.DDD"), "a vehicle-unit file", ordner);
    WindowSession session;
    session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    session.Mandant = m_mandantObj.get();
    TfoImportFKDatei w(session, {*m_halter, nullptr, &m_connection});
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_halter->StatusFK.Geladen; }, 5000))
        << w.Fehlertexte().join(u'\n').toStdString();
    // The name as it lies on the key (an upper-cased name would name no file here).
    EXPECT_EQ(
        QFileInfo(TestKit::control<THDateiEdit>(&w, QStringLiteral("edImportDatei"))->FileName())
            .fileName(),
        QStringLiteral("c_20230101_1200_key.ddd"));
    EXPECT_TRUE(TestKit::control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->isEnabled());
    m_halter->StatusFK.Archiviert = true; // closing asks nothing more
    w.done(0);
}

TEST_P(DownloadKey, TwoCardFilesOpenTheDialogInTheKeysFolder)
{
    const QString ordner = m_key + QStringLiteral("/download");
    writeOut(QStringLiteral("C_1.DDD"), ImportTestdaten::SignierteKartendatei(), ordner);
    writeOut(QStringLiteral("C_2.DDD"), ImportTestdaten::SignierteKartendatei(), ordner);
    WindowSession session;
    session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
    session.Mandant = m_mandantObj.get();
    TfoImportFKDatei w(session, {*m_halter, nullptr, &m_connection});
    QStringList dialoge;
    TestKit::control<THDateiEdit>(&w, QStringLiteral("edImportDatei"))->DialogRunner =
        [&](QString &name) {
            dialoge << (name.isEmpty()
                            ? TestKit::control<THDateiEdit>(&w, QStringLiteral("edImportDatei"))
                                  ->InitialDir
                            : name);
            return false;
        };
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialoge.isEmpty(); }, 5000));
    EXPECT_EQ(QDir(dialoge.first()).canonicalPath(), QDir(ordner).canonicalPath());
    EXPECT_FALSE(m_halter->HatDaten());
    w.done(0);
}

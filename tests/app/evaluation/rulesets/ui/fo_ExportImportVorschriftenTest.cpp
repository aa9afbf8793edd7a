// The export and import windows of the rule sets, offscreen, with files in a temporary folder.
#include "C1060C.h"
#include "RuleSetWindowFixture.h"
#include "c0150c.h"
#include "exchange_panel.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_ExportVorschriften.h"
#include "fo_ImportVorschriften.h"
#include "fo_UAUebersicht.h"
#include "ruleset_exchange.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using namespace TestEngines;

namespace {

class RuleSetExchangeWindows : public TRuleSetWindows
{
protected:
    QString Ordner(const char *name)
    {
        const QString path = m_files.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        return path;
    }
    QTemporaryDir m_files;
};

QStringList Dateien(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST_P(RuleSetExchangeWindows, ExportsTheTickedRuleSetEncryptedAndImportsItBack)
{
    const QString ordner = Ordner("aus");
    const int positionen = Positionen(QStringLiteral("0080"));
    {
        TfoExportVorschriften w(Anmelden(9000), nullptr, &m_connection);
        w.show();
        ASSERT_EQ(TestKit::control<QListWidget>(&w, QStringLiteral("clbUA"))->count(), 6);
        EXPECT_FALSE(TestKit::control<QListWidget>(&w, QStringLiteral("clbUA"))->isEnabled());
        EXPECT_TRUE(
            TestKit::control<THCheckBox>(&w, QStringLiteral("cbVerschluesseln"))->isChecked());
        TestKit::control<QComboBox>(&w, QStringLiteral("cbUmfang"))->setCurrentIndex(1);
        EXPECT_TRUE(TestKit::control<QListWidget>(&w, QStringLiteral("clbUA"))->isEnabled());
        for (int i = 0; i < TestKit::control<QListWidget>(&w, QStringLiteral("clbUA"))->count();
             ++i)
            TestKit::control<QListWidget>(&w, QStringLiteral("clbUA"))
                ->item(i)
                ->setCheckState(TestKit::control<QListWidget>(&w, QStringLiteral("clbUA"))
                                        ->item(i)
                                        ->text()
                                        .startsWith(QStringLiteral("0080 "))
                                    ? Qt::Checked
                                    : Qt::Unchecked);
        ASSERT_TRUE(TestKit::control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                        ->SetVerzeichnis(ordner));
        TestKit::control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
        EXPECT_TRUE(w.Fehlertexte().isEmpty()) << w.Fehlertexte().join(u'\n').toStdString();
        EXPECT_EQ(TestKit::control<QLineEdit>(&w, QStringLiteral("edVorschriften"))->text(),
                  QStringLiteral("1"));
        EXPECT_EQ(TestKit::control<QLineEdit>(&w, QStringLiteral("edParameter"))->text(),
                  QString::number(positionen));
        EXPECT_EQ(TestKit::control<QLineEdit>(&w, QStringLiteral("edGesamt"))->text(),
                  QString::number(positionen));
        EXPECT_EQ(Dateien(ordner), QStringList{QStringLiteral("_DROVANA_02044.xml")});
        EXPECT_TRUE(TestKit::control<QPushButton>(&w, QStringLiteral("bbStart"))->isEnabled())
            << "the controls are enabled again";
        EXPECT_TRUE(TestKit::control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                        ->chooseFile(QStringLiteral("_drovana_02044.XML")))
            << "the file list shows the new file";
    }
    // Back into the database with the rule set deleted: scope 0 inserts it again.
    Exec(QStringLiteral("delete from UAPOSITION where UANr = '0080'"));
    Exec(QStringLiteral("delete from UAKOPF where UANr = '0080'"));
    TfoImportVorschriften w(Anmelden(9000), nullptr, &m_connection);
    w.Arbeitsordner = Ordner("temp");
    w.show();
    ASSERT_TRUE(TestKit::control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                    ->SetVerzeichnis(ordner));
    ASSERT_TRUE(TestKit::control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                    ->chooseFile(QStringLiteral("_DROVANA_02044.xml")));
    EXPECT_EQ(TestKit::control<THRadioGroup>(&w, QStringLiteral("rgUmfang"))->ItemIndex(), 0);
    TestKit::control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
    EXPECT_TRUE(w.Fehlertexte().isEmpty()) << w.Fehlertexte().join(u'\n').toStdString();
    EXPECT_TRUE(w.Importiert);
    const auto zahl = [&w](int r, int c) {
        return w.edStatistik[std::size_t(r)][std::size_t(c)]->text().toInt();
    };
    EXPECT_EQ(zahl(0, 0), 1);
    EXPECT_EQ(zahl(0, 1), positionen) << "the catalogue rows exist and stay";
    EXPECT_EQ(zahl(1, 0) + zahl(1, 1), 0);
    EXPECT_EQ(zahl(2, 1), positionen);
    EXPECT_EQ(zahl(0, 2), 1 + positionen);
    EXPECT_EQ(Positionen(QStringLiteral("0080")), positionen);
    EXPECT_TRUE(Dateien(w.Arbeitsordner).isEmpty()) << "working copies are removed";
}

TEST_P(RuleSetExchangeWindows, RefusesMissingFoldersFilesAndForeignFiles)
{
    const QString ordner = Ordner("ein");
    {
        QFile fremd(QDir(ordner).filePath(QStringLiteral("fremd.xml")));
        ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
        fremd.write("<?xml version=\"1.0\"?><keine/>");
    }
    const QString vorher = Wert(QStringLiteral("select count(*) from UAPOSITION"));
    TfoImportVorschriften w(Anmelden(9000), nullptr, &m_connection);
    w.Arbeitsordner = Ordner("temp");
    w.show();
    TestKit::control<THRadioGroup>(&w, QStringLiteral("rgUmfang"))
        ->SetItemIndex(2); // replacing everything must not start on a foreign file
    const struct
    {
        const char *why;
        QString ordner;
        const char *datei;
        const char *meldung;
    } cases[] = {
        {"missing folder", m_files.filePath(QStringLiteral("fehlt")), nullptr,
         "(341) \"Verzeichnis\" nicht vorhanden"},
        {"no file selected", ordner, nullptr,
         "(342) Datei nicht vorhanden bzw. keine Datei ausgewählt"},
        {"no rule-set file", ordner, "fremd.xml", "(344) Abbruch. Keine gültige Importdatei !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TestKit::control<THVerzeichnisEdit>(
            TestKit::control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl")),
            QStringLiteral("edVerzeichnis"))
            ->SetVerzeichnisName(c.ordner);
        if (c.datei) {
            ASSERT_TRUE(TestKit::control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                            ->chooseFile(QString::fromLatin1(c.datei)));
        }
        TestKit::control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
        EXPECT_EQ(w.Fehlertexte(), QStringList{QString::fromUtf8(c.meldung)});
    }
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paStatus"))->text(),
              QStringLiteral("(344) Abbruch. Keine gültige Importdatei !"));
    EXPECT_FALSE(w.Importiert);
    EXPECT_EQ(Wert(QStringLiteral("select count(*) from UAPOSITION")), vorher);
}

TEST_P(RuleSetExchangeWindows, BelowAdministratorLevelNoRunStarts)
{
    TfoExportVorschriften e(Anmelden(8999), nullptr, &m_connection);
    e.show();
    EXPECT_FALSE(TestKit::control<QPushButton>(&e, QStringLiteral("bbStart"))->isEnabled());
    EXPECT_EQ(e.Fehlertexte().size(), 1);
    TfoImportVorschriften i(Anmelden(8999), nullptr, &m_connection);
    i.show();
    EXPECT_FALSE(TestKit::control<QPushButton>(&i, QStringLiteral("bbStart"))->isEnabled());
    EXPECT_EQ(i.Fehlertexte(),
              QStringList{QStringLiteral("Keine Systemadministrator-Rechte, kein Import möglich")});
}

TEST_P(RuleSetExchangeWindows, TheOverviewListsAgainAfterAnImport)
{
    const QString ordner = Ordner("aus");
    {
        TfoExportVorschriften w(Anmelden(9000), nullptr, &m_connection);
        w.show();
        TestKit::control<THCheckBox>(&w, QStringLiteral("cbVerschluesseln"))->setChecked(false);
        ASSERT_TRUE(TestKit::control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                        ->SetVerzeichnis(ordner));
        TestKit::control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
        ASSERT_EQ(Dateien(ordner), QStringList{QStringLiteral("DROVANA_02044.xml")});
    }
    Exec(QStringLiteral("delete from UAPOSITION where UANr = '0155'"));
    Exec(QStringLiteral("delete from UAKOPF where UANr = '0155'"));
    TfoUAUebersicht o(Anmelden(9000), nullptr, &m_connection);
    o.InitAnzeige();
    o.SetSuchfeld(0);
    ASSERT_TRUE(o.Suche(false));
    ASSERT_EQ(o.dsDaten->rowCount(), 5);
    TestKit::ModalAnswer<TfoImportVorschriften> import([&](TfoImportVorschriften *w) {
        w->Arbeitsordner = Ordner("temp");
        ASSERT_TRUE(TestKit::control<ExchangeFileChooser>(w, QStringLiteral("gbAuswahl"))
                        ->SetVerzeichnis(ordner));
        ASSERT_TRUE(TestKit::control<ExchangeFileChooser>(w, QStringLiteral("gbAuswahl"))
                        ->chooseFile(QStringLiteral("DROVANA_02044.xml")));
        TestKit::control<QPushButton>(w, QStringLiteral("bbStart"))->click();
        w->close();
    });
    o.pmImportVorschriftenClick();
    ASSERT_TRUE(import.came());
    EXPECT_EQ(o.dsDaten->rowCount(), 6);
}

TEST_P(RuleSetExchangeWindows, NothingTickedExportsNoRuleSet)
{
    const QString ordner = Ordner("aus");
    TfoExportVorschriften w(Anmelden(9000), nullptr, &m_connection);
    w.show();
    TestKit::control<THCheckBox>(&w, QStringLiteral("cbVerschluesseln"))->setChecked(false);
    TestKit::control<QComboBox>(&w, QStringLiteral("cbUmfang"))->setCurrentIndex(1);
    for (int i = 0; i < TestKit::control<QListWidget>(&w, QStringLiteral("clbUA"))->count(); ++i)
        TestKit::control<QListWidget>(&w, QStringLiteral("clbUA"))
            ->item(i)
            ->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(TestKit::control<ExchangeFileChooser>(&w, QStringLiteral("gbAuswahl"))
                    ->SetVerzeichnis(ordner));
    TestKit::control<QPushButton>(&w, QStringLiteral("bbStart"))->click();
    EXPECT_EQ(TestKit::control<QLineEdit>(&w, QStringLiteral("edVorschriften"))->text(),
              QStringLiteral("0"));
    EXPECT_EQ(TestKit::control<QLineEdit>(&w, QStringLiteral("edGesamt"))->text(),
              QStringLiteral("0"));
    QList<TVorschriftSatz> saetze;
    TAZKMeldung fehler;
    ASSERT_TRUE(
        ReadRuleSetFile(QDir(ordner).filePath(QStringLiteral("DROVANA_02044.xml")), saetze, fehler))
        << fehler.Text.toStdString();
    EXPECT_FALSE(saetze.isEmpty()) << "the catalogue is written";
    for (const TVorschriftSatz &s : saetze)
        EXPECT_EQ(s.Satzart, 100) << "no position record of any rule set";
}

INSTANTIATE_TEST_SUITE_P(Engines, RuleSetExchangeWindows, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

// The driver activity protocol window offscreen: one day in a card-reader file and in a
// vehicle-unit card download plus a chart disc, merged into one row per activity.

#include "fo_TaetigkeitsprotokollFahrer.h"

#include "ActivityCardFile.h"
#include "HvbMain.h"
#include "activity_gathering.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "tu_Registry.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives each test its own folder, registry file and SQLite database, filled with one driver's day
// from three sources. The rows hang together by ID: TAGE points to the card and to the archive row
// whose file is read, and SBEREIGNISSE points to its SBKOPF row. The window is handed no
// connection, so the database has to be registered under the program's name before a window reads.
class TaetigkeitsFenster : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        m_db.SetDatabase(m_dir.filePath(QStringLiteral("test.sqlite")));
        ASSERT_TRUE(m_db.CreateDatabase());
        ASSERT_TRUE(m_db.Connect());
        m_db.SetDatabaseName(QStringLiteral("dbHVABS"));
        // The tables must exist before the inserts below, so a table filled there has to be on
        // this list too.
        for (const char *t :
             {"SATZZAEHLER", "KARTEN", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "SONSTIGEZEITEN",
              "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "PROPERTIES", "EDITDIGITALEDATEN"})
            exec(FindeTabelle(QString::fromLatin1(t))->CreateSQL);
        // 10 March 2026 (UTC): rest to 06:00, driving to 10:30, rest.
        const QByteArray datei = ActivityCardFile::CardFile(
            {{QDate(2026, 3, 10), {{0, 0}, {360, 3}, {630, 0}}}, {QDate(2026, 3, 11), {{0, 0}}}});
        // Both files get the same bytes, so each activity is found in both downloads and has to be
        // merged into one row. The numbers in the day are minutes since midnight and activity
        // codes: 360 is 06:00, 630 is 10:30.
        for (const char *name : {"CR.ddd", "C.ddd"}) {
            QFile f(m_dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(datei);
        }
        exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) values "
                            "(1, 1, 1, 18, 'DRIVER0000000100', 'DRIVER00000001', 'Muster', 'Max', "
                            "'MUSTERMAX')"));
        // Path and name must lead to the files just written, since the activities come from the
        // files and not from the table.
        exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) values "
                            "(1, 1, 'CR.ddd', '%1')")
                 .arg(m_dir.path()));
        exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad) values "
                            "(2, 1, 'C.ddd', '%1')")
                 .arg(m_dir.path()));
        const TDateTime tag = EncodeDateTime(2026, 3, 10);
        // One row for each download of the same day: record type 300 goes with CR.ddd and 200 with
        // C.ddd. The vehicle ID -1 stands for no vehicle.
        exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                            "ID_ArchivDatei) values (1, 1, 300, 1, -1, :D, 1)"),
             {tag});
        exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
                            "ID_ArchivDatei) values (2, 1, 200, 1, -1, :D, 2)"),
             {tag});
        exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (5, "
                            "1, 'VIN5', 13, 'B-XY 5')"));
        // A TDateTime counts days, so an hour is 1/24 and 14.0 / 24 is 14:00. The values go to :D,
        // :B and :E in that order.
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart) values (7, 1, 1, 5, :D, :B, :E, 1000)"),
             {tag, tag + 14.0 / 24, tag + 16.0 / 24});
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) values "
                            "(1, 7, :B, :E, 2)"),
             {tag + 14.0 / 24, tag + 16.0 / 24});
        SetUnattendedMode(false);
        // Answers every message with Yes, so no dialog waits for a click.
        SetUserMessageHandler(
            [](const QString &, int, const TMsgDlgButtons &) { return int(mrYes); });
    }
    void TearDown() override
    {
        // The handler and the registry file name are global and outlast the fixture. They are
        // reset here, before the temporary folder goes.
        SetUserMessageHandler(nullptr);
        TRegistryIni::SetFileName(QString());
    }

    // Values are matched to parameters by position, and surplus ones on either side are ignored. A
    // failed statement leaves only this function, so SetUp runs on, but GoogleTest then skips the
    // test body.
    void exec(const QString &sql, const QList<double> &zeiten = {})
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size() && i < zeiten.size(); ++i)
            q.ParamByName(namen[i]).SetAsDateTime(zeiten[i]);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString() << " " << sql.toStdString();
    }

    // Declared before the connection and so destroyed after it: the database is let go before its
    // folder is removed.
    QTemporaryDir m_dir;
    THvbConnection m_db;
};

TEST_F(TaetigkeitsFenster, OneDayInTwoDownloadsAndAChartDiscGivesOneRowPerActivity)
{
    TfoTaetigkeitsprotokollFahrer w;
    w.show();
    QApplication::processEvents();
    // "Alle Fahrerdaten": card downloads of both kinds, other times and chart discs.
    w.cbHerkunft->setCurrentIndex(6);
    w.cbDatum->setChecked(true);
    // The card file also holds 11 March; with both limits on the 10th, that day must not show up.
    w.edDatumVon->setDate(QDate(2026, 3, 10));
    w.edDatumBis->setDate(QDate(2026, 3, 10));
    ASSERT_TRUE(w.LeseDaten());
    const THStringGrid &g = *w.Grid();
    EXPECT_EQ(g.ColCount(), 20);
    struct Zeile
    {
        const char *von, *bis, *typ, *zaehler, *hk;
        bool gelb;
    };
    // Each card activity found in one C and one CR file (1/0/1, no vehicle-unit data: yellow);
    // the chart-disc work 14:00-16:00 has no counts.
    const Zeile erwartet[] = {{"00:00", "06:00", "RZ", "1/0/1", "DTG", true},
                              {"06:00", "10:30", "LZ", "1/0/1", "DTG", true},
                              {"10:30", "00:00", "RZ", "1/0/1", "DTG", true},
                              {"14:00", "16:00", "AR", "", "SB", false}};
    // Four activities and the header row. This is an ASSERT because the loop reads cells in each
    // of these rows. The chart-disc work lies within the rest from 10:30 to midnight, yet keeps a
    // row of its own.
    ASSERT_EQ(g.RowCount(), int(std::size(erwartet)) + 1);
    for (int i = 0; i < int(std::size(erwartet)); ++i) {
        SCOPED_TRACE(i);
        const Zeile &e = erwartet[i];
        // Grid row 0 is the header, so entry i is in row i + 1. An end at midnight reads 00:00.
        EXPECT_EQ(g.Cells(8, i + 1), QString::fromLatin1(e.von));
        EXPECT_EQ(g.Cells(9, i + 1), QString::fromLatin1(e.bis));
        EXPECT_EQ(g.Cells(6, i + 1), QString::fromLatin1(e.typ));
        EXPECT_EQ(g.Cells(13, i + 1), QString::fromLatin1(e.zaehler));
        EXPECT_EQ(g.Cells(14, i + 1), QString::fromLatin1(e.hk));
        // Compares both ways: a row not expected to be yellow fails if it is.
        EXPECT_EQ(g.FindCell(13, i + 1)->Color == QColor(0xFF, 0xFF, 0x00), e.gelb);
    }
    EXPECT_EQ(g.FindCell(0, 1)->Color, QColor(0xC0, 0xC0, 0xC0)); // the driver's first row
    EXPECT_TRUE(w.bbDruck->isEnabled());
    EXPECT_EQ(w.rcDaten->currentIndex(), 1);

    // Only activities of one file: none here, so nothing is listed and (111) says so.
    w.cbOptionen->setChecked(true);
    // An empty result is still a successful read: the return value stays true, and the blank first
    // row, the disabled print button and the message show that nothing was found.
    ASSERT_TRUE(w.LeseDaten());
    EXPECT_EQ(w.Grid()->Cells(0, 1), QString());
    EXPECT_FALSE(w.bbDruck->isEnabled());
    EXPECT_TRUE(w.Fehlertexte().contains(MessageText(111)));
    w.close();
}

} // namespace

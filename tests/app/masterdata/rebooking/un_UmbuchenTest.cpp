// Rebooking on every engine: the sample card archived as an import does into the first tenant,
// then moved into the second tenant or merged onto another card, with its files on disk; runs
// refused for other users, rights and tenants; runs that fail at the files and roll back.
#include "un_Umbuchen.h"

#include "ArchivFixture.h"
#include "tu_Benutzer.h"
#include "tu_Fahrzeuge.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

namespace {

class Umbuchen : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        for (const char *t : {"SONSTIGEZEITEN", "SBKOPF"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL)) << t;
        // The users: made by the archiving's first user lookup on some engines already.
        TEngineTest::Exec(findTable(QStringLiteral("BENUTZER"))->CreateSQL);
        auto h = Halter();
        ASSERT_TRUE(
            loadCard(*h, writeOut(QStringLiteral("karte.ddd"), ArchivTestdaten::Kartendatei())));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
        m_karte = Anzahl(QStringLiteral("SELECT ID FROM KARTEN"));
        m_datei = Wert(QStringLiteral("SELECT Dateiname FROM ARCHIVDATEIEN"));
        ASSERT_TRUE(QFile::exists(QDir(Archiv(1)).filePath(m_datei)));
        m_tage =
            Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte = :p1"), {m_karte});
        ASSERT_GT(m_tage, 1);
        // Vehicle 501 driven only by this card, vehicle 502 also by card 999 of the tenant.
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values "
                            "(501, 1, 'VIN501', 1, 'B-A 501')"));
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values "
                            "(502, 1, 'VIN502', 1, 'B-A 502')"));
        const int erster = Anzahl(QStringLiteral("SELECT MIN(ID) FROM TAGE"));
        const int letzter = Anzahl(QStringLiteral("SELECT MAX(ID) FROM TAGE"));
        Exec(QStringLiteral("update TAGE set ID_Fahrzeug = 501 where ID = %1").arg(erster));
        Exec(QStringLiteral("update TAGE set ID_Fahrzeug = 502 where ID = %1").arg(letzter));
        Exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                            "Datum) values (9001, 1, 100, 999, 502, '2020-01-01')"));
        m_benutzerObj->Rec.Stufe = 9000;
        m_benutzerObj->Rec.Benutzer = QStringLiteral("TESTER");
    }

    RebookingSession Sitzung(int modus = 0)
    {
        RebookingSession s;
        s.Connection = &m_connection;
        s.Benutzer = m_benutzerObj.get();
        s.LoginMandant = 1;
        s.ArchivModus = modus;
        return s;
    }

    DriverRebooking Auftrag() const
    {
        DriverRebooking a;
        a.KartenID = m_karte;
        a.Kartennummer = ArchivTestdaten::Kartennummer;
        a.AktMandant = 1;
        a.NeuMandant = 2;
        return a;
    }

    /** The sample vehicle-unit download archived into tenant 1; `f` reads its vehicle. */
    void ArchiviereFE(tuFahrzeuge &f)
    {
        auto h = Halter();
        ASSERT_TRUE(LadeFE(*h, writeOut(QStringLiteral("fe.ddd"),
                                        ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd")))));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
        f.ID = Anzahl(QStringLiteral("SELECT MAX(ID_Fahrzeug) FROM ARCHIVDATEIEN"));
        ASSERT_GT(f.ID, 0);
        f.ReadSatz();
    }

    int Tage(int mandant)
    {
        return Anzahl(
            QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE Mandant = :p1 AND ID_Karte = :p2"),
            {mandant, m_karte});
    }

    int m_karte = 0, m_tage = 0;
    QString m_datei;
};

INSTANTIATE_TEST_SUITE_P(Engines, Umbuchen, TestEngines::AllEngines, TestEngines::PrintEngine);

} // namespace

TEST_P(Umbuchen, ADriverMovesWithDaysFilesAndTheVehicleOnlyHeDrove)
{
    const RebookingCounts vorher =
        CountDriver(&m_connection, 1, m_karte, ArchivTestdaten::Kartennummer);
    EXPECT_EQ(vorher.Stamm, 1);
    EXPECT_EQ(vorher.Tage, m_tage);
    EXPECT_EQ(vorher.Archivdateien, 1);
    m_connection.AutoTransaction = true;
    const RebookingResult r = RebookDriver(Sitzung(), Auftrag());
    ASSERT_TRUE(r.Ok) << r.Fehler.toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM KARTEN WHERE ID = :p1"), {m_karte}), 2);
    EXPECT_EQ(Tage(2), m_tage);
    EXPECT_EQ(Tage(1), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Dateipfad FROM ARCHIVDATEIEN")),
              QStringLiteral("archiv/m0002"));
    EXPECT_TRUE(QFile::exists(QDir(Archiv(2)).filePath(m_datei)));
    EXPECT_FALSE(QFile::exists(QDir(Archiv(1)).filePath(m_datei))) << "deleted after the commit";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM FAHRZEUGE WHERE ID = 501")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM FAHRZEUGE WHERE ID = 502")), 1)
        << "also driven by another card";
    EXPECT_EQ(r.FahrzeugeVerschoben, 1);
    EXPECT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'UMBUCHEN'")), 3);
    EXPECT_TRUE(r.Protokoll.last().endsWith(QStringLiteral("Umbuchen erfolgreich durchgeführt !")));
    QFile log(RebookingLogFile(QStringLiteral("TESTER")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.fileName().startsWith(m_dir.path()));
    EXPECT_TRUE(
        QString::fromUtf8(log.readAll()).contains(QStringLiteral("Tabelle Tage aktualisiert")));
    EXPECT_TRUE(m_connection.AutoTransaction) << "the switch is restored";
}

TEST_P(Umbuchen, RunsAreRefusedForOtherUsersRightsAndTenants)
{
    const QString vorher = Zeilen();
    Exec(QStringLiteral("insert into BENUTZER (ID, Benutzer, Passwort, Aktiv) values (7, 'OTTO', "
                        "'x', 1)"));
    RebookingResult r = RebookDriver(Sitzung(), Auftrag());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Fehler, QStringLiteral("Es sind noch andere Benutzer angemeldet. Umbuchung kann "
                                       "nicht durchgeführt werden !"));
    Exec(QStringLiteral("update BENUTZER set Aktiv = 0"));
    m_benutzerObj->Rec.Stufe = 4999;
    EXPECT_FALSE(RebookDriver(Sitzung(), Auftrag()).Ok) << "below the main users";
    m_benutzerObj->Rec.Stufe = 5000;
    m_benutzerObj->Mandantenliste = QStringLiteral(";1|1;");
    r = RebookDriver(Sitzung(), Auftrag());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Fehler, QStringLiteral("Keine Berechtigung für Mandant 2"));
    DriverMerge m;
    m.AlteKartenID = m_karte;
    m.AltMandant = 1;
    m.NeuMandant = 1;
    EXPECT_FALSE(MergeDriver(Sitzung(), m).Ok) << "merging drivers is for administrators";
    m_benutzerObj->Rec.Stufe = 9000;
    r = MergeDriver(Sitzung(), m);
    EXPECT_EQ(r.Fehler, QStringLiteral("Keine Auswahl für neuen Fahrer !"));
    EXPECT_EQ(Zeilen(), vorher);
    EXPECT_TRUE(QFile::exists(QDir(Archiv(1)).filePath(m_datei)));
}

TEST_P(Umbuchen, InArchiveMode1NoFileMovesButThePathIsSet)
{
    const RebookingResult r = RebookDriver(Sitzung(1), Auftrag());
    ASSERT_TRUE(r.Ok) << r.Fehler.toStdString();
    EXPECT_EQ(Wert(QStringLiteral("SELECT Dateipfad FROM ARCHIVDATEIEN")),
              QStringLiteral("archiv/m0002"));
    EXPECT_TRUE(QFile::exists(QDir(Archiv(1)).filePath(m_datei)));
    EXPECT_FALSE(QFile::exists(QDir(Archiv(2)).filePath(m_datei)));
}

TEST_P(Umbuchen, AFailedCopyRollsBackAndLeavesNoFileBehind)
{
    // The target directory cannot be made: a file stands in its place.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Archiv(2)).path()));
    QFile sperre(Archiv(2));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    const QString vorher = Zeilen();
    m_connection.AutoTransaction = true;
    const RebookingResult r = RebookDriver(Sitzung(), Auftrag());
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Fehler, QStringLiteral("Dateien konnten nicht kopiert/verschoben werden !"));
    EXPECT_TRUE(r.Protokoll.last().contains(QStringLiteral(
        "(268) Fehler beim Umbuchen: Dateien konnten nicht kopiert/verschoben werden !")));
    EXPECT_EQ(Zeilen(), vorher);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM KARTEN WHERE ID = :p1"), {m_karte}), 1);
    EXPECT_EQ(Tage(1), m_tage);
    EXPECT_TRUE(QFile::exists(QDir(Archiv(1)).filePath(m_datei)));
    EXPECT_TRUE(m_connection.AutoTransaction);
    EXPECT_GT(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'UMBUCHEN'")), 0)
        << "the failed run keeps its logbook record";
}

TEST_P(Umbuchen, ASameNamedTargetIsTakenOnlyWithEqualContent)
{
    const QString quelle = QDir(Archiv(1)).filePath(m_datei);
    const QString ziel = QDir(Archiv(2)).filePath(m_datei);
    ASSERT_TRUE(QDir().mkpath(Archiv(2)));
    {
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("another file of the same name");
    }
    RebookingResult r = RebookDriver(Sitzung(), Auftrag());
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Fehler.contains(QStringLiteral("mit anderem Inhalt"))) << r.Fehler.toStdString();
    EXPECT_TRUE(QFile::exists(quelle));
    QFile f(ziel);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("another file of the same name")) << "never overwritten";
    f.close();
    ASSERT_TRUE(QFile::remove(ziel));
    ASSERT_TRUE(QFile::copy(quelle, ziel));
    r = RebookDriver(Sitzung(), Auftrag());
    ASSERT_TRUE(r.Ok) << r.Fehler.toStdString();
    EXPECT_TRUE(QFile::exists(ziel));
    EXPECT_FALSE(QFile::exists(quelle));
}

TEST_P(Umbuchen, MergingADriverReplacesTheNewDriversDuplicatesAndRemovesTheOldCard)
{
    Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, Nachname, Vorname) values (777, 1, 1, 1, "
                        "'D0000000777000', 'D0000000777000', 'Neu', 'Nina')"));
    // The new driver holds the first day already and an other time at the same begin.
    const QString tag =
        Wert(QStringLiteral("SELECT MIN(ID) FROM TAGE WHERE ID_Karte = :p1"), {m_karte});
    Exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum) "
                        "select 9100, Mandant, Satzart, 777, ID_Fahrzeug, Datum from TAGE where "
                        "ID = %1")
             .arg(tag));
    for (int id : {31, 32})
        Exec(QStringLiteral("insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, "
                            "Ende, Zeitgruppe) values (%1, 1, %2, '2024-03-01', '2024-03-01 "
                            "08:00:00', '2024-03-01 09:00:00', 1)")
                 .arg(id)
                 .arg(id == 31 ? m_karte : 777));
    DriverMerge m;
    m.AlteKartenID = m_karte;
    m.AlteKartennummer = ArchivTestdaten::Kartennummer;
    m.AltMandant = 1;
    m.NeueKartenID = 777;
    m.NeuMandant = 1;
    m.NeueKartennummer = QStringLiteral("D0000000777000");
    m.Nachname = QStringLiteral("Neu");
    m.Vorname = QStringLiteral("Nina");
    const RebookingResult r = MergeDriver(Sitzung(), m);
    ASSERT_TRUE(r.Ok) << r.Fehler.toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN WHERE ID = :p1"), {m_karte}), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Karte = 777")), m_tage)
        << "the new driver's duplicate day was replaced by the old driver's";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID = 9100")), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT ID FROM SONSTIGEZEITEN")), QStringLiteral("32"))
        << "the new driver's period wins";
    EXPECT_EQ(Wert(QStringLiteral("SELECT ID_Karte FROM ARCHIVDATEIEN")), QStringLiteral("777"));
    EXPECT_EQ(Wert(QStringLiteral("SELECT Dateipfad FROM ARCHIVDATEIEN")),
              QStringLiteral("archiv/m0001"));
    EXPECT_TRUE(QFile::exists(QDir(Archiv(1)).filePath(m_datei))) << "one tenant: no copy";
}

TEST_P(Umbuchen, AMergeIntoAnotherTenantThatFailsLeavesTheOldCardUntouched)
{
    Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                        "Kartennummer, Identnummer, PublicKarte) values (778, 2, 1, 1, "
                        "'D0000000778000', 'D0000000778000', 1)"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Archiv(2)).path()));
    QFile sperre(Archiv(2));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    const QString vorher = Zeilen();
    DriverMerge m;
    m.AlteKartenID = m_karte;
    m.AltMandant = 1;
    m.NeueKartenID = 778;
    m.NeuMandant = 2;
    const RebookingResult r = MergeDriver(Sitzung(), m);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(Zeilen(), vorher);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM KARTEN WHERE ID = :p1"), {m_karte}), 1);
    EXPECT_EQ(Tage(1), m_tage);
}

TEST_P(Umbuchen, AVehicleCopyKeepsTheSourceAndTheMoveTakesTheOnlyDriver)
{
    VehicleRebooking v;
    v.FahrzeugID = 501;
    v.VIN = QStringLiteral("VIN501");
    v.RegNr = QStringLiteral("B-A 501");
    v.AktMandant = 1;
    v.NeuMandant = 2;
    v.Variante = 1;
    RebookingResult r = RebookVehicle(Sitzung(1), v);
    ASSERT_TRUE(r.Ok) << r.Fehler.toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM FAHRZEUGE WHERE VIN = 'VIN501'")), 2);
    const int kopie = Anzahl(QStringLiteral("SELECT ID FROM FAHRZEUGE WHERE Mandant = 2"));
    EXPECT_NE(kopie, 501);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TAGE WHERE ID_Fahrzeug = :p1"), {kopie}),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM KARTEN WHERE ID = :p1"), {m_karte}), 1)
        << "only variant 0 takes the card along";

    v.FahrzeugID = 502;
    v.VIN = QStringLiteral("VIN502");
    v.Variante = 0;
    r = RebookVehicle(Sitzung(1), v);
    ASSERT_TRUE(r.Ok) << r.Fehler.toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM FAHRZEUGE WHERE ID = 502")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM TAGE WHERE ID = 9001")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM KARTEN WHERE ID = :p1"), {m_karte}), 1)
        << "the card has days on other vehicles";
}

TEST_P(Umbuchen, TheCopyArchivesTheVehiclesDownloadsAgainIntoTheTarget)
{
    tuFahrzeuge f(&m_connection);
    ArchiviereFE(f);
    if (HasFatalFailure())
        return;
    const int fahrzeug = f.ID;
    const QString vorher = Zeilen();
    VehicleRebooking v;
    v.FahrzeugID = fahrzeug;
    v.VIN = f.Rec.VIN;
    v.RegNr = f.Rec.RegNr;
    v.AktMandant = 1;
    v.NeuMandant = 2;
    v.Variante = 2;
    v.AbDatum = EncodeDateTime(2000, 1, 1);
    const RebookingResult r = RebookVehicle(Sitzung(), v);
    ASSERT_TRUE(r.Ok) << r.Fehler.toStdString()
                      << r.Protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.Protokoll.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("1 Datei(en) fehlerfrei importiert")));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Mandant FROM FAHRZEUGE WHERE ID = :f"), {fahrzeug}), 1)
        << "the source stays";
    EXPECT_EQ(
        Anzahl(QStringLiteral("SELECT COUNT(*) FROM FAHRZEUGE WHERE Mandant = 2 AND VIN = :v"),
               {f.Rec.VIN}),
        1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE Mandant = 2")), 1);
    EXPECT_EQ(Dateien(Archiv(2)).size(), 1);
    EXPECT_FALSE(QDir(tuBenutzer::TempVerzeichnis(QStringLiteral("TESTER")) + QStringLiteral("tmp"))
                     .exists())
        << "the work folder is removed";
    EXPECT_NE(Zeilen(), vorher);
}

// The progress a run reports: the vehicle's move in five steps (the days' step over its two
// days), its copy in three (the first over the one download archived again).
TEST_P(Umbuchen, TheProgressCountsTheStepsOfTheVariantAndTheRowsOfEachStep)
{
    tuFahrzeuge f(&m_connection);
    ArchiviereFE(f);
    if (HasFatalFailure())
        return;
    const int fe = f.ID;
    struct Stand
    {
        int schritt, schritte, zeile, zeilen;
        bool operator==(const Stand &o) const
        {
            return schritt == o.schritt && schritte == o.schritte && zeile == o.zeile &&
                   zeilen == o.zeilen;
        }
    };
    const struct
    {
        const char *fall;
        int fahrzeug, variante, schritte;
        Stand gesucht; // a state the run passes
    } faelle[] = {{"move", 502, 0, 5, {4, 5, 2, 2}}, {"copy", fe, 2, 3, {0, 3, 1, 1}}};
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.fall);
        VehicleRebooking v;
        v.FahrzeugID = c.fahrzeug;
        v.VIN = c.fahrzeug == 502 ? QStringLiteral("VIN502") : f.Rec.VIN;
        v.RegNr = c.fahrzeug == 502 ? QStringLiteral("B-A 502") : f.Rec.RegNr;
        v.AktMandant = 1;
        v.NeuMandant = 2;
        v.Variante = c.variante;
        v.AbDatum = EncodeDateTime(2000, 1, 1);
        RebookingSession s = Sitzung();
        std::vector<Stand> staende;
        s.OnFortschritt = [&](int schritt, int schritte, int zeile, int zeilen) {
            staende.push_back({schritt, schritte, zeile, zeilen});
        };
        const RebookingResult r = RebookVehicle(s, v);
        ASSERT_TRUE(r.Ok) << r.Fehler.toStdString();
        ASSERT_FALSE(staende.empty());
        EXPECT_EQ(staende.front().schritt, 0);
        EXPECT_EQ(staende.back().schritt, c.schritte) << "every step finished";
        EXPECT_EQ(staende.back().zeile, staende.back().zeilen);
        for (const Stand &st : staende) {
            EXPECT_EQ(st.schritte, c.schritte);
            EXPECT_LE(st.zeile, st.zeilen);
        }
        EXPECT_NE(std::find(staende.begin(), staende.end(), c.gesucht), staende.end());
    }
}

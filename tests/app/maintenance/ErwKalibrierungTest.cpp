// The extended calibration search over archived workshop-card files: the tree per sort, equal
// hits from the files and from the stored content, and the files that cannot be read.

#include "fo_RechercheKalibrierungsdatenHALDOR_logic.h"

#include "HvbMain.h"
#include "WorkshopCardFile.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>

using namespace TestEngines;
using namespace WorkshopCardFile;

namespace {

class ErwKalibrierung : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("FAHRZEUGE")});
        if (HasFatalFailure() || IsSkipped() || Stopped())
            return;
        ArchivHooksEinrichten();
        const QString archiv = m_dir.filePath(QStringLiteral("archiv"));
        ASSERT_TRUE(QDir().mkpath(archiv));
        Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                            "Kartennummer, Identnummer) values (10, 1, 2, 13, 'WS1', 'WS1')"));
        Exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegNr, Matchcode) values "
                            "(5, 2, 'VINB0000000000002', 'HH B 2', 'KIPPER')"));
        // VIN A on 2 May, B on 3 May, A again on 4 May; then an empty slot.
        std::vector<QByteArray> records;
        const struct
        {
            const char *vin;
            int tag;
        } kal[] = {{"VINA0000000000001", 2}, {"VINB0000000000002", 3}, {"VINA0000000000001", 4}};
        for (const auto &k : kal) {
            Calibration c;
            c.VIN = k.vin;
            c.OldTime = Tr(2022, 5, k.tag, 9, 30);
            records.push_back(Record(c));
        }
        const QByteArray datei = File(Identification(), CalibrationEF(records, 5), 5);
        // File 1 exists; file 2's row names a file that is not there and holds no content.
        for (int d = 1; d <= 2; ++d) {
            const QString name = QStringLiteral("C_%1.DDD").arg(d);
            if (d == 1) {
                QFile f(QDir(archiv).filePath(name));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(datei);
            }
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, DateiPfad, "
                                    "ID_Karte, DTCODatei) values (:I, 1, :N, :P, 10, :B)"));
            q.ParamByName(QStringLiteral("I")).SetAsInteger(d);
            q.ParamByName(QStringLiteral("N")).SetAsString(name);
            q.ParamByName(QStringLiteral("P")).SetAsString(archiv);
            if (d == 1)
                q.ParamByName(QStringLiteral("B")).SetAsBlob(datei);
            else
                q.ParamByName(QStringLiteral("B"))
                    .SetValue(QVariant(QMetaType(QMetaType::QByteArray)));
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
            q.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                    "ID_Fahrzeug, Datum, ID_ArchivDatei) values (:I, 1, 300, 10, "
                                    "-1, :D, :A)"));
            q.ParamByName(QStringLiteral("I")).SetAsInteger(d);
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2022, 5, d));
            q.ParamByName(QStringLiteral("A")).SetAsInteger(d);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
    }

    static QStringList Flach(const ErwKalibrierungKnoten &k)
    {
        QStringList out{QString(k.Ebene, QLatin1Char('-')) + k.Text};
        for (const auto &c : k.Kinder)
            out << Flach(c);
        return out;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ErwKalibrierung, AllEngines, PrintEngine);

} // namespace

TEST_P(ErwKalibrierung, TreePerSortAndEqualHitsFromFileAndDatabase)
{
    ErwKalibrierungAuswahl a;
    a.Mandant = 1;
    std::vector<QStringList> baeume;
    for (int modus : {0, 1}) {
        for (int sortierung : {1, 2}) {
            SCOPED_TRACE(modus * 10 + sortierung);
            a.Archivmodus = modus;
            a.Sortierung = sortierung;
            ErwKalibrierungSuche s(&m_connection);
            ASSERT_TRUE(s.Run(a));
            EXPECT_EQ(s.Dateien(), 2);
            ASSERT_EQ(s.Treffer().size(), 3u);
            ASSERT_EQ(s.Fehler().size(), 1);
            EXPECT_TRUE(s.Fehler()[0].startsWith(QStringLiteral("(133) Archivdatei \"")));
            EXPECT_TRUE(s.Fehler()[0].contains(QStringLiteral("C_2.DDD")));
            baeume.push_back(Flach(s.Baum(QStringLiteral("Kalibrierungsdaten"))));
            EXPECT_EQ(s.Treffer()[0]->Matchcode, QString());
        }
    }
    const QString karte = baeume[0].value(1);
    EXPECT_TRUE(karte.startsWith(QStringLiteral("-"))) << karte.toStdString();
    EXPECT_TRUE(karte.endsWith(QStringLiteral(" (WS00000000123102)"))) << karte.toStdString();
    // The old times as the card holds them (UTC), in the configured format without seconds.
    const QString t2 = QStringLiteral("---02.05.2022 09:30");
    const QString t3 = QStringLiteral("---03.05.2022 09:30");
    const QString t4 = QStringLiteral("---04.05.2022 09:30");
    // By VIN: two vehicle nodes; by date: A, B, A.
    EXPECT_EQ(baeume[0].mid(2),
              (QStringList{"--VINA0000000000001", t2, t4, "--VINB0000000000002", t3}));
    EXPECT_EQ(baeume[1].mid(2), (QStringList{"--VINA0000000000001", t2, "--VINB0000000000002", t3,
                                             "--VINA0000000000001", t4}));
    EXPECT_EQ(baeume[2], baeume[0]) << "the stored content gives the same hits";
    EXPECT_EQ(baeume[3], baeume[1]);
}

TEST_P(ErwKalibrierung, VehicleAndDateCriteria)
{
    ErwKalibrierungAuswahl a;
    a.Mandant = 1;
    a.RegNr = true; // registrations of any tenant
    a.RegNrVon = a.RegNrBis = QStringLiteral("HH B 2");
    ErwKalibrierungSuche s(&m_connection);
    ASSERT_TRUE(s.Run(a));
    ASSERT_EQ(s.Treffer().size(), 1u);
    EXPECT_EQ(s.Treffer()[0]->VIN, QStringLiteral("VINB0000000000002"));
    EXPECT_EQ(s.Treffer()[0]->Matchcode, QStringLiteral("KIPPER"));
    a.RegNr = false;
    a.Datum = true;
    a.DatumVon = a.DatumBis = EncodeDateTime(2022, 5, 4);
    ASSERT_TRUE(s.Run(a));
    ASSERT_EQ(s.Treffer().size(), 1u);
    a.VIN = true;
    a.VINVon = QStringLiteral("VINB");
    a.VINBis = QStringLiteral("VINZ");
    ASSERT_TRUE(s.Run(a));
    EXPECT_TRUE(s.Treffer().empty());
    a.VINVon = QStringLiteral("Z");
    EXPECT_EQ(ErwKalibrierungSuche::Pruefe(a).value(0).left(5), QStringLiteral("(092)"));
}

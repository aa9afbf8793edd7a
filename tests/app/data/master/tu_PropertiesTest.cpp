/*
 * Checks two tables whose rows are identified by more than their ID: properties, which are found
 * by their key texts, and data sources, which are unique by Identification, Typ and Modul. For
 * properties the record serves both as search key and as result, so writeOut fills it anew between
 * reading and writing. Texts longer than their column are cut when stored, and the key search has
 * to cut them in the same way.
 */
#include "tu_Properties.h"
#include "table_fixture.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

class PropertiesEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("PROPERTIES"), QStringLiteral("DATENQUELLEN")});
    }

    /** The property store's write: read, insert when missing, update when changed. */
    void writeOut(tuProperties &p, const TRecProperties &row)
    {
        // Rec carries the key into ReadSatz and the found row out of it. That is why row is copied
        // in again before the insert or the update: without it the update would write back the old
        // values.
        p.Rec = row;
        p.ReadSatz();
        if (p.GetFehlercode() != 0) {
            p.Rec = row;
            p.InsertSatz();
        } else if (p.IstGeaendert(row)) {
            p.Rec = row;
            p.UpdateSatz();
        }
        EXPECT_EQ(p.GetFehlercode(), 0) << p.GetFehlertext().toStdString();
    }
};

} // namespace

TEST_P(PropertiesEngine, PropertiesAreFoundByTheirKeyTexts)
{
    tuProperties p;
    TRecProperties row;
    row.Formular = QStringLiteral("TfoHaupt");
    // Stored as 64 characters. The read through q below uses the same 70 characters and must still
    // find the row.
    row.Komponente = QString(70, QLatin1Char('k'));
    row.VTop = 10;
    row.VString = QStringLiteral("Wert");
    writeOut(p, row);
    // Benutzer and SerialNo were left unset. They are stored as 10 and 20 times the letter A, so
    // these parts of the key are not empty.
    EXPECT_EQ(Wert(QStringLiteral("Select Benutzer from PROPERTIES")),
              QString(10, QLatin1Char('A')));
    EXPECT_EQ(Wert(QStringLiteral("Select SerialNo from PROPERTIES")),
              QString(20, QLatin1Char('A')));
    EXPECT_EQ(Wert(QStringLiteral("Select Komponente from PROPERTIES")),
              QString(64, QLatin1Char('k')));
    const int id = p.ID;

    tuProperties q;
    q.Rec.Formular = QStringLiteral("TfoHaupt");
    q.Rec.Komponente = QString(70, QLatin1Char('k'));
    q.ReadSatz();
    ASSERT_EQ(q.GetFehlercode(), 0);
    EXPECT_EQ(q.Rec.VTop, 10);
    // VLeft was not set in row, so -1 is its default.
    EXPECT_EQ(q.Rec.VLeft, -1);
    EXPECT_EQ(q.ID, id);

    // Unchanged: no update; a changed text: one update, the ID stays.
    EXPECT_FALSE(q.IstGeaendert(row));
    row.VString = QStringLiteral("Neu");
    EXPECT_TRUE(q.IstGeaendert(row));
    writeOut(p, row);
    EXPECT_EQ(Wert(QStringLiteral("Select VString from PROPERTIES")), QStringLiteral("Neu"));
    // With a single row in the table, Anzahl simply returns the number selected, here the ID.
    EXPECT_EQ(Anzahl(QStringLiteral("Select ID from PROPERTIES")), id);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES")), 1);

    q.Rec.Komponente = QStringLiteral("anders");
    q.ReadSatz();
    EXPECT_EQ(q.GetFehlercode(), TuFehler::NichtVorhanden);
    // The cut form of the key reaches the row that was inserted with 70 characters.
    q.Rec.Komponente = QString(64, QLatin1Char('k'));
    q.DeleteSatz();
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES")), 0);
}

TEST_P(PropertiesEngine, DataSourcesAreUniquePerIdentificationTypeAndModule)
{
    tuDatenquellen d;
    // LastAccess has no milliseconds, so the time before it needs the same cut. With 10:00:00.7
    // taken here and 10:00:00 set by InitDaten, the comparison below would fail.
    const double vorher = TruncToSecond(Now());
    d.InitDaten();
    EXPECT_DOUBLE_EQ(d.Rec.LastAccess, TruncToSecond(d.Rec.LastAccess)) << "without milliseconds";
    EXPECT_GE(d.Rec.LastAccess, vorher);
    d.Rec.Identification = QStringLiteral("DL-0001");
    d.Rec.Name = QString(100, QLatin1Char('n'));
    d.Rec.Typ = 1;
    d.InsertSatz();
    ASSERT_EQ(d.GetFehlercode(), 0) << d.GetFehlertext().toStdString();
    tuDatenquellen e;
    e.ID = d.ID;
    e.ReadSatz();
    EXPECT_EQ(e.Rec.Name.size(), 80);
    EXPECT_EQ(e.Rec.Identification, QStringLiteral("DL-0001"));
    d.InitSatz();
    d.Rec.Identification = QStringLiteral("DL-0001");
    d.Rec.Typ = 1;
    d.InsertSatz();
    EXPECT_NE(d.GetFehlercode(), 0);
    // The refused record is still in the object. Only Modul changes, so the same Identification
    // and Typ are accepted under another module.
    d.Rec.Modul = 2;
    d.InsertSatz();
    EXPECT_EQ(d.GetFehlercode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PropertiesEngine, AllEngines, PrintEngine);

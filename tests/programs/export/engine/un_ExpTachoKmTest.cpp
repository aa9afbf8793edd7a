/*
 * Follows the mileage export from the database to the CSV text: vehicles and chart discs are
 * inserted, read through the variant's own statement and gathered in an event list, from which the
 * grid rows and then the CSV lines are built. Each stage works on the result of the one before, so
 * the order of calls is fixed. A second test, without a database, checks the sort keys and the
 * short texts for the origin of a value.
 */
#include "un_ExpTachoKm.h"
#include "un_ExpAuswahlSQL.h"
#include "un_ExpCSV.h"
#include "un_ExpEreignisse.h"
#include "un_ExpProtokoll.h"

#include "ArchivFixture.h"
#include "HvbMain.h"
#include "TestEngines.h"
#include "c1030c.h"
#include "tu_hlib.h"

using namespace DrovanaExp;

namespace {

QVariant Zeit(int monat, int tag, int h)
{
    return DateTimeToQDateTime(EncodeDateTime(2026, monat, tag, h));
}

class ExportMileage : public TArchivTest
{
protected:
    // Values are bound by position to the placeholder names found in the SQL, so their order in
    // the list must match the statement.
    void Schreibe(const QString &sql, const QVariantList &werte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        const QStringList namen = THvbQuery::ParseParamNames(sql);
        for (int i = 0; i < namen.size(); ++i)
            q.ParamByName(namen.at(i)).SetValue(werte.value(i));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, ExportMileage, TestEngines::AllEngines, TestEngines::PrintEngine);

} // namespace

// March 2026 in UTC: a master value of February (yellow), one after the month (none), one of
// March beaten by a chart disc of March with more kilometres; a disc of April and an inactive
// vehicle do not count.
TEST_P(ExportMileage, MasterDataAndChartDiscsGiveTheStartingValues)
{
    if (IsSkipped())
        return;
    const TRecTabellen *sb = findTable(QStringLiteral("SBKOPF"));
    ASSERT_NE(sb, nullptr);
    ASSERT_TRUE(Exec(sb->CreateSQL));
    const QString fahrzeug = QStringLiteral(
        "insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr, Matchcode, FahrzeugNr, "
        "KfzStatus, AktDatum, AktKMStand) values (:ID, 1, :VIN, 13, :Reg, :M, :Nr, :S, :D, :KM)");
    // The eighth placeholder in the table is the status: vehicles 1 to 3 have 0 and are active,
    // vehicle 4 has 1. It has a valid March value, so nothing but the status can keep it out.
    Schreibe(fahrzeug, {1, "VIN1", "B-AA 1", "AA", "F1", 0, Zeit(2, 20, 10), 1000});
    Schreibe(fahrzeug, {2, "VIN2", "B-BB 2", "BB", "F2", 0, Zeit(4, 2, 8), 9000});
    Schreibe(fahrzeug, {3, "VIN3", "B-CC 3", "CC", "F3", 0, Zeit(3, 5, 8), 5000});
    Schreibe(fahrzeug, {4, "VIN4", "B-DD 4", "DD", "F4", 1, Zeit(3, 5, 8), 7000});
    const QString scheibe = QStringLiteral(
        "insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, KMEnde) "
        "values (:ID, 1, 0, :F, :D, :B, :E, :KM)");
    Schreibe(scheibe, {10, 3, Zeit(3, 20, 0), Zeit(3, 20, 6), Zeit(3, 20, 17), 5400});
    Schreibe(scheibe, {11, 3, Zeit(4, 1, 0), Zeit(4, 1, 6), Zeit(4, 1, 17), 6000});
    // This disc lies in March but has 900 km, fewer than the 1000 km of the February master value.
    // The master value stays, and with it the yellow date.
    Schreibe(scheibe, {12, 1, Zeit(3, 2, 0), Zeit(3, 2, 6), Zeit(3, 2, 17), 900});

    ExportQueryContext ctx;
    ctx.variante = 5;
    ctx.mandant = 1;
    ctx.lokaleZeit = false;
    const ExportSelection sel;
    const ExportStatement st = BuildExportStatement(ctx, sel, ExportSelect::ChartDiscs, 0, false);
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(st.sql);
    SetzeParameter(q, ctx, sel, true, 0, false);
    ASSERT_TRUE(q.Open()) << q.LastErrorText().toStdString();
    const TachoKmMonat monat = TachoKmMonat::Von(EncodeDateTime(2026, 3, 31, 23, 59), false);
    ExportEventList liste;
    for (; !q.Eof(); q.Next())
        UebernehmeFahrzeug(q, monat, 0, &m_connection, liste);
    q.Close();
    // Vehicle 2 stays in the list although its April value is not used; it becomes a row without a
    // value.
    ASSERT_EQ(liste.Count(), 3);

    THStringGrid grid;
    grid.SetColCount(int(GridSpalten(5).size()));
    grid.SetRowCount(2);
    ASSERT_EQ(BildeTachoKmZeilen(liste, monat, grid), 3);
    const QColor gelb(0xFF, 0xFF, 0x00);
    // The February value: date and time yellow; none: white and empty; March: white.
    EXPECT_EQ(grid.Cells(5, 1), QStringLiteral("20.02.2026"));
    EXPECT_EQ(grid.GetCell(5, 1)->Color, gelb);
    EXPECT_EQ(grid.GetCell(6, 1)->Color, gelb);
    EXPECT_EQ(grid.Cells(5, 2), QString());
    EXPECT_EQ(grid.Cells(4, 2), QString());
    EXPECT_EQ(grid.GetCell(5, 2)->Color, QColor(Qt::white));
    EXPECT_EQ(grid.Cells(8, 3), QStringLiteral("SB"));
    EXPECT_EQ(grid.GetCell(5, 3)->Color, QColor(Qt::white));

    QString csv;
    int geschrieben = 0;
    // The first callback collects the text and the last one counts the written lines; the one
    // between is left empty.
    CsvZiel ziel{[&](const QString &z) { csv += z; }, {}, [&] { ++geschrieben; }};
    EXPECT_EQ(ExportiereTachoKm(grid, ziel), 3);
    EXPECT_EQ(geschrieben, 3);
    // A vehicle without a value is still exported, with 0 km, an empty date and the time 00:00.
    // The disc value of vehicle 3 carries the disc's end, 17:00, not its begin.
    EXPECT_EQ(csv, QStringLiteral("F1;1000;20.02.2026;10:00;VIN1;B-AA 1;M;\r\n"
                                  "F2;0;;00:00;VIN2;B-BB 2;;\r\n"
                                  "F3;5400;20.03.2026;17:00;VIN3;B-CC 3;SB;\r\n"));
}

TEST(ExpTachoKm, KeysAndOriginTexts)
{
    TRecUniEreignis f;
    f.VIN = QStringLiteral("VIN1");
    f.RegLand = 13;
    f.RegNr = QStringLiteral("B-AA 1");
    f.Matchcode = QStringLiteral("AA");
    f.Text2 = QStringLiteral("F1");
    f.Datum = EncodeDateTime(2026, 3, 20, 17, 5);
    const QString d = QStringLiteral("202603201705");
    // The fields are padded to fixed widths, so comparing the keys as text sorts field by field.
    // Here the country takes 4 places, the registration 20 (6 and 14 blanks) and the time 12, down
    // to the minute. The VIN also takes 20, Matchcode and vehicle number 35 each.
    EXPECT_EQ(BildeTachoKmSchluessel(f, 0), "D   B-AA 1" + QString(14, ' ') + d);
    EXPECT_EQ(BildeTachoKmSchluessel(f, 1), "VIN1" + QString(16, ' ') + d);
    EXPECT_EQ(BildeTachoKmSchluessel(f, 2),
              "AA" + QString(33, ' ') + "B-AA 1" + QString(14, ' ') + d);
    EXPECT_EQ(BildeTachoKmSchluessel(f, 3),
              "F1" + QString(33, ' ') + "B-AA 1" + QString(14, ' ') + d);
    // An unknown sort order falls back to order 0.
    EXPECT_EQ(BildeTachoKmSchluessel(f, 7), BildeTachoKmSchluessel(f, 0));
    // Several origins share one text, and the numbers 0, 1 and 9 give an empty one.
    const std::pair<int, const char *> texte[] = {{0, ""},  {1, ""},  {2, "SB"}, {3, "C"}, {4, "C"},
                                                  {6, "C"}, {7, "M"}, {8, "M"},  {9, ""}};
    for (const auto &[h, t] : texte)
        EXPECT_EQ(GetKMHerkunftText(h), QString::fromLatin1(t)) << h;
}

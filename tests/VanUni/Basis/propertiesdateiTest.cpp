/*
 * Checks how property rows are initialised, written and read back through TObjPropertiesDatei. One
 * plain test covers the empty record; the others run for each engine in AllEngines against a
 * PROPERTIES table. Zeile builds the rows, WriteProperty stores them, and the results are checked
 * by ReadProperty, by direct SQL and by the count of written rows. A return value of false stands
 * for a row not found or not written.
 */
#include "propertiesdatei.h"

#include "table_fixture.h"

using namespace TestEngines;

namespace {

class PropertiesDatei : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("PROPERTIES")}); }

    static TRecProperties Zeile(const QString &benutzer, const QString &komponente,
                                const QString &text)
    {
        TRecProperties row;
        // InitProperty has to run first, because it resets the record and would wipe fields set
        // before it. SerialNo stays empty, so the tests look these rows up with an empty serial
        // number.
        TObjPropertiesDatei::InitProperty(row);
        row.Benutzer = benutzer;
        row.Formular = QStringLiteral("TfoFahrerAuswahl");
        row.Komponente = komponente;
        row.VString = text;
        return row;
    }
};

} // namespace

TEST(TObjPropertiesDateiRecord, InitPropertyGivesTheEmptyRecord)
{
    TRecProperties row;
    // Values that differ from the defaults, so a field InitProperty leaves alone shows below.
    row.SerialNo = QStringLiteral("x");
    row.VWindowState = 2;
    row.VBoolean = true;
    TObjPropertiesDatei::InitProperty(row);
    EXPECT_TRUE(row.SerialNo.isEmpty());
    EXPECT_EQ(row.VTop, -1);
    EXPECT_EQ(row.VLeft, -1);
    EXPECT_EQ(row.VWidth, -1);
    EXPECT_EQ(row.VHeight, -1);
    EXPECT_EQ(row.VInteger, -1);
    EXPECT_EQ(row.VWindowState, 0);
    EXPECT_EQ(row.VDouble, 0);
    EXPECT_FALSE(row.VBoolean);
}

TEST_P(PropertiesDatei, WritesOnlyNewAndChangedRows)
{
    TObjPropertiesDatei store;
    EXPECT_FALSE(store.ReadProperty(QString(), QStringLiteral("meier"), QStringLiteral("edVon"),
                                    QStringLiteral("TfoFahrerAuswahl")));
    EXPECT_EQ(store.Rec.VInteger, -1) << "a missing row leaves the record alone";

    TRecProperties row =
        Zeile(QStringLiteral("meier"), QStringLiteral("edVon"), QStringLiteral("01.02.2026"));
    EXPECT_TRUE(store.WriteProperty(row));
    EXPECT_FALSE(store.WriteProperty(row)) << "unchanged: nothing written";
    EXPECT_EQ(store.WrittenRows(), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES")), 1);
    // The record carried no serial number, yet the column holds twenty letters A. The store writes
    // this filler, and ReadProperty below still finds the row with an empty QString.
    EXPECT_EQ(Wert(QStringLiteral("Select SerialNo from PROPERTIES")),
              QString(20, QLatin1Char('A')));

    row.VString = QStringLiteral("02.02.2026");
    EXPECT_TRUE(store.WriteProperty(row));
    EXPECT_EQ(store.WrittenRows(), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from PROPERTIES")), 1);

    // A second object has no record from the writes above, so the value must come from the table.
    TObjPropertiesDatei other;
    ASSERT_TRUE(other.ReadProperty(QString(), QStringLiteral("meier"), QStringLiteral("edVon"),
                                   QStringLiteral("TfoFahrerAuswahl")));
    EXPECT_EQ(other.Rec.VString, QStringLiteral("02.02.2026"));
    EXPECT_EQ(other.Rec.VInteger, -1);
}

TEST_P(PropertiesDatei, KeepsValuesPerUserAndCutsLongTexts)
{
    TObjPropertiesDatei store;
    const QString lang(200, QLatin1Char('x'));
    ASSERT_TRUE(
        store.WriteProperty(Zeile(QStringLiteral("meier"), QStringLiteral("edText"), lang)));
    ASSERT_TRUE(store.WriteProperty(
        Zeile(QStringLiteral("schulz"), QStringLiteral("edText"), QStringLiteral("kurz"))));
    // Comparing the full 200 letters with the stored 128 would report a change on every write, so
    // the cut has to come before the comparison.
    EXPECT_FALSE(
        store.WriteProperty(Zeile(QStringLiteral("meier"), QStringLiteral("edText"), lang)))
        << "the cut text counts as unchanged";

    ASSERT_TRUE(store.ReadProperty(QString(), QStringLiteral("meier"), QStringLiteral("edText"),
                                   QStringLiteral("TfoFahrerAuswahl")));
    EXPECT_EQ(store.Rec.VString, QString(128, QLatin1Char('x')));
    ASSERT_TRUE(store.ReadProperty(QString(), QStringLiteral("schulz"), QStringLiteral("edText"),
                                   QStringLiteral("TfoFahrerAuswahl")));
    EXPECT_EQ(store.Rec.VString, QStringLiteral("kurz"));
    EXPECT_FALSE(store.ReadProperty(QStringLiteral("SN-1"), QStringLiteral("schulz"),
                                    QStringLiteral("edText"), QStringLiteral("TfoFahrerAuswahl")))
        << "the serial number is part of the key";
}

INSTANTIATE_TEST_SUITE_P(Engines, PropertiesDatei, AllEngines, PrintEngine);

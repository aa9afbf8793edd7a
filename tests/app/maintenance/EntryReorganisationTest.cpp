// The reorganisations of other times and of driving-licence visual checks on every engine.

#include "fo_DatenReorganisationSonstigeZeiten_logic.h"

#include "HvbMain.h"
#include "message_answers.h"
#include "table_fixture.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

using namespace TestEngines;

namespace {

class EntryReorg : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("SONSTIGEZEITEN"), QStringLiteral("EDITFSSICHTKONTROLLE")});
        if (HasFatalFailure() || IsSkipped() || Stopped())
            return;
        karte(1, "ALPHA", "Anna", "A000000000000001");
        karte(2, "BETA", "Bob", "B000000000000002");
        // Card 99 does not exist: its entries are deleted without a driver range.
        int id = 0;
        const struct
        {
            int mandant, karte, tag;
        } zeiten[] = {{1, 1, 10}, {1, 1, 41}, {1, 2, 15}, {1, 99, 20}, {2, 1, 10}};
        for (const auto &z : zeiten) {
            ++id;
            insert(QStringLiteral("INSERT INTO SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum) "
                                  "VALUES (:I, :M, :K, :D)"),
                   {{"I", id}, {"M", z.mandant}, {"K", z.karte}, {"D", Tag(z.tag)}}, true);
            tag(id, z.mandant, 400, z.karte, Tag(z.tag));
        }
        tag(50, 1, 300, 1, Tag(10));
        const struct
        {
            int karte, kz;
        } checks[] = {{1, 0}, {1, 9}, {2, 5}, {99, 0}};
        id = 0;
        for (const auto &c : checks) {
            ++id;
            insert(QStringLiteral("INSERT INTO EDITFSSICHTKONTROLLE (ID, Mandant, ID_Karte, Datum, "
                                  "KZ_Akzeptiert) VALUES (:I, 1, :K, :D, :A)"),
                   {{"I", id}, {"K", c.karte}, {"D", Tag(10) + 0.5}, {"A", c.kz}}, false);
        }
    }

    /** 1 January 2025 plus `n` days. */
    static double Tag(int n) { return EncodeDateTime(2025, 1, 1) + n - 1; }

    void insert(const QString &sql, const std::vector<std::pair<const char *, QVariant>> &werte,
                bool datum)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        for (const auto &[name, wert] : werte) {
            if (QByteArray(name) == "D")
                q.ParamByName(QStringLiteral("D")).SetAsDateTime(wert.toDouble());
            else
                q.ParamByName(QString::fromLatin1(name)).SetValue(wert);
        }
        (void)datum;
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    void karte(int id, const char *nach, const char *vor, const char *nummer)
    {
        insert(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                              "Kartennummer, Identnummer, Nachname, Vorname, NachVorname) VALUES "
                              "(:I, 1, 1, 1, :N, :J, :V1, :V2, :K)"),
               {{"I", id},
                {"N", QString::fromLatin1(nummer)},
                {"J", QString::fromLatin1(nummer).left(14)},
                {"V1", QString::fromLatin1(nach)},
                {"V2", QString::fromLatin1(vor)},
                {"K", GetNamensSchluessel(QString::fromLatin1(nach), QString::fromLatin1(vor))}},
               false);
    }

    void tag(int id, int mandant, int satzart, int karte, double datum)
    {
        insert(QStringLiteral("INSERT INTO TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                              "Datum) VALUES (:I, :M, :S, :K, -1, :D)"),
               {{"I", id + 1000 * satzart},
                {"M", mandant},
                {"S", satzart},
                {"K", karte},
                {"D", datum}},
               true);
    }

    EntryReorganisation Reorg(EntryReorgInput::Table t)
    {
        EntryReorganisation r(&m_connection);
        r.Input.Tabelle = t;
        r.Input.Mandant = 1;
        r.Input.Benutzer = QStringLiteral("TESTER");
        r.Input.Caption = QStringLiteral("Titel");
        return r;
    }

    int Zeilen(const char *tabelle, const QString &where = QString())
    {
        return Anzahl(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                          .arg(QLatin1String(tabelle),
                               where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where));
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, EntryReorg, AllEngines, PrintEngine);

} // namespace

// A period without a driver range lists and deletes the tenant's entries of January, the one
// without a card included; their day rows of kind 400 go with them, other day rows stay.
TEST_P(EntryReorg, OtherTimesOfAPeriodGoWithTheirDayRows)
{
    EntryReorganisation r = Reorg(EntryReorgInput::Table::SonstigeZeiten);
    r.Input.Zeitraum = true;
    r.Input.VonDatum = Tag(1);
    r.Input.BisDatum = Tag(31);
    EXPECT_EQ(r.Liste(), 3);
    EXPECT_EQ(r.Protocol.Lines().filter(QStringLiteral("Fahrer: ")).size(), 3);
    TestKit::MessageAnswers answers(mrOk);
    int deleted = 0;
    EXPECT_EQ(r.Run(deleted), EntryReorganisation::Result::Done);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(answers.numbers(), QList<int>{131});
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 2);
    EXPECT_EQ(Zeilen("TAGE", QStringLiteral("Satzart = 400")), 2);
    EXPECT_EQ(Zeilen("TAGE", QStringLiteral("Satzart = 300")), 1);
    EXPECT_EQ(Zeilen("LOGBUCH", QStringLiteral("Bereich = 'DATAREORG'")), 3);
    EXPECT_TRUE(r.Protocol.Lines()
                    .filter(QStringLiteral("Sonstige Zeiten gelöscht"))
                    .first()
                    .endsWith(QStringLiteral("       3")));
}

// A driver range takes only that driver's entries; a cancel rolls the deleted ones back.
TEST_P(EntryReorg, DriverRangeAndCancel)
{
    EntryReorganisation r = Reorg(EntryReorgInput::Table::SonstigeZeiten);
    r.Input.Range.Art = ReorgRange::Kind::Driver;
    r.Input.Range.VonNachname = r.Input.Range.BisNachname = QStringLiteral("ALPHA");
    r.Input.Range.VonVorname = r.Input.Range.BisVorname = QStringLiteral("Anna");
    EXPECT_EQ(r.Liste(), 2);
    int done = 0;
    r.OnProgress = [&](int n) { done = n; };
    r.ProcessEvents = [&] { r.Abbrechen = done >= 1; };
    TestKit::MessageAnswers answers(mrOk);
    int deleted = 0;
    EXPECT_EQ(r.Run(deleted), EntryReorganisation::Result::Cancelled);
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 5);
    EXPECT_EQ(Zeilen("TAGE", QStringLiteral("Satzart = 400")), 5);
    r.ProcessEvents = {};
    EXPECT_EQ(r.Run(deleted), EntryReorganisation::Result::Done);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN", QStringLiteral("ID_Karte = 1 AND Mandant = 1")), 0);
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 3);
}

// The acceptance filter: not ticked all values, index 0 only 0, index 1 only 9.
TEST_P(EntryReorg, VisualChecksByAcceptance)
{
    const struct
    {
        bool umfang;
        int index;
        int listed;
    } cases[] = {{false, 0, 4}, {true, 0, 2}, {true, 1, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.listed);
        EntryReorganisation r = Reorg(EntryReorgInput::Table::FSSichtkontrolle);
        r.Input.Umfang = c.umfang;
        r.Input.UmfangIndex = c.index;
        EXPECT_EQ(r.Liste(), c.listed);
    }
    EntryReorganisation r = Reorg(EntryReorgInput::Table::FSSichtkontrolle);
    r.Input.Umfang = true;
    r.Input.UmfangIndex = 0;
    TestKit::MessageAnswers answers(mrOk);
    int deleted = 0;
    EXPECT_EQ(r.Run(deleted), EntryReorganisation::Result::Done);
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Zeilen("EDITFSSICHTKONTROLLE"), 2);
    EXPECT_EQ(Zeilen("EDITFSSICHTKONTROLLE", QStringLiteral("KZ_Akzeptiert = 0")), 0);
    EXPECT_EQ(Zeilen("SONSTIGEZEITEN"), 5) << "no other table is touched";
}

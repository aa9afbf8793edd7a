// A recall job's surroundings on the database: logbook, terminal row, settings and the
// auto-import folder, on each engine.
#include "transumgebung.h"

#include "dsrecords.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"

#include <QDir>

using namespace TestEngines;

namespace {

// Runs every TEST_P below once per engine. The base class supplies the connection, the temporary
// folder and the helpers that query by plain SQL, so a check can look at a row without going
// through the class that wrote it.
class TransferEnvironment : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("TERMINAL"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("MANDANT"),
                 QStringLiteral("KFZSTATUSREF"), QStringLiteral("KARTEN")});
    }

    // Inserts one terminal and returns the ID of its row, which the tests need to tell apart
    // terminals that share a number. A failed insert is reported with EXPECT, because the ASSERT
    // macros return without a value and cannot stand in a function that returns an int.
    int NeuesTerminal(int mandant, const QString &nummer, int status1)
    {
        tuTerminal t(&m_connection);
        t.InitSatz();
        t.Rec.Mandant = mandant;
        t.Rec.Terminal = nummer;
        t.Rec.TerminalBez = QStringLiteral("Halle ") + nummer;
        t.Rec.TerminalTyp = 49;
        // Set here in plain text. The storing test later finds it encoded in the row and plain
        // again when read through tuTerminal.
        t.Rec.FTPPasswort = QStringLiteral("geheim");
        t.Rec.Status1 = status1;
        t.InsertSatz();
        EXPECT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        return t.ID;
    }
};

} // namespace

TEST_P(TransferEnvironment, WritesLogbookLinesOfAreaTransferUnderTenantAndUser)
{
    // Tenant and user are given to the constructor alone, so the query below finds two rows only
    // if the environment adds both to each line by itself.
    TTransDatenbankUmgebung umgebung(&m_connection, 3, QStringLiteral("dispo"));
    umgebung.Protokoll(QStringLiteral("7         : START ABRUF 'Halle'"), 10);
    umgebung.Protokoll(QStringLiteral("7         : Hinweis"), 20);
    EXPECT_TRUE(umgebung.LetzterFehler().isEmpty()) << umgebung.LetzterFehler().toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH where Bereich = 'TRANSFER' and "
                                    "Mandant = 3 and Benutzer = 'dispo'")),
              2);
    // One of the two lines has level 20, so the query yields a single value. The padding before
    // the colon must survive storage.
    EXPECT_EQ(Wert(QStringLiteral("Select Meldung from LOGBUCH where Stufe = 20")),
              QStringLiteral("7         : Hinweis"));
}

// Two tenants own a terminal "7". An update that matched the number alone would also overwrite the
// row of tenant 2.
TEST_P(TransferEnvironment, StoresTheRowOfTheTerminalsKeyOnly)
{
    const int eigen = NeuesTerminal(1, QStringLiteral("7"), 4);
    const int fremd = NeuesTerminal(2, QStringLiteral("7"), 9);

    tuTerminal t(&m_connection);
    t.ID = eigen;
    t.ReadSatz();
    ASSERT_EQ(t.GetFehlercode(), 0);
    // The job works on a copy of the record as read, as a recall does. Status1 goes from 4 to 5 in
    // the copy, while the table still holds 4 until saveTerminal.
    TRecTerminal job = t.Rec;
    job.Status1 += 1;
    job.LtzAbruf = EncodeDateTime(2026, 12, 19, 10, 30);

    TTransDatenbankUmgebung umgebung(&m_connection, 1, QStringLiteral("dispo"));
    umgebung.saveTerminal(job);
    EXPECT_TRUE(umgebung.LetzterFehler().isEmpty()) << umgebung.LetzterFehler().toStdString();

    // Read again from the table, since t.Rec still holds the values from before the save.
    t.ID = eigen;
    t.ReadSatz();
    EXPECT_EQ(t.Rec.Status1, 5);
    // Date values count in days, so 1.0 / 86400 allows one second of rounding in an engine's date
    // column.
    EXPECT_NEAR(t.Rec.LtzAbruf, EncodeDateTime(2026, 12, 19, 10, 30), 1.0 / 86400);
    EXPECT_EQ(t.Rec.FTPPasswort, QStringLiteral("geheim"));
    // Plain SQL shows the stored text itself, where the check above sees what tuTerminal makes of
    // it.
    EXPECT_TRUE(Wert(QStringLiteral("Select FTPPasswort from TERMINAL where ID = :id"), {eigen})
                    .startsWith(QStringLiteral("ENC1:")))
        << "the password stays protected in the row";
    t.ID = fremd;
    t.ReadSatz();
    EXPECT_EQ(t.Rec.Status1, 9) << "the other tenant's terminal of the same number is untouched";

    // A row deleted meanwhile is not made anew: the failure is kept.
    job.Terminal = QStringLiteral("99");
    // No terminal "99" exists, so the update has no row to hit. The error text was empty after the
    // first save, so it must come from this call, and the count of 2 shows that no row was
    // inserted instead.
    umgebung.saveTerminal(job);
    EXPECT_FALSE(umgebung.LetzterFehler().isEmpty());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from TERMINAL")), 2);
}

// The setting is one string of values parted by semicolons: router wait, RAS wait, RAS total time,
// attempts, repeat interval. A part that is missing, empty or not a number takes its own default
// and leaves its neighbours alone. In "5;x;20;;15;1;0;1" the x gives 60 and the empty fourth part
// gives 3 attempts, while 15 is still read as the interval; the parts after the fifth are ignored.
TEST_P(TransferEnvironment, ReadsTerminalSettingsWithDefaultsPerValue)
{
    tuEinstellungen e(&m_connection);
    const struct
    {
        const char *wert; // nullptr: no row
        // The order here differs from the stored string: the interval stands before the attempts,
        // so "5;10;20;4;90" is expected as 5, 10, 20, 90, 4.
        TTransTerminalEinstellungen erwartet;
    } faelle[] = {
        {nullptr, {30, 60, 1800, 60, 3}},
        {"5;10;20;4;90", {5, 10, 20, 90, 4}},
        {"5;x;20;;15;1;0;1", {5, 60, 20, 15, 3}},
        {"7", {7, 60, 1800, 60, 3}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.wert ? f.wert : "no row");
        // The case without a row has to stay first. The later ones write the same key and nothing
        // deletes it in between.
        if (f.wert) {
            ASSERT_TRUE(
                e.writeCharValue(0, QStringLiteral("TERMINAL01"), QString::fromLatin1(f.wert)));
        }
        const TTransTerminalEinstellungen r = LeseTerminalEinstellungen(0, e);
        EXPECT_EQ(r.Routerwartezeit, f.erwartet.Routerwartezeit);
        EXPECT_EQ(r.RASWartezeit, f.erwartet.RASWartezeit);
        EXPECT_EQ(r.RASGesamtzeit, f.erwartet.RASGesamtzeit);
        EXPECT_EQ(r.Wiederholintervall, f.erwartet.Wiederholintervall);
        EXPECT_EQ(r.Versuche, f.erwartet.Versuche);
    }

    // The settings window's record and this reader share one order of the values.
    TRecEinstellungenTerminal fenster;
    fenster.Mandant = 0;
    fenster.Wartezeit = 12;
    fenster.Uebertragungsversuche = 6;
    fenster.WartezeitVersuch = 45;
    // Replaces the "7" left by the last case. 12, 6 and 45 all differ from the defaults, so a
    // value that landed in the wrong place would show.
    e.SetTerminalEinstellungen(fenster);
    const TTransTerminalEinstellungen r = LeseTerminalEinstellungen(0, e);
    EXPECT_EQ(r.Routerwartezeit, 12);
    EXPECT_EQ(r.Versuche, 6);
    EXPECT_EQ(r.Wiederholintervall, 45);
}

TEST_P(TransferEnvironment, TakesTheTenantsAutoImportFolderWithSeparator)
{
    const QString eigen = m_dir.filePath(QStringLiteral("import2"));
    // The folder is stored without a trailing slash and must come back with one, so that a file
    // name can be appended directly.
    tuEinstellungen(&m_connection).SetAutoimportDir(2, eigen);
    TTransDatenbankUmgebung umgebung(&m_connection, 2, QStringLiteral("dispo"));
    EXPECT_EQ(umgebung.AutoimportVerzeichnis().toStdString(),
              (eigen + QLatin1Char('/')).toStdString());
    // Tenant 1 has no folder of its own. It must get the default and not the folder just stored
    // for tenant 2.
    TTransDatenbankUmgebung andere(&m_connection, 1, QStringLiteral("lager"));
    EXPECT_EQ(andere.AutoimportVerzeichnis().toStdString(),
              GetAutoImportVerzeichnis().toStdString())
        << "the default beside the program";
}

// Needs no database, hence a plain TEST. Bit 0 stands for the whitelist and bit 1 for the
// configuration. 0x10003 also has bit 16 set, so comparing the whole number with 1 or 2 would fail
// here.
TEST(TransferFlags, NamesTheBitsOfTheTerminal)
{
    const struct
    {
        int flags;
        bool whitelist;
        bool konfiguration;
    } faelle[] = {{0, false, false}, {1, true, false}, {2, false, true}, {0x10003, true, true}};
    for (const auto &f : faelle) {
        EXPECT_EQ(WhitelistSenden(f.flags), f.whitelist) << f.flags;
        EXPECT_EQ(KonfigurationsFlag(f.flags), f.konfiguration) << f.flags;
    }
}

TEST_P(TransferEnvironment, ListsTheArchiveCardsOfAllTenantsWithTheirIdentity)
{
    for (const auto &[mandant, ident] : {std::pair{1, "ACME"}, std::pair{2, ""}}) {
        tuMandant m(&m_connection);
        m.InitSatz();
        m.Rec.Mandant = mandant;
        m.Rec.IdentKennung = QString::fromLatin1(ident);
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
    }
    struct Card
    {
        int Mandant, Typ, Staat;
        const char *Nummer;
        int Archiv, Tresor;
    };
    // W1 goes in first although it must come out last, so insertion order cannot pass for sorting.
    // D4 is left out because it is no archive card, K5 because of its type 3. D3 precedes D2 since
    // member state 5 sorts before 13; compared as text, "13" would come first.
    for (const Card &c :
         {Card{2, 2, 13, "W1", 1, 0}, Card{1, 1, 13, "D2", 1, 10}, Card{1, 1, 5, "D3", 1, 0},
          Card{1, 1, 13, "D4", 0, 0}, Card{1, 3, 13, "K5", 1, 0}}) {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = c.Mandant;
        k.Rec.Kartentyp = c.Typ;
        k.Rec.Mitgliedsstaat = c.Staat;
        k.Rec.Kartennummer = QString::fromLatin1(c.Nummer);
        k.Rec.ArchivKarte = c.Archiv;
        k.Rec.TresorDataSpeed = c.Tresor;
        // Only D2 gets a vault speed and a read-out date, so both values can be traced to one card
        // below.
        k.Rec.LtzAusleseDatum_FK = c.Tresor ? EncodeDateTime(2026, 3, 15) : 0;
        k.InsertSatz();
        ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
    }
    TTransDatenbankUmgebung umgebung(&m_connection, 1, QStringLiteral("dispo"));
    std::vector<TWhitelistKarte> karten;
    ASSERT_TRUE(umgebung.Archivkarten(karten)) << umgebung.LetzterFehler().toStdString();
    // Archive cards of types 1 and 2 only, of both tenants, by type, member state and number.
    ASSERT_EQ(karten.size(), 3u);
    EXPECT_EQ(karten[0].Kartennummer, QStringLiteral("D3"));
    // The member state is a number in the card's row and text in the whitelist entry.
    EXPECT_EQ(karten[0].Mitgliedsstaat, QStringLiteral("5"));
    EXPECT_EQ(karten[1].Kartennummer, QStringLiteral("D2"));
    // Trimmed, so that an engine which pads the column with blanks gives the same result.
    EXPECT_EQ(karten[1].IdentKennung.trimmed(), QStringLiteral("ACME"));
    EXPECT_EQ(karten[1].TresorDataSpeed, 10);
    EXPECT_DOUBLE_EQ(karten[1].LtzAusleseDatumFK, EncodeDateTime(2026, 3, 15));
    EXPECT_EQ(karten[2].Kartennummer, QStringLiteral("W1"));
    EXPECT_TRUE(karten[2].IdentKennung.trimmed().isEmpty());
}

// Also covers the TEST_P that follows: GoogleTest joins tests and engines at start-up, whatever
// their order in the source.
INSTANTIATE_TEST_SUITE_P(AllEngines, TransferEnvironment, AllEngines, PrintEngine);

TEST_P(TransferEnvironment, ReadsATenantsTerminalsInOrderAndSettingsByKeyPrefix)
{
    // Inserted as B, C, A, so the result A, B shows both the sorting and that the terminal of
    // tenant 2 is left out.
    NeuesTerminal(1, QStringLiteral("B"), 0);
    NeuesTerminal(2, QStringLiteral("C"), 0);
    NeuesTerminal(1, QStringLiteral("A"), 0);
    tuTerminal t(&m_connection);
    std::vector<TRecTerminal> rows;
    ASSERT_TRUE(t.readTerminals(1, rows)) << t.GetFehlertext().toStdString();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Terminal, QStringLiteral("A"));
    EXPECT_EQ(rows[1].Terminal, QStringLiteral("B"));
    EXPECT_EQ(rows[0].FTPPasswort, QStringLiteral("geheim"));

    tuEinstellungen e(&m_connection);
    const QString prefix = QStringLiteral("DROVANA_TA.TERMAUSWAHL.");
    ASSERT_TRUE(e.writeCharValue(1, prefix + QStringLiteral("A"), QStringLiteral("A")));
    ASSERT_TRUE(e.writeCharValue(1, prefix + QStringLiteral("B"), QStringLiteral("B")));
    ASSERT_TRUE(e.writeCharValue(2, prefix + QStringLiteral("C"), QStringLiteral("C")));
    // "_" of the prefix is a character of its own, not any character.
    ASSERT_TRUE(
        e.writeCharValue(1, QStringLiteral("DROVANAXTA.TERMAUSWAHL.Z"), QStringLiteral("Z")));
    // Sorted before comparing, because the order of the values is not part of what is tested. Z
    // would appear here if the underscore were taken as the wildcard of LIKE.
    QStringList werte = e.readTextValuesWithPrefix(1, prefix);
    werte.sort();
    EXPECT_EQ(werte, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // The delete must keep to the same bounds as the read: the two rows of tenant 1 go, while C of
    // tenant 2 and the look-alike key of tenant 1 stay.
    ASSERT_TRUE(e.deleteWithPrefix(1, prefix));
    EXPECT_TRUE(e.readTextValuesWithPrefix(1, prefix).isEmpty());
    EXPECT_EQ(e.readTextValuesWithPrefix(2, prefix), QStringList{QStringLiteral("C")});
    EXPECT_TRUE(e.LeseSchluessel(1, QStringLiteral("DROVANAXTA.TERMAUSWAHL.Z")));
}

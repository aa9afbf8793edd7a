// The settings of the inspection program: the stored text with missing, extra and unreadable
// parts, and the settings row written through the table class on every engine.

#include "table_fixture.h"
#include "un_FSEinstellungen.h"
#include "un_FSLeserWacht.h"
#include "un_FSVorgaenge.h"

#include "tu_hlib.h"

using namespace TestEngines;

namespace {

// The clock is handed in as a parameter instead of being read, so the expected default dates can
// be fixed values.
const double Jetzt = EncodeDateTime(2026, 12, 19, 8, 30, 0);
// Without a time part this is midnight of the day before Jetzt, the start of the default date
// range; the default end is Jetzt itself, with its time.
const double Gestern = EncodeDateTime(2026, 12, 18);

// Each case reads one stored text with the user ADMIN and the clock Jetzt as the sources of the
// defaults. The parts stand in a fixed order, each closed by a semicolon. The third one has no
// column in the table below and shows up again only in the round trip at the end.
TEST(FSEinstellungen, TheStoredTextGivesEachPartOrItsDefault)
{
    struct TFall
    {
        const char *Name;
        const char *Text;
        int Sekunden;
        int Zusatz;
        const char *Benutzer;
        int FilterDatum;
        double Von;
        double Bis;
        int Vorgang;
        int Modus;
    };
    const double Von = EncodeDateTime(2026, 1, 2, 3, 4, 5);
    const double Bis = EncodeDateTime(2026, 2, 3, 4, 5, 6);
    // A bad part falls back on its own and does not spoil its neighbours. In "out of their tables"
    // the numbers can be read but are refused: -5 seconds becomes 60, process 9 and mode 3 become
    // 0. In "no seconds" the 0 is a valid value and stays 0 instead of turning into 60, while
    // process 4 and mode 2 are still accepted.
    const TFall faelle[] = {
        {"all nine", "30;1;1;MEIER;1;20260102030405;20260203040506;2;1;", 30, 1, "MEIER", 1, Von,
         Bis, 2, 1},
        {"empty", "", 60, 0, "ADMIN", 0, Gestern, Jetzt, 0, 0},
        {"fewer parts", "15;1", 15, 1, "ADMIN", 0, Gestern, Jetzt, 0, 0},
        {"extra parts", "30;1;1;MEIER;1;20260102030405;20260203040506;2;1;9;9;x;", 30, 1, "MEIER",
         1, Von, Bis, 2, 1},
        {"unreadable numbers", "x;y;z;;a;b;c;d;e;", 60, 0, "ADMIN", 0, Gestern, Jetzt, 0, 0},
        {"out of their tables", "-5;7;2;;3;2026;99999999999999;9;3;", 60, 0, "ADMIN", 0, Gestern,
         Jetzt, 0, 0},
        {"no seconds", "0;0;0;;0;;;4;2;", 0, 0, "ADMIN", 0, Gestern, Jetzt, 4, 2},
    };
    for (const TFall &f : faelle) {
        SCOPED_TRACE(f.Name);
        const TEinstellRec r =
            EinstellungenAusText(QString::fromLatin1(f.Text), QStringLiteral("ADMIN"), Jetzt);
        EXPECT_EQ(r.Sekunden, f.Sekunden);
        EXPECT_EQ(r.Zusatzdaten, f.Zusatz);
        EXPECT_EQ(r.FilterBenutzerName, QLatin1String(f.Benutzer));
        EXPECT_EQ(r.FilterDatum, f.FilterDatum);
        // Dates are doubles counted in days, so 1e-6 is less than a tenth of a second and a date
        // wrong by one second fails.
        EXPECT_NEAR(r.DatumVon, f.Von, 1e-6);
        EXPECT_NEAR(r.DatumBis, f.Bis, 1e-6);
        EXPECT_EQ(r.VorgangIndex, f.Vorgang);
        EXPECT_EQ(r.RFIDZuordnung, f.Modus);
    }
    const TEinstellRec d = StandardEinstellungen(QStringLiteral("ADMIN"), Jetzt);
    EXPECT_EQ(EinstellungenAlsText(d),
              QStringLiteral("60;0;0;ADMIN;0;20261218000000;20261219083000;0;0;"));
    // The second reading gets another user and the clock 0. Any part that was not taken from the
    // text would fall back to those and make the two texts differ.
    const TEinstellRec zurueck =
        EinstellungenAusText(EinstellungenAlsText(d), QStringLiteral("X"), 0);
    EXPECT_EQ(EinstellungenAlsText(zurueck), EinstellungenAlsText(d));
}

TEST(FSEinstellungen, TheTextsOfTheRecordsList)
{
    // The stored separator becomes a comma between two parts, and the one at the end leaves no
    // trailing comma.
    EXPECT_EQ(BemerkungAnzeige(
                  QStringLiteral("RFID-Zuordnung fehlt|Fahrer konnte nicht zugewiesen werden!|")),
              QStringLiteral("RFID-Zuordnung fehlt, Fahrer konnte nicht zugewiesen werden!"));
    EXPECT_EQ(BemerkungAnzeige(QString()), QString());
    EXPECT_EQ(MarkiertText(0), QString());
    EXPECT_EQ(MarkiertText(1), QStringLiteral("1 Vorgang markiert"));
    EXPECT_EQ(MarkiertText(12), QStringLiteral("12 Vorgänge markiert"));
    // Each pair is a process code and its count, and the count is padded to four digits. Code 7
    // gives no line, so three pairs produce two texts.
    EXPECT_EQ(StatistikZeilen({{1, 3}, {4, 12}, {7, 1}}),
              (QStringList{QStringLiteral("0003 RFID-Zuordnung fehlt"),
                           QStringLiteral("0012 nachträglich akzeptiert")}));
    // The second argument decides: empty assigns with the UID, equal to the first needs no UID
    // written, and a different one leads to a question.
    EXPECT_EQ(KarteZuordnenArt(QStringLiteral("AB"), QString()), TZuordnung::MitUID);
    EXPECT_EQ(KarteZuordnenArt(QStringLiteral("AB"), QStringLiteral("AB")), TZuordnung::OhneUID);
    EXPECT_EQ(KarteZuordnenArt(QStringLiteral("AB"), QStringLiteral("CD")), TZuordnung::Frage);
    // The last two bytes of a card's answer are the status word, and 9000 means success. They are
    // cut off and the rest becomes upper-case hex. A status alone, another status such as 6A81
    // even with data in front, or eleven data bytes all give an empty text.
    EXPECT_EQ(UIDAusAntwort(QByteArray::fromHex("04a1b2c39000")), QStringLiteral("04A1B2C3"));
    EXPECT_EQ(UIDAusAntwort(QByteArray::fromHex("9000")), QString());
    EXPECT_EQ(UIDAusAntwort(QByteArray::fromHex("04a1b2c36a81")), QString());
    EXPECT_EQ(UIDAusAntwort(QByteArray(11, '\x01') + QByteArray::fromHex("9000")), QString());
}

TEST(FSLeserAttribute, TheReaderAttributesBecomeTheTextsOfTheExtraDataPanel)
{
    // ICC type per ATR: one byte, 1 an ISO 7816 asynchronous card.
    EXPECT_EQ(KartentypAusAttribut(QByteArray::fromHex("01")), QStringLiteral("1"));
    // Just the first byte counts, and it is read as unsigned: as a signed char, ff would come out
    // as -1.
    EXPECT_EQ(KartentypAusAttribut(QByteArray::fromHex("ff00")), QStringLiteral("255"));
    EXPECT_EQ(KartentypAusAttribut(QByteArray()), QString());
    const struct
    {
        // The literals keep their embedded zero bytes, which a plain C string would lose. The text
        // ends at the first zero byte, is trimmed, loses control characters such as 0a and 09, is
        // read as Latin-1 (e4 becomes ä) and is cut to 64 characters.
        QByteArray Attribut;
        QString Text;
    } faelle[] = {
        {QByteArrayLiteral("HID Global\0"), QStringLiteral("HID Global")},
        {QByteArrayLiteral("  2117015551 \0\0garbage"), QStringLiteral("2117015551")},
        {QByteArrayLiteral("no terminator"), QStringLiteral("no terminator")},
        {QByteArray::fromHex("4b0a5c09e4"), QStringLiteral("K\\\u00e4")},
        {QByteArray(300, 'A'), QString(64, QLatin1Char('A'))},
        {QByteArray(), QString()},
        {QByteArray(1, '\0'), QString()},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(TextAusAttribut(f.Attribut), f.Text) << f.Attribut.toHex().constData();
}

// Runs its tests once per engine through the instantiation at the end of the file, each time with
// the settings table set up anew.
class FSEinstellungenTabelle : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN")}); }
};

TEST_P(FSEinstellungenTabelle, ANewRowTakesItsKeyFromTheRecordCounter)
{
    // Another key's row with a high ID: the largest ID plus 1 would be 501.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, "
                                    "Wert_Char) VALUES (500, 1, 'ANDERS', 'x')")));
    TObjEinstellungen e(&m_connection);
    int vor = 0, nach = 0;
    // The hooks are set on this object alone, so the counts checked at the end cover its one load
    // and its one save, not the accesses of the second object.
    e.OnVorZugriff = [&] { ++vor; };
    e.OnNachZugriff = [&] { ++nach; };
    ASSERT_TRUE(e.Lade(1, FS_VORLAGE));
    // Loading a key that has no row succeeds. The ID -1 marks the record as new, the tenant is
    // already filled from the key, and column names are found in any case.
    EXPECT_EQ(e.ID(), -1);
    EXPECT_EQ(e.GetWert(QStringLiteral("wert_char")), QString());
    EXPECT_EQ(e.GetWert(QStringLiteral("MANDANT")), QStringLiteral("1"));
    ASSERT_TRUE(e.Speichere({{QStringLiteral("wert_char"), QStringLiteral("30;1;")}}))
        << e.Fehlertext().toStdString();
    const int id = e.ID();
    EXPECT_NE(id, 501);
    // Anzahl returns the first column as a number, so here it reads an ID and not a count.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT ID FROM EINSTELLUNGEN WHERE Schluessel = "
                                    "'FS_VORLAGE'")),
              id);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT LastID FROM SATZZAEHLER WHERE Tabelle = "
                                    "'EINSTELLUNGEN'")),
              id);
    // Loaded again and saved: the same row.
    TObjEinstellungen wieder(&m_connection);
    ASSERT_TRUE(wieder.Lade(1, FS_VORLAGE));
    EXPECT_EQ(wieder.ID(), id);
    EXPECT_EQ(wieder.GetWert(QStringLiteral("WERT_CHAR")), QStringLiteral("30;1;"));
    ASSERT_TRUE(wieder.Speichere({{QStringLiteral("WERT_CHAR"), QStringLiteral("45;0;")}}));
    // The foreign row and the FS_VORLAGE row make two; a third would mean that the second save had
    // inserted instead of updating.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN")), 2);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE ID = %1").arg(id)),
              QStringLiteral("45;0;"));
    EXPECT_EQ(vor, 2);
    EXPECT_EQ(nach, 2);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, FSEinstellungenTabelle, AllEngines, PrintEngine);

} // namespace

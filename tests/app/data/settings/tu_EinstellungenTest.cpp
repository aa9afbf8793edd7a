/*
 * Checks how settings are packed into rows of EINSTELLUNGEN or kept in the registry, and which
 * defaults apply while nothing is stored. Each test writes through tuEinstellungen and reads back
 * either through it or, for the exact stored text, through Gespeichert, which goes around the
 * class. The fixture runs the tests once per engine. Within a test the order of steps matters,
 * because later reads depend on rows and registry values left by earlier ones.
 */
#include "tu_Einstellungen.h"
#include "table_fixture.h"
#include "tu_hlib.h"

#include <QDir>

using namespace TestEngines;

namespace {

class EinstellungenEngine : public TTabellenTest
{
protected:
    void SetUp() override { Anlegen({QStringLiteral("EINSTELLUNGEN")}); }

    // Hands the key to the query unchanged, so callers must give it in its stored form: upper case
    // and at most 50 characters. User keys such as AUTOIMPORT01.MAX are looked up under tenant 0.
    QString Gespeichert(int mandant, const QString &schluessel)
    {
        return Wert(
            QStringLiteral(
                "Select Wert_Char from EINSTELLUNGEN where Mandant = :M and Schluessel = :S"),
            {mandant, schluessel});
    }
};

} // namespace

TEST_P(EinstellungenEngine, KeysAreStoredUpperCaseAndCut)
{
    tuEinstellungen e;
    e.InitSatz();
    e.Rec.Mandant = 3;
    e.Rec.Schluessel = QStringLiteral("mein_schluessel");
    // 140 characters plus three blanks make 143; the stored value is cut to 128.
    e.Rec.Wert_Char = QString(140, QLatin1Char('x')) + QStringLiteral("   ");
    e.SaveSatz();
    ASSERT_EQ(e.GetFehlercode(), 0) << e.GetFehlertext().toStdString();
    EXPECT_EQ(Gespeichert(3, QStringLiteral("MEIN_SCHLUESSEL")).size(), 128);

    // One K and 59 y make a key of 60 characters, ten more than are stored. The tenant is not set
    // after InitSatz, so the row belongs to tenant 0.
    const QString lang = QStringLiteral("K") + QString(59, QLatin1Char('y'));
    e.InitSatz();
    e.Rec.Schluessel = lang;
    e.Rec.Wert_Char = QStringLiteral("wert \t ");
    e.SaveSatz();
    ASSERT_EQ(e.GetFehlercode(), 0);
    EXPECT_EQ(Gespeichert(0, lang.left(50).toUpper()), QStringLiteral("wert"))
        << "trailing blanks and tabs are not stored";

    // Looked up through the same cut and case; a second save updates the one row.
    ASSERT_TRUE(e.LeseSchluessel(0, lang.toLower()));
    EXPECT_EQ(e.Rec.Schluessel, lang.left(50).toUpper());
    e.Rec.Wert_Int = 7;
    e.SaveSatz();
    // The two rows are MEIN_SCHLUESSEL of tenant 3 and the cut key of tenant 0. A third would mean
    // that the save after the lookup had inserted instead of updated.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EINSTELLUNGEN")), 2);
    EXPECT_FALSE(e.LeseSchluessel(1, lang)) << "another tenant's key";
    EXPECT_EQ(e.GetFehlercode(), TuFehler::NichtVorhanden);
}

TEST_P(EinstellungenEngine, GeneralSettingsDefaultsAndPerUserKeys)
{
    tuEinstellungen e;
    // With no row stored, Gefunden is false but the other fields already hold usable defaults, so
    // a caller need not test it first.
    TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(4, QString());
    EXPECT_FALSE(a.Gefunden);
    EXPECT_EQ(a.PruefintervallSekunden, 180);
    EXPECT_TRUE(a.ImportDateienLoeschen);
    EXPECT_EQ(a.LoeschenNachTagen, 30);
    EXPECT_TRUE(a.FormularAnzeigen);
    EXPECT_EQ(a.RandOben, 10);
    EXPECT_EQ(a.RandUnten, 10);
    EXPECT_FALSE(a.Ortszeit);
    EXPECT_EQ(a.MandantArchivierung, 0);
    EXPECT_FALSE(a.AutoimportAktiv);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EINSTELLUNGEN")), 0)
        << "a blank user writes nothing";

    // The registry switch alone does not make the import active: the directory must exist.
    e.SetAutoimportAktiv(4, true);
    e.SetAutoimportDir(4, m_dir.filePath(QStringLiteral("fehlt")));
    // The flag is worked out when reading: the same switch gives false here and true below, once
    // the stored path names an existing directory.
    EXPECT_FALSE(e.GetEinstellungenAllgemein(4, QString()).AutoimportAktiv);
    const QString dir = m_dir.filePath(QStringLiteral("auto4"));
    QDir().mkpath(dir);
    e.SetAutoimportDir(4, dir);
    a = e.GetEinstellungenAllgemein(4, QString());
    EXPECT_TRUE(a.AutoimportAktiv);
    EXPECT_EQ(a.AutoimportVerzeichnis, dir);

    // The tenant's row, then the first read for a user creates the user's two rows from it.
    a.Ortszeit = true;
    a.PruefintervallSekunden = 60;
    a.Hintergrund = 1;
    a.Benutzer = QStringLiteral("Max");
    e.SetEinstellungenAllgemein(a);
    // Values are stored by position, each closed by a semicolon. Position 2 is Ortszeit, 4 the 30
    // days, 5 the interval of 60 seconds, and 11 and 12 the two margins of 10. Moving a position
    // would misread rows already stored.
    EXPECT_EQ(Gespeichert(4, QStringLiteral("ALLGEMEIN01")),
              QStringLiteral("0;1;1;30;60;0;1;0;0;0;10;10;0;1;"));
    // After the call the record stands at tenant 0, where the user's rows are kept. Both rows of
    // this user are deleted next, so that the following read has to create them from the tenant's
    // row.
    ASSERT_EQ(e.Rec.Mandant, 0);
    e.InitSatz();
    e.Rec.Schluessel = QStringLiteral("AUTOIMPORT01.MAX");
    e.DeleteSatz();
    e.Rec.Schluessel = QStringLiteral("AUTOIMPORT02.MAX");
    e.DeleteSatz();
    const TRecEinstellungenAllgemein b = e.GetEinstellungenAllgemein(4, QStringLiteral("Max"));
    EXPECT_TRUE(b.Gefunden);
    EXPECT_EQ(Gespeichert(0, QStringLiteral("AUTOIMPORT01.MAX")),
              QStringLiteral("1;30;60;1;1;0;0;1;"));
    EXPECT_EQ(Gespeichert(0, QStringLiteral("AUTOIMPORT02.MAX")), dir);

    // A later change of the tenant row no longer reaches the user's eight values.
    TRecEinstellungenAllgemein c = b;
    c.Benutzer = QStringLiteral("Anna");
    c.PruefintervallSekunden = 999;
    c.Ortszeit = false;
    // The record carries its own tenant and user, so this saves under tenant 4 for Anna. Max then
    // reads a mix: 60 from his own row, not 999, and Ortszeit false from the changed tenant row.
    e.SetEinstellungenAllgemein(c);
    const TRecEinstellungenAllgemein d = e.GetEinstellungenAllgemein(4, QStringLiteral("Max"));
    EXPECT_EQ(d.PruefintervallSekunden, 60);
    EXPECT_FALSE(d.Ortszeit) << "position 2 is not one of the user's values";
}

TEST_P(EinstellungenEngine, PackedValuesReadWithTheirRules)
{
    tuEinstellungen e;
    const struct
    {
        // Names the rule a row stands for and is printed if saving it fails.
        const char *why;
        const char *schluessel;
        const char *wert;
    } rows[] = {
        {"margins 0 read as 10", "ALLGEMEIN01", "0;0;0;0;0;0;0;0;0;0;0;0;0;0;"},
        {"0 channels read as 1", "SERIENIMPORTFE", "1;1;2;90;1;1;1;1;0;0;"},
        {"values missing at the end read as 0", "TERMINAL01", "5;"},
    };
    // The three rows use different keys of tenant 2, so they exist side by side and are read by
    // three different getters below.
    for (const auto &r : rows) {
        e.InitSatz();
        e.Rec.Mandant = 2;
        e.Rec.Schluessel = QString::fromLatin1(r.schluessel);
        e.Rec.Wert_Char = QString::fromLatin1(r.wert);
        e.SaveSatz();
        ASSERT_EQ(e.GetFehlercode(), 0) << r.why;
    }
    const TRecEinstellungenAllgemein a = e.GetEinstellungenAllgemein(2, QString());
    EXPECT_EQ(a.RandOben, 10);
    EXPECT_EQ(a.RandUnten, 10);
    // The default without a row is true, so this shows that a stored 0 counts as a real value; the
    // margins are the exception, where 0 turns into 10.
    EXPECT_FALSE(a.ImportDateienLoeschen);
    TRecEinstellungenSerienimportFE s;
    e.GetSerienimportFE(2, s);
    EXPECT_EQ(s.Kanaele, 1);
    TRecEinstellungenTerminal t;
    e.GetTerminalEinstellungen(2, t);
    // The only stored value, 5, fills the first field; the fields behind it become 0 or false
    // rather than keeping a default.
    EXPECT_EQ(t.Wartezeit, 5);
    EXPECT_EQ(t.Uebertragungsversuche, 0);
    EXPECT_FALSE(t.DataSpeed);

    // Whole months are stored as the date value 1.0 (31.12.1899).
    TRecEinstellungenTerminliste l;
    // No row exists yet, so these are defaults. GanzeMonate is not touched before saving, yet must
    // come back true in l2 from the stored date value.
    e.GetTerminlisteAutostart(2, l);
    EXPECT_TRUE(l.Anzeigen);
    EXPECT_EQ(l.TageZurueck, 30);
    EXPECT_EQ(l.TageVoraus, 60);
    l.TageVoraus = 45;
    e.SetTerminlisteAutostart(2, l);
    ASSERT_TRUE(e.LeseSchluessel(2, QStringLiteral("TERMINLISTE_AUTOSTART")));
    EXPECT_DOUBLE_EQ(e.Rec.Wert_Datum, 1.0);
    TRecEinstellungenTerminliste l2;
    e.GetTerminlisteAutostart(2, l2);
    EXPECT_TRUE(l2.GanzeMonate);
    EXPECT_EQ(l2.TageVoraus, 45);

    // A text with ";" is escaped and does not split the list; level names keep any character.
    TRecEinstellungenMarvenna m;
    e.GetEinstellungenMarvenna(0, m);
    EXPECT_EQ(m.KuerzelUrlaub2, QStringLiteral("CS"));
    EXPECT_DOUBLE_EQ(m.Bonus2, 73.53);
    // The text K;\M is stored as K\~\\M: the semicolon becomes \~ and the backslash is doubled.
    // Without the doubling, a text that really contains \~ could not be told from an escaped
    // semicolon.
    m.KuerzelKrank = QStringLiteral("K;\\M");
    e.SetEinstellungenMarvenna(m);
    EXPECT_TRUE(
        Gespeichert(0, QStringLiteral("MAR_VENNA02")).contains(QStringLiteral("K\\~\\\\M;")));
    TRecEinstellungenMarvenna m2;
    e.GetEinstellungenMarvenna(0, m2);
    EXPECT_EQ(m2.KuerzelKrank, QStringLiteral("K;\\M"));
    EXPECT_EQ(m2.KuerzelUrlaub1, QStringLiteral("C"));

    TRecEinstellungenSV sv;
    e.GetSVEinstellungen(2, sv);
    EXPECT_FALSE(sv.Gefunden);
    EXPECT_FALSE(sv.Aktiv);
    EXPECT_EQ(sv.Ebenen, 5);
    EXPECT_EQ(sv.Bezeichnungen[2], QStringLiteral("Fuhrparkhauptgruppe"));
    sv.Aktiv = true;
    sv.Ebenen = 3;
    // The semicolon in a level name must survive the round trip and must not shift Ebenen or the
    // other names.
    sv.Bezeichnungen[1] = QStringLiteral("Ort; Halle");
    e.SetSVEinstellungen(2, sv);
    TRecEinstellungenSV sv2;
    e.GetSVEinstellungen(2, sv2);
    EXPECT_TRUE(sv2.Gefunden);
    EXPECT_TRUE(sv2.Aktiv);
    EXPECT_EQ(sv2.Ebenen, 3);
    EXPECT_EQ(sv2.Bezeichnungen[1], QStringLiteral("Ort; Halle"));

    TRecSBEinstellungen sb;
    e.GetSBEinstellungen(2, sb);
    EXPECT_DOUBLE_EQ(sb.OffsetBis, EndOfDayTime());
    EXPECT_TRUE(sb.OffsetDialog);
}

TEST_P(EinstellungenEngine, OtherTimeGroupsFallBackToTheLanguageFreeKey)
{
    tuEinstellungen e;
    e.InitSatz();
    e.Rec.Schluessel = QStringLiteral("SONSTIGEZEIT_03");
    // Tabs separate name, short form and symbol, here 4. The number at the end of the key is the
    // group's index, so this row fills Gruppen[3] only.
    e.Rec.Wert_Char = QStringLiteral("Urlaub\tURL\t4\t");
    e.SaveSatz();
    TRecZeitGruppen g;
    e.GetZeitGruppen(0, 0, g);
    EXPECT_EQ(g.Gruppen[3].Name, QStringLiteral("Urlaub"));
    EXPECT_EQ(g.Gruppen[3].Kuerzel, QStringLiteral("URL"));
    EXPECT_EQ(g.Gruppen[3].Symbol, 4);
    EXPECT_TRUE(g.Gruppen[0].Name.isEmpty());
    EXPECT_FALSE(g.ManuellUTC);

    g.ManuellUTC = true;
    g.Gruppen[0] = {QStringLiteral("Krank"), QStringLiteral("KR"), 2};
    e.SetZeitGruppen(0, 0, g);
    // The key now holds a number padded with blanks to three places, then the group's index in two
    // digits. Group 0 also carries ManuellUTC as its third value, which moves its symbol to the
    // fourth; group 3 below keeps its symbol third. Reading has to make the same distinction, or
    // Symbol would come back as 1 instead of 2.
    EXPECT_EQ(Gespeichert(0, QStringLiteral("SONSTIGEZEIT_  0_00")),
              QStringLiteral("Krank\tKR\t1\t2"));
    EXPECT_EQ(Gespeichert(0, QStringLiteral("SONSTIGEZEIT_  0_03")),
              QStringLiteral("Urlaub\tURL\t4"));
    // Saving strips the trailing tab, so the expected text is trimmed in the same way.
    EXPECT_EQ(Gespeichert(0, QStringLiteral("SONSTIGEZEIT_03")),
              QStringLiteral("Urlaub\tURL\t4\t").trimmed())
        << "the language-free row stays as it was";
    TRecZeitGruppen h;
    e.GetZeitGruppen(0, 0, h);
    EXPECT_TRUE(h.ManuellUTC);
    EXPECT_EQ(h.Gruppen[0].Symbol, 2);
}

TEST_P(EinstellungenEngine, OtherTimeGroupsKeepTheirKind)
{
    tuEinstellungen e;
    TRecZeitGruppen g;
    // The fourth value is the kind. Symbol and kind differ here (4 and 1), so mixing up the two
    // positions would be noticed.
    g.Gruppen[1] = {QStringLiteral("Urlaub"), QStringLiteral("URL"), 4, 1};
    g.Gruppen[2] = {QStringLiteral("Schulung"), QStringLiteral("SCH"), 3, 3};
    g.Gruppen[3] = {QStringLiteral("Krank"), QStringLiteral("KR"), 2, 0};
    e.SetZeitGruppen(0, 0, g);
    TRecZeitGruppen h;
    e.GetZeitGruppen(0, 0, h);
    EXPECT_EQ(h.Gruppen[1].Art, 1);
    EXPECT_EQ(h.Gruppen[2].Art, 3);
    EXPECT_EQ(h.Gruppen[2].Symbol, 3);
    EXPECT_EQ(h.Gruppen[3].Art, 0) << "a group without a kind has none";
}

TEST_P(EinstellungenEngine, LanguageRefreshIsRequestedAndAcknowledged)
{
    tuEinstellungen e;
    // The question itself leaves a row behind: AKTUELLE_SPRACHE is found right afterwards with the
    // number 0.
    EXPECT_FALSE(e.IstTexteSprachenUpdateNoetig());
    ASSERT_TRUE(e.LeseSchluessel(0, QStringLiteral("AKTUELLE_SPRACHE")));
    EXPECT_EQ(e.Rec.Wert_Int, 0);
    e.SetUpdateTexteSprachen();
    EXPECT_TRUE(e.IstTexteSprachenUpdateNoetig());
    e.QuittiereTexteSprachenUpdate();
    EXPECT_FALSE(e.IstTexteSprachenUpdateNoetig());

    // A language change (the user's registry value) asks for a refresh until acknowledged.
    TRegistryIni r;
    ASSERT_TRUE(r.OpenKey(tuEinstellungen::RegistrySchluessel(), true));
    // The number is written as text and read back as 250. It then differs from the state
    // acknowledged before, which is enough to ask for a refresh without SetUpdateTexteSprachen.
    r.WriteString(QStringLiteral("Language"), QStringLiteral("250"));
    r.CloseKey();
    EXPECT_EQ(GetLanguageNumber(), 250);
    EXPECT_TRUE(e.IstTexteSprachenUpdateNoetig());
    e.QuittiereTexteSprachenUpdate();
    EXPECT_FALSE(e.IstTexteSprachenUpdateNoetig());
}

TEST_P(EinstellungenEngine, RegistryValuesPerWorkstationUser)
{
    tuEinstellungen e;
    EXPECT_EQ(e.GetScannertyp(), 6);
    TRecParamDiscReader p;
    e.GetParamDiscReader(0, p);
    EXPECT_EQ(p.Scannername, QStringLiteral("Plustek OpticSlim 2420"));
    // Only the type number is set; the scanner name in the parameters follows from it at the next
    // read.
    e.SetScannertyp(11);
    e.GetParamDiscReader(0, p);
    EXPECT_EQ(p.Scannername, QStringLiteral("Plustek PL806"));
    TRecVUPort port;
    e.GetVUPort(port);
    EXPECT_FALSE(port.Gefunden);
    e.SetVUPort({true, 3});
    e.GetVUPort(port);
    EXPECT_TRUE(port.Gefunden);
    EXPECT_EQ(port.Port, 3);
    e.SetAutoimportDir(12, QStringLiteral("/x/y"));
    EXPECT_EQ(e.GetAutoimportDir(12), QStringLiteral("/x/y"));
    // Tenant 1 must not see the directory of tenant 12, although its number is the beginning of
    // the other.
    EXPECT_TRUE(e.GetAutoimportDir(1).isEmpty());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EINSTELLUNGEN")), 0)
        << "nothing of this goes to the database";
}

TEST_P(EinstellungenEngine, LogbookAndServerDefaultsUntilStored)
{
    tuEinstellungen e;
    // The plain user comes first on purpose: if reading stored the defaults, the second pass would
    // find false and miss the administrator's values.
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "administrator" : "user");
        const TRecEinstellungenLogbuch l =
            e.GetLogbuchEinstellungen(0, admin, QStringLiteral("Max"));
        EXPECT_TRUE(l.AnzeigeErlaubt);
        EXPECT_EQ(l.ManuelleReorganisation, admin);
        EXPECT_EQ(l.AutomatischeReorganisation, admin);
        EXPECT_EQ(l.IntervallTage, 30);
        EXPECT_EQ(l.Zeitpunkt, 1);
        EXPECT_EQ(l.TageBehalten, 90);
    }
    // Read as a plain user, so ManuelleReorganisation is false and is saved as such. The later
    // read as administrator must return this stored false.
    TRecEinstellungenLogbuch l = e.GetLogbuchEinstellungen(0, false, QStringLiteral("Max"));
    l.LetzteReorganisation = EncodeDateTime(2025, 4, 20, 12, 30);
    l.EndeLetzteReorganisation = EncodeDateTime(2025, 4, 20, 13, 0);
    l.TageBehalten = 14;
    e.SetLogbuchEinstellungen(l);
    ASSERT_EQ(e.GetFehlercode(), 0);
    const TRecEinstellungenLogbuch m = e.GetLogbuchEinstellungen(0, true, QStringLiteral("Max"));
    EXPECT_FALSE(m.ManuelleReorganisation)
        << "the stored value wins over the administrator default";
    EXPECT_EQ(m.TageBehalten, 14);
    // Times are counted in days, so 1e-9 is less than a tenth of a millisecond, while the end time
    // below may be off by up to one second.
    EXPECT_NEAR(m.LetzteReorganisation, l.LetzteReorganisation, 1e-9);
    EXPECT_NEAR(m.EndeLetzteReorganisation, l.EndeLetzteReorganisation, 1.0 / 86400);
    EXPECT_FALSE(e.LeseSchluessel(0, QStringLiteral("LOGBUCH01.ANNA")));

    TRecEinstellungenTM tm;
    e.GetTMServer(3, tm);
    EXPECT_FALSE(tm.Gefunden);
    // The port has a default even though no server is stored, so Gefunden is what tells the two
    // states apart.
    EXPECT_EQ(tm.Port, 9001);
    e.SetTMServer(3, {true, QStringLiteral("tm.example.org"), 9100});
    e.GetTMServer(3, tm);
    EXPECT_TRUE(tm.Gefunden);
    EXPECT_EQ(tm.Host, QStringLiteral("tm.example.org"));
    EXPECT_EQ(tm.Port, 9100);
}

INSTANTIATE_TEST_SUITE_P(Engines, EinstellungenEngine, AllEngines, PrintEngine);

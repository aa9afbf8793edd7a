// The terminal rules without a window: addresses, time zones, welcome lines, flag bits,
// countries and languages, and the checks before a save.
#include "fo_EditTerminal_logic.h"
#include "tu_Terminal.h"
#include "un_Fehlertexte.h"
#include "un_IndoorUebernahme.h"
#include "un_KienzleTABTable.h"
#include "un_LangIdentifiers.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TerminalLogic, TimeZoneItemsOfStoredMinutes)
{
    const QStringList texte = ZeitzonenTexte();
    ASSERT_EQ(texte.size(), 25);
    EXPECT_EQ(texte.first(), QStringLiteral("GMT-12 (-> Westen)"));
    EXPECT_EQ(texte.last(), QStringLiteral("GMT+12 (-> Osten)"));
    const struct
    {
        int bias;
        const char *shown;
    } faelle[] = {{-90, "GMT-1"},
                  {800, "GMT"},
                  {60, "GMT+1"},
                  {0, "GMT"},
                  {-720, "GMT-12 (-> Westen)"},
                  {720, "GMT+12 (-> Osten)"},
                  {-780, "GMT"}};
    for (const auto &f : faelle)
        EXPECT_EQ(texte[ZeitzonenIndex(f.bias)], QString::fromUtf8(f.shown)) << f.bias;
    EXPECT_EQ(ZeitzonenBias(13), 60);
    EXPECT_EQ(ZeitzonenBias(0), -720);
    EXPECT_EQ(ZeitzonenBias(-1), 0) << "none chosen";
}

TEST(TerminalLogic, WelcomeLinesByAlignment)
{
    const QString l31(31, QLatin1Char('x')), l30(30, QLatin1Char('x'));
    EXPECT_EQ(WillkommensZeile(l31, Ausrichtung::Zentriert), l31);
    EXPECT_EQ(WillkommensZeile(l30, Ausrichtung::Zentriert), QStringLiteral(" ") + l30);
    EXPECT_EQ(WillkommensZeile(QStringLiteral("  Abc  "), Ausrichtung::Rechts),
              QString(29, QLatin1Char(' ')) + QStringLiteral("Abc"));
    EXPECT_EQ(WillkommensZeile(QStringLiteral("  Abc"), Ausrichtung::Links), QStringLiteral("Abc"));
    EXPECT_EQ(WillkommensZeile(QString(40, QLatin1Char('y')), Ausrichtung::Rechts),
              QString(32, QLatin1Char('y')))
        << "cut to 32";
}

TEST(TerminalLogic, AddressesAndFlags)
{
    EXPECT_EQ(IpText({192, 168, 0, 7}), QStringLiteral("192.168.0.7"));
    EXPECT_EQ(IpTeile(QStringLiteral("10.x.3")), (std::array<int, 4>{10, 0, 3, 0}));
    EXPECT_EQ(IpTeile(QString()), (std::array<int, 4>{}));
    EXPECT_EQ(MacText({0, 0x1b, 0xA, 255, 16, 1}), QStringLiteral("00-1B-0A-FF-10-01"));
    EXPECT_EQ(MacTeile(QStringLiteral("00:1b:0a:ff:10:zz"), QLatin1Char(':')),
              (std::array<int, 6>{0, 0x1b, 0xa, 0xff, 0x10, 0}));
    const int andere = 4 | 256 | (1 << 20);
    EXPECT_EQ(MitBit(andere | TerminalFlags::KeineSDateien, TerminalFlags::KeineSDateien, false),
              andere);
    EXPECT_EQ(MitBit(andere, TerminalFlags::TuerJedeKarte, true), andere | 128);
    EXPECT_EQ(SprachIsoId(QStringLiteral("de")), 0x6465);
    EXPECT_EQ(SprachIsoText(0x6465), QStringLiteral("de"));
}

TEST(TerminalLogic, AustriaSpeaksGermanWithItsSeparators)
{
    const std::vector<TerminalLand> laender = TerminalLaender();
    EXPECT_EQ(laender.size(), 35u);
    const auto at = std::find_if(laender.begin(), laender.end(),
                                 [](const TerminalLand &l) { return l.Code == 40; });
    ASSERT_NE(at, laender.end());
    EXPECT_EQ(at->Name, QStringLiteral("Österreich"));
    EXPECT_EQ(at->Dezimal, QStringLiteral(","));
    EXPECT_EQ(at->Tausender, QStringLiteral("."));
    const std::vector<TerminalSprache> sprachen = TerminalSprachen();
    const int de = SpracheDesCodes(sprachen, at->Sprache);
    ASSERT_GE(de, 0);
    EXPECT_EQ(sprachen[std::size_t(de)].Name, QStringLiteral("Deutsch"));
    EXPECT_EQ(sprachen[std::size_t(de)].Nr, 2);
    // Sorted by name as German sorts: the umlaut beside its vowel.
    const auto stelle = [&](const char *name) {
        for (std::size_t i = 0; i < sprachen.size(); ++i)
            if (sprachen[i].Name == QString::fromUtf8(name))
                return int(i);
        return -1;
    };
    EXPECT_EQ(stelle("Dänisch") + 1, stelle("Deutsch"));
    EXPECT_EQ(stelle("Deutsch") + 1, stelle("Englisch"));
}

TEST(TerminalLogic, ChecksInTheirOrder)
{
    const auto texte = [](const TRecTerminal &r, const TerminalPruefEingaben &e) {
        QStringList t;
        for (const TerminalPruefung &p : checkTerminal(r, e))
            t << p.Text + QStringLiteral("@") + p.Feld;
        return t;
    };
    TRecTerminal gut;
    gut.Terminal = QStringLiteral("T1");
    gut.TerminalBez = QStringLiteral("Halle");
    gut.IPAdresse = QStringLiteral("0.0.0.1");
    gut.TATerminalID = 9999;
    const TerminalPruefEingaben neu{true, true, false};
    EXPECT_TRUE(texte(gut, neu).isEmpty());

    const struct
    {
        const char *name;
        bool vorhanden;
        int meldung;
    } namen[] = {{"", true, 248}, {"A.B", true, 333}, {"T1", true, 249}};
    for (const auto &n : namen) {
        TRecTerminal r = gut;
        r.Terminal = QString::fromLatin1(n.name);
        EXPECT_EQ(texte(r, {true, true, n.vorhanden}),
                  QStringList{MessageText(n.meldung) + QStringLiteral("@edTerminal")})
            << n.name;
        EXPECT_TRUE(texte(r, {false, true, n.vorhanden}).isEmpty()) << "not in mode edit";
    }
    TRecTerminal leer = gut;
    leer.TerminalBez = QStringLiteral("  ");
    leer.IPAdresse = QStringLiteral("0.0.0.0");
    leer.TATerminalID = 10000;
    EXPECT_EQ(texte(leer, neu), (QStringList{MessageText(250) + QStringLiteral("@edTerminalBez"),
                                             MessageText(251) + QStringLiteral("@edIPAdresse1"),
                                             MessageText(253) + QStringLiteral("@edMachineID")}));
    leer.TATerminalID = 0;
    EXPECT_EQ(texte(leer, {true, false, false}).size(), 2) << "no DataSpeed page, no number check";
}

TEST(TerminalLogic, OverviewStatement)
{
    EXPECT_EQ(
        TerminalUebersichtSQL(QStringLiteral(" and upper( TERMINALBEZ ) like :String "), 1, true),
        QStringLiteral("Select ID, Terminal, TerminalBez from Terminal Where Mandant = "
                       ":Mandant  and ((TerminalTyp = :TypDataSpeed)  or (TerminalTyp = "
                       ":TypFTPServer)  or (TerminalTyp = :TypIndoor) )  and upper( "
                       "TERMINALBEZ ) like :String  order by TerminalBez  desc "));
    EXPECT_TRUE(TerminalUebersichtSQL(QString(), 0, false).endsWith(" order by Terminal "));
}

namespace {
TDownloadTerminalDeviceItem Eintrag(const QStringList &namen, const QStringList &werte)
{
    TDownloadTerminalDeviceItem e;
    e.Names = namen;
    e.Values = werte;
    e.DeviceId = e.Value(QStringLiteral("Geräte-ID"));
    return e;
}
} // namespace

// A terminal of the service's table: zone and daylight from seconds west of UTC, the
// connection kind, the fallbacks of missing or unreadable numbers.
TEST(TerminalLogic, TakeoverOfAServiceTableEntry)
{
    struct Fall
    {
        const char *zone, *sommer, *art;
        int zoneIndex, delta, methode;
    };
    const Fall faelle[] = {
        {"-7200", "-3600", "2", 14, 1, 2}, // GMT+2 with one hour daylight, TCP/IP
        {"3600", "0", "0", 11, 0, 1},      // GMT-1 without daylight, serial
        {"", "", "1", 13, 1, 0},           // missing: -3600 both, no choice
        {"abc", "x", "", 13, 1, 0},        // not a number: -3600 both
        {"-99999", "3600", "7", 12, 0, 0}, // beyond the list gives GMT
    };
    const QStringList namen = {QStringLiteral("Geräte-ID"), QStringLiteral("Zeitzone [sek.]"),
                               QStringLiteral("Sommerzeit [sek.]"),
                               QStringLiteral("Verbindungsart")};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zone);
        TRecTerminal r;
        const IndoorUebernahme u = takeIndoorEntry(
            Eintrag(namen, {QStringLiteral("00:1b:2C:3d:4E:5f"), QString::fromLatin1(f.zone),
                            QString::fromLatin1(f.sommer), QString::fromLatin1(f.art)}),
            r);
        EXPECT_EQ(u.Zeitzone, f.zoneIndex);
        EXPECT_EQ(u.SommerzeitDelta, f.delta);
        EXPECT_EQ(r.IndoorAbrufMethode, f.methode);
        EXPECT_EQ(r.IndoorMacAdresse, QStringLiteral("00-1B-2C-3D-4E-5F"));
        EXPECT_EQ(r.IndoorDisplayNextDL, 28);
        EXPECT_EQ(r.IndoorDisplayDuration, 5);
        EXPECT_EQ(r.IndoorGPRSAccessVon, 0.0);
    }
    TRecTerminal r;
    r.IndoorDisplayOptions = 0x41; // a bit beyond the six options stays
    takeIndoorEntry(
        Eintrag({QStringLiteral("Mit Sommerzeit"), QStringLiteral("Nächster Download"),
                 QStringLiteral("GPRS Verbindung 'bis'"), QStringLiteral("Anzeigedauer [s]")},
                {QStringLiteral("Ja"), QStringLiteral("jA"), QStringLiteral("01/02/2010 18:00:00"),
                 QStringLiteral("9")}),
        r);
    EXPECT_EQ(r.ZeitSchema, 1);
    EXPECT_EQ(r.IndoorDisplayOptions, 0x40 | 0x10);
    EXPECT_DOUBLE_EQ(r.IndoorGPRSAccessBis, 0.75);
    EXPECT_EQ(r.IndoorDisplayDuration, 9);
}

// The culture list: 202 entries from "ar" to the invariant culture, neutral cultures before
// their specific ones (same primary language in the low ten bits of the identifier); names and
// identifiers as Windows documents them; lookups without regard to letter case.
TEST(TerminalLogic, TheCultureListOfTheIndoorLanguageFiles)
{
    ASSERT_EQ(LangIdentifierCount(), 202);
    const TLangIdentifier &erste = LangIdentifier(0);
    EXPECT_STREQ(erste.Name, "ar");
    EXPECT_EQ(erste.LCID, 1);
    const TLangIdentifier &letzte = LangIdentifier(201);
    EXPECT_STREQ(letzte.Name, "");
    EXPECT_EQ(letzte.LCID, 127);
    EXPECT_STREQ(letzte.ISO6391, "iv");
    EXPECT_STREQ(letzte.WinLang, "IVL");
    EXPECT_EQ(CultureDisplayName(201), QStringLiteral("Invariant Language (Invariant Country)"));
    const std::pair<const char *, int> bekannt[] = {
        {"ar-SA", 1025}, {"de", 7},       {"de-DE", 1031}, {"de-CH", 2055},
        {"en-US", 1033}, {"nb-NO", 1044}, {"fr-FR", 1036}, {"div-MV", 1125}};
    for (const auto &[name, lcid] : bekannt) {
        const int i = CultureIndexByName(QString::fromLatin1(name));
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(LangIdentifier(i).LCID, lcid) << name;
    }
    EXPECT_LT(CultureIndexByName(QStringLiteral("de")),
              CultureIndexByName(QStringLiteral("de-DE")));
    EXPECT_LT(CultureIndexByName(QStringLiteral("de-DE")),
              CultureIndexByName(QStringLiteral("de-CH")));
    EXPECT_EQ(CultureIndexByName(QStringLiteral("DE-de")),
              CultureIndexByName(QStringLiteral("de-DE")));
    EXPECT_EQ(CultureIndexByWinLang(QStringLiteral("deu")),
              CultureIndexByName(QStringLiteral("de")));
    EXPECT_EQ(CultureIndexByName(QStringLiteral("xx-YY")), -1);
    EXPECT_EQ(CultureIndexByWinLang(QStringLiteral("XYZ")), -1);
    EXPECT_EQ(CultureIndexByName(QString()), -1);
    QSet<QString> namen;
    int neutral = -1;
    for (int i = 0; i + 1 < LangIdentifierCount(); ++i) {
        const TLangIdentifier &k = LangIdentifier(i);
        EXPECT_FALSE(namen.contains(QLatin1String(k.Name))) << k.Name;
        namen.insert(QLatin1String(k.Name));
        EXPECT_EQ(qstrlen(k.WinLang), 3u) << k.Name;
        EXPECT_EQ(qstrlen(k.ISO6392), 3u) << k.Name;
        if (k.LCID < 0x400)
            neutral = k.LCID;
        else
            EXPECT_EQ(k.LCID & 0x3FF, neutral) << k.Name;
    }
}

// The indoor language files are named by their extension: a Windows three-letter name or a
// culture name; anything else is unknown.
TEST(TerminalLogic, IndoorLanguageFilesShowTheirLanguage)
{
    QTemporaryDir dir;
    for (const char *name : {"Language.deu", "Language.de-AT", "Language.xyz", "Language.ENG"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList gezeigt;
    for (const IndoorSprache &s : IndoorSprachen(dir.path()))
        gezeigt << s.Nr + QLatin1Char('=') + s.Name;
    gezeigt.sort();
    EXPECT_EQ(gezeigt,
              (QStringList{QStringLiteral("ENG=English (United Kingdom)"),
                           QStringLiteral("de-AT=German (Austria)"), QStringLiteral("deu=German"),
                           QStringLiteral("xyz=<unbekannt>")}));
}

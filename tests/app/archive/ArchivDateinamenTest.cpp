/*
 * Checks how an archive file name is built from a template and an import record, how forbidden
 * characters are replaced, how relative archive paths are resolved, and how a time is read back
 * out of a file name. Two builders supply a vehicle record and a card record, and the tests
 * overwrite single fields to steer one rule at a time. Most tests loop over a table and put the
 * case into SCOPED_TRACE, so a failure names its row. The path test points the shared ini file
 * name at a temporary file and must reset it.
 */
#include "un_ArchivDateinamen.h"

#include "db_params.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTGKarte.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TRecImportdatei FahrzeugDatei()
{
    TRecImportdatei rec;
    rec.Dateimaske = ArchivMasken::FEDownload;
    // Month, day, minute and second have one digit each, so lost zero padding would show: the name
    // must hold 20110305_140709.
    rec.FEDatum = EncodeDateTime(2011, 3, 5, 14, 7, 9);
    rec.VRN = QStringLiteral("D M AB 123");
    rec.VIN = QStringLiteral("WDB9340321L123456");
    return rec;
}

TRecImportdatei KartenDatei()
{
    TRecImportdatei rec;
    rec.Dateimaske = ArchivMasken::KartenLeser;
    // 0 stands for "no download time", which makes the name fall back to ImportdateiDatum below.
    rec.DownloadDatum = 0;
    rec.ImportdateiDatum = EncodeDateTime(2011, 4, 1, 8, 0, 0);
    // Only the initial reaches the name, and the umlaut of the surname is replaced: "H" and
    // "M-ller".
    rec.Vorname = QStringLiteral("Hans Peter");
    rec.Nachname = QStringLiteral("Müller");
    rec.KartenNr = QStringLiteral("DF00000123456701");
    return rec;
}

} // namespace

// The two worked examples of the naming rules, with "/" as the path delimiter.
TEST(BuildDateiname, WorkedExamples)
{
    // This directory has no trailing "/" and the card example has one; both must give exactly one
    // delimiter before the name.
    EXPECT_EQ(
        BuildDateiname(8, QStringLiteral("/daten/archiv/m0001"), FahrzeugDatei()),
        QStringLiteral("/daten/archiv/m0001/M_20110305_140709_D-M-AB-123_WDB9340321L123456.DDD"));
    EXPECT_EQ(
        BuildDateiname(3, QStringLiteral("/daten/archiv/m0001/"), KartenDatei()),
        QStringLiteral("/daten/archiv/m0001/CR_20110401_080000_H_M-ller_DF00000123456701.DDD"));
}

TEST(BuildDateiname, TemplateEdgeCases)
{
    const QString dir = QStringLiteral("/a");
    const struct
    {
        const char *why;
        // Decides which date a placeholder takes: with the record below, <FEDATUM> under 5 gives
        // DownloadDatum, while <DATUM> under 7 gives FEDatum.
        std::uint8_t herkunft;
        QString maske;
        QString erwartet;
    } cases[] = {
        {"template without placeholder is literal", 8, QStringLiteral("fest.DDD"),
         QStringLiteral("/a/fest.DDD")},
        {"'<' without '>' ends the expansion, then cleaned", 8, QStringLiteral("X_<VIN_Y.DDD"),
         QStringLiteral("/a/X_-VIN_Y.DDD")},
        {"placeholders ignore case", 8, QStringLiteral("<vin>.DDD"),
         QStringLiteral("/a/WDB9340321L123456.DDD")},
        {"unknown key stays upper case, brackets cleaned", 8, QStringLiteral("<xyz>.DDD"),
         QStringLiteral("/a/-XYZ-.DDD")},
        {"unknown key with limit keeps the text after ':'", 8, QStringLiteral("<ab:cd>"),
         QStringLiteral("/a/-CD-")},
        {"limit 0 keeps the whole value", 8, QStringLiteral("<VIN:0>"),
         QStringLiteral("/a/WDB9340321L123456")},
        {"limit that is no number keeps the whole value", 8, QStringLiteral("<VIN:x>"),
         QStringLiteral("/a/WDB9340321L123456")},
        {"limit with blanks cuts", 8, QStringLiteral("<VIN: 3 >"), QStringLiteral("/a/WDB")},
        {"value shorter than the limit is not padded", 8, QStringLiteral("<VRN2:20>"),
         QStringLiteral("/a/AB123")},
        {"LAND padded with '_' to 3", 8, QStringLiteral("<LAND>"), QStringLiteral("/a/D__")},
        {"LAND2 unpadded", 8, QStringLiteral("<LAND2>"), QStringLiteral("/a/D")},
        {"MANDANT with four digits", 8, QStringLiteral("<MANDANT>_x"), QStringLiteral("/a/0007_x")},
        {"DATUMZEIT of the file date", 8, QStringLiteral("<DATUMZEIT>"),
         QStringLiteral("/a/1104010800")},
        {"LAKTDATUM falls back to the file date", 8, QStringLiteral("<LAKTDATUM>"),
         QStringLiteral("/a/20110401_080000")},
        {"card data use the download time when set", 5, QStringLiteral("<FEDATUM>"),
         QStringLiteral("/a/20120102_030405")},
        {"vehicle data use FEDatum", 7, QStringLiteral("<DATUM>"),
         QStringLiteral("/a/20110305_140709")},
    };
    TRecImportdatei rec = FahrzeugDatei();
    // The outer blanks must go before the limit is applied: <VRN2:20> gives "AB123", neither
    // padded to 20 nor with "-" at its ends.
    rec.VRN2 = QStringLiteral(" AB123 ");
    rec.Land = 0x0D; // Annex 1B NationNumeric: Germany, "D"
    rec.Mandant = 7;
    rec.ImportdateiDatum = EncodeDateTime(2011, 4, 1, 8, 0, 0);
    // The three dates of the record all differ, so the expected text shows which field was read:
    // 2011-03-05 is FEDatum, 2011-04-01 ImportdateiDatum and 2012-01-02 DownloadDatum.
    rec.DownloadDatum = EncodeDateTime(2012, 1, 2, 3, 4, 5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        rec.Dateimaske = c.maske;
        EXPECT_EQ(BuildDateiname(c.herkunft, dir, rec), c.erwartet);
    }
}

TEST(BuildDateiname, CardWithoutDownloadTimeUsesFileDate)
{
    TRecImportdatei rec = KartenDatei();
    rec.Dateimaske = QStringLiteral("<DATUM>");
    // The fallback has to hold for each of these origins, not only for the 3 of the worked
    // example.
    for (const std::uint8_t herkunft : {3, 4, 5, 6}) {
        SCOPED_TRACE(herkunft);
        EXPECT_EQ(BuildDateiname(herkunft, QStringLiteral("/a"), rec),
                  QStringLiteral("/a/20110401_080000"));
    }
}

// Values from download files and tenants only ever make one file name inside the directory.
TEST(BuildDateiname, ValuesNeverLeaveTheDirectory)
{
    // Delimiters are replaced but dots are kept, so "../../etc/x" becomes the single name
    // "..-..-etc-x". A result of "." or ".." is refused with an empty string, and that is judged
    // on the expanded name: "<VRN>." with the value "." yields "..". The value " . " is refused
    // too, so its blanks are trimmed rather than turned into "-.-", which would pass as a name.
    const struct
    {
        const char *why;
        QString maske;
        QString vrn;
        QString erwartet; // empty: refused
    } cases[] = {
        {"parent steps in a value", QStringLiteral("<VRN>.DDD"), QStringLiteral("../../etc/x"),
         QStringLiteral("/arch/m0001/..-..-etc-x.DDD")},
        {"backslash in a value", QStringLiteral("<VRN>"), QStringLiteral("..\\..\\x"),
         QStringLiteral("/arch/m0001/..-..-x")},
        {"slash in the template", QStringLiteral("sub/<VRN>"), QStringLiteral("x"),
         QStringLiteral("/arch/m0001/sub-x")},
        {"name that is the parent folder", QStringLiteral("<VRN>"), QStringLiteral(".."),
         QString()},
        {"name that is the folder itself", QStringLiteral("<VRN>"), QStringLiteral(" . "),
         QString()},
        {"empty name", QStringLiteral("<VRN>"), QString(), QString()},
        {"dots after the expansion", QStringLiteral("<VRN>."), QStringLiteral("."), QString()},
        {"three dots are a name", QStringLiteral("<VRN>"), QStringLiteral("..."),
         QStringLiteral("/arch/m0001/...")},
    };
    // One record serves all cases; template and VRN are both set anew in each round, so no case
    // depends on the one before.
    TRecImportdatei rec;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        rec.Dateimaske = c.maske;
        rec.VRN = c.vrn;
        EXPECT_EQ(BuildDateiname(8, QStringLiteral("/arch/m0001"), rec), c.erwartet);
    }
}

// Without a directory no delimiter may be put in front, or the relative name would turn into a
// path below the root.
TEST(BuildDateiname, EmptyDirectoryGivesTheNameAlone)
{
    EXPECT_EQ(BuildDateiname(3, QString(), KartenDatei()),
              QStringLiteral("CR_20110401_080000_H_M-ller_DF00000123456701.DDD"));
}

TEST(BereinigeDateiname, ReplacesEachForbiddenCharacterOnce)
{
    // Only the part after the last "/" is cleaned; a backslash counts as a forbidden character
    // there, not as a delimiter. Each character gives one replacement and runs are not merged: the
    // ten characters from the blank to "|" become ten "-". The truck symbol takes two UTF-16 units
    // in a QString but still gives a single "-".
    const struct
    {
        const char *why;
        QString pfad;
        QString erwartet;
    } cases[] = {
        {"every forbidden ASCII character", QStringLiteral("/d/a\tb !\"*:<>?\\|#$~.x"),
         QStringLiteral("/d/a-b----------#$~.x")},
        {"DEL and Latin-1 letters", QStringLiteral("/d/\u007f\u00e4\u00df"),
         QStringLiteral("/d/---")},
        {"one replacement per character beyond Latin-1", QStringLiteral("/d/\u0141\u00f8d\u20ac"),
         QStringLiteral("/d/--d-")},
        {"a character outside the basic plane counts once",
         QStringLiteral("/d/a") + QString::fromUcs4(U"\U0001F69A") + QStringLiteral("b"),
         QStringLiteral("/d/a-b")},
        {"directory part stays", QStringLiteral("/d ä/x y"), QStringLiteral("/d ä/x-y")},
        {"path without directory", QStringLiteral("a:b"), QStringLiteral("a-b")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(BereinigeDateiname(c.pfad, QStringLiteral("-")), c.erwartet);
    }
}

TEST(ExpandArchivPfad, RelativePathsLieBelowTheDatabaseDirectory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    {
        // The inner block ends the life of the QFile, which writes out and closes the ini before
        // its name is handed over.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[System]\nDBPfad=/daten\n");
    }
    SetIniFileName(ini);
    // An absolute path is left as it is, backslashes turn into "/", and an empty path gives the
    // database directory itself without a trailing "/".
    const struct
    {
        QString pfad;
        QString erwartet;
    } cases[] = {
        {QStringLiteral("archiv/m0007"), QStringLiteral("/daten/archiv/m0007")},
        {QStringLiteral("archiv\\m0007"), QStringLiteral("/daten/archiv/m0007")},
        {GetStandardArchivVerzeichnis(7), QStringLiteral("/daten/archiv/m0007")},
        {QStringLiteral("/srv/archiv/m0007"), QStringLiteral("/srv/archiv/m0007")},
        {QString(), QStringLiteral("/daten")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pfad.toStdString());
        EXPECT_EQ(ExpandArchivPfad(c.pfad), c.erwartet);
    }
    // Later tests in the same process must not keep the name of an ini that vanishes with the
    // temporary directory. The checks above are EXPECTs, which do not leave the function, so a
    // failing case still gets here.
    SetIniFileName(QString());
}

TEST(GetDateiDatumAusName, ReadsTheTimeOfTheName)
{
    // 0 means that no valid time was found. The folder and the case of prefix and extension do not
    // matter, and a time of four digits has zero seconds: 0815 is read as 08:15:00. Values out of
    // range, such as month 13 or hour 25, give 0 instead of rolling over into the next year or
    // day.
    const struct
    {
        QString name;
        double erwartet;
    } cases[] = {
        {QStringLiteral("C_20110305_140709_H_Mueller_DF00000123456701.DDD"),
         EncodeDateTime(2011, 3, 5, 14, 7, 9)},
        {QStringLiteral("/x/y/cr_20110401_080000_H_M-ller_DF00000123456701.ddd"),
         EncodeDateTime(2011, 4, 1, 8, 0, 0)},
        {QStringLiteral("CR_20110401_0815_x.DDD"), EncodeDateTime(2011, 4, 1, 8, 15, 0)},
        {QStringLiteral("Fahrer 2011-04-01 08-15-30.DDD"), EncodeDateTime(2011, 4, 1, 8, 15, 30)},
        {QStringLiteral("C_20111305_140709.DDD"), 0},   // month 13
        {QStringLiteral("C_20110305_x.DDD"), 0},        // no time
        {QStringLiteral("M_x.DDD"), 0},                 // nothing before the dot
        {QStringLiteral("2011-04-01 25-15-30.DDD"), 0}, // hour 25
        {QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_DOUBLE_EQ(GetDateiDatumAusName(c.name), c.erwartet);
    }
}

TEST(ArchivHooksEinrichten, CardObjectTakesTheTimeOfTheFileName)
{
    // The hooks have to be in place before SetDateiInfo runs, since the card object gets the time
    // of the name through them.
    ArchivHooksEinrichten();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("CR_20110401_080000_H_X_DF1.DDD"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The content is no card data; SetDateiInfo is tested without loading. The file is written
    // now, so its own time cannot be mistaken for the one of 2011 in the name.
    f.write("x");
    f.close();
    TObjDTGKarte karte;
    karte.SetDateiInfo(pfad);
    EXPECT_DOUBLE_EQ(karte.NamensZeit(), EncodeDateTime(2011, 4, 1, 8, 0, 0));
}

TEST(FuegeVorEndungEin, InsertsOnce)
{
    // The suffix goes before the last dot of the file name. The dot in the folder "a.b" must not
    // be taken for the start of an extension, a name that already ends in the suffix stays
    // unchanged, and one without extension gets it at the end.
    EXPECT_EQ(FuegeVorEndungEin(QStringLiteral("/a.b/M_x.DDD"), QStringLiteral("_REP")),
              QStringLiteral("/a.b/M_x_REP.DDD"));
    EXPECT_EQ(FuegeVorEndungEin(QStringLiteral("/a/M_x_REP.DDD"), QStringLiteral("_REP")),
              QStringLiteral("/a/M_x_REP.DDD"));
    EXPECT_EQ(FuegeVorEndungEin(QStringLiteral("/a.b/M_x"), QStringLiteral("_REP")),
              QStringLiteral("/a.b/M_x_REP"));
}

// The record handlers of the import beyond days and other times: master data with the ID map,
// chart discs with their pictures, archive files with their data files, edited digital data.
#include "import_run.h"

#include "StoppedChild.h"
#include "import_fields.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_ArchivDateien.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_EditFSDetaildaten.h"
#include "tu_Fahrzeuge.h"
#include "tu_Karten.h"
#include "tu_KartenZusatz.h"
#include "tu_Mandant.h"
#include "tu_SBKopf.h"
#include "tu_hlib.h"
#include "upAES.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <initializer_list>
#include <utility>

using namespace TestEngines;

namespace {

// The month is fixed to March 2024, so a test names only the day and, where it matters, the time.
QString Stamp(int tag, int h = 0, int m = 0, int s = 0)
{
    return DateTimeToStampStr(EncodeDateTime(2024, 3, tag, h, m, s));
}

// A record of `felder` fields, written by the field lists of the exchange file; fields not
// given stay empty.
QString Satz(const char *typ, int felder, std::initializer_list<std::pair<int, QString>> werte)
{
    QStringList f;
    for (int i = 0; i < felder; ++i)
        f << QString();
    // The first field is the record type. The numbers in werte count from 1 as well, so field n
    // lies at index n - 1, and n has to be between 1 and felder.
    f[0] = QLatin1String(typ);
    for (const auto &[n, v] : werte)
        f[n - 1] = v;
    // The last field is also closed by a semicolon: a record of 8 fields has 8 semicolons, empty
    // fields included.
    return f.join(u';') + u';';
}

QString N(int n)
{
    return QString::number(n);
}

// The source IDs of the exporting database: none of them is an ID of the importing one.
constexpr int kQuellKarte = 501;
constexpr int kQuellFahrzeug = 601;
constexpr int kQuellArchiv = 701;

// The flag in field 16 is passed as text, so a test can hand over "2" and show that it is not
// taken for true.
QString Mandant(int nummer, const char *public_)
{
    return Satz("005", 32,
                {{2, N(nummer)},
                 {3, N(nummer)},
                 {4, QStringLiteral("Spedition Sieben")},
                 {16, QLatin1String(public_)},
                 {29, Stamp(1)},
                 {30, QStringLiteral("export")}});
}

// Field 2 is the card's ID in the exporting database, the key by which later records refer to it.
// Field 87 has a decimal comma: "1234,5" has to arrive as 1234.5 in Basisgehalt.
QString Fahrer(int quelle, int mandant, const QString &nummer)
{
    return Satz("010", 112,
                {{2, N(quelle)},
                 {3, N(mandant)},
                 {4, N(1)},
                 {5, N(13)},
                 {6, nummer},
                 {13, QStringLiteral("Abel")},
                 {14, QStringLiteral("Ute")},
                 {16, Stamp(2)},
                 {87, QStringLiteral("1234,5")}});
}

// Field 3 names the card by its source ID, so the row can be attached only if the card's own
// record came earlier in the file.
QString Fuehrerschein(int karte)
{
    return Satz(
        "011", 26,
        {{2, N(1)}, {3, N(karte)}, {4, QStringLiteral("CE")}, {5, Stamp(1)}, {6, Stamp(9)}});
}

QString FahrerInfo(int karte)
{
    return Satz("012", 12, {{2, N(1)}, {3, N(karte)}, {4, Stamp(1)}, {5, Stamp(9)}, {6, N(1)}});
}

QString Fahrzeug(int quelle, int mandant)
{
    return Satz("020", 85,
                {{2, N(quelle)},
                 {3, N(mandant)},
                 {4, QStringLiteral("WDB9634031L123456")},
                 {6, QStringLiteral("HH-AB 123")}});
}

// Card and vehicle are source IDs again, and -1 is passed for a disc without either. The picture
// in field 23 is the name of a file beside the exchange file, and it stays empty by default.
QString Schaublatt(int mandant, int karte, int fahrzeug, int tag, const QString &bild = QString())
{
    return Satz("110", 37,
                {{2, N(1)},
                 {3, N(mandant)},
                 {4, N(karte)},
                 {5, N(fahrzeug)},
                 {6, Stamp(tag)},
                 {7, Stamp(tag, 6)},
                 {8, Stamp(tag, 18)},
                 {10, N(1000)},
                 {11, N(1400)},
                 {17, N(1000)},
                 {23, bild}});
}

// Takes no disc as parameter, as fields 2 and 3 are fixed. The tests write events directly behind
// the disc they belong to. The hours are full hours of the same day.
QString Ereignis(int tag, int von, int bis, int typ)
{
    return Satz("111", 8,
                {{2, N(1)}, {3, N(1)}, {4, Stamp(tag, von)}, {5, Stamp(tag, bis)}, {7, N(typ)}});
}

// Carries two file names: field 4 is the name the file gets in the archive, field 29 the data file
// in the import folder. Of the origins used here, 3 and 4 are counted with the driver files and 8
// with the vehicle files.
QString Archivdatei(int quelle, int mandant, const QString &name, int herkunft,
                    const QString &datei)
{
    return Satz("130", 41,
                {{2, N(quelle)},
                 {3, N(mandant)},
                 {4, name},
                 {6, N(herkunft)},
                 {12, Stamp(3)},
                 {24, N(kQuellKarte)},
                 {25, N(-1)},
                 {29, datei}});
}

// Field 11 is the only one with the value 2 in the tests' call, and it is found again as TypEdit =
// 2 in the stored row.
QString EditDaten(int mandant, int karte, int fahrzeug, int tag)
{
    return Satz("150", 35,
                {{2, N(1)},
                 {3, N(mandant)},
                 {4, N(1)},
                 {5, N(karte)},
                 {6, N(fahrzeug)},
                 {7, Stamp(tag)},
                 {8, Stamp(tag, 8)},
                 {9, Stamp(tag, 9)},
                 {10, N(3)},
                 {11, N(2)}});
}

// The day's start stands in fields 5, 6 and 11, while its last second stands in field 7 alone.
// Tests that damage a record replace that last stamp, and so they hit field 7 and nothing else.
QString Sonstige(int mandant, int karte, int tag)
{
    return QStringLiteral("120;1;%1;%2;%3;%3;%4;3;;;%3;export;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;")
        .arg(mandant)
        .arg(karte)
        .arg(Stamp(tag), Stamp(tag, 23, 59, 59));
}

} // namespace

// Prepares the tables an import writes to, an import folder for the exchange file and its data
// files, and a tenant 1 with an archive folder. As a parameterised fixture it runs each test once
// for every engine it is instantiated with.
class ImportRecords : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KARTEN"), QStringLiteral("EDITFSDETAILDATEN"),
                 QStringLiteral("KARTENFAHRERINFO"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("SBKOPF"), QStringLiteral("SBEREIGNISSE"),
                 QStringLiteral("SONSTIGEZEITEN"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("TAGE"), QStringLiteral("TAGEDATEIENREF"),
                 QStringLiteral("EDITDIGITALEDATEN")});
        // Leaves before the first insert if Anlegen has stopped the test, since the tables may not
        // be there.
        if (Stopped())
            return;
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("import"))));
        m_archiv = m_dir.filePath(QStringLiteral("archiv"));
        // Only the path of the archive is stored; the folder itself is not created here. Tests
        // that need files in it beforehand call mkpath, the others leave it to the import.
        ASSERT_TRUE(Exec(QStringLiteral("Insert into MANDANT ( ID, Mandant, Name, "
                                        "ArchivVerzeichnis ) Values ( 100, 1, 'Eins', '%1' )")
                             .arg(m_archiv)));
    }

    QString Pfad(const QString &name) const
    {
        return m_dir.filePath(QStringLiteral("import/") + name);
    }

    QString Datei(const QString &name, const QStringList &records)
    {
        QFile f(Pfad(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringList{QStringLiteral("000;DROVANA;")} + records)
                    .join(QStringLiteral("\r\n"))
                    .toUtf8() +
                "\r\n"); // every line of the format ends with CR LF
        return f.fileName();
    }

    // A failed ASSERT leaves only this helper and not the calling test, which then goes on with
    // the file missing.
    void Schreibe(const QString &pfad, const QByteArray &inhalt)
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    // Gives an empty array for a file that cannot be opened as well as for an empty one. The tests
    // compare with text that is not empty, so a missing file is noticed.
    QByteArray Lies(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A table name cannot be bound as a parameter, so it is put into the statement text; the
    // callers pass only literals.
    int Zeilen(const char *tabelle)
    {
        return Anzahl(QStringLiteral("Select count(*) from %1").arg(QLatin1String(tabelle)));
    }

    // Hidden files are included because staged copies begin with a dot. A folder that does not
    // exist gives an empty list.
    QStringList Archivinhalt() { return QDir(m_archiv).entryList(QDir::Files | QDir::Hidden); }

    static TRecImpEinstellungen Einstellungen()
    {
        TRecImpEinstellungen e;
        e.Variante = 1;
        e.SchaublattBmp = true;
        return e;
    }

    QString m_archiv;
};

TEST_P(ImportRecords, TheIDMapLinksEveryRecordToTheCardAndVehicleOfThisDatabase)
{
    // Master records come before those that refer to them, since the map from source ID to new ID
    // is filled while the file is read from top to bottom.
    const QString datei =
        Datei(QStringLiteral("a.txt"),
              {Mandant(7, "2"), Fahrer(kQuellKarte, 7, QStringLiteral("DF00000000000100")),
               Fuehrerschein(kQuellKarte), FahrerInfo(kQuellKarte), Fahrzeug(kQuellFahrzeug, 7),
               Schaublatt(7, kQuellKarte, kQuellFahrzeug, 4), Ereignis(4, 6, 10, 3),
               Ereignis(4, 10, 18, 2), Sonstige(7, kQuellKarte, 5),
               EditDaten(7, kQuellKarte, kQuellFahrzeug, 6)});
    const TRecImpEinstellungen e = Einstellungen();

    // A check inserts nothing: the licence details, the driver information and the events
    // have no row to attach to yet, which is listed and not counted.
    ImportRun pruefung(&m_connection, e, 1);
    EXPECT_TRUE(pruefung.Pruefe({datei}));
    const ImportRunState &p = pruefung.State();
    for (const ImportGroup g :
         {ImportGroup::Mandanten, ImportGroup::Fahrer, ImportGroup::Fahrzeuge, ImportGroup::SBTage,
          ImportGroup::SonstigeZeiten, ImportGroup::EditDigitaleDaten})
        EXPECT_EQ(p[g].Neu, 1) << int(g);
    EXPECT_EQ(p.FehlerLauf(), 0);
    EXPECT_TRUE(p.Fehler().contains(QStringLiteral(
        "Keine gültige Fahrerstammsatz-ID: 0. Fahrer/Führerscheindetaildaten nicht eingefügt")));
    EXPECT_TRUE(p.Fehler().contains(
        QStringLiteral("Keine gültige Fahrerstammsatz-ID: 0. Fahrer/Fahrer-Information nicht "
                       "eingefügt")));
    EXPECT_TRUE(p.Fehler().contains(
        QStringLiteral("Keine gültige Schaublatt-Nummer: 0. Ereignis nicht eingefügt")));
    EXPECT_EQ(Zeilen("KARTEN"), 0);

    ImportRun lauf(&m_connection, e, 1);
    // The check before it left the tables empty, so this run has to insert everything itself.
    ASSERT_EQ(lauf.Importiere({datei}), 0) << lauf.State().Fehler().join(u'\n').toStdString();
    const int karte = Anzahl(QStringLiteral("Select ID from KARTEN where Kartennummer = "
                                            "'DF00000000000100' and Mandant = 7"));
    const int fahrzeug = Anzahl(QStringLiteral("Select ID from FAHRZEUGE where Mandant = 7"));
    ASSERT_GT(karte, 0);
    ASSERT_GT(fahrzeug, 0);
    // The new IDs have to differ from 501 and 601. If they were equal, a link copied unchanged
    // from the file would look just like a mapped one and the queries below would prove nothing.
    EXPECT_NE(karte, kQuellKarte);
    EXPECT_NE(fahrzeug, kQuellFahrzeug);
    EXPECT_EQ(Wert(QStringLiteral("Select Nachname from KARTEN where ID = :k"), {karte}),
              QStringLiteral("Abel"));
    EXPECT_DOUBLE_EQ(
        Wert(QStringLiteral("Select Basisgehalt from KARTEN where ID = :k"), {karte}).toDouble(),
        1234.5);
    EXPECT_EQ(Anzahl(QStringLiteral("Select PublicKartenstamm from MANDANT where Mandant = 7")), 0)
        << "only \"1\" is true";
    // Each query joins the target's own IDs, so a row that kept the source ID is not counted. The
    // two events are reached through their disc, since they hold no card themselves.
    const struct
    {
        const char *sql;
        int erwartet;
    } verweise[] = {
        {"Select count(*) from EDITFSDETAILDATEN where ID_Karte = :k and FSKlasse = 'CE'", 1},
        {"Select count(*) from KARTENFAHRERINFO where ID_Karte = :k and Sprachcode = 1", 1},
        {"Select count(*) from SBKOPF where ID_Karte = :k and ID_Fahrzeug = :f and Mandant = 7", 1},
        {"Select count(*) from SBEREIGNISSE e, SBKOPF k where e.ID_SBKopf = k.ID and k.ID_Karte "
         "= :k and k.ID_Fahrzeug = :f",
         2},
        {"Select count(*) from SONSTIGEZEITEN where ID_Karte = :k and Mandant = 7", 1},
        {"Select count(*) from EDITDIGITALEDATEN where ID_Karte = :k and ID_Fahrzeug = :f and "
         "TypEdit = 2",
         1},
    };
    for (const auto &v : verweise) {
        const QString sql = QString::fromLatin1(v.sql);
        QVariantList werte{karte};
        // The vehicle's ID is added only if the statement has :f, so that the number of values
        // matches the placeholders.
        if (sql.contains(QStringLiteral(":f")))
            werte << fahrzeug;
        EXPECT_EQ(Anzahl(sql, werte), v.erwartet) << v.sql;
    }
    // The chart disc's times are stored as the file has them.
    tuSBKopf kopf(&m_connection);
    // One disc was imported, so the query without a condition yields exactly its ID.
    kopf.ID = Anzahl(QStringLiteral("Select ID from SBKOPF"));
    kopf.ReadSatz();
    EXPECT_DOUBLE_EQ(kopf.Rec.Beginn, EncodeDateTime(2024, 3, 4, 6, 0, 0));

    // The same file again: everything is there, nothing is added, the import commits.
    ImportRun zweite(&m_connection, e, 1);
    // The rows are now recognised by their content, as the file still carries only the source IDs.
    ASSERT_EQ(zweite.Importiere({datei}), 0);
    const ImportRunState &z = zweite.State();
    for (const ImportGroup g :
         {ImportGroup::Mandanten, ImportGroup::Fahrer, ImportGroup::Fahrzeuge, ImportGroup::SBTage,
          ImportGroup::SBEvents, ImportGroup::SonstigeZeiten, ImportGroup::EditDigitaleDaten})
        EXPECT_EQ(z[g].Neu, 0) << int(g);
    EXPECT_EQ(z[ImportGroup::SBEvents].Vorhanden, 2) << "the events of a disc that is there";
    EXPECT_EQ(Zeilen("KARTEN"), 1);
    EXPECT_EQ(Zeilen("EDITFSDETAILDATEN"), 1);
    EXPECT_EQ(Zeilen("SBEREIGNISSE"), 2);
}

TEST_P(ImportRecords, ASecondRecordOfTheSameCardMapsToTheRowThatIsThere)
{
    // The second record writes the number with a trailing blank, which the row does not keep.
    const QString datei = Datei(QStringLiteral("a.txt"),
                                {Fahrer(kQuellKarte, 1, QStringLiteral("DF00000000000100")),
                                 Fahrer(kQuellKarte + 1, 1, QStringLiteral("DF00000000000100 ")),
                                 Fuehrerschein(kQuellKarte + 1), Sonstige(1, kQuellKarte + 1, 5)});
    TRecImpEinstellungen e = Einstellungen();
    e.Index = 1;
    ImportRun lauf(&m_connection, e, 1);
    ASSERT_EQ(lauf.Importiere({datei}), 0) << lauf.State().Fehler().join(u'\n').toStdString();
    EXPECT_EQ(lauf.State()[ImportGroup::Fahrer].Neu, 1);
    // The second record counts as present although its number ends in a blank, so the blank is
    // ignored when the card is looked up.
    EXPECT_EQ(lauf.State()[ImportGroup::Fahrer].Vorhanden, 1);
    EXPECT_EQ(Zeilen("KARTEN"), 1);
    EXPECT_EQ(Zeilen("EDITFSDETAILDATEN"), 0) << "details after a card found attach to nothing";
    const int karte = Anzahl(QStringLiteral("Select ID from KARTEN"));
    // The record refers to source ID 502, which never got a row of its own. Finding the one card
    // here shows that a recognised card enters the ID map as well.
    EXPECT_EQ(Anzahl(QStringLiteral("Select ID_Karte from SONSTIGEZEITEN")), karte);
}

TEST_P(ImportRecords, DataFilesGoIntoTheTenantsArchiveOnlyWithTheCommit)
{
    Schreibe(Pfad(QStringLiteral("klar.ddd")), "card file");
    Schreibe(Pfad(QStringLiteral("geheim.plain")), "vehicle unit file");
    ASSERT_TRUE(
        EncryptFileAES(Pfad(QStringLiteral("_geheim.ddd")), Pfad(QStringLiteral("geheim.plain"))));
    // Only the encrypted file with the leading underscore may remain, so the import cannot read
    // the plain text without decrypting.
    QFile::remove(Pfad(QStringLiteral("geheim.plain")));
    Schreibe(Pfad(QStringLiteral("bild.plain")), "picture bytes");
    ASSERT_TRUE(
        EncryptFileAES(Pfad(QStringLiteral("_bild.bmp")), Pfad(QStringLiteral("bild.plain"))));
    QFile::remove(Pfad(QStringLiteral("bild.plain")));
    // One record for each case: a plain file, an encrypted one, one whose data file does not
    // exist, and a disc with an encrypted picture.
    const QStringList saetze = {
        Archivdatei(kQuellArchiv, 1, QStringLiteral("C_Abel.ddd"), 4, QStringLiteral("klar.ddd")),
        Archivdatei(kQuellArchiv + 1, 1, QStringLiteral("M_HH.ddd"), 8,
                    QStringLiteral("_geheim.ddd")),
        Archivdatei(kQuellArchiv + 2, 1, QStringLiteral("C_fehlt.ddd"), 3,
                    QStringLiteral("fehlt.ddd")),
        Schaublatt(1, -1, -1, 4, QStringLiteral("_bild.bmp"))};
    const TRecImpEinstellungen e = Einstellungen();

    // A later record fails: the rows and the copies go.
    const QString fehler =
        Datei(QStringLiteral("fehler.txt"),
              saetze + QStringList{Sonstige(1, 1, 5).replace(Stamp(5, 23, 59, 59),
                                                             QStringLiteral("20240231235959"))});
    ImportRun abbruch(&m_connection, e, 1);
    // -2 is the result of a run that was rolled back because of an error; a run that went through
    // returns 0.
    EXPECT_EQ(abbruch.Importiere({fehler}), -2);
    EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 0);
    EXPECT_TRUE(Archivinhalt().isEmpty()) << Archivinhalt().join(u' ').toStdString();
    QFile::remove(fehler);

    ImportRun pruefung(&m_connection, e, 1);
    const QString datei = Datei(QStringLiteral("a.txt"), saetze);
    EXPECT_TRUE(pruefung.Pruefe({datei}));
    // Two driver rows but only one driver file are counted, because fehlt.ddd does not exist.
    EXPECT_EQ(pruefung.State()[ImportGroup::ArchivFahrer].Neu, 2);
    EXPECT_EQ(pruefung.State()[ImportGroup::CDateien].Neu, 1);
    EXPECT_EQ(pruefung.State()[ImportGroup::MDateien].Neu, 1)
        << "the plain file of the encrypted one, decrypted by the first run";

    ImportRun lauf(&m_connection, e, 1);
    ASSERT_EQ(lauf.Importiere({datei}), 0) << lauf.State().Fehler().join(u'\n').toStdString();
    const ImportRunState &s = lauf.State();
    EXPECT_EQ(s[ImportGroup::ArchivFahrer].Neu, 2);
    EXPECT_EQ(s[ImportGroup::CDateien].Neu, 1);
    EXPECT_EQ(s[ImportGroup::ArchivFahrzeuge].Neu, 1);
    EXPECT_EQ(s[ImportGroup::MDateien].Neu, 1);
    EXPECT_EQ(s[ImportGroup::SBBitmaps].Neu, 1);
    // A data file that is not there causes a warning and not an error, so its archive row is
    // stored all the same.
    EXPECT_TRUE(s.Warnungen().contains(QStringLiteral("Warnung: Datei %1 nicht vorhanden")
                                           .arg(Pfad(QStringLiteral("fehlt.ddd")))));
    // The list includes hidden files, so it also proves that no staged copy is left after the
    // commit.
    EXPECT_EQ(Archivinhalt(),
              (QStringList{QStringLiteral("C_Abel.ddd"), QStringLiteral("M_HH.ddd")}));
    EXPECT_EQ(Lies(QDir(m_archiv).filePath(QStringLiteral("C_Abel.ddd"))), "card file");
    EXPECT_EQ(Lies(QDir(m_archiv).filePath(QStringLiteral("M_HH.ddd"))), "vehicle unit file");
    EXPECT_EQ(Wert(QStringLiteral("Select Dateipfad from ARCHIVDATEIEN where Dateiname = "
                                  "'C_Abel.ddd'")),
              m_archiv);
    tuSBKopf kopf(&m_connection);
    kopf.ID = Anzahl(QStringLiteral("Select ID from SBKOPF"));
    kopf.ReadSatz();
    EXPECT_EQ(kopf.Rec.Bild, "picture bytes") << "the picture is stored decrypted";
    // The vehicle file is listed under its decrypted name geheim.ddd, the picture under its
    // encrypted name _bild.bmp.
    for (const char *name : {"a.txt", "klar.ddd", "geheim.ddd", "_bild.bmp"})
        EXPECT_TRUE(s.ImportierteDateien().contains(Pfad(QLatin1String(name)))) << name;
    // The days of this file refer to the archive rows of this database.
    const int archiv =
        Anzahl(QStringLiteral("Select ID from ARCHIVDATEIEN where Dateiname = 'C_Abel.ddd'"));
    EXPECT_NE(archiv, kQuellArchiv);
}

// A tenant whose archive folder lies below the database folder (the default the main program
// gives a new tenant): the archive row keeps the folder as the tenant's row holds it, as the
// main program's archiving writes it, so that a moved or restored installation finds the file.
TEST_P(ImportRecords, AnArchiveRowKeepsTheTenantsFolderAsTheTenantsRowHoldsIt)
{
    // The relative folder is resolved against DBPfad, so archiv/m0002 has to lead into the
    // temporary folder.
    const QString ini = m_dir.filePath(QStringLiteral("drovana.ini"));
    Schreibe(ini, "[System]\nDBPfad=" + m_dir.path().toUtf8() + "\n");
    const QString vorher = GetIniFileName();
    SetIniFileName(ini);
    const QString relativ = QStringLiteral("archiv/m0002");
    ASSERT_TRUE(Exec(QStringLiteral("Insert into MANDANT ( ID, Mandant, Name, ArchivVerzeichnis ) "
                                    "Values ( 101, 2, 'Zwei', '%1' )")
                         .arg(relativ)));
    Schreibe(Pfad(QStringLiteral("zwei.ddd")), "card file of tenant 2");
    const QString datei =
        Datei(QStringLiteral("b.txt"), {Archivdatei(kQuellArchiv, 2, QStringLiteral("C_Zwei.ddd"),
                                                    4, QStringLiteral("zwei.ddd"))});
    ImportRun lauf(&m_connection, Einstellungen(), 1);
    // The result is kept in a variable so that the ini name can be put back before the ASSERT,
    // which would leave the test at once and hand the changed name on to the next one.
    const int ergebnis = lauf.Importiere({datei});
    SetIniFileName(vorher);
    ASSERT_EQ(ergebnis, 0) << lauf.State().Fehler().join(u'\n').toStdString();
    // The row holds the short relative path while the file lies below the database folder: an
    // absolute path stored here would break as soon as the installation is moved.
    EXPECT_EQ(Wert(QStringLiteral("Select Dateipfad from ARCHIVDATEIEN where Dateiname = "
                                  "'C_Zwei.ddd'")),
              relativ);
    EXPECT_EQ(Lies(m_dir.filePath(QStringLiteral("archiv/m0002/C_Zwei.ddd"))),
              "card file of tenant 2");
}

// A damaged value is named with the line of the file that holds it (the header "000" is
// line 1), so that the one who made the file finds it.
TEST_P(ImportRecords, TheCheckNamesTheLineOfADamagedValue)
{
    // 31 February has the right length and only digits, so it is the calendar and not the form
    // that makes field 7 unreadable.
    const QString kaputt =
        Sonstige(1, 1, 5).replace(Stamp(5, 23, 59, 59), QStringLiteral("20240231235959"));
    const struct
    {
        int davor; // good records before the damaged one
        const char *erwartet;
    } faelle[] = {{0, "Zeile 2, Satzart 120: Feld 7 nicht lesbar"},
                  {2, "Zeile 4, Satzart 120: Feld 7 nicht lesbar"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.erwartet);
        QStringList saetze;
        for (int i = 0; i < f.davor; ++i)
            saetze << Sonstige(1, 1, 10 + i);
        // A good record follows the damaged one, so the check has to read on, and it may still
        // report just one unreadable value.
        saetze << kaputt << Sonstige(1, 1, 20);
        const QString datei = Datei(QStringLiteral("kaputt.txt"), saetze);
        ImportRun pruefung(&m_connection, Einstellungen(), 1);
        EXPECT_FALSE(pruefung.Pruefe({datei}));
        const QStringList fehler = pruefung.State().Fehler();
        EXPECT_EQ(fehler.filter(QStringLiteral("nicht lesbar")).size(), 1)
            << fehler.join(u'\n').toStdString();
        // value(0) gives an empty string if nothing was found, so the test fails with its message
        // and does not crash.
        EXPECT_TRUE(fehler.filter(QStringLiteral("nicht lesbar"))
                        .value(0)
                        .startsWith(QLatin1String(f.erwartet)))
            << fehler.join(u'\n').toStdString();
        QFile::remove(datei);
    }
}

TEST_P(ImportRecords, RecordFileNamesStayInTheirFoldersAndTheArchiveKeepsWhatItHas)
{
    ASSERT_TRUE(QDir().mkpath(m_archiv));
    Schreibe(QDir(m_archiv).filePath(QStringLiteral("C_Abel.ddd")), "what the archive has");
    Schreibe(Pfad(QStringLiteral("neu.ddd")), "another file");
    // This file really exists one level above the import folder. "../aussen.ddd" is therefore
    // refused for where it lies and not because it could not be found.
    Schreibe(m_dir.filePath(QStringLiteral("aussen.ddd")), "outside the import folder");
    const struct
    {
        const char *why;
        QString satz;
    } faelle[] = {
        {"a different file of the archive's name",
         Archivdatei(kQuellArchiv, 1, QStringLiteral("C_Abel.ddd"), 4, QStringLiteral("neu.ddd"))},
        {"a data file outside the import folder",
         Archivdatei(kQuellArchiv, 1, QStringLiteral("C_x.ddd"), 4,
                     QStringLiteral("../aussen.ddd"))},
        {"an archive name outside the archive",
         Archivdatei(kQuellArchiv, 1, QStringLiteral("../C_x.ddd"), 4, QStringLiteral("neu.ddd"))},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        const QString datei = Datei(QStringLiteral("a.txt"), {f.satz});
        ImportRun lauf(&m_connection, Einstellungen(), 1);
        // Each case must fail the whole run with exactly one error, leave no row and leave the
        // archive with the one file it had.
        EXPECT_EQ(lauf.Importiere({datei}), -2);
        EXPECT_EQ(lauf.State().FehlerLauf(), 1);
        EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 0);
        EXPECT_EQ(Archivinhalt(), QStringList{QStringLiteral("C_Abel.ddd")});
        EXPECT_EQ(Lies(QDir(m_archiv).filePath(QStringLiteral("C_Abel.ddd"))),
                  "what the archive has");
        // This is where "../C_x.ddd" would lead from the archive folder.
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("C_x.ddd"))));
    }
}

TEST_P(ImportRecords, ASuccessfulRunRemovesTheCopiesADeadRunLeftInTheArchive)
{
    // What an import ended by kill -9 between copy and commit leaves: its hidden staged copy.
    // Beside it files that only look alike or are not the program's to remove.
    ASSERT_TRUE(QDir().mkpath(m_archiv));
    const QDir archiv(m_archiv);
    // One hour before or after the run keeps the files clearly on either side of its start,
    // whatever the resolution of the file system's times.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime spaeter = QDateTime::currentDateTime().addSecs(3600);
    const struct
    {
        // A staged copy is a dot, the archive name, another dot and six letters or digits. "tmp"
        // is too short, "Ab12C-" has a hyphen and the name with two dots does not fit. Qq11Ww has
        // the form but is newer than the run, so it may belong to another import and stays.
        const char *name;
        QDateTime zeit;
        bool bleibt;
    } dateien[] = {
        {".C_Abel.ddd.Ab12Cd", vorher, false}, {".M_HH.ddd.zZ09yY", vorher, false},
        {".C_Abel.ddd.tmp", vorher, true},     {".C_Abel.ddd.Ab12C-", vorher, true},
        {"..C_Abel.ddd.Ab12Cd", vorher, true}, {".profile", vorher, true},
        {"C_Alt.ddd", vorher, true},           {".C_Neu.ddd.Qq11Ww", spaeter, true},
    };
    for (const auto &d : dateien) {
        const QString pfad = archiv.filePath(QLatin1String(d.name));
        Schreibe(pfad, "staged bytes");
        // setFileTime needs an open file, so the file is opened again after it has been written.
        // Nothing is written this time, as that would set a new time.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(d.zeit, QFileDevice::FileModificationTime));
    }
    // A link of the staged form points at a file elsewhere: neither goes.
    const QString fremd = m_dir.filePath(QStringLiteral("fremd.ddd"));
    Schreibe(fremd, "not the archive's");
    // The name has the staged form, so only its being a link can keep it from being removed.
    ASSERT_TRUE(QFile::link(fremd, archiv.filePath(QStringLiteral(".C_Link.ddd.Lk12Lk"))));

    Schreibe(Pfad(QStringLiteral("klar.ddd")), "card file");
    const QString datei =
        Datei(QStringLiteral("a.txt"), {Archivdatei(kQuellArchiv, 1, QStringLiteral("C_Abel.ddd"),
                                                    4, QStringLiteral("klar.ddd"))});
    QStringList erwartet{QStringLiteral("C_Abel.ddd"), QStringLiteral(".C_Link.ddd.Lk12Lk")};
    for (const auto &d : dateien)
        if (d.bleibt)
            erwartet << QLatin1String(d.name);
    // Both lists are sorted by the same plain string comparison, because QDir orders names by
    // rules of its own.
    erwartet.sort();

    ImportRun lauf(&m_connection, Einstellungen(), 1);
    ASSERT_EQ(lauf.Importiere({datei}), 0) << lauf.State().Fehler().join(u'\n').toStdString();
    // System is added to the filter so that a link whose target is gone would also be listed and
    // could not go unnoticed.
    QStringList inhalt = archiv.entryList(QDir::Files | QDir::Hidden | QDir::System);
    inhalt.sort();
    EXPECT_EQ(inhalt, erwartet);
    EXPECT_EQ(Lies(archiv.filePath(QStringLiteral("C_Abel.ddd"))), "card file");
    EXPECT_EQ(Lies(fremd), "not the archive's");
    EXPECT_TRUE(lauf.Protokoll().contains(
        QStringLiteral("=> Liegengebliebene Kopie eines abgebrochenen Imports entfernt: %1")
            .arg(archiv.filePath(QStringLiteral(".C_Abel.ddd.Ab12Cd")))))
        << lauf.Protokoll().join(u'\n').toStdString();
}

// Also covers tests of this fixture that are written further down, because gtest expands the suite
// when the program starts and not at this place.
INSTANTIATE_TEST_SUITE_P(AllEngines, ImportRecords, AllEngines, PrintEngine);

TEST_P(ImportRecords, AfterTheCommitTheHandledFilesAreRenamedOrDeleted)
{
    const TDateTime jetzt = EncodeDateTime(2024, 3, 9, 10, 11, 12);
    for (const int status : {1, 2}) {
        SCOPED_TRACE(status);
        Schreibe(Pfad(QStringLiteral("bild.bmp")), "picture");
        // Both rounds share one database, so the disc gets day 5 and then day 6; on the same day
        // the second round would meet a disc that is already there.
        const QString datei =
            Datei(QStringLiteral("a.txt"),
                  {Schaublatt(1, -1, -1, 4 + status, QStringLiteral("bild.bmp"))});
        TRecImpEinstellungen e = Einstellungen();
        e.Status = status;
        ImportRun lauf(&m_connection, e, 1);
        ASSERT_EQ(lauf.Importiere({datei}), 0);
        // Called after the import has returned 0, because renaming or deleting the sources is
        // allowed only once the rows are committed.
        lauf.Abschliessen(0, jetzt);
        const QStringList rest = QDir(Pfad(QString())).entryList(QDir::Files);
        // Status 1 replaces the ending of every handled file by AAA; with status 2 nothing may be
        // left in the folder.
        if (status == 1)
            EXPECT_EQ(rest, (QStringList{QStringLiteral("a.AAA"), QStringLiteral("bild.AAA")}));
        else
            EXPECT_TRUE(rest.isEmpty()) << rest.join(u' ').toStdString();
        const QStringList &p = lauf.Protokoll();
        const qsizetype kopf =
            p.indexOf(status == 1 ? QStringLiteral("=> Folgende Dateien wurden umbenannt:")
                                  : QStringLiteral("=> Folgende Dateien wurden gelöscht:"));
        ASSERT_GE(kopf, 0);
        // The two lines behind the heading are the handled files, listed under their old names.
        // They are sorted because their order is not part of what is checked.
        QStringList gelistet = p.mid(kopf + 1, 2);
        gelistet.sort();
        EXPECT_EQ(gelistet,
                  (QStringList{QStringLiteral("   o %1").arg(datei),
                               QStringLiteral("   o %1").arg(Pfad(QStringLiteral("bild.bmp")))}));
        EXPECT_EQ(p.last(), QString(90, u'='));
        // Empties the folder for the next round, whose check of the remaining files would
        // otherwise count the renamed ones.
        for (const QString &f : rest)
            QFile::remove(Pfad(f));
    }
}

namespace {

// Returns the listed field names that have no column in the table class T. Taking the array by
// reference lets the compiler find its length, so a list that grows needs no change here.
template <class T, std::size_t N> QStringList OhneSpalte(const ExchangeField (&felder)[N])
{
    // Only the column descriptions are read, so the table object needs no connection.
    T tabelle(nullptr);
    QStringList fehlend;
    for (const ExchangeField &f : felder)
        if (!ColumnFor(ColumnsOf(tabelle), f.spalte))
            fehlend << QString::fromLatin1(f.spalte);
    return fehlend;
}

} // namespace

// A field whose name no column has would be dropped without a word.
TEST(ExchangeFields, EveryListedFieldNamesAColumnOfItsTable)
{
    // Comparing with an empty list makes a failure print the very names that match no column.
    EXPECT_EQ(OhneSpalte<tuMandant>(kMandantFelder), QStringList());
    EXPECT_EQ(OhneSpalte<tuKarten>(kFahrerFelder), QStringList());
    EXPECT_EQ(OhneSpalte<tuEditFSDetaildaten>(kFSDetaildatenFelder), QStringList());
    EXPECT_EQ(OhneSpalte<tuKartenFahrerInfo>(kFahrerInfoFelder), QStringList());
    EXPECT_EQ(OhneSpalte<tuFahrzeuge>(kFahrzeugFelder), QStringList());
    EXPECT_EQ(OhneSpalte<tuSBKopf>(kSBKopfFelder), QStringList());
    EXPECT_EQ(OhneSpalte<tuSBEreignisse>(kSBEreignisFelder), QStringList());
    EXPECT_EQ(OhneSpalte<tuArchivDateien>(kArchivdateiFelder), QStringList());
    EXPECT_EQ(OhneSpalte<tuEditDigitaleDaten>(kEditDigitaleDatenFelder), QStringList());
}

// The import killed after its commit, before its staged copies took their names: whatever of
// the copies and the exchange file's data files is left, the next run gives every committed row
// its file, and no copy that a row needs is removed.
class ImportRecordsKilled : public ImportRecords
{
};

// A suite of its own, so that the derived test runs with SQLite only while the tests of the base
// fixture keep their full set of engines.
INSTANTIATE_TEST_SUITE_P(SQLite, ImportRecordsKilled, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

TEST_P(ImportRecordsKilled, AfterAKillBetweenCommitAndRenameTheNextRunGivesEveryRowItsFile)
{
    // What is left after the kill differs by case. At least one source of the bytes remains each
    // time, since with neither copy nor data file nothing could fill the row's file again.
    const struct
    {
        const char *why;
        bool kopienBleiben; // the staged copies of the killed run
        bool datenBleiben;  // the data files beside the exchange file
    } faelle[] = {
        {"copies and data files", true, true},
        {"only the copies", true, false},
        {"only the data files", false, true},
    };
    int fall = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        ++fall;
        QStringList saetze, namen, daten;
        for (int i = 1; i <= 3; ++i) {
            // The round's number is part of every name, because the rows of earlier rounds stay in
            // the database and would otherwise be taken for those of this one.
            const QString name = QStringLiteral("C_%1_%2.ddd").arg(fall).arg(i);
            const QString datei = QStringLiteral("d%1_%2.ddd").arg(fall).arg(i);
            // The content names its archive file, so a copy given to the wrong row would be
            // noticed.
            Schreibe(Pfad(datei), "card file " + name.toLatin1());
            // The source IDs do not repeat either: round 2, file 3 gives 701 + 20 + 3 = 724.
            saetze << Archivdatei(kQuellArchiv + 10 * fall + i, 1, name, 4, datei);
            namen << name;
            daten << Pfad(datei);
        }
        const QString austausch = Datei(QStringLiteral("a%1.txt").arg(fall), saetze);

        // The import runs in a child process that stops at the step after its commit. The parent
        // therefore finds the state a killed program leaves, without any clean-up by destructors.
        const StoppedChild::Outcome kind = StoppedChild::RunUntilStep("import-committed", [&] {
            ImportRun lauf(&m_connection, Einstellungen(), 1);
            lauf.Importiere({austausch});
        });
        ASSERT_TRUE(kind.Stopped) << "the child did not stop after its commit";

        // The rows are committed; the archive holds only the staged copies.
        for (const QString &name : namen) {
            EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from ARCHIVDATEIEN where "
                                            "Dateiname = :n"),
                             {name}),
                      1);
            // The final name must not exist yet; together with the committed row this is the gap
            // the next run has to close.
            EXPECT_FALSE(QFileInfo::exists(QDir(m_archiv).filePath(name)));
            const QStringList kopien = QDir(m_archiv).entryList(
                {QLatin1Char('.') + name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
            // Exactly one copy per row is needed, as the line that removes it takes only the first
            // entry.
            ASSERT_EQ(kopien.size(), 1) << Archivinhalt().join(u' ').toStdString();
            if (!f.kopienBleiben)
                QFile::remove(QDir(m_archiv).filePath(kopien.first()));
        }
        if (!f.datenBleiben)
            for (const QString &d : daten)
                QFile::remove(d);
        // Staged before the next run began, as after a real kill.
        for (const QString &name : Archivinhalt()) {
            // The copies were made moments ago. Setting them back by 60 seconds makes them clearly
            // older than the next run, which leaves newer ones alone.
            QFile k(QDir(m_archiv).filePath(name));
            ASSERT_TRUE(k.open(QIODevice::ReadWrite));
            k.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                          QFileDevice::FileModificationTime);
        }

        ImportRun wieder(&m_connection, Einstellungen(), 1);
        // The same exchange file is used, so the three rows are found as present and not inserted
        // again; the missing files must be supplied all the same.
        ASSERT_EQ(wieder.Importiere({austausch}), 0)
            << wieder.State().Fehler().join(u'\n').toStdString();
        EXPECT_EQ(wieder.State()[ImportGroup::ArchivFahrer].Vorhanden, 3);
        for (const QString &name : namen) {
            SCOPED_TRACE(name.toStdString());
            // Reading the content checks more than the name: a file that was created but stayed
            // empty or was filled from another copy fails here.
            EXPECT_EQ(Lies(QDir(m_archiv).filePath(name)), "card file " + name.toLatin1());
        }
        EXPECT_EQ(Archivinhalt().filter(QRegularExpression(QStringLiteral("^\\."))), QStringList())
            << "no staged copy is left: " << Archivinhalt().join(u' ').toStdString();
        // The rows add up over the rounds to 3, 6 and 9, so the repeated import has not doubled
        // any of them.
        EXPECT_EQ(Zeilen("ARCHIVDATEIEN"), 3 * fall);
    }
}

// The export run of the exchange-file variants on every engine: the file read back field by
// field and imported again, the companions with and without encryption, the rules for a file
// that is there already, failures that must leave nothing behind, and the export flags.
#include "un_ExpExportlauf.h"
#include "exchange_file.h"
#include "exchange_record.h"
#include "import_run.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_ExpKennzeichen.h"
#include "upAES.h"

#include <QDir>
#include <QFile>
#include <QLocale>

using namespace DrovanaExp;
using namespace TestEngines;

namespace {

// Stored as the image of the first disc and compared again with the decrypted companion file.
const QByteArray kJpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffd9");

struct Gelesen
{
    // Starts with a failure, so a result that was not filled in can't pass for a valid file.
    ExchangeFileOutcome outcome = ExchangeFileOutcome::Unreadable;
    // Grows together with typen: the record at an index has the type at the same index. The tests
    // rely on this when they pick records by number.
    std::vector<ExchangeRecord> records;
    QStringList typen;
};

Gelesen Lies(const QString &pfad)
{
    Gelesen g;
    // The callback gets one data line at a time. The leading "000" line of the file is not among
    // them, so the first type in the lists is "005".
    g.outcome = ReadExchangeFile(pfad, 2, {}, [&](const QString &satzart, const QString &line) {
        g.records.push_back(ExchangeRecord::FromLine(line));
        g.typen << satzart;
    });
    return g;
}

// A file that can't be opened gives the same result as an empty one. A comparison with content
// that is not empty therefore also proves that the file exists.
QByteArray Inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Gives every test its own small database with two tenants and two folders: m_archiv holds the
// file that the archive row points to, m_export receives the output. Since nothing but the tests
// and the export writes to m_export, its listing shows exactly what a run left behind. Lauf starts
// an export for tenant 1 with the settings from Einstellungen.
class ExportRunEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KARTEN"),
                 QStringLiteral("EDITFSDETAILDATEN"), QStringLiteral("KARTENFAHRERINFO"),
                 QStringLiteral("FAHRZEUGE"), QStringLiteral("SBKOPF"),
                 QStringLiteral("SBEREIGNISSE"), QStringLiteral("SONSTIGEZEITEN"),
                 QStringLiteral("TAGE"), QStringLiteral("TAGEDATEIENREF"),
                 QStringLiteral("ARCHIVDATEIEN"), QStringLiteral("EDITDIGITALEDATEN")});
        if (Stopped())
            return;
        // Needed before a run with option 1 encrypts its companions, and again when a test
        // decrypts them. TearDown empties it, so it does not carry over into the next test.
        SetKeyMaterial(QByteArray("0123456789abcdef01234567"), QByteArray("container"));
        m_export = m_dir.filePath(QStringLiteral("export"));
        m_archiv = m_dir.filePath(QStringLiteral("archiv"));
        QDir().mkpath(m_export);
        QDir().mkpath(m_archiv);
        // Whole numbers added to this are days, fractions are times: tag + 0.25 is 06:00 on the
        // same day.
        const TDateTime tag = EncodeDateTime(2024, 3, 4);
        Ins("Insert into MANDANT (ID, Mandant, Name) values (1, 1, :N)", {QStringLiteral("Eins")});
        Ins("Insert into MANDANT (ID, Mandant, Name) values (2, 2, :N)", {QStringLiteral("Zwei")});
        // A surname with ";" and "\", a remark with a line break, a salary with a fraction and
        // a birth date that is NULL.
        Ins("Insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, Vorname, NachVorname, Basisgehalt, PublicKarte, Strasse) "
            "values (11, 1, 1, 13, :K, :I, :N, :V, :NV, :B, 0, :S)",
            {QStringLiteral("DF00000000001100"), QStringLiteral("DF000000000011"),
             QStringLiteral("Mü;ller\\Sohn"), QStringLiteral("Jörg"), QStringLiteral("MUELLER"),
             1234.5, QStringLiteral("Haupt-\r\nstraße 1")});
        // Cards 12 and 13 both belong to tenant 2 and differ in PublicKarte. An export for tenant
        // 1 must leave out 12 and take 13, so two drivers are expected in the file.
        Ins("Insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, PublicKarte) values (12, 2, 1, 13, :K, :I, :N, 0)",
            {QStringLiteral("DF00000000001200"), QStringLiteral("DF000000000012"),
             QStringLiteral("Fremd")});
        Ins("Insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, Nachname, PublicKarte) values (13, 2, 1, 13, :K, :I, :N, 1)",
            {QStringLiteral("DF00000000001300"), QStringLiteral("DF000000000013"),
             QStringLiteral("Öffentlich")});
        Ins("Insert into EDITFSDETAILDATEN (ID, ID_Karte, FSKlasse) values (21, 11, :K)",
            {QStringLiteral("CE")});
        Ins("Insert into KARTENFAHRERINFO (ID, ID_Karte, Sprachcode) values (22, 11, 3)", {});
        Ins("Insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (31, 1, :V, 13, :R)",
            {QStringLiteral("WDB0000000000031"), QStringLiteral("K-AB 31")});
        Ins("Insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (32, 2, :V, 13, :R)",
            {QStringLiteral("WDB0000000000032"), QStringLiteral("K-AB 32")});
        // Two discs with two events each, and one without events.
        for (int s = 0; s < 3; ++s) {
            // Bound by hand because Ins can neither set a blob nor write NULL, and the image needs
            // both.
            THvbQuery q;
            q.SetConnection(&m_connection);
            q.SetSQL(QStringLiteral("Insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, "
                                    "Datum, Beginn, Ende, Dauer, Bild, Bemerkung1) values (:ID, "
                                    "1, 11, 31, :D, :B, :E, :Dauer, :Bild, :Bem)"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(41 + s);
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(tag + s);
            q.ParamByName(QStringLiteral("B")).SetAsDateTime(tag + s + 0.25);
            q.ParamByName(QStringLiteral("E")).SetAsDateTime(tag + s + 0.75);
            // 2.5 hours; the file shows it as a time on 30 December 1899, the zero day of
            // TDateTime.
            q.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(2.5 / 24);
            // One disc with an image is enough: the first must produce a companion file, and the
            // others must leave the field for its name empty.
            if (s == 0)
                q.ParamByName(QStringLiteral("Bild")).SetAsBlob(kJpeg);
            else
                q.ParamByName(QStringLiteral("Bild")).Clear();
            q.ParamByName(QStringLiteral("Bem")).SetAsString(QStringLiteral("a;b"));
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
            // Disc 43 gets no events, which checks that a disc is written even when nothing
            // follows it. The IDs run from 50 to 53: two for disc 41, two for disc 42.
            for (int e = 0; e < (s == 2 ? 0 : 2); ++e)
                Ins("Insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Dauer, Typ, GefKM) "
                    "values (:ID, :K, :B, :E, :D, 3, 10)",
                    {50 + s * 2 + e, 41 + s, tag + s + 0.25 + e * 0.1, tag + s + 0.3 + e * 0.1,
                     0.05});
        }
        Ins("Insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, Ende, Zeitgruppe, "
            "Bemerkung1) values (61, 1, 11, :D, :B, :E, 3, :T)",
            {tag, tag, tag + 0.9999, QStringLiteral("Urlaub")});
        // Has the date and card of the other time above, and in the file it follows that record.
        // Day 72 below refers to archive file 81 instead and follows that one.
        Ins("Insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, "
            "Bemerkung) values (71, 1, 400, 11, -1, :D, :B, :E, :T)",
            {tag, tag, tag + 0.9999, QStringLiteral("frei")});
        // The file must really exist, since the export copies it next to the exchange file.
        QFile ddd(QDir(m_archiv).filePath(QStringLiteral("karte.ddd")));
        ASSERT_TRUE(ddd.open(QIODevice::WriteOnly));
        ddd.write("card file content");
        ddd.close();
        Ins("Insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, Herkunft, "
            "ImportDateiGroesse, ID_Karte, ArchivDatum) values (81, 1, :N, :P, 5, 17.25, 11, :D)",
            {QStringLiteral("karte.ddd"), m_archiv, tag});
        Ins("Insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, Beginn, Ende, "
            "ID_Archivdatei) values (72, 1, 200, 11, -1, :D, :B, :E, 81)",
            {tag + 1, tag + 1, tag + 1.9999});
        // The line break in the remark has to become a blank, because a record takes up one line
        // in the file.
        Ins("Insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
            "Beginn, Ende, Typ, Bemerkung) values (91, 1, 200, 11, -1, :D, :B, :E, 2, :T)",
            {tag, tag + 0.3, tag + 0.4, QStringLiteral("von\nHand")});
    }

    void TearDown() override
    {
        SetKeyMaterial({}, {});
        TTabellenTest::TearDown();
    }

    // Matches by position: the first parameter name found in the statement gets the first value,
    // and so on. There must be at least as many values as names.
    void Ins(const char *sql, const QVariantList &werte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QString::fromUtf8(sql));
        const QStringList namen = THvbQuery::ParseParamNames(q.SQLText());
        for (int i = 0; i < namen.size(); ++i) {
            const QVariant &w = werte.at(i);
            // A double is taken for a date, the form in which the tests pass days and times. In
            // the one statement with :NV, :B is a salary and not a begin, so it is bound once more
            // as a number below.
            if (w.typeId() == QMetaType::Double)
                q.ParamByName(namen[i]).SetAsDateTime(w.toDouble());
            else
                q.ParamByName(namen[i]).SetValue(w);
        }
        // Decimal columns get their value as a number.
        if (q.HasParam(QStringLiteral("B")) && namen.contains(QStringLiteral("NV")))
            q.ParamByName(QStringLiteral("B")).SetAsFloat(1234.5);
        // A failure here leaves Ins but not its caller, which goes on with the failure recorded.
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString() << " " << sql;
    }

    // Verzeichnis and the other file names stay unset, so the fixture suits variants 1 and 2,
    // whose paths are given in full.
    TRecEinstellungen Einstellungen(int variante, int status = 0)
    {
        TRecEinstellungen e;
        e.Variante = variante;
        e.Status = status;
        e.Schaublatt = 1;
        e.Datei[1] = QDir(m_export).filePath(QStringLiteral("schaublatt.txt"));
        e.Datei[2] = QDir(m_export).filePath(QStringLiteral("digital.txt"));
        return e;
    }

    ExportlaufBericht Lauf(const TRecEinstellungen &e, int option = 0, bool alle = false,
                           std::function<bool()> abbruch = {}, int umfang = 0)
    {
        ExportNamensangaben n;
        // Each run of a test is one second later than the one before. The name of a variant 2 file
        // contains the time to the second, so repeated runs don't meet the file of an earlier one.
        n.jetzt = EncodeDateTime(2024, 5, 3, 10, 11, 12) + m_lauf++ / 86400.0;
        AustauschKontext k;
        k.umfang = umfang;
        k.mandant = 1;
        k.lokaleZeit = false;
        // Index 0 limits the export to tenant 1, index 1 takes all tenants.
        k.auswahl.tenantIndex = alle ? 1 : 0;
        k.schaublatt = e.Schaublatt;
        k.option = option;
        ExportlaufUmgebung u;
        u.verbindung = &m_connection;
        u.protokoll = [this](const QString &z) { m_protokoll << z; };
        u.abbruch = std::move(abbruch);
        // Reads m_antwort when the question is asked, so a test can change the answer before each
        // run.
        u.frageUeberschreiben = [this] { return m_antwort; };
        return ExportDurchfuehren(e, n, k, {}, u);
    }

    /** Every file of the export folder but the ones named. */
    QStringList Dateien() const
    {
        // Includes hidden files, so that a leftover whose name starts with a dot is noticed too.
        return QDir(m_export).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QString m_export, m_archiv;
    QStringList m_protokoll;
    bool m_antwort = true;
    int m_lauf = 0;
};

TEST_P(ExportRunEngine, AVariantTwoFileReadsBackFieldByFieldAndImportsIntoAnEmptyDatabase)
{
    // The German locale is in force just for the export, which makes it write "1234,5". It is set
    // back before the first assertion can leave the test, and the reading below shows that the
    // comma is understood under the C locale as well.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const ExportlaufBericht b = Lauf(Einstellungen(2));
    QLocale::setDefault(QLocale::c());
    ASSERT_EQ(b.ergebnis, ExportlaufErgebnis::Erfolg) << b.fehler.toStdString();
    EXPECT_TRUE(QFileInfo(b.datei).fileName().startsWith(QStringLiteral("digital_20240503")));
    const QByteArray roh = Inhalt(b.datei);
    EXPECT_TRUE(roh.startsWith("000;DROVANA;\r\n"));
    // The ";" in the surname becomes "\~", so it can't end the field, and each "\" is doubled, so
    // that "\~" stays unambiguous. Reading the file must undo both.
    EXPECT_TRUE(roh.contains(QByteArray("M\xfc\\~ller\\\\Sohn"))) << "Windows-1252, escaped";

    // EXP_SEEDS names a folder that takes each line as a seed of the record fuzzer.
    if (qEnvironmentVariableIsSet("EXP_SEEDS") && GetParam() == TEngine::SQLite) {
        int n = 0;
        // n also counts blank lines, so the number of a seed is the number of its line in the
        // file.
        for (const QByteArray &zeile : roh.split('\n')) {
            QFile seed(QDir(qEnvironmentVariable("EXP_SEEDS"))
                           .filePath(QStringLiteral("record%1").arg(++n, 2, 10, QLatin1Char('0'))));
            if (!zeile.trimmed().isEmpty() && seed.open(QIODevice::WriteOnly))
                seed.write(zeile);
        }
    }
    Gelesen g = Lies(b.datei);
    ASSERT_EQ(g.outcome, ExchangeFileOutcome::Valid);
    // Header, the tenant 1, the tenant's driver with 011 and 012 and the public one, the
    // tenant's vehicle, three discs (one without events) with four events, the other time with
    // its day, the archive file with its day, the edited row.
    EXPECT_EQ(g.typen,
              (QStringList{"005", "010", "011", "012", "010", "020", "110", "111", "111", "110",
                           "111", "111", "110", "120", "140", "130", "140", "150"}));
    ExchangeRecord fahrer = g.records[1];
    EXPECT_EQ(fahrer.FieldCount(), 112);
    EXPECT_EQ(fahrer.Integer(2), 11);
    EXPECT_EQ(fahrer.Text(6), QStringLiteral("DF00000000001100"));
    EXPECT_EQ(fahrer.Text(13), QStringLiteral("Mü;ller\\Sohn"));
    EXPECT_EQ(fahrer.Text(38), QStringLiteral("Haupt- straße 1")) << "the line break is a blank";
    EXPECT_EQ(fahrer.Text(16), QStringLiteral("18991230000000")) << "NULL date";
    EXPECT_EQ(fahrer.Text(87), QStringLiteral("1234,5")) << "the German separator";
    EXPECT_DOUBLE_EQ(fahrer.Decimal(87), 1234.5) << "read under the C locale";
    // Index 6 is the first "110" in the list above, disc 41 with its image; index 9 is disc 42
    // without one.
    ExchangeRecord scheibe = g.records[6];
    EXPECT_EQ(scheibe.FieldCount(), 37);
    EXPECT_EQ(scheibe.Text(9), QStringLiteral("18991230023000")) << "2.5 hours";
    EXPECT_EQ(scheibe.Text(15), QStringLiteral("a;b"));
    // Compared up to the minute, which leaves out the seconds and the extension.
    EXPECT_TRUE(scheibe.Text(23).startsWith(QStringLiteral("drovana_SB00041_20240503_1011")));
    EXPECT_EQ(g.records[9].Text(23), QString()) << "no image";
    EXPECT_EQ(g.records[13].FieldCount(), 27);
    EXPECT_EQ(g.records[14].Text(26), QStringLiteral("frei"));
    EXPECT_EQ(g.records[15].FieldCount(), 41);
    EXPECT_EQ(g.records[15].Text(29), QStringLiteral("drovana_karte.ddd"));
    EXPECT_DOUBLE_EQ(g.records[15].Decimal(10), 17.25);
    EXPECT_EQ(g.records[17].Text(13), QStringLiteral("von Hand"));
    // Without option 1 the companion is a plain copy under its new name.
    EXPECT_EQ(Inhalt(QDir(m_export).filePath(QStringLiteral("drovana_karte.ddd"))),
              QByteArray("card file content"));

    // Into an emptied database: the same rows arrive.
    const QString vorher = Wert(QStringLiteral("Select Nachname from KARTEN where ID = 11"));
    // MANDANT is not emptied, so the import finds its tenant 1.
    for (const char *t :
         {"KARTEN", "EDITFSDETAILDATEN", "KARTENFAHRERINFO", "FAHRZEUGE", "SBKOPF", "SBEREIGNISSE",
          "SONSTIGEZEITEN", "TAGE", "ARCHIVDATEIEN", "EDITDIGITALEDATEN"})
        Exec(QStringLiteral("Delete from %1").arg(QLatin1String(t)));
    TRecImpEinstellungen ie;
    ie.Variante = 1;
    ie.Mandant = 1;
    ImportRun import(&m_connection, ie, 1);
    ASSERT_EQ(import.Importiere({b.datei}), 0) << import.Protokoll().join(u'\n').toStdString();
    EXPECT_EQ(Wert(QStringLiteral("Select Nachname from KARTEN where Kartennummer = "
                                  "'DF00000000001100'")),
              vorher);
    // Cards 11 and 13; card 12 was not in the file.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTEN")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SBKOPF")), 3);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SBEREIGNISSE")), 4);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SONSTIGEZEITEN")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from EDITDIGITALEDATEN")), 1);
    EXPECT_DOUBLE_EQ(Wert(QStringLiteral("Select Basisgehalt from KARTEN where Kartennummer = "
                                         "'DF00000000001100'"))
                         .toDouble(),
                     1234.5);
}

TEST_P(ExportRunEngine, WithOptionOneOnlyEncryptedCompanionsRemainAndDecryptToTheOriginals)
{
    const ExportlaufBericht b = Lauf(Einstellungen(2), 1);
    ASSERT_EQ(b.ergebnis, ExportlaufErgebnis::Erfolg) << b.fehler.toStdString();
    QStringList begleit;
    // Whatever lies beside the exchange file is a companion, so an unencrypted copy left behind
    // would raise the count above two.
    for (const QString &f : Dateien())
        if (f != QFileInfo(b.datei).fileName())
            begleit << f;
    ASSERT_EQ(begleit.size(), 2) << begleit.join(u' ').toStdString();
    for (const QString &f : begleit) {
        EXPECT_TRUE(f.startsWith(u'_')) << f.toStdString();
        // Lies outside the export folder, so the decrypted file is not mistaken for a companion.
        const QString klar = m_dir.filePath(QStringLiteral("klar"));
        ASSERT_TRUE(DecryptFileAES(klar, QDir(m_export).filePath(f)));
        EXPECT_EQ(Inhalt(klar),
                  f.endsWith(QLatin1String(".jpg")) ? kJpeg : QByteArray("card file content"));
    }
    Gelesen g = Lies(b.datei);
    // The record must name the encrypted file, with its leading "_", or an import would look for a
    // file that does not exist.
    EXPECT_TRUE(g.records[6].Text(23).startsWith(u'_'));
    EXPECT_EQ(g.records[15].Text(29), QStringLiteral("_drovana_karte.ddd"));
}

TEST_P(ExportRunEngine, EachFileStatusAgainstAnExistingFile)
{
    // One file status with what has to follow from it. antwort is the user's reply and matters for
    // status 1; zeile must occur in the protocol; nummeriert says that the old file lives on as
    // schaublatt.000.
    struct Fall
    {
        int status;
        bool antwort;
        ExportlaufErgebnis ergebnis;
        bool alteZeilenBleiben;
        const char *zeile;
        bool nummeriert;
    };
    const Fall faelle[] = {
        {0, true, ExportlaufErgebnis::Erfolg, false, "Überschrieben", false},
        {1, true, ExportlaufErgebnis::Erfolg, false, "Exportdatei nach Rückfrage überschrieben",
         false},
        {1, false, ExportlaufErgebnis::Abgelehnt, true,
         "Export nach Rückfrage vom Benutzer abgebrochen", false},
        {2, true, ExportlaufErgebnis::Erfolg, false,
         "vorhandene Exportdatei umbenannt und neu erstellt", true},
        {3, true, ExportlaufErgebnis::Erfolg, true, "vorhandene Exportdatei erweitert", false},
        {4, true, ExportlaufErgebnis::Abgelehnt, true,
         "Export wg. vorhandener Exportdatei abgebrochen", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeile);
        // Clears what the previous case left, above all schaublatt.000, which would falsify the
        // check of nummeriert.
        for (const QString &d : Dateien())
            QFile::remove(QDir(m_export).filePath(d));
        // Variant 1 writes to the name just as it is set. Variant 2 adds the time to it and would
        // not meet the old file.
        const TRecEinstellungen e = Einstellungen(1, f.status);
        QFile alt(e.Datei[1]);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        // Tenant 99 is not in the database, so this line can come from the old file alone.
        alt.write("000;DROVANA;\r\n005;99;99;Alt;\r\n");
        alt.close();
        m_antwort = f.antwort;
        m_protokoll.clear();
        // Scope 2 ignores the export flags. The successful cases before this one have set them,
        // and with scope 0 the later cases would find hardly anything to write.
        const ExportlaufBericht b = Lauf(e, 0, false, {}, 2);
        EXPECT_EQ(b.ergebnis, f.ergebnis);
        EXPECT_TRUE(m_protokoll.join(u'\n').contains(QString::fromUtf8(f.zeile)));
        const QByteArray jetzt = Inhalt(e.Datei[1]);
        EXPECT_EQ(jetzt.contains("005;99;99;Alt;"), f.alteZeilenBleiben);
        if (f.ergebnis == ExportlaufErgebnis::Erfolg)
            EXPECT_TRUE(jetzt.contains("005;1;1;Eins;"));
        if (f.status == 3)
            EXPECT_EQ(jetzt.count("000;DROVANA;"), 2) << "a header for every run";
        EXPECT_EQ(QFileInfo::exists(QDir(m_export).filePath(QStringLiteral("schaublatt.000"))),
                  f.nummeriert);
        // The name of an unfinished file must not remain, after a success or after a refusal.
        for (const QString &d : Dateien())
            EXPECT_FALSE(d.endsWith(QLatin1String(".part"))) << d.toStdString();
    }
}

TEST_P(ExportRunEngine, AFailureInTheWriterOrTheFlagUpdateLeavesTheOldFileAndNothingElse)
{
    const TRecEinstellungen e = Einstellungen(1, 0);
    // The writer case comes first because its table can be put back. The flag case ends the loop
    // without restoring anything.
    for (const bool imSchreiber : {true, false}) {
        SCOPED_TRACE(imSchreiber ? "writer" : "flags");
        for (const QString &d : Dateien())
            QFile::remove(QDir(m_export).filePath(d));
        QFile alt(e.Datei[1]);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("000;DROVANA;\r\nalt\r\n");
        alt.close();
        ExportNamensangaben n;
        n.jetzt = EncodeDateTime(2024, 5, 3, 10, 0, 0);
        AustauschKontext k;
        k.mandant = 1;
        k.schaublatt = 1;
        ExportlaufUmgebung u;
        u.verbindung = &m_connection;
        // The writer of variant 2 fails at the days of the other times, after the disc image
        // is written; the flag update of variant 1 at the archive file a reading run
        // remembered, after the cards were set.
        TRecEinstellungen v = e;
        if (imSchreiber) {
            v.Variante = 2;
            Exec(QStringLiteral("Drop table TAGE"));
        } else
            Exec(QStringLiteral("Drop table ARCHIVDATEIEN"));
        // An entry of the list is a kind and a row ID: "9;81" is the archive file with ID 81. Its
        // table is gone by then, so setting this flag has to fail.
        const ExportlaufBericht b =
            ExportDurchfuehren(v, n, k, imSchreiber ? QStringList() : QStringList{"9;81"}, u);
        EXPECT_TRUE(imSchreiber ? b.fehler.contains(QStringLiteral("TAGE"), Qt::CaseInsensitive)
                                : true)
            << b.fehler.toStdString();
        EXPECT_EQ(b.ergebnis, ExportlaufErgebnis::Fehler);
        EXPECT_EQ(Inhalt(e.Datei[1]), QByteArray("000;DROVANA;\r\nalt\r\n"));
        // Neither a half-written exchange file nor the disc image may remain, just the old file.
        EXPECT_EQ(Dateien(), QStringList{QStringLiteral("schaublatt.txt")});
        // Export2 belongs to variant 1 and Export3 to variant 2, so one query covers both cases.
        // In the flag case the cards had already been set, and the failure must take that back.
        EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTEN where Export2 = 9 or "
                                        "Export3 = 9")),
                  0);
        EXPECT_FALSE(b.fehler.isEmpty());
        if (!imSchreiber)
            break;
        // The table back for the second case.
        const TRecTabellen *t = findTable(QStringLiteral("TAGE"));
        // The table comes back without its rows.
        ASSERT_TRUE(Exec(t->CreateSQL));
    }
}

TEST_P(ExportRunEngine, FlagsMakeTheNextRunIncrementalPerVariant)
{
    // Scope 0 twice: the second run writes only the header and the tenants.
    ExportlaufBericht b = Lauf(Einstellungen(1));
    ASSERT_EQ(b.ergebnis, ExportlaufErgebnis::Erfolg) << b.fehler.toStdString();
    // Cards 11 and 13, the ones that were exported. Card 12 stays unmarked, so it is still due
    // when its own tenant is exported.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTEN where Export2 = 9")), 2);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SBKOPF where Export2 = 9")), 3);
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from SBKOPF where Export1 = 9")), 0)
        << "variant 0's column stays untouched";
    // Runs under the same settings and meets the file of the first run, which status 0 overwrites.
    // The types read below are therefore those of the second run alone.
    b = Lauf(Einstellungen(1));
    ASSERT_EQ(b.ergebnis, ExportlaufErgebnis::Erfolg);
    EXPECT_EQ(Lies(b.datei).typen, QStringList{QStringLiteral("005")});
    // Variant 2 looks at its own column and exports them again.
    b = Lauf(Einstellungen(2));
    const QStringList typen = Lies(b.datei).typen;
    EXPECT_EQ(typen.count(QStringLiteral("110")), 3);
    EXPECT_EQ(typen.count(QStringLiteral("010")), 2);

    // A cancel during the update rolls every flag of the run back.
    Exec(QStringLiteral("Update KARTEN set Export2 = 0, Export3 = 0"));
    int gefragt = 0;
    KennzeichenRueckmeldung r;
    // Says no the first time and yes the second, so the cancel comes while the update is under
    // way.
    r.abbruch = [&gefragt] { return ++gefragt == 2; };
    // The update works inside the transaction of its caller. When it reports a cancel, the caller
    // has to roll back, as is done here; otherwise flags set up to then could be committed.
    m_connection.StartTransaction();
    EXPECT_EQ(AktualisiereExportkennzeichen(&m_connection, 1, true, {"3;11", "3;12", "3;13"}, r),
              KennzeichenErgebnis::Abgebrochen);
    m_connection.Rollback();
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from KARTEN where Export2 = 9")), 0);
}

TEST_P(ExportRunEngine, TheAccessListNarrowsEveryStepLedByDriversOrVehicles)
{
    // The user may see card 11 and vehicle 31 only.
    ExportNamensangaben n;
    n.jetzt = EncodeDateTime(2024, 5, 3, 10, 0);
    AustauschKontext k;
    k.umfang = 2;
    k.mandant = 1;
    k.lokaleZeit = false;
    // All tenants and, with scope 2, all rows: the access list is then the one thing that narrows
    // the export.
    k.auswahl.tenantIndex = 1;
    // Stands in for the real filter. The statements carry two placeholders: the one for further
    // tables is removed, the one for the condition becomes a test on the ID of the given alias.
    // One list can serve cards and vehicles because their IDs don't overlap in this database: 11
    // to 13 and 31 to 32.
    k.accessList = AccessListFilter([](const QString &select, const QString &alias, int, int, int) {
        QString s = select;
        s.replace(QStringLiteral("{FROMACL}"), QString());
        s.replace(QStringLiteral("{WHEREACL}"), QStringLiteral("and %1.ID in (11, 31)").arg(alias));
        return s;
    });
    ExportlaufUmgebung u;
    u.verbindung = &m_connection;
    const ExportlaufBericht b = ExportDurchfuehren(Einstellungen(2), n, k, {}, u);
    ASSERT_EQ(b.ergebnis, ExportlaufErgebnis::Erfolg) << b.fehler.toStdString();
    const Gelesen g = Lies(b.datei);
    EXPECT_EQ(g.typen.count(QStringLiteral("005")), 2) << "all tenants";
    // Without the list there would be three drivers and two vehicles.
    EXPECT_EQ(g.typen.count(QStringLiteral("010")), 1);
    EXPECT_EQ(g.typen.count(QStringLiteral("020")), 1);
    EXPECT_EQ(g.typen.count(QStringLiteral("110")), 3);
    EXPECT_EQ(g.typen.count(QStringLiteral("111")), 4);
    EXPECT_EQ(g.typen.count(QStringLiteral("120")), 1);
    EXPECT_EQ(g.typen.count(QStringLiteral("130")), 1);
    EXPECT_EQ(g.typen.count(QStringLiteral("150")), 1);
}

TEST_P(ExportRunEngine, ValuesTheFilesCodePageLacksAreNamedInTheProtocol)
{
    // "Ł" (U+0141) and "ő" (U+0151) have no Windows-1252 code; "ü" and "€" have one.
    Ins("Update KARTEN set Nachname = :N, Vorname = :V where ID = 11",
        {QStringLiteral("Müller-Łukasz"), QStringLiteral("Jörg")});
    Ins("Update SONSTIGEZEITEN set Bemerkung1 = :T where ID = 61",
        {QStringLiteral("Urlaub in Győr, 20 €")});
    const ExportlaufBericht b = Lauf(Einstellungen(2));
    ASSERT_EQ(b.ergebnis, ExportlaufErgebnis::Erfolg) << b.fehler.toStdString();
    // The file keeps its code page: the peers read it so.
    const QByteArray roh = Inhalt(b.datei);
    // Each character without a code becomes one "?", so the rest of the value keeps its place. The
    // "€" of the remark is the single byte 0x80.
    EXPECT_TRUE(roh.contains(QByteArray("M\xfcller-?ukasz;J\xf6rg;"))) << roh.toStdString();
    EXPECT_TRUE(roh.contains(QByteArray("Urlaub in Gy?r, 20 \x80;")));
    const QString kopf =
        QStringLiteral("Zeichen nicht im Zeichensatz der Exportdatei (Windows-1252), als \"?\" "
                       "exportiert: ");
    // Keeps what follows the fixed text: the driver, the column and the value with its original
    // characters. The first name "Jörg" can be written exactly and must not appear as a column of
    // its own.
    QStringList genannt;
    for (const QString &z : std::as_const(m_protokoll))
        if (z.startsWith(kopf))
            genannt << z.mid(kopf.size());
    // Each value once, with the driver it belongs to; nothing that was written exactly.
    EXPECT_EQ(
        genannt,
        (QStringList{QStringLiteral("Fahrer Müller-Łukasz, Jörg (DF00000000001100), Nachname: "
                                    "Müller-Łukasz"),
                     QStringLiteral("Fahrer Müller-Łukasz, Jörg (DF00000000001100), Bemerkung1: "
                                    "Urlaub in Győr, 20 €")}))
        << m_protokoll.join(u'\n').toStdString();
}

// Each count of the protocol says what it counts: the days that go with the other times and
// with the archive files, as the file holds them, and the export flags the run set in the rows
// of every table (a row may carry two), as the tables hold them.
TEST_P(ExportRunEngine, EachCountOfTheProtocolSaysWhatItCounts)
{
    const ExportlaufBericht b = Lauf(Einstellungen(2));
    ASSERT_EQ(b.ergebnis, ExportlaufErgebnis::Erfolg) << b.fehler.toStdString();
    const Gelesen g = Lies(b.datei);
    ASSERT_EQ(g.outcome, ExchangeFileOutcome::Valid);
    // The day records follow their other time (120) or their archive file (130).
    int tageSonstige = 0, tageArchiv = 0;
    QString davor;
    for (const QString &typ : g.typen) {
        if (typ == QLatin1String("140"))
            ++(davor == QLatin1String("120") ? tageSonstige : tageArchiv);
        else
            davor = typ;
    }
    // Adds up rows per column, so a row with two flags counts twice, as the protocol does. The
    // rows were inserted without flags, so each 9 comes from this run.
    int gekennzeichnet = 0;
    for (const char *t : {"KARTEN", "FAHRZEUGE", "SBKOPF", "SONSTIGEZEITEN", "TAGE",
                          "ARCHIVDATEIEN", "EDITDIGITALEDATEN", "EDITFSDETAILDATEN"})
        for (int i = 1; i <= 15; ++i)
            gekennzeichnet += Wert(QStringLiteral("Select count(*) from %1 where Export%2 = 9")
                                       .arg(QLatin1String(t))
                                       .arg(i))
                                  .toInt();
    // Finds the protocol line by its label and the dot after it, so a longer label with the same
    // start does not match. The result is the text after the first ": " without padding. A label
    // that is missing gives an empty string, and the comparison fails.
    const auto zeile = [this](const QString &label) {
        for (const QString &z : std::as_const(m_protokoll))
            if (z.startsWith(label + QLatin1Char('.')))
                return z.section(QStringLiteral(": "), 1).simplified();
        return QString();
    };
    EXPECT_EQ(zeile(QStringLiteral("- Tage der Sonstigen Zeiten")),
              QStringLiteral("%1 Datensätze").arg(tageSonstige))
        << m_protokoll.join(u'\n').toStdString();
    EXPECT_EQ(zeile(QStringLiteral("- Tage der Archivdateien")),
              QStringLiteral("%1 Datensätze").arg(tageArchiv))
        << m_protokoll.join(u'\n').toStdString();
    // Guards against a comparison that holds for too small a sum: more than the exported days must
    // have been flagged.
    EXPECT_GT(gekennzeichnet, tageSonstige + tageArchiv);
    // arg replaces both places of %1 with the same number: all flags that were due have been set.
    EXPECT_EQ(zeile(QStringLiteral("Datenbankstatus")),
              QStringLiteral("%1 von %1 Exportkennzeichen gesetzt").arg(gekennzeichnet))
        << m_protokoll.join(u'\n').toStdString();
}

// Runs each TEST_P of the class once per entry of AllEngines; PrintEngine supplies the name of the
// engine for the test name.
INSTANTIATE_TEST_SUITE_P(AllEngines, ExportRunEngine, AllEngines, PrintEngine);

TEST(ExportFlags, EachKindSetsItsColumnAndVariantThreeTestAndSixBeyondScopeZeroSetNone)
{
    struct Fall
    {
        int art, variante;
        const char *spalte;
    };
    // The column does not follow from the variant alone: variant 1 sets Export2 for kind 1 but
    // Export3 for kind 14. An empty text means that this variant marks nothing for the kind.
    const Fall faelle[] = {
        {1, 0, "TAGE.Export1"},
        {1, 1, "TAGE.Export2"},
        {1, 2, "TAGE.Export3"},
        {2, 1, "SBKOPF.Export2"},
        {12, 0, "EDITDIGITALEDATEN.Export1"},
        {12, 2, "EDITDIGITALEDATEN.Export3"},
        {1, 3, "TAGE.Export4"},
        {1, 4, "TAGE.Export5"},
        {1, 6, "TAGE.Export7"},
        {2, 4, ""},
        {3, 6, "KARTEN.Export2"},
        {8, 3, "SBKOPF.Export4"},
        {9, 4, "ARCHIVDATEIEN.Export3"},
        {11, 6, "SONSTIGEZEITEN.Export7"},
        {14, 1, "EDITFSDETAILDATEN.Export3"},
        {15, 1, ""},
        {16, 2, ""},
        {1, 5, ""},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(KennzeichenSpalte(f.art, f.variante), QString::fromLatin1(f.spalte))
            << f.art << " " << f.variante;
    // Nothing due: no statement, no protocol lines, success.
    QStringList zeilen;
    KennzeichenRueckmeldung r;
    r.protokoll = [&zeilen](const QString &z) { zeilen << z; };
    // Kind 1 does have a column in variant 3, as the table above shows, so it is the false that
    // leaves nothing due. Without a connection, any attempt to run a statement would fail.
    EXPECT_EQ(AktualisiereExportkennzeichen(nullptr, 3, false, {"1;5"}, r),
              KennzeichenErgebnis::Gesetzt);
    EXPECT_TRUE(zeilen.isEmpty());
}

TEST(ExportFileNames, VariantsTwoThreeAndFiveAndTheCompanionNames)
{
    TRecEinstellungen e;
    e.Datei[2] = QStringLiteral("/x/digital.txt");
    e.Datei[3] = QStringLiteral("DigTa2TC.csv");
    e.Datei[5] = QStringLiteral("/y/km.csv");
    e.Verzeichnis = QStringLiteral("/v");
    ExportNamensangaben n;
    n.jetzt = EncodeDateTime(2024, 5, 3, 10, 11, 12);
    n.mandant = 7;
    e.Variante = 2;
    // The time goes between the base name and the extension.
    EXPECT_EQ(GetExportDateiname(e, n), QStringLiteral("/x/digital_20240503101112.txt"));
    // A location other than 0 is added with six digits: 11 becomes 000011.
    e.Standort = 11;
    EXPECT_EQ(GetExportDateiname(e, n), QStringLiteral("/x/digital_000011_20240503101112.txt"));
    // When the name already contains the number, it is not added a second time.
    e.Datei[2] = QStringLiteral("/x/digital_000011.txt");
    EXPECT_EQ(GetExportDateiname(e, n), QStringLiteral("/x/digital_000011_20240503101112.txt"));
    // Takes the folder from Verzeichnis and puts the tenant with four digits and the date before
    // the bare file name; the location plays no part.
    e.Variante = 3;
    EXPECT_EQ(GetExportDateiname(e, n), QStringLiteral("/v/0007_2024_05_03_DigTa2TC.csv"));
    e.Variante = 5;
    EXPECT_EQ(GetExportDateiname(e, n), QStringLiteral("/y/km.csv"));
    // Started by hand, variant 5 uses its file name unchanged. In an automatic run it keeps just
    // the folder and builds the name from the location and the year and month of linviaMonat.
    n.vonHand = false;
    n.linviaMonat = EncodeDateTime(2024, 4, 30);
    EXPECT_EQ(GetExportDateiname(e, n), QStringLiteral("/y/TachoKm_000011_202404.csv"));
    EXPECT_EQ(Spaltenkopf(3), QStringLiteral("Karte;Datum;Typ;von;bis;Dauer;Kennzeichen;\r\n"));

    EXPECT_EQ(GetArchivdateiKopiename(QStringLiteral("/e"), QString(), 11, QStringLiteral("a.ddd")),
              QStringLiteral("/e/drovana_000011_a.ddd"));
    // The prefix "_" marks an encrypted copy and comes before everything else. The location is
    // left out because the name contains it.
    EXPECT_EQ(GetArchivdateiKopiename(QStringLiteral("/e"), QStringLiteral("_"), 11,
                                      QStringLiteral("a_000011.ddd")),
              QStringLiteral("/e/_drovana_a_000011.ddd"));
    // Both kinds of slash count as separators, whatever the platform, and the part after the last
    // one remains.
    EXPECT_EQ(GetArchivdateiKopiename(QStringLiteral("/e"), QString(), 0,
                                      QStringLiteral("..\\..\\etc/passwd")),
              QStringLiteral("/e/drovana_passwd"))
        << "a name from the database stays a base name";
    // The last part here is "..", which is no file name, so the result is empty.
    EXPECT_EQ(GetArchivdateiKopiename(QStringLiteral("/e"), QString(), 0, QStringLiteral("a/..")),
              QString());
    // The disc ID is padded to five digits: 41 gives SB00041. Location 0 leaves its part out.
    EXPECT_EQ(GetSchaublattBildname(QStringLiteral("/e"), QString(), 0, 41, n.jetzt),
              QStringLiteral("/e/drovana_SB00041_20240503_101112.jpg"));
    EXPECT_EQ(GetSchaublattBildname(QStringLiteral("/e"), QStringLiteral("_"), 11, 41, n.jetzt),
              QStringLiteral("/e/_drovana_000011_SB00041_20240503_101112.jpg"));
}

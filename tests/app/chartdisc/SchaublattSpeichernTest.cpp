// The checks of an evaluated disc and its saving on every engine: sums, the order rule across
// midnight, overlaps with stored discs and digital days, the answer state of the overlap
// question, the rows written in one transaction and a failing insert; and the import side's
// file names, listing, picture reading, renaming and protocol listings.

#include "TestSupport.h"
#include "fo_SchaublattImport_logic.h"
#include "fo_Schaublattauswertung_logic.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "upContainer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

using namespace TestEngines;
using namespace SBAuswertung;

namespace {

// Times are counted in days as a double, so the hours, minutes and seconds become a fraction of
// 86400 seconds added to midnight of that day in March 2024. Um(4, 9, 59, 59) therefore lies one
// second before Um(4, 10), which the order test relies on.
double Um(int tag, double stunde, int minute = 0, int sekunde = 0)
{
    return EncodeDateTime(2024, 3, tag) + (stunde * 3600 + minute * 60 + sekunde) / 86400.0;
}

// The duration is derived from the two times, so a test that wants a wrong sum has to change the
// header afterwards instead of the activity. Nothing here checks that the end follows the
// beginning or that activities are in order, which lets the tests build overlapping discs.
void Taetigkeit(TObjSchaublatt &d, int typ, double beginn, double ende, int km = 0)
{
    TRecSBTaetigkeit t;
    t.Typ = typ;
    t.Beginn = beginn;
    t.Ende = ende;
    t.Dauer = ende - beginn;
    t.GefKM = km;
    d.AddTaetigkeit(t);
}

// Encodes a small plain grey picture in memory, so the tests need no picture file. The result of
// the save is not checked: without a JPEG writer in Qt the bytes would stay empty, and the later
// checks for a filled picture would fail.
QByteArray Jpeg()
{
    QImage image(40, 30, QImage::Format_Grayscale8);
    image.fill(128);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "JPG");
    return bytes;
}

} // namespace

// Each case is a list of begin and end pairs with the two flags expected for it. Activities that
// merely touch, such as an end and the next beginning both at 00:30, are in order, while an
// overlap of a single second is already an error.
TEST(SchaublattPruefung, SumsAndTheOrderOfActivities)
{
    const struct
    {
        const char *why;
        std::vector<std::array<double, 2>> zeiten;
        bool ok;
        bool reihenfolge;
    } cases[] = {
        {"sums agree", {{Um(4, 8), Um(4, 10)}, {Um(4, 10), Um(4, 11)}}, true, false},
        {"one second into the previous",
         {{Um(4, 8), Um(4, 10)}, {Um(4, 9, 59, 59), Um(4, 11)}},
         false,
         true},
        {"across midnight",
         {{Um(4, 23, 30), Um(5, 0, 10)}, {Um(4, 23, 50), Um(5, 1)}},
         false,
         true},
        {"next day after midnight",
         {{Um(4, 23), Um(5, 0, 30)}, {Um(5, 0, 30), Um(5, 1)}},
         true,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TObjSchaublatt d(1);
        for (const auto &z : c.zeiten)
            Taetigkeit(d, 3, z[0], z[1]);
        // Has to run before the header is widened, because it derives the header values from the
        // activities. In the case across midnight the activities last 40 and 70 minutes, 110 in
        // all, but span only the 90 minutes from 23:30 to 01:00, so without the widening the sum
        // would exceed the header as well.
        d.CalcBeginnEnde();
        // The header spans the whole day so that only the order can fail.
        d.Header.Dauer = std::max(d.Header.Dauer, 2.0);
        const TSummenMeldung m = CheckSummen(d, 2);
        EXPECT_EQ(m.Ok, c.ok);
        EXPECT_EQ(m.Reihenfolge, c.reihenfolge);
        // The number in the message is the second argument of CheckSummen, here 2, and not the
        // number the disc object was created with.
        if (!m.Ok)
            EXPECT_EQ(m.Meldung, QStringLiteral("(208) Fehler! Schaublatt 2 konnte nicht "
                                                "gespeichert werden"));
    }
    TObjSchaublatt d(1);
    Taetigkeit(d, 3, Um(4, 8), Um(4, 10));
    Taetigkeit(d, 0, Um(4, 10), Um(4, 12));
    d.CalcBeginnEnde();
    EXPECT_TRUE(CheckSummen(d, 1).Ok); // exactly the span
    // One minute is 1/1440 of a day. The activities still add up to four hours while the header
    // now allows 3:59, so the check fails on the sum, and the order flag has to stay false to tell
    // the two errors apart.
    d.Header.Dauer -= 1.0 / 1440;
    // The last argument is a prefix that is expected in front of the error number in the message.
    const TSummenMeldung m = CheckSummen(d, 1, true, QStringLiteral("[3] "));
    EXPECT_FALSE(m.Ok);
    EXPECT_FALSE(m.Reihenfolge);
    EXPECT_EQ(m.Titel, QStringLiteral("Schaublattsummen"));
    EXPECT_TRUE(m.Meldung.startsWith(QStringLiteral("[3] (208)")));
}

// The state is carried from disc to disc. The two answers for all discs suppress the question from
// then on, whereas a single yes, a no or a cancel is forgotten and the next overlap asks again.
TEST(SchaublattPruefung, TheAnswerStateDecidesLaterDiscs)
{
    const struct
    {
        TAntwort vorher;
        // The value 0 is never meant to be returned by a dialog: it marks the cases in which the
        // question must not be asked. With -1 the question is asked but could not be shown, and
        // that counts as a no, so the disc is not saved.
        int knopf; // -1 not shown, 0 no dialog expected
        bool speichern, logbuch;
        TAntwort nachher;
    } cases[] = {
        {TAntwort::Start, Knopf::Ja, true, true, TAntwort::Ja},
        {TAntwort::Start, Knopf::AlleJa, true, true, TAntwort::AlleJa},
        {TAntwort::AlleJa, 0, true, true, TAntwort::AlleJa},
        {TAntwort::Ja, Knopf::Nein, false, false, TAntwort::Nein},
        {TAntwort::Start, Knopf::AlleNein, false, false, TAntwort::AlleNein},
        {TAntwort::AlleNein, 0, false, false, TAntwort::AlleNein},
        {TAntwort::Start, Knopf::Abbrechen, false, false, TAntwort::Abbrechen},
        {TAntwort::Abbrechen, Knopf::Ja, true, true, TAntwort::Ja},
        {TAntwort::Start, -1, false, false, TAntwort::Nein},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.vorher) * 100 + c.knopf);
        TAntwort z = c.vorher;
        bool gefragt = false;
        // The callback stands in for the dialog and records that it was called. The state is
        // passed along by name and changed by the call, which is why each case works on its own
        // copy.
        const TUeberschneidungsEntscheid d = EntscheideUeberschneidung(z, [&] {
            gefragt = true;
            return c.knopf;
        });
        EXPECT_EQ(gefragt, c.knopf != 0);
        EXPECT_EQ(!d.NichtSpeichern, c.speichern);
        EXPECT_EQ(d.Logbuch, c.logbuch);
        EXPECT_EQ(z, c.nachher);
    }
}

// The header date goes from 3 to 5 March, so every time must shift by exactly two days while the
// time of day and the duration of 3.5 hours stay the same.
TEST(SchaublattPruefung, ANewDateMovesAnEvaluatedDiscByWholeDays)
{
    TObjSchaublatt d(1);
    d.Header.Datum = EncodeDateTime(2024, 3, 3);
    Taetigkeit(d, 3, Um(3, 6), Um(3, 8));
    Taetigkeit(d, 0, Um(3, 8), Um(3, 9, 30));
    d.CalcBeginnEnde();
    moveDisc(d, EncodeDateTime(2024, 3, 5));
    EXPECT_DOUBLE_EQ(d.Header.Datum, EncodeDateTime(2024, 3, 5));
    ASSERT_EQ(d.GetTaetigkeiten().size(), 2u);
    // The first and the last entry of the container are compared, so the check also relies on it
    // keeping the activities in order. The tolerance of 1e-9 days is less than a tenth of a
    // millisecond and absorbs the rounding of the addition.
    EXPECT_NEAR(d.GetTaetigkeiten().begin()->second->Rec.Beginn, Um(5, 6), 1e-9);
    EXPECT_NEAR(d.GetTaetigkeiten().rbegin()->second->Rec.Ende, Um(5, 9, 30), 1e-9);
    EXPECT_NEAR(d.Header.Beginn, Um(5, 6), 1e-9);
    EXPECT_NEAR(d.Header.Dauer, 3.5 / 24, 1e-9);
}

// In SB_001203_0001.jpg the stack is the four digits 0012 and the running number the two
// characters 03 right after them. SB_0012_03.jpg has a separator at that place and so gives no
// running number, x9 shows that the two characters need not be digits, and short or empty names
// give short or empty results instead of an error.
TEST(SchaublattImportDateien, StackAndRunningNumbersOfNames)
{
    const struct
    {
        const char *name, *stapel, *lfd;
    } cases[] = {
        {"SB_001203_0001.jpg", "0012", "03"},
        {"SB_0012_03.jpg", "0012", ""},
        {"scan_SB_077701.hvc", "0777", "01"},
        {"ab0033x9.jpg", "0033", "x9"},
        {"SB_0", "0", ""},
        {"", "", ""},
        {"sb_123456.jpg", "1234", "56"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SBImport::GetStapelNr(QString::fromLatin1(c.name)), QLatin1String(c.stapel));
        EXPECT_EQ(SBImport::GetLfdNr(QString::fromLatin1(c.name)), QLatin1String(c.lfd));
    }
    // With the restriction to a stack, the number 7 is padded to four digits and looked for
    // anywhere in the name. The second pattern, for discs already processed, leaves the stack
    // number out.
    EXPECT_EQ(SBImport::DateiMuster(0, true, 7), QStringLiteral("*0007*.hvc;*0007*.jpg"));
    EXPECT_EQ(SBImport::DateiMuster(1, false, 7), QStringLiteral("*.aaa"));
}

TEST(SchaublattImportDateien, ListingPicturesAndRenaming)
{
    QTemporaryDir dir;
    // A failed ASSERT inside the lambda leaves only the lambda, so the test itself would carry on
    // without the file.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A folder that does not exist gives an empty list and no failure.
    EXPECT_TRUE(SBImport::ListeImportVerzeichnis(dir.filePath(QStringLiteral("fehlt")),
                                                 SBImport::DateiMuster(0, false, 1))
                    .Zeilen.empty());
    // Of these four files three belong in the list: the upper-case extension counts, the text file
    // does not, and the broken picture does, since listing goes by names and not by content.
    // Together with the container created below that makes the four discs expected.
    write(QStringLiteral("SB_000101.jpg"), Jpeg());
    write(QStringLiteral("SB_000202.JPG"), Jpeg());
    write(QStringLiteral("SB_000103.txt"), "x");
    write(QStringLiteral("SB_000104.jpg"), "no picture");
    {
        // The container lives in its own block, so that it is gone before the folder is listed and
        // the file is read and renamed.
        thContainer c(dir.filePath(QStringLiteral("SB_000301.hvc")),
                      thContainer::TOpenMode::Create);
        ASSERT_TRUE(c.IsOpen());
        QByteArray bytes = Jpeg();
        QBuffer b(&bytes);
        b.open(QIODevice::ReadOnly);
        ASSERT_GE(
            c.AddFromStream(QStringLiteral("SB_000301.jpg"), &b, Now(), TContainerFileType::JPG),
            0);
    }
    const SBImport::TImportListe l =
        SBImport::ListeImportVerzeichnis(dir.path(), SBImport::DateiMuster(0, false, 1));
    // The stacks are 0003 from the container and then 0001 and 0002 from the pictures. Four discs
    // with a separator between the stacks make six rows, and the lower bound only protects the
    // index accesses that follow.
    ASSERT_GE(l.Zeilen.size(), 4u);
    // Containers come first; no separator before the first stack.
    EXPECT_EQ(l.Zeilen[0].Name, QStringLiteral("SB_000301.hvc"));
    EXPECT_TRUE(l.Zeilen[1].Trenner);
    EXPECT_EQ(l.Schaublaetter, 4);
    EXPECT_EQ(l.Neu, 4);
    EXPECT_EQ(l.Alt, 0);
    int trenner = 0;
    // Starts at 1 because each separator is compared with the row before it. The ASSERT on the
    // next index guards the access behind it and at the same time proves that no separator closes
    // the list.
    for (std::size_t i = 1; i < l.Zeilen.size(); ++i) {
        if (l.Zeilen[i].Trenner) {
            ++trenner;
            ASSERT_LT(i + 1, l.Zeilen.size());
            EXPECT_NE(SBImport::GetStapelNr(l.Zeilen[i - 1].Name),
                      SBImport::GetStapelNr(l.Zeilen[i + 1].Name));
        }
    }
    EXPECT_EQ(trenner, l.Stapel - 1);

    EXPECT_FALSE(
        SBImport::loadImportPicture(dir.filePath(QStringLiteral("SB_000301.hvc"))).Jpeg.isEmpty());
    EXPECT_FALSE(
        SBImport::loadImportPicture(dir.filePath(QStringLiteral("SB_000101.jpg"))).Jpeg.isEmpty());
    // A file that is no picture is reported by empty bytes, which a caller has to test for.
    EXPECT_TRUE(
        SBImport::loadImportPicture(dir.filePath(QStringLiteral("SB_000104.jpg"))).Jpeg.isEmpty());

    // Saved: renamed with the disc date; an existing target is never replaced.
    const double tag = EncodeDateTime(2024, 3, 4);
    // The path of the renamed file comes back through the pointer, and the callers below may leave
    // it out. The disc date is appended as day, month and year, and the extension becomes .aaa
    // whether the file was a container or a picture.
    QString ziel;
    EXPECT_EQ(
        SBImport::UmbenennenVerarbeitet(dir.filePath(QStringLiteral("SB_000301.hvc")), tag, &ziel),
        0);
    EXPECT_EQ(ziel, dir.filePath(QStringLiteral("SB_000301_04_03_2024.aaa")));
    write(QStringLiteral("SB_000101_04_03_2024.aaa"), "taken");
    // The two failures have different codes: -2 when the target name is taken, in which case the
    // source keeps its name, and -1 when there is no such source file.
    EXPECT_EQ(SBImport::UmbenennenVerarbeitet(dir.filePath(QStringLiteral("SB_000101.jpg")), tag),
              -2);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("SB_000101.jpg"))));
    EXPECT_EQ(SBImport::UmbenennenVerarbeitet(dir.filePath(QStringLiteral("weg.jpg")), tag), -1);
    // A name beginning with ":" stays in its folder.
    EXPECT_EQ(SBImport::VerarbeitetName(QStringLiteral("/import/:x.jpg"), tag),
              QStringLiteral("/import/:x_04_03_2024.aaa"));

    // An archived container is read where it lies and keeps its name.
    const QString aaa = dir.filePath(QStringLiteral("SB_000301_04_03_2024.aaa"));
    const SBImport::TImportBild b = SBImport::loadImportPicture(aaa);
    EXPECT_TRUE(b.Container);
    EXPECT_FALSE(b.Jpeg.isEmpty());
    EXPECT_TRUE(QFile::exists(aaa));
    const SBImport::TImportListe alt =
        SBImport::ListeImportVerzeichnis(dir.path(), SBImport::DateiMuster(1, false, 1));
    // Counts the renamed container and the file holding just the word "taken", so this listing
    // does not look at the content either.
    EXPECT_EQ(alt.Alt, 2);
}

// An activity is compared with the latest end so far and not just with its direct predecessor. The
// one at 11:00 begins after the 10:00 end before it but still inside the first, which lasts until
// 12:00, so it is marked. The one at 12:00 only touches that end and stays unmarked.
TEST(SchaublattImportDateien, TheProtocolMarksEveryActivityBeforeTheSameEnd)
{
    TObjSchaublatt d(1);
    Taetigkeit(d, 3, Um(4, 8), Um(4, 12));
    Taetigkeit(d, 0, Um(4, 9), Um(4, 10));
    Taetigkeit(d, 2, Um(4, 11), Um(4, 11, 30));
    Taetigkeit(d, 1, Um(4, 12), Um(4, 13));
    const QStringList z = SBImport::ProtokollUeberschneidung(d);
    ASSERT_EQ(z.size(), 9);
    EXPECT_EQ(z[1], QStringLiteral("=> Schaublatt-Fehler: Zeitüberschneidung in "
                                   "Ereignisreihenfolge !"));
    EXPECT_FALSE(z[4].endsWith(QStringLiteral("!!!")));
    EXPECT_TRUE(z[5].endsWith(QStringLiteral("!!!")));
    EXPECT_TRUE(z[6].endsWith(QStringLiteral("!!!")));
    EXPECT_FALSE(z[7].endsWith(QStringLiteral("!!!")));
    EXPECT_TRUE(z[5].contains(QStringLiteral("(0) Pause")));
    // Labels are filled up with dots so that the colons of the protocol stand below each other.
    EXPECT_EQ(SBImport::ProtokollZeile("Datum", QStringLiteral("x")),
              QStringLiteral("Datum....................: x"));
}

namespace {

// Sets up the tables for headers, activities and digital days on the engine under test. The
// helpers insert rows directly by SQL, so the overlap tests do not depend on the writing code they
// stand beside.
class SchaublattSpeichern : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("SBKOPF"), QStringLiteral("SBEREIGNISSE"), QStringLiteral("TAGE")});
    }

    void Kopf(int id, int karte, double beginn, double ende, int kmB = 0, int kmE = 0)
    {
        Zeile(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                             "Beginn, Ende, KMBeginn, KMEnde, Satzart) VALUES (:ID, 1, :K, 8, :D, "
                             ":B, :E, :KB, :KE, 1000)"),
              id, karte, beginn, ende, kmB, kmE);
    }

    // The record type travels in the parameter KB, which Zeile otherwise fills with the first
    // kilometre value. This statement has no KE, so the trailing 0 is ignored.
    void Tag(int id, int karte, int satzart, double beginn, double ende)
    {
        Zeile(QStringLiteral("INSERT INTO TAGE (ID, Mandant, ID_Karte, ID_Fahrzeug, Satzart, "
                             "Datum, Beginn, Ende) VALUES (:ID, 1, :K, 8, :KB, :D, :B, :E)"),
              id, karte, beginn, ende, satzart, 0);
    }

    // Shared by both inserts above, which therefore have to use the same parameter names. The date
    // is the beginning rounded down to midnight. A failed ASSERT leaves only this helper and marks
    // the test as failed, but the calling test continues.
    void Zeile(const QString &sql, int id, int karte, double beginn, double ende, int kmB, int kmE)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(sql);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        q.ParamByName(QStringLiteral("KB")).SetAsInteger(kmB);
        if (q.HasParam(QStringLiteral("KE")))
            q.ParamByName(QStringLiteral("KE")).SetAsInteger(kmE);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Refills the one member and returns a reference to it, so a second call replaces the disc an
    // earlier reference points to.
    TObjSchaublatt &Disc()
    {
        m_disc.Clear();
        m_disc.Header.ID_Karte = 7;
        m_disc.Header.ID_Fahrzeug = 8;
        m_disc.Header.KMBeginn = 100;
        m_disc.Header.KMEnde = 250;
        m_disc.Header.GefKM = 150;
        m_disc.Header.Datum = EncodeDateTime(2024, 3, 4);
        // Forty activities of ten minutes follow each other without a gap from 04:00 to 10:40,
        // with the types 0 to 3 in turn. Each end is calculated just like the next beginning, so
        // rounding cannot create an overlap.
        for (int i = 0; i < 40; ++i)
            Taetigkeit(m_disc, i % 4, Um(4, 4) + i * 10 / 1440.0, Um(4, 4) + (i + 1) * 10 / 1440.0,
                       i);
        m_disc.CalcBeginnEnde();
        m_disc.GetBildStream() = Jpeg();
        m_disc.Status = 1;
        return m_disc;
    }

    // Lets each insert into the given table fail inside the database with a known text, so that
    // the writing code meets a real error of the engine and not a simulated one.
    void Trigger(const char *table)
    {
        const QString t = QLatin1String(table);
        QStringList sql;
        switch (GetParam()) {
        case TEngine::SQLite:
            // ABORT undoes the failing statement but keeps the transaction open, so a header
            // written before it disappears only if the writing code rolls back itself.
            sql << QStringLiteral("CREATE TRIGGER verweigert BEFORE INSERT ON %1 BEGIN SELECT "
                                  "RAISE(ABORT, 'verweigert'); END")
                       .arg(t);
            break;
        case TEngine::Firebird:
            // Firebird raises exceptions by name, so the exception must exist before the trigger
            // that uses it, and the order of the two statements matters.
            sql << QStringLiteral("CREATE EXCEPTION verweigert 'verweigert'")
                << QStringLiteral("CREATE TRIGGER verweigert FOR %1 BEFORE INSERT AS BEGIN "
                                  "EXCEPTION verweigert; END")
                       .arg(t);
            break;
        case TEngine::MariaDB:
            sql << QStringLiteral("CREATE TRIGGER verweigert BEFORE INSERT ON %1 FOR EACH ROW "
                                  "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'verweigert'")
                       .arg(t);
            break;
        }
        QSqlQuery q(m_connection.SqlDatabase());
        for (const QString &s : sql)
            ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
    }

    TObjSchaublatt m_disc{1};
};

INSTANTIATE_TEST_SUITE_P(Engines, SchaublattSpeichern, AllEngines, PrintEngine);

} // namespace

TEST_P(SchaublattSpeichern, OneHeaderAndItsActivitiesInOneTransaction)
{
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    // The writing code needs header and activities in one transaction whatever this switch says,
    // and has to restore it. It is tested here with true and in the failing header insert with
    // false.
    m_connection.AutoTransaction = true;
    const TSchreibErgebnis r =
        SchreibeSchaublatt(&m_connection, Disc(), 1, QStringLiteral("ANNA"), false);
    ASSERT_EQ(r.Ergebnis, 0) << r.Meldung.toStdString() << r.Fehlertext.toStdString();
    EXPECT_TRUE(m_connection.AutoTransaction); // the switch is what it was
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE Bild IS NULL AND "
                                    "Satzart = 1000 AND KMEnde = 250 AND GefKM = 150")),
              1);
    EXPECT_EQ(
        Anzahl(
            QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE WHERE ID_SBKopf = %1").arg(r.KopfID)),
        40);
    // The same times are stored again under another card, so the two discs do not compete for the
    // same period of one card.
    TObjSchaublatt &zweite = Disc();
    zweite.Header.ID_Karte = 9;
    const TSchreibErgebnis mitBild =
        SchreibeSchaublatt(&m_connection, zweite, 1, QStringLiteral("ANNA"), true);
    ASSERT_EQ(mitBild.Ergebnis, 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF WHERE Bild IS NOT NULL")), 1);
}

TEST_P(SchaublattSpeichern, AFailingHeaderInsertWritesNothing)
{
    Trigger("SBKOPF");
    // Starting from false, the switch must also survive the way out through an error.
    m_connection.AutoTransaction = false;
    const TSchreibErgebnis r =
        SchreibeSchaublatt(&m_connection, Disc(), 1, QStringLiteral("ANNA"), true);
    EXPECT_EQ(r.Ergebnis, -3);
    EXPECT_FALSE(r.Fehlertext.isEmpty());
    EXPECT_FALSE(m_connection.AutoTransaction);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 0);
}

// The header insert succeeds before the first activity is refused, so an empty header table proves
// the rollback. The result -4 separates this from the -3 of a refused header, and the text of the
// engine has to reach the caller.
TEST_P(SchaublattSpeichern, AFailingActivityInsertRollsTheHeaderBack)
{
    Trigger("SBEREIGNISSE");
    const TSchreibErgebnis r =
        SchreibeSchaublatt(&m_connection, Disc(), 1, QStringLiteral("ANNA"), true);
    EXPECT_EQ(r.Ergebnis, -4);
    EXPECT_TRUE(r.Fehlertext.contains(QStringLiteral("verweigert"))) << r.Fehlertext.toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 0);
}

// A hit is written as its source and its ID: "1;1;" is disc 1 from SBKOPF and "2;5;" is day 5 from
// TAGE. Disc 3 has the same times but another card, and day 6 has the record type 1000, so neither
// may turn up. The range from 13:00 to 15:00 meets both discs, but day 5 has already ended at
// 07:00.
TEST_P(SchaublattSpeichern, StoredDataThatSharesTimeIsFound)
{
    Kopf(1, 7, Um(4, 6), Um(4, 14), 0, 100);
    Kopf(2, 7, Um(4, 14), Um(4, 18), 250, 400);
    Kopf(3, 9, Um(4, 6), Um(4, 14));
    Tag(5, 7, 300, Um(4, 5), Um(4, 7));
    Tag(6, 7, 1000, Um(4, 5), Um(4, 7));
    const TestSupport::TimeZoneGuard zone("UTC");
    const struct
    {
        double b, e;
        QStringList treffer;
    } cases[] = {
        {Um(4, 6), Um(4, 14), {QStringLiteral("1;1;"), QStringLiteral("2;5;")}}, // identical
        {Um(4, 5), Um(4, 14), {QStringLiteral("1;1;"), QStringLiteral("2;5;")}},
        {Um(4, 18), Um(4, 20), {}}, // touches disc 2 only
        {Um(4, 13), Um(4, 15), {QStringLiteral("1;1;"), QStringLiteral("1;2;")}},
    };
    for (const auto &c : cases) {
        QStringList l;
        ASSERT_TRUE(SammleUeberschneidungen(&m_connection, 1, 7, c.b, c.e, l));
        EXPECT_EQ(l, c.treffer);
    }
    // Kilometre ranges: one that only touches asks nothing.
    EXPECT_EQ(SBImport::countKmOverlaps(&m_connection, 1, 7, 8, 100, 250), 0);
    // Beginning at 90, the range reaches ten kilometres into disc 1, which ends at 100, while its
    // end at 250 still only touches disc 2.
    EXPECT_EQ(SBImport::countKmOverlaps(&m_connection, 1, 7, 8, 90, 250), 1);
}

TEST_P(SchaublattSpeichern, TheAdministratorsCheckMarksOverlapsWithinADisc)
{
    ASSERT_EQ(SchreibeSchaublatt(&m_connection, Disc(), 1, QStringLiteral("ANNA"), false).Ergebnis,
              0);
    // The highest ID is taken as the activity written last, the one from 10:30 to 10:40.
    const int letzte = Anzahl(QStringLiteral("SELECT MAX(ID) FROM SBEREIGNISSE"));
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("UPDATE SBEREIGNISSE SET Beginn = :B WHERE ID = :ID"));
        // Only the beginning moves, so the activity now runs from 01:00 to 10:40 and lies over all
        // the others.
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(Um(4, 1));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(letzte);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    QStringList z;
    ASSERT_TRUE(SBImport::checkAllDiscs(&m_connection, false, z));
    // Forty activities and two further lines. The single mark stands on the last line, so the
    // check follows the stored order: sorted by beginning, the changed activity would come first
    // and the others would be marked instead.
    ASSERT_EQ(z.size(), 42);
    EXPECT_EQ(z.filter(QStringLiteral("!!!")).size(), 1);
    EXPECT_TRUE(z.last().contains(QStringLiteral("!!!")));
    EXPECT_TRUE(z[2].contains(QStringLiteral("ANNA")));
}

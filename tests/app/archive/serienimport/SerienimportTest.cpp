// The batch import over a folder of download, container, encrypted and RFID files, on every
// engine: each file's (phase, status) sequence, the rows and the files afterwards.

#include "ArchivFixture.h"

#include "StoppedChild.h"

#include "tu_Karten.h"
#include "un_ArchivHilfen.h"
#include "un_Serienimport.h"
#include "un_Serienimport_p.h"
#include "upAES.h"
#include "upContainer.h"

#include <QDateTime>
#include <QDirIterator>
#include <QScopeGuard>

#include <csignal>

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestEngines;
using namespace ArchivTestdaten;

void SerienimportMitSignaturpruefung(TDTGDaten &halter);

namespace {

class Serienimport : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        m_import_ = std::make_unique<TObjSerienimport>(&m_connection);
        TObjSerienimport &s = *m_import_;
        s.BenutzerDaten = m_benutzerObj.get();
        s.MandantDaten = m_mandantObj.get();
        s.Importverzeichnis = m_import;
        s.AutoImportVerzeichnis = m_autoImport;
        s.ImportModus = 1;
        s.OnHolderCreated = [](TDTGDaten &h) { SerienimportMitSignaturpruefung(h); };
        s.OnDateiEreignis = [this](std::uint8_t phase, std::uint8_t status, bool &abbruch,
                                   const TRecDateiInfo &info) {
            QString &folge = m_folge[info.Laufnummer];
            if (!folge.isEmpty())
                folge += QLatin1Char(' ');
            folge += QStringLiteral("%1/%2").arg(phase).arg(status);
            m_info[info.Laufnummer] = info;
            if (m_abbruchNach > 0 && info.Laufnummer >= m_abbruchNach)
                abbruch = true;
        };
    }

    void TearDown() override
    {
        m_import_.reset();
        SetKeyMaterial({}, {});
        TArchivTest::TearDown();
    }

    QString Lauf(const QStringList &namen)
    {
        m_folge.clear();
        m_info.clear();
        m_import_->Dateiliste = namen.join(QLatin1Char(';')) + QLatin1Char(';');
        m_import_->Import();
        return m_folge.value(1);
    }

    /** A card file of the sample card under another driver number (14 characters). */
    static QByteArray Karte(const char *nummer, bool signaturen = false)
    {
        return CardSampleFiles::SampleCardFile(signaturen, QByteArray(nummer));
    }

    QString SignaturOrdner() const
    {
        return GetSignatureErrorFilesVerzeichnis(m_benutzerObj->Rec.Benutzer);
    }

    void RfidKarte(const QString &nummer, const QString &rfid, int tage)
    {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = 1;
        k.Rec.Kartentyp = 1;
        k.Rec.Kartennummer = nummer;
        k.Rec.FSSKRFID = rfid;
        k.Rec.FSSKTage = tage;
        k.InsertSatz();
        ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
    }

    std::unique_ptr<TObjSerienimport> m_import_;
    QMap<int, QString> m_folge;
    QMap<int, TRecDateiInfo> m_info;
    int m_abbruchNach = 0;
};

INSTANTIATE_TEST_SUITE_P(Engines, Serienimport, AllEngines, PrintEngine);

} // namespace

// One folder of every kind of file: each is its own status, the run goes on to the end.
TEST_P(Serienimport, EveryFileOfAFolderGetsItsOwnSequence)
{
    writeOut(QStringLiteral("M_fe.ddd"), Datei(QStringLiteral("vu-gen1-a.ddd")));
    writeOut(QStringLiteral("C_20230101_120000_a.DDD"), Karte("DRIVER00000002"));
    const QByteArray signiert = Karte("DRIVER00000003", true);
    writeOut(QStringLiteral("C_20230102_120000_s.DDD"), signiert);
    writeOut(QStringLiteral("muell.ddd"), QByteArray(3000, '\x5a'));
    writeOut(QStringLiteral("leer.ddd"), QByteArray());
    // A container holding a card file under a name ending in ".hvc".
    const QString kEingang =
        writeOut(QStringLiteral("C_20230103_120000_c.hvc"), Karte("DRIVER00000004"), m_dir.path());
    {
        thContainer c(QDir(m_import).filePath(QStringLiteral("pack.hvc")),
                      thContainer::TOpenMode::Create);
        ASSERT_TRUE(c.IsOpen());
        ASSERT_GE(c.AddFile(kEingang, TContainerFileType::DDD_C), 0);
    }
    writeOut(QStringLiteral("kaputt.hvc"), QByteArray("PK\x03\x04 no zip at all"));
    const QString klar =
        writeOut(QStringLiteral("C_20230104_120000_e.DDD"), Karte("DRIVER00000005"), m_dir.path());
    ASSERT_TRUE(
        EncryptFileAES(QDir(m_import).filePath(QStringLiteral("_C_20230104_120000_e.DDD")), klar));
    writeOut(QStringLiteral("_falsch.ddd"), QByteArray(2056, '\x01'));
    RfidKarte(QStringLiteral("DRIVER0000000600"), QStringLiteral("TAG1"), 90);
    writeOut(QStringLiteral("RFID_1.CSV"), "TAG1;10.01.2025;08:30;Leser12345\r\n");
    writeOut(QStringLiteral("RFID_2.CSV"), "TAG9;10.01.2025;08:30;L\r\n");
    writeOut(QStringLiteral("rfid_3.csv"), "TAG1;31.02.2025;08:30;L\r\n");
    writeOut(QStringLiteral("RFID_4.CSV"), ";10.01.2025;08:30;L\r\n");

    const QStringList namen = {
        QStringLiteral("M_fe.ddd"),
        QStringLiteral("C_20230101_120000_a.DDD"),
        QStringLiteral("C_20230102_120000_s.DDD"),
        QStringLiteral("muell.ddd"),
        QStringLiteral("leer.ddd"),
        QStringLiteral("pack.hvc"),
        QStringLiteral("kaputt.hvc"),
        QStringLiteral("_C_20230104_120000_e.DDD"),
        QStringLiteral("_falsch.ddd"),
        QStringLiteral("fehlt.ddd"),
        QStringLiteral("RFID_1.CSV"),
        QStringLiteral("RFID_2.CSV"),
        QStringLiteral("rfid_3.csv"),
        QStringLiteral("RFID_4.CSV"),
        QStringLiteral("fehlt.hvc"),
        QStringLiteral("RFID_fehlt.CSV"),
    };
    Lauf(namen);

    const struct
    {
        int nr;
        const char *folge;
        const char *karteVIN;
    } faelle[] = {
        {1, "1/0 2/0 5/0 6/0", "LZYTCTE60F1047099"},
        {2, "1/0 4/0 5/0 6/0", "DRIVER0000000200"},
        {3, "1/0 4/0 5/12", "DRIVER0000000300"},
        {4, "1/0 1/3", ""},
        {5, "1/0 2/0 2/4", ""},
        {6, "1/0 4/0 5/0 6/0", "DRIVER0000000400"},
        {7, "0/4", ""},
        {8, "1/0 4/0 5/0 6/0", "DRIVER0000000500"},
        {9, "1/0 1/3", ""},
        {10, "0/2", ""},
        {11, "1/0 6/13", "DRIVER0000000600"},
        {12, "1/0 5/14", ""},
        {13, "1/0 5/15", ""},
        {14, "1/0", ""},
        {15, "0/4", ""},
        {16, "", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(namen.value(f.nr - 1).toStdString());
        EXPECT_EQ(m_folge.value(f.nr), QLatin1String(f.folge));
        EXPECT_EQ(m_info.value(f.nr).KarteVIN.trimmed(), QLatin1String(f.karteVIN));
    }
    EXPECT_EQ(m_info.value(12).Zusatztext, QStringLiteral("TAG9"));
    EXPECT_FALSE(m_info.value(13).Zusatztext.isEmpty()) << "the unreadable date is named";

    // Archived: the vehicle unit and three cards; the signed card was not.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 4);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN WHERE Kartennummer = :K"),
                     {QStringLiteral("DRIVER0000000300")}),
              0);
    // The card with the fake signatures lies in the user's folder, byte for byte.
    QFile sf(QDir(SignaturOrdner()).filePath(QStringLiteral("C_20230102_120000_s.DDD")));
    ASSERT_TRUE(sf.open(QIODevice::ReadOnly));
    EXPECT_EQ(sf.readAll(), signiert);

    // The RFID check: reader cut to eight characters in upper case, next check after 90 days.
    const double moment = QDateTimeToDateTime(QDateTime(QDate(2025, 1, 10), QTime(8, 30)));
    EXPECT_EQ(Wert(QStringLiteral("SELECT FSSKLtzBenutzer FROM KARTEN WHERE FSSKRFID = 'TAG1'"))
                  .trimmed(),
              QStringLiteral("LESER123"));
    EXPECT_NEAR(m_info.value(11).VonDatum, moment, 1e-6);

    const QStringList danach = Dateien(m_import);
    // The user's file with the fake signatures stays where it was: the folder of signature
    // errors holds a copy.
    EXPECT_EQ(danach, (QStringList{
                          QStringLiteral("C_20230101_120000_a.AAA"),
                          QStringLiteral("C_20230102_120000_s.DDD"),
                          QStringLiteral("C_20230104_120000_e.AAA"),
                          QStringLiteral("M_fe.AAA"),
                          QStringLiteral("RFID_1.AAA"),
                          QStringLiteral("RFID_2.CSV"),
                          QStringLiteral("RFID_4.CSV"),
                          QStringLiteral("_falsch.ddd"),
                          QStringLiteral("kaputt.hvc"),
                          QStringLiteral("leer.ddd"),
                          QStringLiteral("muell.ddd"),
                          QStringLiteral("rfid_3.csv"),
                      }))
        << danach.join(QLatin1Char(' ')).toStdString();
}

// A file found archived already goes only when the archived copy holds its very bytes, and
// never in a rebuild or on behalf of another function.
// A run killed while it holds a decrypted or unpacked copy leaves its folder of copies; the next
// run removes it, archives the file once, and leaves no folder of its own behind.
TEST_P(Serienimport, NextRunRemovesTheCopiesOfAKilledRun)
{
    QTemporaryDir laufzeit; // the user's runtime folder for this test
    const QByteArray alt = qgetenv("XDG_RUNTIME_DIR");
    const bool hatteAlt = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    const auto zurueck = qScopeGuard([&] {
        if (hatteAlt)
            qputenv("XDG_RUNTIME_DIR", alt);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    });
    const QString basis = TObjSerienimport::TempBasis();
    ASSERT_FALSE(basis.isEmpty());
    const auto laeufe = [&] {
        return QDir(basis).entryList({QStringLiteral("lauf-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    };
    const QString eingang =
        writeOut(QStringLiteral("C_20230105_120000_k.DDD"), Karte("DRIVER00000007"), m_dir.path());
    {
        thContainer c(QDir(m_import).filePath(QStringLiteral("pack.hvc")),
                      thContainer::TOpenMode::Create);
        ASSERT_TRUE(c.IsOpen());
        ASSERT_GE(c.AddFile(eingang, TContainerFileType::DDD_C), 0);
    }

    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        // The child unpacks the container and stops at reading it, waiting to be killed.
        ::close(rohr[0]);
        TObjSerienimport s(&m_connection);
        s.Importverzeichnis = m_import;
        s.Dateiliste = QStringLiteral("pack.hvc;");
        s.OnDateiEreignis = [&](std::uint8_t, std::uint8_t, bool &, const TRecDateiInfo &) {
            const char zeichen = 'l';
            (void)!::write(rohr[1], &zeichen, 1);
            for (;;)
                ::pause();
        };
        s.Import();
        ::_exit(0);
    }
    ::close(rohr[1]);
    pollfd warten{rohr[0], POLLIN, 0};
    char zeichen = 0;
    const bool gelesen = ::poll(&warten, 1, 60000) == 1 && ::read(rohr[0], &zeichen, 1) == 1;
    ::close(rohr[0]);
    const QStringList vorher = laeufe();
    ::kill(kind, SIGKILL);
    int status = 0;
    ::waitpid(kind, &status, 0);
    ASSERT_TRUE(gelesen) << "the child reached the file";
    ASSERT_EQ(vorher.size(), 1) << "the killed run's folder of copies";
    QStringList kopien;
    QDirIterator it(QDir(basis).filePath(vorher.first()), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        kopien << QFileInfo(it.next()).fileName();
    EXPECT_TRUE(kopien.contains(QStringLiteral("C_20230105_120000_k.DDD")))
        << kopien.join(QLatin1Char(' ')).toStdString();

    const QString folge = Lauf({QStringLiteral("pack.hvc")});
    EXPECT_TRUE(folge.endsWith(QStringLiteral("6/0"))) << folge.toStdString();
    EXPECT_EQ(laeufe(), QStringList()) << "no folder of a run is left";
}

TEST_P(Serienimport, ArchivedAlreadyIsDeletedOnlyWithEqualContent)
{
    const struct
    {
        const char *why;
        int modus;
        bool neuaufbau;
        bool kopieVerfaelscht;
        const char *folge;
        bool geloescht;
    } faelle[] = {
        {"by hand", 1, false, false, "1/0 4/0 4/5", true},
        {"on behalf of another function", 3, false, false, "1/0 4/0 4/5", false},
        {"archived copy differs", 1, false, true, "1/0 4/0 5/0 5/6", false},
    };
    int n = 10;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        const QString name = QStringLiteral("C_20230201_1200%1_d.DDD").arg(n);
        const QByteArray inhalt = Karte(QStringLiteral("DRIVER000000%1").arg(n).toLatin1().data());
        ++n;
        const QString pfad = writeOut(name, inhalt);
        const QDateTime zeit = QFileInfo(pfad).lastModified();
        m_import_->ImportModus = 1;
        ASSERT_EQ(Lauf({name}), QStringLiteral("1/0 4/0 5/0 6/0"));
        const QString archivName =
            Wert(QStringLiteral("SELECT Dateiname FROM ARCHIVDATEIEN WHERE ImportDateiname = :N"),
                 {name})
                .trimmed();
        ASSERT_FALSE(archivName.isEmpty());
        if (f.kopieVerfaelscht) {
            QFile a(QDir(Archiv()).filePath(archivName));
            ASSERT_TRUE(a.open(QIODevice::ReadWrite));
            a.seek(a.size() - 1);
            a.write("\x7f");
        }
        // The same file comes again, with its date.
        writeOut(name, inhalt);
        QFile again(pfad);
        ASSERT_TRUE(again.open(QIODevice::ReadWrite));
        again.setFileTime(zeit, QFileDevice::FileModificationTime);
        again.close();
        m_import_->ImportModus = f.modus;
        m_import_->Neuaufbau = f.neuaufbau;
        EXPECT_EQ(Lauf({name}), QLatin1String(f.folge));
        EXPECT_EQ(!QFileInfo::exists(pfad), f.geloescht);
    }
}

// An encrypted download whose archive file exists already ("Archivdatei bereits vorhanden/Datei
// gelöscht"): the listed file and its decrypted copy go, by hand as in the automatic import, so
// that the next cycle does not offer it again.
TEST_P(Serienimport, AnEncryptedFileArchivedAlreadyIsDeletedInEveryMode)
{
    int n = 40;
    for (const int modus : {1, 2}) {
        for (const int ort : {0, 1, 2}) { // archive only, database only, both
            SCOPED_TRACE(
                QStringLiteral("mode %1, archive place %2").arg(modus).arg(ort).toStdString());
            m_import_->ArchivOrt = ort;
            // The automatic import reads the files of its own folder.
            m_import_->AutoImportVerzeichnis = modus == 2 ? m_import : m_autoImport;
            const QString name = QStringLiteral("C_20230301_1200%1_v.DDD").arg(n);
            const QString klar =
                writeOut(name, Karte(QStringLiteral("DRIVER000000%1").arg(n).toLatin1().data()),
                         m_dir.path());
            ++n;
            const QString verschluesselt = QDir(m_import).filePath(QLatin1Char('_') + name);
            ASSERT_TRUE(EncryptFileAES(verschluesselt, klar));
            m_import_->ImportModus = modus;
            ASSERT_EQ(Lauf({QLatin1Char('_') + name}), QStringLiteral("1/0 4/0 5/0 6/0"));
            EXPECT_FALSE(QFileInfo::exists(verschluesselt));
            // The same download comes again, encrypted anew.
            ASSERT_TRUE(EncryptFileAES(verschluesselt, klar));
            const QString folge = Lauf({QLatin1Char('_') + name});
            EXPECT_TRUE(folge.endsWith(QStringLiteral("5/6")) ||
                        folge.endsWith(QStringLiteral("4/5")))
                << folge.toStdString();
            EXPECT_FALSE(QFileInfo::exists(verschluesselt)) << folge.toStdString();
            EXPECT_FALSE(QFileInfo::exists(QDir(m_import).filePath(name)));
            // A third cycle finds nothing to offer.
            EXPECT_TRUE(
                QDir(m_import).entryList({QStringLiteral("*") + name}, QDir::Files).isEmpty());
        }
    }
}

// A file with signature errors is kept aside as a copy: a download, its owner's alone in a folder
// of his alone.
TEST_P(Serienimport, TheCopyOfAFileWithSignatureErrorsIsTheOwnersAlone)
{
    const QString name = QStringLiteral("C_20230401_120000_p.DDD");
    const QString pfad = writeOut(name, Karte("DRIVER00000060", true));
    QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ASSERT_EQ(Lauf({name}), QStringLiteral("1/0 4/0 5/12"));
    const QString kopie = QDir(SignaturOrdner()).filePath(name);
    for (const auto &[was, modus] : {std::pair{SignaturOrdner(), 0700u}, std::pair{kopie, 0600u}}) {
        SCOPED_TRACE(was.toStdString());
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(was).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, modus);
    }
}

// The abort flag stops the run before the next file; an empty list runs nothing.
TEST_P(Serienimport, AbortStopsBeforeTheNextFile)
{
    writeOut(QStringLiteral("C_20230301_120000_x.DDD"), Karte("DRIVER00000020"));
    writeOut(QStringLiteral("C_20230302_120000_y.DDD"), Karte("DRIVER00000021"));
    m_abbruchNach = 1;
    Lauf({QStringLiteral("C_20230301_120000_x.DDD"), QStringLiteral("C_20230302_120000_y.DDD")});
    EXPECT_EQ(m_folge.keys(), QList<int>{1});
    EXPECT_TRUE(
        QFileInfo::exists(QDir(m_import).filePath(QStringLiteral("C_20230302_120000_y.DDD"))));
    EXPECT_EQ(m_import_->Dateiliste,
              QStringLiteral("C_20230301_120000_x.DDD;C_20230302_120000_y.DDD;"));

    m_abbruchNach = 0;
    m_import_->Dateiliste.clear();
    m_folge.clear();
    m_import_->Import();
    EXPECT_TRUE(m_folge.isEmpty());
}

// After a card file whose card row asks for it, the automatic print receives the file; the
// card ID of the last archived card comes back.
TEST_P(Serienimport, CardRowAsksForTheAutomaticPrint)
{
    writeOut(QStringLiteral("C_20230401_120000_p.DDD"), Karte("DRIVER00000030"));
    QList<TRecDateiInfo> gedruckt;
    m_import_->AutoDruck = [&](const TRecDateiInfo &info, tuBenutzer *,
                               const TRecSystemEinstellungen &, tuMandant *m) {
        EXPECT_EQ(m, m_mandantObj.get());
        gedruckt << info;
    };
    // Archiving creates the card row; the first run finds it without the print flag.
    ASSERT_EQ(Lauf({QStringLiteral("C_20230401_120000_p.DDD")}), QStringLiteral("1/0 4/0 5/0 6/0"));
    EXPECT_TRUE(gedruckt.isEmpty());
    const int id = Anzahl(QStringLiteral("SELECT ID FROM KARTEN WHERE Kartennummer = :K"),
                          {QStringLiteral("DRIVER0000003000")});
    EXPECT_GT(id, 0);
    EXPECT_EQ(m_import_->LetzteKarteID, id);

    ASSERT_TRUE(Exec(QStringLiteral("UPDATE KARTEN SET AutoDruckEnabled = 1")));
    writeOut(QStringLiteral("C_20230402_120000_p.DDD"), Karte("DRIVER00000030"));
    Lauf({QStringLiteral("C_20230402_120000_p.DDD")});
    ASSERT_EQ(gedruckt.size(), 1);
    EXPECT_EQ(gedruckt[0].KarteVIN, QStringLiteral("DRIVER0000003000"));
    EXPECT_TRUE(gedruckt[0].IstKarte);
}

// The first line of an RFID file: four fields, a strict calendar date and a lenient time.
TEST(SerienimportRfid, ReadsTheFirstLine)
{
    const struct
    {
        const char *zeile;
        const char *nummer;
        bool datumOk;
        int stunde, minute;
    } faelle[] = {
        {"TAG1;10.01.2025;08:30;LESER\r\nnext", "TAG1", true, 8, 30},
        {"TAG1;10.01.2025;xx;LESER", "TAG1", true, 0, 0},
        {"TAG1;10.01.2025", "TAG1", true, 0, 0},
        {"TAG1;29.02.2024;23:59", "TAG1", true, 23, 59},
        {"TAG1;29.02.2023;10:00", "TAG1", false, 0, 0},
        {"TAG1;1.1.2025;10:00", "TAG1", false, 0, 0},
        {"TAG1;garbage", "TAG1", false, 0, 0},
        {";10.01.2025;08:30", "", true, 8, 30},
        {"", "", false, 0, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeile);
        const RfidLine r = ParseRfidLine(QByteArray(f.zeile));
        EXPECT_EQ(r.Number, QLatin1String(f.nummer));
        double moment = -1;
        EXPECT_EQ(RfidMoment(r, moment), f.datumOk);
        if (f.datumOk) {
            const QDateTime t = DateTimeToQDateTime(moment);
            EXPECT_EQ(t.time(), QTime(f.stunde, f.minute));
        }
    }
}

// Files sharing transactions: a file is reported done only once its rows are committed (another
// station sees them by then), and each file's reports come whole and in file order, a file that
// is no download among them.
TEST_P(Serienimport, FileIsReportedDoneOnlyOnceItsGroupIsCommitted)
{
    THvbConnection anderer;
    m_db->Configure(anderer);
    ASSERT_TRUE(anderer.Connect());
    const auto festgeschrieben = [&](const QString &name) {
        THvbQuery q;
        q.SetConnection(&anderer);
        q.SetSQL(
            QStringLiteral("SELECT COUNT(*) AS N FROM ARCHIVDATEIEN WHERE ImportDateiname = :N"));
        q.ParamByName(QStringLiteral("N")).SetAsString(name);
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("N")).AsInteger() : -1;
    };
    QStringList namen;
    for (int i = 1; i <= 7; ++i) {
        if (i == 4) {
            namen << QStringLiteral("muell.ddd");
            writeOut(namen.last(), QByteArray(3000, '\x5a'));
            continue;
        }
        namen << QStringLiteral("C_2023020%1_120000_g.DDD").arg(i);
        writeOut(namen.last(),
                 Karte(QStringLiteral("DRIVER0000001%1").arg(i).toLatin1().constData()));
    }
    m_import_->GroupFiles = 3;
    m_import_->GroupMilliseconds = 600000;
    std::vector<int> reihenfolge;
    QMap<int, int> beiFertig; // rows another station sees when the file is reported done
    const TObjSerienimport::TDateiEreignis aufzeichnen = m_import_->OnDateiEreignis;
    m_import_->OnDateiEreignis = [&](std::uint8_t phase, std::uint8_t status, bool &abbruch,
                                     const TRecDateiInfo &info) {
        aufzeichnen(phase, status, abbruch, info);
        if (reihenfolge.empty() || reihenfolge.back() != info.Laufnummer)
            reihenfolge.push_back(info.Laufnummer);
        if (phase == SerienPhase::Fertig)
            beiFertig[info.Laufnummer] = festgeschrieben(QFileInfo(info.Arbeitsdatei).fileName());
    };
    Lauf(namen);
    EXPECT_EQ(reihenfolge, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}))
        << "each file's reports whole, in file order";
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(namen.at(i - 1).toStdString());
        if (i == 4) {
            EXPECT_EQ(m_folge.value(i), QStringLiteral("1/0 1/3"));
            continue;
        }
        EXPECT_EQ(m_folge.value(i), QStringLiteral("1/0 4/0 5/0 6/0"));
        EXPECT_EQ(beiFertig.value(i), 1) << "committed before it is reported done";
        EXPECT_TRUE(QFileInfo::exists(
            QDir(m_import).filePath(QFileInfo(namen.at(i - 1)).completeBaseName() + ".AAA")));
    }
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 6);
    EXPECT_EQ(m_import_->LetzteKarteID,
              Anzahl(QStringLiteral("SELECT ID FROM KARTEN WHERE Kartennummer = :K"),
                     {QStringLiteral("DRIVER0000001700")}))
        << "the card of the last file archived";
}

// One file of a series fails after its rows are written (its archive copy cannot be made):
// grouped or not, the outcome is the one of archiving each file alone. The other files are
// archived with their rows and files, the failing one leaves nothing of itself and reports its
// own error, and every file is reported once, whole, in file order; no working copy is left.
TEST_P(Serienimport, FileFailingAfterWritingEndsAsIfEachFileWereAlone)
{
    constexpr int Anzahl_ = 5;
    constexpr int Fehlend = 3;        // the file that fails
    constexpr int Verschluesselt = 2; // an encrypted file, decrypted beside it
    struct Ende
    {
        QString folge;
        std::uint8_t bereich = 0;
        int code = 0;
        QString zusatz;
    };
    std::vector<Ende> fehlerhaft;
    for (const int gruppe : {1, 10}) { // 1: each file in a transaction alone
        SCOPED_TRACE(gruppe);
        QStringList namen, klar; // as listed, as read
        for (int i = 1; i <= Anzahl_; ++i) {
            klar << QStringLiteral("C_2023030%1_120000_g%2.DDD").arg(i).arg(gruppe);
            const QByteArray karte = Karte(QStringLiteral("DRIVER00000%1%2")
                                               .arg(gruppe, 2, 10, QLatin1Char('0'))
                                               .arg(i)
                                               .toLatin1()
                                               .constData());
            if (i == Verschluesselt) {
                namen << QLatin1Char('_') + klar.last();
                ASSERT_TRUE(EncryptFileAES(QDir(m_import).filePath(namen.last()),
                                           writeOut(klar.last(), karte, m_dir.path())));
            } else {
                namen << klar.last();
                writeOut(namen.last(), karte);
            }
        }
        // Where the failing file's temporary archive copy would go: a folder.
        auto h = Halter();
        SerienimportMitSignaturpruefung(*h);
        ASSERT_TRUE(
            SerienimportLaden::loadCard(*h, QDir(m_import).filePath(namen[Fehlend - 1]), false)
                .Geladen);
        const QFileInfo ziel(h->GetArchivdateiname());
        h.reset();
        ASSERT_FALSE(ziel.fileName().isEmpty());
        const QString sperre = QDir(Archiv()).filePath("." + ziel.fileName() + ".tmp");
        ASSERT_TRUE(QDir().mkpath(sperre));

        m_import_->GroupFiles = gruppe;
        m_import_->GroupMilliseconds = 600000;
        std::vector<int> reihenfolge;
        Ende ende;
        const TObjSerienimport::TDateiEreignis aufzeichnen = m_import_->OnDateiEreignis;
        m_import_->OnDateiEreignis = [&](std::uint8_t phase, std::uint8_t status, bool &abbruch,
                                         const TRecDateiInfo &info) {
            aufzeichnen(phase, status, abbruch, info);
            if (reihenfolge.empty() || reihenfolge.back() != info.Laufnummer)
                reihenfolge.push_back(info.Laufnummer);
            if (info.Laufnummer == Fehlend) {
                ende.bereich = m_import_->Fehlerbereich;
                ende.code = m_import_->Fehlercode;
                ende.zusatz = info.Zusatztext;
            }
        };
        Lauf(namen);
        m_import_->OnDateiEreignis = aufzeichnen;
        EXPECT_EQ(reihenfolge, (std::vector<int>{1, 2, 3, 4, 5}))
            << "each file's reports whole, once, in file order";
        for (int i = 1; i <= Anzahl_; ++i) {
            SCOPED_TRACE(i);
            const QString name = namen.at(i - 1);
            const QString aaa =
                QDir(m_import).filePath(QFileInfo(klar.at(i - 1)).completeBaseName() + ".AAA");
            const int zeilen = Anzahl(
                QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE ImportDateiname = :N"),
                {klar.at(i - 1)});
            const int karten = Anzahl(
                QStringLiteral("SELECT COUNT(*) FROM KARTEN WHERE Kartennummer LIKE :K"),
                {QStringLiteral("DRIVER00000%1%2%").arg(gruppe, 2, 10, QLatin1Char('0')).arg(i)});
            if (i == Fehlend) {
                ende.folge = m_folge.value(i);
                EXPECT_TRUE(ende.folge.endsWith(QStringLiteral(" %1/%2")
                                                    .arg(SerienPhase::Archivieren)
                                                    .arg(SerienStatus::ArchivierungFehler)))
                    << ende.folge.toStdString();
                EXPECT_EQ(zeilen, 0);
                EXPECT_EQ(karten, 0);
                EXPECT_TRUE(QFileInfo::exists(QDir(m_import).filePath(name)))
                    << "the failing file's source stays";
                EXPECT_FALSE(QFileInfo::exists(aaa));
                continue;
            }
            EXPECT_EQ(m_folge.value(i), QStringLiteral("1/0 4/0 5/0 6/0"));
            EXPECT_EQ(zeilen, 1);
            EXPECT_EQ(karten, 1);
            EXPECT_FALSE(QFileInfo::exists(QDir(m_import).filePath(name)));
            EXPECT_FALSE(QFileInfo::exists(QDir(m_import).filePath(klar.at(i - 1))))
                << "no working copy left";
            EXPECT_TRUE(QFileInfo::exists(aaa));
        }
        fehlerhaft.push_back(ende);
        QDir(sperre).removeRecursively();
        EXPECT_EQ(
            QDir(Archiv()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")),
            QStringList())
            << "no temporary copy left";
        EXPECT_EQ(QDir(Archiv()).entryList(QDir::Files).size(),
                  (gruppe == 1 ? 1 : 2) * (Anzahl_ - 1))
            << "the archive files of the files archived";
    }
    ASSERT_EQ(fehlerhaft.size(), 2u);
    EXPECT_EQ(fehlerhaft[1].folge, fehlerhaft[0].folge);
    EXPECT_EQ(fehlerhaft[1].bereich, fehlerhaft[0].bereich);
    EXPECT_EQ(fehlerhaft[1].code, fehlerhaft[0].code);
    EXPECT_EQ(fehlerhaft[1].zusatz, fehlerhaft[0].zusatz);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 2 * (Anzahl_ - 1));
}

// A download archived already comes again encrypted into the folder of the automatic import,
// under another name than it was archived from: the protocol says "Archivdatei bereits
// vorhanden/Datei gelöscht", so it is gone, and later cycles find nothing to offer.
TEST_P(Serienimport, AnEncryptedDownloadArchivedAlreadyLeavesTheAutomaticImportFolder)
{
    const struct
    {
        const char *why;
        QByteArray inhalt;
        const char *erster; // the name it was archived from
        const char *name;   // the name it comes again under
    } faelle[] = {
        {"vehicle unit", Datei(QStringLiteral("vu-gen1-a.ddd")), "download.ddd", "M_fe.ddd"},
        {"driver card", Karte("DRIVER00000077"), "C_20230401_120000_erst.DDD",
         "C_20230401_120000_k.DDD"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        ASSERT_FALSE(f.inhalt.isEmpty());
        const QString name = QLatin1String(f.name);
        const QString klar = writeOut(name, f.inhalt, m_dir.path());
        // Archived from the file of the download, under another name.
        m_import_->ImportModus = 1;
        m_import_->AutoImportVerzeichnis = m_autoImport;
        writeOut(QLatin1String(f.erster), f.inhalt);
        ASSERT_TRUE(Lauf({QLatin1String(f.erster)}).endsWith(QStringLiteral("6/0")));

        for (const int modus : {1, 2}) {
            SCOPED_TRACE(modus);
            m_import_->ImportModus = modus;
            m_import_->AutoImportVerzeichnis = modus == 2 ? m_import : m_autoImport;
            const QString verschluesselt = QDir(m_import).filePath(QLatin1Char('_') + name);
            ASSERT_TRUE(EncryptFileAES(verschluesselt, klar));
            const QString folge = Lauf({QLatin1Char('_') + name});
            ASSERT_TRUE(folge.endsWith(QStringLiteral("/6"))) << folge.toStdString();
            // Area 0, code -3: "Archivdatei bereits vorhanden/Datei gelöscht".
            EXPECT_EQ(m_import_->Fehlerbereich, 0);
            EXPECT_EQ(m_import_->Fehlercode, -3);
            EXPECT_FALSE(QFileInfo::exists(verschluesselt)) << folge.toStdString();
            // Nothing of it is offered again, nor kept aside as a failure.
            EXPECT_TRUE(
                QDir(m_import).entryList({QStringLiteral("*") + name}, QDir::Files).isEmpty());
            EXPECT_TRUE(QDir(m_import + QStringLiteral("/Fehler"))
                            .entryList({QStringLiteral("*") + name}, QDir::Files)
                            .isEmpty());
        }
    }
}

// The automatic import killed once a download was archived, before it removed the encrypted file
// and the decrypted copy beside it: the next cycles take both for what they are, archived
// already, remove them, and offer nothing any more.
// The child archives over the connection it inherited: a file database only, whose locks and
// pages the next run takes up from the file (a server connection would be shared mid-protocol).
class SerienimportGetoetet : public Serienimport
{
};

INSTANTIATE_TEST_SUITE_P(SQLite, SerienimportGetoetet, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

TEST_P(SerienimportGetoetet, AnAutomaticImportKilledBeforeRemovingLeavesNothingForTheNextCycles)
{
    const QString name = QStringLiteral("M_kill.ddd");
    const QString klar = writeOut(name, Datei(QStringLiteral("vu-gen1-a.ddd")), m_dir.path());
    const QString verschluesselt = QDir(m_import).filePath(QLatin1Char('_') + name);
    ASSERT_TRUE(EncryptFileAES(verschluesselt, klar));
    m_import_->ImportModus = 2;
    m_import_->AutoImportVerzeichnis = m_import;

    const StoppedChild::Outcome kind =
        StoppedChild::RunUntilStep("download-archived", [&] { Lauf({QLatin1Char('_') + name}); });
    ASSERT_TRUE(kind.Stopped) << "the child did not stop after archiving its file";
    // The child worked on a copy of this process's link to the server: a new link sees what it
    // committed, as the next program start would.
    m_connection.Disconnect();
    ASSERT_TRUE(m_connection.Connect());
    ASSERT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 1);
    ASSERT_TRUE(QFileInfo::exists(verschluesselt)) << "the killed cycle removed nothing";
    // The next cycle comes later: its decrypted copy is of another time than the killed one's.
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT ID, ImportDateiDatum FROM ARCHIVDATEIEN"));
        ASSERT_TRUE(q.Open() && !q.Eof());
        const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        const double frueher = q.FieldByName(QStringLiteral("ImportDateiDatum")).AsDateTime() - 0.5;
        THvbQuery u;
        u.SetConnection(&m_connection);
        u.SetSQL(QStringLiteral("UPDATE ARCHIVDATEIEN SET ImportDateiDatum = :D WHERE ID = :ID"));
        u.ParamByName(QStringLiteral("D")).SetAsDateTime(frueher);
        u.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        ASSERT_TRUE(u.ExecSQL());
    }

    for (int zyklus = 1; zyklus <= 3; ++zyklus) {
        SCOPED_TRACE(zyklus);
        const QStringList angeboten =
            QDir(m_import).entryList({QStringLiteral("*") + name}, QDir::Files, QDir::Name);
        if (zyklus > 1) {
            EXPECT_TRUE(angeboten.isEmpty()) << angeboten.join(' ').toStdString();
            continue;
        }
        ASSERT_FALSE(angeboten.isEmpty());
        Lauf(angeboten);
        for (const QString &f : angeboten)
            EXPECT_FALSE(QFileInfo::exists(QDir(m_import).filePath(f))) << f.toStdString();
    }
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 1);
    EXPECT_TRUE(QDir(m_import + QStringLiteral("/Fehler"))
                    .entryList({QStringLiteral("*") + name}, QDir::Files)
                    .isEmpty());
}

// The reduced reader's vehicle-unit file import window offscreen: a name with blanks moved to
// "_", the container in the local archive, the copy into the server folder, missing and foreign
// files, and a file whose signatures fail.
#include "fo_ImportFEDateiSK.h"

#include "TestSupport.h"
#include "message_answers.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_Signaturpruefung.h"
#include "upAES.h"
#include "window_test_kit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestKit::MessageAnswers;

namespace {

// Files are written into an import folder, read by the window and checked as containers in the
// archive and, after a copy, in the server folder. Schreibe returns the path that Oeffne hands to
// the window; the test then calls the read handler itself. Oeffne may be called again on the same
// window, which the tests use to see that an earlier result does not linger. The window reads into
// m_daten, whose DTCO object decides whether signatures are checked.
class VuFileImportWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir d(m_ordner.path());
        d.mkpath(QStringLiteral("VPN_ARCHIV"));
        d.mkpath(QStringLiteral("SERVER"));
        d.mkpath(QStringLiteral("Import"));
        m_e.ArchivVerzeichnis = d.filePath(QStringLiteral("VPN_ARCHIV"));
        m_e.ServerVerzeichnis = d.filePath(QStringLiteral("SERVER"));
        m_e.ServerKopieren = 1;
        m_benutzer.Benutzer = QStringLiteral("0001");
        // Most tests here are about names, folders and counters, so signatures are left out; the
        // signature test puts in its own object.
        m_daten.DTCO->SetSignaturPruefung(false);
        m_w = std::make_unique<TfoImportFEDateiSK>(&m_daten, nullptr);
        m_w->SetKopierenServerVisible(true);
    }
    void TearDown() override
    {
        // Data not copied yet can lead to a question on closing; Yes lets the window close without
        // a user.
        MessageAnswers ja(mrYes);
        m_w->close();
        // The window is destroyed while m_daten, which it points to, still exists.
        m_w.reset();
    }
    QString Schreibe(const QString &name, const QByteArray &inhalt)
    {
        // Source files lie apart from the archive, so a file found by Archiv() was put there by
        // the window.
        const QString pfad = QDir(m_ordner.filePath(QStringLiteral("Import"))).filePath(name);
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        f.close();
        return pfad;
    }
    void Oeffne(const QString &datei)
    {
        // Settings and user are handed over first, then the file is set, so the given file is the
        // one read.
        m_w->Vorbereiten(m_e, m_benutzer);
        m_w->SetImportdatei(datei);
        m_w->show();
    }
    template <typename T> T *c(const char *name)
    {
        return TestKit::control<T>(m_w.get(), QString::fromLatin1(name));
    }
    QStringList Archiv() const
    {
        return QDir(m_e.ArchivVerzeichnis).entryList(QDir::Files, QDir::Name);
    }

    // Declared before the other members, so the folder is removed only after they have been
    // destroyed.
    QTemporaryDir m_ordner;
    TDTGDaten m_daten;
    TEinstellungen m_e;
    TRecBenutzer m_benutzer;
    std::unique_ptr<TfoImportFEDateiSK> m_w;
};

} // namespace

TEST_F(VuFileImportWindow, ANameWithBlanksIsMovedStoredAndCopied)
{
    const QString datei = Schreibe(QStringLiteral("M mein LKW.DDD"),
                                   TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd")));
    Oeffne(datei);
    EXPECT_EQ(m_w->windowTitle(),
              QStringLiteral("DRO|VANA_VPN Daten Dateiimport Fahrzeugeinheit [02040]"));
    m_w->bbEinlesenClick();
    EXPECT_TRUE(m_w->Fehlertexte().isEmpty()) << m_w->Fehlertexte().join('\n').toStdString();
    // The source file itself is renamed, not copied: the old path is gone, the new one exists and
    // the edit shows the new one.
    const QString neu = QFileInfo(datei).dir().filePath(QStringLiteral("M_mein_LKW.DDD"));
    EXPECT_TRUE(QFileInfo::exists(neu));
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_EQ(c<QLineEdit>("edImportDatei")->text(), neu);
    // The container takes its name from the renamed file, so it has no blanks either.
    EXPECT_EQ(Archiv(), QStringList(QStringLiteral("0001_M_mein_LKW.hvc")));
    // The label groups the 103348 bytes with a dot and ends with a blank, which the comparison has
    // to include.
    EXPECT_EQ(c<QLabel>("paImportdateiGroesse")->text(), QStringLiteral("103.348 "));
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 1);
    ASSERT_TRUE(c<QPushButton>("bbArchivierung")->isEnabled());

    MessageAnswers antworten(mrYes);
    m_w->bbArchivierungClick();
    EXPECT_EQ(antworten.texts().last(), QStringLiteral("Datei ins Server-Verzeichnis kopiert !"));
    EXPECT_EQ(QDir(m_e.ServerVerzeichnis).entryList(QDir::Files),
              QStringList(QStringLiteral("0001_M_MEIN_LKW.HVC")))
        << "the target path is upper-cased";
    // The local file keeps its mixed case and changes only its extension; upper case applies to
    // the server side alone.
    EXPECT_EQ(Archiv(), QStringList(QStringLiteral("0001_M_mein_LKW.AAA")));
    EXPECT_EQ(m_w->Einstellungen().AnzahlKopiert, 1);
    EXPECT_TRUE(m_daten.IsArchiviert());
}

TEST_F(VuFileImportWindow, MissingAndForeignFilesAreNamedAndNothingIsStored)
{
    const struct
    {
        const char *why;
        QString datei;
        // An empty text means that only the number of errors is checked, not the wording.
        QString fehler;
    } cases[] = {
        {"missing", m_ordner.filePath(QStringLiteral("Import/M_fehlt.DDD")),
         QStringLiteral("(009) Die angegebene Datei ist nicht vorhanden")},
        {"half written",
         Schreibe(QStringLiteral("M_halb.DDD"),
                  TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd")).left(700)),
         QString()},
        {"foreign", Schreibe(QStringLiteral("M_fremd.DDD"), QByteArray("kein Download")),
         QString()},
    };
    // All cases run in the same window, so an error count of 1 also shows that the error of the
    // case before was cleared.
    for (const auto &fall : cases) {
        // Adds the case's name to a failure message, since the checks are the same for each case.
        SCOPED_TRACE(fall.why);
        Oeffne(fall.datei);
        m_w->bbEinlesenClick();
        ASSERT_EQ(m_w->Fehlertexte().size(), 1);
        if (!fall.fehler.isEmpty())
            EXPECT_EQ(m_w->Fehlertexte().first(), fall.fehler);
        EXPECT_EQ(m_w->FehlerControl(0)->objectName(), QStringLiteral("edImportDatei"));
        EXPECT_TRUE(Archiv().isEmpty());
        EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 0);
        EXPECT_FALSE(c<QPushButton>("bbArchivierung")->isEnabled());
        EXPECT_FALSE(m_daten.HatDaten());
    }
}

TEST_F(VuFileImportWindow, FailedSignaturesAreStoredAndCountedButNotCopyable)
{
    QByteArray bytes = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    // XOR with 0x55 changes the byte whatever its value was. The file keeps its length and can
    // still be read, but a signature no longer matches.
    bytes[0x1800] = char(bytes[0x1800] ^ 0x55);
    // Replaces the object on which SetUp turned the check off. It has to be in place before the
    // read, which reaches it through m_daten.
    m_daten.DTCO.reset(new TObjDTCO(std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), TestSupport::BinaryPath(QStringLiteral("src/app/main")))));
    Oeffne(Schreibe(QStringLiteral("M_manipuliert.DDD"), bytes));
    m_w->bbEinlesenClick();
    EXPECT_EQ(m_w->Fehlertexte(),
              QStringList(QStringLiteral("Signaturfehler ! Keine Archivierung möglich.")));
    // A signature error does not prevent storing: the container is written and counted, and only
    // the copy stays blocked.
    EXPECT_EQ(Archiv(), QStringList(QStringLiteral("0001_M_manipuliert.hvc")));
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 1);
    EXPECT_FALSE(c<QPushButton>("bbArchivierung")->isEnabled());
}

TEST_F(VuFileImportWindow, AnEncryptedFileIsReadFromItsDecryptedCopy)
{
    // This plain file serves only as the source for the encryption; the window is given the
    // encrypted one.
    const QString klar = Schreibe(QStringLiteral("klar.ddd"),
                                  TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd")));
    const QString alt = m_ordner.filePath(QStringLiteral("Import/_M_alt.DDD"));
    // The target comes first and the source second: klar is read and alt is written.
    ASSERT_TRUE(EncryptFileAES(alt, klar));
    Oeffne(alt);
    m_w->bbEinlesenClick();
    EXPECT_TRUE(m_w->Fehlertexte().isEmpty()) << m_w->Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(c<QLineEdit>("edImportDatei")->text(), alt) << "the edit keeps the encrypted file";
    // The decrypted copy lies beside the encrypted file without the leading underscore, _M_alt.DDD
    // becoming M_alt.DDD, and the container is named after the copy.
    EXPECT_TRUE(QFileInfo::exists(m_ordner.filePath(QStringLiteral("Import/M_alt.DDD"))));
    EXPECT_EQ(Archiv(), QStringList(QStringLiteral("0001_M_alt.hvc")));
    // The number can be read only if the decrypted contents were parsed.
    EXPECT_EQ(m_daten.DTCO->GetVIN().trimmed(), QStringLiteral("LZYTCTE60F1047099"));
}

TEST_F(VuFileImportWindow, AFileCutShortAfterAGoodOneClearsTheHeaderAndSaysSoInGerman)
{
    const QByteArray ganz = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    Oeffne(Schreibe(QStringLiteral("M_ganz.DDD"), ganz));
    m_w->bbEinlesenClick();
    // The good file must really have been read, otherwise the cleared labels below would prove
    // nothing.
    ASSERT_TRUE(m_w->Fehlertexte().isEmpty()) << m_w->Fehlertexte().join('\n').toStdString();
    // The sample's size (tests/data/README.md) and its records: not 0 before the next file.
    ASSERT_EQ(c<QLabel>("paImportdateiGroesse")->text(), QStringLiteral("103.348 "));
    ASSERT_NE(c<QLabel>("paImportdateiAnzahl")->text(), QStringLiteral("0 "));

    // Cut inside the first activity block: the overview reads, the file ends inside a block.
    Oeffne(Schreibe(QStringLiteral("M_kurz.DDD"), ganz.left(ganz.size() / 2)));
    // Half of 103348 bytes is 51674, so the window meets valid data first and the error only
    // later.
    m_w->bbEinlesenClick();
    EXPECT_EQ(m_w->Fehlertexte(),
              QStringList(QStringLiteral("(079) Die Datei ist nicht vom erwarteten Format")));
    // The labels no longer show the good file's values, although it was read in the same window.
    EXPECT_EQ(c<QLabel>("paImportdateiAnzahl")->text(), QStringLiteral("0 "));
    EXPECT_EQ(c<QLabel>("paImportdateiGroesse")->text(), QStringLiteral("0 "));
    EXPECT_TRUE(c<QLabel>("paImportdateiErstelltAm")->text().isEmpty());
    EXPECT_FALSE(c<QPushButton>("bbArchivierung")->isEnabled());
    // Only the first file's container is there; the cut file added none and did not remove the
    // earlier one.
    EXPECT_EQ(Archiv(), QStringList(QStringLiteral("0001_M_ganz.hvc")));
}

// The file read last is offered again by the next window, kept in the reader's own settings file.
TEST_F(VuFileImportWindow, TheImportFileIsKeptInTheReadersOwnSettingsFile)
{
    const QString programm = QDir(m_ordner.path()).filePath(QStringLiteral("DROVANA_VPN"));
    // The upper-cased path is used only as text. Neither window reads the file, so it need not
    // exist under this spelling.
    const QString datei = Schreibe(QStringLiteral("M_KEPT.DDD"), QByteArray("x")).toUpper();
    {
        // The first window lives in a block of its own and is closed and destroyed before the
        // second is made, so the text has to come back from the settings file.
        TfoImportFEDateiSK w(&m_daten, nullptr);
        w.ExecutablePath = programm;
        w.Vorbereiten(m_e, m_benutzer);
        w.show();
        TestKit::control<QLineEdit>(&w, QStringLiteral("edImportDatei"))->setText(datei);
        w.close();
    }
    TfoImportFEDateiSK w(&m_daten, nullptr);
    // The same path as before leads the second window to the same settings file, and it is set
    // before the preparation here too.
    w.ExecutablePath = programm;
    w.Vorbereiten(m_e, m_benutzer);
    w.show();
    EXPECT_EQ(TestKit::control<QLineEdit>(&w, QStringLiteral("edImportDatei"))->text(), datei);
    w.close();
}

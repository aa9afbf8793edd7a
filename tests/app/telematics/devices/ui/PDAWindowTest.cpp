// The PDA takeover window offscreen: an SD card as a temporary folder with encrypted files, the
// decrypted copies archived by the batch import on every engine, and the card that is missing.

#include "ArchivFixture.h"

#include "fo_PDADatenuebernahme.h"
#include "serienimport_windows.h"
#include "upAES.h"
#include "upxmltable.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

using namespace TestEngines;
using namespace ArchivTestdaten;

namespace {

// The takeover window is run against temporary folders that play the card, up to the rows in the
// archive tables. Window() connects it to the batch import and chooses the source, and
// PutEncrypted() supplies card files in encrypted form. One test follows a driver card file from
// the encrypted copy through the import into the database and checks the protocol. The other one
// only runs the plausibility check on sources that offer nothing.
class PDAWindow : public TArchivTest
{
protected:
    std::unique_ptr<TfoPDADatenuebernahme> Window(const QString &card)
    {
        // The taken-over files go to the archive's batch import, as in the program.
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.Mandant = m_mandantObj.get();
        auto w = std::make_unique<TfoPDADatenuebernahme>(
            session, &m_connection,
            [this](TfoAbsBasis &window, const QString &folder, const QString &files) {
                // The callback uses the fixture's connection, so the window must not outlive the
                // fixture.
                RunBatchImportOfFiles(window, &m_connection, folder, files);
            });
        w->SetCardFolder(card);
        w->findChild<QLineEdit *>(QStringLiteral("edZielverzeichnis"))->setText(m_import);
        auto *source = w->findChild<QComboBox *>(QStringLiteral("cbPDAZiel"));
        source->setCurrentIndex(2);
        // Called explicitly after each change of the source, so that the window works with the new
        // choice before the test goes on.
        w->QuelleGeaendert();
        return w;
    }
    /** Writes `content` encrypted as "_" + name into the card's data folder. */
    void PutEncrypted(const QString &data, const QString &name, const QByteArray &content)
    {
        // The plain text stays in the fixture's own folder; only the encrypted file reaches the
        // card, for example C_PDA.DDD as _C_PDA.DDD. A failed ASSERT leaves just this helper.
        const QString plain = writeOut(name, content, m_dir.path());
        ASSERT_TRUE(EncryptFileAES(data + QStringLiteral("/_") + name, plain));
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, PDAWindow, AllEngines, PrintEngine);

} // namespace

TEST_P(PDAWindow, DecryptedCopiesAreArchived)
{
    QTemporaryDir sd;
    const QString hvpda = sd.filePath(QStringLiteral("hvpda"));
    const QString data = hvpda + QStringLiteral("/dat");
    ASSERT_TRUE(QDir().mkpath(data));
    writeOut(QStringLiteral("hvpda.exe"), "MZ", hvpda);
    // Neither encrypted nor XML, so this file can serve only by being there.
    writeOut(QStringLiteral("_F3000.xml"), "marker", data);
    PutEncrypted(data, QStringLiteral("C_PDA.DDD"), Kartendatei());
    {
        // The index table is written in plain form first. The block ends the table object before
        // the saved file is encrypted onto the card.
        THXMLTableClass t;
        t.SetTableName(QStringLiteral("F3500"));
        ASSERT_TRUE(t.Open(m_dir.filePath(QStringLiteral("F3500.xml"))));
        t.FieldDefs().AddField(QStringLiteral("CARDDDDFILENAME"), TXMLFieldType::STRING);
        t.FieldDefs().AddField(QStringLiteral("DTCODDDFILENAME"), TXMLFieldType::STRING);
        // The entry holds the path as the device sees it, with backslashes and without the leading
        // underscore. The takeover must find data/_C_PDA.DDD from it.
        t.Records()
            .Append()
            ->FieldByName(QStringLiteral("CARDDDDFILENAME"))
            ->SetAsString(QStringLiteral("\\Storage Card\\hvpda\\dat\\C_PDA.DDD"));
        ASSERT_TRUE(t.Save());
    }
    ASSERT_TRUE(EncryptFileAES(data + QStringLiteral("/_F3500.xml"),
                               m_dir.filePath(QStringLiteral("F3500.xml"))));

    // Only question 185 gets a Yes. Everything else is declined, and the encrypted file is still
    // on the card at the end.
    TestKit::MessageAnswers answers([](const QString &text, int, const TMsgDlgButtons &) {
        return text.startsWith(QStringLiteral("(185)")) ? int(mrYes) : int(mrNo);
    });
    const auto w = Window(hvpda);
    // Set up before the takeover starts, because DatenHolen() returns only when the modal windows
    // opened on its way are closed.
    TestKit::ModalCloser closer(w.get());
    w->DatenHolen();
    EXPECT_TRUE(w->Protokoll().contains(QStringLiteral("Verarbeitung beendet")))
        << w->Protokoll().toStdString();
    // One file gives exactly one archive entry and one card row.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 1)
        << Zeilen().toStdString();
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN")), 1);
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/_C_PDA.DDD"))); // not deleted
    // Each protocol line starts with the day and time of its writing, seconds included.
    const QRegularExpression stempel(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4}) "
                                                    "([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d "));
    const QString heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Empty parts are skipped, since a line break at the end would otherwise yield a line without
    // a stamp.
    for (const QString &zeile : w->Protokoll().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = stempel.match(zeile);
        ASSERT_TRUE(m.hasMatch()) << zeile.toStdString();
        EXPECT_EQ(zeile.left(10), heute) << zeile.toStdString();
    }
}

TEST_P(PDAWindow, ACardReaderWithoutCardIsReported)
{
    QTemporaryDir empty;
    TestKit::MessageAnswers answers(mrOk);
    const auto w = Window(empty.path());
    // The folder exists but is empty, which is reported as 186 for the source that Window() chose.
    EXPECT_FALSE(w->CheckPlausibilitaet());
    EXPECT_TRUE(w->Fehlertexte().join(QLatin1Char('|')).contains(QStringLiteral("(186)")))
        << w->Fehlertexte().join(QLatin1Char('|')).toStdString();
    auto *source = w->findChild<QComboBox *>(QStringLiteral("cbPDAZiel"));
    // Another source fails the same check with a message of its own, 163. Searching the joined
    // texts lets further messages stand beside it.
    source->setCurrentIndex(1);
    w->QuelleGeaendert();
    EXPECT_FALSE(w->CheckPlausibilitaet());
    EXPECT_TRUE(w->Fehlertexte().join(QLatin1Char('|')).contains(QStringLiteral("(163)")));
}

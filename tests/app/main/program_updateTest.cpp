/*
 * Checks the installing half of an update: copyNewProgram may replace the installed files only if
 * every file it finds has a valid signature. The tests sign small byte strings with throwaway key
 * pairs, lay out a source and a target folder, and compare the target afterwards.
 * ProgrammPublicKey decides which key is used, the built-in one or one from the settings, and
 * SignaturGueltig is the check beneath it. The key test changes the global settings file name and
 * puts it back at its end.
 */
#include "program_update.h"

#include "TestReleaseKey.h"
#include "settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE leaves this helper only, not the calling test; the failure is still recorded. The
// file is flushed and closed when f goes out of scope.
void writeOut(const QString &datei, const QByteArray &daten)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// A file that cannot be opened reads as empty, which matches none of the contents compared below.
QByteArray readNext(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(copyNewProgram, CopiesOnlyFilesWhoseSignatureVerifies)
{
    Schluessel maker;
    Schluessel fremd;
    // The literal is split because \"\\x7fELF\" would take the E as a further hex digit. The
    // length 16 is 12 characters of text, the byte 0x7F and \"ELF\".
    const QByteArray neu("new program \x7f"
                         "ELF",
                         16);
    const QByteArray neuHilfe("release notes");
    // A null signature means that no .sig file is written. The fifth row is the important one: the
    // program itself verifies, but the further file does not, so nothing at all may be copied.
    const struct
    {
        const char *why;
        QByteArray programmSig;
        bool mitHilfe;
        QByteArray hilfeSig;
        TUpdateErgebnis ergebnis;
    } cases[] = {
        {"no signature file", QByteArray(), false, QByteArray(), UpdateNichtSigniert},
        {"signed by another key", fremd.Signiere(neu), false, QByteArray(), UpdateNichtSigniert},
        {"signature of other content", maker.Signiere(neu + "x"), false, QByteArray(),
         UpdateNichtSigniert},
        {"cut signature", maker.Signiere(neu).left(63), false, QByteArray(), UpdateNichtSigniert},
        {"signed program, unsigned further file", maker.Signiere(neu), true, QByteArray(),
         UpdateNichtSigniert},
        {"signed program and further file", maker.Signiere(neu), true, maker.Signiere(neuHilfe),
         UpdateKopiert},
        {"signed program alone", maker.Signiere(neu), false, QByteArray(), UpdateKopiert},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Fresh folders for each row, so no signature or copied file carries over.
        QTemporaryDir quelle, ziel;
        const QString programm = quelle.filePath(QStringLiteral("drovana"));
        writeOut(programm, neu);
        if (!c.programmSig.isNull())
            writeOut(programm + QStringLiteral(".sig"), c.programmSig);
        if (c.mitHilfe) {
            writeOut(quelle.filePath(QStringLiteral("drovana.rtf")), neuHilfe);
            if (!c.hilfeSig.isNull())
                writeOut(quelle.filePath(QStringLiteral("drovana.rtf.sig")), c.hilfeSig);
        }
        const QString laufend = ziel.filePath(QStringLiteral("drovana"));
        writeOut(laufend, "old program");
        // The installed program is executable while the new file in the source folder is written
        // without that bit. The check after copying shows that the result can still be started.
        QFile::setPermissions(laufend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeOut(ziel.filePath(QStringLiteral("drovana.rtf")), "old notes");

        // The list also names files that are not in the source folder. The two rows that expect
        // UpdateKopiert show that absent further files do not stop the update.
        const TUpdateErgebnis e =
            copyNewProgram(programm, laufend,
                           {QStringLiteral("drovana.rtf"), QStringLiteral("missing.so"),
                            QStringLiteral("../escape")},
                           maker.Public());
        EXPECT_EQ(e, c.ergebnis);
        if (c.ergebnis == UpdateKopiert) {
            EXPECT_EQ(readNext(laufend), neu);
            EXPECT_TRUE(QFile::permissions(laufend) & QFile::ExeOwner);
            // With no new notes in the source folder, the installed ones have to stay as they are.
            EXPECT_EQ(readNext(ziel.filePath(QStringLiteral("drovana.rtf"))),
                      c.mitHilfe ? neuHilfe : QByteArray("old notes"));
        } else {
            // Nothing is copied when any file fails: the installed program stays whole.
            EXPECT_EQ(readNext(laufend), QByteArray("old program"));
            EXPECT_EQ(readNext(ziel.filePath(QStringLiteral("drovana.rtf"))),
                      QByteArray("old notes"));
        }
    }
}

TEST(ProgrammPublicKey, SettingReplacesTheBuiltInKey)
{
    QTemporaryDir dir;
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    // The built-in key is kept as Base64 text and has to decode to 32 bytes, the length
    // ProgrammPublicKey accepts.
    const QByteArray eingebaut = QByteArray::fromBase64(EingebauterProgrammSchluessel().toLatin1());
    EXPECT_EQ(eingebaut.size(), 32);
    EXPECT_EQ(ProgrammPublicKey(), eingebaut);
    Schluessel eigen;
    // The setting holds the key as Base64. ProgrammPublicKey reads it on each call, so the new
    // value counts without a restart.
    WriteIniString(QStringLiteral("System"), QStringLiteral("ProgrammSchluessel"),
                   QString::fromLatin1(eigen.Public().toBase64()));
    EXPECT_EQ(ProgrammPublicKey(), eigen.Public());
    // A key of the wrong length is no key: the built-in one stays.
    WriteIniString(QStringLiteral("System"), QStringLiteral("ProgrammSchluessel"),
                   QStringLiteral("c2hvcnQ="));
    // Falling back also replaces the custom key accepted a moment ago, so a damaged setting does
    // not leave an earlier key in force.
    EXPECT_EQ(ProgrammPublicKey(), eingebaut);
    SetIniFileName(QString());
}

TEST(SignaturGueltig, RejectsMalformedKeysAndSignatures)
{
    Schluessel maker;
    const QByteArray daten("data");
    const QByteArray sig = maker.Signiere(daten);
    // The correct combination has to pass first; without that, the rejections below would prove
    // nothing.
    EXPECT_TRUE(SignaturGueltig(daten, sig, maker.Public()));
    EXPECT_FALSE(SignaturGueltig(daten, sig, QByteArray()));
    EXPECT_FALSE(SignaturGueltig(daten, sig, QByteArray(32, '\0')));
    EXPECT_FALSE(SignaturGueltig(daten, QByteArray(64, '\0'), maker.Public()));
    // One byte too many is enough to fail: the signature is not cut to its expected length.
    EXPECT_FALSE(SignaturGueltig(daten, sig + 'x', maker.Public()));
}

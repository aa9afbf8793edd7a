/*
 * Replaces the running program file and its companion files with newer ones from the database
 * folder, provided each carries a valid Ed25519 signature. The candidate is checked once before
 * the user is asked, and again from the bytes that are then written. All files are read and
 * verified into memory before the first one is written, so a bad signature leaves the targets
 * untouched. The public key comes from the settings or, failing that, from the constant built in
 * here.
 */
#include "program_update.h"

#include "DebugOutput.h"
#include "app_config.h"
#include "settings_file.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nettle/eddsa.h>

namespace {

// The maker's release key; its private half never leaves the release machine.
const char BuiltInKey[] = "GEPGXc5Rsh1Jj/tszxuNDU1Fl8jweIvJu502AEHHGSc=";

// A program file larger than this is not read into memory for the check.
constexpr qint64 MaxProgramSize = qint64(512) * 1024 * 1024;

// An empty result stands for a file that cannot be opened, one above the size limit and one that
// really is empty. Callers treat all three as not verified.
QByteArray readFile(const QString &datei)
{
    QFile file(datei);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxProgramSize)
        return QByteArray();
    return file.readAll();
}

// QSaveFile writes to a temporary file and puts it in place of the target only at commit, so
// returning early leaves the old target as it was.
bool writeOut(const QString &ziel, const QByteArray &daten, QFileDevice::Permissions rechte)
{
    QSaveFile out(ziel);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(daten) != daten.size())
        return false;
    if (!out.commit())
        return false;
    QFile::setPermissions(ziel, rechte);
    return true;
}

} // namespace

QString EingebauterProgrammSchluessel()
{
    return QString::fromLatin1(BuiltInKey);
}

QByteArray ProgrammPublicKey()
{
    const QString text =
        ReadIniString(QStringLiteral("System"), QStringLiteral("ProgrammSchluessel"), QString());
    // The decoder skips characters that are not base64, so the length decides whether the setting
    // is usable. A key that does not come to 32 bytes falls back to the built-in one.
    const QByteArray key = QByteArray::fromBase64(text.toLatin1());
    if (!text.isEmpty() && key.size() == ED25519_KEY_SIZE)
        return key;
    return QByteArray::fromBase64(QByteArray(BuiltInKey));
}

bool SignaturGueltig(const QByteArray &daten, const QByteArray &signatur,
                     const QByteArray &publicKey)
{
    // The verify function takes plain pointers with no length for key and signature, so a shorter
    // array would be read past its end. A missing signature file arrives here as an empty array
    // and fails this test.
    if (publicKey.size() != ED25519_KEY_SIZE || signatur.size() != ED25519_SIGNATURE_SIZE)
        return false;
    // Ed25519 with SHA-512 (RFC 8032); a key that is no point of the curve verifies nothing.
    return ed25519_sha512_verify(reinterpret_cast<const std::uint8_t *>(publicKey.constData()),
                                 std::size_t(daten.size()),
                                 reinterpret_cast<const std::uint8_t *>(daten.constData()),
                                 reinterpret_cast<const std::uint8_t *>(signatur.constData())) == 1;
}

bool DateiSigniert(const QString &datei, const QByteArray &publicKey)
{
    const QByteArray daten = readFile(datei);
    if (daten.isEmpty())
        return false;
    return SignaturGueltig(daten, readFile(datei + QStringLiteral(".sig")), publicKey);
}

// Works in two passes: the first reads and verifies the candidate and its companions, the second
// writes them. On failure fehler receives the source path for a bad signature, or the target path
// for a failed write.
TUpdateErgebnis copyNewProgram(const QString &kandidat, const QString &ziel,
                               const QStringList &weitereDateien, const QByteArray &publicKey,
                               QString *fehler)
{
    // Every file is read once and checked from memory, so the file copied is the file checked.
    struct TKopie
    {
        QString Ziel;
        QByteArray Daten;
    };
    // Holds the full content of each accepted file until the writing pass, so memory use grows
    // with the sum of the file sizes.
    QList<TKopie> kopien;
    const auto pruefe = [&](const QString &quelle, const QString &nach) {
        const QByteArray daten = readFile(quelle);
        if (daten.isEmpty() ||
            !SignaturGueltig(daten, readFile(quelle + QStringLiteral(".sig")), publicKey)) {
            WriteDebug(QStringLiteral("Program update refused, no valid signature: ") + quelle,
                       DebugError);
            if (fehler)
                *fehler = quelle;
            return false;
        }
        kopien.append({nach, daten});
        return true;
    };
    if (!pruefe(kandidat, ziel))
        return UpdateNichtSigniert;
    const QDir quellOrdner = QFileInfo(kandidat).absoluteDir();
    const QDir zielOrdner = QFileInfo(ziel).absoluteDir();
    for (const QString &name : weitereDateien) {
        // A list entry such as " lib/a.dll" is reduced to "a.dll" and looked up directly beside
        // the candidate.
        const QString datei = QFileInfo(name.trimmed()).fileName(); // never leaves the folders
        // An entry like ".." names a folder and not a file, so it is skipped here just as a
        // missing file is.
        if (datei.isEmpty() || !QFileInfo(quellOrdner.filePath(datei)).isFile())
            continue;
        if (!pruefe(quellOrdner.filePath(datei), zielOrdner.filePath(datei)))
            return UpdateNichtSigniert;
    }
    for (const TKopie &k : kopien) {
        // An existing target keeps its own permissions; a new file becomes readable and executable
        // for everybody and writable only for its owner.
        const QFileDevice::Permissions rechte =
            QFileInfo::exists(k.Ziel)
                ? QFile::permissions(k.Ziel)
                : (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                   QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                   QFileDevice::ExeOther);
        if (!writeOut(k.Ziel, k.Daten, rechte)) {
            if (fehler)
                *fehler = k.Ziel;
            return UpdateFehler;
        }
    }
    return UpdateKopiert;
}

// The signature is checked before the question, so the user is not asked about a program that
// would be refused. The same key is then handed to copyNewProgram, which reads the files afresh
// because they may have changed while the question was open.
TUpdateErgebnis UpdateProgramFromDBDir(const QString &version, const QString &meldung,
                                       const QString &dateiliste,
                                       const std::function<bool(const QString &)> &frage,
                                       QString *fehler)
{
    const QString kandidat = NewerProgramInDBDir(version, true);
    if (kandidat.isEmpty())
        return UpdateKeins;
    const QByteArray key = ProgrammPublicKey();
    if (!DateiSigniert(kandidat, key)) {
        WriteDebug(QStringLiteral("Newer program without a valid signature ignored: ") + kandidat,
                   DebugError);
        if (fehler)
            *fehler = kandidat;
        return UpdateNichtSigniert;
    }
    // Without a question function the copy goes ahead directly. A refusal gives the same result as
    // finding no newer program.
    if (frage &&
        !frage(QString(meldung).replace(QStringLiteral("%s"), QFileInfo(kandidat).absolutePath())))
        return UpdateKeins;
    // Empty list parts are dropped, so "a.dll;;b.dll" gives two names.
    return copyNewProgram(kandidat, QCoreApplication::applicationFilePath(),
                          dateiliste.split(QLatin1Char(';'), Qt::SkipEmptyParts), key, fehler);
}

/*
 * Sorts the files of a source folder by kind and moves them to the target folder, tachograph files
 * packed in containers and other known files as plain copies. Both paths first create the result
 * in the target folder, then give it its final name, and only then delete the source file. A
 * failure on the way therefore leaves the source file in place and is recorded in the shared
 * result, and the run goes on with the next file.
 */
#include "nachbearbeitung.h"

#include "transfiles.h"
#include "transtexts.h"

#include "tu_hlib.h"
#include "upContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr std::uint16_t BlockSize = 1024;
// The number tag has two digits, so the search for a free name ends here.
constexpr int HighestNumber = 99;

// Tenant 7 and "a.ddd" give "0007_a.ddd". The name is inserted last, so a "%1" inside it is not
// taken for a placeholder.
QString Prefixed(int mandant, const QString &name)
{
    return QStringLiteral("%1_%2").arg(mandant, 4, 10, QLatin1Char('0')).arg(name);
}

// Hints pile up, while the code is overwritten, so the result holds the code of the latest
// failure.
void Hint(TNachbearbeitung &result, qint32 code, const QStringList &args)
{
    result.Fehler = code;
    result.Hinweise << FillPlaceholders(SchrittText(Transferschritt::T93, code), args);
}

/** The container of a file in a folder: its name with ".hvc", a leading "_" dropped. */
QString ContainerName(const QString &folder, const QString &name)
{
    QString bare = name.startsWith(u'_') ? name.mid(1) : name;
    // Only the last suffix is replaced: "_a.b.ddd" gives "a.b.hvc".
    return QDir(folder).filePath(QFileInfo(bare).completeBaseName() + QStringLiteral(".hvc"));
}

/** Packs the file into the container of that name, as a further member when it exists. */
bool Pack(const QString &containerBase, const QString &file, QString *container)
{
    // The type comes from the file itself, before any member name is changed. The container path
    // is written for the caller only on success.
    const auto type = static_cast<TContainerFileType>(DateiTyp(file));
    const QString name =
        ContainerName(QFileInfo(containerBase).absolutePath(), QFileInfo(containerBase).fileName());
    if (QFileInfo::exists(name)) {
        // Container and source are local to this block and thus closed on return; on Windows the
        // caller could not delete the source file while it is open.
        thContainer existing(name, thContainer::TOpenMode::Open);
        QFile source(file);
        if (!existing.IsOpen() || !source.open(QIODevice::ReadOnly))
            return false;
        QString member = QFileInfo(file).fileName();
        if (member.startsWith(u'_'))
            member = member.mid(1);
        // A member of that name is kept: the new file joins under the next numbered name.
        const QString plain = member;
        for (int n = 2; existing.IndexOf(member) >= 0; ++n) {
            if (n > HighestNumber)
                return false;
            // Each try starts from the plain name, so tags do not stack: "a.ddd", "a(02).ddd",
            // "a(03).ddd".
            member = NummerierterName(plain, n);
        }
        if (existing.AddFromStream(member, &source, -1, type) < 0)
            return false;
        *container = name;
        return true;
    }
    QString target = containerBase;
    if (!AddFileToContainer(target, file, type, false))
        return false;
    *container = target;
    return true;
}

/**
 * Moves a file to the target name; a target with the same content makes the file superfluous
 * (it is deleted), one with other content gives the next free numbered name.
 */
bool MoveBeside(const QString &file, const QString &target)
{
    // Needed when the container already bears its final name, as after joining an existing one.
    // Without this test the file would be compared with itself, found equal and deleted.
    if (QFileInfo(file).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return true;
    if (!QFileInfo::exists(target))
        return QFile::rename(file, target);
    if (DateienGleich(file, target, BlockSize))
        return QFile::remove(file);
    const QString folder = QFileInfo(target).absolutePath();
    const QString name = QFileInfo(target).fileName();
    // The first numbered name that is free or has the same content ends the search. If "x.hvc" and
    // "x(02).hvc" differ from the file and "x(03).hvc" is free, the file becomes "x(03).hvc".
    for (int n = 2; n <= HighestNumber; ++n) {
        const QString numbered = QDir(folder).filePath(NummerierterName(name, n));
        if (!QFileInfo::exists(numbered))
            return QFile::rename(file, numbered);
        if (DateienGleich(file, numbered, BlockSize))
            return QFile::remove(file);
    }
    // All numbers up to 99 are taken by other content; the file stays where it is.
    return false;
}

/**
 * The copy made in the target folder takes the target's name and the fetched file goes; a
 * failure leaves its hint.
 */
void Uebernimm(const QString &copy, const QString &target, const QString &file,
               TNachbearbeitung &result)
{
    // The source file may go only after its copy has its final name. If that fails, both the copy
    // and the source file remain.
    if (!MoveBeside(copy, target)) {
        Hint(result, TransferFehler::Umbenennen, {copy, target});
        return;
    }
    if (!QFile::remove(file))
        Hint(result, TransferFehler::LoeschenLokal, {file});
}

/** A name without the tenant's prefix that an earlier recall may have left on it. */
QString OhnePraefix(int mandant, const QString &name)
{
    // For tenant 7, "0007_x" becomes "x". The prefix of another tenant is part of the name and
    // stays.
    const QString prefix = Prefixed(mandant, QString());
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

void TachoDatei(const QDir &source, const QString &targetDir, int mandant, const QString &name,
                TNachbearbeitung &result)
{
    // Removing the prefix before adding it keeps a file left over from an earlier run from getting
    // it twice.
    const QString prefixed = Prefixed(mandant, OhnePraefix(mandant, name));
    QString current = name;
    if (name != prefixed) {
        // A failed rename does not stop the file: it is packed under its old name, and the
        // container still gets the prefixed name through the target below.
        if (QFile::rename(source.filePath(name), source.filePath(prefixed)))
            current = prefixed;
        else
            result.Fehler = TransferFehler::Umbenennen;
    }
    const QString file = source.filePath(current);
    const QString target = ContainerName(targetDir, prefixed);
    QString container;
    if (!Pack(QDir(targetDir).filePath(current), file, &container)) {
        Hint(result, TransferFehler::Kopieren, {file, target});
        return;
    }
    Uebernimm(container, target, file, result);
}

void AndereDatei(const QDir &source, const QString &targetDir, const QString &name,
                 TNachbearbeitung &result)
{
    const QString file = source.filePath(name);
    const QString target = QDir(targetDir).filePath(name);
    // The copy is written under a temporary name in the same folder, so an unfinished file never
    // appears under the target name. All files share this name, so they must be handled one after
    // another.
    const QString temp = QDir(targetDir).filePath(QStringLiteral("OTHER.TMP"));
    if (!CopyFileBuffered(file, temp, BlockSize, false)) {
        Hint(result, TransferFehler::Kopieren, {file, target});
        return;
    }
    Uebernimm(temp, target, file, result);
}

} // namespace

QString NummerierterName(const QString &fileName, int number)
{
    const QString tag = QStringLiteral("(%1)").arg(number, 2, 10, QLatin1Char('0'));
    // The first dot counts, so "a.b.c" with 2 gives "a(02).b.c".
    const qsizetype dot = fileName.indexOf(u'.');
    if (dot < 0)
        return fileName + tag;
    return fileName.left(dot) + tag + fileName.mid(dot);
}

void Nachbearbeitung(const QString &sourceDir, const QString &targetDir, int mandant,
                     TNachbearbeitung &result)
{
    const QDir source(sourceDir);
    QStringList tacho, andere;
    // The names are collected before any file is touched, because the later steps rename and
    // delete files in this folder.
    for (const QString &name :
         source.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // The kind is judged without the prefix, so files already renamed by an earlier run are
        // still recognized. Unknown kinds are left untouched and give no hint.
        switch (ArchivDateiArt(OhnePraefix(mandant, name))) {
        case TransferDateiArt::Karte:
        case TransferDateiArt::Fahrzeug:
        case TransferDateiArt::Sonstige:
            tacho << name;
            break;
        case TransferDateiArt::KeinTacho:
            andere << name;
            break;
        case TransferDateiArt::Unbekannt:
            break;
        }
    }
    for (const QString &name : tacho)
        TachoDatei(source, targetDir, mandant, name, result);
    for (const QString &name : andere)
        AndereDatei(source, targetDir, name, result);
}

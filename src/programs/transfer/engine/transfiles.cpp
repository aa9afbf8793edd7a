/*
 * Decides by file name alone how a remote file is treated: whether it is fetched, what it is
 * called locally and which container type it gets, and picks the firmware file with its version.
 * The fetch decision looks the name up in one mask table through a small wildcard matcher, which
 * also serves the firmware search. The functions keep no state between calls and need no order.
 */
#include "transfiles.h"

#include "DebugOutput.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDir>

#include <iterator>

namespace {

struct TTransArchiveFile
{
    // Must be upper case: the lookup raises the file name to upper case but takes the mask as it
    // stands.
    const char *Mask;
    TransferDateiArt Art;
};

constexpr TTransArchiveFile ArchivDateien[] = {
    {"C*.DDD", TransferDateiArt::Karte},    {"M*.DDD", TransferDateiArt::Fahrzeug},
    {"S*.DDD", TransferDateiArt::Sonstige}, {"*.C1B", TransferDateiArt::Karte},
    {"*.V1B", TransferDateiArt::Fahrzeug},  {"*.A1B", TransferDateiArt::Sonstige},
    {"C*.TGD", TransferDateiArt::Karte},    {"V*.TGD", TransferDateiArt::Fahrzeug},
    {"S*.TGD", TransferDateiArt::Sonstige}, {"RFID*.CSV", TransferDateiArt::KeinTacho},
};
static_assert(std::size(ArchivDateien) == 10);

// The question marks do double duty: they match any character and mark the positions from which
// the version digits are read.
constexpr char FirmwareMaske[] = "VDODT_?????_NUTAPP.BIN";

// Compares case-sensitively, so callers raise the case first. With "C*.DDD" and "C_1.X.DDD" the
// first "." matches, "X" fails against "D", and the star takes in more characters until the last
// ".DDD" fits.
bool Match(QStringView name, QStringView mask)
{
    // Iterative with one back-track point for the last "*": linear in practice.
    qsizetype n = 0, m = 0, star = -1, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            star = m++;
            resume = n;
        } else if (star >= 0) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up here; stars left in the mask may stand for nothing, any other rest is a
    // mismatch.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

} // namespace

bool PasstZuMaske(const QString &name, const QString &mask)
{
    return Match(name.toUpper(), mask.toUpper());
}

TransferDateiArt ArchivDateiArt(const QString &name)
{
    const QString upper = name.toUpper();
    for (const TTransArchiveFile &entry : ArchivDateien) {
        if (Match(upper, QString::fromLatin1(entry.Mask)))
            return entry.Art;
    }
    return TransferDateiArt::Unbekannt;
}

bool WirdGeholt(const QString &name, bool fetchOther)
{
    const TransferDateiArt art = ArchivDateiArt(name);
    // An RFID*.CSV file is fetched whatever the flag says, since the flag holds back Sonstige
    // alone.
    return art != TransferDateiArt::Unbekannt && (fetchOther || art != TransferDateiArt::Sonstige);
}

bool IstBasisname(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

QString Utf8NachAnsi(const QString &name)
{
    // The services pass names through byte for byte: a name in UTF-8 arrives as its bytes.
    const TDebugSender sender = TDebugSender::Named(QStringLiteral("TTransMain"));
    const QString context = QStringLiteral("Utf8NachAnsi");
    WriteDebug(name, DebugEnter, sender, context);
    const QByteArray bytes = name.toLatin1();
    // toLatin1 cannot hold characters above U+00FF, so the round trip shows whether the name
    // really was bytes. The bytes C3 BC, arriving as two characters, become "ü"; a name already
    // holding such higher characters stays as it is.
    if (QString::fromLatin1(bytes) == name && IstGueltigesUtf8(bytes)) {
        const QString converted = QString::fromUtf8(bytes);
        WriteDebug(QStringLiteral("UTF8-String converted to \"") + converted + u'"', DebugLeave,
                   sender, context);
        return converted;
    }
    WriteDebug(QStringLiteral("Invalid UTF8-String found."), DebugLeave, sender, context);
    return name;
}

QString LokalerDateiname(const QString &remoteName, const QString &terminal)
{
    const QString name = Utf8NachAnsi(remoteName);
    if (!IstBasisname(name))
        return {};
    // The last dot counts: "a.b.DDD" for terminal T1 becomes "a.b.T1.DDD".
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return name + u'.' + terminal + QStringLiteral(".DDD");
    return name.left(dot) + u'.' + terminal + name.mid(dot);
}

// These numbers are not those of TransferDateiArt, where a card is 0. "0012_C_123.DDD" loses its
// prefix "0012_" and gives 1.
int DateiTyp(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    bool number = false;
    // toInt also returns 0 on failure, so the flag has to confirm that the four characters were a
    // number.
    if (name.size() >= 5 && name.left(4).toInt(&number) >= 0 && number && name[4] == u'_')
        name = name.mid(5);
    if (name.size() < 2 || name[1] != u'_')
        return 0;
    switch (name[0].toUpper().unicode()) {
    case u'C':
        return 1;
    case u'M':
        return 2;
    case u'S':
        return 3;
    default:
        return 0;
    }
}

TFirmwareDatei SucheFirmwareDatei(const QString &folder)
{
    QStringList names;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (PasstZuMaske(name, QString::fromLatin1(FirmwareMaske)))
            names << name;
    }
    TFirmwareDatei found;
    if (names.isEmpty())
        return found;
    // The names differ just in case and in the five wildcard places, so with zero-padded digits
    // the text order is the version order and the last name is the newest.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    const QString last = names.last();
    found.Path = dir.filePath(last);
    QString digits;
    const QLatin1String mask(FirmwareMaske);
    // Mask and name run in step because the mask has no star: "VDODT_00302_NUTAPP.BIN" yields
    // "00302", hence version 302. Without a digit the version stays -1 although the path is set.
    for (qsizetype k = 0; k < mask.size() && k < last.size(); ++k) {
        if (mask[k] == u'?' && last[k].isDigit())
            digits += last[k];
    }
    found.Version = digits.isEmpty() ? -1 : digits.toInt();
    return found;
}

QString FirmwareVerzeichnis()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ETC/VDODTUPD"));
}

QString VersionText(int version)
{
    if (version < 0)
        return QStringLiteral("-");
    // The remainder is padded to two digits, otherwise 302 would read "3.2".
    return QStringLiteral("%1.%2").arg(version / 100).arg(version % 100, 2, 10, QLatin1Char('0'));
}

/*
 * Lists the text files of an import folder, reads one of them line by line and renames it once it
 * has been imported. ReadExchangeFile decodes each line, insists on a "000" line before any other
 * content, then asks DispatchType whether the variant knows the line's first three characters and
 * passes matching lines to the caller's handle. The functions share no state, so the variant is
 * passed to each one that depends on it.
 */
#include "exchange_file.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

QStringList ImportDateien(const QString &verzeichnis)
{
    const QDir dir(verzeichnis);
    QStringList out;
    const QFileInfoList files = dir.entryInfoList(
        {QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo &f : files)
        if (f.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
            out << f.absoluteFilePath();
    return out;
}

QString DispatchType(const QString &line, int variante)
{
    static const char *const always[] = {"005", "010", "011", "012", "020", "110", "111"};
    static const char *const movement[] = {"120", "125", "126", "130", "140",
                                           "141", "145", "146", "150"};
    const QString head = line.left(3);
    for (const char *t : always)
        if (head == QLatin1String(t))
            return head;
    // In variant 0 a "120" line falls through to the empty result, so the reader passes over it
    // without an error.
    if (variante == 1 || variante == 2)
        for (const char *t : movement)
            if (head == QLatin1String(t))
                return head;
    return QString();
}

ExchangeFileOutcome
ReadExchangeFile(const QString &pfad, int variante, const std::function<bool()> &cancelled,
                 const std::function<void(const QString &, const QString &)> &handle,
                 QString *fehler)
{
    QFile file(pfad);
    if (!file.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = file.errorString();
        return ExchangeFileOutcome::Unreadable;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QStringDecoder cp1252("windows-1252");
    bool valid = false;
    while (!file.atEnd()) {
        if (cancelled && cancelled())
            return ExchangeFileOutcome::Cancelled;
        const QByteArray raw = file.readLine();
        QString line = utf8.decode(raw);
        // The encoding is chosen line by line. Without resetState the error would stick, and each
        // later line would be taken for Windows-1252 as well.
        if (utf8.hasError()) {
            utf8.resetState();
            line = cp1252.isValid() ? cp1252.decode(raw) : QString::fromLatin1(raw);
        }
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("000"))) {
            valid = true;
            continue;
        }
        if (!valid)
            return ExchangeFileOutcome::NoHeader;
        // Only the line ending goes; blanks at the end of the last field reach the handler
        // unchanged.
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        const QString satzart = DispatchType(line, variante);
        if (!satzart.isEmpty())
            handle(satzart, line);
    }
    // A file that is empty or holds nothing but blank lines also ends as NoHeader.
    return valid ? ExchangeFileOutcome::Valid : ExchangeFileOutcome::NoHeader;
}

QString GetProtokollDateiname(TDateTime jetzt)
{
    return QStringLiteral("DROVANA_IMP_%1.LOG").arg(DateTimeToStampStr(jetzt));
}

QString BenenneImportierteDateiUm(const QString &pfad, int variante, TDateTime jetzt)
{
    // completeBaseName drops just the last suffix: "a.b.txt" becomes "a.b.AAA" in variants 0 and
    // 1.
    const QFileInfo info(pfad);
    const QString basis = info.dir().filePath(info.completeBaseName());
    const QString ziel = variante == 2
                             ? basis + u'_' + DateTimeToStampStr(jetzt) + QStringLiteral(".AAA")
                             : basis + QStringLiteral(".AAA");
    return MoveFileNoReplace(pfad, ziel) == 0 ? ziel : QString();
}

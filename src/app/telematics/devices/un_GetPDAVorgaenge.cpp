#include "un_GetPDAVorgaenge.h"

#include "upAES.h"
#include "upxmltable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

const QString TableFile = QStringLiteral("F3500.xml");
const QString Marker = QStringLiteral("_F3000.xml");

QString WithSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString PDADataFileName(const QString &listed)
{
    const QString path = QString(listed).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    QString name = path.mid(cut + 1);
    if (name.startsWith(QLatin1Char('_')))
        name.remove(0, 1); // the plain name; the encrypted one is found from it
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    if (cut >= 0) {
        const QString folder = path.left(cut);
        if (!folder.endsWith(QLatin1String("hvpda/dat"), Qt::CaseInsensitive))
            return {};
    }
    return name;
}

QString FindSDCardReader()
{
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(), [](const QStorageInfo &a, const QStorageInfo &b) {
        return a.rootPath() < b.rootPath();
    });
    for (const QStorageInfo &v : volumes) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QString hvpda = WithSlash(v.rootPath()) + QStringLiteral("hvpda");
        if (QFileInfo::exists(hvpda + QStringLiteral("/hvpda.exe")))
            return hvpda + QLatin1Char('/');
    }
    return {};
}

bool TObjGetPDAVorgaenge::CheckSource() const
{
    return SourceKind == CardReader;
}

QString TObjGetPDAVorgaenge::SourceName(const QString &name) const
{
    return WithSlash(CardReaderFolder) + (m_encrypted ? QLatin1Char('_') + name : name);
}

bool TObjGetPDAVorgaenge::DataPresent()
{
    if (SourceKind != CardReader) {
        if (OnError)
            OnError(StepConnect, {}, 1, {});
        return false;
    }
    m_encrypted = QFileInfo::exists(WithSlash(CardReaderFolder) + Marker);
    return QFileInfo::exists(SourceName(TableFile));
}

bool TObjGetPDAVorgaenge::CopyToTarget(const QString &source, const QString &target)
{
    QFile::remove(target);
    if (!m_encrypted)
        return QFile::copy(source, target);
    const QString temp = WithSlash(TargetFolder) + QStringLiteral("_encrypted.tmp");
    QFile::remove(temp);
    return QFile::copy(source, temp) && DecryptFileAES(target, temp);
}

bool TObjGetPDAVorgaenge::CopyPDAFile(const QString &name, bool recordFile)
{
    const QString source = SourceName(name);
    QDir().mkpath(TargetFolder);
    const QString target = WithSlash(TargetFolder) + name;
    if (OnBeforeCopy)
        OnBeforeCopy(recordFile ? StepCopy : StepConnect, source, target);
    if (!QFileInfo(source).isFile() || !CopyToTarget(source, target)) {
        if (OnError)
            OnError(StepCopy, source, recordFile ? 2 : 8, target);
        return false;
    }
    if (OnCopied)
        OnCopied(StepCopy, source, target);
    m_deleteList << source;
    if (recordFile)
        m_copiedFiles += name + QLatin1Char(';');
    return true;
}

bool TObjGetPDAVorgaenge::ProcessF3500()
{
    if (OnStep)
        OnStep(StepCopy);
    const QString file = WithSlash(TargetFolder) + TableFile;
    if (!QFileInfo::exists(file))
        return false;
    THXMLTableClass table;
    table.SetTableName(QStringLiteral("F3500"));
    table.SetStrict(false);
    if (!table.Open(file) || table.Records().Count() == 0)
        return false;
    const bool hasSystem = table.FieldDefs().IndexOf(QStringLiteral("SYSTEMDDDFILENAME")) >= 0;
    for (int i = 0; i < table.Records().Count(); ++i) {
        const THXMLTableRecordClass *r = table.Records().Items(i);
        QStringList fields{QStringLiteral("CARDDDDFILENAME"), QStringLiteral("DTCODDDFILENAME")};
        if (hasSystem)
            fields << QStringLiteral("SYSTEMDDDFILENAME");
        for (const QString &f : fields) {
            const THXMLTableFieldValueClass *v = r->FieldByName(f);
            const QString listed = v ? v->GetAsString().trimmed() : QString();
            if (listed.isEmpty())
                continue;
            const QString name = PDADataFileName(listed);
            if (name.isEmpty()) {
                if (OnSkipped)
                    OnSkipped(listed);
                continue;
            }
            CopyPDAFile(name, true); // a failing file is reported and the rest goes on
        }
    }
    table.Close();
    return true;
}

void TObjGetPDAVorgaenge::DeleteCopiedFiles()
{
    if (m_deleteList.isEmpty())
        return;
    if (OnStep)
        OnStep(StepDelete);
    for (const QString &f : std::as_const(m_deleteList)) {
        if (!QFileInfo::exists(f))
            continue;
        if (QFile::remove(f)) {
            if (OnDeleted)
                OnDeleted(StepDelete, f);
        } else if (OnError) {
            OnError(StepDelete, f, 5, {});
        }
    }
}

bool TObjGetPDAVorgaenge::Run()
{
    m_copiedFiles.clear();
    m_deleteList.clear();
    if (OnStep)
        OnStep(StepConnect);
    if (SourceKind != CardReader) {
        if (OnError)
            OnError(StepConnect, {}, 1, {});
        return false;
    }
    m_encrypted = QFileInfo::exists(WithSlash(CardReaderFolder) + Marker);
    const bool ok = CopyPDAFile(TableFile, false) && ProcessF3500();
    if (ok && DeleteAfter)
        DeleteCopiedFiles();
    if (OnStep)
        OnStep(StepDone);
    return ok;
}

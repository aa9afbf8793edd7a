/*
 * Shows a rich-text file as HTML in a read-only browser inside the window. The file is read only
 * when loadData runs, which Execute does before showing, so each showing reflects what is on disk
 * then.
 */
#include "fo_UpdateInformationen.h"

#include "rtf_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

TfoUpdateInformationen::TfoUpdateInformationen(const WindowSession &session, const QString &datei,
                                               QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_datei(datei)
{
    setObjectName(QStringLiteral("TfoUpdateInformationen"));
    setWindowTitle(QStringLiteral("DRO|VANA Updateinformationen [06011]"));
    auto *layout = new QVBoxLayout(paDaten);
    reInfo = new QTextBrowser(paDaten);
    reInfo->setObjectName(QStringLiteral("reInfo"));
    reInfo->setReadOnly(true);
    reInfo->setOpenLinks(false); // nothing in a downloaded file opens anything
    layout->addWidget(reInfo);
}

QString TfoUpdateInformationen::ProgrammHinweise()
{
    const QFileInfo programm(QCoreApplication::applicationFilePath());
    // completeBaseName drops just the last suffix: "prog.exe" gives "prog.rtf" and "a.b.exe" gives
    // "a.b.rtf", in the program's own folder.
    return programm.dir().filePath(programm.completeBaseName() + QStringLiteral(".rtf"));
}

bool TfoUpdateInformationen::loadData()
{
    QFile f(m_datei.isEmpty() ? ProgrammHinweise() : m_datei);
    if (!f.open(QIODevice::ReadOnly)) {
        reInfo->clear();
        return false;
    }
    // At most 64 MiB is read; anything beyond that is left out of the view.
    reInfo->setHtml(readRtf(f.read(64 * 1024 * 1024)).Html);
    return true;
}

int TfoUpdateInformationen::Execute()
{
    // The result is not used: if the file cannot be opened, the window still appears, with an
    // empty view.
    loadData();
    SetFehlerlisteAutoHide(true);
    return TfoAbsCustomSub::Execute();
}

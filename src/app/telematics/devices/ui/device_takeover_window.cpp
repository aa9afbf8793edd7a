/*
 * Gives the takeover windows their target folder field, a time-stamped protocol and a busy state
 * for their buttons. A derived window has to call both make functions before the properties are
 * loaded or a line is logged, because the other methods use the created widgets directly.
 */
#include "device_takeover_window.h"

#include "tu_Logbuch.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

DeviceTakeoverWindow::DeviceTakeoverWindow(const WindowSession &session, THvbConnection *connection,
                                           ArchiveTakenFiles archive, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_archive(std::move(archive))
{
}

DeviceTakeoverWindow::~DeviceTakeoverWindow() = default;

QLineEdit *DeviceTakeoverWindow::makeTargetFolderEdit()
{
    edZielverzeichnis = new QLineEdit(paDaten);
    edZielverzeichnis->setObjectName(QStringLiteral("edZielverzeichnis"));
    edZielverzeichnis->setProperty("SaveProperty", true);
    return edZielverzeichnis;
}

QPlainTextEdit *DeviceTakeoverWindow::makeProtocolView()
{
    edProtokoll = new QPlainTextEdit(paDaten);
    edProtokoll->setObjectName(QStringLiteral("edProtokoll"));
    edProtokoll->setReadOnly(true);
    return edProtokoll;
}

void DeviceTakeoverWindow::AfterPropertiesLoaded()
{
    // A folder restored from the stored properties wins; only an empty or blank one is replaced.
    if (edZielverzeichnis->text().trimmed().isEmpty())
        edZielverzeichnis->setText(GetImportVerzeichnis());
}

QString DeviceTakeoverWindow::Protokoll() const
{
    return edProtokoll->toPlainText();
}

void DeviceTakeoverWindow::ProtokollAdd(const QString &text, bool error)
{
    if (text.isEmpty()) {
        edProtokoll->appendPlainText(QString());
    } else {
        QString line = TranslateText(text);
        if (error)
            line = TranslateText(QStringLiteral("Fehler!")) + QLatin1Char(' ') + line;
        edProtokoll->appendPlainText(DatumZeitSekToStr(Now()) + QLatin1Char(' ') + line);
    }
    // Lets the view repaint while a takeover keeps the event loop waiting. Queued clicks arrive
    // here as well, so buttons that must not start a second run have to be off by then.
    QCoreApplication::processEvents();
}

void DeviceTakeoverWindow::markBusy(bool busy, std::initializer_list<QWidget *> buttons)
{
    for (QWidget *b : buttons)
        b->setEnabled(!busy);
    if (bbClose)
        bbClose->setEnabled(!busy);
    // Qt stacks override cursors, so each call with true needs exactly one later call with false.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

/*
 * Gives a log memo a save item in its context menu and writes its text to a file as UTF-8.
 */
#include "protocol_memo.h"

#include "filedialogs.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>

void AddProtokollSpeichernPopup(QPlainTextEdit *memo, const std::function<void()> &speichern)
{
    auto *menu = new QMenu(memo);
    menu->setObjectName(QStringLiteral("pmProtokoll"));
    QAction *item = menu->addAction(TranslateText("Speichern unter..."));
    item->setObjectName(QStringLiteral("pmProtokollSpeichernUnter"));
    // The callback is copied into the connection, so the caller's function object may go. With the
    // memo as context, the connection ends when the memo is destroyed.
    QObject::connect(item, &QAction::triggered, memo, [speichern] { speichern(); });
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(memo, &QWidget::customContextMenuRequested, memo,
                     [memo, menu](const QPoint &p) { menu->popup(memo->mapToGlobal(p)); });
}

bool SpeichereProtokoll(QWidget *parent, const QPlainTextEdit &memo, QString datei,
                        const QString &titel, const QString &filter, QString *fehler)
{
    if (datei.isEmpty()) {
        QFileDialog dialog(parent, titel, GetProgramDir());
        SetFileDialogFilter(dialog, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("log"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return true;
        datei = dialog.selectedFiles().constFirst();
    }
    // Written whole or not at all: a failed write leaves an existing file as it was.
    QSaveFile f(datei);
    if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
        // The added line break ends the last line; an empty memo gives a file with just that
        // break. The result of write needs no check here, because QSaveFile remembers a write
        // error and commit then fails.
        f.write((memo.toPlainText() + QLatin1Char('\n')).toUtf8());
        if (f.commit())
            return true;
    }
    // Reached when either open or commit failed; errorString holds the reason for both.
    if (fehler)
        *fehler = TranslateText("Datei \"%1\" kann nicht geschrieben werden: %2")
                      .arg(QDir::toNativeSeparators(datei), f.errorString());
    return false;
}

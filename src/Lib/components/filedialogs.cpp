#include "filedialogs.h"

#include "file_filter.h"

#include <QFileInfo>

namespace {

QStringList run(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                QFileDialog::Options options, QFileDialog::FileMode mode,
                QFileDialog::AcceptMode accept)
{
    QFileDialog dialog(parent, caption);
    dialog.setOptions(options);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    SetFileDialogFilter(dialog, filter);
    // A name given with the folder is proposed, as the static dialogs of Qt do.
    const QFileInfo start(dir);
    if (!dir.isEmpty() && !start.isDir()) {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    } else if (!dir.isEmpty()) {
        dialog.setDirectory(dir);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

void SetFileDialogFilter(QFileDialog &dialog, const QString &filter)
{
    // The descriptions are shown as written; the case-blind patterns behind them are not.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(FileDialogNameFilters(filter));
}

QString ChooseOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                           const QString &filter, QFileDialog::Options options)
{
    return run(parent, caption, dir, filter, options, QFileDialog::ExistingFile,
               QFileDialog::AcceptOpen)
        .value(0);
}

QStringList ChooseOpenFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter, QFileDialog::Options options)
{
    return run(parent, caption, dir, filter, options, QFileDialog::ExistingFiles,
               QFileDialog::AcceptOpen);
}

QString ChooseSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                           const QString &filter, QFileDialog::Options options)
{
    return run(parent, caption, dir, filter, options, QFileDialog::AnyFile, QFileDialog::AcceptSave)
        .value(0);
}

#pragma once

// The file dialogs of the suite: every one takes its type filter through FileDialogNameFilters,
// whichever form the filter is written in, so that the dialog lists the files of each type
// whatever the case of their names.

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

/** Gives the dialog the name filters of a filter text in the Windows or in Qt's form. */
void SetFileDialogFilter(QFileDialog &dialog, const QString &filter);

/** The file chosen to open, empty when the dialog was cancelled. */
QString ChooseOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                           const QString &filter, QFileDialog::Options options = {});

/** The files chosen to open, empty when the dialog was cancelled. */
QStringList ChooseOpenFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter, QFileDialog::Options options = {});

/** The file chosen to save into, empty when the dialog was cancelled. */
QString ChooseSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                           const QString &filter, QFileDialog::Options options = {});

#pragma once

// The folder and file selection of the exchange windows: a folder edit over the list of the
// folder's files of one mask.

#include <QGroupBox>
#include <QString>

class QListWidget;
class THVerzeichnisEdit;

/** Group "Auswahl": the folder and its files of the mask. */
class ExchangeFileChooser final : public QGroupBox
{
    Q_OBJECT
public:
    ExchangeFileChooser(const QString &mask, QWidget *parent);

    QString Verzeichnis() const;
    /** Shows the folder; false (folder kept) when it does not exist. */
    bool SetVerzeichnis(const QString &folder);
    /** The selected file with its folder; empty when none is selected. */
    QString Datei() const;
    /** Selects the file of the name in the list; false when it is not listed. */
    bool chooseFile(const QString &name);
    /** Lists the folder's files again. */
    void refresh();
    /** The folder field, where a message about the folder points. */
    QWidget *folderField() const;
    /** The file list, where a message about the file points. */
    QWidget *fileList() const;

private:
    QString m_mask;

    THVerzeichnisEdit *edVerzeichnis = nullptr;
    QListWidget *flbDateien = nullptr;
};

#pragma once

// The file and directory edits: a button edit whose button opens a file or folder dialog, that
// takes dropped files and lets its window veto or adjust the name around the dialog.

#include "C1050C.h"

#include <functional>

/** Kinds of the file dialog of a file edit. */
enum TFileDialogKind : int {
    dkOpen = 0,
    dkSave = 1,
    dkOpenPicture = 2,
    dkSavePicture = 3,
};

/** Kinds of the directory dialog of a directory edit. */
enum TDirDialogKind : int {
    dkVCL = 0,
    dkWin32 = 1,
};

/** Before or after the dialog: may change the name and stop with action false. */
using TExecOpenDialogEvent = std::function<void(QString &name, bool &action)>;

/**
 * Runs the dialog: receives the preset name, returns true and the chosen name, or false when
 * it was cancelled. Tests and forms may replace the platform dialog with their own.
 */
using TDialogRunner = std::function<bool(QString &name)>;

/** The common part of the file and directory edits. */
class THCustomDateiVerzeichnisEdit : public TCustomButtonEdit
{
    Q_OBJECT
public:
    bool AcceptFiles() const { return acceptDrops(); }
    void SetAcceptFiles(bool value) { setAcceptDrops(value); }
    TExecOpenDialogEvent OnBeforeDialog;
    TExecOpenDialogEvent OnAfterDialog;
    TDialogRunner DialogRunner;
    /** Adds dropped names as a drop does. */
    void DropNames(const QStringList &names);

Q_SIGNALS:
    void DropFiles();

protected:
    explicit THCustomDateiVerzeichnisEdit(QWidget *parent);
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    virtual void ClearNames() {}
    virtual void AddName(const QString &name) = 0;
    bool m_multiple = false;
};

/** The file edit: its button opens a file dialog. */
class THDateiEdit final : public THCustomDateiVerzeichnisEdit
{
    Q_OBJECT
public:
    explicit THDateiEdit(QWidget *parent = nullptr);

    /** The text without surrounding double quotes. */
    QString FileName() const;
    /**
     * Sets the name; a name that is not usable is refused: false and the message
     * "(C1060/001) Ungültiger Dateiname: name" in error. An empty name empties the edit.
     */
    bool SetFileName(const QString &name, QString *error = nullptr);
    bool DateiExist() const;
    QString LongName() const;
    QString ShortName() const { return LongName(); }
    TFileDialogKind DialogKind() const { return m_kind; }
    void SetDialogKind(TFileDialogKind kind) { m_kind = kind; }
    QString Filter;
    QString DefaultExt;
    QString InitialDir;
    QString DialogTitle;
    void SetMultiSelect(bool on) { m_multiple = on; }
    const QStringList &Files() const { return m_files; }

    void ButtonClicked() override;

protected:
    void ClearNames() override { m_files.clear(); }
    void AddName(const QString &name) override;

private:
    void ChooseFile();
    bool RunDialog(QString &name);
    TFileDialogKind m_kind = dkOpen;
    QStringList m_files;
};

/** The directory edit: its button opens a folder dialog. */
class THVerzeichnisEdit final : public THCustomDateiVerzeichnisEdit
{
    Q_OBJECT
public:
    explicit THVerzeichnisEdit(QWidget *parent = nullptr);

    QString VerzeichnisName() const { return text(); }
    void SetVerzeichnisName(const QString &name) { SetText(name); }
    bool VerzeichnisExist() const;
    QString LongName() const;
    QString ShortName() const { return LongName(); }
    bool MultipleDirs() const { return m_multiple; }
    void SetMultipleDirs(bool value) { m_multiple = value; }
    TDirDialogKind DialogKind() const { return m_kind; }
    void SetDialogKind(TDirDialogKind kind) { m_kind = kind; }
    bool NurLaufwerkeZeigen() const { return m_drivesOnly; }
    void SetNurLaufwerkeZeigen(bool value) { m_drivesOnly = value; }
    QString InitialDir;
    QString DialogText;

    void ButtonClicked() override;

protected:
    void AddName(const QString &name) override;

private:
    void ChooseFolder();
    bool RunDialog(QString &name);
    TDirDialogKind m_kind = dkWin32;
    bool m_drivesOnly = false;
};

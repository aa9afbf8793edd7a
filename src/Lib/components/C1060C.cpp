/*
 * Lets the user fill an edit with a file or folder path by dropping it or choosing it in a dialog.
 * Dropped URLs are reduced to local names, and DropNames hands them to the concrete edit's
 * AddName, which writes the text. The embedded button leads to ChooseFile or ChooseFolder:
 * OnBeforeDialog can veto, RunDialog asks for the path, OnAfterDialog sees the outcome, and the
 * result is stored if it fits MaxLength. InitialDir carries the folder over to the next dialog.
 * Drop and button work runs inside Guarded, so an exception ends as a trace and a beep.
 */
#include "C1060C.h"

#include "C1050C_p.h"
#include "C1060C_names.h"
#include "filedialogs.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

const char *const InvalidName = "(C1060/001) Ungültiger Dateiname:";
const char *const FileTooLong =
    "(C1060/005) Der Dateiname \"%s\" ist zu lang.\\r\\n\\r\\nDer Dateiname darf inclusive Pfad "
    "nicht länger als %d Zeichen sein.";
const char *const FolderTooLong =
    "(C1060/006) Der Verzeichnisname \"%s\" ist zu lang.\\r\\n\\r\\nDer Verzeichnisname darf "
    "inclusive Pfad nicht länger als %d Zeichen sein.";

QString TooLongText(const char *text, const QString &name, int maxLength)
{
    // The translation is looked up before the name and the limit go in, because the lookup needs
    // the constant text with its placeholders. A translated text must therefore keep both %s and
    // %d.
    QString message = TranslateText(QString::fromUtf8(text));
    message.replace(message.indexOf(QLatin1String("%s")), 2, name);
    message.replace(message.indexOf(QLatin1String("%d")), 2, QString::number(maxLength));
    return message;
}

QString LongNameOf(const QString &name)
{
    const QFileInfo info(name);
    // The canonical path is absolute with symbolic links resolved. Qt returns it empty for a path
    // that does not exist, so callers get an empty string then.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical;
}

} // namespace

THCustomDateiVerzeichnisEdit::THCustomDateiVerzeichnisEdit(QWidget *parent)
    : TCustomButtonEdit(std::make_unique<EditTextEngine>(), parent)
{
    setAcceptDrops(true);
}

void THCustomDateiVerzeichnisEdit::dragEnterEvent(QDragEnterEvent *event)
{
    // Web links pass this test too; dropEvent sorts out the local files later.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void THCustomDateiVerzeichnisEdit::dropEvent(QDropEvent *event)
{
    Guarded("THCustomDateiVerzeichnisEdit.Drop", [&] {
        QStringList names;
        for (const QUrl &url : event->mimeData()->urls())
            if (url.isLocalFile())
                names << url.toLocalFile();
        DropNames(names);
    });
    event->acceptProposedAction(); // the drop is always released
}

void THCustomDateiVerzeichnisEdit::DropNames(const QStringList &names)
{
    // Tested before ClearNames, so a drop without local files leaves the present entry as it was
    // and emits no DropFiles.
    if (names.isEmpty())
        return;
    ClearNames();
    AddName(names.first());
    // Without m_multiple, a drop of three names takes the first and ignores the other two.
    if (m_multiple)
        for (qsizetype i = 1; i < names.size(); ++i)
            AddName(names.at(i));
    Q_EMIT DropFiles();
}

THDateiEdit::THDateiEdit(QWidget *parent) : THCustomDateiVerzeichnisEdit(parent)
{
    DialogTitle = TranslateText(QStringLiteral("Datei auswählen ..."));
    Filter = TranslateText(QStringLiteral("Alle Dateien")) + QStringLiteral(" (*)");
    EditButton()->setText(QStringLiteral("…"));
}

QString THDateiEdit::FileName() const
{
    return WithoutQuotes(text());
}

// Returns false for an invalid name and leaves the text unchanged; error may be null. An empty
// name is valid and clears the text. Quotes are ignored for the check but stay in the text, and
// FileName strips them on reading.
bool THDateiEdit::SetFileName(const QString &name, QString *error)
{
    if (name.isEmpty()) {
        SetText(QString());
        return true;
    }
    if (!IsDateinameGueltig(WithoutQuotes(name))) {
        if (error)
            *error = TranslateText(QString::fromUtf8(InvalidName)) + QLatin1Char(' ') + name;
        return false;
    }
    SetText(name);
    m_files.clear();
    return true;
}

bool THDateiEdit::DateiExist() const
{
    return QFileInfo(FileName()).isFile();
}

QString THDateiEdit::LongName() const
{
    return LongNameOf(FileName());
}

void THDateiEdit::AddName(const QString &name)
{
    if (!m_multiple) {
        QString error;
        if (!SetFileName(name, &error))
            ShowUserMessage(error, mtError, {mbOK}); // dropped names are checked, not thrown
        return;
    }
    const bool first = m_files.isEmpty();
    m_files << name;
    if (first) {
        QString error;
        if (!SetFileName(name, &error))
            ShowUserMessage(error, mtError, {mbOK});
    }
}

// On entry name is the preselection, on success the chosen file; a cancelled file dialog leaves it
// untouched. DialogRunner, when set, replaces the dialog completely.
bool THDateiEdit::RunDialog(QString &name)
{
    if (DialogRunner)
        return DialogRunner(name);
    QFileDialog dialog(this, DialogTitle, InitialDir);
    SetFileDialogFilter(dialog, Filter);
    dialog.setDefaultSuffix(DefaultExt);
    const bool save = m_kind == dkSave || m_kind == dkSavePicture;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save
                           ? QFileDialog::AnyFile
                           : (m_multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
    if (!name.isEmpty())
        dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    name = dialog.selectedFiles().first();
    return true;
}

void THDateiEdit::ButtonClicked()
{
    Guarded("THDateiEdit.ButtonClick", [this] { ChooseFile(); });
}

void THDateiEdit::ChooseFile()
{
    QString name = FileName();
    bool action = true;
    if (OnBeforeDialog)
        OnBeforeDialog(name, action);
    if (!action)
        return;
    QString preset;
    if (IsDateinameGueltig(name)) {
        // Opens in the folder of the current file, without a preselected name.
        if (DirExists(FolderOf(name)))
            InitialDir = FolderOf(name);
    } else {
        preset = name;
    }
    // The dialog works on a copy, so after a cancel OnAfterDialog still gets the name from before
    // and not the preset.
    QString chosen = preset;
    action = RunDialog(chosen);
    if (action)
        name = chosen;
    setFocus(Qt::OtherFocusReason);
    // Called after a cancel as well, with action false; hence the test of action follows it.
    if (OnAfterDialog)
        OnAfterDialog(name, action);
    if (!action)
        return;
    if (FitsLength(name, MaxLength())) {
        SetText(name);
        InitialDir = FolderOf(name);
    } else {
        ShowUserMessage(TooLongText(FileTooLong, name, MaxLength()), mtError, {mbOK});
        // The message box took the focus, so it is fetched back a second time. The old text and
        // InitialDir remain.
        setFocus(Qt::OtherFocusReason);
    }
}

THVerzeichnisEdit::THVerzeichnisEdit(QWidget *parent) : THCustomDateiVerzeichnisEdit(parent)
{
    EditButton()->setText(QStringLiteral("…"));
}

bool THVerzeichnisEdit::VerzeichnisExist() const
{
    return DirExists(text());
}

// With m_multiple, parts that do not exist are dropped: "/a;/missing;/b" becomes "/a;/b" if only
// the middle folder is missing. Positions in the result need not match those in the text.
QString THVerzeichnisEdit::LongName() const
{
    if (!m_multiple)
        return LongNameOf(text());
    QStringList parts;
    for (const QString &part : text().split(QLatin1Char(';'))) {
        const QString longName = LongNameOf(part);
        if (!longName.isEmpty())
            parts << longName;
    }
    return parts.join(QLatin1Char(';'));
}

void THVerzeichnisEdit::AddName(const QString &name)
{
    const QString folder = DroppedDirectory(name);
    if (m_multiple && !text().isEmpty())
        SetText(text() + QLatin1Char(';') + folder);
    else
        SetText(folder);
}

bool THVerzeichnisEdit::RunDialog(QString &name)
{
    if (DialogRunner)
        return DialogRunner(name);
    const QString caption =
        TranslateText(m_drivesOnly ? QStringLiteral("Laufwerk auswählen ...")
                                   : QStringLiteral("Verzeichnis auswählen ..."));
    const QString chosen = QFileDialog::getExistingDirectory(this, caption, name);
    if (chosen.isEmpty())
        return false;
    name = chosen;
    return true;
}

void THVerzeichnisEdit::ButtonClicked()
{
    Guarded("THVerzeichnisEdit.ButtonClick", [this] { ChooseFolder(); });
}

void THVerzeichnisEdit::ChooseFolder()
{
    // Brings the engine's selection up to date before it is read. It is kept from before the
    // dialog because JoinChosenDirectory needs it afterwards.
    PullState();
    const int selStart = Engine().SelStart();
    const int selLength = Engine().SelLength();
    QString name = text();
    bool action = true;
    if (OnBeforeDialog)
        OnBeforeDialog(name, action);
    if (!action)
        return;
    // A list such as "/a;/b" is normally no existing folder, so the dialog then starts in
    // InitialDir, or without a preset if that is missing too.
    if (!DirExists(name))
        name = DirExists(InitialDir) ? InitialDir : QString();
    action = RunDialog(name);
    setFocus(Qt::OtherFocusReason);
    if (OnAfterDialog)
        OnAfterDialog(name, action);
    if (!action)
        return;
    const QString joined = JoinChosenDirectory(text(), selStart, selLength, name, m_multiple);
    // The limit applies to the whole joined text, so a short folder can still be refused when the
    // list is already long.
    if (FitsLength(joined, MaxLength())) {
        SetText(joined);
    } else {
        ShowUserMessage(TooLongText(FolderTooLong, joined, MaxLength()), mtError, {mbOK});
        setFocus(Qt::OtherFocusReason);
    }
    // Remembers the single chosen folder, not the joined list, and does so even when the text was
    // too long to store.
    if (!name.isEmpty() && DirExists(name))
        InitialDir = name;
}

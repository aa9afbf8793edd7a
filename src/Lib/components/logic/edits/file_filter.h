#pragma once

// The type filters of the file dialogs: the suite writes them in two forms, the one of the
// Windows common dialogs ("Text (*.txt)|*.txt;*.log|All (*.*)|*.*") and Qt's own
// ("Text (*.txt *.log);;All (*)"). Both become the name filters of Qt's file dialog.

#include <QString>
#include <QStringList>

/**
 * The name filters of a filter text in either form, one entry per file type, in the form
 * "description (pattern pattern)". The description is shown as written; every pattern
 * matches file names whatever the case of their letters (download files come as ".DDD" and
 * ".ddd"), and "*.*" matches every file as on Windows, names without a dot included. A text
 * without any pattern gives one entry for all files.
 */
QStringList FileDialogNameFilters(const QString &filter);

/**
 * A pattern in the form that matches whatever the case: each letter outside a bracket set
 * becomes the set of its two cases ("C*.ddd" → "[cC]*.[dD][dD][dD]"); "*.*" becomes "*".
 */
QString CaseInsensitivePattern(const QString &pattern);

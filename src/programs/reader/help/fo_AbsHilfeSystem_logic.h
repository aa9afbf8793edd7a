#pragma once

// The help system's rules without its window: where the page of a control lies below the help
// folder, the class a control is looked up under, the help window's caption, the template of a
// new page and the editor's command line.

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

struct QMetaObject;

/**
 * The page of class C and control N: program\C\N, etc\C\N, etc\N, program\C\index, and with
 * `standard` etc\msg\msg0000; each ".htm", or ".html" when only that exists. Empty when none.
 */
QString HilfeSeite(const QString &hilfeOrdner, const QString &programm, const QString &klasse,
                   const QString &name, bool standard = false);
/** The default page (etc\msg\msg0000), empty when it does not exist. */
QString HilfeStandardseite(const QString &hilfeOrdner);

/**
 * The class name a control of the form is looked up under: the highest class of the form's
 * hierarchy that declares the control (as a property of its own, or named in its class
 * information "HelpControls", separated by ","), else the form's own class.
 */
QString HilfeKlasse(const QMetaObject *form, const QString &name);

/** "%s (%s)" of title and path; while longer than 60, the path loses its first character behind
 * "...". */
QString HilfeCaption(const QString &titel, const QString &pfad);

/** The new page's path: program\C\N.htm below the help folder. */
QString HilfeNeueSeite(const QString &hilfeOrdner, const QString &programm, const QString &klasse,
                       const QString &name);

/** The title of a new page: the caption, else the name from its first capital letter on. */
QString HilfeTitel(const QString &caption, const QString &name);
/** The control text of a new page: caption, else "Bez", else the name; beyond two characters
 * without the first two. */
QString HilfeKontrolle(const QString &caption, const QString &bez, const QString &name);

/** The 12 template lines with their places filled, each ended by CR LF (Windows-1252). */
QByteArray HilfeVorlage(TDateTime heute, const QString &titel, const QString &appTitel,
                        const QString &kontrolle);

/** The default editor command of the setting `HelpEditor`. */
QString HilfeEditorStandard();
/**
 * The program and arguments of the editor command: split like a command line, then in each part
 * "%d" or "%D" becomes the page's path (one argument however it is spelt) and "%" before any
 * other character is dropped. Empty when the command is empty.
 */
QStringList HilfeEditorBefehl(const QString &befehl, const QString &pfad);

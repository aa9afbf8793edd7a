/*
 * Walks a window's objects and replaces each text by the translation stored for it. TranslateWhole
 * first handles the controls declared by ancestor classes, then the window itself, then everything
 * below it; each step ends in TranslateComponent, which picks the texts by the control's type. The
 * text shown at that moment is part of the lookup key, so once a text is replaced, a later step
 * looks up the replaced text. A text without a translation stays as it is.
 */
#include "uplang_forms.h"

#include "tu_hlib.h"
#include "uplang.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <functional>

namespace {

/**
 * Whether a class is one of the class library's own (Qt's, starting with "Q"): the walk up the
 * ancestors stops there, as at the form and frame base classes of the class library.
 */
bool IsLibraryClass(const QMetaObject *klasse)
{
    // Null counts as a library class too, which ends the walk at a class without a superclass.
    return !klasse || QByteArray(klasse->className()).startsWith('Q');
}

QString Prefix(const QMetaObject &klasse)
{
    // A class TfrAbsBasis gives the prefix "TFRABSBASIS|".
    return QString::fromLatin1(klasse.className()).toUpper() + QLatin1Char('|');
}

/**
 * Looks text up under the prefix; the translation (unescaped) when one is found and not empty.
 * With escape false the text enters the key as it stands.
 */
bool Translate(const QString &prefix, const QString &text, QString &result, bool escape = true)
{
    if (text.isEmpty())
        return false;
    QString found;
    // An empty translation counts as none, so an empty entry cannot blank a control; result is
    // left untouched.
    if (!GetLanguageText(lngForm, prefix + (escape ? EscapeLngText(text) : text), found) ||
        found.isEmpty())
        return false;
    result = UnescapeLngText(found);
    return true;
}

/** Translates a text through getter and setter. */
void TranslateText(const QString &prefix, const QString &text,
                   const std::function<void(const QString &)> &set, bool escape = true)
{
    QString result;
    if (Translate(prefix, text, result, escape))
        set(result);
}

/** Lines as one text, each followed by CR LF. */
QString Joined(const QStringList &lines)
{
    // The items "A" and "B" give "A\r\nB\r\n", with the last line end being part of the key. An
    // empty list gives an empty text, which Translate does not look up.
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The reverse of Joined. One closing CR LF is dropped first, as "A\r\nB\r\n" would otherwise yield
// a third, empty line; a translation without it splits into the same two lines.
QStringList Split(const QString &text)
{
    QString t = text;
    if (t.endsWith(QStringLiteral("\r\n")))
        t.chop(2);
    return t.split(QStringLiteral("\r\n"));
}

void TranslateProperty(const QString &prefix, QObject *component, const char *name)
{
    // Declared and dynamic properties both count; a component that has neither under this name is
    // passed over.
    if (component->metaObject()->indexOfProperty(name) < 0 &&
        !component->dynamicPropertyNames().contains(name))
        return;
    const QString text = GetStrPropByName(component, name);
    TranslateText(prefix, text, [&](const QString &t) { SetStrPropByName(component, name, t); });
}

/** The controls a class declares itself: its own properties that name one of root's children. */
void DeclaredNames(const QMetaObject &klasse, QStringList &names)
{
    for (const QString &name : GetPublishedFieldNames(klasse))
        if (!names.contains(name))
            names << name;
}

// Recurses to the topmost non-library class first and collects the names on the way back down.
// With B derived from A and the walk started at B, A's controls are translated under A's key, then
// those of A and B together under B's key. The shared names list is what carries A's controls into
// B's turn.
void TranslateAncestors(QObject *root, const QMetaObject *klasse, QStringList &names)
{
    if (IsLibraryClass(klasse))
        return;
    TranslateAncestors(root, klasse->superClass(), names);
    DeclaredNames(*klasse, names);
    // A declared name for which root holds no object is skipped.
    for (const QString &name : names)
        if (QObject *component = FindComponentDeep(root, name))
            TranslateComponent(*klasse, component);
}

// Goes depth first, and nested controls are still looked up under the class of the window, not
// under that of their container.
void TranslateChildren(QObject *root, const QMetaObject &klasse, bool controlsOnly)
{
    // Iterates over a copy, so a setter that changes the child list does not disturb the loop.
    const QObjectList children = root->children();
    for (QObject *child : children) {
        // Skips the object with everything below it; for a report this leaves out actions, which
        // are not widgets.
        if (controlsOnly && !child->isWidgetType())
            continue;
        TranslateComponent(klasse, child);
        TranslateChildren(child, klasse, controlsOnly);
    }
}

void TranslateWhole(QWidget *root, bool controlsOnly)
{
    if (!root)
        return;
    // metaObject() is virtual, so a call from a base class constructor would see only that base
    // class. TfrAbsBasis therefore translates from its show event.
    const QMetaObject &klasse = *root->metaObject();
    QStringList names;
    // Starts at the superclass because the window's own class is applied to all its children in
    // the last step.
    TranslateAncestors(root, klasse.superClass(), names);
    TranslateComponent(klasse, root);
    TranslateChildren(root, klasse, controlsOnly);
}

} // namespace

void TranslateForm(QWidget *form)
{
    TranslateWhole(form, false);
}

void TranslateFrame(QWidget *frame)
{
    TranslateWhole(frame, false);
}

void TranslateReport(QWidget *report)
{
    TranslateWhole(report, true);
}

// The key uses klasse, the class on whose behalf the text is translated, not the component's own
// class. One branch handles the main text by type; hints and the extra properties follow for
// whichever branch was taken.
void TranslateComponent(const QMetaObject &klasse, QObject *component)
{
    if (!component)
        return;
    const QString prefix = Prefix(klasse);
    // A widget that is a window has its caption translated here and enters none of the branches
    // below. An embedded frame is no window and falls through to the property branch.
    if (auto *w = qobject_cast<QWidget *>(component); w && w->isWindow()) {
        TranslateText(prefix, w->windowTitle(), [w](const QString &t) { w->setWindowTitle(t); });
    } else if (auto *label = qobject_cast<QLabel *>(component)) {
        TranslateText(prefix, label->text(), [label](const QString &t) { label->setText(t); });
    } else if (auto *button = qobject_cast<QAbstractButton *>(component)) {
        TranslateText(prefix, button->text(), [button](const QString &t) { button->setText(t); });
    } else if (auto *group = qobject_cast<QGroupBox *>(component)) {
        TranslateText(prefix, group->title(), [group](const QString &t) { group->setTitle(t); });
    } else if (auto *action = qobject_cast<QAction *>(component)) {
        TranslateText(prefix, action->text(), [action](const QString &t) { action->setText(t); });
    } else if (auto *menu = qobject_cast<QMenu *>(component)) {
        TranslateText(prefix, menu->title(), [menu](const QString &t) { menu->setTitle(t); });
    } else if (auto *tabs = qobject_cast<QTabWidget *>(component)) {
        for (int i = 0; i < tabs->count(); ++i)
            TranslateText(prefix, tabs->tabText(i),
                          [tabs, i](const QString &t) { tabs->setTabText(i, t); });
    } else if (auto *combo = qobject_cast<QComboBox *>(component)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        // All items together form one key, so adding, renaming or reordering an item needs a new
        // entry in the language file.
        TranslateText(prefix, Joined(items), [combo](const QString &t) {
            const QStringList lines = Split(t);
            // Stops at the shorter of the two: with three items and two translated lines the third
            // keeps its text. Setting texts in place keeps the selection and the items' data.
            for (int i = 0; i < combo->count() && i < lines.size(); ++i)
                combo->setItemText(i, lines[i]);
        });
    } else if (auto *list = qobject_cast<QListWidget *>(component)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        TranslateText(prefix, Joined(items), [list](const QString &t) {
            const QStringList lines = Split(t);
            for (int i = 0; i < list->count() && i < lines.size(); ++i)
                list->item(i)->setText(lines[i]);
        });
    } else if (auto *tree = qobject_cast<QTreeWidget *>(component)) {
        // Headers are looked up column by column, and their text enters the key unescaped.
        QTreeWidgetItem *header = tree->headerItem();
        for (int c = 0; header && c < header->columnCount(); ++c)
            TranslateText(
                prefix, header->text(c), [header, c](const QString &t) { header->setText(c, t); },
                false);
    } else if (auto *table = qobject_cast<QTableWidget *>(component)) {
        // Columns without a header item of their own have no text to look up.
        for (int c = 0; c < table->columnCount(); ++c)
            if (QTableWidgetItem *item = table->horizontalHeaderItem(c))
                TranslateText(
                    prefix, item->text(), [item](const QString &t) { item->setText(t); }, false);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(component)) {
        // The memo separates lines by LF but the key uses CR LF, hence the conversion both ways.
        // An empty memo still has one empty line and is looked up as "\r\n".
        TranslateText(prefix, Joined(memo->toPlainText().split(QLatin1Char('\n'))),
                      [memo](const QString &t) { memo->setPlainText(Split(t).join(u'\n')); });
    } else if (auto *dialog = qobject_cast<QFileDialog *>(component)) {
        TranslateText(prefix, dialog->windowTitle(),
                      [dialog](const QString &t) { dialog->setWindowTitle(t); });
    } else {
        // Controls of the component library publish their texts as properties.
        for (const char *name : {"Caption", "Titel", "DlgTitel", "DialogText", "FormatText"})
            TranslateProperty(prefix, component, name);
    }
    // Hints of every control, and the further hint and title texts some publish.
    if (auto *w = qobject_cast<QWidget *>(component))
        TranslateText(prefix, w->toolTip(), [w](const QString &t) { w->setToolTip(t); });
    else if (auto *action = qobject_cast<QAction *>(component))
        TranslateText(prefix, action->toolTip(),
                      [action](const QString &t) { action->setToolTip(t); });
    for (const char *name : {"ButtonHint", "ReportTitle"})
        TranslateProperty(prefix, component, name);
}

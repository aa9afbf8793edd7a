#pragma once

// The entries of the base form's error list and how they are drawn: alternating white and
// silver rows, each text broken into as many lines as the list's width needs.

#include <QFontMetrics>
#include <QListWidgetItem>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>

/** An error-list entry with the control to focus on a double click. */
class FehlerItem final : public QListWidgetItem
{
public:
    FehlerItem(const QString &text, QWidget *control, QListWidget *list)
        : QListWidgetItem(text, list), Control(control)
    {
    }
    QPointer<QWidget> Control;
};

/**
 * The visual lines of an entry: characters are appended while the line's width + 22 stays
 * below the list's width; the character that reaches the limit still ends the line.
 */
QStringList FehlerZeilen(const QString &text, const QFontMetrics &metrics, int listWidth);

/** The height of an entry: its lines times (text height + 4), at least 16. */
int FehlerZeilenHoehe(const QString &text, const QFontMetrics &metrics, int listWidth);

/** Draws and measures the entries of the error list. */
class FehlerlisteDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

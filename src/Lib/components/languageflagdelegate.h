#pragma once

#include <QStyledItemDelegate>

/**
 * Draws an entry of a language list: the flag of the country code in the item's user data at
 * the left (when the item carries a picture) and the name 25 pixels to the right; a selected
 * entry white on navy.
 */
class LanguageFlagDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

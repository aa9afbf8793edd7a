#pragma once
// The side bar of a popup menu: a vertical gradient on the menu's left edge with an image at
// its foot and a text turned to read upwards. The items move right by the bar's width.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QString>

class QImage;
class QMenu;

class tXPMenuBar final : public QObject
{
    Q_OBJECT

public:
    /** Paints on the menu from now on; lives as long as the menu. */
    explicit tXPMenuBar(QMenu *menu);

    void SetImage(const QPixmap &image);
    void SetFontSize(int points);
    void SetText(const QString &text);
    QString Text() const { return m_text; }
    QFont Font() const { return m_font; }

    /** The larger of 20 and the image width with its margins, and the gap to the items. */
    int BarWidth() const;
    /** The bar of a menu of that height, with the gap in the menu's colour. */
    QImage PaintBar(int height, const QColor &menuColour) const;
    /** The text's font as it fits the height above the image. */
    QFont FittedFont(int height) const;

    static constexpr int Margin = 3;
    static constexpr int Gap = 2;
    QColor StartColor{0, 0, 255};
    QColor EndColor{0, 0, 0};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void UpdateMargins();

    QMenu *m_menu;
    QPixmap m_image;
    QFont m_font;
    QString m_text;
};

#pragma once

// The button bar of the import windows: their own buttons go ahead of the inherited ones.

class QBoxLayout;
class QPushButton;
class QWidget;

class SpeedButtons
{
public:
    explicit SpeedButtons(QWidget *panel);
    /** A translated button named `name`, placed after the ones added before it. */
    QPushButton *Add(const char *name, const char *text);

private:
    QWidget *m_panel;
    QBoxLayout *m_leiste;
    int m_stelle = 0;
};

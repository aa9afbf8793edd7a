#pragma once

// The built-in skins: one of a few fixed looks put onto the application as a Qt style and a
// palette, tinted by saturation and hue offset.

#include <QObject>
#include <QPalette>
#include <QString>

/**
 * Holds the chosen skin and puts it onto the application: while active the Fusion style and
 * the skin's palette; inactive the style and palette the application had before.
 */
class SkinManager final : public QObject
{
    Q_OBJECT
public:
    explicit SkinManager(QObject *parent = nullptr);
    ~SkinManager() override;

    QString SkinName() const { return m_name; }
    int Saturation() const { return m_saturation; }
    int HueOffset() const { return m_hue; }
    bool Active() const { return m_active; }

    /** Sets the skin and its tint; the application takes it when active. */
    void SetSkin(const QString &name, int saturation, int hueOffset);
    void SetActive(bool on);

    /** The palette of a skin with saturation (-100..100 percent) and hue offset (degrees). */
    static QPalette SkinPalette(const QString &name, int saturation, int hueOffset);

private:
    void Apply();

    QString m_name;
    int m_saturation = 0;
    int m_hue = 0;
    bool m_active = false;
    QString m_originalStyle;
    QPalette m_originalPalette;
    bool m_saved = false;
};

/**
 * Chooses a built-in skin by number (see SkinName of the skin list): 0 or less switches skins
 * off (saturation and hue 0) and gives false; without a manager false; otherwise the skin is
 * taken with saturation and hue offset and switched on, true.
 */
bool SetSkin(SkinManager *manager, int Nummer, int Saettigung, int Farbton);

/*
 * Puts a fixed colour set onto the running application and takes it off again. The free function
 * SetSkin turns a number into a name and passes it with the tint to the manager, which stores
 * them; Apply then sets style and palette from the stored state. The application's own look is
 * recorded at the first activation, and switching off goes back to that record.
 */
#include "skins.h"

#include "ThreadProgressBar_steps.h"

#include <QApplication>
#include <QColor>
#include <QStyle>
#include <QStyleFactory>

namespace {

struct SkinColours
{
    const char *name;
    QRgb window;    // window and button faces
    QRgb highlight; // selection and accents
    QRgb base;      // edits and lists
};

// The look of each skin: face, accent and edit colours close to the skin's name.
const SkinColours Colours[] = {
    {"Beijing (internal)", 0xF3E3C9, 0xB22222, 0xFFFAF0},
    {"Office2007 Blue (internal)", 0xD5E4F2, 0x3B6EA5, 0xFFFFFF},
    {"LikeOperaStyle (internal)", 0xE4E4E4, 0xC0282D, 0xFFFFFF},
    {"Vista (internal)", 0xEAF0F8, 0x3399FF, 0xFFFFFF},
    {"Wood (internal)", 0xC8A165, 0x6B4226, 0xF5E6C8},
    {"XPLuna (internal)", 0xECE9D8, 0x316AC5, 0xFFFFFF},
    {"XPSilver (internal)", 0xE0DFE3, 0x7E7D9C, 0xFFFFFF},
};

// Shifts the hue by degrees and scales the saturation by percent, leaving the lightness alone. Hue
// 350 with offset 20 gives 10, and hue 10 with offset -30 gives 340 through the added 360. A grey
// has hue -1 and saturation 0, so it stays grey under any tint.
QColor Tint(QRgb rgb, int saturation, int hueOffset)
{
    const QColor c(rgb);
    int h = c.hslHue();
    if (h >= 0)
        h = ((h + hueOffset) % 360 + 360) % 360;
    // The percentage is relative to the colour's own saturation: 120 at -50 gives 60, while 200 at
    // 100 gives 400 and is held at 255.
    const int s = std::clamp(c.hslSaturation() + c.hslSaturation() * saturation / 100, 0, 255);
    return QColor::fromHsl(h < 0 ? 0 : h, s, c.lightness());
}

} // namespace

SkinManager::SkinManager(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("SkinManager"));
}

SkinManager::~SkinManager()
{
    if (m_active)
        SetActive(false);
}

void SkinManager::SetSkin(const QString &name, int saturation, int hueOffset)
{
    m_name = name;
    m_saturation = saturation;
    m_hue = hueOffset;
    if (m_active)
        Apply();
}

void SkinManager::SetActive(bool on)
{
    // Recorded once and before Apply; a repeated activation would otherwise record the skin itself
    // as the original look.
    if (on && !m_saved && qApp) {
        m_originalStyle = qApp->style() ? qApp->style()->name() : QString();
        m_originalPalette = QApplication::palette();
        m_saved = true;
    }
    m_active = on;
    Apply();
}

QPalette SkinManager::SkinPalette(const QString &name, int saturation, int hueOffset)
{
    // A name that matches no entry exactly, the empty one included, gets the Vista colours at
    // index 3.
    const SkinColours *skin = &Colours[3];
    for (const SkinColours &c : Colours)
        if (name == QLatin1String(c.name))
            skin = &c;
    const QColor window = Tint(skin->window, saturation, hueOffset);
    const QColor highlight = Tint(skin->highlight, saturation, hueOffset);
    const QColor base = Tint(skin->base, saturation, hueOffset);
    // This constructor derives the roles not set below from the window colour.
    QPalette p(window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window.lighter(110));
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    return p;
}

void SkinManager::Apply()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (m_active) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(SkinPalette(m_name, m_saturation, m_hue));
    } else if (m_saved) {
        // The factory gives null for a name it does not know; the current style then stays, but
        // the palette is still restored.
        if (QStyle *style = QStyleFactory::create(m_originalStyle))
            QApplication::setStyle(style);
        QApplication::setPalette(m_originalPalette);
    }
}

bool SetSkin(SkinManager *manager, int Nummer, int Saettigung, int Farbton)
{
    if (!manager)
        return false;
    if (Nummer <= 0) {
        manager->SetSkin(manager->SkinName(), 0, 0);
        manager->SetActive(false);
        return false;
    }
    // Stored before switching on, so a first activation already shows the new skin.
    manager->SetSkin(SkinName(Nummer), Saettigung, Farbton);
    manager->SetActive(true);
    return true;
}

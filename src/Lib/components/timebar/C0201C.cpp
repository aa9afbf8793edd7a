/*
 * Serves both widgets without keeping colours or texts of its own: everything is read from and
 * written to the settings of the core. A getter reads Params() directly; a setter either calls a
 * setter of the core or writes the setting and then names the area to update. Events go through
 * free functions that get the core as their first argument. The bar also hands over m_cursor, so
 * that successive calls of GetNextHSEvent continue where the last one stopped.
 */
#include "C0201C.h"

#include <QLabel>

namespace {

/** The bar colour of an activity 0..4 as set (without opacity); 0 for other codes. */
QRgb ColorOfActivity(const tTBParameter &p, int activity)
{
    // The position in the array is the activity code, so the order must stay: 0 rest, 1 standby, 2
    // work, 3 driving, 4 unknown.
    const QRgb colors[5] = {p.GraphBarColorRest, p.GraphBarColorStandby, p.GraphBarColorWork,
                            p.GraphBarColorDriving, p.GraphBarColorUnknown};
    // The range is tested before the array is read: 3 gives the driving colour, −1 or 5 gives 0.
    return activity >= 0 && activity < 5 ? colors[activity] : 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TZeitStrahl
// ---------------------------------------------------------------------------------------------

TZeitStrahl::TZeitStrahl(QWidget *parent) : TTimeBar(parent)
{
    TimeBarCore &bar = Bar();
    bar.SetLayerUpdatesOff(true);
    // The result is kept so that the areas are arranged once for both removals.
    const bool removed = bar.RemoveAreasOfKind(ttbFormViolation, false);
    // The call must stand left of the ||: on the right it would be skipped whenever the first
    // removal had found something.
    if (bar.RemoveAreasOfKind(ttbViolation, false) || removed)
        bar.ArrangeAreas();
    bar.SetLayerPos(2, tbp_Disabled, true);
    bar.SetLayerPos(3, tbp_Disabled, true);
    bar.SetLayerUpdatesOff(false);
}

QRgb TZeitStrahl::BgColor() const
{
    return Core().Params().AreaProps[ttbGraph].Color;
}

void TZeitStrahl::SetBgColor(QRgb color)
{
    Core().SetAreaColor(color, ttbGraph);
    // The legend is a separate area, so it is named here in addition to the graph whose colour
    // changes.
    Core().UpdateAreas({ttbLegend});
}

QRgb TZeitStrahl::FgColor() const
{
    return Core().Params().AreaProps[ttbTimeLine].Color;
}

void TZeitStrahl::SetFgColor(QRgb color)
{
    Core().SetAreaColor(color, ttbTimeLine);
}

// Line and foreground colour belong to the same area, the time line: Color1 is this one, Color the
// one of FgColor.
QRgb TZeitStrahl::LnColor() const
{
    return Core().Params().AreaProps[ttbTimeLine].Color1;
}

void TZeitStrahl::SetLnColor(QRgb color)
{
    Core().SetAreaColor1(color, ttbTimeLine);
}

QRgb TZeitStrahl::ActivityColor(int activity) const
{
    return ColorOfActivity(Core().Params(), activity);
}

QRgb TZeitStrahl::Color7() const
{
    return Core().Params().GraphSpeedColor;
}

void TZeitStrahl::SetColor7(QRgb color)
{
    Core().Params().GraphSpeedColor = color;
    // The setting was written past the core's setters, so the update has to be requested here.
    Core().UpdateAreas({ttbGraph});
}

// Scope and ferry share one area entry: the scope colour is its Color3, the ferry colour its
// Color2.
QRgb TZeitStrahl::ColorScope() const
{
    return Core().Params().AreaProps[ttbFerryTrainScope].Color3;
}

QRgb TZeitStrahl::ColorFerry() const
{
    return Core().Params().AreaProps[ttbFerryTrainScope].Color2;
}

int TZeitStrahl::SignalSize() const
{
    return Core().Params().AreaProps[ttbFerryTrainScope].Height;
}

void TZeitStrahl::SetSignalSize(int size)
{
    Core().SetAreaHeight(size, ttbFerryTrainScope);
    // The size is the height of a whole area, so the areas are arranged anew after it changes.
    Bar().ArrangeAreas();
}

std::uint64_t TZeitStrahl::AddEventEx(int activity, int counter, TDateTime begin, TDateTime end,
                                      double kilometers, const QString &info,
                                      const QString &vehicle, bool team, int specialCode,
                                      TDateTime specialTime, int infoCode, std::uint8_t flags,
                                      const QString &driver)
{
    // The leading :: is needed, since the member of the same name hides the free function.
    return ::AddEventEx(Core(), activity, counter, begin, end, kilometers, info, vehicle, team,
                        specialCode, specialTime, infoCode, flags, driver);
}

bool TZeitStrahl::GetNextHSEvent(THSEvent &event)
{
    return ::GetNextHSEvent(Core(), m_cursor, event);
}

// ---------------------------------------------------------------------------------------------
// TSchaublatt
// ---------------------------------------------------------------------------------------------

TSchaublatt::TSchaublatt(QWidget *parent) : TTimeCircle(parent) {}

QRgb TSchaublatt::BgColor() const
{
    return Core().Params().AreaProps[ttbCircleGraph].Color;
}

void TSchaublatt::SetBgColor(QRgb color)
{
    // Only the disc itself is named here; unlike the bar's SetBgColor, no legend update is
    // requested.
    Core().SetAreaColor(color, ttbCircleGraph);
}

QRgb TSchaublatt::ActivityColor(int activity) const
{
    return ColorOfActivity(Core().Params(), activity);
}

void TSchaublatt::SetTxtLeft(const QStringList &lines)
{
    Core().Params().TextLeft = lines;
    // All three text blocks, left, centred and right, are settings of the disc's area, so each
    // setter updates that one area.
    Core().UpdateAreas({ttbCircleGraph});
}

void TSchaublatt::SetTxtCenter(const QStringList &lines)
{
    Core().Params().TextCentered = lines;
    Core().UpdateAreas({ttbCircleGraph});
}

void TSchaublatt::SetTxtRight(const QStringList &lines)
{
    Core().Params().TextRight = lines;
    Core().UpdateAreas({ttbCircleGraph});
}

std::uint64_t TSchaublatt::AddEventEx(int activity, int counter, TDateTime begin, TDateTime end,
                                      double kilometers, const QString &info,
                                      const QString &vehicle, bool team, int specialCode,
                                      TDateTime specialTime, int infoCode, std::uint8_t flags,
                                      const QString &driver)
{
    return ::AddEventEx(Core(), activity, counter, begin, end, kilometers, info, vehicle, team,
                        specialCode, specialTime, infoCode, flags, driver);
}

void TSchaublatt::GetHSEvent(int activity, bool wholeRest, bool trimRest, THSEvent &event)
{
    ::GetHSEvent(Core(), activity, wholeRest, trimRest, event);
}

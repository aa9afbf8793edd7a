#pragma once

// The time bar and the 24-hour circle as the chart-disc, card, disposition and GPS windows use
// them: the older time ray's property names mapped onto the newer settings, and the older
// event interface (C0201C_events.h).

#include "C0201C_events.h"
#include "C2000C.h"
#include "timeray_types.h"

#include <QStringList>

class QLabel;

/**
 * The activity time bar under the older time ray's names. Without the violation strips and
 * without the speed and altitude layers.
 */
class TZeitStrahl final : public TTimeBar
{
    Q_OBJECT
public:
    explicit TZeitStrahl(QWidget *parent = nullptr);

    TDateTime AnzVon() const { return DisplayFrom(); }
    void SetAnzVon(TDateTime t) { SetDisplayFrom(t); }
    TDateTime AnzBis() const { return DisplayTo(); }
    void SetAnzBis(TDateTime t) { SetDisplayTo(t); }
    QRgb BgColor() const;
    void SetBgColor(QRgb color);
    QRgb FgColor() const;
    void SetFgColor(QRgb color);
    QRgb LnColor() const;
    void SetLnColor(QRgb color);
    /** Colours of the activities 0 to 4. */
    QRgb ActivityColor(int activity) const;
    QRgb Color0() const { return ActivityColor(0); }
    QRgb Color1() const { return ActivityColor(1); }
    QRgb Color2() const { return ActivityColor(2); }
    QRgb Color3() const { return ActivityColor(3); }
    QRgb Color4() const { return ActivityColor(4); }
    void SetColor0(QRgb color) { Core().SetGraphBarColor(0, color); }
    void SetColor1(QRgb color) { Core().SetGraphBarColor(1, color); }
    void SetColor2(QRgb color) { Core().SetGraphBarColor(2, color); }
    void SetColor3(QRgb color) { Core().SetGraphBarColor(3, color); }
    void SetColor4(QRgb color) { Core().SetGraphBarColor(4, color); }
    QRgb Color7() const;
    void SetColor7(QRgb color);
    QRgb ColorScope() const;
    void SetColorScope(QRgb color) { Core().SetScopeColor(color); }
    QRgb ColorFerry() const;
    void SetColorFerry(QRgb color) { Core().SetFerryColor(color); }
    int SignalSize() const;
    void SetSignalSize(int size);

    THSTextPos TextPos() const { return m_textPos; }
    void SetTextPos(THSTextPos pos) { m_textPos = pos; }
    THSLineStyle LineStyle() const { return HSLineNone; }
    void SetLineStyle(THSLineStyle) {}
    THSDrawStyle DrawStyle() const { return HStrahl; }
    int NullUhr() const { return 0; }
    int StundenModulo() const { return 1; }
    bool CanEdit() const { return false; }
    bool ShowAsGPSData() const { return true; }

    QString FormatDatum() const { return Core().Params().FormatDatum; }
    void SetFormatDatum(const QString &format) { Core().SetFormatDatum(format); }
    QString FormatZeit() const { return Core().Params().FormatZeit; }
    void SetFormatZeit(const QString &format) { Core().SetFormatZeit(format); }

    /** The labels of the older names: begin, end, duration, time, status, date. */
    void SetLblVon(QLabel *label) { SetInfoLabel(tbi_From, label); }
    void SetLblBis(QLabel *label) { SetInfoLabel(tbi_To, label); }
    void SetLblDauer(QLabel *label) { SetInfoLabel(tbi_Duration, label); }
    void SetLblZeit(QLabel *label) { SetInfoLabel(tbi_Time, label); }
    void SetLblStatus(QLabel *label) { SetInfoLabel(tbi_Kind, label); }
    void SetLblDatum(QLabel *label) { SetInfoLabel(tbi_Date, label); }

    /** Adds an activity period (and a marker for a special code of the table); no redraw. */
    std::uint64_t AddEventEx(int activity, int counter, TDateTime begin, TDateTime end,
                             double kilometers, const QString &info = {},
                             const QString &vehicle = {}, bool team = false, int specialCode = 0,
                             TDateTime specialTime = 0, int infoCode = 0, std::uint8_t flags = 0,
                             const QString &driver = {});
    /** Joins neighbouring periods up to the gap, summing and with the crew rule. */
    void JoinEvents(double largestGap) { Core().JoinEvents(true, true, largestGap); }
    /** The next period or speed violation as a record; false after the last. */
    bool GetNextHSEvent(THSEvent &event);
    void ResetHSEventCursor() { m_cursor = 0; }

private:
    THSTextPos m_textPos = HSTextDown;
    int m_cursor = 0;
};

/** The 24-hour circle under the older time ray's names. */
class TSchaublatt final : public TTimeCircle
{
    Q_OBJECT
public:
    explicit TSchaublatt(QWidget *parent = nullptr);

    TDateTime AnzVon() const { return DisplayFrom(); }
    void SetAnzVon(TDateTime t) { SetDisplayFrom(t); }
    TDateTime AnzBis() const { return DisplayTo(); }
    void SetAnzBis(TDateTime t) { SetDisplayTo(t); }
    QRgb BgColor() const;
    void SetBgColor(QRgb color);
    QRgb ActivityColor(int activity) const;
    QRgb Color0() const { return ActivityColor(0); }
    QRgb Color1() const { return ActivityColor(1); }
    QRgb Color2() const { return ActivityColor(2); }
    QRgb Color3() const { return ActivityColor(3); }
    QRgb Color4() const { return ActivityColor(4); }
    void SetColor0(QRgb color) { Core().SetGraphBarColor(0, color); }
    void SetColor1(QRgb color) { Core().SetGraphBarColor(1, color); }
    void SetColor2(QRgb color) { Core().SetGraphBarColor(2, color); }
    void SetColor3(QRgb color) { Core().SetGraphBarColor(3, color); }
    void SetColor4(QRgb color) { Core().SetGraphBarColor(4, color); }
    QStringList TxtLeft() const { return Core().Params().TextLeft; }
    void SetTxtLeft(const QStringList &lines);
    QStringList TxtCenter() const { return Core().Params().TextCentered; }
    void SetTxtCenter(const QStringList &lines);
    QStringList TxtRight() const { return Core().Params().TextRight; }
    void SetTxtRight(const QStringList &lines);

    THSTextPos TextPos() const { return m_textPos; }
    void SetTextPos(THSTextPos pos) { m_textPos = pos; }
    THSLineStyle LineStyle() const { return HSLineNone; }
    void SetLineStyle(THSLineStyle) {}
    THSDrawStyle DrawStyle() const { return HScheibe; }
    int NullUhr() const { return 0; }
    int StundenModulo() const { return 1; }
    bool CanEdit() const { return false; }
    bool ShowAsGPSData() const { return true; }

    std::uint64_t AddEventEx(int activity, int counter, TDateTime begin, TDateTime end,
                             double kilometers, const QString &info = {},
                             const QString &vehicle = {}, bool team = false, int specialCode = 0,
                             TDateTime specialTime = 0, int infoCode = 0, std::uint8_t flags = 0,
                             const QString &driver = {});
    /** The sums of an activity (−1 all) as a record (see TimeViewCore::SumActivity). */
    void GetHSEvent(int activity, bool wholeRest, bool trimRest, THSEvent &event);

private:
    THSTextPos m_textPos = HSTextDown;
};

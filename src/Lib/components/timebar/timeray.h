#pragma once

// The older time-ray control and its event edit form: the ray or disc drawn by the window-free
// engine (timeray_core.h), the mouse texts into caller-supplied labels, dragging of event
// borders and kinds, and the modal form on a right click.

#include "timeray_core.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class TFixesFliesskommaEdit;
class TZeitEdit;

/** The modal form that edits one event of the time ray ("Ereignis bearbeiten"). */
class TfoEditZSEvt final : public QDialog
{
    Q_OBJECT
public:
    explicit TfoEditZSEvt(QWidget *parent = nullptr);

    /** Shows the event; its day is remembered for GetEvent. */
    void SetEvent(const THSEvent &event);
    /** Begin and end on the remembered day (swapped when the begin is later), km and kind. */
    void GetEvent(THSEvent &event) const;
    /** The chosen kind: 0..4, −1 delete. */
    int ChosenKind() const { return m_kind; }

    TZeitEdit *edVon = nullptr;
    TZeitEdit *edBis = nullptr;
    TZeitEdit *edDauer = nullptr;
    TFixesFliesskommaEdit *edKm = nullptr;
    /** The activity buttons 0..4 ("Pause" … "Unbekannte Zeit"). */
    QPushButton *KindButton(int kind) const;
    QPushButton *btLoeschen = nullptr;
    QPushButton *btAbbrechen = nullptr;

private:
    void Choose(int kind);
    void ShowDuration();

    QPushButton *m_kindButtons[5] = {};
    TDateTime m_day = 0;
    int m_kind = 0;
};

/**
 * The older time-ray control: a horizontal ray of coloured bars over a period, or a 24-hour
 * disc, of the events of its event list.
 */
class THZeitStrahl : public QWidget
{
    Q_OBJECT
public:
    explicit THZeitStrahl(QWidget *parent = nullptr);
    ~THZeitStrahl() override;

    TimeRayCore &Core() { return m_core; }
    const TimeRayCore &Core() const { return m_core; }

    // The event operations of the engine.
    THEventListClass &GetEventList() { return m_core.GetEventList(); }
    THSEvent *AddEvent(int kind, int counter, TDateTime begin, TDateTime end, double kilometers)
    {
        return m_core.AddEvent(kind, counter, begin, end, kilometers);
    }
    THSEvent *AddEvent(int kind, int counter, TDateTime begin, TDateTime end, double kilometers,
                       const QString &digitMarks, const QString &vehicle, bool team,
                       int specialCode, TDateTime specialTime)
    {
        return m_core.AddEvent(kind, counter, begin, end, kilometers, digitMarks, vehicle, team,
                               specialCode, specialTime);
    }
    void DeleteEventAt(TDateTime time) { m_core.DeleteEventAt(time); }
    void MergeEvents(bool crewRule, double largestGap) { m_core.MergeEvents(crewRule, largestGap); }
    void Clear() { m_core.Clear(); }
    void First() { m_core.First(); }
    bool Next(THSEvent &event) { return m_core.Next(event); }
    THSEvent *GetCurrentEvent() { return m_core.GetCurrentEvent(); }
    THSEvent *SetCurrentEvent(THSEvent *event) { return m_core.SetCurrentEvent(event); }
    THSEvent *FindEventAt(TDateTime time) { return m_core.FindEventAt(time); }
    TDateTime PosToTime(int x, int y) const { return m_core.PosToTime(x, y); }
    void NotifyChange() { m_core.NotifyChange(); }
    int EventCount() { return m_core.EventCount(); }

    // Settings.
    THSDrawStyle DrawStyle() const { return m_core.DrawStyle(); }
    void SetDrawStyle(THSDrawStyle value) { m_core.SetDrawStyle(value); }
    THSTextPos TextPos() const { return m_core.TextPos(); }
    void SetTextPos(THSTextPos value) { m_core.SetTextPos(value); }
    THSLineStyle LineStyle() const { return m_core.LineStyle(); }
    void SetLineStyle(THSLineStyle value) { m_core.SetLineStyle(value); }
    TDateTime AnzVon() const { return m_core.AnzVon(); }
    void SetAnzVon(TDateTime value) { m_core.SetAnzVon(value); }
    TDateTime AnzBis() const { return m_core.AnzBis(); }
    void SetAnzBis(TDateTime value) { m_core.SetAnzBis(value); }
    bool CanEdit() const { return m_core.CanEdit(); }
    void SetCanEdit(bool value) { m_core.SetCanEdit(value); }
    int StundenModulo() const { return m_core.StundenModulo(); }
    void SetStundenModulo(int value) { m_core.SetStundenModulo(value); }
    int NullUhr() const { return m_core.NullUhr(); }
    void SetNullUhr(int degrees) { m_core.SetNullUhr(degrees); }
    QRgb LnColor() const { return m_core.LnColor(); }
    void SetLnColor(QRgb value) { m_core.SetLnColor(value); }
    QRgb BgColor() const { return m_core.BgColor(); }
    void SetBgColor(QRgb value) { m_core.SetBgColor(value); }
    QRgb FgColor() const { return m_core.FgColor(); }
    void SetFgColor(QRgb value) { m_core.SetFgColor(value); }
    /** Color0 … Color4 and Color7 by kind. */
    QRgb KindColor(int kind) const { return m_core.KindColor(kind); }
    void SetKindColor(int kind, QRgb value) { m_core.SetKindColor(kind, value); }
    QRgb ColorScope() const { return m_core.ColorScope(); }
    void SetColorScope(QRgb value) { m_core.SetColorScope(value); }
    QRgb ColorFerry() const { return m_core.ColorFerry(); }
    void SetColorFerry(QRgb value) { m_core.SetColorFerry(value); }
    int SignalSize() const { return m_core.SignalSize(); }
    void SetSignalSize(int value) { m_core.SetSignalSize(value); }
    QStringList TxtLeft() const { return m_core.TxtLeft(); }
    void SetTxtLeft(const QStringList &lines) { m_core.SetTxtLeft(lines); }
    QStringList TxtCenter() const { return m_core.TxtCenter(); }
    void SetTxtCenter(const QStringList &lines) { m_core.SetTxtCenter(lines); }
    QStringList TxtRight() const { return m_core.TxtRight(); }
    void SetTxtRight(const QStringList &lines) { m_core.SetTxtRight(lines); }
    QString FormatDatum() const { return m_core.FormatDatum(); }
    void SetFormatDatum(const QString &value) { m_core.SetFormatDatum(value); }
    QString FormatZeit() const { return m_core.FormatZeit(); }
    void SetFormatZeit(const QString &value) { m_core.SetFormatZeit(value); }
    bool ShowAsGPSData() const { return m_core.ShowAsGPSData(); }
    void SetShowAsGPSData(bool value) { m_core.SetShowAsGPSData(value); }

    // Where the mouse texts go (a destroyed label is forgotten).
    QPointer<QLabel> LblVon;
    QPointer<QLabel> LblBis;
    QPointer<QLabel> LblZeit;
    QPointer<QLabel> LblDatum;
    QPointer<QLabel> LblDauer;
    QPointer<QLabel> LblStatus;
    QPointer<QLabel> LblKfz;
    QPointer<QLabel> LblTeam;

    /** The control as drawn. */
    QImage Render();

Q_SIGNALS:
    /** After an edit through the form (modified true). */
    void OnModified(QObject *sender, bool modified);
    /** The mouse is over an event (the live event of the list). */
    void OnMouseOverEvent(QObject *sender, THSEvent *event);
    void OnMouseOverNoEvent(QObject *sender, THSEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ShowMouseTexts();
    void EditAt(int x, int y);

    TimeRayCore m_core;
    QImage m_picture;
};

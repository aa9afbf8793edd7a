#pragma once

// The layout of the program's windows for a user: one of eight looks, a colour saturation and
// a hue offset, tried on a preview that never changes the running program's look.

#include "fo_AbsBasis.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

/** Window "DRO|VANA Einstellungen Layout [05015]" with its preview. */
class TfoEditLayout : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    /** The window for the session's user, whose look it shows and changes. */
    explicit TfoEditLayout(const WindowSession &session, QWidget *parent = nullptr);

    /** The eight list texts, by layout number. */
    static QStringList LayoutTexte();

    /** Shows the user's choice (Execute does it first). */
    void loadData();
    int Execute() override;
    /** Takes the choice into RecBenutzer and closes the window; the opener stores it. */
    void bbSpeichernClick();
    bool Gespeichert() const { return m_gespeichert; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showPreview();

    bool m_gespeichert = false;

    QLabel *laBenutzerName = nullptr;
    QListWidget *lbLayout = nullptr;
    QSlider *tbSaturation = nullptr;
    QSlider *tbHUEOffset = nullptr;
    QLabel *laSaturation = nullptr;
    QLabel *laHUEOffset = nullptr;
    QWidget *paVorschau = nullptr;
    QPushButton *bbSpeichern = nullptr;
};

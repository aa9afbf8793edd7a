#pragma once

// What the reduced reader's windows share: the translated texts, named controls, the buttons of
// the speed bar, the settings window that also sets the user's tenant, the status line on its
// colour and the question before a window with unsaved work closes.

#include "fo_AbsBasis.h"
#include "fo_DROVANA_SK_MainTy.h"

#include <QString>

#include <functional>

class QColor;
class QLabel;
class QPushButton;
class TDTGDaten;

namespace readerkit {

/** The German key `text` through the translation routine. */
QString Tr(const char *text);

/** `widget` under the object name `name`. */
template <typename T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

/** The status line `line` shows `text` (a null text keeps its text) on `colour`. */
void showStatus(QLabel *line, const QString &text, const QColor &colour);

/** No unarchived data in `daten`, or the user lets them go (message 8). */
bool unarchivedMayGo(const TDTGDaten *daten);

/** The wait cursor for the life of the guard. */
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

/** A block of a vehicle-unit download as the windows offer it: box name, caption, contents. */
struct VuBlockText
{
    const char *Name;
    const char *Text;
    const char *Beschreibung;
};
/** Blocks 1 (the overview) to 5, in their order. */
extern const VuBlockText VuBlockTexts[5];

} // namespace readerkit

/** The base of the reduced reader's windows. */
class ReaderWindowSK : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /**
     * Runs the settings window on the window's settings and writes the settings file; the record
     * comes back changed.
     */
    using Einstellungsfenster = std::function<void(TEinstellungen &e, const TRecBenutzer &b)>;

protected:
    explicit ReaderWindowSK(QWidget *parent = nullptr);

    /** A button of the speed bar, in front of its closing buttons. */
    QPushButton *addSpeedButton(const char *name, const char *text);
    /** A tool-bar button on a panel of its own (named `panel`), as the settings buttons stand. */
    QPushButton *addSpeedButtonOnPanel(const char *panel, const char *name, const char *text);
    /** "K&opieren Server": hidden and off until the opener shows it and a read allows it. */
    QPushButton *addCopyServerButton();
    /**
     * Runs `fenster` on `e`; the settings' tenant becomes the logged-in user's. Gives the tenant's
     * text.
     */
    QString runSettingsWindow(const Einstellungsfenster &fenster, TEinstellungen &e);
    /** Whether the window may close now; asked before every close. */
    virtual bool mayClose() { return true; }
    void closeEvent(QCloseEvent *event) override;
};

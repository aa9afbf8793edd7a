#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AutoImport;
class QAction;
class QFrame;
class QLabel;
class WindowHost;
struct TSerienimportZaehler;

/**
 * The automatic file import of a run, kept hidden beside the main window: the import's timer
 * and cycle (AutoImport) hooked to the opener. Its state shows in the start page's line
 * "laAutodateiimport" (in "paAutoDateiimport", aqua while a cycle works), which it makes and
 * owns, and the next check in the host's status panel 3; the opener's entries
 * "mmDatenAutoDateiimport" and "acDatenSerienimport" are disabled while a cycle runs. A cycle
 * runs the batch import without a window, or the batch import window
 * ("foSerienimportAutomatisch") when it is to be shown, and shows its counts
 * ("foArchivierungInfo") by name.
 */
class AutoFileImport final : public QWidget
{
    Q_OBJECT
public:
    AutoFileImport(WindowHost &host, QWidget *parent);
    ~AutoFileImport() override;

    /** The start page's line of the import's state, made once, as a child of `parent`. */
    QFrame *MakeStatusLine(QWidget *parent);

    /** True once the settings made the import (TakeSettings). */
    bool HasEngine() const { return m_import != nullptr; }
    AutoImport &Engine() const { return *m_import; }

    /** The check that no maintenance and no terminal recall runs; unset, none runs. */
    void SetMaintenanceCheck(std::function<bool()> keineWartung);
    /**
     * The settings were read (a login, a user or tenant switch, the settings window): the
     * first call makes the import, whose cycles hold the import claim under the name of the
     * opener's user at that time; each takes the automatic import's settings of the session's
     * tenant and user.
     */
    void TakeSettings();
    /**
     * The start-up's automatic functions: the import is switched on as set, with one cycle at
     * once, and the entry shows it.
     */
    void CheckAutofunktionen();
    /** The entry was clicked: the import is switched on or off as its check state says. */
    void EntryClicked();
    /**
     * Window message 0x13A8, "switch the automatic import on": posted, so that it runs from
     * the event loop after the sender has returned. `wParam` 0 starts the timer, any other
     * value runs one import cycle at once as well.
     */
    void PostStartAutoDateiimport(int wParam);
    /** The handler of window message 0x13A8 (see PostStartAutoDateiimport). */
    void StartAutoDateiimportNachricht(int wParam);

private:
    void Trace(const QString &text) const;
    QAction *Eintrag(const QString &name) const;
    /** Takes the automatic import's settings of the session's tenant and user. */
    void LadeEinstellungen();
    /**
     * The batch import in its automatic mode: the window when it is to be shown and the opener
     * is not minimised, else without a window; its four counters, nullopt when it failed.
     */
    std::optional<TSerienimportZaehler> StartSerienimport(bool sichtbar);
    /** The archiving information with the counters of an import. */
    void ZeigeArchivierungInfo(const TSerienimportZaehler &zaehler);

    WindowHost &m_host;
    std::unique_ptr<AutoImport> m_import;
    std::function<bool()> m_keineWartung;
    QPointer<QFrame> paAutoDateiimport;
    QPointer<QLabel> laAutodateiimport;
};

#pragma once

#include "fo_TagesprotokollFahrer.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QLabel;
class QMenu;
class QPlainTextEdit;
enum class CustomerWindow;

/**
 * What the customer day protocol windows share beside the driver protocol: their list of
 * origins, the selection texts of the print, a protocol tab whose lines can be saved, a menu bar
 * with the holiday administration and further status panels that show run times.
 */
class CustomerDayProtocolWindow : public DriverProtocolWindow
{
    Q_OBJECT
public:
    ~CustomerDayProtocolWindow() override;

    /** The lines of the protocol tab. */
    QStringList ProtokollZeilen() const;
    /** Saves the protocol lines; without a name a save dialog asks for one. */
    void pmProtokollSpeichernUnterClick(const QString &datei = {});

protected:
    /** The origins are `kunde`'s; without one the window names its own. */
    CustomerDayProtocolWindow(const WindowSession &session, QWidget *parent,
                              std::optional<CustomerWindow> kunde);

    std::vector<const TRecFahrerHerkunft *> Herkuenfte() const override;
    /** With the structure administration active right 80 of object 120, else level 5000. */
    bool ExportErlaubt() const override;
    /** The selection texts of the print, with the card selection's text. */
    TRecAuswahl DruckAuswahl() const override;
    /** The chosen entry of the origins for the selection. */
    void waehleHerkunft(DriverProtocolSelection &auswahl) const;

    /**
     * The tab "Protokoll" (rsProtokoll) with its read-only memo edProtokoll in a fixed font;
     * its popup saves the lines through a dialog of the title `titel` and the file types
     * `filter` (German texts, translated when the dialog opens).
     */
    void addProtocolTab(const char *titel, QStringList filter);
    /** A line at the end of the protocol tab. */
    void protokoll(const QString &zeile);
    /**
     * The menu bar mmMenue: "&Datei" with closing, "&Optionen" with "&Verwaltung Feiertage"
     * (mmOptionenFeiertage); the options menu, for further entries.
     */
    QMenu *addMenuBar();
    /** Status panel 1 (time basis) 130 and panel 2 (records) 150 pixels wide, centred. */
    void formStatusPanels();
    /** A further status panel `name` of `breite` pixels at the end of the status bar. */
    QLabel *addStatusPanel(const char *name, int breite, bool zentriert);
    /** A run time of `ms` milliseconds as "hh:mm:ss" (at most a day). */
    static QString Laufzeit(qint64 ms);
    /**
     * From now on a date typed into "von" goes to the first day of its month and, with
     * `bisLetzter`, one typed into "bis" to the last day of its; the dates shown go there now.
     */
    void RasteMonate(bool bisLetzter);
    /** Moves the dates shown onto the month bounds that RasteMonate chose. */
    void RasteDaten();

    QWidget *rsProtokoll = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
    QAction *mmOptionenFeiertage = nullptr;

private:
    const std::optional<CustomerWindow> m_kunde;
    const char *m_speichernTitel = "";
    QStringList m_speichernFilter;
    bool m_rasten = false;
    bool m_bisLetzter = false;
};

#pragma once

// The reduced reader's main window: the work flow, the actions that open the reading, import,
// mail and settings windows, the counts of the local archive and the server folder, the
// reorganisation, the copy into the server folder and the skins.

#include "fo_AbsBasis.h"
#include "fo_DROVANA_SK_MainTy.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QToolButton;
class SkinManager;
class TDTGDaten;
class TLimitMe;

/** Main window of the reduced reader. */
class TfoDROVANA_VPN_Main : public TfoAbsCustom
{
    Q_OBJECT
public:
    /** The windows the actions open. */
    enum class Fenster {
        EMail,
        FKKartenleser,
        FKDatei,
        FKvonFE,
        FE,
        FEDatei,
        FESerienimport,
        Einstellungen,
    };
    /**
     * Opens a window for one use with the main window's user record and a copy of the
     * settings record, which it changes in place; false when the window failed.
     */
    using Oeffner =
        std::function<bool(TfoDROVANA_VPN_Main &haupt, TEinstellungen &e, const TRecBenutzer &b)>;

    struct Optionen
    {
        /** The program folder: settings file, archive folders, "res" and "hlp". */
        QString ProgrammOrdner;
        /** The command line, the program first. */
        QStringList Argumente;
        /** Today and now (tests put a clock of their own). */
        std::function<TDateTime()> Uhr;
        /** Looks for a newer program in the database folder at start. */
        bool Programmaktualisierung = true;
    };

    explicit TfoDROVANA_VPN_Main(Optionen optionen, QWidget *parent = nullptr);
    ~TfoDROVANA_VPN_Main() override;

    /** True when the window ended the program at its creation (a second start, an update). */
    bool Beendet() const { return m_beendet; }
    TEinstellungen &Einstellungen() { return m_einstellungen; }
    /** The folder of the settings file and the archive folders. */
    const QString &ProgrammOrdner() const { return m_optionen.ProgrammOrdner; }
    /** Today and now, on the window's clock. */
    TDateTime Jetzt() const { return jetzt(); }
    /** The vehicle-unit and card data the reading windows share. */
    TDTGDaten &DTGDaten();

    /** Sets the window of an action; an action without one is disabled. */
    void SetOeffner(Fenster fenster, Oeffner oeffner);
    /** Runs an action: the common steps around its window. */
    void Oeffne(Fenster fenster);

    void updateCounters();
    /** Deletes the processed archive files (older than 30 days, or all); true when any went. */
    bool deleteArchiveFiles(bool alle);
    bool deleteProtocols(bool alle);
    /** Both deletions of files older than 30 days, as at start and at close. */
    void AutomatischeReorganisation();
    /** "&Reorganisation...". */
    void mmReorganisationClick();
    /** Copies into the server folder; `fragen`: the menu entry's question first. */
    void copyToServer(bool fragen);
    /** Chooses a skin of the layout menu (0 to 7). */
    void chooseLayout(int layout);
    /** "&Info...". */
    void mmInfoClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void FormResize() override;

private:
    void baueMenue();
    void baueAblauf();
    void erstelle();
    bool FormCloseQuery();
    void aktualisiereNachFenster();
    TDateTime jetzt() const;

    Optionen m_optionen;
    TEinstellungen m_einstellungen;
    std::unique_ptr<TLimitMe> m_limit;
    std::unique_ptr<TDTGDaten> m_dtgDaten;
    std::unique_ptr<SkinManager> m_skins;
    std::map<Fenster, Oeffner> m_oeffner;
    std::map<Fenster, QAction *> m_aktionen;
    bool m_beendet = false;
    bool m_erstmals = true;

    QMenuBar *mmHauptmenu = nullptr;
    QFrame *paAblauf = nullptr;
    QLabel *imGrafik1 = nullptr;
    QLabel *imGrafik2 = nullptr;
    QWidget *paGrafik1 = nullptr;
    QWidget *paGrafik2 = nullptr;
    QMenu *mmLayout = nullptr;
    QList<QAction *> m_layoutEintraege;
    QAction *mmReorganisation = nullptr;
    QAction *mmServerKopieren = nullptr;
    QAction *mmEinstellungen = nullptr;
    QAction *mmInfo = nullptr;
};

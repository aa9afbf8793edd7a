#pragma once

// What the reduced reader's two file import windows share: a file from a folder or a download
// key, checked, made ready (blanks, encryption), shown in the file view, stored as container in
// the local archive, counted and copied into the server folder.

#include "fo_ImportDateiSK_logic.h"
#include "reader_window_sk.h"

#include <functional>

class QLabel;
class QPushButton;
class TDTGDaten;
class THDateiEdit;
struct TRecStatusdaten;

/** Base of the vehicle-unit and card file import windows of the reduced reader. */
class TfoImportDateiSK : public ReaderWindowSK
{
    Q_OBJECT
public:
    ~TfoImportDateiSK() override;

    /** What tells the two windows apart besides their file view. */
    struct Art
    {
        const char *Objektname;
        const char *Titel;
        const char *Filter;
        /** The view's panel. */
        const char *Ansichtpanel;
        /** Download key kind and the mask of the files taken from it. */
        int Downloadkey;
        const char *Maske;
        /** The container kind. */
        int Containerart;
        /** Stored only when the file's object holds data (else whenever the view loaded it). */
        bool NurMitDaten;
        /** The server copy's name upper-cased. */
        bool Grossschreiben;
        /** After a copy of a decrypted file the copy read goes (else the file in the edit). */
        bool EntschluesselteLoeschen;
        /** "&Einlesen" is the default button (Enter reads). */
        bool EinlesenStandard;
    };

    void SetKopierenServerVisible(bool sichtbar);
    /** Prepares the window from copies of the opener's records, as Execute does. */
    bool Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** Shown modally; the file's data were loaded. */
    bool Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    const TEinstellungen &Einstellungen() const { return m_einstellungen; }
    /** The file named in the edit. */
    void SetImportdatei(const QString &pfad);

    bool CheckPlausibilitaet() override;
    void bbEinlesenClick();
    void sbDownloadKeyClick();
    void bbArchivierungClick();
    void bbLeserpruefenClick();

protected:
    TfoImportDateiSK(const Art &art, TDTGDaten *daten, Einstellungsfenster einstellungen,
                     QWidget *parent);
    bool mayClose() override;

    /** Creates the file view in `panel` on first use, binds it and clears it. */
    virtual void BindeAnsicht(QWidget *panel, const TEinstellungen &e) = 0;
    virtual void LeereAnsicht() = 0;
    /** Opens the file in test mode (size and date only). */
    virtual bool PruefeDatei(const QString &datei) = 0;
    /** Loads the file into the view (full read). */
    virtual bool LadeDatei(const QString &datei) = 0;
    /** What the view reports of a failed load. */
    virtual QString Ladefehler() const = 0;
    /** The side of the shared data that the window fills. */
    virtual TRecStatusdaten &Status() = 0;
    virtual int ObjektAnzahl() const = 0;
    virtual bool HatDaten() const = 0;
    virtual bool Signaturfehler() const = 0;
    /** The window's settings changed in the settings window. */
    virtual void EinstellungenGeaendert(const TEinstellungen &) {}

    TDTGDaten *m_daten;

private:
    void baue();

    const Art m_art;
    Einstellungsfenster m_einstellungsfenster;
    TEinstellungen m_einstellungen;
    ImportdateiSK m_datei;
    QString m_container;

    QPushButton *bbEinlesen = nullptr;
    QPushButton *sbDownloadKey = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QPushButton *bbLeserpruefen = nullptr;
    THDateiEdit *edImportDatei = nullptr;
    QLabel *paImportdateiAnzahl = nullptr;
    QLabel *paImportdateiGroesse = nullptr;
    QLabel *paImportdateiErstelltAm = nullptr;
    QWidget *m_ansichtpanel = nullptr;
};

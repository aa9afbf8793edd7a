#pragma once

#include "fo_AbsBasis.h"
#include "un_SBTypes.h"
#include "un_SchaublattDetailansicht.h"

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPagedPaintDevice;
class QPushButton;
class QTabWidget;
class QTableWidget;
class THvbConnection;
class TSchaublatt;
class TZeitStrahl;

/**
 * "DRO|VANA Anzeige Schaublatt [02201]": one chart disc with its header, the activities on a
 * 24-hour circle and a time bar, the sums per activity, the kilometres, the team flag, the
 * scanned picture and, for digital data, the day's drivers or vehicles. Administrators save
 * kilometres and team of a stored disc, delete it, and correct its activities by hand or
 * automatically. Openers page through neighbouring discs or days with OnBlaettern.
 */
class TfoSchaublattDetailansicht : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoSchaublattDetailansicht(const WindowSession &session,
                                        THvbConnection *connection = nullptr,
                                        QWidget *parent = nullptr);
    ~TfoSchaublattDetailansicht() override;

    /**
     * The view an archive window keeps for its discs: the opener's session and rights, its time
     * base (local or UTC) and paging through navigate.
     */
    static std::unique_ptr<TfoSchaublattDetailansicht>
    ForArchiveWindow(THvbConnection *connection, TfoAbsBasis &opener, bool local,
                     std::function<int(int, double)> navigate);

    /**
     * The disc to show (not owned) with the mode: 0 show, 1 show with the delete button. The
     * window works on it in place (corrections reload it).
     */
    void SetSchaublatt(TObjSchaublatt *schaublatt, int modus);
    /** Converts an archived download file into the disc to show (mode 2, owned). */
    void SetDTGDaten(const TRecDTGDaten &rec);
    void SetKMBearbeitbar(bool an) { m_kmBearbeitbar = an; }
    /** 0 UTC, 1 local time; status panel 1 tells which. */
    void SetZeitanzeige(int modus);
    void SetFarben(const TRecTaetigkeitsFarben &farben);
    void SetBlaetternAktiv(bool an) { m_blaetternAktiv = an; }
    /** Paging: called with the tag (1 first ... 4 last) and the disc's day; 0 when moved. */
    std::function<int(int, double)> OnBlaettern;

    /** Fills every view from the disc; shows the window modally when `anzeigen`. */
    int Execute(bool anzeigen);
    int Execute() override { return Execute(true); }

    TObjSchaublatt *Schaublatt() const { return m_schaublatt; }
    int Modus() const { return m_modus; }
    bool IstDigital() const { return m_istDigital; }
    bool Geloescht() const { return m_geloescht; }

    // The window's operations (buttons and menu entries).
    void bbVorherigerClick(int tag);
    /** The print dialog; when confirmed the window is printed (errors are passed over). */
    void bbDruckenClick();
    /** The window drawn onto the page, scaled to fit it with its proportions kept. */
    bool Drucke(QPagedPaintDevice &ziel);
    void bbLoeschenClick();
    void bbSpeichernClick();
    void pmKorrekturManuellClick();
    void pmKorrekturAutoClick();
    /** Mouse-wheel zoom of the picture page by a wheel delta. */
    void ZoomBild(int delta);
    double BildSkalierung() const { return m_skalierung; }

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildSurface();
    QWidget *buildGeneralPage();
    QWidget *buildDiscPage();
    void InitAnsicht();
    void ShowHeader();
    void ShowKilometer();
    void ShowFahrerDetails();
    void ShowFahrzeugDetails();
    void ShowSchaublatt();
    void ShowZeitstrahl();
    void ShowSchaublattbild();
    void showDiscPicture();
    void Aktualisiere();
    void reloadDisc();
    void edKMChange();
    void cbTeamClick(bool durchBenutzer);
    int Stufe() const;
    /** A yes/no question through the program's message dialog. */
    bool Frage(const QString &text);

    THvbConnection *m_connection;
    TObjSchaublatt *m_schaublatt = nullptr;
    std::unique_ptr<TObjSchaublatt> m_eigene; // mode 2
    int m_modus = 0;
    bool m_kmBearbeitbar = false;
    bool m_geloescht = false;
    int m_zeitanzeige = 0;
    bool m_istDigital = false;
    bool m_mitUngesteckt = false;
    bool m_blaetternAktiv = false;
    bool m_fuelleKM = false;
    TRecDTGDaten m_dtgDaten;
    TRecTaetigkeitsFarben m_farben;
    double m_zeitstrahlVon = 0;
    double m_zeitstrahlBis = 0;
    double m_skalierung = 1;
    QImage m_bild;

    QPushButton *bbDrucken = nullptr;
    QPushButton *bbLoeschen = nullptr;
    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbErster = nullptr;
    QPushButton *bbVorheriger = nullptr;
    QPushButton *bbNaechster = nullptr;
    QPushButton *bbLetzter = nullptr;
    QWidget *paBlaettern = nullptr;
    QGroupBox *gbSchaublattangaben = nullptr;
    QGroupBox *gbHeaderSchaublattangaben = nullptr;
    QLabel *paDatum = nullptr;
    QLabel *paFahrername = nullptr;
    QLabel *paKartenNr = nullptr;
    QLabel *paVRN = nullptr;
    QLabel *paVIN = nullptr;
    QLabel *laH1 = nullptr;
    QLabel *laH2 = nullptr;
    QLabel *paHDatum = nullptr;
    QLabel *paH1 = nullptr;
    QLabel *paH2 = nullptr;
    QTabWidget *rcSeiten = nullptr;
    QWidget *tsAllgemein = nullptr;
    QWidget *rsSchaublatt = nullptr;
    QWidget *rsZeitstrahl = nullptr;
    QWidget *rsSchaublattbild = nullptr;
    QLabel *paKMEnde = nullptr;
    QLabel *paKMBeginn = nullptr;
    QLineEdit *edKMEnde = nullptr;
    QLineEdit *edKMBeginn = nullptr;
    QLabel *paGefKM = nullptr;
    QLabel *paAusgewKM = nullptr;
    QLabel *paTeam = nullptr;
    QCheckBox *cbTeam = nullptr;
    QLabel *paLandBeginn = nullptr;
    QLabel *paLandEnde = nullptr;
    QWidget *paErfassung = nullptr;
    QLabel *edErfDatum = nullptr;
    QLabel *edErfBenutzer = nullptr;
    QLabel *edUpdDatum = nullptr;
    QLabel *edUpdBenutzer = nullptr;
    QGroupBox *gbDetaildaten = nullptr;
    QTableWidget *sgDetaildaten = nullptr;
    TSchaublatt *szSchaublatt = nullptr;
    QLabel *imLegend = nullptr;
    QLabel *paSBBeginn = nullptr;
    QLabel *paSBEnde = nullptr;
    QLabel *paSBDauer = nullptr;
    QTableWidget *sgEreignissummen = nullptr;
    QMenu *pmSBKorrektur = nullptr;
    TZeitStrahl *szZeitstrahl = nullptr;
    QLabel *ivBild = nullptr;
};

#pragma once

// The inspection program's window in the notification area: the driver of the tag laid on the
// reader, the staff's decision and the countdown.

#include "FS_Vorlage_ty.h"
#include "fo_AbsBasis.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class THStringGrid;
class THStringGridView;
class TObjEinstellungen;
class TfoDM;
class InspectionFlow;
class ReaderWatch;
struct TTagAttribute;
class tuBenutzer;
class tuMandant;

/** Main window of the driving-licence inspection program. */
class Tfo_Main final : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    /** dm: the program's data module; leser: the reader to watch (empty: no watch). */
    Tfo_Main(const WindowSession &session, TfoDM *dm, const QString &leser,
             QWidget *parent = nullptr);
    ~Tfo_Main() override;

    /**
     * The start-up: settings, database check, login, the settings row and the reader watch.
     * False when the program must end (the parts called have reported why).
     */
    bool FormCreate();

    /** The card's check dates (and with a UID its tag); false after the error dialog. */
    bool AktualisiereFahrer(int idKarte, const QString &benutzer, const QString *uid = nullptr);
    /** Opens the records window on page 0 ("Vorgänge") or 1 ("Einstellungen"). */
    void BearbeiteVorgaenge(int seite);

    const TEinstellRec &Einstellungen() const { return m_einstellungen; }
    bool Initialisiert() const { return m_initialisiert; }
    /** The reader watch's reports (queued from its thread); public for the tests' reader. */
    void LeserListe(const QStringList &leser, int index);
    void TagGelesen(const QString &leser, const QByteArray &atr, const QString &uid);
    void TagGelesen(const QString &leser, const QByteArray &atr, const QString &uid,
                    const TTagAttribute &zusatz);
    void TagEntfernt();

    // Handlers of the window's controls and menu.
    void bbAkzeptierenClick();
    void bbAblehnenClick();
    void AcSichtbarExecute();
    void acZusatzdatenExecute();
    void acVorgangExecute() { BearbeiteVorgaenge(0); }
    void acEinstellungenExecute() { BearbeiteVorgaenge(1); }
    void acInfoExecute();
    void acProgCloseExecute();
    void tiFormUnvisibleTimer();
    void TrayIcon1Click();
    /** Brings the window to the front, as a second start asks. */
    void bringToFront();

Q_SIGNALS:
    /** Closing was confirmed: the program ends. */
    void ProgrammEnde();

protected:
    void FormShow() override;
    void hideEvent(QHideEvent *event) override;
    void reject() override;

private:
    void Initialisiere();
    void ZeigeFelder();
    void showState();
    void ZeigeZusatzdaten(bool an);
    void Anwenden(int sicht);
    void OeffneDatenbank();
    void SchliesseDatenbank();
    void SpeichereEinstellungen();
    void PopupMenu1Popup();

    TfoDM *m_dm;
    QString m_leser;
    std::unique_ptr<InspectionFlow> m_flow;
    std::unique_ptr<TObjEinstellungen> m_settings;
    std::unique_ptr<tuBenutzer> m_benutzer;
    std::unique_ptr<tuMandant> m_mandant;
    std::unique_ptr<ReaderWatch> m_watch;
    TEinstellRec m_einstellungen;
    QString m_caption;
    QString m_version;
    QString m_tagUID; // the tag on the reader now
    bool m_initialisiert = false;
    bool m_showHide = false;
    bool m_vorgaengeOffen = false;
    bool m_schliessenBestaetigt = false;
    int m_offen = 0;

    QComboBox *cbLeser = nullptr;
    THStringGrid *m_grid = nullptr;
    THStringGridView *sgData = nullptr;
    QPlainTextEdit *meBemerkung = nullptr;
    QWidget *paZusatzdaten = nullptr;
    QLabel *laKartentyp = nullptr;
    QLabel *laName = nullptr;
    QLabel *laSeriennr = nullptr;
    QLabel *laATR = nullptr;
    QLabel *laUID = nullptr;
    QPushButton *bbAkzeptieren = nullptr;
    QPushButton *bbAblehnen = nullptr;
    QSystemTrayIcon *TrayIcon1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *ppmSichtbar = nullptr;
    QAction *acZusatzdaten = nullptr;
    QAction *acVorgang = nullptr;
    QAction *acEinstellungen = nullptr;
    QAction *acInfo = nullptr;
    QAction *acProgClose = nullptr;
    QTimer *tiFormUnvisible = nullptr;
};

#pragma once

#include "fo_AbsCustomRPC.h"
#include "side_program_start.h"
#include "tu_hlibTy.h"

#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class SkinManager;
class TfoAbsDMBasis;
class TfoDROVANA_TATransStatus;
class TfoProxGauge;
class THSchedule;
class TTransAbruf;
struct TTermInfos;
enum class TAbrufModus;

/**
 * The main window of the terminal data transfer program. It works with the defaults below
 * until the main program pushes tenant, user and language; when the main program has pushed
 * everything it opens the database of the suite's settings, loads the user's rights and lists
 * the tenant's terminals. The user marks terminals, chooses the scope and starts recalls at
 * once or at the terminals' times; failed recalls are retried by the schedule.
 */
class TfoDROVANA_TAMain : public TfoAbsCustomRPC
{
    Q_OBJECT
public:
    /** The program's number towards the main program. */
    static constexpr int ProgrammId = 1;

    /**
     * dm: the program's data module, not owned; may be null (no database). programDir: the
     * installation folder (the program's own folder when empty). arguments: the command line
     * ("/Autostart" starts the timed recall of all terminals once the link is initialised).
     */
    explicit TfoDROVANA_TAMain(TfoAbsDMBasis *dm, const QString &programDir = QString(),
                               const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TfoDROVANA_TAMain() override;

    /** The database was opened and checked at the initialisation. */
    bool DatenbankOffen() const { return m_datenbankOffen; }
    /** The recall driver; null before the initialisation. */
    TTransAbruf *Abruf() const { return m_abruf.get(); }
    /** A recall run is in progress: the window is locked and does not close. */
    bool AbrufLaeuft() const { return m_laeuft; }

    /** The clock of the schedule and the check interval of the scheduler window. */
    void SetZeitplan(std::function<TDateTime()> uhr, int taktMs);
    /** The folder of the service programs (the program's own folder unless set). */
    void SetDienstVerzeichnis(const QString &folder) { m_dienste = folder; }
    /** The protocol rows formatted for the viewer (search: take terminal and time from above). */
    QStringList ProtokollText(int row, bool search) const;
    /** The skin of the logged-in user's record (active unless its number is below 1). */
    const SkinManager &Skin() const { return *m_skins; }

protected:
    void InitFinished() override;
    void done(int result) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    bool OeffneDatenbank();
    void SchliesseDatenbank();
    bool InitAnzeige();
    void showTerminal(const TTermInfos &info);
    void UpdateButtons();
    void StarteAbruf(TAbrufModus modus);
    void Sperren(bool gesperrt);
    void ZeigeZeitplan(THSchedule &plan);
    void ProtokollZeilen(const QString &terminal, const QStringList &lines);
    void PruefeFirmwareVersion();
    /** The user's skin, saturation and hue offset. */
    void WendeSkinAn();
    void gdTerminalDblClick(int row, int column);
    void showProtocol(bool nurZeile);

    TfoAbsDMBasis *m_dm;
    QString m_programDir;
    QStringList m_argumente;
    QString m_dienste;
    bool m_datenbankOffen = false;
    bool m_laeuft = false;
    bool m_zeilenNeu = false;
    SideProgramRights m_rechte;
    /** The countdown window of the jobs before a router connection; outlives the jobs. */
    std::unique_ptr<TfoProxGauge> m_routerGauge;
    std::unique_ptr<TTransAbruf> m_abruf;
    std::unique_ptr<TfoDROVANA_TATransStatus> m_status;
    std::unique_ptr<SkinManager> m_skins;
    std::function<TDateTime()> m_uhr;
    int m_takt = 1000;

    QTabWidget *nbDatenabruf;
    QGroupBox *gbEinzelAbruf;
    QGroupBox *gbAlleAbruf;
    QGroupBox *gbUmfAbruf;
    QPushButton *bbEinzelSofortAbruf;
    QPushButton *bbEinzelZeitAbruf;
    QPushButton *bbAlleSofortAbruf;
    QPushButton *bbAlleZeitAbruf;
    QCheckBox *cbEmpfangeArchivdateien;
    QCheckBox *cbSendeWhitelist;
    QTableWidget *gdTerminal;
    QTableWidget *sgProtokoll;
    QMenu *puAbruf;
    /** Cursor and popup of the column "Auswahl" of the terminal grid. */
    QObject *m_auswahlPopup = nullptr;
    QMenu *puProtokoll;
    QMenu *meDatei;
    QMenu *meOptionen;
    QMenu *meBearbeiten;
    QAction *meEinstellungen;
    QAction *meBeenden;
    QAction *meTransferumfangSpeichern;
    QAction *meTerminalauswahlSpeichern;
    QAction *meFirmwareCheck;
};

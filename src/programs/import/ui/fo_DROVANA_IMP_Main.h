#pragma once

#include "fo_AbsBasis.h"
#include "import_run_state.h"
#include "tu_hlibTy.h"
#include "un_ImpEinstellungen.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class ImportRun;
class QAction;
class QIODevice;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class TfoAbsDMBasis;
class TLimitMe;
class tuBenutzer;
class tuKarten;
class tuMandant;

/**
 * "DRO|VANA_IMP Archivierung Digitaler Tachograph": the archive import program's window. It
 * starts the program (single instance, installation, database, administrator login), checks
 * and imports exchange files by hand, once at start or daily at a set time, and shows the
 * figures of the last file and the protocol.
 */
class TfoDROVANA_IMP_Main final : public TfoAbsCustom
{
    Q_OBJECT
public:
    /** What the window is given: where it runs, its command line and its clock. */
    struct Umgebung
    {
        QString Programmordner;
        /**
         * The command line: its login switches log in at the first login; a password only
         * through standard input ("/Passwort=-").
         */
        QStringList Argumente;
        /** Where "/Passwort=-" reads the password (none: the program's standard input). */
        QIODevice *StandardEingabe = nullptr;
        /** The current moment (the timed import and the names of logs and renamed files). */
        std::function<TDateTime()> Uhr;
        /** Chooses a protocol file (true: to save) in the folder; empty when cancelled. */
        std::function<QString(bool speichern, const QString &ordner)> ProtokollDialog;
        /** The address of the maker's web site, opened by the help menu. */
        QString Internetadresse;
        /** The name the program keeps to one running instance by. */
        QString Instanzname = QStringLiteral("DROVANA_IMP");
        /** Milliseconds of one second of the start question's countdown. */
        int Countdowntakt = 1000;
    };

    TfoDROVANA_IMP_Main(const WindowSession &session, TfoAbsDMBasis *dm, Umgebung umgebung,
                        QWidget *parent = nullptr);
    ~TfoDROVANA_IMP_Main() override;

    /** The program version: "major.minor.patch.build". */
    static QString Programmversion();

    /** The start; false when the program is to end at once (the reason has been shown). */
    bool FormCreate();

    /** Exit codes of the program (README): a refused start and an unattended run's end. */
    enum Endcode {
        EndeOk = 0,
        EndeAnmeldung = 2,   ///< no login succeeded
        EndeDatenbank = 3,   ///< the database check failed
        EndeLaeuftSchon = 4, ///< another instance runs
        EndeInstallation = 6,
        EndeNichtImportiert = 9, ///< an automatic run that ends the program imported nothing
    };
    /** The code the program ends with: of the refused start, or of its automatic run. */
    int Endcode() const { return m_endcode; }

    const TRecImpEinstellungen &Einstellungen() const { return m_einstellungen; }
    const QStringList &Protokoll() const { return m_protokoll; }
    /** The state of the last run (figures of its last file, lists). */
    const ImportRunState &Laufzustand() const { return m_zustand; }
    bool Angemeldet() const { return m_angemeldet; }

    void SetStatus(int schema, const QString &text);
    void SetStatusPanel(int index, const QString &text);
    void SetTimerAktiv(bool aktiv);
    void StarteTimer();
    void SpeichereEinstellungen();

    // The buttons and timers (also called by the timers).
    void bbPruefenClick();
    void bbImportClick();
    void bbAbbruchClick();
    void tiAutoImportTimer();
    void tiAutoImportTimerOnce();
    void mmExtrasEinstellungenClick();

    bool CheckPlausibilitaet() override;

protected:
    void FormShow() override;
    void FormResize() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void baueFenster();
    QWidget *baueStatistik();
    void anmelden();
    void ladeMandanten();
    void zeigeMandantAuswahl();
    void selektiereImportMandant();
    void zeigeZeitmodus();
    void faerbeStatistik();
    void zeigeZaehler(const ImportRunState &zustand);
    void zeigeProtokoll();
    /** The head of a run's protocol: the window, the user, the database and the settings. */
    QStringList protokollKopf() const;
    /** A run that ends the program afterwards: true when it runs unattended. */
    bool endetNachImport() const;
    std::unique_ptr<ImportRun> neuerLauf();
    void laufBeginnt();
    void laufEndet(bool importLauf);
    void nachImport();
    void speichereProtokoll();
    void protokollEinlesen();
    void protokollSpeichern();
    void gibObjekteFrei();
    int importMandant() const;
    TDateTime jetzt() const;

    TfoAbsDMBasis *m_dm;
    Umgebung m_umgebung;
    TRecImpEinstellungen m_einstellungen;
    ImportRunState m_zustand;
    QStringList m_protokoll;
    int m_mandant = 0; ///< the tenant of the login
    int m_endcode = EndeOk;
    bool m_angemeldet = false;
    bool m_laeuft = false;
    bool m_abgebrochen = false;
    bool m_gestartet = false;
    bool m_abbruchGewuenscht = false; ///< Abbrechen was confirmed during the last run
    /** An automatic run: its check and its import are one run with one log file. */
    bool m_automatischerLauf = false;
    int m_gesamtzahl = 0;        ///< the grand total of the last check
    ImportRun *m_lauf = nullptr; ///< the active run
    std::unique_ptr<tuBenutzer> m_benutzer;
    std::unique_ptr<tuMandant> m_mandanten;
    std::unique_ptr<tuKarten> m_karten;

    QPushButton *bbPruefen = nullptr;
    QPushButton *bbImport = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QGroupBox *gbMandant = nullptr;
    QComboBox *cbImportMandant = nullptr;
    QGroupBox *gbStatistik = nullptr;
    QGroupBox *gbProtokoll = nullptr;
    QPlainTextEdit *meProtokoll = nullptr;
    QLabel *paStatus = nullptr;
    QLabel *laMandant = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QTimer *tiAutoImport = nullptr;
    TLimitMe *LimitMe1 = nullptr;
    QList<QLabel *> m_panels;
    std::array<std::array<QLineEdit *, 4>, std::size_t(ImportGroup::Count)> m_felder{};
    std::array<QLineEdit *, 4> m_gesamt{};
};

#pragma once

// The database administration program's one window: the current database as the settings file
// names it, the new one with its creation, its product user, the connection test and the saved
// configuration, and the copy of every table into it with progress, protocol and cancel.

#include "fo_AbsBasis.h"
#include "un_DROVANA_DB.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class SkinManager;
class THvbConnection;
class TLimitMe;
struct TKopieStand;

/** What the program hands the window. */
struct DBAdminWindowOptions
{
    /** The program folder (drovana and drovana.ini lie there; DROVANA_DB.LOG beside the latter). */
    QString programDir;
    /** The program's arguments (argument 0 the program). */
    QStringList arguments;
    /** The program version text. */
    QString version;
    /** The name the single-instance guard holds (the program's own unless a test sets one). */
    QString instanceName = QStringLiteral("DROVANA_DB");
};

/** The main window of the database administration program. */
class TfoDROVANA_DB_Main final : public TfoAbsCustom
{
    Q_OBJECT

public:
    explicit TfoDROVANA_DB_Main(DBAdminWindowOptions options, QWidget *parent = nullptr);
    ~TfoDROVANA_DB_Main() override;

    /** The start; false when the program is to end (another instance, no installation). */
    bool FormCreate();

    /** The switches as the start read them. */
    const TDBAdminSchalter &Schalter() const { return m_schalter; }
    /** The kind selected in the new-database list. */
    int NeueArt() const { return m_neueArt; }
    /** The protocol lines. */
    QStringList ProtokollZeilen() const;
    /** The skin the switches chose (active unless "/Skin" is 0 or less). */
    const SkinManager &Skin() const { return *m_skins; }

    /** The error dialog of an error nothing else handled (the application hands it here). */
    void AnwendungsFehler(const QString &meldung);

    void bbCreateDatabaseClick();
    void bbBenutzerIBClick();
    void bbCheckConnectionClick();
    void bbOracleInstanzenClick();
    void bbWriteKonfigParamClick();
    void bbCreateTableClick();
    void bbAbbruchClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildWindow();
    /** The language of the settings file, with the language files of the program's "lng". */
    void InitSprache();
    /** The skin of "/Skin", "/Saturation" and "/HUEOffset". */
    void SetzeSkin();
    void BuildDatabasePage(QWidget *seite);
    void InitAnzeige();
    void PruefeNeueDB();
    void LeseKonfiguration();
    void WaehleAktDatenbank(int art);
    void WaehleNeueDatenbank(int art);
    void cbAktDatenbankChange();
    void cbNeuDatenbankChange();
    void SetzeNeuFelder(int art);
    void rbStandardUserClick();
    void rbDROVANAUserClick();
    int AktuelleArt() const;
    TDatenbankFelder AktuelleFelder() const;
    TDatenbankFelder NeueFelder() const;
    void KopiereTabellen();
    void ZeigeFortschritt(const TKopieStand &stand);
    void SchreibeProtokoll(const QString &text);
    void SpeichereProtokoll();
    void SetzeStatus(int art, const QString &text);
    void SetStatusleiste(int panel, const QString &text);
    bool Frage(const QString &text);

    DBAdminWindowOptions m_opt;
    TDBAdminSchalter m_schalter;
    std::unique_ptr<TLimitMe> m_limit;
    std::unique_ptr<SkinManager> m_skins;
    std::unique_ptr<THvbConnection> m_quelle;
    std::unique_ptr<THvbConnection> m_ziel;
    TDatenbankFelder m_aktuell;
    int m_neueArt = 2;
    bool m_abbruch = false;
    bool m_ersteAktivierung = true;
    bool m_laeuft = false;
    QString m_versionText;

    QPushButton *bbCreateTable = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QTabWidget *pcSeiten = nullptr;
    QWidget *tsDatenbank = nullptr;
    QWidget *tsProtokoll = nullptr;
    QPlainTextEdit *meProtokoll = nullptr;
    QGroupBox *gbAktDatenbank = nullptr;
    QComboBox *cbAktDatenbank = nullptr;
    QLineEdit *edAktBenutzer = nullptr;
    QLineEdit *edAktPasswort = nullptr;
    QLineEdit *edAktServer = nullptr;
    QLabel *laAktDatenbank = nullptr;
    QLineEdit *edAktDatenbank = nullptr;
    QLineEdit *edAktServerDatenbank = nullptr;
    QLineEdit *edAktArchiv = nullptr;
    QGroupBox *gbNeueDatenbank = nullptr;
    QComboBox *cbNeuDatenbank = nullptr;
    QLabel *laNeuDatenbank = nullptr;
    QWidget *paNeuDatei = nullptr;
    QLineEdit *edNeuDatenbank = nullptr;
    QComboBox *cbNeuServerDatenbank = nullptr;
    QLineEdit *edNeuBenutzer = nullptr;
    QLineEdit *edNeuPasswort = nullptr;
    QCheckBox *cbNeuPasswort = nullptr;
    QLineEdit *edNeuServer = nullptr;
    QLineEdit *edNeuArchiv = nullptr;
    QRadioButton *rbDROVANAUser = nullptr;
    QRadioButton *rbStandardUser = nullptr;
    QPushButton *bbBenutzerIB = nullptr;
    QPushButton *bbCreateDatabase = nullptr;
    QPushButton *bbWriteKonfigParam = nullptr;
    QPushButton *bbCheckConnection = nullptr;
    QPushButton *bbOracleInstanzen = nullptr;
    QWidget *paStatusU = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbTabellen = nullptr;
    QProgressBar *pbDaten = nullptr;
    QProgressBar *pbGesamt = nullptr;
    QString m_dateiFilter;
};

#pragma once

#include "db_params.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

/**
 * The dialog in which the database parameters of the whole system are set: kind, database file
 * or server database, user, password, server, archive folder and, for SQL Server, the lock
 * timeout. Saving writes them into section System of the settings file. For Firebird it can
 * create the database file and the program's own database user; for Oracle it lists the
 * service names of the local tnsnames.ora.
 */
class TfoDatenbankAuswahl : public QDialog
{
    Q_OBJECT

public:
    /**
     * `dialogMode` 1 is the first set-up by the data module (a successful save ends the
     * dialog), 2 the database window of the main program (default).
     */
    explicit TfoDatenbankAuswahl(QWidget *parent = nullptr, int dialogMode = 2);

    int DialogMode() const { return m_dialogMode; }
    /** Set when the parameters were saved. */
    bool Saved = false;

    void SetDatabaseFileName(const QString &name);
    void SetSystemEinstellungen(const TRecSystemEinstellungen &settings) { m_system = settings; }
    TRecSystemEinstellungen GetSystemEinstellungen() const { return m_system; }

    /** LoadParameters, BeforeShow, then modal. */
    int Execute();
    void LoadParameters();
    bool SaveParameters();

    /** The aliases of a tnsnames.ora text, lower-cased, in file order. */
    static QStringList ReadTnsNames(const QString &text);

protected:
    virtual void BeforeShow() {}
    virtual bool AcceptParameters() { return true; }
    /**
     * Whether the dialog sets a database up: choosing a kind proposes its database file and
     * folder, and a successful save ends the dialog. The first set-up (mode 1) does.
     */
    virtual bool SetsUp() const { return m_dialogMode == 1; }
    void closeEvent(QCloseEvent *event) override;

private:
    int SelectedKind() const;
    void cbDatenbankClick();
    void cbPasswortClick();
    void rbStandardUserClick();
    void rbDROVANAUserClick();
    void bbCreateDatabaseClick();
    void bbCreateUserClick();
    void bbOracleInstanzenClick();
    void bbSpeichernClick();
    void edBenutzerChange();
    void SetControlStates(bool userOn, bool serverOn, bool fileVisible, bool serverDatabaseVisible,
                          bool instancesOn, bool radiosVisible);
    bool CheckInput();
    /** The database file and the folder a first set-up proposes. */
    QString ProposedDatabaseFile(const QString &fileName) const;
    QString ProposedFolder() const;

    const int m_dialogMode;
    TRecSystemEinstellungen m_system;
    QString m_databaseFileName;
    QString m_fileFilter;
    bool m_changed = false;
    bool m_loading = false;

    // Controls, named as the form names them.
    QComboBox *cbDatenbank = nullptr;
    QLabel *laDatenbank = nullptr;
    QLineEdit *edDatenbank = nullptr;
    /** Browses for the database file; shown with it. */
    QPushButton *m_browseButton = nullptr;
    QComboBox *cbServerDatenbank = nullptr;
    QLineEdit *edBenutzer = nullptr;
    QLineEdit *edPasswort = nullptr;
    QCheckBox *cbPasswort = nullptr;
    QLineEdit *edServer = nullptr;
    QLineEdit *edArchiv = nullptr;
    QRadioButton *rbDROVANAUser = nullptr;
    QRadioButton *rbStandardUser = nullptr;
    QLabel *laHinweisFirebird = nullptr;
    QPushButton *bbOracleInstanzen = nullptr;
    QPushButton *bbCreateDatabase = nullptr;
    QPushButton *bbCreateUser = nullptr;
    QLabel *laLockTimeout = nullptr;
    QSpinBox *edLockTimeout = nullptr;
    QLabel *laLockTimeoutSek = nullptr;
    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbClose = nullptr;
    QListWidget *lbFehler = nullptr;
};

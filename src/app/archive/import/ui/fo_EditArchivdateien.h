#pragma once

#include "fr_AbsBasis.h"

#include <memory>

class ArchiveReorganisation;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class THVerzeichnisEdit;
class THvbConnection;

/**
 * The reorganisation window of the archive: moves the archived files of all tenants between
 * the archive folder tree and the database, with counters, progress, cancel and rollback.
 */
class TfoEditArchivdateien : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /**
     * The window on the database `connection` (not owned) in `modus`: 0 from the menu; 1 to 3
     * from the settings window (the new archive location).
     */
    explicit TfoEditArchivdateien(const WindowSession &session, THvbConnection *connection,
                                  int modus, QWidget *parent = nullptr);
    ~TfoEditArchivdateien() override;

    int Modus() const { return m_modus; }

    /** Fills the variants and the folder and shows the window modally. */
    int Ausfuehren();
    /** Prepares the window as Ausfuehren does, without showing it. */
    void Vorbereiten();
    void FuelleVarianten();
    int Variante() const;
    void cbVarianteChange();
    bool CheckPlausibilitaet() override;
    void bbEditClick();
    void bbAbbruchClick();
    /** Status panel: 2 working, 8 cancelled, 9 error, any other the default look. */
    void SetStatus(int stil, const QString &text);
    int StatusStil() const { return m_stil; }

    ArchiveReorganisation &Logik() { return *m_logik; }

    QList<QLabel *> Statuspanels;

private:
    void Zaehler();
    void Sperren(bool laeuft);

    THvbConnection *const m_connection;
    const int m_modus;
    std::unique_ptr<ArchiveReorganisation> m_logik;
    bool m_abbruch = false;
    int m_stil = 0;

    QGroupBox *gbAuswahl = nullptr;
    QGroupBox *gbOptionen = nullptr;
    THVerzeichnisEdit *edArchivVerzeichnis = nullptr;
    QComboBox *cbVariante = nullptr;
    QCheckBox *cbOverwrite = nullptr;
    QLineEdit *edAnzMandant = nullptr;
    QLineEdit *edAnzDateien = nullptr;
    QLineEdit *edAnzUpdate = nullptr;
    QLineEdit *edAnzVorhanden = nullptr;
    QLineEdit *edAnzNichtVorhanden = nullptr;
    QLineEdit *edAnzFehler = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paStatus = nullptr;
    QPushButton *bbEdit = nullptr;
    QPushButton *bbAbbruch = nullptr;
};

#pragma once

#include "download_inputs.h"
#include "fileimport.h"
#include "fr_AbsBasis.h"

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class THDateiEdit;
class THvbConnection;
class TDTGDaten;
class TfoDatenArchivierung;

/**
 * The common window of the two file imports: the file edit with its download-key button, the
 * read, the statistics of the loaded file, the archiving button and the clean-up of imported
 * files on closing. What it decides comes from FileImport; the card and vehicle-unit windows
 * add their view frame.
 */
class DownloadFileImportWindow : public TfoVANCustomSub
{
    Q_OBJECT
public:
    ~DownloadFileImportWindow() override;

    /** The date "today" of the clean-up (tests set it; 0 is now). */
    double Heute = 0;

    /** Shows the window modally; whether data of its kind are loaded afterwards. */
    bool Ausfuehren();
    bool CheckPlausibilitaet() override;
    void AfterPropertiesLoaded() override;
    void PruefeArchivdatei(const QString &datei);
    void LoescheImportierteDateien();
    void StarteMitDownloadKey();

    void bbEinlesenClick();
    void sbDownloadKeyClick();
    void bbArchivierungClick();
    void edImportDateiBeforeDialog(QString &name, bool &action);
    void edImportDateiAfterDialog(QString &name, bool &action);

    FileImport &logic();
    /** The import folder of the program ("Import" below the program folder). */
    static QString importFolder();

    void done(int result) override;

protected:
    THDateiEdit *edImportDatei = nullptr;
    QPushButton *bbEinlesen = nullptr;
    QPushButton *sbDownloadKey = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QGroupBox *gbImportdatei = nullptr;
    QLabel *paImportdateiAnzahl = nullptr;
    QLabel *paImportdateiGroesse = nullptr;
    QLabel *paImportdateiErstelltAm = nullptr;
    QWidget *paFrame = nullptr;

    explicit DownloadFileImportWindow(const WindowSession &session, FileImport::Kind kind,
                                      const DownloadWindowInputs &inputs, QWidget *parent);
    void showEvent(QShowEvent *event) override;

    /** Binds the view to the holder before the read. */
    virtual void bindView() = 0;
    virtual bool loadIntoView(const QString &datei, bool nurInfo, QString &fehler) = 0;
    virtual void clearView() = 0;
    /** The buttons after a read or an archiving run. */
    virtual void refreshButtons();
    bool dataLoaded() const;

    // The opener's download holder, archiving dialog and database (not owned).
    TDTGDaten *const m_held;
    TfoDatenArchivierung *const m_archiving;
    THvbConnection *const m_connection;

private:
    FileImport::Kind m_kind;
    std::unique_ptr<FileImport> m_logic;
    void Statistik(bool anzeigen);
    bool m_firstActivation = true;
    bool m_reading = false;
};

#pragma once

#include "fo_AbsBasis.h"
#include "taken_files_archiving.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class THvbConnection;

/**
 * The PDA takeover window: copies the PDA application's downloads from its SD card into the
 * target folder and hands them to the batch import.
 */
class TfoPDADatenuebernahme final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** `archive` archives the files taken over (none: they stay in the target folder). */
    explicit TfoPDADatenuebernahme(const WindowSession &session, THvbConnection *connection,
                                   ArchiveTakenFiles archive = {}, QWidget *parent = nullptr);
    ~TfoPDADatenuebernahme() override;

    /** A folder taken as the card's hvpda folder in place of a mounted card (empty: search). */
    void SetCardFolder(const QString &folder) { m_cardFolder = folder; }

    void DatenHolen();
    bool CheckPlausibilitaet() override;
    /** `cbPDAZielChange`: looks for the card when the card reader is the source. */
    void QuelleGeaendert();
    QString Protokoll() const;

protected:
    void AfterPropertiesLoaded() override;

private:
    void ProtokollAdd(const QString &text, bool error = false);
    void SetBusy(bool busy);

    THvbConnection *m_connection = nullptr;
    const ArchiveTakenFiles m_archive;
    QString m_cardFolder;
    QString m_foundFolder;

    QComboBox *cbPDAZiel = nullptr;
    QLabel *laSDCardPath = nullptr;
    QLineEdit *edZielverzeichnis = nullptr;
    QCheckBox *cbPDADatenLoeschen = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
    QPushButton *bbHolenVomPDA = nullptr;
};

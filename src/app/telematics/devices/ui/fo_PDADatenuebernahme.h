#pragma once

#include "device_takeover_window.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

/**
 * The PDA takeover window: copies the PDA application's downloads from its SD card into the
 * target folder and hands them to the batch import.
 */
class TfoPDADatenuebernahme final : public DeviceTakeoverWindow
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

protected:
    void AfterPropertiesLoaded() override;

private:
    void SetBusy(bool busy);

    QString m_cardFolder;
    QString m_foundFolder;

    QComboBox *cbPDAZiel = nullptr;
    QLabel *laSDCardPath = nullptr;
    QCheckBox *cbPDADatenLoeschen = nullptr;
    QPushButton *bbHolenVomPDA = nullptr;
};

#pragma once

#include "fr_AbsBasis.h"

#include <cstdint>

class QLabel;
class TDTGDaten;
class TfrFEDateiLesen;
class TfrFKDateiLesen;

/**
 * The window that shows one archived download file in the vehicle-unit or the card file frame
 * (chosen by the file's origin code) and loads it into the opener's download holder, so that
 * the opener can go on working with the data while they count as archived.
 */
class TfoLadeArchivdatei : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /**
     * The window loading into the opener's download holder `daten` (not owned) from the
     * tenant's archive directory `mandantArchivVerzeichnis` (relative to the archive root).
     */
    explicit TfoLadeArchivdatei(const WindowSession &session, TDTGDaten *daten,
                                const QString &mandantArchivVerzeichnis, QWidget *parent = nullptr);
    ~TfoLadeArchivdatei() override;

    void SetDateiart(std::uint8_t herkunft);
    void SetArchivdatei(const QString &dateiname);
    /** Loads after the window is shown and shows it modally; (068) when the file is missing. */
    int Anzeigen();
    /** The load of the posted message 5029 (runs once the window is visible). */
    void loadData();

    QString Archivdatei() const { return m_archivdatei; }
    TfrFEDateiLesen *FEFrame() const { return m_fe; }
    TfrFKDateiLesen *FKFrame() const { return m_fk; }

protected:
    void FormShow() override;

private:
    void createVu();
    void createCardObject();

    TDTGDaten *const m_daten;
    const QString m_mandantArchivVerzeichnis;
    std::uint8_t m_herkunft = 0;
    QString m_archivdatei;
    TfrFEDateiLesen *m_fe = nullptr;
    TfrFKDateiLesen *m_fk = nullptr;

    QLabel *laArchivdatei = nullptr;
    QLabel *paArchivdatei = nullptr;
    QWidget *paDatenFrame = nullptr;
};

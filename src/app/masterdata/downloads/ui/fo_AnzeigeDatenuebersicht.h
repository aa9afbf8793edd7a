#pragma once

#include "fr_AbsBasis.h"

class QLabel;
class QWidget;
class TDTGDaten;
class TfrFEDateiLesen;
class TfrFKDateiLesen;

/**
 * The data overview: the download the main window holds, in the vehicle-unit or the card file
 * frame, under the text of where the data came from.
 */
class TfoAnzeigeDatenuebersicht final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoAnzeigeDatenuebersicht(const WindowSession &session, TDTGDaten *daten,
                                       QWidget *parent = nullptr);
    ~TfoAnzeigeDatenuebersicht() override;

    /** The card data rather than the vehicle-unit data (the card entry of the menu). */
    bool Kartendaten = false;

    /** Without held data the window closes at once; else the frame is filled and shown. */
    int Execute() override;
    /** Fills the frame of the held data; false without any. */
    bool Vorbereiten();

    TfrFEDateiLesen *FEFrame() const { return m_fe; }
    TfrFKDateiLesen *FKFrame() const { return m_fk; }
    QString Herkunft() const;

private:
    TDTGDaten *const m_daten;
    TfrFEDateiLesen *m_fe = nullptr;
    TfrFKDateiLesen *m_fk = nullptr;
    QLabel *paBereich = nullptr;
    QWidget *paDatenFrame = nullptr;
};

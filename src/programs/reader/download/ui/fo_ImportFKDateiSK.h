#pragma once

// The reduced reader's card file import window: a card file from a folder or a download key,
// shown in the file view, stored as container in the local archive and copied into the server
// folder.

#include "fo_ImportDateiSK.h"

class TfrFKDateiLesenSK;

/** Card file import window of the reduced reader. */
class TfoImportFKDateiSK : public TfoImportDateiSK
{
    Q_OBJECT
public:
    TfoImportFKDateiSK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                       QWidget *parent = nullptr);
    ~TfoImportFKDateiSK() override;

protected:
    void BindeAnsicht(QWidget *panel, const TEinstellungen &e) override;
    void LeereAnsicht() override;
    bool PruefeDatei(const QString &datei) override;
    bool LadeDatei(const QString &datei) override;
    QString Ladefehler() const override;
    TRecStatusdaten &Status() override;
    int ObjektAnzahl() const override;
    bool HatDaten() const override;
    bool Signaturfehler() const override;

private:
    TfrFKDateiLesenSK *m_ansicht = nullptr;
};

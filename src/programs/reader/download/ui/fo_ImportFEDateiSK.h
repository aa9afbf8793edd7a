#pragma once

// The reduced reader's vehicle-unit file import window: a download file from a folder or a
// download key, shown in the file view, stored as container in the local archive and copied
// into the server folder.

#include "fo_ImportDateiSK.h"

class TfrFEDateiLesenSK;

/** Vehicle-unit file import window of the reduced reader. */
class TfoImportFEDateiSK : public TfoImportDateiSK
{
    Q_OBJECT
public:
    TfoImportFEDateiSK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                       QWidget *parent = nullptr);
    ~TfoImportFEDateiSK() override;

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
    void EinstellungenGeaendert(const TEinstellungen &e) override;

private:
    TfrFEDateiLesenSK *m_ansicht = nullptr;
};

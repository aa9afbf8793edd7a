#pragma once

// The reduced reader's window that reads a driver card in a PC/SC card reader, shows it in the
// card file view, stores it as container in the local archive and copies it into the server
// folder.

#include "import_card_window_sk.h"

#include <QStringList>

/** Card reading through a card reader in the reduced reader. */
class TfoImportFKVonKartenleserSK : public TfoImportFKSK
{
    Q_OBJECT
public:
    /** The names of the attached card readers. */
    using Leserliste = std::function<QStringList()>;

    /** Without `leser` the card object's PC/SC layer lists the readers. */
    TfoImportFKVonKartenleserSK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                                std::function<TDateTime()> uhr = {}, Leserliste leser = {},
                                QWidget *parent = nullptr);
    ~TfoImportFKVonKartenleserSK() override;

    bool Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer) override;
    /** The reader found by the last check. */
    const QString &Kartenleser() const { return m_leser; }

    bool PruefeKartenleser();
    void bbKarteAuslesenClick() override;
    void bbLeserpruefenClick();

protected:
    void angezeigt(bool an) override { BindeKarte(an); }

private:
    void BindeKarte(bool an);

    std::function<TDateTime()> m_uhr;
    Leserliste m_leserliste;
    QString m_leser;

    QPushButton *bbLeserpruefen = nullptr;
    QLabel *paBereichFortschritt = nullptr;
    QProgressBar *pbFortschrittGesamt = nullptr;
};

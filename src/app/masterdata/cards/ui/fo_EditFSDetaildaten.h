#pragma once

#include "fo_AbsCustomSubEdit.h"

#include <QPixmap>

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;
class THvbConnection;
class tuEditFSDetaildaten;

/** What the card dialog hands to the class dialog: the card, the class and the licence. */
struct FSKlassenAuswahl
{
    int Karte = 0;
    QString Klasse;
    QPixmap Bild;
    QString Ausgeber;
    QString Ausgabeland;
    QString Nummer;
};

/**
 * Edits the dates and restrictions of one driving-licence class of a driver card. A class
 * without row is inserted when saved, an existing one updated.
 */
class TfoEditFSDetaildaten final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditFSDetaildaten(const WindowSession &session, const FSKlassenAuswahl &auswahl,
                                  QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoEditFSDetaildaten() override;

    /** Reads the class row, fills the header and shows the dialog modally. */
    int Execute() override;

    void ZeigeModus() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fuelleKopf();

    FSKlassenAuswahl m_auswahl;
    THvbConnection *m_connection;
    std::unique_ptr<tuEditFSDetaildaten> m_tabelle;

    QTabWidget *pcDaten = nullptr;
    QLineEdit *edKartennummer = nullptr, *edNachname = nullptr, *edVorname = nullptr,
              *edGebDatum = nullptr, *edAusgeber = nullptr;
    QLineEdit *edFSAusgeber = nullptr, *edFSAusgabeland = nullptr, *edFSNummer = nullptr;
    QLabel *paFSKlasse = nullptr, *imFSKlasse = nullptr;
    QWidget *paDatenFS = nullptr;
    QDateEdit *edFSGueltigAb = nullptr, *edFSGueltigBis = nullptr;
    QLineEdit *edFSZusatzangaben = nullptr;
};

#pragma once

#include "fo_AbsCustomSubEdit.h"

#include <QStringList>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class THvbConnection;
class TuAbsFBasis;
class WhitelistEintrag;

/**
 * Edit window of one whitelist entry (a driver card or a vehicle and the tenant of its data);
 * also runs the series tenant assignment of several entries without a tenant.
 */
class TfoEditWhitelist : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    /** The mode of the series tenant assignment (beyond the base's four). */
    static constexpr std::uint8_t smSerienzuweisung = 4;

    explicit TfoEditWhitelist(const WindowSession &session, QWidget *parent = nullptr,
                              THvbConnection *connection = nullptr);
    ~TfoEditWhitelist() override;

    /** The kind of entry: 0 card, 1 vehicle. */
    void SetBereich(int bereich) { m_bereich = bereich; }
    int Bereich() const { return m_bereich; }

    /**
     * Runs the series tenant assignment over the list (a title line first, then one line per
     * entry, each value followed by ";"). The list is emptied when the run took place.
     */
    void ExecuteSerienzuweisung(QStringList &liste);

    void ZeigeModus() override;
    void NeuerSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    void LeseSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    bool PruefeSatz() override;
    void bbAktionClick();
    /** The tenant overview picks the tenant of the entry. */
    void bbMandantSuchenClick();
    /**
     * The card overview picks a driver card: its number, names, birth date, issuer and tenant
     * fill the entry; a card that cannot be read is told (198).
     */
    void bbFahrerSuchenClick();
    /**
     * The vehicle overview picks a vehicle: its registration, VIN and tenant fill the entry; a
     * vehicle that cannot be read is told (199).
     */
    void bbFahrzeugSuchenClick();
    /**
     * "&Karte auslesen": the card-read window, for the tenant shown, reads a card; the card
     * taken over gives number, names and birth date.
     */
    void bbKarteAuslesenClick();

private:
    /**
     * Runs the overview registered as `uebersicht` as picker in `modus` and reads the chosen
     * row into `tabelle`: true when a row was chosen and read. A chosen row that cannot be
     * read is told with message `meldung` (none for 0) at `fokus`.
     */
    bool waehle(const char *uebersicht, int modus, TuAbsFBasis &tabelle, int meldung,
                QWidget *fokus);
    void ZeigeMandant();
    void Serienlauf();
    WhitelistEintrag &Eintrag();

    THvbConnection *m_connection;
    std::unique_ptr<WhitelistEintrag> m_eintrag;
    int m_bereich = 0;
    double m_gelesenAm = 0;
    QStringList *m_serienliste = nullptr;
    bool m_zeige = false;

    QTabWidget *rcSeiten = nullptr;
    QWidget *tsAllgemein = nullptr;
    QWidget *tsSerienaenderung = nullptr;
    QLineEdit *edMandant = nullptr;
    QLineEdit *edMandantName = nullptr;
    QLineEdit *edIdentKennung = nullptr;
    QWidget *paFahrer = nullptr;
    QLineEdit *edKartenNr = nullptr;
    QLineEdit *edNachname = nullptr;
    QLineEdit *edVorname = nullptr;
    QLineEdit *edGebDatum = nullptr;
    QLineEdit *edAusgeber = nullptr;
    QWidget *paFahrzeug = nullptr;
    QLineEdit *edKfzNr = nullptr;
    QLineEdit *edKfzVIN = nullptr;
    QLineEdit *edErfDatum = nullptr;
    QLineEdit *edErfBenutzer = nullptr;
    QLineEdit *edUpdDatum = nullptr;
    QLineEdit *edUpdBenutzer = nullptr;
    QPushButton *bbKarteAuslesen = nullptr;
    QPushButton *bbFahrerSuchen = nullptr;
    QPushButton *bbFahrzeugSuchen = nullptr;
    QPushButton *bbMandantSuchen = nullptr;
    QTableWidget *sgDaten = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
};

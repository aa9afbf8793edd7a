#pragma once

#include "fo_AbsUebersichtBasis.h"

#include <functional>

class QAction;
class QPushButton;
class TDTGDaten;
class THvbConnection;
class TfoEditKarte;
class tuKarten;
struct TRecAnzeigedaten;

/** Shows the archived days of a card (`daten`) modally over `opener`. */
using CardArchiveDisplay = std::function<void(TfoAbsBasis &opener, const TRecAnzeigedaten &daten)>;

/**
 * Overview of the cards of one kind (or two): the master-data list of the tenant's cards and
 * of the public cards of every tenant, or the picker from which a caller takes one card.
 */
class TfoKartenUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoKartenUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                 THvbConnection *connection = nullptr);
    ~TfoKartenUebersicht() override;

    /** The kind listed (1 to 4), the caption and the name column; call before Execute. */
    void SetKartenTyp(int kartentyp);
    int Kartentyp() const { return m_kartentyp; }
    /** A second kind listed with the first (the driver selections add workshop cards). */
    int Kartentyp2 = 0;
    /** Whether "&Karte auslesen" is shown; takes effect at the next SetKartenTyp. */
    bool KarteAuslesenSichtbar = true;
    /** Whether the rebooking entries may be enabled. */
    bool UmbuchenErlaubt = true;
    /** Opens the dialog for a new card as soon as the window shows (kinds 3 and 4). */
    bool NeuBeiAnzeige = false;
    int NeueKartenID = 0;
    /** The held download (not owned), into which the archive history loads its files. */
    TDTGDaten *DTGDaten = nullptr;
    /**
     * "Anzeige archivierter Daten" of a driver or workshop card, here and in the card dialog;
     * unset, the window that the host running this one registered as "foShowArchiv".
     */
    CardArchiveDisplay OnArchivAnzeigen;
    /**
     * Runs the card-read window over this one (kinds 1, 2); unset, the window that the host
     * running this one registered as "foKarteLesen".
     */
    std::function<void(TfoAbsBasis &opener)> OnKarteLesen;

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void SetParameter(bool leer) override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    TfoEditKarte *Edit();

    /** The rights on the current card: they enable the popup and the dialog's editing. */
    void checkCardRights();
    /**
     * "Anzeige archivierter Daten": the archived days of a driver or workshop card, the control
     * activities of a control or company card.
     */
    void pmShowArchivClick();
    /** "&Karte auslesen": the card-read window (kinds 1, 2) or the control-card window. */
    void bbKarteAuslesenClick();

protected:
    void SearchDone() override;
    void showEvent(QShowEvent *event) override;

private:
    void oeffnen(std::uint8_t modus, int id);

    THvbConnection *m_connection;
    int m_kartentyp = 1;
    bool m_datenEditierbar = true;
    TfoEditKarte *m_edit = nullptr;
    QPushButton *bbKarteAuslesen = nullptr;
    QAction *pmShowArchiv = nullptr;
    QAction *pmShowArchivHistorie = nullptr;
    QAction *pmUmbuchenTrenner = nullptr;
    QAction *pmEditMandant = nullptr;
    QAction *pmEditFahrer = nullptr;
};

/**
 * The card overview as a picker: lists the kind (and the second kind, 0 for none) of the
 * window's tenant in selection mode, starting on the search column ("Nachname" or
 * "Kartennummer"); gives the chosen card's ID or 0. With `neu` the dialog for a new card opens
 * as soon as the picker shows (control and company cards, for a card read without a row).
 */
int chooseCard(TfoAbsBasis &opener, int kartentyp, int kartentyp2, const QString &suchfeld,
               THvbConnection *connection = nullptr, bool neu = false);

/**
 * The archived-data preset of a card read into `karte`: kinds 200 to `bisSatzart` (400 from the
 * overview, 300 from the card dialog), the card, its number and display name, its expiry, its
 * last activity and the next download due `intervallFK` days after its latest date.
 */
TRecAnzeigedaten KartenAnzeigedaten(const tuKarten &karte, int kartentyp, int bisSatzart,
                                    int intervallFK);
/**
 * Reads the card and shows its archived days modally over `opener` through `anzeige`, or where
 * it is unset through the window that the host running `opener` registered as "foShowArchiv".
 */
void showCardArchive(TfoAbsBasis &opener, THvbConnection *connection,
                     const CardArchiveDisplay &anzeige, int id, int kartentyp, int bisSatzart);
/**
 * The archived days of a card or vehicle (`daten`) in the window that the host running `opener`
 * registered as "foShowArchiv", modally over `opener`.
 */
void showArchivedDaysOver(TfoAbsBasis &opener, const TRecAnzeigedaten &daten);

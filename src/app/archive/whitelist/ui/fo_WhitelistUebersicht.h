#pragma once

#include "fo_AbsUebersichtBasis.h"
#include "fo_WhitelistUebersicht_logic.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class THvbConnection;
class TfoEditWhitelist;

/**
 * Overview of the whitelist entries of one kind (cards or vehicles) across all tenants, with
 * the series tenant assignment and the update of the whitelist from the master data.
 */
class TfoWhitelistUebersicht : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoWhitelistUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                    THvbConnection *connection = nullptr);
    ~TfoWhitelistUebersicht() override;

    /** The kind of entry (0 cards, 1 vehicles); set before every Execute. */
    void SetBereich(int bereich) { m_bereich = bereich; }
    int Bereich() const { return m_bereich; }
    WhitelistFilter Filter() const { return m_filter; }

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void SetParameter(bool leer) override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    QString GetWhere() const override;

    void dgDatenTitleClick(int spalte);
    void pmBearbeitenPopup();
    void pmSerienzuweisungMandantClick();
    void pmAlleMandantenClick(int tag);
    void bbUebernahmeClick();
    TfoEditWhitelist *GetEditWhitelist();

protected:
    void SearchDone() override;

private:
    void openEntry(std::uint8_t modus, int id);
    /** The value of a field of a grid row as the query delivers it. */
    QString Wert(int zeile, const QString &feld) const;

    THvbConnection *m_connection;
    int m_bereich = 0;
    WhitelistFilter m_filter = WhitelistFilter::Alle;
    TfoEditWhitelist *m_edit = nullptr;

    QPushButton *bbWhitelistAktualisieren = nullptr;
    QAction *pmSerienzuweisungMandant = nullptr;
    QAction *pmAlleMandanten = nullptr;
    QAction *pmNurZugewiesene = nullptr;
    QAction *pmNurNichtZugewiesene = nullptr;
    QAction *pmAnzeigeArchivierteDaten = nullptr;
    QFrame *paUpdateWhitelist = nullptr;
    QProgressBar *pbUpdate = nullptr;
};

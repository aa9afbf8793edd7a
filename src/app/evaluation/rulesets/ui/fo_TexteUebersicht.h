#pragma once

#include "fo_AbsUebersichtBasis.h"

class QAction;
class QLabel;
class THValComboBox;
class THvbConnection;
class TfoEditTexte;
class TfoEditUAParameter;

/**
 * Overview of the evaluation texts of one record kind: the infringement texts of the selected
 * rule-set kind (kind 10) or the names of the rule-set parameters (kind 100).
 */
class TfoTexteUebersicht : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoTexteUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                THvbConnection *connection = nullptr);
    ~TfoTexteUebersicht() override;

    /** The record kind listed; sets the caption. Called before Execute. */
    void SetSatzart(int satzart);
    int Satzart() const { return m_satzart; }
    /** The selected rule-set kind (kind 10); 0 for the parameter names. */
    int GewaehlterUATyp() const;

    int Execute() override;
    void InitAnzeige() override;
    QString GetSQL() override;
    void SetParameter(bool leer) override;
    void SetSuchfeld(int index) override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;

    TfoEditTexte *GetEditTexte();
    TfoEditUAParameter *GetEditUAParameter();
    void cbUATypChange();
    void dgDatenTitleClick(const QString &field);
    void pmImportTexteClick();
    void pmExportTexteClick();

protected:
    void FormShow() override;
    void SearchDone() override;

private:
    void fillRuleSetTypes();
    void openEditor(std::uint8_t modus, int id);
    THvbConnection *m_connection;
    int m_satzart = 0;
    bool m_fuellen = false;
    TfoEditTexte *m_editTexte = nullptr;
    TfoEditUAParameter *m_editParameter = nullptr;

    QLabel *laUATyp = nullptr;
    THValComboBox *cbUATyp = nullptr;
    QLabel *laInfo = nullptr;
    QAction *pmImportTexte = nullptr;
    QAction *pmExportTexte = nullptr;
};

/** Opens the overview of the texts of a record kind ("Verstoßbezeichnungen": 10, parameter
 *  names: 100) for the opener's user. */
int showTextsOverview(TfoAbsBasis &opener, int satzart);

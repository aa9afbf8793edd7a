#pragma once

#include "fo_AbsCustomSubEdit.h"

#include <memory>

class QLineEdit;
class QPushButton;
class THCheckBox;
class THStringGrid;
class THStringGridView;
class THValComboBox;
class THvbConnection;
class TObjUAPos;
class RuleSetEditLogic;

/**
 * Rule-set editor: the head of a rule set over the grid of its catalogue parameters, with the
 * kind and law defaults, the copy of a rule set, the parameter dialog and the print of what is
 * stored. What it decides and stores is RuleSetEditLogic's.
 */
class TfoEditVorschriften : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditVorschriften(const WindowSession &session, QWidget *parent = nullptr,
                                 THvbConnection *connection = nullptr);
    ~TfoEditVorschriften() override;

    void BeforeExecute() override;
    void ZeigeModus() override;
    void NeuerSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    void LeseSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    bool PruefeSatz() override;
    void SatzGeaendert() override;

    /** Lists every catalogue parameter with the rule set's values. */
    void LadeParameter(const QString &uaNr);
    /** Writes a row object into its grid row (a new one gets the next row). */
    void ZeigeParameter(TObjUAPos *position);
    void LeereParameterListe();
    /** The parameter dialog for a row object (mode 0 only); (235) for an unsaved rule set. */
    void EditParameter(TObjUAPos *position);
    /** Applies the fixed limits of the selected kind and law to the listed parameters. */
    void SetzeStandardwerte();

    void cbUATypChange();
    void sgDatenDblClick();
    void bbKopierenClick();
    void bbDruckClick();

    RuleSetEditLogic &Logik() { return *m_logic; }
    /** The grid of the parameters (row 0 titles, one row object per row from 1 on). */
    THStringGrid *Daten() const { return m_daten; }

protected:
    void ApplyView() override;
    void showEvent(QShowEvent *event) override;

private:
    int gewaehlt(THValComboBox *box) const;
    void choose(THValComboBox *box, int id);
    QWidget *steuerelement(const QString &name) const;

    std::unique_ptr<RuleSetEditLogic> m_logic;
    THStringGrid *m_daten = nullptr;
    bool m_fuellen = false;

    QFrame *paKopfDaten = nullptr;
    QLineEdit *edUANr = nullptr;
    QLineEdit *edBez = nullptr;
    QLineEdit *edKommentar = nullptr;
    THValComboBox *cbUATyp = nullptr;
    THValComboBox *cbKZAZG = nullptr;
    THCheckBox *cbKZAktiv = nullptr;
    THCheckBox *cbKZPersBefoerd = nullptr;
    THStringGridView *sgDaten = nullptr;
    QPushButton *bbKopieren = nullptr;
    QPushButton *bbDruck = nullptr;
};

#pragma once

#include "fo_AbsCustomSubEdit.h"

class QLabel;
class QLineEdit;
class TGanzzahlEdit;
class THCheckBox;
class TObjUAPos;
class TZeitDauerEdit;

/**
 * Parameter dialog of a rule set: the limit, tolerance and active flag of one catalogue
 * parameter. It edits the object it is given (the caller keeps it) and stores the position
 * itself when its action button is pressed.
 */
class TfoEditVorschriftenParameter : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditVorschriftenParameter(const WindowSession &session, QWidget *parent = nullptr);

    /** The object to edit; shows the duration or the count edits by its value kind. */
    void SetPosition(TObjUAPos *position);
    TObjUAPos *Position() const { return m_position; }

    void ZeigeModus() override;
    void NeuerSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    bool PruefeSatz() override;

protected:
    void ApplyView() override;

private:
    bool istAnzahl() const;
    TObjUAPos *m_position = nullptr;

    QLineEdit *edParameterNr = nullptr;
    QLineEdit *edBez = nullptr;
    TZeitDauerEdit *edSollwert = nullptr;
    TZeitDauerEdit *edToleranz = nullptr;
    TGanzzahlEdit *edAnzSollwert = nullptr;
    TGanzzahlEdit *edAnzToleranz = nullptr;
    QLabel *laTypToleranz = nullptr;
    THCheckBox *cbKZAktiv = nullptr;
};

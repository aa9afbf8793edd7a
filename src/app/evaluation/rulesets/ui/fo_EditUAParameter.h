#pragma once

#include "fo_EditTexte.h"

class QComboBox;

/** Editor of the name and kinds of a rule-set parameter (a catalogue row). */
class TfoEditUAParameter : public TextEditFormBase
{
    Q_OBJECT
public:
    explicit TfoEditUAParameter(const WindowSession &session, QWidget *parent = nullptr,
                                THvbConnection *connection = nullptr);

    void ZeigeSatz() override;
    void UebernehmeSatz() override;

private:
    QComboBox *cbKZTyp = nullptr;
    QComboBox *cbTYPPruefung = nullptr;
    QComboBox *cbTYPToleranz = nullptr;
};

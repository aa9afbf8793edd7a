#pragma once

#include "fo_AbsUebersichtBasis.h"

class THvbConnection;

/**
 * Overview of the data sources, the devices and programs whose data the system took in, with
 * their creator and its version and their last access. It lists; it changes nothing.
 */
class TfoDatenquellenUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    /** The list searches in the identification first. */
    explicit TfoDatenquellenUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                       THvbConnection *connection = nullptr);

    QString GetSQL() override;

protected:
    /** The columns take their titles; the ID is hidden. */
    void SearchDone() override;

private:
    /** Searches in column 0 (the identification) or 1 (the name); again turns the order. */
    void sucheIn(int spalte);
};

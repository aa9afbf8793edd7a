#pragma once

#include "fo_AbsUebersichtBasis.h"

class THvbConnection;
class TfoEditTerminal;

/** Overview of the tenant's download terminals (DataSpeed, FTP server, indoor terminal). */
class TfoTerminalUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoTerminalUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);
    ~TfoTerminalUebersicht() override;

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void SetParameter(bool leer) override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;

    /** A title click: search by that column, the same column again toggles the direction. */
    void dgDatenTitleClick(int spalte);

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);
    bool recht(int nummer) const;

    THvbConnection *m_connection;
};

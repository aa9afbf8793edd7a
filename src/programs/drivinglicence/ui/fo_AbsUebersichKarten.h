#pragma once

// The list of driver cards from which the records window assigns a card to a tag.

#include "fo_AbsUebersichtBasis.h"

class THvbConnection;

/** Driver-card list "Fahrerkarte zuordnen": the tenant's and the public driver cards. */
class TfoAbsUebersichKarten final : public TfoAbsUebersichtBasis
{
    Q_OBJECT

public:
    explicit TfoAbsUebersichKarten(const WindowSession &session, THvbConnection *connection,
                                   QWidget *parent = nullptr);

    int Execute() override;
    QString GetSQL() override;
    void SetSuchfeld(int index) override;
    void done(int result) override;

    /** The chosen card after "Ü&bernehmen": its ID (-1 none) and tag. */
    int GewaehlteID() const { return m_id; }
    QString GewaehlteRFID() const { return m_rfid; }

protected:
    void SearchDone() override;

private:
    int m_id = -1;
    QString m_rfid;
};

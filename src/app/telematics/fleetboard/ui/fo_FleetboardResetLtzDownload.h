#pragma once

#include "fo_AbsBasis.h"
#include "tu_hlib.h"

class QCheckBox;
class QDateTimeEdit;

/**
 * Sets the last FleetBoard download of a fleet and its span by hand (administrators): the
 * current values read-only, the new ones editable, the span ends each behind a check box.
 */
class TfoFleetboardResetLtzDownload final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoFleetboardResetLtzDownload(const WindowSession &session, TDateTime ltzDownload,
                                           TDateTime von, TDateTime bis, QWidget *parent = nullptr);

    TDateTime LtzDownload() const { return m_werte[0]; }
    TDateTime LtzDownloadVon() const { return m_werte[1]; }
    TDateTime LtzDownloadBis() const { return m_werte[2]; }

    /** "&Zeitraum ändern": takes the new values and closes with OK. */
    void bbZeitraumAendernClick();

private:
    TDateTime m_werte[3];
    QDateTimeEdit *edNeu[3] = {nullptr, nullptr, nullptr};
    QCheckBox *cbVon = nullptr;
    QCheckBox *cbBis = nullptr;
};

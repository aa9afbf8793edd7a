#pragma once

#include "customer_list.h"
#include "un_DruckTypes.h"

/**
 * The protocol of the customer driver data export (report type 33): the exported days of each
 * driver with activity times and kilometres, and an overview per driver and calendar month.
 * Page 1 holds only the selection and the export settings. Rows carry TObjFahrerTageswertKolmar;
 * besides the named fields it reads the kilometres driven (Werte[2]), the kilometres read
 * (Zusatzwerte1[0]), the registration (Zusatztext1) and the vehicle number (Zusatztext6).
 */
class TqrExportprotokollKolmar final : public TqrKundenliste
{
public:
    /** The sum of one driver and month. */
    struct TSumme
    {
        int Zeilen = 0;
        TRecFahrerTageswert Wert; ///< day of the group, summed span, slots and kilometres
    };

    QString ClassName() const override { return QStringLiteral("TqrExportprotokollKolmar"); }
    void SetZeitdarstellung(int index);

protected:
    void Gestalten() override;
    void FuelleAuswahl() override;

private:
    bool naechsteDaten() override;
    void detail(ReportBand &band, bool &print) override;
    void resetWalk() override;
    void tageszeile(ReportBand &band, const TRecFahrerTageswert &r);
    void uebersicht(ReportBand &band, bool &print);
    void setDriver(const TRecFahrerTageswert &r);

    TObjFahrerTageswertKolmar *m_obj = nullptr;
    QString m_gruppeKarte;
    TDateTime m_gruppeTag = 0;
    TSumme m_summe;
};

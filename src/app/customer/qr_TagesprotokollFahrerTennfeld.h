#pragma once

#include "customer_list.h"
#include "tu_Einstellungen.h"
#include "un_DruckTypes.h"

#include <QImage>

#include <array>

/**
 * The customer day protocol of other times (report type 35, landscape): the activity times of
 * each driver's days beside ten groups of manually entered other times, with a sum per driver
 * and a grand total. The tenant's other-time groups caption the group columns.
 */
class TqrTagesprotokollFahrerTennfeld final : public TqrKundenliste
{
public:
    struct TSumme
    {
        int Zeilen = 0;
        TRecFahrerTageswertTennfeld Wert; ///< name, summed span and the 17 summed slots
    };

    QString ClassName() const override { return QStringLiteral("TqrTagesprotokollFahrerTennfeld"); }
    void DoOutput() override;
    void SetZeitdarstellung(int index);
    /** The tenant's ten other-time groups: descriptions and symbol numbers. */
    void SetZeitGruppen(const TRecZeitGruppen &gruppen) { m_gruppen = gruppen; }
    /** The eleven print pictures; 0-4 rest, availability, work, driving, undetermined. */
    std::array<QImage, 11> &GetBitmaps() { return m_bitmaps; }

protected:
    void Gestalten() override;

private:
    bool naechsteDaten() override;
    void detail(ReportBand &band, bool &print) override;
    void resetWalk() override;
    void beforeNewPage() override;
    void zeile(ReportBand &band, const TRecFahrerTageswertTennfeld &r);
    void summe(ReportBand &band, bool &print, TSumme &summe, bool gesamt);
    void setHeader(const TRecFahrerTageswertTennfeld &r);

    TRecZeitGruppen m_gruppen;
    std::array<QImage, 11> m_bitmaps;
    TObjFahrerTageswertTennfeld *m_obj = nullptr;
    QString m_karte;
    TDateTime m_vorigerTag = 0; ///< day of the previous line; 0 none
    bool m_zeileGefuellt = false;
    TSumme m_fahrer;
    TSumme m_gesamt;
    int m_seite = 1;
};

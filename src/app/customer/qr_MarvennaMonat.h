#pragma once

#include "customer_list.h"
#include "tu_Einstellungen.h"
#include "un_DruckTypes.h"

/**
 * Base of the customer monthly list and driver list: walks the grid of day values driver by
 * driver and prints day lines, a sum per ISO week (with its week-numbering year) and a month sum
 * per driver; every driver after the first starts on a new page.
 */
class MarvennaTagesliste : public TqrKundenliste
{
public:
    /** One sum of day values: the week sum or the month sum of the current driver. */
    struct TSumme
    {
        int Tage = 0;
        int Arbeitstage = 0;
        int TatsaechlicheArbeitstage = 0;
        int ErsterTag = 0; ///< day of month of the first added day
        int LetzterTag = 0;
        TRecFahrerTageswert Wert; ///< the sums; day, name and average amplitude of the last day
    };

    void InitReport() override;
    void SetZeitdarstellung(int index) { m_zeitdarstellung = index; }
    void SetEinstellungenMarvenna(const TRecEinstellungenMarvenna &einstellungen)
    {
        m_einstellungen = einstellungen;
    }
    const TRecEinstellungenMarvenna &EinstellungenMarvenna() const { return m_einstellungen; }

    /** Day-kind code 5 with sub-code 2 or 3. */
    static bool IstTagesart52(const TRecFahrerTageswert &r);
    /** Begin, end and amplitude of the day are printed. */
    bool ZeigtZeiten(const TRecFahrerTageswert &r) const;
    /**
     * The extended additional-time amplitude the line shows: its text, and through value the
     * duration that the sums take (false when the sums take nothing).
     */
    bool ErwMehrzeit(const TRecFahrerTageswert &r, QString &text, TDateTime &value) const;

protected:
    /** Fills the detail band with one day line. */
    virtual void fillDay(ReportBand &band, const TRecFahrerTageswert &r) = 0;
    /** Adds one day to a sum. */
    virtual void addUp(TSumme &summe, const TRecFahrerTageswert &r) const = 0;
    /** Fills the detail band with a sum holding at least one day. */
    virtual void fillSum(ReportBand &band, const TSumme &summe, bool monat) = 0;

    /** The common part of adding: days, first and last day, day, name, counters. */
    void addUpShared(TSumme &summe, const TRecFahrerTageswert &r) const;
    /** "%2.2d.-%2.2d.%2.2d." of the first day, the last day and the month. */
    static QString WochenText(const TSumme &summe);
    void setDriver(const TRecFahrerTageswert &r);
    /** The period of the selection in the column header. */
    void FuelleAuswahl() override;
    /** Name, card number and period above the column captions, which move below them. */
    void GestalteKopf();
    /** The selection lines of the (hidden) title band. */
    void GestalteAuswahl();

    double m_zeilenHoehe = 14;

private:
    void printSum(ReportBand &band, bool &print, TSumme &summe, bool monat);
    void detail(ReportBand &band, bool &print) override;
    bool naechsteDaten() override;
    void resetWalk() override;
    void beforeRun() override;

    TRecEinstellungenMarvenna m_einstellungen;
    int m_zeitdarstellung = 0;
    TObjFahrerTageswertMarvenna *m_obj = nullptr;
    QString m_karte;
    int m_vorwoche = 0;
    TSumme m_woche;
    TSumme m_monat;
};

/** The customer monthly list (report type 27, landscape). */
class TqrMarvennaMonat final : public MarvennaTagesliste
{
public:
    QString ClassName() const override { return QStringLiteral("TqrMarvennaMonat"); }

protected:
    void Gestalten() override;
    void fillDay(ReportBand &band, const TRecFahrerTageswert &r) override;
    void addUp(TSumme &summe, const TRecFahrerTageswert &r) const override;
    void fillSum(ReportBand &band, const TSumme &summe, bool monat) override;
};

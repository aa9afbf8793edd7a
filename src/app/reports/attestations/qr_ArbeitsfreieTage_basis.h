#pragma once

#include "qr_AbsBasis.h"
#include "tu_Mandant.h"

#include <QString>

#include <memory>
#include <vector>

class THStringGrid;

/**
 * Common part of the attestation report forms: the attestation record, the driver grid of a
 * serial print, the walk over its rows, the company of each row's tenant and the texts the
 * forms print. A row whose tenant number names no tenant prints no attestation (it would
 * otherwise carry another company's name); such rows are collected and reported after the run.
 */
class ArbeitsfreieTageBasis : public TqrAbsBasis
{
public:
    /** Copies the attestation. */
    void SetBescheinigung(const TRecBescheinigung &bescheinigung)
    {
        m_bescheinigung = bescheinigung;
    }
    const TRecBescheinigung &Bescheinigung() const { return m_bescheinigung; }
    /** The driver rows of a serial print (row 0 is the header); not owned. */
    void SetGrid(THStringGrid *grid) { m_grid = grid; }

    /** Grid rows of the last run that printed nothing because their tenant does not exist. */
    const std::vector<int> &ZeilenOhneMandant() const { return m_ohneMandant; }

    std::int32_t Zeilenzaehler = 0;
    std::int32_t AktuellerMandant = 0;
    ReportBand *qbDetaildaten = nullptr;

    /** What one attestation prints. */
    struct Werte
    {
        QString FirmaName, FirmaAdresse, FirmaTel, FirmaFax, FirmaEMail, FirmaOrt;
        QString Unterzeichner, Position;
        QString Fahrer, Geburtsdatum, Ausweis, Seit;
        QString Von, Bis;
        QString Datum;
    };

    /** "Straße, PLZ, Ort, Land" without empty or blank parts. */
    static QString Adresse(const TRecMandant &mandant);
    /** Surname and first name joined by ", " without empty or blank parts. */
    static QString Unterzeichner(const TRecBenutzer &benutzer);
    /** Time of day (hours and minutes) and date in the configured formats. */
    static QString ZeitUndDatum(double zeit, double datum);

protected:
    ArbeitsfreieTageBasis() = default;

    void InitReport() override;
    void DoOutput() override;
    /** Builds the attestation band's items (called once from InitReport). */
    virtual void Gestalten() = 0;
    /** Puts one attestation's values into the band. */
    virtual void fill(const Werte &werte) = 0;
    /** The note lines of the page footer. */
    virtual QStringList FussNotiz() const = 0;
    /**
     * A form of the record alone: one page below the base's page header, without grid and
     * without company data (the attestation kind is not looked at).
     */
    virtual bool NurSatz() const { return false; }

    /** Page margins in millimetres; sizes the attestation band to fill the page. */
    void SeiteEinrichten(double oben, double unten, double links, double rechts);
    ReportItem &Text(const QString &name, double x, double y, double w, double h,
                     const QString &text, const QFont &font, int align = Qt::AlignLeft);
    /** A value label: bold italic 11 pt. */
    ReportItem &Wert(const QString &name, double x, double y, double w, double h = 18);
    /** A tick box at (x, y) with its "X" label named name. */
    void Kaestchen(const QString &name, double x, double y);
    void Kreuz(const QString &name, bool gesetzt);
    void Linie(const QString &name, double x, double y, double w);
    /** The three hint lines below the title (8 pt, the last in `letzte`); y moves past them. */
    void Hinweise(double &y, double breite, const QFont &letzte);
    /**
     * A form line "la<name>" with its value item "ed<name>" from `wertX` to `breite`; a label
     * longer than its column wraps and the line grows by the lines it needs. y moves below it.
     */
    void Punkt(double &y, const char *name, const char *text, double wertX, double breite);
    /** A heading of height `h` in `font`, 4 points below y; y moves 4 points past it. */
    void Ueberschrift(double &y, const char *name, const char *text, double breite, double h,
                      const QFont &font);
    /**
     * The company's place (its caption from x, `w` wide, the value after it), date and
     * signature line.
     */
    void FirmaUnterschrift(double &y, double x, double w, const QString &caption);
    /** The driver's two confirmation lines from x. */
    void Bestaetigung(double &y, double x, double breite, const QString &zeile1,
                      const QString &zeile2);
    /**
     * The driver's place (its caption from x, `w` wide, the value after it), date, signature
     * line and the closing line.
     */
    void FahrerUnterschrift(double &y, double x, double w, const QString &caption, double breite);
    /**
     * Puts an attestation's values into the form's value items (the period start "edSeit"
     * where the form has one); the company's place is `firmaOrt`.
     */
    void FillFelder(const Werte &werte, const QString &firmaOrt);
    static QFont WertFont();
    static QFont Schrift(double punkte, bool fett = false);
    /**
     * The height a label needs to show `text` whole, wrapped to the width `w` in `font`: at
     * least `h` (one line of the form).
     */
    static double LabelHoehe(const QString &text, const QFont &font, double w, double h);

private:
    /** Steps 1-6 of an attestation for the next row; false when its tenant does not exist. */
    bool naechste(Werte &werte);
    bool readTenant(int nummer);

    TRecBescheinigung m_bescheinigung;
    THStringGrid *m_grid = nullptr;
    TRecMandant m_firma;
    bool m_firmaGelesen = false;
    std::unique_ptr<tuMandant> m_mandantTabelle;
    std::vector<int> m_ohneMandant;
};

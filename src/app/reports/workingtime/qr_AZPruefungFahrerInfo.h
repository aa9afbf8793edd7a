#pragma once

#include "qr_AbsBasis.h"
#include "tu_Einstellungen.h"
#include "un_UniEreignis.h"

#include <QString>

#include <memory>
#include <vector>

class THStringGrid;
class tuBaustein;
class tuKarten;

/**
 * Report form of the driver information letter of the working-time check (print type 23):
 * per driver a letter about the infringements found, with the company and the driver's address,
 * the list of the infringements and a closing block with signature lines. Reads the same result
 * grid as the result list (print type 6); the driver's infringement count stands on his first
 * result row. Filter 0 writes every driver a letter, any other filter only those with
 * infringements; the lists show infringements only.
 */
class TqrAZPruefungFahrerInfo final : public TqrAbsBasis
{
public:
    TqrAZPruefungFahrerInfo();
    ~TqrAZPruefungFahrerInfo() override;

    QString ClassName() const override { return QStringLiteral("TqrAZPruefungFahrerInfo"); }

    void SetGrid(THStringGrid *grid);
    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetZeitdarstellung(int index);
    /** Copies the settings; the letter's top and bottom margins come from them (mm). */
    void SetEinstellungenAllgemein(const TRecEinstellungenAllgemein &einstellungen);

    std::int32_t FilterID = 0;
    /** The print language differs from the program's: the stored result texts are translated. */
    bool SpracheAbweichend = false;
    /** The print language number (0 = none chosen); selects the text modules. */
    std::int32_t Sprachcode = 0;

    void InitReport() override;
    void FreeResources() override;

    ReportBand *qbKopf = nullptr;   ///< page header of a letter's further pages
    ReportBand *qbDetail = nullptr; ///< takes the shape of the band of the current step
    // The shapes of the letter's bands.
    std::unique_ptr<ReportBand> qbFahrer, qbFahrerHeader, qbSubDetail, qbEndeFahrer;

private:
    enum class Art { Brief, Kopf, Zeile, Ende };
    struct Schritt
    {
        Art art;
        int row; ///< grid row (Brief: the driver's first row)
        int ersteZeile = 0, letzteZeile = 0;
    };

    void reset();
    void beforePrint(ReportBand &band, bool &print);
    void brief(const Schritt &schritt);
    void zeile(const TObjUniEreignis &event);
    void ende();
    QString baustein(int bereich);
    QString zeitraum(const Schritt &schritt) const;
    const TObjUniEreignis *objekt(int row) const;

    THStringGrid *m_grid = nullptr;
    TRecAuswahl m_auswahl;
    TRecEinstellungenAllgemein m_einstellungen;
    int m_zeitdarstellung = 0;
    std::vector<Schritt> m_schritte;
    std::size_t m_schritt = 0;
    const Schritt *m_aktuell = nullptr;
    TRecUniEreignis m_erstes;
    QString m_zeitraum;
    QString m_titel;
    int m_seite = 1;
    bool m_ersteSeite = true;
    bool m_listPhase = false;
    int m_bandZaehler = 0;
    std::unique_ptr<tuKarten> m_karten;
    std::unique_ptr<tuBaustein> m_baustein;
};

#pragma once

#include "qr_AbsBasis.h"

#include <memory>
#include <vector>

class THStringGrid;

/**
 * Report form of the rule parameters of a working-time check (print type 25): per monitoring
 * kind a head line on a page of its own and its parameters with target value, tolerance and
 * kind of test, closed by a signature block. In the compact form (the rules editor, selection
 * Abschnitt 1) only the title band and the parameter lines with their caption print.
 */
class TqrAZPruefungVerstossParam final : public TqrAbsBasis
{
public:
    TqrAZPruefungVerstossParam();
    ~TqrAZPruefungVerstossParam() override;
    QString ClassName() const override { return QStringLiteral("TqrAZPruefungVerstossParam"); }

    void SetAuswahl(const TRecAuswahl &auswahl);
    /** The 12-column parameter grid; every row, row 0 included, is a parameter. */
    void SetGrid(THStringGrid *grid);

    void InitReport() override;

    ReportBand *qbTitel = nullptr;
    ReportBand *qbColumnHeader = nullptr;
    ReportBand *qbDetail = nullptr; ///< shows the group head, caption band or parameter line
    ReportBand *qbAbschluss = nullptr;

private:
    enum class Schritt { Kopf, Titel, Position };
    void reset();

    THStringGrid *m_grid = nullptr;
    TRecAuswahl m_auswahl;
    bool m_kompakt = false;
    std::unique_ptr<ReportBand> m_kopf, m_titel, m_position;
    std::vector<std::pair<Schritt, int>> m_schritte;
    std::size_t m_schritt = 0;
    int m_bandZaehler = 0;
};

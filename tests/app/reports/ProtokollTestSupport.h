#pragma once

// What the protocol report tests share: the time of a day, grid rows carrying objects and the
// detail lines read back from a finished document.

#include "c1030c.h"
#include "reportdocument.h"
#include "tu_hlib.h"

#include <QColor>
#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <memory>
#include <vector>

namespace ProtokollTest {

inline TDateTime at(int y, int m, int d, int hh = 0, int mm = 0)
{
    return QDateTimeToDateTime(QDateTime(QDate(y, m, d), QTime(hh, mm)));
}

/** Objects handed over as the grid rows 1..n of a grid with the given column count. */
template <class Objekt, int Spalten> struct GridObjekte
{
    std::vector<std::unique_ptr<Objekt>> objekte;
    std::unique_ptr<THStringGrid> grid = std::make_unique<THStringGrid>();

    THStringGrid *fertig()
    {
        grid->SetColCount(Spalten);
        grid->SetRowCount(int(objekte.size()) + 1);
        for (std::size_t i = 0; i < objekte.size(); ++i)
            grid->SetRowObject(int(i) + 1, objekte[i].get());
        return grid.get();
    }
};

struct Zeile
{
    int seite;
    QStringList texte;
    QColor hintergrund;
};

/**
 * The lines of the detail band, each as its texts left to right with its page and the
 * background of its first text. With memoBeiZeile a text at most 16 below a line and right of
 * x 300 (a memo under the line) stays with that line.
 */
inline std::vector<Zeile> DetailZeilen(const ReportDocument &document, bool memoBeiZeile = false)
{
    std::vector<Zeile> out;
    double lastTop = -1;
    int lastPage = 0;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.band != QStringLiteral("qbDetail"))
            continue;
        if (out.empty() || t.page != lastPage || std::abs(t.rect.top() - lastTop) > 0.5) {
            if (memoBeiZeile && !out.empty() && t.page == lastPage && t.rect.top() > lastTop &&
                t.rect.top() - lastTop <= 16 && t.rect.left() > 300) {
                out.back().texte << t.text.trimmed();
                continue;
            }
            out.push_back({t.page, {}, t.background});
            lastTop = t.rect.top();
            lastPage = t.page;
        }
        out.back().texte << t.text.trimmed();
    }
    return out;
}

} // namespace ProtokollTest

#include "exchange_statistics.h"

#include "ruleset_exchange.h"
#include "tu_hcomplib_text.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QGroupBox *buildImportStatistics(QWidget *parent, const QString &spalte0, const QString &spalte1,
                                 ImportStatistikFelder &felder)
{
    auto *box = new QGroupBox(TranslateText(QStringLiteral("Statistik")), parent);
    box->setObjectName(QStringLiteral("gbStatistik"));
    box->setEnabled(false);
    auto *grid = new QGridLayout(box);
    const QString spalten[] = {spalte0, spalte1, TranslateText(QStringLiteral("Gesamt"))};
    const QString zeilen[] = {TranslateText(QStringLiteral("Neu")),
                              TranslateText(QStringLiteral("Update")),
                              TranslateText(QStringLiteral("Gesamt"))};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(new QLabel(spalten[c], box), 0, c + 1);
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(zeilen[r], box), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto *e = new QLineEdit(QStringLiteral("0"), box);
            e->setObjectName(QStringLiteral("edStatistik%1%2").arg(r).arg(c));
            e->setAlignment(Qt::AlignRight);
            e->setReadOnly(true);
            felder[std::size_t(r)][std::size_t(c)] = e;
            grid->addWidget(e, r + 1, c + 1);
        }
    }
    return box;
}

void showImportStatistics(ImportStatistikFelder &felder, const TAZKImportErgebnis *ergebnis)
{
    int werte[3][3] = {};
    if (ergebnis)
        for (int c = 0; c < 2; ++c) {
            werte[0][c] = ergebnis->Neu[std::size_t(c)];
            werte[1][c] = ergebnis->Update[std::size_t(c)];
        }
    for (int c = 0; c < 2; ++c)
        werte[2][c] = werte[0][c] + werte[1][c];
    for (int r = 0; r < 3; ++r)
        werte[r][2] = werte[r][0] + werte[r][1];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            felder[std::size_t(r)][std::size_t(c)]->setText(QString::number(werte[r][c]));
}

/*
 * Shows the result of a failed check on an evaluated disc as a small dialog that can only be
 * acknowledged. The constructor fills in default texts for an overlap; the setters replace them
 * one by one, or Uebernehme passes a whole TSummenMeldung through those same setters. Both values
 * are given in days and turned into text by SpanneText.
 */
#include "fo_SchaublattSummen.h"

#include "fo_Schaublattauswertung_logic.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TfoSchaublattSummen::TfoSchaublattSummen(const WindowSession &session, QWidget *parent)
    : TfoAbsCustomSub(session, parent)
{
    setObjectName(QStringLiteral("foSchaublattSummen"));
    setWindowTitle(TranslateText("DRO|VANA Zeitüberschneidungen Schaublatt [02204]"));
    // The dialog has its own Ok button, so the close button of the base window is hidden where
    // there is one.
    if (bbClose)
        bbClose->hide();
    auto *v = new QVBoxLayout(paDaten);
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, paDaten);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    paTitel = label("paTitel", TranslateText("Aktuelles Schaublatt"));
    paTitel->setStyleSheet(QStringLiteral("background: yellow; font-weight: bold; padding: 4px"));
    v->addWidget(paTitel);
    auto *g = new QGridLayout;
    laLabel1 = label("laLabel1", TranslateText("Beginn"));
    laLabel2 = label("laLabel2", TranslateText("Ende"));
    // Placeholder that stays visible until SetWert1 or SetWert2 is called.
    laWert1 = label("laWert1", QStringLiteral("00:00"));
    laWert2 = label("laWert2", QStringLiteral("00:00"));
    laWert1->setAlignment(Qt::AlignRight);
    laWert2->setAlignment(Qt::AlignRight);
    g->addWidget(laLabel1, 0, 0);
    g->addWidget(laWert1, 0, 1);
    g->addWidget(laLabel2, 1, 0);
    g->addWidget(laWert2, 1, 1);
    v->addLayout(g);
    laMeldung = label("laMeldung",
                      TranslateText("Es wurden Zeitüberschneidungen mit bereits vorhandenen "
                                    "Schaublättern festgestellt! ") +
                          QLatin1Char('\n') +
                          TranslateText("WARNUNG: Bei Zeitüberschneidungen innerhalb der "
                                        "Verstoßprüfung kann es u.U. zu fehlerhaften Ergebnissen "
                                        "kommen ! "));
    laMeldung->setWordWrap(true);
    laMeldung->setStyleSheet(QStringLiteral("border: 2px solid red; padding: 4px"));
    v->addWidget(laMeldung);
    paFazit = label("paFazit", TranslateText("Schaublatt bitte neu auswerten"));
    v->addWidget(paFazit);
    bbOk = new QPushButton(TranslateText("Ok"), paDaten);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    v->addStretch();
    v->addWidget(bbOk, 0, Qt::AlignRight);
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(420);
    // A dialog: no error list, no status bar.
    SetFehlerlisteAutoHide(true);
    for (QWidget *w :
         findChildren<QWidget *>(QStringLiteral("StatusBar"), Qt::FindDirectChildrenOnly))
        w->hide();
}

void TfoSchaublattSummen::SetTitel(const QString &text)
{
    paTitel->setText(text);
}
void TfoSchaublattSummen::SetLabel1(const QString &text)
{
    laLabel1->setText(text);
}
void TfoSchaublattSummen::SetLabel2(const QString &text)
{
    laLabel2->setText(text);
}
void TfoSchaublattSummen::SetMeldung(const QString &text)
{
    laMeldung->setText(text);
}
void TfoSchaublattSummen::SetFazit(const QString &text)
{
    paFazit->setText(text);
}
void TfoSchaublattSummen::SetWert1(double tage)
{
    laWert1->setText(SpanneText(tage));
}
void TfoSchaublattSummen::SetWert2(double tage)
{
    laWert2->setText(SpanneText(tage));
}

QString TfoSchaublattSummen::SpanneText(double tage)
{
    // Rounding to whole seconds before the split lets a fraction carry over correctly: 59.6
    // seconds become 1 minute and 0 seconds, never 60 seconds.
    const long long s = std::llround(std::fabs(tage) * 86400.0);
    return FillMessage(
        QStringLiteral("%3.1d:%2.2d:%2.2d"),
        {QString::number(s / 3600), QString::number(s / 60 % 60), QString::number(s % 60)});
}

// Overwrites every default text, so an empty field in the message leaves its label empty and does
// not bring the default back.
void TfoSchaublattSummen::Uebernehme(const SBAuswertung::TSummenMeldung &m)
{
    SetTitel(m.Titel);
    SetLabel1(m.Label1);
    SetLabel2(m.Label2);
    SetMeldung(m.Meldung);
    SetFazit(m.Fazit);
    SetWert1(m.Wert1);
    SetWert2(m.Wert2);
}

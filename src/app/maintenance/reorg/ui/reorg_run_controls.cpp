#include "reorg_run_controls.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "fo_AbsBasis.h"
#include "panel_buttons.h"
#include "reorg_common.h"
#include "run_protocol.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

QString ReorgText(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

QLabel *ReorgLabel(QWidget *parent, const char *name, const char *text)
{
    auto *l = new QLabel(ReorgText(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void AddReorgPeriodRow(QGridLayout *grid, int row, QWidget *box, QLabel *von, TDatumEdit *vonDatum,
                       QLabel *bis, TDatumEdit *bisDatum)
{
    grid->addWidget(box, row, 0);
    grid->addWidget(von, row, 1);
    grid->addWidget(vonDatum, row, 2);
    grid->addWidget(bis, row, 5);
    grid->addWidget(bisDatum, row, 6);
}

QGroupBox *AddReorgCriteriaBox(QWidget *page, QVBoxLayout *layout)
{
    auto *box = new QGroupBox(ReorgText("Vorgaben"), page);
    box->setObjectName(QStringLiteral("gbVorgaben"));
    layout->addWidget(box);
    return box;
}

void SetReorgPeriodToday(TDatumEdit &von, TDatumEdit &bis)
{
    const double heute = std::floor(QDateTimeToDateTime(QDateTime::currentDateTime()));
    von.SetValue(heute);
    bis.SetValue(heute);
}

void FillReorgCriteria(ReorgCriteria &in, const TfoAbsBasis &window, const QGroupBox &vorgaben,
                       const QCheckBox &zeitraum, const TDatumEdit &von, const TDatumEdit &bis)
{
    in.Mandant = window.Mandant ? window.Mandant->Rec.Mandant : 0;
    in.MandantName = window.Mandant ? window.Mandant->Rec.Name : QString();
    in.Benutzer = window.RecBenutzer.Benutzer;
    in.ProgramDirectory = GetProgramDir();
    in.Zeitraum = zeitraum.isChecked();
    in.VonDatum = von.Value();
    in.BisDatum = bis.Value();
    in.Caption = window.windowTitle();
    in.VorgabenCaption = vorgaben.title();
    in.ZeitraumCaption = zeitraum.text();
    in.VonDatumText = von.text();
    in.BisDatumText = bis.text();
}

bool CheckReorgCriteria(TfoAbsBasis &window, const ReorgRange &range, const QCheckBox &zeitraum,
                        TDatumEdit &von, const TDatumEdit &bis)
{
    for (const ReorgCheckError &e : CheckReorgRange(range))
        window.AddFehler(e.Text, window.findChild<QWidget *>(e.Control));
    for (const ReorgCheckError &e : CheckReorgPeriod(zeitraum.isChecked(), von.Value(), bis.Value(),
                                                     QStringLiteral("edZeitraumVon")))
        window.AddFehler(e.Text, &von);
    return window.KeineFehler();
}

void ReorgRunControls::Build(QWidget *page, QVBoxLayout *layout, QWidget *buttonPanel)
{
    edProtokoll = NewRunProtocol(page);
    layout->addWidget(edProtokoll, 1);
    paStatus = new QFrame(page);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    auto *sl = new QHBoxLayout(paStatus);
    paStatusText = new QLabel(paStatus);
    paStatusText->setObjectName(QStringLiteral("paStatusText"));
    pbFortschritt = new QProgressBar(paStatus);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    sl->addWidget(paStatusText);
    sl->addWidget(pbFortschritt, 1);
    paStatus->hide();
    layout->addWidget(paStatus);

    bbStart = new QPushButton(ReorgText("Reorganisation starten"), buttonPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setEnabled(false);
    bbAuswahl = new QPushButton(ReorgText("Daten auswählen"), buttonPanel);
    bbAuswahl->setObjectName(QStringLiteral("bbAuswahl"));
    bbAbbrechen = new QPushButton(ReorgText("&Abbrechen"), buttonPanel);
    bbAbbrechen->setObjectName(QStringLiteral("bbAbbrechen"));
    bbAbbrechen->setEnabled(false);
    MarkCancelButton(bbAbbrechen);
    InsertPanelButtons(buttonPanel, {bbAuswahl, bbStart, bbAbbrechen});
}

void ReorgRunControls::Connect(QObject *context, const std::function<void()> &auswahl,
                               const std::function<void()> &start,
                               const std::function<void()> &abbrechen)
{
    QObject::connect(bbAuswahl, &QPushButton::clicked, context, auswahl);
    QObject::connect(bbStart, &QPushButton::clicked, context, start);
    QObject::connect(bbAbbrechen, &QPushButton::clicked, context, abbrechen);
}

void ReorgRunControls::Follow(ReorgProtocol &protocol, std::function<void(int)> &onProgress,
                              std::function<void()> &processEvents)
{
    QPlainTextEdit *ansicht = edProtokoll;
    protocol.Changed = [ansicht, &protocol] {
        ansicht->setPlainText(protocol.Lines().join(QLatin1Char('\n')));
    };
    QProgressBar *balken = pbFortschritt;
    onProgress = [balken](int done) { balken->setValue(done); };
    processEvents = [] { QApplication::processEvents(); };
}

int ReorgRunControls::Choose(TfoAbsBasis &window, const std::function<int()> &count)
{
    bbStart->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int n = count();
    QApplication::restoreOverrideCursor();
    bbStart->setEnabled(n > 0);
    if (n == 0)
        window.AddFehler(ReorgText("(111) Keine Daten für Auswahl vorhanden"));
    return n;
}

void ReorgRunControls::Run(QWidget *criteria, int count, const QString &statusText,
                           const std::function<void()> &run)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QWidget *w :
         {static_cast<QWidget *>(bbAuswahl), static_cast<QWidget *>(bbStart), criteria})
        w->setEnabled(false);
    bbAbbrechen->setEnabled(true);
    pbFortschritt->setRange(0, count);
    pbFortschritt->setValue(0);
    paStatusText->setText(statusText);
    paStatus->show();
    run();
    paStatus->hide();
    for (QWidget *w : {static_cast<QWidget *>(bbAuswahl), criteria})
        w->setEnabled(true);
    bbStart->setEnabled(false);
    bbAbbrechen->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

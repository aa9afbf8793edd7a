/*
 * Turns the file model in DTCO into text lines and shows the same lines twice, in file order on a
 * read-only text page and sorted on a list page. Execute fills both pages through Fuellen and
 * opens the window only when a model is set, so DTCO has to be assigned first. Unsortiert and
 * Sortiert read the lines back from the widgets, not from the model.
 */
#include "fo_ShowRohanzeige.h"

#include "fo_ShowRohanzeige_logic.h"
#include "tu_hcomplib_text.h"

#include <QFontDatabase>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TfoShowRohanzeige::TfoShowRohanzeige(const WindowSession &session, QWidget *parent)
    : TfoVANCustomSub(session, parent)
{
    setObjectName(QStringLiteral("foShowRohanzeige"));
    setWindowTitle(TranslateText(QStringLiteral("Rohanzeige der eingelesenen Daten")));
    CaptionStart = windowTitle();
    auto *layout = paDaten->layout() ? paDaten->layout() : new QVBoxLayout(paDaten);
    ReiterControl1 = new QTabWidget(paDaten);
    ReiterControl1->setObjectName(QStringLiteral("ReiterControl1"));
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    meAnzeige = new QPlainTextEdit(ReiterControl1);
    meAnzeige->setObjectName(QStringLiteral("meAnzeige"));
    meAnzeige->setReadOnly(true);
    meAnzeige->setLineWrapMode(QPlainTextEdit::NoWrap);
    meAnzeige->setFont(fest);
    lbAnzeige = new QListWidget(ReiterControl1);
    lbAnzeige->setObjectName(QStringLiteral("lbAnzeige"));
    // The list sorts the lines itself as they are inserted, so Fuellen can give both pages the
    // same list.
    lbAnzeige->setSortingEnabled(true);
    lbAnzeige->setFont(fest);
    ReiterControl1->addTab(meAnzeige, TranslateText(QStringLiteral("Unsortiert")));
    ReiterControl1->addTab(lbAnzeige, TranslateText(QStringLiteral("Sortiert")));
    ReiterControl1->setCurrentIndex(1);
    layout->addWidget(ReiterControl1);
    resize(900, 600);
}

TfoShowRohanzeige::~TfoShowRohanzeige() = default;

void TfoShowRohanzeige::Fuellen()
{
    // Cleared before the model check, so that a call without a model leaves empty pages and not
    // the lines of an earlier one.
    meAnzeige->clear();
    lbAnzeige->clear();
    if (!DTCO)
        return;
    const QStringList zeilen = RawTimelineLines(*DTCO);
    meAnzeige->setPlainText(zeilen.join(QLatin1Char('\n')));
    lbAnzeige->addItems(zeilen);
}

int TfoShowRohanzeige::Execute()
{
    Fuellen();
    if (!DTCO)
        return 0;
    return TfoVANCustomSub::Execute();
}

QStringList TfoShowRohanzeige::Unsortiert() const
{
    const QString text = meAnzeige->toPlainText();
    // Splitting an empty text would give one empty line instead of none.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QStringList TfoShowRohanzeige::Sortiert() const
{
    QStringList l;
    for (int i = 0; i < lbAnzeige->count(); ++i)
        l << lbAnzeige->item(i)->text();
    return l;
}

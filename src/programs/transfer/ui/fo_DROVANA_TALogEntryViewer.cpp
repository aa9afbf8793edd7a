/*
 * Shows lines of text in a read-only field and prints them. The field is the one place the lines
 * are kept: GetZeilen and Drucken both read it, so the printout has the text on display. Drucken
 * works on a given printer without asking; the dialog belongs to bbDruckenClick.
 */
#include "fo_DROVANA_TALogEntryViewer.h"

#include "panel_buttons.h"
#include "tu_hcomplib_text.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

TfoDROVANA_TALogEntryViewer::TfoDROVANA_TALogEntryViewer(const WindowSession &session,
                                                         const QStringList &zeilen, QWidget *parent)
    : TfoAbsCustomSub(session, parent)
{
    setObjectName(QStringLiteral("foDROVANA_TALogEntryViewer"));
    setWindowTitle(TranslateText("Anzeige Fehlerhinweise [80003]"));
    CaptionStart = windowTitle();
    bbDrucken = new QPushButton(TranslateText("&Drucken"), SpeedPanel);
    bbDrucken->setObjectName(QStringLiteral("bbDrucken"));
    InsertPanelButtons(SpeedPanel, {bbDrucken});
    connect(bbDrucken, &QPushButton::clicked, this, [this] { bbDruckenClick(); });

    meAnzeige = new QTextEdit(paDaten);
    meAnzeige->setObjectName(QStringLiteral("meAnzeige"));
    meAnzeige->setReadOnly(true);
    // A wrapped line would continue at the left edge and break the columns.
    meAnzeige->setLineWrapMode(QTextEdit::NoWrap);
    meAnzeige->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meAnzeige->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meAnzeige->setFocusPolicy(Qt::ClickFocus);
    // The lines are laid out in columns (terminal number padded to ten characters).
    meAnzeige->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    meAnzeige->setPlainText(zeilen.join(QLatin1Char('\n')));
    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    (layout ? layout : new QVBoxLayout(paDaten))->addWidget(meAnzeige);
    resize(700, 450);
}

QStringList TfoDROVANA_TALogEntryViewer::GetZeilen() const
{
    const QString text = meAnzeige->toPlainText();
    // Splitting an empty text would give one empty line, so the empty case is answered with an
    // empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TfoDROVANA_TALogEntryViewer::Drucken(QPrinter &printer) const
{
    const QString title = TranslateText("DRO|VANA Datentransferprotokoll");
    printer.setDocName(title);
    QTextDocument document;
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    // The columns line up on paper just because the fixed-width font of the field is used here
    // too.
    document.setDefaultFont(meAnzeige->font());
    document.setPlainText(meAnzeige->toPlainText());
    document.print(&printer);
}

void TfoDROVANA_TALogEntryViewer::bbDruckenClick()
{
    QPrinter printer;
    // The dialog writes the user's choices into the same printer object that Drucken receives;
    // cancelling prints nothing.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        Drucken(printer);
}

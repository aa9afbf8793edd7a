/*
 * Looks up the record size of the table named in the input field and shows it below; the OK button
 * and the return key both lead to Button1Click.
 */
#include "fo_GetTableSize.h"

#include "HvbMain.h"
#include "table_record_size.h"
#include "tu_hcomplib_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoGetTableSize::TfoGetTableSize(const WindowSession &session, THvbConnection *connection,
                                 QWidget *parent)
    : TfoVANCustomSub(session, parent), m_connection(connection)
{
    setObjectName(QStringLiteral("foGetTableSize"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Tabellengröße ermitteln")));
    setMinimumSize(380, 160);
    auto *layout = new QVBoxLayout(paDaten);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    edTable = new QLineEdit(paDaten);
    edTable->setObjectName(QStringLiteral("edTable"));
    row->addWidget(edTable, 1);
    Button1 = new QPushButton(QStringLiteral("OK"), paDaten);
    Button1->setObjectName(QStringLiteral("Button1"));
    row->addWidget(Button1);
    laRecordsize = new QLabel(paDaten);
    laRecordsize->setObjectName(QStringLiteral("laRecordsize"));
    layout->addWidget(laRecordsize);
    layout->addStretch(1);
    connect(Button1, &QPushButton::clicked, this, &TfoGetTableSize::Button1Click);
    connect(edTable, &QLineEdit::returnPressed, this, &TfoGetTableSize::Button1Click);
}

// Blanks around the name are removed before the lookup. A negative result stands for a size that
// could not be found and is shown as "not available"; 0 counts as a size and is shown as a number.
// The label keeps the last result until the next lookup.
void TfoGetTableSize::Button1Click()
{
    const qint64 size = TableRecordSize(m_connection, edTable->text().trimmed());
    laRecordsize->setText(size < 0 ? QStringLiteral("not available") : QString::number(size));
}

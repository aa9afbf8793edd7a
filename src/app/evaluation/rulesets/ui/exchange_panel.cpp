#include "exchange_panel.h"

#include "C1060C.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>

ExchangeFileChooser::ExchangeFileChooser(const QString &mask, QWidget *parent)
    : QGroupBox(TranslateText(QStringLiteral("Auswahl")), parent), m_mask(mask)
{
    setObjectName(QStringLiteral("gbAuswahl"));
    auto *layout = new QVBoxLayout(this);
    edVerzeichnis = new THVerzeichnisEdit(this);
    edVerzeichnis->setObjectName(QStringLiteral("edVerzeichnis"));
    flbDateien = new QListWidget(this);
    flbDateien->setObjectName(QStringLiteral("flbDateien"));
    layout->addWidget(edVerzeichnis);
    layout->addWidget(flbDateien, 1);
    connect(edVerzeichnis, &QLineEdit::textChanged, this, [this]() { refresh(); });
}

QString ExchangeFileChooser::Verzeichnis() const
{
    return edVerzeichnis->text().trimmed();
}

bool ExchangeFileChooser::SetVerzeichnis(const QString &folder)
{
    if (!QDir(folder).exists())
        return false;
    edVerzeichnis->SetVerzeichnisName(QDir::toNativeSeparators(QDir(folder).absolutePath()));
    refresh();
    return true;
}

QString ExchangeFileChooser::Datei() const
{
    const QListWidgetItem *item = flbDateien->currentItem();
    if (!item || Verzeichnis().isEmpty())
        return QString();
    return QDir(Verzeichnis()).filePath(item->text());
}

bool ExchangeFileChooser::chooseFile(const QString &name)
{
    for (int i = 0; i < flbDateien->count(); ++i)
        if (flbDateien->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            flbDateien->setCurrentRow(i);
            return true;
        }
    return false;
}

void ExchangeFileChooser::refresh()
{
    const QString gewaehlt =
        flbDateien->currentItem() ? flbDateien->currentItem()->text() : QString();
    flbDateien->clear();
    const QDir dir(Verzeichnis());
    if (Verzeichnis().isEmpty() || !dir.exists())
        return;
    // The mask is compared without regard to case, as the file names are.
    const QRegularExpression mask(QRegularExpression::wildcardToRegularExpression(m_mask),
                                  QRegularExpression::CaseInsensitiveOption);
    for (const QString &f : dir.entryList(QDir::Files | QDir::Readable, QDir::Name))
        if (mask.match(f).hasMatch())
            flbDateien->addItem(f);
    if (!gewaehlt.isEmpty())
        chooseFile(gewaehlt);
}

QWidget *ExchangeFileChooser::folderField() const
{
    return edVerzeichnis;
}

QWidget *ExchangeFileChooser::fileList() const
{
    return flbDateien;
}

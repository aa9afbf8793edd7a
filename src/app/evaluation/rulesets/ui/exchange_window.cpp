#include "exchange_window.h"

#include "C1060C.h"
#include "c0150c.h"
#include "evaluation_ui_common.h"
#include "exchange_panel.h"
#include "ruleset_edit.h"
#include "ruleset_exchange.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ExchangeWindow::ExchangeWindow(const WindowSession &session, QWidget *parent,
                               THvbConnection *connection, const QString &name,
                               const QString &titel, const QString &startText)
    : TfoAbsCustomSub(session, parent), m_connection(DatenVerbindung(connection))
{
    setObjectName(name);
    setWindowTitle(titel);
    auto *daten = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                    : new QVBoxLayout(paDaten);
    auto *oben = new QHBoxLayout;
    gbAuswahl = new ExchangeFileChooser(QStringLiteral("*.xml"), paDaten);
    gbAuswahl->setObjectName(QStringLiteral("gbAuswahl"));
    oben->addWidget(gbAuswahl, 1);
    m_rechts = new QVBoxLayout;
    oben->addLayout(m_rechts, 1);
    daten->addLayout(oben, 1);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setMinimumHeight(22);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    daten->addWidget(paStatus);
    daten->addWidget(pbFortschritt);
    bbStart = new QPushButton(startText, SpeedPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbStart);
    SetStatus(0, QString());
}

ExchangeWindow::~ExchangeWindow() = default;

void ExchangeWindow::SetStatus(int art, const QString &text)
{
    setStatusPanel(paStatus, TStatusArt(art), text);
}

bool ExchangeWindow::checkRights(const QString &verweigert)
{
    if (RecBenutzer.Stufe < 9000) {
        bbStart->setEnabled(false);
        SetStatus(2, verweigert);
        AddFehler(verweigert);
        return false;
    }
    bbStart->setEnabled(true);
    ClearFehler();
    SetStatus(0, QString());
    return true;
}

void ExchangeWindow::checkSelection(bool mitDatei)
{
    ClearFehler();
    const QString ordner = gbAuswahl->Verzeichnis();
    if (ordner.isEmpty() || !QDir(ordner).exists())
        AddFehler(MessageText(341), gbAuswahl->folderField());
    else if (mitDatei && (gbAuswahl->Datei().isEmpty() || !QFileInfo(gbAuswahl->Datei()).isFile()))
        AddFehler(MessageText(342), gbAuswahl->fileList());
}

void ExchangeWindow::sperren(bool gesperrt)
{
    bbStart->setEnabled(!gesperrt);
    bbClose->setEnabled(!gesperrt);
    gbAuswahl->setEnabled(!gesperrt);
}

void ExchangeWindow::BeginneLauf(const QString &status)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sperren(true);
    SetStatus(1, status);
    pbFortschritt->setRange(0, 0);
    QApplication::processEvents();
}

void ExchangeWindow::finishRun(const QList<TAZKMeldung> &fehler)
{
    pbFortschritt->setRange(0, 1);
    pbFortschritt->setValue(1);
    sperren(false);
    SetStatus(0, QString());
    for (const TAZKMeldung &m : fehler)
        AddFehler(m.Text);
    if (!fehler.isEmpty())
        SetStatus(2, fehler.constLast().Text);
    QApplication::restoreOverrideCursor();
}

QGroupBox *buildExportStatistics(QWidget *parent, const QString &zeile0, const QString &name0,
                                 std::array<QLineEdit *, 3> &felder)
{
    auto *gruppe = new QGroupBox(TranslateText(QStringLiteral("Statistik")), parent);
    gruppe->setEnabled(false);
    auto *stat = new QFormLayout(gruppe);
    const QString namen[3] = {name0, QStringLiteral("edParameter"), QStringLiteral("edGesamt")};
    const QString zeilen[3] = {zeile0, TranslateText(QStringLiteral("Parameter")),
                               TranslateText(QStringLiteral("Gesamt"))};
    for (int i = 0; i < 3; ++i) {
        auto *e = new QLineEdit(QStringLiteral("0"), gruppe);
        e->setObjectName(namen[i]);
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(true);
        stat->addRow(zeilen[i], e);
        felder[std::size_t(i)] = e;
    }
    return gruppe;
}

ExportWindow::~ExportWindow() = default;

void ExportWindow::baueOptionen()
{
    auto *optionen = new QGroupBox(TranslateText(QStringLiteral("Optionen")), paDaten);
    auto *optLayout = new QVBoxLayout(optionen);
    cbVerschluesseln =
        buildExchangeCheckBox(optionen, optLayout, "cbVerschluesseln",
                              TranslateText(QStringLiteral("Exportdatei verschlüsseln")));
    cbVerschluesseln->setChecked(true);
    Rechts()->addWidget(optionen);
}

void ExportWindow::baueStatistik(const QString &zeile0, const QString &name0)
{
    gbStatistik = buildExportStatistics(paDaten, zeile0, name0, m_statistik);
    Rechts()->addWidget(gbStatistik);
}

void ExportWindow::zeigeExportAuswahl()
{
    if (!gbAuswahl->SetVerzeichnis(ProgramDataDir() + QStringLiteral("Export")))
        gbAuswahl->SetVerzeichnis(ProgramDataDir());
    checkRights(
        TranslateText(QStringLiteral("Keine Systemadministrator-Rechte, kein Export möglich")));
}

void ExportWindow::beginneExport(const QString &status)
{
    for (QLineEdit *e : m_statistik)
        e->setText(QStringLiteral("0"));
    BeginneLauf(status);
}

void ExportWindow::zeigeErgebnis(const TAZKExportErgebnis &ergebnis)
{
    m_statistik[0]->setText(QString::number(ergebnis.Vorschriften));
    m_statistik[1]->setText(QString::number(ergebnis.Parameter));
    m_statistik[2]->setText(QString::number(ergebnis.Gesamt));
    gbAuswahl->refresh();
    finishRun(ergebnis.Fehler);
}

void ExportWindow::sperren(bool gesperrt)
{
    ExchangeWindow::sperren(gesperrt);
    cbVerschluesseln->setEnabled(!gesperrt);
}

bool ExportWindow::verschluesseln() const
{
    return cbVerschluesseln->isChecked();
}

THCheckBox *buildExchangeCheckBox(QWidget *parent, QVBoxLayout *layout, const char *name,
                                  const QString &text)
{
    auto *box = new THCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setText(text);
    layout->addWidget(box);
    return box;
}

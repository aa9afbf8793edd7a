#include "fo_DBReset.h"

#include "fo_AbsDMBasis.h"
#include "fo_DBReset_logic.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoDBReset::TfoDBReset(const WindowSession &session, TfoAbsDMBasis &dm, QWidget *parent)
    : TfoVANCustomSub(session, parent), m_run(std::make_unique<DatabaseResetRun>(dm))
{
    setObjectName(QStringLiteral("foDBReset"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Datenbank zurücksetzen [05090]")));
    setMinimumSize(560, 400);
    auto *layout = new QVBoxLayout(paDaten);
    auto *warnung = new QLabel(
        TranslateText(QStringLiteral("ACHTUNG! Es werden die Daten aller Mandanten "
                                     "zurückgesetzt!")) +
            QLatin1Char('\n') +
            TranslateText(QStringLiteral("Einstellungen und Stammdaten bleiben jedoch erhalten")),
        paDaten);
    warnung->setObjectName(QStringLiteral("paWarnung"));
    warnung->setAlignment(Qt::AlignCenter);
    warnung->setStyleSheet(QStringLiteral("QLabel { background: red; color: white; "
                                          "font-weight: bold; padding: 8px; }"));
    layout->addWidget(warnung);
    cbDBReset = new QCheckBox(TranslateText(QStringLiteral("Datenbank zurücksetzen")), paDaten);
    cbDBReset->setObjectName(QStringLiteral("cbDBReset"));
    layout->addWidget(cbDBReset);
    cbArchivLoeschen =
        new QCheckBox(TranslateText(QStringLiteral("Archivdateien löschen")), paDaten);
    cbArchivLoeschen->setObjectName(QStringLiteral("cbArchivLoeschen"));
    layout->addWidget(cbArchivLoeschen);
    bbStart = new QPushButton(TranslateText(QStringLiteral("Rücksetzen/Löschen starten")), paDaten);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setEnabled(false);
    layout->addWidget(bbStart);
    edProtokoll = new QPlainTextEdit(paDaten);
    edProtokoll->setObjectName(QStringLiteral("edProtokoll"));
    edProtokoll->setReadOnly(true);
    layout->addWidget(edProtokoll, 1);
    connect(cbDBReset, &QCheckBox::clicked, this, &TfoDBReset::cbDBResetClick);
    connect(cbArchivLoeschen, &QCheckBox::clicked, this, &TfoDBReset::cbDBResetClick);
    connect(bbStart, &QPushButton::clicked, this, &TfoDBReset::bbStartClick);
    m_run->OnLine = [this](const QString &line) { edProtokoll->appendPlainText(line); };
}

TfoDBReset::~TfoDBReset() = default;

void TfoDBReset::Init()
{
    ClearFehler();
    edProtokoll->clear();
    if (m_run->ProgramDirectory.isEmpty())
        m_run->ProgramDirectory = GetProgramDir();
    m_run->Tenant = Mandant ? Mandant->Rec.Mandant : 0;
    m_run->User = RecBenutzer.Benutzer;
    const QString missing = m_run->MissingScriptMessage(false);
    if (!missing.isEmpty()) {
        AddFehler(missing);
        edProtokoll->appendPlainText(m_run->MissingScriptMessage(true));
    }
    cbDBResetClick();
}

int TfoDBReset::Execute()
{
    Init();
    return TfoVANCustomSub::Execute();
}

void TfoDBReset::cbDBResetClick()
{
    // One reset per opening: once one was tried, the button stays disabled.
    bbStart->setEnabled(!m_run->Started() && cbDBReset->isChecked() &&
                        cbArchivLoeschen->isChecked() && QFileInfo(m_run->ScriptFile()).isFile());
}

void TfoDBReset::bbStartClick()
{
    ClearFehler();
    edProtokoll->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList errors;
    m_run->Start(errors);
    for (const QString &e : errors)
        AddFehler(e);
    cbDBResetClick();
    QApplication::restoreOverrideCursor();
}

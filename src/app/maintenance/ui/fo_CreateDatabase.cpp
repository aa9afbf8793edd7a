#include "fo_CreateDatabase.h"

#include "fo_AbsDMBasis.h"
#include "fo_CreateDatabase_logic.h"
#include "run_protocol.h"
#include "status_panel.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfoCreateDatabase::TfoCreateDatabase(const WindowSession &session, TfoAbsDMBasis &dm,
                                     QWidget *parent)
    : TfoVANCustomSub(session, parent), m_lauf(std::make_unique<CreateDatabaseRun>(dm))
{
    setObjectName(QStringLiteral("foCreateDatabase"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Datenbank neu erstellen  [01070]")));
    setMinimumSize(600, 420);
    auto *layout = new QVBoxLayout(paDaten);
    edProtokoll = NewRunProtocol(paDaten);
    layout->addWidget(edProtokoll, 1);
    paStatusText = new QLabel(paDaten);
    paStatusText->setObjectName(QStringLiteral("paStatusText"));
    paStatusText->setAutoFillBackground(true);
    paStatusText->setAlignment(Qt::AlignCenter);
    layout->addWidget(paStatusText);
    pbGesamt = new QProgressBar(paDaten);
    pbGesamt->setObjectName(QStringLiteral("pbGesamt"));
    layout->addWidget(pbGesamt);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setRange(0, 100);
    layout->addWidget(pbFortschritt);
    SetStatus(CreateDatabaseRun::StatusNeutral, QString());

    m_lauf->Caption = windowTitle();
    m_lauf->OnZeile = [this](const QString &z) { edProtokoll->appendPlainText(z); };
    m_lauf->OnStatus = [this](int art, const QString &text) { SetStatus(art, text); };
    m_lauf->OnGesamt = [this](int position, int anzahl) {
        pbGesamt->setRange(0, std::max(1, anzahl));
        pbGesamt->setValue(position);
    };
    m_lauf->OnFortschritt = [this](int prozent) { pbFortschritt->setValue(prozent); };
    m_lauf->OnNachrichten = [] { QCoreApplication::processEvents(); };
}

TfoCreateDatabase::~TfoCreateDatabase() = default;

void TfoCreateDatabase::SetStatus(int art, const QString &text)
{
    // The run's kinds are the status panel's: working, failed, otherwise idle.
    StatusPanel::Show(paStatusText, art, text);
}

bool TfoCreateDatabase::ErstelleDatenbank()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (bbClose)
        bbClose->setEnabled(false);
    edProtokoll->clear();
    m_lauf->ProgrammVerzeichnis = GetProgramDir();
    m_lauf->Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    m_lauf->Benutzer = RecBenutzer.Benutzer;
    const bool ok = m_lauf->ErstelleDatenbank() == CreateDatabaseRun::Ergebnis::Erstellt;
    if (bbClose)
        bbClose->setEnabled(true);
    QApplication::restoreOverrideCursor();
    return ok;
}

int TfoCreateDatabase::Execute()
{
    show();
    QCoreApplication::processEvents();
    const bool ok = ErstelleDatenbank();
    close();
    return ok ? 1 : 0;
}

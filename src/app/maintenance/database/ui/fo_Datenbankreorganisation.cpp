/*
 * Connects a DatabaseReorganisationRun, which does the work, with a window that shows its lines
 * and progress. The constructor installs the callbacks, Execute hands over directory, tenant and
 * user and lets Init decide whether the start button is enabled, and the button runs the
 * reorganisation. Closing the window calls the run's Cleanup.
 */
#include "fo_Datenbankreorganisation.h"

#include "fo_AbsDMBasis.h"
#include "fo_Datenbankreorganisation_logic.h"
#include "run_protocol.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfoDatenbankreorganisation::TfoDatenbankreorganisation(const WindowSession &session,
                                                       TfoAbsDMBasis &dm, tuBenutzer *users,
                                                       QWidget *parent)
    : TfoVANCustomSub(session, parent), m_run(std::make_unique<DatabaseReorganisationRun>(dm)),
      m_users(users)
{
    setObjectName(QStringLiteral("foDatenbankreorganisation"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Datenbankreorganisation [01050]")));
    setMinimumSize(600, 420);
    auto *layout = new QVBoxLayout(paDaten);
    edProtokoll = NewRunProtocol(paDaten);
    layout->addWidget(edProtokoll, 1);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    pbFortschritt->setRange(0, 100);
    layout->addWidget(pbFortschritt);
    bbStart = new QPushButton(TranslateText(QStringLiteral("Reorganisation starten")), paDaten);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    bbStart->setEnabled(false);
    layout->addWidget(bbStart);
    connect(bbStart, &QPushButton::clicked, this, [this] { Reorganisation(); });

    m_run->Caption = windowTitle();
    m_run->OnLine = [this](const QString &line) { edProtokoll->appendPlainText(line); };
    m_run->OnProgress = [this](int percent) {
        pbFortschritt->setValue(percent);
        // The run works in the GUI thread, so without this call the bar and the protocol would not
        // be repainted until it ends.
        QCoreApplication::processEvents();
    };
    m_run->OnLogout = [this] {
        if (!m_users)
            return;
        // Kept before logging out, because the later login needs the address again.
        m_address = m_users->Rec.IPAdresse;
        m_users->Abmelden();
    };
    m_run->OnLogin = [this] {
        // Logs in with tenant 0 when no tenant is set, as Execute does for the run.
        if (m_users)
            m_users->Anmelden(Mandant ? Mandant->Rec.Mandant : 0, m_address);
    };
}

// Defined here, where DatabaseReorganisationRun is complete; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
TfoDatenbankreorganisation::~TfoDatenbankreorganisation() = default;

int TfoDatenbankreorganisation::Execute()
{
    m_run->ProgramDirectory = GetProgramDir();
    m_run->Tenant = Mandant ? Mandant->Rec.Mandant : 0;
    m_run->User = RecBenutzer.Benutzer;
    edProtokoll->clear();
    bbStart->setEnabled(m_run->Init());
    return TfoVANCustomSub::Execute();
}

void TfoDatenbankreorganisation::Reorganisation()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Progress lets events through during the run, so an enabled button could start a second run
    // inside the first. It stays disabled afterwards until Execute calls Init again.
    bbStart->setEnabled(false);
    const bool ok = m_run->Reorganisation();
    if (!ok) {
        QPalette red = edProtokoll->palette();
        red.setColor(QPalette::Text, Qt::red);
        edProtokoll->setPalette(red);
    }
    QApplication::restoreOverrideCursor();
}

void TfoDatenbankreorganisation::closeEvent(QCloseEvent *event)
{
    m_run->Cleanup();
    TfoVANCustomSub::closeEvent(event);
}

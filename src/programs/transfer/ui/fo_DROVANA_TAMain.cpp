#include "fo_DROVANA_TAMain.h"

#include "fo_AbsDMBasis.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"

#include <QCoreApplication>

TfoDROVANA_TAMain::TfoDROVANA_TAMain(TfoAbsDMBasis *dm, const QString &programDir, QWidget *parent)
    : TfoAbsCustomRPC(ProgrammId, parent), m_dm(dm),
      m_programDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir)
{
    setObjectName(QStringLiteral("foDROVANA_TAMain"));
    setWindowTitle(QStringLiteral("DRO|VANA Datentransfer [80000]"));
    resize(800, 500);
    // What holds while the main program has pushed nothing.
    SetBenutzer(QStringLiteral("SYS999"));
    SetMandant(2);
    SetDatabaseType(0);
    SetProgramId(ProgrammId);
    SetDatabaseName(QStringLiteral("(vom Hauptprogramm)"));
}

TfoDROVANA_TAMain::~TfoDROVANA_TAMain()
{
    // Tell the main program before the data module and the windows go.
    NotifyTerminate();
}

void TfoDROVANA_TAMain::InitFinished()
{
    TfoAbsCustomRPC::InitFinished();
    m_datenbankOffen = OeffneDatenbank();
}

bool TfoDROVANA_TAMain::OeffneDatenbank()
{
    if (!m_dm)
        return false;
    // Only inside an installation; the database parameters come from the suite's settings
    // file, as the main program's do, and the database name it pushed is not used. The main
    // program has checked and brought the database up to date already: it is only opened.
    if (!SideProgramInstallationPresent(m_programDir))
        return false;
    const TRecSystemEinstellungen settings = ReadSideProgramSettings();
    m_dm->LogbuchMandant = GetMandant();
    m_dm->LogbuchBenutzer = GetBenutzer();
    m_dm->SetSystemEinstellungen(settings);
    m_dm->ConfigDatabase();
    if (!m_dm->OpenDatabase())
        return false;
    m_dm->StartTransactionIfNone();
    RecSystemEinstellungen = settings;
    tuBenutzer benutzer(m_dm->Connection());
    const int id = benutzer.FindSatz({QStringLiteral("Benutzer")}, {GetBenutzer().toUpper()});
    m_rechte =
        LoadSideProgramRights(m_dm->Connection(), id > 0 ? &benutzer : nullptr, GetMandant());
    if (id > 0)
        RecBenutzer = benutzer.Rec;
    ACL = m_rechte.acl.get();
    AccessList = m_rechte.accessList;
    return true;
}

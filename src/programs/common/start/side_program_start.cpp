#include "side_program_start.h"

#include "fo_AbsDMBasis.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

bool SideProgramInstallationPresent(const QString &programDir, const QString &settingsFile)
{
    const QDir dir(programDir);
    return QFileInfo(dir.filePath(QStringLiteral("drovana"))).isFile() &&
           QFileInfo(settingsFile.isEmpty() ? dir.filePath(QStringLiteral("drovana.ini"))
                                            : settingsFile)
               .isFile();
}

bool CheckSideProgramInstallation(const QString &programDir)
{
    if (SideProgramInstallationPresent(programDir, GetIniFileName()))
        return true;
    ShowUserMessage(TranslateText(QStringLiteral(
                        "Keine gültige Installation ! Programmstart nicht möglich !!")),
                    mtError, {mbOK});
    return false;
}

TRecSystemEinstellungen ReadSideProgramSettings()
{
    TRecSystemEinstellungen s;
    s.DBPfad = GetDBPfad();
    GetDBParam(s.DBParam);
    // The installation's serial number keys the window placements of every program; the
    // first program that finds none makes it, as the main program does.
    QString nummer =
        ReadIniString(QStringLiteral("System"), QStringLiteral("SerialNo"), QString()).trimmed();
    if (nummer.isEmpty()) {
        nummer = QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        WriteIniString(QStringLiteral("System"), QStringLiteral("SerialNo"), nummer);
    }
    s.SerialNo = nummer.left(20);
    return s;
}

bool CheckSideProgramDatabase(TfoAbsDMBasis &dm, TRecSystemEinstellungen &settings, bool dialogMode)
{
    dm.SetSystemEinstellungen(settings);
    if (!dm.CheckDatenbank(dialogMode, true))
        return false;
    settings = dm.GetSystemEinstellungen();
    settings.DBVersion = dm.GetDBVersion();
    dm.SetSystemEinstellungen(settings);
    return true;
}

SideProgramRights::SideProgramRights() = default;
SideProgramRights::SideProgramRights(SideProgramRights &&) noexcept = default;
SideProgramRights &SideProgramRights::operator=(SideProgramRights &&) noexcept = default;
SideProgramRights::~SideProgramRights() = default;

SideProgramRights LoadSideProgramRights(THvbConnection *connection, tuBenutzer *benutzer,
                                        int mandant)
{
    SideProgramRights r;
    r.acl = std::make_unique<TObjACL>();
    r.structureActive = LoadUserRights(connection, benutzer, mandant, *r.acl);
    if (r.structureActive && benutzer)
        r.accessList = MakeAccessListFilter(*GetStrukturBaum(), benutzer->ID);
    return r;
}

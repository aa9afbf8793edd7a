// The folder layout the build makes for the main program (the one the run script starts): the
// program loads its signature module from its own folder, where the build puts it.
#include "TestSupport.h"
#include "un_Signaturpruefung.h"

#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ProgramLayout, SignatureModuleLoadsFromTheProgramsFolder)
{
    const QFileInfo programm(TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana")));
    ASSERT_TRUE(programm.isExecutable()) << programm.filePath().toStdString();
    TVeritorModule modul(programm.absolutePath());
    EXPECT_TRUE(modul.Load()) << modul.LoadErrorText().toStdString();
    EXPECT_TRUE(modul.IsLoaded());
}

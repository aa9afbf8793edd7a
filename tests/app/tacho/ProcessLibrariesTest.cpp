// A program that reads tachograph files with the tachograph library loads no window, drawing or
// network libraries: not at start, and not when the signature module is loaded for a check.
#include "un_DTCO.h"
#include "un_Signaturpruefung.h"

#include "TestSupport.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <link.h>

namespace {

QStringList LoadedObjects()
{
    QStringList names;
    dl_iterate_phdr(
        [](dl_phdr_info *info, std::size_t, void *data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<QStringList *>(data)->append(QString::fromLocal8Bit(info->dlpi_name));
            return 0;
        },
        &names);
    return names;
}

TEST(ProcessLibraries, NoWindowDrawingOrNetworkLibraryAfterAVerifiedLoad)
{
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), TestSupport::BinaryPath(QStringLiteral(VERITOR_MODULE_DIR))));
    dtco.SetSignaturPruefung(true);
    ASSERT_TRUE(dtco.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
    ASSERT_EQ(dtco.GetSignaturPruefergebnisAnzahl(), 0);

    const QStringList loaded = LoadedObjects();
    ASSERT_TRUE(loaded.filter(QStringLiteral("libVeritorVerifer")).size() == 1)
        << "the signature module was not loaded: " << loaded.join(QLatin1Char(' ')).toStdString();
    for (const char *forbidden : {"libQt6Widgets", "libQt6Gui", "libQt6Network", "libQt6OpenGL",
                                  "libGL", "libEGL", "libX11", "libxcb"}) {
        SCOPED_TRACE(forbidden);
        EXPECT_TRUE(loaded.filter(QLatin1String(forbidden)).isEmpty())
            << loaded.filter(QLatin1String(forbidden)).join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace

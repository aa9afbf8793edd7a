// The vehicle-unit half of the test helpers.
#include "download_helpers.h"

#include "TestSupport.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"

void VuWithSignatureCheck(TDTGDaten &halter)
{
    // Checked along the real chain under the European root key, with the module of the build.
    halter.DTCO.reset(new TObjDTCO(std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), TestSupport::BinaryPath(QStringLiteral(VERITOR_MODULE_DIR)))));
}

// The vehicle-unit half of the batch-import tests: the holder checks signatures along the real
// chain under the European root key, with the module of the build.
#include "TestSupport.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"

void SerienimportMitSignaturpruefung(TDTGDaten &halter)
{
    halter.DTCO.reset(new TObjDTCO(std::make_unique<TDTCOSignatures>(
        TSignatureKeys::Defaults(), TestSupport::BinaryPath(QStringLiteral(VERITOR_MODULE_DIR)))));
}

#pragma once

#include "fo_DatenArchivierung.h"
#include "fo_EditArchivdateien.h"
#include "fo_ImportFE.h"
#include "fo_ImportFEDatei.h"
#include "fo_ImportFKDatei.h"
#include "fo_ImportFKVonFE.h"
#include "fo_ImportFKVonKartenleser.h"

#include <memory>

/** The import windows and the archiving dialog of the main window, created on first use. */
struct TImportFenster
{
    std::unique_ptr<TfoDatenArchivierung> Archivierung;
    std::unique_ptr<TfoImportFKDatei> FKDatei;
    std::unique_ptr<TfoImportFEDatei> FEDatei;
    std::unique_ptr<TfoImportFKVonKartenleser> Kartenleser;
    std::unique_ptr<TfoImportFE> FE;
    std::unique_ptr<TfoImportFKVonFE> FKVonFE;
};

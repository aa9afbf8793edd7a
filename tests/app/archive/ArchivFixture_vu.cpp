// The vehicle-unit half of the archive test fixture.

#include "ArchivFixture.h"

#include "un_DTCO.h"

// When loading fails, StatusFE keeps its former state.
bool TArchivTest::LadeFE(TDTGDaten &h, const QString &pfad, std::uint8_t herkunft)
{
    h.DTCO->SetSignaturPruefung(false);
    if (!h.DTCO->LoadFromFile(pfad))
        return false;
    h.StatusFE.Geladen = true;
    h.StatusFE.Archiviert = false;
    h.StatusFE.Herkunft = herkunft;
    // A fresh record drops what an earlier load left in this holder; the file's date is then set
    // explicitly, which loadCard does not do.
    h.StatusFE.Importdatei = TRecImportdatei();
    h.StatusFE.Importdatei.Importdateiname = QFileInfo(pfad).fileName();
    h.StatusFE.Importdatei.Importdateipfad = QFileInfo(pfad).path();
    h.StatusFE.Importdatei.ImportdateiDatum = GetFileDate(pfad);
    return true;
}

// The card half of the archive test fixture (the card model's header stays apart from the
// vehicle-unit model's).

#include "ArchivFixture.h"

#include "un_DTGKarte.h"

bool TArchivTest::loadCard(TDTGDaten &h, const QString &pfad, std::uint8_t herkunft)
{
    h.Karte->SetSignaturPruefung(false);
    if (!h.Karte->LoadFromFile(pfad, false))
        return false;
    h.StatusFK.Geladen = true;
    h.StatusFK.Archiviert = false;
    h.StatusFK.Herkunft = herkunft;
    h.StatusFK.Importdatei = TRecImportdatei();
    h.StatusFK.Importdatei.Importdateiname = QFileInfo(pfad).fileName();
    h.StatusFK.Importdatei.Importdateipfad = QFileInfo(pfad).path();
    return true;
}

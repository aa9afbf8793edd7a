#include "card_images.h"

#include "tu_Karten.h"
#include "un_CTCard.h"

TKartenAbbilder CardImages(TCTCard &card)
{
    TKartenAbbilder a;
    a.ApplicationIdentification = card.ImageBytes(efApplicationIdentification);
    a.Identification = card.ImageBytes(efIdentification);
    a.DrivingLicenceInfo = card.ImageBytes(efDrivingLicenceInfo);
    a.ControlActivityData = card.ImageBytes(efControlActivityData);
    a.ICC = card.ImageBytes(efICC);
    a.IC = card.ImageBytes(efIC);
    return a;
}

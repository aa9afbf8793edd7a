#pragma once

class TDTGDaten;

/** The holder's vehicle-unit model checks signatures with the module of this build. */
void VuWithSignatureCheck(TDTGDaten &halter);
/** The holder's card model skips the signature check. */
void CardWithoutSignatureCheck(TDTGDaten &halter);

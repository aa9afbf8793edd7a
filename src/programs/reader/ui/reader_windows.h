#pragma once

// Sets the windows of the reduced reader's main window: each is created on first use and kept
// for the run.

class TfoDROVANA_VPN_Main;

void RegistriereFensterSK(TfoDROVANA_VPN_Main &haupt);

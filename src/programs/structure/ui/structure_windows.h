#pragma once

// Sets the windows of the structure administration's main window: the structure tree, the
// user groups and the users and tenants of the suite.

class TfoDROVANA_SV_Main;

void RegistriereFensterSV(TfoDROVANA_SV_Main &haupt);

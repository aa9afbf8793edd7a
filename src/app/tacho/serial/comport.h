#pragma once

#include <QString>

/**
 * The device of a COM number: the setting [COMPorts] COM<n> of the settings file, else the
 * n-th serial device in name order (numbered from 1); empty when there is none.
 */
QString ComPortGeraet(int port);

#pragma once
// A status file made by the tests: RPM profile (all zero), speed profile, one accident
// recording and inputs, encoded as the vehicle unit writes its status records.

#include "../tacho/DTCOFixture.h"

#include <QByteArray>

/** A status file: RPM profile (all zero), speed profile, one accident recording, inputs. */
inline QByteArray Statusdatei()
{
    TDTCOBytes b;
    // Speed profile: 16 class bounds, one record of minutes per class.
    b.U8(0x76)
        .U8(0x11)
        .Fuellung(16, '\x0A')
        .U8(1)
        .Fahrerkarte(13, "DF1")
        .Zeit(2023, 3, 1, 6)
        .Zeit(2023, 3, 1, 18);
    for (int i = 0; i < 16; ++i)
        b.U16(i == 3 ? 120 : i == 5 ? 60 : 0);
    // Accident recording at 12:00 with 480 quarter-second samples: 4 x 50, 2 x no value,
    // 1 x 0, 473 x 70.
    b.U8(0x76).U8(0x12).U8(1).U8(7).Zeit(2023, 3, 5, 12);
    b.Fuellung(4, char(50)).Fuellung(2, char(255)).Fuellung(1, char(0)).Fuellung(473, char(70));
    // RPM profile of a period whose values are all 0.
    b.U8(0x76).U8(0x13);
    for (int i = 0; i < 15; ++i)
        b.U16(1000 + i);
    b.U16(1).Fahrerkarte(13, "DF1").Zeit(2023, 2, 28).Zeit(2023, 3, 1);
    for (int i = 0; i < 16; ++i)
        b.U16(0);
    // Inputs: 1 on and 2 on at the same second, then 1 off.
    b.U8(0x76).U8(0x14).U16(3);
    b.U8(0x01).Zeit(2023, 3, 3, 8).U8(0x11).Zeit(2023, 3, 3, 8).U8(0x00).Zeit(2023, 3, 3, 9);
    return b;
}

#pragma once

// Whether the suite's windowed programs can show their windows at all.

/** True when a graphical display can be reached (or another Qt platform was chosen). */
bool DisplayVorhanden();

#pragma once

// Montgomery multiplication of 1024-bit numbers (16 words) for x86-64 processors with MULX and
// ADCX/ADOX: each row of partial products runs two independent carry chains. Internal to the
// module; montgomery.cpp picks it at run time and keeps the portable loops for the rest.

#include <cstdint>

namespace Veritor::Adx {

using TWord = std::uint64_t;

/** True when this build has the kernels and the processor runs them. */
bool Available();

/** r = a * b / R mod n (a, b < n; r may be a or b), R = 2^1024. m0 = -n^-1 mod 2^64. */
void MontMul16(TWord *r, const TWord *a, const TWord *b, const TWord *n, TWord m0);

/** r = a * a / R mod n (a < n; r may be a). */
void MontSquare16(TWord *r, const TWord *a, const TWord *n, TWord m0);

/**
 * r = a * a / R modulo n, brought below R only (a < R; r may be a): n is subtracted once when
 * the result reaches R, not compared. For the squares of a power in a row.
 */
void MontSquare16BelowR(TWord *r, const TWord *a, const TWord *n, TWord m0);

} // namespace Veritor::Adx

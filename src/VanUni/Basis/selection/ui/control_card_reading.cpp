/*
 * Keeps one shared reader function; SetReader replaces it and GetReader hands out a copy, empty
 * until set.
 */
#include "control_card_reading.h"

#include <utility>

namespace {

ControlCardReading::Reader &reader()
{
    static ControlCardReading::Reader r;
    return r;
}

} // namespace

void ControlCardReading::SetReader(Reader r)
{
    reader() = std::move(r);
}

ControlCardReading::Reader ControlCardReading::GetReader()
{
    return reader();
}

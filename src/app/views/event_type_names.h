#pragma once

// The names of the kinds of events and faults that cards and vehicle units record, in German.

/** The German name of the event or fault kind `code`; nullptr for a code without one. */
const char *EreignisTypName(int code);

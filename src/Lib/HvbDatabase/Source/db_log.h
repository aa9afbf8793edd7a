#pragma once

#include <QString>

#include <cstdint>
#include <functional>

/**
 * The trace of the data layer: one line per call with the writer's class name, kinds as the
 * debug trace has them (0 enter, 1 information, 2 leave, 3 error, 4 plain).
 */
namespace DbLog {

void Write(const QString &text, std::uint8_t kind, const char *className);

/** Test hook: receives every line written through Write (nullptr removes it). */
void SetObserver(std::function<void(const QString &line, std::uint8_t kind)> observer);

} // namespace DbLog

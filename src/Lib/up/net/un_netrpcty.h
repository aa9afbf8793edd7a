#pragma once

// Shared types of the socket remote-procedure calls: value type codes, the process-wide
// diagnostic hook and the limits that protect a connection from an abusive peer.

#include <QString>

#include <cstdint>
#include <functional>

/** Value type codes; their names travel on the wire. */
enum : std::uint8_t {
    NetRPCTypeNil = 0,
    NetRPCTypeInteger = 1,
    NetRPCTypeFloat = 2,
    NetRPCTypeDateTime = 3,
    NetRPCTypeString = 4,
    NetRPCTypeBinary = 5,
};

/** A diagnostic receiver: class name of the reporting object, routine name, message. */
using TNetRPCDiagnostic =
    std::function<void(const QString &className, const QString &routine, const QString &message)>;

/**
 * The process-wide diagnostic hook: a plain function, used when set, else an object's method.
 * Without either, diagnostics are dropped. Set both before connections start.
 */
void SetNetRPCDiagnosticProc(TNetRPCDiagnostic proc);
void SetNetRPCDiagnosticMethod(TNetRPCDiagnostic method);
/** Hands one diagnostic to the hook. */
void NetRPCDiagnostic(const QString &className, const char *routine, const QString &message);

/**
 * Limits of what one peer may send. Beyond any of them the reading fails, which ends the
 * connection; the values are far above what the telematics service sends.
 */
struct TNetRPCLimits
{
    int MaxDepth = 32;                        // nesting of groups, the root counted as 1
    int MaxFieldsPerGroup = 200000;           // fields of one group
    int MaxGroupsPerGroup = 100000;           // child groups of one group
    qint64 MaxValueBytes = 16 * 1024 * 1024;  // one text value or entity
    qint64 MaxBinaryBytes = 64 * 1024 * 1024; // declared length of one byte payload
    qint64 MaxFrameBytes = 96 * 1024 * 1024;  // bytes of one group inside the root
    int MaxMethodThreads = 64;                // calls running at the same time on a connection
    int IdleTimeoutMs = 60000;                // receive or send silence that ends a connection
    int PingIntervalMs = 5000;                // idle time before a "Ping" ...
    int PingRandomMs = 2000;                  // ... plus a random part below this, drawn once
    int PingAnswerMs = 5000;                  // wait for the answer before the socket is closed
    int MethodEndWaitMs = 20000;              // wait for running calls when a connection ends
};
TNetRPCLimits NetRPCLimits();
void SetNetRPCLimits(const TNetRPCLimits &limits);

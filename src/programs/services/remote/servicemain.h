#pragma once

class TRemoteProcedureCall;

/** Exit codes of the service programs. */
namespace ServiceExit {
inline constexpr int Ended = 0;       ///< after ENDSERVER
inline constexpr int NoLink = 2;      ///< the hello on standard input and output failed
inline constexpr int InputClosed = 3; ///< the link closed without ENDSERVER
} // namespace ServiceExit

/**
 * The main block of a service program: connects the service object as the child over standard
 * input and output, serves calls until ENDSERVER or the end of the input, and gives the exit
 * code. Needs a running QCoreApplication.
 */
int RunService(TRemoteProcedureCall &service);

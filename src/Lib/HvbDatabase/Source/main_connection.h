#pragma once

// The connection a unit works on when its caller names none: the main database's.

class THvbConnection;

/** `connection`, or without one the connection registered for the main database "dbHVABS". */
THvbConnection *ConnectionOrMain(THvbConnection *connection);

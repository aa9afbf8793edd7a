#pragma once

/**
 * Gathers what an SQLite commit appends to a file's write-ahead log into few writes.
 *
 * The engine writes each page of a commit to the log as two writes, the page's 24-byte frame
 * header and the page: an archived card's commit of some 500 pages costs a thousand system
 * calls. Installed, the file layer of the process (the engine's default, which every
 * connection takes, Qt's driver too) keeps writes that follow each other in a log in memory
 * and hands them to the system in writes of up to 128 KiB (the most the engine's own layer
 * writes at once), the last when the commit's last page has been written: before the commit
 * is made visible to readers and returns. Any other use of the log (a read,
 * a sync, its size, a write elsewhere) hands over what is kept first. A commit is thus in the
 * system exactly when it is without the buffer: it survives the end of the program however it
 * ends, and what a sync makes durable is the same. Writes to other files pass straight through.
 */
namespace WalWriteBuffer {

/** Makes the buffering file layer the process's default (once; later calls do nothing). */
bool Install();

/** The writes handed to the system for logs so far, and the writes they gathered (tests). */
struct Counts
{
    long long SystemWrites = 0;
    long long Gathered = 0;
};
Counts ReadCounts();

} // namespace WalWriteBuffer

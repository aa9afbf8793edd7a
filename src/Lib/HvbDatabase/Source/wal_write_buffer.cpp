/*
 * Puts a layer between SQLite and its default file system layer that joins the many small writes
 * to a write-ahead log into few large ones. Install registers it as the new default; from then on
 * Open wraps each file, and Write keeps adjoining log writes in a buffer per file. The buffer goes
 * out when a commit is complete, when a write does not adjoin or fit, and before operations such
 * as a read, sync or close, so these find the bytes in the underlying file. Files other than logs
 * are written straight through.
 */
#include "wal_write_buffer.h"

#include <QtGlobal>
#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

constexpr int FrameHeaderSize = 24; // a write of this size at an offset past the log header
constexpr sqlite3_int64 LogHeaderSize = 32;
// The largest write the engine's own file layer takes in one piece.
constexpr sqlite3_int64 Capacity = 0x1FFFF;

// Totals over all log files of the process: writes handed to the underlying layer by Flush, and
// the engine's writes they were made of. Writes passed straight through are not counted.
std::atomic<long long> g_systemWrites{0};
std::atomic<long long> g_gathered{0};

/** The file as the engine sees it; the underlying layer's file follows it in memory. */
struct File
{
    sqlite3_file Base;   // must come first: the engine hands this pointer to every method
    sqlite3_file *Inner; // the underlying layer's file, right after this struct
    bool Log;            // a write-ahead log: its writes are gathered
    bool FlushAfterNext; // the last frame header was a commit's: its page ends the commit
    // Allocated at the first log write that is kept, and freed by Close.
    char *Buffer;
    sqlite3_int64 Start; // offset of Buffer[0] in the file
    // Bytes kept, at most Capacity; 0 means nothing is waiting and Start has no meaning.
    sqlite3_int64 Length;
    // The engine's writes that make up the kept bytes.
    long long Pieces;
};

// The static keeps the layer found by the first call, which must come before Register makes this
// layer the default. A later first lookup would find this layer itself, and its calls would go
// round in circles.
sqlite3_vfs *Underlying()
{
    static sqlite3_vfs *const vfs = sqlite3_vfs_find(nullptr);
    return vfs;
}

// Writes the kept bytes in one piece. The buffer counts as empty afterwards even if the write
// fails, so the error reaches only the operation that caused the flush and the bytes are not tried
// again.
int Flush(File *f)
{
    if (f->Length == 0)
        return SQLITE_OK;
    const int rc = f->Inner->pMethods->xWrite(f->Inner, f->Buffer, int(f->Length), f->Start);
    g_systemWrites.fetch_add(1, std::memory_order_relaxed);
    g_gathered.fetch_add(f->Pieces, std::memory_order_relaxed);
    f->Length = 0;
    f->Pieces = 0;
    return rc;
}

File *Of(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file);
}

/** Hands over what is kept, then runs `call` on the underlying file. */
template <typename Call> int Pass(sqlite3_file *file, Call call)
{
    // When the flush fails, the call is not run and the caller gets the write's error, so for
    // instance a sync cannot report success for bytes that never left the buffer.
    File *f = Of(file);
    if (const int rc = Flush(f); rc != SQLITE_OK)
        return rc;
    return call(f->Inner);
}

// The underlying file is closed and the buffer freed even when the last flush fails; that earlier
// error is then the one returned.
int Close(sqlite3_file *file)
{
    File *f = Of(file);
    const int flushed = Flush(f);
    const int rc = f->Inner->pMethods->xClose(f->Inner);
    sqlite3_free(f->Buffer);
    f->Buffer = nullptr;
    return flushed != SQLITE_OK ? flushed : rc;
}

int Read(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return Pass(file, [&](sqlite3_file *i) { return i->pMethods->xRead(i, data, amount, offset); });
}

// Takes log writes into the buffer and reports success before they are written; an error may
// therefore show only at a later call. Three frames with pages of 4096 bytes arrive as six writes
// and, if they adjoin, leave as one of 3 * (24 + 4096) = 12360 bytes.
int Write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    File *f = Of(file);
    if (!f->Log)
        return f->Inner->pMethods->xWrite(f->Inner, data, amount, offset);
    // SQLite's pages have at least 512 bytes, so a write of 24 is taken for a frame header.
    const bool header = amount == FrameHeaderSize && offset >= LogHeaderSize;
    // A write that does not continue the kept ones, or would overfill them, hands them over.
    if (f->Length > 0 && (offset != f->Start + f->Length || f->Length + amount > Capacity)) {
        if (const int rc = Flush(f); rc != SQLITE_OK)
            return rc;
    }
    // Nothing is kept at this point, since the check above flushed it, so writing directly keeps
    // the order.
    if (amount > Capacity)
        return f->Inner->pMethods->xWrite(f->Inner, data, amount, offset);
    if (!f->Buffer) {
        f->Buffer = static_cast<char *>(sqlite3_malloc64(Capacity));
        // Without memory the log still works: this write goes straight through, and the next one
        // tries the allocation again.
        if (!f->Buffer)
            return f->Inner->pMethods->xWrite(f->Inner, data, amount, offset);
    }
    // With 4096-byte pages, 31 frames take 127720 bytes. The next header still fits (127744), but
    // its page would make 131840, above Capacity, so the page starts a new run here.
    if (f->Length == 0)
        f->Start = offset;
    std::memcpy(f->Buffer + f->Length, data, std::size_t(amount));
    f->Length += amount;
    ++f->Pieces;
    if (f->FlushAfterNext) {
        // The page of a commit's frame: the commit is whole and goes to the system now.
        f->FlushAfterNext = false;
        if (const int rc = Flush(f); rc != SQLITE_OK)
            return rc;
    }
    if (header) {
        // Bytes 4-7 of a frame header: the file's size after the commit, 0 for other frames.
        const auto *b = static_cast<const unsigned char *>(data);
        // Set after the check above, so the header itself does not trigger the flush but the page
        // following it does.
        f->FlushAfterNext = (b[4] | b[5] | b[6] | b[7]) != 0;
    }
    return SQLITE_OK;
}

int Truncate(sqlite3_file *file, sqlite3_int64 size)
{
    return Pass(file, [&](sqlite3_file *i) { return i->pMethods->xTruncate(i, size); });
}

int Sync(sqlite3_file *file, int flags)
{
    return Pass(file, [&](sqlite3_file *i) { return i->pMethods->xSync(i, flags); });
}

int FileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return Pass(file, [&](sqlite3_file *i) { return i->pMethods->xFileSize(i, size); });
}

int Lock(sqlite3_file *file, int level)
{
    return Pass(file, [&](sqlite3_file *i) { return i->pMethods->xLock(i, level); });
}

int Unlock(sqlite3_file *file, int level)
{
    return Pass(file, [&](sqlite3_file *i) { return i->pMethods->xUnlock(i, level); });
}

int CheckReservedLock(sqlite3_file *file, int *out)
{
    return Pass(file, [&](sqlite3_file *i) { return i->pMethods->xCheckReservedLock(i, out); });
}

int FileControl(sqlite3_file *file, int op, void *arg)
{
    return Pass(file, [&](sqlite3_file *i) { return i->pMethods->xFileControl(i, op, arg); });
}

// Asks about the device, not the file's contents, so nothing needs to be flushed first.
int SectorSize(sqlite3_file *file)
{
    sqlite3_file *i = Of(file)->Inner;
    return i->pMethods->xSectorSize(i);
}

int DeviceCharacteristics(sqlite3_file *file)
{
    sqlite3_file *i = Of(file)->Inner;
    return i->pMethods->xDeviceCharacteristics(i);
}

// SQLite makes the shared-memory calls on the database file, not on the log, so there are no kept
// bytes to hand over. The version check is needed because methods of version 1 have no such
// entries.
int ShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **out)
{
    sqlite3_file *i = Of(file)->Inner;
    return i->pMethods->iVersion >= 2 ? i->pMethods->xShmMap(i, region, size, extend, out)
                                      : SQLITE_IOERR_SHMMAP;
}

int ShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    sqlite3_file *i = Of(file)->Inner;
    return i->pMethods->iVersion >= 2 ? i->pMethods->xShmLock(i, offset, n, flags)
                                      : SQLITE_IOERR_SHMLOCK;
}

void ShmBarrier(sqlite3_file *file)
{
    sqlite3_file *i = Of(file)->Inner;
    if (i->pMethods->iVersion >= 2)
        i->pMethods->xShmBarrier(i);
}

int ShmUnmap(sqlite3_file *file, int deleteFlag)
{
    sqlite3_file *i = Of(file)->Inner;
    return i->pMethods->iVersion >= 2 ? i->pMethods->xShmUnmap(i, deleteFlag) : SQLITE_OK;
}

int Fetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **out)
{
    sqlite3_file *i = Of(file)->Inner;
    // A null page with SQLITE_OK tells the engine that the file is not mapped, and it reads with
    // Read instead.
    if (i->pMethods->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return Pass(file,
                [&](sqlite3_file *in) { return in->pMethods->xFetch(in, offset, amount, out); });
}

int Unfetch(sqlite3_file *file, sqlite3_int64 offset, void *page)
{
    sqlite3_file *i = Of(file)->Inner;
    return i->pMethods->iVersion >= 3 ? i->pMethods->xUnfetch(i, offset, page) : SQLITE_OK;
}

// Version 3 is announced whatever the underlying file offers, which is why the shared-memory and
// Fetch functions check its version themselves.
const sqlite3_io_methods Methods = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

// The engine supplies one raw block of szOsFile bytes, so every field is set by hand and the
// underlying file is placed right behind this struct.
int Open(sqlite3_vfs *vfs, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    File *f = Of(file);
    f->Inner = reinterpret_cast<sqlite3_file *>(f + 1);
    // Cleared first so that, after a failed xOpen, it shows whether the underlying layer still
    // wants a close.
    f->Inner->pMethods = nullptr;
    f->Log = (flags & SQLITE_OPEN_WAL) != 0;
    f->FlushAfterNext = false;
    f->Buffer = nullptr;
    f->Start = 0;
    f->Length = 0;
    f->Pieces = 0;
    const int rc = inner->xOpen(inner, name, f->Inner, flags, outFlags);
    // The engine closes a file whose methods are set even when opening failed.
    f->Base.pMethods = f->Inner->pMethods ? &Methods : nullptr;
    return rc;
}

// Like the other functions of the layer, it passes on the underlying vfs instead of its own,
// because that layer's functions expect their own object.
int Delete(sqlite3_vfs *vfs, const char *name, int syncDir)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xDelete(inner, name, syncDir);
}

int Access(sqlite3_vfs *vfs, const char *name, int flags, int *out)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xAccess(inner, name, flags, out);
}

int FullPathname(sqlite3_vfs *vfs, const char *name, int size, char *out)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xFullPathname(inner, name, size, out);
}

void *DlOpen(sqlite3_vfs *vfs, const char *name)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xDlOpen(inner, name);
}

void DlError(sqlite3_vfs *vfs, int size, char *out)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    inner->xDlError(inner, size, out);
}

// Returns a function pointer; the declarator reads as a function DlSym whose result is a void
// (*)(void).
void (*DlSym(sqlite3_vfs *vfs, void *handle, const char *symbol))(void)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xDlSym(inner, handle, symbol);
}

void DlClose(sqlite3_vfs *vfs, void *handle)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    inner->xDlClose(inner, handle);
}

int Randomness(sqlite3_vfs *vfs, int size, char *out)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xRandomness(inner, size, out);
}

int Sleep(sqlite3_vfs *vfs, int micros)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xSleep(inner, micros);
}

int CurrentTime(sqlite3_vfs *vfs, double *out)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xCurrentTime(inner, out);
}

int GetLastError(sqlite3_vfs *vfs, int size, char *out)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->xGetLastError ? inner->xGetLastError(inner, size, out) : 0;
}

int CurrentTimeInt64(sqlite3_vfs *vfs, sqlite3_int64 *out)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    if (inner->iVersion >= 2 && inner->xCurrentTimeInt64)
        return inner->xCurrentTimeInt64(inner, out);
    // The older call gives the Julian day as a fraction, the newer one milliseconds: 2440587.5
    // days become 210866760000000.
    double days = 0;
    const int rc = inner->xCurrentTime(inner, &days);
    *out = sqlite3_int64(days * 86400000.0);
    return rc;
}

int SetSystemCall(sqlite3_vfs *vfs, const char *name, sqlite3_syscall_ptr call)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    // The version is tested before the pointer, since a vfs older than version 3 does not have
    // this field.
    return inner->iVersion >= 3 && inner->xSetSystemCall ? inner->xSetSystemCall(inner, name, call)
                                                         : SQLITE_NOTFOUND;
}

sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs *vfs, const char *name)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->iVersion >= 3 && inner->xGetSystemCall ? inner->xGetSystemCall(inner, name)
                                                         : nullptr;
}

const char *NextSystemCall(sqlite3_vfs *vfs, const char *name)
{
    auto *inner = static_cast<sqlite3_vfs *>(vfs->pAppData);
    return inner->iVersion >= 3 && inner->xNextSystemCall ? inner->xNextSystemCall(inner, name)
                                                          : nullptr;
}

bool Register()
{
    // The built-in layers are registered during initialisation, so the lookup below depends on it.
    if (sqlite3_initialize() != SQLITE_OK)
        return false;
    sqlite3_vfs *inner = Underlying();
    if (!inner)
        return false;
    // Static because SQLite keeps the pointer after registration. The file size covers both
    // structs that Open lays out in one block.
    static sqlite3_vfs vfs = {3,
                              int(sizeof(File)) + inner->szOsFile,
                              inner->mxPathname,
                              nullptr,
                              "drovana-log-buffer",
                              inner,
                              Open,
                              Delete,
                              Access,
                              FullPathname,
                              DlOpen,
                              DlError,
                              DlSym,
                              DlClose,
                              Randomness,
                              Sleep,
                              CurrentTime,
                              GetLastError,
                              CurrentTimeInt64,
                              SetSystemCall,
                              GetSystemCall,
                              NextSystemCall};
    // The 1 makes it the default for connections opened later without naming a vfs; open ones keep
    // theirs.
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

} // namespace

namespace WalWriteBuffer {

bool Install()
{
    // Registers once, even with several threads calling; later calls return the first result, a
    // failure included.
    static const bool installed = Register();
    return installed;
}

Counts ReadCounts()
{
    // Two separate loads: a flush in another thread can fall between them, so the pair need not
    // match exactly.
    return {g_systemWrites.load(), g_gathered.load()};
}

} // namespace WalWriteBuffer

/*
 * Wraps SQLite's default file layer in one that passes each file operation on to the real layer
 * but first counts writes, truncations and syncs. Once the count reaches the armed number, the
 * process is killed before the operation is forwarded. SQLite allocates one block per open file,
 * holding our header followed by the real layer's file object, and the forwarding functions step
 * from the first to the second. The counters and layer tables are plain globals without locking,
 * shared by all connections of the process.
 */
#include "support/StopAtWrite.h"

#include <signal.h>
#include <sqlite3.h>

#include <cstring>

namespace support {
namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs stopping{};
sqlite3_io_methods methods{};
// Zero means disarmed: calls are still counted, but none stops the process.
int armedAt = 0;
int counted = 0;

// Each of our files holds the real file right behind it.
struct File {
    // Must stay the first member: SQLite hands out a pointer to this base, and of() casts it back
    // to the whole File.
    sqlite3_file base;
    sqlite3_file* inner() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

void countOne() {
    ++counted;
    // SIGKILL cannot be caught, so no cleanup or buffered work runs afterwards. Armed with 3, two
    // calls go through and the third dies before it is forwarded.
    if (armedAt > 0 && counted >= armedAt) raise(SIGKILL);
}

int doClose(sqlite3_file* f) { return of(f)->inner()->pMethods->xClose(of(f)->inner()); }
int doRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return of(f)->inner()->pMethods->xRead(of(f)->inner(), p, n, at);
}
int doWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    countOne();
    return of(f)->inner()->pMethods->xWrite(of(f)->inner(), p, n, at);
}
int doTruncate(sqlite3_file* f, sqlite3_int64 size) {
    countOne();
    return of(f)->inner()->pMethods->xTruncate(of(f)->inner(), size);
}
int doSync(sqlite3_file* f, int flags) {
    countOne();
    return of(f)->inner()->pMethods->xSync(of(f)->inner(), flags);
}
int doFileSize(sqlite3_file* f, sqlite3_int64* size) { return of(f)->inner()->pMethods->xFileSize(of(f)->inner(), size); }
int doLock(sqlite3_file* f, int level) { return of(f)->inner()->pMethods->xLock(of(f)->inner(), level); }
int doUnlock(sqlite3_file* f, int level) { return of(f)->inner()->pMethods->xUnlock(of(f)->inner(), level); }
int doCheckReservedLock(sqlite3_file* f, int* out) {
    return of(f)->inner()->pMethods->xCheckReservedLock(of(f)->inner(), out);
}
int doFileControl(sqlite3_file* f, int op, void* arg) {
    return of(f)->inner()->pMethods->xFileControl(of(f)->inner(), op, arg);
}
int doSectorSize(sqlite3_file* f) { return of(f)->inner()->pMethods->xSectorSize(of(f)->inner()); }
int doDeviceCharacteristics(sqlite3_file* f) {
    return of(f)->inner()->pMethods->xDeviceCharacteristics(of(f)->inner());
}
// The shared-memory calls of the write-ahead log's index are forwarded uncounted, so they do not
// shift the number at which the process stops.
int doShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return of(f)->inner()->pMethods->xShmMap(of(f)->inner(), region, size, extend, out);
}
int doShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return of(f)->inner()->pMethods->xShmLock(of(f)->inner(), offset, n, flags);
}
void doShmBarrier(sqlite3_file* f) { of(f)->inner()->pMethods->xShmBarrier(of(f)->inner()); }
int doShmUnmap(sqlite3_file* f, int deleteFlag) { return of(f)->inner()->pMethods->xShmUnmap(of(f)->inner(), deleteFlag); }

int doOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = of(f);
    // Cleared first, so that a failed open does not leave SQLite with a stray method table.
    file->base.pMethods = nullptr;
    // The real layer is passed its own table, not the wrapper SQLite called, and opens into the
    // space behind our header.
    const int rc = real->xOpen(real, name, file->inner(), flags, outFlags);
    // SQLite closes a file through its methods only when they are set.
    if (file->inner()->pMethods != nullptr) file->base.pMethods = &methods;
    return rc;
}

}  // namespace

void installStopAtWrite() {
    // Looked up only once: after the registration below, the default layer is this wrapper, and a
    // second lookup would make it forward to itself.
    if (real == nullptr) {
        real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real layer's other functions and its private data, so everything
        // except opening a file works as before.
        stopping = *real;
        stopping.zName = "stop-at-write";
        // Tells SQLite how much to allocate per file: our header plus the real layer's own file
        // object.
        stopping.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        stopping.xOpen = doOpen;
        stopping.pNext = nullptr;
        methods = sqlite3_io_methods{};
        methods.iVersion = 2;  // shared memory, for write-ahead logging; no memory mapping
        methods.xClose = doClose;
        methods.xRead = doRead;
        methods.xWrite = doWrite;
        methods.xTruncate = doTruncate;
        methods.xSync = doSync;
        methods.xFileSize = doFileSize;
        methods.xLock = doLock;
        methods.xUnlock = doUnlock;
        methods.xCheckReservedLock = doCheckReservedLock;
        methods.xFileControl = doFileControl;
        methods.xSectorSize = doSectorSize;
        methods.xDeviceCharacteristics = doDeviceCharacteristics;
        methods.xShmMap = doShmMap;
        methods.xShmLock = doShmLock;
        methods.xShmBarrier = doShmBarrier;
        methods.xShmUnmap = doShmUnmap;
    }
    // Registering again on a later call is harmless and makes this layer the default once more.
    sqlite3_vfs_register(&stopping, 1);
    armedAt = 0;
}

// Restarting the count makes n relative to this call, whatever was written before it.
void stopAtWrite(int n) {
    armedAt = n;
    counted = 0;
}

int writesSinceArmed() { return counted; }

}  // namespace support

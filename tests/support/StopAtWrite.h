#pragma once

// A file layer under SQLite that stops the process with SIGKILL at the N-th write, sync or
// truncation of any store file (the database, its journal or its write-ahead log), before that
// call reaches the disk. Only for a child process of a test: install it, arm it, run the
// operation, and the parent reads what the file holds afterwards.
namespace support {

// Makes the stopping layer SQLite's default for connections opened from now on; disarmed.
void installStopAtWrite();
// Counts from now: the n-th write, sync or truncation never happens (n >= 1).
void stopAtWrite(int n);
// Writes, syncs and truncations since the last stopAtWrite().
int writesSinceArmed();

}  // namespace support

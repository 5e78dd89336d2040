#pragma once

// Backups, dumps, receipts, exports and photos hold customers, plates, takings
// and password hashes: every file the program (or a tool it runs, such as
// pg_dump) creates is the operator's alone, 0600, and every folder 0700. Set
// once, first thing at start, for the whole process and its children.
namespace file_privati {

void imposta();

}  // namespace file_privati

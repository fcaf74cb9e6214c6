#pragma once

// Keeps memory that large tables and files free for reuse by the next load, snapshot or
// save instead of handing it back to the system at once. Faulting fresh pages in again
// costs more than the work done on them on some virtual machines. Call once at start-up.
void KeepFreedMemoryForReuse();

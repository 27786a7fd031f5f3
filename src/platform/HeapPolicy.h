// How the C library keeps the memory the program frees. By default the GNU C library gives the
// free memory at the top of its heap back to the system as soon as it passes 128 KB, and hands
// out allocations of 128 KB and more as mappings of their own, which it unmaps when they are
// freed.
// An edit of a large chart frees about as much as it allocates (every moved process is replaced by
// a copy, and the copies of the step before are freed): memory given back at one edit would be
// asked for again, one page fault at a time, at the next.
#pragma once

namespace tembra {

// Keeps freed memory with the program up to a large limit (128 MB at the top of the heap), and
// large blocks (up to 32 MB) on the heap rather than in mappings of their own. Called once,
// before the first chart is made; calling it again changes nothing. Without the GNU C library
// it does nothing.
void KeepFreedHeapMemory();

// Sets the heap up for a process that fills tens of megabytes at its start (the first chart it
// opens, read and laid out, or shown in a window; a print from the command line: the chart, its
// drawing and the PDF page, which grows as it is written): its blocks are carved from one stretch
// of address space that the system backs with 2 MB pages, where a page fault of 4 KB each would
// otherwise cost more than the work (some 5,000 of them for the open of a chart of 10,000
// processes, 20,000 for its print). Only the pages written get memory. Called before anything
// large is allocated; the policy above keeps the stretch. Where the system or the C library
// offers no large pages (or a sanitizer owns the heap) it does nothing.
void TakeHeapInLargePages();

// For a program that stays once its start is done (a chart window open and painted): the heap
// goes back to the policy of KeepFreedHeapMemory. The free top of the stretch is given back at
// the next free that reaches it, and so is memory freed later past that policy's limit; the
// largest blocks get mappings of their own again. What the start wrote keeps its large pages.
// Does nothing where TakeHeapInLargePages did nothing, and when called again.
void EndLargePageStart();

} // namespace tembra

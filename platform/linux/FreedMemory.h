#pragma once

// The frame buffers a removed node gives back are large blocks in the C library's heap (a
// software GL keeps textures in process memory). The small objects the undo history keeps
// between them pin that space, so the heap grows by about a frame for every node added and
// deleted. Trimming hands the free pages inside the heap back to the system. It walks the heap
// and takes tens of milliseconds per hundred megabytes freed, so it runs after removals, on a
// thread of its own: the caller does not wait for it. Requests made while it trims make it
// trim once more afterwards.
void returnFreedMemoryToSystem();

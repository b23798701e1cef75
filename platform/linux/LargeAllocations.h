#pragma once

// Blocks of a megabyte or more (frame buffers in a software GL, decoded pictures) are mapped on
// their own and unmapped when freed. By default the C library moves its threshold up to the
// largest block freed so far and carves later frame-sized blocks out of the heap, where the small
// objects kept between them (the undo history's nodes) pin the freed space: every node added and
// deleted through a set would leave a frame's worth of memory behind.
void returnLargeAllocationsToSystem();

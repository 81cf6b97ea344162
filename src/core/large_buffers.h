#pragma once
// A whole record file is read into one buffer for an action (a full register is
// about 14 MB) and freed when the action ends. By default the C library keeps
// freed buffers of that size in its heap once it has seen a few, so each save
// would leave the program's memory higher; with a fixed threshold every large
// buffer gets pages of its own and goes back to the system when freed.
// Called once at the start of the program and of the command-line tool.

namespace solvendix {

void returnLargeBuffersToTheSystem();

}  // namespace solvendix

// The program's one Graphviz context. Its text layout plugin keeps font data that a second context
// would find freed, so the context is made once and lives as long as the program. Linux uses the
// installed plugins; the Windows build has the dot layout built in and measures text itself.
#pragma once

// Graphviz's headers are read on Windows as on Linux: for Windows they declare every function as
// imported from a DLL, and the static libraries linked here have none. The C headers they include
// are read first, as usual.
#include <assert.h>
#include <inttypes.h>
#include <limits.h>
#include <math.h>
#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#pragma push_macro("_WIN32")
#undef _WIN32
#include <graphviz/gvc.h>
#pragma pop_macro("_WIN32")

namespace kelvaro {

GVC_t* GraphvizContext();

}  // namespace kelvaro

// The program's one Graphviz context. Its text layout plugin keeps font data that a second context
// would find freed, so the context is made once and lives as long as the program. Linux uses the
// installed plugins; the Windows build has the dot layout built in and measures text itself.
#pragma once

#include <graphviz/gvc.h>

namespace kelvaro {

GVC_t* GraphvizContext();

}  // namespace kelvaro

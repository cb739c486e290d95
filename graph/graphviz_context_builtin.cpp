// Graphviz linked in statically: the dot layout is the one plugin, handed over as a built-in, and
// nothing is loaded from files. Without a text layout plugin Graphviz sizes labels from its own
// tables of font widths.
#include "graphviz_context.h"

extern "C" gvplugin_library_t gvplugin_dot_layout_LTX_library;

namespace kelvaro {

GVC_t* GraphvizContext()
{
    static const lt_symlist_t builtins[] = {
        {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
        {nullptr, nullptr},
    };
    static GVC_t* const context = gvContextPlugins(builtins, 0);
    return context;
}

}  // namespace kelvaro

// The plugins Graphviz finds installed beside its libraries (the dot layout, Pango's text sizes).
#include "graphviz_context.h"

namespace kelvaro {

GVC_t* GraphvizContext()
{
    static GVC_t* const context = gvContext();
    return context;
}

}  // namespace kelvaro

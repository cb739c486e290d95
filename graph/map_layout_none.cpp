// A build without Graphviz: the map cannot be laid out, and says so.
#include "map_layout.h"

#include "base/failure.h"

namespace kelvaro {

MapLayout LayOutMap(const MenuNavigation&, const std::vector<std::string>&, const LinkLabel&)
{
    throw Failure("This build has no Graphviz to lay the map out");
}

}  // namespace kelvaro

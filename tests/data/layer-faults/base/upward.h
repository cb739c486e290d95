// An upward include: the layer check must refuse it.
#include "exe/find.h"

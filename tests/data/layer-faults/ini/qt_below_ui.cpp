// Qt below ui/: the layer check must refuse it.
#include <QString>

// The window fixture's meta-object, compiled once here for every window test program.
#include "tests/ui/window_fixture.h"

#include "moc_window_fixture.cpp"

// A shared widget that knows the main window above it.
#include "ui/main_window/frm_main.h"

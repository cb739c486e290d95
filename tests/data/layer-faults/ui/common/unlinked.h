// A shared widget that includes a game file: ui/common links exe (and below) alone.
#include "game/gxt_file.h"

// A stop the tests place inside a write, at a moment a random kill seldom meets: when the environment
// variable KELVARO_STOP_AT names the point, the program ends there at once, as a kill would (no
// cleanup, no flush of anything else). Unset, as it always is outside the tests, nothing happens.
#pragma once

namespace kelvaro {

// "before-rename": a replacing write's temporary file is flushed and not yet renamed over the file.
// "after-backup": a write's backup is made and the file not yet written.
void StopHereWhenAsked(const char* point);

}  // namespace kelvaro

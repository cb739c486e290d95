/*
 * Builds the user's error texts and throws them as Failure or FileFailure, with separate text
 * functions for callers that need the words without an exception.
 */
#include "failure.h"

namespace kelvaro {

std::string IoErrorText(int code)
{
    switch (code) {
    case kIoFileNotFound: return "File not found";
    case kIoInvalidFilename: return "Invalid filename";
    case kIoTooManyOpenFiles: return "Too many open files";
    case kIoAccessDenied: return "File access denied";
    case kIoReadBeyondEnd: return "Read beyond end of file";
    case kIoDiskFull: return "Disk full";
    // Codes that have a constant but no case also land here: kIoSharingViolation gives "I/O error
    // 32".
    default: return "I/O error " + std::to_string(code);
    }
}

void RaiseIoError(int code) { throw FileFailure(code); }

std::string NotAnIntegerText(const std::string& text) { return "'" + text + "' is not a valid integer value"; }

void RaiseNotAnInteger(const std::string& text) { throw Failure(NotAnIntegerText(text)); }

void RaiseRangeCheck() { throw Failure(kRangeCheckText); }

// "Disk full" gains a stop; a text already ending in one, or an empty text, comes back unchanged.
std::string WithFullStop(const std::string& text)
{
    // Compared as unsigned bytes, so the last byte of a multi-byte character also sorts after '.'.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        return text + ".";
    return text;
}

}  // namespace kelvaro

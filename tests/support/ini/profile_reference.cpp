/*
 * Applies INI edits in order, turning the document back into bytes and parsing them again between
 * edits, so no parser state carries over.
 */
#include "profile_reference.h"

#include "ini/profile_document.h"

namespace kelvaro::test {

std::string WrittenOneAtATime(const std::string& start, const std::vector<ProfileEdit>& edits)
{
    std::string bytes = start;
    for (const ProfileEdit& e : edits) {
        ProfileDocument fresh = ProfileDocument::FromBytes(bytes);
        fresh.Write(e.section, e.key, e.value);
        bytes = fresh.ToBytes();
    }
    return bytes;
}

}  // namespace kelvaro::test

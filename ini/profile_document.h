// INI files read and written by the rules of the Windows profile functions: names compare without
// regard to letter case, the first of duplicate sections and keys counts, every byte the writer does
// not touch stays as it was, and the lines it writes end in CRLF.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvaro {

// The file image as a list of raw lines with an index of its first sections and their first keys.
class ProfileDocument {
public:
    ProfileDocument() = default;
    ProfileDocument(const ProfileDocument& other) { *this = other; }
    ProfileDocument& operator=(const ProfileDocument& other);
    ProfileDocument(ProfileDocument&&) noexcept = default;
    ProfileDocument& operator=(ProfileDocument&&) noexcept = default;

    // Any bytes; each of CRLF, LF and CR ends a line. A UTF-16LE file (with its mark) is read and
    // written as UTF-16LE: its text is kept whole, and names and values pass in and out as single
    // bytes of the ANSI code page (characters it lacks read as '?').
    static ProfileDocument FromBytes(std::string_view bytes);
    std::string ToBytes() const;

    // The value of key in section: trimmed of blanks, one pair of matching outer quotes removed.
    // Nothing when the section or the key is missing. Spaces around the arguments are ignored.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;

    // The keys of the first section of that name, each as the file first spells it, in the file's
    // order; none when the section is missing.
    std::vector<std::string> Keys(std::string_view section) const;

    // True when a section of that name exists (spaces around the argument ignored).
    bool HasSection(std::string_view section) const;

    // Sets key in the first section of that name: an existing line is rewritten in place, a new key
    // goes right after the section's last entry, a new section is appended at the end of the file.
    void Write(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string text;
        std::string eol;  // "\r\n", "\n", "\r", or "" for a last line without one
    };
    using LineIt = std::list<Line>::iterator;
    struct Section {
        LineIt header;
        LineIt last;  // the last entry line, or the header when there is none
        std::unordered_map<std::string, LineIt> keys;
    };

    void Reindex();
    void IndexEntry(Section& section, LineIt line);

    // For a UTF-16LE file: the names and values of the interface in the form the lines hold.
    std::string In(std::string_view singleByte) const;

    std::list<Line> lines_;
    bool utf16_ = false;
    std::string oddTail_;                                // a last byte that makes no whole UTF-16 unit, kept as it was
    std::unordered_map<std::string, Section> sections_;  // the first section of each folded name
};

}  // namespace kelvaro

#pragma once
// The INI file model behind the private-profile functions, shared with the fuzz target.
#include <string>
#include <string_view>
#include <vector>
#include "wintypes.h"

namespace win32ini
{
// One line of the file as it will be written back. A key line has a key; other lines (comments,
// blank lines, text without '=') keep their text and are never interpreted.
struct Entry
{
    std::u16string key; // empty for a line that is not a key
    std::u16string value;
    std::u16string text; // the whole line, for lines that are not keys
};

// The lines before the first section header belong to a section without a name, which no
// call can address.
struct Section
{
    std::u16string name;
    bool header = false;
    std::vector<Entry> entries;
};

class File
{
public:
    // Decodes the bytes (UTF-16LE with a mark, UTF-8, else the ANSI code page) and splits them.
    static File Parse(std::string_view bytes);
    // UTF-16LE with a byte-order mark, CR LF after every line.
    std::string Serialize() const;

    Section* FindSection(const char16_t* name);
    Entry* FindKey(Section& section, const char16_t* key);
    // Adds the section or key when missing.
    void Set(const char16_t* section, const char16_t* key, const char16_t* value);
    // FALSE-free: deleting what is not there changes nothing.
    void RemoveKey(const char16_t* section, const char16_t* key);
    void RemoveSection(const char16_t* section);

    std::vector<Section> sections;
};

// Spaces and tabs off both ends.
std::u16string Trim(std::u16string_view text);
} // namespace win32ini

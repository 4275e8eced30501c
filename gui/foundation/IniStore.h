// An in-memory store of text values by section and key, with a text form of "[section]" header
// lines and "key=value" lines (code page 936, CR LF line ends) that it parses and writes back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ks {

struct IniEntry {
    std::string key;
    std::string value; // escaped: every CR LF is kept as "{\r\n}"
    bool operator==(const IniEntry&) const = default;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> keys;
};

class IniStore {
public:
    IniStore() = default;
    // A store writes itself to its file when it goes, so no two objects hold the same file: a
    // store moves (the one moved from keeps no content and no file name) and is never copied.
    IniStore(IniStore&& other) noexcept;
    // Saves this store's own content to its own file first, as its destruction would.
    IniStore& operator=(IniStore&& other);
    IniStore(const IniStore&) = delete;
    IniStore& operator=(const IniStore&) = delete;
    // Saves to the store's file name (nothing when it has none), then drops every section.
    ~IniStore();

    // false when section or key is empty; replaces the first entry of the key in every section
    // of that name, else appends to the last section of that name (made when missing).
    bool SetValue(const std::string& section, const std::string& key, const std::string& value);
    // Writes the bytes to the file and stores the file name as the value.
    bool SetFileValue(const std::string& section, const std::string& key,
                      const std::vector<std::uint8_t>& bytes, const std::string& fileName);
    std::string GetText(const std::string& section, const std::string& key,
                        const std::optional<std::string>& fallback = std::nullopt);
    std::int32_t GetNumber(const std::string& section, const std::string& key, std::int32_t fallback = 0);
    // true for the values "真" and "1", false for any other value.
    bool GetBool(const std::string& section, const std::string& key, bool fallback = false);
    // The content of the file the value names, else a copy of fallback.
    std::vector<std::uint8_t> GetFileBytes(const std::string& section, const std::string& key,
                                           const std::vector<std::uint8_t>& fallback = {});
    // With a key: the first entry of it in the last section of that name that holds it;
    // without: the last section of that name. false only for an empty section name.
    bool Delete(const std::string& section, const std::optional<std::string>& key = std::nullopt);
    void Clear();
    // No section: the number of sections. A section: how many sections carry that name, or, with
    // entries given, the number of entries of the first such section (copied into entries).
    int SectionCount(const std::optional<std::string>& section = std::nullopt,
                     std::vector<IniEntry>* entries = nullptr) const;
    int KeyNames(const std::string& section, std::vector<std::string>& out) const;
    int KeyNumbers(const std::string& section, std::vector<std::int32_t>& out) const;
    int SectionNames(std::vector<std::string>* out = nullptr) const;
    bool HasSection(const std::string& section) const;
    // The first key of a section of that name whose stored (escaped) value equals value.
    std::string FindKey(const std::string& section, const std::string& value) const;
    // Keeps the file name (empty when none) and parses the file; false when it does not exist.
    bool Load(const std::optional<std::string>& fileName = std::nullopt);
    // Replaces the content with the parsed bytes; false (content kept) when they hold no line.
    // Window messages of the thread are dispatched after each line. The parsed content is built
    // apart and takes the place of the old one whole after the last line: handlers that use the
    // store meanwhile see its earlier content, and what they change in it (a nested Parse or
    // Clear included) is replaced by the parsed content.
    bool Parse(const std::vector<std::uint8_t>& bytes);
    bool ParseBytes(const std::vector<std::uint8_t>& bytes) { return Parse(bytes); }
    std::vector<std::uint8_t> Serialize() const;
    // No name: the store's file name. false for an empty name, else the result of the write.
    bool Save(const std::optional<std::string>& fileName = std::nullopt);
    bool HasContent() const { return !sections_.empty(); }
    std::int32_t LastKeyNumber() const { return lastKeyNumber_; }
    const std::string& FileName() const { return fileName_; }
    const std::vector<IniSection>& Sections() const { return sections_; }

    static std::string EscapeLineBreaks(const std::string& text);
    static std::string UnescapeLineBreaks(const std::string& text);

private:
    const IniEntry* Find(const std::string& section, const std::string& key) const;

    std::vector<IniSection> sections_;
    std::string fileName_;
    std::int32_t lastKeyNumber_ = 0;
};

// The library's font settings per window and kind of control; in memory only.
IniStore& FontSettingsStore();

// The run time's text-to-number conversion: leading number of the text (0 when none),
// truncated toward zero and held within the 32-bit range.
std::int32_t TextToInt32(const std::string& text);

} // namespace ks

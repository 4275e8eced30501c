/*
 * Keeps an ordered list of sections, each an ordered list of key and value pairs, and moves it
 * between memory and files of "[name]" and "key=value" lines. Values are kept with every CR LF
 * replaced by an escape marker, so any value fits on one line; GetText and the other getters turn
 * the marker back into CR LF. Load remembers a file name and Parse builds new content from the
 * bytes. Save, which the destructor and move assignment also call, writes the serialized content
 * back to that name. The numeric getters also record the key, read as a number, for LastKeyNumber.
 */
#include "gui/foundation/IniStore.h"

#include "gui/foundation/BoolText.h"
#include "util/MessagePump.h"

#include <windows.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace ks {

namespace {

// Six characters (brace, backslash, r, backslash, n, brace), so an escaped value holds no real
// line break.
const std::string kEscapedBreak = "{\\r\\n}";

// Copies the text in pieces, putting to in place of each match of from. from must not be empty: an
// empty from is found at pos every time and pos never moves on.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(from, pos);
        if (hit == std::string::npos) break;
        out.append(text, pos, hit - pos);
        out += to;
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// Trims only the space character; tabs stay. "  a b " gives "a b", and all spaces give "".
std::string TrimSpaces(const std::string& text)
{
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return std::string();
    size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

// A directory of that name counts as absent.
bool FileExistsA(const std::string& name)
{
    DWORD a = GetFileAttributesA(name.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReadWholeFile(const std::string& name, std::vector<std::uint8_t>& out)
{
    // Other openers may keep reading or writing the file while it is read here.
    HANDLE f = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    out.clear();
    std::uint8_t buf[65536];
    DWORD got = 0;
    bool ok = true;
    // Ends at the first read of 0 bytes (end of file) or at a failed read; after a failure out may
    // hold part of the file.
    while ((ok = ReadFile(f, buf, sizeof buf, &got, nullptr) != 0) && got > 0)
        out.insert(out.end(), buf, buf + got);
    CloseHandle(f);
    return ok;
}

bool WriteWholeFile(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    // CREATE_ALWAYS truncates an existing file, so empty bytes leave an empty file and return
    // true.
    HANDLE f = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        DWORD put = 0;
        // Each write is capped at 1 MiB so that the count fits a DWORD; a write shorter than asked
        // ends the loop with false.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        ok = WriteFile(f, bytes.data() + done, chunk, &put, nullptr) != 0 && put == chunk;
        done += put;
    }
    CloseHandle(f);
    return ok;
}

} // namespace

// "12.9abc" gives 12, "-3.7" gives -3, "3e10" gives 2147483647 and "abc" gives 0. strtod skips
// leading white space and accepts forms such as "0x10" (16) and "inf", which is clamped.
std::int32_t TextToInt32(const std::string& text)
{
    const char* s = text.c_str();
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (end == s || std::isnan(v)) return 0;
    v = std::trunc(v);
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

IniStore::IniStore(IniStore&& other) noexcept
    : sections_(std::move(other.sections_)),
      fileName_(std::move(other.fileName_)),
      lastKeyNumber_(std::exchange(other.lastKeyNumber_, 0))
{
    // The clears leave the moved-from store with no content and no name, so its own Save writes
    // nothing.
    other.sections_.clear();
    other.fileName_.clear();
}

IniStore& IniStore::operator=(IniStore&& other)
{
    if (this == &other) return *this;
    // This store's current content goes to its own file before it is replaced.
    Save();
    sections_ = std::move(other.sections_);
    fileName_ = std::move(other.fileName_);
    lastKeyNumber_ = std::exchange(other.lastKeyNumber_, 0);
    other.sections_.clear();
    other.fileName_.clear();
    return *this;
}

IniStore::~IniStore()
{
    Save();
    sections_.clear();
}

std::string IniStore::EscapeLineBreaks(const std::string& text)
{
    return ReplaceAll(text, "\r\n", kEscapedBreak);
}

std::string IniStore::UnescapeLineBreaks(const std::string& text)
{
    return ReplaceAll(text, kEscapedBreak, "\r\n");
}

const IniEntry* IniStore::Find(const std::string& section, const std::string& key) const
{
    for (const IniSection& s : sections_) {
        if (s.name != section) continue;
        for (const IniEntry& e : s.keys)
            if (e.key == key) return &e;
        // Later sections with the same name are not searched.
        return nullptr; // only the first section of that name is read
    }
    return nullptr;
}

bool IniStore::SetValue(const std::string& section, const std::string& key, const std::string& value)
{
    if (section.empty() || key.empty()) return false;
    const std::string escaped = EscapeLineBreaks(value);
    bool replaced = false;
    size_t last = sections_.size();
    // Every section of that name is visited, and last ends on the highest index. With sections A,
    // B, A and a new key for A, the key is appended to the third section.
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (sections_[i].name != section) continue;
        last = i;
        for (IniEntry& e : sections_[i].keys) {
            if (e.key == key) {
                e.value = escaped;
                replaced = true;
                break;
            }
        }
    }
    if (last == sections_.size()) sections_.push_back(IniSection{section, {}});
    if (!replaced) sections_[last].keys.push_back(IniEntry{key, escaped});
    return true;
}

bool IniStore::SetFileValue(const std::string& section, const std::string& key,
                            const std::vector<std::uint8_t>& bytes, const std::string& fileName)
{
    if (section.empty() || key.empty()) return false;
    WriteWholeFile(fileName, bytes);
    return SetValue(section, key, fileName);
}

std::string IniStore::GetText(const std::string& section, const std::string& key,
                              const std::optional<std::string>& fallback)
{
    if (!section.empty() && !key.empty()) {
        if (const IniEntry* e = Find(section, key)) return UnescapeLineBreaks(e->value);
    }
    return fallback.value_or(std::string());
}

std::int32_t IniStore::GetNumber(const std::string& section, const std::string& key, std::int32_t fallback)
{
    // The key number is recorded before any check, so even a call with an empty section updates
    // it: key "7" gives 7 and key "name" gives 0.
    lastKeyNumber_ = TextToInt32(key);
    if (section.empty() || key.empty()) return fallback;
    const IniEntry* e = Find(section, key);
    return e ? TextToInt32(UnescapeLineBreaks(e->value)) : fallback;
}

bool IniStore::GetBool(const std::string& section, const std::string& key, bool fallback)
{
    lastKeyNumber_ = TextToInt32(key);
    if (section.empty() || key.empty()) return fallback;
    const IniEntry* e = Find(section, key);
    if (!e) return fallback;
    // Any other result of ParseBoolText, whatever the text, gives false rather than the fallback.
    return ParseBoolText(UnescapeLineBreaks(e->value)) == 1;
}

std::vector<std::uint8_t> IniStore::GetFileBytes(const std::string& section, const std::string& key,
                                                 const std::vector<std::uint8_t>& fallback)
{
    lastKeyNumber_ = TextToInt32(key);
    if (section.empty() || key.empty()) return fallback;
    const IniEntry* e = Find(section, key);
    if (!e) return fallback;
    const std::string name = UnescapeLineBreaks(e->value);
    std::vector<std::uint8_t> bytes;
    // Falls back when the stored name is empty, names no file or a directory, or cannot be read.
    if (name.empty() || !FileExistsA(name) || !ReadWholeFile(name, bytes)) return fallback;
    return bytes;
}

bool IniStore::Delete(const std::string& section, const std::optional<std::string>& key)
{
    if (section.empty()) return false;
    // Walks the sections from the back, so the last section of the name is tried first. Each
    // section's keys are searched from the front.
    for (size_t i = sections_.size(); i-- > 0;) {
        IniSection& s = sections_[i];
        if (s.name != section) continue;
        if (!key) {
            sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        for (size_t k = 0; k < s.keys.size(); ++k) {
            if (s.keys[k].key == *key) {
                s.keys.erase(s.keys.begin() + static_cast<std::ptrdiff_t>(k));
                return true;
            }
        }
    }
    // Reached when nothing matched; it still reports true.
    return true;
}

void IniStore::Clear()
{
    sections_.clear();
}

int IniStore::SectionCount(const std::optional<std::string>& section, std::vector<IniEntry>* entries) const
{
    if (!section) return static_cast<int>(sections_.size());
    if (!entries) {
        int n = 0;
        for (const IniSection& s : sections_)
            if (s.name == *section) ++n;
        return n;
    }
    entries->clear();
    for (const IniSection& s : sections_) {
        if (s.name == *section) {
            *entries = s.keys;
            break;
        }
    }
    return static_cast<int>(entries->size());
}

int IniStore::KeyNames(const std::string& section, std::vector<std::string>& out) const
{
    out.clear();
    if (section.empty()) return 0;
    for (const IniSection& s : sections_) {
        if (s.name != section) continue;
        // Only the first section of that name contributes its keys.
        for (const IniEntry& e : s.keys) out.push_back(e.key);
        break;
    }
    return static_cast<int>(out.size());
}

int IniStore::KeyNumbers(const std::string& section, std::vector<std::int32_t>& out) const
{
    out.clear();
    if (section.empty()) return 0;
    for (const IniSection& s : sections_) {
        if (s.name != section) continue;
        // Keys that are not numbers give 0, so "10", "a" gives 10, 0.
        for (const IniEntry& e : s.keys) out.push_back(TextToInt32(e.key));
        break;
    }
    return static_cast<int>(out.size());
}

int IniStore::SectionNames(std::vector<std::string>* out) const
{
    if (out) {
        out->clear();
        for (const IniSection& s : sections_) out->push_back(s.name);
    }
    // The count is returned whether or not out is given.
    return static_cast<int>(sections_.size());
}

bool IniStore::HasSection(const std::string& section) const
{
    for (const IniSection& s : sections_)
        if (s.name == section) return true;
    return false;
}

std::string IniStore::FindKey(const std::string& section, const std::string& value) const
{
    for (const IniSection& s : sections_) {
        if (s.name != section) continue;
        for (const IniEntry& e : s.keys)
            if (e.value == value) return e.key;
    }
    return std::string();
}

bool IniStore::Load(const std::optional<std::string>& fileName)
{
    // The name is replaced before the checks, so a failed Load still changes the file that Save
    // and the destructor write to. A call without a name leaves no file name at all.
    fileName_ = fileName.value_or(std::string());
    if (fileName_.empty() || !FileExistsA(fileName_)) return false;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(fileName_, bytes)) return false;
    return Parse(bytes);
}

bool IniStore::Parse(const std::vector<std::uint8_t>& bytes)
{
    // Lines end at CR LF pairs; a lone CR or LF stays in its line. Only empty bytes hold no line.
    if (bytes.empty()) return false;
    // Views the bytes as text without copying them. Code page bytes pass through as they are.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    // Built from nothing by the rules of SetValue, the parsed content holds each section name once
    // and each key once per section, so both are found through an index.
    std::vector<IniSection> parsed;
    std::unordered_map<std::string, std::size_t> sectionAt;
    std::vector<std::unordered_map<std::string, std::size_t>> keyAt;
    std::string current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t hit = text.find("\r\n", pos);
        const std::size_t end = hit == std::string_view::npos ? text.size() : hit;
        const std::string line = TrimSpaces(std::string(text.substr(pos, end - pos)));
        // Steps past the two-byte CR LF. After the last line, pos reaches the end and the loop
        // stops.
        pos = hit == std::string_view::npos ? text.size() : hit + 2;
        if (!line.empty()) {
            if (line[0] == '[') {
                // Takes everything between the first and last character, whatever they are. "[A]"
                // gives "A", while "[" and "[a" give "", which drops the lines that follow until
                // the next header.
                current = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
            } else if (const std::size_t eq = line.find('='); eq != std::string::npos) {
                // Only the key is trimmed. For "k = v" the key is "k" and the value is " v", with
                // its leading space.
                std::string key = TrimSpaces(line.substr(0, eq));
                // Lines before any header and lines with an empty key are dropped.
                if (!current.empty() && !key.empty()) {
                    std::string value = EscapeLineBreaks(line.substr(eq + 1));
                    // A section is made only by its first key, so a header with no key lines
                    // leaves no section behind.
                    auto [section, madeSection] = sectionAt.try_emplace(current, parsed.size());
                    if (madeSection) {
                        parsed.push_back(IniSection{current, {}});
                        keyAt.emplace_back();
                    }
                    std::vector<IniEntry>& keys = parsed[section->second].keys;
                    auto [entry, madeKey] = keyAt[section->second].try_emplace(key, keys.size());
                    // A repeated key overwrites the earlier value in place and keeps its position:
                    // "k=v" followed by "k=w" leaves one entry "k=w".
                    if (madeKey) keys.push_back(IniEntry{std::move(key), std::move(value)});
                    else keys[entry->second].value = std::move(value);
                }
            }
        }
        ProcessPendingMessages();
    }
    sections_ = std::move(parsed);
    return true;
}

std::vector<std::uint8_t> IniStore::Serialize() const
{
    std::string out;
    for (const IniSection& s : sections_) {
        // A section with no entries still writes its header line.
        out += "[" + s.name + "]\r\n";
        for (const IniEntry& e : s.keys) out += e.key + "=" + EscapeLineBreaks(e.value) + "\r\n";
    }
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

bool IniStore::Save(const std::optional<std::string>& fileName)
{
    // An explicit name is used only for this write and does not replace the stored file name.
    const std::string name = fileName.value_or(fileName_);
    if (name.empty()) return false;
    return WriteWholeFile(name, Serialize());
}

IniStore& FontSettingsStore()
{
    // Made on the first call and destroyed at exit. Its file name stays empty unless Load is
    // called on it, so its destruction then writes nothing.
    static IniStore store;
    return store;
}

} // namespace ks

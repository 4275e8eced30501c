// Registry keys and values named by one full path text: the root key's name written out
// ("HKEY_CURRENT_USER", ...), a backslash and the subkey path. No state is kept: every method
// opens its key, does its work and closes the key again. No registry view is asked for.
#pragma once
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ks {

class RegistryPath {
public:
    using Bytes = std::vector<std::uint8_t>;

    // An open key that the caller closes with RegCloseKey, or nullptr. The root name (before the
    // first "\") is one of the five full names, in any case; "ROOT\" alone names the root itself.
    HKEY RegistryOpenByPath(const std::string& path, bool create = false) const;
    // The number of subkey names, or -1 when the key cannot be opened. Pending window messages
    // are dispatched after each name.
    int RegistryPathEnumSubkeys(const std::string& path, std::vector<std::string>& names) const;
    // The number of values, or -1. Each data byte set is the value's data followed by one zero byte.
    int RegistryPathEnumValues(const std::string& path, std::vector<std::string>& names,
                               std::vector<Bytes>& datas, std::vector<DWORD>& types) const;
    // "REG_SZ - 字符串值，值为：1" and the like for types 0, 1, 2, 3, 4 and 7; "" otherwise.
    std::string RegistryPathDescribeValueType(const std::string& path, const std::string& name) const;
    // Without a name: the key exists; with a name: the value exists.
    bool RegistryPathExists(const std::string& path, const std::optional<std::string>& name = std::nullopt) const;
    bool RegistryPathFlush(const std::string& path) const;
    // Creates missing keys; the data is written unchanged.
    bool RegistryPathWriteRaw(const std::string& path, const std::string& name, const Bytes& data, DWORD type) const;
    // type receives the value's own type; an empty byte set on failure.
    Bytes RegistryPathReadRaw(const std::string& path, const std::string& name, DWORD& type) const;
    // Root numbers: 1 HKEY_CLASSES_ROOT, 2 HKEY_CURRENT_CONFIG, 3 HKEY_CURRENT_USER,
    // 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS (any other number: false). The subkey is created
    // (non-volatile) when missing; the data is written unchanged, REG_SZ when no type is given.
    bool RegistryPathWriteValue(int rootNumber, const std::string& subkey, const std::string& name,
                                const Bytes& data, std::optional<DWORD> type = std::nullopt) const;

    bool RegistryPathWriteDword(const std::string& path, const std::string& name, std::int32_t number) const;
    std::int32_t RegistryPathReadDword(const std::string& path, const std::string& name) const;
    bool RegistryPathWriteBinary(const std::string& path, const std::string& name, const Bytes& data) const;
    Bytes RegistryPathReadBinary(const std::string& path, const std::string& name) const;
    bool RegistryPathWriteText(const std::string& path, const std::string& name, const std::string& text) const;
    std::string RegistryPathReadText(const std::string& path, const std::string& name) const;
    // Lines joined by CR LF are stored as a REG_MULTI_SZ list, and read back with every zero as CR LF.
    bool RegistryPathWriteMultiText(const std::string& path, const std::string& name, const std::string& lines) const;
    std::string RegistryPathReadMultiText(const std::string& path, const std::string& name) const;
    bool RegistryPathWriteExpandText(const std::string& path, const std::string& name, const std::string& text) const;
    // Environment variables are not expanded.
    std::string RegistryPathReadExpandText(const std::string& path, const std::string& name) const;

    // Deletes the key with all its subkeys, deepest first. A path ending in "\" deletes nothing.
    bool RegistryDeleteTree(const std::string& path) const;
    bool RegistryPathDeleteValue(const std::string& path, const std::string& name) const;
};

} // namespace ks

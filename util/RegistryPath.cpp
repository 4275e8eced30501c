#include "util/RegistryPath.h"

#include "util/MessagePump.h"

namespace ks {

namespace {

constexpr DWORD kNameBufferChars = 256;
constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE; // 0x2001F

// A key handle that is closed when it goes out of scope.
class KeyHolder {
public:
    explicit KeyHolder(HKEY key) : key_(key) {}
    ~KeyHolder()
    {
        if (key_) RegCloseKey(key_);
    }
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    HKEY key_;
};

std::string AsciiUpper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

HKEY RootByName(const std::string& name)
{
    static const struct { const char* name; HKEY key; } kRoots[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {"HKEY_USERS", HKEY_USERS},
        {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    };
    const std::string upper = AsciiUpper(name);
    for (const auto& root : kRoots)
        if (upper == root.name) return root.key;
    return nullptr;
}

std::string BytesToText(const RegistryPath::Bytes& bytes)
{
    std::string text(bytes.begin(), bytes.end());
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

RegistryPath::Bytes TextWithZero(const std::string& text)
{
    RegistryPath::Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

} // namespace

HKEY RegistryPath::RegistryOpenByPath(const std::string& path, bool create) const
{
    const std::size_t slash = path.find('\\');
    if (slash == std::string::npos) return nullptr;
    const HKEY root = RootByName(path.substr(0, slash));
    if (!root) return nullptr;
    const std::string subkey = path.substr(slash + 1);
    HKEY key = nullptr;
    const LONG status = create ? RegCreateKeyA(root, subkey.c_str(), &key) : RegOpenKeyA(root, subkey.c_str(), &key);
    return status == ERROR_SUCCESS ? key : nullptr;
}

int RegistryPath::RegistryPathEnumSubkeys(const std::string& path, std::vector<std::string>& names) const
{
    names.clear();
    KeyHolder key(RegistryOpenByPath(path));
    if (!key) return -1;
    char name[kNameBufferChars];
    for (DWORD index = 0; RegEnumKeyA(key.get(), index, name, kNameBufferChars) == ERROR_SUCCESS; ++index) {
        names.emplace_back(name);
        ProcessPendingMessages();
    }
    return static_cast<int>(names.size());
}

int RegistryPath::RegistryPathEnumValues(const std::string& path, std::vector<std::string>& names,
                                         std::vector<Bytes>& datas, std::vector<DWORD>& types) const
{
    names.clear();
    datas.clear();
    types.clear();
    KeyHolder key(RegistryOpenByPath(path));
    if (!key) return -1;
    DWORD count = 0;
    if (RegQueryInfoKeyA(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        count = 0;
    char name[kNameBufferChars];
    for (DWORD index = 0; index < count; ++index) {
        DWORD nameLength = kNameBufferChars;
        DWORD size = 0;
        DWORD type = 0;
        RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type, nullptr, &size);
        Bytes data(size + 1, 0);
        nameLength = kNameBufferChars;
        if (RegEnumValueA(key.get(), index, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            continue;
        // the value's data (text values may come back shorter than first reported) and one zero
        if (size + 1 < data.size()) data.resize(size + 1);
        names.emplace_back(name, nameLength);
        datas.push_back(std::move(data));
        types.push_back(type);
    }
    return static_cast<int>(names.size());
}

std::string RegistryPath::RegistryPathDescribeValueType(const std::string& path, const std::string& name) const
{
    KeyHolder key(RegistryOpenByPath(path));
    if (!key) return std::string();
    char valueName[kNameBufferChars];
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = kNameBufferChars;
        DWORD type = 0;
        if (RegEnumValueA(key.get(), index, valueName, &nameLength, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
            return std::string();
        if (std::string(valueName, nameLength) != name) continue;
        const char* text = nullptr;
        switch (type) {
        case 0: text = "REG_NONE - 字节集，值为："; break;
        case 1: text = "REG_SZ - 字符串值，值为："; break;
        case 2: text = "REG_REG_EXPAND_SZ - 可扩充字符串值，值为："; break;
        case 3: text = "REG_BINARY - 二进制，值为："; break;
        case 4: text = "REG_DWORD - DWORD，值为："; break;
        case 7: text = "REG_MULTI_SZ - 多字符串值，值为："; break;
        default: return std::string();
        }
        return text + std::to_string(type);
    }
}

bool RegistryPath::RegistryPathExists(const std::string& path, const std::optional<std::string>& name) const
{
    KeyHolder key(RegistryOpenByPath(path));
    if (!key) return false;
    if (!name) return true;
    BYTE buffer[256];
    DWORD size = sizeof buffer;
    const LONG status = RegQueryValueExA(key.get(), name->c_str(), nullptr, nullptr, buffer, &size);
    // a value with more data than the buffer holds exists all the same
    return status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
}

bool RegistryPath::RegistryPathFlush(const std::string& path) const
{
    KeyHolder key(RegistryOpenByPath(path));
    if (!key) return false;
    return RegFlushKey(key.get()) == ERROR_SUCCESS;
}

bool RegistryPath::RegistryPathWriteRaw(const std::string& path, const std::string& name, const Bytes& data,
                                        DWORD type) const
{
    KeyHolder key(RegistryOpenByPath(path, true));
    if (!key) return false;
    return RegSetValueExA(key.get(), name.c_str(), 0, type, data.empty() ? nullptr : data.data(),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

RegistryPath::Bytes RegistryPath::RegistryPathReadRaw(const std::string& path, const std::string& name,
                                                      DWORD& type) const
{
    KeyHolder key(RegistryOpenByPath(path));
    if (!key) return Bytes();
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return Bytes();
    Bytes data(size);
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, data.empty() ? nullptr : data.data(), &size) !=
        ERROR_SUCCESS)
        return Bytes();
    if (size < data.size()) data.resize(size);
    return data;
}

bool RegistryPath::RegistryPathWriteValue(int rootNumber, const std::string& subkey, const std::string& name,
                                          const Bytes& data, std::optional<DWORD> type) const
{
    static const HKEY kRoots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,
                                  HKEY_USERS};
    if (rootNumber < 1 || rootNumber > 5) return false;
    HKEY baseKey = nullptr;
    if (RegOpenKeyExA(kRoots[rootNumber - 1], "", 0, kReadWrite, &baseKey) != ERROR_SUCCESS) return false;
    KeyHolder base(baseKey);
    HKEY valueKey = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(base.get(), subkey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kReadWrite, nullptr,
                        &valueKey, &disposition) != ERROR_SUCCESS)
        return false;
    KeyHolder value(valueKey);
    return RegSetValueExA(value.get(), name.c_str(), 0, type.value_or(REG_SZ), data.empty() ? nullptr : data.data(),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool RegistryPath::RegistryPathWriteDword(const std::string& path, const std::string& name, std::int32_t number) const
{
    const auto value = static_cast<std::uint32_t>(number);
    const Bytes bytes = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                         static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return RegistryPathWriteRaw(path, name, bytes, REG_DWORD);
}

std::int32_t RegistryPath::RegistryPathReadDword(const std::string& path, const std::string& name) const
{
    DWORD type = REG_DWORD;
    const Bytes bytes = RegistryPathReadRaw(path, name, type);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(value);
}

bool RegistryPath::RegistryPathWriteBinary(const std::string& path, const std::string& name, const Bytes& data) const
{
    return RegistryPathWriteRaw(path, name, data, REG_BINARY);
}

RegistryPath::Bytes RegistryPath::RegistryPathReadBinary(const std::string& path, const std::string& name) const
{
    DWORD type = REG_BINARY;
    return RegistryPathReadRaw(path, name, type);
}

bool RegistryPath::RegistryPathWriteText(const std::string& path, const std::string& name,
                                         const std::string& text) const
{
    return RegistryPathWriteRaw(path, name, TextWithZero(text), REG_SZ);
}

std::string RegistryPath::RegistryPathReadText(const std::string& path, const std::string& name) const
{
    DWORD type = REG_SZ;
    return BytesToText(RegistryPathReadRaw(path, name, type));
}

bool RegistryPath::RegistryPathWriteMultiText(const std::string& path, const std::string& name,
                                              const std::string& lines) const
{
    Bytes bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '\r' && i + 1 < lines.size() && lines[i + 1] == '\n') {
            bytes.push_back(0);
            ++i;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(lines[i]));
        }
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return RegistryPathWriteRaw(path, name, bytes, REG_MULTI_SZ);
}

std::string RegistryPath::RegistryPathReadMultiText(const std::string& path, const std::string& name) const
{
    DWORD type = REG_MULTI_SZ;
    const Bytes bytes = RegistryPathReadRaw(path, name, type);
    std::string text;
    for (std::uint8_t b : bytes) {
        if (b == 0) text += "\r\n";
        else text += static_cast<char>(b);
    }
    return text;
}

bool RegistryPath::RegistryPathWriteExpandText(const std::string& path, const std::string& name,
                                               const std::string& text) const
{
    return RegistryPathWriteRaw(path, name, TextWithZero(text), REG_EXPAND_SZ);
}

std::string RegistryPath::RegistryPathReadExpandText(const std::string& path, const std::string& name) const
{
    DWORD type = REG_EXPAND_SZ;
    return BytesToText(RegistryPathReadRaw(path, name, type));
}

bool RegistryPath::RegistryDeleteTree(const std::string& path) const
{
    if (!path.empty() && path.back() == '\\') return false;
    const std::size_t slash = path.rfind('\\');
    if (slash == std::string::npos) return false;
    KeyHolder parent(RegistryOpenByPath(path.substr(0, slash + 1)));
    if (!parent) return false;
    std::vector<std::string> names;
    RegistryPathEnumSubkeys(path, names);
    for (const auto& name : names) RegistryDeleteTree(path + "\\" + name);
    return RegDeleteKeyA(parent.get(), path.substr(slash + 1).c_str()) == ERROR_SUCCESS;
}

bool RegistryPath::RegistryPathDeleteValue(const std::string& path, const std::string& name) const
{
    KeyHolder key(RegistryOpenByPath(path));
    if (!key) return false;
    return RegDeleteValueA(key.get(), name.c_str()) == ERROR_SUCCESS;
}

} // namespace ks

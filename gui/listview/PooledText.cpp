#include "gui/listview/PooledText.h"

#include <forward_list>
#include <mutex>
#include <set>

namespace ks {
namespace {

std::mutex& PoolLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

const std::string& PoolText(const std::string& text)
{
    static std::set<std::string> pool;
    std::lock_guard<std::mutex> hold(PoolLock());
    return *pool.insert(text).first;
}

const FontSpec& PoolFont(const FontSpec& font)
{
    // a program uses a handful of fonts: a list searched from the front is enough
    static std::forward_list<FontSpec> pool;
    std::lock_guard<std::mutex> hold(PoolLock());
    for (const FontSpec& entry : pool)
        if (entry == font) return entry;
    pool.push_front(font);
    return pool.front();
}

const std::string& PooledText::Empty()
{
    static const std::string empty;
    return empty;
}

} // namespace ks

#include "gui/control/PaintOrder.h"

#include <algorithm>

#include "gui/foundation/WindowRecord.h"

namespace ks {
namespace {

const std::vector<std::int32_t>* ChildList(const WindowRecord& window, std::int32_t id)
{
    const ControlRecord* record = window.Control(id);
    return record ? &record->childIds : nullptr;
}

void Collect(const WindowRecord& window, std::int32_t id, std::vector<std::int32_t>& out,
             std::vector<std::int32_t>& visited)
{
    const std::vector<std::int32_t>* children = ChildList(window, id);
    if (!children) return;
    visited.push_back(id);
    for (std::int32_t child : *children) {
        if (ListIndexOf(visited, child) != 0) continue;
        out.push_back(child);
        Collect(window, child, out, visited);
    }
}

void RemoveAll(std::vector<std::int32_t>& list, std::int32_t value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

int ListIndexOf(const std::vector<std::int32_t>& list, std::int32_t value)
{
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

bool RemoveFirst(std::vector<std::int32_t>& list, std::int32_t value)
{
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

std::vector<std::int32_t> TopLevelControlIds(const WindowRecord& window)
{
    std::vector<std::int32_t> ids;
    for (int id = 1; id <= window.ControlCount(); ++id) {
        const ControlRecord* record = window.Control(id);
        if (!record->removed && record->containerId == 0) ids.push_back(id);
    }
    return ids;
}

int CollectDescendants(const WindowRecord& window, std::int32_t id, std::vector<std::int32_t>& out)
{
    std::vector<std::int32_t> visited;
    Collect(window, id, out, visited);
    return static_cast<int>(out.size());
}

void ExpandChildrenInPaintOrder(WindowRecord& window, std::int32_t id)
{
    const int position = ListIndexOf(window.controlOrder, id);
    if (position == 0) return;
    std::vector<std::int32_t> subtree;
    CollectDescendants(window, id, subtree);
    window.controlOrder.insert(window.controlOrder.begin() + position, subtree.begin(), subtree.end());
}

void RebuildPaintOrder(WindowRecord& window, const std::vector<std::int32_t>& topLevel)
{
    std::vector<std::int32_t> order;
    for (std::int32_t id : topLevel) {
        order.push_back(id);
        CollectDescendants(window, id, order);
    }
    window.controlOrder = std::move(order);
}

void RebuildSubtree(WindowRecord& window, std::int32_t id)
{
    std::vector<std::int32_t> subtree;
    CollectDescendants(window, id, subtree);
    for (std::int32_t descendant : subtree) RemoveAll(window.controlOrder, descendant);
    ExpandChildrenInPaintOrder(window, id);
}

void RemoveFromChildLists(WindowRecord& window, std::int32_t id, bool removeOwnEntries)
{
    std::vector<std::int32_t> visited;
    auto walk = [&](auto& self, std::int32_t current, bool removeOwn) -> void {
        const std::vector<std::int32_t>* children = ChildList(window, current);
        if (!children) return;
        visited.push_back(current);
        const std::vector<std::int32_t> copy = *children;
        for (std::int32_t child : copy) {
            if (ListIndexOf(window.controlOrder, child) == 0 || ListIndexOf(visited, child) != 0) continue;
            self(self, child, true);
            if (removeOwn) RemoveAll(window.controlOrder, child);
        }
    };
    walk(walk, id, removeOwnEntries);
}

std::int32_t ZOrderIdAt(const WindowRecord& window, int position)
{
    if (position < 1 || position > static_cast<int>(window.controlOrder.size())) return 0;
    return window.controlOrder[static_cast<std::size_t>(position - 1)];
}

void MoveChildTree(WindowRecord& window, std::int32_t id, std::int32_t target, bool afterSubtree)
{
    std::vector<std::int32_t> moving{id};
    CollectDescendants(window, id, moving);
    if (ListIndexOf(moving, target) != 0 || ListIndexOf(window.controlOrder, target) == 0) return;
    std::vector<std::int32_t>& order = window.controlOrder;
    for (std::int32_t entry : moving) RemoveAll(order, entry);
    std::size_t position = static_cast<std::size_t>(ListIndexOf(order, target));  // just behind target
    if (afterSubtree) {
        std::vector<std::int32_t> targetTree;
        CollectDescendants(window, target, targetTree);
        while (position < order.size() && ListIndexOf(targetTree, order[position]) != 0) ++position;
    }
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(position), moving.begin(), moving.end());
}

} // namespace ks

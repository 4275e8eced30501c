/*
 * Keeps a window's controlOrder list in step with its control tree, each entry followed by its
 * subtree, with siblings ordered by where they already stand. ChildrenInPaintOrder yields that
 * sibling order and Collect walks it depth-first. The rebuild and move helpers use that walk to
 * take a subtree out of the list and splice it back as one block. Each walk keeps a visited list,
 * so a child list that loops back stops the descent instead of recursing without end. ListIndexOf
 * positions are 1-based with 0 for absent, so a found position is also the 0-based index just
 * behind that entry.
 */
#include "gui/control/PaintOrder.h"

#include <algorithm>

#include "gui/foundation/Component.h"
#include "gui/foundation/WindowRecord.h"

namespace ks {
namespace {

// id is marked visited before its children are read, so a child naming id, or any id already
// walked in this call, is skipped with its subtree; an id without a record ends the descent.
void Collect(const WindowRecord& window, std::int32_t id, std::vector<std::int32_t>& out,
             std::vector<std::int32_t>& visited)
{
    if (!window.Control(id)) return;
    visited.push_back(id);
    for (std::int32_t child : ChildrenInPaintOrder(window, id)) {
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

std::vector<std::int32_t> ChildrenInPaintOrder(const WindowRecord& window, std::int32_t id)
{
    const ControlRecord* record = window.Control(id);
    if (!record || !record->controlObject) return {};
    std::vector<std::int32_t> children = record->controlObject->ChildIdList();
    const std::vector<std::int32_t>& order = window.controlOrder;
    // a child missing from the paint order counts as standing behind all that are in it
    auto place = [&order](std::int32_t child) {
        const int position = ListIndexOf(order, child);
        return position != 0 ? position : static_cast<int>(order.size()) + 1;
    };
    // The sort is stable, so ties keep ChildIdList order: with controlOrder [5,7,3] and children
    // [3,9,5], the places are 3, 4 and 1, giving [5,3,9].
    std::stable_sort(children.begin(), children.end(),
                     [&place](std::int32_t a, std::int32_t b) { return place(a) < place(b); });
    return children;
}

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
        if (!record->removed && record->ContainerId() == 0) ids.push_back(id);
    }
    return ids;
}

int CollectDescendants(const WindowRecord& window, std::int32_t id, std::vector<std::int32_t>& out)
{
    std::vector<std::int32_t> visited;
    Collect(window, id, out, visited);
    // The count includes whatever out held before the call.
    return static_cast<int>(out.size());
}

void RebuildPaintOrder(WindowRecord& window, const std::vector<std::int32_t>& topLevel)
{
    std::vector<std::int32_t> order;
    for (std::int32_t id : topLevel) {
        order.push_back(id);
        CollectDescendants(window, id, order);
    }
    // Controls not reachable from topLevel through child lists drop out of the new list.
    window.controlOrder = std::move(order);
}

void RebuildSubtree(WindowRecord& window, std::int32_t id, const std::vector<std::int32_t>& children)
{
    const int position = ListIndexOf(window.controlOrder, id);
    std::vector<std::int32_t> subtree;
    // Seeding visited with id keeps a child list that names id from pulling id into its own
    // subtree.
    std::vector<std::int32_t> visited{id};
    for (std::int32_t child : children) {
        if (ListIndexOf(visited, child) != 0) continue;
        subtree.push_back(child);
        Collect(window, child, subtree, visited);
    }
    std::vector<std::int32_t>& order = window.controlOrder;
    for (std::int32_t descendant : subtree) RemoveAll(order, descendant);
    if (position == 0) return;
    // id is looked up again because removed entries may have stood ahead of it; with order [1,2,4]
    // and id 2, at is 2 and the subtree lands between 2 and 4.
    const std::size_t at = static_cast<std::size_t>(ListIndexOf(order, id));
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), subtree.begin(), subtree.end());
}

void RemoveFromChildLists(WindowRecord& window, std::int32_t id, bool removeOwnEntries)
{
    std::vector<std::int32_t> visited;
    auto walk = [&](auto& self, std::int32_t current, bool removeOwn) -> void {
        if (!window.Control(current)) return;
        visited.push_back(current);
        for (std::int32_t child : ChildrenInPaintOrder(window, current)) {
            if (ListIndexOf(window.controlOrder, child) == 0 || ListIndexOf(visited, child) != 0) continue;
            // Descendants are walked with removeOwn true, so with removeOwnEntries false id's
            // direct children keep their entries while everything below them is removed, deepest
            // first.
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
    // A target inside the moving block would vanish with it, so that case is refused.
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

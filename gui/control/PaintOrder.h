// The window's paint-order list of controls (controlOrder): control ids in drawing order, each
// control followed by its subtree (its children in paint order, each followed by its own subtree).
// The paint order is the one place that keeps the order of siblings; which controls a container
// holds, its object says. These helpers edit the list of one window record.
#pragma once
#include <cstdint>
#include <vector>

namespace ks {

struct WindowRecord;

// 1-based position of the first element equal to value; 0 when absent.
int ListIndexOf(const std::vector<std::int32_t>& list, std::int32_t value);

// Removes the first element equal to value; true when one was removed.
bool RemoveFirst(std::vector<std::int32_t>& list, std::int32_t value);

// The ids of the controls inside id (as its object lists them), in the order they stand in the
// paint order; those not in it follow in the order they were added. Empty for a removed control.
std::vector<std::int32_t> ChildrenInPaintOrder(const WindowRecord& window, std::int32_t id);

// Ids of the live controls placed directly on the window, in record order.
std::vector<std::int32_t> TopLevelControlIds(const WindowRecord& window);

// Appends id's descendants to out, each child followed by its own descendants; returns
// out's length. A child list that leads back to an id already visited is not followed again.
int CollectDescendants(const WindowRecord& window, std::int32_t id, std::vector<std::int32_t>& out);

// Rebuilds the whole paint order from the given top-level order, each followed by its subtree.
void RebuildPaintOrder(WindowRecord& window, const std::vector<std::int32_t>& topLevel);

// Removes id's descendants from the paint order and inserts them again behind id: its children
// in the given order, each followed by its own subtree in its present order. Behind nothing when
// id is not in the paint order.
void RebuildSubtree(WindowRecord& window, std::int32_t id, const std::vector<std::int32_t>& children);

// For each child of id, and each occurrence of that child in the paint order: first the same for
// the child with removeOwnEntries set, then (when removeOwnEntries is set) removes that occurrence.
void RemoveFromChildLists(WindowRecord& window, std::int32_t id, bool removeOwnEntries);

// The id at a 1-based position of the paint order; 0 when out of range.
std::int32_t ZOrderIdAt(const WindowRecord& window, int position);

// Takes id and its descendants out of the paint order and puts them back directly behind
// target's entry (behind target's whole subtree when afterSubtree), id first, then its
// descendants depth-first. Nothing happens when target is id or one of its descendants, or
// when target is not in the paint order.
void MoveChildTree(WindowRecord& window, std::int32_t id, std::int32_t target, bool afterSubtree);

} // namespace ks

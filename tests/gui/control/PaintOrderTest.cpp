// The window's paint-order list: its helpers on a window record, and SetControlZOrder.
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "gui/control/PaintOrder.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;

namespace {

using Ids = std::vector<std::int32_t>;

ControlPlacement In(int container)
{
    ControlPlacement p;
    p.container = container;
    return p;
}

// Controls 1 and 2 on the window; 3 and 4 in 1; 5 in 3; 6 in 2.
struct Tree {
    Host host;
    TestControl c[6];
    Tree()
    {
        c[0].Create(host.hwnd);
        c[1].Create(host.hwnd);
        c[2].Create(host.hwnd, In(1));
        c[3].Create(host.hwnd, In(1));
        c[4].Create(host.hwnd, In(3));
        c[5].Create(host.hwnd, In(2));
    }
    WindowRecord& Window() { return *host.Record(); }
    Ids& Order() { return host.Record()->controlOrder; }
};

} // namespace

TEST(PaintOrder, CreationBuildsEachControlFollowedByItsSubtree)
{
    Tree t;
    EXPECT_EQ(t.Order(), (Ids{1, 3, 5, 4, 2, 6}));
    Ids descendants;
    EXPECT_EQ(CollectDescendants(t.Window(), 1, descendants), 3);
    EXPECT_EQ(descendants, (Ids{3, 5, 4}));
    EXPECT_EQ(TopLevelControlIds(t.Window()), (Ids{1, 2}));
    EXPECT_EQ(ZOrderIdAt(t.Window(), 2), 3);
    EXPECT_EQ(ZOrderIdAt(t.Window(), 0), 0);
    EXPECT_EQ(ZOrderIdAt(t.Window(), 7), 0);
}

TEST(PaintOrder, HelpersRebuildAndMoveSubtrees)
{
    Tree t;
    RebuildPaintOrder(t.Window(), Ids{2, 1});
    EXPECT_EQ(t.Order(), (Ids{2, 6, 1, 3, 5, 4}));

    MoveChildTree(t.Window(), 3, 2, false);  // behind 2's entry
    EXPECT_EQ(t.Order(), (Ids{2, 3, 5, 6, 1, 4}));
    MoveChildTree(t.Window(), 3, 2, true);  // behind 2's whole subtree
    EXPECT_EQ(t.Order(), (Ids{2, 6, 3, 5, 1, 4}));
    MoveChildTree(t.Window(), 1, 5, false);  // into its own subtree: refused
    EXPECT_EQ(t.Order(), (Ids{2, 6, 3, 5, 1, 4}));

    EXPECT_EQ(ChildrenInPaintOrder(t.Window(), 1), (Ids{3, 4}));
    RebuildSubtree(t.Window(), 1, Ids{4, 3});  // in the order given, each with its subtree
    EXPECT_EQ(t.Order(), (Ids{2, 6, 1, 4, 3, 5}));
    EXPECT_EQ(ChildrenInPaintOrder(t.Window(), 1), (Ids{4, 3}));
    EXPECT_EQ(t.c[0].ChildIdList(), (Ids{3, 4}));  // the container's own list keeps the order added
    RebuildSubtree(t.Window(), 1, ChildrenInPaintOrder(t.Window(), 1));
    EXPECT_EQ(t.Order(), (Ids{2, 6, 1, 4, 3, 5}));
    RebuildSubtree(t.Window(), 1, Ids{3, 4});
    EXPECT_EQ(t.Order(), (Ids{2, 6, 1, 3, 5, 4}));

    RemoveFromChildLists(t.Window(), 1, true);
    EXPECT_EQ(t.Order(), (Ids{2, 6, 1}));
    RebuildPaintOrder(t.Window(), Ids{1, 2});
    RemoveFromChildLists(t.Window(), 1, false);  // the children's own entries stay
    EXPECT_EQ(t.Order(), (Ids{1, 3, 4, 2, 6}));
}

TEST(PaintOrder, ZOrderCommandsAmongTopLevelControlsAndSiblings)
{
    struct Case {
        int control;
        std::int32_t command;
        Ids order;
        Ids childrenOf1;
    } cases[] = {
        {1, -2, {2, 6, 1, 3, 5, 4}, {3, 4}},  // to the front of the top level: drawn last
        {2, -1, {2, 6, 1, 3, 5, 4}, {3, 4}},  // to the back
        {3, -3, {1, 4, 3, 5, 2, 6}, {4, 3}},  // front among siblings
        {3, -2, {1, 4, 3, 5, 2, 6}, {4, 3}},  // in a container -2 acts as -3
        {4, -4, {1, 4, 3, 5, 2, 6}, {4, 3}},  // back among siblings
        {4, -1, {1, 4, 3, 5, 2, 6}, {4, 3}},
        {3, -5, {1, 4, 3, 5, 2, 6}, {4, 3}},  // one step forward
        {4, -6, {1, 4, 3, 5, 2, 6}, {4, 3}},  // one step back
        {4, -5, {1, 3, 5, 4, 2, 6}, {3, 4}},  // the last sibling stays last
        {3, -6, {1, 3, 5, 4, 2, 6}, {3, 4}},  // the first stays first
        {2, 2, {1, 3, 2, 6, 5, 4}, {3, 4}},   // behind paint entry 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control << " " << c.command);
        Tree t;
        EXPECT_EQ(t.c[c.control - 1].SetControlZOrder(c.command), 1);
        EXPECT_EQ(t.Order(), c.order);
        EXPECT_EQ(ChildrenInPaintOrder(t.Window(), 1), c.childrenOf1);
        EXPECT_EQ(t.c[0].ChildIdList(), (Ids{3, 4}));  // what the outside interface reports
        EXPECT_EQ(t.c[c.control - 1].LastZOrderCommand(), c.command);
    }
}

TEST(PaintOrder, ZOrderRefusals)
{
    Tree t;
    const Ids before = t.Order();
    EXPECT_EQ(t.c[0].SetControlZOrder(0), 0);
    EXPECT_EQ(t.c[0].SetControlZOrder(-5), 0);  // one-step commands need a container
    EXPECT_EQ(t.c[0].SetControlZOrder(99), 0);  // no such paint entry
    EXPECT_EQ(t.c[0].SetControlZOrder(-9), 0);
    TestControl loose;
    EXPECT_EQ(loose.SetControlZOrder(-2), 0);
    EXPECT_EQ(t.Order(), before);
}

TEST(PaintOrder, DestroyingAndReusingKeepsEachIdOnce)
{
    Tree t;
    t.c[2].DestroyControl();  // 3 with its child 5
    EXPECT_EQ(t.Order(), (Ids{1, 4, 2, 6}));
    EXPECT_EQ(ChildrenInPaintOrder(t.Window(), 1), Ids{4});
    EXPECT_EQ(t.c[0].ChildIdList(), Ids{4});
    EXPECT_TRUE(ChildrenInPaintOrder(t.Window(), 3).empty());  // a removed control holds none
    TestControl again;
    EXPECT_EQ(again.Create(t.host.hwnd, In(2)), 3);
    EXPECT_EQ(t.Order(), (Ids{1, 4, 2, 6, 3}));
    EXPECT_EQ(t.c[1].SetControlZOrder(-1), 1);
    EXPECT_EQ(t.Order(), (Ids{2, 6, 3, 1, 4}));
}

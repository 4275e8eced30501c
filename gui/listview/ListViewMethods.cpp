// The list view's own methods by number, as callers outside C++ reach them through thunks.
//
// Every entry is a method routine (gui/control/MethodRoutine.h) made from the C++ member or a
// short adapter; arguments cross as it says there, with what is the list's own:
//   - the option records of the creates and of the item, cell, column, button, progress and edit
//     operations, and the fonts, come as their fields one after the other, in the order of the
//     arguments they stand for, the optional ones as (value, given);
//   - a painter's canvas: one value, not read; the painter draws on the list's back buffer;
//   - a text, byte set or record answered is kept by the list (ListViewMethodReplies.h) until
//     its next answer of that kind; a member object is answered by its address.
#include "gui/listview/ListView.h"

#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gui/control/MethodRoutine.h"
#include "gui/draw/Graphics.h"

namespace ks {

struct ListViewMethodTable {
    static ListViewMethodReplies& Replies(ListView& list) { return list.methodReplies_; }
    static ControlMethods Methods(ListView& list);
};

template <> struct MethodReplies<ListView> {
    template <class T> static std::int32_t Keep(ListView& list, T&& value)
    {
        return ListViewMethodTable::Replies(list).Keep(std::forward<T>(value));
    }
};

// A painter's canvas: the list's back buffer (nothing is drawn before the list's first paint).
template <> struct MethodParam<ListView, Graphics&> {
    Graphics canvas;
    explicit MethodParam(MethodArgs& a)
    {
        a.Next();
        ListView& list = *static_cast<ListView*>(a.Self());
        if (HDC dc = list.GetBackBufferDc()) canvas.CreateFromHdc(dc, nullptr, list.GetId(), list.OwnerWindow());
    }
    bool Present() const { return true; }
    Graphics& Get() { return canvas; }
};

namespace {

template <auto F> constexpr ThunkRoutine kEntry = kMethodRoutine<ListView, F>;

} // namespace

// The option records, in the order of the arguments they stand for.
template <> struct MethodFields<ListViewIconOptions> {
    using O = ListViewIconOptions;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::container, &O::x, &O::y, &O::width, &O::height, &O::multiSelect, &O::borderShown,
                       &O::backColor, &O::backAlpha, &O::cellWidth, &O::cellHeight, &O::pressLook, &O::barColor,
                       &O::barStyle, &O::barThickness, &O::barArrows, &O::imageWidth, &O::imageHeight>(o, in);
    }
};

template <> struct MethodFields<ListViewReportOptions> {
    using O = ListViewReportOptions;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::container, &O::x, &O::y, &O::width, &O::height, &O::rowHeight, &O::headerShown,
                       &O::multiSelect, &O::hoverLook, &O::gridLineMode, &O::borderShown, &O::backColor, &O::backAlpha,
                       &O::focusedRowHeight, &O::squareHighlight, &O::itemSkin, &O::headerHeight, &O::firstImageAlign,
                       &O::columnResizable, &O::barColor, &O::barStyle, &O::barThickness, &O::barArrows,
                       &O::keepVScrollBar, &O::firstColumnWidth, &O::wholeRowHover, &O::headerGradient,
                       &O::rowGradient>(o, in);
    }
};

template <> struct MethodFields<ListViewColumnOptions> {
    using O = ListViewColumnOptions;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::width>(o, in);
        ReadFields<&O::title, &O::titleImage>(o, in);
        ReadFieldPairs<&O::columnValue, &O::buttonFaceColor, &O::position, &O::dividerShown, &O::redraw, &O::titleAlign,
                       &O::textAlign>(o, in);
    }
};

template <> struct MethodFields<ListViewItemOptions> {
    using O = ListViewItemOptions;
    static void Read(O& o, MethodArgs& in)
    {
        // the pair before the sub-text font is not held by any field
        ReadFieldPairs<&O::position, &O::image, &O::caption, &O::subText, &O::subTextColor, &O::tooltipText,
                       &O::userValue, &O::redraw, &O::font, &O::backColor, &O::dataText, &O::hoverImage,
                       &O::pressedImage, &O::badgeImage, &O::badgeHotImage, &O::badgePressedImage, &O::badgeOffset,
                       nullptr, &O::subTextFont>(o, in);
    }
};

template <> struct MethodFields<ListViewItemChanges> {
    using O = ListViewItemChanges;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::image, &O::caption, &O::subText, &O::subTextColor, &O::tooltipText, &O::userValue, &O::font,
                       &O::backColor, &O::dataText, &O::hoverImage, &O::pressedImage, &O::subTextFont, &O::badgeImage,
                       &O::badgeHotImage, &O::badgePressedImage, &O::badgeOffset, &O::badgeUnderCaption>(o, in);
    }
};

template <> struct MethodFields<ListViewCellChanges> {
    using O = ListViewCellChanges;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::column, &O::caption, &O::image, &O::subText, &O::redraw, &O::textColor, &O::dataText,
                       &O::subTextFont>(o, in);
    }
};

template <> struct MethodFields<ListViewButtonOptions> {
    using O = ListViewButtonOptions;
    static void Read(O& o, MethodArgs& in)
    {
        // the face colour's pair is read and left: the face colour always comes from the column
        ReadFieldPairs<&O::image, &O::caption, &O::width, &O::height, &O::tooltipText, &O::imageAboveCaption, &O::style,
                       &O::normalImage, &O::hotImage, &O::pressedImage, &O::disabledImage, &O::buttonImage, &O::redraw,
                       &O::placement, &O::buttonStyle, nullptr, &O::captionColor, &O::position>(o, in);
    }
};

template <> struct MethodFields<ListViewProgressOptions> {
    using O = ListViewProgressOptions;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::width, &O::height, &O::maximum, &O::position, &O::showText, &O::alignH, &O::alignV,
                       &O::rectangular, &O::borderless>(o, in);
    }
};

template <> struct MethodFields<ListViewProgressStyle> {
    using O = ListViewProgressStyle;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::textColor, &O::barColor, &O::barAlpha, &O::alignH, &O::alignV>(o, in);
    }
};

// The cell font's values: face, size, style, glow and glow colour, each optional.
template <> struct MethodFields<FontValues> {
    using O = FontValues;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::face, &O::size, &O::style, &O::glow, &O::glowColour>(o, in);
    }
};

template <> struct MethodFields<ListViewHeaderFont> {
    using O = ListViewHeaderFont;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFields<&O::face, &O::colour, &O::size, &O::style>(o, in);
    }
};

template <> struct MethodFields<ListViewEditOptions> {
    using O = ListViewEditOptions;
    static void Read(O& o, MethodArgs& in)
    {
        ReadFieldPairs<&O::column, &O::item, &O::onKeyDown, &O::onLostFocus>(o, in);
        ReadFields<&O::commitOnScroll>(o, in);
        ReadFieldPairs<&O::backColor, &O::textColor, &O::framed, &O::textAlign>(o, in);
    }
};

namespace {

// The widths of the buttons tied beside a cell's texts, the cell counted as a sub-item (the first
// cell when not given).
template <std::int32_t Placement> std::int32_t TiedButtonWidth(ListView& list, int item, std::optional<int> cell)
{
    return list.AttachedButtonWidth(item, cell ? *cell + 1 : 1, Placement);
}

// A cell's progress bar placed: of the first cell unless the column is given.
void PlaceCellProgress(ListView& list, int item, std::optional<int> column)
{
    list.PlaceProgressBar(item, column.value_or(1));
}

HDC BackBuffer(ListView& list) { return list.GetBackBufferDc(); }

} // namespace

ControlMethods ListViewMethodTable::Methods(ListView& list)
{
    using L = ListView;
    static constexpr ThunkRoutine kTable[] = {
        // 1: the creates
        kEntry<&L::CreateEx>, kEntry<&L::Create>,
        // 3: items and cells
        kEntry<&L::AddItem>, kEntry<&L::SetItem>, kEntry<&L::DeleteItem>, kEntry<&L::ClearItems>, kEntry<&L::SetCell>,
        kEntry<&L::SetCellButton>,
        // 9: columns and list-wide settings
        kEntry<&L::AddColumn>, kEntry<&L::GetColumnWidth>, kEntry<&L::GetColumnTextAlign>, kEntry<&L::GetColumnTitle>,
        kEntry<&L::GetColumnTitleAlign>, kEntry<&L::SetColumnProperty>, kEntry<&L::SetColumnTextAlign>,
        kEntry<&L::SetColumnTitleAlign>, kEntry<&L::SetGridLineMode>, kEntry<&L::SetGridLineColor>,
        kEntry<&L::SetColumnTitle>, kEntry<&L::GetRowAtPoint>, kEntry<&L::GetColumnAtPoint>, kEntry<&L::DeselectAll>,
        kEntry<&L::SetColors>, kEntry<&L::SetAccentColor>, kEntry<&L::SetTextColors>,
        // 26: callbacks
        kEntry<&L::SetItemCallback>, kEntry<&L::SetImageCallback>, kEntry<&L::SetRowPressCallback>,
        kEntry<&L::SetHeaderPressCallback>, kEntry<&L::SetRightUpCallback>, kEntry<&L::SetRightDownCallback>,
        kEntry<&L::SetFocusChangeCallback>, kEntry<&L::SetDoubleClickCallback>,
        // 34: item and cell accessors
        kEntry<&L::GetItemCount>, kEntry<&L::GetColumnCount>, kEntry<&L::GetSelectedItems>,
        kEntry<&L::SetRevealOnSelect>, kEntry<&L::EnsureItemVisible>, kEntry<&L::SelectItem>,
        kEntry<&L::IsItemSelected>, kEntry<&L::GetItemValue>, kEntry<&L::GetCellCaption>, kEntry<&L::GetCellText>,
        kEntry<&L::SetCellText>, kEntry<&L::GetCellSubText>, kEntry<&L::GetItemTooltip>, kEntry<&L::GetItemImage>,
        kEntry<&L::SetItemValue>, kEntry<&L::FindItem>, kEntry<&L::GetFocusedItem>, kEntry<&L::GetItemRect>,
        kEntry<&L::GetCellRect>, kEntry<&L::SetColumnCellColors>, kEntry<&L::SetCellColors>, kEntry<&L::SetCellFont>,
        kEntry<&L::SetCellAlpha>, kEntry<&L::SetHeaderBackground>, kEntry<&BackBuffer>,
        kEntry<&L::SetCellButtonColors>, kEntry<&L::SetCellButtonFaceImages>,
        // 61: cell buttons
        kEntry<&L::SetCellButtonPlacement>, kEntry<&L::RemoveCellButtons>, kEntry<&L::SetCellButtonState>,
        kEntry<&L::SetCellButtonHidden>, kEntry<&L::SetCellButtonUnderline>, kEntry<&L::SetCellButtonContent>,
        kEntry<&L::GetCellButtonState>, kEntry<&L::GetCellButtonImageState>, kEntry<&L::GetCellButtonContent>,
        kEntry<&L::GetCellButtonRect>, kEntry<&L::SetCellButtonRect>, kEntry<&L::GetCellButtonCaptionColor>,
        kEntry<&L::GetCellButtonFaceColor>, kEntry<&L::GetCellButtonTooltip>,
        // 75: row clicks, back images and progress cells
        kEntry<&L::SetRowClickMode>, kEntry<&L::SetRowClickCallback>, kEntry<&L::SetHoverChangeCallback>,
        kEntry<&L::SetSpareCallback>, kEntry<&L::SetCellBackImage>, kEntry<&L::SetCellProgressBar>,
        kEntry<&L::RemoveCellProgressBar>, kEntry<&L::SetCellProgressPosition>, kEntry<&L::GetCellProgressPosition>,
        kEntry<&L::GetCellProgressMaximum>, kEntry<&L::SetCellProgressStyle>,
        // 86: columns and the bars
        kEntry<&L::DeleteColumn>, kEntry<&L::GetCellButtonCount>, kEntry<&L::GetScrollMaximum>,
        kEntry<&L::GetScrollPosition>, kEntry<&L::GetScrollPartRects>,
        // 91: tracking, keys and layouts
        kEntry<&L::ClearHotCell>, kEntry<&L::ClearPressedCell>, kEntry<&L::HandleArrowKey>,
        kEntry<&L::LayoutIconItems>, kEntry<&L::ComputeIconMetrics>, kEntry<&L::LayoutItemButtons>,
        kEntry<&L::PlaceButtonImage>, kEntry<&L::LayoutReport>,
        // 99: painting
        kEntry<&L::PaintIconView>, kEntry<&L::PaintReportView>, kEntry<&L::PaintHeader>, kEntry<&L::PaintBackground>,
        kEntry<&L::IsItemInView>, kEntry<&L::PaintReportRow>, kEntry<&L::PaintIconItem>,
        // 106: selection
        kEntry<&L::ClickSelect>, kEntry<&L::ClearSelection>, kEntry<&L::RemoveFromSelection>,
        kEntry<&L::FirstSelected>,
        // 110: hit tests and rectangles
        kEntry<&L::RowAtPoint>, kEntry<&L::ColumnAtPoint>, kEntry<&L::HitCellButton>, kEntry<&L::HitButtonImage>,
        kEntry<&L::PointInItem>, kEntry<&L::GetItemRect>, kEntry<&L::GetCellRect>,
        // 117: cell buttons and progress bars painted and placed
        kEntry<&L::PaintSubItemButton>, kEntry<&L::PaintCellProgress>, kEntry<&PlaceCellProgress>,
        kEntry<&L::PaintFirstCellButton>, kEntry<&L::PlaceButtonBesideText>, kEntry<&L::PlaceButtonBesideSecondText>,
        kEntry<&TiedButtonWidth<kButtonLeftOfCaption>>, kEntry<&TiedButtonWidth<kButtonRightOfCaption>>,
        kEntry<&TiedButtonWidth<kButtonLeftOfSubText>>, kEntry<&TiedButtonWidth<kButtonRightOfSubText>>,
        // 127: ensure-visible, refresh, hover reset, lock and full reset
        kEntry<&L::EnsureVisible>, kEntry<&L::Refresh>, kEntry<&L::ResetHover>, kEntry<&L::SetLock>,
        kEntry<&L::ClearLock>, kEntry<&L::ResetAll>,
        // 133: in-place editing, the bars, sorting
        kEntry<&L::BeginEdit>, kEntry<&L::GetEditRect>, kEntry<&L::CommitEdit>, kEntry<&L::ArrangeScrollBars>,
        kEntry<&L::SortByColumn>,
        // 138: interaction properties
        kEntry<&L::GetMouseColumn>, kEntry<&L::GetMouseItem>, kEntry<&L::SetOnScroll>, kEntry<&L::GetHScrollPos>,
        kEntry<&L::GetVScrollPos>, kEntry<&L::SetColumnResizeCallback>, kEntry<&L::GetCellImage>,
        kEntry<&L::SetItemBadge>, kEntry<&L::SetBadgeCallback>, kEntry<&L::SetHeaderFont>,
        kEntry<&L::SetImagePlacement>, kEntry<&L::SetCaptionPlacement>, kEntry<&L::ItemBackColor>,
        kEntry<&L::SetIconSpacing>, kEntry<&L::SetContentOrigin>, kEntry<&L::ColumnsOverflow>,
        kEntry<&L::SetIconFrame>, kEntry<&L::HorizontalBar>, kEntry<&L::VerticalBar>, kEntry<&L::SetCellProgressMax>,
        kEntry<&L::GetColumnRect>, kEntry<&L::FullRowHighlight>,
    };
    static_assert(std::size(kTable) == 159);
    return {std::span<const ThunkRoutine>(kTable), &list};
}

ControlMethods ListView::OwnMethods() { return ListViewMethodTable::Methods(*this); }

} // namespace ks

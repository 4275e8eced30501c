// The list view's own methods by number, as callers outside C++ reach them through thunks.
//
// Every entry is a routine made from the C++ member (or a short adapter) by one decoder that
// reads the caller's 32-bit values by the types of the member's parameters:
//   - an integer, flag, colour or handle: one value;
//   - a text: the address of its code-page-936 bytes, zero-terminated (0: empty);
//   - a byte set: two values, its address and its length;
//   - a record (font, point, rectangle, button image, ...): its address (0: an empty record);
//   - a variable the method writes (int&, a list): its address (0: nothing is written back);
//   - an optional value (std::optional): the value's values, then its given flag;
//   - the option records of the creates and of the item, cell, column, button, progress and edit
//     operations: their fields one after the other, in the order of the arguments they stand
//     for, the optional ones as (value, given);
//   - a painter's canvas: one value, not read; the painter draws on the list's back buffer.
// What a method answers: a number as it is, a text, byte set or record kept by the list (see
// ListViewMethodReplies.h) by its address, a member object by its address, nothing as 0.
#include "gui/listview/ListView.h"

#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gui/draw/Graphics.h"

namespace ks {

struct ListViewMethodTable {
    static ListViewMethodReplies& Replies(ListView& list) { return list.methodReplies_; }
    static ControlMethods Methods(ListView& list);
};

namespace {

class ArgReader {
public:
    ArgReader(ListView& list, const std::int32_t* args, int count) : list_(list), args_(args), count_(count) {}
    // The next value; 0 past the values the caller gave.
    std::int32_t Next() { return at_ < count_ ? args_[at_++] : 0; }
    ListView& List() { return list_; }

private:
    ListView& list_;
    const std::int32_t* args_;
    int count_;
    int at_ = 0;
};

template <class T> struct IsOptional : std::false_type {};
template <class U> struct IsOptional<std::optional<U>> : std::true_type {
    using Value = U;
};

// The option records read field by field: a specialisation has Read(record, in).
template <class T> struct FieldsOf {};
template <class T>
concept HasFields = requires(T& record, ArgReader& in) { FieldsOf<T>::Read(record, in); };

template <class T> T Read(ArgReader& in)
{
    if constexpr (IsOptional<T>::value) {
        auto value = Read<typename IsOptional<T>::Value>(in);
        if (in.Next() == 0) return std::nullopt;
        return T(std::move(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return in.Next() != 0;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<T>(in.Next());
    } else if constexpr (std::is_pointer_v<T>) {
        return reinterpret_cast<T>(static_cast<std::intptr_t>(in.Next()));
    } else if constexpr (std::is_same_v<T, std::string>) {
        const char* text = reinterpret_cast<const char*>(static_cast<std::intptr_t>(in.Next()));
        return text ? std::string(text) : std::string();
    } else if constexpr (std::is_same_v<T, ByteSet>) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(static_cast<std::intptr_t>(in.Next()));
        const std::int32_t length = in.Next();
        return bytes && length > 0 ? ByteSet(bytes, bytes + length) : ByteSet();
    } else if constexpr (HasFields<T>) {
        T record{};
        FieldsOf<T>::Read(record, in);
        return record;
    } else {
        const T* record = reinterpret_cast<const T*>(static_cast<std::intptr_t>(in.Next()));
        return record ? *record : T{};
    }
}

// A field given as one value (or as its own values, for a byte set or a record).
template <auto Field, class S> void ReadOne(S& record, ArgReader& in)
{
    record.*Field = Read<std::remove_cvref_t<decltype(record.*Field)>>(in);
}

// Fields given as (value, given): an optional field stays unset, any other keeps its default
// when the value is not given.
template <auto... Fields, class S> void ReadPairs(S& record, ArgReader& in)
{
    const auto readPair = [&]<auto Field>() {
        using F = std::remove_cvref_t<decltype(record.*Field)>;
        if constexpr (IsOptional<F>::value) {
            record.*Field = Read<F>(in);
        } else {
            F value = Read<F>(in);
            if (in.Next() != 0) record.*Field = std::move(value);
        }
    };
    (readPair.template operator()<Fields>(), ...);
}

// An argument the member takes, read from the caller's values.
template <class P> struct ArgHolder {
    std::remove_cvref_t<P> value;
    explicit ArgHolder(ArgReader& in) : value(Read<std::remove_cvref_t<P>>(in)) {}
    P Get() { return static_cast<P>(value); }
};
// A variable the member writes: the caller's, or a spare one when the caller gave none.
template <class T>
    requires(!std::is_const_v<T>)
struct ArgHolder<T&> {
    T spare{};
    T* target;
    explicit ArgHolder(ArgReader& in) : target(reinterpret_cast<T*>(static_cast<std::intptr_t>(in.Next())))
    {
        if (!target) target = &spare;
    }
    T& Get() { return *target; }
};
// A painter's canvas: the list's back buffer (nothing is drawn before the list's first paint).
template <> struct ArgHolder<Graphics&> {
    Graphics canvas;
    explicit ArgHolder(ArgReader& in)
    {
        in.Next();
        ListView& list = in.List();
        if (HDC dc = list.GetBackBufferDc()) canvas.CreateFromHdc(dc, nullptr, list.GetId(), list.OwnerWindow());
    }
    Graphics& Get() { return canvas; }
};

// The arguments, read in order (bases are made in the order they are listed).
template <std::size_t I, class P> struct Slot : ArgHolder<P> {
    explicit Slot(ArgReader& in) : ArgHolder<P>(in) {}
};
template <class Seq, class... P> struct Slots;
template <std::size_t... I, class... P> struct Slots<std::index_sequence<I...>, P...> : Slot<I, P>... {
    explicit Slots(ArgReader& in) : Slot<I, P>(in)... {}
};

template <class R> std::int32_t Answer(ListView& list, R&& value)
{
    using V = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && std::is_class_v<V>)
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&value));
    else if constexpr (std::is_same_v<V, bool>)
        return value ? 1 : 0;
    else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>)
        return static_cast<std::int32_t>(value);
    else if constexpr (std::is_pointer_v<V>)
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(value));
    else if constexpr (std::is_same_v<V, std::string>)
        return ListViewMethodTable::Replies(list).KeepText(std::move(value));
    else if constexpr (std::is_same_v<V, ByteSet>)
        return ListViewMethodTable::Replies(list).KeepBytes(std::move(value));
    else
        return ListViewMethodTable::Replies(list).KeepRecord(value);
}

template <class R, class... P> struct Shape {
    template <class Call> static std::int32_t Run(void* context, const std::int32_t* args, int count, Call call)
    {
        ListView& list = *static_cast<ListView*>(context);
        ArgReader in(list, args, count);
        Slots<std::index_sequence_for<P...>, P...> slots(in);
        return Finish(list, slots, call, std::index_sequence_for<P...>{});
    }
    template <class S, class Call, std::size_t... I>
    static std::int32_t Finish(ListView& list, S& slots, Call call, std::index_sequence<I...>)
    {
        if constexpr (std::is_void_v<R>) {
            call(list, static_cast<Slot<I, P>&>(slots).Get()...);
            return 0;
        } else {
            return Answer<R>(list, call(list, static_cast<Slot<I, P>&>(slots).Get()...));
        }
    }
};

template <auto F> struct Entry;
template <class R, class... P, R (ListView::*M)(P...)> struct Entry<M> {
    static std::int32_t Routine(void* context, const std::int32_t* args, int count)
    {
        return Shape<R, P...>::Run(context, args, count,
                                   [](ListView& l, P... a) -> R { return (l.*M)(std::forward<P>(a)...); });
    }
};
template <class R, class... P, R (ListView::*M)(P...) const> struct Entry<M> {
    static std::int32_t Routine(void* context, const std::int32_t* args, int count)
    {
        return Shape<R, P...>::Run(context, args, count,
                                   [](ListView& l, P... a) -> R { return (l.*M)(std::forward<P>(a)...); });
    }
};
// An adapter: a routine taking the list first.
template <class R, class... P, R (*F)(ListView&, P...)> struct Entry<F> {
    static std::int32_t Routine(void* context, const std::int32_t* args, int count)
    {
        return Shape<R, P...>::Run(context, args, count, [](ListView& l, P... a) -> R { return F(l, std::forward<P>(a)...); });
    }
};

template <auto F> constexpr ThunkRoutine kEntry = &Entry<F>::Routine;

// The option records, in the order of the arguments they stand for.
template <> struct FieldsOf<ListViewIconOptions> {
    using O = ListViewIconOptions;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::container, &O::x, &O::y, &O::width, &O::height, &O::multiSelect, &O::borderShown, &O::backColor,
                  &O::backAlpha, &O::cellWidth, &O::cellHeight, &O::pressLook, &O::barColor, &O::barStyle,
                  &O::barThickness, &O::barArrows, &O::imageWidth, &O::imageHeight>(o, in);
    }
};

template <> struct FieldsOf<ListViewReportOptions> {
    using O = ListViewReportOptions;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::container, &O::x, &O::y, &O::width, &O::height, &O::rowHeight, &O::headerShown, &O::multiSelect,
                  &O::hoverLook, &O::gridLineMode, &O::borderShown, &O::backColor, &O::backAlpha, &O::focusedRowHeight,
                  &O::squareHighlight, &O::itemSkin, &O::headerHeight, &O::firstImageAlign, &O::columnResizable,
                  &O::barColor, &O::barStyle, &O::barThickness, &O::barArrows, &O::keepVScrollBar,
                  &O::firstColumnWidth, &O::wholeRowHover, &O::headerGradient, &O::rowGradient>(o, in);
    }
};

template <> struct FieldsOf<ListViewColumnOptions> {
    using O = ListViewColumnOptions;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::width>(o, in);
        ReadOne<&O::title>(o, in);
        ReadOne<&O::titleImage>(o, in);
        ReadPairs<&O::columnValue, &O::buttonFaceColor, &O::position, &O::dividerShown, &O::redraw, &O::titleAlign,
                  &O::textAlign>(o, in);
    }
};

// An argument a field does not hold: its (value, given) pair is read and left.
struct UnusedPair {
    std::int32_t value = 0;
};

template <> struct FieldsOf<ListViewItemOptions> {
    using O = ListViewItemOptions;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::position, &O::image, &O::caption, &O::subText, &O::subTextColor, &O::tooltipText, &O::userValue,
                  &O::redraw, &O::font, &O::backColor, &O::dataText, &O::hoverImage, &O::pressedImage, &O::badgeImage,
                  &O::badgeHotImage, &O::badgePressedImage, &O::badgeOffset>(o, in);
        UnusedPair unused;
        ReadPairs<&UnusedPair::value>(unused, in);
        ReadPairs<&O::subTextFont>(o, in);
    }
};

template <> struct FieldsOf<ListViewItemChanges> {
    using O = ListViewItemChanges;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::image, &O::caption, &O::subText, &O::subTextColor, &O::tooltipText, &O::userValue, &O::font,
                  &O::backColor, &O::dataText, &O::hoverImage, &O::pressedImage, &O::subTextFont, &O::badgeImage,
                  &O::badgeHotImage, &O::badgePressedImage, &O::badgeOffset, &O::badgeUnderCaption>(o, in);
    }
};

template <> struct FieldsOf<ListViewCellChanges> {
    using O = ListViewCellChanges;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::column, &O::caption, &O::image, &O::subText, &O::redraw, &O::textColor, &O::dataText,
                  &O::subTextFont>(o, in);
    }
};

template <> struct FieldsOf<ListViewButtonOptions> {
    using O = ListViewButtonOptions;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::image, &O::caption, &O::width, &O::height, &O::tooltipText, &O::imageAboveCaption, &O::style,
                  &O::normalImage, &O::hotImage, &O::pressedImage, &O::disabledImage, &O::buttonImage, &O::redraw,
                  &O::placement, &O::buttonStyle>(o, in);
        UnusedPair faceColor;  // the face colour always comes from the column
        ReadPairs<&UnusedPair::value>(faceColor, in);
        ReadPairs<&O::captionColor, &O::position>(o, in);
    }
};

template <> struct FieldsOf<ListViewProgressOptions> {
    using O = ListViewProgressOptions;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::width, &O::height, &O::maximum, &O::position, &O::showText, &O::alignH, &O::alignV,
                  &O::rectangular, &O::borderless>(o, in);
    }
};

template <> struct FieldsOf<ListViewProgressStyle> {
    using O = ListViewProgressStyle;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::textColor, &O::barColor, &O::barAlpha, &O::alignH, &O::alignV>(o, in);
    }
};

// The cell font's values: face, size, style, glow and glow colour, each optional.
template <> struct FieldsOf<FontValues> {
    using O = FontValues;
    static void Read(O& o, ArgReader& in) { ReadPairs<&O::face, &O::size, &O::style, &O::glow, &O::glowColour>(o, in); }
};

template <> struct FieldsOf<ListViewHeaderFont> {
    using O = ListViewHeaderFont;
    static void Read(O& o, ArgReader& in)
    {
        ReadOne<&O::face>(o, in);
        ReadOne<&O::colour>(o, in);
        ReadOne<&O::size>(o, in);
        ReadOne<&O::style>(o, in);
    }
};

template <> struct FieldsOf<ListViewEditOptions> {
    using O = ListViewEditOptions;
    static void Read(O& o, ArgReader& in)
    {
        ReadPairs<&O::column, &O::item, &O::onKeyDown, &O::onLostFocus>(o, in);
        ReadOne<&O::commitOnScroll>(o, in);
        ReadPairs<&O::backColor, &O::textColor, &O::framed, &O::textAlign>(o, in);
    }
};

// The widths of the buttons tied beside a cell's texts, the cell counted as a sub-item (the first
// cell when not given).
template <std::int32_t Placement> std::int32_t TiedButtonWidth(ListView& list, int item, int cell, std::int32_t cellGiven)
{
    return list.AttachedButtonWidth(item, cellGiven != 0 ? cell + 1 : 1, Placement);
}

// A cell's progress bar placed: of the first cell unless the column is given.
void PlaceCellProgress(ListView& list, int item, int column, std::int32_t columnGiven)
{
    list.PlaceProgressBar(item, columnGiven != 0 ? column : 1);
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

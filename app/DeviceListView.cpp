/*
 * Shows DeviceRow lists in a headerless report list view on the owner window, serving as the
 * DeviceTable. Create sets up the list, its columns from kDeviceListColumns and its colours.
 * ReplaceRows adds one item per row carrying the hardware id as data text. For each item it fills
 * the image, name and state cells and adds a per-row image button, all without redrawing, then
 * asks for a single repaint. RowHardwareId reads a 1-based row's column-1 text back.
 */
#include "app/DeviceListView.h"

#include "app/AppGlobals.h"
#include "app/AppImages.h"
#include "app/Placement.h"

namespace app {

const char* DeviceStateText(bool enabled)
{
    // The state column's captions.
    return enabled ? "已启用" : "已禁用";
}

void DeviceListView::Create(HWND owner)
{
    const auto theme = static_cast<std::int32_t>(Globals().themeColor);
    auto o = PlacedAt<ks::ListViewReportOptions>(100, 128, 540, 216);
    o.rowHeight = kRowHeight;
    o.headerShown = 0;
    o.multiSelect = 0;
    o.hoverLook = 0;
    o.gridLineMode = 1;
    o.borderShown = 0;
    o.backAlpha = 0;
    o.squareHighlight = 0;
    // the rows still scroll by the wheel once the devices overflow; no bar takes room beside them
    o.barThickness = 0;
    // When the list cannot be created, no columns or colours are set.
    if (!list_.Create(owner, o)) return;
    // The first table entry titles the existing column 1, and its width is set further down; the
    // remaining entries are appended in table order.
    list_.SetColumnTitle(1, kDeviceListColumns[0].title);
    for (std::size_t i = 1; i < std::size(kDeviceListColumns); ++i) {
        ks::ListViewColumnOptions column;
        column.width = kDeviceListColumns[i].width;
        column.title = kDeviceListColumns[i].title;
        list_.AddColumn(column);
    }
    list_.SetColumnProperty(1, kDeviceListColumns[0].width);
    list_.SetColors(theme, 0, theme, 0, theme, 0);
    // kept with the list; no header is shown, so nothing is painted with it
    list_.SetHeaderBackground(kHeaderColour);
    list_.SetAccentColor(theme);
}

void DeviceListView::SetListFont()
{
    list_.SetControlFont({.face = Globals().uiFontName, .colour = 0xC0C0C0, .size = 12, .glow = 1,
                          .glowColour = 0x2F2724, .glowRadius = 5});
}

void DeviceListView::ClearRows()
{
    // Clears with a repaint so the empty list shows at once, as ClearRows promises while the slow
    // device query runs.
    list_.ClearItems(true);
}

void DeviceListView::ReplaceRows(const std::vector<DeviceRow>& rows)
{
    const std::string& face = Globals().uiFontName;
    const ks::FontSpec rowFont = ks::MakeFontSpec(face, 0xE0E0DF, 0, 12);
    const ks::FontSpec nameFont = ks::MakeFontSpec(face, 0x606060, 0, 12);
    // Image bytes are fetched once per call, not once per row.
    const ks::ByteSet enabledImage = AppImageBytes(AppImage::StateEnabled);
    const ks::ByteSet disabledImage = AppImageBytes(AppImage::StateDisabled);
    const ks::ByteSet buttonNormal = AppImageBytes(AppImage::ButtonNormal);
    const ks::ByteSet buttonHot = AppImageBytes(AppImage::ButtonHot);

    // rows and cells go in without repaints; the list is painted once at the end
    list_.ClearItems(false);
    for (const DeviceRow& row : rows) {
        ks::ListViewItemOptions item;
        item.redraw = false;
        item.font = rowFont;
        item.dataText = row.hardwareId;
        const int index = list_.AddItem(item);
        // A failed add leaves a non-positive index, and that row is skipped with none of its cells
        // set.
        if (index <= 0) continue;

        ks::ListViewCellChanges name;
        // Cells are addressed by column number: 2 holds the state image, 3 the name, 4 the state
        // text, and kButtonColumn the button.
        name.column = 3;
        name.caption = row.name;
        name.subText = std::string();
        // the name in the row font's colour; the grey font is the second text's
        name.subTextFont = nameFont;
        name.redraw = false;
        list_.SetCell(index, name);

        ks::ListViewCellChanges state;
        state.column = 4;
        state.caption = DeviceStateText(row.enabled);
        state.redraw = false;
        list_.SetCell(index, state);

        ks::ListViewCellChanges image;
        image.column = 2;
        image.image = row.enabled ? enabledImage : disabledImage;
        image.redraw = false;
        list_.SetCell(index, image);

        ks::ListViewButtonOptions button;
        button.caption = "设置";
        button.width = 50;
        button.height = 28;
        button.style = ks::kFaceImages;
        button.normalImage = buttonNormal;
        button.hotImage = buttonHot;
        button.pressedImage = buttonHot;
        button.captionColor = 0xECECEC;
        button.position = {0, 5};
        button.redraw = 0;
        list_.SetCellButton(index, kButtonColumn, button);
    }
    // The single repaint after all rows replaces one per cell.
    list_.RequestRepaint();
}

int DeviceListView::RowCount() const
{
    return list_.GetItemCount();
}

std::string DeviceListView::RowHardwareId(int row) const
{
    return list_.GetCellText(row, 1);
}

} // namespace app

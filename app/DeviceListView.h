// The main window's device list: a report-view list view at (100, 128), 540 x 216, rows 50 high,
// no header, no background fill, a grid line under each row, no scroll bar to see, five columns
// ("空格" spacer holding the hardware id as the row's item text, "图标" state image, "标题" name,
// "状态" state text, "操作" the "设置" button).
#pragma once
#include "app/DeviceList.h"
#include "gui/listview/ListView.h"

#include <windows.h>
#include <vector>

namespace app {

struct DeviceListColumn {
    const char* title;
    int width;
};

// The five columns in order; the first is made by the list's creation and narrowed to 10.
inline constexpr DeviceListColumn kDeviceListColumns[] = {
    {"空格", 10}, {"图标", 50}, {"标题", 270}, {"状态", 50}, {"操作", 120}};

// The state text of a row.
const char* DeviceStateText(bool enabled);

class DeviceListView : public DeviceTable {
public:
    static constexpr int kRowHeight = 50;
    static constexpr int kButtonColumn = 5;
    static constexpr std::int32_t kHeaderColour = 0x606060;

    // Places the list on the skinned window with its columns and colours.
    void Create(HWND owner);
    // The list's own font (the window sets it with the other controls' fonts).
    void SetListFont();

    void ClearRows() override;
    void ReplaceRows(const std::vector<DeviceRow>& rows) override;
    int RowCount() const override;
    std::string RowHardwareId(int row) const override;

    ks::ListView& List() { return list_; }

private:
    ks::ListView list_;
};

} // namespace app

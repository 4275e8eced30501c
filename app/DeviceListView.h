// The main window's device list: five columns ("空格" spacer, "图标" state image, "标题" name,
// "状态" state text, "操作" the "设置" button) at (100, 128), 540 x 216, rows 50 high.
//
// The list view control of gui/listview is not available to the application yet: until it is,
// this table keeps the rows itself and draws nothing (ListViewPending below). The columns, row
// content and button press are described here so that the control takes them over unchanged.
#pragma once
#include "app/DeviceList.h"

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
    static constexpr RECT kBounds{100, 128, 640, 344};
    static constexpr int kRowHeight = 50;
    static constexpr int kButtonColumn = 5;

    // Places the list on the skinned window.
    void Create(HWND owner);

    void ReplaceRows(const std::vector<DeviceRow>& rows) override;
    int RowCount() const override;
    std::string RowHardwareId(int row) const override;
    const std::vector<DeviceRow>& Rows() const { return rows_; }

private:
    // ListViewPending: the rows while no list view control shows them.
    HWND owner_ = nullptr;
    std::vector<DeviceRow> rows_;
};

} // namespace app

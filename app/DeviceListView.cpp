#include "app/DeviceListView.h"

namespace app {

const char* DeviceStateText(bool enabled)
{
    return enabled ? "已启用" : "已禁用";
}

void DeviceListView::Create(HWND owner)
{
    owner_ = owner;
}

void DeviceListView::ReplaceRows(const std::vector<DeviceRow>& rows)
{
    rows_ = rows;
}

int DeviceListView::RowCount() const
{
    return static_cast<int>(rows_.size());
}

std::string DeviceListView::RowHardwareId(int row) const
{
    if (row < 1 || row > RowCount()) return std::string();
    return rows_[static_cast<std::size_t>(row - 1)].hardwareId;
}

} // namespace app

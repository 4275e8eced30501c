#pragma once
#define IDI_APP_ICON 101
#define IDR_CARRIED_ARCHIVE 201

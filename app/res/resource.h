/*
 * Declares a single resource identifier, IDR_CARRIED_ARCHIVE, with the value 201.
 */
#pragma once
#define IDR_CARRIED_ARCHIVE 201

#pragma once

// Resource numbers of pellucor.rc, shared with the code that loads them.
#define IDI_PELLUCOR 1
#define IDB_EMBLEM 101
#define IDB_EMBLEM_2X 102
#define IDD_TEXT 201
#define IDC_TEXT 202

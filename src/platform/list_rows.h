// Rows of Quillbox's single-column report lists (ResultsList, FavoritesList), built on the
// list-view wrapper.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

// Full-row selection and one column without a title that fills the list.
void SetUpSingleColumnList(HWND list);
// Sizes the column to fill the list again (after rows may have brought a scroll bar).
void FitListColumn(HWND list);
void InsertListRow(HWND list, int index, const std::string& text);
// Adds the rows after the list's last one with its drawing switched off, fits the column and draws
// the list once: a list that redraws after each row takes tens of milliseconds a row under Wine.
void AppendListRows(HWND list, const std::vector<std::string>& rows);
int ListRowCount(HWND list);           // 0 when the list does not exist
int SelectedListRow(HWND list);        // -1 when none is selected or the list does not exist
void SelectListRow(HWND list, int row);  // selected and focused
std::vector<std::string> ListRowTexts(HWND list);
// Rows show an info tip when the mouse rests on them: the list asks its parent for the text.
void EnableRowTips(HWND list);
// The row an info-tip request (LVN_GETINFOTIP, ANSI or wide) asks about; -1 for any other
// notification. Notifications are read as NotificationAs does (window.h).
int InfoTipRow(const void* notification);
// Answers an info-tip request with text, cut to the request's buffer.
void SetInfoTipText(const void* notification, const std::string& text);
// A list whose owner gives its rows' texts (LVS_OWNERDATA) asks for one row's column by
// LVN_GETDISPINFO (ANSI or wide): true with the row and column when the notification is that
// request for a text.
bool DisplayTextRequest(const void* notification, int& row, int& column);
// Answers that request with text, cut to the request's buffer.
void SetDisplayText(const void* notification, const std::string& text);
// The column a header click (LVN_COLUMNCLICK) is on; -1 for any other notification.
int ClickedColumn(const void* notification);
// Scrolls the list so that the row at index becomes the top visible row.
void ScrollListToItem(HWND list, int index);

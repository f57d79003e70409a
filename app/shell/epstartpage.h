#pragma once
// The start page and the file commands of the main frame (epstartpage.cpp): the frame shows the
// start page from start-up until a document view is active; Ctrl+N and Ctrl+O there run the
// application's New and Open; the backstage file panel's commands close or replace it.
#include <afxres.h>
#include <afxwin.h>

// The frame's file-panel commands.
constexpr UINT EP_ID_FILEPANEL_RECENT = 247;
constexpr UINT EP_ID_FILEPANEL_CLOSE = 248;
constexpr UINT EP_ID_FILEPANEL_NEW = 1857;    // Ctrl+N at the frame
constexpr UINT EP_ID_FILEPANEL_OPEN = 1858;   // Ctrl+O at the frame
// The framework's New and Open, which the application handles.
constexpr UINT EP_ID_APP_FILE_NEW = ID_FILE_NEW;
constexpr UINT EP_ID_APP_FILE_OPEN = ID_FILE_OPEN;
// The start page's window id.
constexpr UINT EP_ID_START_PAGE = 20100;

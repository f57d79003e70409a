#pragma once
// List-view constants kept apart from wincommctl.h, which every unit sees through windows.h:
// the image-list kinds of LVM_SETIMAGELIST and the column format that puts the row's image in
// the column. Only the list view and the code that sets its images include this.

#define LVCFMT_IMAGE 0x0800

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

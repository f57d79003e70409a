#pragma once

// Z_NO_COPY(CLASS) inside a class body deletes its copy constructor and copy assignment: the
// class owns something (a handle, a list, a parent link) that a copy would share or free twice.
#define Z_NO_COPY(CLASS)                                                                                   \
    CLASS(const CLASS&) = delete;                                                                          \
    CLASS& operator=(const CLASS&) = delete

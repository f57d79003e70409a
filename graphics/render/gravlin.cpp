// The graphics library.

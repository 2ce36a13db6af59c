// The Open Chart dialog (128): the data source, the place and directory, and a file or
// security of it, with the description of the choice. It keeps the source and the
// directory in "FileType" and "FilePath" of section "Main", the ASCII pattern in
// "DefSpec", and edits the descriptions of section "ASCII Names".
#pragma once
#include "chart/data_reader.h"
#include "platform/types.h"

enum OpenChartControl : int {
    OpenNameEdit = 400,
    OpenFileList = 401,
    OpenDirectoryText = 402,
    OpenDescription = 415,
    OpenStoreDescription = 1000,
    OpenDirectoryList = 1061,
    OpenPlaces = 1062,
    OpenFirstSource = 408,  // the radio button of source type t is OpenFirstSource + t
};

// Runs the dialog over `owner` with `caption`. On "&Open" fills the request's source
// type, directory and file name (the name as it is on disk) and sets the symbol to the
// chosen name, and returns true; "Cancel" returns false and leaves the request alone.
bool RunOpenChartDialog(WindowHandle owner, const char* caption, OpenRequest& request);

// File > Open Chart: the dialog captioned "Open Chart" (the frame's dialog hook).
bool OpenChartForFrame(WindowHandle owner, OpenRequest* request);

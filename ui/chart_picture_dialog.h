// The Save Chart Picture dialog (File > Save Chart Picture...): the file (".png" or
// ".svg": the extension chooses the kind; another name gets ".png"), Browse... for a
// file chooser, and the size: the chart window's own or a typed width and height
// (100 to 8000 pixels each). OK writes the picture; a size out of range or a file
// that cannot be written is said in a message and the dialog stays open.
#pragma once
#include <string>

#include "platform/types.h"

enum ChartPictureControl : int {
    PictureFileEdit = 1301,
    PictureBrowse = 1302,
    PictureWindowSize = 1303,
    PictureTypedSize = 1304,
    PictureWidthEdit = 1305,
    PictureHeightEdit = 1306,
};

// The file name the picture is written to: the typed name, with ".png" added unless
// it ends in ".png" or ".svg" (any case); empty for a name of blanks only.
std::string PictureFileName(const std::string& typed);

// True when OK wrote the picture of `chart`.
bool RunChartPictureDialog(WindowHandle owner, WindowHandle chart);

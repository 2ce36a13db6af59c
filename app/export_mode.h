// The headless export: load a chart as --dump does and run the export writer on it
// with the checks of the Export dialog.
//   vexlar --export OUT [--source CSV|MS|CSI|TT|TC2000] [--dir DIR]
//                  [--period daily|weekly|monthly]
//                  (--quicken --symbol S | --layout LAYOUT [--header] [--symbol S])
//                  [--from YYYYMMDD] [--to YYYYMMDD] [--append] NAME
// Exit 0 when at least one line was written; 1 for a failed load, a refused layout
// (strings 39, 41, 43 on stderr) or no line written ("No records were exported to
// OUT!"); 2 for a usage error.
#pragma once

const char* ExportUsage();
int RunExport(int argc, const char* const* args);

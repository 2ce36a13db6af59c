// The program directory: where VEXLAR.INI, the group files and README.TXT live.
// $VEXLAR_HOME when set; else the executable's directory when it is writable; else
// $XDG_CONFIG_HOME/vexlar (default ~/.config/vexlar), created on first use.
#pragma once
#include <string>

// The program directory without a trailing '/'.
std::string ProgramDirectory();

// The full path of `name` in the program directory. An existing file whose name
// differs only in case (vexlar.ini copied from another system) is used as it is.
std::string ProgramFile(const std::string& name);

// The settings file, "VEXLAR.INI" in the program directory.
inline constexpr const char* SettingsFileName = "VEXLAR.INI";
std::string SettingsFile();

// The program directory: where VEXLAR.INI and the group files live.
// $VEXLAR_HOME when set; else the executable's directory when it is writable and the
// program is not installed; else $XDG_CONFIG_HOME/vexlar (default ~/.config/vexlar),
// created on first use.
#pragma once
#include <string>

// The program directory without a trailing '/'.
std::string ProgramDirectory();

// The installed program's data directory, PREFIX/share/vexlar beside PREFIX/bin (where
// README.TXT is installed); empty when the program runs from a build directory.
std::string InstalledDataDirectory();

// The full path of `name` in the program directory. An existing file whose name
// differs only in case (vexlar.ini copied from another system) is used as it is.
std::string ProgramFile(const std::string& name);

// A file that comes with the program (README.TXT): in the installed data directory,
// else beside the executable, else in the program directory (case-insensitive
// matches as ProgramFile); the last place's path when none holds it.
std::string ProgramDataFile(const std::string& name);

// The settings file, "VEXLAR.INI" in the program directory.
inline constexpr const char* SettingsFileName = "VEXLAR.INI";
std::string SettingsFile();

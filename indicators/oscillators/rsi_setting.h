// The "Tarvish" key of section "Main": when it holds RsiTarvishActivation, RSI
// smooths with simple running sums of the last n changes instead of Wilder's
// smoothing. Read once at start-up; any other value, or no key, keeps Wilder.
#pragma once

inline constexpr int RsiTarvishActivation = 7;

// The key's value: read from the settings file on first use unless start-up (or a
// test) has set it. Setting -1 forgets it, so the next use reads the key again.
void SetRsiTarvishSetting(int value);
int RsiTarvishSetting();

// The "Tarvish" key of section "Main": when it holds RsiTarvishActivation, RSI
// smooths with simple running sums of the last n changes instead of Wilder's
// smoothing. Read once at start-up; any other value, or no key, keeps Wilder.
#pragma once

inline constexpr int RsiTarvishActivation = 7;

// Called once at start-up with the key's value (0 when absent).
void SetRsiTarvishSetting(int value);
int RsiTarvishSetting();

// The string table: every text the program shows by number.
#pragma once

// The text of string `number`, or "" for a number the table does not hold.
const char* StringText(int number);

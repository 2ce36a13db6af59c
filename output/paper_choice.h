// The paper and orientation of printing, keys "Paper" (A4, Letter, Legal, A3) and
// "Orientation" ("Portrait", "Landscape") of section "Main". Without "Paper" the
// printer queue's default paper is taken, or the system's when printing to a file;
// without "Orientation" the page is upright.
#pragma once
#include <string>

#include "platform/print.h"

struct PaperChoice {
    std::string paper;  // one of Papers()
    bool landscape = false;
};

// The choice in the settings file for `printer` (nullptr: the system's paper by default).
PaperChoice ReadPaperChoice(const std::string& settingsFile, const PrinterSettings* printer);
void WritePaperChoice(const std::string& settingsFile, const PaperChoice& choice);
// Puts the paper and the orientation on the printer.
void ApplyPaperChoice(PrinterSettings* printer, const PaperChoice& choice);

// "A4, Landscape": the choice as the dialogs show it.
std::string PaperChoiceText(const PaperChoice& choice);

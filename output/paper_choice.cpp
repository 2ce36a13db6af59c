/*
 * Keeps the paper and orientation as two texts in the settings file and carries them to a printer.
 * Names are resolved through the table of offered papers, both when reading and when applying, so
 * an unknown name ends in an offered paper.
 */
#include "output/paper_choice.h"

#include "output/page_layout.h"
#include "platform/profile.h"
#include "platform/text.h"

PaperChoice ReadPaperChoice(const std::string& file, const PrinterSettings* printer) {
    PaperChoice c;
    const Paper* paper = FindPaper(ProfileReadText("Main", "Paper", "", file));
    if (!paper) {
        double width = 0, height = 0;
        // A misspelt "Paper" gets here just like a missing one. The system's paper is asked only
        // when the queue gives none.
        if (!QueueDefaultPaper(printer, &width, &height)) SystemDefaultPaper(&width, &height);
        paper = &NearestPaper(width, height);
    }
    c.paper = paper->name;
    c.landscape = UpperCaseText(ProfileReadText("Main", "Orientation", "Portrait", file)) == "LANDSCAPE";
    return c;
}

void WritePaperChoice(const std::string& file, const PaperChoice& c) {
    ProfileBatch batch;
    ProfileWriteText("Main", "Paper", c.paper.c_str(), file);
    ProfileWriteText("Main", "Orientation", c.landscape ? "Landscape" : "Portrait", file);
}

void ApplyPaperChoice(PrinterSettings* printer, const PaperChoice& c) {
    if (!printer) return;
    const Paper* paper = FindPaper(c.paper);
    // An unknown name falls back to A4, the first in the table.
    if (!paper) paper = &Papers().front();
    // The size is passed upright, with the orientation set separately.
    SetPaperSize(printer, paper->width, paper->height);
    SetPaperLandscape(printer, c.landscape);
}

std::string PaperChoiceText(const PaperChoice& c) {
    return c.paper + (c.landscape ? ", Landscape" : ", Portrait");
}

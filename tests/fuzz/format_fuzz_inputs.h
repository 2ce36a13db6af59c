// Fuzz inputs for the texts the program takes from its service, its group files and its
// drawings' keys: execute texts and their OPEN and EXPORT arguments, NewData lines
// appended to a chart window, group files' "Charts" entries, attachment keys, titled
// CSV header lines and dates, and export layouts. Each run checks its own invariants
// and aborts (with the broken rule on stderr) when one fails. Reached through
// fuzz_inputs.h.
#pragma once
#include <string>
#include <vector>

namespace format_fuzz {

void SetUpNewData(const std::string& scratch);
void SetUpExportLayout(const std::string& scratch);

int RunServiceText(const std::string& input);
int RunNewData(const std::string& input, const std::string& scratch);
int RunGroupFile(const std::string& input, const std::string& scratch);
int RunAttachmentKeys(const std::string& input, const std::string& scratch);
int RunTitledCsv(const std::string& input);
int RunExportLayout(const std::string& input, const std::string& scratch);

std::vector<std::string> ServiceTextSeeds();
std::vector<std::string> NewDataSeeds();
std::vector<std::string> GroupFileSeeds();
std::vector<std::string> AttachmentKeySeeds();
std::vector<std::string> TitledCsvSeeds();
std::vector<std::string> ExportLayoutSeeds();

}  // namespace format_fuzz

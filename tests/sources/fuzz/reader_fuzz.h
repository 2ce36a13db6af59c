// One fuzz input per reader: the bytes are split into the files of a data directory,
// loaded through the pipeline and offered to the list and describe operations. Shared
// by the libFuzzer targets and the bounded mutation pass of the test suite.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sets the request every reader's Open reads: name (file name and symbol) and directory.
void FillOpenRequest(int sourceType, const std::string& directory, const std::string& name);

// Loads the directory the input describes; returns the loader's result (0 or 1).
// `scratch` is an existing directory the input's files are written into.
int FuzzReaderInput(int sourceType, const std::uint8_t* data, std::size_t size, const std::string& scratch);

// Removes the files the last input left in `scratch`, and `scratch` itself.
void RemoveFuzzScratch(const std::string& scratch);

// Valid inputs of each reader to start mutating from.
std::vector<std::string> FuzzSeeds(int sourceType);

// The attachments of a graph in its section of a settings or group file: the count,
// each record as hexadecimal text in three lettered keys (or one unlettered key
// written by hand), and the text of a text attachment with "~~" for each line break.
//   0_PriceAttachCount32=2
//   0_PriceAttach0A=<128 digits>  0_PriceAttach0B=<128 digits>  0_PriceAttach0C=<66 digits>
//   0_PriceAttachText1=Top~~Bottom
#pragma once
#include <string>

#include "graph/graph_spec.h"

// `prefix` is "%d_%s" of the graph ("0_Price"). Reading replaces spec.attachments.
void ReadAttachmentKeys(GraphSpec& spec, const char* prefix, const char* section, const std::string& file);
void WriteAttachmentKeys(const GraphSpec& spec, const char* prefix, const char* section, const std::string& file);

// The bytes of a record from hexadecimal text: two digits a byte from `first`, as many
// as the text holds; a byte whose digits are missing or not hexadecimal reads as 0.
void HexToBytes(const std::string& hex, std::uint8_t* bytes, int first, int count);
std::string BytesToHex(const std::uint8_t* bytes, int count);

// Line breaks (CR LF) as "~~" and back.
std::string TextToKey(const std::string& text);
std::string KeyToText(const std::string& key);

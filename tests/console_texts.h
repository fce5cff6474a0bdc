// What the two programs print, line ends as the console shows them.
#pragma once

#include <string>

// GLYPH_VERSION comes from the build, as it does for the programs.
const std::string kBinglyphBanner =
    "BINGLYPH " GLYPH_VERSION " - binary file to glyph text converter\r\n";
const std::string kGlyphbinBanner =
    "GLYPHBIN " GLYPH_VERSION " - glyph text to binary file converter\r\n";
const std::string kInputPrompt = "Enter file descriptor for input file.\r\n";
const std::string kOutputPrompt = "Enter file descriptor for output file.\r\n";
const std::string kTooLong = "File descriptor too long!\r\n";
const std::string kDifferent = "File descriptors must be different!\r\n";
const std::string kNoInput = "Can't open input file!\r\n";
const std::string kNoOutput = "Can't open output file!\r\n";
const std::string kCannotRead = "Can't read input file!\r\n";
const std::string kCannotWrite = "Can't write output file!\r\n";
const std::string kBinglyphWildcards = "Wild cards not allowed in descriptor!\r\n";
const std::string kGlyphbinWildcards = "Wildcards not allowed in descriptor!\r\n";
const std::string kBinglyphUsage =
    "Usage: binglyph [input [output]]\r\n"
    "Turns any file into glyph text, printable characters from ? to ~.\r\n";
const std::string kGlyphbinUsage =
    "Usage: glyphbin [input [output]]\r\n"
    "Turns glyph text back into the bytes it was made from.\r\n";

// What the two programs print, line ends as the console shows them.
#pragma once

#include <string>

const std::string kInputPrompt = "Enter file descriptor for input file.\r\n";
const std::string kOutputPrompt = "Enter file descriptor for output file.\r\n";
const std::string kTooLong = "File descriptor too long!\r\n";
const std::string kDifferent = "File descriptors must be different!\r\n";
const std::string kNoInput = "Can't open input file!\r\n";
const std::string kNoOutput = "Can't open output file!\r\n";
const std::string kCannotRead = "Can't read input file!\r\n";
const std::string kCannotWrite = "Can't write output file!\r\n";

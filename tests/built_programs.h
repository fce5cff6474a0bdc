// The two programs that the tests run, as a user runs them.  Which files
// they are is told at run time by GLYPH_TEST_BINGLYPH and
// GLYPH_TEST_GLYPHBIN (ctest names the ones of its build folder unless they
// are set), so that one test build runs the programs of any build: those
// built beside it, or those of another CPU or system, started through
// GLYPH_TEST_LAUNCHER (run_program.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "console_texts.h"
#include "glyph_model.h"
#include "run_program.h"

// One of the two programs, with what differs between them, and what the
// model says it makes of an input.  "Man" is the glyph text "RUDm": the
// sample each converts, and both echo those four glyphs while converting.
struct Program {
    std::string label;
    const char *variable;  // the environment variable that names its file
    std::string banner;
    std::string wildcard_message;
    bool encodes;
    std::string sample_input;
    std::string sample_output;
    std::string usage;  // what --help shows between the banner and the manual

    // The program's file; a test run without it fails, naming the variable.
    std::string path() const
    {
        const char *path = std::getenv(variable);
        if (path != nullptr && *path != '\0')
            return path;
        ADD_FAILURE() << variable << " names no program to test";
        return std::string("/") + variable + "-is-not-set";
    }
    // Input of the given size: bytes for the encoder, glyph text for the
    // decoder.
    std::string Sample(std::size_t size, unsigned seed) const
    {
        if (encodes)
            return random_bytes(size, seed);
        return model_encode(random_bytes(size / 4 * 3 + 3, seed)).substr(0, size);
    }
    std::string Convert(const std::string &input) const
    {
        return encodes ? model_encode(input) : model_decode(input);
    }
    // The echo of the whole input, without the final line end.
    std::string Echo(const std::string &input) const
    {
        return model_echo(encodes ? model_encode(input) : input);
    }
    // The console of a completed run whose names were given.
    std::string Console(const std::string &input) const
    {
        return banner + Echo(input) + "\r\n";
    }
    // Input size that converts to exactly output_size bytes.
    std::size_t InputFor(std::size_t output_size) const
    {
        return encodes ? output_size / 4 * 3 : output_size / 3 * 4;
    }
};

inline const Program kBinglyph{"binglyph", "GLYPH_TEST_BINGLYPH", kBinglyphBanner,
                               kBinglyphWildcards, true, "Man", "RUDm", kBinglyphUsage};
inline const Program kGlyphbin{"glyphbin", "GLYPH_TEST_GLYPHBIN", kGlyphbinBanner,
                               kGlyphbinWildcards, false, "RUDm", "Man", kGlyphbinUsage};
inline const std::string kSampleEcho = "RUDm";

inline void PrintTo(const Program &program, std::ostream *os)
{
    *os << program.label;
}

// How every test starts a built program: the program with the given
// arguments, in the given working folder; the caller chooses the standard
// descriptors.
inline run_program::launch launch_of(const Program &program, const std::vector<std::string> &args,
                                     const std::string &folder)
{
    run_program::launch l;
    l.words = {program.path()};
    l.words.insert(l.words.end(), args.begin(), args.end());
    l.folder = folder;
    return l;
}

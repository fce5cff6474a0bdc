// The line kernels of this build that the tests run, and text for the
// decoders that holds the characters their echo shows otherwise.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "decoder.h"
#include "encoder.h"
#include "glyph_model.h"
#include "line_kernels.h"

// Every kernel of this build that this CPU runs, best first, the portable
// one last.
inline std::vector<line_kernel_entry> all_kernels(const kernel_registry &registry)
{
    std::vector<line_kernel_entry> kernels;
    for (int rank = 0; kernel_of_rank(registry, rank).kernel != nullptr; ++rank)
        kernels.push_back(kernel_of_rank(registry, rank));
    return kernels;
}

inline std::vector<line_kernel_entry> all_encoders()
{
    return all_kernels(encode_codec.kernels);
}

inline std::vector<line_kernel_entry> all_decoders()
{
    return all_kernels(decode_codec.kernels);
}

// Text in which code 0 and line feeds appear with the given chance in 256,
// so that lines with none, some and only such characters all occur.
inline std::string text_with_specials(std::size_t length, int chance, unsigned seed)
{
    std::string text = random_bytes(length, seed);
    std::mt19937 generator(seed + 1);
    for (char &c : text) {
        unsigned roll = generator();
        if (static_cast<int>(roll % 256) < chance)
            c = (roll >> 8) & 1 ? '\n' : '\0';
    }
    return text;
}

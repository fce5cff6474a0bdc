// The same random bytes on every run, so that each benchmark's input is
// the same from sitting to sitting.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

inline std::vector<unsigned char> random_block(std::size_t size)
{
    std::mt19937 generator(1);
    std::vector<unsigned char> block(size);
    for (unsigned char &byte : block)
        byte = static_cast<unsigned char>(generator());
    return block;
}

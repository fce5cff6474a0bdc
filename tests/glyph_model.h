// A model of glyph text written without the converters' code: the data as
// one string of bits, read six at a time.  Tests compare the programs with it.
#pragma once

#include <random>
#include <string>

inline int model_bit(const std::string &data, std::size_t bit)
{
    return (static_cast<unsigned char>(data[bit / 8]) >> (7 - bit % 8)) & 1;
}

inline std::string model_encode(std::string data)
{
    while (data.size() % 3 != 0)
        data += '\0';
    std::string text;
    for (std::size_t bit = 0; bit < data.size() * 8; bit += 6) {
        int value = 0;
        for (int k = 0; k < 6; ++k)
            value = value << 1 | model_bit(data, bit + k);
        text += static_cast<char>('?' + value);
    }
    return text;
}

inline std::string model_decode(std::string text)
{
    while (text.size() % 4 != 0)
        text += '?';
    std::string bits;
    for (unsigned char c : text)
        for (int k = 5; k >= 0; --k)
            bits += static_cast<char>('0' + ((((c - 63) & 255) >> k) & 1));
    std::string data;
    for (std::size_t bit = 0; bit < bits.size(); bit += 8)
        data += static_cast<char>(std::stoi(bits.substr(bit, 8), nullptr, 2));
    return data;
}

// The console shows the characters of each group as they stand (code 0 shows
// nothing, a line feed shows as CR LF) and ends a line after 16 groups.
inline std::string model_echo(std::string text)
{
    while (text.size() % 4 != 0)
        text += '?';
    std::string echo;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n')
            echo += '\r';
        if (text[i] != '\0')
            echo += text[i];
        if ((i + 1) % 64 == 0)
            echo += "\r\n";
    }
    return echo;
}

// The console when it is also the decoder's output: each group's three
// bytes go out first, written as they stand but for a line feed, which
// becomes CR LF, then the group's echo; a line ends after 16 groups.
inline std::string model_console_output(std::string text)
{
    while (text.size() % 4 != 0)
        text += '?';
    std::string console;
    for (std::size_t at = 0; at < text.size(); at += 4) {
        for (char byte : model_decode(text.substr(at, 4)))
            console += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
        console += model_echo(text.substr(at, 4));
        if ((at / 4 + 1) % 16 == 0)
            console += "\r\n";
    }
    return console;
}

inline std::string random_bytes(std::size_t length, unsigned seed)
{
    std::mt19937 generator(seed);
    std::string bytes(length, '\0');
    for (char &byte : bytes)
        byte = static_cast<char>(generator());
    return bytes;
}

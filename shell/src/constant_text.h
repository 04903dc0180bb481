// Text put together from words and numbers while the program is compiled,
// so that a sentence naming a constant reads it from where it is written.
#pragma once

#include <array>
#include <cstddef>

template <std::size_t SIZE>
struct ConstantText {
    std::array<char, SIZE> chars{};
    std::size_t length = 0;

    constexpr ConstantText& add(const char* words)
    {
        for (; *words != '\0'; ++words) {
            chars.at(length++) = *words;
        }
        return *this;
    }

    constexpr ConstantText& add(int number)
    {
        std::array<char, 12> digits{};
        std::size_t count = 0;
        const bool negative = number < 0;
        long long rest = negative ? -static_cast<long long>(number) : number;
        do {
            digits.at(count++) = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (negative) {
            chars.at(length++) = '-';
        }
        while (count > 0) {
            chars.at(length++) = digits.at(--count);
        }
        return *this;
    }

    [[nodiscard]] constexpr const char* text() const { return chars.data(); }
};

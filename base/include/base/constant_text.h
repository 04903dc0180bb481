// Text put together from words and numbers while the program is compiled,
// so that a sentence naming a constant reads it from where it is written.
#pragma once

#include <array>
#include <cstddef>

template <std::size_t SIZE>
struct ConstantText {
    // One more than SIZE, never written: the text always ends in a NUL.
    std::array<char, SIZE + 1> chars{};
    std::size_t length = 0;

    constexpr ConstantText& add(const char* words)
    {
        for (; *words != '\0'; ++words) {
            put(*words);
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
            put('-');
        }
        while (count > 0) {
            put(digits.at(--count));
        }
        return *this;
    }

    // A whole number kept in a floating type, as a limit of 10000.0 mm is;
    // these texts state no fraction.
    constexpr ConstantText& addWhole(double number)
    {
        const auto whole = static_cast<int>(number);
        if (whole != number) {
            refuse();
        }
        return add(whole);
    }

    // A number of at most three decimals, as a tolerance of 0.001 mm or a
    // step of 0.05 along a curve is: the shortest that states it, "0.05",
    // "0.5", "10". Stops the compilation of one with more, or below 0.
    constexpr ConstantText& addDecimal(double number)
    {
        constexpr long long THOUSANDTHS = 1000;
        const double scaled = number * THOUSANDTHS;
        const auto rounded = static_cast<long long>(scaled + (scaled < 0.0 ? -0.5 : 0.5));
        const double off = scaled - static_cast<double>(rounded);
        if (number < 0.0 || off > 1e-6 || off < -1e-6) {
            refuse();
        }
        add(static_cast<int>(rounded / THOUSANDTHS));
        long long fraction = rounded % THOUSANDTHS;
        if (fraction == 0) {
            return *this;
        }
        put('.');
        constexpr std::array<long long, 3> PLACES = {100, 10, 1};
        for (const long long place : PLACES) {
            if (fraction != 0) {
                put(static_cast<char>('0' + fraction / place));
                fraction %= place;
            }
        }
        return *this;
    }

    [[nodiscard]] constexpr const char* text() const { return chars.data(); }

    // Stops the compilation of a text that cannot be written as asked: at()
    // past the end throws, which no constant expression may.
    // cppcheck-suppress containerOutOfBounds ; the deliberate stop
    constexpr void refuse() const { static_cast<void>(chars.at(chars.size())); }

    constexpr void put(char c)
    {
        if (length == SIZE) {
            refuse();
        }
        chars.at(length++) = c;
    }
};

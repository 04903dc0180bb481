// The names a file takes when the user names none: a stem, a number counted
// from 001, an ending ("vase-001.png"). The saving and the words that tell
// the user of it both read the one record.
#pragma once

#include "base/constant_text.h"

struct NumberedName {
    const char* stem;
    const char* ending;
};

// 001 to 999, then 1000 to the last.
inline constexpr int NUMBERED_NAME_LAST = 9999;

// "vase-001.png"; numbers below 10 000.
template <std::size_t SIZE>
constexpr void addNumberedName(ConstantText<SIZE>& words, NumberedName name, int number)
{
    words.add(name.stem);
    for (int width = 100; width > 1; width /= 10) {
        if (number < width) {
            words.put('0');
        }
    }
    words.add(number).add(name.ending);
}

// "vase-001.png, vase-002.png and so on, the first name not taken"
constexpr ConstantText<112> numberedNameWords(NumberedName name)
{
    ConstantText<112> words;
    addNumberedName(words, name, 1);
    words.add(", ");
    addNumberedName(words, name, 2);
    words.add(" and so on, the first name not taken");
    return words;
}

// "vase-NNN.png"
constexpr ConstantText<48> numberedNameShort(NumberedName name)
{
    ConstantText<48> words;
    words.add(name.stem).add("NNN").add(name.ending);
    return words;
}

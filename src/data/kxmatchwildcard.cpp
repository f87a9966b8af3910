/*
 * Compares from left to right with one point to go back to: on a mismatch the latest star takes in
 * one more text byte and the pattern starts again behind it.
 */
#include "data/kxmatchwildcard.h"

bool KxMatchWildCard(const char* text, const char* pattern, bool exact, const uint8_t* folding)
{
    auto fold = [&](char c) { return (exact || !folding) ? uint8_t(c) : folding[uint8_t(c)]; };
    const char* star = nullptr;  // the pattern just after the last star
    const char* resume = nullptr;
    while (*text) {
        if (*pattern == '*') {
            while (*pattern == '*') ++pattern;
            if (!*pattern) return true;
            star = pattern;
            resume = text;
        } else if (*pattern && (*pattern == 29 || uint8_t(*pattern) == fold(*text))) {
            ++pattern;
            ++text;
        } else if (star) {
            pattern = star;
            text = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') ++pattern;
    // Stars left over stand for an empty run, so "ab" fits "ab*".
    return *pattern == 0;
}

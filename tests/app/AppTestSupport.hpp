/*
 * Redirects SFML's error stream into a string buffer for as long as a CapturedSfErr lives, so a
 * test can read or count what SFML reported; the destructor puts the previous buffer back.
 */
#pragma once

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <sstream>
#include <streambuf>
#include <string>

namespace testing_support {

// Collects what is written to SFML's error stream while it lives.
class CapturedSfErr {
public:
    CapturedSfErr() : previous_(sf::err().rdbuf(text_.rdbuf())) {}
    CapturedSfErr(const CapturedSfErr&) = delete;
    CapturedSfErr& operator=(const CapturedSfErr&) = delete;
    ~CapturedSfErr() { sf::err().rdbuf(previous_); }

    std::string text() const { return text_.str(); }
    long lines() const
    {
        const std::string all = text_.str();
        // Counts newline characters, so a last message without a trailing newline is not counted
        // as a line.
        return std::count(all.begin(), all.end(), '\n');
    }

private:
    std::ostringstream text_;
    // Declared after text_, so text_ already exists when the constructor hands its buffer to
    // sf::err().
    std::streambuf* previous_;
};

} // namespace testing_support

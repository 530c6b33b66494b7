#pragma once

#include <SFML/System/Err.hpp>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>

namespace testing_support {

// Sets or removes an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv()
    {
        if (old_) {
            ::setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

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
        return std::count(all.begin(), all.end(), '\n');
    }

private:
    std::ostringstream text_;
    std::streambuf* previous_;
};

} // namespace testing_support

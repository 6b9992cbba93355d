#pragma once
// A heap text made with printf rules, at most 1023 characters (longer output is cut).

#include <string>

class FormattedText {
public:
    static constexpr int MAX_LENGTH = 1023;

    explicit FormattedText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    ~FormattedText();
    FormattedText(const FormattedText&) = delete;
    FormattedText& operator=(const FormattedText&) = delete;

    const char* Text() const { return text_ ? text_ : ""; }
    operator const char*() const { return Text(); }
    std::string ToString() const { return Text(); }

private:
    char* text_ = nullptr;
};

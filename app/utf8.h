// UTF-8 text from the core (texts, captions, messages) as Qt's strings.
#pragma once

#include <QString>
#include <string_view>

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

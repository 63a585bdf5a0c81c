// The body of the failure dialog, built from the failure's message.
#pragma once

#include <string>
#include <string_view>

std::string FailureText(std::string_view message);

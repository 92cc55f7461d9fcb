// The help of pradolin-calc in the layout it has always had: a usage line, the description, and
// each option with its value name, the descriptions wrapped at 79 columns beside the names.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

class THelpFormatter final : public CLI::FormatterBase {
public:
    /// The help of `app`, whose options are listed in the order they were added; `name` is the
    /// program as it was started.
    std::string make_help(const CLI::App *app, std::string name,
                          CLI::AppFormatMode mode) const override;
};

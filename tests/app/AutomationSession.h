// Runs the headless client on a script of automation commands and collects its answers.
#pragma once

#include "engine/util/Json.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

struct SessionResult {
    std::vector<engine::OrderedJson> answers;
    int status = -1;
};

inline SessionResult RunSession(const std::vector<std::string>& lines, const std::string& extraArgs = "") {
    const auto script = std::filesystem::temp_directory_path() / ("popgrove-script-" + std::to_string(::getpid()));
    {
        std::ofstream out(script);
        for (const auto& line : lines) out << line << '\n';
    }
    const std::string command = std::string(POPGROVE_CLIENT) + " --headless --automation --seed 1 --log-level warn " +
                                extraArgs + " < " + script.string() + " 2>/dev/null";
    SessionResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line.push_back(static_cast<char>(c));
            continue;
        }
        result.answers.push_back(engine::OrderedJson::parse(line, nullptr, false));
        line.clear();
    }
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove(script);
    return result;
}

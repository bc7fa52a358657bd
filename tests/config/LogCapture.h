// Captures spdlog lines for the duration of a test (replaces the default logger, restores it).
#pragma once

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

namespace testing_config {

class LogCapture {
public:
    // `previous` must be taken before the new default is set, or the destructor would restore the
    // capture itself. The ring holds 256 lines; beyond that the oldest are lost.
    LogCapture() : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)), previous(spdlog::default_logger()) {
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_pattern("%l|%v");
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(previous); }

    // Lines as "level|message".
    std::vector<std::string> Lines() const {
        // The sink returns lines with their line ending, which is cut off so that tests can
        // compare plain text.
        auto lines = sink->last_formatted();
        for (auto& l : lines)
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        return lines;
    }
    // Compares the whole line, level included; a part of a message does not match.
    bool Has(const std::string& line) const {
        for (const auto& l : Lines())
            if (l == line) return true;
        return false;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    std::shared_ptr<spdlog::logger> previous;
};

} // namespace testing_config

// Runs the headless client on a script of automation commands and collects its answers.
#pragma once

#include "engine/util/Json.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

struct SessionResult {
    std::vector<engine::OrderedJson> answers;
    int status = -1;
};

// `logFile`: where the client's log (standard error) goes; empty, it is dropped.
inline SessionResult RunSession(const std::vector<std::string>& lines, const std::string& extraArgs = "",
                                const std::string& logFile = "") {
    const auto script = std::filesystem::temp_directory_path() / ("popgrove-script-" + std::to_string(::getpid()));
    {
        std::ofstream out(script);
        for (const auto& line : lines) out << line << '\n';
    }
    const std::string command = std::string(POPGROVE_CLIENT) + " --headless --automation --seed 1 --log-level warn " +
                                extraArgs + " < " + script.string() + " 2>" + (logFile.empty() ? "/dev/null" : logFile);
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

// The title screen as a player passes it, for sessions that test what comes after the login: agree
// to the terms and skip the real-name check on a first start, tap the login button unless a
// remembered identity logs in by itself, and wait for the play scene. Lines that do not apply to a
// later start (no consent screen, no button) answer errors, which RunOnlineSession drops.
inline const std::vector<std::string>& TitleScreenLines() {
    static const std::vector<std::string> lines = {
        R"({"cmd":"advance","seconds":0.1})",
        R"({"cmd":"click","view":"PrivateView","field":"btn_ok"})",
        R"({"cmd":"click","view":"IDView","field":"btn_skip"})",
        R"({"cmd":"click","view":"ChenMiView","field":"btn_ok"})",
        R"({"cmd":"advance","seconds":0.6})",
        R"({"cmd":"login.tap"})",
        R"({"cmd":"login.until","states":["gone"],"seconds":30})",
    };
    return lines;
}

// A data folder of the test's own, removed with the object (for sessions that restart the client).
class TempDataDir {
public:
    TempDataDir() {
        char pattern[] = "/tmp/popgrove-data-XXXXXX";
        if (::mkdtemp(pattern)) path = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    std::string path;
};

// RunSession `--online` behind the title screen: the answers are those of `lines` only.
inline SessionResult RunOnlineSession(const std::vector<std::string>& lines, const std::string& extraArgs = "",
                                      const std::string& logFile = "") {
    std::vector<std::string> all = TitleScreenLines();
    all.insert(all.end(), lines.begin(), lines.end());
    SessionResult r = RunSession(all, "--online " + extraArgs, logFile);
    const std::size_t skip = std::min(r.answers.size(), TitleScreenLines().size());
    r.answers.erase(r.answers.begin(), r.answers.begin() + static_cast<std::ptrdiff_t>(skip));
    return r;
}

// The client as a conversation: each command is answered before the next is chosen, so a test can
// react to what the game shows (play a board, follow a tutorial). The process ends with the object.
class AutomationClient {
public:
    // `args` follow the client's path on its command line.
    explicit AutomationClient(const std::string& args) {
        std::signal(SIGPIPE, SIG_IGN);  // a client that died answers nothing rather than ending the test
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        const std::string command = "exec " + std::string(POPGROVE_CLIENT) + " --automation " + args;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, STDERR_FILENO);
            ::close(in[1]);
            ::close(out[0]);
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~AutomationClient() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // The answer to one command; a discarded value when the client has gone.
    engine::OrderedJson Send(const std::string& line) {
        if (!to_ || !from_) return engine::OrderedJson::value_t::discarded;
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
        std::string answer;
        for (int c; (c = std::fgetc(from_)) != EOF && c != '\n';) answer.push_back(static_cast<char>(c));
        return engine::OrderedJson::parse(answer, nullptr, false);
    }
    engine::OrderedJson Send(const char* line) { return Send(std::string(line)); }
    engine::OrderedJson Send(const engine::OrderedJson& cmd) { return Send(cmd.dump()); }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

#ifdef POPGROVE_DEV_CONFIG
// The development server settings (keys the development client carries) with `extra` members on
// top, written to a temporary file named after `name` for a ServerProcess.
inline std::string WriteDevConfig(const std::string& name, const std::string& extra) {
    std::ifstream in(POPGROVE_DEV_CONFIG);
    std::string text, line;
    while (std::getline(in, line))
        if (line.rfind("//", 0) != 0) text += line + "\n";
    engine::OrderedJson cfg = engine::OrderedJson::parse(text);
    cfg.erase("listen");
    cfg.erase("dataDir");
    cfg.update(engine::OrderedJson::parse(extra));
    const auto path = std::filesystem::temp_directory_path() / ("popgrove-" + std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << cfg.dump();
    return path.string();
}
#endif

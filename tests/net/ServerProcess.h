// The real game server as a child process for integration tests: `popgrove-server serve --dev` (or
// with a given settings file) on 127.0.0.1 with a port the server picks (read back from its log) and
// a fresh data folder, stopped with SIGTERM and removed with the fixture.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class ServerProcess {
public:
    // `serve --dev`, or `serve --config configFile` when one is given.
    explicit ServerProcess(const std::string& configFile = "") {
        char pattern[] = "/tmp/popgrove-net-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        log_ = dir_ / "server.log";
        std::string bin = POPGROVE_SERVER_BINARY, data = (dir_ / "data").string();
        std::vector<std::string> args = {bin, "serve", "--listen", "127.0.0.1:0", "--data", data};
        if (configFile.empty()) args.insert(args.begin() + 2, "--dev");
        else args.insert(args.begin() + 2, {"--config", configFile});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        int rc = posix_spawn(&pid_, bin.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) throw std::runtime_error("cannot start " + bin);
        // The server logs the port it bound ("listening on 127.0.0.1:PORT").
        std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
        for (int i = 0; i < 1000 && port_ == 0; ++i) {
            std::ifstream in(log_);
            std::stringstream text;
            text << in.rdbuf();
            std::smatch m;
            std::string s = text.str();
            if (std::regex_search(s, m, listening)) port_ = std::stoi(m[1]);
            else std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    int port() const { return port_; }
    std::string Log() const {
        std::ifstream in(log_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path dir_, log_;
    pid_t pid_ = -1;
    int port_ = 0;
};


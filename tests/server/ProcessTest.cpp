// The server binary as a process: SIGKILL in the middle of a load run loses no acknowledged credit,
// SIGTERM stops it cleanly, and two processes on one PostgreSQL database never overdraw together.
#include "server/Harness.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

using namespace popgrove::test;

// POSIX leaves this declaration to the program; it hands our own environment on to the spawned
// server.
extern char** environ;

namespace {

// A popgrove-server process with its own settings file; killed with SIGKILL if still running.
class ServerProcess {
public:
    // Writes the settings file, spawns the server with it and waits for it to answer. Nothing is
    // thrown on failure, so a test must check healthy first. The tag names the settings and log
    // files, so servers sharing a folder need different tags.
    ServerProcess(const std::string& dir, const std::string& db, const std::string& tag,
                  const ojson& extra = ojson::object(), uint16_t onPort = 0) {
        port = onPort ? onPort : freePort();
        ojson cfg{{"listen", "127.0.0.1:" + std::to_string(port)},
                  {"threads", 4},
                  {"metricsListen", "127.0.0.1:0"},
                  {"dataDir", dir},
                  {"db", db},
                  {"aesKey", kKey},
                  {"identityVerifier", "dev"},
                  {"devIdentityKey", kIdentityKey},
                  {"levelDir", sourceDir() + "/tests/server/fixtures/levels"}};
        // Replaces whole top-level members without merging: an extra "credits" object is the
        // complete "credits" member of the file.
        for (auto it = extra.begin(); it != extra.end(); ++it) cfg[it.key()] = it.value();
        file = dir + "/" + tag + ".json";
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the server reads it.
        std::ofstream(file) << cfg.dump(2);
        log = dir + "/" + tag + ".log";
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // Descriptor 1 must be opened before the next action copies it to 2; that way both output
        // streams land in the same log.
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        std::string bin = serverBinary();
        std::vector<std::string> args{bin, "serve", "--config", file};
        std::vector<char*> argv;
        // These pointers lead into the strings of args, which therefore must stay alive and
        // unchanged until posix_spawn returns.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&fa);
        // Turns on an answer from the port, whichever process gives it, so with onPort set to a
        // busy port it says nothing about this process.
        healthy = pid > 0 && waitHealthy(port, 15000);
    }
    std::string logText() const {
        std::ifstream in(log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    ~ServerProcess() {
        // The guard matters, because kill with a pid of -1 signals every process the user may
        // signal.
        if (pid > 0) signal(SIGKILL);
    }
    // Sends the signal, then blocks until the process has ended and been reaped, so use it with
    // signals that end the server and only while pid is positive. Returns the raw wait status, to
    // be read with WIFEXITED and its kin.
    int signal(int sig) {
        ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Marks the process as reaped, so the destructor does not signal a number the system may
        // have given to another process.
        pid = -1;
        return status;
    }

    uint16_t port = 0;
    pid_t pid = -1;
    bool healthy = false;
    std::string file, log;
};

// Runs the server binary with `args`; returns its exit status and its standard output.
std::pair<int, std::string> runServerCommand(const std::vector<std::string>& args) {
    std::string cmd = serverBinary();
    // Each argument is wrapped in single quotes for the shell, so it must not contain one itself.
    for (const auto& a : args) cmd += " '" + a + "'";
    FILE* f = ::popen((cmd + " 2>/dev/null").c_str(), "r");
    std::string out;
    char buf[4096];
    // Reads to the end before pclose, since a command with more output than the pipe holds would
    // otherwise stay blocked on writing.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    int status = ::pclose(f);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Used both as the point to kill at and as the check afterwards, so a run that merely hit the
// deadline fails instead of passing on too few credits.
constexpr std::size_t kAckedBeforeKill = 40;


// Runs a query and returns the first column of its first row, or -1 when there is no row or the
// query fails. Opened read-only, so checking cannot create or alter the database.
int64_t sqliteScalar(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    // The statement goes first, because sqlite3_close refuses while one is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

TEST(Process, SigkillDuringLoadKeepsEveryAcknowledgedCredit) {
    std::string dir = makeTempDir("kill");
    std::string db = dir + "/popgrove.sqlite3";
    // Limits far above what the load can reach, so that credits are not refused for lack of quota.
    ojson extra{{"credits", {{"videoRedpackDayLimit", 100000}, {"videoRedpackAhead", 100000}}}};
    std::set<std::string> acked;
    std::string uid;
    {
        ServerProcess srv(dir, "sqlite:" + db, "first", extra);
        ASSERT_TRUE(srv.healthy) << "server did not start, see " << dir;
        TestPlayer pl(srv.port, "wx-kill");
        ASSERT_TRUE(pl.login().is_object());
        uid = pl.uid;
        std::mutex mu;
        std::atomic<bool> run{true};
        std::vector<std::thread> load;
        for (int t = 0; t < 8; ++t)
            load.emplace_back([&, t] {
                // Each thread has its own connection but shares the one player's uid and session,
                // so all credits go to one balance.
                TestPlayer me(srv.port, pl.wechatId);
                me.uid = pl.uid;
                me.token = pl.token;
                for (int i = 0; run; ++i) {
                    // Unique over all threads, such as kill-3-17 for the 18th credit of thread 3,
                    // since a repeated video would be refused.
                    std::string id = "kill-" + std::to_string(t) + "-" + std::to_string(i);
                    Reply r = me.addCoin(5, {{"snowflakeId", id}});
                    if (r.status == 0) break; // the server is gone
                    if (ok(r)) {
                        std::lock_guard lock(mu);
                        // Noted after the answer arrives. A credit stored just before the kill may
                        // lack its answer, so the ledger can hold more than this set but must not
                        // hold less.
                        acked.insert(id);
                    }
                }
            });
        // Killed mid-run, once enough credits were acknowledged that a lost one would show.
        auto enoughAcked = [&] {
            std::lock_guard lock(mu);
            return acked.size() >= kAckedBeforeKill;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!enoughAcked() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The kill comes while the threads are still sending; clearing run first would let the
        // load drain and the server die idle.
        srv.signal(SIGKILL);
        run = false;
        // Joined before acked is read without the lock, and before the locals the threads refer to
        // go out of scope.
        for (auto& t : load) t.join();
    }
    // Checked after the joins, because a failed ASSERT returns from the test and destroying a
    // joinable thread ends the program.
    ASSERT_GE(acked.size(), kAckedBeforeKill) << "too few credits acknowledged before the deadline";
    // Every acknowledged credit is in the ledger, and the ledger still sums to the balance.
    for (const auto& id : acked)
        ASSERT_EQ(sqliteScalar(db, "SELECT COUNT(*) FROM ledger WHERE what = 'video " + id + "'"), 1) << id;
    // The whole ledger can be compared with one player's coupons because this database has a
    // single player, whose credits here are all video packets.
    EXPECT_EQ(sqliteScalar(db, "SELECT COALESCE(SUM(amount),0) FROM ledger"),
              sqliteScalar(db, "SELECT redpack FROM players WHERE uid = '" + uid + "'"));

    // It restarts on the same data, refuses the acknowledged videos again, and stops cleanly on SIGTERM.
    ServerProcess again(dir, "sqlite:" + db, "second", extra);
    ASSERT_TRUE(again.healthy);
    TestPlayer pl(again.port, "wx-kill");
    ojson d = pl.login();
    // The same identity must find the same player, which shows that the player record survived the
    // kill as well.
    EXPECT_EQ(d["uid"], uid);
    EXPECT_FALSE(ok(pl.addCoin(5, {{"snowflakeId", *acked.begin()}})));
    int status = again.signal(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Reached only when no ASSERT failed, so a failed run leaves its logs and database to look at.
    std::filesystem::remove_all(dir);
}

TEST(Process, TwoProcessesOnOnePostgresNeverOverdraw) {
    auto& pg = PgCluster::instance();
    ASSERT_TRUE(pg.ok()) << pg.error();
    std::string dir = makeTempDir("pg2");
    std::string db = pg.createDatabase();
    // One tier with plenty of uses, so the balance is what limits the withdrawals: ten packets of
    // exactly 1000 make 10000, three uses take 9000, and the 1000 left cannot pay a fourth.
    ojson extra{{"redTiers", ojson::array({{{"id", 1}, {"price", 0.3}, {"times", 1000}, {"redpackLimit", 0}}})},
                {"credits", {{"videoRedpackMin", 1000}, {"videoRedpackMax", 1000}, {"videoRedpackAhead", 100}}}};
    ServerProcess a(dir, db, "a", extra), b(dir, db, "b", extra);
    ASSERT_TRUE(a.healthy && b.healthy) << "servers did not start, see " << dir;
    TestPlayer pl(a.port, "wx-two");
    ASSERT_TRUE(pl.login().is_object());
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(ok(pl.addCoin(5, {{"snowflakeId", "two-" + std::to_string(i)}})));
    // 10000 coupons: three withdrawals of 3000, raced through both processes.
    std::atomic<int> granted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 40; ++t)
        threads.emplace_back([&, t] {
            // Odd threads go to one process and even ones to the other, 20 each. The session was
            // opened at the first process, so the second has to accept it too.
            TestPlayer me(t % 2 ? a.port : b.port, pl.wechatId);
            me.uid = pl.uid;
            me.token = pl.token;
            if (ok(me.withdraw(1, 1))) ++granted;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(granted.load(), 3);
    // Read through the second process, though the credits went in through the first.
    TestPlayer check(b.port, "wx-two");
    ojson d = check.login();
    EXPECT_EQ(d["gameData"]["redPackageNum"], 1000);
    EXPECT_EQ(d["findNewWithDraw"].size(), 3u);
    a.signal(SIGTERM);
    b.signal(SIGTERM);
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

TEST(Process, ASecondServerOnABusyPortRefusesToStart) {
    std::string dir = makeTempDir("busy");
    ServerProcess first(dir, "sqlite:" + dir + "/a.sqlite3", "first");
    ASSERT_TRUE(first.healthy) << first.logText();
    // Without a reward secret it says how videos are counted.
    EXPECT_NE(first.logText().find("no rewardCallbackSecret"), std::string::npos);

    ServerProcess second(dir, "sqlite:" + dir + "/b.sqlite3", "second", ojson::object(), first.port);
    int status = 0;
    // Waits without sending a signal: the second server must end on its own. Its healthy flag is
    // no help here, as the first server answers on that port.
    ASSERT_EQ(::waitpid(second.pid, &status, 0), second.pid);
    // Already reaped, so the destructor must not signal this number.
    second.pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << second.logText();
    EXPECT_NE(second.logText().find("already in use"), std::string::npos) << second.logText();
    // It must give up before announcing itself, not start and then fail.
    EXPECT_EQ(second.logText().find("listening"), std::string::npos) << second.logText();
    // The first still serves every request (its own threads share the port).
    for (int i = 0; i < 20; ++i) {
        // A new connection each turn, so that every request has to be accepted afresh on the
        // contested port.
        HttpConn c(first.port);
        EXPECT_EQ(c.get("/healthz").status, 200);
    }
    // The raw wait status is 0 only for a normal exit with code 0, so this one comparison also
    // rules out death by signal.
    EXPECT_EQ(first.signal(SIGTERM), 0);
    std::filesystem::remove_all(dir);
}

TEST(Process, PlayerCommandShowsReadableValues) {
    std::string dir = makeTempDir("report");
    // Declared outside the block because the command runs after the server object is gone; the
    // settings file stays on disk and still names the database.
    std::string uid, file;
    {
        ServerProcess srv(dir, "sqlite:" + dir + "/p.sqlite3", "srv");
        ASSERT_TRUE(srv.healthy) << srv.logText();
        TestPlayer pl(srv.port, "wx-report");
        ASSERT_TRUE(pl.login().is_object());
        // This credit gives the 30 gold and the wheel slot below the 1000 coupons that the listing
        // must show.
        ASSERT_TRUE(ok(pl.addCoin(9)));
        ASSERT_TRUE(ok(pl.addCoin(3, {{"index", 1}})));
        uid = pl.uid;
        file = srv.file;
        // Stopped before the command is run, so the listing comes from what was stored, not from a
        // live server.
        srv.signal(SIGTERM);
    }
    // As the README writes it: the command name first, the settings after it or before it.
    for (const auto& args : {std::vector<std::string>{"player", uid, "--config", file},
                             std::vector<std::string>{"--config", file, "player", uid}}) {
        auto [status, out] = runServerCommand(args);
        EXPECT_EQ(status, 0) << out;
        EXPECT_NE(out.find("player " + uid), std::string::npos) << out;
        EXPECT_NE(out.find("level 2  gold 30  coupons 1000"), std::string::npos) << out;
        EXPECT_NE(out.find("level pass"), std::string::npos) << out;
        EXPECT_NE(out.find("—"), std::string::npos) << out; // what has not happened yet
        // None of these may appear in the listing as bare numbers. The last has a trailing space,
        // so it matches a lone -1 but not, say, -15.
        for (const char* raw : {"-2305843009213693952", "2147483647", "-2147483648", "9223372036854775807", "-1 "})
            EXPECT_EQ(out.find(raw), std::string::npos) << raw << " in\n" << out;
    }
    // An unknown player must give exit status 1, so scripts can tell it from an empty but valid
    // listing.
    EXPECT_EQ(runServerCommand({"player", "0000000000", "--config", file}).first, 1);
    std::filesystem::remove_all(dir);
}

} // namespace

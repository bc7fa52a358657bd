// The engine's HTTP client against a loopback server: bodies and headers on the wire, failures
// as (false, error), completions only through the main loop.
#include "net/NetFixture.h"

#include "engine/core/MainQueue.h"

using engine::HttpClient;

namespace {

// Checks the HTTP client end to end against a local server. Tests set up answers by path, send
// with a callback that writes into an outcome struct, pump the main loop until it has run, then
// compare the outcome and the requests the server recorded. The callback keeps a pointer to its
// outcome, so the outcome must live until the completion has run or been dropped. Counting runs,
// not just noting success, lets a test tell a missing completion from a repeated one.
struct HttpOutcome {
    int runs = 0;
    bool ok = false;
    std::string text;
    engine::HttpCompletion callback() {
        return [this](bool o, std::string t) {
            ++runs;
            ok = o;
            text = std::move(t);
        };
    }
};

} // namespace

class HttpClientTest : public NetTest {
protected:
    bool Wait(const HttpOutcome& o, double seconds = 5) {
        return PumpUntil([&] { return o.runs > 0; }, seconds);
    }
};

TEST_F(HttpClientTest, PostSendsRawBodyAndHeadersInOrder) {
    Answer("/echo", R"({"fine":true})");
    HttpOutcome o;
    HttpClient::Post(server.Url() + "/echo", "raw bytes \x01\x02", {{"Content-Type", "application/json"}, {"X-One", "1"}},
                     5, o.callback());
    ASSERT_TRUE(Wait(o));
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.text, R"({"fine":true})");
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].body, "raw bytes \x01\x02");
    EXPECT_EQ(reqs[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(reqs[0].Header("X-One"), "1");
    // An Expect: 100-continue header would make the client wait for an interim answer before it
    // sends the body.
    EXPECT_FALSE(reqs[0].HasHeader("Expect"));
}

TEST_F(HttpClientTest, EmptyPostHasNoBodyButKeepsItsHeaders) {
    Answer("/empty", "{}");
    HttpOutcome o;
    HttpClient::Post(server.Url() + "/empty", "", {{"Content-Type", "application/json"}}, 5, o.callback());
    ASSERT_TRUE(Wait(o));
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].body, "");
    // A POST without a body still states its length, so the server knows that nothing follows the
    // headers.
    EXPECT_EQ(reqs[0].Header("Content-Length"), "0");
    EXPECT_EQ(reqs[0].Header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, FailuresCompleteWithTheErrorText) {
    Answer("/broken", "oops", 500);
    LoopbackServer::Reply hang;
    hang.hang = true;
    server.Route("/hang", hang);

    HttpOutcome status, timeout, refused, badScheme;
    HttpClient::Get(server.Url() + "/broken", 5, status.callback());
    // The 1 s limit ends this request well inside the 8 s of pumping below.
    HttpClient::Get(server.Url() + "/hang", 1, timeout.callback());
    HttpClient::Get("http://127.0.0.1:1/nothing", 5, refused.callback());
    HttpClient::Get("file:///etc/passwd", 5, badScheme.callback());
    ASSERT_TRUE(PumpUntil([&] { return status.runs && timeout.runs && refused.runs && badScheme.runs; }, 8));
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.text, "HTTP 500");
    EXPECT_FALSE(timeout.ok);
    EXPECT_NE(timeout.text.find("timed out"), std::string::npos) << timeout.text;
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.text.empty());
    EXPECT_FALSE(badScheme.ok);
    // A passwd file has a "root:" entry, so finding it here would mean the client had read the
    // local file.
    EXPECT_EQ(badScheme.text.find("root:"), std::string::npos);
    // The pump waited for each count to be nonzero, so a sum of 4 means that each completion ran
    // exactly once.
    EXPECT_EQ(status.runs + timeout.runs + refused.runs + badScheme.runs, 4);
}

TEST_F(HttpClientTest, CompletionRunsOnlyWhenTheMainLoopDrains) {
    Answer("/t", "body");
    HttpOutcome o;
    HttpClient::Get(server.Url() + "/t", 5, o.callback());
    // Wait for the worker to post without stepping any frame.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls the queue without draining it, so the completion stays queued and can be seen not to
    // have run.
    while (engine::MainQueue::Pending() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(engine::MainQueue::Pending(), 1u);
    EXPECT_EQ(o.runs, 0);
    // A transfer stops counting as in flight once its completion is queued, even though the
    // callback has yet to run.
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    engine::MainQueue::Drain();
    EXPECT_EQ(o.runs, 1);
    EXPECT_EQ(o.text, "body");
}

TEST_F(HttpClientTest, ImageDownloadAcceptsOnlyImageBytes) {
    LoopbackServer::Reply png;
    // The eight bytes of the PNG signature plus 12 bytes of plain text: the download is accepted
    // although the rest is no image data.
    png.body = std::string("\x89PNG\r\n\x1a\n", 8) + "rest-of-file";
    png.contentType = "image/png";
    server.Route("/a.png", png);
    Answer("/not.png", "<html>sorry</html>");
    HttpOutcome good, bad;
    HttpClient::DownloadImage(server.Url() + "/a.png", 10, good.callback());
    HttpClient::DownloadImage(server.Url() + "/not.png", 10, bad.callback());
    ASSERT_TRUE(PumpUntil([&] { return good.runs && bad.runs; }));
    EXPECT_TRUE(good.ok);
    EXPECT_EQ(good.text, png.body);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.text, "not an image");
}

TEST_F(HttpClientTest, ShutdownDropsOpenTransfersAndANewSendStartsAgain) {
    LoopbackServer::Reply hang;
    hang.hang = true;
    server.Route("/hang", hang);
    Answer("/ok", "fine");
    HttpOutcome dropped, later;
    HttpClient::Get(server.Url() + "/hang", 30, dropped.callback());
    // Shutdown must meet an open transfer, so wait until the server has received the request.
    ASSERT_TRUE(PumpUntil([&] { return server.Count() == 1; }));
    HttpClient::Shutdown();
    EXPECT_EQ(HttpClient::InFlight(), 0u);
    HttpClient::Get(server.Url() + "/ok", 5, later.callback());
    ASSERT_TRUE(Wait(later));
    EXPECT_TRUE(later.ok);
    // Pumping for the later request also gave the dropped callback a chance to run.
    EXPECT_EQ(dropped.runs, 0);
}

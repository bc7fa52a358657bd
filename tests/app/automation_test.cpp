/*
 * Drives the client through scripted command lines and checks the answers by position, so the
 * order of the lines is part of each test. One session mixes valid commands with malformed ones
 * and shows that a refused line gets an error answer while the session, its clock and its settings
 * carry on. A second test runs separate sessions on one data folder to show what outlives a
 * process.
 */
#include "AutomationSession.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace automation_test {

using engine::OrderedJson;

TEST(AutomationTest, CommandsAnswerOneLineEachAndBadInputChangesNothing) {
    const auto r = RunSession({
        R"({"cmd":"advance","seconds":0.5})",
        R"(this is not json)",
        R"({"cmd":"no.such.command"})",
        R"([1,2,3])",
        R"({"cmd":"advance","seconds":-1})",
        R"({"cmd":"advance"})",
        R"({"cmd":"settings.set","key":"Music","int":0})",
        R"({"cmd":"settings.set","key":"Music","int":1,"string":"both"})",
        R"({"cmd":"settings.set","key":"Music","int":1.5})",
        R"({"cmd":"settings.get","key":"Music","int":1})",
        R"({"cmd":"settings.set","key":"UserData","string":"{\"uid\":\"7\"}"})",
        R"({"cmd":"settings.get","key":"UserData","string":""})",
        R"({"cmd":"settings.get","key":"Never"})",
        R"({"cmd":"views"})",
        R"({"cmd":"events"})",
        R"({"cmd":"advance","seconds":0.25})",
    });
    ASSERT_EQ(r.status, 0) << "end of input ends the process normally";
    // The checks below index by line number, so a missing answer has to stop the test here.
    ASSERT_EQ(r.answers.size(), 16u);
    for (std::size_t i : {1u, 2u, 3u, 4u, 5u, 7u, 8u}) {
        EXPECT_EQ(r.answers[i]["ok"], false) << i;
        EXPECT_TRUE(r.answers[i]["error"].is_string()) << i;
    }
    // One start-up frame, then 30 frames of 1/60 s.
    EXPECT_NEAR(r.answers[0]["time"].get<double>(), 31.0 / 60, 1e-4);
    EXPECT_EQ(r.answers[9], OrderedJson::parse(R"({"ok":true,"int":0})")) << "the refused writes changed nothing";
    EXPECT_EQ(r.answers[11]["string"], "{\"uid\":\"7\"}");
    EXPECT_EQ(r.answers[12], OrderedJson::parse(R"({"ok":true,"exists":false,"int":0,"string":""})"));
    // Offline start-up: the failed login still enters the play scene on the current level.
    ASSERT_TRUE(r.answers[13]["views"].is_array());
    EXPECT_NE(std::find(r.answers[13]["views"].begin(), r.answers[13]["views"].end(), "LevelView"),
              r.answers[13]["views"].end());
    // Nothing happened since but the play scene's requests for screens of other folders.
    for (const auto& e : r.answers[14]["events"]) EXPECT_EQ(e["name"], "ViewRequested") << e.dump();
    EXPECT_NEAR(r.answers[15]["time"].get<double>(), 46.0 / 60, 1e-4);
}

TEST(AutomationTest, QuitEndsTheSessionAndTheDataFolderPersists) {
    // mkdtemp overwrites the X's in place, so this must be a writable array, copied only after the
    // call.
    char pattern[] = "/tmp/popgrove-data-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // The write of 2 after quit must not run: the next session would then read 2 instead of 1.
    auto first = RunSession({R"({"cmd":"settings.set","key":"HasPrivate","int":1})", R"({"cmd":"quit"})",
                             R"({"cmd":"settings.set","key":"HasPrivate","int":2})"},
                            "--data-dir " + dir);
    EXPECT_EQ(first.status, 0);
    ASSERT_EQ(first.answers.size(), 2u) << "nothing is read after quit";
    auto second = RunSession({R"({"cmd":"settings.get","key":"HasPrivate","int":0})"}, "--data-dir " + dir);
    ASSERT_EQ(second.answers.size(), 1u);
    EXPECT_EQ(second.answers[0]["int"], 1);
    std::filesystem::remove_all(dir);

    auto isolated = RunSession({R"({"cmd":"settings.get","key":"HasPrivate","int":0})"});
    ASSERT_EQ(isolated.answers.size(), 1u);
    EXPECT_EQ(isolated.answers[0]["int"], 0) << "without --data-dir a headless run starts from nothing";
}

} // namespace automation_test

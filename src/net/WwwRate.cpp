#include "net/WwwRate.h"

#include "engine/core/GameObject.h"
#include "engine/util/Json.h"
#include "net/WWWMgr.h"
#include "net/detail/AnswerFields.h"
#include "net/detail/HttpAwait.h"

#include <spdlog/spdlog.h>

#include <tuple>

namespace net {

void WwwRate::Rate(int score, const std::string& msg) {
    auto* object = engine::GameObject::Create("");
    engine::GameObject::DontDestroyOnLoad(object);
    object->AddComponent<WwwRate>()->Post(score, msg);
}

std::string WwwRate::CreateJson(int score, const std::string& msg) {
    const NetSettings& s = WWWMgr::Settings();
    engine::OrderedJson j;
    j["pkg"] = s.packageId;
    j["platform"] = "android";
    j["version"] = s.appVersion;
    j["score"] = score;
    j["msg"] = msg;
    // A message that is not valid UTF-8 is sent with replacement characters instead of failing.
    return detail::Dump(j);
}

void WwwRate::Post(int score, const std::string& msg) {
    spdlog::info("[WwwRate] score , msg , {} , {}", score, msg);
    std::string body = CreateJson(score, msg);
    spdlog::info("[WwwRate] bodyJosn:{}", body);
    StartCoroutine(IEPostRequest(WWWMgr::Settings().rateUrl + std::string(kPath), std::move(body)));
}

engine::Sequence WwwRate::IEPostRequest(std::string url, std::string body) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers.emplace_back("Content-Type", "application/json");
    request.timeoutSeconds = kTimeOutSeconds;
    auto wait = detail::AwaitHttp(std::move(request));
    std::tuple<bool, std::string> answer = co_await wait;
    const bool ok = std::get<0>(answer);
    const std::string& text = std::get<1>(answer);
    if (ok) spdlog::info("send rate OK : {}", text);
    else spdlog::warn("send rate error : {}", text);
    engine::GameObject::Destroy(gameObject());
}

engine::Sequence WwwRate::IGetRequest(std::string url) {
    engine::HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = kTimeOutSeconds;
    auto wait = detail::AwaitHttp(std::move(request));
    std::tuple<bool, std::string> answer = co_await wait;
    const bool ok = std::get<0>(answer);
    const std::string& text = std::get<1>(answer);
    if (ok) spdlog::info("send  OK : {}", text);
    else spdlog::warn("send  error : {}", text);
    engine::GameObject::Destroy(gameObject());
}

} // namespace net

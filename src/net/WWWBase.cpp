#include "net/WWWBase.h"

#include "engine/crypto/AES.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Reachability.h"
#include "net/WWWMgr.h"

#include <spdlog/spdlog.h>

#include <tuple>

namespace net {

std::string WWWBase::key() { return WWWMgr::Settings().aesKey; }

void WWWBase::SendData(const WWWRequestDataBase&) {}

void WWWBase::OnRequestComplete(bool result, const std::string& text) {
    if (!result) spdlog::warn("OnRequestComplete Fail : {}", text);
}

std::optional<std::string> WWWBase::Encrypt(const std::string& con) { return popgrove::AES::AesEncrypt(con, key()); }

bool WWWBase::CheckReachable() {
    if (engine::Reachability::IsReachable()) return true;
    completed_ = false;
    Complete(false, "NotReachable");
    return false;
}

std::shared_ptr<WWWBase> WWWBase::Self() {
    auto self = weak_from_this().lock();
    if (!self) {
        // A message that is not shared-owned cannot outlive its caller safely: refuse it.
        spdlog::error("[net] {}: sent without shared ownership; create messages with std::make_shared", Name());
        completed_ = false;
        Complete(false);
    }
    return self;
}

void WWWBase::StartGet(std::string url) {
    if (auto self = Self()) {
        completed_ = false;
        isRequesting = true;
        WWWMgr::Instance().StartCoroutine(IGetRequest(std::move(self), std::move(url)));
    }
}

void WWWBase::StartPost(std::string url, std::string body) {
    if (auto self = Self()) {
        completed_ = false;
        isRequesting = true;
        WWWMgr::Instance().StartCoroutine(IEPostRequest(std::move(self), std::move(url), std::move(body)));
    }
}

engine::Sequence WWWBase::IGetRequest(std::shared_ptr<WWWBase> self, std::string url) {
    co_await Run(std::move(self), false, std::move(url), {});
}

engine::Sequence WWWBase::IEPostRequest(std::shared_ptr<WWWBase> self, std::string url, std::string body) {
    co_await Run(std::move(self), true, std::move(url), std::move(body));
}

engine::Sequence WWWBase::Run(std::shared_ptr<WWWBase> self, bool post, std::string url, std::string body) {
    self->isRequesting = true;
    engine::HttpRequest request;
    request.method = post ? engine::HttpRequest::Method::Post : engine::HttpRequest::Method::Get;
    request.url = std::move(url);
    request.body = std::move(body);
    request.timeoutSeconds = self->GetTimeOut();
    if (post) request.headers.emplace_back("Content-Type", "application/json");
    if (const std::string& token = WWWMgr::SessionToken(); !token.empty())
        request.headers.emplace_back("X-Session", token);
    // A named awaiter and a shared request: g++ 12 mishandles temporaries inside co_await operands.
    auto shared = std::make_shared<engine::HttpRequest>(std::move(request));
    engine::WaitCompletion<bool, std::string> wait([shared](engine::WaitCompletion<bool, std::string>::Callback done) {
        engine::HttpClient::Send(*shared, std::move(done));
    });
    std::tuple<bool, std::string> answer = co_await wait;
    const bool ok = std::get<0>(answer);
    const std::string& text = std::get<1>(answer);
    self->Finish(ok, text);
    self->isRequesting = false;
}

void WWWBase::Finish(bool result, const std::string& text) {
    try {
        OnRequestComplete(result, text);
    } catch (const std::exception& e) {
        spdlog::error("[net] {}: answer handling failed: {}", Name(), e.what());
    }
    if (!completed_ && requestResult) {
        spdlog::error("[net] {}: answer handled without completion; reporting failure", Name());
        Complete(false);
    }
}

void WWWBase::Complete(bool ok, std::string text) {
    if (completed_) return;
    completed_ = true;
    if (!requestResult) return;
    // The caller may drop this message inside its completion: keep it alive until we return.
    auto keep = weak_from_this().lock();
    auto done = requestResult;
    done(ok, std::move(text));
}

bool WWWBase::HandOver(bool result, const std::string& text) {
    if (!answerHandler) return false;
    auto data = ReadAnswer(result, text);
    auto handler = answerHandler;
    handler(data.has_value(), data ? *data : engine::Json());
    Complete(data.has_value());
    return true;
}

std::optional<engine::Json> WWWBase::ReadAnswer(bool result, const std::string& text) const {
    if (!result) return std::nullopt;
    engine::Json answer = engine::Json::parse(text, nullptr, false);
    if (answer.is_discarded()) {
        spdlog::warn("[net] {}: answer is not JSON ({} bytes)", Name(), text.size());
        return std::nullopt;
    }
    if (!answer.is_object()) {
        spdlog::warn("[net] {}: answer is not a JSON object", Name());
        return std::nullopt;
    }
    auto success = answer.find("success");
    if (success == answer.end() || !success->is_boolean()) {
        spdlog::warn("[net] {}: answer has no boolean 'success'", Name());
        return std::nullopt;
    }
    if (!success->get<bool>()) {
        spdlog::info("[net] {}: server answered success=false", Name());
        return std::nullopt;
    }
    auto data = answer.find("data");
    return data == answer.end() ? engine::Json() : std::move(*data);
}

} // namespace net

#include "net/WWWBase.h"

#include "engine/crypto/AES.h"
#include "engine/http/Reachability.h"
#include "net/WWWMgr.h"
#include "net/detail/HttpAwait.h"

#include <spdlog/spdlog.h>

#include <tuple>

namespace net {

std::string WWWBase::key() { return WWWMgr::Settings().aesKey; }

void WWWBase::SendData(const WWWRequestDataBase&) {}

void WWWBase::OnRequestComplete(bool result, const std::string& text) {
    if (!result) spdlog::warn("OnRequestComplete Fail : {}", text);
    Complete(result, result ? text : std::string());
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
    auto wait = detail::AwaitHttp(std::move(request));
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

} // namespace net

#pragma once
// The one way a request sequence waits for an HTTP transfer: `co_await` of the returned awaiter
// gives (ok, text) on the main loop. Keep the awaiter in a named variable: g++ 12 mishandles
// temporaries inside co_await operands.

#include "engine/core/Sequence.h"
#include "engine/http/HttpClient.h"

#include <memory>
#include <string>

namespace net::detail {

using HttpWait = engine::WaitCompletion<bool, std::string>;

inline HttpWait AwaitHttp(engine::HttpRequest request) {
    auto shared = std::make_shared<engine::HttpRequest>(std::move(request));
    return HttpWait([shared](HttpWait::Callback done) { engine::HttpClient::Send(*shared, std::move(done)); });
}

} // namespace net::detail

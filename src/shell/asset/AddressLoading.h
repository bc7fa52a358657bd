// One asynchronous load of the asset manager, as a small state machine run as a step sequence on
// the manager: size query, dependency download when bytes are missing, then the load of one asset
// by key or of every asset of a label. It ends with exactly one call of its callback, unless the
// manager is destroyed first. Loads are kept for the life of the process (never released).
#pragma once

#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "shell/asset/AssetLoader.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class IAddressLoading {
public:
    enum class State { Start = 0, CheckSize = 1, CheckDependencies = 2, LoadAsset = 3, Success = 4, Fail = 5 };
    virtual ~IAddressLoading() = default;
    virtual std::string_view GetLoadingType() const = 0;
    bool IsAssignableFrom(std::string_view kind) const { return kind == GetLoadingType(); }

    State mState = State::Start;
    std::int64_t mTotalSize = 0;
    double mStartLoadingTime = 0;
    double mTotalLoadingTime = 0;
    static constexpr const char* logHander = "[AddressLoading] ";
    bool mIsCompleted = false;
    std::string key;
    bool isList = false;
    engine::SequenceHandle routine;
    // The loader the load runs on, kept alive while it runs.
    std::shared_ptr<AssetLoader> keepLoader;
};

template <class T>
class AddressLoading final : public IAddressLoading {
public:
    using Ref = std::shared_ptr<const T>;
    using List = std::vector<Ref>;
    using ListRef = std::shared_ptr<const List>;

    std::string_view GetLoadingType() const override { return AssetKind<T>::name; }

    engine::Sequence LoadOne(AssetLoader& loader, std::function<void(bool, Ref)> callBack) {
        co_await Dependencies(loader);
        if (!sized_) {
            Fail();
            callBack(false, nullptr);
            co_return;
        }
        auto [ok, asset] = co_await engine::WaitCompletion<bool, AnyAsset>(
            [&](auto done) { loader.Load(AssetKind<T>::type, key, std::move(done)); });
        Finish(ok && asset);
        callBack(mState == State::Success, std::static_pointer_cast<const T>(asset));
    }

    engine::Sequence LoadList(AssetLoader& loader, std::function<void(bool, ListRef, const NamedAssets&)> callBack) {
        co_await Dependencies(loader);
        if (!sized_) {
            Fail();
            callBack(false, nullptr, {});
            co_return;
        }
        auto [ok, assets] = co_await engine::WaitCompletion<bool, NamedAssets>(
            [&](auto done) { loader.LoadAll(AssetKind<T>::type, key, std::move(done)); });
        auto list = std::make_shared<List>();
        for (const auto& [name, asset] : assets) list->push_back(std::static_pointer_cast<const T>(asset));
        Finish(ok);
        callBack(mState == State::Success, ok ? ListRef(list) : nullptr, assets);
    }

private:
    // Size query and, when bytes are missing, the dependency download; false when the key cannot be
    // sized (unknown to the catalogue).
    engine::Sequence Dependencies(AssetLoader& loader) {
        mState = State::CheckSize;
        mStartLoadingTime = engine::Time::time;
        auto [ok, size] = co_await engine::WaitCompletion<bool, std::int64_t>(
            [&](auto done) { loader.GetDownloadSize(AssetKind<T>::type, key, std::move(done)); });
        sized_ = ok;
        mTotalSize = ok ? size : 0;
        if (ok && size > 0) {
            mState = State::CheckDependencies;
            const double started = engine::Time::time;
            co_await engine::WaitCompletion<bool>([&](auto done) { loader.DownloadDependencies(key, std::move(done)); });
            spdlog::info("{} useDownloadTime : {}", logHander, engine::Time::time - started);
        }
        mState = State::LoadAsset;
    }

    void Fail() {
        spdlog::warn("{}{} : no {} with this key or label in the asset catalogue", logHander, key, AssetKind<T>::name);
        mState = State::Fail;
        mIsCompleted = true;
    }
    void Finish(bool ok) {
        mTotalLoadingTime = engine::Time::time - mStartLoadingTime;
        spdlog::info("{} mTotalLoadingTime : {}", logHander, mTotalLoadingTime);
        mState = ok ? State::Success : State::Fail;
        mIsCompleted = true;
    }

    bool sized_ = false;
};

} // namespace shell

// Data models: one instance per class for the whole process, created on first request through the
// registry. Models read the player record through user(), the link the economy's record installs
// (UserRecord.h), which keeps this layer free of the economy's headers.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace config {
class LocalModelManager;
}
namespace protocol {
struct PlayerRecord;
}

namespace shell {

class DataModelManager;

class DataModelBase {
public:
    virtual ~DataModelBase() = default;
    // Called once, right after the registry created the model.
    virtual void Init() {}

    DataModelManager* mgr = nullptr;
    config::LocalModelManager& localModelMgr() const;
    // The player record (UserRecord.h).
    protocol::PlayerRecord& user() const;
};

class DataModelManager {
public:
    DataModelManager();
    ~DataModelManager();
    // The process's registry (the plain lazy singleton).
    static DataModelManager& Instance();

    // The model of class T, created, registered and initialised on first request.
    template <class T>
    T& GetDataModel() {
        const std::string key = typeid(T).name();
        auto it = dataMDic.find(key);
        if (it == dataMDic.end()) {
            auto model = std::make_unique<T>();
            T& ref = *model;
            ref.mgr = this;
            dataMDic.emplace(key, std::move(model));
            ref.Init();
            return ref;
        }
        return static_cast<T&>(*it->second);
    }

    config::LocalModelManager& localModelMgr() { return *localModelMgr_; }

    // Drops every model and the tables (tests only: models otherwise live for the process).
    void ResetForTests();

private:
    std::unique_ptr<config::LocalModelManager> localModelMgr_;
    std::map<std::string, std::unique_ptr<DataModelBase>> dataMDic;
};

} // namespace shell

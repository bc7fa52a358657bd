#include "net/LevelSource.h"

#include "net/Messages.h"
#include "net/WWWMgr.h"

#include <memory>

namespace net {

LevelServerSource MakeLevelServerSource() {
    return [](int start, int end, std::function<void(bool, std::string)> done) {
        RequestData_Level data;
        data.startVal = start;
        data.endVal = end;
        data.appVersion = WWWMgr::Settings().appVersion;
        auto request = std::make_shared<WWWLevelRequest>(std::move(done));
        request->SendData(data);
    };
}

} // namespace net

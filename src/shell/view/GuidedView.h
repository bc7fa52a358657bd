// GuidedView: a view that carries on the tutorial when another screen opens it during a step (the
// red-packet withdrawal view takes step 5 from the home screen's step 4). The opener asks the view
// it opened by name whether it is one.
#pragma once

namespace shell {

class GuidedView {
public:
    virtual ~GuidedView() = default;
    // Shows the view's own tutorial step.
    virtual void ShowGuid() = 0;
};

} // namespace shell

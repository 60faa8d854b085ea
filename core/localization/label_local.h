#pragma once
// A text label that translates itself by key and, with sortLabel, shrinks its font until the
// text fits the label's width.
#include <string>

#include "platform/engine/object.h"

namespace ko {
class Text;
}

class LabelLocal : public ko::Component {
public:
    std::string key;         // empty: the label's text is left as it is
    bool sortLabel = false;  // apply the fit-to-width rule
    ko::Text* label = nullptr;
    int defaultFrontSize = 0;
    float labelWidth = 0;

    void Start() override;
    void OnDestroy() override;

    void OnLocalize();
    bool IsGreaterThan() const;
    void OnClearLabel();
};

#pragma once
// One type size for a set of labels (the names on the home's mode tiles, their descriptions):
// the largest size, up to the design size, at which every one of them fits its rectangle in
// the current language. Single-line labels must fit the width, wrapped ones the height.
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace shell_content {

class SameLabelSize : public ko::Component {
public:
    std::vector<ko::Ref<ko::Text>> labels;
    int designSize = 40;
    int smallestSize = 16;

    void LateUpdate() override;
    // The size every label gets now.
    int Fit();

private:
    std::string fittedFor_;
};

}  // namespace shell_content

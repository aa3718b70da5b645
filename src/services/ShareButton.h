#pragma once
// The share button's press, handed to the scene's ShareController.
#include "platform/core/Component.h"
#include "platform/core/Schema.h"

namespace ct {

class ShareButton : public Component {
public:
    static void Describe(Schema<ShareButton>& s);
    void ShareDefaultMessage();
};

}  // namespace ct

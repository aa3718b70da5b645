#pragma once
// A panel for the moments the saved progress leaves nothing to play: the
// trade has no level left, there is no car to drive. It says what happened
// and offers the way on (drive on, or back to the menu), so the player is
// never left looking at a held car.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/lang/Phrase.h"

namespace ct {

class Text;

class NoticePanel : public Component {
public:
    static void Describe(Schema<NoticePanel>& s);

    Ref<Text> Title;
    Ref<Text> Message;
    Ref<GameObject> DriveOnButton;  // hidden when there is nothing to drive

    void Open(const Phrase& title, const Phrase& message, bool canDriveOn);
    void Close();
};

}  // namespace ct

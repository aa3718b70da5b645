/*
 * Fills in a notice's title, message and button, and shows or hides the panel by switching its own
 * GameObject.
 */
#include "gameplay/NoticePanel.h"

#include "platform/core/Activation.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace ct {

void NoticePanel::Describe(Schema<NoticePanel>& s) {
    s.field("Title", &NoticePanel::Title)
        .field("Message", &NoticePanel::Message)
        .field("DriveOnButton", &NoticePanel::DriveOnButton)
        .method("Close", &NoticePanel::Close);
}

void NoticePanel::Open(const Phrase& title, const Phrase& message, bool canDriveOn) {
    if (Text* t = Title.get()) t->Set(title);
    if (Text* m = Message.get()) m->Set(message);
    SetActive(DriveOnButton, canDriveOn);
    // Shown last, so the panel comes up with its texts and button already set for this notice.
    gameObject().SetActive(true);
}

void NoticePanel::Close() { gameObject().SetActive(false); }

}  // namespace ct

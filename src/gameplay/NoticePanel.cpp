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

void NoticePanel::Open(const std::string& title, const std::string& message, bool canDriveOn) {
    if (Text* t = Title.get()) t->text = title;
    if (Text* m = Message.get()) m->text = message;
    SetActive(DriveOnButton, canDriveOn);
    gameObject().SetActive(true);
}

void NoticePanel::Close() { gameObject().SetActive(false); }

}  // namespace ct

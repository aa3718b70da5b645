/*
 * Exposes the press to the schema by name and passes it on without checks.
 */
#include "services/ShareButton.h"

#include "services/ShareController.h"

namespace ct {

void ShareButton::Describe(Schema<ShareButton>& s) {
    s.method("ShareDefaultMessage", &ShareButton::ShareDefaultMessage);
}

void ShareButton::ShareDefaultMessage() { ShareController::ShareMessage(); }

}  // namespace ct

#include "core/db/SchemaUpgrade.h"

#include "core/db/TmodVESTRA.h"

namespace SchemaUpgrade {
void startUpPart(TmodVESTRA&) {}
void activationPart(TmodVESTRA&) {}
}  // namespace SchemaUpgrade

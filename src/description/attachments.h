// Things worked out once from a relocated block and kept beside it until the block
// is freed: each slot is made the first time it is asked for, by one thread, and
// read without a lock afterwards. The block's own bytes are never touched.
#pragma once

#include "description/packed_description.h"

namespace description {

class BlockAttachment {
  public:
    virtual ~BlockAttachment() = default;
};

enum class AttachmentSlot { kConstraintIndex, kFacts, kCount };

// The attachment in the slot, made by `make` on first use (a null result is kept and
// given again). Null for a null block.
const BlockAttachment* Attachment(const PackedDescription* d, AttachmentSlot slot,
                                  BlockAttachment* (*make)(const PackedDescription* d));

}  // namespace description

// The first-time tutorial. For now only its stored flag, which board set-up reads: while the
// tutorial is not done, the board is prepared for it.
#pragma once

#include "platform/Component.h"

namespace quartet {

class FTUE : public engine::Component {
public:
    // Stored under "FtueDone"; true only when the stored integer is 1.
    static bool FtueDone();
    static void SetFtueDone(bool value);
};

}  // namespace quartet

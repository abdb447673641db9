// Tuning values that a remote configuration may change while the app runs.
#pragma once

namespace quartet {

class RemoteValues {
public:
    // How many levels count as the first ones; 20 until told otherwise.
    static int& FirstLevelsCount();
};

}  // namespace quartet

// Browsers start the audio context suspended until the player touches the page or presses a key,
// and only some gestures count (a touch's end, not its start). The first gesture that counts
// resumes SDL's context; the listeners go once it runs.
#pragma once

namespace engine::web {

// Call once, at start-up; works whether the audio opens before or after.
void UnlockAudioOnFirstGesture();

}  // namespace engine::web

#pragma once
// The target watch's scripts, as named step tables: the opening, the live
// feed, the two closing clips, the hit and the shot into the crowd, the
// frequency scan, a figure's wander and the three blinkers.
class Script;

namespace action {

Script* makeOpeningScript();        // "targethscript", on the screen
Script* makeLiveFeedScript();       // "targetaudioscript", on the screen
Script* makeTargetClipScript();     // "harmscript": stopped at the target
Script* makeCrowdClipScript();      // "targetxtrascript": stopped elsewhere
Script* makeHitScript();            // "killhscript": Kill in the target clip
Script* makeMobScript();            // "mobscript": Kill into the crowd
Script* makeScanScript();           // "freqhscript", on the host
Script* makeBeatScript();           // "Beat", on a figure
Script* makeMarkerBlinkScript();    // "mescript"
Script* makeNahBlinkScript();       // "nahblinkscript"
Script* makeLiveLightScript();      // "livehscript"

// The live feed's script is playing the feed (past its two waits).
bool isLiveFeedScript(const Script* script);

}  // namespace action

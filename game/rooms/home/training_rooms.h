#pragma once
// The training room (Rm5000), its side view (Rm5200) and the lesson room
// (Rm5100): the news once Razer has come, then an idle timeout that moves the
// player into the video lessons around two image exercises.
#include <string>

class Room;
struct RoomTable;

// The file's words; they last the program and are reset at boot.
struct TrainingRooms {
    int timeoutRunning = 0;     // a timeout exists
    int timeoutCount = 0;       // timeouts started since the program began
    int newsPlaying = 0;        // the news movie is on
    int lessonFailedOnce = 0;   // a lesson ended without the expected answer this visit
};
extern TrainingRooms trainingRooms;
void trainingRoomsReset();

// What entering Rm5000 does, by flags 248 (no pointer placement, no
// timeout), 246, 241 (Razer has come) and 243 (news seen).
struct TrainingEntry {
    bool placePointer = false;   // at 16, 180
    bool armTimeout = false;
    bool news = false;           // else the controls come back with the ambience
};
TrainingEntry trainingEntry(bool f248, bool f246, bool f241, bool f243, int timeoutRunning);

// How long a timeout waits, by how many have started before it.
int timeoutSeconds(int timeoutCount);
// What the timeout does when its wait is over.
enum class TimeoutCheck { StartOver, End, Lessons };
TimeoutCheck timeoutCheck(int newsPlaying, int inputMode, bool closeUpOpen, int timeoutCount,
                          const std::string& roomName);

// The movie after an exercise: the first (licence plate) by 244, 409 and a
// failure earlier in the visit; the second (tanks) by 245 and 409.
const char* licenseLessonMovie(bool f244, bool f409, int lessonFailedOnce);
const char* tanksLessonMovie(bool f245, bool f409);

extern const RoomTable kRm5000Table;
extern const RoomTable kRm5100Table;
extern const RoomTable kRm5200Table;
Room* makeRm5000();
Room* makeRm5100();
Room* makeRm5200();

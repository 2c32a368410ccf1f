/*
 * Lists every area's demo function in a fixed order and runs them all on one builder, which is
 * then written as a single installed folder. All parts add to the same builder, so a later part's
 * entries follow an earlier part's in the map and archive. A resource added by two parts is stored
 * twice, since add never replaces an entry. The resource area's own part adds message 1 and the
 * marker file that turns on placeholders.
 */
#include "tools/mkdata/demo.h"

#include "tools/mkdata/alley_demo.h"
#include "tools/mkdata/browser_demo.h"
#include "tools/mkdata/cipher_demo.h"
#include "tools/mkdata/image_demo.h"
#include "tools/mkdata/contacts_demo.h"
#include "tools/mkdata/conversation_demo.h"
#include "tools/mkdata/embassy_office_demo.h"
#include "tools/mkdata/field_demo.h"
#include "tools/mkdata/finale_demo.h"
#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/heli_demo.h"
#include "tools/mkdata/hotel_demo.h"
#include "tools/mkdata/house_demo.h"
#include "tools/mkdata/interface_demo.h"
#include "tools/mkdata/kat_demo.h"
#include "tools/mkdata/match_demo.h"
#include "tools/mkdata/mail_page_demo.h"
#include "tools/mkdata/map_demo.h"
#include "tools/mkdata/photo_demo.h"
#include "tools/mkdata/movie_files.h"
#include "tools/mkdata/office_demo.h"
#include "tools/mkdata/opening_film.h"
#include "tools/mkdata/onyx_demo.h"
#include "tools/mkdata/page_demo.h"
#include "tools/mkdata/phone_demo.h"
#include "tools/mkdata/recordings_demo.h"
#include "tools/mkdata/pursuit_demo.h"
#include "tools/mkdata/report_demo.h"
#include "tools/mkdata/rooms_demo.h"
#include "tools/mkdata/scene_demo.h"
#include "tools/mkdata/shoot_demo.h"
#include "tools/mkdata/sound_demo.h"
#include "tools/mkdata/stakeout_demo.h"
#include "tools/mkdata/sound_tool_demo.h"
#include "tools/mkdata/toolhost_demo.h"
#include "tools/mkdata/training_demo.h"
#include "tools/mkdata/views_demo.h"
#include "tools/mkdata/watch_demo.h"
#include "tools/mkdata/world_map_demo.h"
#include "tools/mkdata/ying_demo.h"

namespace quorvane::mkdata {

const std::vector<DemoPart>& demoParts() {
    // A function-local static: the list is built on the first call and the same vector is returned
    // after that.
    static const std::vector<DemoPart> parts = {
        addResourceDemo,
        addMovieDemo,
        addPictureDemo,
        addInterfaceDemo,
        addConversationDemo,
        addViewsDemo,
        addSoundDemo,
        addToolHostDemo,
        addPageDemo,
        addRoomsDemo,
        addWorldMapDemo,
        addBrowserDemo,
        addFieldDemo,
        addPhoneDemo,
        addShootDemo,
        addMailPageDemo,
        addPursuitDemo,
        addCipherDemo,
        addImageDemo,
        addSoundToolDemo,
        addRecordingsDemo,
        addOpeningFilmDemo,
        addKatDemo,
        addOfficeDemo,
        addReportDemo,
        addHouseDemo,
        addStakeoutDemo,
        addHotelDemo,
        addAlleyDemo,
        addYingDemo,
        addWatchDemo,
        addEmbassyOfficeDemo,
        addSceneDemo,
        addMapDemo,
        addPhotoDemo,
        addMatchDemo,
        addFinaleDemo,
        addOnyxDemo,
        addContactsDemo,
        addHeliDemo,
        addTrainingDemo,
        // Later areas: one line each, e.g. addPictureDemo.
        addRoomCloseUpsDemo,   // last: only what the areas above leave out
    };
    return parts;
}

void addResourceDemo(DataBuilder& builder) {
    builder.addText(TYPE_TEXT, 1, "Quorvane demo data\r\n");
    // Rooms ask for far more than the demo holds; with this file in the data
    // folder the engine makes up a plain placeholder for whatever is missing.
    const std::string note = "Resources this folder lacks are made up as placeholders.\n";
    builder.addFile("demo.placeholders", Bytes(note.begin(), note.end()));
}

// Drive "." and no disc folders put the one archive and every streamed file straight into
// dataFolder.
void writeDemo(const std::string& dataFolder) {
    DataBuilder builder;
    builder.setDrive(".");
    // Runs the parts in list order on the shared builder before anything is written, so the map
    // sees all of their entries.
    for (DemoPart part : demoParts()) part(builder);
    builder.writeInstalled(dataFolder);
}

} // namespace quorvane::mkdata

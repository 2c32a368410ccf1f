#include "tools/mkdata/demo.h"

#include "tools/mkdata/gfx_writers.h"
#include "tools/mkdata/movie_files.h"

namespace quorvane::mkdata {

const std::vector<DemoPart>& demoParts() {
    static const std::vector<DemoPart> parts = {
        addResourceDemo,
        addMovieDemo,
        addPictureDemo,
        // Later areas: one line each, e.g. addPictureDemo.
    };
    return parts;
}

void addResourceDemo(DataBuilder& builder) {
    builder.addText(TYPE_TEXT, 1, "Quorvane demo data\r\n");
}

void writeDemo(const std::string& dataFolder) {
    DataBuilder builder;
    builder.setDrive(".");
    for (DemoPart part : demoParts()) part(builder);
    builder.writeInstalled(dataFolder);
}

} // namespace quorvane::mkdata

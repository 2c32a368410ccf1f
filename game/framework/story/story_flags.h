/*
 * Gives every named story flag one row, all in one X-macro list, QUORVANE_STORY_FLAGS. Each row
 * has a name, a fixed flag number and a line of meaning text. The list takes the macro to apply to
 * each row as its argument, so the same rows are expanded twice. The first expansion makes a FLAG_
 * constant per row for the code; the second builds kStoryFlagRows, a constexpr table that
 * storyFlagNumber searches to turn a name into a number. Adding, renaming or renumbering a flag is
 * one edit to its row, and both uses follow it; the listed numbers run up to 756.
 */
#pragma once
// Every story flag the game names, once. A flag is one bit of the story's
// state (800 of them, saved with the game), so its number never changes.
// Each row gives the name, the number and one line: what the flag means,
// what sets it and what reads it. A number the story uses for two things
// has one name that says both.
//
// The rows are read twice: for the FLAG_ constants the code uses, and for
// the table by which the scenario runner and the tests know flags by name.
#include <string_view>

// clang-format off
#define QUORVANE_STORY_FLAGS(ROW)                                                                                \
    ROW(PEG_THIEF_NEWS, 2, "the hunt for the PEG thief is on: set with the PEG thief mails by the map's "        \
        "Langley rule; the Langley office computer opens its news by it")                                        \
    ROW(CHAPTER_RETRY, 3, "chapter retry: set by the report buttons; read by the report buttons")                \
    ROW(YING_VOICE_FOUND, 4, "the Ying voice was found: set by the sound analyser; the chapter report offers "   \
        "it as a finding")                                                                                       \
    ROW(SUSPECT_IDENTIFIED, 5, "the image match named the right suspect: set by the match report (and by the "   \
        "Director's office when it mends a PEG briefing); the Director's office gives the PEG briefing by it, "  \
        "the urgent meeting, the report buttons and the embassy desk read it")                                   \
    ROW(YALTA_CLUE, 8, "a clue to Yalta: no code sets it; a tool host closing with it set sets DACHA_OFFERED, "  \
        "and with PROCAT_RUDDER the target watch's hit sends the Yalta mail")                                    \
    ROW(CATALOGUE_LATER, 9, "the office computers' catalogue shows its later page: set by the map's interior "   \
        "rule that sends 'Beale blues'; the desk computer reads it")                                             \
    ROW(BOOK_CROAK, 10, "book croak: set by the developer rooms; read by the cipher menus, the office "          \
        "computer")                                                                                              \
    ROW(BOOK_RABID, 11, "book rabid: set by the developer rooms; read by the cipher menus, the office "          \
        "computer")                                                                                              \
    ROW(TELECONFERENCE_DUE, 13, "teleconference due: read by the tool host; nothing sets it by name or number "  \
        "(a table, a rule or a page may)")                                                                       \
    ROW(IMAGE36_PROJECTILE_1, 15, "the PEG image report offers projectile 1: nothing sets it by name or "        \
        "number (a table, a rule or a page may)")                                                                \
    ROW(IMAGE36_PROJECTILE_2, 16, "the PEG image report offers projectile 2: nothing sets it by name or "        \
        "number (a table, a rule or a page may)")                                                                \
    ROW(IMAGE36_PROJECTILE_3, 17, "the PEG image report offers projectile 3: nothing sets it by name or "        \
        "number (a table, a rule or a page may)")                                                                \
    ROW(IMAGE36_PROJECTILE_4, 18, "the PEG image report offers projectile 4: nothing sets it by name or "        \
        "number (a table, a rule or a page may)")                                                                \
    ROW(IMAGE36_PROJECTILE_5, 19, "the PEG image report offers projectile 5: nothing sets it by name or "        \
        "number (a table, a rule or a page may)")                                                                \
    ROW(IMAGE36_PROJECTILE_6, 20, "the PEG image report offers projectile 6: nothing sets it by name or "        \
        "number (a table, a rule or a page may)")                                                                \
    ROW(TARGET_FOUND, 21, "the target is found: set by the first and fifth power-book ciphers and by the "       \
        "target watch as it opens; with TARGET_CONFIRMED or HELI_STAGE_2 a closing tool host sends the player "  \
        "on from the base rooms")                                                                                \
    ROW(TARGET_CONFIRMED, 22, "the target is confirmed: set by the target watch as it opens; read with "         \
        "TARGET_FOUND by a closing tool host")                                                                   \
    ROW(RAZER_BRIEFED, 24, "razer briefed: set by the briefing rooms")                                           \
    ROW(IMAGE36_SOURCE_1, 25, "the PEG image report offers source 1: nothing sets it by name or number (a "      \
        "table, a rule or a page may)")                                                                          \
    ROW(IMAGE36_SOURCE_2, 26, "the PEG image report offers source 2: nothing sets it by name or number (a "      \
        "table, a rule or a page may)")                                                                          \
    ROW(IMAGE36_SOURCE_3, 27, "the PEG image report offers source 3: nothing sets it by name or number (a "      \
        "table, a rule or a page may)")                                                                          \
    ROW(IMAGE36_SOURCE_4, 28, "the PEG image report offers source 4: nothing sets it by name or number (a "      \
        "table, a rule or a page may)")                                                                          \
    ROW(IMAGE36_SOURCE_5, 29, "the PEG image report offers source 5: nothing sets it by name or number (a "      \
        "table, a rule or a page may)")                                                                          \
    ROW(IMAGE36_SOURCE_6, 30, "the PEG image report offers source 6: nothing sets it by name or number (a "      \
        "table, a rule or a page may)")                                                                          \
    ROW(YING_TALK_STORY, 31, "set together with YING_TALK_STORY_2 once Ying has talked: set by the bullpen; "    \
        "read by the interrogation room")                                                                        \
    ROW(ALLEY_SCENE_DONE, 35, "the first alley scene has played: set by the alley rooms; read by the alley "     \
        "logic")                                                                                                 \
    ROW(PIT_ONE, 36, "the first pit cipher is solved: set by its success row; either pit cipher solved sends "   \
        "the 'Imminent boom' mail")                                                                              \
    ROW(HOTEL_TALK_BEGUN, 40, "the hotel talk has begun: set by its first step; the home page shows its late "   \
        "text, the map its later views and buttons; a progress milestone")                                       \
    ROW(PAGE_SIX_READ, 41, "page six read: set by the embassy files; read by the image puzzles")                 \
    ROW(KNEECAPS_IDENTIFIED, 42, "the kneecaps are identified (the developer rooms' kneecaps jump sets it; nothing "  \
        "else sets it by name or number: a table, a rule or a page may): the caps image report offers its "      \
        "second list's entry 2 by it; a progress milestone, an open task while clear after CAMERA_CHIP_TAKEN, "  \
        "and with FOOTAGE_VIEWED an open task until PURSUIT_CAUGHT")                                             \
    ROW(BOOK_KHAN, 43, "book khan: set by the developer rooms; read by the cipher menus, the office computer")   \
    ROW(HEIDELBERG_ON_MAP, 44, "Heidelberg is offered in map region 6 (unless the plot is foiled): set by the "  \
        "Onyx destination report's right answer; the map's world view reads it; the refinery shoot-out's "       \
        "endings that return to the map clear it")                                                               \
    ROW(HELI_STAGE_1, 45, "the helicopter download reached its first stage: set by that step, cleared by the "   \
        "next; the download resumes from it, and a closing tool host sends the player on from the base rooms")   \
    ROW(HELI_STAGE_2, 46, "the helicopter download reached its second stage: set by that step, cleared by the "  \
        "next; the download resumes from it, and with TARGET_FOUND a closing tool host sends the player on "     \
        "from the base rooms")                                                                                   \
    ROW(HELI_STAGE_3, 47, "the helicopter download reached its third stage: set by that step, cleared by the "   \
        "next; the download resumes from it")                                                                    \
    ROW(HELI_STAGE_4, 48, "the helicopter download reached its last stage: set by that step; the download "      \
        "resumes from it")                                                                                       \
    ROW(CHAPTER_SUSPECT_0, 67, "the chapter report offers its suspect 0: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_7, 68, "the chapter report offers its finding 7: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_SUSPECT_1, 69, "the chapter report offers its suspect 1: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_SUSPECT_2, 71, "the chapter report offers its suspect 2: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_6, 72, "the chapter report offers its finding 6: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_SUSPECT_3, 73, "the chapter report offers its suspect 3: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_9, 74, "the chapter report offers its finding 9: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_SUSPECT_4, 75, "the chapter report offers its suspect 4: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_8, 76, "the chapter report offers its finding 8: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_SUSPECT_5, 77, "the chapter report offers its suspect 5: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_10, 78, "the chapter report offers its finding 10: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(CHAPTER_SUSPECT_6, 79, "the chapter report offers its suspect 6: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_11, 80, "the chapter report offers its finding 11: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(CHAPTER_SUSPECT_7, 81, "the chapter report offers its suspect 7: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_12, 82, "the chapter report offers its finding 12: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(CHAPTER_SUSPECT_8, 83, "the chapter report offers its suspect 8: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_13, 84, "the chapter report offers its finding 13: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(CHAPTER_SUSPECT_9, 85, "the chapter report offers its suspect 9: nothing sets it by name or number (a "  \
        "table, a rule or a page may)")                                                                          \
    ROW(CHAPTER_FINDING_15, 86, "the chapter report offers its finding 15: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(CHAPTER_SUSPECT_10, 87, "the chapter report offers its suspect 10: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(CHAPTER_FINDING_14, 88, "the chapter report offers its finding 14: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(CHAPTER_SUSPECT_11, 89, "the chapter report offers its suspect 11: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(CHAPTER_FINDING_FIRST, 99, "the chapter report offers its first finding (entry 4 of the first report, "  \
        "entry 0 of the later ones): nothing sets it by name or number (a table, a rule or a page may)")         \
    ROW(ONLINE, 101, "the online component is on: the product settings file's second line; the home page's "     \
        "online link reads it")                                                                                  \
    ROW(WEAPON_MAIL_READ, 103, "the 'Dangerous new weapon' mail has been read: the plot clock's event sends "    \
        "it with this read flag; a progress milestone")                                                          \
    ROW(TEXT_98070_READ, 104, "text page 98070 has been opened: set by its mail follow-up, which sends 'It's "   \
        "all about access' once; the mole-hunt report offers its entries 7 to 9 and picks its answer by it")     \
    ROW(BEALE_BLUES_READ, 105, "the 'Beale blues' video has been read: set by its follow-up, which sends 'No "   \
        "one above suspicion'; the mole-hunt report offers its entry 3 and picks its answer by it")              \
    ROW(MOLE_HUNT_OFFERS_0, 107, "the mole-hunt report offers its entry 0: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(MOLE_HUNT_OFFERS_4_6, 109, "the mole-hunt report offers its entries 4 and 6: nothing sets it by name "   \
        "or number (a table, a rule or a page may)")                                                             \
    ROW(MOLE_HUNT_OFFERS_5, 110, "the mole-hunt report offers its entry 5: nothing sets it by name or number "   \
        "(a table, a rule or a page may)")                                                                       \
    ROW(THIRD_SUSPECT_OFFERED, 115, "the match report offers its third suspect: read by the match report and, "  \
        "with SUSPECT_IDENTIFIED, by the map's Moscow rule that sends 'Tommy's in town'; nothing sets it by "    \
        "name or number (a table, a rule or a page may)")                                                        \
    ROW(BLAKE_CALL_ALLOWED, 117, "blake call allowed: read by the phone keypad; nothing sets it by name or "     \
        "number (a table, a rule or a page may)")                                                                \
    ROW(IMAGE31_REPORT_DUE, 119, "image report 31's button stands on every page: set by image puzzle 31 as it "  \
        "opens, cleared when that report is settled")                                                            \
    ROW(IMAGE34_REPORT_DUE, 120, "image report 34's button stands on every page: set by image puzzle 34 as it "  \
        "opens, cleared when that report is settled")                                                            \
    ROW(TARGET_WATCH_OPEN, 125, "the Red Square target watch owns the screen: set and cleared by the watch; "    \
        "the key filter ignores keys while it is set")                                                           \
    ROW(WATCH_SCENE, 127, "the Red Square watch scene is under way: set by Red Square, cleared by each of the "  \
        "target watch's endings; the browser gives no hints while it is set")                                    \
    ROW(PURSUIT_SEEN, 129, "the walk-up has been seen: set by the pursuit puzzle; read by the pursuit agents, "  \
        "the pursuit puzzle")                                                                                    \
    ROW(PAGE_TEXT_KEPT, 130, "a page going back into history keeps its text painted: set and cleared around a "  \
        "report form by the report buttons; the page file reads it")                                             \
    ROW(FIRST_MAIL_READ, 133, "the opening's first video mail has been read: set by reading it; the opening "    \
        "waits on it, and a closing tool host no longer loops the opening movie; a progress milestone")          \
    ROW(OPENING_DONE, 134, "the opening is complete: set at its end; the start menu offers no Play, the map "    \
        "reads it")                                                                                              \
    ROW(FULL_BRIEFING_DUE, 135, "the Director has called for the full briefing: set by Razer's place sending "   \
        "the player to the map (and by the Director's office mending a briefing); the Director's office gives "  \
        "it while FULL_BRIEFING_GIVEN is clear, the map's home view reads it")                                   \
    ROW(FULL_BRIEFING_GIVEN, 136, "the full briefing has been given: set by its end in the Director's office; "  \
        "the office then shows its wall box, the briefing reminder is not sent, the plain report forms take "    \
        "their late text, the map's Langley view and the match report button read it")                           \
    ROW(EMBASSY_FIRST_SCENE, 137, "the embassy's first scene has played: set by its scene choice and the "       \
        "embassy talks; the home page shows its middle text, the embassy rooms read it; a progress milestone")   \
    ROW(ASSASSINATION_IMAGERY_READ, 138, "the 'Assassination imagery' mail has been read: the map's travel "     \
        "rule sends it with this read flag; nothing in the code reads it")                                       \
    ROW(WEAPON_VOICE_MAIL_READ, 139, "the 'Identify assassination weapon' voice mail has been read: the plot "   \
        "clock's event sends it with this read flag")                                                            \
    ROW(PEG_FOUND, 140, "peg found: set by the image puzzles; set and cleared by the briefing rooms; read by "   \
        "the briefing rooms, the image puzzles, the report buttons, the urgent meeting")                         \
    ROW(PEG_GIVEN, 141, "peg given: set by the briefing rooms; set and cleared by the briefing rooms; read by "  \
        "the briefing rooms, the embassy rooms")                                                                 \
    ROW(MEETING_MAIL_READ, 142, "meeting mail read: set by reading a mail the urgent meeting sends")             \
    ROW(PEG_THIEF_VIDEO_READ, 143, "the 'Find the PEG thief' video has been read: the map's Langley rule "       \
        "sends it (once PEG_GIVEN) with this read flag; with SPOKEN, QUARTER_SHOWN_PLAIN and "                   \
        "SUSPECT_IDENTIFIED Raduz's office brings the envelopes on a map entry and sends 'Sound Hack is your "   \
        "friend' (the developer rooms set and clear it)")                                                        \
    ROW(REPORT_IMMEDIATELY_READ, 144, "the 'Report Immediately' mail has been read: the follow-up of voice "     \
        "page 98900 sends it with this read flag; the map's home view and the open-task rule pair it with "      \
        "HOUSE_SCENE_SEEN")                                                                                      \
    ROW(HOUSE_SCENE_SEEN, 145, "the cut scene outside the house has played: set by it, so a later knock skips "  \
        "it")                                                                                                    \
    ROW(MOVIE_90_DUE, 146, "the untitled movie 90 is to follow a read video: nothing sets it by name or "        \
        "number (a table, a rule or a page may); the mail follow-up sends it once")                              \
    ROW(MOVIE_731_DUE, 147, "the untitled movie 731 is to follow a read video: nothing sets it by name or "      \
        "number (a table, a rule or a page may); the mail follow-up sends it once")                              \
    ROW(BEALE_CODES_MAIL_READ, 148, "the 'Ying's Beale codes' mail has been read: a mail follow-up sends it "    \
        "with this read flag (BEALE_CODES_READ is set when its video has played); nothing in the code reads "    \
        "it")                                                                                                    \
    ROW(YING_SOLVED, 149, "the Ying note cipher is solved: set by its success row; the cipher report, the "      \
        "map's interior rule and the progress count read it")                                                    \
    ROW(YING_STORY, 150, "ying story: set by the map travel, the photo print; read by the embassy rooms, the "   \
        "map buttons")                                                                                           \
    ROW(CAPTAIN_SCENE, 151, "captain scene: set by the embassy logic, the embassy talks; read by the embassy "   \
        "rooms, the flags")                                                                                      \
    ROW(GRENDEL_MAIL_READ, 152, "the 'Use Ying against Grendel' mail has been read: the Ying cipher report's "   \
        "right answer sends it with this read flag; nothing in the code reads it")                               \
    ROW(PHOTO_PRINTED_GOOD, 153, "the photo was printed right: set (or cleared) by the photo print; the "        \
        "interrogation offers the photo by it")                                                                  \
    ROW(BLAKE_CALLED, 154, "blake called: set by the phone keypad; cleared by the video call; read by the "      \
        "phone keypad")                                                                                          \
    ROW(BLAKE_TALK_OVER, 155, "the talk with Blake is over: set by the house rooms; read by the london rooms, "  \
        "the map room")                                                                                          \
    ROW(APARTMENT_VISITED, 157, "the apartment has been visited: set on entering it; Birdsong goes straight "    \
        "to the door by it, and the PEG briefing plays its second segment")                                      \
    ROW(HEADQUARTERS_SCENE, 158, "the embassy's headquarters scene has played: set by the embassy's scene "      \
        "choice and talks; the phone then knows Yuri's number, the embassy rooms and the plot clock read it")    \
    ROW(LUBYANKA_FIRST_TALK, 159, "the first talk has been held (the map reads it): set by the onyx rooms; "     \
        "read by the map room, the map travel, the onyx rooms")                                                  \
    ROW(BIRDSONG_MAIL_READ, 160, "the 'Birdsong blew the cage' mail has been read: the plot clock's event "      \
        "sends it with this read flag; the map report's button and due rule and the embassy computer's sound "   \
        "analysis read it")                                                                                      \
    ROW(MAP_REPORTED, 161, "map reported: set by the map report; read by the embassy office, the flags, the "    \
        "map report, the report buttons")                                                                        \
    ROW(SECOND_MESSAGE_HEARD_A, 162, "second message heard a: set by the phone keypad; read by the map travel")  \
    ROW(VILNIUS_SEEN, 163, "Vilnius's movie has played: set by it (and by the developer rooms' Vilnius jump); "  \
        "a second visit goes straight back to the map; the map's Moscow view and travel rules, the plot clock "  \
        "(it arms an event) and the progress count read it")                                                     \
    ROW(NO_DOOR, 164, "no door: set by the birdsong rooms; cleared by the birdsong rooms; read by the "          \
        "birdsong rooms")                                                                                        \
    ROW(SECOND_OFFICE_CALL_TAKEN, 165, "the second call at Raduz's office has been taken: set with "             \
        "SECOND_OFFICE_CALL by the phone as it answers; the office rings for it no more (the developer rooms "   \
        "set and clear it)")                                                                                     \
    ROW(ALLEY_TALK_DONE_MAP, 166, "the alley talk is over for the map: set with ALLEY_TALK_OVER and "            \
        "MAX_SCENE_DONE as the alley talk ends; the alley logic, Lena's call on the map, the plot clock's "      \
        "rules and the open-task rules read it; a progress milestone")                                           \
    ROW(ONYX_DESTINATION_FOUND, 168, "the Onyx destination report named it: set by that report (with "           \
        "HEIDELBERG_ON_MAP); the report buttons, the plot clock's rules and the progress count read it")         \
    ROW(ONYX_CUT_SCENE, 169, "the Onyx dossier scene is ahead: set with FIRST_OFFICE_CALL_TAKEN by the phone "   \
        "as it answers the first call at Raduz's office; Lubyanka plays the dossier scene by it until "          \
        "ONYX_DOSSIER_HANDED; the open-task rules read it; a progress milestone")                                \
    ROW(ONYX_DOSSIER_HANDED, 170, "the dossier has been handed over: set by the onyx rooms; read by the onyx "   \
        "rooms, the onyx search, the report buttons")                                                            \
    ROW(STAKEOUT_MAIL_READ, 171, "the 'On to the stakeout' mail has been read: the plot clock's event sends "    \
        "it with this read flag")                                                                                \
    ROW(STAKEOUT_OPENING_SEEN, 172, "the stake-out's opening movie has been seen: set by the stakeout rooms; "   \
        "read by the embassy office, the stakeout rooms")                                                        \
    ROW(CAMERA_TAKEN, 173, "the video camera has been taken from Raduz's desk: set by taking it; the desk "      \
        "brings the camera no more (the developer rooms set and clear it)")                                      \
    ROW(SETTLE_SCORE_MAIL_READ, 174, "the 'Settle the score' mail has been read: the image report's right "      \
        "answer sends it with this read flag; the report button, the image report and the map's Moscow view "    \
        "read it")                                                                                               \
    ROW(PURSUIT_CAUGHT, 175, "pursuit caught: set by the pursuit state; read by the flags, the pursuit state")   \
    ROW(PLOT_FOILED, 176, "the refinery plot is foiled: set by the refinery shoot-out's win and Red Square; "    \
        "the map and the closing segments read it")                                                              \
    ROW(ACCESS_MAIL_READ, 177, "the 'It's all about access' mail has been read: the follow-up of text page "     \
        "98070 sends it with this read flag; nothing in the code reads it")                                      \
    ROW(DACHA_SURVIVED, 180, "the dacha was got through: set by the dacha unless it failed; the Director's "     \
        "office sends the player away without it, the map's view reads it")                                      \
    ROW(TUNISIA_REACHED, 181, "Tunisia has been reached: set on entering it")                                    \
    ROW(BACKPACK_LIVE, 182, "the backpack scene is up: its backpack answers: set by the confrontation rooms; "   \
        "read by the confrontation rooms")                                                                       \
    ROW(CHAPTER_REPORTED, 184, "chapter reported: set by the report buttons; read by the report buttons")        \
    ROW(YING_TALKED, 186, "ying talked: set by the ying interrogation; read by the bullpen, the embassy "        \
        "files, the embassy office, the flags, the interrogation room")                                          \
    ROW(MOLE_FOUR_READ, 187, "the fourth mole cipher's mail has been read: set by reading that mail, cleared "   \
        "as the confrontation starts; the map's world view reads it")                                            \
    ROW(BEALE_CODES_READ, 188, "the 'Ying's Beale codes' video has been read: set by its follow-up, which "      \
        "also sets the cipher tool to puzzle 48")                                                                \
    ROW(HELI_ITEM_7, 194, "the helicopter download's seventh item has come: set by its fourth stage; nothing "   \
        "in the code reads it")                                                                                  \
    ROW(HELI_ITEM_6, 195, "the helicopter download's sixth item has come: set by its third stage; nothing in "   \
        "the code reads it")                                                                                     \
    ROW(HELI_ITEM_5, 196, "the helicopter download's fifth item has come: set by its second stage; nothing in "  \
        "the code reads it")                                                                                     \
    ROW(HELI_ITEM_4, 197, "the helicopter download's fourth item has come: set by its second stage; nothing "    \
        "in the code reads it")                                                                                  \
    ROW(HELI_ITEM_3, 198, "the helicopter download's third item has come: set by its second stage; nothing in "  \
        "the code reads it")                                                                                     \
    ROW(HELI_ITEM_2, 199, "the helicopter download's second item has come: set by its first stage; nothing in "  \
        "the code reads it")                                                                                     \
    ROW(HELI_ITEM_1, 200, "the helicopter download's first item has come: set by its first stage; nothing in "   \
        "the code reads it")                                                                                     \
    ROW(ONYX_REPORTED, 201, "the Onyx report was sent: set by its report button with the 'Onyx info' voice "     \
        "mail; the report buttons then offer the destination report; the open-task rule and the progress "       \
        "count read it")                                                                                         \
    ROW(NOTE_READ, 203, "note read: set by the office rooms")                                                    \
    ROW(PRINTED_PHOTO, 205, "printed photo: set by the photo print; read by the interrogation room, the photo "  \
        "print, the saved game")                                                                                 \
    ROW(BIRDSONG_LOCK_PICKED, 206, "birdsong lock picked: set by the birdsong rooms")                            \
    ROW(ENVELOPES_TAKEN, 208, "the envelopes with Pembry's photo have been taken from Raduz's desk: set by "     \
        "taking them, which sends 'It's you and Asai'; the desk brings them no more; the open-task rule "        \
        "counts YING_TALKED without it; a progress milestone")                                                   \
    ROW(SWAN_OPENED_B, 212, "set with SWAN_OPENED as the music swan is opened; nothing reads it")                \
    ROW(RUDDER_MAIL_READ, 213, "the 'Procat's rudder' mail has been read: the seventh power-book cipher sends "  \
        "it with this read flag; nothing in the code reads it")                                                  \
    ROW(MAX_CALL_DONE, 214, "the teleconference call with Max has ended: set by its end")                        \
    ROW(GAME_STARTED, 221, "a game has started: set once at start-up")                                           \
    ROW(VISITED_RAZER, 222, "visited razer: set by the briefing rooms, the developer rooms; set and cleared "    \
        "by the briefing rooms; read by the briefing rooms, the map room")                                       \
    ROW(DACHA_OFFERED, 224, "the dacha is on offer: set by a tool host closing with YALTA_CLUE set; the map's "  \
        "world view shows it and the Moscow plate waits for it")                                                 \
    ROW(URGENT_MEETING_DUE, 225, "the Director waits: set by Razer's place and by the urgent meeting's call, "   \
        "cleared on entering the Director's office; the map's Langley buttons and view read it")                 \
    ROW(PAGE_98110_OPENED, 226, "text page 98110 has been opened: set by its mail follow-up; the map's "         \
        "Langley view reads it")                                                                                 \
    ROW(YING_DELIVERED, 229, "ying delivered: set by the mail followups, the map travel; read by the office "    \
        "rooms")                                                                                                 \
    ROW(YING_REPORTED, 234, "ying reported: set by the cipher report; read by the cipher report, the photo "     \
        "print, the report buttons")                                                                             \
    ROW(PC_SCREEN_UP, 235, "pc screen up: set by the office computer; cleared by the office computer")           \
    ROW(SUSPECT_PENDING, 236, "suspect pending: set by the map travel; cleared by the match report")             \
    ROW(VISITED, 239, "visited: set by the razer place; read by the razer place")                                \
    ROW(MESSAGES_HEARD, 240, "messages heard: set by the razer place; read by the razer place")                  \
    ROW(FRANK_CAME, 241, "Frank has come to Razer's place: set by his arrival there; Razer's place opens its "   \
        "way out by it, the training room plays its news, the map's farm view reads it")                         \
    ROW(MAIL_SENT, 242, "mail sent: set by the razer place; read by the razer place")                            \
    ROW(NEWS_SEEN, 243, "news seen: set by the training rooms; read by the training rooms")                      \
    ROW(PLATE_ANSWERED, 244, "plate answered: set by the image puzzles; read by the training rooms")             \
    ROW(TANKS_ANSWERED, 245, "tanks answered: set by the image puzzles; read by the training rooms")             \
    ROW(IMAGE_MATCH_RIGHT, 246, "the image match report named the right suspect: set by that report; the "       \
        "training room puts the pointer at its exit by it")                                                      \
    ROW(LESSONS_DONE, 247, "the training lessons are done: set by their end; the Zone's cut scene plays while "  \
        "it is set and ZONE_SECOND_WON is clear, the map's farm view reads it")                                  \
    ROW(NO_TIMEOUT, 248, "no timeout: read by the training rooms; nothing sets it by name or number (a table, "  \
        "a rule or a page may)")                                                                                 \
    ROW(ZONE_FIRST_ENTERED, 249, "the first street run has been entered: set on the way in, cleared when the "   \
        "Zone plays its outcome")                                                                                \
    ROW(ZONE_FIRST_WON, 250, "the first street run was survived: the Zone then offers the second")               \
    ROW(ZONE_SECOND_ENTERED, 251, "the second street run has been entered: set on the way in, cleared when "     \
        "the Zone plays its outcome")                                                                            \
    ROW(ZONE_SECOND_WON, 252, "the second street run was survived: the Zone leads on, Razer's place reads it")   \
    ROW(PEG_THIEF_MAILS_SENT, 254, "the PEG thief mails have been sent: set by the map's Langley rule once "     \
        "PEG_GIVEN is set")                                                                                      \
    ROW(YING_BEALE_CODES_SENT, 255, "the 'Ying's Beale codes' mail has been sent: set by the mail follow-up "    \
        "that sends it, once Ying got away")                                                                     \
    ROW(BEST_ENDING, 256, "the dacha's best ending (its last icon clicked): set by the dacha; the Director's "   \
        "office gives the medal, the game-over room plays the closing segments")                                 \
    ROW(REPAIR_FULL, 258, "repair full: set and cleared by the briefing rooms; read by the briefing rooms")      \
    ROW(REPAIR_PEG, 259, "repair peg: set and cleared by the briefing rooms; read by the briefing rooms")        \
    ROW(OFFICE_SEEN, 261, "the office has been entered: set on its first entry, and by the Director's office "   \
        "when it mends a PEG briefing")                                                                          \
    ROW(MEETING_CALLED, 263, "meeting called: set by the urgent meeting; read by the urgent meeting")            \
    ROW(YING_BAGGED_SENT, 270, "ying bagged sent: set by the map travel, the photo print; read by the map "      \
        "travel, the photo print")                                                                               \
    ROW(TRACKING_YING_SENT, 275, "the 'Tracking Ying' mail has been sent: set with the Beale codes mail")        \
    ROW(TOMMY_MAIL_SENT, 279, "the 'Tommy's in town' mail has been sent: set by the map's Moscow rule")          \
    ROW(HOUSE_VISITED, 295, "the house has been visited: set by the house rooms; read by the house rooms")       \
    ROW(BLAKE_AWAY, 296, "Blake is away and the house may be searched: set by the house rooms; cleared by the "  \
        "house rooms; read by the house rooms")                                                                  \
    ROW(PEG_FIRED, 298, "the trigger was pulled with the PEG loaded: set by the suite rooms")                    \
    ROW(PEG_LOADED, 299, "the needle pack is in the PEG: set by the suite rooms; cleared by the suite rooms; "   \
        "read by the suite rooms")                                                                               \
    ROW(SUITE_NORTH, 300, "the corridor's north exit has been taken: set by the suite rooms; read by the "       \
        "suite rooms")                                                                                           \
    ROW(PEG_ASSEMBLED, 301, "the opened case's assembly has run: set by the suite rooms; cleared by the suite "  \
        "rooms; read by the suite rooms")                                                                        \
    ROW(WALKOUT_WARNED, 302, "the first walk-out warning has played: set by the suite's exit as it plays the "   \
        "warning; the next walk-out plays the missed ending and sets WALKOUT_DONE")                              \
    ROW(WALKOUT_DONE, 303, "the walk-out ending has played: set by the suite's exit on the second walk-out; "    \
        "the suite then goes back to the start menu")                                                            \
    ROW(FOOTAGE_VIEWED, 307, "the video camera has been used on the embassy computer (its footage viewer "       \
        "opened): set by that; with flag 42 set and PURSUIT_CAUGHT clear the open-task rule counts a task "      \
        "open (the developer rooms set and clear it)")                                                           \
    ROW(STICK_PATH, 308, "set with the stick: set by the office talks, the teleconference; cleared by the "      \
        "office talks, the teleconference")                                                                      \
    ROW(REFINERY_STARTED, 312, "the refinery scene has started: set by its entry script's first step")           \
    ROW(REFINERY_TALK_LIVE, 313, "the refinery talk exists: set as it opens, the talk's live flag")              \
    ROW(INTERROGATION_UNDER_WAY, 314, "interrogation under way: set by the interrogation room; cleared by the "  \
        "bullpen, the interrogation room; read by the interrogation room")                                       \
    ROW(YING_TALK_LIVE, 315, "the interrogation room's talk exists: set by the interrogation room")              \
    ROW(INTERCOM_LIVE, 316, "the intercom's talk exists: set by the interrogation room")                         \
    ROW(INTERROGATION_BEGUN, 317, "interrogation begun: set by the bullpen; cleared by the bullpen; read by "    \
        "the bullpen")                                                                                           \
    ROW(LENA_CALL_B, 318, "set with LENA_CALLED when Lena calls on the map, and with SECOND_OFFICE_CALL by "     \
        "the phone as it answers the second call at Raduz's office (the developer rooms set and clear it); "     \
        "nothing reads it by name or number")                                                                    \
    ROW(SUITE_TRIP, 319, "the trip to the suite is on: set by the map's suite button and by the alley's "        \
        "choice to turn Procat, cleared by the map; the embassy rooms, the map's views, the alley and the "      \
        "plot clock read it")                                                                                    \
    ROW(RADUZ_SHOT, 320, "Raduz is shot: set by the alley's kill timer and harm choices and by Lange's choice "  \
        "in the apartment; each of them ends the game")                                                          \
    ROW(SAVE_YOU, 321, "save you: set by the alley rooms")                                                       \
    ROW(ALLEY_TALK_OVER, 323, "the alley talk is over: set with ALLEY_TALK_DONE_MAP and MAX_SCENE_DONE as it "   \
        "ends; the alley holds its talk (after SECOND_OFFICE_CALL) only while it is clear")                      \
    ROW(ALLEY_TALK_LIVE, 324, "alley talk live: set by the alley rooms")                                         \
    ROW(INSIDE_VAN, 325, "inside van: set by the van rooms; read by the map room")                               \
    ROW(YING_TAKEN, 326, "ying taken: set by the embassy talks; read by the map buttons, the map travel, the "   \
        "photo print")                                                                                           \
    ROW(QUARTER_SHOWN_PLAIN, 333, "the embassy quarter was shown in its plain view with its movie: set by the "  \
        "map; the embassy desk reads it")                                                                        \
    ROW(BIRDSONG_CAGE_SENT, 334, "set by the plot clock's event 5 after it sends 'Birdsong blew the cage'; "     \
        "nothing in the code reads it")                                                                          \
    ROW(SECOND_MESSAGE_HEARD_B, 338, "second message heard b: set by the phone keypad; read by the map room")    \
    ROW(YURI_CALLED, 339, "yuri called: set by the phone keypad, the yuri call; read by the phone keypad")       \
    ROW(MESSAGE_HEARD, 344, "message heard: set by the phone keypad")                                            \
    ROW(LANGE_ARMED, 346, "Lange's scene in the apartment is armed: set as the music swan is opened (the "       \
        "developer rooms set and clear it); the apartment plays the scene by it, Raduz's desk brings the swan "  \
        "no more, and the open-task rules read it")                                                              \
    ROW(SECOND_OFFICE_CALL, 348, "the second call at Raduz's office has been answered: set with "                \
        "SECOND_OFFICE_CALL_TAKEN by the phone as it answers (the developer rooms set and clear it); the "       \
        "alley then holds its talk, the office's way out passes Max's office once, and the map's embassy "       \
        "quarter takes its own view until MAX_SCENE_DONE")                                                       \
    ROW(CALL_LIVE, 350, "call live: set by the yuri call")                                                       \
    ROW(STICK_TALK_LIVE, 351, "stick talk live: set by the office talks")                                        \
    ROW(STICK, 352, "stick: set by the office talks, the teleconference; read by the flags, the kneecap rooms")  \
    ROW(CARROT, 353, "carrot: set by the office talks, the teleconference; read by the embassy office, and "     \
        "the plot clock arms the camera's event (CAMERA_DUE) by it")                                             \
    ROW(LENA_CALL_E, 354, "set with LENA_CALLED when Lena calls on the map; a progress milestone")               \
    ROW(MAX_TALK_LIVE, 355, "max talk live: set by the office talks")                                            \
    ROW(SPOKEN, 357, "one of the embassy's talk scenes has been played: set by the embassy talks; read by the "  \
        "embassy office, the embassy talks")                                                                     \
    ROW(EMBASSY_LOCK_PICKED, 359, "embassy lock picked: set by the embassy rooms; read by the embassy rooms")    \
    ROW(JOINT_TALK_LIVE, 361, "the embassy's joint scene (the first and the headquarters scene in one) is "      \
        "playing: set as its introduction starts and by its talk as it is built; cleared as the room goes and "  \
        "ends the talk")                                                                                         \
    ROW(DESK_OPENED, 362, "desk opened: set by the embassy rooms")                                               \
    ROW(YING_IN_BULLPEN, 363, "Ying is held in the bullpen: set by the embassy talk and the interrogation "      \
        "room, cleared when the bullpen moves him")                                                              \
    ROW(YING_MOVED, 364, "Ying has been moved to interrogation: set by the embassy talk and by the bullpen; "    \
        "the interrogation room plays its scene by it")                                                          \
    ROW(EMBASSY_FIRST_TALK_LIVE, 367, "the embassy's first scene is playing: set as its introduction starts "    \
        "and by its talk as it is built; cleared as the room goes and ends the talk")                            \
    ROW(HEADQUARTERS_TALK_LIVE, 368, "the embassy's headquarters scene is playing: set as its introduction "     \
        "starts and by its talk as it is built; cleared as the room goes and ends the talk")                     \
    ROW(CAPTAIN_TALK_LIVE, 369, "the embassy's captain scene is playing: set as its introduction starts and "    \
        "by its talk as it is built; cleared as the room goes and ends the talk")                                \
    ROW(VAN_SCENE_DONE, 370, "van scene done: set by the kneecap rooms; read by the kneecap rooms")              \
    ROW(PAD_SCENE_DONE, 371, "pad scene done: set by the kneecap rooms; read by the kneecap rooms")              \
    ROW(SOFTBALL_SEEN, 374, "softball seen: set by the onyx rooms")                                              \
    ROW(LUBYANKA_HOLD, 378, "with LUBYANKA_FIRST_TALK set and LUBYANKA_RELEASE clear Lubyanka shows its plain "  \
        "square: read by the onyx rooms; nothing sets it by name or number (a table, a rule or a page may)")     \
    ROW(LUBYANKA_RELEASE, 379, "lubyanka release: read by the onyx rooms; nothing sets it by name or number "    \
        "(a table, a rule or a page may)")                                                                       \
    ROW(BOX_MOVIE_PLAYED, 380, "the box's movie has played: the box then does nothing: set by the onyx rooms; "  \
        "read by the onyx rooms")                                                                                \
    ROW(LUBYANKA_TALK_LIVE, 381, "the first talk's objects exist: set by the onyx rooms")                        \
    ROW(ONYX_TALK_LIVE, 382, "the short talk's objects exist: set by the onyx rooms")                            \
    ROW(CAMERA_CHIP_TAKEN, 383, "the camera chip has been taken: set by the stakeout rooms; read by the "        \
        "embassy office, the stakeout rooms")                                                                    \
    ROW(APARTMENT_TALKED, 384, "the apartment talk has been had: set by it; with 594 the phone has a new "       \
        "message, the map's mail rule and the plot clock read it")                                               \
    ROW(EMBASSY_TALK_DONE, 385, "the embassy's first, headquarters or joint scene has ended (the captain "       \
        "scene does not set it): set by their ends; nothing reads it (the developer rooms set and clear it)")    \
    ROW(MAX_BETRAYED, 387, "Max was betrayed in the apartment: set by that choice; the phone's message plays "   \
        "its second form")                                                                                       \
    ROW(MAX_SPARED, 388, "Max was spared in the apartment: set by that choice; the phone's message plays its "   \
        "first form")                                                                                            \
    ROW(APARTMENT_TALK, 389, "apartment talk: set by the apartment rooms")                                       \
    ROW(LANGE_DONE, 391, "lange done: set by the apartment rooms; read by the apartment rooms")                  \
    ROW(LANGE_TALK, 393, "lange talk: set by the apartment rooms")                                               \
    ROW(LANGE_SCENE_OFF, 394, "the Lange scene is not to play: nothing sets it by name or number (a table, a "   \
        "rule or a page may); while it is set the Lange room is its plain picture")                              \
    ROW(APARTMENT_EXAMINED, 395, "something in the apartment was examined: set by the feature; the "             \
        "teleconference offers Max's lines by it")                                                               \
    ROW(HOTEL_TALK_LIVE, 396, "the hotel talk's objects exist: set by the hotel rooms")                          \
    ROW(CUFFS_CARRIED, 402, "the player carries the handcuffs: set by the hotel rooms; read by the hotel "       \
        "rooms")                                                                                                 \
    ROW(ONYX_CUFFED, 403, "Onyx is handcuffed: set by the hotel rooms; the refinery talk's first answer leads "  \
        "on by it")                                                                                              \
    ROW(CLOSET_OPEN, 404, "the closet stands open: set and cleared by the hotel rooms' closet; the hotel "       \
        "rooms read it")                                                                                         \
    ROW(CUFFS_TAKEN, 405, "the handcuffs are out of the closet: set by the hotel rooms' closet; the hotel "      \
        "rooms read it")                                                                                         \
    ROW(REPORT_SENT, 409, "report sent: set by the image puzzles; cleared by the training rooms; read by the "   \
        "training rooms")                                                                                        \
    ROW(SEQUENCE_STARTING, 410, "a shooting run is starting: set by whatever enters a grid (Tunisia's entry "    \
        "among them, and by the refinery shoot-out's ends and its re-entry, for the next entry); the first "     \
        "cell sets the run up and the intro clears it")                                                          \
    ROW(SEQUENCE_GOAL, 411, "the shooting run's goal was reached: set by the grids; the run's end and the "      \
        "Zone read it")                                                                                          \
    ROW(SEQUENCE_LOST, 412, "the shooting run failed, dead or out of time: set by the cells and the clock; "     \
        "the run's end and the Zone read it")                                                                    \
    ROW(SEQUENCE_LATE, 413, "the first street run ended with under three minutes on its clock: set by the "      \
        "run's end; the Zone reads it as a quick win (its own movie, a shorter lead-in)")                        \
    ROW(DOCUMENT_OPEN, 414, "document open: set by the browser; cleared by the browser")                         \
    ROW(FIRST_CHAPTER_REPORTED, 415, "first chapter reported: set by the report buttons; read by the report "    \
        "buttons")                                                                                               \
    ROW(SEQUENCE_FIGHT_BEGUN, 416, "the refinery shoot-out's fight has begun: set by its first fight; its end "  \
        "reads it")                                                                                              \
    ROW(MOVIE_90_READ, 417, "the untitled movie 90 has been read: a mail follow-up sends it with this read "     \
        "flag; nothing in the code reads it")                                                                    \
    ROW(NOT_THE_ANSWER_DUE, 419, "the 'Not the answer' mail is to follow a read video: nothing sets it by "      \
        "name or number (a table, a rule or a page may); the mail follow-up sends it once")                      \
    ROW(YING_GOT_AWAY_READ, 421, "the 'Ying got away' mail has been read: the map's rules send it with this "    \
        "read flag; nothing in the code reads it")                                                               \
    ROW(BULLPEN_OPEN, 424, "the bullpen is open: set by reading 'Bullpen is open' (or at once with the "         \
        "lock-out setting) after the 'Ying is bagged' video, and by the developer rooms' Ying jump; the "        \
        "open-task rule reads it")                                                                               \
    ROW(MOVIE_731_READ, 426, "the untitled movie 731 has been read: a mail follow-up sends it with this read "   \
        "flag; nothing in the code reads it")                                                                    \
    ROW(GREETED, 428, "greeted: set by the van rooms; read by the van rooms")                                    \
    ROW(DEMANDED, 429, "demanded: set by the van rooms; read by the van rooms")                                  \
    ROW(FOLDER_GIVEN, 430, "folder given: set by the van rooms; read by the van rooms")                          \
    ROW(WRONG_ITEM_LINE, 431, "wrong item line: set by the van rooms; read by the van rooms")                    \
    ROW(SWAN_OPENED, 432, "the music swan has been opened in its close-up: set with LANGE_ARMED and "            \
        "SWAN_OPENED_B as it opens; back at the desk the swan is put in hand once by it")                        \
    ROW(SWAN_BACK_IN_HAND, 433, "the opened swan has been put in hand at Raduz's desk: set as the desk does "    \
        "that, once")                                                                                            \
    ROW(MATCH38_REPORTED, 435, "match38 reported: set by the match report")                                      \
    ROW(LENA_CALL_C, 436, "set with LENA_CALLED when Lena calls on the map; nothing reads it by name or "        \
        "number")                                                                                                \
    ROW(ALLEY_SCENE_BLOCK, 437, "alley scene block: set by the phone keypad as it answers the second call at "   \
        "Raduz's office; read by the alley logic, the map travel, the plot clock's rule and the open-task "      \
        "rules")                                                                                                 \
    ROW(CYPHER_ONE_DUE, 440, "the 'CypherOne' text mail is due: nothing sets it by name or number (a table, a "  \
        "rule or a page may); the mail follow-ups send that mail once by it")                                    \
    ROW(RED_LINE_MAIL_READ, 441, "the 'Red line communication' mail has been read: the plot clock's event "      \
        "sends it with this read flag; a progress milestone, and the mail follow-ups then send 'The pit's the "  \
        "priority' once")                                                                                        \
    ROW(PIT_PRIORITY_READ, 442, "the 'The pit's the priority' mail has been read: the mail follow-ups send it "  \
        "(once RED_LINE_MAIL_READ is set) with this read flag, then set PIT_PRIORITY_FOLLOWED once by it")       \
    ROW(TELECONFERENCE_MAIL_READ, 444, "the 'Teleconference' mail has been read: the map's interior rule "       \
        "sends it with this read flag; a progress milestone")                                                    \
    ROW(LENA_CALL_D, 446, "set with LENA_CALLED when Lena calls on the map; nothing reads it by name or "        \
        "number")                                                                                                \
    ROW(SECOND_OFFICE_CALL_2, 447, "set with SECOND_OFFICE_CALL by the phone as it answers the second call at "  \
        "Raduz's office (the developer rooms set and clear it); nothing reads it")                               \
    ROW(CYPHER_ONE_SENT, 450, "the 'CypherOne' text mail has been sent: set with it by the mail follow-ups, "    \
        "so it goes once")                                                                                       \
    ROW(PIT_PRIORITY_SENT, 451, "the 'The pit's the priority' mail has been sent: set with it by the mail "      \
        "follow-ups, so it goes once")                                                                           \
    ROW(PIT_PRIORITY_FOLLOWED, 452, "set once by the mail follow-ups after PIT_PRIORITY_READ; nothing in the "   \
        "code reads it")                                                                                         \
    ROW(CAMERA_MAIL_SENT, 454, "the 'Birdsong's in trouble' video mail has been sent: set when CARROT and "      \
        "CAMERA_DUE bring the camera to Raduz's desk on a map entry, which sends the mail only while this is "   \
        "clear")                                                                                                 \
    ROW(AMBIENCE, 456, "ambience: set by the embassy rooms; cleared by the embassy rooms; read by the embassy "  \
        "rooms")                                                                                                 \
    ROW(HAT_DONE, 457, "the hat line has been taken in the embassy talks: set by that choice, which they "       \
        "offer only while it is clear")                                                                          \
    ROW(YING_TALK_STORY_2, 458, "set together with YING_TALKED and YING_TALK_STORY once Ying has talked: set "   \
        "by the bullpen and the interrogation room; nothing in the code reads it")                               \
    ROW(PURSUIT_TRAP, 462, "pursuit trap: set by the pursuit state; read by the pursuit state")                  \
    ROW(PURSUIT_TIME_UP, 463, "pursuit time up: set by the pursuit state; read by the pursuit state")            \
    ROW(SECOND_OFFICE_CALL_MISSED, 464, "the second call at Raduz's office was missed: set by leaving the "      \
        "office while it rings; the office then rings no more; the progress count counts each setting, and "     \
        "the plot clock's tenth event and the open-task rule read it")                                           \
    ROW(YURI_NUMBER, 466, "Yuri's number has been given in the embassy talks: set by that line; the talks "      \
        "then send the 'Yuri's Number' mail by it")                                                              \
    ROW(FOLDER_COVER, 467, "the embassy file's folder shows its closed cover: set and cleared by the folder "    \
        "as it turns; the folder opens on the page its flags name")                                              \
    ROW(FOLDER_PAGE_2, 468, "the embassy file's folder shows its second page: set and cleared by the folder "    \
        "as it turns; the folder opens on the page its flags name")                                              \
    ROW(FOLDER_PAGE_3, 469, "the embassy file's folder shows its third page: set and cleared by the folder as "  \
        "it turns; the folder opens on the page its flags name")                                                 \
    ROW(FOLDER_PAGE_4, 470, "the embassy file's folder shows its fourth page: set and cleared by the folder "    \
        "as it turns; the folder opens on the page its flags name")                                              \
    ROW(FOLDER_PAGE_5, 471, "the embassy file's folder shows its fifth page: set and cleared by the folder as "  \
        "it turns; the folder opens on the page its flags name")                                                 \
    ROW(FOLDER_OPEN, 472, "folder open: set by the embassy files; cleared by the embassy files; read by the "    \
        "embassy files")                                                                                         \
    ROW(LENA_CALLED, 474, "Lena has called: set by the map's quarter rule as her call plays, which it makes "    \
        "once")                                                                                                  \
    ROW(FIRST_OFFICE_CALL_TAKEN, 475, "the first call at Raduz's office has been taken: set with "               \
        "ONYX_CUT_SCENE and YURI_HEARD by the phone as it answers; the office rings for it no more (the "        \
        "developer rooms clear it)")                                                                             \
    ROW(BEALE_BLUES_MAIL_READ, 476, "the 'Beale blues' mail has been read: the map's interior rule sends it "    \
        "with this read flag (BEALE_BLUES_READ is set when its video has played); the mail follow-ups then "     \
        "set BEALE_BLUES_FOLLOWED once")                                                                         \
    ROW(MOLE_MURMURS_READ, 477, "the 'Mole murmurs' mail has been read: the map's interior rule sends it with "  \
        "this read flag; the mail follow-ups then set MOLE_MURMURS_FOLLOWED once")                               \
    ROW(PROP, 478, "prop: set by the embassy rooms; cleared by the embassy rooms")                               \
    ROW(FOLDER_PAGE_6, 479, "the embassy file's folder shows its sixth and last page: set and cleared by the "   \
        "folder as it turns (showing it also sets PAGE_SIX_READ); the folder opens on the page its flags "       \
        "name")                                                                                                  \
    ROW(MAX_SET_TRAP, 481, "max set trap: set by the office talks; read by the alley rooms")                     \
    ROW(MEET_HARMONICA, 482, "meet harmonica: set by the office talks; read by the office talks")                \
    ROW(MAX_SCENE_DONE, 483, "the scene with Max is over: set by the office talks as it ends and by the alley "  \
        "rooms; the map's quarter view reads it")                                                                \
    ROW(YING_BROKE_DOWN, 484, "ying broke down: set by the ying interrogation; read by the bullpen")             \
    ROW(DRAWER_OPEN, 485, "drawer open: set by the embassy rooms; read by the embassy rooms")                    \
    ROW(MOLE_MURMURS_SENT, 486, "the 'Mole murmurs' mail has been sent: set by the map's interior rule")         \
    ROW(FOLLOWUP_489_DUE, 489, "nothing sets it by name or number (a table, a rule or a page may); the mail "    \
        "follow-ups set FOLLOWUP_489_DONE once by it")                                                           \
    ROW(FOLLOWUP_489_DONE, 490, "set once by the mail follow-ups after FOLLOWUP_489_DUE; nothing in the code "   \
        "reads it")                                                                                              \
    ROW(ARREST_SOUND, 491, "arrest sound: set by the apartment rooms; cleared by the apartment rooms")           \
    ROW(MESSAGE_PLAYED, 493, "message played: set by the phone keypad; read by the map travel, the phone "       \
        "keypad")                                                                                                \
    ROW(TELECONFERENCE_MAIL_SENT, 495, "the 'Teleconference' mail has been sent: set by the map's interior "     \
        "rule")                                                                                                  \
    ROW(BIRDSONG_HARMONICA_SENT, 496, "the first 'Birdsong and Harmonica' mail has been sent: set by the "       \
        "map's interior rule")                                                                                   \
    ROW(FILE_OPENING_SOUND, 497, "the embassy file's opening sound is starting: set and cleared around it by "   \
        "the embassy files")                                                                                     \
    ROW(FILE_CLOSING_SOUND, 498, "the embassy file's closing sound is starting: set and cleared around it by "   \
        "the embassy files")                                                                                     \
    ROW(OFFICE_RINGING, 499, "office ringing: set by the ringing room; cleared by the ringing room; read by "    \
        "the ringing room")                                                                                      \
    ROW(DRAWER_EMPTIED, 500, "the embassy drawer was emptied: set by it, cleared by the map's embassy route; "   \
        "the PDA refuses to open while it is set")                                                               \
    ROW(AT_DRAWER, 501, "at drawer: set by the embassy rooms; cleared by the embassy rooms; read by the "        \
        "embassy rooms")                                                                                         \
    ROW(TIMER, 502, "timer: set by the embassy rooms; cleared by the embassy rooms; read by the embassy rooms")  \
    ROW(PHONE_MESSAGE_WAITING_2, 503, "phone message waiting 2: set by the map travel; cleared by the phone "    \
        "keypad; read by the embassy office, the phone keypad")                                                  \
    ROW(SWAN_DISK_RUN, 504, "the hacker's disk has been run on the embassy computer (the swan's sequence to "    \
        "its page): set by that; nothing reads it")                                                              \
    ROW(IMAGE_MAIL_READ, 505, "the urgent meeting's 'Interesting image' mail has been read: set by reading "     \
        "it; the embassy's second scene plays by it; a progress milestone")                                      \
    ROW(MAX_OFFICE_PASSED, 508, "the way out of Raduz's office has passed Max's office: set by the office's "    \
        "exit the first time it is taken with SECOND_OFFICE_CALL set; later it leads to the map")                \
    ROW(HARMONICA_NOTES_SENT, 509, "the 'Harmonica notes' mail has been sent: set by the map's interior rule")   \
    ROW(SWAN_ON_DESK, 514, "the music swan stands on Raduz's desk: set by a map entry with HACKER_DISK_DUE "     \
        "and YING_TALKED while LANGE_ARMED is clear, cleared as the swan is opened; the desk shows it")          \
    ROW(ENVELOPES_ON_DESK, 515, "the envelopes lie on Raduz's desk: set by a map entry with "                    \
        "PEG_THIEF_VIDEO_READ and its companions until ENVELOPES_TAKEN, cleared as they are taken; the desk "    \
        "shows them")                                                                                            \
    ROW(CAMERA_ON_DESK, 516, "the video camera stands on Raduz's desk: set by a map entry with "                 \
        "STAKEOUT_OPENING_SEEN while CAMERA_CHIP_TAKEN is clear, or with CARROT and CAMERA_DUE, until "          \
        "CAMERA_TAKEN; cleared as it is taken; the desk shows it")                                               \
    ROW(RINGING_MAIL_SENT, 517, "the 'Ringing in my ears' mail has been sent: set by the map's quarter rule")    \
    ROW(BEALE_BLUES_FOLLOWED, 518, "set once by the mail follow-ups after BEALE_BLUES_MAIL_READ; nothing in "    \
        "the code reads it")                                                                                     \
    ROW(PURSUIT_WON, 519, "pursuit won: set by the room 41500; read by the map room")                            \
    ROW(EMBASSY_ENTERED_WITH_STORY, 520, "the embassy was entered once with YING_STORY set: set by the map's "   \
        "embassy button, which enters it directly that once")                                                    \
    ROW(MOLE_MURMURS_FOLLOWED, 521, "set once by the mail follow-ups after MOLE_MURMURS_READ; nothing in the "   \
        "code reads it")                                                                                         \
    ROW(NUKES_MAIL_SENT, 522, "the 'Nukes for sale' mail has been sent: set by the map's quarter rule")          \
    ROW(OFF_THE_HOOK_SENT, 523, "the 'Get me off the hook' mail has been sent: set by the map's quarter rule")   \
    ROW(SOUND_HACK_MAIL_SENT, 524, "the 'Sound Hack is your friend' text mail has been sent: set by an entry "   \
        "into Raduz's office with SPOKEN, QUARTER_SHOWN_PLAIN, SUSPECT_IDENTIFIED and PEG_THIEF_VIDEO_READ, "    \
        "which sends it once")                                                                                   \
    ROW(BIRDSONG_HARMONICA_LATE_SENT, 525, "the later 'Birdsong and Harmonica' mail has been sent: set by the "  \
        "map's interior rule")                                                                                   \
    ROW(WAITING_ON_YOU_SENT, 526, "the first 'Waiting on you' voice mail has been sent: set by the map's "       \
        "interior rule")                                                                                         \
    ROW(WAITING_ON_YOU_LATE_SENT, 527, "the later 'Waiting on you' voice mail has been sent: set by the map's "  \
        "interior rule")                                                                                         \
    ROW(MAX_CALL_STICK, 528, "the stick line was taken in Max's call: set and cleared by the teleconference's "  \
        "choices; the call's end sets STICK by it")                                                              \
    ROW(MAX_CALL_CARROT, 529, "the carrot line was taken in Max's call: set by the teleconference's choices; "   \
        "the call's end sets CARROT by it")                                                                      \
    ROW(HACKER_DISK_TAKEN, 530, "the hacker's disk has been taken: set by taking it; the files room then no "    \
        "longer shows it")                                                                                       \
    ROW(ONYX_BUSINESS_SENT, 531, "the 'Put Onyx out of business' mail has been sent: set with it by the mail "   \
        "follow-ups once IMMINENT_BOOM_READ is set, so it goes once")                                            \
    ROW(KILLERS_MAIL_READ, 532, "the killers-for-hire mail has been read: set by reading the mail the bullpen "  \
        "or the interrogation room sends; the mail follow-ups then send 'Odds are slipping' once")               \
    ROW(CALL_MAX, 533, "the interrogation's talk ends with the intercom call to Max: set by that choice, "       \
        "cleared as the room acts on it; also set once by the mail follow-ups after KILLERS_MAIL_READ, with "    \
        "the 'Odds are slipping' mail")                                                                          \
    ROW(PHOTO_AGAIN, 534, "flips between the two photo choices: set by the interrogation room; cleared by the "  \
        "interrogation room; read by the interrogation room")                                                    \
    ROW(PACK_TAKEN, 535, "pack taken: set by the van rooms; read by the van rooms")                              \
    ROW(BEALE_BLUES_SENT, 536, "the 'Beale blues' mail has been sent: set by the map's interior rule")           \
    ROW(BREAK_WE_NEEDED_SENT, 537, "set by the plot clock's event 19 (armed by ONYX_DOSSIER_HANDED) as it "      \
        "sends 'The break we needed' and 'Follow that lead'; nothing in the code reads it")                      \
    ROW(PIT_TWO, 551, "the second pit cipher is solved: set by its success row; either pit cipher solved "       \
        "sends the 'Imminent boom' mail")                                                                        \
    ROW(PIT_THREE, 552, "the third pit cipher is solved: set by its success row; nothing in the code reads it")  \
    ROW(MAP_BIRDSONG, 559, "map birdsong: set by the embassy talks, the mail followups; cleared by the "         \
        "apartment rooms, the map travel; read by the map room")                                                 \
    ROW(YURI_HEARD, 560, "Yuri has been heard on the phone: set by the phone (Yuri's line, and the first call "  \
        "at Raduz's office as it is answered); the map's Moscow view reads it; cleared by either of "            \
        "Lubyanka's scenes")                                                                                     \
    ROW(VOICE_98002_HEARD, 561, "voice page 98002 has been heard to its end: set by its follow-up, which "       \
        "turns the voice mail tool on once")                                                                     \
    ROW(ACCESS_MAIL_SENT, 562, "the 'It's all about access' mail has been sent: set when text page 98070 is "    \
        "first opened")                                                                                          \
    ROW(TRACKER_EXISTS, 564, "the close-up tracker exists: set by the house rooms; cleared by the house rooms")  \
    ROW(HARMONICA_MAIL_SENT, 565, "one of the Birdsong and Harmonica mails has been sent: set with each by "     \
        "the map's interior rule, which then sends no other")                                                    \
    ROW(YING_BAGGED_VIDEO_SENT, 566, "the Langley 'Ying is bagged' step is done: set by the map's Langley "      \
        "rule")                                                                                                  \
    ROW(YURI_WAITING_SENT, 567, "the 'Yuri's waiting' mails have been sent: set by the map's Moscow plate")      \
    ROW(VIDEO_TOOL_OPEN, 568, "a tool that shows movie frames owns the screen: the key filter, the mail "        \
        "notices, the report forms and report buttons read it")                                                  \
    ROW(QUARTER_SUITE_VIEW, 569, "the embassy quarter was shown with the suite trip on: set by the map; the "    \
        "embassy button then clears SUITE_TRIP and DRAWER_EMPTIED, the Procat van clears it")                    \
    ROW(BULLPEN_MAIL_SENT, 576, "the 'Bullpen is open' mail has been sent: set by the 'Ying is bagged' "         \
        "video's follow-up")                                                                                     \
    ROW(CHAPTER_GOOD_WORK, 578, "chapter good work: set by the report buttons")                                  \
    ROW(MOVIE_90_SENT, 579, "the untitled movie 90 has been sent: set by the mail follow-up")                    \
    ROW(MOVIE_731_SENT, 580, "the untitled movie 731 has been sent: set by the mail follow-up")                  \
    ROW(NOT_THE_ANSWER_SENT, 581, "the 'Not the answer' mail has been sent: set by the mail follow-up")          \
    ROW(YING_GOT_AWAY_SENT, 582, "the 'Ying got away' mail has been sent: set by the map's home and Moscow "     \
        "rules; the Langley rule and a mail follow-up read it")                                                  \
    ROW(TELECONFERENCE_SENT, 589, "teleconference sent: set by the tool host; read by the tool host")            \
    ROW(PROGRESS_590, 590, "a progress milestone: nothing sets it by name or number (a table, a rule or a "      \
        "page may)")                                                                                             \
    ROW(REZE_CALL_DONE, 592, "the teleconference call with Reze has ended: set by the teleconference; a "        \
        "progress milestone, and the open-task rule reads it")                                                   \
    ROW(YING_GOT_AWAY_DUE, 593, "Ying's escape is due: set by the plot clock's first event; with "               \
        "HOUSE_SCENE_SEEN the map sends the 'Ying got away' mail, a mail follow-up clears it")                   \
    ROW(NEW_MESSAGE_B, 594, "with APARTMENT_TALKED the phone has a new message: set by a plot clock event; "     \
        "the phone and the map's call rule read it")                                                             \
    ROW(ALLEY_OPEN, 595, "the alley is open: set by a plot clock event; the alley's entrance and Lena's call "   \
        "on the map read it")                                                                                    \
    ROW(STAKEOUT_ERRAND, 596, "the stake-out is the current errand: set by the mail followups; cleared by the "  \
        "stakeout rooms; read by the map room")                                                                  \
    ROW(LUBYANKA_EVENT_DONE, 597, "set by the plot clock's event 4 (armed by LUBYANKA_FIRST_TALK); nothing in "  \
        "the code reads it")                                                                                     \
    ROW(TELECONFERENCE_MAIL_DUE, 598, "the teleconference is due: set by a plot clock event; the map's "         \
        "interior rule sends its mail by it")                                                                    \
    ROW(CAMERA_DUE, 599, "the video camera is on its way to Raduz's desk: set by the plot clock's event "        \
        "CARROT arms (three steps on); with CARROT a map entry puts the camera on the desk and sends "           \
        "'Birdsong's in trouble' (the developer rooms set and clear it)")                                        \
    ROW(ASAI_MAIL_READ, 602, "the 'It's you and Asai' video has been read: taking the envelopes sends it with "  \
        "this read flag; a progress milestone")                                                                  \
    ROW(BOOM_SENT, 603, "the 'Imminent boom' mail has been sent: set with it by the cipher screen once either "  \
        "pit cipher is solved; a progress milestone, and it arms two plot clock events")                         \
    ROW(HACKER_DISK_DUE, 604, "the hacker's disk is there to find: set by a plot clock event; with "             \
        "YING_TALKED the files room shows it, the embassy desk reads it")                                        \
    ROW(IMMINENT_BOOM_READ, 605, "the 'Imminent boom' mail has been read: the pit ciphers send it with this "    \
        "read flag; a progress milestone, and the mail follow-ups then send 'Put Onyx out of business' once")    \
    ROW(INI_FIRST_LINE, 606, "the product settings file's first line (the lock-out setting): set at start-up; "  \
        "the bullpen, the interrogation room, a mail follow-up and the embassy talks (a choice made only "       \
        "while it is clear) read it")                                                                            \
    ROW(SHOW_ROOM_NAME, 608, "turns the room-name display on at the next room change: read by the game "         \
        "object; nothing sets it by name or number (a table, a rule or a page may)")                             \
    ROW(ROOM_NAME_SHOWN, 609, "room name shown: set by the game object; read by the game object")                \
    ROW(DOWNLOAD_STARTED, 625, "the download was started (its Ok clicked): set by the heli rooms; read by the "  \
        "heli logic, the heli rooms")                                                                            \
    ROW(POWERBOOK_IN_HAND, 626, "powerbook in hand: set by the heli rooms; read by the heli logic")              \
    ROW(POWERBOOK_THROWN, 627, "powerbook thrown: set by the heli rooms; read by the heli logic, the heli "      \
        "rooms")                                                                                                 \
    ROW(BACKPACK_OPEN, 628, "backpack open: set by the heli rooms; read by the heli logic")                      \
    ROW(POWERBOOK_OPEN, 629, "powerbook open: set by the heli rooms; read by the heli logic")                    \
    ROW(GUN_DROPPED, 630, "the gun was dropped: set by the stand-off's drop-gun icon as it is clicked; the "     \
        "confrontation rooms end its movie by it")                                                               \
    ROW(GUN_TAKEN, 633, "the gun was taken: set by the stand-off's get-gun icon as it is clicked; the "          \
        "confrontation rooms end its movie by it")                                                               \
    ROW(STANDOFF_SECOND, 634, "the second stretch of the last standoff began: set by the confrontation rooms; "  \
        "read by the confrontation rooms")                                                                       \
    ROW(STANDOFF_THIRD, 635, "the third stretch of the last standoff began: set by the confrontation rooms; "    \
        "read by the confrontation rooms")                                                                       \
    ROW(BLAKE_SHOT, 636, "Blake was shot: set by the stand-off's shoot icon as it is clicked; the "              \
        "confrontation rooms read it")                                                                           \
    ROW(HELI_MAIL_SENT, 637, "heli mail sent: set by the confrontation rooms; read by the confrontation rooms")  \
    ROW(IN_FRONT, 638, "the player is in the helicopter's front room (set by the front room, cleared by the "    \
        "back): set by the heli rooms; cleared by the heli rooms; read by the heli rooms")                       \
    ROW(HELI_ENTERED, 639, "heli entered: set by the heli rooms; read by the heli logic")                        \
    ROW(BLAKE_CALL_DONE, 640, "the video call with Blake has ended: set by the video call, cleared by the "      \
        "house rooms; the map's world view and the open-task pair with BLAKE_TALK_OVER read it")                 \
    ROW(PHONE_KEY_BUSY, 641, "phone key busy: set by the phone keypad; cleared by the phone keypad; read by "    \
        "the phone keypad")                                                                                      \
    ROW(PHONE_MESSAGE_WAITING, 643, "phone message waiting: set by the map travel, the phone keypad; cleared "   \
        "by the phone keypad; read by the embassy office, the phone keypad")                                     \
    ROW(PHONE_CALL_TAKEN, 644, "phone call taken: set by the phone keypad; cleared by the phone keypad")         \
    ROW(HOTEL_TALK_TO_MAP, 645, "the hotel talk ended for the map: set by the hotel rooms; read by the hotel "   \
        "rooms")                                                                                                 \
    ROW(PHONE_LINE_OPEN, 646, "phone line open: set by the phone keypad; cleared by the phone keypad; read by "  \
        "the phone keypad")                                                                                      \
    ROW(CUFF_SOUND, 647, "the handcuffs' sound plays: set by the hotel rooms; cleared by the hotel rooms; "      \
        "read by the hotel rooms")                                                                               \
    ROW(HELI_TRANSFER, 648, "heli transfer: set by reading a mail the confrontation rooms sends; cleared by "    \
        "the tool host; read by the tool host")                                                                  \
    ROW(PROCAT_RUDDER, 650, "the seventh power-book cipher (Procat's rudder) is solved: set by it, with its "    \
        "mail; with YALTA_CLUE the target watch's hit sends the Yalta mail")                                     \
    ROW(PHONE_HANGING_UP, 651, "phone hanging up: set by the phone keypad; cleared by the phone keypad; read "   \
        "by the phone keypad")                                                                                   \
    ROW(CLOSET_DOOR_SOUND, 653, "a closet door's sound plays: set by the hotel rooms; cleared by the hotel "     \
        "rooms; read by the hotel rooms")                                                                        \
    ROW(PHONE_BANK_MODE, 654, "phone bank mode: set by the phone keypad; cleared by the phone keypad; read by "  \
        "the phone keypad")                                                                                      \
    ROW(GRENDAL_SHOT, 660, "Grendal was shot: set by the stand-off's second shoot icon as it is clicked; the "   \
        "confrontation rooms end its movie by it")                                                               \
    ROW(FRONT_EXIT_HELD, 661, "the front exit is held while the first engine sound plays: set by the heli "      \
        "rooms; cleared by the heli rooms; read by the heli logic")                                              \
    ROW(SUSPECT_REPORT_OPENED, 676, "suspect report opened: set by the match report; read by the report "        \
        "buttons")                                                                                               \
    ROW(IMAGE36_FORM_OPENED, 677, "image report 36's form was opened: set by its button; the report-due rule "   \
        "reads it")                                                                                              \
    ROW(CHAPTER_FORM_OPENED, 678, "chapter form opened: set by the report buttons; read by the report buttons")  \
    ROW(MAP_FORM_OPENED, 679, "map form opened: set by the map report; read by the report buttons")              \
    ROW(ONYX_FORM_OPENED, 680, "the Onyx report's form was opened: set by its button; the report-due rule "      \
        "reads it")                                                                                              \
    ROW(ONYX_DESTINATION_FORM_OPENED, 681, "the Onyx destination report's form was opened: set by its button; "  \
        "the report-due rule reads it")                                                                          \
    ROW(IMAGE37_FORM_OPENED, 682, "the caps image report's form was opened: set by its button; the report-due "  \
        "rule reads it")                                                                                         \
    ROW(YING_REPORT_OPENED, 683, "ying report opened: set by the cipher report; read by the report buttons")     \
    ROW(KAT_OPENED, 685, "kat opened: set by the kat screen; read by the report buttons")                        \
    ROW(IMAGE36_OPENED, 686, "image puzzle 36 has been opened: set by its row as it opens; the report-due "      \
        "rule reads it")                                                                                         \
    ROW(PC_PAGE_99900_SEEN, 687, "pc page 99900 seen: set by the office computer; read by the report buttons")   \
    ROW(MAP_REPORT_REMINDS, 688, "the report-due rule reminds of the map report only while it is set: nothing "  \
        "sets it by name or number (a table, a rule or a page may)")                                             \
    ROW(ONYX_SEARCH_OPENED, 689, "the records search's first screen (the four name queries) has been opened: "   \
        "set as it opens; nothing reads it")                                                                     \
    ROW(ONYX_HITS_OPENED, 690, "the records search's second screen (the hits by location and by date) has "      \
        "been opened: set as it opens; nothing reads it")                                                        \
    ROW(IMAGE37_OPENED, 691, "image puzzle 37 (the caps) has been opened: set by its row as it opens; nothing "  \
        "reads it")                                                                                              \
    ROW(YING_NOTE_OPEN, 692, "ying note open: set by the cipher screen")                                         \
    ROW(MOLE_HUNT_DUE, 695, "the mole-hunt report is due: set by the office computer's page 97726; the report "  \
        "buttons offer it and clear it")                                                                         \
    ROW(MAP_FIRST_MISS, 696, "map first miss: set by the map report; read by the map report")                    \
    ROW(MAP_SECOND_MISS, 697, "map second miss: set by the map report; read by the map report")                  \
    ROW(ONYX_DESTINATION_FIRST_MISS, 698, "the Onyx destination report missed once: set by it")                  \
    ROW(ONYX_DESTINATION_SECOND_MISS, 699, "the Onyx destination report missed twice: set by it; a third miss "  \
        "ends the game")                                                                                         \
    ROW(MOLE_MAIL_SENT, 700, "mole mail sent: set by the cipher screen; read by the cipher screen")              \
    ROW(YING_FIRST_MISS, 701, "ying first miss: set by the cipher report; read by the cipher report")            \
    ROW(YING_SECOND_MISS, 702, "ying second miss: set by the cipher report; read by the cipher report")          \
    ROW(SUSPECT_FIRST_MISS, 703, "suspect first miss: set by the match report; read by the match report")        \
    ROW(SUSPECT_SECOND_MISS, 704, "suspect second miss: set by the match report; read by the match report")      \
    ROW(IMAGE36_FIRST_MISS, 705, "the PEG image report missed once: set by it")                                  \
    ROW(IMAGE36_SECOND_MISS, 706, "the PEG image report missed twice: set by it; a third miss ends the game")    \
    ROW(IMAGE37_FIRST_MISS, 707, "the caps image report missed once: set by it")                                 \
    ROW(IMAGE37_SECOND_MISS, 708, "the caps image report missed twice: set by it; a third miss ends the game")   \
    ROW(TOOLS_SKIP_ANIMATION, 714, "the tools skip their animations: no code sets it; the KAT skips its "        \
        "animation, the match window searches at once, the image scan steps instead of enhancing")               \
    ROW(SHOOTOUT_REENTERED, 756, "the refinery shoot-out was entered again: set by the confrontation rooms; "    \
        "the plot clock's rule, the open-task rule and the second office call's rule read it")
// clang-format on

#define QUORVANE_STORY_FLAG_CONSTANT(name, number, meaning) inline constexpr int FLAG_##name = number;
// Expands each row into `inline constexpr int FLAG_<name> = <number>;`, and the meaning text is
// dropped. For example, ROW(ONLINE, 101, ...) becomes FLAG_ONLINE = 101. Because the variables are
// inline, every translation unit that includes this header shares one definition, so repeated
// includes do not clash at link time. The helper macro is undefined on the next line so that its
// short name stays local to this header.
QUORVANE_STORY_FLAGS(QUORVANE_STORY_FLAG_CONSTANT)
#undef QUORVANE_STORY_FLAG_CONSTANT

struct StoryFlagRow {
    // The flag's bit number, the same value as its FLAG_ constant. This is the value to pass to
    // Flag's set, clear and test, or to the flagSet, flagTest and flagOn shorthands.
    int number;
    // The stringized macro argument, e.g. "ONLINE" for FLAG_ONLINE. It points at a string literal,
    // which has static storage, so the view never dangles.
    std::string_view name;      // without the FLAG_ prefix
    // The row's text. Adjacent string literals in a row are joined by the compiler into one
    // literal before it is stored here, so a meaning split over several source lines is still one
    // unbroken view.
    std::string_view meaning;
};

// Turns one row into a brace-initialized StoryFlagRow. #name stringizes the identifier, so the
// table's names always match the constant names without the FLAG_ prefix. The trailing comma lets
// the expanded rows sit side by side in one initializer list; the comma after the last row is
// allowed in an array initializer.
#define QUORVANE_STORY_FLAG_ROW(name, number, meaning) StoryFlagRow{number, #name, meaning},
// Holds one element per row, in list order. The array size is deduced from the expansion, so it
// never needs a count kept by hand. Being inline constexpr, it is a single shared object usable in
// constant expressions, which is what lets storyFlagNumber run at compile time as well as at run
// time.
inline constexpr StoryFlagRow kStoryFlagRows[] = {QUORVANE_STORY_FLAGS(QUORVANE_STORY_FLAG_ROW)};
#undef QUORVANE_STORY_FLAG_ROW

// The number of the flag named `name` (with or without its FLAG_ prefix),
// or -1 when no flag has that name.
constexpr int storyFlagNumber(std::string_view name) {
    // Strips the five characters of "FLAG_" once when present, so "FLAG_ONLINE" and "ONLINE" both
    // reach the search as "ONLINE". Only one prefix is removed: "FLAG_FLAG_ONLINE" is searched as
    // "FLAG_ONLINE", which matches no row because stored names carry no prefix.
    if (name.starts_with("FLAG_")) name.remove_prefix(5);
    // Makes a linear scan in list order with an exact, case-sensitive comparison, and returns the
    // first row whose name matches. The cost grows with the number of rows, which matters only for
    // frequent run-time lookups; at compile time it costs nothing at run time.
    for (const StoryFlagRow& row : kStoryFlagRows)
        if (row.name == name) return row.number;
    // Also reached for an empty name or for text that differs from a row only in case. Callers
    // must check for -1 before using the result as a flag number.
    return -1;
}

#pragma once
// What reading a mail moves on in the story: new mails, story flags and the
// in-game computer's programs. The mail page runs one table per moment: a
// text mail opened (either mailbox), a voice mail or a video mail finished
// (inbox only). Every row whose condition holds runs, in table order.
#include <string>

// A mail's movie is `name` as written, or with its extension in capitals.
bool mailMovieIs(const std::string& movie, const char* name);

void mailTextOpened(int page);
void mailVoiceFinished(int sound);
void mailVideoFinished(const std::string& movie);

// Where the opening's disconnect alert blinks once its mail is all read.
constexpr int MAIL_QUIT_ALERT_X = 4, MAIL_QUIT_ALERT_Y = 19;

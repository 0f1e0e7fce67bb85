#pragma once
// Every key the game keeps in the persistent store, spelt as stored. Writes go through
// GameApp::setIntByName / setBoolByName so that each one is on disk when the call returns.

namespace wl::keys {

// bool, default true. Nothing in the game writes the two sound switches; an older store may hold them.
inline constexpr const char* kSoundFxEnable = "sound_fx_enable";
inline constexpr const char* kSoundMusicEnable = "sound_music_enable";
// integer, default -1: the day number of the first ad question (GameApp::isShowAds).
inline constexpr const char* kFirstDayGame = "first_day_game";
// bool, default false. Never written by the game; when an older store holds true, ads are due at once.
inline constexpr const char* kIsFirstOpen = "isFirstOpen";
// integers, default 0: the chosen activity (0..3), creature puzzle and scene-puzzle level, written
// just before the switch to the screen that reads them.
inline constexpr const char* kCurrGameSelect = "curr_game_select";
inline constexpr const char* kCurrPuzzleSelect = "curr_puzzle_select";
inline constexpr const char* kCurrPuzzle2Select = "curr_puzzle2_select";

// integer, default 0: the language the parents chose; 0 is the device's, k the k-th of
// shippedLanguages() (game/app/languages.h). Written by the parents' language button.
inline constexpr const char* kLanguage = "language";

}  // namespace wl::keys

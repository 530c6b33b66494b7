#pragma once

// Ids of the UI texts; plain ints in every interface.
using StringId = int;
inline constexpr int stringCount = 58;

// The ids by name. The numbers are what level files and callers store, so
// they never change; new texts take the next free number.
namespace string_id {
inline constexpr StringId play = 0;
inline constexpr StringId options = 1;
inline constexpr StringId gamePaused = 2;
inline constexpr StringId exit = 3;
inline constexpr StringId back = 4;
inline constexpr StringId selectLevel = 5;
inline constexpr StringId levelFinished = 6;
inline constexpr StringId continueGame = 7;
inline constexpr StringId retry = 8;
inline constexpr StringId apply = 9;
inline constexpr StringId showHints = 10;
inline constexpr StringId grasslands = 11;
inline constexpr StringId factory = 12;
inline constexpr StringId lostLevels = 13;
inline constexpr StringId locked = 14;
inline constexpr StringId video = 15;
inline constexpr StringId audio = 16;
inline constexpr StringId input = 17;
inline constexpr StringId bindings = 18;
inline constexpr StringId fullscreen = 19;
inline constexpr StringId resolution = 20;
inline constexpr StringId setUiScale = 21;
inline constexpr StringId setTheme = 22;
inline constexpr StringId renderColliders = 23;
inline constexpr StringId showFps = 24;
inline constexpr StringId soundVolume = 25;
inline constexpr StringId musicVolume = 26;
inline constexpr StringId gamepadDeadzone = 27;
inline constexpr StringId cursorSpeed = 28;
inline constexpr StringId action = 29;
inline constexpr StringId keyboardMouse = 30;
inline constexpr StringId gamepad = 31;
inline constexpr StringId sameColorAttracts = 32;
inline constexpr StringId setTouchControlsScale = 33;
inline constexpr StringId actionBack = 34;
inline constexpr StringId actionConfirm = 35;
inline constexpr StringId actionCursorUp = 36;
inline constexpr StringId actionCursorDown = 37;
inline constexpr StringId actionCursorLeft = 38;
inline constexpr StringId actionCursorRight = 39;
inline constexpr StringId actionMenuCycleLeft = 40;
inline constexpr StringId actionMenuCycleRight = 41;
inline constexpr StringId actionRunLeft = 42;
inline constexpr StringId actionRunRight = 43;
inline constexpr StringId actionJump = 44;
inline constexpr StringId resumeGame = 45;
inline constexpr StringId restartLevel = 46;
inline constexpr StringId levelSelection = 47;
inline constexpr StringId touchToStart = 48;
inline constexpr StringId pressSpaceToStart = 49;
inline constexpr StringId tutorial1 = 50;
inline constexpr StringId tutorial2 = 51;
inline constexpr StringId tutorial3 = 52;
inline constexpr StringId tutorial4 = 53;
inline constexpr StringId tutorial5 = 54;
inline constexpr StringId tutorial6 = 55;
inline constexpr StringId yourTime = 56;
inline constexpr StringId newBest = 57;
// Label "$TUTORIALn" of a level shows text tutorialBase + n.
inline constexpr StringId tutorialBase = pressSpaceToStart;
// The id a label text without a usable number reads as: no text has it.
inline constexpr StringId missing = stringCount;
} // namespace string_id

/*
 * Holds the game's English UI texts and turns per-language maps of id to text into a dense table,
 * one row per language and one slot per id, so a lookup is two vector indexings. The constructor
 * fills each row from its map, then fills the gaps of every row from the chosen language. get
 * reads only the chosen row and falls back to a fixed placeholder.
 */
#include "app/StringProvider.hpp"

// Ids are map keys, not positions: the constructor puts each text at the slot of its id, whatever
// order the entries take.
const std::map<int, std::string_view> englishStrings{
    {string_id::play, "play"},
    {string_id::options, "options"},
    {string_id::gamePaused, "game paused"},
    {string_id::exit, "exit"},
    {string_id::back, "back"},
    {string_id::selectLevel, "select level"},
    {string_id::levelFinished, "level finished"},
    {string_id::continueGame, "continue"},
    {string_id::retry, "retry"},
    {string_id::apply, "apply"},
    {string_id::showHints, "show hints"},
    {string_id::grasslands, "grasslands"},
    {string_id::factory, "factory"},
    {string_id::lostLevels, "lost levels"},
    {string_id::locked, "locked"},
    {string_id::video, "video"},
    {string_id::audio, "audio"},
    {string_id::input, "input"},
    {string_id::bindings, "bindings"},
    {string_id::fullscreen, "fullscreen"},
    {string_id::resolution, "resolution"},
    {string_id::setUiScale, "set ui scale"},
    {string_id::setTheme, "set theme"},
    {string_id::renderColliders, "render box2d colliders"},
    {string_id::showFps, "show fps"},
    {string_id::soundVolume, "sound volume"},
    {string_id::musicVolume, "music volume"},
    {string_id::gamepadDeadzone, "gamepad deadzone"},
    {string_id::cursorSpeed, "cursor speed"},
    {string_id::action, "action"},
    {string_id::keyboardMouse, "keyboard/mouse"},
    {string_id::gamepad, "gamepad"},
    {string_id::sameColorAttracts, "same color attracts"},
    {string_id::setTouchControlsScale, "set touch controls scale"},
    {string_id::actionBack, "back"},
    {string_id::actionConfirm, "confirm"},
    {string_id::actionCursorUp, "cursor up"},
    {string_id::actionCursorDown, "cursor down"},
    {string_id::actionCursorLeft, "cursor left"},
    {string_id::actionCursorRight, "cursor right"},
    {string_id::actionMenuCycleLeft, "menu cycle left"},
    {string_id::actionMenuCycleRight, "menu cycle right"},
    {string_id::actionRunLeft, "run left"},
    {string_id::actionRunRight, "run right"},
    {string_id::actionJump, "jump"},
    {string_id::resumeGame, "resume game"},
    {string_id::restartLevel, "restart level"},
    {string_id::levelSelection, "level selection"},
    {string_id::touchToStart, "touch screen to start"},
    {string_id::pressSpaceToStart, "press space to start"},
    {string_id::tutorial1, "magnetize red to\nrepel from red magnets"},
    {string_id::tutorial2, "maintain initial velocity"},
    {string_id::tutorial3, "avoid spikes!"},
    {string_id::tutorial4, "press a to magnetize red\npress d to magnetize blue"},
    {string_id::tutorial5, "change polarity mid-flight\nto propel yourself"},
    {string_id::tutorial6, "there are 4 ways to\nfinish this level"},
    {string_id::yourTime, "your time"},
    {string_id::newBest, "new best"},
};

namespace {

// Returned for an id outside the table or a slot that no language filled, so get never returns
// null.
constexpr const char* missingString = "--missing string--";

} // namespace

// Delegates with englishStrings as the only language, so the table has a single row.
StringProvider::StringProvider(Language lang) : StringProvider(lang, {{Language::English, englishStrings}}) {}

StringProvider::StringProvider(Language lang, const LanguageTexts& languages) : language_(static_cast<int>(lang))
{
    // A row's index is its language's enum value, so each given language's value must be below the
    // number of languages given, or at() throws.
    table_.resize(languages.size());
    for (const auto& [lng, texts] : languages) {
        auto& row = table_.at(static_cast<std::size_t>(lng));
        row.resize(stringCount);
        for (const auto& [id, text] : texts) {
            // Ids outside 0..stringCount-1 are dropped, so no row grows past stringCount slots.
            if (id >= 0 && id < stringCount) {
                row[static_cast<std::size_t>(id)] = text;
            }
        }
    }
    // A text that a language lacks is taken from the chosen language.
    const auto& chosen = table_.at(static_cast<std::size_t>(language_));
    // Runs only after every row is filled, so the chosen row is complete when copied from; a slot
    // empty there too stays empty and reads as missing.
    for (auto& row : table_) {
        for (std::size_t id = 0; id < row.size(); ++id) {
            if (row[id].data() == nullptr) {
                row[id] = chosen[id];
            }
        }
    }
}

const char* StringProvider::get(StringId id) const
{
    // Checked first because table_[] does not check bounds.
    if (id < 0 || id >= stringCount) {
        return missingString;
    }
    const std::string_view text = table_[static_cast<std::size_t>(language_)][static_cast<std::size_t>(id)];
    return text.data() != nullptr ? text.data() : missingString;
}

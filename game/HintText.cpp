/*
 * Joins the provider's texts of the labels in order, with a blank line between neighbours; no
 * labels give an empty string.
 */
#include "game/HintText.hpp"

#include "app/StringProvider.hpp"
#include "game/Level.hpp"

std::string buildHintText(const std::vector<LevelLabel>& labels, const StringProvider& strings)
{
    std::string text;
    bool first = true;
    for (const LevelLabel& label : labels) {
        if (!first) {
            text += "\n\n";
        }
        first = false;
        text += strings.get(label.stringId);
    }
    return text;
}

/*
 * Maps a stored truth text to 1 or 0 by exact comparison.
 */
#include "gui/foundation/BoolText.h"

namespace ks {

int ParseBoolText(const std::string& text) { return text == "真" || text == "1" ? 1 : 0; }

} // namespace ks

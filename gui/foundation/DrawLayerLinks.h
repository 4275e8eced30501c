// What the drawing layer needs to know of the registry, installed into it: the draw-hook lookup
// (hooks, modes, draw contexts and state codes of registered windows and controls) and the
// control-bounds lookup of fit-mode skins. Installed when the registry is first made and by the
// library initialiser; installing again changes nothing.
#pragma once

namespace ks {

void InstallDrawLayerLinks();

} // namespace ks

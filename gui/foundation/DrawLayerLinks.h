// What the drawing layer needs to know of the registry, installed into it: the draw-hook lookup
// (window indexes, hooks, modes, draw contexts and state codes of registered windows and
// controls), the control-bounds lookup of fit-mode skins and the state codes of skins' state
// windows. Installed when the registry is first made and by the
// library initialiser; installing again changes nothing.
#pragma once

namespace ks {

void InstallDrawLayerLinks();

} // namespace ks

/*
 * Paints the set of materials that the track's models share, and can list them for code that must
 * touch each one. MakeTrackLook fills a fresh TrackLook and returns it read-only; TrackLook::all
 * gathers the same material pointers into one vector. Two calls give two separate sets, so models
 * that should change together have to be built from the same look.
 */
#include "scenes/track/track_look.h"

#include "core/game_settings.h"
#include "scenes/game_play/scene_kit.h"

namespace ld::scenes {

using kit::Paint;
using kit::Rgb;

std::shared_ptr<const TrackLook> MakeTrackLook() {
  // Filled through a mutable reference and returned as a pointer to const. Holders can't swap a
  // material for another, but the materials themselves stay writable, because the members point to
  // non-const ones.
  auto look = std::make_shared<TrackLook>();
  TrackLook& l = *look;
  l.ballast = Paint("Ballast", Rgb(0x8a7f72));
  l.sleeper = Paint("Sleeper", Rgb(0x5a4030));
  l.rail = Paint("Rail", Rgb(0x8d939c));
  l.grass = Paint("Grass", Rgb(0x6fa34a));
  l.concrete = Paint("Concrete", Rgb(0xc9c4b8));
  l.asphalt = Paint("Asphalt", Rgb(0x55575c));
  l.fence = Paint("Fence", Rgb(0xe8e2d0));
  l.pole = Paint("Pole", Rgb(0x6b6f76));
  l.lamp = Paint("Lamp", Rgb(0xfff1b0), 0.9f);
  // The setting is read once per look: changing it later leaves this look as it is. It has to be
  // read before the two train bodies, whose colours depend on it; the flag is kept so that the
  // model builder can add the pattern.
  l.colourSafe = GameSettings::colourSafePalette();
  l.redBody = Paint("Train Red", Rgb(l.colourSafe ? 0xe66100 : 0xd8322a));
  l.greenBody = Paint("Train Green", Rgb(l.colourSafe ? 0x1f6fd0 : 0x2f9e55));
  l.trainRoof = Paint("Train Roof", Rgb(0xd5d9de));
  l.window = Paint("Train Window", Rgb(0x27384d), 0.15f);
  l.stripe = Paint("Train Stripe", Rgb(0xf4f1e6));
  l.bogie = Paint("Bogie", Rgb(0x2a2b30));
  l.headlight = Paint("Headlight", Rgb(0xfff4a8), 1.0f);
  l.rampBody = Paint("Ramp", Rgb(0xe8a920));
  l.rampStripe = Paint("Ramp Stripe", Rgb(0x2b2b2b));
  l.barrierRed = Paint("Barrier Red", Rgb(0xe03a2f));
  l.barrierWhite = Paint("Barrier White", Rgb(0xf6f6f2));
  l.barrierYellow = Paint("Barrier Yellow", Rgb(0xffc928));
  l.barrierBlack = Paint("Barrier Black", Rgb(0x242424));
  l.coin = Paint("Coin", Rgb(0xffcf2e), 0.45f);
  l.gem = Paint("Gem", Rgb(0x3fd8ff), 0.6f);
  l.shadow = Paint("Shadow", Rgb(0x10141c, 0.36f));
  l.magnetRed = Paint("Magnet Red", Rgb(0xe8302a), 0.3f);
  l.magnetSilver = Paint("Magnet Silver", Rgb(0xe6e9ee), 0.3f);
  l.jetOrange = Paint("Jetpack", Rgb(0xff8a1e), 0.3f);
  l.flame = Paint("Flame", Rgb(0xffe04a), 1.0f);
  l.stickWood = Paint("Boom Stick", Rgb(0x9b5e2e), 0.2f);
  l.stickHead = Paint("Boom Stick Head", Rgb(0xa64dff), 0.5f);
  l.unicornWhite = Paint("Unicorn", Rgb(0xfbf7ff), 0.3f);
  l.unicornPink = Paint("Unicorn Mane", Rgb(0xff6fc8), 0.5f);
  l.boostYellow = Paint("Booster", Rgb(0xffe14d), 0.4f);
  l.boostText = Paint("Booster Text", Rgb(0xc2185b), 0.6f);
  l.glow = Paint("Pickup Glow", Rgb(0xfffbe0, 0.6f), 0.8f);
  // One material per wall colour, all under the same name, so they are told apart by their place
  // in the vector.
  for (int hex : {0xe9c79c, 0x9fb9d9, 0xf0e2b6, 0xd99c8b, 0xb7d3a8})
    l.buildings.push_back(Paint("Building", Rgb(hex)));
  l.buildingRoof = Paint("Building Roof", Rgb(0x8c3b2e));
  l.buildingWindow = Paint("Building Window", Rgb(0x3a4b63), 0.1f);
  l.tree = Paint("Tree", Rgb(0x3f8a3a));
  l.trunk = Paint("Trunk", Rgb(0x6e4a2f));
  l.canopy = Paint("Canopy", Rgb(0x2f6f9f));
  l.freightBlue = Paint("Freight Blue", Rgb(0x5b7a99));
  l.freightBrown = Paint("Freight Brown", Rgb(0x8a6a4f));
  return look;
}

// The list is written by hand, so a new material member must be added here as well, or it is left
// out of whatever is applied to the whole set. The copies are shared pointers: writing to a
// material from this list changes it for the models using it.
std::vector<TrackLook::Mat> TrackLook::all() const {
  std::vector<Mat> v = {ballast,       sleeper,        rail,        grass,      concrete,
                        asphalt,       fence,          pole,        lamp,       redBody,
                        greenBody,     trainRoof,      window,      stripe,     bogie,
                        headlight,     rampBody,       rampStripe,  barrierRed, barrierWhite,
                        barrierYellow, barrierBlack,   coin,        gem,        magnetRed,
                        magnetSilver,  jetOrange,      flame,       stickWood,  stickHead,
                        unicornWhite,  unicornPink,    boostYellow, boostText,  glow,
                        buildingRoof,  buildingWindow, tree,        trunk,      canopy,
                        shadow,        freightBlue,    freightBrown};
  v.insert(v.end(), buildings.begin(), buildings.end());
  return v;
}

}  // namespace ld::scenes

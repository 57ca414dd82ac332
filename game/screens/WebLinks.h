#pragma once

// The web pages the screens open, fixed when the game is built.
extern const char* const PrivacyPolicyUrl;
extern const char* const MoreGamesStoreUrl;
// In the order of the posters: "Tarnwick.png", "Olvessa.png".
extern const char* const PosterStoreUrls[2];

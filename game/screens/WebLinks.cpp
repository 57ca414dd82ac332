/*
 * Defines the page addresses as constants taken from macros at compile time.
 */
#include "screens/WebLinks.h"

const char* const PrivacyPolicyUrl = QUILLMERE_PRIVACY_POLICY_URL;
const char* const MoreGamesStoreUrl = QUILLMERE_MORE_GAMES_URL;
const char* const PosterStoreUrls[2] = {QUILLMERE_POSTER_1_URL, QUILLMERE_POSTER_2_URL};

# The web pages the title screen links to are build settings: a build for another store or publisher
# changes them here, not in the code.
set(QUILLMERE_PRIVACY_POLICY_URL "https://quillmere.example/privacy-policy" CACHE STRING
    "Privacy-policy page opened by the title screen's link")
set(QUILLMERE_MORE_GAMES_URL "https://play.google.com/store/apps/details?id=org.quillmere.more" CACHE STRING
    "Store page opened by the title screen's more-games icon")
set(QUILLMERE_POSTER_1_URL "https://play.google.com/store/apps/details?id=org.quillmere.tarnwick" CACHE STRING
    "Store page of the app on the first promotional poster")
set(QUILLMERE_POSTER_2_URL "https://play.google.com/store/apps/details?id=org.quillmere.olvessa" CACHE STRING
    "Store page of the app on the second promotional poster")

target_compile_definitions(game PRIVATE
  QUILLMERE_PRIVACY_POLICY_URL="${QUILLMERE_PRIVACY_POLICY_URL}"
  QUILLMERE_MORE_GAMES_URL="${QUILLMERE_MORE_GAMES_URL}"
  QUILLMERE_POSTER_1_URL="${QUILLMERE_POSTER_1_URL}"
  QUILLMERE_POSTER_2_URL="${QUILLMERE_POSTER_2_URL}")

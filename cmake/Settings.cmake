# The build-time settings. No default names another machine that the game contacts by itself.

set(TIDEWELL_SERVER "127.0.0.1:8717" CACHE STRING "Host and port of the game server")

set(TIDEWELL_ANALYTICS_URL "" CACHE STRING "Where Measurement Protocol hits go; empty for none")
set(TIDEWELL_ANALYTICS_PROPERTY "" CACHE STRING "The analytics property id; empty for none")

set(TIDEWELL_AD_SDK_KEY "" CACHE STRING "The advertising network's key (phones)")
set(TIDEWELL_STORE_LICENCE_KEY "" CACHE STRING "The store's licence key (phones)")
set(TIDEWELL_ATTRIBUTION_ACCOUNT "a" CACHE STRING "The install-attribution account (phones)")
set(TIDEWELL_ATTRIBUTION_KEY "aa" CACHE STRING "The install-attribution key (phones)")

set(TIDEWELL_PACKAGE_ID "org.example.tidewell" CACHE STRING "The package id in the Android store")
set(TIDEWELL_ANDROID_STORE_HOST "play.google.com" CACHE STRING "Host of the Android store's pages")
set(TIDEWELL_APP_STORE_ID "0" CACHE STRING "The game's id in the App Store")
set(TIDEWELL_APP_STORE_HOST "itunes.apple.com" CACHE STRING "Host of the App Store's pages")

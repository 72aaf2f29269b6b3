
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i20/src/engine/ads/AdRequest.cpp" "CMakeFiles/engine.dir/src/engine/ads/AdRequest.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ads/AdRequest.cpp.o.d"
  "/work/wt/i20/src/engine/ads/AdSize.cpp" "CMakeFiles/engine.dir/src/engine/ads/AdSize.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ads/AdSize.cpp.o.d"
  "/work/wt/i20/src/engine/ads/Advert.cpp" "CMakeFiles/engine.dir/src/engine/ads/Advert.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ads/Advert.cpp.o.d"
  "/work/wt/i20/src/engine/ads/BannerView.cpp" "CMakeFiles/engine.dir/src/engine/ads/BannerView.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ads/BannerView.cpp.o.d"
  "/work/wt/i20/src/engine/ads/InterstitialAd.cpp" "CMakeFiles/engine.dir/src/engine/ads/InterstitialAd.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ads/InterstitialAd.cpp.o.d"
  "/work/wt/i20/src/engine/ads/MobileAds.cpp" "CMakeFiles/engine.dir/src/engine/ads/MobileAds.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ads/MobileAds.cpp.o.d"
  "/work/wt/i20/src/engine/ads/Network.cpp" "CMakeFiles/engine.dir/src/engine/ads/Network.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ads/Network.cpp.o.d"
  "/work/wt/i20/src/engine/ads/RewardBasedVideoAd.cpp" "CMakeFiles/engine.dir/src/engine/ads/RewardBasedVideoAd.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ads/RewardBasedVideoAd.cpp.o.d"
  "/work/wt/i20/src/engine/analytics/Analytics.cpp" "CMakeFiles/engine.dir/src/engine/analytics/Analytics.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/analytics/Analytics.cpp.o.d"
  "/work/wt/i20/src/engine/anim/Animator.cpp" "CMakeFiles/engine.dir/src/engine/anim/Animator.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/anim/Animator.cpp.o.d"
  "/work/wt/i20/src/engine/audio/AudioSource.cpp" "CMakeFiles/engine.dir/src/engine/audio/AudioSource.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/audio/AudioSource.cpp.o.d"
  "/work/wt/i20/src/engine/audio/ClipSynth.cpp" "CMakeFiles/engine.dir/src/engine/audio/ClipSynth.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/audio/ClipSynth.cpp.o.d"
  "/work/wt/i20/src/engine/config/ActiveConfig.cpp" "CMakeFiles/engine.dir/src/engine/config/ActiveConfig.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/config/ActiveConfig.cpp.o.d"
  "/work/wt/i20/src/engine/config/AppConfig.cpp" "CMakeFiles/engine.dir/src/engine/config/AppConfig.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/config/AppConfig.cpp.o.d"
  "/work/wt/i20/src/engine/config/DataDirectory.cpp" "CMakeFiles/engine.dir/src/engine/config/DataDirectory.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/config/DataDirectory.cpp.o.d"
  "/work/wt/i20/src/engine/core/Component.cpp" "CMakeFiles/engine.dir/src/engine/core/Component.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/Component.cpp.o.d"
  "/work/wt/i20/src/engine/core/Coroutine.cpp" "CMakeFiles/engine.dir/src/engine/core/Coroutine.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/Coroutine.cpp.o.d"
  "/work/wt/i20/src/engine/core/Empty.cpp" "CMakeFiles/engine.dir/src/engine/core/Empty.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/Empty.cpp.o.d"
  "/work/wt/i20/src/engine/core/GameObject.cpp" "CMakeFiles/engine.dir/src/engine/core/GameObject.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/GameObject.cpp.o.d"
  "/work/wt/i20/src/engine/core/Log.cpp" "CMakeFiles/engine.dir/src/engine/core/Log.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/Log.cpp.o.d"
  "/work/wt/i20/src/engine/core/Object.cpp" "CMakeFiles/engine.dir/src/engine/core/Object.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/Object.cpp.o.d"
  "/work/wt/i20/src/engine/core/Random.cpp" "CMakeFiles/engine.dir/src/engine/core/Random.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/Random.cpp.o.d"
  "/work/wt/i20/src/engine/core/Transform.cpp" "CMakeFiles/engine.dir/src/engine/core/Transform.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/Transform.cpp.o.d"
  "/work/wt/i20/src/engine/core/World.cpp" "CMakeFiles/engine.dir/src/engine/core/World.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/core/World.cpp.o.d"
  "/work/wt/i20/src/engine/input/Input.cpp" "CMakeFiles/engine.dir/src/engine/input/Input.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/input/Input.cpp.o.d"
  "/work/wt/i20/src/engine/physics/Collider.cpp" "CMakeFiles/engine.dir/src/engine/physics/Collider.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/physics/Collider.cpp.o.d"
  "/work/wt/i20/src/engine/physics/Narrowphase.cpp" "CMakeFiles/engine.dir/src/engine/physics/Narrowphase.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/physics/Narrowphase.cpp.o.d"
  "/work/wt/i20/src/engine/physics/PairTable.cpp" "CMakeFiles/engine.dir/src/engine/physics/PairTable.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/physics/PairTable.cpp.o.d"
  "/work/wt/i20/src/engine/physics/Physics.cpp" "CMakeFiles/engine.dir/src/engine/physics/Physics.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/physics/Physics.cpp.o.d"
  "/work/wt/i20/src/engine/physics/PhysicsWorld.cpp" "CMakeFiles/engine.dir/src/engine/physics/PhysicsWorld.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/physics/PhysicsWorld.cpp.o.d"
  "/work/wt/i20/src/engine/physics/Rigidbody.cpp" "CMakeFiles/engine.dir/src/engine/physics/Rigidbody.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/physics/Rigidbody.cpp.o.d"
  "/work/wt/i20/src/engine/physics/Shape.cpp" "CMakeFiles/engine.dir/src/engine/physics/Shape.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/physics/Shape.cpp.o.d"
  "/work/wt/i20/src/engine/render/Camera.cpp" "CMakeFiles/engine.dir/src/engine/render/Camera.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/render/Camera.cpp.o.d"
  "/work/wt/i20/src/engine/render/Texture.cpp" "CMakeFiles/engine.dir/src/engine/render/Texture.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/render/Texture.cpp.o.d"
  "/work/wt/i20/src/engine/store/SettingsStore.cpp" "CMakeFiles/engine.dir/src/engine/store/SettingsStore.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/store/SettingsStore.cpp.o.d"
  "/work/wt/i20/src/engine/ui/EventSystem.cpp" "CMakeFiles/engine.dir/src/engine/ui/EventSystem.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ui/EventSystem.cpp.o.d"
  "/work/wt/i20/src/engine/ui/UIRect.cpp" "CMakeFiles/engine.dir/src/engine/ui/UIRect.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ui/UIRect.cpp.o.d"
  "/work/wt/i20/src/engine/ui/Widgets.cpp" "CMakeFiles/engine.dir/src/engine/ui/Widgets.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/ui/Widgets.cpp.o.d"
  "/work/wt/i20/src/engine/web/Url.cpp" "CMakeFiles/engine.dir/src/engine/web/Url.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/web/Url.cpp.o.d"
  "/work/wt/i20/src/engine/web/UrlOpener.cpp" "CMakeFiles/engine.dir/src/engine/web/UrlOpener.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/web/UrlOpener.cpp.o.d"
  "/work/wt/i20/src/engine/web/Web.cpp" "CMakeFiles/engine.dir/src/engine/web/Web.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/web/Web.cpp.o.d"
  "/work/wt/i20/src/engine/web/WebCache.cpp" "CMakeFiles/engine.dir/src/engine/web/WebCache.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/web/WebCache.cpp.o.d"
  "/work/wt/i20/src/engine/web/WebWorker.cpp" "CMakeFiles/engine.dir/src/engine/web/WebWorker.cpp.o" "gcc" "CMakeFiles/engine.dir/src/engine/web/WebWorker.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")

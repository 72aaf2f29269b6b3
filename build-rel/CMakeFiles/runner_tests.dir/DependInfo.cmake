
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i20/tests/ads/AdsMNGRTest.cpp" "CMakeFiles/runner_tests.dir/tests/ads/AdsMNGRTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ads/AdsMNGRTest.cpp.o.d"
  "/work/wt/i20/tests/ads/AdsSceneTest.cpp" "CMakeFiles/runner_tests.dir/tests/ads/AdsSceneTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ads/AdsSceneTest.cpp.o.d"
  "/work/wt/i20/tests/ads/GDPRTest.cpp" "CMakeFiles/runner_tests.dir/tests/ads/GDPRTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ads/GDPRTest.cpp.o.d"
  "/work/wt/i20/tests/ads/GameFlowAdvertsTest.cpp" "CMakeFiles/runner_tests.dir/tests/ads/GameFlowAdvertsTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ads/GameFlowAdvertsTest.cpp.o.d"
  "/work/wt/i20/tests/ads/OtherAdvertComponentsTest.cpp" "CMakeFiles/runner_tests.dir/tests/ads/OtherAdvertComponentsTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ads/OtherAdvertComponentsTest.cpp.o.d"
  "/work/wt/i20/tests/ads/RemoteTextTest.cpp" "CMakeFiles/runner_tests.dir/tests/ads/RemoteTextTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ads/RemoteTextTest.cpp.o.d"
  "/work/wt/i20/tests/app/RunnerCommandLineTest.cpp" "CMakeFiles/runner_tests.dir/tests/app/RunnerCommandLineTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/app/RunnerCommandLineTest.cpp.o.d"
  "/work/wt/i20/tests/app/RunnerProcess.cpp" "CMakeFiles/runner_tests.dir/tests/app/RunnerProcess.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/app/RunnerProcess.cpp.o.d"
  "/work/wt/i20/tests/app/ScriptTest.cpp" "CMakeFiles/runner_tests.dir/tests/app/ScriptTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/app/ScriptTest.cpp.o.d"
  "/work/wt/i20/tests/audio/SoundmanagerTest.cpp" "CMakeFiles/runner_tests.dir/tests/audio/SoundmanagerTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/audio/SoundmanagerTest.cpp.o.d"
  "/work/wt/i20/tests/engine/ads/AdRequestTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/ads/AdRequestTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/ads/AdRequestTest.cpp.o.d"
  "/work/wt/i20/tests/engine/ads/BannerViewTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/ads/BannerViewTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/ads/BannerViewTest.cpp.o.d"
  "/work/wt/i20/tests/engine/ads/InterstitialAdTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/ads/InterstitialAdTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/ads/InterstitialAdTest.cpp.o.d"
  "/work/wt/i20/tests/engine/ads/NetworkTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/ads/NetworkTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/ads/NetworkTest.cpp.o.d"
  "/work/wt/i20/tests/engine/ads/RewardBasedVideoAdTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/ads/RewardBasedVideoAdTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/ads/RewardBasedVideoAdTest.cpp.o.d"
  "/work/wt/i20/tests/engine/analytics/AnalyticsTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/analytics/AnalyticsTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/analytics/AnalyticsTest.cpp.o.d"
  "/work/wt/i20/tests/engine/audio/ClipSynthTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/audio/ClipSynthTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/audio/ClipSynthTest.cpp.o.d"
  "/work/wt/i20/tests/engine/config/AppConfigTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/config/AppConfigTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/config/AppConfigTest.cpp.o.d"
  "/work/wt/i20/tests/engine/core/FrameLoopTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/core/FrameLoopTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/core/FrameLoopTest.cpp.o.d"
  "/work/wt/i20/tests/engine/physics/ContactTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/physics/ContactTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/physics/ContactTest.cpp.o.d"
  "/work/wt/i20/tests/engine/physics/QueryTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/physics/QueryTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/physics/QueryTest.cpp.o.d"
  "/work/wt/i20/tests/engine/physics/ShapeTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/physics/ShapeTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/physics/ShapeTest.cpp.o.d"
  "/work/wt/i20/tests/engine/physics/TriggerTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/physics/TriggerTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/physics/TriggerTest.cpp.o.d"
  "/work/wt/i20/tests/engine/store/SettingsStoreTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/store/SettingsStoreTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/store/SettingsStoreTest.cpp.o.d"
  "/work/wt/i20/tests/engine/ui/EventSystemTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/ui/EventSystemTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/ui/EventSystemTest.cpp.o.d"
  "/work/wt/i20/tests/engine/web/UrlOpenerTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/web/UrlOpenerTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/web/UrlOpenerTest.cpp.o.d"
  "/work/wt/i20/tests/engine/web/WebTest.cpp" "CMakeFiles/runner_tests.dir/tests/engine/web/WebTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/engine/web/WebTest.cpp.o.d"
  "/work/wt/i20/tests/platform/AudioMixerTest.cpp" "CMakeFiles/runner_tests.dir/tests/platform/AudioMixerTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/platform/AudioMixerTest.cpp.o.d"
  "/work/wt/i20/tests/platform/DesktopInputTest.cpp" "CMakeFiles/runner_tests.dir/tests/platform/DesktopInputTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/platform/DesktopInputTest.cpp.o.d"
  "/work/wt/i20/tests/platform/HeadlessFrontendTest.cpp" "CMakeFiles/runner_tests.dir/tests/platform/HeadlessFrontendTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/platform/HeadlessFrontendTest.cpp.o.d"
  "/work/wt/i20/tests/platform/RendererPixelTest.cpp" "CMakeFiles/runner_tests.dir/tests/platform/RendererPixelTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/platform/RendererPixelTest.cpp.o.d"
  "/work/wt/i20/tests/platform/UiPainterPixelTest.cpp" "CMakeFiles/runner_tests.dir/tests/platform/UiPainterPixelTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/platform/UiPainterPixelTest.cpp.o.d"
  "/work/wt/i20/tests/runner/PlayermuvingCollisionsTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/PlayermuvingCollisionsTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/PlayermuvingCollisionsTest.cpp.o.d"
  "/work/wt/i20/tests/runner/PlayermuvingTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/PlayermuvingTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/PlayermuvingTest.cpp.o.d"
  "/work/wt/i20/tests/runner/RunnerSceneTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/RunnerSceneTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/RunnerSceneTest.cpp.o.d"
  "/work/wt/i20/tests/runner/SwipeControlsTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/SwipeControlsTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/SwipeControlsTest.cpp.o.d"
  "/work/wt/i20/tests/runner/cameras/CamerafolowTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/cameras/CamerafolowTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/cameras/CamerafolowTest.cpp.o.d"
  "/work/wt/i20/tests/runner/cameras/PerencameraTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/cameras/PerencameraTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/cameras/PerencameraTest.cpp.o.d"
  "/work/wt/i20/tests/runner/chaser/emtyTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/chaser/emtyTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/chaser/emtyTest.cpp.o.d"
  "/work/wt/i20/tests/runner/inputTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/inputTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/inputTest.cpp.o.d"
  "/work/wt/i20/tests/runner/powerups/FlightTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/powerups/FlightTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/powerups/FlightTest.cpp.o.d"
  "/work/wt/i20/tests/runner/powerups/PickupTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/powerups/PickupTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/powerups/PickupTest.cpp.o.d"
  "/work/wt/i20/tests/runner/powerups/WiringTest.cpp" "CMakeFiles/runner_tests.dir/tests/runner/powerups/WiringTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/runner/powerups/WiringTest.cpp.o.d"
  "/work/wt/i20/tests/save/managerdataTest.cpp" "CMakeFiles/runner_tests.dir/tests/save/managerdataTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/save/managerdataTest.cpp.o.d"
  "/work/wt/i20/tests/shop/CanvatbuyshopTest.cpp" "CMakeFiles/runner_tests.dir/tests/shop/CanvatbuyshopTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/shop/CanvatbuyshopTest.cpp.o.d"
  "/work/wt/i20/tests/support/HttpTestServer.cpp" "CMakeFiles/runner_tests.dir/tests/support/HttpTestServer.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/support/HttpTestServer.cpp.o.d"
  "/work/wt/i20/tests/track/CoinLayoutTest.cpp" "CMakeFiles/runner_tests.dir/tests/track/CoinLayoutTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/track/CoinLayoutTest.cpp.o.d"
  "/work/wt/i20/tests/track/ObstacleGroupsTest.cpp" "CMakeFiles/runner_tests.dir/tests/track/ObstacleGroupsTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/track/ObstacleGroupsTest.cpp.o.d"
  "/work/wt/i20/tests/track/ObstacleTemplatesTest.cpp" "CMakeFiles/runner_tests.dir/tests/track/ObstacleTemplatesTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/track/ObstacleTemplatesTest.cpp.o.d"
  "/work/wt/i20/tests/track/TrackLayingTest.cpp" "CMakeFiles/runner_tests.dir/tests/track/TrackLayingTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/track/TrackLayingTest.cpp.o.d"
  "/work/wt/i20/tests/track/TrackResetTest.cpp" "CMakeFiles/runner_tests.dir/tests/track/TrackResetTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/track/TrackResetTest.cpp.o.d"
  "/work/wt/i20/tests/track/TrackVolumesTest.cpp" "CMakeFiles/runner_tests.dir/tests/track/TrackVolumesTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/track/TrackVolumesTest.cpp.o.d"
  "/work/wt/i20/tests/track/TrainTest.cpp" "CMakeFiles/runner_tests.dir/tests/track/TrainTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/track/TrainTest.cpp.o.d"
  "/work/wt/i20/tests/ui/LoadingTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/LoadingTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/LoadingTest.cpp.o.d"
  "/work/wt/i20/tests/ui/ResultsTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/ResultsTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/ResultsTest.cpp.o.d"
  "/work/wt/i20/tests/ui/ReviveTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/ReviveTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/ReviveTest.cpp.o.d"
  "/work/wt/i20/tests/ui/RunDisplayTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/RunDisplayTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/RunDisplayTest.cpp.o.d"
  "/work/wt/i20/tests/ui/WholeLoopTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/WholeLoopTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/WholeLoopTest.cpp.o.d"
  "/work/wt/i20/tests/ui/bars/TimerBarTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/bars/TimerBarTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/bars/TimerBarTest.cpp.o.d"
  "/work/wt/i20/tests/ui/box/MysteryboxTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/box/MysteryboxTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/box/MysteryboxTest.cpp.o.d"
  "/work/wt/i20/tests/ui/pause/PauseTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/pause/PauseTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/pause/PauseTest.cpp.o.d"
  "/work/wt/i20/tests/ui/settings/SettingsTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/settings/SettingsTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/settings/SettingsTest.cpp.o.d"
  "/work/wt/i20/tests/ui/tutorial/TutorialTest.cpp" "CMakeFiles/runner_tests.dir/tests/ui/tutorial/TutorialTest.cpp.o" "gcc" "CMakeFiles/runner_tests.dir/tests/ui/tutorial/TutorialTest.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i20/build-rel/CMakeFiles/app.dir/DependInfo.cmake"
  "/work/wt/i20/build-rel/CMakeFiles/game.dir/DependInfo.cmake"
  "/work/wt/i20/build-rel/CMakeFiles/platform.dir/DependInfo.cmake"
  "/work/wt/i20/build-rel/CMakeFiles/engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")

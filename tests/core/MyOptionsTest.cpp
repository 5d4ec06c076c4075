/*
 * Checks the curves that turn option values into settings, then the options themselves: what an
 * unset key reads as, how a write is stored, and how stored values reach appliedCamera and
 * appliedVideo. An option is read by calling its name without an argument and written by calling
 * it with one.
 */
#include "TestWorld.h"
#include "core/MyOptions.h"
#include "engine/Preferences.h"

using namespace tumble;

namespace {

class CoreMyOptions : public testutil::TestWorld {};

TEST_F(CoreMyOptions, LogMapBendsThroughTheCentreAndClampsAtTheEnds) {
    struct Case {
        float value, expected;
    };
    // The target centre 60 lies above 50, the middle of 20 to 80, so a straight line would miss
    // it. Values of 12 and -3 stop at the end targets.
    for (const Case& c : {Case{5, 60}, Case{0, 20}, Case{10, 80}, Case{12, 80}, Case{-3, 20}})
        EXPECT_NEAR(MyOptions::LogMap(c.value, 0, 5, 10, 20, 60, 80), c.expected, 1e-4f) << c.value;
    // Centre halfway on both sides: a plain linear map.
    for (float v : {0.0f, 1.0f, 2.5f, 7.0f, 10.0f})
        EXPECT_NEAR(MyOptions::LogMap(v, 0, 5, 10, 0, 50, 100), v * 10.0f, 1e-3f) << v;
    // The short form takes the source midpoint; an off-centre mid bends the curve.
    EXPECT_NEAR(MyOptions::LogMap(2.0f, 0, 10, 20, 60, 80), MyOptions::LogMap(2.0f, 0, 5, 10, 20, 60, 80), 1e-5f);
    // A straight line would give 20 here, but the source centre 2 must land on the target centre
    // 50.
    EXPECT_NEAR(MyOptions::LogMap(2.0f, 0, 2, 10, 0, 50, 100), 50.0f, 1e-3f);
}

TEST_F(CoreMyOptions, PiecewiseMaps) {
    struct Case {
        float value, three, four;
    };
    // Three-point: (0,0) (4,40) (10,100) meeting at 4; four-point adds (2,10).
    for (const Case& c : {Case{-1, 0, 0}, Case{1, 10, 5}, Case{2, 20, 10}, Case{3, 30, 25}, Case{4, 40, 40},
                          Case{7, 70, 70}, Case{11, 100, 100}}) {
        // For 7 the upper segment gives 40 + 3/6 * 60 = 70. The extra point changes only values
        // between 0 and 4: 3 becomes 10 + 1/2 * 30 = 25 instead of 30.
        EXPECT_NEAR(MyOptions::ThreePointMap(c.value, 0, 4, 10, 0, 40, 100), c.three, 1e-4f) << c.value;
        EXPECT_NEAR(MyOptions::FourPointMap(c.value, 0, 2, 4, 10, 0, 10, 40, 100), c.four, 1e-4f) << c.value;
    }
}

TEST_F(CoreMyOptions, OptionsLiveInThePreferencesUnderTheirKeys) {
    EXPECT_EQ(MyOptions::controllerLookMode(), 0);
    EXPECT_EQ(MyOptions::controllerInvert(), 0);
    EXPECT_EQ(MyOptions::mouseLookMode(), 0);
    EXPECT_EQ(MyOptions::cameraFov(), 5);
    EXPECT_EQ(MyOptions::lobbyMaxPlayers(), 8);
    EXPECT_FLOAT_EQ(MyOptions::controllerHSensitivity(), 0.3f);

    // The stored key ends in "Hdr", unlike the method's name, and existing saves depend on that
    // spelling.
    MyOptions::advancedVideoHDR(0);
    EXPECT_TRUE(engine::Preferences::HasKey("advancedVideoHdr"));
    EXPECT_EQ(MyOptions::advancedVideoHDR(), 0);

    // The top bit is set, so the upper half is stored as a negative int, and reading must join the
    // same bits again.
    MyOptions::multiplayerLobbyLevelStore(0x89ABCDEF01234567ULL);
    EXPECT_EQ(engine::Preferences::GetInt("multiplayerLobbyLevelH"), static_cast<int32_t>(0x89ABCDEF));
    EXPECT_EQ(engine::Preferences::GetInt("multiplayerLobbyLevelL"), 0x01234567);
    EXPECT_EQ(MyOptions::multiplayerLobbyLevelStore(), 0x89ABCDEF01234567ULL);

    MyOptions::cameraSmoothing(30);  // writing a camera option applies it
    EXPECT_FLOAT_EQ(MyOptions::appliedCamera.smoothing, 1.5f);
    // The field of view was not written here: its default of 5 is applied along with the
    // smoothing.
    EXPECT_FLOAT_EQ(MyOptions::appliedCamera.fov, 0.25f);
}

TEST_F(CoreMyOptions, LoadFoldsTheLookModeAndAppliesVideo) {
    engine::Preferences::SetInt("controllerLookMode", 3);
    engine::Preferences::SetInt("advancedVideoTexture", 0);
    MyOptions::Load();
    EXPECT_EQ(MyOptions::controllerLookMode(), 0);
    EXPECT_EQ(MyOptions::appliedVideo.qualityLevel, 4);
    EXPECT_EQ(MyOptions::appliedVideo.vSyncCount, 1);
    EXPECT_EQ(MyOptions::appliedVideo.masterTextureLimit, 1);
    EXPECT_FALSE(MyOptions::appliedVideo.anisotropicFiltering);

    // The limit runs against the option: 0 gave a limit of 1, and 2 gives 0.
    MyOptions::advancedVideoTexture(2);
    MyOptions::ApplyAdvancedVideo();
    EXPECT_EQ(MyOptions::appliedVideo.masterTextureLimit, 0);
    EXPECT_TRUE(MyOptions::appliedVideo.anisotropicFiltering);
}

}  // namespace

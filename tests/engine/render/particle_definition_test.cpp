/*
 * The tests run ParticleDefinition's two entry points, fromFile() for plists in the test data
 * folder and fromXml() for text written in place, and compare the result field by field. Good
 * input must yield every listed value, including an emission rate that is worked out rather than
 * read, and an embedded picture unpacked to its file bytes. Bad input must yield a false result
 * and an error text with enough detail to find the fault. The broken inputs form one parameterised
 * table, so a new case needs only a new row.
 */
#include "engine/render/particle_definition.h"

#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

#include <string>

namespace stage {
namespace {

// The path ends in a slash because the tests append bare file names to it. The folder itself comes
// from a macro that the build has to define.
const std::string kData = std::string(QUILLMERE_TEST_DATA) + "/particles/";

TEST(ParticleDefinitionTest, ReadsAGravityEmitter) {
    std::string error;
    const auto d = ParticleDefinition::fromFile(kData + "gravity_burst.plist", &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->maxParticles, 40);
    EXPECT_FLOAT_EQ(d->duration, 0.5f);
    EXPECT_EQ(d->emitterType, ParticleDefinition::EmitterType::Gravity);
    EXPECT_FLOAT_EQ(d->lifespan, 0.8f);
    EXPECT_FLOAT_EQ(d->lifespanVariance, 0.2f);
    // Derived, not read: 40 particles / 0.8 s of life = 50 per second. The lifespan variance of
    // 0.2 plays no part in it.
    EXPECT_FLOAT_EQ(d->emissionRate, 50.0f) << "maxParticles / particleLifespan";
    EXPECT_FLOAT_EQ(d->angle, 90.0f);
    EXPECT_FLOAT_EQ(d->angleVariance, 15.0f);
    EXPECT_FLOAT_EQ(d->speed, 200.0f);
    EXPECT_FLOAT_EQ(d->speedVariance, 20.0f);
    EXPECT_EQ(d->gravity, (Vec2{0.0f, -300.0f}));
    EXPECT_FLOAT_EQ(d->radialAcceleration, 5.0f);
    EXPECT_FLOAT_EQ(d->radialAccelerationVariance, 1.0f);
    EXPECT_FLOAT_EQ(d->tangentialAcceleration, -5.0f);
    EXPECT_FLOAT_EQ(d->tangentialAccelerationVariance, 2.0f);
    EXPECT_FLOAT_EQ(d->startSize, 16.0f);
    EXPECT_FLOAT_EQ(d->startSizeVariance, 4.0f);
    EXPECT_FLOAT_EQ(d->finishSize, -1.0f);
    EXPECT_FLOAT_EQ(d->rotationEnd, 180.0f);
    EXPECT_FLOAT_EQ(d->rotationEndVariance, 30.0f);
    EXPECT_EQ(d->startColor, (Color4F{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(d->startColorVariance, (Color4F{0.0f, 0.0f, 0.0f, 0.1f}));
    EXPECT_EQ(d->finishColor, (Color4F{1.0f, 0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(d->sourcePositionVariance, (Vec2{10.0f, 0.0f}));
    EXPECT_EQ(d->blend, (BlendFunc{blend::kSrcAlpha, blend::kOne}));
    // XML text can't hold a bare ampersand, so this name also checks that escaped characters are
    // decoded inside a string value.
    EXPECT_EQ(d->textureFileName, "spark & glow.png");
    EXPECT_TRUE(d->textureImageData.empty());
}

TEST(ParticleDefinitionTest, ReadsARadialEmitterWithAnEmbeddedPicture) {
    std::string error;
    const auto d = ParticleDefinition::fromFile(kData + "radial_embedded.plist", &error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->emitterType, ParticleDefinition::EmitterType::Radial);
    EXPECT_FLOAT_EQ(d->duration, -1.0f);
    EXPECT_FLOAT_EQ(d->maxRadius, 100.0f);
    EXPECT_FLOAT_EQ(d->maxRadiusVariance, 10.0f);
    EXPECT_FLOAT_EQ(d->minRadius, 5.0f);
    EXPECT_FLOAT_EQ(d->rotatePerSecond, 90.0f);
    EXPECT_FLOAT_EQ(d->rotatePerSecondVariance, 9.0f);
    EXPECT_EQ(d->blend, BlendFunc::premultiplied());
    // The expected bytes come from a separate PNG file next to the plist. The comparison is on the
    // encoded file, not on decoded pixels, so the definition has to hand over the embedded picture
    // undecoded.
    const auto png = FileUtils::readFile(kData + "embedded_image.png");
    ASSERT_TRUE(png);
    EXPECT_EQ(d->textureImageData, *png);
}

TEST(ParticleDefinitionTest, MissingKeysTakeTheirDefaults) {
    // Called without an error pointer, which is therefore optional. Only the particle count is
    // given, so each value checked below is a default.
    const auto d = ParticleDefinition::fromXml(
        "<plist><dict><key>maxParticles</key><integer>5</integer></dict></plist>");
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->duration, -1.0f);
    // Five particles with no lifespan given must produce a rate of 0, not the infinity that a
    // division by zero would give.
    EXPECT_FLOAT_EQ(d->emissionRate, 0.0f);
    EXPECT_EQ(d->blend, BlendFunc::straightAlpha());
    EXPECT_EQ(d->emitterType, ParticleDefinition::EmitterType::Gravity);
}

// One row of the table below. The name becomes part of the test's name, so googletest needs it to
// be unique and made of letters, digits and underscores. The expected text is only a fragment of
// the message, which leaves the rest of the wording free to change.
struct BrokenCase {
    const char* name;
    const char* xml;
    const char* expectedInError;
};

class ParticleDefinitionBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ParticleDefinitionBrokenTest, GivesAClearError) {
    std::string error;
    // The result is checked before the message: a parser that wrote an error but still returned a
    // definition would fail here.
    EXPECT_FALSE(ParticleDefinition::fromXml(GetParam().xml, &error));
    EXPECT_NE(error.find(GetParam().expectedInError), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleDefinitionBrokenTest,
    ::testing::Values(
        BrokenCase{"empty", "", "unexpected end of file"},
        BrokenCase{"notXml", "maxParticles = 5", "expected a tag"},
        BrokenCase{"noDict", "<plist><array></array></plist>", "expected <dict>"},
        BrokenCase{"truncated", "<plist><dict><key>maxParticles</key><integer>5</integ", "never closed"},
        BrokenCase{"unclosedDict", "<plist><dict><key>a</key><real>1</real>", "unexpected end of file"},
        BrokenCase{"keyWithoutValue", "<dict><key>a</key></dict>", "line 1: a key without a value"},
        BrokenCase{"notANumber", "<dict>\n<key>speed</key>\n<real>fast</real></dict>",
                   "line 3: speed: \"fast\""},
        BrokenCase{"hugeCount", "<dict><key>maxParticles</key><integer>99999999</integer></dict>",
                   "out of range"},
        // Found by fuzzing: a count far past any integer, and reals past a float.
        BrokenCase{"astronomicalCount", "<dict><key>maxParticles</key><real>1e300</real></dict>",
                   "maxParticles: 1e+300 is out of range"},
        BrokenCase{"realPastAFloat", "<dict><key>speed</key><real>-1e300</real></dict>",
                   "speed: -1e+300 is out of range"},
        BrokenCase{"fractionalBlend", "<dict><key>blendFuncSource</key><real>1.5</real></dict>",
                   "blendFuncSource"},
        BrokenCase{"negativeCount", "<dict><key>maxParticles</key><integer>-3</integer></dict>",
                   "out of range"},
        BrokenCase{"badEmitter", "<dict><key>emitterType</key><integer>4</integer></dict>", "emitterType"},
        BrokenCase{"badBlend", "<dict><key>blendFuncSource</key><integer>7</integer></dict>",
                   "blendFuncSource"},
        BrokenCase{"nameNotString", "<dict><key>textureFileName</key><real>1</real></dict>",
                   "expected a string"},
        BrokenCase{"badEntity", "<dict><key>a&bogus;</key><real>1</real></dict>", "unknown entity"},
        BrokenCase{"badBase64", "<dict><key>textureImageData</key><string>@@@@</string></dict>",
                   "not base64"},
        BrokenCase{"notGzip", "<dict><key>textureImageData</key><string>aGVsbG8gd29ybGQ=</string></dict>",
                   "textureImageData"},
        // A gzip header and nothing after it.
        BrokenCase{"truncatedGzip", "<dict><key>textureImageData</key><string>H4sIAAAAAAAA</string></dict>",
                   "textureImageData"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The failure happens before any XML is read, so the path is the one useful thing the message can
// offer.
TEST(ParticleDefinitionTest, UnreadableFileNamesThePath) {
    std::string error;
    EXPECT_FALSE(ParticleDefinition::fromFile(kData + "no such file.plist", &error));
    EXPECT_NE(error.find("no such file.plist"), std::string::npos) << error;
}

} // namespace
} // namespace stage

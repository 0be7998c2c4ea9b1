// Particle systems, trails and lines as the renderer moves them on: births,
// deaths and caps, the clock that game logic reads headless, and the points
// a trail keeps.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render_fixture.h"

namespace {

using rendertest::Show;

// Engine and renderer come from the base fixture; the helpers here make a system and drive it in
// small steps.
class RenderParticles : public rendertest::RenderTest {
 protected:
  // A non-zero seed keeps the particles off the unseeded path; the test of an unseeded system sets
  // the seed back to zero itself.
  eng::ParticleSystem& MakeSystem() {
    auto& ps = engine.CreateObject("Sparks").AddComponent<eng::ParticleSystem>();
    ps.randomSeed = 7;
    return ps;
  }
  // Moves the system on in steps of `dt` as drawn frames would.
  void Advance(eng::ParticleSystem& ps, float seconds, float dt = 0.05f, int budget = 100000) {
    // The steps add up in floating point, so twenty of 0.05 may land just under 1. The 1e-4 of
    // slack stops that from adding a twenty-first step.
    for (float t = 0; t < seconds - 1e-4f; t += dt) {
      engine.RunFrame(dt);
      // RunFrame has to come first, since it moves the clock whose absolute time Simulate is
      // given. Headless frames give birth to nothing by themselves, so without this call the count
      // would stay at zero.
      ps.Simulate(engine.time().time, budget);
    }
  }
};

TEST_F(RenderParticles, BirthsFollowTheRateTheBurstAndTheCaps) {
  struct Case {
    const char* what;
    float rate;
    int burst;
    int max;    // maxParticles
    int budget; // what the quality level allows
    int expected;
  };
  // Rate and burst add up: 10 a second for one second plus a burst of 5 makes 15. In the last row
  // 100 would be born, but the budget holds the count at 30. The maximum of 1000 is never reached.
  for (const Case& c : {Case{"ten a second for a second", 10, 0, 1000, 1000, 10},
                        Case{"a burst at the start", 0, 5, 1000, 1000, 5},
                        Case{"burst and rate", 10, 5, 1000, 1000, 15},
                        Case{"capped by the quality budget", 100, 0, 1000, 30, 30}}) {
    SCOPED_TRACE(c.what);
    eng::ParticleSystem& ps = MakeSystem();
    ps.emissionRate = c.rate;
    ps.burstCount = c.burst;
    ps.maxParticles = c.max;
    // A life of 10 s outlasts the run of 1 s, so nobody dies and the count equals the births. The
    // duration of 100 s likewise keeps the system within its first cycle.
    ps.startLifetime = 10;
    ps.duration = 100;
    ps.Play();
    Advance(ps, 1.0f, 0.05f, c.budget);
    EXPECT_EQ(ps.particleCount(), c.expected);
    engine.DestroyImmediate(ps.object());
  }
}

TEST_F(RenderParticles, AnUnseededSystemDrawsNothingFromTheGamesRandomNumbers) {
  engine.random().Seed(42);
  const int first = engine.random().Range(0, 1000000);
  const float second = engine.random().value();
  // Seeding again rewinds the generator, so the two values just noted are the next ones due. A
  // single draw by the particles would shift them.
  engine.random().Seed(42);
  auto& ps = engine.CreateObject("Blood").AddComponent<eng::ParticleSystem>();
  ps.randomSeed = 0;
  ps.emissionRate = 50;
  ps.shape = eng::ParticleShape::Sphere;
  ps.Play();
  Advance(ps, 0.5f);
  // Without births the comparison below would hold and prove nothing.
  ASSERT_GT(ps.particleCount(), 0);
  EXPECT_EQ(engine.random().Range(0, 1000000), first);
  EXPECT_EQ(engine.random().value(), second);
}

TEST_F(RenderParticles, ParticlesMoveAgeAndDieAtTheEndOfTheirLife) {
  eng::ParticleSystem& ps = MakeSystem();
  ps.emissionRate = 0;
  ps.burstCount = 20;
  ps.startLifetime = 0.5f;
  ps.startSpeed = 2;
  // With no radius all particles start in the middle, so distance is speed times age: at 0.25 s, 2
  // * 0.25 = 0.5.
  ps.shapeRadius = 0;
  ps.startColor = eng::Color{1, 0, 0, 1};
  // Alpha runs from 1 down to 0 over the life, so a particle 0.25 s into its 0.5 s should show
  // 0.5.
  ps.colorOverLifeEnd = eng::Color{1, 1, 1, 0};
  ps.Play();
  Advance(ps, 0.25f);
  ASSERT_EQ(ps.particleCount(), 20);
  for (const auto& p : ps.particles()) {
    EXPECT_NEAR(eng::Magnitude(p.position), 2 * p.age, 0.05f);  // at the start speed from the middle
    EXPECT_NEAR(ps.ColorOf(p).a, 1 - p.age / p.lifetime, 0.01f);
  }
  // The total is now 0.55 s, past the life of 0.5 s, and a rate of zero replaces nobody.
  Advance(ps, 0.3f);
  EXPECT_EQ(ps.particleCount(), 0);
}

// Play is not called: the system starts by itself. It counts as playing for duration plus
// lifetime, 1 + 0.5 = 1.5 s, and the two checks stand on either side of that.
TEST_F(RenderParticles, IsPlayingFollowsTheClockEvenWhenNothingDraws) {
  eng::ParticleSystem& ps = MakeSystem();
  ps.loop = false;
  ps.duration = 1;
  ps.startLifetime = 0.5f;
  engine.RunFrames(28, 0.05f);  // 1.4 s: no particle is born or moved headless
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
  engine.RunFrames(4, 0.05f);  // 1.6 s: the last particle would be dead
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(RenderParticles, StopEndsBirthsAndLetsTheLivingFinish) {
  eng::ParticleSystem& ps = MakeSystem();
  ps.emissionRate = 20;
  ps.startLifetime = 1;
  Advance(ps, 0.5f);
  const int alive = ps.particleCount();
  ASSERT_GT(alive, 0);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  // The oldest particle is at most 0.7 s old here and lives for 1 s, so some must remain, while
  // any new birth would push the count above the one noted before.
  Advance(ps, 0.2f);
  EXPECT_GT(ps.particleCount(), 0);
  EXPECT_LE(ps.particleCount(), alive);
  // With true the living particles are dropped at once as well.
  ps.Stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParticles, PooledEffectShownAgainPlaysFromTheStart) {
  eng::ParticleSystem& ps = MakeSystem();
  ps.loop = false;
  ps.duration = 0.2f;
  ps.startLifetime = 0.2f;
  ps.burstCount = 3;
  // One second is well past the 0.2 + 0.2 s that the effect lasts, so it has ended before it is
  // hidden.
  Advance(ps, 1.0f);
  EXPECT_FALSE(ps.isPlaying());
  ps.object().SetActive(false);
  ps.object().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  Advance(ps, 0.05f);
  // The burst belongs to the start of a run, so seeing its 3 particles shows that the system's own
  // clock began again.
  EXPECT_EQ(ps.particleCount(), 3);
}

TEST_F(RenderParticles, ParticlesShowInFrontOfTheCamera) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 0, -4}, {0, 0, 0});
  eng::ParticleSystem& ps = MakeSystem();
  ps.material().SetShader("Additive");
  ps.startSpeed = 0;
  ps.shapeRadius = 0;
  ps.startSize = 2;
  ps.burstCount = 10;
  ps.emissionRate = 0;
  // This only moves the clock; the particles are born when the frame is drawn, with no call to
  // Simulate.
  engine.RunFrame(0.02f);
  eng::Picture frame = DrawFrame();
  EXPECT_GT(Centre(frame).r, 200) << Show(Centre(frame));
  EXPECT_EQ(render().stats().particlesDrawn, 10);
}

class RenderTrails : public rendertest::RenderTest {};

TEST_F(RenderTrails, TrailKeepsThePointsOfItsTimeAndSkipsTinyMoves) {
  auto& trail = engine.CreateObject("Rocket").AddComponent<eng::TrailRenderer>();
  trail.time = 1;
  trail.minVertexDistance = 0.5f;
  for (int i = 0; i <= 10; ++i) {
    // The position is set before Advance, which samples it for the given time.
    trail.transform().SetPosition({static_cast<float>(i), 0, 0});
    trail.Advance(i * 0.25f);
  }
  // Points older than a second are gone: those of 1.5 s to 2.5 s are left.
  ASSERT_EQ(trail.positionCount(), 5);
  // The point at x = 6 was laid at 1.5 s and is exactly one second old at 2.5 s, so the limit
  // itself still counts as kept.
  EXPECT_EQ(trail.points().front().position.x, 6);
  EXPECT_EQ(trail.points().back().position.x, 10);
  // A move shorter than the minimum moves the head instead of adding a point.
  trail.transform().SetPosition({10.2f, 0, 0});
  trail.Advance(2.6f);
  EXPECT_EQ(trail.positionCount(), 5);
  EXPECT_FLOAT_EQ(trail.points().back().position.x, 10.2f);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(RenderTrails, LinePositionOutsideTheListIsLoggedAndIgnored) {
  auto& line = engine.CreateObject("Beam").AddComponent<eng::LineRenderer>();
  // Two points make 0 and 1 the valid indices; the calls below try the first index past the end
  // and one below zero.
  line.SetPositionCount(2);
  line.SetPosition(1, {0, 0, 5});
  eng::LogCapture log;
  line.SetPosition(2, {1, 1, 1});
  line.SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(log.Count("LineRenderer::SetPosition"), 2u);
  EXPECT_EQ(line.GetPosition(1), (eng::Vector3{0, 0, 5}));
  EXPECT_EQ(line.positionCount(), 2);
}

TEST_F(RenderTrails, LineAndTrailDrawAsStripsFacingTheCamera) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  MakeCamera({0, 5, -5}, {0, 0, 0});
  auto& line = engine.CreateObject("Beam").AddComponent<eng::LineRenderer>();
  line.positions = {{-3, 0, 0}, {3, 0, 0}};
  line.startWidth = line.endWidth = 0.5f;
  line.startColor = line.endColor = eng::Color::Red();
  eng::Picture frame = DrawFrame();
  EXPECT_GT(Centre(frame).r, 200) << Show(Centre(frame));
  // The line goes first, or its red strip could cover the middle where the trail's green is looked
  // for.
  engine.DestroyImmediate(line.object());

  auto& trail = engine.CreateObject("Rocket").AddComponent<eng::TrailRenderer>();
  trail.startWidth = trail.endWidth = 0.5f;
  trail.startColor = trail.endColor = eng::Color::Green();
  for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) {
    trail.transform().SetPosition({x, 0, 0});
    // Each drawn frame lets the trail take up the new position. No point lies at x = 0, so green
    // in the middle needs the strip between -1 and 1.
    frame = DrawFrame();
  }
  EXPECT_GT(Centre(frame).g, 200) << Show(Centre(frame));
}

}  // namespace

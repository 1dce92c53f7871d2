// The ParticleSystem component, the records of its modules (as particle data writes them) and its
// renderer.
#include "engine/render/internal/type_registration.h"

#include "engine/core/custom_type.h"
#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "engine/render/particle_modules.h"
#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"

namespace engine::render_types {

namespace {

// The constant key goes through SetConstant, while constantMin stores its number and switches the
// mode to TwoConstants. For {"constantMin": 0.5, "constantMax": 1} the first key sets 0.5 and the
// mode, and the second sets only 1. A constantMax given alone therefore leaves the mode as it was.
// Reading constant back gives constantMax.
void RegisterMinMaxFloat() {
    // {"constant": 1} or {"constantMin": 0.5, "constantMax": 1}; "mode" may say it outright.
    CustomType<MinMaxFloat>("MinMaxFloat")
        .Field(
            "constant",
            [](MinMaxFloat& m, const Json& v, LoadContext& c) {
                // Read into a local so that SetConstant gets a finished number; the 0 keeps it
                // defined whatever ReadValue does with the JSON.
                float value = 0;
                ReadValue(v, value, c);
                m.SetConstant(value);
            },
            [](const MinMaxFloat& m) { return Json(m.constantMax); })
        .Field(
            "constantMin",
            [](MinMaxFloat& m, const Json& v, LoadContext& c) {
                ReadValue(v, m.constantMin, c);
                // Set whatever number was read, so a minimum equal to the maximum still counts as
                // two constants.
                m.mode = MinMaxMode::TwoConstants;
            },
            [](const MinMaxFloat& m) { return Json(m.constantMin); })
        .Member("constantMax", &MinMaxFloat::constantMax)
        .Member("mode", &MinMaxFloat::mode)
        .Register();
}

// Registers the records that ParticleSystem holds as members, before the component itself is
// described.
void RegisterParticleRecords() {
    RegisterMinMaxFloat();
    // The string is the key used in particle data and the pointer is the C++ member. A member can
    // be renamed freely, but a changed string no longer matches data written with the old key.
    Reflect<ParticleMainModule>("ParticleMainModule")
        .Field("duration", &ParticleMainModule::duration)
        .Field("looping", &ParticleMainModule::looping)
        .Field("playOnAwake", &ParticleMainModule::playOnAwake)
        .Field("startLifetime", &ParticleMainModule::startLifetime)
        .Field("startSpeed", &ParticleMainModule::startSpeed)
        .Field("startSize", &ParticleMainModule::startSize)
        .Field("startColor", &ParticleMainModule::startColor)
        .Field("gravityModifier", &ParticleMainModule::gravityModifier)
        .Field("simulationSpace", &ParticleMainModule::simulationSpace)
        .Field("maxParticles", &ParticleMainModule::maxParticles)
        .Field("useUnscaledTime", &ParticleMainModule::useUnscaledTime);
    Reflect<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
    Reflect<ParticleEmissionModule>("ParticleEmissionModule")
        .Field("enabled", &ParticleEmissionModule::enabled)
        .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .Field("bursts", &ParticleEmissionModule::bursts);
    // All the dimensions are registered whatever shapeType says, so a box carries an angle and a
    // radius too.
    Reflect<ParticleShapeModule>("ParticleShapeModule")
        .Field("enabled", &ParticleShapeModule::enabled)
        .Field("shapeType", &ParticleShapeModule::shapeType)
        .Field("angle", &ParticleShapeModule::angle)
        .Field("radius", &ParticleShapeModule::radius)
        .Field("boxSize", &ParticleShapeModule::boxSize);
    // This startColor is separate from the main module's: ParticleSystem multiplies the colour a
    // particle started with by this module's value.
    Reflect<ParticleColorOverLifetimeModule>("ParticleColorOverLifetimeModule")
        .Field("enabled", &ParticleColorOverLifetimeModule::enabled)
        .Field("startColor", &ParticleColorOverLifetimeModule::startColor)
        .Field("endColor", &ParticleColorOverLifetimeModule::endColor);
    // The multipliers scale the start size: a particle of size 2 at a multiplier of 0.5 has size
    // 1, and the renderer puts its corners 0.5 from the centre along each view axis.
    Reflect<ParticleSizeOverLifetimeModule>("ParticleSizeOverLifetimeModule")
        .Field("enabled", &ParticleSizeOverLifetimeModule::enabled)
        .Field("startMultiplier", &ParticleSizeOverLifetimeModule::startMultiplier)
        .Field("endMultiplier", &ParticleSizeOverLifetimeModule::endMultiplier);
}

}  // namespace

// Works from the smallest parts up: enum names, then the module records, then the component and
// its renderer.
void RegisterParticleTypes() {
    // Each pair ties the text to its enumerator, so a new enumerator needs a pair here to have a
    // name.
    EnumNames::Register<MinMaxMode>(
        {{"Constant", MinMaxMode::Constant}, {"TwoConstants", MinMaxMode::TwoConstants}});
    EnumNames::Register<ParticleSimulationSpace>(
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
    EnumNames::Register<ParticleShapeType>({{"None", ParticleShapeType::None},
                                            {"Cone", ParticleShapeType::Cone},
                                            {"Sphere", ParticleShapeType::Sphere},
                                            {"Box", ParticleShapeType::Box}});
    RegisterParticleRecords();
    // Only settings are listed; the live particles, clock and play state stay out of reflection.
    // Play and Stop are overloaded, so the casts pick the versions without arguments, which also
    // act on the systems below the object.
    Reflect<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed)
        .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Method("Emit", &ParticleSystem::Emit);
    // The builder gets a name because RendererFields takes it to add the fields. The fade
    // distances are not among the renderer's own members, as they are read from its material.
    Reflect<ParticleSystemRenderer> renderer("ParticleSystemRenderer");
    RenderReflection::RendererFields(renderer);
}

}  // namespace engine::render_types
